// The chain of seconds before the line ends, held to wotd itself on small lists and to every
// choice of line ends in made-up ones.
#include "line_end_chain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "band_proof.h"
#include "brute_force.h"
#include "position.h"
#include "test_support.h"

namespace {

// The chain's model of a list against wotd: every layout of a few words, each line padded with
// up to three CRs, in every order, gives a band that the chain admits at its size. A proof that
// ruled out a band some list gives would prove nothing.
TEST(LineEndChain, AdmitsTheBandOfEveryListOfAFewWords) {
    const std::vector<std::string> words = {"a", "bb", "ccc"};
    std::vector<std::size_t> order = {0, 1, 2};
    int layouts = 0;
    do {
        for (int padding = 0; padding < 4 * 4 * 4; ++padding) {
            std::string list;
            for (int k = 0, rest = padding; k < 3; ++k, rest /= 4)
                list += words[order[static_cast<std::size_t>(k)]] +
                        std::string(static_cast<std::size_t>(rest % 4), '\r') + "\r\n";
            const auto shown = seconds_shown(list);
            if (shown.size() != words.size() || shown.count("(no word)") > 0) continue;
            std::int64_t least = wotd::seconds_in_cycle, most = 0;
            for (const auto& [word, seconds] : shown) {
                least = std::min(least, seconds);
                most = std::max(most, seconds);
            }
            ++layouts;
            EXPECT_TRUE(wotd::chain_may_exist(
                band_proof::seconds_before(static_cast<std::int64_t>(list.size())), 3, least, most))
                << testing::PrintToString(list) << ": " << least << " to " << most;
        }
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_GT(layouts, 50);  // of 384, those that show every word
}

// Against every choice of line ends in short made-up lists, a few seconds at each position:
// wherever some choice gives every word `low` to `high` seconds, the chain may exist, and the
// ends it gives do so too, with as few words at the band's edges as the best choice; and so
// among the choices whose lines are at least some lengths long, each end the last position
// with its seconds before. Tight bands and few words leave it no room, so its edges and its
// count of steps show.
TEST(LineEndChain, MatchesEveryChoiceOfLineEnds) {
    std::mt19937 random(17);
    int fitting = 0;
    for (int trial = 0; trial < 5000; ++trial) {
        const int positions = 8 + static_cast<int>(random() % 6);
        std::vector<std::int64_t> before(1, 0);
        for (int p = 0; p < positions; ++p)
            before.push_back(before.back() + static_cast<std::int64_t>(random() % 4));
        const std::int64_t words = 2 + static_cast<std::int64_t>(random() % 3);
        // Bands about the mean, where a fit may be.
        const std::int64_t low = std::max<std::int64_t>(
            1, before.back() / words - static_cast<std::int64_t>(random() % 3));
        const std::int64_t high = low + static_cast<std::int64_t>(random() % 4);
        // Line k ends at ends[k]; word k + 1 gets the seconds of line k from position 6 on, and
        // the first word those of positions 0 to 5 and of the last line, which holds a byte.
        // Nothing where some word falls outside the band; else how many sit at its edges.
        const auto at_edges = [&](const std::vector<std::int64_t>& ends) -> std::optional<int> {
            const auto seconds_to = [&](std::int64_t end) {
                return before[static_cast<std::size_t>(std::max<std::int64_t>(end, 6))];
            };
            std::vector<std::int64_t> seconds = {seconds_to(0) + before.back() -
                                                 seconds_to(ends.back())};
            for (std::size_t k = 0; k < ends.size(); ++k)
                seconds.push_back(seconds_to(ends[k]) - seconds_to(k == 0 ? 0 : ends[k - 1]));
            int edges = 0;
            for (const std::int64_t s : seconds) {
                if (s < low || s > high) return std::nullopt;
                edges += s == low || s == high;
            }
            return edges;
        };
        // Each end the last position with its seconds before, and each line holding at least
        // `line_bytes` where those are given, as the chain's ends are.
        std::vector<std::int64_t> line_bytes;
        for (std::int64_t k = 0; k < words; ++k)
            line_bytes.push_back(1 + static_cast<std::int64_t>(random() % 3));
        const auto holds = [&](const std::vector<std::int64_t>& ends) {
            for (std::size_t k = 0; k <= ends.size(); ++k) {
                const std::int64_t from = k == 0 ? 0 : ends[k - 1];
                const std::int64_t to = k == ends.size() ? positions : ends[k];
                if (to - from < line_bytes[k]) return false;
            }
            return true;
        };
        const auto last_of_its_seconds = [&](std::int64_t end) {
            return end + 1 == positions || before[static_cast<std::size_t>(end) + 1] >
                                               before[static_cast<std::size_t>(end)];
        };
        for (const bool with_lengths : {false, true}) {
            std::optional<int> fewest;
            for (std::uint32_t chosen = 0; chosen < (1u << (positions - 1)); ++chosen) {
                std::vector<std::int64_t> ends;
                for (int end = 1; end < positions; ++end)
                    if (chosen & (1u << (end - 1))) ends.push_back(end);
                if (static_cast<std::int64_t>(ends.size()) != words - 1) continue;
                if (with_lengths &&
                    (!holds(ends) || !std::all_of(ends.begin(), ends.end(), last_of_its_seconds)))
                    continue;
                if (const auto edges = at_edges(ends); edges && (!fewest || *edges < *fewest))
                    fewest = edges;
            }
            const auto chain =
                with_lengths
                    ? wotd::ends_fewest_at_edges(before, words, low, high, 1 << 20, line_bytes)
                    : wotd::ends_fewest_at_edges(before, words, low, high, 1 << 20);
            const std::string name =
                testing::PrintToString(before) + ", " + std::to_string(words) + " words, " +
                std::to_string(low) + " to " + std::to_string(high) +
                (with_lengths ? ", lines of at least " + testing::PrintToString(line_bytes) : "");
            ASSERT_EQ(chain.has_value(), fewest.has_value()) << name;
            if (!fewest) continue;
            ++fitting;
            EXPECT_TRUE(wotd::chain_may_exist(before, words, low, high)) << name;
            EXPECT_EQ(chain->at_edges, *fewest) << name;
            EXPECT_EQ(at_edges(chain->ends), fewest) << name;
            EXPECT_TRUE(std::is_sorted(chain->ends.begin(), chain->ends.end())) << name;
            EXPECT_TRUE(!with_lengths || holds(chain->ends)) << name;
        }
    }
    EXPECT_GT(fitting, 100);
}

// Where the counts of steps would take more room than allowed, it gives nothing.
TEST(LineEndChain, KeepsToItsRoom) {
    const std::vector<std::int64_t> before = band_proof::seconds_before(wotd::reachable_bytes);
    EXPECT_TRUE(wotd::ends_fewest_at_edges(before, 2012, 31, 35, 1 << 23));
    EXPECT_FALSE(wotd::ends_fewest_at_edges(before, 2012, 31, 35, 1000));
}

}  // namespace
