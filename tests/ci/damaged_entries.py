#!/usr/bin/env python3
"""Damages a played save document one entry at a time and checks that only the damaged entry is lost.

Usage: damaged_entries.py BIN_DIR [--some] [--fill FILL_BIN_DIR]. A few playtests (those of FILL_BIN_DIR when given,
a faster build's say) fill one data folder with a document that has garden,
bag, tycoon, skins and cars in it; the garden and the bag are then given more plants and slots. A launch of the
undamaged document that saves at once gives the document to compare with. Then each entry in turn is damaged: every
entry of every map (truncated, given a value of the wrong type, given a value out of range), every field of a plant,
of a fruit and of a slot inside the garden's and the bag's texts (of the wrong type, out of range), and the owned
cars' list. Each damaged document is launched on the same clock and seed, saved at once, and then the player walks
along the path. The saved document must equal the undamaged one in every entry but the damaged one, which is gone or
reset: a bad plant, fruit or slot is left out and the rest of its text kept, and a car once owned stays owned. A launch
may log only the errors that its damage should cause, and must log the one that tells of nested damage. `--some`
damages each entry of the maps one way instead of three, for the slower sanitizer build.
"""
import concurrent.futures
import copy
import datetime
import json
import os
import shutil
import subprocess
import sys
import tempfile

FILL = ["tests/playtests/garden_road.play", "tests/playtests/base_progress.play", "tests/playtests/drive.play"]
GARDEN, BAG, CARS = "GARDEN_SAVE_KEY", "InventorySave", "PlayerCars"
# Errors that a damaged entry of the maps may cause, by its key: its text read by another reader.
ENTRY_ERRORS = {GARDEN: "The saved garden cannot be read", BAG: "The saved bag cannot be read",
                CARS: "Ошибка преобразования элемента"}
# Entries that stand or fall with the damaged one: the parts of one timer, kept in three maps.
TIMER_PARTS = ("", "_TIMER", "_STARED", "_ENDED")
MAPS = ("boolSaveDict", "floatSaveDict", "longSaveDict")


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


def entries(document):
    """Every entry of every map: (map, index, key)."""
    for name, member in document.items():
        if isinstance(member, dict):
            for index, entry in enumerate(member["_serializedList"]):
                yield name, index, entry["Key"]


def text_of(document, key):
    for entry in document["stringSaveDict"]["_serializedList"]:
        if entry["Key"] == key:
            return entry["Value"]
    return None


def with_text(document, key, value):
    changed = copy.deepcopy(document)
    for entry in changed["stringSaveDict"]["_serializedList"]:
        if entry["Key"] == key:
            entry["Value"] = value
    return changed


class Case:
    """One damaged document, what it must cost, and the errors that it may log."""

    def __init__(self, name, document, lost=(), errors=(), told=None, nested=None):
        self.name, self.document, self.lost, self.errors, self.told, self.nested = (
            name, document, set(lost), list(errors), told, nested)


def timer_group(key):
    for part in TIMER_PARTS[1:]:
        if key.endswith(part):
            key = key[: -len(part)]
    return {key + part for part in TIMER_PARTS}


def map_cases(document, some):
    kinds = ("truncated", "mistyped", "out of range")
    for name, index, key in entries(document):
        value = document[name]["_serializedList"][index]["Value"]
        for kind, bad in zip(kinds, damaged(value)):
            if some and kind != "mistyped":
                continue
            changed = copy.deepcopy(document)
            target = changed[name]["_serializedList"][index]
            if bad is None:
                del target["Value"]
            else:
                target["Value"] = bad
            lost = {(name, key), ("stringSaveDict", f"{name}.{key}.bad")}
            lost |= {(m, k) for m in MAPS for k in timer_group(key)} if isinstance(key, str) else set()
            if key in (GARDEN, BAG) and isinstance(bad, str):
                lost |= {("stringSaveDict", f"{key}.bad")}
            errors = [ENTRY_ERRORS[key]] if key in ENTRY_ERRORS else []
            yield Case(f"{name}.{key} {kind}", changed, lost, errors)
    for kind, bad in zip(kinds, damaged(document["timestamp"])):
        changed = copy.deepcopy(document)
        if bad is None:
            del changed["timestamp"]
        else:
            changed["timestamp"] = bad
        yield Case(f"timestamp {kind}", changed)


