#include "gcide.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "gcide_text.h"
#include "inflate.h"
#include "text_columns.h"

namespace wotd {

namespace {

// The most text read for an entry, and for all of a word's entries together: the longest
// GCIDE entry is some 20 KB, the most a word's entries hold (run's) some 48 KB. So an index
// that points a word at more costs a look-up no more than this.
constexpr std::size_t largest_entry = 1 << 20;

// What dictd sorts by: letters, digits and spaces, in lower case.
std::string sort_key(std::string_view text) {
    std::string key;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 'A' && u <= 'Z')
            key += lower_case(c);
        else if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ' ')
            key += c;
    }
    return key;
}

int compare_headword(std::string_view line, std::string_view key) {
    return sort_key(line.substr(0, line.find('\t'))).compare(key);
}

// dictd's base 64: A-Z, a-z, 0-9, + and /, most significant digit first.
std::optional<std::int64_t> base64_number(std::string_view digits) {
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::int64_t n = 0;
    for (const char c : digits) {
        const auto at = alphabet.find(c);
        if (at == std::string_view::npos) return std::nullopt;
        n = n * 64 + static_cast<std::int64_t>(at);
    }
    return n;
}

// An index line: "headword TAB offset TAB length".
struct IndexEntry {
    std::string_view headword;
    std::int64_t offset, length;
};
std::optional<IndexEntry> index_entry(std::string_view line) {
    const auto tab = line.find('\t'), second = line.find('\t', tab + 1);
    if (tab == std::string_view::npos || second == std::string_view::npos) return std::nullopt;
    const auto offset = base64_number(line.substr(tab + 1, second - tab - 1));
    const auto length = base64_number(line.substr(second + 1));
    if (!offset || !length) return std::nullopt;
    return IndexEntry{line.substr(0, tab), *offset, *length};
}

std::uint32_t little_endian(std::span<const unsigned char> bytes, std::size_t at, int size) {
    std::uint32_t n = 0;
    for (int i = size - 1; i >= 0; --i) n = n << 8 | bytes[at + static_cast<std::size_t>(i)];
    return n;
}

// The entries' text from a dictzip file: the chunks an entry lies in, inflated.
class Dictzip {
public:
    explicit Dictzip(std::string name) : name_(std::move(name)) {
        if (const int error = open_read_only(name_.c_str(), file_); error != 0) {
            file_ = -1;
            error_ = DictionaryError{name_, error_text(error)};
            return;
        }
        std::int64_t size = 0;
        if (const int error = file_size(file_, size); error != 0) {
            error_ = DictionaryError{name_, error_text(error)};
            return;
        }
        expect_scattered_reads(file_);
        // The header with its chunk table: 12 bytes, whose last two give the length of the
        // extra field that holds the table, then that field, a file name and a comment; read
        // as long as it says it is, with room for the name and the comment.
        std::vector<unsigned char> header(12);
        std::size_t got = 0;
        int error = read_at(file_, 0, header, got);
        if (error == 0 && got == header.size()) {
            header.resize(12 + (header[10] | std::size_t{header[11]} << 8) + 4096);
            error = read_at(file_, 0, header, got);
        }
        if (error != 0) {
            error_ = DictionaryError{name_, error_text(error)};
            return;
        }
        header.resize(got);
        chunks_ = dictzip_chunks(header);
        if (!chunks_ || chunks_->starts.back() > size)
            error_ = DictionaryError{name_, "not a dictzip file, or a corrupt one"};
    }
    ~Dictzip() {
        if (file_ >= 0) close_file(file_);
    }
    Dictzip(const Dictzip&) = delete;
    Dictzip& operator=(const Dictzip&) = delete;

    const std::optional<DictionaryError>& error() const { return error_; }

    // Whether the text, by its table of chunks, holds `length` bytes from `offset`, and no
    // more than an entry takes.
    bool holds(std::int64_t offset, std::int64_t length) const {
        if (!chunks_) return false;
        const std::int64_t chunk_length = chunks_->chunk_length;
        const auto chunks = static_cast<std::int64_t>(chunks_->starts.size()) - 1;
        return offset >= 0 && length >= 0 && static_cast<std::size_t>(length) <= largest_entry &&
               (offset + length + chunk_length - 1) / chunk_length <= chunks;
    }

