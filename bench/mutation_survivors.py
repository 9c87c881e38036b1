#!/usr/bin/env python3
"""Puts single-token faults into the program's sources one at a time, rebuilds the unit
tests, runs them and reports the faults no test caught.

The faults: a comparison turned (< <=, > >=, == !=), arithmetic turned (+ -, * /, += -=,
*= /=, ++ --), logic turned (&& ||, a ! dropped, true false), a number literal changed and a
whole statement deleted. Each is put into a copy of the source tree made at the start, so
the tree itself is never touched and may change while this runs. A fault that does not
build is counted apart: it says nothing about the tests.

    bench/mutation_survivors.py [--sample N] [--seed S] [--minutes M] [--tests A,B] [FILE...]

FILE defaults to every .cpp and .h under src/common, src/track, src/car, src/particles and
src/scene. With --sample N, N faults are drawn from them (the same N for the same seed and
sources); --minutes stops starting new faults after M minutes. --list prints the faults and
stops. The build directory is build/mutation unless --build says otherwise. --tests runs
only the test programs named (those that exercise the files: each fault then rebuilds and
runs only them; a fault another program would catch is still counted as a survivor).
"""

import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORE = ["src/common", "src/track", "src/car", "src/particles", "src/scene"]

# Longest first, so "<=" is read before "<".
OPERATORS = ["<<=", ">>=", "->", "::", "<<", ">>", "<=", ">=", "==", "!=", "&&", "||", "+=", "-=",
             "*=", "/=", "++", "--", "<", ">", "+", "-", "*", "/", "!"]
TURNED = {
    "<": ("<=", "comparison"), "<=": ("<", "comparison"), ">": (">=", "comparison"),
    ">=": (">", "comparison"), "==": ("!=", "comparison"), "!=": ("==", "comparison"),
    "+": ("-", "arithmetic"), "-": ("+", "arithmetic"), "*": ("/", "arithmetic"),
    "/": ("*", "arithmetic"), "+=": ("-=", "arithmetic"), "-=": ("+=", "arithmetic"),
    "*=": ("/=", "arithmetic"), "/=": ("*=", "arithmetic"), "++": ("--", "arithmetic"),
    "--": ("++", "arithmetic"), "&&": ("||", "logic"), "||": ("&&", "logic"),
    "!": ("", "logic"),
}
TYPE_WORDS = {"char", "int", "float", "double", "void", "auto", "const", "bool", "unsigned",
              "long", "short", "size_t", "uint8_t", "uint16_t", "uint32_t", "uint64_t",
              "int32_t", "int64_t", "GLfloat", "GLdouble", "GLuint", "GLint", "GLubyte"}
NOT_STATEMENTS = ("return", "break", "continue", "case", "default", "using", "namespace",
                  "struct", "class", "enum", "typedef", "template", "static", "constexpr",
                  "const", "extern", "inline", "auto", "int ", "float ", "double ", "bool ",
                  "unsigned ", "char ", "void ", "std::", "if ", "else", "for ", "while ",
                  "do ", "switch", "public", "private", "#")
NUMBER = re.compile(r"(?<![\w.])(0[xX][0-9a-fA-F]+|\d+\.\d*|\.\d+|\d+)([eE][+-]?\d+)?([fFuUlL]*)(?![\w.])")
TEMPLATE = re.compile(r"\b\w+<[\w:,\s*&\[\]]*>")


class Fault:
    def __init__(self, path, line, column, old, new, kind):
        self.path, self.line, self.column = path, line, column
        self.old, self.new, self.kind = old, new, kind

    def name(self):
        new = self.new if self.new.strip() else "(deleted)"
        return f"{self.path}:{self.line}:{self.column + 1} {self.kind}: {self.old.strip()} -> {new.strip()}"


def code_spans(lines):
    """For each line, the text with comments, strings and preprocessor lines blanked."""
    in_comment = False
    result = []
    for line in lines:
        out = []
        i = 0
        if not in_comment and line.lstrip().startswith("#"):
            result.append(" " * len(line))
            continue
        while i < len(line):
            if in_comment:
                end = line.find("*/", i)
                if end < 0:
                    out.append(" " * (len(line) - i))
                    i = len(line)
                else:
                    out.append(" " * (end + 2 - i))
                    i = end + 2
                    in_comment = False
            elif line.startswith("//", i):
                out.append(" " * (len(line) - i))
                i = len(line)
            elif line.startswith("/*", i):
                in_comment = True
            elif line[i] in "\"'":
                quote = line[i]
                j = i + 1
                while j < len(line) and line[j] != quote:
                    j += 2 if line[j] == "\\" else 1
                out.append(" " * (min(j + 1, len(line)) - i))
                i = j + 1
            else:
                out.append(line[i])
                i += 1
        result.append("".join(out)[:len(line)])
    return result


