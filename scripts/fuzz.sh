#!/usr/bin/env bash
# Builds the libFuzzer programs of fuzz/ with clang 16 under AddressSanitizer and
# UndefinedBehaviorSanitizer, then runs each for the given number of seconds (default 60),
# MORVEK_FUZZ_JOBS (default: the number of cores) at a time.
#   scripts/fuzz.sh [seconds] [target...]
# An input that crashes a fuzzer is kept in fuzz/corpus/<target>/ (crash-*, leak-*, timeout-*),
# where ctest replays it from then on; inputs that only add coverage stay in the build directory.
set -euo pipefail
source "$(dirname "$0")/build-env.sh"
"$MORVEK_SOURCE_DIR/scripts/setup.sh" --fuzz

seconds=${1:-60}
shift || true
jobs=${MORVEK_FUZZ_JOBS:-$(nproc)}

build="$MORVEK_BUILD_ROOT/fuzz"
cmake -S "$MORVEK_SOURCE_DIR" -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-g -O1" -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DMORVEK_SANITIZE=ON -DMORVEK_FUZZ=ON -DMORVEK_BUILD_TESTS=OFF -DMORVEK_BUILD_BENCHMARKS=OFF
cmake --build "$build" -j "$MORVEK_JOBS" --target morvek_fuzzers

if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < "$build/fuzz/fuzzers.txt"
fi

symbolizer=external_symbolizer_path=/usr/lib/llvm-16/bin/llvm-symbolizer
asan=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=0
export ASAN_OPTIONS=${ASAN_OPTIONS:-$asan:$symbolizer}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$MORVEK_SOURCE_DIR/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:$symbolizer}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

results="$build/fuzz/results"
rm -rf "$results"
mkdir -p "$results"

run_one() {
  local name=$1
  local corpus="$MORVEK_SOURCE_DIR/fuzz/corpus/$name"
  local work="$build/fuzz/work/$name"
  if [ ! -x "$build/fuzz/${name}_fuzzer" ]; then
    echo "fuzz: $name: no such target"
    touch "$results/$name.finding"
    return
  fi
  mkdir -p "$corpus" "$work"
  # New coverage goes to the first directory; the committed corpus is only read.
  if "$build/fuzz/${name}_fuzzer" "$work" "$corpus" -max_total_time="$seconds" -timeout=25 \
      -artifact_prefix="$corpus/" -print_final_stats=1 > "$results/$name.log" 2>&1; then
    local runs
    runs=$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$results/$name.log" | grep -o '[0-9]*$')
    echo "fuzz: $name: $runs runs, no finding"
  else
    echo "fuzz: $name: FINDING, see $results/$name.log and $corpus/"
    touch "$results/$name.finding"
  fi
}
export -f run_one
export build results seconds MORVEK_SOURCE_DIR

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$1"' _ {}

findings=$(find "$results" -name '*.finding' | wc -l)
echo "fuzz: ${#targets[@]} targets for ${seconds}s each, $findings failed"
[ "$findings" -eq 0 ]
