# 64-bit little-endian MIPS Linux (the n64 ABI), as Debian's mips64el. Needs clang,
# binutils-mips64el-linux-gnuabi64, libc6-dev-mips64el-cross, libstdc++-N-dev-mips64el-cross (N: the release's GCC)
# and qemu-user (qemu-mips64el); built as linux-cross.cmake says.
set(WOTD_CROSS_TRIPLE mips64el-linux-gnuabi64)
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(WOTD_CROSS_QEMU qemu-mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
