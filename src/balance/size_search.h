// The search over list sizes. A list's size decides which seconds fall at each of its positions,
// and so which bands its line ends can give: a list of 44,077 bytes may even out words that no
// list of 65,535 bytes can. Whether a chain of line ends (line_end_chain.h) exists is asked of
// each size in turn, from one table of how many seconds draw each value, without building that
// size's own table of every position.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace wotd {

// The seconds before any position of a list of any size.
class AnySizeSeconds {
public:
    AnySizeSeconds();

    // The seconds that draw positions 0 to p - 1 of a list of `size` bytes: the values below p
    // in each stretch of `size` values, the one that wraps onto them.
    std::int64_t before(std::int64_t size, std::int64_t p) const {
        std::int64_t sum = 0;
        for (std::int64_t wrap = 0; wrap < values_; wrap += size)
            sum += below_[static_cast<std::size_t>(std::min(wrap + p, values_))] -
                   below_[static_cast<std::size_t>(wrap)];
        return sum;
    }

private:
    std::int64_t values_;
    std::vector<std::int64_t> below_;  // below_[v]: the seconds that draw values under v
};

// Whether some list of `size` bytes has line ends whose chain keeps all `words` words within
// [low, high] seconds: exactly, step by step, the values that a chain reaches in k steps and
// from which the rest of the steps can still end where the first word needs. (chain_may_exist
// bounds only the number of steps.) Where it is false, no list of this size, whatever its
// words' order and padding, gives that band. `work` adds the positions looked at; nothing
// where it passes `work_limit` before the answer is known.
std::optional<bool> chain_at_size(const AnySizeSeconds& seconds, std::int64_t size,
                                  std::int64_t words, std::int64_t low, std::int64_t high,
                                  std::int64_t& work, std::int64_t work_limit);

}  // namespace wotd
