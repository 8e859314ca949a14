// The inflater against zlib: what zlib deflates comes back whole, in one call or in pieces,
// and every chunk of the installed GCIDE inflates as zlib inflates it.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "gcide.h"
#include "inflate.h"
#include "inflate_support.h"

namespace wotd {
namespace {

// Raw deflate data as a dictzip chunk is made: each piece then a full flush, no final block.
Bytes deflated(const std::string& text, int level, int strategy, std::size_t piece) {
    // Negative window bits ask for raw deflate data, with no zlib header or checksum around it.
    // The stream starts zeroed because zlib reads its allocators from it, and null ones mean the
    // defaults.
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 9, strategy), Z_OK);
    // One deflate call must have room for all that a piece gives. Each 7-byte piece has 28 bytes
    // here, which covers a stored block (up to 5 bytes of header, then the 7) and the flush's
    // empty stored block.
    Bytes out(text.size() * 4 + 1024);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    // Empty text never enters the loop and so gives no data at all. Elsewhere the full flush drops
    // zlib's history, so no match reaches back into an earlier piece.
    for (std::size_t at = 0; at < text.size(); at += piece) {
        const std::string part = text.substr(at, piece);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(part.data()));
        stream.avail_in = static_cast<uInt>(part.size());
        EXPECT_EQ(deflate(&stream, Z_FULL_FLUSH), Z_OK);
    }
    // What avail_out still counts was never written, so it is cut off the end.
    out.erase(out.end() - stream.avail_out, out.end());
    deflateEnd(&stream);
    return out;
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
        // Picks 0 to 5 take a word, 6 to 9 a byte of any value. Only the generator's raw output is
        // used, which the standard fixes for a given seed, so a failure can be repeated.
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
                // Room for the text and nothing more. The result is left unchecked, since a full
                // room can stop the inflater before it sees the data's end and so give `more`.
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
    // One inflater keeps its state from call to call, across the flushes at 50000 and 100000
    // bytes. A step may be 0, asking again for what is already there, and a call may inflate more
    // than was wanted, hence "at least" below.
    for (std::size_t wanted = 0; wanted <= text.size(); wanted += random() % 3000) {
        ASSERT_EQ(inflater.inflate_to(wanted), Inflater::Result::more);
        ASSERT_GE(inflater.inflated(), wanted);
    }
    EXPECT_EQ(inflater.inflate_to(text.size()), Inflater::Result::more);
    EXPECT_EQ(std::string(out.begin(), out.end()), text);
    EXPECT_EQ(inflater.inflate_to(text.size() + 1), Inflater::Result::more);  // the room is full
}

// Every chunk of the installed GCIDE, whole, as zlib inflates it.
TEST(Inflater, InflatesEveryChunkOfGcideAsZlibDoes) {
    std::ifstream file("/usr/share/dictd/gcide.dict.dz", std::ios::binary);
    if (!file) GTEST_SKIP() << "GCIDE is not installed (dict-gcide)";
    const Bytes all((std::istreambuf_iterator<char>(file)), {});
    // The chunk table is sought in the first 131072 bytes, or in the whole file if that is
    // shorter, as first() must not ask for more than the span holds.
    const auto chunks =
        dictzip_chunks(std::span(all).first(std::min<std::size_t>(all.size(), 1 << 17)));
    ASSERT_TRUE(chunks);
    const auto length = static_cast<std::size_t>(chunks->chunk_length);
    Bytes ours(length), theirs(length);
    // Neighbouring starts bound a chunk, so n starts give n - 1 chunks. Writing c + 1 on the left
    // also keeps an empty list from wrapping size() - 1 around.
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
        // Both buffers are reused, so bytes past this chunk's size may be left from an earlier one
        // and are not compared.
        ASSERT_TRUE(std::equal(ours.begin(), ours.begin() + static_cast<std::ptrdiff_t>(their_size),
                               theirs.begin()))
            << "chunk " << c;
    }
}

}  // namespace
}  // namespace wotd
