#!/usr/bin/env bash
# make soak: SOAK_N seeded headless fights (default 500) under AddressSanitizer +
# UBSan, across every hero, opponent and arena, in parallel. Fails on any
# sanitizer report, any error log line, a crash or a non-zero exit other than
# the end-of-run idle check (fighters are mid-fight when the frames run out).
#   SOAK_N=50 SOAK_FRAMES=1800 SOAK_JOBS=8 make soak
set -euo pipefail
cd "$(dirname "$0")/.."
N=${SOAK_N:-500}
FRAMES=${SOAK_FRAMES:-1500}   # 25 s of game time: the opening and some fighting
JOBS=${SOAK_JOBS:-$(nproc)}
BUILD=${SOAK_BUILD:-build/asan}
BIN="$BUILD/inkstrike"
SCRIPT=bench/fight_script.txt  # the player keeps attacking, blocking and using skills
OUT=${SOAK_OUT:-$(mktemp -d -t inkstrike-soak-XXXXXX)}
mkdir -p "$OUT"

read -r H O A < <(python3 -c "import json; r=json.load(open('content/roster.json')); print(len(r['heroes']), len(r['opponents']), len(r['arenas']))")
echo "soak: $N fights of $FRAMES frames, $H heroes x $O opponents x $A arenas, $JOBS at a time, logs in $OUT"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:halt_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_AUDIODRIVER=dummy

one() {
  local i=$1 h o a seed dir rc
  h=$(( i % H )); o=$(( (i / H) % O )); a=$(( (i / (H * O) + i) % A )); seed=$(( 1000 + i ))
  dir="$OUT/fight-$i"; mkdir -p "$dir/data"
  set +e
  "$BIN" --headless --fight "$h" "$o" "$a" --frames "$FRAMES" --seed "$seed" --input-script "$SCRIPT" \
    --data-dir "$dir/data" --log-level warn >"$dir/out.txt" 2>&1
  rc=$?
  set -e
  local why=""
  if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|Undefined|Leak)' "$dir/out.txt"; then
    why="sanitizer report"
  elif grep -E '\[error\]|^error:' "$dir/out.txt" | grep -vq 'are not both idle'; then
    why="error log line"
  elif [ $rc -ne 0 ] && ! { [ $rc -eq 1 ] && grep -q 'are not both idle' "$dir/out.txt"; }; then
    why="exit code $rc"
  fi
  if [ -n "$why" ]; then
    echo "FAIL fight $i (hero $h, opponent $o, arena $a, seed $seed): $why; see $dir/out.txt"
    return 1
  fi
  rm -rf "$dir"
  echo "ok $i"
}
export -f one
export H O A FRAMES BIN SCRIPT OUT

start=$(date +%s)
set +e
seq 0 $(( N - 1 )) | xargs -P "$JOBS" -I{} bash -c 'one {}' > "$OUT/results.txt"
set -e
end=$(date +%s)
ok=$(grep -c '^ok ' "$OUT/results.txt" || true)
failed=$(grep -c '^FAIL ' "$OUT/results.txt" || true)
grep '^FAIL ' "$OUT/results.txt" | head -20 || true
echo "soak: $ok passed, $failed failed in $(( end - start )) s"
[ "$failed" -eq 0 ] && [ "$ok" -eq "$N" ]
