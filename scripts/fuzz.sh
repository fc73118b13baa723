#!/usr/bin/env bash
# make fuzz: builds the libFuzzer targets (clang, `fuzz` preset) and runs each
# for FUZZ_SECONDS (default 60) from its seed corpus in tests/fuzz/<target>/.
# New inputs go to build/fuzz/corpus/<target>/ (the seeds stay as committed);
# a crash leaves build/fuzz/artifacts/<target>/crash-* and fails the run.
#   FUZZ_SECONDS=600 FUZZ_TARGETS="bindings_fuzzer" FUZZ_JOBS=5 make fuzz
set -euo pipefail
cd "$(dirname "$0")/.."
SECS=${FUZZ_SECONDS:-60}
BUILD=build/fuzz
mapfile -t ALL < <(cd tests/fuzz && ls *_fuzzer.cpp | sed 's/\.cpp$//')
TARGETS=(${FUZZ_TARGETS:-${ALL[@]}})
JOBS=${FUZZ_JOBS:-${#TARGETS[@]}}

cmake --preset fuzz >/dev/null
cmake --build "$BUILD" -j "${BUILD_JOBS:-$(nproc)}" --target "${TARGETS[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_AUDIODRIVER=dummy
run() {
  local t=$1
  mkdir -p "$BUILD/corpus/$t" "$BUILD/artifacts/$t"
  if "$BUILD/$t" -max_total_time="$SECS" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$BUILD/artifacts/$t/" "$BUILD/corpus/$t" "tests/fuzz/$t" >"$BUILD/$t.log" 2>&1; then
    echo "fuzz: $t ok: $(grep -E 'stat::number_of_executed_units' "$BUILD/$t.log" | awk '{print $2}') runs in ${SECS} s," \
         "corpus $(ls "$BUILD/corpus/$t" | wc -l) inputs"
  else
    echo "fuzz: $t FAILED; see $BUILD/$t.log and $BUILD/artifacts/$t/"
    grep -E '^(==[0-9]+==ERROR|SUMMARY)|runtime error' "$BUILD/$t.log" | head -5
    return 1
  fi
}
export -f run
export SECS BUILD
printf '%s\n' "${TARGETS[@]}" | xargs -P "$JOBS" -I{} bash -c 'run {}'
