// Columns over every code point, against the Unicode character database the width table was
// made from, read here on its own terms, and against the C library's wcwidth where that
// follows the same version of Unicode.
//
// The database is looked for in $WOTD_UNICODE_DATA, else in /usr/share/unicode (Debian's
// unicode-data); where the files there are of another version than the table's, both tests
// say so and are skipped rather than hold the table to data it was not made from.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "text_columns.h"

namespace {

constexpr char32_t code_points = 0x110000;

std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

bool is_surrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// What the database says of each code point, as much as a width needs.
struct Character {
    std::string category;  // General_Category; empty where the code point is unassigned
    bool ignorable = false;
    bool wide = false;  // East_Asian_Width W or F
};

struct Database {
    std::string version;
    std::vector<Character> characters = std::vector<Character>(code_points);
};

std::string directory() {
    const char* set = std::getenv("WOTD_UNICODE_DATA");
    return set && *set ? set : "/usr/share/unicode";
}

// The "FIRST..LAST" or "ONE" before a property file's first semicolon.
std::pair<char32_t, char32_t> range_of(const std::string& field) {
    const auto dots = field.find("..");
    const auto first = static_cast<char32_t>(std::stoul(field.substr(0, dots), nullptr, 16));
    if (dots == std::string::npos) return {first, first};
    return {first, static_cast<char32_t>(std::stoul(field.substr(dots + 2), nullptr, 16))};
}

// Calls `take(first, last, value)` for each data line of a property file: "RANGE ; VALUE # ...".
template <typename Take>
void each_property(std::istream& in, Take take) {
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        const auto semicolon = line.find(';');
        if (semicolon == std::string::npos) continue;
        std::istringstream value(line.substr(semicolon + 1));
        std::string word;
        value >> word;
        const auto [first, last] = range_of(line.substr(0, semicolon));
        take(first, last, word);
    }
}

std::optional<Database> read_database() {
    const std::string dir = directory();
    std::ifstream data(dir + "/UnicodeData.txt"), widths(dir + "/EastAsianWidth.txt"),
        derived(dir + "/DerivedCoreProperties.txt");
    if (!data || !widths || !derived) return std::nullopt;
    Database db;
    std::string first_line;
    std::getline(widths, first_line);  // "# EastAsianWidth-17.0.0.txt"
    const auto dash = first_line.find('-'), dot_txt = first_line.rfind(".txt");
    if (dash == std::string::npos || dot_txt == std::string::npos) return std::nullopt;
    db.version = first_line.substr(dash + 1, dot_txt - dash - 1);

    // UnicodeData.txt: "CODE;NAME;CATEGORY;...", a range as two lines, "<..., First>" and
    // "<..., Last>".
    char32_t range_start = 0;
    for (std::string line; std::getline(data, line);) {
        std::istringstream fields(line);
        std::string code, name, category;
        std::getline(fields, code, ';');
        std::getline(fields, name, ';');
        std::getline(fields, category, ';');
        const auto c = static_cast<char32_t>(std::stoul(code, nullptr, 16));
        if (name.ends_with(", First>")) {
            range_start = c;
            continue;
        }
        for (char32_t d = name.ends_with(", Last>") ? range_start : c; d <= c; ++d)
            db.characters[d].category = category;
    }
    each_property(widths, [&](char32_t first, char32_t last, const std::string& value) {
        for (char32_t c = first; c <= last; ++c)
            db.characters[c].wide = value == "W" || value == "F";
    });
    each_property(derived, [&](char32_t first, char32_t last, const std::string& value) {
        if (value != "Default_Ignorable_Code_Point") return;
        for (char32_t c = first; c <= last; ++c) db.characters[c].ignorable = true;
    });
    return db;
}

