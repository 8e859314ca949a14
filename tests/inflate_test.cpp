// The inflater on data made by hand, bit by bit: each kind of block, and ways data can be no
// deflate data or not fit, in the checked loop and, for matches, in the fast one. zlib is not
// needed, so these run on every machine.
#include "inflate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "inflate_support.h"

namespace wotd {
namespace {

// Bits as deflate packs them: values lowest bit first, Huffman codes highest bit first.
class BitWriter {
public:
    void value(unsigned v, int bits) {
        for (int b = 0; b < bits; ++b) bit(v >> b & 1);
    }
    void code(unsigned c, int bits) {
        for (int b = bits - 1; b >= 0; --b) bit(c >> b & 1);
    }
    Bytes bytes() const { return bytes_; }

private:
    void bit(unsigned b) {
        if (count_ % 8 == 0) bytes_.push_back(0);
        bytes_.back() = static_cast<unsigned char>(bytes_.back() | b << (count_ % 8));
        ++count_;
    }
    Bytes bytes_;
    int count_ = 0;
};

// A block in the fixed code: its header, then its symbols as that code writes them, literals
// 0 to 143 in 8 bits from 0x30, the end of the block and lengths 257 to 279 in 7 bits from 0,
// and distances in 5 bits.
BitWriter fixed_block(bool final) {
    BitWriter w;
    w.value(final ? 1 : 0, 1);
    w.value(1, 2);
    return w;
}
void literal(BitWriter& w, unsigned char c) { w.code(0x30 + c, 8); }
void match(BitWriter& w, unsigned length_code, unsigned distance_code) {
    w.code(length_code - 256, 7);
    w.code(distance_code, 5);
}
void end_of_block(BitWriter& w) { w.code(0, 7); }

// A final block with codes of its own, of 257 literal/length codes and one distance code:
// `lengths` gives the lengths that are not 0, by symbol (the distance code's as 257), and the
// runs of zeros around them are 11 long or more. Its code of code lengths gives a run of zeros
// (18) 1 bit, and lengths 1 and 2 two bits each.
BitWriter dynamic_block(const std::map<unsigned, unsigned>& lengths) {
    BitWriter w;
    w.value(1, 1);
    w.value(2, 2);
    w.value(0, 5);
    w.value(0, 5);
    w.value(14, 4);  // 18 code lengths, in the format's order, up to symbol 1's
    for (const unsigned s : {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1})
        w.value(s == 18 ? 1 : s == 1 || s == 2 ? 2 : 0, 3);
    unsigned at = 0;
    const auto zeros = [&](unsigned n) {
        for (unsigned run = 0; n > 0; n -= run) {
            run = std::min(n, 138u);
            w.code(0, 1);
            w.value(run - 11, 7);
        }
    };
    for (const auto& [symbol, length] : lengths) {
        zeros(symbol - at);
        w.code(length == 1 ? 2 : 3, 2);
        at = symbol + 1;
    }
    zeros(258 - at);
    return w;
}

TEST(Inflater, CallsWhatIsNotDeflateDataCorrupt) {
    using R = Inflater::Result;
    struct Case {
        const char* what;
        Bytes data;
        std::size_t room;
        R result;
        std::string text;
    };
    std::vector<Case> cases;
    {
        BitWriter w = fixed_block(true);  // "ab", then 4 bytes from 2 back: "ababab"
        literal(w, 'a');
        literal(w, 'b');
        match(w, 258, 1);  // length 4, distance 2
        end_of_block(w);
        cases.push_back({"a fixed block with a match", w.bytes(), 100, R::ended, "ababab"});
        cases.push_back({"the same with room for 5", w.bytes(), 5, R::corrupt, "ab"});
        cases.push_back({"the same with room for 6", w.bytes(), 6, R::more, "ababab"});
    }
    {
        BitWriter w = fixed_block(true);
        match(w, 257, 0);  // length 3, distance 1, before any byte
        end_of_block(w);
        cases.push_back({"a distance past the start", w.bytes(), 100, R::corrupt, ""});
    }
    {
        BitWriter w = fixed_block(true);
        literal(w, 'a');
        match(w, 257, 1);  // distance 2 after one byte
        end_of_block(w);
        cases.push_back({"a distance one past the start", w.bytes(), 100, R::corrupt, "a"});
    }
    {
        BitWriter w = fixed_block(true);
        literal(w, 'a');
        match(w, 257, 30);  // distance code 30 means nothing
        end_of_block(w);
        cases.push_back({"distance code 30", w.bytes(), 100, R::corrupt, "a"});
    }
    {
        BitWriter w = fixed_block(true);
        w.code(0xC0 + 286 - 280, 8);  // literal/length code 286 (8 bits from 0xC0) means nothing
        cases.push_back({"length code 286", w.bytes(), 100, R::corrupt, ""});
    }
    {
        BitWriter w = fixed_block(true);
        literal(w, 'a');
        literal(w, 'b');
        cases.push_back({"a block cut off", w.bytes(), 100, R::corrupt, "ab"});
    }
    cases.push_back({"block type 3", {0x07, 0, 0, 0}, 100, R::corrupt, ""});
    {
        BitWriter w = fixed_block(false);  // then block type 3 in the last byte's bits
        literal(w, 'a');
        end_of_block(w);
        w.value(1, 1);
        w.value(3, 2);
        cases.push_back({"block type 3 in a byte's last bits", w.bytes(), 100, R::corrupt, "a"});
    }
    cases.push_back(
        {"a stored block", {0x01, 3, 0, 0xFC, 0xFF, 'x', 'y', 'z'}, 100, R::ended, "xyz"});
    cases.push_back({"a stored block, its length's complement wrong",
                     {0x01, 3, 0, 0xFC, 0xFE, 'x', 'y', 'z'},
                     100,
                     R::corrupt,
                     ""});
    cases.push_back(
        {"a stored block cut off", {0x01, 3, 0, 0xFC, 0xFF, 'x', 'y'}, 100, R::corrupt, ""});
    cases.push_back({"a stored block past the room",
                     {0x01, 3, 0, 0xFC, 0xFF, 'x', 'y', 'z'},
                     2,
                     R::corrupt,
                     ""});
    cases.push_back({"nothing", {}, 100, R::ended, ""});
    // A full flush's empty stored block, not final, then the input's end.
    cases.push_back({"an empty stored block", {0x00, 0, 0, 0xFF, 0xFF}, 100, R::ended, ""});
    {
        // Codes that are no code: three of 1 bit ('a', 'b' and the end), then "b" and the
        // end if the last took the first one's place...
        BitWriter w = dynamic_block({{'a', 1}, {'b', 1}, {256, 1}, {257, 1}});
        w.code(1, 1);
        w.code(0, 1);
        cases.push_back({"a code with too many codes", w.bytes(), 100, R::corrupt, ""});
    }
    {
        // ... and 'a' of 2 bits and the end of 1, leaving one string of 2 bits no code's: "a"
        // and the end.
        BitWriter w = dynamic_block({{'a', 2}, {256, 1}, {257, 1}});
        w.code(2, 2);
        w.code(0, 1);
        cases.push_back({"a code with too few codes", w.bytes(), 100, R::corrupt, ""});
    }
    // A match, and the faults in one, again with input and room enough for the fast loop.
    for (const std::size_t k : {std::size_t{0}, std::size_t{3}, std::size_t{4}, std::size_t{5}}) {
        Case c = cases[k];
        c.data.resize(c.data.size() + 16);
        c.room = 1000;
        c.what = "the same, with input and room to spare";
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Inflated got = inflate_all(c.data, c.room);
        EXPECT_EQ(got.result, c.result);
        if (got.result != R::corrupt) {
            EXPECT_EQ(got.text, c.text);
        }
    }
}

}  // namespace
}  // namespace wotd