def changed_number(text, exponent, suffix):
    if text.lower().startswith("0x"):
        return hex(int(text, 16) + 1) + suffix
    if "." not in text and not exponent:
        return str(int(text) + 1) + suffix
    value = float(text + (exponent or ""))
    changed = value * 1.125 if value != 0.0 else 1.0
    return repr(changed) + (suffix if "f" in suffix.lower() or "l" in suffix.lower() else "")


def faults_in(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as source:
        lines = source.read().split("\n")
    code = code_spans(lines)
    faults = []
    previous_end = "{"
    for number, text in enumerate(code, start=1):
        skip = set()
        for match in TEMPLATE.finditer(text):
            skip.update(range(match.start(), match.end()))
        for match in NUMBER.finditer(text):
            new = changed_number(match.group(1), match.group(2), match.group(3))
            faults.append(Fault(path, number, match.start(), match.group(0), new, "constant"))
        for match in re.finditer(r"\b(true|false)\b", text):
            new = "false" if match.group(1) == "true" else "true"
            faults.append(Fault(path, number, match.start(), match.group(1), new, "logic"))
        i = 0
        while i < len(text):
            op = next((o for o in OPERATORS if text.startswith(o, i)), None)
            if op is None:
                i += 1
                continue
            if op in TURNED and i not in skip:
                before = text[:i].rstrip()
                word = re.search(r"(\w+)$", before)
                binary = bool(before) and (before[-1].isalnum() or before[-1] in "_)]")
                wanted = True
                if op in ("+", "-", "*", "/", "<", ">"):
                    # Unary signs, pointer declarations and "operator" names are not arithmetic.
                    wanted = binary and not (word and word.group(1) in TYPE_WORDS) and \
                        not (op == "*" and re.search(r"\b[A-Z]\w*$", before) and
                             re.match(r"\s*\w", text[i + 1:]))
                if op == "!" and text.startswith("!=", i):
                    wanted = False
                if wanted:
                    new, kind = TURNED[op]
                    faults.append(Fault(path, number, i, op, new, kind))
            i += len(op)
        stripped = text.strip()
        if stripped:
            whole = (stripped.endswith(";") and "{" not in stripped and "}" not in stripped
                     and stripped.count("(") == stripped.count(")")
                     and previous_end in "{};:" and not stripped.startswith(NOT_STATEMENTS)
                     and not re.match(r"^[\w:<>,\s*&]+\s+[*&]?\w+\s*(=|\[|;|\{)", stripped))
            if whole:
                start = len(text) - len(text.lstrip())
                faults.append(Fault(path, number, start, stripped, ";", "deleted statement"))
            previous_end = stripped[-1]
    return faults


def apply(fault, original):
    lines = original.split("\n")
    line = lines[fault.line - 1]
    lines[fault.line - 1] = line[:fault.column] + fault.new + line[fault.column + len(fault.old):]
    return "\n".join(lines)


def sync_copy(copy):
    """Brings the copy to the tree's contents, rewriting only the files that differ, so a
    second run rebuilds no more than what changed (and a file left newer than its object by
    the last fault is rebuilt)."""
    skipped = {"build", ".git", "node_modules"}
    wanted = set()
    for folder, subfolders, names in os.walk(ROOT):
        subfolders[:] = [name for name in subfolders if name not in skipped]
        relative = os.path.relpath(folder, ROOT)
        os.makedirs(os.path.join(copy, relative), exist_ok=True)
        for name in names:
            path = os.path.normpath(os.path.join(relative, name))
            wanted.add(path)
            with open(os.path.join(ROOT, path), "rb") as source:
                data = source.read()
            target = os.path.join(copy, path)
            if os.path.exists(target):
                with open(target, "rb") as existing:
                    if existing.read() == data:
                        continue
            with open(target, "wb") as out:
                out.write(data)
            shutil.copymode(os.path.join(ROOT, path), target)
    for folder, _, names in os.walk(copy):
        for name in names:
            path = os.path.normpath(os.path.relpath(os.path.join(folder, name), copy))
            if path not in wanted:
                os.remove(os.path.join(copy, path))


def run(command, cwd, timeout):
    try:
        done = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=timeout)
        return done.returncode
    except subprocess.TimeoutExpired:
        return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("files", nargs="*")
    parser.add_argument("--sample", type=int, default=0)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--minutes", type=float, default=0)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "mutation"))
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--tests", default="")
    args = parser.parse_args()

    files = args.files or sorted(
        os.path.join(folder, name) for folder in CORE
        for name in os.listdir(os.path.join(ROOT, folder)) if name.endswith((".cpp", ".h")))
    faults = [fault for path in files for fault in faults_in(path)]
    if args.sample:
        # In a random order, so a run cut short by --minutes is still a fair sample.
        faults = random.Random(args.seed).sample(faults, min(args.sample, len(faults)))
    if args.list:
        for fault in faults:
            print(fault.name())
        print(f"{len(faults)} faults", file=sys.stderr)
        return 0

    # A private copy of the sources: the faults go there, never into the tree.
    copy = os.path.join(args.build, "source")
    binary = os.path.join(args.build, "build")
    sync_copy(copy)
    # Release: the same optimisation as the tests' build without its debug information, which
    # makes relinking every test program after each fault much quicker. The game stays in
    # the build for its platform's tests (the SDL ones read the key table, for one).
    if run(["cmake", "-S", copy, "-B", binary, "-DCMAKE_BUILD_TYPE=Release",
            "-DDRIVE_BENCH=OFF"], ROOT, 600) != 0:
        print("mutation: cannot configure the copy", file=sys.stderr)
        return 1
    only = ["--target"] + args.tests.split(",") if args.tests else []
    if run(["cmake", "--build", binary, "-j", str(args.jobs)] + only, ROOT, 3600) != 0:
        print("mutation: the unchanged copy does not build", file=sys.stderr)
        return 1
    test_dir = os.path.join(binary, "tests")
    tests = sorted(name for name in os.listdir(test_dir)
                   if name.endswith("_test") and os.access(os.path.join(test_dir, name), os.X_OK))
    if args.tests:
        wanted = set(args.tests.split(","))
        tests = [name for name in tests if name in wanted]
        if len(tests) != len(wanted):
            print(f"mutation: no test program {', '.join(sorted(wanted - set(tests)))}",
                  file=sys.stderr)
            return 1
    # Each test program's time unchanged bounds it with a fault in: a fault can loop forever.
    limits = {}
    for name in tests:
        started = time.monotonic()
        if run([os.path.join(test_dir, name), "--gtest_brief=1"], test_dir, 600) != 0:
            print(f"mutation: {name} fails without any fault", file=sys.stderr)
            return 1
        limits[name] = 10 + 5 * (time.monotonic() - started)
    # Fast programs first: most faults are caught by the first that fails.
    tests.sort(key=lambda name: limits[name])

    print(f"{len(faults)} faults in {len(files)} files; {len(tests)} test programs", flush=True)
    started = time.monotonic()
    counts = {"caught": 0, "survived": 0, "not built": 0}
    by_kind = {}
    survivors = []
    tried = 0
    for fault in faults:
        if args.minutes and time.monotonic() - started > args.minutes * 60:
            break
        tried += 1
        fault_started = time.monotonic()
        target = os.path.join(copy, fault.path)
        with open(target, encoding="utf-8") as source:
            original = source.read()
        try:
            with open(target, "w", encoding="utf-8") as source:
                source.write(apply(fault, original))
            built = run(["cmake", "--build", binary, "-j", str(args.jobs), "--target"] + tests,
                        ROOT, 900) == 0
            if not built:
                outcome = "not built"
            else:
                outcome = "survived"
                for name in tests:
                    if run([os.path.join(test_dir, name), "--gtest_brief=1"], test_dir,
                           limits[name]) != 0:
                        outcome = "caught"
                        break
        finally:
            with open(target, "w", encoding="utf-8") as source:
                source.write(original)
            now = time.time()
            os.utime(target, (now, now))
        counts[outcome] += 1
        kind = by_kind.setdefault(fault.kind, {"caught": 0, "survived": 0, "not built": 0})
        kind[outcome] += 1
        seconds = time.monotonic() - fault_started
        print(f"[{tried}/{len(faults)}] {outcome} ({seconds:.0f} s): {fault.name()}", flush=True)
        if outcome == "survived":
            survivors.append(fault)

    elapsed = (time.monotonic() - started) / 60
    judged = counts["caught"] + counts["survived"]
    print()
    print(f"{tried} of {len(faults)} faults tried in {elapsed:.1f} minutes")
    for kind, tally in sorted(by_kind.items()):
        print(f"  {kind}: {tally['caught']} caught, {tally['survived']} survived, "
              f"{tally['not built']} not built")
    share = 100.0 * counts["caught"] / judged if judged else 0.0
    print(f"caught {counts['caught']} of {judged} that built ({share:.1f}%); "
          f"{counts['not built']} did not build")
    if survivors:
        print("survivors:")
        for fault in survivors:
            print(f"  {fault.name()}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
