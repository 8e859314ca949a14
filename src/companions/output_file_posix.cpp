#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "output_file.h"
#include "text_columns.h"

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

bool all_digits(std::string_view text) {
    return !text.empty() && text.size() <= 9 &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The descriptor a directory's entry stands for, where the directory is this process's own
// /proc/PID/fd or /proc/PID/task/TID/fd; else -1. Followed as links, these lead to the file
// the shell opened, which would then be replaced rather than appended to, and a pipe's lead
// nowhere that can be written beside.
int own_descriptor(std::string_view directory, std::string_view entry) {
    const std::string own = "/proc/" + std::to_string(getpid());
    if (!all_digits(entry) || !directory.starts_with(own)) return -1;
    std::string_view rest = directory.substr(own.size());
    if (rest.starts_with("/task/")) {
        rest.remove_prefix(6);
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos || !all_digits(rest.substr(0, slash))) return -1;
        rest.remove_prefix(slash);
    }
    if (rest != "/fd") return -1;
    int number = 0;
    for (const char digit : entry) number = number * 10 + (digit - '0');
    return number;
}

// Appends the name's parts to `parts`, last part first, to be taken from the back.
void push_parts(std::string_view name, std::vector<std::string>& parts) {
    std::vector<std::string> in_order;
    for (std::size_t at = 0; at <= name.size();) {
        const std::size_t slash = std::min(name.find('/', at), name.size());
        if (const std::string_view part = name.substr(at, slash - at); !part.empty() && part != ".")
            in_order.emplace_back(part);
        at = slash + 1;
    }
    parts.insert(parts.end(), in_order.rbegin(), in_order.rend());
}

OutputFailure failed(const char* step) { return {errno, step}; }

// No file has an empty name; a name that ends in a slash names a directory, as the shell and
// cp take it, and is refused where there is none, rather than create or replace the file
// without the slash.
int unusable_name(const char* name) {
    if (name[0] == '\0') return ENOENT;
    if (std::string_view(name).ends_with('/')) {
        struct stat entry {};
        if (stat(name, &entry) != 0) return errno == ENOENT ? ENOTDIR : errno;
    }
    return 0;
}

// The current directory's path, however deep: getcwd into room that grows until it fits.
int current_directory(std::string& path) {
    for (std::size_t room = 4096;; room *= 2) {
        path.resize(room);
        if (getcwd(path.data(), room)) {
            path.resize(std::strlen(path.c_str()));
            return 0;
        }
        if (errno != ERANGE || room > (std::size_t{1} << 24)) return errno;
    }
}

}  // namespace

OutputTarget output_target(const char* name) {
    if (const int error = unusable_name(name); error != 0) return {error, -1, {}};
    // The path so far, from the root, with no link, "." or ".." left in it; a relative name
    // starts from the current directory, and is given back relative to it where it stays in it.
    std::string path, here;
    if (name[0] != '/') {
        if (const int error = current_directory(here); error != 0) return {error, -1, {}};
        if (here == "/") here.clear();
        path = here;
    }
    // A path within the current directory is looked at relative to it, which holds however
    // deep the directory lies.
    const auto within_here = [&](std::string path) {
        if (name[0] != '/' && path.starts_with(here + "/")) path.erase(0, here.size() + 1);
        return path;
    };
    const auto found = [&](const std::string& path) -> OutputTarget {
        const std::string there = within_here(path);
        return {0, -1, there.empty() ? "/" : there};
    };
    std::vector<std::string> parts;
    push_parts(name, parts);
    for (int links = 0; !parts.empty();) {
        const std::string part = std::move(parts.back());
        parts.pop_back();
        if (part == "..") {
            path.resize(std::min(path.rfind('/'), path.size()));
            continue;
        }
        if (const int descriptor = own_descriptor(path, part); descriptor >= 0) {
            if (!parts.empty()) return {ENOTDIR, -1, {}};
            return {0, descriptor, {}};
        }
        const std::string next = path + "/" + part;
        struct stat entry {};
        const std::string looked_at = within_here(next);
        if (lstat(looked_at.c_str(), &entry) != 0) {
            if (errno != ENOENT) return {errno, -1, {}};
            // A name not taken yet is created; where its directory is missing, writing says so.
            std::string rest = next;
            for (auto part = parts.rbegin(); part != parts.rend(); ++part) rest += "/" + *part;
            return found(rest);
        }
        if (!S_ISLNK(entry.st_mode)) {
            path = next;
            continue;
        }
        if (++links > 40) return {ELOOP, -1, {}};
        char link[4096];
        const ssize_t length = readlink(looked_at.c_str(), link, sizeof link);
        if (length < 0) return {errno, -1, {}};
        if (static_cast<std::size_t>(length) == sizeof link) return {ENAMETOOLONG, -1, {}};
        const std::string_view points_to(link, static_cast<std::size_t>(length));
        if (points_to.starts_with('/')) path.clear();
        push_parts(points_to, parts);
    }
    return found(path);
}

