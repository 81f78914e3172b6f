// The waypoint loops: which transforms make the loop and how walkers step around it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/traffic/path_maker.h"

namespace {

using engine::GameObject;

// The names keep the order of optimized_list_of_nodes, so comparing the result checks the sequence
// of the loop as well as its members.
std::vector<std::string> Names(const Path_maker& p) {
  std::vector<std::string> out;
  for (const auto& t : p.optimized_list_of_nodes) out.push_back(t->gameObject().name());
  return out;
}

TEST(PathMaker, TheLoopIsEveryDescendantDepthFirstWithoutThePathItself) {
  engine::World w;
  GameObject* root = w.CreateGameObject("Path");
  auto* path = root->AddComponent<Path_maker>();
  GameObject* a = w.CreateGameObject("A", &root->transform());
  w.CreateGameObject("A1", &a->transform());
  w.CreateGameObject("B", &root->transform());
  // The children are created after the component was added, so the loop is read only once a step
  // has run.
  w.Step(1.0f / 60);
  EXPECT_EQ(Names(*path), (std::vector<std::string>{"A", "A1", "B"}));
  EXPECT_TRUE(path->nodes.empty());
}

TEST(PathMaker, ASceneFileGetsItsLoopBeforeAnyoneStarts) {
  engine::World w;
  ASSERT_TRUE(w.scenes().LoadFromJson(engine::Value::parse(R"({"name": "Lanes", "objects": [
      {"name": "Path", "components": [{"type": "Path_maker"}],
       "children": [{"name": "N0"}, {"name": "N1"}, {"name": "N2"}]}]})"),
                                      "lanes"));
  // No step has run yet: the first check reads the loop as loading left it, and the node count
  // after the step shows that starting does not add the nodes a second time.
  GameObject* obj = w.Find("Path");
  ASSERT_NE(obj, nullptr);
  const auto* path = obj->GetComponent<Path_maker>();
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(Names(*path), (std::vector<std::string>{"N0", "N1", "N2"}));
  w.Step(1.0f / 60);
  EXPECT_EQ(path->node_count(), 3);
}

TEST(PathMaker, SteppingWrapsAroundTheLoopBothWays) {
  struct Case {
    const char* name;
    int children;
    int from;
    // The expected values follow a modulo that never goes negative. With three nodes, 7 gives (7 +
    // 1) mod 3 = 2 and (7 - 1) mod 3 = 0, while -1 gives 0 forward and -2 mod 3 = 1 backward. An
    // empty path answers -1 both ways.
    int next, previous;
  } cases[] = {
      {"middle", 3, 1, 2, 0},
      {"last wraps to first", 3, 2, 0, 1},
      {"first wraps back to last", 3, 0, 1, 2},
      {"one node is a loop of one", 1, 0, 0, 0},
      {"a stale index past the end still lands on the loop", 3, 7, 2, 0},
      {"a negative index too", 3, -1, 0, 1},
      {"no nodes", 0, 0, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World w;
    GameObject* root = w.CreateGameObject("Path");
    auto* path = root->AddComponent<Path_maker>();
    for (int i = 0; i < c.children; ++i)
      w.CreateGameObject("N" + std::to_string(i), &root->transform());
    w.Step(1.0f / 60);
    ASSERT_EQ(path->node_count(), c.children);
    EXPECT_EQ(path->NextNode(c.from), c.next);
    EXPECT_EQ(path->PreviousNode(c.from), c.previous);
  }
}

TEST(PathMaker, AFullLapForwardOrBackwardReturnsToTheStart) {
  engine::World w;
  GameObject* root = w.CreateGameObject("Path");
  auto* path = root->AddComponent<Path_maker>();
  for (int i = 0; i < 4; ++i) w.CreateGameObject("N" + std::to_string(i), &root->transform());
  w.Step(1.0f / 60);
  std::vector<int> forward, backward;
  int f = 0, b = 0;
  for (int i = 0; i < 4; ++i) {
    // Each result is stored back and becomes the next argument, so the walk goes on from where it
    // was. Starting at 0, the fourth step has to land on 0 again.
    forward.push_back(f = path->NextNode(f));
    backward.push_back(b = path->PreviousNode(b));
  }
  EXPECT_EQ(forward, (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(backward, (std::vector<int>{3, 2, 1, 0}));
}

}  // namespace
