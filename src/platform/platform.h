// What the programs need of the operating system to read: a file opened read-only in binary,
// its size, reads at a 64-bit offset or in sequence, writes to a standard stream, the
// clock, the system's text for an error, and where the installed list lies. (Writing a file is the
// companions' alone: output_file.h.)
//
// platform_posix.cpp and platform_win32.cpp each implement all of it; the build picks one.
// The list's text rules never depend on the system: files are always read as raw bytes.
// Every call that gives an int gives 0 on success or the system's error number (an errno
// value); the others say at their declaration what they give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <span>
#include <string_view>

namespace wotd {

// A file descriptor, on both systems (the C runtime's on Windows).
using File = int;

inline constexpr File standard_input = 0;
inline constexpr File standard_output = 1;
inline constexpr File standard_error = 2;

// Opens the named file for reading as raw bytes, for a size and reads at offsets. A FIFO
// never blocks the open (and is then no list: see file_size).
int open_read_only(const char* name, File& file);

// Opens the named file for reading it through, a FIFO or a pipe too: the open waits for a
// writer, and reads wait for its bytes. Never takes a standard stream's descriptor, even one
// that is closed.
int open_to_read_through(const char* name, File& file);

// An error of the programs' own, beside the system's errno values: the file is neither a
// regular file nor a directory, so it has no size to choose a position in.
inline constexpr int not_a_regular_file = -1;

// Standard input, switched to raw bytes where the system would translate them. Cannot fail.
File raw_standard_input();

// Standard output, switched to raw bytes likewise: a list or a table written there is the
// same bytes on every system.
File raw_standard_output();

// Whether the directory holds an entry of this name, of any kind: a dangling symbolic link
// is one too.
bool entry_exists(const char* name);

// The program's arguments, as UTF-8 like every name the programs hold: on Windows, from the
// system's wide-character command line, since the C runtime's argv cannot name every file.
// As they are elsewhere.
void utf8_arguments(int& argc, char**& argv);

// Whether an argument is the system's own way of asking for help (/? on Windows).
bool is_system_help_switch(std::string_view argument);

// Tells the system that the file will be read at scattered offsets, a few bytes at a time, so
// that it reads no more ahead than that needs. A hint: nothing to fail.
void expect_scattered_reads(File file);

// Asks the allocator to keep the memory freed at its heap's top for the next allocations, not
// hand it back to the system at once: for work that frees and allocates tens of MB many times
// over, which the system would otherwise map and fault in again each time. A hint.
void keep_freed_memory();

// The clock's seconds since 1970, from the C library (which the tests' libfaketime answers).
std::time_t clock_seconds();

// The local date and time of the clock's second `seconds`, in the user's time zone (TZ, else
// the system's): false where the C library cannot give it.
bool local_calendar(std::time_t seconds, std::tm& calendar);

// Closes a file opened for reading; nothing it could report would change what was read.
void close_file(File file);

// The file's length in bytes. A directory gives EISDIR; a FIFO, a device or a socket
// `not_a_regular_file`.
int file_size(File file, std::int64_t& bytes);

// Reads up to `into.size()` bytes from `offset` on; `got` is 0 at the end of the file.
int read_at(File file, std::int64_t offset, std::span<unsigned char> into, std::size_t& got);

// Reads the next bytes in sequence; `got` is 0 at the end.
int read_next(File file, std::span<unsigned char> into, std::size_t& got);

// Writes all of `text`, through short writes and interruptions. A write that takes nothing
// counts as a failure (EIO), so that this never loops. On Windows a standard stream writes
// each line feed as CR LF.
int write_all(File file, std::string_view text);

// A buffer for large reads, aligned to a page, which the system copies into several times as
// fast as into one that is not. Gives nullptr when memory runs out.
unsigned char* allocate_read_buffer(std::size_t size);
void free_read_buffer(unsigned char* buffer);

// Makes the C runtime name the program `name` in the messages getopt writes, where it names it
// by its own copy of argv[0] (MinGW's, a full path such as Z:\\...\\wotd-odds.exe) rather than
// by the argv given to getopt; gives what it named it before, for restore_program_name.
char* name_program_for_getopt(char* name);
void restore_program_name(char* before);

// The width of the terminal that `file` writes to, in columns; 0 where it is no terminal.
std::size_t terminal_columns(File file);

// The system's own words for an error number, and ours for `not_a_regular_file`; never null.
const char* error_text(int error);

// The list that was installed with the programs, looked at when the current directory has
// none. It lies where the install put it relative to the running program (beside it on
// Windows), so that an install under any prefix finds its own; the path fixed when the
// program was built serves only where the program's own path cannot be had.
const char* installed_list_name();

}  // namespace wotd
