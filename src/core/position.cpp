#include "position.h"

#include <algorithm>

#include "platform.h"

namespace wotd {

namespace {

// The value a seed draws, before it is taken modulo the list's size: 0 to 65,534.
std::int64_t value_for_seed(std::uint16_t seed) {
    Draws draws = seed_draws(seed);
    if (next_draw(draws) % 2 != 0) {
        const std::int32_t second = next_draw(draws);
        return second + next_draw(draws);
    }
    return next_draw(draws);
}

}  // namespace

std::int64_t position_for_second(std::time_t seconds, std::int64_t size) {
    // Only the low 16 bits of the seconds matter.
    const std::int64_t value = value_for_seed(static_cast<std::uint16_t>(seconds));
    return size > 0 ? value % size : 0;
}

void count_seconds_drawing(std::int64_t size, std::span<std::int32_t, reachable_bytes> seconds) {
    // By value, then each value past the list's end added to its position, which lies below
    // the list's end and so is never moved itself.
    for (std::int64_t seed = 0; seed < seconds_in_cycle; ++seed)
        ++seconds[static_cast<std::size_t>(value_for_seed(static_cast<std::uint16_t>(seed)))];
    const std::int64_t end = std::max<std::int64_t>(size, 1);
    for (std::int64_t value = end; value < reachable_bytes; ++value)
        seconds[static_cast<std::size_t>(size > 0 ? value % size : 0)] +=
            seconds[static_cast<std::size_t>(value)];
}

std::int64_t choose_position(std::int64_t size) {
    return position_for_second(clock_seconds(), size);
}

}  // namespace wotd
