# Builds for 64-bit big-endian IBM Z Linux, whose char is unsigned, with clang and Debian's
# cross C and C++ libraries and binutils (which, unlike Debian's s390x cross compiler, can be
# installed beside g++-multilib), and runs what is built under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_C_COMPILER clang)
set(CMAKE_C_COMPILER_TARGET s390x-linux-gnu)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET s390x-linux-gnu)
# The target's binutils, which clang also links with: the host's cannot read its objects.
set(CMAKE_AR /usr/bin/s390x-linux-gnu-ar)
set(CMAKE_RANLIB /usr/bin/s390x-linux-gnu-ranlib)
set(CMAKE_OBJCOPY /usr/bin/s390x-linux-gnu-objcopy)
set(CMAKE_STRIP /usr/bin/s390x-linux-gnu-strip)
set(CMAKE_FIND_ROOT_PATH /usr/s390x-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x -L /usr/s390x-linux-gnu)
