// SPDX-License-Identifier: MIT
// A partition in multiplicity form: each distinct part once, largest first,
// with the number of times it occurs as a superscript, which is left out
// when it is 1. {2,2,2,1} is 2³ 1.
#pragma once

#include <QString>

#include <cstdint>
#include <span>

// `parts` are non-increasing.
QString MultiplicityForm(std::span<const int32_t> parts);
