"""Writing generated text files, or checking that the files on disk are
exactly what would be written: the one step every text generator ends with."""

import pathlib
import sys


def write_or_check(files, check):
    """files: {path: bytes}. Writes each file through a temporary file and a
    rename, or with check compares it with the file on disk and reports each
    difference. Returns the exit status: 1 when a checked file differs."""
    status = 0
    for path, wanted in sorted(files.items()):
        path = pathlib.Path(path)
        if check:
            if not path.is_file() or path.read_bytes() != wanted:
                print("%s differs from its generated text" % path, file=sys.stderr)
                status = 1
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            temporary = path.with_suffix(".tmp")
            temporary.write_bytes(wanted)
            temporary.replace(path)
    return status
