#!/usr/bin/env bash
# make bench: micro benchmarks plus whole-run timings, printed as one table.
set -euo pipefail
BUILD_DIR=${1:-build/default}
BIN="$BUILD_DIR/inkstrike"
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT

echo "== machine: $(nproc) cores, $(awk '/MemTotal/ {printf "%.1f GiB", $2/1048576}' /proc/meminfo)"
"$BUILD_DIR/inkstrike_bench" --benchmark_format=json --benchmark_out="$OUT/micro.json" \
  --benchmark_out_format=json >/dev/null

python3 - "$OUT/micro.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
print(f"{'benchmark':44} {'time':>14} {'extra':>24}")
for b in d["benchmarks"]:
    extra = ", ".join(f"{k}={v:.3g}" for k, v in b.items()
                      if k not in ("name","run_name","run_type","repetitions","repetition_index","threads",
                                   "iterations","real_time","cpu_time","time_unit","family_index",
                                   "per_family_instance_index","aggregate_name","label"))
    print(f"{b['name']:44} {b['real_time']:>10.3g} {b['time_unit']:>3} {extra:>24}")
PY

# Whole-run figures: a headless run and its peak memory.
DATA=$(mktemp -d)
/usr/bin/time -f "%e %M" -o "$OUT/time.txt" "$BIN" --headless --frames 3600 --data-dir "$DATA" --log-level warn >/dev/null 2>&1 || true
read -r secs kb < "$OUT/time.txt"
python3 -c "import sys; s=max(float('$secs'),0.01); print(f\"{'headless 3600 frames':44} {s:>10.3g}  s {'speed-up over real time=' + format(60.0/s,'.3g'):>24}\"); print(f\"{'headless peak RSS':44} {int('$kb')/1024:>10.1f} MiB\")"
rm -rf "$DATA"
