// The inflater over zlib: a chunk inflated in steps, no further than asked, and how its data
// can end: at a final block, at a flush that ends a dictzip chunk, cut off inside a block, no
// deflate data at all, or more than the room holds.
#include "inflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace wotd {
namespace {

using Bytes = std::vector<unsigned char>;

// `text` deflated raw, as dictzip does: ending in a final block, or in a full flush as every
// chunk but the last does.
Bytes deflated(const std::string& text, bool final) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
    Bytes out(deflateBound(&stream, text.size()) + 16);
    stream.next_in = reinterpret_cast<unsigned char*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, final ? Z_FINISH : Z_FULL_FLUSH), final ? Z_STREAM_END : Z_OK);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string text_of(const Bytes& room, const Inflater& inflater) {
    return {room.begin(), room.begin() + static_cast<std::ptrdiff_t>(inflater.inflated())};
}

std::string some_text() {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "entry " + std::to_string(i * 7919 % 1000) + "\n";
    return text;
}

TEST(Inflater, InflatesNoFurtherThanAskedThenGoesOn) {
    const std::string text = some_text();
    for (const bool final : {true, false}) {
        const Bytes data = deflated(text, final);
        Bytes room(text.size());
        Inflater inflater(data, room);
        EXPECT_EQ(inflater.inflate_to(100), Inflater::Result::more);
        EXPECT_EQ(inflater.inflated(), 100u);
        EXPECT_EQ(inflater.inflate_to(50), Inflater::Result::more) << "already out";
        EXPECT_EQ(inflater.inflate_to(5000), Inflater::Result::more);
        EXPECT_EQ(text_of(room, inflater), text.substr(0, 5000));
        // All of it, and then the data's end: a final block, or the input used up at the
        // flush's block end.
        EXPECT_EQ(inflater.inflate_to(text.size() + 1), Inflater::Result::ended) << final;
        EXPECT_EQ(text_of(room, inflater), text);
        EXPECT_EQ(inflater.inflate_to(text.size() + 1), Inflater::Result::ended);
    }
}

TEST(Inflater, RefusesDataThatIsCutOffBrokenOrTooLong) {
    const std::string text = some_text();
    const Bytes data = deflated(text, true);
    const struct {
        const char* what;
        Bytes data;
        std::size_t room;
    } cases[] = {
        {"cut off inside its block", Bytes(data.begin(), data.begin() + 40), text.size()},
        {"no deflate data (a reserved block type)", Bytes{0x07, 0x00, 0x00}, 100},
        {"a longer text than the room holds", data, text.size() - 1},
    };
    for (const auto& c : cases) {
        Bytes room(c.room);
        Inflater inflater(c.data, room);
        EXPECT_EQ(inflater.inflate_to(c.room + 1), Inflater::Result::corrupt) << c.what;
        EXPECT_EQ(inflater.inflate_to(1), Inflater::Result::corrupt) << c.what << ": stays so";
    }
}

}  // namespace
}  // namespace wotd
