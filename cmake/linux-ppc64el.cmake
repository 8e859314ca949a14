# 64-bit little-endian POWER Linux, whose char is unsigned and whose time() is a system call.
# Needs clang, binutils-powerpc64le-linux-gnu, libc6-dev-ppc64el-cross,
# libstdc++-N-dev-ppc64el-cross (N: the release's GCC) and qemu-user (qemu-ppc64le); built as linux-cross.cmake says.
set(WOTD_CROSS_TRIPLE powerpc64le-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(WOTD_CROSS_QEMU qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
