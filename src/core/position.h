// Choosing the byte position of the word for the day.
//
// A small linear congruential generator is seeded with the clock's seconds, so the choice
// changes every second and repeats every 65536 seconds. Its first draw decides the branch:
// when it is even the value is the next draw (0 to 32767), when it is odd the sum of the next
// two (0 to 65534). The position is that value modulo the list's size.
#pragma once

#include <cstdint>
#include <ctime>
#include <span>

namespace wotd {

// A value never exceeds 65534, so no position past it is drawn: only the first 65,535 bytes of
// a list can lead to a word. The seed is the clock's seconds modulo 65,536, so the choices
// repeat every 65,536 seconds.
inline constexpr std::int64_t reachable_bytes = 65535;
inline constexpr std::int64_t seconds_in_cycle = 65536;

struct Draws {
    std::uint32_t state = 1;
};

constexpr Draws seed_draws(std::uint16_t seed) { return Draws{seed}; }

// Advances the generator and gives 0 to 32767.
constexpr std::int32_t next_draw(Draws& draws) {
    draws.state = draws.state * 22695477u + 1u;
    return static_cast<std::int32_t>((draws.state >> 16) & 0x7FFFu);
}

// The position for a list of `size` bytes at the given second: 0 to size - 1, or 0 when the
// list is empty.
std::int64_t position_for_second(std::time_t seconds, std::int64_t size);

// How many of the cycle's seconds draw each position of a list of `size` bytes: the whole
// cycle at once, for counting it. `seconds` must come all zero. Afterwards `seconds[p]` holds
// the count for each position p below `size` (all of them, for a list of 65,535 bytes or more;
// position 0, for an empty list); the entries past those are left counting values, not
// positions.
void count_seconds_drawing(std::int64_t size, std::span<std::int32_t, reachable_bytes> seconds);

// The position for a list of `size` bytes now.
std::int64_t choose_position(std::int64_t size);

}  // namespace wotd
