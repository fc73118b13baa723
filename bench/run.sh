#!/usr/bin/env bash
# make bench: micro benchmarks plus whole-run timings, printed as one table.
# BENCH_FILTER=regex limits the micro benchmarks; BENCH_WINDOWED_SECONDS=0 skips the 60 s windowed run.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build/default}
BIN="$BUILD_DIR/inkstrike"
FIGHT=(--fight 0 3 0 --seed 20261223 --input-script bench/fight_script.txt)
HEADLESS_FRAMES=${BENCH_HEADLESS_FRAMES:-7200}
WINDOWED_SECONDS=${BENCH_WINDOWED_SECONDS:-60}
OUT=$(mktemp -d)
XVFB_PID=""
cleanup() { [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null; rm -rf "$OUT"; }
trap cleanup EXIT

# Our own X server, so the window figures do not depend on the desktop.
for n in $(seq 140 180); do
  if [ ! -e "/tmp/.X${n}-lock" ]; then
    Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    sleep 1
    break
  fi
done
export SDL_AUDIODRIVER=dummy

echo "== machine: $(nproc) cores, $(awk '/MemTotal/ {printf "%.1f GiB", $2/1048576}' /proc/meminfo), load $(cut -d' ' -f1 /proc/loadavg)"
"$BUILD_DIR/inkstrike_bench" --benchmark_filter="${BENCH_FILTER:-.}" --benchmark_format=json \
  --benchmark_out="$OUT/micro.json" --benchmark_out_format=json >/dev/null 2>"$OUT/micro.err" || {
  cat "$OUT/micro.err" >&2; exit 1; }

# Whole runs: a headless fight (speed over real time at 60 frames per second)
# and the windowed game, each with its peak resident memory.
DATA=$(mktemp -d -p "$OUT")
/usr/bin/time -f "%e %M" -o "$OUT/headless.txt" "$BIN" --headless "${FIGHT[@]}" --frames "$HEADLESS_FRAMES" \
  --data-dir "$DATA" --log-level warn >/dev/null 2>&1 || true
if [ "$WINDOWED_SECONDS" -gt 0 ]; then
  DATA=$(mktemp -d -p "$OUT")
  /usr/bin/time -f "%e %M" -o "$OUT/windowed.txt" "$BIN" "${FIGHT[@]}" --frames $(( WINDOWED_SECONDS * 60 )) \
    --data-dir "$DATA" --log-level warn >/dev/null 2>&1 || true
fi

python3 - "$OUT" "$HEADLESS_FRAMES" <<'PY'
import json, os, sys
out, frames = sys.argv[1], int(sys.argv[2])
d = json.load(open(os.path.join(out, "micro.json")))
skip = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations", "real_time",
        "cpu_time", "time_unit", "family_index", "per_family_instance_index", "aggregate_name", "label",
        "error_occurred", "error_message"}
def fmt(v):
    return f"{v:.3g}" if isinstance(v, float) else str(v)
print(f"{'figure':40} {'value':>14}  extra")
for b in d["benchmarks"]:
    if b.get("error_occurred"):
        print(f"{b['name']:40} {'skipped':>14}  {b.get('error_message', '')}")
        continue
    extra = ", ".join(f"{k}={fmt(v)}" for k, v in b.items() if k not in skip)
    if b.get("label"):
        extra += f" [{b['label']}]"
    print(f"{b['name']:40} {b['real_time']:>10.3g} {b['time_unit']:>3}  {extra}")
def run(name):
    p = os.path.join(out, name)
    if not os.path.exists(p):
        return None
    s, kb = open(p).read().split()[-2:]
    return float(s), int(kb)
h = run("headless.txt")
if h:
    s = max(h[0], 0.001)
    print(f"{'headless fight ' + str(frames) + ' frames':40} {s:>12.3g} s  {frames / s:.0f} frames/s = {frames / 60 / s:.0f}x real time")
    print(f"{'headless fight peak RSS':40} {h[1] / 1024:>10.1f} MiB")
w = run("windowed.txt")
if w:
    print(f"{'windowed fight peak RSS after ' + format(w[0], '.0f') + ' s':40} {w[1] / 1024:>10.1f} MiB")
PY
