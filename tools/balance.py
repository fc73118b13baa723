#!/usr/bin/env python3
"""Seeded autoplay fights across heroes, opponents, arenas and AI levels 0-9;
prints the win rates by AI level and how often each side used each move.

Every fight must end with a winner within the game-time cap and log no
error-level line; otherwise the fight is listed and the script exits 1.

  tools/balance.py [--fights 200] [--binary build/default/inkstrike] [--jobs 4] [--seed 1]
                   [--story MAP LEVEL] [--hero KEY] [--hero-level N] [--content-dir DIR] [--json FILE]

Every AI level meets the same fights (hero, opponent, arena, seed and story
level), so the rows differ by the opponent's AI level alone. Fights at AI level
L are set in story chapter L (level 1-15 drawn per fight), where that AI level
is met on the easy difficulty; --story MAP LEVEL puts every fight at one
position instead. --hero fixes the hero, --hero-level N gives it level N, and
--hero-level story the highest level the story position lets a player reach
(an upgrade from level L needs 4 x (L - 4) story levels won: 5 + won / 4, at
most 29, with won = 15 x chapter + level). --content-dir tries a
changed content folder (an AI table, say) without a rebuild.
"""
import argparse
import json
import os
import random
import sqlite3
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MOVES = ["combo", "strong", "dash", "block", "counter", "charge", "transform", "ki_blast", "beam", "ultra", "clash"]


def roster(content):
    with open(os.path.join(content, "roster.json")) as f:
        r = json.load(f)
    keys = lambda name: [e["key"] for e in r[name]]
    return keys("heroes"), keys("opponents"), keys("arenas")


def story_hero_level(story_map, story_level):
    return min(29, 5 + (15 * story_map + story_level) // 4)


def run(binary, fight, data_dir, content_dir, hero_level):
    hero, opp, arena, level, seed, story_map, story_level = fight
    if hero_level == "story":
        hero_level = story_hero_level(story_map, story_level)
    if hero_level is not None:
        # The hero's level is a stored setting, as the hero shop leaves it.
        db = sqlite3.connect(os.path.join(data_dir, "settings.db"))
        db.execute("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
        db.execute("INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)", (f"hero.{hero}.level", hero_level))
        db.commit()
        db.close()
    # The story chapter that selects this AI level on the easy difficulty, so
    # the opponent's HP and damage are the ones that level meets in the game.
    cmd = [binary, "--headless", "--autoplay", "--fight", hero, opp, arena, "--seed", str(seed),
           "--ai-level", str(level), "--story", str(story_map), str(story_level),
           "--data-dir", data_dir, "--log-level", "info"]
    if content_dir:
        cmd += ["--content-dir", content_dir]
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
    ap.add_argument("--fights", type=int, default=200, help="fights in all (a tenth per AI level)")
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "default", "inkstrike"))
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--seed", type=int, default=1, help="seed of the fight list")
    ap.add_argument("--story", type=int, nargs=2, metavar=("MAP", "LEVEL"),
                    help="one story position for every fight (isolates the AI level from the opponent's stats)")
    ap.add_argument("--hero", help="the one hero of every fight (a key of roster.json)")
    ap.add_argument("--hero-level", help="the hero's level in every fight: a number 0-29, or story")
    ap.add_argument("--content-dir", help="content folder to run with (default: the game's own)")
    ap.add_argument("--json", help="also write the table and the move counts to FILE")
    args = ap.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"balance: no binary at {args.binary}; build first or pass --binary")

    content = args.content_dir or os.path.join(ROOT, "content")
    heroes, opponents, arenas = roster(content)
    if args.hero_level is not None and args.hero_level != "story":
        if not args.hero_level.isdigit() or int(args.hero_level) > 29:
            sys.exit(f"balance: --hero-level takes 0-29 or story, not \"{args.hero_level}\"")
        args.hero_level = int(args.hero_level)
    if args.hero and args.hero not in heroes:
        sys.exit(f"balance: no hero \"{args.hero}\" in roster.json")
    rng = random.Random(args.seed)
    per_level = max(1, args.fights // 10)
    setups = []
    for _ in range(per_level):
        hero = args.hero or rng.choice(heroes)
        setups.append((hero, rng.choice(opponents), rng.choice(arenas), rng.randrange(1, 1 << 30),
                       rng.randrange(0, 15)))
    fights = []
    for level in range(10):
        for hero, opp, arena, seed, story_level in setups:
            story = tuple(args.story) if args.story else (level, story_level)
            fights.append((hero, opp, arena, level, seed) + story)

    bad = []
    table = {lv: {"fights": 0, "wins": 0, "time": 0.0, "php": 0, "ohp": 0} for lv in range(10)}
    used = {"player": {m: 0 for m in MOVES}, "opponent": {m: 0 for m in MOVES}}
    with tempfile.TemporaryDirectory(prefix="inkstrike_balance_") as tmp:
        def job(k):
            d = os.path.join(tmp, str(k))
            os.makedirs(d, exist_ok=True)
            return run(args.binary, fights[k], d, args.content_dir, args.hero_level)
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
                for side in used:
                    for m in MOVES:
                        used[side][m] += int(result.get(side, {}).get(m, 0))

    print(f"{'AI level':>8} {'fights':>6} {'player wins':>11} {'player %':>8} {'opponent %':>10} "
          f"{'avg time s':>10} {'avg HP left P/O':>16}")
    rows = []
    for lv in range(10):
        r = table[lv]
        n = r["fights"]
        if n == 0:
            print(f"{lv:>8} {0:>6} {'-':>11} {'-':>8} {'-':>10} {'-':>10} {'-':>16}")
            continue
        rate = 100.0 * r["wins"] / n
        rows.append({"level": lv, "fights": n, "player_wins": r["wins"], "player_rate": rate,
                     "opponent_rate": 100.0 - rate, "time": r["time"] / n})
        print(f"{lv:>8} {n:>6} {r['wins']:>11} {rate:>7.1f}% {100.0 - rate:>9.1f}% {r['time'] / n:>10.1f} "
              f"{r['php'] // n:>7}/{r['ohp'] // n:<8}")
    print(f"\n{'moves used':>10} " + " ".join(f"{m:>9}" for m in MOVES))
    for side in used:
        print(f"{side:>10} " + " ".join(f"{used[side][m]:>9}" for m in MOVES))
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"levels": rows, "moves": used}, f, indent=1)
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
