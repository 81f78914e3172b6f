#pragma once
// A closed loop of waypoints: the path object's children, walked or driven node by node. Readers
// use `optimized_list_of_nodes` only; the stepping wraps at both ends so every path is a loop.
#include <cstdint>
#include <vector>

#include "engine/core/engine.h"

class Path_maker : public engine::Behaviour {
  BOROUGH_TYPE(Path_maker, engine::Behaviour)
 public:
  engine::Color line_color{1, 1, 1, 1};               // editor drawing only
  std::vector<engine::Ref<engine::Transform>> nodes;  // editor drawing only
  std::vector<engine::Ref<engine::Transform>> optimized_list_of_nodes;

  void Awake() override;
  void Start() override;

  // The node after / before `current` around the loop; -1 on a path without nodes.
  int32_t NextNode(int32_t current) const;
  int32_t PreviousNode(int32_t current) const;
  int32_t node_count() const { return static_cast<int32_t>(optimized_list_of_nodes.size()); }

  static void Describe(engine::TypeInfo<Path_maker>& t) {
    t.field("line_color", &Path_maker::line_color)
        .field("nodes", &Path_maker::nodes)
        .field("optimized_list_of_nodes", &Path_maker::optimized_list_of_nodes, engine::Transient)
        .readonly("node_count", &Path_maker::node_count);
  }

 private:
  void MakeListOfNodes();
};
