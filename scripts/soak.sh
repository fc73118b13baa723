#!/usr/bin/env bash
# make soak: SOAK_N seeded autoplay fights (default 500) under AddressSanitizer +
# UBSan, across every hero, opponent, arena and AI level, in parallel. Each fight
# runs to its end (the bot plays the hero) and answers the revive offer in turn
# with a video, gems or a refusal (--revive). Fails on any sanitizer report, any
# error log line, a crash, a non-zero exit, a fight without a winner, or when
# fewer than one fight in ten went through a revive.
#   SOAK_N=50 SOAK_JOBS=8 make soak
set -euo pipefail
cd "$(dirname "$0")/.."
N=${SOAK_N:-500}
JOBS=${SOAK_JOBS:-$(nproc)}
BUILD=${SOAK_BUILD:-build/asan}
BIN="$BUILD/inkstrike"
OUT=${SOAK_OUT:-$(mktemp -d -t inkstrike-soak-XXXXXX)}
mkdir -p "$OUT"

read -r H O A < <(python3 -c "import json; r=json.load(open('content/roster.json')); print(len(r['heroes']), len(r['opponents']), len(r['arenas']))")
echo "soak: $N autoplay fights, $H heroes x $O opponents x $A arenas x 10 AI levels (each in its story chapter), $JOBS at a time, logs in $OUT"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:halt_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_AUDIODRIVER=dummy

one() {
  local i=$1 h o a lv seed dir rc revive
  h=$(( i % H )); o=$(( (i / H) % O )); a=$(( (i / (H * O) + i) % A )); lv=$(( i % 10 )); seed=$(( 1000 + i ))
  revive=$(case $(( i % 3 )) in 0) echo video;; 1) echo gems;; *) echo decline;; esac)
  dir="$OUT/fight-$i"; mkdir -p "$dir/data"
  set +e
  # AI level L is met in story chapter L: the opponent's stats and damage are those of that chapter.
  "$BIN" --headless --autoplay --fight "$h" "$o" "$a" --ai-level "$lv" --story "$lv" $(( i % 15 )) --seed "$seed" --revive "$revive" \
    --data-dir "$dir/data" --log-level warn >"$dir/out.txt" 2>&1
  rc=$?
  set -e
  local why=""
  if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|Undefined|Leak)' "$dir/out.txt"; then
    why="sanitizer report"
  elif grep -qE '\[error\]|^error:' "$dir/out.txt"; then
    why="error log line"
  elif [ $rc -ne 0 ]; then
    why="exit code $rc"
  elif ! tail -n 1 "$dir/out.txt" | grep -qE '"finished":true.*"winner":"(player|opponent)"'; then
    why="no winner"
  fi
  if [ -n "$why" ]; then
    echo "FAIL fight $i (hero $h, opponent $o, arena $a, AI level $lv, story $lv $(( i % 15 )), seed $seed, revive $revive): $why; see $dir/out.txt"
    return 1
  fi
  local revives
  revives=$(tail -n 1 "$dir/out.txt" | grep -oE '"revives":[0-9]+' | cut -d: -f2)
  rm -rf "$dir"
  echo "ok $i revives ${revives:-0}"
}
export -f one
export H O A BIN OUT

start=$(date +%s)
set +e
seq 0 $(( N - 1 )) | xargs -P "$JOBS" -I{} bash -c 'one {}' > "$OUT/results.txt"
set -e
end=$(date +%s)
ok=$(grep -c '^ok ' "$OUT/results.txt" || true)
failed=$(grep -c '^FAIL ' "$OUT/results.txt" || true)
revived=$(awk '/^ok / && $4 > 0 { n++ } END { print n + 0 }' "$OUT/results.txt")
revives=$(awk '/^ok / { n += $4 } END { print n + 0 }' "$OUT/results.txt")
grep '^FAIL ' "$OUT/results.txt" | head -20 || true
echo "soak: $ok passed, $failed failed in $(( end - start )) s; $revives revive(s) in $revived fight(s)"
if [ "$N" -ge 10 ] && [ $(( revived * 10 )) -lt "$N" ]; then
  echo "soak: fewer than one fight in ten went through a revive"
  exit 1
fi
[ "$failed" -eq 0 ] && [ "$ok" -eq "$N" ]
