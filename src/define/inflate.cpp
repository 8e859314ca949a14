#include "inflate.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

namespace wotd {

namespace {

using Entry = Inflater::Entry;
using Code = Inflater::Code;
// Entries are copied as words.
static_assert(std::is_trivially_copyable_v<Entry> && sizeof(Entry) == sizeof(std::uint32_t));

// An entry's kind, and in its low bits a base's count of extra bits.
constexpr std::uint8_t literal = 0x10, base = 0x20, block_end = 0x40, longer = 0x80,
                       extra_mask = 0x0F;  // kind 0: a code no data may use

constexpr std::array<std::uint16_t, 29> length_bases{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                     15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                     67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> length_extra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> distance_bases{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> distance_extra{0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                      4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                      9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// What each symbol of the three alphabets means; 286, 287, 30 and 31 have codes in the fixed
// codes but no meaning.
constexpr std::array<Entry, 288> litlen_alphabet = [] {
    std::array<Entry, 288> alphabet{};
    for (int s = 0; s < 256; ++s) alphabet[s] = {static_cast<std::uint16_t>(s), 0, literal};
    alphabet[256].kind = block_end;
    for (int s = 257; s < 286; ++s)
        alphabet[s] = {length_bases[s - 257], 0,
                       static_cast<std::uint8_t>(base | length_extra[s - 257])};
    return alphabet;
}();
constexpr std::array<Entry, 30> distance_alphabet = [] {
    std::array<Entry, 30> alphabet{};
    for (int s = 0; s < 30; ++s)
        alphabet[s] = {distance_bases[s], 0, static_cast<std::uint8_t>(base | distance_extra[s])};
    return alphabet;
}();
constexpr std::array<Entry, 19> code_length_alphabet = [] {
    std::array<Entry, 19> alphabet{};
    for (int s = 0; s < 19; ++s) alphabet[s] = {static_cast<std::uint16_t>(s), 0, literal};
    return alphabet;
}();

// The code with these lengths, one a symbol (0: no code); false where the lengths are no code:
// too many codes of some length, or too few to cover every string of bits, which only a code
// of one symbol may be, or none (`may_be_single`), as deflate allows for literals and distances.
bool build_code(Code& code, std::span<const std::uint8_t> lengths, const Entry* alphabet,
                std::size_t meanings, bool may_be_single) {
    code.alphabet = alphabet;
    code.counts.fill(0);
    for (const std::uint8_t length : lengths) ++code.counts[length];
    code.counts[0] = 0;
    int left = 1, longest = 0;
    for (int length = 1; length <= Inflater::longest_code; ++length) {
        left = left * 2 - code.counts[length];
        if (left < 0) return false;
        if (code.counts[length] != 0) longest = length;
    }
    if (left > 0 && !(may_be_single && longest <= 1)) return false;
    // A table no larger than the longest code needs.
    const int table_bits = std::clamp(longest, 1, Inflater::fast_bits);
    const std::uint32_t table_size = 1u << table_bits;
    code.mask = table_size - 1;
    if (left > 0) std::fill_n(code.fast.begin(), table_size, Entry{});  // bits no code begins

    std::array<std::uint16_t, Inflater::longest_code + 2> first{};  // by length, into symbols
    for (int length = 1; length <= Inflater::longest_code; ++length)
        first[length + 1] = first[length] + code.counts[length];
    std::array<std::uint16_t, Inflater::longest_code + 2> placed = first;
    for (std::size_t s = 0; s < lengths.size(); ++s)
        if (lengths[s] != 0) code.symbols[placed[lengths[s]]++] = static_cast<std::uint16_t>(s);
    // Canonical codes: by length, and within one length by symbol, each the one before plus
    // one, doubled where the length grows. The table is indexed by the next bits as they come,
    // first bit lowest, so each code goes in bit-reversed (`reversed`, counted up bit-reversed;
    // doubling leaves it as it is), repeated for every value of the bits after it.
    std::uint32_t reversed = 0;
    for (int length = 1; length <= longest; ++length) {
        for (int i = first[length]; i < first[length + 1]; ++i) {
            const std::uint16_t s = code.symbols[i];
            Entry entry = s < meanings ? alphabet[s] : Entry{};
            if (length <= table_bits) {
                entry.length = static_cast<std::uint8_t>(length);
                // A base whose extra bits fit as well is looked up whole: its value, and all
                // its bits.
                const int extra = entry.kind & extra_mask;
                if ((entry.kind & base) != 0 && extra != 0 && length + extra <= table_bits) {
                    for (std::uint32_t at = reversed; at < table_size; at += 1u << length)
                        code.fast[at] = {static_cast<std::uint16_t>(
                                             entry.value + (at >> length & ((1u << extra) - 1))),
                                         static_cast<std::uint8_t>(length + extra), base};
                } else {
                    // As one word: the compiler stores the fields one by one otherwise.
                    const auto word = std::bit_cast<std::uint32_t>(entry);
                    for (std::uint32_t at = reversed; at < table_size; at += 1u << length)
                        std::memcpy(static_cast<void*>(&code.fast[at]), &word, sizeof word);
                }
            } else {  // its first bits lead to the slow look-up
                code.fast[reversed & code.mask] = {0, 0, longer};
            }
            std::uint32_t bit = 1u << (length - 1);
            while (reversed & bit) bit >>= 1;
            reversed = bit == 0 ? 0 : (reversed & (bit - 1)) | bit;
        }
    }
    return true;
}

// A code longer than fast_bits, found bit by bit: codes of each length are consecutive
// numbers, following on from the shorter ones doubled.
Entry slow_entry(const Code& code, std::uint64_t bits, std::size_t meanings) {
    std::uint32_t value = 0, first = 0, index = 0;
    for (int length = 1; length <= Inflater::longest_code; ++length) {
        value |= static_cast<std::uint32_t>(bits >> (length - 1) & 1u);
        const std::uint32_t count = code.counts[length];
        if (value - first < count) {
            const std::uint16_t s = code.symbols[index + value - first];
            Entry entry = s < meanings ? code.alphabet[s] : Entry{};
            entry.length = static_cast<std::uint8_t>(length);
            return entry;
        }
        index += count;
        first = (first + count) << 1;
        value <<= 1;
    }
    return {};
}

// Whether a match may copy from `distance` back, `written` bytes being out: not past the
// start, and not 0, which is how a distance code that means nothing looks up.
bool reaches_written(std::size_t distance, std::size_t written) { return distance - 1 < written; }

// Eight bytes of the input as bits, the first byte lowest: one load where the machine is
// little-endian.
std::uint64_t little_endian_64(const unsigned char* bytes) {
    std::uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, bytes, 8);
    } else {
        for (int i = 7; i >= 0; --i) word = word << 8 | bytes[i];
    }
    return word;
}

}  // namespace

Inflater::Inflater(std::span<const unsigned char> compressed, std::span<unsigned char> room)
    : input_{compressed.data(), compressed.data() + compressed.size()}, room_(room) {}

// At least 56 bits where the input has them. The bits above `count` may hold part of the next
// byte, which the next refill puts there again.
inline void Inflater::Bits::refill_fast() {
    bits |= little_endian_64(in) << count;
    in += (63 - count) >> 3;
    count |= 56;
}

inline void Inflater::Bits::refill() {
    if (end - in >= 8) {
        refill_fast();
        return;
    }
    while (count < 56 && in < end) {
        bits |= std::uint64_t{*in++} << count;
        count += 8;
    }
}

Inflater::Result Inflater::inflate_to(std::size_t wanted) {
    wanted = std::min(wanted, room_.size());
    while (!corrupt_ && out_ < wanted) {
        if (!in_block_) {
            // After the last block, or with too few bits left for a block's header, the data
            // has ended.
            if (final_ || (input_.count < 3 && input_.in == input_.end)) return Result::ended;
            if (!block_header()) corrupt_ = true;
            continue;
        }
        if (!huffman_block(wanted)) corrupt_ = true;
    }
    return corrupt_ ? Result::corrupt : Result::more;
}

bool Inflater::block_header() {
    input_.refill();
    final_ = input_.take(1) != 0;
    const std::uint32_t type = input_.take(2);
    if (input_.count < 0) return false;
    switch (type) {
        case 0:
            return stored_block();
        case 1: {
            std::array<std::uint8_t, 288> lengths{};
            std::fill(lengths.begin(), lengths.begin() + 144, 8);
            std::fill(lengths.begin() + 144, lengths.begin() + 256, 9);
            std::fill(lengths.begin() + 256, lengths.begin() + 280, 7);
            std::fill(lengths.begin() + 280, lengths.end(), 8);
            std::array<std::uint8_t, 32> distances{};
            distances.fill(5);
            build_code(litlen_, lengths, litlen_alphabet.data(), litlen_alphabet.size(), false);
            build_code(distance_, distances, distance_alphabet.data(), distance_alphabet.size(),
                       false);
            in_block_ = true;
            return true;
        }
        case 2:
            in_block_ = dynamic_codes();
            return in_block_;
        default:
            return false;
    }
}

bool Inflater::stored_block() {
    // From the next whole byte: the whole bytes already taken into the bits are given back.
    input_.drop(input_.count & 7);
    input_.in -= input_.count / 8;
    input_.bits = 0;
    input_.count = 0;
    const unsigned char* in = input_.in;
    if (input_.end - in < 4) return false;
    const std::size_t length = in[0] | std::size_t{in[1]} << 8;
    const std::size_t complement = in[2] | std::size_t{in[3]} << 8;
    in += 4;
    if ((length ^ 0xFFFF) != complement || static_cast<std::size_t>(input_.end - in) < length ||
        room_.size() - out_ < length)
        return false;
    std::memcpy(room_.data() + out_, in, length);
    input_.in = in + length;
    out_ += length;
    return true;
}

bool Inflater::dynamic_codes() {
    input_.refill();
    const std::size_t literals = input_.take(5) + 257;
    const std::size_t distances = input_.take(5) + 1;
    const std::size_t code_lengths = input_.take(4) + 4;
    if (input_.count < 0 || literals > 286 || distances > 30) return false;

    constexpr std::array<std::uint8_t, 19> order{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                 11, 4,  12, 3, 13, 2, 14, 1, 15};
    std::array<std::uint8_t, 19> code_length_lengths{};
    for (std::size_t i = 0; i < code_lengths; ++i) {
        input_.refill();
        code_length_lengths[order[i]] = static_cast<std::uint8_t>(input_.take(3));
        if (input_.count < 0) return false;
    }
    Code lengths_code;
    if (!build_code(lengths_code, code_length_lengths, code_length_alphabet.data(),
                    code_length_alphabet.size(), false))
        return false;

    // The lengths of both codes, in one run: a repeat may go on from one into the other.
    std::array<std::uint8_t, 286 + 30> lengths{};
    for (std::size_t i = 0; i < literals + distances;) {
        input_.refill();
        const Entry entry = lengths_code.fast[input_.bits & lengths_code.mask];
        input_.drop(entry.length);
        if (entry.kind == 0 || input_.count < 0) return false;
        const int symbol = entry.value;
        if (symbol < 16) {
            lengths[i++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        // 16: the last length again, 3 to 6 times; 17: 3 to 10 zeros; 18: 11 to 138 zeros.
        const std::size_t repeat = symbol == 16   ? input_.take(2) + 3
                                   : symbol == 17 ? input_.take(3) + 3
                                                  : input_.take(7) + 11;
        if (input_.count < 0 || (symbol == 16 && i == 0) || i + repeat > literals + distances)
            return false;
        const std::uint8_t length = symbol == 16 ? lengths[i - 1] : 0;
        std::fill_n(lengths.begin() + static_cast<std::ptrdiff_t>(i), repeat, length);
        i += repeat;
    }
    if (lengths[256] == 0) return false;  // no end to the block
    return build_code(litlen_, std::span(lengths).first(literals), litlen_alphabet.data(),
                      litlen_alphabet.size(), true) &&
           build_code(distance_, std::span(lengths).subspan(literals, distances),
                      distance_alphabet.data(), distance_alphabet.size(), true);
}

bool Inflater::huffman_block(std::size_t wanted) {
    Bits in = input_;
    unsigned char* const begin = room_.data();
    unsigned char* const end = begin + room_.size();
    unsigned char* const stop = begin + wanted;
    unsigned char* out = begin + out_;
    // While the input has eight bytes more and the room a longest match and sixteen more, each
    // symbol finds its bits there and its bytes room: no check for either.
    constexpr std::ptrdiff_t fast_room = 258 + 16;
    unsigned char* const fast_stop =
        end - stop >= fast_room ? stop : end - std::min(fast_room, end - begin);
    const unsigned char* const fast_in_end = in.end - 8;
    while (out < fast_stop && in.in < fast_in_end) {
        if (in.count < 48) in.refill_fast();
        Entry entry = litlen_.fast[in.bits & litlen_.mask];
        if (entry.kind == longer) entry = slow_entry(litlen_, in.bits, litlen_alphabet.size());
        if (entry.kind == literal) {
            // Literals come in runs: a second one while the bits last (the first took at most
            // 15 of the 48 or more there, and the second's look-up needs fast_bits).
            in.drop(entry.length);
            *out++ = static_cast<unsigned char>(entry.value);
            entry = litlen_.fast[in.bits & litlen_.mask];
            if (entry.kind != literal) continue;
            in.drop(entry.length);
            *out++ = static_cast<unsigned char>(entry.value);
            continue;
        }
        if ((entry.kind & base) == 0) {
            if (entry.kind != block_end) return false;
            in.drop(entry.length);
            in_block_ = false;
            break;
        }
        const std::size_t length = entry.value + in.after_code(entry);
        entry = distance_.fast[in.bits & distance_.mask];
        if (entry.kind == longer) entry = slow_entry(distance_, in.bits, distance_alphabet.size());
        const std::size_t distance = entry.value + in.after_code(entry);
        if (!reaches_written(distance, static_cast<std::size_t>(out - begin))) return false;
        const unsigned char* from = out - distance;
        if (distance >= 8) {
            // Eight bytes at a time, each eight already written; up to 15 past the match,
            // which what follows writes over.
            std::memcpy(out, from, 8);
            std::memcpy(out + 8, from + 8, 8);
            for (std::size_t done = 16; done < length; done += 8)
                std::memcpy(out + done, from + done, 8);
            out += length;
        } else {
            for (std::size_t i = 0; i < length; ++i) *out++ = from[i];
        }
    }
    // The rest, each step checked.
    bool ok = true;
    while (in_block_ && out < stop) {
        in.refill();
        Entry entry = litlen_.fast[in.bits & litlen_.mask];
        if (entry.kind == longer) entry = slow_entry(litlen_, in.bits, litlen_alphabet.size());
        if (entry.kind == literal) {
            in.drop(entry.length);
            if (in.count < 0 || out == end) {
                ok = false;
                break;
            }
            *out++ = static_cast<unsigned char>(entry.value);
            continue;
        }
        if ((entry.kind & base) == 0) {
            in.drop(entry.length);
            ok = entry.kind == block_end && in.count >= 0;
            in_block_ = false;
            break;
        }
        const std::size_t length = entry.value + in.after_code(entry);
        entry = distance_.fast[in.bits & distance_.mask];
        if (entry.kind == longer) entry = slow_entry(distance_, in.bits, distance_alphabet.size());
        const std::size_t distance = entry.value + in.after_code(entry);
        if (in.count < 0 || !reaches_written(distance, static_cast<std::size_t>(out - begin)) ||
            length > static_cast<std::size_t>(end - out)) {
            ok = false;
            break;
        }
        const unsigned char* from = out - distance;
        for (std::size_t i = 0; i < length; ++i) *out++ = from[i];
    }
    input_ = in;
    out_ = static_cast<std::size_t>(out - begin);
    return ok;
}

}  // namespace wotd
