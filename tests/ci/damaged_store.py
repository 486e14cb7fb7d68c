#!/usr/bin/env python3
"""Damages the store's file itself beside a good last copy, and checks that the player loses nothing and is told.

Usage: damaged_store.py BIN_DIR [--fill FILL_BIN_DIR]. The playtests of the damaged-entries check (those of
FILL_BIN_DIR when given) fill a data folder, whose richer store becomes the good copy, `preferences.json.last`. A
launch of it that saves at once gives the document to compare with. Then `preferences.json` is damaged in each form in
turn: cut short at many offsets, random bytes, JSON of the wrong shape (no object, values that are no text, a document
with nothing of the game's in it), nesting far past any reader's depth, and a directory in its place; a directory may
also stand where a save writes its next file, and one where the folder's lock is, which leaves the folder unwritable.
Each launch saves twice, shows the player what it must, and walks along the path. Its document, and each file on disk
after the two saves, must then equal those of the good copy's launch in every entry (beyond the texts that a mend
keeps under a `.bad` key); a folder that cannot be written must still hold its files as they were.
"""
import concurrent.futures
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import damaged_entries as entries  # noqa: E402

RESTORED = "an older save was restored"
ANEW = "the game starts anew"
NOT_KEPT = "cannot be saved"
DEPTH = 100_000


class Form:
    """One damaged folder: the current file's bytes (None for a directory), what else stands in the way, and what the
    player must be told."""

    def __init__(self, name, current, told, blocked=None, saves=True, errors=()):
        self.name, self.current, self.told, self.blocked, self.saves, self.errors = (
            name, current, told, blocked, saves, list(errors))


