#!/usr/bin/env python3
"""Every program that the project's scripts, tests and build run comes from a Debian
package that scripts/setup.sh installs, one that those pull in, or one that every
Debian system has.

A machine that already had a package installed runs the suite fine without it being set
up, and only a bare machine shows the gap: this check shows it on any machine, as long
as the program is installed there. It reads the programs from the scripts themselves
(the first word of each command in shell scripts, COMMAND in CMake files, subprocess
calls in Python), so a new program in a script is checked without a list to update.

    tests/setup/programs.py SOURCE_DIR
"""
import os
import re
import shlex
import shutil
import subprocess
import sys

# Only programs that packages install; /usr/local is the machine's own.
SYSTEM_PATH = "/usr/sbin:/usr/bin:/sbin:/bin"

SHELL_KEYWORDS = {"if", "then", "else", "elif", "fi", "do", "done", "while", "until",
                  "case", "esac", "function", "!", "time", "select", "{", "}", "[[", "]]"}
# Words that run the command after them; the value says how many operands they take
# before it, besides options.
WRAPPERS = {"exec": 0, "command": 0, "nice": 0, "stdbuf": 0, "timeout": 1, "env": 0,
            "sudo": 0, "setpriv": 0, "chroot": 1, "xargs": 0,
            # tests/support/session.sh: starts a program in the background
            "spawn": 0}
OPTIONS_WITH_VALUE = {"nice": {"-n"}, "timeout": {"-s", "-k", "--signal", "--kill-after"},
                      "xargs": {"-P", "-n", "-I", "-d", "-L", "-s", "-a"}}


def shell_commands(text):
    """The first word of every simple command in a shell script, heredocs left out."""
    words = []
    lines = text.replace("\\\n", " ").splitlines()
    heredoc_end = None
    for line in lines:
        if heredoc_end is not None:
            if line.strip() == heredoc_end:
                heredoc_end = None
            continue
        heredoc = re.search(r"<<-?\s*['\"]?(\w+)['\"]?", line)
        if heredoc:
            heredoc_end = heredoc.group(1)
        line = re.sub(r"(^|\s)#.*$", "", line)
        for segment in re.split(r"\|\||&&|\$\(|[|;&`()]", line):
            words += segment_command(segment)
    return words


def segment_command(segment):
    try:
        tokens = shlex.split(segment, posix=True)
    except ValueError:
        tokens = segment.split()
    wrapper = None
    operands = 0
    for i, token in enumerate(tokens):
        if token in SHELL_KEYWORDS or re.match(r"^\w+=", token) or re.match(r"^\d*[<>]", token):
            continue
        # A command held in a variable ("${sudo[@]}" apt-get ...): the next word may be one.
        if token.startswith("$"):
            continue
        if token in ("for", "in", "local", "export", "declare", "readonly", "return", "exit"):
            return []
        if wrapper:
            if token.startswith("-"):
                continue
            if i > 0 and tokens[i - 1] in OPTIONS_WITH_VALUE.get(wrapper, ()):
                continue
            if operands > 0:
                operands -= 1
                continue
        if token in WRAPPERS:
            wrapper, operands = token, WRAPPERS[token]
            continue
        return [token]
    return []


def cmake_commands(text):
    found = re.findall(r"\bCOMMAND\s+([\w.+-]+)", text)
    found += re.findall(r"find_program\s*\(\s*\w+\s+(?:NAMES\s+)?([\w.+-]+)", text)
    return found


def python_commands(text):
    return re.findall(r"\b(?:run|call|check_call|check_output|Popen)\s*\(\s*\[\s*[\"']([\w.+-]+)", text)


def scanned_files(source):
    for folder, subfolders, names in os.walk(source):
        # Build folders sit at the top (build, build-asan...); tests/build is a source folder.
        subfolders[:] = [d for d in subfolders if not d.startswith(".git")
                         and not (folder == source and d.startswith("build"))]
        for name in names:
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, source)
            if name.endswith((".sh", ".bash")) or relative == os.path.join(".ci", "run"):
                yield relative, shell_commands
            elif name == "CMakeLists.txt" or name.endswith(".cmake"):
                yield relative, cmake_commands
            elif name.endswith(".py"):
                yield relative, python_commands


def run(*command):
    return subprocess.run(command, capture_output=True, text=True).stdout


def owners(paths):
    """The package that owns each path, trying its /usr-merged twin too."""
    result = {}
    for line in run("dpkg-query", "-S", *paths).splitlines():
        if line.startswith("diversion ") or ": " not in line:
            continue
        packages, path = line.split(": ", 1)
        result[path] = packages.split(",")[0].strip().split(":")[0]
    return result


def setup_packages(source):
    listed = run("bash", os.path.join(source, "scripts", "setup.sh"), "--list").split()
    if not listed:
        sys.exit("programs: scripts/setup.sh --list printed no packages")
    closure = set()
    for line in run("apt-cache", "depends", "--recurse", "--installed", "--no-recommends",
                    "--no-suggests", "--no-conflicts", "--no-breaks", "--no-replaces",
                    "--no-enhances", *listed).splitlines():
        if line and not line.startswith((" ", "<")):
            closure.add(line.split(":")[0])
    return set(listed), closure


def base_system():
    """Packages that every Debian system has: debootstrap's smallest variant installs
    the essential and required ones."""
    base = set()
    for line in run("dpkg-query", "-W", "-f", "${Package} ${Essential} ${Priority}\n").splitlines():
        package, essential, priority = (line.split() + ["", ""])[:3]
        if essential == "yes" or priority == "required":
            base.add(package)
    return base


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else "."
    used = {}
    for relative, reader in scanned_files(source):
        with open(os.path.join(source, relative), encoding="utf-8", errors="replace") as f:
            for word in reader(f.read()):
                if "/" in word or "$" in word:
                    continue
                found = shutil.which(word, path=SYSTEM_PATH)
                if found:
                    used.setdefault(word, (found, set()))[1].add(relative)

    candidates = {}
    for word, (found, _) in used.items():
        real = os.path.realpath(found)
        for path in {found, real}:
            candidates.setdefault(word, []).extend(
                [path, re.sub(r"^/usr(/s?bin/)", r"\1", path), re.sub(r"^/(s?bin/)", r"/usr/\1", path)])
    owned = owners(sorted({p for paths in candidates.values() for p in paths}))

    listed, pulled = setup_packages(source)
    base = base_system()
    missing = []
    for word in sorted(used):
        found, where = used[word]
        package = next((owned[p] for p in candidates[word] if p in owned), None)
        if package is None:
            missing.append(f"{word} ({found}, run by {', '.join(sorted(where))}) belongs to no package")
        elif package in listed:
            how = "set up"
        elif package in pulled:
            how = "pulled in"
        elif package in base:
            how = "base system"
        else:
            missing.append(f"{word} (run by {', '.join(sorted(where))}) comes from {package}, "
                           "which scripts/setup.sh neither installs nor pulls in")
            continue
        if package is not None:
            print(f"{word:24} {package:28} {how}")
    for line in missing:
        print("MISSING: " + line)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
