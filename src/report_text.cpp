/*
 * Builds the pieces of text that reports are made of, and works out which rows are shown most and
 * least. print appends formatted text to a string, and seconds_and_share and listing build on it.
 */
#include "report_text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "text_columns.h"

namespace wotd {

void print(std::string& out, const char* format, ...) {
    std::va_list arguments, again;
    va_start(arguments, format);
    // The measuring pass uses up `arguments`, so the writing pass needs its own copy.
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    const std::size_t at = out.size();
    // One byte more than the text, for the zero vsnprintf writes; pop_back drops it afterwards.
    out.resize(at + static_cast<std::size_t>(length) + 1);
    std::vsnprintf(out.data() + at, static_cast<std::size_t>(length) + 1, format, again);
    va_end(again);
    out.pop_back();
}

std::string shown(const Row& row) {
    std::string escaped;
    // Copied into a string because the view may point into `escaped`, which ends here.
    return std::string(shown(row, escaped).text);
}

std::string count_of(std::int64_t count, const char* thing) {
    return std::to_string(count) + ' ' + thing + (count == 1 ? "" : "s");
}

std::string xml_text(std::string_view text) {
    std::string escaped;
    // One pass, so the & of an added entity is not escaped again.
    for (char c : escaped_text(text)) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else if (c == '"')
            escaped += "&quot;";
        else
            escaped += c;
    }
    return escaped;
}

Spread spread_of(const Odds& odds) {
    Spread spread;
    for (const Row& row : odds.rows)
        if (row.seconds > 0) spread.shown.push_back(&row);
    // With no rows there is no minimum to dereference and no count to divide by.
    if (spread.shown.empty()) return spread;
    const auto [low, high] =
        std::minmax_element(spread.shown.begin(), spread.shown.end(),
                            [](const Row* a, const Row* b) { return a->seconds < b->seconds; });
    for (const Row* row : spread.shown) {
        // Ties are all kept, and when every row is equal each lands in both lists. The pointers
        // lead into odds.rows, which must outlive the result.
        if (row->seconds == (*high)->seconds) spread.most.push_back(row);
        if (row->seconds == (*low)->seconds) spread.least.push_back(row);
    }
    spread.fair_share =
        static_cast<double>(seconds_in_cycle) / static_cast<double>(spread.shown.size());
    return spread;
}

std::string label(const Row& row) { return std::string(Label(row).text()); }

double percent(std::int64_t seconds) {
    return 100.0 * static_cast<double>(seconds) / static_cast<double>(seconds_in_cycle);
}

// "16384 seconds, 25.000%".
std::string seconds_and_share(std::int64_t seconds) {
    std::string text;
    print(text, "%s, %.3f%%", count_of(seconds, "second").c_str(), percent(seconds));
    return text;
}

std::string listing(const std::vector<std::string>& items) {
    std::string text;
    // A single item over the limit is named too, so the closing count is at least 2.
    const std::size_t named = items.size() > named_at_most + 1 ? named_at_most : items.size();
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    if (named < items.size())
        print(text, " and %lld more", static_cast<long long>(items.size() - named));
    return text;
}

}  // namespace wotd
