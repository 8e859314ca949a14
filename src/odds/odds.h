// How often each line of a word list comes up, over the clock's whole cycle of seconds.
//
// The list is read once, in order, fed a chunk at a time. Only its reachable part is kept (the
// bytes that any second's position can lead a read through), and that with its CRs taken out:
// a CR carries no character, so a run of them costs nothing to keep however long it is. The
// rest is only counted. The counts then follow wotd's own rules over the kept part: the line
// rules' table of where a skip read from each byte leads, and the generator's count of the
// seconds that draw each position.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "line_rules.h"
#include "platform.h"
#include "position.h"

namespace wotd {

// What reading a list keeps of it: fed the list's bytes in order, it keeps the reachable part
// without its CRs and counts the rest.
class ListPart {
public:
    std::int64_t size() const { return size_; }  // the whole list's, in bytes
    std::span<const unsigned char> kept() const { return {text_.get(), kept_}; }  // CRs left out
    std::span<const std::int64_t> kept_offsets() const {                          // in the list
        return {offsets_.get(), kept_};
    }
    // Whether the whole list is kept: it ends within the reachable part.
    bool whole() const { return keeping_; }
    // Where it is not: the characters of the last kept line past the kept part, up to a 39th.
    std::int64_t characters_past_kept() const { return tail_characters_; }
    // The lines of the whole list; a last line with no line feed counts too.
    std::int64_t lines() const;

private:
    friend void feed_list(ListPart& part, std::span<const unsigned char> bytes);

    // Whether no read from the last position can go further than what is kept.
    bool reachable_part_complete() const;
    // Keeps a run of bytes without a CR that starts `offset` bytes into the list.
    void keep_run(std::span<const unsigned char> run, std::int64_t offset);
    // Counts what lies past the reachable part.
    void count_rest(std::span<const unsigned char> rest);

    // Room for the most the part can hold, made once: the pages past what is kept are never
    // touched.
    std::unique_ptr<unsigned char[]> text_;
    std::unique_ptr<std::int64_t[]> offsets_;
    std::size_t kept_ = 0;
    std::int64_t size_ = 0;
    std::int64_t line_feeds_past_kept_ = 0;
    unsigned char last_byte_ = line_feed;  // of the whole list
    bool keeping_ = true;                  // still inside the reachable part
    // Past the reachable part: characters of the line it ends in, up to a 39th.
    bool tail_open_ = true;
    std::int64_t tail_characters_ = 0;
    // Counted from byte 65534 on, to know where the reachable part ends.
    std::int64_t characters_after_ = 0, line_feeds_after_ = 0;
};

// Takes the list's next bytes, in order.
void feed_list(ListPart& part, std::span<const unsigned char> bytes);

enum class Unreached {
    no,
    no_second_lands,      // no second lands on the line before it
    in_first_positions,   // the line before it lies in positions 0 to 5, which show line 1
    cut_into_pieces,      // the line before it is cut into pieces, none of which ends here
    end_mark,             // a Ctrl-Z ends the text before it shows a character
    list_ends,            // the list ends before it shows a character
    first_line_unchosen,  // line 1: no second lands on positions 0 to 5, and none wraps
};

// A word that comes up: a whole line, or a piece of a line of 38 bytes or more.
struct Row {
    std::int64_t line = 0;    // from 1
    std::int64_t offset = 0;  // bytes into the line where the word starts; 0 for the line itself
    Word word;                // the line's own text, in capitals, as wotd would show it
    std::int64_t seconds = 0;
    Unreached unreached = Unreached::no;
    std::int64_t characters = 0;  // the line's, CRs and line end not counted, 39 at most
};

struct Odds {
    // One row for each line whose line before it can be reached, and one for each piece of a
    // long line that comes up, in list order.
    std::vector<Row> rows;
    std::int64_t no_word_seconds = 0;  // seconds in which wotd has no word to show
    std::int64_t lines = 0;            // in the whole list
    std::int64_t bytes = 0;            // the whole list's size
    // All seconds add up to 65,536: the rows' and those with no word.
};

Odds count_odds(const ListPart& part);

}  // namespace wotd
