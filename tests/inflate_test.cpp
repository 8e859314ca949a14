// The inflater against zlib: what zlib deflates comes back whole, in one call or in pieces;
// every chunk of the installed GCIDE inflates as zlib inflates it; and data that is not deflate
// data, or does not fit, is called corrupt.
#include "inflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "gcide.h"

namespace wotd {
namespace {

using Bytes = std::vector<unsigned char>;

// Raw deflate data as a dictzip chunk is made: each piece then a full flush, no final block.
Bytes deflated(const std::string& text, int level, int strategy, std::size_t piece) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 9, strategy), Z_OK);
    Bytes out(text.size() * 4 + 1024);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    for (std::size_t at = 0; at < text.size(); at += piece) {
        const std::string part = text.substr(at, piece);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(part.data()));
        stream.avail_in = static_cast<uInt>(part.size());
        EXPECT_EQ(deflate(&stream, Z_FULL_FLUSH), Z_OK);
    }
    out.resize(out.size() - stream.avail_out);
    deflateEnd(&stream);
    return out;
}

struct Inflated {
    Inflater::Result result;
    std::string text;
};
Inflated inflate_all(const Bytes& data, std::size_t room) {
    Bytes out(room);
    Inflater inflater(data, out);
    const Inflater::Result result = inflater.inflate_to(room);
    return {result, std::string(out.begin(),
                                out.begin() + static_cast<std::ptrdiff_t>(inflater.inflated()))};
}

std::string sample_text(std::size_t size, unsigned seed) {
    // Words, runs and noise: literals, long and short matches, near and far.
    std::mt19937 random(seed);
    const std::vector<std::string> words{"<hw>sag\"it*tate</hw> ",
                                         "arrow",
                                         " the ",
                                         "\n",
                                         "<pr>(s&acr;j\"&ibreve;*t&amacr;t)</pr>",
                                         "aaaaaaaa"};
    std::string text;
    while (text.size() < size) {
        const unsigned pick = random() % 10;
        if (pick < words.size())
            text += words[pick];
        else
            text += static_cast<char>(random() % 256);
    }
    text.resize(size);
    return text;
}

TEST(Inflater, GivesBackWhatZlibDeflated) {
    const std::vector<std::string> texts{"",
                                         "a",
                                         sample_text(100, 1),
                                         sample_text(58315, 2),
                                         std::string(70000, 'z'),
                                         sample_text(200000, 3)};
    struct Way {
        int level, strategy;
    };
    // Stored blocks, the fixed code, dynamic codes, and the codes of literals alone and of runs.
    for (const Way way : {Way{0, Z_DEFAULT_STRATEGY}, Way{9, Z_FIXED}, Way{9, Z_DEFAULT_STRATEGY},
                          Way{1, Z_DEFAULT_STRATEGY}, Way{6, Z_HUFFMAN_ONLY}, Way{6, Z_RLE}})
        for (const std::string& text : texts)
            for (const std::size_t piece : {std::size_t{7}, std::size_t{40000}}) {
                SCOPED_TRACE("level " + std::to_string(way.level) + ", strategy " +
                             std::to_string(way.strategy) + ", " + std::to_string(text.size()) +
                             " bytes in pieces of " + std::to_string(piece));
                const Bytes data = deflated(text, way.level, way.strategy, piece);
                const Inflated exact = inflate_all(data, text.size());
                EXPECT_EQ(exact.text, text);
                // With room to spare, the data ends where its last block does.
                const Inflated roomy = inflate_all(data, text.size() + 1000);
                EXPECT_EQ(roomy.result, Inflater::Result::ended);
                EXPECT_EQ(roomy.text, text);
            }
}

TEST(Inflater, GoesOnWhereItStopped) {
    const std::string text = sample_text(150000, 4);
    const Bytes data = deflated(text, 9, Z_DEFAULT_STRATEGY, 50000);
    Bytes out(text.size());
    Inflater inflater(data, out);
    std::mt19937 random(5);
    for (std::size_t wanted = 0; wanted <= text.size(); wanted += random() % 3000) {
        ASSERT_EQ(inflater.inflate_to(wanted), Inflater::Result::more);
        ASSERT_GE(inflater.inflated(), wanted);
    }
    EXPECT_EQ(inflater.inflate_to(text.size()), Inflater::Result::more);
    EXPECT_EQ(std::string(out.begin(), out.end()), text);
    EXPECT_EQ(inflater.inflate_to(text.size() + 1), Inflater::Result::more);  // the room is full
}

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
    // The faults in a match again, with input and room enough for the fast loop.
    for (const std::size_t k : {std::size_t{3}, std::size_t{4}, std::size_t{5}}) {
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

// Every chunk of the installed GCIDE, whole, as zlib inflates it.
TEST(Inflater, InflatesEveryChunkOfGcideAsZlibDoes) {
    std::ifstream file("/usr/share/dictd/gcide.dict.dz", std::ios::binary);
    if (!file) GTEST_SKIP() << "GCIDE is not installed (dict-gcide)";
    const Bytes all((std::istreambuf_iterator<char>(file)), {});
    const auto chunks =
        dictzip_chunks(std::span(all).first(std::min<std::size_t>(all.size(), 1 << 17)));
    ASSERT_TRUE(chunks);
    const auto length = static_cast<std::size_t>(chunks->chunk_length);
    Bytes ours(length), theirs(length);
    for (std::size_t c = 0; c + 1 < chunks->starts.size(); ++c) {
        const auto data = std::span(all).subspan(
            static_cast<std::size_t>(chunks->starts[c]),
            static_cast<std::size_t>(chunks->starts[c + 1] - chunks->starts[c]));
        z_stream stream{};
        ASSERT_EQ(inflateInit2(&stream, -MAX_WBITS), Z_OK);
        stream.next_in = const_cast<Bytef*>(data.data());
        stream.avail_in = static_cast<uInt>(data.size());
        stream.next_out = theirs.data();
        stream.avail_out = static_cast<uInt>(theirs.size());
        const int result = inflate(&stream, Z_SYNC_FLUSH);
        const std::size_t their_size = length - stream.avail_out;
        inflateEnd(&stream);
        ASSERT_TRUE(result == Z_OK || result == Z_BUF_ERROR) << "chunk " << c;
        Inflater inflater(data, ours);
        ASSERT_NE(inflater.inflate_to(length), Inflater::Result::corrupt) << "chunk " << c;
        ASSERT_EQ(inflater.inflated(), their_size) << "chunk " << c;
        ASSERT_TRUE(std::equal(ours.begin(), ours.begin() + static_cast<std::ptrdiff_t>(their_size),
                               theirs.begin()))
            << "chunk " << c;
    }
}

}  // namespace
}  // namespace wotd
