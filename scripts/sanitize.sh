#!/bin/bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer in a build
# folder of their own and runs the whole test suite there: scripts/sanitize.sh [ctest options]
# (for example -R app_images to run some of it). The first fault a sanitizer finds ends its test
# with the report on the test's output. BRIMLOW_SANITIZE_BUILD_DIR names the folder (default
# build-sanitize), JOBS the builds and tests run at once (default: the processors).
# Leaks are not reported: the system's font and graphics libraries keep what they allocate for
# the process's life.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BRIMLOW_SANITIZE_BUILD_DIR:-build-sanitize}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
# The virtual checks need every class's type information, which Qt keeps in its libraries apart.
flags="-fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g1"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRIMLOW_BUILD_TESTS=ON \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$build" -j "$jobs"
# A failed allocation gives null, as the system's allocator does, where Qt and the decoders cope with
# it: tests ask for pictures larger than the machine can hold on purpose.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:allocator_may_return_null=1:detect_stack_use_after_return=1:check_initialization_order=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
# Tests that measure the peak of a process's memory would count the freed memory AddressSanitizer
# holds back to catch late uses: they run apart, with none held back.
memory=$(grep -rlE 'VmHWM|CostlyPictures.h' tests --include='tst_*.cpp' | sed -E 's|^tests/(.*)/(tst_[^/]*)\.cpp$|\1_\2|; s|/|_|g' | paste -sd'|')
status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@" -E "^($memory)\$" || status=$?
ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=0:thread_local_quarantine_size_kb=0" \
    ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@" -R "^($memory)\$" || status=$?
exit $status
