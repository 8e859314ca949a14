# Builds for another Linux machine with clang and Debian's cross C and C++ libraries and
# binutils, and runs what is built under qemu-user. Included by the toolchain file of each
# machine, which sets WOTD_CROSS_TRIPLE, CMAKE_SYSTEM_PROCESSOR and WOTD_CROSS_QEMU first, and
# whose opening says which packages it needs.
#
# Debian's own cross compilers (g++-TRIPLE) would do too, but installing one removes
# g++-multilib (both own /usr/include/asm), which the 32-bit x86 build needs; the libraries and
# binutils alone conflict with nothing. GoogleTest is built from the source of Debian's
# googletest package. To build, and to run a program so built:
#   cmake -S . -B build-MACHINE -DCMAKE_TOOLCHAIN_FILE=cmake/linux-MACHINE.cmake
#   cmake --build build-MACHINE -j
#   qemu-MACHINE -L /usr/TRIPLE build-MACHINE/wotd
# ctest runs the unit tests under qemu; tests/cross_check.sh holds such a build to the native
# one byte for byte, and tests/imports_test.sh WOTD TRIPLE- holds what it imports.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER clang)
set(CMAKE_C_COMPILER_TARGET ${WOTD_CROSS_TRIPLE})
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET ${WOTD_CROSS_TRIPLE})
# The target's binutils, which clang also links with: the host's cannot read its objects.
set(CMAKE_AR /usr/bin/${WOTD_CROSS_TRIPLE}-ar)
set(CMAKE_RANLIB /usr/bin/${WOTD_CROSS_TRIPLE}-ranlib)
set(CMAKE_OBJCOPY /usr/bin/${WOTD_CROSS_TRIPLE}-objcopy)
set(CMAKE_STRIP /usr/bin/${WOTD_CROSS_TRIPLE}-strip)
set(CMAKE_FIND_ROOT_PATH /usr/${WOTD_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${WOTD_CROSS_QEMU} -L /usr/${WOTD_CROSS_TRIPLE})
