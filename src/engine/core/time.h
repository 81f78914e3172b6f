#pragma once
// Frame time. deltaTime is the scaled step (fixedDeltaTime inside fixed steps, 0 at time scale 0).

namespace engine {

struct Time {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;  // scaled game time (the fixed time inside fixed steps)
  double unscaledTime = 0.0;
  double realtimeSinceStartup = 0.0;
  double fixedTime = 0.0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  float timeScale = 1.0f;
  int frameCount = 0;
  bool inFixedTimeStep = false;
};

}  // namespace engine
