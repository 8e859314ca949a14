// wotd-odds' picture of a list's odds, as a standalone SVG image.
#pragma once

#include <cstdint>
#include <string>

#include "odds.h"

namespace wotd {

// A standalone SVG picture: the seconds of each line along the list, with the fair share drawn
// over them and the most and the least frequent words named, and how many words get each
// number of seconds; its axes with ticks, no label over another. `title` heads it. The seconds
// run from 0 to `scale` (at least the most any word gets), or, where it is 0, to twice the fair
// share or the most, whichever is more.
std::string odds_svg(const Odds& odds, const std::string& title, std::int64_t scale = 0);

}  // namespace wotd
