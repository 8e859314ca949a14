/*
 * Parses a companion's command line with getopt_long and writes its help, version and usage
 * messages. One table, the program's options followed by help and version, feeds both the parser
 * and the help text, so the two agree. parse_command_line either collects options and operands for
 * the caller or, once something has been written for the user, returns a finished line with its
 * exit status. getopt_long works on global state and on argv itself, so a scan must not overlap
 * with another.
 */
#include "command_line.h"

#include <getopt.h>

#include <algorithm>

#include "platform.h"

namespace wotd {

namespace {

constexpr Option help_option{"help", 'h', true, nullptr, "show this help and exit"};
constexpr Option version_option{"version", 'V', true, nullptr, "show the version and exit"};

std::vector<Option> all_options(const ProgramText& program) {
    std::vector<Option> options(program.options.begin(), program.options.end());
    options.push_back(help_option);
    options.push_back(version_option);
    return options;
}

std::string version_text(const ProgramText& program) {
    return std::string(program.name) + " (wotd) " + WOTD_VERSION +
           "\n"
           "Copyright (c) 2026 wotd maintainers\n"
           "Licence: MIT. This is free software: you are free to change and share it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

// "  -o, --output=FILE" or "      --tsv".
std::string option_column(const Option& option) {
    // Both starts are six characters wide, so the long names line up whether or not there is a
    // short form.
    std::string column = option.short_form ? std::string("  -") + option.key + ", " : "      ";
    column += std::string("--") + option.name;
    if (option.value_name) column += std::string("=") + option.value_name;
    return column;
}

int write_text(const ProgramText& program, const std::string& text) {
    const int error = write_all(standard_output, text);
    if (error == 0) return 0;
    write_all(standard_error,
              std::string(program.name) + ": cannot write: " + error_text(error) + "\n");
    return 1;
}

}  // namespace

bool CommandLine::given(char key) const {
    return std::any_of(given_.begin(), given_.end(),
                       [key](const auto& g) { return g.first == key; });
}

const std::string& CommandLine::value(char key) const {
    // The empty string is static because a reference to it is returned and must outlive the call.
    // An option that takes no value also yields an empty string, so given is what tells whether it
    // was there.
    static const std::string none;
    for (const auto& [k, value] : given_)
        if (k == key) return value;
    return none;
}

std::string help_text(const ProgramText& program) {
    const std::vector<Option> options = all_options(program);
    std::size_t width = 0;
    // The widest column must be known before the first line is laid out.
    for (const Option& option : options) width = std::max(width, option_column(option).size());
    std::string text = std::string("Usage: ") + program.name + " " + program.synopsis + "\n" +
                       program.description + "\nOptions:\n";
    for (const Option& option : options) {
        const std::string column = option_column(option);
        // The widest option gets two spaces and the others more. In wotd-balance the widest is
        // `-o, --output=OUTPUT` at 21 characters with its indent, so `-n, --dry-run`, at 15, gets
        // 8.
        text += column + std::string(width + 2 - column.size(), ' ') + option.help + "\n";
    }
    text += '\n';
    text += program.epilogue;
    // Only where the project has an address to give (see CMakeLists.txt).
    if (const std::string_view reports = WOTD_BUG_REPORTS; !reports.empty()) {
        text += "\nReport bugs to: <";
        text += reports;
        text += ">\n";
    }
    return text;
}

int usage_error(const ProgramText& program, std::string_view message) {
    const std::string name = program.name;
    std::string text = message.empty() ? "" : name + ": " + std::string(message) + "\n";
    write_all(standard_error, text + "Try '" + name + " --help' for more information.\n");
    return 2;
}

CommandLine parse_command_line(const ProgramText& program, int argc, char** argv) {
    CommandLine line;
    const auto finish = [&line](int status) {
        line.finished_ = true;
        line.status_ = status;
        return line;
    };
    const std::vector<Option> options = all_options(program);
    std::string short_options;  // no leading '+': options may follow operands, as in GNU tools
    std::vector<option> long_options;
    for (const Option& o : options) {
        // A colon tells getopt_long that the letter before it takes a value. The table of
        // wotd-balance gives "o:nhV", without `p`, which has no short form.
        if (o.short_form) short_options += std::string(1, o.key) + (o.value_name ? ":" : "");
        // With a null flag pointer getopt_long returns the last field, so long and short forms
        // arrive as the same key. The cast keeps that key from being negative and mistaken for the
        // -1 that ends the scan.
        long_options.push_back({o.name, o.value_name ? required_argument : no_argument, nullptr,
                                static_cast<unsigned char>(o.key)});
    }
    // getopt_long finds the end of the table by this entry of zeros.
    long_options.push_back({nullptr, 0, nullptr, 0});

    // This runs before getopt_long, which would take such a switch for an operand, and it looks at
    // each argument wherever it stands.
    for (int i = 1; i < argc; ++i)
        if (is_system_help_switch(argv[i])) return finish(write_text(program, help_text(program)));

    // getopt_long reports a bad option itself, naming the program by argv[0]: it must say the
    // program's name alone, not the path it was run by.
    char* const invoked_as = argc > 0 ? argv[0] : nullptr;
    std::string name = program.name;
    // argv[0] points into the local `name` during the scan, so it has to be put back before this
    // function returns.
    if (argc > 0) argv[0] = name.data();
    char* const runtime_name = name_program_for_getopt(name.data());
    optind = 0;  // a fresh scan, also where an earlier one was left half done
    opterr = 1;
    int status = -1;
    // A negative status means that nothing has ended the scan yet; help, version and errors set it
    // to 0 or more.
    while (status < 0) {
        const int key =
            getopt_long(argc, argv, short_options.c_str(), long_options.data(), nullptr);
        if (key == -1) break;
        // For a bad option getopt_long returns '?', which is not in the table, so it ends up as
        // not found. No option may therefore use '?' as its key.
        const auto found = std::find_if(options.begin(), options.end(), [key](const Option& o) {
            return static_cast<unsigned char>(o.key) == key;
        });
        if (found == options.end())
            status = usage_error(program, {});
        else if (found->key == 'h')
            status = write_text(program, help_text(program));
        else if (found->key == 'V')
            status = write_text(program, version_text(program));
        else if (found->value_name && line.given(found->key))
            status = usage_error(program,
                                 std::string("option '--") + found->name + "' may be given once");
        else
            line.given_.emplace_back(found->key, found->value_name ? optarg : "");
    }
    // getopt_long has moved the operands behind the options, so they run from optind to the end,
    // in the order they were typed.
    for (int i = optind; status < 0 && i < argc; ++i) line.operands_.emplace_back(argv[i]);
    // The names are restored before the status is looked at, so a failed scan puts them back too.
    if (argc > 0) argv[0] = invoked_as;
    restore_program_name(runtime_name);
    if (status >= 0) return finish(status);
    return line;
}

}  // namespace wotd
