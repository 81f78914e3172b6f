/*
 * Exercises three ways of moving things over time: legacy clips on an Animation component, tweens
 * made as components or through the service's ScaleTo, and a follower that moves a car along
 * nodes. Each test sets the object up, steps whole frames of 1/60 s and compares a time, alpha or
 * transform with the value worked out by hand. Linear easing is chosen where exact midpoints are
 * checked.
 */
#include "anim_fixture.h"

namespace engine::test {
namespace {

TEST_F(AnimTest, LegacyClipsPlaySetAndSample) {
  GameObject* go = world.CreateGameObject("Timer");
  auto* anim = go->AddComponent<Animation>();
  anim->clips = {{"TimerAnimatedProgress", 2.0f, WrapMode::Once}, {"Spin", 1.0f, WrapMode::Loop}};
  anim->playAutomatically = false;
  world.Frames(1);
  EXPECT_FALSE(anim->isPlaying());
  ASSERT_TRUE(anim->Play("TimerAnimatedProgress"));
  AnimationState* s = (*anim)["TimerAnimatedProgress"];
  ASSERT_NE(s, nullptr);
  // Half of 2 s is 1.0. Sample takes the new time over without a frame passing, and playback goes
  // on from there: 30 frames later it reads 1.5, and 31 more pass the end at 2.0.
  s->time = 0.5f * anim->GetClip("TimerAnimatedProgress")->length;
  anim->Sample();
  EXPECT_FLOAT_EQ(anim->SampledTime("TimerAnimatedProgress"), 1.0f);
  world.Frames(30);
  EXPECT_NEAR(s->time, 1.5f, 1e-3f);
  world.Frames(31);  // a Once clip stops and rewinds at its end
  EXPECT_FALSE(anim->IsPlaying("TimerAnimatedProgress"));
  EXPECT_FLOAT_EQ(s->time, 0.0f);

  anim->Play("Spin");
  world.Frames(90);
  EXPECT_TRUE(anim->IsPlaying("Spin"));
  // The normalised time counts whole loops, so 90 frames of a 1 s clip give 1.5 and not 0.5.
  EXPECT_NEAR((*anim)["Spin"]->normalizedTime(), 1.5f, 1e-3f);
  EXPECT_FALSE(anim->Play("Nope"));
  EXPECT_TRUE(Log::CapturedContains("no clip \"Nope\""));
}

// Something with an alpha for fades to write.
class Fadeable : public Behaviour {
  BOROUGH_TYPE(Fadeable, Behaviour)
 public:
  Color color{1, 1, 1, 1};
  // The tween in the fade test is given no reference to this component. They only share a game
  // object, and this publishes the colour under the name "color".
  static void Describe(TypeInfo<Fadeable>& t) { t.field("color", &Fadeable::color); }
};
BOROUGH_REGISTER(Fadeable);

TEST_F(AnimTest, TweensPlayForwardAndBackward) {
  GameObject* go = world.CreateGameObject("Label");
  auto* t = go->AddComponent<Tween>();
  t->tweenType = TweenType::LocalMove;
  t->endValue = Vector3(0, 10, 0);
  t->duration = 1.0f;
  t->ease = Ease::Linear;
  t->autoPlay = false;
  world.Frames(10);
  EXPECT_FLOAT_EQ(go->transform().localPosition().y, 0.0f);
  t->PlayForward();
  world.Frames(30);
  EXPECT_NEAR(go->transform().localPosition().y, 5.0f, 1e-3f);
  // 70 frames in all overrun the 1 s duration, and the value must stop at 10 instead of passing
  // it.
  world.Frames(40);
  EXPECT_NEAR(go->transform().localPosition().y, 10.0f, 1e-4f);
  EXPECT_TRUE(t->isComplete());
  t->PlayBackward();
  world.Frames(15);
  EXPECT_NEAR(go->transform().localPosition().y, 7.5f, 1e-3f);
  // Goes on from 7.5, so 6 frames add 1 to give 8.5. A restart from the beginning would give 1.
  t->PlayForward();  // from where it stands
  world.Frames(6);
  EXPECT_NEAR(go->transform().localPosition().y, 8.5f, 1e-3f);
  // Writes the start value at once; no frame is stepped before the check.
  t->Rewind();
  EXPECT_NEAR(go->transform().localPosition().y, 0.0f, 1e-4f);
}

TEST_F(AnimTest, TweensFadeDelayAndLoop) {
  GameObject* go = world.CreateGameObject("Panel");
  auto* f = go->AddComponent<Fadeable>();
  auto* t = go->AddComponent<Tween>();
  t->tweenType = TweenType::Fade;
  t->endAlpha = 0.0f;
  t->duration = 0.5f;
  t->delay = 0.5f;
  t->ease = Ease::Linear;
  t->loops = 2;
  t->loopType = TweenLoopType::Yoyo;
  // One frame changes alpha by (1/60) / 0.5, about 0.033. The tolerance of 0.04 therefore allows
  // the tween to be one frame early or late.
  world.Frames(30);  // autoPlay at Start; the delay holds it
  EXPECT_NEAR(f->color.a, 1.0f, 0.04f);
  world.Frames(15);
  EXPECT_NEAR(f->color.a, 0.5f, 0.04f);
  world.Frames(15);
  EXPECT_NEAR(f->color.a, 0.0f, 0.04f);
  // 91 frames cover the 0.5 s delay and two runs of 0.5 s. The delay counts once: repeated before
  // the second loop, it would leave alpha near 0 here.
  world.Frames(31);  // the second loop runs it back
  EXPECT_NEAR(f->color.a, 1.0f, 1e-4f);
  EXPECT_FALSE(t->isPlaying());
}

TEST_F(AnimTest, ScaleToReachesItsValueAndReplacesAnEarlierOne) {
  GameObject* go = world.CreateGameObject("Target");
  service().ScaleTo(go->transform(), Vector3(5, 5, 5), 0.1f);
  // Halfway in time. The easing isn't set here, so only the bounds are checked and not an exact
  // scale.
  world.Frames(3);
  EXPECT_GT(go->transform().localScale().x, 1.0f);
  EXPECT_LT(go->transform().localScale().x, 5.0f);
  world.Frames(4);
  EXPECT_NEAR(go->transform().localScale().x, 5.0f, 1e-5f);
  EXPECT_EQ(service().freeTweens(), 0u);
  service().ScaleTo(go->transform(), Vector3(2, 2, 2), 1.0f);
  // Must replace the 1 s tween on the same transform. If both ran, the older one would still be
  // writing its scale after 10 frames.
  service().ScaleTo(go->transform(), Vector3(0, 0, 0), 0.1f);
  world.Frames(10);
  EXPECT_NEAR(go->transform().localScale().x, 0.0f, 1e-5f);
  // A target destroyed mid-tween is simply dropped.
  GameObject* gone = world.CreateGameObject("Gone");
  service().ScaleTo(gone->transform(), Vector3(3, 3, 3), 1.0f);
  world.Destroy(gone);
  world.Frames(2);
  EXPECT_EQ(service().freeTweens(), 0u);
}

class PathTest : public AnimTest {
 protected:
  void SetUp() override {
    path = world.CreateGameObject("Path");
    // Three sides of a square, each 10 units long, with the fourth used only when looping. At
    // speed 10 a side takes 60 frames.
    const Vector3 nodes[] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    for (int i = 0; i < 4; ++i) {
      GameObject* n = world.CreateGameObject("N" + std::to_string(i), &path->transform());
      n->transform().set_position(nodes[i]);
    }
    car = world.CreateGameObject("Car");
    follower = car->AddComponent<PathFollower>();
    // The follower is handed only the container, not a list of nodes, so the children have to be
    // in place before StartMove.
    follower->pathContainer = &path->transform();
    follower->speed = 10.0f;
  }
  Vector3 pos() const { return car->transform().position(); }
  GameObject* path = nullptr;
  GameObject* car = nullptr;
  PathFollower* follower = nullptr;
};

TEST_F(PathTest, StartPauseResumeStop) {
  follower->StartMove();
  world.Frames(30);  // 5 units
  EXPECT_NEAR(pos().x, 5.0f, 1e-3f);
  follower->Pause();
  world.Frames(30);
  EXPECT_NEAR(pos().x, 5.0f, 1e-3f);
  follower->Resume();
  world.Frames(60);  // 10 more: round the corner
  EXPECT_NEAR(pos().x, 10.0f, 1e-3f);
  EXPECT_NEAR(pos().z, 5.0f, 1e-3f);
  // The index of the node last passed, here the corner at (10, 0, 0).
  EXPECT_EQ(follower->currentPoint(), 1);
  // Stop leaves the car where it stands and doesn't return it to the first node.
  follower->Stop();
  world.Frames(30);
  EXPECT_NEAR(pos().z, 5.0f, 1e-3f);
  EXPECT_FALSE(follower->isMoving());
}

TEST_F(PathTest, EndsOrLoopsAndStartsFromItsStartPoint) {
  follower->startPoint = 2;
  // Puts the car on node 2 immediately, before any frame runs.
  follower->StartMove();
  EXPECT_NEAR(pos().z, 10.0f, 1e-5f);
  EXPECT_NEAR(pos().x, 10.0f, 1e-5f);
  world.Frames(120);  // an open path ends at its last node
  EXPECT_NEAR(pos().x, 0.0f, 1e-4f);
  EXPECT_FALSE(follower->isMoving());

  follower->loopType = PathLoopType::Loop;
  follower->startPoint = 3;
  follower->orientToPath = true;
  follower->StartMove();
  world.Frames(3, 1.0f / 3);  // 10 units in long frames: back to node 0 and facing -z
  EXPECT_NEAR(pos().z, 0.0f, 1e-3f);
  world.Frames(30);
  EXPECT_NEAR(pos().x, 5.0f, 1e-3f);
  EXPECT_TRUE(follower->isMoving());
  EXPECT_NEAR(car->transform().forward().x, 1.0f, 1e-3f);

  // There are only four nodes. The bad index is logged, and the loop that was still running ends
  // too.
  follower->startPoint = 9;
  follower->StartMove();
  EXPECT_TRUE(Log::CapturedContains("start point 9"));
  EXPECT_FALSE(follower->isMoving());
}

}  // namespace
}  // namespace engine::test
