// What the list keeper's companions, wotd-odds and wotd-balance, share: their messages, the
// one write of their output, and their input, a file or standard input.
#pragma once

#include <string>
#include <string_view>

#include "platform.h"

namespace wotd {

// A companion program, as its messages name it.
struct Companion {
    const char* name;
    const char* usage;
};

// "NAME: MESSAGE" on standard error. Gives the exit status 1.
int fail(const Companion& program, const std::string& message);

// The message, then the usage, on standard error. Gives the exit status 2.
int usage_error(const Companion& program, const std::string& message);

// Writes the whole output at once, so that a write error is reported once. Gives 0, or 1.
int write_output(const Companion& program, std::string_view text);

// Runs the program's `run`, turning memory running out into "NAME: out of memory", status 1.
int run_companion(const Companion& program, int (*run)(int, char**), int argc, char** argv);

// The input: the named file, opened as raw bytes, or standard input for "-".
struct Input {
    File file = standard_input;
    bool is_standard_input = false;
    std::string label;  // for messages: "FILE" in double quotes, or "(standard input)"
    int error = 0;
};

Input open_input(const char* name);
void close_input(const Input& input);

}  // namespace wotd
