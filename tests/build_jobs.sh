# build_jobs: how many jobs a build that a test makes of its own may run: a Debian package
# build's parallel=N (one where it gives none, as debhelper takes it), else
# CMAKE_BUILD_PARALLEL_LEVEL, else one a processor.
build_jobs() {
    if [[ -v DEB_BUILD_OPTIONS ]]; then
        local parallel
        parallel=$(grep -oE '(^|[ ,])parallel=[0-9]+' <<<"$DEB_BUILD_OPTIONS" | grep -oE '[0-9]+$')
        echo "${parallel:-1}"
    else
        echo "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
    fi
}