    // The text from `offset`, `length` bytes of it.
    std::optional<std::string> text(std::int64_t offset, std::int64_t length) {
        if (error_ || !chunks_) return std::nullopt;
        const std::int64_t chunk_length = chunks_->chunk_length;
        if (!holds(offset, length)) return corrupt("an entry past the end of the text");
        std::string text;
        for (std::int64_t chunk = offset / chunk_length; chunk * chunk_length < offset + length;
             ++chunk) {
            // Inflated only as far as the entry goes: the rest of the chunk costs as much again.
            const auto needed = static_cast<std::size_t>(
                std::min(offset + length - chunk * chunk_length, chunk_length));
            const auto inflated = inflated_to(static_cast<std::size_t>(chunk), needed);
            if (!inflated) return std::nullopt;
            const std::int64_t from = std::max<std::int64_t>(offset - chunk * chunk_length, 0);
            const std::int64_t to =
                std::min<std::int64_t>(offset + length - chunk * chunk_length,
                                       static_cast<std::int64_t>(inflated->size()));
            if (from > to) return corrupt("a chunk shorter than the table says");
            text.append(inflated->substr(static_cast<std::size_t>(from),
                                         static_cast<std::size_t>(to - from)));
        }
        if (static_cast<std::int64_t>(text.size()) != length)
            return corrupt("an entry past the end of the text");
        return text;
    }

private:
    std::optional<std::string> corrupt(const std::string& what) {
        error_ = DictionaryError{name_, what + ": the file is corrupt"};
        return std::nullopt;
    }

    // A chunk being inflated: each byte of it once a run, however many entries it holds, and
    // no further than the entries read need.
    struct Chunk {
        std::unique_ptr<unsigned char[]> compressed, text;  // text: room for the chunk's length
        std::optional<Inflater> inflater;
        Chunk() {}  // not zeroed: the buffers are written before they are read
    };

    // The chunk's first `needed` bytes, or fewer where it is the last and shorter; nothing where
    // it cannot be read or inflated, error() then saying why.
    std::optional<std::string_view> inflated_to(std::size_t chunk, std::size_t needed) {
        auto& slot = chunks_read_[chunk];
        const auto length = static_cast<std::size_t>(chunks_->chunk_length);
        if (!slot) {
            const std::int64_t from = chunks_->starts[chunk], to = chunks_->starts[chunk + 1];
            const auto size = static_cast<std::size_t>(to - from);
            auto fresh = std::make_unique<Chunk>();
            fresh->compressed = std::make_unique_for_overwrite<unsigned char[]>(size);
            std::size_t got = 0;
            if (const int error = read_at(file_, from, {fresh->compressed.get(), size}, got);
                error != 0) {
                error_ = DictionaryError{name_, error_text(error)};
                return std::nullopt;
            }
            if (got != size) return corrupt_chunk("a chunk past the end of the file");
            fresh->text = std::make_unique_for_overwrite<unsigned char[]>(length);
            // Each chunk ends in a full flush, so it inflates on its own.
            fresh->inflater.emplace(std::span(fresh->compressed.get(), size),
                                    std::span(fresh->text.get(), length));
            slot = std::move(fresh);
        }
        Chunk& read = *slot;
        needed = std::min(needed, length);
        const Inflater::Result result = read.inflater->inflate_to(needed);
        // Every chunk but the last holds a whole chunk's length, so it gives all that is
        // needed; the last may end sooner.
        const bool last = chunk + 2 == chunks_->starts.size();
        if (result == Inflater::Result::corrupt ||
            (result == Inflater::Result::ended && read.inflater->inflated() < needed && !last))
            return corrupt_chunk("a chunk that does not inflate");
        return std::string_view(reinterpret_cast<const char*>(read.text.get()),
                                std::min(read.inflater->inflated(), needed));
    }

    std::nullopt_t corrupt_chunk(const std::string& what) {
        corrupt(what);
        return std::nullopt;
    }

    std::string name_;
    File file_ = -1;
    std::optional<DictzipChunks> chunks_;
    std::optional<DictionaryError> error_;
    std::map<std::size_t, std::unique_ptr<Chunk>> chunks_read_;
};

}  // namespace