// The columns a terminal gives the character, as the table means to: none for a combining
// mark, an invisible format character, a Hangul filler or a jamo that joins the syllable
// before it; two for a wide one; one for any other, and for one Unicode does not assign.
std::size_t expected_columns(char32_t c, const Character& ch) {
    if (ch.category.empty()) return 1;
    const bool jamo = (c >= 0x1160 && c <= 0x11FF) || (c >= 0xD7B0 && c <= 0xD7FF);
    if (ch.category == "Mn" || ch.category == "Me" || jamo || c == 0x3164 || c == 0xFFA0 ||
        (ch.category == "Cf" && ch.ignorable && c != 0x00AD))
        return 0;
    return ch.wide ? 2 : 1;
}

const std::optional<Database>& database() {
    static const std::optional<Database> db = read_database();
    return db;
}

// Skips the test unless the database of the table's own version is there.
#define REQUIRE_THE_TABLES_DATABASE()                                                     \
    do {                                                                                  \
        if (!database())                                                                  \
            GTEST_SKIP() << "no Unicode character database in " << directory()            \
                         << " (install unicode-data, or set WOTD_UNICODE_DATA)";          \
        if (database()->version != wotd::unicode_version())                               \
            GTEST_SKIP() << "the Unicode character database in " << directory() << " is " \
                         << database()->version << "; the table follows "                 \
                         << wotd::unicode_version();                                      \
    } while (false)

TEST(TextColumns, FollowsTheUnicodeDatabaseOverEveryCodePoint) {
    REQUIRE_THE_TABLES_DATABASE();
    int differ = 0;
    for (char32_t c = 0x20; c < code_points; ++c) {
        if (is_surrogate(c)) continue;  // no character: UTF-8 cannot hold it
        const std::size_t expected = expected_columns(c, database()->characters[c]);
        if (wotd::text_columns(utf8(c)) != expected && ++differ <= 10)
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << ": Unicode "
                          << expected << ", ours " << wotd::text_columns(utf8(c));
    }
    EXPECT_EQ(differ, 0);
}

// wcwidth gives -1 where it does not know a character (unassigned, or a control), which a
// terminal shows in one column. Where the C library knows other characters than the table's
// Unicode version assigns, it follows another version, whose widths may differ by that
// version's changes alone: then nothing is compared, and the test says so.
TEST(TextColumns, CountsAsTheCLibrarysWcwidthWhereItFollowsTheSameUnicode) {
    REQUIRE_THE_TABLES_DATABASE();
    // Under qemu, s390x's C library finds no C.UTF-8 locale: there is nothing to compare with.
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr)
        GTEST_SKIP() << "the C library has no C.UTF-8 locale here";
    const auto& characters = database()->characters;
    int only_theirs = 0, only_ours = 0;
    for (char32_t c = 0xA0; c < code_points; ++c) {
        const std::string& category = characters[c].category;
        // Private use is no version's; the C library takes the line and paragraph separators
        // for controls.
        if (is_surrogate(c) || category == "Co" || category == "Zl" || category == "Zp") continue;
        const bool known = ::wcwidth(static_cast<wchar_t>(c)) >= 0;
        if (known && category.empty()) ++only_theirs;
        if (!known && !category.empty()) ++only_ours;
    }
    if (only_theirs + only_ours > 0) {
        std::setlocale(LC_ALL, "C");
        GTEST_SKIP() << "the C library follows another Unicode version than the table's "
                     << wotd::unicode_version() << ": it knows " << only_theirs
                     << " characters that this one does not assign, and lacks " << only_ours
                     << " that it does";
    }
    int differ = 0;
    for (char32_t c = 0x20; c < code_points; ++c) {
        if (is_surrogate(c)) continue;
        // The C library gives these ambiguous ones, the circled numbers on black squares,
        // two columns, where the table gives every ambiguous character one.
        if (c >= 0x3248 && c <= 0x324F) continue;
        const int theirs = ::wcwidth(static_cast<wchar_t>(c));
        const std::size_t expected = theirs < 0 ? 1 : static_cast<std::size_t>(theirs);
        if (wotd::text_columns(utf8(c)) != expected && ++differ <= 10)
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << ": wcwidth " << theirs
                          << ", ours " << wotd::text_columns(utf8(c));
    }
    EXPECT_EQ(differ, 0);
    std::setlocale(LC_ALL, "C");
}

}  // namespace
