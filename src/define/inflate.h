// Raw deflate data (RFC 1951) inflated by zlib into room the caller holds, as far as the
// caller asks and on from there when asked again: a dictzip chunk is inflated only as far as
// the entries read from it go, which spares a look-up most of the chunk's cost.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <span>

namespace wotd {

class Inflater {
public:
    // Both must outlive the inflater. The data's back-references reach no further back than
    // its own start, as in a stream begun afresh.
    Inflater(std::span<const unsigned char> compressed, std::span<unsigned char> room);
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    enum class Result {
        more,     // `wanted` bytes are out; the data may go on
        ended,    // the data ended: a final block, or the input used up at a block's end
        corrupt,  // not deflate data, cut off inside a block, or more than the room holds
    };
    // Inflates until `wanted` bytes are out (`inflated()`), or the data ends or is found
    // corrupt. A corrupt inflater stays so.
    Result inflate_to(std::size_t wanted);
    std::size_t inflated() const { return stream_.total_out; }

private:
    z_stream stream_{};
    std::span<unsigned char> room_;
    bool started_ = false, corrupt_ = false, ended_ = false;
};

}  // namespace wotd
