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
inline constexpr unsigned char end_of_text_mark = 0x1A;  // Ctrl-Z
// A line the companions write is its word, any padding CRs, then CR LF: the line end's two
// bytes.
inline constexpr std::int64_t line_end_bytes = 2;

// Whether a byte is dropped wherever it stands: a CR, as DOS text has before each line feed.
inline constexpr bool is_dropped(unsigned char byte) { return byte == carriage_return; }
// What Notepad starts a UTF-8 file with: wotd reads it as part of the first line, where it
// shows unseen; the companions' word files drop it.
inline constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Positions up to this one read the first line, with nothing skipped.
inline constexpr std::int64_t last_first_line_position = 5;

// Whether a position reads the first line whole, with no skip read before it.
constexpr bool reads_first_line(std::int64_t position) {
    return position <= last_first_line_position;
}

// The one change a word undergoes: a to z become A to Z; every other byte stays as it is.
constexpr char capital(unsigned char c) {
    return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

// A line read ends after its line feed, or, in a longer line, after its 38th character (CRs
// are not characters): whether a read that has taken `taken` characters, the last `last`, is
// complete. The scan's statement of the rule; the table of skip reads below, which works out
// in one pass where every read completes, is held to the scan at every index by its test.
constexpr bool line_read_complete(std::size_t taken, unsigned char last) {
    return last == line_feed || taken == max_word_length;
}

// Whether a line of this many characters (its line end not counted) shows an empty word in the
// seconds that land on its first character: the skip read takes all 38 and stops just before
// the line end, which the word read then takes alone.
constexpr bool shows_empty_from_first_character(std::int64_t characters) {
    return characters == static_cast<std::int64_t>(max_word_length);
}

// A word as shown to the user: at most 38 bytes, never a line feed, a CR, a zero byte or a
// lower-case letter a to z.
struct Word {
    std::array<char, max_word_length> chars{};
    std::size_t length = 0;

    std::string_view text() const { return {chars.data(), length}; }
};

// Why a word read met the end of the text before it took a character.
enum class TextEnd : unsigned char {
    none,
    end_mark,  // a Ctrl-Z ended the text
    list_end,  // the list ended
};

// Reading the word that follows a position, fed the list's raw bytes as they are wanted.
// The scan says where its next bytes must come from (`offset`); the caller hands it the bytes
// of the list from there on, as many as it likes, or none where the list ends. This lets the
// same rules run over a list held in memory and over a file read a few bytes at a time.
// What it holds between feeds is its own; a caller asks it only what the accessors tell.
class WordScan {
public:
    std::int64_t offset() const { return offset_; }  // where the next bytes must start
    // How many bytes from `offset` on the scan can still use: once the list has wrapped
    // around, it has seen what follows and reads no byte twice. Unbounded until then.
    std::int64_t wanted() const;
    bool done() const { return done_; }

    // Once done: whether a word was found (false: the list holds no line to show), where the
    // word read began, and whether a word read came up empty and the list wrapped around to its
    // first line, and why.
    bool found() const { return found_; }
    std::int64_t word_start() const { return word_start_; }
    TextEnd wrapped() const { return wrapped_; }
    // Once done without a word, for a scan that never wraps (a line read): what ended the text.
    TextEnd ended() const { return ended_; }

private:
    friend WordScan start_skip_read(std::int64_t offset);
    friend WordScan start_line_read(std::int64_t offset);
    friend void feed_word_scan(WordScan& scan, std::span<const unsigned char> bytes);
    friend std::optional<Word> scanned_word(const WordScan& scan);

    // The word read met the end of the text before it took a character.
    void came_up_empty();
    // Takes bytes until a read completes or the text ends; gives how many it used.
    std::size_t take(std::span<const unsigned char> bytes);

    std::int64_t offset_ = 0;
    bool done_ = false;
    bool found_ = false;
    std::int64_t word_start_ = 0;
    TextEnd wrapped_ = TextEnd::none;
    bool skipping_ = false;          // the skip read, whose characters are dropped, is under way
    bool wraps_ = true;              // a word read that comes up empty goes back to the first line
    TextEnd ended_ = TextEnd::none;  // what ended the text of the read under way
    std::array<unsigned char, max_word_length> line_{};
    std::size_t stored_ = 0;

    // What the skip read saw from its start to the end of the text: its characters (CRs,
    // which every read drops, left out) and what ended the text. A skip read takes at most
    // 38 bytes, and a word read that comes up empty none, so this is all of it. The
    // first line's read, after the list wraps around, takes it from here (`replays_`).
    std::int64_t skip_start_ = 0;
    bool replays_ = false;
    std::array<unsigned char, max_word_length> seen_{};
    std::size_t seen_stored_ = 0;
};

// How many CR bytes `bytes` starts with. Quick on long runs, which a list may hold by the million.
std::size_t leading_carriage_returns(std::span<const unsigned char> bytes);

// The scan for the word that follows `position`.
WordScan start_word_scan(std::int64_t position);

// The scan that skips the rest of the line from `offset` and reads the next: the word that
// follows a position above 5.
WordScan start_skip_read(std::int64_t offset);

// The scan for one line read from `offset`, which never wraps around: the line's own text.
WordScan start_line_read(std::int64_t offset);

// Takes the raw bytes of the list that start at `scan.offset`; an empty span means the list
// ends there. Call until `scan.done`.
void feed_word_scan(WordScan& scan, std::span<const unsigned char> bytes);

// The word a finished scan found, in capitals; nothing when the list holds no line to show.
std::optional<Word> scanned_word(const WordScan& scan);

// Where the word read that follows a skip read begins, for a skip read from each index of a
// text held in memory with its CRs taken out (and from just past its end): into `starts`, one
// more than the text's bytes, the table that the scan above would give, one scan for each
// index, in one pass for all. Where the list wraps around instead, `wraps_at_end_mark` or
// `wraps_at_list_end`. The text ends where the list does, or at a Ctrl-Z.
inline constexpr std::int32_t wraps_at_end_mark = -1;
inline constexpr std::int32_t wraps_at_list_end = -2;
void word_starts_after_skip(std::span<const unsigned char> text, std::span<std::int32_t> starts);

// Runs `scan` to its end over a list held in memory; the list ends where `list` does.
WordScan finish_scan(std::span<const unsigned char> list, WordScan scan);

// The word that follows `position` in a list held whole in memory.
std::optional<Word> word_at(std::span<const unsigned char> list, std::int64_t position);

}  // namespace wotd
