#include "odds_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "report_text.h"
#include "text_columns.h"

namespace wotd {

namespace {

// What a picture's text takes, as a box: a sans-serif's widest glyphs, digits and capitals,
// take at most 0.62 of the font size each.
constexpr double glyph_width = 0.62;

struct Box {
    double x0, y0, x1, y1;
    bool overlaps(const Box& other) const {
        return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
    }
};

// A picture's labels, each written where it overlaps none written before.
class Labels {
public:
    struct At {
        double x, y;
        char anchor;  // 's'tart, 'm'iddle or 'e'nd, as text-anchor
    };

    explicit Labels(std::string& out) : out_(out) {}

    // Writes the text at the first place that is free and inside the picture; false, and
    // nothing written, where none is.
    bool place(std::string_view text, std::initializer_list<At> places, double size,
               const char* fill = "black") {
        for (const At& at : places) {
            const Box box = box_of(text, at, size);
            if (box.x0 < 0 || box.x1 > picture_width || box.y0 < 0 || box.y1 > picture_height)
                continue;
            if (std::any_of(placed_.begin(), placed_.end(),
                            [&](const Box& other) { return box.overlaps(other); }))
                continue;
            placed_.push_back(box);
            // A white edge keeps it legible where it lies over a line.
            out_ += "<text x=\"";
            append_fixed(out_, at.x, 1);
            out_ += "\" y=\"";
            append_fixed(out_, at.y, 1);
            out_ += "\" text-anchor=\"";
            out_ += at.anchor == 's' ? "start" : at.anchor == 'm' ? "middle" : "end";
            out_ += "\" font-size=\"";
            append_fixed(out_, size, 0);
            out_ += "\" fill=\"";
            out_ += fill;
            out_ += "\" stroke=\"white\" stroke-width=\"3\" paint-order=\"stroke\">";
            out_ += xml_text(text);
            out_ += "</text>\n";
            return true;
        }
        return false;
    }

    // Keeps labels off a part of the picture that is not text, such as a key's sample line.
    void keep_clear(const Box& box) { placed_.push_back(box); }

    static constexpr double picture_width = 800, picture_height = 640;

    // The width a text of that size is taken to have.
    static double width_of(std::string_view text, double size) {
        return glyph_width * size * static_cast<double>(text_columns(text));
    }

private:
    static Box box_of(std::string_view text, const At& at, double size) {
        const double width = width_of(text, size);
        const double x0 = at.anchor == 's'   ? at.x
                          : at.anchor == 'm' ? at.x - width / 2
                                             : at.x - width;
        return {x0, at.y - 0.8 * size, x0 + width, at.y + 0.25 * size};
    }

    std::string& out_;
    std::vector<Box> placed_;
};

// A step for an axis's ticks from 0 to `top`: 1, 2 or 5 times a power of ten, five steps or
// fewer.
std::int64_t tick_step(std::int64_t top) {
    for (std::int64_t power = 1;; power *= 10)
        for (const std::int64_t step : {power, 2 * power, 5 * power})
            if (top / step <= 5) return step;
}

// The least of 1, 2 or 5 times a power of ten that is at least `least`.
std::int64_t round_step(std::int64_t least) {
    for (std::int64_t power = 1;; power *= 10)
        for (const std::int64_t step : {power, 2 * power, 5 * power})
            if (step >= least) return step;
}

// A vertical axis from 0 to `top` at x = `left`, from `bottom` up `height`: its ticks, their
// numbers, and its name above it.
void vertical_axis(std::string& out, Labels& labels, double left, double bottom, double height,
                   std::int64_t top, std::string_view name) {
    print(out, "<path d=\"M%.0f %.0fV%.0f\" stroke=\"black\"/>\n", left, bottom, bottom - height);
    const std::int64_t step = tick_step(top);
    for (std::int64_t value = 0; value <= top; value += step) {
        const double y = bottom - height * static_cast<double>(value) / static_cast<double>(top);
        print(out, "<path d=\"M%.0f %.1fH%.0f\" stroke=\"black\"/>\n", left - 4, y, left);
        labels.place(std::to_string(value), {{left - 7, y + 4, 'e'}}, 11);
    }
    labels.place(name, {{left - 7, bottom - height - 10, 'e'}, {left, bottom - height - 10, 's'}},
                 12);
}

// Where the picture's parts lie: two panels, each row's seconds along the list above, and how
// many words get each number of seconds below.
struct Frame {
    static constexpr double left = 80, width = 680, top1 = 110, height1 = 180, top2 = 400,
                            height2 = 150;
    std::int64_t scale;  // the seconds at the top of the first panel
    double rows;         // the rows along it, at least 1

