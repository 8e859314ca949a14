/*
 * Finds repeats in one pass over an open-addressed table of indexes into the input, then sorts
 * only the repeats.
 */
#include "repeated_words.h"

#include <algorithm>

namespace wotd {

std::vector<Repeat> repeated_words(
    std::span<const std::pair<std::string_view, std::int64_t>> words) {
    // A power of two, so the mask below wraps a slot; at least twice the words (9 give 32), so an
    // empty slot ends every probe.
    std::size_t capacity = 16;
    while (capacity < 2 * words.size()) capacity *= 2;
    std::vector<std::int32_t> table(capacity, -1);  // each word's first index, by its hash
    std::vector<bool> reported(words.size(), false);
    std::vector<Repeat> repeats;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::uint64_t hash = 14695981039346656037u;  // FNV-1a
        for (const char c : words[i].first)
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
        for (std::size_t slot = hash & (capacity - 1);; slot = (slot + 1) & (capacity - 1)) {
            const std::int32_t seen = table[slot];
            if (seen < 0) {
                table[slot] = static_cast<std::int32_t>(i);
                break;
            }
            const auto at = static_cast<std::size_t>(seen);
            if (words[at].first != words[i].first) continue;
            // The flag belongs to the word's first index, so a third occurrence adds nothing.
            if (!reported[at])
                repeats.push_back({words[i].first, words[at].second, words[i].second});
            reported[at] = true;
            break;
        }
    }
    // No two entries share a word, so an unstable sort still gives one order.
    std::sort(repeats.begin(), repeats.end(),
              [](const Repeat& a, const Repeat& b) { return a.word < b.word; });
    return repeats;
}

}  // namespace wotd
