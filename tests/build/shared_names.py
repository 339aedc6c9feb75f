#!/usr/bin/env python3
"""Finds file-scope names that two sources of one target share.

A unity build joins a target's sources into one translation unit by count, so two
sources that each declare the same name at namespace scope (a namespace alias, a function
or variable in an anonymous namespace, a type, a `using`) compile today only because a
batch keeps them apart, and break the build the day a source is added or removed.

    shared_names.py SOURCE_DIR BUILD_DIR

CMake writes each target's list into BUILD_DIR/tests/build/sources
(tests/build/CMakeLists.txt): the target's source folder on the first line, then its
sources. Only the project's own sources count, not what the build folder holds. ctags
(universal-ctags) reads them; nothing is compiled. Exit status 1 when a name is shared,
with each one listed.
"""

import collections
import json
import os
import re
import subprocess
import sys

# What a source declares at namespace scope, as ctags names it. Members, locals and
# class-scope definitions (Foo::bar) are the class's or the function's own.
declaring_kinds = {"function", "variable", "class", "struct", "union", "enum", "typedef",
                   "alias", "name", "macro"}
# gtest's TEST (...) and its kin, which ctags takes for functions named by the macro.
macro_call = re.compile(r"^[A-Z][A-Z0-9_]*$")
friend = re.compile(r"\bfriend\b")
alias_name = re.compile(r"namespace\s+(\w+)\s*=")


def target_sources(source_dir, build_dir):
    lists_dir = os.path.join(build_dir, "tests", "build", "sources")
    targets = {}
    for name in sorted(os.listdir(lists_dir)):
        with open(os.path.join(lists_dir, name)) as f:
            lines = [line.strip() for line in f if line.strip()]
        if not lines:
            continue
        folder, sources = lines[0], lines[1:]
        ours = set()
        for source in sources:
            path = os.path.normpath(os.path.join(folder, source))
            relative = os.path.relpath(path, source_dir)
            if (relative.startswith("..") or not os.path.relpath(path, build_dir).startswith("..")
                    or not path.endswith((".cpp", ".cc", ".cxx"))):
                continue
            ours.add(relative)
        if ours:
            targets[os.path.splitext(name)[0]] = sorted(ours)
    return targets


def file_scope_names(source_dir, files):
    """{file: {(scope, name): line}} for every name declared at namespace scope."""
    output = subprocess.run(
        ["ctags", "--output-format=json", "--language-force=C++", "--kinds-C++=+AN",
         "--fields=+nKZ", "--extras=-q", "-o", "-", *files],
        cwd=source_dir, check=True, capture_output=True, text=True).stdout
    names = collections.defaultdict(dict)
    for line in output.splitlines():
        tag = json.loads(line)
        kind = tag.get("kind")
        if tag.get("_type") != "tag" or kind not in declaring_kinds:
            continue
        if tag.get("scopeKind") not in (None, "namespace"):
            continue
        name = tag["name"]
        if kind == "alias":
            # ctags names an alias by what it stands for; the alias is the name declared.
            found = alias_name.search(tag.get("pattern", ""))
            if not found:
                continue
            name = found.group(1)
        # Calls of gtest's macros, the lambdas that ctags names itself, and friends defined
        # in a class, which only its own arguments find.
        if ((kind == "function" and (macro_call.match(name) or friend.search(tag.get("pattern", ""))))
                or name.startswith("__anon")):
            continue
        # All anonymous namespaces of one translation unit are one namespace.
        scope = "::".join(part for part in tag.get("scope", "").split("::")
                          if part and not part.startswith("__anon"))
        names[tag["path"]].setdefault((scope, name), tag.get("line", 0))
    return names


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source_dir, build_dir = (os.path.abspath(a) for a in sys.argv[1:])
    targets = target_sources(source_dir, build_dir)
    if not targets:
        sys.exit(f"no target of {build_dir} lists a source of {source_dir}")
    names = file_scope_names(source_dir, sorted({f for files in targets.values() for f in files}))

    shared = 0
    for target, files in targets.items():
        where = collections.defaultdict(list)
        for f in files:
            for (scope, name), line in names.get(f, {}).items():
                where[(scope, name)].append(f"{f}:{line}")
        for (scope, name), places in sorted(where.items()):
            if len(places) > 1:
                shared += 1
                print(f"{target}: '{scope + '::' if scope else ''}{name}' is declared at file scope in "
                      + ", ".join(places))
    checked = sum(len(files) for files in targets.values())
    print(f"{len(targets)} targets, {checked} sources: "
          + (f"{shared} shared file-scope names" if shared else "no file-scope name shared"))
    sys.exit(1 if shared else 0)


if __name__ == "__main__":
    main()
