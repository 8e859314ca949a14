/*
 * Turns a clock second into a position in a list by seeding a small generator and taking two or
 * three draws, each from 0 to 32767.
 */
#include "position.h"

namespace wotd {

Draws seed_draws(std::uint16_t seed) { return Draws{seed}; }

std::int32_t next_draw(Draws& draws) {
    draws.state = draws.state * 22695477u + 1u;
    return static_cast<std::int32_t>((draws.state >> 16) & 0x7FFFu);
}

std::int64_t position_for_second(std::time_t seconds, std::int64_t size) {
    // Only the low 16 bits of the seconds matter.
    Draws draws = seed_draws(static_cast<std::uint16_t>(seconds));
    std::int64_t value = 0;
    // Seed 0 draws 0, which is even, then 346: a size of 100 gives position 46.
    if (next_draw(draws) % 2 != 0) {
        const std::int32_t second = next_draw(draws);
        value = second + next_draw(draws);
    } else {
        value = next_draw(draws);
    }
    return size > 0 ? value % size : 0;
}

std::int64_t choose_position(std::int64_t size) {
    return position_for_second(std::time(nullptr), size);
}

}  // namespace wotd
