#!/usr/bin/env bash
# wotd starts without the C++ runtime: it needs the C library alone (and, where the machine's
# C library keeps the stack guard there, its dynamic loader), and imports nothing but C library
# functions (no operator new, no exception support). Each one it calls costs a look-up the
# first time, so the list of them is held here too, with what each machine's start files and
# compiler runtime add; and nothing is bound at start.
#   imports_test.sh WOTD [BINUTILS-PREFIX]   (aarch64-linux-gnu- for another machine's build)
set -u
wotd=$1
tools=${2-}
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# What wotd's own code calls, the stack protector's check among them; a 32-bit machine with a
# 64-bit clock calls the clock and fstat by their 64-bit names.
own="clock_gettime close __errno_location fstat64 memcpy memmove open64 pread64 readlink
    strerror strlen write __stack_chk_fail __clock_gettime64 __fstat64_time64"
# What the start files call, and, by machine, what its runtime adds: where the C library
# keeps the stack guard (in the loader, on AArch64), libgcc's look-up of the CPU's atomics
# (__getauxval), calls the compiler makes of its own (memset), and the allocation, locks and
# look-ups of the unwinder and the exception support that clang's builds link in.
runtime="__libc_start_main __cxa_finalize"
machine=$("${tools}readelf" -h "$wotd" | sed -n 's/^ *Machine: *//p')
case $machine in
    "Advanced Micro Devices X86-64" | "Intel 80386") ;;
    AArch64) runtime+=" __stack_chk_guard __getauxval abort malloc" ;;
    PowerPC64) runtime+=" memset malloc abort" ;;
    "IBM S/390" | "MIPS R3000") runtime+=" abort malloc free _dl_find_object pthread_mutex_lock
        pthread_mutex_unlock pthread_once __pthread_key_create __stack_chk_guard memset" ;;
    # Arm's own unwinder, and the messages of the C++ library's terminate handler.
    ARM) runtime+=" __stack_chk_guard __gnu_Unwind_Find_exidx __tls_get_addr abort bcmp fputc
        fputs free fwrite malloc memcmp memset pthread_mutex_lock pthread_mutex_unlock raise
        realloc sprintf stderr strcmp strncmp" ;;
    *) fail "no list of imports for this machine: $machine" ;;
esac

interpreter=$("${tools}readelf" -l "$wotd" | sed -n 's/.*Requesting program interpreter: .*\/\(.*\)\]/\1/p')
needed=$("${tools}readelf" -d "$wotd" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
for library in $needed; do
    [[ $library == libc.so.6 || $library == "$interpreter" ]] ||
        fail "wotd needs $library, beyond the C library and its loader ($interpreter)"
done
grep -qx libc.so.6 <<<"$needed" || fail "wotd does not need libc.so.6: $needed"

imports=$("${tools}nm" -D --undefined-only "$wotd" | awk '{ print $NF }')
# The start files' weak references, for profiling and transactional memory, which nothing
# here uses: x86 builds leave them out of the dynamic symbols (each a failed look-up).
start_weak='^__gmon_start__$\|^_ITM_'
# And, on Arm, its unwinder's weak references to the C++ runtime's exception helpers, which
# nothing defines here (left in the dynamic symbols by Debian 13's libgcc and later).
[[ $machine == ARM ]] && start_weak+='\|^__cxa_begin_cleanup$\|^__cxa_call_unexpected$\|^__cxa_type_match$'
foreign=$(grep -v '@GLIBC_' <<<"$imports" | grep -v "$start_weak")
[[ -z $foreign ]] || fail "imports from outside the C library: $foreign"
cxx=$(grep -E '^_Zn|^_Zd|^__cxa_(allocate|throw|begin_catch)|^_Unwind' <<<"$imports")
[[ -z $cxx ]] || fail "imports of the C++ runtime: $cxx"
# Fortified builds call the checked forms of some (__memcpy_chk for memcpy, and, where clang
# builds against Debian 13's C library or later, __open64_2 for open64 with two arguments).
known=$(tr -s ' \n' '\n' <<<"$own $runtime" | grep . | sed 'p; s/^_*\(.*\)$/__\1_chk/')
known+=$'\n__open64_2'
unknown=$(sed -n 's/@GLIBC_.*//p' <<<"$imports" | grep -vxF -f <(echo "$known"))
[[ -z $unknown ]] || fail "C library functions imported beyond those it calls:" $unknown
flags=$("${tools}readelf" -d "$wotd" | grep -E '\((FLAGS|FLAGS_1|BIND_NOW)\)')
grep -qE 'BIND_NOW|NOW' <<<"$flags" && fail "every import is bound at start: $flags"
if [[ $machine == "Advanced Micro Devices X86-64" || $machine == "Intel 80386" ]]; then
    weak=$("${tools}nm" -D --undefined-only "$wotd" | awk '$1 == "w" && $2 !~ /@GLIBC_/ { print $2 }')
    [[ -z $weak ]] || fail "weak references left to the dynamic linker, each a failed look-up: $weak"
fi

[[ $failed == 0 ]] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $failed
