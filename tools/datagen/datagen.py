"""Helpers shared by the data generators under tools/: a deterministic random
source and the game's name normalisation."""


class Draws:
    """xorshift64*: the same numbers on every Python version, so a generator's
    output depends on nothing but its own source."""

    def __init__(self, seed):
        self.state = (seed * 0x9E3779B97F4A7C15 + 0x2545F4914F6CDD1D) & 0xFFFFFFFFFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= x >> 12
        x ^= (x << 25) & 0xFFFFFFFFFFFFFFFF
        x ^= x >> 27
        self.state = x
        return (x * 0x2545F4914F6CDD1D) & 0xFFFFFFFFFFFFFFFF

    def below(self, n):
        return (self.next() >> 11) % n

    def pick(self, items):
        return items[self.below(len(items))]


def normalised(name):
    """The game's normalised form of a name: lower case, a capital at the front
    and after every blank, trailing blanks removed."""
    text = name.lower().rstrip(" ")
    return "".join(ch.upper() if i == 0 or text[i - 1] == " " else ch for i, ch in enumerate(text))


def write_or_check(files, out, check):
    """Writes {relative path: bytes} under out, or with check compares them with
    the files there and reports each difference. Returns the exit status."""
    import os

    status = 0
    for rel, content in files.items():
        path = os.path.join(out, rel)
        if check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == content
            except OSError:
                same = False
            if not same:
                print("differs from a fresh run: " + path)
                status = 1
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(content)
    return status


def run(argv, default_out, build):
    """Command line of every generator: [--out FOLDER] or --check [FOLDER]."""
    check = len(argv) >= 1 and argv[0] == "--check"
    out = default_out
    if check and len(argv) > 1:
        out = argv[1]
    elif len(argv) >= 2 and argv[0] == "--out":
        out = argv[1]
    return write_or_check(build(), out, check)
