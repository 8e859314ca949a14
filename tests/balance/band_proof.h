// A proof that no list of some number of words, in any order, with any padding and of any size,
// gives every word between `low` and `high` seconds: what wotd-balance's tests hold its band to.
// At each list size, the chain of seconds before the line ends (line_end_chain.h) must be ruled
// out. A list of 65,535 bytes or more draws the positions that one of 65,535 bytes does, so
// sizes up to that one are all there are; a list smaller than its words' bytes cannot hold them.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

#include "line_end_chain.h"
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
                    if (wotd::chain_may_exist(before, words, low, low + width))
                        fit = Fit{size, low};
            }
        });
    for (std::thread& thread : threads) thread.join();
    for (const auto& fit : found)
        if (fit) return fit;
    return std::nullopt;
}

}  // namespace band_proof
