#!/usr/bin/env python3
"""Writes the GUI text file data/gui_trans.gui and the tip file data/tips.gui.

The texts come from gui_texts.txt and tips.txt beside this script. GUI text n
is line n of its file (1-based): 668 lines; tip n is line n: 244 lines. Lines
end in CR LF and are encoded in Latin-1, one byte a character, as the game's
fonts expect. Numbers no screen shows are empty lines.

A text marked with a placeholder list ("[n,s]") is a format: it must hold
exactly those conversions in that order. Every other text holds no % sign,
except the one marked [sign], which is the per-cent sign itself.

    generate.py            write both files
    generate.py --check    compare them with the files on disk
"""

import argparse
import pathlib
import re
import sys

sys.dont_write_bytecode = True  # no cache folder beside the sources
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from text_output import write_or_check  # noqa: E402

# The reader takes lines of at most 998 characters and its line end.
MAX_LENGTH = 996

HERE = pathlib.Path(__file__).resolve().parent
DATA = HERE.parent.parent / "data"

# (source, output, number of lines)
TABLES = (("gui_texts.txt", "gui_trans.gui", 668), ("tips.txt", "tips.gui", 244))

LINE = re.compile(r'^(\d+)(?:\s+\[([a-z,]+)\])?\s+"(.*)"\s*$')
UNUSED = re.compile(r"^unused((?:\s+\d+(?:-\d+)?)+)\s*$")
# A printf conversion: flags, width, precision, length, type; "%%" is a literal.
CONVERSION = re.compile(r"%(?:%|[-+ #0]*\d*(?:\.\d+)?(?:hh|h|ll|l)?([diouxXfFeEgGsc]))")
KINDS = {"n": "di", "s": "s", "f": "fFeEgG"}


def fail(message):
    sys.exit("gui_texts: " + message)


def conversions(text):
    """The conversion letters of a format, literal %% left out; None when a
    % starts no valid conversion."""
    found = []
    rest = text
    position = 0
    while True:
        i = rest.find("%", position)
        if i < 0:
            return found
        m = CONVERSION.match(rest, i)
        if not m:
            return None
        if m.group(1):
            found.append(m.group(1))
        position = m.end()


def check_text(where, number, text, placeholders):
    if len(text) > MAX_LENGTH:
        fail(where + "text %d is longer than %d characters" % (number, MAX_LENGTH))
    try:
        text.encode("latin-1")
    except UnicodeEncodeError:
        fail(where + "text %d is not Latin-1" % number)
    if any(c in text for c in "\r\n\t") or any(ord(c) < 0x20 for c in text):
        fail(where + "text %d holds a control character" % number)
    if placeholders == ["sign"]:
        if text != "%":
            fail(where + "text %d marked [sign] must be the per-cent sign alone" % number)
        return
    found = conversions(text)
    if found is None:
        fail(where + "text %d holds a %% that starts no conversion" % number)
    if placeholders is None:
        if "%" in text:
            fail(where + "text %d holds a %% but is not a format" % number)
        return
    if len(found) != len(placeholders) or any(
            letter not in KINDS[kind] for letter, kind in zip(found, placeholders)):
        fail(where + "text %d does not take the placeholders %s in that order"
             % (number, ",".join(placeholders)))


def read_source(name, count):
    """Returns the list of count lines (entry 0 is text 1)."""
    source = HERE / name
    texts = {}
    unused = set()
    for lineno, raw in enumerate(source.read_text(encoding="utf-8").splitlines(), start=1):
        line = raw.rstrip("\r")
        if not line.strip() or line.startswith("#"):
            continue
        where = "%s:%d: " % (name, lineno)
        m = UNUSED.match(line)
        if m:
            for item in m.group(1).split():
                first, _, last = item.partition("-")
                for n in range(int(first), int(last or first) + 1):
                    if n in unused:
                        fail(where + "number %d marked unused twice" % n)
                    unused.add(n)
            continue
        m = LINE.match(line)
        if not m:
            fail(where + "not a text line")
        number = int(m.group(1))
        if not 1 <= number <= count:
            fail(where + "number %d out of range 1..%d" % (number, count))
        if number in texts:
            fail(where + "number %d given twice" % number)
        placeholders = m.group(2).split(",") if m.group(2) else None
        if placeholders and placeholders != ["sign"] and any(p not in KINDS for p in placeholders):
            fail(where + "unknown placeholder kind in [%s]" % m.group(2))
        check_text(where, number, m.group(3), placeholders)
        texts[number] = m.group(3)
    for number in range(1, count + 1):
        if number in texts and number in unused:
            fail("%s: number %d is marked unused but has a text" % (name, number))
        if number not in texts and number not in unused:
            fail("%s: number %d has no text" % (name, number))
    for number in unused:
        if not 1 <= number <= count:
            fail("%s: unused number %d out of range" % (name, number))
    return [texts.get(n, "") for n in range(1, count + 1)]


def file_bytes(lines):
    return "".join(line + "\r\n" for line in lines).encode("latin-1")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the files on disk, write nothing")
    parser.add_argument("--out", type=pathlib.Path, default=DATA, help="folder of the two files")
    args = parser.parse_args()

    files = {args.out / output: file_bytes(read_source(source, count)) for source, output, count in TABLES}
    return write_or_check(files, args.check)


if __name__ == "__main__":
    sys.exit(main())
