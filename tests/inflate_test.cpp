// The inflater on data made by hand, bit by bit: each kind of block, and each way data can be
// no deflate data or not fit, in the checked loop and in the fast one. zlib is not needed, so
// these run on every machine.
#include "inflate.h"

#include <gtest/gtest.h>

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

// The fixed code's literals 0 to 143 (8 bits from 0x30), its end of block (7 bits, 0) and its
// lengths from 257 (7 bits from 1).
void fixed_literal(BitWriter& w, unsigned char c) { w.code(0x30 + c, 8); }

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
        BitWriter w;  // "ab" then a match of 4 at distance 2: "ababab"
        w.value(1, 1);
        w.value(1, 2);
        fixed_literal(w, 'a');
        fixed_literal(w, 'b');
        w.code(2, 7);  // length 4
        w.code(1, 5);  // distance 2
        w.code(0, 7);
        cases.push_back({"a fixed block with a match", w.bytes(), 100, R::ended, "ababab"});
        cases.push_back({"the same with room for 5", w.bytes(), 5, R::corrupt, "ab"});
        cases.push_back({"the same with room for 6", w.bytes(), 6, R::more, "ababab"});
    }
    {
        BitWriter w;  // a match before any byte
        w.value(1, 1);
        w.value(1, 2);
        w.code(1, 7);  // length 3
        w.code(0, 5);  // distance 1
        w.code(0, 7);
        cases.push_back({"a distance past the start", w.bytes(), 100, R::corrupt, ""});
    }
    {
        BitWriter w;  // a distance of 2 after one byte
        w.value(1, 1);
        w.value(1, 2);
        fixed_literal(w, 'a');
        w.code(1, 7);
        w.code(1, 5);
        w.code(0, 7);
        cases.push_back({"a distance one past the start", w.bytes(), 100, R::corrupt, "a"});
    }
    {
        BitWriter w;  // distance code 30, which means nothing
        w.value(1, 1);
        w.value(1, 2);
        fixed_literal(w, 'a');
        w.code(1, 7);
        w.code(30, 5);
        w.code(0, 7);
        cases.push_back({"distance code 30", w.bytes(), 100, R::corrupt, "a"});
    }
    {
        BitWriter w;  // literal/length code 286 (8 bits from 0xC0), which means nothing
        w.value(1, 1);
        w.value(1, 2);
        w.code(0xC0 + 286 - 280, 8);
        cases.push_back({"length code 286", w.bytes(), 100, R::corrupt, ""});
    }
    {
        BitWriter w;  // a fixed block cut off before its end
        w.value(1, 1);
        w.value(1, 2);
        fixed_literal(w, 'a');
        fixed_literal(w, 'b');
        cases.push_back({"a block cut off", w.bytes(), 100, R::corrupt, "ab"});
    }
    cases.push_back({"block type 3", {0x07, 0, 0, 0}, 100, R::corrupt, ""});
    {
        BitWriter w;  // a block, then block type 3 in the last byte's bits
        w.value(0, 1);
        w.value(1, 2);
        fixed_literal(w, 'a');
        w.code(0, 7);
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
        // A dynamic block whose code of code lengths has too many codes: all 19 of length 1.
        BitWriter w;
        w.value(1, 1);
        w.value(2, 2);
        w.value(0, 5);
        w.value(0, 5);
        w.value(15, 4);
        for (int i = 0; i < 19; ++i) w.value(1, 3);
        cases.push_back({"a code with too many codes", w.bytes(), 100, R::corrupt, ""});
    }
    {
        // ... and one with too few: one code of length 2.
        BitWriter w;
        w.value(1, 1);
        w.value(2, 2);
        w.value(0, 5);
        w.value(0, 5);
        w.value(0, 4);
        w.value(2, 3);
        w.value(0, 9);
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
