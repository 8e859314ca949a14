// Prints every entry of a GCIDE text as wotd-define reads it, for tests/define/gcide_entries_check.sh
// to hold against the entry's own bytes: for each line of the index, "@ offset length", then
// the heading ("H "), etymology ("E ") and each paragraph ("P "), one a line.
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>

#include "gcide_text.h"

namespace {

long long base64_number(const std::string& digits) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    long long n = 0;
    for (const char c : digits) n = n * 64 + static_cast<long long>(alphabet.find(c));
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: gcide_entries_dump INDEX TEXT (the text inflated)\n";
        return 2;
    }
    std::ifstream index(argv[1]);
    std::ifstream text_file(argv[2], std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(text_file), {}};
    if (!index || text.empty()) {
        std::cerr << "gcide_entries_dump: cannot read the index or the text\n";
        return 1;
    }
    std::set<std::pair<long long, long long>> done;
    for (std::string line; std::getline(index, line);) {
        const auto tab = line.find('\t'), second = line.find('\t', tab + 1);
        if (tab == std::string::npos || second == std::string::npos) continue;
        const long long offset = base64_number(line.substr(tab + 1, second - tab - 1));
        const long long length = base64_number(line.substr(second + 1));
        if (!done.insert({offset, length}).second) continue;
        if (offset < 0 || length < 0 || offset + length > static_cast<long long>(text.size()))
            continue;
        const wotd::GcideEntry entry = wotd::gcide_entry(std::string_view(text).substr(
            static_cast<std::size_t>(offset), static_cast<std::size_t>(length)));
        std::cout << "@ " << offset << ' ' << length << '\n';
        std::cout << "H " << entry.heading << '\n' << "E " << entry.etymology << '\n';
        for (const std::string& paragraph : entry.paragraphs)
            std::cout << "P " << paragraph << '\n';
    }
    return 0;
}
