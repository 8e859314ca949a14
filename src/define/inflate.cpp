#include "inflate.h"

#include <climits>
#include <new>

namespace wotd {

Inflater::Inflater(std::span<const unsigned char> compressed, std::span<unsigned char> room)
    : room_(room) {
    // Raw deflate, as dictzip's chunks are, with a window of the format's whole 32 KiB.
    const int status = inflateInit2(&stream_, -MAX_WBITS);
    if (status == Z_MEM_ERROR) throw std::bad_alloc();
    started_ = status == Z_OK;
    corrupt_ = !started_ || compressed.size() > UINT_MAX || room.size() > UINT_MAX;
    stream_.next_in = const_cast<unsigned char*>(compressed.data());  // zlib only reads it
    stream_.avail_in = static_cast<uInt>(compressed.size());
    stream_.next_out = room.data();
}

Inflater::~Inflater() {
    if (started_) inflateEnd(&stream_);
}

Inflater::Result Inflater::inflate_to(std::size_t wanted) {
    if (corrupt_) return Result::corrupt;
    if (ended_ || inflated() >= wanted) return ended_ ? Result::ended : Result::more;
    // No further than what is wanted, nor than the room.
    const std::size_t room_left = room_.size() - inflated();
    const std::size_t asked = wanted - inflated();
    stream_.avail_out = static_cast<uInt>(asked < room_left ? asked : room_left);
    const int status = inflate(&stream_, Z_SYNC_FLUSH);
    if (status == Z_MEM_ERROR) throw std::bad_alloc();
    if (status == Z_STREAM_END) {
        ended_ = true;
        return Result::ended;
    }
    if (status != Z_OK && status != Z_BUF_ERROR) {
        corrupt_ = true;
        return Result::corrupt;
    }
    if (inflated() >= wanted) return Result::more;
    // Short of what was wanted: the input is used up, at a block's end (zlib says so in
    // data_type's 128) or inside a block; or the room is full with data left.
    const bool at_block_end = (stream_.data_type & 128) != 0;
    if (stream_.avail_in == 0 && at_block_end) {
        ended_ = true;
        return Result::ended;
    }
    corrupt_ = true;
    return Result::corrupt;
}

}  // namespace wotd
