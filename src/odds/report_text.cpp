#include "report_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "text_columns.h"

namespace wotd {

void print(std::string& out, const char* format, ...) {
    std::va_list arguments, again;
    va_start(arguments, format);
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(length) + 1);
    std::vsnprintf(out.data() + at, static_cast<std::size_t>(length) + 1, format, again);
    va_end(again);
    out.pop_back();
}

std::string shown(const Row& row) {
    std::string escaped;
    return std::string(shown(row, escaped).text);
}

std::string count_of(std::int64_t count, const char* thing) {
    return std::to_string(count) + ' ' + thing + (count == 1 ? "" : "s");
}

void append_fixed(std::string& out, double value, int decimals) {
    // Scaled by 10 to the decimals in one rounded product, a value lies on the same side of
    // each half as the true product does, or on it: rounding is monotonic, and every half below
    // 2^31 is a double. Off a half, then, it rounds to the integer the true product rounds to,
    // whose digits printf writes. A half, a sign or a large value goes through std::to_chars,
    // which the standard binds to printf's digits, at many times the cost.
    constexpr std::array<double, 4> scales = {1, 10, 100, 1000};
    if (decimals >= 0 && decimals < std::ssize(scales) && !std::signbit(value)) {
        const double scaled = value * scales[static_cast<std::size_t>(decimals)];
        const double whole = std::floor(scaled);
        const double past_half = scaled - whole - 0.5;  // exact
        if (scaled < 0x1p31 && past_half != 0) {
            append_decimal(out, static_cast<std::int64_t>(whole) + (past_half > 0), decimals);
            return;
        }
    }
    std::array<char, 64> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                            std::chars_format::fixed, decimals);
    if (error != std::errc{}) {  // longer than the buffer, as no coordinate of the picture is
        print(out, "%.*f", decimals, value);
        return;
    }
    out.append(digits.data(), end);
}

void append_decimal(std::string& out, std::int64_t units, int decimals) {
    // Its digits from the last: the decimals, the point, then the whole part, at least 0.
    std::array<char, 48> text;
    char* at = text.data() + text.size();
    for (int i = 0; i < decimals; ++i, units /= 10) *--at = static_cast<char>('0' + units % 10);
    if (decimals > 0) *--at = '.';
    do {
        *--at = static_cast<char>('0' + units % 10);
        units /= 10;
    } while (units > 0);
    out.append(at, text.data() + text.size());
}

std::string xml_text(std::string_view text) {
    std::string escaped;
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
    if (spread.shown.empty()) return spread;
    const auto [low, high] =
        std::minmax_element(spread.shown.begin(), spread.shown.end(),
                            [](const Row* a, const Row* b) { return a->seconds < b->seconds; });
    for (const Row* row : spread.shown) {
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
