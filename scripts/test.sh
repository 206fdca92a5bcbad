#!/usr/bin/env bash
# Sets up, builds everything (with AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test.
set -euo pipefail
source "$(dirname "$0")/build-env.sh"
"$MORVEK_SOURCE_DIR/scripts/setup.sh"

build="$MORVEK_BUILD_ROOT/asan"
# The benchmarks are compiled but not linked here: figures come from a Release build of their own.
cmake -S "$MORVEK_SOURCE_DIR" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DMORVEK_SANITIZE=ON -DMORVEK_BUILD_TESTS=ON -DMORVEK_BUILD_BENCHMARKS=ON \
  -DMORVEK_LINK_BENCHMARKS=OFF
cmake --build "$build" -j "$MORVEK_JOBS"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$MORVEK_SOURCE_DIR/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
cd "$build"
ctest --output-on-failure -j "$MORVEK_JOBS" "$@"
