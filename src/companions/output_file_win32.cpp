#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "output_file.h"
#include "platform_win32.h"
#include "text_columns.h"

namespace wotd {

namespace {

// The folder part of a name, with its separator; empty for a name in the current folder.
std::wstring folder_of(const std::wstring& name) {
    const std::size_t end = name.find_last_of(L"\\/:");
    return end == std::wstring::npos ? std::wstring() : name.substr(0, end + 1);
}

// A new file beside OUTPUT, named .wotd-PID-N: the first such name not taken, so that one
// left behind by a run that was killed never stands in the way.
int create_temporary(const std::wstring& folder, std::wstring& temporary) {
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        temporary = folder + L".wotd-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                    std::to_wstring(attempt);
        const int file =
            _wopen(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                   _S_IREAD | _S_IWRITE);
        if (file >= 0 || errno != EEXIST) return file;
    }
    return -1;
}

// Writes into the named file where it is a device (NUL, CON, a COM port, \\.\NUL), a pipe or
// a console, however it is named, as it stands; false, and nothing written, where it is a file
// on a disk, or cannot be opened so, which is then replaced.
bool written_into_device(const std::wstring& target, std::string_view bytes,
                         OutputFailure& failure) {
    const HANDLE device =
        CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (device == INVALID_HANDLE_VALUE) return false;
    if (GetFileType(device) == FILE_TYPE_DISK) {
        CloseHandle(device);
        return false;
    }
    failure = {};
    while (!bytes.empty() && failure.error == 0) {
        DWORD wrote = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
        if (!WriteFile(device, bytes.data(), chunk, &wrote, nullptr))
            failure = {errno_of(GetLastError()), "writing"};
        else if (wrote == 0)
            failure = {EIO, "writing"};  // a write that takes nothing would never end
        bytes.remove_prefix(wrote);
    }
    if (!CloseHandle(device) && failure.error == 0)
        failure = {errno_of(GetLastError()), "closing it"};
    return true;
}

}  // namespace

namespace {

// No file has an empty name; a name that ends in a slash names a folder, and is refused where
// there is none, rather than create or replace the file without the slash.
int unusable_name(const char* name) {
    const std::string_view spelt(name);
    if (spelt.empty()) return ENOENT;
    if (spelt.ends_with('/') || spelt.ends_with('\\')) {
        const DWORD attributes = GetFileAttributesW(wide_name(name).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            return ENOTDIR;
    }
    return 0;
}

}  // namespace

OutputFailure write_output_file(const char* name, std::string_view bytes, CheckedOutput* checked) {
    if (const int error = unusable_name(name); error != 0) return {error, ""};
    const std::wstring target = wide_name(name);
    const bool to_check = checked && (checked->held >= 0 || checked->absent);
    if (!to_check)
        if (OutputFailure failure; written_into_device(target, bytes, failure)) return failure;
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return {EISDIR, ""};
    if (to_check) {
        // What stands there now, against what was checked: the same file, or still nothing.
        bool as_checked = !exists;
        if (checked->held >= 0) {
            File now = -1;
            as_checked = exists && open_read_only(name, now) == 0 && same_file(now, checked->held);
            if (now >= 0) close_file(now);
            close_file(checked->held);
            checked->held = -1;
        }
        if (!as_checked) return {EEXIST, "", false, true};
    }

    std::wstring temporary;
    const int file = create_temporary(folder_of(target), temporary);
    if (file < 0) {
        const std::string folder = utf8_name(folder_of(target).c_str());
        return {errno,
                "cannot create a temporary file in " + quoted(folder.empty() ? "." : folder)};
    }
    OutputFailure failure;
    if (const int error = write_all(file, bytes); error != 0) failure = {error, "writing"};
    if (failure.error == 0 && _commit(file) != 0) failure = {errno, "flushing it to the disk"};
    if (_close(file) != 0 && failure.error == 0) failure = {errno, "closing it"};

    // A file that was there keeps its attributes (read-only among them), as it keeps its mode
    // elsewhere. A read-only file cannot be replaced: it is made writable for the rename alone.
    const auto step = [&failure](const char* what, BOOL done) {
        if (!done) failure = {errno_of(GetLastError()), what};
    };
    constexpr DWORD settable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                               FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                               FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD kept = attributes & settable;
    if (exists && failure.error == 0)
        step("keeping its attributes",
             SetFileAttributesW(temporary.c_str(), kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL));
    const bool read_only = exists && (attributes & FILE_ATTRIBUTE_READONLY);
    if (read_only && failure.error == 0)
        step("making it writable for the rename",
             SetFileAttributesW(target.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY));
    if (failure.error == 0) {
        step("renaming it into place",
             MoveFileExW(temporary.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
        if (failure.error != 0 && read_only) SetFileAttributesW(target.c_str(), attributes);
    }
    if (failure.error != 0) {
        SetFileAttributesW(temporary.c_str(), FILE_ATTRIBUTE_NORMAL);
        _wunlink(temporary.c_str());
    }
    return failure;
}

namespace {

// A file's identity: its volume and its number there. Wine gives a handle that wraps a Unix
// descriptor (standard output redirected by a POSIX shell) its number but no volume (0), and
// no answer to the older call at all.
struct Identity {
    bool known = false;
    ULONGLONG volume = 0;
    FILE_ID_128 number{};
};

Identity identity_of(File file) {
    Identity identity;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file));
    if (handle == INVALID_HANDLE_VALUE) return identity;
    FILE_ID_INFO id{};
    if (GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id)) {
        identity = {true, id.VolumeSerialNumber, id.FileId};
        return identity;
    }
    // Before Windows 8, and on file systems without 128-bit numbers.
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) return identity;
    identity.known = true;
    identity.volume = info.dwVolumeSerialNumber;
    const ULONGLONG index = (ULONGLONG{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    std::memcpy(identity.number.Identifier, &index, sizeof index);
    return identity;
}

}  // namespace

OutputTarget output_target(const char* name) {
    if (const int error = unusable_name(name); error != 0) return {error, -1, {}};
    return {0, -1, name};
}

bool same_file(File a, File b) {
    const Identity first = identity_of(a), second = identity_of(b);
    return first.known && second.known &&
           std::memcmp(first.number.Identifier, second.number.Identifier,
                       sizeof first.number.Identifier) == 0 &&
           (first.volume == second.volume || first.volume == 0 || second.volume == 0);
}

}  // namespace wotd
