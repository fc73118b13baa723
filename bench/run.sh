#!/usr/bin/env bash
# make bench: micro benchmarks plus whole-run timings, printed as one table.
# BENCH_FILTER=regex limits the micro benchmarks; BENCH_WINDOWED_SECONDS=0 skips the 60 s windowed run;
# BENCH_CALLGRIND=0 skips the instruction count (valgrind).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build/default}
BIN="$BUILD_DIR/inkstrike"
# The whole runs play the bench fight as a training fight, so it lasts: no KO ends it early.
FIGHT=(--fight 0 3 0 --seed 20261223 --input-script bench/fight_script.txt --mode training)
SHORT_FRAMES=${BENCH_SHORT_FRAMES:-7200}
LONG_FRAMES=${BENCH_HEADLESS_FRAMES:-72000}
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

# Instructions per battle frame: the same frames as BM_BattleFrame, counted by
# callgrind (the benchmark switches collection on around each frame only).
if [ "${BENCH_CALLGRIND:-1}" != 0 ] && command -v valgrind >/dev/null 2>&1 \
   && [[ "BM_BattleFrame" =~ ${BENCH_FILTER:-.} ]]; then
  valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$OUT/battle.callgrind" \
    "$BUILD_DIR/inkstrike_bench" --benchmark_filter='^BM_BattleFrame/' >/dev/null 2>"$OUT/callgrind.err" || true
fi

# Whole runs, each timed on a monotonic clock with its own peak resident memory:
# the headless fight at two lengths (their difference is the speed without
# start-up), and the windowed game with how long it takes to exit after its
# last frame.
python3 - "$OUT" "$BIN" "$SHORT_FRAMES" "$LONG_FRAMES" "$WINDOWED_SECONDS" "${FIGHT[@]}" <<'PY'
import json, os, subprocess, sys, tempfile, threading, time
out, binary, short, long_, windowed = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
fight = sys.argv[6:]

def run(args, watch=None):
    """Runs the game; returns (seconds, peak RSS KiB, seconds from the line containing `watch` to the exit)."""
    data = tempfile.mkdtemp(dir=out)
    cmd = [binary, *args, "--data-dir", data, "--log-level", "info" if watch else "warn"]
    t0 = time.monotonic()
    p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE if watch else subprocess.DEVNULL)
    seen = []
    if watch:
        def read():
            for line in p.stderr:
                if watch.encode() in line and not seen:
                    seen.append(time.monotonic())
        t = threading.Thread(target=read)
        t.start()
    _, _, ru = os.wait4(p.pid, 0)
    t1 = time.monotonic()
    p.returncode = 0
    if watch:
        t.join()
    return t1 - t0, ru.ru_maxrss, (t1 - seen[0]) if seen else None

res = {}
if long_ > 0:
    # Twice each, the faster counts: a shared machine only ever adds time.
    s = min(run(["--headless", *fight, "--frames", str(short)])[0] for _ in range(2))
    runs = [run(["--headless", *fight, "--frames", str(long_)]) for _ in range(2)]
    l = min(r[0] for r in runs)
    res["headless"] = {"short_frames": short, "short_s": s, "long_frames": long_, "long_s": l,
                       "rss_kib": max(r[1] for r in runs)}
if windowed > 0:
    secs, rss, exit_s = run([*fight, "--frames", str(windowed * 60)], watch="] ran ")
    res["windowed"] = {"s": secs, "rss_kib": rss, "exit_s": exit_s}
if os.environ.get("DISPLAY"):
    # A short windowed run (what screenshot tests do) ends while start-up work may still be going on.
    res["windowed_short"] = {"exit_s": min((run([*fight, "--frames", "60"], watch="] ran ")[2] or 1e9) for _ in range(3))}
json.dump(res, open(os.path.join(out, "whole.json"), "w"))
PY

python3 - "$OUT" <<'PY'
import json, os, re, sys
out = sys.argv[1]
try:
    d = json.load(open(os.path.join(out, "micro.json")))
except ValueError:  # the filter matched no benchmark
    d = {"benchmarks": []}
skip = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations", "real_time",
        "cpu_time", "time_unit", "family_index", "per_family_instance_index", "aggregate_name", "label",
        "error_occurred", "error_message"}
def fmt(v):
    return f"{v:.3g}" if isinstance(v, float) else str(v)
print(f"{'figure':44} {'value':>14}  extra")
for b in d["benchmarks"]:
    if b.get("error_occurred"):
        print(f"{b['name']:44} {'skipped':>14}  {b.get('error_message', '')}")
        continue
    extra = ", ".join(f"{k}={fmt(v)}" for k, v in b.items() if k not in skip)
    if b.get("label"):
        extra += f" [{b['label']}]"
    if "median_us" in b:  # timed frame by frame: the median is the figure
        print(f"{b['name'] + ' (median)':44} {b['median_us']:>10.3g}  us  {extra}")
    else:
        print(f"{b['name']:44} {b['real_time']:>10.3g} {b['time_unit']:>3}  {extra}")
cg = os.path.join(out, "battle.callgrind")
if os.path.exists(cg):
    total = None
    for line in open(cg):
        m = re.match(r"(summary|totals):\s*(\d+)", line)
        if m:
            total = int(m.group(2))
    frames = next((b["iterations"] for b in d["benchmarks"] if b["name"].startswith("BM_BattleFrame/")), 1200)
    if total:
        print(f"{'battle frame instructions (callgrind)':44} {total / frames:>10.0f}      per frame, frames 601-{600 + frames}")
w = json.load(open(os.path.join(out, "whole.json")))
if "headless" in w:
    h = w["headless"]
    n, s = h["long_frames"], max(h["long_s"], 1e-3)
    print(f"{'headless fight ' + str(n) + ' frames, whole run':44} {s:>10.3g}   s  "
          f"{n / s:.0f} frames/s = {n / 60 / s:.0f}x real time, start-up included")
    dn, ds = n - h["short_frames"], h["long_s"] - h["short_s"]
    if ds > 0:
        print(f"{'headless fight, start-up excluded':44} {dn / 60 / ds:>10.0f}   x  real time: {dn / ds:.0f} frames/s "
              f"({n} minus {h['short_frames']} frames)")
    print(f"{'headless fight peak RSS':44} {h['rss_kib'] / 1024:>10.1f} MiB")
if "windowed" in w:
    x = w["windowed"]
    print(f"{'windowed fight peak RSS after ' + format(x['s'], '.0f') + ' s':44} {x['rss_kib'] / 1024:>10.1f} MiB")
    if x["exit_s"] is not None:
        print(f"{'windowed exit after the last frame':44} {x['exit_s'] * 1000:>10.0f}  ms  ({x['s']:.0f} s run)")
if "windowed_short" in w and w["windowed_short"]["exit_s"] < 1e8:
    print(f"{'windowed exit after the last frame, 1 s run':44} {w['windowed_short']['exit_s'] * 1000:>10.0f}  ms  "
          "(best of 3)")
PY
