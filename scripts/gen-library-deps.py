#!/usr/bin/env python3
"""The library list of docs/architecture.md, from the libraries' CMake files.

Reads every library target declared under lib/ (rv8_add_library,
rv8_add_qt_library, add_library) with its DEPS and any further
target_link_libraries of it, and writes one table row per library, in the
order lib/CMakeLists.txt builds them: its folder, the project libraries it
links and the outside packages it links. The rows sit between the marker
comments of docs/architecture.md.

Either way it also holds the libraries to that order: a library that links
a library built after it, or whose sources include a header of one, is
named and the exit status is 1.

  gen-library-deps.py                 rewrite the rows in the document
  gen-library-deps.py --check         exit 1 (with a diff) when they differ
  --cmake-graph FILE                  also compare the parsed links with the
                                      ones CMake itself holds (the file
                                      lib/CMakeLists.txt writes at configure:
                                      "name: dep dep ...", one a line)
  --top DIR                           the source tree (default: this one's)
"""
import argparse
import difflib
import os
import re
import sys

BEGIN = "<!-- library-deps: begin (scripts/gen-library-deps.py writes these rows) -->"
END = "<!-- library-deps: end -->"
DOC = os.path.join("docs", "architecture.md")

QT_LINKS = ["Qt5::Core", "Qt5::Gui", "Qt5::Widgets"]
LINK_SCOPES = {"PUBLIC", "PRIVATE", "INTERFACE"}
LIB_KEYWORDS = {"SUBDIRS", "DEPS", "QT"}


def strip_comments(text):
    return "\n".join(line.split("#", 1)[0] for line in text.splitlines())


def calls(text, name, where=False):
    """Argument lists of every call of the command `name` (no nesting of
    parentheses inside the arguments, as in these files), with the call's
    position when asked."""
    for m in re.finditer(r"(?<![\w$])%s\s*\(([^)]*)\)" % re.escape(name), text):
        yield (m.start(), m.group(1).split()) if where else m.group(1).split()


def parse_folder(top, folder):
    """[(library, project-and-outside links in order, the folders of its
    sources relative to lib/)] declared in one folder."""
    path = os.path.join(top, "lib", folder, "CMakeLists.txt")
    with open(path, encoding="utf-8") as f:
        text = strip_comments(f.read())
    libs = []
    for command, qt in (("rv8_add_library", False), ("rv8_add_qt_library", True)):
        for at, args in calls(text, command, where=True):
            name, rest = args[0], args[1:]
            deps, subdirs, key = [], [], None
            for a in rest:
                if a in LIB_KEYWORDS:
                    key = a
                elif key == "DEPS":
                    deps.append(a)
                elif key == "SUBDIRS":
                    subdirs.append(a)
            if qt or "QT" in rest:
                deps += [q for q in QT_LINKS if q not in deps]
            libs.append((at, name, deps, [folder] + [folder + "/" + d for d in subdirs]))
    for at, args in calls(text, "add_library", where=True):
        if len(args) >= 2 and args[1] in ("STATIC", "SHARED", "INTERFACE", "OBJECT"):
            dirs = sorted({os.path.normpath(os.path.join(folder, os.path.dirname(a)))
                           for a in args[2:] if "$" not in a and a not in LINK_SCOPES})
            libs.append((at, args[0], [], dirs))
    libs = [(n, d, dirs) for _, n, d, dirs in sorted(libs)]
    names = {n for n, _, _ in libs}
    for args in calls(text, "target_link_libraries"):
        if args and args[0] in names:
            deps = next(d for n, d, _ in libs if n == args[0])
            deps += [a for a in args[1:] if a not in LINK_SCOPES and a not in deps]
    return libs


def module_order(top):
    """The folders of lib/CMakeLists.txt's build order, and each one's level
    (the comment line above it)."""
    with open(os.path.join(top, "lib", "CMakeLists.txt"), encoding="utf-8") as f:
        text = f.read()
    body = re.search(r"foreach\(module(.*?)\)\s*\n\s*add_subdirectory", text, re.S)
    if body is None:
        raise SystemExit("lib/CMakeLists.txt: no foreach(module ...) list")
    order, level = [], ""
    for line in body.group(1).splitlines():
        line = line.strip()
        if line.startswith("#"):
            level = line.lstrip("# ").rstrip(".")
        elif line:
            order.append((line, level))
    return order


def sub_folders(top, folder):
    """Folders below `folder` that its CMakeLists adds, other than tests."""
    path = os.path.join(top, "lib", folder, "CMakeLists.txt")
    with open(path, encoding="utf-8") as f:
        text = strip_comments(f.read())
    out = []
    for args in calls(text, "add_subdirectory"):
        sub = args[0]
        if sub.split("/")[-1] == "tests" or "${" in sub:
            continue
        out.append(folder + "/" + sub)
    return out


