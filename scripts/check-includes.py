#!/usr/bin/env python3
"""Checks that every #include of src/ points a way the folder table of docs/architecture.md allows.

A folder may include its own headers, those of the folders its row names under "may use" and,
in turn, whatever those may use. Headers the build generates (addresses.h, build_settings.h,
install_location.h: no folder) are open to every folder. Qt's headers are for the rows that name
Qt, libcurl's for the rows that name libcurl. Every folder of src/ needs a row. Prints each
wrong include with its file and line and exits with 1; silent and 0 when all is well.
"""
import pathlib
import re
import sys

root = pathlib.Path(__file__).resolve().parent.parent
doc = root / "docs" / "architecture.md"
row = re.compile(r"^\|\s*`src/([a-z_]+)/`\s*\|.*\|([^|]*)\|\s*$")
include = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

rows = {}
for line in doc.read_text(encoding="utf-8").splitlines():
    match = row.match(line)
    if match:
        rows[match.group(1)] = match.group(2)
uses = {folder: set(re.findall(r"`([a-z_]+)/`", text)) for folder, text in rows.items()}
problems = []
for folder, used in sorted(uses.items()):
    for other in sorted(used - rows.keys()):
        problems.append(f"{doc.relative_to(root)}: {folder}/ may use {other}/, which has no row")


def allowed(folder, seen=None):
    seen = set() if seen is None else seen
    for other in uses.get(folder, ()):
        if other not in seen:
            seen.add(other)
            allowed(other, seen)
    return seen


folders = {path.name for path in (root / "src").iterdir() if path.is_dir()}
for folder in sorted(folders - rows.keys()):
    problems.append(f"src/{folder}/ has no row in the folder table of {doc.relative_to(root)}")

for path in sorted((root / "src").rglob("*")):
    if path.suffix not in (".h", ".cpp") or not path.is_file():
        continue
    folder = path.relative_to(root / "src").parts[0]
    if folder not in rows:
        continue
    may = allowed(folder) | {folder}
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        match = include.match(line)
        if not match:
            continue
        bracket, name = match.groups()
        where = f"{path.relative_to(root)}:{number}"
        if bracket == '"' and "/" in name:
            target = name.split("/", 1)[0]
            if target in folders and target not in may:
                names = ", ".join(f"{other}/" for other in sorted(may - {folder})) or "no other folder"
                problems.append(f"{where}: includes {name}, but {folder}/ may use {names}")
        elif bracket == "<" and re.match(r"Q[A-Za-z]*(/|$)", name) and "Qt" not in rows[folder]:
            problems.append(f"{where}: includes Qt's <{name}>, but the row of {folder}/ names no Qt")
        elif bracket == "<" and name.startswith("curl/") and "libcurl" not in rows[folder]:
            problems.append(f"{where}: includes libcurl's <{name}>, but the row of {folder}/ names no libcurl")

for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
