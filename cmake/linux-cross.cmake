# Builds for another Linux machine with clang and Debian's cross C and C++ libraries and
# binutils (which, unlike Debian's cross compilers, can be installed beside g++-multilib), and
# runs what is built under qemu-user. Included by the toolchain file of each machine, which
# sets WOTD_CROSS_TRIPLE, CMAKE_SYSTEM_PROCESSOR and WOTD_CROSS_QEMU first.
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
