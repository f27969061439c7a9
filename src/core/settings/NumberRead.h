// The number a stored text stands for: its leading decimal number, rounded half to even, as a
// 16-bit signed integer.
#pragma once

#include <cstdint>
#include <string_view>

namespace skylark {

// Leading blanks are skipped; then an optional sign, digits with an optional fraction and an
// optional exponent. No leading number gives 0; so does a number outside -32768..32767.
[[nodiscard]] std::int16_t NumberRead(std::string_view text);

} // namespace skylark
