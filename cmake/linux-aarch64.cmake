# 64-bit Arm Linux, whose char is unsigned. Needs clang, binutils-aarch64-linux-gnu,
# libc6-dev-arm64-cross, libstdc++-N-dev-arm64-cross (N: the release's GCC) and qemu-user (qemu-aarch64); built as
# linux-cross.cmake says.
set(WOTD_CROSS_TRIPLE aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(WOTD_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
