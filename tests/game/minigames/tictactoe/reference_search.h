#pragma once
// Plain reference searches over nine characters ('X', 'O', '.'), written the slow and obvious
// way, for the controller's search to be checked against.
#include <climits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tictactoe_test {

constexpr int kTestLines[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                                  {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {6, 4, 2}};

inline bool HasLine(const std::string& b, char m) {
  for (const auto& l : kTestLines)
    if (b[l[0]] == m && b[l[1]] == m && b[l[2]] == m) return true;
  return false;
}

inline int Empties(const std::string& b) {
  int n = 0;
  for (char ch : b) n += ch == '.';
  return n;
}

// One visible step of the visualised search: a candidate's depth shown on `field`
// (`depth_shown`), or its score, after `waits` waits since the search began.
struct Shown {
  bool depth_shown;
  int field;
  int value;
  int waits;
  bool operator==(const Shown&) const = default;
};

inline int Waits(const std::vector<Shown>* trace) {
  return trace && !trace->empty() ? trace->back().waits : 0;
}

struct Choice {
  int score;
  int field;
};

// The search by its rules: fields in index order; a line completed at depth d scores 10 - d for
// "X" and -(10 - d) for "O" and ends its level; a full board scores 0; strictly better replaces.
inline Choice RulesSearch(std::string& b, bool x, int left, int depth,
                          std::vector<Shown>* trace = nullptr) {
  if (left == 0) return {0, -1};
  int best = x ? INT_MIN : INT_MAX;
  int chosen = -1;
  const char m = x ? 'X' : 'O';
  for (int f = 0; f < 9; ++f) {
    if (b[f] != '.') continue;
    // A wait before each candidate and one after each score.
    if (trace) {
      const bool after_score = !trace->empty() && !trace->back().depth_shown;
      trace->push_back({true, f, depth, Waits(trace) + 1 + (after_score ? 1 : 0)});
    }
    b[f] = m;
    --left;
    const bool won = left <= 6 && HasLine(b, m);
    int score = 0;
    if (won)
      score = x ? 10 - depth : -(10 - depth);
    else if (left > 0)
      score = RulesSearch(b, !x, left, depth + 1, trace).score;
    if (x ? score > best : score < best) {
      best = score;
      chosen = f;
    }
    if (trace) {
      const bool after_score = !trace->empty() && !trace->back().depth_shown;
      trace->push_back({false, f, score, Waits(trace) + (after_score ? 1 : 0)});
    }
    b[f] = '.';
    ++left;
    if (won) break;
  }
  return {best, chosen};
}

// The game's value with best play from both sides: 1 "X" wins, -1 "O" wins, 0 a draw.
inline int Value(const std::string& b, bool x_to_move) {
  static std::map<std::pair<std::string, bool>, int> memo;
  if (HasLine(b, 'X')) return 1;
  if (HasLine(b, 'O')) return -1;
  if (Empties(b) == 0) return 0;
  auto key = std::make_pair(b, x_to_move);
  if (auto it = memo.find(key); it != memo.end()) return it->second;
  int best = x_to_move ? -2 : 2;
  std::string c = b;
  for (int f = 0; f < 9; ++f) {
    if (c[f] != '.') continue;
    c[f] = x_to_move ? 'X' : 'O';
    const int v = Value(c, !x_to_move);
    c[f] = '.';
    best = x_to_move ? std::max(best, v) : std::min(best, v);
  }
  memo[key] = best;
  return best;
}

// Every position a game can reach with the game still running, either side moving first: the
// marks and whether "X" is to move.
inline std::set<std::pair<std::string, bool>> ReachablePositions() {
  std::set<std::pair<std::string, bool>> out;
  std::vector<std::pair<std::string, bool>> todo = {{".........", true}, {".........", false}};
  while (!todo.empty()) {
    auto [b, x] = todo.back();
    todo.pop_back();
    if (HasLine(b, 'X') || HasLine(b, 'O') || Empties(b) == 0) continue;
    if (!out.insert({b, x}).second) continue;
    for (int f = 0; f < 9; ++f) {
      if (b[f] != '.') continue;
      std::string c = b;
      c[f] = x ? 'X' : 'O';
      todo.push_back({c, !x});
    }
  }
  return out;
}

}  // namespace tictactoe_test
