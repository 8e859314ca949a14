#include "word_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace wotd {

namespace {

static_assert(sizeof(off_t) == 8, "lists of 2 GiB and more need 64-bit file offsets");

// Two line reads of a DOS list rarely take more than 80 bytes, so one read almost always does.
constexpr std::size_t chunk_size = 256;

// Read-only, in binary: the text rules are the program's own. O_NONBLOCK keeps a FIFO named
// like the list from hanging the open; reading it then fails instead.
int open_list(const char* name) { return open(name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK); }

}  // namespace

ListSize word_list_size(const char* name) {
    const int fd = open_list(name);
    if (fd < 0) return {.error = errno};
    struct stat status {};
    ListSize size{};
    if (fstat(fd, &status) != 0)
        size.error = errno;
    else
        size.bytes = status.st_size;
    close(fd);
    return size;
}

ListWord read_word_at(std::int64_t position, const char* name) {
    const int fd = open_list(name);
    if (fd < 0) return {.word = std::nullopt, .error = errno};

    ListWord result;
    unsigned char chunk[chunk_size];
    WordScan scan = start_word_scan(position);
    while (!scan.done) {
        const ssize_t got = pread(fd, chunk, sizeof chunk, scan.offset);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.error = errno;
            break;
        }
        feed_word_scan(scan, {chunk, static_cast<std::size_t>(got)});
    }
    close(fd);
    if (result.error == 0) result.word = scanned_word(scan);
    return result;
}

}  // namespace wotd
