/*
 * Plays one frame at a time, choosing by the active scene's name: "GamePlay" goes to InCity,
 * "first" to PlayStory, and in other scenes Step returns false. Taps go straight to UI objects
 * through UiBridge, while walking is written into the frame's InputState. The wait_ countdown
 * spaces the taps in the cutscene and the story. left_ and done_ carry the trip's progress across
 * scene changes, and want_story passes it on to MenuHand.
 */
#include "app/autopilot_story.h"

#include <cmath>
#include <string>
#include <string_view>

#include "app/autopilot_menu.h"
#include "app/ui_bridge.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"

namespace app {

namespace {
constexpr int kTapGap = 40;            // frames between taps: time to read a line
constexpr float kArrived = 0.4f;       // metres from a goal's centre
constexpr int kRetryFrames = 60 * 20;  // a trip whose menu never came is tried again
constexpr std::string_view kGoal = "Goal";

// The goal's number in its name ("Goal12" is 12), or -1 for any other object.
int GoalNumber(const engine::GameObject& go) {
  const std::string name = go.name();
  // A bare "Goal" carries no number and is turned down here too.
  if (name.size() <= kGoal.size() || name.compare(0, kGoal.size(), kGoal) != 0) return -1;
  int n = 0;
  for (size_t i = kGoal.size(); i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

void Goals(engine::Transform& t, std::vector<engine::GameObject*>& out) {
  for (int i = 0; i < t.childCount(); ++i) {
    engine::Transform* child = t.GetChild(i);
    // An inactive object cuts off its whole subtree, so goals below it are not collected.
    if (!child->gameObject().activeInHierarchy()) continue;
    if (GoalNumber(child->gameObject()) >= 0) out.push_back(&child->gameObject());
    Goals(*child, out);
  }
}
}  // namespace

// One seed in three watches: 2, 5 and 8 do, 3 and 4 skip.
StoryHand::StoryHand(uint32_t seed) : watch_(seed % 3 == 2) {}

// On false wait_ is left alone, so the caller can try another path in the same frame.
bool StoryHand::TapShown(engine::World& world, const char* path) {
  engine::GameObject* go = world.Find(path);
  if (!go) return false;
  UiBridge::Click(*go);
  wait_ = kTapGap;
  return true;
}

bool StoryHand::Step(engine::World& world, int frame, InputState& s, MenuHand& menu) {
  const engine::SceneInfo& info = world.scenes().GetActiveScene();
  const std::string& scene = info.name;
  if (info.handle != scene_handle_) {
    // A scene just loaded: its start-ups run in the coming frame, before a hand can reach it.
    scene_handle_ = info.handle;
    wait_ = kTapGap;
  }
  if (scene == "first") {
    PlayStory(world, s, menu);
    return true;
  }
  if (scene == "GamePlay") return InCity(world, frame, menu);
  return false;
}

bool StoryHand::InCity(engine::World& world, int frame, MenuHand& menu) {
  if (world.Find("/CutScene")) {
    // The opening plays: stand and watch it, or skip it as soon as the skip shows.
    if (wait_ > 0) {
      --wait_;
    } else if (!watch_) {
      TapShown(world, "/CutSceneUI/Skip");
    }
    return true;
  }
  if (done_) {
    menu.want_story = false;
    return false;
  }
  // Left at frame 5000 and back here at 6201, the hand may tap Menu again.
  if (left_ && frame - left_frame_ > kRetryFrames) left_ = false;
  if (left_ || !may_leave || world.time.unscaledTime < trip_seconds) return false;
  if (!TapShown(world, "/HUD/Gameplay/Menu")) return false;
  left_ = true;
  left_frame_ = frame;
  menu.want_story = true;
  return true;
}

void StoryHand::PlayStory(engine::World& world, InputState& s, MenuHand& menu) {
  // The pause holds back taps only; the walk below goes on meanwhile.
  if (wait_ > 0) {
    --wait_;
  } else {
    if (TapShown(world, "/StoryMenu/MenuPanel/Story")) return;
    if (TapShown(world, "/StoryUI/FreePlay/BackToCity")) {
      done_ = true;
      menu.want_story = false;
      return;
    }
    if (engine::GameObject* boxes = world.Find("/StoryUI/Dialogues")) {
      engine::Transform& t = boxes->transform();
      for (int i = 0; i < t.childCount(); ++i) {
        engine::Transform* next = t.GetChild(i)->Find("Next");
        if (!next || !next->gameObject().activeInHierarchy()) continue;
        UiBridge::Click(next->gameObject());
        wait_ = kTapGap;
        return;
      }
    }
  }
  engine::GameObject* player = world.Find("/Player");
  engine::GameObject* story = world.Find("/Story");
  if (!player || !story) return;
  std::vector<engine::GameObject*> goals;
  Goals(story->transform(), goals);
  engine::GameObject* goal = nullptr;
  // Numbers are compared, not text, so Goal2 comes before Goal10.
  for (engine::GameObject* g : goals)
    if (!reached_.count(g->id()) && (!goal || GoalNumber(*g) < GoalNumber(*goal))) goal = g;
  if (!goal) return;
  engine::Vector3 to = goal->transform().position() - player->transform().position();
  // Height is dropped, so a goal centred above or below the player still counts as reached.
  to.y = 0.0f;
  const float d = to.magnitude();
  // Returning here also keeps d above zero for the divisions below.
  if (d < kArrived) {
    reached_.insert(goal->id());
    return;
  }
  // A unit direction along world x and z: an offset of 3 and 4 gives 0.6 and 0.8.
  s.axes["Horizontal"] = to.x / d;
  s.axes["Vertical"] = to.z / d;
  s.move_joystick = true;
}

}  // namespace app
