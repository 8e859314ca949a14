/*
 * Writes a count in decimal with a comma between groups of three digits.
 */
#include "counts_text.h"

namespace wotd {

std::string with_commas(std::int64_t n) {
    std::string digits = std::to_string(n), text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // In 65536, three digits remain at i = 2, so the comma goes there.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

}  // namespace wotd