std::optional<DictzipChunks> dictzip_chunks(std::span<const unsigned char> header) {
    // gzip: 1F 8B, method 8, flags; FEXTRA must be set.
    constexpr unsigned char fextra = 4, fname = 8, fcomment = 16, fhcrc = 2;
    if (header.size() < 12 || header[0] != 0x1F || header[1] != 0x8B || header[2] != 8 ||
        (header[3] & fextra) == 0)
        return std::nullopt;
    const std::uint32_t extra_length = little_endian(header, 10, 2);
    std::size_t at = 12;
    const std::size_t extra_end = at + extra_length;
    if (extra_end > header.size()) return std::nullopt;
    // Subfields: two id bytes and a length; dictzip's is "RA": version 1, chunk length, count,
    // then each chunk's compressed size.
    std::size_t sizes = 0;  // where the chunks' sizes are, once found
    std::uint32_t chunk_length = 0, count = 0;
    while (at + 4 <= extra_end) {
        const std::uint32_t length = little_endian(header, at + 2, 2);
        if (at + 4 + length > extra_end) return std::nullopt;
        if (header[at] == 'R' && header[at + 1] == 'A' && length >= 6) {
            const std::uint32_t version = little_endian(header, at + 4, 2);
            chunk_length = little_endian(header, at + 6, 2);
            count = little_endian(header, at + 8, 2);
            if (version != 1 || chunk_length == 0 || length < 6 + 2 * count) return std::nullopt;
            sizes = at + 10;
        }
        at += 4 + length;
    }
    if (sizes == 0) return std::nullopt;
    at = extra_end;
    for (const unsigned char flag : {fname, fcomment}) {
        if ((header[3] & flag) == 0) continue;
        while (at < header.size() && header[at] != 0) ++at;
        if (at == header.size()) return std::nullopt;
        ++at;
    }
    if (header[3] & fhcrc) at += 2;
    // The chunks start after the header, each after the one before.
    DictzipChunks chunks{chunk_length, {}};
    chunks.starts.reserve(count + 1);
    auto start = static_cast<std::int64_t>(at);
    for (std::uint32_t i = 0; i < count; ++i) {
        chunks.starts.push_back(start);
        start += little_endian(header, sizes + 2 * i, 2);
    }
    chunks.starts.push_back(start);
    return chunks;
}

std::string gcide_index(const std::string& prefix) { return prefix + ".index"; }

namespace {

// Each entry the index lists for the word, once, in the index's order, with the headword the
// index gives it, handed to `take`, which gives false to stop: only the entries wanted are
// inflated and read, and of each only the `parts` wanted.
using TakeEntry = std::function<bool(std::string headword, GcideEntry entry)>;
std::optional<DictionaryError> read_entries(const std::string& prefix, std::string_view word,
                                            GcideParts parts, const TakeEntry& take) {
    const std::string key = sort_key(word);
    if (key.empty()) return std::nullopt;
    SortedLines index(prefix + ".index", compare_headword, longest_index_line,
                      {[](std::string_view line) { return index_entry(line).has_value(); },
                       "an index line", nullptr});
    if (index.error()) return index.error();
    const auto lines = index.lines_equal_to(key);
    if (index.error()) return index.error();
    std::optional<Dictzip> text;
    std::vector<std::pair<std::int64_t, std::int64_t>> shown;  // an entry indexed twice, once
    std::int64_t read = 0;                                     // the text of those, in bytes
    for (const std::string& line : lines) {
        const auto entry = index_entry(line);
        if (!entry)
            return DictionaryError{prefix + ".index", "a line it cannot read: the file is corrupt"};
        const std::pair place{entry->offset, entry->length};
        if (std::find(shown.begin(), shown.end(), place) != shown.end()) continue;
        shown.push_back(place);
        if (!text) text.emplace(prefix + ".dict.dz");
        if (text->error()) return text->error();
        // The index's line, or the text's table of chunks, is wrong: the line is named.
        if (!text->holds(entry->offset, entry->length))
            return DictionaryError{
                prefix + ".index",
                "the line for " + escaped_text(entry->headword) + " points past the end of " +
                    quoted(prefix + ".dict.dz") +
                    ", or to more than an entry holds: one of the two files is corrupt"};
        read += entry->length;
        if (read > static_cast<std::int64_t>(largest_entry))
            return DictionaryError{prefix + ".index",
                                   "its lines for " + escaped_text(entry->headword) +
                                       " point to more text than any word's entries hold: the "
                                       "file is corrupt"};
        const auto raw = text->text(entry->offset, entry->length);
        if (!raw) return text->error();
        if (!take(std::string(entry->headword), gcide_entry(*raw, parts))) break;
    }
    return std::nullopt;
}

}  // namespace

namespace {

// Whether the entry is the word's own: the letters of one of its headwords are the word's.
bool is_entry_of(const GcideEntry& entry, std::string_view word) {
    if (!entry.pronounced.empty() && sort_key(entry.pronounced) == sort_key(word)) return true;
    return std::any_of(entry.other_forms.begin(), entry.other_forms.end(),
                       [&](const std::string& form) { return sort_key(form) == sort_key(word); });
}

}  // namespace

