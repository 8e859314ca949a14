// Feeds the inflater any bytes, with room for as many bytes as the first two give, and holds
// what it makes to zlib's inflate of the same. Under the sanitizers this also finds any read
// or write outside the input or the room.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "inflate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t room = data[0] | std::size_t{data[1]} << 8;
    const std::span<const unsigned char> input(data + 2, size - 2);

    std::vector<unsigned char> theirs(room), ours(room);
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) std::abort();
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = theirs.data();
    stream.avail_out = static_cast<uInt>(room);
    const int result = inflate(&stream, Z_SYNC_FLUSH);
    const std::size_t their_size = room - stream.avail_out;
    inflateEnd(&stream);

    wotd::Inflater inflater(input, ours);
    const auto ours_result = inflater.inflate_to(room);
    const std::size_t our_size = inflater.inflated();
    using R = wotd::Inflater::Result;
    // Where both made bytes, the same bytes.
    const std::size_t common = our_size < their_size ? our_size : their_size;
    if (our_size > room || (common > 0 && std::memcmp(ours.data(), theirs.data(), common) != 0))
        std::abort();
    // Data that ended, or filled the room, is data zlib takes as far.
    if (ours_result != R::corrupt &&
        (our_size != their_size || (result == Z_DATA_ERROR && their_size < room)))
        std::abort();
    // Before the room is full, data zlib finds the end of ends here too, and data it calls
    // corrupt is corrupt here.
    if (their_size < room && result == Z_STREAM_END && ours_result != R::ended) std::abort();
    if (their_size < room && result == Z_DATA_ERROR && ours_result != R::corrupt) std::abort();
    return 0;
}
