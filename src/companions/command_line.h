// The companions' command lines, parsed as GNU tools parse theirs: getopt_long over one table
// of options, so that `--output=FILE`, `-oFILE`, unambiguous abbreviations of long options and
// `--` all work, and operands may come before options or after them.
//
// The table is the one place each program's options are named: the help lists it, and the
// shell's completion reads the help.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wotd {

struct Option {
    const char* name;        // the long form, without its "--"
    char key;                // the short form, or, where `short_form` is false, a key only
    bool short_form;         // whether -KEY works too
    const char* value_name;  // the value it takes, as the help names it; nullptr for none
    const char* help;        // one line, within the help's 79 columns
};

// What a program tells the user about itself.
struct ProgramText {
    const char* name;
    const char* synopsis;     // what follows the name on the usage line
    const char* description;  // the paragraphs between the usage line and the options
    const char* epilogue;     // after the options: exit status, an example
    std::span<const Option> options;
};

// A parsed command line. Where it is `finished`, the help, the version or a usage error has
// been written already, and the program exits with `status()`.
class CommandLine {
public:
    bool finished() const { return finished_; }
    int status() const { return status_; }

    bool given(char key) const;
    // The value of an option that takes one; empty when it was not given.
    const std::string& value(char key) const;
    const std::vector<std::string>& operands() const { return operands_; }

private:
    friend CommandLine parse_command_line(const ProgramText&, int, char**);
    bool finished_ = false;
    int status_ = 0;
    std::vector<std::pair<char, std::string>> given_;
    std::vector<std::string> operands_;
};

// Parses the options after argv[0]. -h/--help and -V/--version are added to every table (and
// /? on Windows). An option that takes a value may be given once.
CommandLine parse_command_line(const ProgramText& program, int argc, char** argv);

// The help text: usage line, description, one line per option, epilogue, where to report bugs.
std::string help_text(const ProgramText& program);

// "NAME: MESSAGE", then "Try 'NAME --help' for more information.", on standard error; with an
// empty MESSAGE the second line alone (getopt_long has said what was wrong). Gives 2.
int usage_error(const ProgramText& program, std::string_view message);

}  // namespace wotd
