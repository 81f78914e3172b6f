#!/usr/bin/env python3
"""Runs every ```json block of the given Markdown files through `borough script`, verbatim.

Usage: doc_examples.py BOROUGH FILE.md...   Exit status 1 when an example fails or is malformed,
or when the files hold no example at all (a renamed fence would otherwise pass silently).
"""
import os
import re
import subprocess
import sys
import tempfile

FENCE = re.compile(r"^```json[ \t]*\n(.*?)^```[ \t]*$", re.S | re.M)


def main():
    borough, docs = sys.argv[1], sys.argv[2:]
    failures, seen = [], 0
    with tempfile.TemporaryDirectory(prefix="borough-doc-examples-") as tmp:
        for doc in docs:
            with open(doc, encoding="utf-8") as f:
                text = f.read()
            for match in FENCE.finditer(text):
                seen += 1
                line = text.count("\n", 0, match.start()) + 1
                path = os.path.join(tmp, f"{os.path.basename(doc)}-{line}.json")
                with open(path, "w", encoding="utf-8") as out:
                    out.write(match.group(1))
                run = subprocess.run([borough, "script", path], capture_output=True, text=True)
                where = f"{doc}:{line}"
                print(f"# {where}\n{run.stdout}{run.stderr}", end="")
                if run.returncode != 0:
                    failures.append(f"{where} (exit {run.returncode})")
    if seen == 0:
        print("no ```json examples found in " + " ".join(docs))
        return 1
    if failures:
        print("failing examples: " + ", ".join(failures))
        return 1
    print(f"{seen} examples ran")
    return 0


if __name__ == "__main__":
    sys.exit(main())
