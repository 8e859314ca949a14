// What the list keeper's companions share: their messages, the one write of their output,
// and their input, a file or standard input.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "command_line.h"
#include "output_file.h"
#include "platform.h"
#include "word_list.h"

namespace wotd {

// "NAME: MESSAGE" on standard error. Gives the exit status 1.
int fail(const ProgramText& program, const std::string& message);

// "NAME: cannot read word list LABEL: REASON", as wotd says it, for the list wotd would read
// or for a file given (its label as open_input makes it). Gives 1.
int cannot_read_list(const ProgramText& program, const MeasuredList& list, int error);
int cannot_read_list(const ProgramText& program, std::string_view label, int error);

// "NAME: word list LABEL holds no words", likewise. Gives 1.
int holds_no_words(const ProgramText& program, const MeasuredList& list);
int holds_no_words(const ProgramText& program, std::string_view label);

// Writes the whole output at once, as raw bytes, so that a write error is reported once and
// the output is the same bytes on every system. Gives 0, or 1.
int write_output(const ProgramText& program, std::string_view text);

// Writes an output file (see output_file.h), where `checked` is given only over what was
// checked. Gives 0, or 1 with a message that names the file, the step that failed and the
// system's reason.
int write_file(const ProgramText& program, const std::string& name, std::string_view bytes,
               CheckedOutput* checked = nullptr);

// What stands where an output file is to be written, looked at before anything is written:
// a regular file (following symbolic links), whether it is the open file `input` (or an open
// descriptor that leads to it, which the output would be appended to), and its first bytes.
// Nothing regular for a new name, a device, a FIFO or an open descriptor, which are written
// into or created; `error` where it cannot be looked at. A regular file is held open while the
// value lives, and `checked` says what was seen, for write_file to replace that alone.
struct ExistingOutput {
    bool regular = false;
    bool is_input = false;
    std::string first_bytes;  // up to first_bytes_looked_at of them
    int error = 0;
    CheckedOutput checked;

    ExistingOutput() = default;
    ExistingOutput(ExistingOutput&& other) noexcept;
    ExistingOutput& operator=(ExistingOutput&& other) noexcept;
    ~ExistingOutput();
};
inline constexpr std::size_t first_bytes_looked_at = 65536;
ExistingOutput existing_output(const char* name, File input);

// Whether the output would be appended to the open file `input`: standard output (where
// `output` is null) or an output whose name leads to an open descriptor, either being the
// input file, as `PROG FILE >> FILE` makes it. An output that names the input file itself is
// not: that replaces it whole, once it is read.
bool appends_to_input(const char* output, File input);

// Runs the program's `run`, turning memory running out into "NAME: out of memory", status 1.
int run_companion(const ProgramText& program, int (*run)(int, char**), int argc, char** argv);

// The input: the named file, opened as raw bytes, or standard input for "-".
struct Input {
    File file = standard_input;
    bool is_standard_input = false;
    std::string label;  // for messages: "FILE" in double quotes, or "(standard input)"
    int error = 0;
};

Input open_input(const char* name);
void close_input(const Input& input);

// Reads the input to its end, a chunk at a time, handing each to `take`, which gives false to
// stop early. Gives 0, or the errno of the read that failed; std::bad_alloc when memory runs
// out.
int read_through(const Input& input,
                 const std::function<bool(std::span<const unsigned char>)>& take);

}  // namespace wotd