std::variant<std::optional<Meaning>, DictionaryError> gcide_meaning(const std::string& prefix,
                                                                    std::string_view word) {
    Meaning meaning;
    meaning.source = gcide_source;
    const auto error =
        read_entries(prefix, word, GcideParts::all, [&](std::string headword, GcideEntry entry) {
            Meaning::Part part;
            // An entry the index gives for a word its headwords do not hold (fylfot's is
            // swastika's) says so, as WordNet's headings name the form asked for.
            const bool own = entry.pronounced.empty() || is_entry_of(entry, word);
            part.heading = entry.heading.empty() ? std::move(headword) : std::move(entry.heading);
            if (!own) part.heading += ", the entry GCIDE gives for " + std::string(word);
            part.numbered = false;  // its senses carry their own numbers
            part.etymology = std::move(entry.etymology);
            part.senses = std::move(entry.paragraphs);
            // An entry with no sense of its own but a note on its etymology ("[See Axial.]")
            // says where its meaning is.
            if (!part.senses.empty() || !part.etymology.empty())
                meaning.parts.push_back(std::move(part));
            return true;
        });
    if (error) return *error;
    if (meaning.parts.empty()) return std::optional<Meaning>{};
    return std::optional<Meaning>{std::move(meaning)};
}

namespace {

// What an entry's heading says the word is after its pronunciation: "n.", "v. t." (the
// heading's words up to a bracket, a label or a semicolon); empty where it says nothing there.
std::string part_of_speech(const GcideEntry& entry, std::string_view pronunciation) {
    std::string_view rest = entry.heading;
    if (!rest.starts_with(pronunciation)) return "";
    rest.remove_prefix(pronunciation.size());
    rest = rest.substr(0, rest.find_first_of("[(;"));
    while (!rest.empty() && (rest.front() == ',' || rest.front() == ' ')) rest.remove_prefix(1);
    while (!rest.empty() && (rest.back() == ',' || rest.back() == ' ')) rest.remove_suffix(1);
    return std::string(rest);
}

}  // namespace

std::variant<std::string, DictionaryError> gcide_pronunciation(const std::string& prefix,
                                                               std::string_view word) {
    // Each pronunciation the word's own entries give, in their order, with the parts of speech
    // each gives it to: lead is lĕd, the metal, and lēd, to guide.
    struct Said {
        std::string pronunciation;
        std::vector<std::string> parts;
    };
    std::vector<Said> said;
    const auto error =
        read_entries(prefix, word, GcideParts::heading, [&](std::string, GcideEntry entry) {
            // The word's own entries, not one that only names it: the letters of its syllables
            // are the word's, as the first headword or another.
            if (!is_entry_of(entry, word)) return true;
            std::string pronunciation, part;
            if (!entry.pronounced.empty() && sort_key(entry.pronounced) == sort_key(word)) {
                pronunciation = entry.respelling.empty()
                                    ? entry.pronounced
                                    : entry.pronounced + " (" + entry.respelling + ")";
                part = part_of_speech(entry, pronunciation);
            } else {
                for (const std::string& form : entry.other_forms)
                    if (sort_key(form) == sort_key(word)) pronunciation = form;
            }
            // A headword written with no syllables, stress or respelling says nothing of how
            // it sounds.
            const auto has = [&](std::string_view mark) {
                return pronunciation.find(mark) != std::string::npos;
            };
            if (!has("′") && !has("″") && !has("·") && !has("(")) return true;
            auto same = std::find_if(said.begin(), said.end(), [&](const Said& s) {
                return s.pronunciation == pronunciation;
            });
            if (same == said.end()) same = said.insert(said.end(), {pronunciation, {}});
            if (!part.empty() &&
                std::find(same->parts.begin(), same->parts.end(), part) == same->parts.end())
                same->parts.push_back(part);
            return true;
        });
    if (error) return *error;
    if (said.size() == 1) return said.front().pronunciation;
    // Where they differ, each with its parts of speech: "lead (lĕd), n., v. t.; lead (lēd), v. t.".
    std::string all;
    for (const Said& each : said) {
        if (!all.empty()) all += "; ";
        all += each.pronunciation;
        for (const std::string& part : each.parts) all += ", " + part;
    }
    return all;
}

}  // namespace wotd