    double row_x(std::size_t i) const {
        return left + width * (static_cast<double>(i) + 0.5) / rows;
    }
    double seconds_y(double seconds) const {
        return top1 + height1 - height1 * seconds / static_cast<double>(scale);
    }
};

// The seconds at the top of the first panel: up to twice the fair share at least, so that an
// even list sits halfway up; or as given, so that two pictures compare. No word gets more than
// the whole cycle, so no axis runs past it.
std::int64_t scale_of(const Spread& spread, std::int64_t scale) {
    std::int64_t most = 1;
    for (const Row* row : spread.shown) most = std::max(most, row->seconds);
    if (scale <= 0)
        scale = std::min(
            seconds_in_cycle,
            std::max<std::int64_t>(most, static_cast<std::int64_t>(2 * spread.fair_share) + 1));
    return std::max(scale, most);
}

// The picture's opening: its size, its title and a white ground.
std::string opening(const std::string& title) {
    std::string out;
    constexpr double w = Labels::picture_width, h = Labels::picture_height;
    print(out,
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
          "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\">\n"
          "<title>%s</title>\n"
          "<rect width=\"%.0f\" height=\"%.0f\" fill=\"white\"/>\n",
          w, h, w, h, xml_text(title).c_str(), w, h);
    return out;
}

// The line through each row's seconds. Where rows share a pixel's column, its first and last,
// and its least and most between them, in list order, draw what all of them would: the line
// into the column and out of it, and all it spans. The picture's size is bounded by its
// pixels, not the list's lines.
void seconds_line(std::string& out, const Odds& odds, const Frame& frame) {
    std::string points;
    const auto point = [&](std::size_t i) {
        if (!points.empty()) points += ' ';
        append_fixed(points, frame.row_x(i), 1);
        points += ',';
        append_fixed(points, frame.seconds_y(static_cast<double>(odds.rows[i].seconds)), 1);
    };
    for (std::size_t first = 0; first < odds.rows.size();) {
        const double column = std::floor(frame.row_x(first));
        std::size_t least = first, most = first, end = first + 1;
        for (; end < odds.rows.size() && std::floor(frame.row_x(end)) == column; ++end) {
            if (odds.rows[end].seconds < odds.rows[least].seconds) least = end;
            if (odds.rows[end].seconds > odds.rows[most].seconds) most = end;
        }
        std::array<std::size_t, 4> drawn{first, std::min(least, most), std::max(least, most),
                                         end - 1};
        for (std::size_t k = 0; k < drawn.size(); ++k)
            if (k == 0 || drawn[k] != drawn[k - 1]) point(drawn[k]);
        first = end;
    }
    out += "<polyline points=\"" + points +
           "\" fill=\"none\" stroke=\"#2a6fb0\" stroke-width=\"1\"/>\n";
}

// The fair share, dashed across the first panel and named above it, as a key, where it hides
// none of the line.
void fair_share_line(std::string& out, Labels& labels, const Frame& frame, double fair_share) {
    constexpr double left = Frame::left, width = Frame::width, top1 = Frame::top1;
    print(out,
          "<path d=\"M%.0f %.1fH%.0f\" stroke=\"#c0392b\" stroke-width=\"2\" "
          "stroke-dasharray=\"6 4\"/>\n",
          left, frame.seconds_y(fair_share), left + width);
    char fair[64];
    std::snprintf(fair, sizeof fair, "fair share %.1f", fair_share);
    // The key's sample line stands just before its text, and, with a margin, is no place for
    // another label.
    if (!labels.place(fair, {{left + width, top1 - 8, 'e'}}, 12, "#c0392b")) return;
    const double text_start = left + width - Labels::width_of(fair, 12);
    print(out,
          "<path d=\"M%.1f %.0fH%.1f\" stroke=\"#c0392b\" stroke-width=\"2\" "
          "stroke-dasharray=\"6 4\"/>\n",
          text_start - 34, top1 - 12, text_start - 10);
    labels.keep_clear({text_start - 46, top1 - 20, text_start, top1 - 4});
}

// The most and the least frequent word, marked and named; once where they are one.
void extremes(std::string& out, Labels& labels, const Frame& frame, const Odds& odds,
              const Spread& spread) {
    constexpr double left = Frame::left, width = Frame::width;
    for (const bool most_of_all : {true, false}) {
        const auto& extreme = most_of_all ? spread.most : spread.least;
        if (extreme.empty()) continue;
        if (!most_of_all && extreme.front()->seconds == spread.most.front()->seconds) continue;
        const Row& row = *extreme.front();
        const auto i = static_cast<std::size_t>(&row - odds.rows.data());
        const double x = frame.row_x(i), y = frame.seconds_y(static_cast<double>(row.seconds));
        const char* colour = most_of_all ? "#b35900" : "#1e7b45";
        print(out, "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"4\" fill=\"%s\"/>\n", x, y, colour);
        const std::string name = std::string(most_of_all ? "most: " : "least: ") + shown(row) +
                                 ", " + count_of(row.seconds, "second");
        const char anchor = x < left + width / 4 ? 's' : x > left + width * 3 / 4 ? 'e' : 'm';
        const double ahead = most_of_all ? -10 : 20, behind = most_of_all ? 20 : -10;
        labels.place(name,
                     {{x, y + ahead, anchor},
                      {x, y + behind, anchor},
                      {x, y + 2 * ahead, anchor},
                      {x, y + 2 * behind, anchor}},
                     12, colour);
    }
}

// The lines that never come up, which is what a list keeper looks for: each marked under the
// axis where it lies (once a pixel), and named.
void never_shown_marks(std::string& out, Labels& labels, const Frame& frame, const Odds& odds) {
    constexpr double left = Frame::left, width = Frame::width,
                     bottom = Frame::top1 + Frame::height1;
    std::vector<std::string> never;
    double marked = -1;
    for (std::size_t i = 0; i < odds.rows.size(); ++i) {
        const Row& row = odds.rows[i];
        if (row.offset != 0 || row.seconds > 0) continue;
        never.push_back(shown(row) + " (line " + std::to_string(row.line) + ")");
        if (std::floor(frame.row_x(i)) == marked) continue;
        marked = std::floor(frame.row_x(i));
        print(out, "<path d=\"M%.1f %.0fl-4 8h8z\" fill=\"#c0392b\"/>\n", frame.row_x(i),
              bottom + 2);
    }
    if (!never.empty())
        labels.place((never.size() == 1 ? "never comes up: " : "never come up: ") + listing(never),
                     {{left + width / 2, bottom + 34, 'm'}}, 12, "#c0392b");
}

// Panel 1: each row's seconds, in list order, the fair share drawn over them, the extremes and
// the lines that never come up.
void seconds_panel(std::string& out, Labels& labels, const Frame& frame, const Odds& odds,
                   const Spread& spread) {
    constexpr double left = Frame::left, width = Frame::width, top1 = Frame::top1,
                     height1 = Frame::height1;
    labels.place("Seconds of each word, along the list (" +
                     count_of(static_cast<std::int64_t>(odds.rows.size()), "row") + ")",
                 {{left, top1 - 30, 's'}}, 14);
    vertical_axis(out, labels, left, top1 + height1, height1, frame.scale, "seconds");
    print(out, "<path d=\"M%.0f %.0fH%.0f\" stroke=\"black\"/>\n", left, top1 + height1,
          left + width);
    seconds_line(out, odds, frame);
    fair_share_line(out, labels, frame, spread.fair_share);
    labels.place("line 1", {{left, top1 + height1 + 16, 's'}}, 11);
    labels.place("line " + std::to_string(odds.rows.empty() ? 0 : odds.rows.back().line),
                 {{left + width, top1 + height1 + 16, 'e'}}, 11);
    extremes(out, labels, frame, odds, spread);
    never_shown_marks(out, labels, frame, odds);
}

// Panel 2: words by their seconds, in bands from 0 to the scale, the seconds under the bands on
// round numbers, as many as have room.
void words_panel(std::string& out, Labels& labels, const Frame& frame, const Spread& spread) {
    constexpr double left = Frame::left, width = Frame::width, top2 = Frame::top2,
                     height2 = Frame::height2;
    labels.place("Words by the seconds each gets", {{left, top2 - 30, 's'}}, 14);
    constexpr std::int64_t bands = 12;
    const std::int64_t band = (frame.scale + bands) / bands;  // seconds in each band
    std::vector<std::int64_t> words(bands, 0);
    for (const Row* row : spread.shown) ++words[static_cast<std::size_t>(row->seconds / band)];
    const std::int64_t most_words =
        std::max<std::int64_t>(1, *std::max_element(words.begin(), words.end()));
    vertical_axis(out, labels, left, top2 + height2, height2, most_words, "words");
    print(out, "<path d=\"M%.0f %.0fH%.0f\" stroke=\"black\"/>\n", left, top2 + height2,
          left + width);
    const double slot = width / static_cast<double>(bands);
    for (std::int64_t i = 0; i < bands; ++i) {
        const double bar = height2 * static_cast<double>(words[static_cast<std::size_t>(i)]) /
                           static_cast<double>(most_words);
        const double x = left + slot * static_cast<double>(i);
        print(out,
              "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#2a6fb0\"/>\n",
              x + slot * 0.1, top2 + height2 - bar, slot * 0.8, bar);
        if (words[static_cast<std::size_t>(i)] > 0)
            labels.place(std::to_string(words[static_cast<std::size_t>(i)]),
                         {{x + slot / 2, top2 + height2 - bar - 4, 'm'},
                          {x + slot / 2, top2 + height2 - bar + 14, 'm'}},
                         11);
    }
    const std::int64_t end = bands * band;
    for (std::int64_t value = 0, step = round_step((end + 9) / 10); value <= end; value += step) {
        const double x = left + width * static_cast<double>(value) / static_cast<double>(end);
        print(out, "<path d=\"M%.1f %.0fV%.0f\" stroke=\"black\"/>\n", x, top2 + height2,
              top2 + height2 + 4);
        labels.place(std::to_string(value), {{x, top2 + height2 + 16, 'm'}}, 11);
    }
    labels.place("seconds a word", {{left + width / 2, top2 + height2 + 36, 'm'}}, 12);
}

}  // namespace

std::string odds_svg(const Odds& odds, const std::string& title, std::int64_t scale) {
    const Spread spread = spread_of(odds);
    const Frame frame{scale_of(spread, scale),
                      static_cast<double>(std::max<std::size_t>(odds.rows.size(), 1))};
    std::string out = opening(title);
    Labels labels(out);
    labels.place(title, {{20, 28, 's'}}, 17);
    labels.place(
        "On an even list the blue line runs along the red fair share, and the words stand "
        "in one narrow bar.",
        {{20, 50, 's'}}, 12, "#555555");
    seconds_panel(out, labels, frame, odds, spread);
    words_panel(out, labels, frame, spread);
    out += "</svg>\n";
    return out;
}

}  // namespace wotd
