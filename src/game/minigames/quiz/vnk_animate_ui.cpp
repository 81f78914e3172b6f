/*
 * Plays a legacy clip by hand from the real-time clock. PlayAnimation makes sure the Animation
 * component holds the clip and notes the start time; Update then sets the state's time and samples
 * the pose each frame until the clip's length is reached.
 */
#include "game/minigames/quiz/vnk_animate_ui.h"

BOROUGH_REGISTER(VNKAnimateUI);

void VNKAnimateUI::OnEnable() {
  if (playOnEnabled) PlayAnimation();
}

void VNKAnimateUI::PlayAnimation() {
  if (introAnimation.name.empty()) return;
  if (!animationObject) animationObject = GetComponent<engine::Animation>();
  if (!animationObject) animationObject = gameObject().AddComponent<engine::Animation>();
  if (!animationObject->GetClip(introAnimation.name))
    animationObject->clips.push_back(introAnimation);
  animationTime = 0.0f;
  // Both start equal, so the first delta counts from this moment.
  currentTime = previousTime = static_cast<float>(world().time.realtimeSinceStartup);
  animationObject->Play(introAnimation.name);
  isAnimating = true;
}

void VNKAnimateUI::Update() {
  if (!isAnimating || !animationObject) return;
  engine::AnimationState* s = animationObject->GetState(introAnimation.name);
  if (!s) {
    isAnimating = false;
    return;
  }
  currentTime = static_cast<float>(world().time.realtimeSinceStartup);
  deltaTime = currentTime - previousTime;
  previousTime = currentTime;
  // Sampling comes before the time advances, so the first frame shows the clip at 0.
  s->time = animationTime;
  animationObject->Sample();
  animationTime += deltaTime;
  // A step past the end, say 1.02 on a clip of 1.0, is pinned to the length so the last pose is
  // exact.
  if (animationTime >= s->length) {
    s->time = s->length;
    animationObject->Sample();
    isAnimating = false;
  }
}

void VNKAnimateUI::Describe(engine::TypeInfo<VNKAnimateUI>& t) {
  using C = VNKAnimateUI;
  t.field("currentTime", &C::currentTime)
      .field("previousTime", &C::previousTime)
      .field("deltaTime", &C::deltaTime)
      .field("introAnimation", &C::introAnimation)
      .field("animationObject", &C::animationObject)
      .field("animationTime", &C::animationTime)
      .field("isAnimating", &C::isAnimating)
      .field("playOnEnabled", &C::playOnEnabled)
      .op("PlayAnimation", &C::PlayAnimation);
}
