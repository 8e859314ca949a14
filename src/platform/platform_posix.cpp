#include <fcntl.h>
#include <malloc.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform.h"

// What every run of wotd calls is bound when the program starts, as the dynamic linker binds
// its data (where the compiler can say so): bound lazily, on first call, each such function
// would cost twice the instructions, since the lazy path saves and restores every register.
// Every other function stays lazy, so that those called only on an error cost nothing.
// (open and pread are called through the declarations of the C library's fortified wrappers,
// and stay lazy.)
#if defined(__has_attribute) && __has_attribute(noplt)
extern "C" {
int fstat(int, struct stat*) __attribute__((noplt));
int close(int) __attribute__((noplt));
ssize_t write(int, const void*, size_t) __attribute__((noplt));
int clock_gettime(clockid_t, struct timespec*) noexcept __attribute__((noplt));
}
#endif

namespace wotd {

static_assert(sizeof(off_t) >= 8, "lists of 2 GiB and more need 64-bit file offsets");
static_assert(sizeof(std::time_t) >= 8, "the clock needs 64 bits to run past 2038");

int open_read_only(const char* name, File& file) {
    // O_NONBLOCK keeps a FIFO from hanging the open, and file_size then refuses it.
    file = open(name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    return file < 0 ? errno : 0;
}

int open_to_read_through(const char* name, File& file) {
    file = open(name, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (file < 0) return errno;
    if (file > standard_error) return 0;
    // A standard stream was closed, and the file took its number: move it out of the way, so
    // that a write to that stream fails as it should, and never lands in the input.
    const int moved = fcntl(file, F_DUPFD_CLOEXEC, standard_error + 1);
    const int error = moved < 0 ? errno : 0;
    close(file);
    file = moved;
    return error;
}

File raw_standard_input() { return standard_input; }

File raw_standard_output() { return standard_output; }

void utf8_arguments(int&, char**&) {}

bool entry_exists(const char* name) {
    // Opening the entry itself, not what a link points to, with the calls wotd makes anyway:
    // each function a program imports costs a look-up when it starts.
    const int entry = open(name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (entry < 0) return false;
    close(entry);
    return true;
}

bool is_system_help_switch(std::string_view) { return false; }

void close_file(File file) { close(file); }

std::time_t clock_seconds() {
    // Not time(): where it is a system call (ppc64el, s390x), a second from -4095 to -1, before
    // 1970, comes back as a failure, -1.
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

bool local_calendar(std::time_t seconds, std::tm& calendar) {
    return localtime_r(&seconds, &calendar) != nullptr;
}

void expect_scattered_reads(File file) { posix_fadvise(file, 0, 0, POSIX_FADV_RANDOM); }

void keep_freed_memory() {
#ifdef M_TOP_PAD
    // 32 MB past what is in use stays mapped; pages never touched cost nothing.
    mallopt(M_TOP_PAD, 32 << 20);
#endif
}

int file_size(File file, std::int64_t& bytes) {
    struct stat status {};
    if (fstat(file, &status) != 0) return errno;
    if (S_ISDIR(status.st_mode)) return EISDIR;
    if (!S_ISREG(status.st_mode)) return not_a_regular_file;
    bytes = status.st_size;
    return 0;
}

int read_at(File file, std::int64_t offset, std::span<unsigned char> into, std::size_t& got) {
    for (;;) {
        const ssize_t n = pread(file, into.data(), into.size(), offset);
        if (n >= 0) {
            got = static_cast<std::size_t>(n);
            return 0;
        }
        if (errno != EINTR) return errno;
    }
}

int read_next(File file, std::span<unsigned char> into, std::size_t& got) {
    for (;;) {
        const ssize_t n = read(file, into.data(), into.size());
        if (n >= 0) {
            got = static_cast<std::size_t>(n);
            return 0;
        }
        if (errno != EINTR) return errno;
    }
}

int write_all(File file, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(file, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return EIO;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

unsigned char* allocate_read_buffer(std::size_t size) {
    void* buffer = nullptr;
    return posix_memalign(&buffer, 4096, size) == 0 ? static_cast<unsigned char*>(buffer) : nullptr;
}

void free_read_buffer(unsigned char* buffer) { std::free(buffer); }

// glibc's getopt names the program by the argv it is given.
char* name_program_for_getopt(char*) { return nullptr; }
void restore_program_name(char*) {}

std::size_t terminal_columns(File file) {
    struct winsize size {};
    if (!isatty(file) || ioctl(file, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_col;
}

const char* error_text(int error) {
    return error == not_a_regular_file ? "not a regular file" : std::strerror(error);
}

const char* installed_list_name() {
    // The program's own path, cut after its last '/', then the path from the programs'
    // directory to the list's. Static: this runs at most once, and only when the current
    // directory has no list.
    constexpr std::string_view from_programs = WOTD_INSTALLED_LIST_FROM_PROGRAMS;
    static char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || static_cast<std::size_t>(length) + from_programs.size() >= sizeof path)
        return WOTD_INSTALLED_LIST;
    std::string_view rest = from_programs;
    char* end = path + length;
    do {  // past the program's name, then past a directory for each "../"
        while (end > path && end[-1] != '/') --end;
        if (!rest.starts_with("../") || end - path < 2) break;
        rest.remove_prefix(3);
        --end;
    } while (true);
    std::memcpy(end, rest.data(), rest.size());
    end[rest.size()] = '\0';
    return path;
}

}  // namespace wotd

#if defined(_GLIBCXX_ASSERTIONS)
// Built with the C++ library's own checks (as Debian's hardening may ask), a failed one is
// reported here, as the library would report it. The library's handler lies beside its
// debugging mode and would bring the whole C++ runtime into wotd, which imports the C library
// alone; and where a check has failed, a trap is all that is left to do.
namespace {
// Straight to the system, whatever comes back. write is a point where a thread can be
// cancelled, and so may unwind; these programs have no threads to cancel, and saying so keeps
// the handler below free of the C++ runtime's exception support.
__attribute__((nothrow)) void put_error(const char* text, const char* end) {
    (void)!write(wotd::standard_error, text, static_cast<std::size_t>(end - text));
}

__attribute__((nothrow)) void put_error(const char* text) {
    put_error(text, text + std::strlen(text));
}
}  // namespace

[[noreturn]] void std::__glibcxx_assert_fail(const char* file, int line, const char* function,
                                             const char* condition) noexcept {
    char digits[12];
    char* first = std::end(digits);
    for (unsigned rest = static_cast<unsigned>(line); first == std::end(digits) || rest != 0;
         rest /= 10)
        *--first = static_cast<char>('0' + rest % 10);
    put_error(file);
    put_error(":");
    put_error(first, std::end(digits));
    put_error(": ");
    put_error(function);
    put_error(": Assertion '");
    put_error(condition);
    put_error("' failed.\n");
    __builtin_trap();
}
#endif