def graph(top):
    """[(level, folder, library, links, source folders)] in build order."""
    rows, seen = [], set()
    for folder, level in module_order(top):
        pending = [folder]
        while pending:
            f = pending.pop(0)
            if f in seen:
                continue
            seen.add(f)
            for name, deps, dirs in parse_folder(top, f):
                rows.append((level, f, name, deps, dirs))
            pending += [s for s in sub_folders(top, f) if s not in seen]
    return rows


def render(rows):
    names = {r[2] for r in rows}
    out = ["| library | folder | links (project) | links (outside) |", "|---|---|---|---|"]
    level = None
    for lvl, folder, name, deps, _ in rows:
        if lvl != level:
            out.append("| **%s** | | | |" % lvl)
            level = lvl
        inner = ", ".join("`%s`" % d for d in deps if d in names) or "-"
        outer = ", ".join("`%s`" % d for d in deps if d not in names) or "-"
        out.append("| `%s` | `lib/%s` | %s | %s |" % (name, folder, inner, outer))
    return "\n".join(out) + "\n"


def splice(doc_text, rows_text):
    b = doc_text.find(BEGIN)
    e = doc_text.find(END)
    if b < 0 or e < b:
        raise SystemExit("%s: the library-deps markers are missing" % DOC)
    return doc_text[: b + len(BEGIN)] + "\n" + rows_text + doc_text[e:]


INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SOURCE_ENDINGS = (".h", ".hpp", ".c", ".cpp")


def header_owner(top, owners, including_dir, included):
    """The row index of the library whose folder holds the header an
    #include names (beside the including file first, else from lib/), or
    None for a header outside the libraries (the system's, a test's, a
    generated one)."""
    lib = os.path.join(top, "lib")
    for base in (including_dir, ""):
        rel = os.path.normpath(os.path.join(base, included))
        if rel.startswith("..") or not os.path.isfile(os.path.join(lib, rel)):
            continue
        d = os.path.dirname(rel)
        while d:
            if "tests" in d.split("/"):
                return None
            if d in owners:
                return owners[d]
            d = os.path.dirname(d)
        return None
    return None


def level_faults(top, rows):
    """Each link to, and each include of a header of, a library built after
    the library that makes it."""
    position = {r[2]: i for i, r in enumerate(rows)}
    owners = {}
    for i, r in enumerate(rows):
        for d in r[4]:
            owners.setdefault(d, i)
    faults = []
    for i, (_, folder, name, deps, dirs) in enumerate(rows):
        for d in deps:
            if position.get(d, -1) > i:
                faults.append("%s (lib/%s) links %s (lib/%s), which is built after it"
                              % (name, folder, d, rows[position[d]][1]))
        for d in dirs:
            full = os.path.join(top, "lib", d)
            if not os.path.isdir(full):
                continue
            for file in sorted(os.listdir(full)):
                if not file.endswith(SOURCE_ENDINGS):
                    continue
                with open(os.path.join(full, file), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for included in INCLUDE.findall(text):
                    j = header_owner(top, owners, d, included)
                    if j is not None and j > i:
                        faults.append('%s (lib/%s/%s) includes "%s" of %s, which is built after it'
                                      % (name, d, file, included, rows[j][2]))
    return faults


def compare_cmake(rows, path):
    """Differences between the parsed project links and CMake's own."""
    names = {r[2] for r in rows}
    parsed = {r[2]: {d for d in r[3] if d in names} for r in rows}
    held = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if ":" not in line:
                continue
            name, deps = line.split(":", 1)
            held[name.strip()] = {d for d in deps.split() if d in names}
    problems = []
    for name in sorted(set(parsed) | set(held)):
        if name not in held:
            problems.append("%s: parsed from lib/ but not a library CMake holds" % name)
        elif name not in parsed:
            problems.append("%s: a library CMake holds but the parse missed" % name)
        elif parsed[name] != held[name]:
            problems.append("%s: parsed %s, CMake %s" % (name, sorted(parsed[name]), sorted(held[name])))
    return problems


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--cmake-graph")
    ap.add_argument("--top", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    a = ap.parse_args()
    rows = graph(a.top)
    failed = False
    for p in level_faults(a.top, rows):
        print("library order: " + p, file=sys.stderr)
        failed = True
    if a.cmake_graph:
        for p in compare_cmake(rows, a.cmake_graph):
            print("library graph: " + p, file=sys.stderr)
            failed = True
    doc = os.path.join(a.top, DOC)
    with open(doc, encoding="utf-8") as f:
        old = f.read()
    new = splice(old, render(rows))
    if a.check:
        if new != old:
            sys.stderr.writelines(difflib.unified_diff(old.splitlines(True), new.splitlines(True), DOC, DOC + " (from CMake)"))
            print("%s: the library list differs from the CMake files; run scripts/gen-library-deps.py" % DOC,
                  file=sys.stderr)
            failed = True
    elif new != old:
        with open(doc, "w", encoding="utf-8") as f:
            f.write(new)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
