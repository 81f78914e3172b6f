#include "game/traffic/path_maker.h"

BOROUGH_REGISTER(Path_maker);

namespace {

void AppendDescendants(engine::Transform& parent,
                       std::vector<engine::Ref<engine::Transform>>& out) {
  for (int i = 0; i < parent.childCount(); ++i) {
    engine::Transform* child = parent.GetChild(i);
    out.emplace_back(child);
    AppendDescendants(*child, out);
  }
}

int32_t Wrap(int64_t i, int32_t count) {
  if (count <= 0) return -1;
  const int64_t m = i % count;
  return static_cast<int32_t>(m < 0 ? m + count : m);
}

}  // namespace

// Built in Awake too so that readers in their own Start see the nodes whatever the start order;
// rebuilt in Start to pick up nodes added after the component.
void Path_maker::Awake() {
  MakeListOfNodes();
}
void Path_maker::Start() {
  MakeListOfNodes();
}

void Path_maker::MakeListOfNodes() {
  optimized_list_of_nodes.clear();
  AppendDescendants(transform(), optimized_list_of_nodes);
}

int32_t Path_maker::NextNode(int32_t current) const {
  return Wrap(static_cast<int64_t>(current) + 1, node_count());
}

int32_t Path_maker::PreviousNode(int32_t current) const {
  return Wrap(static_cast<int64_t>(current) - 1, node_count());
}
