#pragma once
// The tic-tac-toe board as the search walks it: three 9-bit masks, bit i for field i in reading
// order (0 1 2 / 3 4 5 / 6 7 8). The marks shown on the buttons are the board; a search reads
// them into this form once and then never touches a widget.
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

namespace tictactoe {

constexpr int kFields = 9;
constexpr uint16_t kAllFields = 0x1ff;

// The lines in the order they are tested: rows, columns, then the diagonals (0 4 8) and (6 4 2).
constexpr std::array<std::array<int, 3>, 8> kLines = {
    {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6}, {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {6, 4, 2}}};

constexpr uint16_t Bit(int field) {
  return static_cast<uint16_t>(1u << field);
}
constexpr uint16_t LineMask(int line) {
  return Bit(kLines[line][0]) | Bit(kLines[line][1]) | Bit(kLines[line][2]);
}

// While more than this many fields are empty nobody can have a line yet.
constexpr int kMostEmptyForAWin = 6;

struct Board {
  uint16_t x = 0;      // fields showing "X"
  uint16_t o = 0;      // fields showing "O"
  uint16_t taken = 0;  // fields showing any mark, also a text that is neither "X" nor "O"

  bool Empty(int field) const { return !(taken & Bit(field)); }
  // Reads one field's mark text.
  void Set(int field, std::string_view mark);
  void Clear(int field);
};

// The first line, in test order, that `marks` fills completely; -1 when none.
int WinningLine(uint16_t marks);

// Scores are whole numbers: a line completed by the mark placed at search depth d scores 10 - d
// for player 1 ("X") and -(10 - d) for player 2 ("O"); a full board without a line scores 0.
constexpr int32_t kWorstForX = std::numeric_limits<int32_t>::min();
constexpr int32_t kWorstForO = std::numeric_limits<int32_t>::max();
constexpr int32_t WinScore(bool x, int depth) {
  return x ? 10 - depth : -(10 - depth);
}

struct SearchResult {
  int32_t score = 0;
  int32_t field = -1;  // the chosen field; -1 when there was no empty field to try
};

// The full minimax search from `board` with `x_to_move` ("X" when true) and `fields_left`, the
// game's count of empty fields, starting at `depth`. Player 1 maximises, player 2 minimises.
// Fields are tried in index order; a score replaces the best only when strictly better, so ties
// keep the earlier field; a mark that completes a line ends its level once scored. A board with
// no field left scores 0 and chooses nothing.
SearchResult Search(const Board& board, bool x_to_move, int fields_left, int depth = 1);

}  // namespace tictactoe
