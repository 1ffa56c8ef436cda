#!/usr/bin/env python3
"""Checks what the compiler cannot: the layers, where system headers appear, and the `_ko` suffix."""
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
    ["net", "ui", "particles"],
    ["task"],
    ["gamedata"],
    ["avatar"],
    ["community"],
    ["dialogs"],
    ["round"],
    ["lobby", "shop", "myroom", "family"],
    ["client"],
]
ROWS = {folder: row for row, folders in enumerate(LAYERS) for folder in folders}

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
TOKEN = re.compile(rf"//[^\n]*|/\*.*?\*/|(?<!\w)'(?:\\.|[^'\\\n])+'|(?P<literal>(?:(?:{STRING})(?:_ko)?\s*)+)", re.S)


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
    else:
        allowed = other == folder or other != PLUGIN and ROWS[other] < ROWS[folder]
    return None if allowed else f'{folder} may not include "{header}"'


def layer_faults(path, text):
    folder = folder_of(path)
    if folder is None:
        yield 0, "this folder is not in the layer table"
        return
    for match in INCLUDE.finditer(text):
        if fault := include_fault(folder, *match.groups()):
            yield match.start(), fault


def suffix_faults(text):
    """Adjacent literals are one text, and one suffix serves them all."""
    for match in TOKEN.finditer(text):
        literal = match["literal"]
        if literal and not literal.isascii() and '"_ko' not in literal:
            yield match.start(), "a literal with a non-ASCII character needs the suffix _ko"


def main():
    found = 0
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
