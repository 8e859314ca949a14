/*
 * Builds the message around a word, and a list's quoted label as separate pieces.
 */
#include "message.h"

#include <algorithm>

namespace wotd {

Message format_message(const Word& word) {
    Message message;
    auto out = message.chars.begin();
    for (std::string_view part : {message_start, word.text(), message_end})
        out = std::copy(part.begin(), part.end(), out);
    message.length = static_cast<std::size_t>(out - message.chars.begin());
    return message;
}

std::array<std::string_view, 6> list_label(const MeasuredList& list) {
    // Three pieces fill the first places; the other three stay empty views, adding nothing when
    // all six are joined.
    if (!list.installed) return {"\"", list.name, "\""};
    return {"\"", list.name, "\" or \"", list.installed, "\""};
}

}  // namespace wotd
