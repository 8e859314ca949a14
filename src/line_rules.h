// The word list's text rules, over raw bytes in memory.
//
// The list is DOS text read the same way on every platform: a CR byte is dropped wherever it
// stands, a Ctrl-Z byte ends the text, and a line ends after its line feed. A word is found by
// raw byte position: from a position above 5 the rest of that line is skipped and the next line
// is taken; positions 0 to 5 take the first line. Each of these line reads stores at most 38
// characters, so a longer line is cut into pieces.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace wotd {

inline constexpr std::size_t max_word_length = 38;

inline constexpr unsigned char line_feed = 0x0A;
inline constexpr unsigned char carriage_return = 0x0D;
inline constexpr unsigned char ctrl_z = 0x1A;

// Positions up to this one read the first line, with nothing skipped.
inline constexpr std::int64_t last_first_line_position = 5;

// A word as shown to the user: at most 38 bytes, never a line feed, a CR, a zero byte or a
// lower-case letter a to z.
struct Word {
    std::array<char, max_word_length> chars{};
    std::size_t length = 0;

    std::string_view text() const { return {chars.data(), length}; }
};

// Reading the word that follows a position, fed the list's raw bytes as they are wanted.
// The scan says where its next bytes must come from (`offset`); the caller hands it the bytes
// of the list from there on, as many as it likes, or none where the list ends. This lets the
// same rules run over a list held in memory and over a file read a few bytes at a time.
struct WordScan {
    std::int64_t offset = 0;
    std::int64_t word_start = 0;  // where the word read began, once it has
    std::int64_t reached = 0;     // one past the furthest raw byte taken, wrapping or not
    bool skipping = false;        // the first line read, whose characters are dropped, is under way
    bool from_start = false;      // this word read began at the list's first byte
    bool text_ended = false;      // a Ctrl-Z or the end of the list was met
    bool done = false;
    bool found = false;  // when done: false means the list holds no line to show
    std::array<unsigned char, max_word_length> line{};
    std::size_t stored = 0;
};

// The scan for the word that follows `position`.
WordScan start_word_scan(std::int64_t position);

// The scan for the word read alone, from `offset` on: the word as shown for a line starting there.
WordScan start_word_read(std::int64_t offset);

// Takes the raw bytes of the list that start at `scan.offset`; an empty span means the list
// ends there. Call until `scan.done`.
void feed_word_scan(WordScan& scan, std::span<const unsigned char> bytes);

// The word a finished scan found, in capitals; nothing when the list holds no line to show.
std::optional<Word> scanned_word(const WordScan& scan);

// Runs `scan` to its end over a list held in memory; the list ends where `list` does.
WordScan finish_scan(std::span<const unsigned char> list, WordScan scan);

// The word that follows `position` in a list held whole in memory.
std::optional<Word> word_at(std::span<const unsigned char> list, std::int64_t position);

}  // namespace wotd
