#!/usr/bin/env python3
"""Records what a set of seeded headless fights produce, and compares it with
a recording made earlier: the check that a change meant to be invisible to the
simulation (an optimisation, a refactor) is.

  tools/sim_fingerprint.py record DIR [--binary build/default/inkstrike] [--jobs 8]
  tools/sim_fingerprint.py compare DIR [--binary build/default/inkstrike] [--jobs 8]

Each fight keeps its result line (stdout) and its --trace file; `compare` runs
the same fights again and reports every fight whose result or trace differs,
with the first differing trace line. Exit status 1 when anything differs.
The set: 30 autoplay fights spread over heroes, opponents, arenas, AI levels
and seeds, plus scripted fights driven by bench/fight_script.txt (one of them a training fight).
"""
import argparse
import filecmp
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def fights():
    with open(os.path.join(ROOT, "content", "roster.json")) as f:
        r = json.load(f)
    heroes, opps, arenas = len(r["heroes"]), len(r["opponents"]), len(r["arenas"])
    out = []
    for i in range(30):
        hero, opp, arena = i % heroes, (i * 7 + 3) % opps, (i * 5) % arenas
        level, seed = i % 10, 1000 + 37 * i
        out.append((f"auto{i:02d}", ["--autoplay", "--fight", str(hero), str(opp), str(arena), "--seed", str(seed),
                                     "--ai-level", str(level)]))
    script = os.path.join(ROOT, "bench", "fight_script.txt")
    for name, fight, seed, frames in (("bench", ("0", "3", "0"), 20261223, 7200),
                                      ("script1", ("2", "5", "3"), 77, 3600),
                                      ("script2", ("6", "11", "5"), 4242, 3600)):
        out.append((name, ["--fight", *fight, "--seed", str(seed), "--input-script", script, "--frames", str(frames)]))
    out.append(("training", ["--fight", "0", "3", "0", "--seed", "20261223", "--input-script", script, "--mode", "training",
                             "--frames", "12000"]))
    return out


def run_one(binary, name, args, dest):
    with tempfile.TemporaryDirectory() as data:
        trace = os.path.join(dest, name + ".trace")
        cmd = [binary, "--headless", *args, "--trace", trace, "--data-dir", data, "--log-level", "warn"]
        p = subprocess.run(cmd, capture_output=True, text=True, timeout=900)
        with open(os.path.join(dest, name + ".result"), "w") as f:
            f.write(f"exit {p.returncode}\n{p.stdout}")
    return name


def first_difference(a, b):
    with open(a) as fa, open(b) as fb:
        for n, (la, lb) in enumerate(zip(fa, fb), 1):
            if la != lb:
                return f"line {n}:\n    was {la.strip()[:300]}\n    now {lb.strip()[:300]}"
    return "one file is a prefix of the other"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("mode", choices=["record", "compare"])
    ap.add_argument("dir")
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "default", "inkstrike"))
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    a = ap.parse_args()
    todo = fights()
    if a.mode == "record":
        os.makedirs(a.dir, exist_ok=True)
        dest = a.dir
    else:
        dest = tempfile.mkdtemp(prefix="sim_fingerprint.")
    with ThreadPoolExecutor(a.jobs) as pool:
        list(pool.map(lambda f: run_one(a.binary, f[0], f[1], dest), todo))
    if a.mode == "record":
        print(f"recorded {len(todo)} fights in {a.dir}")
        return 0
    bad = 0
    for name, _ in todo:
        for ext in (".result", ".trace"):
            was, now = os.path.join(a.dir, name + ext), os.path.join(dest, name + ext)
            if not os.path.exists(was):
                print(f"{name}{ext}: not in the recording")
                bad += 1
            elif not filecmp.cmp(was, now, shallow=False):
                print(f"{name}{ext} differs, {first_difference(was, now)}")
                bad += 1
    if bad:
        print(f"{bad} file(s) differ; new outputs kept in {dest}")
        return 1
    print(f"all {len(todo)} fights identical (results and traces)")
    subprocess.run(["rm", "-rf", dest])
    return 0


if __name__ == "__main__":
    sys.exit(main())
