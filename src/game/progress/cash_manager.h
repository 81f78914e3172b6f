#pragma once
// The money of a scene: each start of a scene holding a cash manager credits 80000 dollars and
// shows the balance in `score_text`, which the scene's fixed cash points write to as well. Place
// one only in a scene where that bonus at every start is wanted.
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui.h"

class Cash_Manager : public engine::Behaviour {
  BOROUGH_TYPE(Cash_Manager, engine::Behaviour)
 public:
  static constexpr int32_t kStartBonus = 80000;

  int32_t score = 0;
  engine::Ref<engine::Text> score_text;
  // The first cash manager created while none is alive.
  static inline engine::Ref<Cash_Manager> cash;

  void Awake() override;
  void Start() override;

  static void Describe(engine::TypeInfo<Cash_Manager>& t) {
    t.field("score", &Cash_Manager::score, engine::Transient)
        .field("score_text", &Cash_Manager::score_text);
  }
};

// A fixed cash point: the player entering it is paid `money` once, and the point switches off.
class Get_Money_from_missions : public engine::Behaviour {
  BOROUGH_TYPE(Get_Money_from_missions, engine::Behaviour)
 public:
  int32_t money = 0;
  int32_t score = 0;  // the balance just computed

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<Get_Money_from_missions>& t) {
    t.field("money", &Get_Money_from_missions::money)
        .field("score", &Get_Money_from_missions::score, engine::Transient);
  }
};
