/*
 * Puts file access, the standard streams, the console width and the list's location behind one set
 * of functions, using C runtime descriptors and the system's ANSI calls. Names go to the system
 * just as the caller gives them. Failures come back as errno values, or as not_a_regular_file from
 * file_size, and error_text words both kinds.
 */
#include <fcntl.h>
#include <io.h>
#include <malloc.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform.h"

namespace wotd {

static_assert(sizeof(std::time_t) >= 8, "the clock needs 64 bits to run past 2038");

int open_read_only(const char* name, File& file) {
    // Binary, so that the C runtime's text mode never touches the list.
    file = _open(name, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    // errno is read straight after the open, before another call can change it.
    return file < 0 ? errno : 0;
}

int open_to_read_through(const char* name, File& file) { return open_read_only(name, file); }

File raw_standard_input() {
    _setmode(standard_input, _O_BINARY);
    return standard_input;
}

File raw_standard_output() {
    // From here on write_all's line feeds go out unchanged on this descriptor.
    _setmode(standard_output, _O_BINARY);
    return standard_output;
}

bool entry_exists(const char* name) { return GetFileAttributesA(name) != INVALID_FILE_ATTRIBUTES; }

bool is_system_help_switch(std::string_view argument) { return argument == "/?"; }

void close_file(File file) { _close(file); }

void expect_scattered_reads(File) {}

int file_size(File file, std::int64_t& bytes) {
    struct _stati64 status {};
    if (_fstati64(file, &status) != 0) return errno;
    // The type bits are masked out first, as st_mode holds permission bits too.
    if ((status.st_mode & _S_IFMT) == _S_IFDIR) return EISDIR;
    if ((status.st_mode & _S_IFMT) != _S_IFREG) return not_a_regular_file;
    bytes = status.st_size;
    return 0;
}

int read_next(File file, std::span<unsigned char> into, std::size_t& got) {
    const int n = _read(file, into.data(),
                        static_cast<unsigned>(std::min<std::size_t>(into.size(), INT_MAX)));
    // `got` keeps its old value on an error; a return of 0 with `got` 0 means the end of the file.
    if (n < 0) return errno;
    got = static_cast<std::size_t>(n);
    return 0;
}

int read_at(File file, std::int64_t offset, std::span<unsigned char> into, std::size_t& got) {
    // Seek and read are two steps on one shared position, so reads of the same descriptor must not
    // overlap.
    if (_lseeki64(file, offset, SEEK_SET) < 0) return errno;
    return read_next(file, into, got);
}

int write_all(File file, std::string_view text) {
    // The standard streams are in text mode: each line feed goes out as CR LF.
    while (!text.empty()) {
        const int written = _write(
            file, text.data(), static_cast<unsigned>(std::min<std::size_t>(text.size(), INT_MAX)));
        if (written < 0) return errno;
        // Turns a write that makes no progress into an error, so the loop ends.
        if (written == 0) return EIO;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

unsigned char* allocate_read_buffer(std::size_t size) {
    // Pairs with free_read_buffer; the aligned allocator has its own release call.
    return static_cast<unsigned char*>(_aligned_malloc(size, 4096));
}

void free_read_buffer(unsigned char* buffer) { _aligned_free(buffer); }

std::size_t terminal_columns(File file) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file));
    if (!GetConsoleScreenBufferInfo(handle, &info)) return 0;
    return static_cast<std::size_t>(info.srWindow.Right - info.srWindow.Left + 1);
}

const char* error_text(int error) {
    return error == not_a_regular_file ? "not a regular file" : std::strerror(error);
}

const char* installed_list_name() {
    // unusual.lst in the folder that holds the program.
    static char path[MAX_PATH + 16];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A length of MAX_PATH means a truncated path, so the bare name is used, which is looked up in
    // the current folder.
    if (length == 0 || length >= MAX_PATH) return "unusual.lst";
    char* folder_end = path + length;
    while (folder_end > path && folder_end[-1] != '\\' && folder_end[-1] != '/') --folder_end;
    std::strcpy(folder_end, "unusual.lst");
    return path;
}

}  // namespace wotd