namespace {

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

// Renames the new file over `path`, where what stands there is still what was checked: gives
// 0, an errno, or -1 where it is not. The file put aside by a swap is removed, or swapped back.
int rename_checked(const std::string& temporary, const std::string& path, CheckedOutput& checked) {
    const auto still_held = [&](const std::string& name) {
        const int file = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        const bool same = file >= 0 && same_file(file, checked.held);
        if (file >= 0) close(file);
        return same;
    };
    const unsigned how = checked.held >= 0 ? RENAME_EXCHANGE : RENAME_NOREPLACE;
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), how) == 0) {
        if (how == RENAME_NOREPLACE || still_held(temporary)) {
            if (how == RENAME_EXCHANGE) unlink(temporary.c_str());  // the file replaced
            return 0;
        }
        renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE);
        return -1;
    }
    if (errno == EEXIST || (errno == ENOENT && how == RENAME_EXCHANGE)) return -1;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system that cannot swap or refuse: a look, then the rename.
    struct stat entry {};
    const bool as_checked =
        checked.held >= 0 ? still_held(path) : lstat(path.c_str(), &entry) != 0 && errno == ENOENT;
    if (!as_checked) return -1;
    return rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
}

OutputFailure replace(const std::string& path, const struct stat* existing, std::string_view bytes,
                      CheckedOutput* checked) {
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
    if (file < 0) return {errno, "cannot create a temporary file in " + quoted(directory)};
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
            failure = {error, "naming the new file in " + quoted(directory)};
    }
    if (close(file) != 0 && failure.error == 0) failure = failed("closing it");
    if (failure.error == 0 && checked) {
        if (const int result = rename_checked(temporary, path, *checked); result == -1)
            failure = {EEXIST, "", false, true};
        else if (result != 0)
            failure = {result, "renaming it into place"};
    } else {
        step("renaming it into place", [&] { return rename(temporary.c_str(), path.c_str()); });
    }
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

OutputFailure write_output_file(const char* name, std::string_view bytes, CheckedOutput* checked) {
    if (const int error = unusable_name(name); error != 0) return {error, ""};
    const OutputTarget target = output_target(name);
    if (target.error != 0) return {target.error, "following its name"};
    // Where something was checked, only what it was is written over.
    const bool to_check = checked && (checked->held >= 0 || checked->absent);
    const OutputFailure changed{EEXIST, "", false, true};
    if (target.descriptor >= 0) {
        if (to_check) return changed;
        return {write_all(target.descriptor, bytes), ""};
    }
    struct stat existing {};
    if (stat(target.path.c_str(), &existing) != 0) {
        if (errno != ENOENT) return failed("");
        if (to_check && !checked->absent) return changed;
        return replace(target.path, nullptr, bytes, to_check ? checked : nullptr);
    }
    if (S_ISDIR(existing.st_mode)) return {EISDIR, ""};
    if (!S_ISREG(existing.st_mode)) {
        if (to_check) return changed;
        return write_through(target.path, bytes);
    }
    if (to_check && checked->held < 0) return changed;
    return replace(target.path, &existing, bytes, to_check ? checked : nullptr);
}

bool same_file(File a, File b) {
    struct stat first {
    }, second{};
    return fstat(a, &first) == 0 && fstat(b, &second) == 0 && S_ISREG(first.st_mode) &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace wotd
