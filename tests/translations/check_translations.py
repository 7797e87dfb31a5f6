#!/usr/bin/env python3
"""Fails when a translation file is behind the sources.

lupdate runs over the current sources into a copy of the .ts file, exactly as
`update_translations` would, so a text added without its translation shows up as an
unfinished message. Every message must then be finished and non-empty and keep the %1..%9 and
%n parts of its source. The .ts in the source tree is never written.
"""
import argparse
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

PLACEHOLDER = re.compile(r"%(?:[1-9]|n)")


def problems_in(ts_path: Path):
    root = ET.parse(ts_path).getroot()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            where = f"[{name}] {source!r}"
            kind = translation.get("type") if translation is not None else "missing"
            if kind in ("vanished", "obsolete"):
                continue
            if translation is None or kind == "unfinished":
                yield f"{where}: not translated"
                continue
            if message.get("numerus") == "yes":
                forms = [f.text or "" for f in translation.iter("numerusform")]
            else:
                forms = [translation.text or ""]
            if not forms or any(not f.strip() for f in forms):
                yield f"{where}: a form is empty"
                continue
            wanted = sorted(set(PLACEHOLDER.findall(source)))
            for index, form in enumerate(forms):
                have = sorted(set(PLACEHOLDER.findall(form)))
                # The singular form may say "one card" instead of "%n cards"; every other form
                # stands for many numbers and must show which.
                if index == 0 and len(forms) > 1 and message.get("numerus") == "yes":
                    have = sorted(set(have) | {"%n"})
                if have != wanted:
                    yield f"{where}: the translation {form!r} has the parts {have}, the source {wanted}"


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--ts", required=True, type=Path)
    parser.add_argument("--sources", required=True, type=Path)
    parser.add_argument("options", nargs="*")
    args = parser.parse_args()

    sources = [line for line in args.sources.read_text().splitlines() if line.strip()]
    with tempfile.TemporaryDirectory() as work:
        copy = Path(work) / args.ts.name
        shutil.copyfile(args.ts, copy)
        result = subprocess.run([args.lupdate, *args.options, *sources, "-ts", str(copy)],
                                capture_output=True, text=True)
        if result.returncode != 0:
            print(result.stdout, result.stderr, sep="\n")
            return 1
        found = list(problems_in(copy))
        checked = sum(1 for _ in ET.parse(copy).getroot().iter("message"))
    for problem in found:
        print(problem)
    print(f"{args.ts.name}: {checked} messages, {len(found)} problems")
    return 1 if found or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
