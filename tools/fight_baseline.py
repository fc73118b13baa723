#!/usr/bin/env python3
"""Records a fixed set of seeded headless autoplay fights, and compares two records.

A change that should not alter fights (a restructuring, an optimisation) records
before and after and compares: every fight must give the same result line.

  tools/fight_baseline.py record OUT_DIR [--binary build/default/inkstrike] [--jobs 8] [--traces 6]
  tools/fight_baseline.py compare BEFORE_DIR AFTER_DIR [--traces]

`record` writes OUT_DIR/results.jsonl (one line per fight: its arguments, the exit
code and the result JSON the binary printed last) and OUT_DIR/trace-N.jsonl for
the first few fights (--trace). The fight list is fixed: heroes, opponents and
arenas spread by index, AI levels 0-9 in turn, every fourth fight at a story
position. `compare` lists every fight whose exit code or result differs, field by
field, and with --traces the first differing frame of each trace; it exits 1 when
anything differs.

EXTRA_ARGS (environment) is appended to every command, e.g. EXTRA_ARGS="--revive decline".
"""
import argparse
import json
import os
import shlex
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIGHTS = 100


def roster():
    with open(os.path.join(ROOT, "content", "roster.json")) as f:
        r = json.load(f)
    return len(r["heroes"]), len(r["opponents"]), len(r["arenas"])


def fight_list():
    heroes, opponents, arenas = roster()
    fights = []
    for i in range(FIGHTS):
        h = i % heroes
        o = (i * 7 + i // heroes) % opponents
        a = (i * 5 + i // 3) % arenas
        level = i % 10
        seed = 7000 + i * 13
        args = ["--fight", str(h), str(o), str(a), "--seed", str(seed), "--ai-level", str(level)]
        if i % 4 == 3:
            args += ["--story", str((i // 4) % 10), str((i * 3) % 15)]
        fights.append(args)
    return fights


def run_one(binary, index, args, out_dir, trace):
    with tempfile.TemporaryDirectory(prefix="inkstrike-baseline-") as data:
        cmd = [binary, "--headless", "--autoplay"] + args + ["--data-dir", data, "--log-level", "warn"]
        if trace:
            cmd += ["--trace", os.path.join(out_dir, "trace-%d.jsonl" % index)]
        cmd += shlex.split(os.environ.get("EXTRA_ARGS", ""))
        p = subprocess.run(cmd, capture_output=True, text=True, timeout=900)
    result = None
    for line in reversed(p.stdout.splitlines()):
        line = line.strip()
        if line.startswith("{"):
            try:
                result = json.loads(line)
            except json.JSONDecodeError:
                pass
            break
    return {"index": index, "args": args, "rc": p.returncode, "result": result}


def record(a):
    os.makedirs(a.out_dir, exist_ok=True)
    fights = fight_list()
    with ThreadPoolExecutor(max_workers=a.jobs) as ex:
        rows = list(ex.map(lambda t: run_one(a.binary, t[0], t[1], a.out_dir, t[0] < a.traces), enumerate(fights)))
    with open(os.path.join(a.out_dir, "results.jsonl"), "w") as f:
        for r in rows:
            f.write(json.dumps(r, sort_keys=True) + "\n")
    won = sum(1 for r in rows if r["result"] and r["result"].get("winner") == "player")
    lost = sum(1 for r in rows if r["result"] and r["result"].get("winner") == "opponent")
    bad = [r["index"] for r in rows if r["rc"] != 0 or not r["result"]]
    print("recorded %d fights in %s: player won %d, opponent won %d, failed %s" % (len(rows), a.out_dir, won, lost, bad or "none"))
    return 0


def load(d):
    with open(os.path.join(d, "results.jsonl")) as f:
        return {r["index"]: r for r in map(json.loads, f)}


def diff_fields(x, y, prefix=""):
    """Fields that differ; a field only the newer record has does not count."""
    out = []
    if isinstance(x, dict) and isinstance(y, dict):
        for k in sorted(x):
            out += diff_fields(x.get(k), y.get(k), prefix + k + ".")
    elif x != y:
        out.append("%s %s -> %s" % (prefix.rstrip("."), json.dumps(x), json.dumps(y)))
    return out


def first_trace_difference(before, after, index):
    """The first frame whose fighters differ, or whose events lost or changed one
    of the earlier record's (events are compared as a set: their order within a
    frame, and events only the newer trace writes, do not count)."""
    pa, pb = (os.path.join(d, "trace-%d.jsonl" % index) for d in (before, after))
    if not (os.path.exists(pa) and os.path.exists(pb)):
        return None

    # Only what both traces carry is compared: newer traces may add fields.
    def common(x, y):
        if isinstance(x, dict) and isinstance(y, dict):
            keys = [k for k in x if k in y]
            return {k: common(x[k], y[k])[0] for k in keys}, {k: common(x[k], y[k])[1] for k in keys}
        if isinstance(x, list) and isinstance(y, list) and len(x) == len(y):
            pairs = [common(u, v) for u, v in zip(x, y)]
            return [p[0] for p in pairs], [p[1] for p in pairs]
        return x, y

    def event_keys(events, like):
        out = []
        for e in events:
            twin = next((o for o in like if o.get("type") == e.get("type")), None)
            shape = common(e, twin)[0] if twin is not None else e
            out.append(json.dumps(shape, sort_keys=True))
        return out

    with open(pa) as fa, open(pb) as fb:
        for n, (la, lb) in enumerate(zip(fa, fb)):
            ja, jb = json.loads(la), json.loads(lb)
            ea, eb = ja.pop("events", []), jb.pop("events", [])
            ca, cb = common(ja, jb)
            if ca != cb:
                return "trace line %d (frame %s): %s" % (n + 1, ja.get("frame"), "; ".join(diff_fields(ca, cb))[:400])
            left = event_keys(eb, ea)
            for k in event_keys(ea, eb):
                if k in left:
                    left.remove(k)
                else:
                    return "trace line %d (frame %s): event %s is missing or changed" % (n + 1, ja.get("frame"), k[:300])
    return None


def compare(a):
    before, after = load(a.before), load(a.after)
    changed = 0
    for i in sorted(set(before) | set(after)):
        x, y = before.get(i), after.get(i)
        if not x or not y:
            print("fight %d: only in %s" % (i, a.before if x else a.after))
            changed += 1
            continue
        d = diff_fields({"rc": x["rc"], "result": x["result"]}, {"rc": y["rc"], "result": y["result"]})
        if d:
            changed += 1
            print("fight %d (%s): %s" % (i, " ".join(x["args"]), "; ".join(d)))
        if a.traces:
            t = first_trace_difference(a.before, a.after, i)
            if t:
                print("fight %d: %s" % (i, t))
    print("%d of %d fights differ" % (changed, len(before)))
    return 1 if changed else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest="cmd", required=True)
    r = sub.add_parser("record")
    r.add_argument("out_dir")
    r.add_argument("--binary", default=os.path.join(ROOT, "build", "default", "inkstrike"))
    r.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    r.add_argument("--traces", type=int, default=6, help="write --trace files for the first N fights")
    c = sub.add_parser("compare")
    c.add_argument("before")
    c.add_argument("after")
    c.add_argument("--traces", action="store_true", help="also report the first differing line of each trace")
    a = ap.parse_args()
    return record(a) if a.cmd == "record" else compare(a)


if __name__ == "__main__":
    sys.exit(main())
