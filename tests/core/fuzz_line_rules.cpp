// Feeds the line rules any list at any position. The first eight bytes of the input give the
// position; the rest is the list. Under the sanitizers this finds any read outside the list.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "line_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::int64_t position = 0;
    const std::size_t taken = size < sizeof position ? size : sizeof position;
    std::memcpy(&position, data, taken);
    const std::span<const unsigned char> list{data + taken, size - taken};

    const auto word = wotd::word_at(list, position);
    if (!word) return 0;
    if (word->length > wotd::max_word_length) std::abort();
    for (char c : word->text()) {
        if (c == '\n' || c == '\r' || c == '\0' || c == '\x1A' || (c >= 'a' && c <= 'z'))
            std::abort();
    }
    return 0;
}
