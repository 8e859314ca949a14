// Where a companion's output file goes: a list or a picture replaces a regular file whole, or
// goes straight into a device or a FIFO, and never over its own input.
//
// output_file_posix.cpp and output_file_win32.cpp each implement it; the build picks one.
// These live apart from platform.h because wotd itself never writes a file.
#pragma once

#include <string>
#include <string_view>

#include "platform.h"

namespace wotd {

// A failed write: the system's error number, and the step that failed, as a message says it
// ("flushing it to the disk"); empty where the reason says it all.
struct OutputFailure {
    int error = 0;
    std::string step;
    bool replaced = false;  // the new file is in place already: only its directory's sync failed
    bool changed = false;   // what stood at the name is not what was checked: nothing written
};

// What stood at an output's name when it was looked at, for a write that must replace only
// that: a regular file, held open (`held`), or nothing at all (`absent`). Either or neither.
struct CheckedOutput {
    File held = -1;
    bool absent = false;
};

// Writes `bytes` as the named file:
// - a regular file, or a name not yet taken, is replaced whole: the bytes go into a new file
//   in the same directory (with no name while it is written, where the system allows),
//   flushed to the disk and renamed over it, and the directory is synced, so the file is
//   never left half-written. A file that was there keeps its permissions, and its owner and
//   group where the process may set them. Interrupts and terminations wait until it is done.
// - a symbolic link is followed, and its target is what is replaced (created, if missing);
// - a device or a FIFO is written into, as it stands;
// - a name that leads to one of the program's own open descriptors (see output_target) is
//   written into that descriptor, as the shell opened it: appended to, into a pipe or a
//   terminal, and never renamed over what it leads to;
// - a directory is refused.
// With `checked`, a regular file is replaced only where it is still the one held, and a new
// one made only where still nothing stands: on Linux in the rename itself (the two swapped,
// and swapped back where the file put aside is not the one held; or a rename that replaces
// nothing), elsewhere by a look just before it (and there the file held is closed first, for
// Windows renames nothing over a file open without leave to). Otherwise `changed`, and nothing
// is written.
// Gives error 0 on success.
OutputFailure write_output_file(const char* name, std::string_view bytes,
                                CheckedOutput* checked = nullptr);

// Where an output's name leads, decided by what it resolves to, not by how it is spelt: one of
// the program's own open descriptors (/dev/stdout, /dev//stdout, /dev/fd/./3, /proc/PID/fd/3,
// a link to any of them), or else the file it names, through every link ("/" for the root).
// On Windows the path is the name as given.
struct OutputTarget {
    int error = 0;  // the name cannot be followed: the errno of the step that failed
    int descriptor = -1;
    std::string path;
};
OutputTarget output_target(const char* name);

// Whether two open files are the same regular file, so that a program never writes over its
// input. A terminal or a pipe is never a program's input in this sense.
bool same_file(File a, File b);

}  // namespace wotd
