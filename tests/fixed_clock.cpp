// A clock stopped at the second $WOTD_FIXED_SECONDS gives, for a build of another machine's
// run under qemu-user: preloaded into the program (qemu -E LD_PRELOAD=...), it answers the
// program's clock_gettime itself, as libfaketime preloaded into qemu would, where the release's
// qemu is linked statically and takes no preload. Built with the program's own flags, so that
// on a 32-bit machine with a 64-bit time_t it answers __clock_gettime64, the name wotd calls.
#include <time.h>

#include <cstdlib>

extern "C" int clock_gettime(clockid_t, struct timespec* now) {
    const char* seconds = std::getenv("WOTD_FIXED_SECONDS");
    now->tv_sec = seconds ? static_cast<time_t>(std::strtoll(seconds, nullptr, 10)) : 0;
    now->tv_nsec = 0;
    return 0;
}
