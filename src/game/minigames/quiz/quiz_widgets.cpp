/*
 * Formats numbers for display by printing two decimals and stripping trailing zeros: 2.50 becomes
 * 2.5.
 */
#include "game/minigames/quiz/quiz_widgets.h"

#include <fmt/format.h>

#include <cmath>

namespace quiz_widgets {

std::string Number(double value) {
  if (!std::isfinite(value)) return fmt::format("{}", value);
  std::string s = fmt::format("{:.2f}", value);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  // -0.001 prints as "-0.00" and is stripped to "-0".
  if (s == "-0") s = "0";
  return s;
}

}  // namespace quiz_widgets