def bad_values(value):
    """A nested field's damaged forms: of the wrong type, and out of its type's range when it is a number."""
    forms = [("mistyped", "x")]
    if isinstance(value, float):
        forms.append(("out of range", 1e39))
    elif isinstance(value, int) and not isinstance(value, bool):
        forms.append(("out of range", 1e21 if abs(value) < 2**31 else 1e30))
    return forms


def nested_cases(document):
    garden = json.loads(text_of(document, GARDEN))
    plant = garden["Seeds"][0]
    stored = {("stringSaveDict", f"{GARDEN}.bad")}
    for field, value in plant.items():
        for kind, bad in bad_values(value if field != "Fruits" else []):
            changed = copy.deepcopy(garden)
            changed["Seeds"][0][field] = bad
            if field == "Fruits":
                told, keep = "The fruits of a saved plant are not a list", ("plant without fruits", 0)
            else:
                told, keep = "A saved plant cannot be read", ("no plant", 0)
            yield Case(f"garden plant {field} {kind}", with_text(document, GARDEN, json.dumps(changed)), stored,
                       [told], told, (GARDEN, keep))
    for field, value in plant["Fruits"][0].items():
        for kind, bad in bad_values(value):
            changed = copy.deepcopy(garden)
            changed["Seeds"][0]["Fruits"][0][field] = bad
            told = "A saved fruit cannot be read"
            yield Case(f"garden fruit {field} {kind}", with_text(document, GARDEN, json.dumps(changed)), stored,
                       [told], told, (GARDEN, ("no fruit", 0)))
    bag = json.loads(text_of(document, BAG))
    for field, value in bag[1].items():
        for kind, bad in bad_values(value):
            changed = copy.deepcopy(bag)
            changed[1][field] = bad
            if field == "Weight":  # written only, never read
                yield Case(f"bag slot {field} {kind}", with_text(document, BAG, json.dumps(changed)),
                           nested=(BAG, ("same", None)))
                continue
            told = "A saved slot cannot be read"
            yield Case(f"bag slot {field} {kind}", with_text(document, BAG, json.dumps(changed)),
                       {("stringSaveDict", f"{BAG}.bad")}, [told], told, (BAG, ("no slot", 1)))
    cars = text_of(document, CARS)
    for kind, bad, told in (("with a piece that is no id", "x," + cars, "Ошибка преобразования элемента"),
                            ("emptied", "", None), ("cut short", cars[: len(cars) // 2], None)):
        yield Case(f"owned cars {kind}", with_text(document, CARS, bad), {("stringSaveDict", CARS)},
                   [told] if told else [], told, (CARS, None))


def richer(document):
    """The played document with more to damage: three plants in the garden, and a fruit and a second stack in the bag."""
    garden = json.loads(text_of(document, GARDEN))
    first = garden["Seeds"][0]
    for offset in (1.5, -1.5):
        plant = copy.deepcopy(first)
        plant["X"] += offset
        garden["Seeds"].append(plant)
    bag = json.loads(text_of(document, BAG))
    fruit = first["Fruits"][0]
    bag.append({"Id": fruit["Id"], "TypeId": 1738831283, "SlotId": len(bag), "Count": 1, "Weight": 0.5,
                "UnitWeight": 0.5, "IsStackable": False})
    bag.append(dict(bag[1], Id=1614632556, SlotId=len(bag), Count=3))
    return with_text(with_text(document, GARDEN, json.dumps(garden, separators=(",", ":"))), BAG,
                     json.dumps(bag, separators=(",", ":")))


def check_script(case):
    lines = [f'allow "{text}"' for text in case.errors]
    lines += ["expect active HUD", "invoke SaveAction", "print stored SaveData"]
    if case.told:
        lines.append(f'expect log "{case.told}"')
    lines += ["close", "place Path/Stone1", "walk Path/Stone6"]
    return "\n".join(lines) + "\n"


def clock_after(document):
    """The clock a second after the document's save, for launches that must all see the same time."""
    moment = datetime.datetime(1, 1, 1) + datetime.timedelta(microseconds=document["timestamp"] // 10)
    return (moment + datetime.timedelta(seconds=1)).strftime("%Y-%m-%dT%H:%M:%S")


def launch(playtest, root, number, store, case, clock):
    folder = os.path.join(root, f"case{number}")
    os.makedirs(folder)
    with open(os.path.join(folder, "preferences.json"), "w") as file:
        json.dump(dict(store, SaveData=json.dumps(case.document)), file)
    run = subprocess.run([playtest, "-", "--data", folder, "--clock", clock], input=check_script(case),
                         capture_output=True, text=True, timeout=600)
    shutil.rmtree(folder)
    if run.returncode != 0:
        lines = [line for line in run.stderr.splitlines() if not line.startswith("info: ")]
        return None, f"status {run.returncode}: {' | '.join(lines[-4:])}"
    saved = [line for line in run.stdout.splitlines() if line.startswith('{"stored"')]
    return json.loads(json.loads(saved[-1])["value"]), None


def as_map(document, name):
    return {entry["Key"]: entry["Value"] for entry in document.get(name, {}).get("_serializedList", [])}


def compare(case, expected, found):
    """The faults of a saved document against the undamaged one's."""
    faults = []
    for name in expected:
        if not isinstance(expected[name], dict):
            continue
        want, got = as_map(expected, name), as_map(found, name)
        for key in dict.fromkeys([*want, *got]):
            if (name, key) in case.lost or (case.nested and name == "stringSaveDict" and key == case.nested[0]):
                continue
            if want.get(key) != got.get(key):
                faults.append(f"{name}.{key} changed: {json.dumps(want.get(key))[:70]} -> "
                              f"{json.dumps(got.get(key))[:70]}")
    if case.nested:
        key, (how, index) = case.nested[0], case.nested[1] or (None, None)
        want, got = text_of(expected, key), text_of(found, key)
        if key == CARS:
            missing = set(want.split(",")) - set((got or "").split(","))
            if missing:
                faults.append(f"owned cars lost: {sorted(missing)} (saved {got!r})")
        else:
            want, got = json.loads(want), json.loads(got)
            if how == "no plant":
                want["Seeds"].pop(index)
            elif how in ("plant without fruits", "no fruit"):
                # A plant left with fewer fruits than it bears grows new ones at once: the damaged fruit is gone or
                # new, and the plant's other fruits and the other plants stay as they were.
                kept = want["Seeds"][index]["Fruits"][1:] if how == "no fruit" else []
                if any(fruit not in got["Seeds"][index]["Fruits"] for fruit in kept):
                    faults.append(f"{key}: the plant's undamaged fruits are gone")
                for record in (want, got):
                    record["Seeds"][index]["Fruits"] = []
            else:
                if how == "no slot":
                    want.pop(index)
                # Slots are numbered anew when one is left out, and the weight is written only, never read.
                want = [dict(slot, SlotId=0, Weight=0) for slot in want]
                got = [dict(slot, SlotId=0, Weight=0) for slot in got]
            if want != got:
                faults.append(f"{key} is not the rest of its text: {json.dumps(got)[:300]}")
    return faults


def main():
    arguments = sys.argv[2:]
    playtest = os.path.join(sys.argv[1], "playtest")
    some = "--some" in arguments
    filler = os.path.join(arguments[arguments.index("--fill") + 1], "playtest") if "--fill" in arguments else playtest
    with tempfile.TemporaryDirectory() as root:
        played = os.path.join(root, "played")
        for script in FILL:
            subprocess.run([filler, script, "--data", played], capture_output=True, timeout=600)
        with open(os.path.join(played, "preferences.json")) as file:
            store = json.load(file)
        document = richer(json.loads(store["SaveData"]))
        clock = clock_after(document)
        baseline, failure = launch(playtest, root, 0, store, Case("undamaged", document), clock)
        if failure:
            sys.exit(f"the undamaged document did not play: {failure}")
        cases = [*map_cases(document, some), *nested_cases(document)]
        failures = 0
        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
            runs = [pool.submit(launch, playtest, root, number, store, case, clock)
                    for number, case in enumerate(cases, 1)]
            for case, run in zip(cases, runs):
                found, failure = run.result()
                faults = [failure] if failure else compare(case, baseline, found)
                if faults:
                    failures += 1
                    print(f"FAILED: {case.name}: {' | '.join(faults[:4])}")
        nested = sum(1 for case in cases if case.nested)
        print(f"damaged entries: {len(cases)} documents ({nested} with nested damage), {len(cases) - failures} "
              f"passed, {failures} failed")
        sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
