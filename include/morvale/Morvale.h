// SPDX-License-Identifier: MIT
// All of Morvale's library: #include <morvale/Morvale.h>, link Morvale::Morvale.
#pragma once

#include "morvale/Listing.h"
