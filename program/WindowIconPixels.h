// SPDX-License-Identifier: MIT
// The window icon's renderings as pixels built into the program (made from
// data/icons by icon_pixels as it is built).
#pragma once

#include <cstdint>
#include <span>

// One square rendering, `Edge` pixels a side, line by line from the top, each
// pixel a 32-bit ARGB value with its colour premultiplied by its alpha
// (QImage::Format_ARGB32_Premultiplied).
struct TIconPixels {
    int Edge;
    const std::uint32_t* Pixels;
};

extern const std::span<const TIconPixels> WindowIconPixels;
