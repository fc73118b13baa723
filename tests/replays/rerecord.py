#!/usr/bin/env python3
"""Records the fights of tests/replays/fights.txt again, then checks what they cover.

  tests/replays/rerecord.py [--binary build/default/inkstrike] [--jobs N] [NAME ...]

Each fight runs as `inkstrike --headless ARGS --record NAME.inkreplay` in this
folder, with a fresh data folder whose settings first get the line's
set:KEY=VALUE words. Without names every fight is recorded and replays no
longer listed are removed. Then the recorded fights must still cover every
hero, opponent, arena, AI level 0-9 and mode, each of the three ultras, the
revive, and every move of both sides (the player's transformation is the rank-up
before the fight, from a stored hero level of 10 or more); what is missing is
listed and the exit code is 1, so a change that loses a move is seen at once.
"""
import argparse
import glob
import json
import os
import shlex
import sqlite3
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
MOVES = ["combo", "strong", "dash", "block", "counter", "charge", "transform", "ki_blast", "beam", "ultra", "clash"]
MODES = {0: "arcade", 1: "versus", 2: "survival", 3: "training", 4: "tournament"}


def manifest():
    fights = []
    with open(os.path.join(HERE, "fights.txt")) as f:
        for n, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            words = shlex.split(line)
            name, rest = words[0], words[1:]
            settings = {}
            while rest and rest[0].startswith("set:"):
                key, _, value = rest.pop(0)[4:].partition("=")
                settings[key] = int(value)
            fights.append((name, settings, rest, n))
    return fights


def record(binary, fight):
    name, settings, args, _ = fight
    with tempfile.TemporaryDirectory(prefix="inkstrike-rerecord-") as data:
        if settings:
            db = sqlite3.connect(os.path.join(data, "settings.db"))
            db.execute("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
            db.executemany("INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)", settings.items())
            db.commit()
            db.close()
        out = os.path.join(HERE, name + ".inkreplay")
        cmd = [binary, "--headless", *args, "--record", out, "--data-dir", data]
        p = subprocess.run(cmd, cwd=HERE, capture_output=True, text=True,
                           env={**os.environ, "SDL_AUDIODRIVER": "dummy"})
        return name, p.returncode, p.stderr, " ".join(shlex.quote(c) for c in cmd)


def read_replay(path):
    header, result = {}, None
    with open(path) as f:
        for line in f:
            key, _, rest = line.rstrip("\n").partition(" ")
            if key == "frames":
                header["_frames"] = True
            elif "_frames" not in header:
                header[key] = rest
            elif key == "result":
                result = json.loads(rest)
    return header, result


def ultra_of(hero_key):
    """The ultra skill a hero's stat asset names (the shared base gives the sweeping beam)."""
    path = os.path.join(ROOT, "content", "CharacterInfo", "Hero", hero_key + ".json")
    with open(path) as f:
        j = json.load(f)
    return j.get("ultraMoveData", {}).get("projectile", {}).get("prefab", "Skills/UltraSweepBeam")


def coverage(names):
    with open(os.path.join(ROOT, "content", "roster.json")) as f:
        roster = json.load(f)
    want = {
        "hero": {e["key"] for e in roster["heroes"]},
        "opponent": {e["key"] for e in roster["opponents"]},
        "arena": {e["key"] for e in roster["arenas"]},
        "ai level": {str(i) for i in range(10)},
        "mode": set(MODES.values()),
        "ultra": {"Skills/UltraSweepBeam", "Skills/UltraFlurry", "Skills/UltraSphere"},
        "player move": set(MOVES),
        "opponent move": set(MOVES),
        "revive": {"used"},
    }
    seen = {k: set() for k in want}
    for name in names:
        header, result = read_replay(os.path.join(HERE, name + ".inkreplay"))
        hero = header["hero"].split()[1]
        seen["hero"].add(hero)
        seen["opponent"].add(header["opponent"].split()[1])
        seen["arena"].add(header["arena"].split()[1])
        seen["ai level"].add(str(result["ai_level"]))
        seen["mode"].add(MODES.get(result["mode"], "?"))
        if int(header["hero_level"].split()[0]) >= 10:
            seen["player move"].add("transform")
        for move, n in result["player"].items():
            if n:
                seen["player move"].add(move)
                if move == "ultra":
                    seen["ultra"].add(ultra_of(hero))
        for move, n in result["opponent"].items():
            if n:
                seen["opponent move"].add(move)
        if result["revives"]:
            seen["revive"].add("used")
    missing = {k: sorted(want[k] - seen[k]) for k in want if want[k] - seen[k]}
    return missing


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "default", "inkstrike"))
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    ap.add_argument("names", nargs="*")
    a = ap.parse_args()
    binary = os.path.abspath(a.binary)
    fights = manifest()
    known = {f[0] for f in fights}
    unknown = [n for n in a.names if n not in known]
    if unknown:
        sys.exit("rerecord: not in fights.txt: " + ", ".join(unknown))
    todo = [f for f in fights if not a.names or f[0] in a.names]
    failed = 0
    with ThreadPoolExecutor(max_workers=a.jobs) as pool:
        for name, code, err, cmd in pool.map(lambda f: record(binary, f), todo):
            if code != 0:
                failed += 1
                print(f"rerecord: {name} failed (exit {code}): {cmd}\n{err[-2000:]}", file=sys.stderr)
    if not a.names:
        for path in glob.glob(os.path.join(HERE, "*.inkreplay")):
            if os.path.basename(path)[: -len(".inkreplay")] not in known:
                os.remove(path)
                print(f"rerecord: removed {os.path.basename(path)} (no longer in fights.txt)")
    print(f"rerecord: {len(todo) - failed} of {len(todo)} fights recorded")
    present = [f[0] for f in fights if os.path.exists(os.path.join(HERE, f[0] + ".inkreplay"))]
    missing = coverage(present)
    for what, items in missing.items():
        print(f"rerecord: no recorded fight has this {what}: {', '.join(items)}", file=sys.stderr)
    return 1 if failed or missing else 0


if __name__ == "__main__":
    sys.exit(main())
