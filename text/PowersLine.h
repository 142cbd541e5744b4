// SPDX-License-Identifier: MIT
// A partition written with its equal parts as powers, largest first, the
// form a large one is readable in: {5,5,3,1,1,1,1} is "5^2 3 1^4".
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Parts non-increasing.
[[nodiscard]] std::string PowersLineString(std::span<const int32_t> Parts);
