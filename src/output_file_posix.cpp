#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include "output_file.h"

namespace wotd {

namespace {

// Interrupts, terminations and hang-ups wait while the file is replaced, so that none leaves
// a temporary file behind; they take effect once it is done.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, signal);
        sigprocmask(SIG_BLOCK, &held, &before_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_{};
};

std::string directory_of(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The path a name leads to through any symbolic links, or the errno of a link that cannot be
// read (or of a loop of them).
int follow_links(const char* name, std::string& path) {
    path = name;
    for (int links = 0; links < 40; ++links) {
        char target[4096];
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        if (length < 0) return errno == EINVAL || errno == ENOENT ? 0 : errno;
        if (static_cast<std::size_t>(length) == sizeof target) return ENAMETOOLONG;
        const std::string link(target, static_cast<std::size_t>(length));
        path = link.front() == '/' ? link : directory_of(path) + "/" + link;
    }
    return ELOOP;
}

OutputFailure failed(const char* step) { return {errno, step}; }

// The descriptor that /dev/stdout, /dev/stderr, /dev/fd/N or /proc/self/fd/N stands for, or -1.
// Followed as links, they would lead to the file the shell opened, which would then be
// replaced, not appended to, and a pipe's would lead nowhere that can be written beside.
int descriptor_named(std::string_view name) {
    if (name == "/dev/stdin") return standard_input;
    if (name == "/dev/stdout") return standard_output;
    if (name == "/dev/stderr") return standard_error;
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (!name.starts_with(folder)) continue;
        const std::string_view digits = name.substr(folder.size());
        if (digits.empty() || digits.size() > 9) return -1;
        int number = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9') return -1;
            number = number * 10 + (c - '0');
        }
        return number;
    }
    return -1;
}

// Into a device or a FIFO, which is what it is there for.
OutputFailure write_through(const std::string& path, std::string_view bytes) {
    const int file = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (file < 0) return failed("opening it");
    const int error = write_all(file, bytes);
    if (close(file) != 0 && error == 0) return failed("closing it");
    return {error, error == 0 ? "" : "writing"};
}

// A new file in `directory` that has no name yet, where the file system allows; else one
// named .wotd-XXXXXX. `temporary` is then its name, to remove it by on failure.
int create_temporary(const std::string& directory, std::string& temporary) {
    temporary.clear();
    const int unnamed = open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (unnamed >= 0) return unnamed;
    temporary = directory + "/.wotd-XXXXXX";
    return mkostemp(temporary.data(), O_CLOEXEC);
}

// Gives the unnamed file a name beside the one it is to replace, from which it is renamed.
int name_temporary(int file, const std::string& directory, std::string& temporary) {
    const std::string by_descriptor = "/proc/self/fd/" + std::to_string(file);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary =
            directory + "/.wotd-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        if (linkat(AT_FDCWD, by_descriptor.c_str(), AT_FDCWD, temporary.c_str(),
                   AT_SYMLINK_FOLLOW) == 0)
            return 0;
        if (errno != EEXIST) break;
    }
    const int error = errno;
    temporary.clear();
    return error;
}

OutputFailure replace(const std::string& path, const struct stat* existing,
                      std::string_view bytes) {
    const std::string directory = directory_of(path);
    mode_t mode = 0;
    if (existing) {
        mode = existing->st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }

    const SignalsHeld held;
    std::string temporary;
    const int file = create_temporary(directory, temporary);
    if (file < 0) return {errno, "cannot create a temporary file in \"" + directory + "\""};
    // Each step in turn, up to the first that fails.
    OutputFailure failure;
    if (const int error = write_all(file, bytes); error != 0) failure = {error, "writing"};
    const auto step = [&failure](const char* what, auto&& call) {
        if (failure.error == 0 && call() != 0) failure = failed(what);
    };
    // The owner and group first: changing them may clear the mode's set-ID bits. Only root
    // may give a file away; where the process may not, the file is the writer's, as `sed -i`
    // leaves it.
    step("keeping its owner", [&] {
        const bool kept = !existing || fchown(file, existing->st_uid, existing->st_gid) == 0;
        return kept || errno == EPERM ? 0 : -1;
    });
    step("keeping its mode", [&] { return fchmod(file, mode); });
    step("flushing it to the disk", [&] { return fsync(file); });
    if (failure.error == 0 && temporary.empty()) {
        if (const int error = name_temporary(file, directory, temporary); error != 0)
            failure = {error, "naming the new file in \"" + directory + "\""};
    }
    if (close(file) != 0 && failure.error == 0) failure = failed("closing it");
    step("renaming it into place", [&] { return rename(temporary.c_str(), path.c_str()); });
    if (failure.error != 0) {
        if (!temporary.empty()) unlink(temporary.c_str());
        return failure;
    }
    // The new name lasts only once the directory that holds it is on the disk too. The file is
    // replaced already, whatever this gives, and a failure says so.
    const int folder = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return {errno, "", true};
    if (fsync(folder) != 0 && errno != EINVAL) failure = {errno, "", true};
    close(folder);
    return failure;
}

}  // namespace

OutputFailure write_output_file(const char* name, std::string_view bytes) {
    if (const int descriptor = descriptor_named(name); descriptor >= 0)
        return {write_all(descriptor, bytes), ""};
    std::string path;
    if (const int error = follow_links(name, path); error != 0)
        return {error, "following the link"};
    struct stat existing {};
    if (stat(path.c_str(), &existing) != 0) {
        if (errno != ENOENT) return failed("");
        return replace(path, nullptr, bytes);
    }
    if (S_ISDIR(existing.st_mode)) return {EISDIR, ""};
    if (!S_ISREG(existing.st_mode)) return write_through(path, bytes);
    return replace(path, &existing, bytes);
}

bool names_open_descriptor(const char* name) { return descriptor_named(name) >= 0; }

bool same_file(File a, File b) {
    struct stat first {
    }, second{};
    return fstat(a, &first) == 0 && fstat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

}  // namespace wotd
