#!/usr/bin/env python3
"""Checks that a library's sources include only headers of itself and of the libraries it depends on.

usage: check_layering.py MANIFEST LIBRARY STAMP

MANIFEST has one line per library of the build: "name<TAB>source folder<TAB>dependencies" (the
dependencies separated by ';', as calix_library was given them). A header "x/y/Z.h" belongs to the
library whose folder is the deepest one holding it (src/x/y/Z.h); an include of a header of a library
that LIBRARY does not depend on, directly or through its dependencies, fails the check with the
file, the line and the two libraries named. On success the STAMP file is written.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_manifest(path):
    libraries = {}
    with open(path, encoding="utf-8") as manifest:
        for line in manifest:
            line = line.rstrip("\n")
            if not line:
                continue
            name, folder, depends = line.split("\t")
            libraries[name] = (os.path.normpath(folder), [d for d in depends.split(";") if d])
    return libraries


def reachable(libraries, start):
    seen, todo = set(), [start]
    while todo:
        name = todo.pop()
        if name in seen or name not in libraries:
            continue
        seen.add(name)
        todo.extend(libraries[name][1])
    return seen


def owner(folders, path):
    """The library whose folder is the deepest one above path, or None."""
    best, best_length = None, -1
    for name, folder in folders.items():
        if (path.startswith(folder + os.sep)) and len(folder) > best_length:
            best, best_length = name, len(folder)
    return best


def main():
    manifest, library, stamp = sys.argv[1:4]
    libraries = read_manifest(manifest)
    folders = {name: folder for name, (folder, _) in libraries.items()}
    own_folder = folders[library]
    source_root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src"))
    allowed = reachable(libraries, library)
    errors = []
    for directory, subdirectories, files in os.walk(own_folder):
        # A sub-folder that is a library of its own is checked as that library.
        subdirectories[:] = [d for d in subdirectories
                             if owner(folders, os.path.join(directory, d, "x")) == library]
        for file_name in sorted(files):
            if not file_name.endswith((".h", ".cpp", ".c")):
                continue
            path = os.path.join(directory, file_name)
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    header = os.path.normpath(os.path.join(source_root, match.group(1)))
                    if not os.path.exists(header):
                        continue
                    other = owner(folders, header)
                    if other is None or other in allowed:
                        continue
                    errors.append(f'{path}:{number}: error: "{match.group(1)}" belongs to {other}, which {library} '
                                  f'does not depend on (DEPENDS {" ".join(libraries[library][1]) or "nothing"}): '
                                  'include only downwards, or declare an interface here that the higher '
                                  'library registers')
    if errors:
        print("\n".join(errors), file=sys.stderr)
        return 1
    with open(stamp, "w", encoding="utf-8") as out:
        out.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
