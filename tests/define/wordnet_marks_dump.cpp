// Prints, one a line, every lemma of WordNet's four index files that wotd-define's check marks
// as offensive, for tests/define/wordnet_marks_check.sh to hold against a reading of its own.
#include <array>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <string>

#include "dictionary.h"
#include "wordnet_marks.h"

// Exits with 2 on a wrong argument count and 1 if one of the sorted files reports an error, so a
// caller can tell a failed run from a short list.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: wordnet_marks_dump WORDNET-DIRECTORY\n";
        return 2;
    }
    const std::string directory = argv[1];
    // Orders a line against a key by the text before its first space, or by the whole line where
    // it has none; the result is negative, zero or positive.
    const auto first_field = [](std::string_view line, std::string_view key) {
        return line.substr(0, line.find(' ')).compare(key);
    };
    std::vector<std::unique_ptr<wotd::SortedLines>> files;
    std::array<wotd::WordNetPart, 4> parts{};
    std::set<std::string> lemmas;
    std::size_t i = 0;
    for (const char* part : {"noun", "verb", "adj", "adv"}) {
        const std::string index = directory + "/index." + part;
        files.push_back(
            std::make_unique<wotd::SortedLines>(index, first_field, wotd::longest_index_line));
        files.push_back(std::make_unique<wotd::SortedLines>(directory + "/data." + part,
                                                            first_field, wotd::longest_data_line));
        // These are raw pointers into what `files` owns. They stay good as the vector grows, since
        // only the unique_ptrs move, but `files` must outlive `marks`.
        parts[i++] = {files[files.size() - 2].get(), files.back().get()};
        std::ifstream lines(index);
        // The licence lines open with a space and are passed over. The set keeps a lemma once
        // though several parts of speech list it, and gives the output its byte order.
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line[0] != ' ') lemmas.insert(line.substr(0, line.find(' ')));
    }
    wotd::OffensiveMarks marks(parts);
    for (const std::string& lemma : lemmas)
        if (marks.marked(lemma)) std::cout << lemma << '\n';
    // Asked only after the lookups, so that an error met during them counts too; by then some
    // lemmas may already be printed.
    for (const auto& file : files)
        if (file->error()) {
            std::cerr << file->error()->file << ": " << file->error()->problem << '\n';
            return 1;
        }
    return 0;
}
