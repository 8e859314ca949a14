# Cross-builds the programs for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64,
# its POSIX-threads compilers, whose C++ runtime has std::mutex, which GoogleTest needs, built
# from the source of Debian's googletest package), and runs what is built (the tests) under
# wine. To build, and to make wotd-VERSION-win64.zip (the programs, the list, the licence and
# a short README.txt):
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#   cmake --build build-win -j
#   (cd build-win && cpack -G ZIP)
# With -DWOTD_LINUX_BUILD=DIR (a native build), ctest also holds the programs to it under
# wine (tests/windows_end_to_end.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
find_program(WINE_PROGRAM wine)
if(WINE_PROGRAM)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE_PROGRAM})
endif()
