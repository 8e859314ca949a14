/*
 * Checks how a second of the clock becomes a place in the word list. The low 16 bits of the second
 * seed a generator, and its first draw picks the rule: if even, the value is the second draw; if
 * odd, the sum of the second and third. That value modulo the list's size is the position. The
 * draws are checked first, and the position tests build on them.
 */
#include "position.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::int32_t> first_draws(std::uint16_t seed, int count) {
    wotd::Draws draws = wotd::seed_draws(seed);
    std::vector<std::int32_t> result;
    for (int i = 0; i < count; ++i) result.push_back(wotd::next_draw(draws));
    return result;
}

TEST(NextDraw, FollowsTheGeneratorFromKnownSeeds) {
    EXPECT_EQ(first_draws(0, 3), (std::vector<std::int32_t>{0, 346, 130}));
    // Seed 1 starts where seed 0 stands after one draw, so 346 and 130 come one place earlier.
    EXPECT_EQ(first_draws(1, 2), (std::vector<std::int32_t>{346, 130}));
    EXPECT_EQ(first_draws(4, 3), (std::vector<std::int32_t>{1385, 32251, 10770}));
}

constexpr std::int64_t gib = std::int64_t{1} << 30;
constexpr std::time_t epoch_second_with_low_bits_zero = 1769472000;  // 2026-01-27 00:00:00 UTC

struct Case {
    std::time_t second;
    std::int64_t size;
    std::int64_t position;
};

TEST(PositionForSecond, TakesOneOrTwoDrawsModuloTheSize) {
    const Case cases[] = {
        {0, 500, 346},  // first draw even: the value is the second draw
        {0, 300, 46},
        {1, 1000, 130},
        {4, 500, 21},  // first draw odd: the value is 32251 + 10770 = 43021
        {4, 65536, 43021},
        {4, 43021, 0},
        {0, 1, 0},
        {4, 1, 0},
        {65536, 500, 346},  // only the low 16 bits of the seconds matter
        {epoch_second_with_low_bits_zero + 4, 500, 21},
        {-65536, 500, 346},
        {4, 3 * gib, 43021},  // lists of 2 GiB and more: the value itself
        {4, 5 * gib, 43021},
        {0, (std::int64_t{1} << 31) + 1, 346},
        {4, 0, 0},  // an empty list: its start, never a division by zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(wotd::position_for_second(c.second, c.size), c.position)
            << "second " << c.second << ", size " << c.size;
}

TEST(PositionForSecond, ReachesPastByte32767OnlyFromAnOddFirstDraw) {
    bool reached = false;
    for (std::int64_t seed = 0; seed < wotd::seconds_in_cycle; ++seed) {
        // 100000 is above 65534, the largest sum of two draws of up to 32767, so the remainder
        // leaves the value as it was.
        const std::int64_t position = wotd::position_for_second(seed, 100000);
        ASSERT_LT(position, wotd::reachable_bytes);
        if (position <= 32767) continue;
        // Without this flag the test would also pass if no second ever got past 32767.
        reached = true;
        wotd::Draws draws = wotd::seed_draws(static_cast<std::uint16_t>(seed));
        EXPECT_EQ(wotd::next_draw(draws) % 2, 1) << "seed " << seed;
    }
    EXPECT_TRUE(reached);
}

TEST(PositionForSecond, TakesTheLow16BitsOfSecondsPast2038) {
    // 2^31 seconds is 2038-01-19 03:14:08 UTC; 2^32 is in 2106. Both end in 16 zero bits.
    static_assert(sizeof(std::time_t) >= 8);
    for (const std::time_t base : {std::time_t{1} << 31, std::time_t{1} << 32}) {
        for (const std::time_t low : {0, 1, 4, 65535}) {
            EXPECT_EQ(wotd::position_for_second(base + low, 70000),
                      wotd::position_for_second(low, 70000))
                << "second " << base + low;
        }
    }
    // Two equal results could both be wrong; this one is tied to the table's 21 for second 4.
    EXPECT_EQ(wotd::position_for_second((std::time_t{1} << 32) + 4, 500), 21);
}

// choose_position is given no second, so only the bounds can be checked, not a known value.
TEST(ChoosePosition, StaysInsideTheList) {
    for (std::int64_t size : {std::int64_t{1}, std::int64_t{7}, std::int64_t{70000}}) {
        const std::int64_t position = wotd::choose_position(size);
        EXPECT_GE(position, 0);
        EXPECT_LT(position, size);
    }
}

}  // namespace
