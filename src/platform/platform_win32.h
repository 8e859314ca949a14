// What the two Windows units share: file names held as UTF-8 in the programs, as UTF-16 for
// the system's wide-character calls (the ANSI ones cannot name every file), and the system's
// error codes in the C library's terms.
#pragma once

#include <windows.h>

#include <string>

namespace wotd {

// The name for a wide-character call. A name that is not UTF-8 is taken in the ANSI code page.
std::wstring wide_name(const char* utf8);

// A wide-character name as the programs hold it.
std::string utf8_name(const wchar_t* wide);

// The errno value for a Windows error code, as the C runtime maps its own calls' failures.
int errno_of(DWORD error);

}  // namespace wotd
