// A proof that no list of some number of words, in any order, with any padding and of any size,
// gives every word between `low` and `high` seconds: what wotd-balance's tests hold its band to.
//
// In a list whose every second shows a whole word, the positions of each line (but 0 to 5,
// which read the first line, as the last line's do) show the word after it. So the words'
// seconds are the seconds between one line end and the next: the seconds before each line end
// form a chain, from the seconds at positions 0 to 5 up to the last line's start, rising by
// `low` to `high` at each of its words - 1 steps, that leaves the first word `low` to `high`
// with the last line. Which word goes where, and how long each line is, come into it only as
// far as they allow such a chain: the chain alone must exist. And the seconds before a
// position take only some values (a position that several seconds draw skips the values in
// between), so the question is which of those values a chain can step on, and in how many steps.
//
// A list of 65,535 bytes or more draws the positions that one of 65,535 bytes does, so sizes
// up to that one are all there are; a list smaller than its words' bytes cannot hold them.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <deque>
#include <optional>
#include <thread>
#include <vector>

#include "position.h"

namespace band_proof {

// How many of the cycle's seconds draw each value, before it is taken modulo the list's size:
// the positions of a list of 65,535 bytes, which no value wraps in.
inline const std::array<std::int32_t, wotd::reachable_bytes>& seconds_of_values() {
    static const auto values = [] {
        std::array<std::int32_t, wotd::reachable_bytes> seconds{};
        wotd::count_seconds_drawing(wotd::reachable_bytes, seconds);
        return seconds;
    }();
    return values;
}

// The seconds before each position of a list of `size` bytes, and before its end.
inline std::vector<std::int64_t> seconds_before(std::int64_t size) {
    std::vector<std::int64_t> before(static_cast<std::size_t>(size) + 1, 0);
    const auto& values = seconds_of_values();
    // Values from `wrap` on fall at position value - wrap.
    for (std::size_t wrap = 0; wrap < values.size(); wrap += static_cast<std::size_t>(size))
        for (std::size_t p = 0; p < before.size() - 1 && wrap + p < values.size(); ++p)
            before[p + 1] += values[wrap + p];
    for (std::size_t p = 1; p < before.size(); ++p) before[p] += before[p - 1];
    return before;
}

// Whether `words` words could each get `low` to `high` seconds (low at least 1) in some list
// with these seconds before its positions, by the chain above. False is a proof that none can;
// true is not a proof that one can.
inline bool could_fit(const std::vector<std::int64_t>& before, std::int64_t words, std::int64_t low,
                      std::int64_t high) {
    const std::int64_t all = before.back(), start = before[6];  // 6: past positions 0 to 5
    // The chain's last value: the last line's start, which leaves the first word its share.
    const std::int64_t last_from = start + all - high, last_to = start + all - low;

    // Step 1, quick: the values that some chain reaches at all, in any number of steps, indexed
    // from `start`. A value is reached where some value `low` to `high` below it is.
    const auto values = static_cast<std::int64_t>(all - start) + 1;
    std::vector<char> reached(static_cast<std::size_t>(values), 0);  // first, whether a value
    for (std::size_t p = 6; p < before.size(); ++p)
        reached[static_cast<std::size_t>(before[p] - start)] = 1;
    std::int64_t window = 0;  // the values reached from x - high to x - low
    bool reaches_last = false;
    for (std::int64_t x = 1; x < values; ++x) {
        if (x - low >= 0) window += reached[static_cast<std::size_t>(x - low)];
        if (x - high > 0) window -= reached[static_cast<std::size_t>(x - high - 1)];
        char& here = reached[static_cast<std::size_t>(x)];
        here = static_cast<char>(here & (window > 0));  // no branch: the values come at random
    }
    for (std::int64_t x = std::max<std::int64_t>(last_from - start, 0);
         x <= std::min(last_to - start, values - 1); ++x)
        reaches_last = reaches_last || reached[static_cast<std::size_t>(x)];
    if (!reaches_last) return false;

    // Step 2, where step 1 leaves it open: the fewest and the most steps that reach each value.
    // Every chain to a value takes a number of steps between the two, so a chain of exactly
    // words - 1 steps to the last value needs those to hold it. The values before each one's
    // reach, low to high below it, form a window that only moves on, so two queues hold the
    // fewest and the most within it.
    struct Reach {
        std::int64_t value, fewest, most;
    };
    std::vector<Reach> reach{{start, 0, 0}};
    std::deque<std::size_t> fewest, most;
    std::size_t next = 0;
    for (std::size_t p = 7; p < before.size(); ++p) {
        const std::int64_t x = before[p];
        if (x == reach.back().value) continue;
        for (; next < reach.size() && reach[next].value <= x - low; ++next) {
            if (reach[next].fewest < 0) continue;
            while (!fewest.empty() && reach[fewest.back()].fewest >= reach[next].fewest)
                fewest.pop_back();
            fewest.push_back(next);
            while (!most.empty() && reach[most.back()].most <= reach[next].most) most.pop_back();
            most.push_back(next);
        }
        while (!fewest.empty() && reach[fewest.front()].value < x - high) fewest.pop_front();
        while (!most.empty() && reach[most.front()].value < x - high) most.pop_front();
        if (fewest.empty())
            reach.push_back({x, -1, -1});
        else
            reach.push_back({x, reach[fewest.front()].fewest + 1, reach[most.front()].most + 1});
    }
    return std::any_of(reach.begin(), reach.end(), [&](const Reach& r) {
        return r.fewest >= 0 && r.value >= last_from && r.value <= last_to &&
               r.fewest <= words - 1 && words - 1 <= r.most;
    });
}

struct Fit {
    std::int64_t size, low;
};

// A list size from `smallest` to 65,535 bytes and a band `width` seconds wide at which `words`
// words could fit, or nothing: a proof that no list of them gives a band that narrow. Only
// bands that hold the mean can hold every word, all 65,536 seconds being shared among them.
// The sizes are shared among threads, each size being a proof of its own.
inline std::optional<Fit> band_could_fit(std::int64_t words, std::int64_t width,
                                         std::int64_t smallest) {
    const double mean = static_cast<double>(wotd::seconds_in_cycle) / static_cast<double>(words);
    std::atomic<std::int64_t> next_size{std::max<std::int64_t>(smallest, 7)};
    std::vector<std::optional<Fit>> found(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (auto& fit : found)
        threads.emplace_back([&] {
            for (std::int64_t size; !fit && (size = next_size++) <= wotd::reachable_bytes;) {
                const std::vector<std::int64_t> before = seconds_before(size);
                for (auto low = std::max<std::int64_t>(1, std::llround(std::ceil(mean)) - width);
                     static_cast<double>(low) <= mean && !fit; ++low)
                    if (could_fit(before, words, low, low + width)) fit = Fit{size, low};
            }
        });
    for (std::thread& thread : threads) thread.join();
    for (const auto& fit : found)
        if (fit) return fit;
    return std::nullopt;
}

}  // namespace band_proof
