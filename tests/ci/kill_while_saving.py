#!/usr/bin/env python3
"""Kills the real game at random moments while it saves, and checks that the last completed save always survives.

Usage: kill_while_saving.py BIN_DIR [KILLS] [SEED]. Each round launches the game through the playtest tool on one data
folder, sets the gold to a new value and saves it, over and over, printing each value once its save has returned; at a
random moment the process gets SIGKILL. The next launch must then read a gold of at least the last value printed, and
no more than the last one set, with no error logged.
"""
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import threading
import time

SAVES_PER_ROUND = 4000


def save_loop(start):
    lines = []
    for value in range(start, start + SAVES_PER_ROUND):
        lines += [f"set PlayerGold {value}", "invoke SaveAction", "print var PlayerGold"]
    return "\n".join(lines) + "\n"


def read_gold(playtest, data):
    run = subprocess.run([playtest, "-", "--data", data], input="print var PlayerGold\n", capture_output=True,
                         text=True, timeout=60)
    errors = [line for line in run.stderr.splitlines() if line.startswith("error: ")]
    if run.returncode != 0 or errors:
        sys.exit(f"the game did not load after a kill (status {run.returncode}): {errors or run.stderr[-400:]}")
    return json.loads(run.stdout.splitlines()[-1])["value"]


def main():
    bin_dir = sys.argv[1]
    kills = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    playtest = os.path.join(bin_dir, "playtest")
    with tempfile.TemporaryDirectory() as data:
        start = 1000
        floor = read_gold(playtest, data)
        for round_number in range(kills):
            game = subprocess.Popen([playtest, "-", "--data", data], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                    stderr=subprocess.DEVNULL, text=True)
            game.stdin.write(save_loop(start))
            game.stdin.close()
            printed = []
            reader = threading.Thread(target=lambda: printed.extend(game.stdout), daemon=True)
            reader.start()
            time.sleep(rng.uniform(0.05, 0.6))
            game.send_signal(signal.SIGKILL)
            game.wait()
            reader.join()
            completed = [json.loads(line)["value"] for line in printed if line.startswith("{")]
            if completed:
                floor = completed[-1]
            gold = read_gold(playtest, data)
            if not floor <= gold < start + SAVES_PER_ROUND:
                sys.exit(f"round {round_number}: the last completed save held {floor}, the next launch read {gold}")
            start += SAVES_PER_ROUND
        print(f"kills: {kills} rounds, every last completed save survived")


if __name__ == "__main__":
    main()
