/*
 * Carries a companion program from its arguments to its output: it runs the program, opens and
 * reads the input in chunks, looks at what stands where the output will go, and writes the result.
 * Failures end in one line on standard error and exit status 1, which callers can return directly.
 * An ExistingOutput filled in before the write holds the old file open, and its checked part,
 * handed on to write_file, limits the replacement to that file.
 */
#include "companion.h"

#include <cerrno>
#include <memory>
#include <new>

#include "message.h"
#include "output_file.h"
#include "text_columns.h"

namespace wotd {

int fail(const ProgramText& program, const std::string& message) {
    write_all(standard_error, std::string(program.name) + ": " + message + "\n");
    return 1;
}

namespace {

// A message the core gives in pieces, as one line.
int say(const ProgramText& program, std::span<const std::string_view> parts) {
    // The pieces are joined first so that fail writes the message in a single call.
    std::string message;
    for (const std::string_view part : parts) message += part;
    return fail(program, message);
}

}  // namespace

int cannot_read_list(const ProgramText& program, const MeasuredList& list, int error) {
    return say(program, cannot_read_list(list_label(list), error_text(error)));
}

int cannot_read_list(const ProgramText& program, std::string_view label, int error) {
    return say(program, cannot_read_list({label}, error_text(error)));
}

int holds_no_words(const ProgramText& program, const MeasuredList& list) {
    return say(program, wotd::holds_no_words(list_label(list)));
}

int holds_no_words(const ProgramText& program, std::string_view label) {
    return say(program, wotd::holds_no_words({label}));
}

int write_output(const ProgramText& program, std::string_view text) {
    const int error = write_all(raw_standard_output(), text);
    return error == 0 ? 0 : fail(program, std::string("cannot write: ") + error_text(error));
}

int run_companion(const ProgramText& program, int (*run)(int, char**), int argc, char** argv) {
    try {
        // Inside the try, so that a std::bad_alloc from converting the arguments is reported as
        // well. Other exceptions pass through.
        utf8_arguments(argc, argv);
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        return fail(program, "out of memory");
    }
}

// Reports nothing itself: the caller must look at error before reading, and has the label ready
// for its message.
Input open_input(const char* name) {
    Input input;
    if (std::string_view(name) == "-") {
        input.is_standard_input = true;
        input.label = "(standard input)";
        input.file = raw_standard_input();
        return input;
    }
    input.label = quoted(name);
    input.error = open_to_read_through(name, input.file);
    return input;
}

int write_file(const ProgramText& program, const std::string& name, std::string_view bytes,
               CheckedOutput* checked) {
    const OutputFailure failure = write_output_file(name.c_str(), bytes, checked);
    if (failure.error == 0) return 0;
    // Tested before the general case, since the error set with it is EEXIST, whose text would not
    // explain what happened.
    if (failure.changed)
        return fail(program, "did not write " + quoted(name) +
                                 ": another file took its place after it was looked at");
    // The new contents are already in place here, so "cannot write" would be untrue.
    if (failure.replaced)
        return fail(program, "replaced " + quoted(name) + ", but could not sync its directory: " +
                                 error_text(failure.error));
    const std::string step = failure.step.empty() ? "" : failure.step + ": ";
    return fail(program, "cannot write " + quoted(name) + ": " + step + error_text(failure.error));
}

ExistingOutput existing_output(const char* name, File input) {
    ExistingOutput there;
    const OutputTarget target = output_target(name);
    if (target.error != 0) {
        there.error = target.error;
        return there;
    }
    // Into a descriptor, the output is appended to what it leads to, which must not be the input.
    if (target.descriptor >= 0) {
        // checked stays empty on this path, so a later write_file appends to the descriptor
        // without comparing anything.
        there.is_input = same_file(target.descriptor, input);
        return there;
    }
    File file = -1;
    if (const int error = open_read_only(target.path.c_str(), file); error != 0) {
        // A name not taken (or a dangling link) is created; for any other failure to look at it,
        // what stands there is unknown, and must not be replaced unseen.
        if (error != ENOENT) there.error = error;
        there.checked.absent = error == ENOENT;
        return there;
    }
    std::int64_t size = 0;
    // Only success matters here, as it marks a regular file; the size itself is not used.
    if (file_size(file, size) == 0) {
        there.regular = true;
        there.is_input = same_file(file, input);
        std::string head(first_bytes_looked_at, '\0');
        std::size_t got = 0;
        // A failed read still leaves regular set and the file held, so callers must test error
        // before relying on first_bytes.
        there.error =
            read_at(file, 0, {reinterpret_cast<unsigned char*>(head.data()), head.size()}, got);
        // A file of 10 bytes sets got to 10, and the 65,536-byte buffer is cut to those 10.
        head.resize(got);
        there.first_bytes = std::move(head);
        // From here the returned value owns the open file, and its destructor closes it.
        there.checked.held = file;  // what a write is to replace, and nothing else
        return there;
    }
    close_file(file);
    return there;
}

ExistingOutput::ExistingOutput(ExistingOutput&& other) noexcept
    : regular(other.regular),
      is_input(other.is_input),
      first_bytes(std::move(other.first_bytes)),
      error(other.error),
      checked(other.checked) {
    // The source gives up the file; otherwise both destructors would close the same one.
    other.checked.held = -1;
}

ExistingOutput& ExistingOutput::operator=(ExistingOutput&& other) noexcept {
    if (this != &other) {
        // The file held so far is closed before its handle is overwritten, or it would stay open.
        // Without the self-assignment test, this would close the very file being kept.
        if (checked.held >= 0) close_file(checked.held);
        regular = other.regular;
        is_input = other.is_input;
        first_bytes = std::move(other.first_bytes);
        error = other.error;
        checked = other.checked;
        other.checked.held = -1;
    }
    return *this;
}

ExistingOutput::~ExistingOutput() {
    if (checked.held >= 0) close_file(checked.held);
}

bool appends_to_input(const char* output, File input) {
    if (!output) return same_file(standard_output, input);
    const OutputTarget target = output_target(output);
    // A name that cannot be followed leaves descriptor at -1 and so gives false; the error is left
    // for the write to report.
    return target.descriptor >= 0 && same_file(target.descriptor, input);
}

int read_through(const Input& input,
                 const std::function<bool(std::span<const unsigned char>)>& take) {
    constexpr std::size_t chunk_size = std::size_t{1} << 17;
    // The buffer is freed on every way out, including an exception thrown by take.
    const std::unique_ptr<unsigned char, decltype(&free_read_buffer)> chunk(
        allocate_read_buffer(chunk_size), &free_read_buffer);
    if (!chunk) throw std::bad_alloc();
    for (;;) {
        std::size_t got = 0;
        if (const int error = read_next(input.file, {chunk.get(), chunk_size}, got); error != 0)
            return error;
        // An empty read is the end of the input. Stopping early gives 0 too, so a caller that
        // needs to tell them apart must record it in take.
        if (got == 0 || !take({chunk.get(), got})) return 0;
    }
}

void close_input(const Input& input) {
    // After a failed open there is nothing to close, and standard input is left open. The Input is
    // not marked as closed, so call this once.
    if (!input.is_standard_input && input.error == 0) close_file(input.file);
}

}  // namespace wotd
