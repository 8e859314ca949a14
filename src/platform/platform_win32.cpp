/*
 * Windows side of the platform layer, built on C runtime file descriptors and the system's
 * wide-character calls. Names cross between UTF-8 and UTF-16 through wide_name and utf8_name, so
 * an argument rebuilt by utf8_arguments can go to open_read_only or entry_exists and still name
 * the same file. The calls that open, measure, read and write return 0 or an error number and hand
 * results back through reference parameters; error_text puts that number into words.
 * name_program_for_getopt and restore_program_name are a pair, to be called around a getopt run.
 */
#include "platform_win32.h"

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
#include <ctime>
#include <string>
#include <vector>

#include "platform.h"

namespace wotd {

static_assert(sizeof(std::time_t) >= 8, "the clock needs 64 bits to run past 2038");

std::wstring wide_name(const char* utf8) {
    for (const UINT page : {CP_UTF8, CP_ACP}) {
        // With this flag malformed UTF-8 makes the call fail instead of being replaced, and that
        // failure is what sends the loop on to the ANSI page.
        const DWORD flags = page == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
        const int length = MultiByteToWideChar(page, flags, utf8, -1, nullptr, 0);
        if (length <= 0) continue;
        std::wstring wide(static_cast<std::size_t>(length), L'\0');
        MultiByteToWideChar(page, flags, utf8, -1, wide.data(), length);
        wide.pop_back();  // the terminating zero, which the string keeps of its own
        return wide;
    }
    return {};
}

std::string utf8_name(const wchar_t* wide) {
    // A length of -1 means the input ends at its zero, which is then counted too: "ab" gives 3,
    // and pop_back leaves 2.
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), length, nullptr, nullptr);
    utf8.pop_back();
    return utf8;
}

// Folds many system codes into few errno values. A code not listed, even success, comes out as
// EIO, so call it only after a failure.
int errno_of(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_PATHNAME:
            return ENOENT;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_PARAMETER:
            return EINVAL;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_DIR_NOT_EMPTY:
            return ENOTEMPTY;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
        case ERROR_CURRENT_DIRECTORY:
            return EACCES;
        default:
            return EIO;
    }
}

// The C runtime's own parse of the command line, in wide characters.
struct StartupInfo {
    int new_mode;
};
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment, int glob,
                              StartupInfo* info);

void utf8_arguments(int& argc, char**& argv) {
    // The C runtime's argv is in the ANSI code page, which cannot name every file. Kept for
    // the run: the arguments point into it.
    static std::vector<std::string> arguments;
    static std::vector<char*> pointers;
    int count = 0;
    wchar_t** wide = nullptr;
    wchar_t** environment = nullptr;
    StartupInfo info{0};
    // On failure argc and argv keep the values the caller passed in. The 0 for glob leaves
    // wildcards unexpanded.
    if (__wgetmainargs(&count, &wide, &environment, 0, &info) != 0 || !wide) return;
    for (int i = 0; i < count; ++i) arguments.push_back(utf8_name(wide[i]));
    // A second loop, once all strings are in place: growing the vector moves them, and a short
    // string's characters move with it, so pointers taken earlier would dangle.
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    // Keeps the convention that argv[argc] is null.
    pointers.push_back(nullptr);
    argc = count;
    argv = pointers.data();
}

