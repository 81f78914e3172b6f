/*
 * Scores tic-tac-toe positions by recursion over bit masks. Search hands the board to Explore,
 * which tries a mark in an empty field, looks the result up in a line table built at compile time,
 * and calls itself for the other player until a line or a full board ends the branch.
 */
#include "game/minigames/tictactoe/tictactoe_board.h"

namespace tictactoe {

namespace {

// For every set of marks, the first line it fills (-1 for none): one look-up per placed mark.
constexpr std::array<int8_t, 512> FirstLines() {
  std::array<int8_t, 512> out{};
  for (unsigned marks = 0; marks < 512; ++marks) {
    out[marks] = -1;
    for (int line = 0; line < static_cast<int>(kLines.size()); ++line)
      if ((marks & LineMask(line)) == LineMask(line)) {
        out[marks] = static_cast<int8_t>(line);
        break;
      }
  }
  return out;
}
constexpr std::array<int8_t, 512> kFirstLine = FirstLines();

SearchResult Explore(uint16_t x_marks, uint16_t o_marks, uint16_t taken, bool x, int left,
                     int depth) {
  // The start value loses to any real score, so the first field tried is taken even if it leads to
  // defeat.
  int32_t best = x ? kWorstForX : kWorstForO;
  int32_t chosen = -1;
  const uint16_t own = x ? x_marks : o_marks;
  for (int field = 0; field < kFields; ++field) {
    const uint16_t bit = Bit(field);
    if (taken & bit) continue;
    const int now_left = left - 1;
    const uint16_t mine = own | bit;
    const bool won = now_left <= kMostEmptyForAWin && kFirstLine[mine] >= 0;
    int32_t score = 0;
    if (won)
      score = WinScore(x, depth);
    else if (now_left > 0)
      score = x ? Explore(mine, o_marks, taken | bit, false, now_left, depth + 1).score
                : Explore(x_marks, mine, taken | bit, true, now_left, depth + 1).score;
    if (x ? score > best : score < best) {
      best = score;
      chosen = field;
    }
    // A win at depth d scores 10 - d, more than any deeper one (9 against 7 for depths 1 and 3),
    // so the remaining fields cannot beat it.
    if (won) break;
  }
  return {best, chosen};
}

}  // namespace

void Board::Set(int field, std::string_view mark) {
  // Clearing first keeps a field from ending up in both x and o when its mark changes.
  Clear(field);
  if (mark.empty()) return;
  taken |= Bit(field);
  if (mark == "X") x |= Bit(field);
  if (mark == "O") o |= Bit(field);
}

void Board::Clear(int field) {
  const uint16_t keep = static_cast<uint16_t>(~Bit(field));
  x &= keep;
  o &= keep;
  taken &= keep;
}

int WinningLine(uint16_t marks) {
  return kFirstLine[marks & kAllFields];
}

SearchResult Search(const Board& board, bool x_to_move, int fields_left, int depth) {
  if (fields_left <= 0) return {0, -1};
  return Explore(board.x, board.o, board.taken & kAllFields, x_to_move, fields_left, depth);
}

}  // namespace tictactoe
