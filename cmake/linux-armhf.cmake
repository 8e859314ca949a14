# 32-bit Arm Linux with hardware floating point, as Debian's armhf, whose char is unsigned;
# with a 64-bit time_t, as every Linux build here is, and as Debian's armhf has from trixie.
# Needs clang, binutils-arm-linux-gnueabihf, libc6-dev-armhf-cross,
# libstdc++-N-dev-armhf-cross (N: the release's GCC) and qemu-user (qemu-arm); built as linux-cross.cmake says.
set(WOTD_CROSS_TRIPLE arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(WOTD_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
