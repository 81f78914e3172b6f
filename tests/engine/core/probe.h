#pragma once
// A behaviour that writes every hook it receives into a shared journal, for order tests.
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine::testing {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Probe : public Behaviour {
  BOROUGH_TYPE(Probe, Behaviour)
 public:
  static inline std::string next_label = "p";  // the label of the next probe created
  std::string label = next_label;
  int32_t value = 0;
  Ref<GameObject> target;
  Ref<Probe> peer;
  std::vector<Ref<Transform>> points;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Ping() { Note("Ping"); }
  void Add(int32_t n) { value += n; }
  Routine Count();

  static void Describe(TypeInfo<Probe>& t) {
    t.field("label", &Probe::label)
        .field("value", &Probe::value)
        .field("target", &Probe::target)
        .field("peer", &Probe::peer)
        .field("points", &Probe::points)
        .op("Ping", &Probe::Ping)
        .op("Add", &Probe::Add)
        .op("Count", &Probe::Count);
  }
  bool quiet_updates = false;

 private:
  void Note(const char* hook) {
    if (quiet_updates && (hook[0] == 'U' || hook[0] == 'F' || hook[0] == 'L')) return;
    Journal().push_back(label + "." + hook);
  }
};

// Only the hooks that matter for a test: Awake/OnEnable/Start/OnDisable/OnDestroy.
inline std::vector<std::string> TakeJournal() {
  std::vector<std::string> j = std::move(Journal());
  Journal().clear();
  return j;
}

// A plain record with a reference the scene must fill.
struct Slot {
  BOROUGH_RECORD(Slot)
  Ref<GameObject> item;
  int32_t count = 0;
  static void Describe(RecordInfo<Slot>& r) {
    r.field("item", &Slot::item, Required).field("count", &Slot::count);
  }
};

class WithRequired : public Behaviour {
  BOROUGH_TYPE(WithRequired, Behaviour)
 public:
  Ref<GameObject> must;
  std::vector<Slot> slots;
  static void Describe(TypeInfo<WithRequired>& t) {
    t.field("must", &WithRequired::must, Required).field("slots", &WithRequired::slots);
  }
};

// Dereferences a reference nobody set.
class Faulty : public Behaviour {
  BOROUGH_TYPE(Faulty, Behaviour)
 public:
  Ref<GameObject> missing;
  void Update() override { missing->SetActive(false); }
};

}  // namespace engine::testing
