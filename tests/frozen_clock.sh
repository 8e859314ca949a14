# Sourced by the shell tests: `frozen "YYYY-MM-DD hh:mm:ss" COMMAND...` runs COMMAND with the
# C library's clock stopped at that UTC time. libfaketime is preloaded directly rather than
# through the faketime wrapper, whose semaphore a killed run leaves behind in /dev/shm, where it
# makes a later wrapper fail with "sem_open: File exists".
libfaketime=$(compgen -G '/usr/lib/*/faketime/libfaketime.so.1' | head -n 1)
[[ -n $libfaketime ]] || { echo "FAIL: libfaketime not found (install faketime)"; exit 1; }
frozen() {
    local when=$1
    shift
    TZ=UTC FAKETIME="$when" LD_PRELOAD="$libfaketime${LD_PRELOAD:+:$LD_PRELOAD}" "$@"
}