int open_read_only(const char* name, File& file) {
    // Binary, so that the C runtime's text mode never touches the list.
    file = _wopen(wide_name(name).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    return file < 0 ? errno : 0;
}

int open_to_read_through(const char* name, File& file) { return open_read_only(name, file); }

File raw_standard_input() {
    // In text mode the runtime would turn CR LF into LF and end the input at a Ctrl-Z. The mode
    // belongs to the descriptor, so it lasts after this call.
    _setmode(standard_input, _O_BINARY);
    return standard_input;
}

File raw_standard_output() {
    _setmode(standard_output, _O_BINARY);
    return standard_output;
}

bool entry_exists(const char* name) {
    // A folder counts as well as a file.
    return GetFileAttributesW(wide_name(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool is_system_help_switch(std::string_view argument) { return argument == "/?"; }

void close_file(File file) { _close(file); }

std::time_t clock_seconds() { return std::time(nullptr); }

bool local_calendar(std::time_t seconds, std::tm& calendar) {
    return localtime_s(&calendar, &seconds) == 0;
}

void expect_scattered_reads(File) {}

void keep_freed_memory() {}

int file_size(File file, std::int64_t& bytes) {
    struct _stati64 status {};
    if (_fstati64(file, &status) != 0) return errno;
    // Folders get the system's own error, while pipes and devices get the program's
    // not_a_regular_file. `bytes` is set only on success.
    if ((status.st_mode & _S_IFMT) == _S_IFDIR) return EISDIR;
    if ((status.st_mode & _S_IFMT) != _S_IFREG) return not_a_regular_file;
    bytes = status.st_size;
    return 0;
}

int read_next(File file, std::span<unsigned char> into, std::size_t& got) {
    // _read takes at most INT_MAX bytes a call, so a larger span is filled only in part. `got` may
    // be short of the span, and is 0 at the end of the file.
    const int n = _read(file, into.data(),
                        static_cast<unsigned>(std::min<std::size_t>(into.size(), INT_MAX)));
    if (n < 0) return errno;
    got = static_cast<std::size_t>(n);
    return 0;
}

int read_at(File file, std::int64_t offset, std::span<unsigned char> into, std::size_t& got) {
    // This moves the descriptor's own position, so a read_next after it goes on from the end of
    // these bytes.
    if (_lseeki64(file, offset, SEEK_SET) < 0) return errno;
    return read_next(file, into, got);
}

int write_all(File file, std::string_view text) {
    // The standard streams are in text mode: each line feed goes out as CR LF.
    while (!text.empty()) {
        // The count returned is of bytes taken from `text`, without the carriage returns added on
        // the way out, so it is the right amount to drop from the front.
        const int written = _write(
            file, text.data(), static_cast<unsigned>(std::min<std::size_t>(text.size(), INT_MAX)));
        if (written < 0) return errno;
        // Without this a write that takes nothing would repeat forever.
        if (written == 0) return EIO;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

unsigned char* allocate_read_buffer(std::size_t size) {
    // Aligned to 4096 bytes, and null when memory runs out. Such a block must go back through
    // free_read_buffer, since plain free cannot take it.
    return static_cast<unsigned char*>(_aligned_malloc(size, 4096));
}

void free_read_buffer(unsigned char* buffer) { _aligned_free(buffer); }

// MinGW's getopt names the program by the C runtime's __argv[0].
char* name_program_for_getopt(char* name) {
    // Null tells restore_program_name that nothing was swapped. Otherwise only the pointer is
    // stored, so `name` must stay alive until the restore.
    if (__argc < 1 || !__argv) return nullptr;
    char* const before = __argv[0];
    __argv[0] = name;
    return before;
}

void restore_program_name(char* before) {
    if (before && __argc >= 1 && __argv) __argv[0] = before;
}

std::size_t terminal_columns(File file) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file));
    // Fails when the descriptor is a file or a pipe; 0 then means there is no width to fit.
    if (!GetConsoleScreenBufferInfo(handle, &info)) return 0;
    // Both edges are inside the window: Left 0 and Right 119 make 120 columns.
    return static_cast<std::size_t>(info.srWindow.Right - info.srWindow.Left + 1);
}

const char* error_text(int error) {
    return error == not_a_regular_file ? "not a regular file" : std::strerror(error);
}

const char* installed_list_name() {
    // unusual.lst in the folder that holds the program, whatever characters its path has.
    // Found once: every caller then holds the same name.
    static const std::string path = [] {
        std::vector<wchar_t> module(MAX_PATH);
        DWORD length = 0;
        // A result equal to the buffer size means the path was cut off. The buffer doubles from
        // 260 until the path fits or the size has passed 32768, at 33280.
        while ((length = GetModuleFileNameW(nullptr, module.data(),
                                            static_cast<DWORD>(module.size()))) == module.size() &&
               module.size() < 32768)
            module.resize(module.size() * 2);
        if (length == 0 || length >= module.size()) return std::string("unusual.lst");
        std::size_t folder_end = length;
        while (folder_end > 0 && module[folder_end - 1] != L'\\' && module[folder_end - 1] != L'/')
            --folder_end;
        module[folder_end] = L'\0';
        return utf8_name(module.data()) + "unusual.lst";
    }();
    return path.c_str();
}

}  // namespace wotd
