// Holds wotd-odds' counts to the brute force over any list. The first byte picks the list's
// size (as given, or grown to one near a boundary of the rules: 6, 38, 32,767, 65,535, 65,536,
// 70,000) by repeating the rest; the second picks the size of the chunks the list is fed in.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "brute_force.h"
#include "odds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    constexpr std::int64_t boundaries[] = {6, 38, 32767, 65535, 65536, 70000};
    const std::uint8_t pick = data[0], chunk_pick = data[1];
    const std::span<const unsigned char> pattern{data + 2, size - 2};

    std::vector<unsigned char> list(pattern.begin(), pattern.end());
    if (pick % 8 < 6) {
        const std::int64_t target = boundaries[pick % 8] + (pick / 8) % 5 - 2;
        list.clear();
        while (static_cast<std::int64_t>(list.size()) < target)
            list.push_back(pattern[list.size() % pattern.size()]);
    }

    const std::size_t chunk = 1 + chunk_pick * 37u;
    wotd::ListPart part;
    for (std::size_t at = 0; at < list.size(); at += chunk)
        wotd::feed_list(part, std::span(list).subspan(at, std::min(chunk, list.size() - at)));

    std::string why;
    if (!BruteForce(list).agrees_with(wotd::count_odds(part), why)) {
        std::fprintf(stderr, "wotd-odds differs from the rules: %s\n", why.c_str());
        std::abort();
    }
    return 0;
}
