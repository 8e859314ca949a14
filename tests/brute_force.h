// What wotd does at every one of the 65,536 seconds, worked out the slow way: the rules run
// over the raw list for each second. The tests and the fuzz target hold wotd-odds to it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "line_rules.h"
#include "odds.h"
#include "position.h"

// The seconds of each word that wotd shows over the list, "(no word)" for those that show
// none; an empty word counts too.
inline std::map<std::string, std::int64_t> seconds_shown(const std::string& list) {
    const std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(list.data()),
                                               list.size());
    std::map<std::string, std::int64_t> shown;
    for (std::int64_t second = 0; second < wotd::seconds_in_cycle; ++second) {
        const auto word = wotd::word_at(
            bytes, wotd::position_for_second(second, static_cast<std::int64_t>(list.size())));
        ++shown[word ? std::string(word->text()) : "(no word)"];
    }
    return shown;
}

struct BruteForce {
    std::vector<std::int64_t> line_starts;
    // By where the word read began, which is never past the list's end.
    std::vector<std::int64_t> seconds_at;
    std::vector<std::string> word_at;
    std::int64_t no_word = 0;
    // For each line: the seconds whose position lies in it (above 5), and those that wrapped.
    std::vector<std::int64_t> landed, wrapped;
    bool any_first_positions = false, any_wrap = false;

    explicit BruteForce(std::span<const unsigned char> list) {
        const auto size = static_cast<std::int64_t>(list.size());
        for (std::int64_t i = 0; i < size; ++i)
            if (i == 0 || list[i - 1] == '\n') line_starts.push_back(i);
        landed.assign(line_starts.size(), 0);
        wrapped.assign(line_starts.size(), 0);
        seconds_at.assign(list.size() + 1, 0);
        word_at.resize(list.size() + 1);
        for (std::int64_t second = 0; second < wotd::seconds_in_cycle; ++second) {
            const std::int64_t position = wotd::position_for_second(second, size);
            const wotd::WordScan scan = wotd::finish_scan(list, wotd::start_word_scan(position));
            any_wrap |= scan.wrapped() != wotd::TextEnd::none;
            if (position <= wotd::last_first_line_position) {
                any_first_positions = true;
            } else {
                const std::size_t line = line_of(position);
                ++landed[line];
                wrapped[line] += scan.wrapped() != wotd::TextEnd::none;
            }
            if (!scan.found()) {
                ++no_word;
                continue;
            }
            const auto start = static_cast<std::size_t>(scan.word_start());
            if (++seconds_at[start] == 1) word_at[start] = wotd::scanned_word(scan)->text();
        }
    }

    std::size_t line_of(std::int64_t offset) const {
        return static_cast<std::size_t>(
            std::upper_bound(line_starts.begin(), line_starts.end(), offset) - line_starts.begin() -
            1);
    }

    std::int64_t start_of(const wotd::Row& row) const {
        return line_starts[static_cast<std::size_t>(row.line - 1)] + row.offset;
    }

    // Whether the counts agree: every second's word, where it starts, and the seconds with
    // none. Says what differs first in `why`.
    bool agrees_with(const wotd::Odds& odds, std::string& why) const {
        if (odds.no_word_seconds != no_word) {
            why = "seconds with no word: " + std::to_string(odds.no_word_seconds) + ", not " +
                  std::to_string(no_word);
            return false;
        }
        if (odds.lines != static_cast<std::int64_t>(line_starts.size())) {
            why = "lines: " + std::to_string(odds.lines);
            return false;
        }
        std::vector<std::int64_t> counted(seconds_at.size(), 0);
        for (const wotd::Row& row : odds.rows) {
            if (row.line < 1 || row.line > odds.lines) {
                why = "no line " + std::to_string(row.line);
                return false;
            }
            if (row.seconds == 0) continue;
            const auto start = static_cast<std::size_t>(start_of(row));
            if (start >= counted.size() || seconds_at[start] == 0 ||
                word_at[start] != row.word.text()) {
                why = "word of " + std::to_string(row.line) + "+" + std::to_string(row.offset);
                return false;
            }
            counted[start] = row.seconds;
        }
        if (counted != seconds_at) {
            why = "counts differ";
            return false;
        }
        return true;
    }
};
