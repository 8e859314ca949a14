#include "message.h"

#include <algorithm>

namespace wotd {

Message format_message(const Word& word) {
    // Copies of a size fixed at compile time, which the compiler writes out in place: a call
    // to the C library's memcpy would cost a symbol look-up at start.
    Message message;
    auto out = std::copy_n(message_start.begin(), message_start.size(), message.chars.begin());
    std::copy_n(word.chars.begin(), word.chars.size(), out);
    out = std::copy_n(message_end.begin(), message_end.size(), out + word.length);
    message.length = static_cast<std::size_t>(out - message.chars.begin());
    return message;
}

std::array<std::string_view, 6> list_label(const MeasuredList& list) {
    if (!list.installed) return {"\"", list.name, "\""};
    return {"\"", list.name, "\" or \"", list.installed, "\""};
}

std::array<std::string_view, 9> cannot_read_list(std::array<std::string_view, 6> label,
                                                 std::string_view reason) {
    std::array<std::string_view, 9> parts{"cannot read word list "};
    std::copy(label.begin(), label.end(), parts.begin() + 1);
    parts[7] = ": ";
    parts[8] = reason;
    return parts;
}

std::array<std::string_view, 8> holds_no_words(std::array<std::string_view, 6> label) {
    std::array<std::string_view, 8> parts{"word list "};
    std::copy(label.begin(), label.end(), parts.begin() + 1);
    parts[7] = " holds no words";
    return parts;
}

}  // namespace wotd
