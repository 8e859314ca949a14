// Columns against the C library's own wcwidth, in C.UTF-8, over every code point past the C0
// controls: the same where wcwidth knows the character, one where it gives -1 (unassigned, a
// control from DEL on, a noncharacter), as a terminal shows such a character. Surrogates are no
// characters, and UTF-8 cannot hold them: their bytes count one column each.
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>

#include "text_columns.h"

namespace {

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

TEST(TextColumns, CountsAsTheCLibrarysWcwidthOverEveryCodePoint) {
    // Under qemu, s390x's C library finds no C.UTF-8 locale: there is nothing to compare with.
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr)
        GTEST_SKIP() << "the C library has no C.UTF-8 locale here";
    int differ = 0;
    for (char32_t c = 0x20; c < 0x110000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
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
