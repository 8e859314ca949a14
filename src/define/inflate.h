// Raw deflate data (RFC 1951) inflated into room the caller holds, as far as the caller asks
// and on from there when asked again: a dictzip chunk is inflated only as far as the entries
// read from it go. Ours, not zlib's: inflating is most of a GCIDE look-up, and without zlib
// wotd-define links the C library alone, which spares every start the loading of another
// library.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace wotd {

class Inflater {
public:
    // Both must outlive the inflater. The data's back-references reach no further back than
    // its own start, as in a stream begun afresh.
    Inflater(std::span<const unsigned char> compressed, std::span<unsigned char> room);

    enum class Result {
        more,     // `wanted` bytes are out, perhaps a few more; the data may go on
        ended,    // the data ended: a final block, or the input used up at a block's end
        corrupt,  // not deflate data, cut off inside a block, or more than the room holds
    };
    // Inflates until at least `wanted` bytes are out (`inflated()`), or the data ends or is
    // found corrupt. A corrupt inflater stays so.
    Result inflate_to(std::size_t wanted);
    std::size_t inflated() const { return out_; }

    // One code's look-up: a symbol's meaning and its code's length.
    struct Entry {
        std::uint16_t value = 0;  // a literal's byte, or a length's or a distance's base
        std::uint8_t length = 0;  // bits of the code
        std::uint8_t kind = 0;    // the kinds below, and the base's count of extra bits
    };
    // A Huffman code: codes up to `fast_bits` long found in one look-up of the next bits,
    // longer ones (rare) bit by bit.
    static constexpr int fast_bits = 10, longest_code = 15;
    struct Code {
        std::array<Entry, 1 << fast_bits> fast;
        std::uint32_t mask = 0;                              // of the bits that index it
        std::array<std::uint16_t, longest_code + 1> counts;  // codes of each length
        std::array<std::uint16_t, 288> symbols;              // by code: length, then symbol
        const Entry* alphabet = nullptr;                     // each symbol's meaning
    };

    // The input as bits, the first in the lowest place. The hot loop works on a copy of its
    // own, which the compiler keeps in registers.
    struct Bits {
        const unsigned char* in;
        const unsigned char* end;
        std::uint64_t bits = 0;  // the next bits of the input
        int count = 0;           // how many of them are the input's; below 0, too few were
        void refill();
        void refill_fast();  // where eight bytes are left
        std::uint32_t peek(int n) const {
            return static_cast<std::uint32_t>(bits & ((1u << n) - 1));
        }
        void drop(int n) {
            bits >>= n;
            count -= n;
        }
        // A base's extra bits, after its code: both taken.
        std::uint32_t after_code(Entry entry) {
            const int extra = entry.kind & 0x0F;
            std::uint32_t value = 0;
            if (extra != 0)
                value = static_cast<std::uint32_t>(bits >> entry.length & ((1u << extra) - 1));
            drop(entry.length + extra);
            return value;
        }
        std::uint32_t take(int n) {
            const std::uint32_t value = peek(n);
            drop(n);
            return value;
        }
    };

private:
    bool block_header();
    bool huffman_block(std::size_t wanted);
    bool stored_block();
    bool dynamic_codes();

    Bits input_;
    std::span<unsigned char> room_;
    std::size_t out_ = 0;
    bool in_block_ = false, final_ = false, corrupt_ = false;
    Code litlen_, distance_;  // filled by each block's header before use
};

}  // namespace wotd
