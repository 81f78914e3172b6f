#pragma once
// An aiming hand that flies out toward what the crosshair points at and comes back. While
// `isRendering` is set, a cast of up to 750 units on `layerMask` picks the way: toward the hit
// point (`goStick`) or, with nothing there, toward `moveWoStick` (`FwdWOstick`), after which the
// hand returns to `returnHand` (`moveBack`). The hand moves `speed` units per frame. `instance`
// is the first one created. Nothing in the game raises `isRendering`; a scene or script may.
#include "engine/core/engine.h"
#include "engine/physics/camera.h"

class RaycastLineRend : public engine::Behaviour {
  BOROUGH_TYPE(RaycastLineRend, engine::Behaviour)
 public:
  static inline engine::Ref<RaycastLineRend> instance;

  engine::Ref<engine::Transform> handAim;
  engine::Ref<engine::Transform> crossHair;
  engine::Ref<engine::Transform> returnHand;
  engine::Ref<engine::Transform> moveWoStick;
  float speed = 0.1f;  // units per frame
  engine::Ref<engine::Camera> cam;
  bool isRendering = false;
  bool moveBack = false;
  bool FwdWOstick = false;
  bool goStick = false;
  int32_t layerMask = 0;
  engine::Ray ray;
  engine::Vector3 hit_point;

  void Awake() override;
  void Start() override;
  void Update() override;
  void chk();
  void chk2();
  void restoreRot();

  static void Describe(engine::TypeInfo<RaycastLineRend>& t) {
    using R = RaycastLineRend;
    t.field("handAim", &R::handAim, engine::Required)
        .field("crossHair", &R::crossHair, engine::Required)
        .field("returnHand", &R::returnHand, engine::Required)
        .field("moveWoStick", &R::moveWoStick, engine::Required)
        .field("speed", &R::speed)
        .field("cam", &R::cam, engine::Transient)
        .field("isRendering", &R::isRendering)
        .field("moveBack", &R::moveBack, engine::Transient)
        .field("FwdWOstick", &R::FwdWOstick, engine::Transient)
        .field("goStick", &R::goStick, engine::Transient)
        .field("layerMask", &R::layerMask)
        .op("chk", &R::chk)
        .op("chk2", &R::chk2)
        .op("restoreRot", &R::restoreRot);
  }
};
