#!/usr/bin/env python3
"""Damages a played save document one entry at a time and checks that every launch still reaches a playable scene.

Usage: damaged_entries.py BIN_DIR. A few playtests fill one data folder with a document that has garden, inventory,
tycoon, skins and cars in it. Then each entry in turn is truncated, given a value of the wrong type, and given a value
out of range; each document is launched, and the player must be able to walk along the path. Errors may be logged;
the launch must not fail otherwise.
"""
import copy
import json
import os
import shutil
import subprocess
import sys
import tempfile

FILL = ["tests/playtests/garden_road.play", "tests/playtests/base_progress.play", "tests/playtests/drive.play"]
CHECK = 'allow ""\nexpect active HUD\nclose\nplace Path/Stone1\nwalk Path/Stone6\n'


def damaged(value):
    """The three damaged forms of one value: truncated, mistyped, out of range."""
    if isinstance(value, bool):
        return [None, "yes", 2]
    if isinstance(value, int):
        return [int(str(value)[: max(1, len(str(value)) // 2)]), "many", -(2**63)]
    if isinstance(value, float):
        return [None, "half", -1e308]
    if isinstance(value, str):
        return [value[: len(value) // 2], 12345, "9" * 400]
    return [None, "x", -1]


def variants(document):
    """Every damaged document, each with one entry changed, and a name for it."""
    for map_name, entries in document.items():
        listed = entries.get("_serializedList") if isinstance(entries, dict) else None
        if listed is None:
            for kind, bad in zip(("truncated", "mistyped", "out of range"), damaged(entries)):
                changed = copy.deepcopy(document)
                changed[map_name] = bad
                yield f"{map_name} {kind}", changed
            continue
        for index, entry in enumerate(listed):
            for kind, bad in zip(("truncated", "mistyped", "out of range"), damaged(entry.get("Value"))):
                changed = copy.deepcopy(document)
                target = changed[map_name]["_serializedList"][index]
                if bad is None:
                    del target["Value"]
                else:
                    target["Value"] = bad
                yield f"{map_name}.{entry.get('Key')} {kind}", changed


def main():
    playtest = os.path.join(sys.argv[1], "playtest")
    with tempfile.TemporaryDirectory() as root:
        played = os.path.join(root, "played")
        for script in FILL:
            subprocess.run([playtest, script, "--data", played], capture_output=True, timeout=600)
        with open(os.path.join(played, "preferences.json")) as file:
            store = json.load(file)
        document = json.loads(store["SaveData"])
        failures = count = 0
        for name, changed in variants(document):
            count += 1
            folder = os.path.join(root, f"case{count}")
            os.makedirs(folder)
            with open(os.path.join(folder, "preferences.json"), "w") as file:
                json.dump(dict(store, SaveData=json.dumps(changed)), file)
            run = subprocess.run([playtest, "-", "--data", folder], input=CHECK, capture_output=True, text=True,
                                 timeout=120)
            if run.returncode != 0:
                failures += 1
                lines = [line for line in run.stderr.splitlines() if not line.startswith("info: ")]
                print(f"FAILED: {name}: status {run.returncode}: {' | '.join(lines[-4:])}")
            shutil.rmtree(folder)
        print(f"damaged entries: {count} documents, {failures} failed")
        sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
