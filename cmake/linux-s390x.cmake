# 64-bit big-endian IBM Z Linux, whose char is unsigned. Needs clang, binutils-s390x-linux-gnu,
# libc6-dev-s390x-cross, libstdc++-N-dev-s390x-cross (N: the release's GCC) and qemu-user (qemu-s390x); built as
# linux-cross.cmake says.
set(WOTD_CROSS_TRIPLE s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(WOTD_CROSS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
