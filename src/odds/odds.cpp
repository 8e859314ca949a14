#include "odds.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <numeric>
#include <unordered_map>

#include "position.h"

namespace wotd {

namespace {

// From this byte on, a read goes at most two line reads further: 76 characters, two line
// feeds or a Ctrl-Z. Every position lies at or before it.
constexpr std::int64_t last_position = reachable_bytes - 1;
constexpr std::int64_t characters_past_last_position = 2 * max_word_length;

// Counts stop at one past the 38 that a line read takes.
constexpr std::int64_t character_cap = max_word_length + 1;

std::int64_t count_line_feeds(std::span<const unsigned char> bytes) {
    // Blocks of a fixed size, which the compiler turns into vector code.
    constexpr std::size_t block = 64;
    std::int64_t count = 0;
    std::size_t at = 0;
    for (; at + block <= bytes.size(); at += block) {
        unsigned char in_block = 0;
        for (std::size_t i = 0; i < block; ++i) in_block += bytes[at + i] == line_feed;
        count += in_block;
    }
    for (; at < bytes.size(); ++at) count += bytes[at] == line_feed;
    return count;
}

}  // namespace

std::int64_t ListPart::lines() const {
    // Counted once, over the kept part whole, rather than run by run as it is kept.
    return count_line_feeds(kept()) + line_feeds_past_kept_ +
           (size_ > 0 && last_byte_ != line_feed);
}

bool ListPart::reachable_part_complete() const {
    return characters_after_ >= characters_past_last_position || line_feeds_after_ >= 2;
}

void ListPart::count_rest(std::span<const unsigned char> rest) {
    for (std::size_t i = 0; tail_open_ && i < rest.size(); ++i) {
        if (rest[i] == line_feed || tail_characters_ == character_cap)
            tail_open_ = false;
        else if (!is_dropped(rest[i]))
            ++tail_characters_;
    }
    line_feeds_past_kept_ += count_line_feeds(rest);
    if (!rest.empty()) last_byte_ = rest.back();
}

void ListPart::keep_run(std::span<const unsigned char> run, std::int64_t offset) {
    std::copy(run.begin(), run.end(), text_.get() + kept_);
    std::iota(offsets_.get() + kept_, offsets_.get() + kept_ + run.size(), offset);
    kept_ += run.size();
    last_byte_ = run.back();
}

void feed_list(ListPart& part, std::span<const unsigned char> bytes) {
    // From byte 65534 on, at most two line reads' characters are kept.
    constexpr std::size_t most_kept = last_position + characters_past_last_position;
    if (part.keeping_ && !part.text_) {
        part.text_ = std::make_unique_for_overwrite<unsigned char[]>(most_kept);
        part.offsets_ = std::make_unique_for_overwrite<std::int64_t[]>(most_kept);
    }
    std::size_t used = 0;
    // Before the last position every byte but a CR is kept, and nothing ends the part: a run
    // at a time, each run of CRs skipped, each run between them kept.
    const auto before_last = static_cast<std::size_t>(std::clamp<std::int64_t>(
        last_position - part.size_, 0, static_cast<std::int64_t>(bytes.size())));
    while (part.keeping_ && used < before_last) {
        const std::span<const unsigned char> ahead = bytes.subspan(used, before_last - used);
        if (is_dropped(ahead.front())) {
            used += 1 + leading_carriage_returns(ahead.subspan(1));
            part.last_byte_ = carriage_return;
            continue;
        }
        const auto* const cr = static_cast<const unsigned char*>(
            std::memchr(ahead.data(), carriage_return, ahead.size()));
        const std::span<const unsigned char> run(ahead.data(),
                                                 cr == nullptr ? ahead.data() + ahead.size() : cr);
        part.keep_run(run, part.size_ + static_cast<std::int64_t>(used));
        used += run.size();
    }
    // From the last position on, a byte at a time, until no read can go further.
    for (; part.keeping_ && used < bytes.size(); ++used) {
        const std::int64_t offset = part.size_ + static_cast<std::int64_t>(used);
        const unsigned char byte = bytes[used];
        if (part.reachable_part_complete()) {
            part.keeping_ = false;
            break;
        }
        part.last_byte_ = byte;
        if (is_dropped(byte)) {
            used += leading_carriage_returns(bytes.subspan(used + 1));
            continue;
        }
        part.text_[part.kept_] = byte;
        part.offsets_[part.kept_++] = offset;
        ++part.characters_after_;
        part.line_feeds_after_ += byte == line_feed;
        // Nothing is read past a Ctrl-Z.
        if (byte == end_of_text_mark) part.characters_after_ = characters_past_last_position;
    }
    part.count_rest(bytes.subspan(used));
    part.size_ += static_cast<std::int64_t>(bytes.size());
}

// How count_odds works, in four steps over the kept part:
// 1. list_lines: each line whose line before it starts within reach, with its own text.
// 2. count_seconds: each of the 65,536 seconds run through wotd's own scan; the word it shows
//    is counted to its line, or to a piece of a long line, and where its position landed is
//    noted (for the reasons in step 3).
// 3. explain_unreached: for each line that no second shows, the reason, from what landed on
//    the line before it.
// 4. in_list_order: the lines' rows with the pieces' rows among them.

namespace {

// A line of the kept part, by where it starts among the kept bytes and in the list.
struct Line {
    std::size_t first = 0;   // index of its first kept byte
    std::int64_t start = 0;  // its first byte in the list
};

// The list offset just past the kept byte before `index`: where a read that took it goes on.
std::int64_t offset_after(std::span<const std::int64_t> offsets, std::size_t index) {
    return index == 0 ? std::int64_t{0} : offsets[index - 1] + 1;
}

struct ListedLines {
    std::vector<Line> lines;
    std::vector<Row> rows;                   // one for each line, its seconds still 0
    TextEnd first_line_end = TextEnd::none;  // what ends line 1 before it shows a character
};

// Landings on a line: how many seconds' positions fall in it, and whether a read from there
// wrapped around to the first line, and why.
struct Landings {
    std::int64_t seconds = 0;
    bool wrapped_at_end_mark = false, wrapped_at_list_end = false;
};

struct Counted {
    std::vector<Landings> landings;  // by line
    // Pieces of long lines that come up, by their start in the list, in list order.
    std::vector<std::pair<std::int64_t, Row>> pieces;
};

// Step 1. A line's own text is what a line read from its start gives; a line whose text runs
// on past the kept part is past reach, and so is every line after it.
ListedLines list_lines(const ListPart& part, std::int64_t lines_in_list) {
    const std::span<const unsigned char> text(part.kept());
    const std::size_t kept = text.size();
    const bool whole = part.whole();
    ListedLines listed;
    for (std::size_t first = 0; static_cast<std::int64_t>(listed.lines.size()) < lines_in_list;) {
        // The line before ran on to the end of the kept part: where this one starts is not kept.
        if (first > kept) break;
        const Line line{first, offset_after(part.kept_offsets(), first)};
        if (!listed.lines.empty() && listed.lines.back().start > last_position) break;
        WordScan own = start_line_read(static_cast<std::int64_t>(first));
        if (first < kept) feed_word_scan(own, text.subspan(first));
        if (!own.done() && whole) feed_word_scan(own, {});
        if (!own.done()) break;
        if (listed.lines.empty()) listed.first_line_end = own.found() ? TextEnd::none : own.ended();

        Row row;
        row.line = static_cast<std::int64_t>(listed.lines.size()) + 1;
        if (const auto word = scanned_word(own)) row.word = *word;
        std::size_t end = first;
        for (; end < kept && text[end] != line_feed; ++end) row.characters += 1;
        if (end == kept && !whole) row.characters += part.characters_past_kept();
        row.characters = std::min(row.characters, character_cap);
        listed.lines.push_back(line);
        listed.rows.push_back(row);
        first = end + 1;
    }
    return listed;
}

// Step 2. Every position a second can draw lies in the kept part, and a scan from it never
// reads past the kept part (that is how its end was chosen), so a scan over the kept bytes is
// the scan wotd runs over the file. Rather than one scan for each second, it goes by tables:
// a) the seconds that draw each position (the generator run once over the cycle);
// b) for each kept byte, where the word read begins after a skip read from it, or that the
//    list wraps around (the line rules' own table of what their scan gives);
// c) for each kept byte, the line it lies in.
// Each position drawn then costs a few look-ups, whatever the list holds.
Counted count_seconds(const ListPart& part, ListedLines& listed, Odds& odds) {
    const std::span<const unsigned char> text(part.kept());
    const std::span<const std::int64_t> offsets = part.kept_offsets();
    const std::vector<Line>& lines = listed.lines;
    Counted counted;
    counted.landings.resize(lines.size());

    // a)
    const auto positions =
        static_cast<std::size_t>(std::clamp<std::int64_t>(part.size(), 1, reachable_bytes));
    // Zeroed by calloc, which has the system's fresh pages, zero already, for a table this size.
    const std::unique_ptr<std::int32_t[], decltype(&std::free)> seconds_at(
        static_cast<std::int32_t*>(std::calloc(reachable_bytes, sizeof(std::int32_t))), &std::free);
    if (!seconds_at) throw std::bad_alloc();
    count_seconds_drawing(
        part.size(), std::span<std::int32_t, reachable_bytes>(seconds_at.get(), reachable_bytes));
    // b)
    const auto word_starts = std::make_unique_for_overwrite<std::int32_t[]>(text.size() + 1);
    word_starts_after_skip(text, {word_starts.get(), text.size() + 1});
    // c)
    const auto line_of_kept = std::make_unique_for_overwrite<std::int32_t[]>(text.size() + 1);
    for (std::size_t line = 0, from = 0; from <= text.size(); ++line) {
        // Line `line` holds the kept bytes up to where the next listed line begins.
        const std::size_t to = line + 1 < lines.size()
                                   ? std::min(lines[line + 1].first, text.size() + 1)
                                   : text.size() + 1;
        std::fill(line_of_kept.get() + from, line_of_kept.get() + to,
                  static_cast<std::int32_t>(line));
        from = to;
    }

    // What a read of the first line shows: positions 0 to 5 and every wrap show it.
    const bool first_line_shows = finish_scan(text, start_line_read(0)).found();
    std::unordered_map<std::int32_t, std::size_t> piece_at;  // by the kept byte it starts at
    const auto count = [&](std::int32_t word_start, std::int32_t seconds) {
        if (word_start == 0 && !first_line_shows) {
            odds.no_word_seconds += seconds;
            return;
        }
        const auto line =
            static_cast<std::size_t>(line_of_kept[static_cast<std::size_t>(word_start)]);
        if (lines[line].first == static_cast<std::size_t>(word_start)) {
            listed.rows[line].seconds += seconds;
            return;
        }
        const auto [piece, added] = piece_at.try_emplace(word_start, counted.pieces.size());
        if (added) {
            const std::int64_t start = offset_after(offsets, static_cast<std::size_t>(word_start));
            const WordScan own = finish_scan(text, start_line_read(word_start));
            counted.pieces.push_back({start, Row{.line = listed.rows[line].line,
                                                 .offset = start - lines[line].start,
                                                 .word = *scanned_word(own)}});
        }
        counted.pieces[piece->second].second.seconds += seconds;
    };

    // Positions 0 to 5 show the first line, whatever they hold.
    std::size_t position = 0;
    for (; position < positions && reads_first_line(static_cast<std::int64_t>(position));
         ++position)
        if (seconds_at[position] > 0) count(0, seconds_at[position]);
    // The others by the kept byte each reads from: its own, or, for a CR, the next. Those of
    // one kept byte lie in its line (a CR after a line feed begins the next line, as the kept
    // byte after it does), land there and show the same word. So do those of a run of kept
    // bytes in one line whose skip reads lead to one word: each run is counted once, its
    // positions in one stretch.
    for (std::size_t kept = 0; position < positions;) {
        const std::int32_t word_start = word_starts[kept], line = line_of_kept[kept];
        std::size_t end = kept + 1;  // past the run
        while (end < offsets.size() && word_starts[end] == word_start && line_of_kept[end] == line)
            ++end;
        // Past the run's last position; a run within positions 0 to 5, counted above, has none.
        const std::size_t past = std::max(
            position, kept < offsets.size()
                          ? static_cast<std::size_t>(std::min<std::int64_t>(
                                offsets[end - 1] + 1, static_cast<std::int64_t>(positions)))
                          : positions);
        const std::int32_t seconds =
            std::accumulate(seconds_at.get() + position, seconds_at.get() + past, 0);
        position = past;
        kept = end;
        if (seconds == 0) continue;
        if (!lines.empty()) {
            Landings& landed = counted.landings[static_cast<std::size_t>(line)];
            landed.seconds += seconds;
            landed.wrapped_at_end_mark |= word_start == wraps_at_end_mark;
            landed.wrapped_at_list_end |= word_start == wraps_at_list_end;
        }
        count(std::max(word_start, 0), seconds);  // a wrap shows the first line
    }
    std::sort(counted.pieces.begin(), counted.pieces.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return counted;
}

// Step 3. A line is shown by the seconds that land on the line before it (line 1, by those on
// positions 0 to 5 and those that wrap). So a line no second shows has its reason there.
void explain_unreached(ListedLines& listed, const Counted& counted) {
    for (std::size_t i = 0; i < listed.rows.size(); ++i) {
        Row& row = listed.rows[i];
        if (row.seconds > 0) continue;
        const Landings& before = counted.landings[i == 0 ? 0 : i - 1];
        if (i == 0)
            row.unreached = listed.first_line_end == TextEnd::end_mark ? Unreached::end_mark
                            : listed.first_line_end == TextEnd::list_end
                                ? Unreached::list_ends
                                : Unreached::first_line_unchosen;
        else if (before.seconds == 0)
            row.unreached = listed.lines[i].start <= last_first_line_position + 1
                                ? Unreached::in_first_positions
                                : Unreached::no_second_lands;
        else if (before.wrapped_at_end_mark)
            row.unreached = Unreached::end_mark;
        else if (before.wrapped_at_list_end)
            row.unreached = Unreached::list_ends;
        else
            row.unreached = Unreached::cut_into_pieces;
    }
}

// Step 4.
std::vector<Row> in_list_order(const ListedLines& listed, const Counted& counted) {
    std::vector<Row> rows;
    auto piece = counted.pieces.begin();
    for (std::size_t i = 0; i < listed.rows.size(); ++i) {
        rows.push_back(listed.rows[i]);
        const bool last = i + 1 == listed.lines.size();
        for (; piece != counted.pieces.end() && (last || piece->first < listed.lines[i + 1].start);
             ++piece)
            rows.push_back(piece->second);
    }
    return rows;
}

}  // namespace

Odds count_odds(const ListPart& part) {
    Odds odds;
    odds.lines = part.lines();
    odds.bytes = part.size();
    ListedLines listed = list_lines(part, odds.lines);
    const Counted counted = count_seconds(part, listed, odds);
    explain_unreached(listed, counted);
    odds.rows = in_list_order(listed, counted);
    return odds;
}

}  // namespace wotd