def forms(good_text, document):
    data = good_text.encode()
    for offset in sorted({max(1, len(data) * i // 30) for i in range(30)}):
        yield Form(f"cut at {offset} of {len(data)}", data[:offset], RESTORED)
    generator = random.Random(26)
    for size in (1, 64, 4096, len(data)):
        yield Form(f"{size} random bytes", bytes(generator.randrange(256) for _ in range(size)), RESTORED)
    as_text = {"SaveData": json.dumps(document)}
    shapes = {
        "a list": [as_text], "a number": 42, "null": None, "a text": "SaveData",
        "a document that is no text": {"SaveData": document},
        "an empty object": {}, "an empty document": {"SaveData": ""}, "an empty record": {"SaveData": "{}"},
        "a document that is a list": {"SaveData": "[]"},
        "every map a text": {"SaveData": json.dumps({name: "x" for name in document if name != "timestamp"})},
        "entries spelled in lower case": {"SaveData": json.dumps(
            {name: {"_serializedList": [{"key": e["Key"], "value": e["Value"]} for e in member["_serializedList"]]}
             for name, member in document.items() if isinstance(member, dict)})},
    }
    for name, shape in shapes.items():
        yield Form(f"JSON of the wrong shape: {name}", json.dumps(shape).encode(), RESTORED, errors=["SaveSystem:"])
    deep = "[" * DEPTH + "]" * DEPTH
    yield Form("a file nested deep", deep.encode(), RESTORED)
    yield Form("a document nested deep", json.dumps({"SaveData": deep}).encode(), RESTORED, errors=["SaveSystem:"])
    nested = json.loads(json.dumps(document))
    nested["boolSaveDict"]["_serializedList"][0]["Value"] = json.loads("[" * 200 + "]" * 200)
    text = json.dumps(nested).replace("[" * 200 + "]" * 200, deep)
    yield Form("an entry nested deep", json.dumps({"SaveData": text}).encode(), None)
    yield Form("a directory", None, RESTORED)
    yield Form("a directory where the next file is written", good_text.encode(), None, blocked="preferences.json.new")
    yield Form("a directory where the lock is", good_text.encode(), NOT_KEPT, blocked="preferences.lock", saves=False,
               errors=["preferences.lock", "cannot save the preferences"])


def script(form):
    lines = [f'allow "{text}"' for text in form.errors]
    lines += ["invoke SaveAction", "invoke SaveAction", "print stored SaveData"]
    if form.told:
        lines.append(f'until text InfoPanel/Description contains "{form.told}" within 2')
    else:
        lines += ["wait 1", f'expect not text InfoPanel/Description contains "{RESTORED}"',
                  f'expect not text InfoPanel/Description contains "{ANEW}"']
    lines += ["close", "place Path/Stone1", "walk Path/Stone6"]
    return "\n".join(lines) + "\n"


def launch(playtest, root, number, good_text, form, clock):
    folder = os.path.join(root, f"store{number}")
    os.makedirs(folder)
    with open(os.path.join(folder, "preferences.json.last"), "w") as file:
        file.write(good_text)
    current = os.path.join(folder, "preferences.json")
    if form.current is None:
        os.makedirs(os.path.join(current, "inside"))
    else:
        with open(current, "wb") as file:
            file.write(form.current)
    if form.blocked:
        os.makedirs(os.path.join(folder, form.blocked, "inside"))
    try:
        run = subprocess.run([playtest, "-", "--data", folder, "--clock", clock], input=script(form),
                             capture_output=True, text=True, timeout=600)
        if run.returncode != 0:
            lines = [line for line in run.stderr.splitlines() if not line.startswith("info: ")]
            return None, {}, f"status {run.returncode}: {' | '.join(lines[-4:])}"
        saved = [line for line in run.stdout.splitlines() if line.startswith('{"stored"')]
        played = json.loads(json.loads(saved[-1])["value"])
        if not form.saves:
            for name in ("preferences.json", "preferences.json.last"):
                with open(os.path.join(folder, name)) as file:
                    if file.read() != good_text:
                        return None, {}, f"{name} changed in a folder that cannot be written"
            return played, {}, None
        on_disk = {}
        for name in ("preferences.json", "preferences.json.last"):
            try:
                with open(os.path.join(folder, name)) as file:
                    on_disk[name] = json.loads(json.load(file)["SaveData"])
            except (OSError, ValueError, KeyError, TypeError) as error:
                on_disk[name] = f"unreadable: {error}"
        return played, on_disk, None
    finally:
        shutil.rmtree(folder)


def faults(expected, found):
    """The entries in which a document differs from the good copy's, beyond the texts kept under a `.bad` key."""
    if isinstance(found, str):
        return [found]
    listed = []
    for name in expected:
        if not isinstance(expected[name], dict):
            continue
        want, got = entries.as_map(expected, name), entries.as_map(found, name)
        for key in dict.fromkeys([*want, *got]):
            if key not in want and isinstance(key, str) and ".bad" in key:
                continue
            if want.get(key) != got.get(key):
                listed.append(f"{name}.{key}: {json.dumps(want.get(key))[:60]} -> {json.dumps(got.get(key))[:60]}")
    return listed


def main():
    arguments = sys.argv[2:]
    playtest = os.path.join(sys.argv[1], "playtest")
    filler = os.path.join(arguments[arguments.index("--fill") + 1], "playtest") if "--fill" in arguments else playtest
    with tempfile.TemporaryDirectory() as root:
        played = os.path.join(root, "played")
        for fill in entries.FILL:
            subprocess.run([filler, fill, "--data", played], capture_output=True, timeout=600)
        with open(os.path.join(played, "preferences.json")) as file:
            store = json.load(file)
        document = entries.richer(json.loads(store["SaveData"]))
        good_text = json.dumps(dict(store, SaveData=json.dumps(document)))
        clock = entries.clock_after(document)
        baseline, files, failure = launch(playtest, root, 0, good_text, Form("undamaged", good_text.encode(), None), clock)
        if failure:
            sys.exit(f"the undamaged store did not play: {failure}")
        cases = list(forms(good_text, document))
        failures = 0
        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
            runs = [pool.submit(launch, playtest, root, number, good_text, form, clock)
                    for number, form in enumerate(cases, 1)]
            for form, run in zip(cases, runs):
                found, on_disk, failure = run.result()
                listed = [failure] if failure else faults(baseline, found)
                for name, saved in on_disk.items():
                    listed += [f"{name} after two saves: {fault}" for fault in faults(files[name], saved)]
                if listed:
                    failures += 1
                    print(f"FAILED: {form.name}: {' | '.join(listed[:4])}")
        print(f"damaged stores: {len(cases)} forms, {len(cases) - failures} passed, {failures} failed")
        sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
