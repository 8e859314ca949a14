// Looking a word up in GCIDE, as Debian's dict-gcide installs it for dictd: an index of
// lines "headword TAB offset TAB length", sorted ignoring case and all but letters, digits and
// spaces, with offset and length in base-64 digits; and the entries' text, compressed with
// dictzip: gzip whose header lists the compressed size of each chunk (58,315 bytes of text
// each), so that only the chunks an entry lies in are inflated.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "dictionary.h"

namespace wotd {

inline constexpr const char* gcide_source = "GCIDE";

// The word's meaning in the GCIDE files `prefix`.index and `prefix`.dict.dz; nothing when it
// has no entry. A file that is missing, cannot be read or is corrupt is an error.
std::variant<std::optional<Meaning>, DictionaryError> gcide_meaning(const std::string& prefix,
                                                                    std::string_view word);

// The word's pronunciation, from its own entry in GCIDE: its syllables and stress, with its
// respelling where the entry gives one ("Su·sur′rus"); empty where it has none.
std::variant<std::string, DictionaryError> gcide_pronunciation(const std::string& prefix,
                                                               std::string_view word);

// The file whose presence says GCIDE is installed under the prefix.
std::string gcide_index(const std::string& prefix);

// A dictzip file's chunk table: where each chunk's compressed bytes start.
struct DictzipChunks {
    std::int64_t chunk_length = 0;     // uncompressed bytes in each chunk
    std::vector<std::int64_t> starts;  // compressed offset of each chunk, and one past
};

// Reads the chunk table from the start of a dictzip file; nothing when it is not one.
std::optional<DictzipChunks> dictzip_chunks(std::span<const unsigned char> header);

}  // namespace wotd
