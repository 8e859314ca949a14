// wotd: names a word for the day, taken from the word list in the current directory, or,
// where it has none, from the list installed with the program.
//
// Built on the C library alone, without iostreams or the C++ runtime: the program runs each
// time a shell opens, so its start-up is kept as cheap as a program's can be.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <string_view>

#include "message.h"
#include "platform.h"
#include "position.h"
#include "word_list.h"

namespace {

int fail(std::span<const std::string_view> parts) {
    std::array<char, 8448> line;  // two paths of the longest, and the rest; left unset
    auto out = line.begin();
    for (std::string_view part : parts) {
        const auto room = static_cast<std::size_t>(line.end() - out) - 1;
        out = std::copy_n(part.begin(), std::min(part.size(), room), out);
    }
    *out++ = '\n';
    wotd::write_all(wotd::standard_error,
                    {line.data(), static_cast<std::size_t>(out - line.begin())});
    return 1;
}

int fail(std::initializer_list<std::string_view> parts) {
    return fail({parts.begin(), parts.size()});
}

// A message of the core's, after the program's name.
template <std::size_t size>
int fail_with(const std::array<std::string_view, size>& said) {
    std::array<std::string_view, size + 1> parts{"wotd: "};
    std::copy(said.begin(), said.end(), parts.begin() + 1);
    return fail(parts);
}

// The list's label (a name's length is counted, through strlen) is made here, on the error
// paths alone: a run that names its word has no use for it.
int cannot_read(const wotd::MeasuredList& list, int error) {
    return fail_with(wotd::cannot_read_list(wotd::list_label(list), wotd::error_text(error)));
}

}  // namespace

// Arguments and the environment are ignored.
int main() {
    const wotd::MeasuredList list = wotd::measure_word_list();
    if (list.size.error != 0) return cannot_read(list, list.size.error);

    const std::int64_t position = wotd::choose_position(list.size.bytes);
    const wotd::ListWord found = wotd::read_word_at(position, list.name);
    if (found.error != 0) return cannot_read(list, found.error);
    if (!found.word) return fail_with(wotd::holds_no_words(wotd::list_label(list)));

    const wotd::Message message = wotd::format_message(*found.word);
    if (const int error = wotd::write_all(wotd::standard_output, message.text()); error != 0)
        return fail({"wotd: cannot write the word for the day: ", wotd::error_text(error)});
    return 0;
}
