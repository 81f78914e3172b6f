#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/minigames/tictactoe/tictactoe_controller.h"

namespace {

// A board of nine fields, each a button with its mark, depth and score texts.
TicTacToeController& Board(engine::World& w) {
  engine::GameObject* board = w.CreateGameObject("Board");
  auto* c = board->AddComponent<TicTacToeController>();
  for (int i = 0; i < 9; ++i) {
    engine::GameObject* field = w.CreateGameObject("Field");
    field->transform().SetParent(&board->transform(), false);
    for (const char* child : {"Mark", "Depth", "Score"}) {
      engine::GameObject* t = w.CreateGameObject(child);
      t->transform().SetParent(&field->transform(), false);
      t->AddComponent<engine::Text>();
    }
    c->buttons.emplace_back(field->AddComponent<engine::Button>());
  }
  c->useShortcuts = false;
  return *c;
}

// The plain minimax: every continuation of the game to its end, no pruning of any kind.
constexpr int kLines[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                              {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {6, 4, 2}};

bool Won(const std::array<int8_t, 9>& b, int8_t p) {
  for (const auto& l : kLines)
    if (b[l[0]] == p && b[l[1]] == p && b[l[2]] == p) return true;
  return false;
}

int Minimax(std::array<int8_t, 9>& b, int8_t mover, int depth, int64_t& nodes) {
  ++nodes;
  const int8_t last = static_cast<int8_t>(-mover);
  if (Won(b, last)) return last * (10 - depth);
  int best = mover > 0 ? -1000 : 1000;
  bool any = false;
  for (int i = 0; i < 9; ++i) {
    if (b[i]) continue;
    any = true;
    b[i] = mover;
    const int s = Minimax(b, static_cast<int8_t>(-mover), depth + 1, nodes);
    b[i] = 0;
    if (mover > 0 ? s > best : s < best) best = s;
  }
  return any ? best : 0;
}

// The controller's search from the empty board, player 1 to move, shortcuts off: what a computer
// turn runs when visualisation is off.
void tictactoe_search(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::World w;
  TicTacToeController& c = Board(w);
  c.turn = true;
  c.fieldsLeft = 9;
  for (auto _ : state) {
    c.Search(1);
    benchmark::DoNotOptimize(c.optimalScoreButtonIndex);
  }
}

void tictactoe_search_baseline(benchmark::State& state) {
  int64_t nodes = 0;
  for (auto _ : state) {
    std::array<int8_t, 9> b{};
    nodes = 0;
    benchmark::DoNotOptimize(Minimax(b, 1, 0, nodes));
  }
  state.counters["nodes"] = static_cast<double>(nodes);
}

// A whole computer turn through the game: the board cleared, the turn's sequence, the search
// and the move played; against the search alone.
void tictactoe_turn(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::World w;
  TicTacToeController& c = Board(w);
  c.p1Ai = true;
  c.p2Ai = false;
  w.Step(1.0f / 60);
  for (auto _ : state) {
    c.turn = true;
    c.Reset();
    benchmark::DoNotOptimize(c.fieldsLeft);
  }
}

BENCHMARK(tictactoe_search)->Name("tictactoe_search")->Unit(benchmark::kMicrosecond);
BENCHMARK(tictactoe_search_baseline)
    ->Name("tictactoe_search/baseline")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(tictactoe_turn)->Name("tictactoe_turn")->Unit(benchmark::kMicrosecond);
// The turn's baseline is the search it runs, alone.
BENCHMARK(tictactoe_search)->Name("tictactoe_turn/baseline")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
