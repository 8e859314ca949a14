/*
 * Writes the bytes to a new file beside the target, flushes and closes it, then moves it over the
 * target's name, so a failure before the move leaves the old contents untouched. The first failure
 * is the one reported. A separate check compares two open descriptors by file identity.
 */
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <string>

#include "output_file.h"

namespace wotd {

OutputFailure write_output_file(const char* name, std::string_view bytes) {
    struct _stati64 existing {};
    if (_stati64(name, &existing) == 0 && (existing.st_mode & _S_IFMT) == _S_IFDIR)
        return {EISDIR, ""};
    // For `out.txt` in process 1234 this is `out.txt.tmp-1234`: the same directory, so the move
    // needs no copy between volumes.
    const std::string temporary =
        std::string(name) + ".tmp-" + std::to_string(GetCurrentProcessId());
    const int file =
        _open(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    // Returns without unlinking: under _O_EXCL, a file already of that name is not ours.
    if (file < 0) return {errno, "cannot create the temporary file \"" + temporary + "\""};
    OutputFailure failure;
    if (const int error = write_all(file, bytes); error != 0) failure = {error, "writing"};
    if (failure.error == 0 && _commit(file) != 0) failure = {errno, "flushing it to the disk"};
    if (_close(file) != 0 && failure.error == 0) failure = {errno, "closing it"};
    // MoveFileExA leaves errno unset, so EACCES stands for whatever stopped it.
    if (failure.error == 0 &&
        !MoveFileExA(temporary.c_str(), name, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        failure = {EACCES, "renaming it into place"};
    if (failure.error != 0) _unlink(temporary.c_str());
    return failure;
}

bool same_file(File a, File b) {
    BY_HANDLE_FILE_INFORMATION first{}, second{};
    const auto info = [](File file, BY_HANDLE_FILE_INFORMATION& into) {
        const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file));
        return handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &into);
    };
    // A failed query on either descriptor gives false.
    return info(a, first) && info(b, second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

}  // namespace wotd
