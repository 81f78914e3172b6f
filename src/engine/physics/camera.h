#pragma once
// Camera: a perspective view looking along its object's +z. Viewport coordinates run from (0,0)
// bottom-left to (1,1) top-right of the camera's rect; screen coordinates are pixels of
// world.app.screenWidth x screenHeight; the z of a point is its depth along the view in metres.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera final : public Behaviour {
  BOROUGH_TYPE(Camera, Behaviour)

 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Rect rect{0, 0, 1, 1};  // normalised viewport rectangle on the screen
  float depth = 0.0f;

  float aspect() const;
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;  // camera space looks down -z

  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

  // The first active, enabled camera (in creation order) whose object is tagged "MainCamera".
  static Camera* main(World& world);
  // Every active, enabled camera in creation order.
  static std::vector<Camera*> allCameras(World& world);

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeInfo<Camera>& t);
};

}  // namespace engine
