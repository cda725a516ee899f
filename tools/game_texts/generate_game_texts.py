#!/usr/bin/env python3
"""Writes the game text files data/translat_1.dat .. translat_3.dat.

The texts come from game_texts.txt beside this script, plus three families
built here from small tables: the number words (228..292), the race type
names by age group (433..552) and the fall and brought-down phrases of
obstacles 1..29 (999..1027, 1036..1064).

Every file has exactly 1083 lines (text n is line n + 1), ends its lines in
CR LF and is encoded in Latin-1, one byte a character, as the game's fonts
expect. The output depends on nothing but these inputs.

    generate_game_texts.py            write the three files
    generate_game_texts.py --check    compare them with the files on disk
"""

import argparse
import pathlib
import re
import sys

sys.dont_write_bytecode = True  # no cache folder beside the sources
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from text_output import write_or_check  # noqa: E402

TEXT_COUNT = 1083
SCHEDULES = (1, 2, 3)
# The data reader splits longer lines and so shifts every later number.
MAX_LENGTH = 996

HERE = pathlib.Path(__file__).resolve().parent
MASTER = HERE / "game_texts.txt"
DATA = HERE.parent.parent / "data"

# Numbers whose text is a printf format; every other text must hold no "%".
FORMAT_NUMBERS = set(range(837, 851)) | set(range(852, 896)) | set(range(899, 930)) | set(range(958, 978))
FORMAT_NUMBERS -= {851, 892, 896, 897, 898}


def fail(message):
    sys.exit("generate_game_texts: " + message)


# ---------------------------------------------------------------- families

def number_word(quarters):
    """A distance of quarter furlongs in the form book's short style ("1 1/2f"),
    to follow "in the final "."""
    whole, part = divmod(quarters, 4)
    fraction = ["", "1/4", "1/2", "3/4"][part]
    if whole == 0:
        return fraction + "f"
    return str(whole) + (" " + fraction if fraction else "") + "f"


def ordinal(n):
    if 10 <= n % 100 <= 20:
        suffix = "th"
    else:
        suffix = {1: "st", 2: "nd", 3: "rd"}.get(n % 10, "th")
    return "%d%s" % (n, suffix)


# Race type names 1..19 and the novice hurdle ("type 20") per schedule.
RACE_TYPES = {
    1: ["Maiden Stakes", "Handicap (0-60)", "Handicap (0-70)", "Handicap (0-80)", "Handicap (0-90)",
        "Handicap (0-100)", "Handicap (0-110)", "Handicap (0-120)", "Listed Stakes", "Group 3", "Group 2",
        "Group 1", "Claiming Stakes", "Selling Stakes", "Grade 3", "Grade 2", "Grade 1", "Novices' Chase",
        "National Hunt Flat Race", "Novices' Hurdle"],
    2: ["Maiden Special Weight", "Handicap (0-60)", "Handicap (0-70)", "Handicap (0-80)", "Handicap (0-90)",
        "Handicap (0-100)", "Handicap (0-110)", "Handicap (0-120)", "Listed Stakes", "Group 3 Stakes",
        "Group 2 Stakes", "Group 1 Stakes", "Claiming Race", "Selling Race", "Grade 3 Hurdle",
        "Grade 2 Hurdle", "Grade 1 Hurdle", "Novice Chase", "Bumper", "Novice Hurdle"],
    3: ["Maiden Plate", "Benchmark 60 Handicap", "Benchmark 70 Handicap", "Benchmark 80 Handicap",
        "Benchmark 90 Handicap", "Benchmark 100 Handicap", "Benchmark 110 Handicap", "Benchmark 120 Handicap",
        "Listed Race", "Group 3", "Group 2", "Group 1", "Claiming Race", "Selling Race", "Grade 3 Hurdle",
        "Grade 2 Hurdle", "Grade 1 Hurdle", "Novice Steeplechase", "Flat Race for Jumpers", "Novice Hurdle"],
}

# Base number of each age group's block (base + type, base + 20 the novice
# hurdle) and the words put before the type name. The two- and three-year-old
# block is also the type's one display name, so it carries no age words.
AGE_GROUPS = [(432, "2yo "), (452, "3yo "), (472, "3yo+ "), (492, "4yo+ "), (512, "5yo+ "), (532, "")]


def generated_texts(schedule):
    texts = {}
    for n in range(1, 66):
        texts[227 + n] = number_word(n)
    for base, prefix in AGE_GROUPS:
        for kind, name in enumerate(RACE_TYPES[schedule], start=1):
            texts[base + kind] = prefix + name
    for obstacle in range(1, 30):
        texts[998 + obstacle] = "Fell at the " + ordinal(obstacle)
        texts[1035 + obstacle] = "Brought down at the " + ordinal(obstacle)
    return texts


# ---------------------------------------------------------------- master

LINE = re.compile(r'^(\d+)(?:@([123]+))?\s+"(.*)"\s*$')
UNUSED = re.compile(r"^unused((?:\s+\d+(?:-\d+)?)+)\s*$")


def read_master():
    """Returns ({schedule: {number: text}}, set of unused numbers)."""
    texts = {s: {} for s in SCHEDULES}
    unused = set()
    for lineno, raw in enumerate(MASTER.read_text(encoding="utf-8").splitlines(), start=1):
        line = raw.rstrip("\r")
        if not line.strip() or line.startswith("#"):
            continue
        where = "%s:%d: " % (MASTER.name, lineno)
        m = UNUSED.match(line)
        if m:
            for item in m.group(1).split():
                first, _, last = item.partition("-")
                unused.update(range(int(first), int(last or first) + 1))
            continue
        m = LINE.match(line)
        if not m:
            fail(where + "not a text line")
        number = int(m.group(1))
        if number >= TEXT_COUNT:
            fail(where + "number %d out of range" % number)
        for s in (int(c) for c in (m.group(2) or "123")):
            if number in texts[s]:
                fail(where + "number %d given twice for schedule %d" % (number, s))
            texts[s][number] = m.group(3)
    return texts, unused


def build_tables():
    master, unused = read_master()
    tables = {}
    for s in SCHEDULES:
        texts = dict(master[s])
        for number, text in generated_texts(s).items():
            if number in texts:
                fail("number %d is both in %s and generated" % (number, MASTER.name))
            texts[number] = text
        for number in range(TEXT_COUNT):
            given = number in texts
            if given and number in unused:
                fail("number %d is marked unused but has a text (schedule %d)" % (number, s))
            if not given and number not in unused:
                fail("number %d has no text for schedule %d" % (number, s))
        lines = [texts.get(n, "") for n in range(TEXT_COUNT)]
        for number, text in enumerate(lines):
            if len(text) > MAX_LENGTH:
                fail("text %d of schedule %d is too long" % (number, s))
            if "%" in text and number not in FORMAT_NUMBERS:
                fail("text %d of schedule %d holds a %% but is not a format" % (number, s))
            try:
                text.encode("latin-1")
            except UnicodeEncodeError:
                fail("text %d of schedule %d is not Latin-1" % (number, s))
        tables[s] = lines
    return tables


def file_bytes(lines):
    return "".join(line + "\r\n" for line in lines).encode("latin-1")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the files on disk, write nothing")
    parser.add_argument("--out", type=pathlib.Path, default=DATA, help="folder of the translat files")
    args = parser.parse_args()

    files = {args.out / ("translat_%d.dat" % s): file_bytes(lines) for s, lines in build_tables().items()}
    return write_or_check(files, args.check)


if __name__ == "__main__":
    sys.exit(main())
