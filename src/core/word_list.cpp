#include "word_list.h"

#include <algorithm>
#include <cerrno>
#include <span>

#include "platform.h"

namespace wotd {

namespace {

// Two line reads of a DOS list rarely take more than 80 bytes, so one read almost always
// does. A line that runs on (a long run of CRs) is read in steps that double up to 128 KiB.
constexpr std::size_t first_read = 256;
constexpr std::size_t largest_read = std::size_t{1} << 17;

// The growing reads' one buffer, aligned to a page, which the system copies into several times
// as fast as into one that is not. Static rather than allocated: the program's start-up then
// looks up no allocator, and the pages are touched only when a line runs on.
alignas(4096) unsigned char long_line_reads[largest_read];

}  // namespace

ListSize word_list_size(const char* name) {
    File file = 0;
    ListSize size;
    size.error = open_read_only(name, file);
    if (size.error != 0) return size;
    size.error = file_size(file, size.bytes);
    close_file(file);
    return size;
}

ListWord read_word_at(std::int64_t position, const char* name) {
    ListWord result;
    File file = 0;
    result.error = open_read_only(name, file);
    if (result.error != 0) return result;

    unsigned char first[first_read];
    std::span<unsigned char> buffer(first);
    WordScan scan = start_word_scan(position);
    while (!scan.done()) {
        // Once the list has wrapped around, no further than the bytes already seen.
        const auto into = buffer.first(static_cast<std::size_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(buffer.size()), scan.wanted())));
        std::size_t got = 0;
        result.error = read_at(file, scan.offset(), into, got);
        if (result.error != 0) break;
        feed_word_scan(scan, into.first(got));
        if (scan.done() || got < into.size() || buffer.size() == largest_read) continue;
        buffer = {long_line_reads, buffer.size() * 2};
    }
    close_file(file);
    if (result.error == 0) result.word = scanned_word(scan);
    return result;
}

MeasuredList measure_word_list() {
    MeasuredList here{word_list_name, word_list_size(word_list_name)};
    if (here.size.error != ENOENT || entry_exists(word_list_name)) return here;
    const MeasuredList installed{installed_list_name(), word_list_size(installed_list_name())};
    if (installed.size.error != ENOENT) return installed;
    here.installed = installed.name;
    return here;
}

}  // namespace wotd
