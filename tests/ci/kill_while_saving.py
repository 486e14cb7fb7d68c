#!/usr/bin/env python3
"""Kills the real game at random moments while it saves, and checks that the last completed save always survives.

Usage: kill_while_saving.py BIN_DIR [KILLS] [SEED] [--fill FILL_BIN_DIR]. A playtest (that of FILL_BIN_DIR when
given, a faster build's say) first fills the data folder with a played garden and bag. Each round then launches the game through the playtest tool on that folder and saves over and over, changing the
gold and the gems each time and printing the document that each save wrote once the save has returned. Only after
the first of those lines has come does the round pick a random moment to send SIGKILL, so every round kills a game
that has completed a save. The next launch prints the document that it read, before anything could save again; it must
be the whole document of the last completed save, every map and entry alike, with the garden's and the bag's texts
compared as the records they hold, or else that of the save which was under way at the kill. No launch may log an
error.
"""
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import threading

SAVES_PER_ROUND = 4000
FILL = "tests/playtests/garden_road.play"
NESTED = ("GARDEN_SAVE_KEY", "InventorySave")


def save_loop(start):
    lines = []
    for value in range(start, start + SAVES_PER_ROUND):
        lines += [f"set PlayerGold {value}", f"set PlayerGems {value % 100000}", "invoke SaveAction",
                  "print stored SaveData"]
    return "\n".join(lines) + "\n"


def record(text):
    """A saved document as the records it holds: the garden's and the bag's texts parsed too."""
    document = json.loads(text)
    for entry in document["stringSaveDict"]["_serializedList"]:
        if entry["Key"] in NESTED:
            entry["Value"] = json.loads(entry["Value"])
    return document


def following(document):
    """The document that the save after this one writes: the next gold and gems, a timestamp no earlier."""
    after = json.loads(json.dumps(document))
    value = None
    for entry in after["obscuredLongSaveDict"]["_serializedList"]:
        if entry["Key"] == "PlayerGold":
            entry["Value"] = value = entry["Value"] + 1
    for entry in after["obscuredIntSaveDict"]["_serializedList"]:
        if entry["Key"] == "PlayerGems":
            entry["Value"] = value % 100000
    return after


def errors_of(stderr):
    return [line for line in stderr.splitlines() if line.startswith("error: ")]


def read_back(playtest, data):
    """The document that a launch reads, and the count of saves that launch made before printing it."""
    run = subprocess.run([playtest, "-", "--data", data], input="print stored SaveData\n", capture_output=True,
                         text=True, timeout=300)
    errors = errors_of(run.stderr)
    if run.returncode != 0 or errors:
        sys.exit(f"the game did not load after a kill (status {run.returncode}): {errors or run.stderr[-400:]}")
    if "SaveSystem: Save" in run.stderr:
        sys.exit("the launch saved before it printed what it read, so the check cannot compare")
    text = json.loads(run.stdout.splitlines()[-1])["value"]
    if text is None:
        sys.exit(f"the next launch read no document at all: {errors or run.stderr[-400:]}")
    return record(text)


def differences(expected, found, path=""):
    """Where two records differ, as paths."""
    if isinstance(expected, dict) and isinstance(found, dict):
        keys = list(dict.fromkeys([*expected, *found]))
        return [d for key in keys for d in differences(expected.get(key), found.get(key), f"{path}/{key}")]
    if isinstance(expected, list) and isinstance(found, list) and len(expected) == len(found):
        return [d for i, (a, b) in enumerate(zip(expected, found)) for d in differences(a, b, f"{path}[{i}]")]
    return [] if expected == found else [f"{path}: {json.dumps(expected)[:80]} != {json.dumps(found)[:80]}"]


def main():
    arguments = sys.argv[1:]
    filler = None
    if "--fill" in arguments:
        at = arguments.index("--fill")
        filler = os.path.join(arguments[at + 1], "playtest")
        del arguments[at : at + 2]
    playtest = os.path.join(arguments[0], "playtest")
    kills = int(arguments[1]) if len(arguments) > 1 else 20
    rng = random.Random(int(arguments[2]) if len(arguments) > 2 else 1)
    with tempfile.TemporaryDirectory() as data:
        fill = subprocess.run([filler or playtest, FILL, "--data", data], capture_output=True, text=True, timeout=600)
        if fill.returncode != 0:
            sys.exit(f"{FILL} failed: {fill.stderr[-400:]}")
        start = 1000
        exact = later = saves = 0
        for round_number in range(kills):
            game = subprocess.Popen([playtest, "-", "--data", data], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE, text=True)
            script = save_loop(start)
            feeder = threading.Thread(target=lambda: (game.stdin.write(script), game.stdin.close()), daemon=True)
            feeder.start()
            saved = {"last": None}
            first = threading.Event()
            stderr = []

            def read_saves():
                for line in game.stdout:
                    if line.endswith("\n") and line.startswith("{"):
                        saved["last"] = line
                        first.set()
                first.set()

            reader = threading.Thread(target=read_saves, daemon=True)
            reader.start()
            logger = threading.Thread(target=lambda: stderr.extend(game.stderr), daemon=True)
            logger.start()
            first.wait(300)
            if saved["last"] is None:
                game.kill()
                sys.exit(f"round {round_number}: no save completed: {''.join(stderr)[-400:]}")
            threading.Event().wait(rng.uniform(0.0, 0.4))
            game.send_signal(signal.SIGKILL)
            game.wait()
            reader.join()
            logger.join()
            log = "".join(stderr)
            if game.returncode != -signal.SIGKILL:
                sys.exit(f"round {round_number}: the game ended before the kill (status {game.returncode}): "
                         f"{log[-400:]}")
            if errors_of(log):
                sys.exit(f"round {round_number}: errors while saving: {errors_of(log)[:3]}")
            saves += log.count("info: SaveSystem: Save\n")
            last = record(json.loads(saved["last"])["value"])
            found = read_back(playtest, data)
            if found == last:
                exact += 1
            elif found["timestamp"] >= last["timestamp"] and dict(found, timestamp=0) == dict(following(last),
                                                                                                timestamp=0):
                later += 1  # the save under way at the kill had already put its file in place
            else:
                diff = differences(last, found)
                sys.exit(f"round {round_number}: the next launch did not read the last completed save: "
                         f"{len(diff)} differences, such as {diff[:5]}")
            start += SAVES_PER_ROUND
        print(f"kills: {kills} rounds, each killed after a completed save ({saves} saves begun in all); the next "
              f"launch read the last completed document whole in {exact} and the one under way at the kill in {later}")


if __name__ == "__main__":
    main()
