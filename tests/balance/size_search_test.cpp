/*
 * Holds the seconds table that serves every list size to the tables built for one size each, then
 * holds the chain search that reads it to the line-end search over those tables. Both comparisons
 * run over the same spread of sizes. The last test checks that the search gives up once its count
 * of work passes a limit.
 */
#include "size_search.h"

#include <gtest/gtest.h>

#include <vector>

#include "band_proof.h"
#include "line_end_chain.h"

namespace {

// Sizes spread over all a list may have, with those at which 120 words fit 545 to 547 seconds.
std::vector<std::int64_t> some_sizes() {
    // At 32767 bytes the value 65534 wraps twice, to position 0; from 32768 on no value wraps more
    // than once, and at 65535 none does.
    std::vector<std::int64_t> sizes{7, 8, 100, 32767, 32768, 43640, 44077, 48709, 65534, 65535};
    for (std::int64_t size = 50; size <= 65535; size += 613) sizes.push_back(size);
    return sizes;
}

TEST(AnySizeSeconds, GivesEachSizesOwnTable) {
    const wotd::AnySizeSeconds any;
    for (const std::int64_t size : some_sizes()) {
        const std::vector<std::int64_t> before = band_proof::seconds_before(size);
        // Position `size` is included: its entry holds the seconds before the list's end, which is
        // all of them.
        for (std::int64_t p = 0; p <= size; ++p)
            ASSERT_EQ(any.before(size, p), before[static_cast<std::size_t>(p)])
                << "size " << size << ", position " << p;
    }
}

// A chain exists at a size exactly where the search over that size's own table finds line
// ends for it; and only where the bound on its steps leaves one open.
TEST(ChainAtSize, FindsAChainExactlyWhereLineEndsExist) {
    const wotd::AnySizeSeconds any;
    // Each band holds the mean, as 65,536 / 120 = 546.1 lies in 545 to 547; without it no size
    // could fit.
    const struct {
        std::int64_t words, low, high;
    } table[] = {{3, 21844, 21847}, {12, 5460, 5462}, {40, 1637, 1639},
                 {120, 545, 547},   {120, 543, 548},  {200, 326, 329}};
    for (const auto& t : table) {
        int found = 0, ruled_out = 0;
        for (const std::int64_t size : some_sizes()) {
            const std::vector<std::int64_t> before = band_proof::seconds_before(size);
            std::int64_t work = 0;
            const auto chain =
                wotd::chain_at_size(any, size, t.words, t.low, t.high, work, std::int64_t{1} << 40);
            // An empty result means the work ran out; the answer itself is the bool inside.
            ASSERT_TRUE(chain);
            // This search also gives nothing when its room is too small, which would pass for no
            // chain, so the room is ample.
            const bool ends =
                wotd::ends_fewest_at_edges(before, t.words, t.low, t.high, std::int64_t{1} << 26)
                    .has_value();
            EXPECT_EQ(*chain, ends) << t.words << " words, " << t.low << " to " << t.high
                                    << " seconds, " << size << " bytes";
            if (*chain) {
                EXPECT_TRUE(wotd::chain_may_exist(before, t.words, t.low, t.high)) << size;
            }
            (*chain ? found : ruled_out) += 1;
        }
        EXPECT_GT(found, 0) << t.words << " words: no size fits, so nothing is compared";
        EXPECT_GT(ruled_out, 0) << t.words << " words: every size fits";
    }
}

TEST(ChainAtSize, StopsWhereTheWorkRunsOut) {
    const wotd::AnySizeSeconds any;
    std::int64_t work = 0;
    // False here is the empty result, no answer either way, rather than a finding that no chain
    // exists.
    EXPECT_FALSE(wotd::chain_at_size(any, 65535, 2012, 31, 34, work, 1000));
    EXPECT_GT(work, 1000);
    work = 0;
    // True only says that an answer came within the limit, whichever it was.
    EXPECT_TRUE(wotd::chain_at_size(any, 44077, 120, 545, 547, work, std::int64_t{1} << 40));
}

}  // namespace
