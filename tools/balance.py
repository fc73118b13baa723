#!/usr/bin/env python3
"""Seeded autoplay fights across heroes, opponents, arenas and AI levels 0-9;
prints the player's win rate by AI level.

Every fight must end with a winner within the game-time cap and log no
error-level line; otherwise the fight is listed and the script exits 1.

  tools/balance.py [--fights 200] [--binary build/default/inkstrike] [--jobs 4] [--seed 1]

Fights at AI level L are set in story chapter L (level 1-15 drawn per fight),
where that AI level is met on the easy difficulty; --story MAP LEVEL puts
every fight at one position instead.
"""
import argparse
import json
import os
import random
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def roster():
    with open(os.path.join(ROOT, "content", "roster.json")) as f:
        r = json.load(f)
    keys = lambda name: [e["key"] for e in r[name]]
    return keys("heroes"), keys("opponents"), keys("arenas")


def run(binary, fight, data_dir):
    hero, opp, arena, level, seed, story_map, story_level = fight
    # The story chapter that selects this AI level on the easy difficulty, so
    # the opponent's HP and damage are the ones that level meets in the game.
    cmd = [binary, "--headless", "--autoplay", "--fight", hero, opp, arena, "--seed", str(seed),
           "--ai-level", str(level), "--story", str(story_map), str(story_level),
           "--data-dir", data_dir, "--log-level", "info"]
    p = subprocess.run(cmd, capture_output=True, text=True, timeout=600)
    lines = [l for l in p.stdout.splitlines() if l.strip()]
    result = None
    if lines:
        try:
            result = json.loads(lines[-1])
        except json.JSONDecodeError:
            result = None
    errors = [l for l in (p.stdout + p.stderr).splitlines() if "[error]" in l or "[critical]" in l]
    return fight, p.returncode, result, errors


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--fights", type=int, default=200)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "default", "inkstrike"))
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--seed", type=int, default=1, help="seed of the fight list")
    ap.add_argument("--story", type=int, nargs=2, metavar=("MAP", "LEVEL"),
                    help="one story position for every fight (isolates the AI level from the opponent's stats)")
    args = ap.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"balance: no binary at {args.binary}; build first or pass --binary")

    heroes, opponents, arenas = roster()
    rng = random.Random(args.seed)
    fights = []
    for i in range(args.fights):
        level = i % 10  # every level gets the same number of fights
        story_level = rng.randrange(0, 15)
        story = tuple(args.story) if args.story else (level, story_level)
        fights.append((rng.choice(heroes), rng.choice(opponents), rng.choice(arenas), level, rng.randrange(1, 1 << 30))
                      + story)

    bad = []
    table = {lv: {"fights": 0, "wins": 0, "time": 0.0, "php": 0, "ohp": 0} for lv in range(10)}
    with tempfile.TemporaryDirectory(prefix="inkstrike_balance_") as tmp:
        def job(k):
            d = os.path.join(tmp, str(k))
            os.makedirs(d, exist_ok=True)
            return run(args.binary, fights[k], d)
        with ThreadPoolExecutor(max_workers=args.jobs) as ex:
            for fight, code, result, errors in ex.map(job, range(len(fights))):
                ok = code == 0 and result is not None and result.get("finished") and result.get("winner") in (
                    "player", "opponent") and not errors
                if not ok:
                    bad.append((fight, code, result, errors[:3]))
                    continue
                row = table[fight[3]]
                row["fights"] += 1
                row["wins"] += result["winner"] == "player"
                row["time"] += result["fight_time"]
                row["php"] += result["player_hp"]
                row["ohp"] += result["opponent_hp"]

    print(f"{'AI level':>8} {'fights':>6} {'player wins':>11} {'win rate':>8} {'avg time s':>10} {'avg HP left P/O':>16}")
    for lv in range(10):
        r = table[lv]
        n = r["fights"]
        if n == 0:
            print(f"{lv:>8} {0:>6} {'-':>11} {'-':>8} {'-':>10} {'-':>16}")
            continue
        print(f"{lv:>8} {n:>6} {r['wins']:>11} {100.0 * r['wins'] / n:>7.1f}% {r['time'] / n:>10.1f} "
              f"{r['php'] // n:>7}/{r['ohp'] // n:<8}")
    if bad:
        print(f"\n{len(bad)} fight(s) without a clean result:")
        for fight, code, result, errors in bad:
            print(f"  {' '.join(map(str, fight))}: exit {code}, "
                  f"{'no result' if result is None else 'winner ' + str(result.get('winner'))}"
                  + (f", {errors[0]}" if errors else ""))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
