#pragma once
// The frame step the tests run the World at.

namespace support {

inline constexpr float kDt = 1.0f / 60.0f;

}  // namespace support
