#!/usr/bin/env python3
"""Writes the help pages data/<schedule>/h/<screen>.txt, schedules 1..3.

The pages come from help_pages.txt beside this script. A page file is the
title line and then the body; lines end in CR LF and the text is Latin-1.
The game reads the title with a 99-character limit (so at most 96
characters before its line end) and at most 3499 bytes of body.

    generate.py            write every page
    generate.py --check    compare them with the files on disk
"""

import argparse
import pathlib
import re
import sys

sys.dont_write_bytecode = True  # no cache folder beside the sources
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from text_output import write_or_check  # noqa: E402

SCHEDULES = (1, 2, 3)
# Every screen that draws the help button.
SCREENS = (3, 10, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27, 28, 31, 33, 36, 37, 38, 39,
           40, 41, 42, 43, 46, 49, 59)
MAX_TITLE = 96
MAX_BODY = 3499

HERE = pathlib.Path(__file__).resolve().parent
SOURCE = HERE / "help_pages.txt"
DATA = HERE.parent.parent / "data"

WORD = re.compile(r"^@word\s+([a-z_]+)\s*$")
WORD_LINE = re.compile(r"^([123])(?:\s(.*))?$")
PAGE = re.compile(r"^==\s+(\d+)\s+(.+?)\s*$")
ONLY = re.compile(r"^\[([123]+)\]\s+(.*)$")
TOKEN = re.compile(r"\{([a-z_]+)\}")


def fail(message):
    sys.exit("help_pages: " + message)


def read_source():
    """Returns ({word: {schedule: text}}, {screen: (title, [(schedules, paragraph)])})."""
    words = {}
    pages = {}
    lines = SOURCE.read_text(encoding="utf-8").splitlines()
    i = 0
    page = None
    paragraph = []

    def end_paragraph():
        if paragraph and page is not None:
            text = " ".join(paragraph)
            m = ONLY.match(text)
            only = {int(c) for c in m.group(1)} if m else set(SCHEDULES)
            pages[page][1].append((only, m.group(2) if m else text))
        paragraph.clear()

    while i < len(lines):
        line = lines[i].rstrip()
        where = "%s:%d: " % (SOURCE.name, i + 1)
        i += 1
        if line.startswith("#") and page is None:
            continue
        m = WORD.match(line)
        if m:
            end_paragraph()
            name = m.group(1)
            if name in words:
                fail(where + "word %s given twice" % name)
            words[name] = {}
            for s in SCHEDULES:
                wm = WORD_LINE.match(lines[i].rstrip()) if i < len(lines) else None
                if not wm or int(wm.group(1)) != s:
                    fail("%s:%d: word %s needs its text for schedule %d" % (SOURCE.name, i + 1, name, s))
                words[name][s] = wm.group(2) or ""
                i += 1
            continue
        m = PAGE.match(line)
        if m:
            end_paragraph()
            page = int(m.group(1))
            if page in pages:
                fail(where + "screen %d given twice" % page)
            pages[page] = (m.group(2), [])
            continue
        if not line.strip():
            end_paragraph()
            continue
        if page is None:
            fail(where + "text outside a page")
        if ONLY.match(line.strip()):
            # A schedule's own paragraph starts afresh even without a blank
            # line before it.
            end_paragraph()
        paragraph.append(line.strip())
    end_paragraph()
    return words, pages


def fill(text, words, schedule, where):
    def word(m):
        if m.group(1) not in words:
            fail("%s: unknown word {%s}" % (where, m.group(1)))
        return words[m.group(1)][schedule]
    result = TOKEN.sub(word, text)
    if "{" in result or "}" in result:
        fail("%s: a brace is left after filling the words" % where)
    return result


def build_pages():
    """Returns {(schedule, screen): file bytes}."""
    words, pages = read_source()
    if sorted(pages) != sorted(SCREENS):
        fail("the pages must be exactly those of screens %s" % ", ".join(map(str, SCREENS)))
    files = {}
    for s in SCHEDULES:
        for screen in SCREENS:
            where = "screen %d, schedule %d" % (screen, s)
            title, paragraphs = pages[screen]
            title = fill(title, words, s, where)
            body = "\r\n\r\n".join(fill(p, words, s, where) for only, p in paragraphs if s in only)
            if not 1 <= len(title) <= MAX_TITLE:
                fail("%s: the title must have 1..%d characters" % (where, MAX_TITLE))
            try:
                data = (title + "\r\n" + body + "\r\n").encode("latin-1")
            except UnicodeEncodeError:
                fail("%s: not Latin-1" % where)
            if len(data) - len(title) - 2 > MAX_BODY:
                fail("%s: the body is longer than %d bytes" % (where, MAX_BODY))
            if "%" in body or "\t" in body:
                fail("%s: no %% sign or tab in a help page" % where)
            files[(s, screen)] = data
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the files on disk, write nothing")
    parser.add_argument("--out", type=pathlib.Path, default=DATA, help="the data folder")
    args = parser.parse_args()

    files = {args.out / str(s) / "h" / ("%d.txt" % screen): data for (s, screen), data in build_pages().items()}
    status = write_or_check(files, args.check)
    if args.check:
        # A page no screen shows is a leftover.
        for s in SCHEDULES:
            folder = args.out / str(s) / "h"
            for path in sorted(folder.glob("*.txt")) if folder.is_dir() else []:
                if not path.stem.isdigit() or int(path.stem) not in SCREENS:
                    print("%s is not a help page of any screen" % path, file=sys.stderr)
                    status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
