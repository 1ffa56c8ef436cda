#!/usr/bin/env python3
"""Checks what the compiler cannot: the layers, where system headers appear, what tests link, and the `_ko` suffix (or
`_local`, which translates the text too)."""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# A folder includes only itself and folders on earlier rows.
LAYERS = [
    ["base"],
    ["platform"],
    ["engine/core"],
    ["engine/model"],
    ["app"],
    # The game's model: its tables, its state and its records, below everything that moves or shows it.
    ["gamedata"],
    ["net", "ui", "particles"],
    ["task"],
    ["avatar"],
    ["community"],
    ["dialogs", "screens"],
    # A round of golf, in inner rows of its own.
    ["round/data"],
    ["round/sim", "round/scoring"],
    ["round/widgets"],
    ["round/scene"],
    ["round/course"],
    ["round/shot", "round/effects"],
    ["round/characters"],
    ["round/hud"],
    ["round/score"],
    ["round/rules"],
    # One task each.
    ["lobby", "shop", "myroom", "family", "ranking", "title"],
    ["client"],
]
ROWS = {folder: row for row, folders in enumerate(LAYERS) for folder in folders}

# These see only the folders named, so that the simulation and the rules can run without an engine. The round's data
# and the simulation see only gamedata's leaf, which links nothing above base; the typed messages are a header.
ONLY_SEES = {
    "round/data": ("base/", "gamedata/basics/", "task/typed_messages.h", "round/data/"),
    "round/sim": ("base/", "gamedata/basics/", "round/data/", "round/sim/"),
    "round/scoring": ("base/", "gamedata/", "round/data/", "round/scoring/"),
}
# Actors meet by message and tasks by class name.
NOBODY_INCLUDES = ("round/rules",)
# Inside a task's folder, its dialogs and panels sit below its pages.
TASK_ROW = ROWS["lobby"]
BELOW_PAGES = ("dialogs", "panels")

# The plug-in stands aside: nothing includes it, and it sees only these.
PLUGIN = "device"
PLUGIN_SEES = ("device/", "base/", "platform/", "engine/core/devices/")

SYSTEM_HEADERS = [
    (re.compile(r"epoxy/|GL/"), {PLUGIN}),
    (re.compile(r"SDL|AL/|alc?\.h|alext\.h|sndfile|curl/"
                r"|sys/|netinet/|arpa/|(unistd|fcntl|dirent|dlfcn|poll|netdb|spawn|signal|pthread|execinfo)\.h"),
     {"platform", PLUGIN}),
]

INCLUDE = re.compile(r'^[ \t]*#\s*include\s*([<"])([^>"]+)', re.M)
STRING = r'R"(?P<mark>\w*)\(.*?\)(?P=mark)"|"(?:\\.|[^"\\\n])*"'
SUFFIX = r"(?:_ko|_local)"
TOKEN = re.compile(rf"//[^\n]*|/\*.*?\*/|(?<!\w)'(?:\\.|[^'\\\n])+'|(?P<literal>(?:(?:{STRING}){SUFFIX}?\s*)+)", re.S)


def folder_of(path):
    return next((folder for folder in [*ROWS, PLUGIN] if path.startswith(folder + "/")), None)


def include_fault(folder, bracket, header):
    if bracket == "<":
        for pattern, allowed in SYSTEM_HEADERS:
            if pattern.match(header) and folder not in allowed:
                return f"<{header}> belongs in {' or '.join(sorted(allowed))}"
        ours = (ROOT / "src" / header).is_file()
        return f"<{header}> is one of our headers and needs quotes" if ours else None
    other = folder_of(header)
    if other is None or ".." in header:
        return f'"{header}" is not a path from src/'
    if folder == PLUGIN:
        allowed = header.startswith(PLUGIN_SEES)
    elif folder in ONLY_SEES:
        allowed = header.startswith(ONLY_SEES[folder])
    else:
        allowed = other == folder or other != PLUGIN and other not in NOBODY_INCLUDES and ROWS[other] < ROWS[folder]
    return None if allowed else f'{folder} may not include "{header}"'


def task_fault(path, header):
    """A task's dialogs and panels may not include its pages."""
    folder = folder_of(path)
    if ROWS.get(folder) != TASK_ROW:
        return None
    inner = path.removeprefix(folder + "/").split("/")[0]
    if inner in BELOW_PAGES and header.startswith(f"{folder}/pages/"):
        return f'{folder}/{inner} may not include "{header}": pages sit above it'
    return None


def layer_faults(path, text):
    folder = folder_of(path)
    if folder is None:
        yield 0, "this folder is not in the layer table"
        return
    for match in INCLUDE.finditer(text):
        if fault := include_fault(folder, *match.groups()) or task_fault(path, match[2]):
            yield match.start(), fault


def suffix_faults(text):
    """Adjacent literals are one text, and one suffix serves them all."""
    for match in TOKEN.finditer(text):
        literal = match["literal"]
        if literal and not literal.isascii() and '"_ko' not in literal and '"_local' not in literal:
            yield match.start(), "a literal with a non-ASCII character needs the suffix _ko or _local"


CMAKE_CALL = re.compile(r"zelvo_(library|tests|benchmarks|program)\(\s*([\w-]+)([^)]*)\)")


def link_faults():
    """A test or benchmark of a folder of src/ links no library of src/ that the folder's own library does not use, so
    that a stray dependency fails at link time. The devkit's and the whole game's programs are not mirrors of a folder."""
    targets = {}
    for cmake_list in ROOT.glob("*/**/CMakeLists.txt"):
        place = cmake_list.parent.relative_to(ROOT).as_posix()
        if place.startswith("build"):
            continue
        for kind, name, arguments in CMAKE_CALL.findall(cmake_list.read_text(encoding="utf-8")):
            uses, section = [], None
            for word in arguments.split():
                if word in ("USES", "PRIVATE", "NEEDS"):
                    section = word
                elif section in ("USES", "PRIVATE"):
                    uses.append(word)
            targets[name] = (kind, place, uses, cmake_list.relative_to(ROOT))

    def closure(name, seen):
        for used in targets.get(name, (None, None, []))[2]:
            if used not in seen:
                seen.add(used)
                closure(used, seen)
        return seen

    libraries = {target[1].removeprefix("src/"): name for name, target in targets.items()
                 if target[0] == "library" and target[1].startswith("src/")}
    for name, (kind, place, _, cmake_list) in sorted(targets.items()):
        if kind not in ("tests", "benchmarks"):
            continue
        mirrored = place.split("/", 1)[1] if "/" in place else ""
        own = next((libraries[folder] for folder in sorted(libraries, key=len, reverse=True)
                    if mirrored == folder or mirrored.startswith(folder + "/")), None)
        if own is None:
            continue
        allowed = closure(own, {own})
        for stray in sorted(closure(name, set()) & set(libraries.values()) - allowed):
            yield f"{cmake_list}: {name} links {stray}, which {own} does not use"


def main():
    found = 0
    for fault in link_faults():
        print(fault)
        found += 1
    for top in ("src", "devkit", "tests", "benchmarks"):
        for file in sorted((ROOT / top).rglob("*")):
            if file.suffix not in (".h", ".cpp"):
                continue
            text = file.read_text(encoding="utf-8")
            faults = list(suffix_faults(text))
            if top == "src":
                faults += layer_faults(file.relative_to(ROOT / top).as_posix(), text)
            for position, fault in faults:
                line = text.count("\n", 0, position) + 1
                print(f"{file.relative_to(ROOT)}:{line}: {fault}")
            found += len(faults)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
