#!/usr/bin/env python3
"""Writes the race view's waypoint files, data/<region>/wp/<id>.txt and
<id>_1.txt, for every layout of the three courses files, from the course
descriptions in courses.txt.

    generate.py [--out DATA_FOLDER]     write (default: the repository's data/)
    generate.py --check [DATA_FOLDER]   compare with a fresh run
    ... --descriptions FILE             read the descriptions from FILE

A waypoint stands for a quarter furlong. A file is one line of integers,
each followed by a comma: N and the loop start L; x, y, type (and on a jumps
layout the fence kind) of each waypoint; the start waypoint of each race
distance the course offers; then a track sign for each waypoint. The round
course is waypoints L..N, the straight course or chute before it. Every
description is checked against its course in courses.dat: direction, the
course digit (the straight course's length, which the race runtime reads as
its sprint route limit), flat or jumps."""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "datagen"))
import datagen  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
MAP_W, MAP_H = 200, 110
MAX_WAYPOINTS = 120
FENCE_KINDS = range(1, 11)
# Courses whose last two fences are jumped on the first circuit only.
DROPPED_FINAL_FENCES = {(1, 49): 2, (1, 52): 2}


class DescriptionError(Exception):
    pass


def read_courses_dat(region):
    """The layouts of a region's courses file as its loader reads them: (id,
    layout, kind, course line, record's first line)."""
    path = os.path.join(REPO, "data", str(region), "courses.dat")
    with open(path, "rb") as f:
        lines = f.read().decode("latin-1").replace("\r", "").split("\n")
    layouts, names = [], {}
    i, slot, section, kind, first_jumps, section_count = 0, 1, None, 0, 1, 0
    while i < len(lines) and lines[i] != "":
        line = lines[i]
        if line.startswith("_") and line[1:2] in ("D", "J", "H"):
            section, section_count = line[1], slot - 1
            if section == "J":
                kind, first_jumps = 1, slot
            elif section == "H":
                kind = 2
            i += 1
            continue
        if line.startswith("_F"):
            i += 1
            line = lines[i]
        j = i + 3
        if lines[j].startswith("_"):
            j += 1
        name = datagen.normalised(line.split("(")[0].strip())
        if section in ("D", "H"):
            low = first_jumps if section == "H" else 1
            venue = next((n for n in range(low, section_count + 1) if names.get(n, "").lower() == name.lower()),
                         None)
            if venue is None:
                raise DescriptionError("courses.dat of region %d: %s names no venue" % (region, name))
            layouts.append((venue, 1, kind, lines[j], line))
        else:
            names[slot] = name
            layouts.append((slot, 0, kind, lines[j], line))
            slot += 1
        i = j + 2
    return layouts


def parse_descriptions(text):
    descs = {}
    for number, raw in enumerate(text.split("\n"), 1):
        line = raw.split("#")[0].rstrip()
        if not line.strip():
            continue
        if "|" not in line:
            raise DescriptionError("courses.txt line %d: no '|' after the name" % number)
        head, body = line.split("|", 1)
        key, _, name = head.strip().partition(" ")
        fields = {}
        for token in body.split():
            k, eq, v = token.partition("=")
            fields[k] = v if eq else True
        if key in descs:
            raise DescriptionError("courses.txt line %d: %s described twice" % (number, key))
        descs[key] = {"line": number, "name": name.strip(), "fields": fields}
    return descs


def resolved(descs, key, depth=0):
    d = descs[key]
    fields = dict(d["fields"])
    if "like" in fields:
        base = fields.pop("like")
        if base not in descs or depth > 4:
            raise DescriptionError("courses.txt line %d (%s): like=%s is no layout" % (d["line"], d["name"], base))
        merged = resolved(descs, base, depth + 1)
        merged.pop("inner", None)
        if "hurdles" in fields:
            merged.pop("ditches", None)
            merged.pop("water", None)
            merged.pop("railway", None)
            merged["fences"] = "auto"
        merged.update(fields)
        fields = merged
    return fields


def furlongs(value, where):
    try:
        f = float(value)
    except ValueError:
        raise DescriptionError("%s: '%s' is not a number of furlongs" % (where, value))
    if f < 0 or abs(f * 4 - round(f * 4)) > 1e-9:
        raise DescriptionError("%s: %s furlongs is not a whole number of quarter furlongs" % (where, value))
    return int(round(f * 4))


def legs_of(fields, where):
    """(kind 'S' or 'B', waypoints, degrees) for each leg, the post's index
    along the legs (0-based) and the chute's length in waypoints."""
    if "us" in fields:
        parts = fields["us"].split(",")
        if len(parts) != 3:
            raise DescriptionError(where + ": us= needs circuit,stretch,chute")
        circuit = furlongs(parts[0], where)
        if circuit % 4:
            raise DescriptionError(where + ": an oval's circuit must split into four quarters")
        q = circuit // 4
        legs = [("S", q, 0), ("B", q, 180), ("S", q, 0), ("B", q, 180)]
        post = 2 * q + furlongs(parts[1], where)
        return legs, post, furlongs(parts[2], where)
    if "legs" not in fields:
        raise DescriptionError(where + ": no legs= or us=")
    legs = []
    for token in fields["legs"].split(","):
        if token[:1] == "S":
            legs.append(("S", furlongs(token[1:], where), 0))
        elif token[:1] == "B" and "/" in token:
            length, degrees = token[1:].split("/")
            legs.append(("B", furlongs(length, where), float(degrees)))
        else:
            raise DescriptionError("%s: leg '%s' is neither Sn nor Bn/d" % (where, token))
        if legs[-1][1] == 0:
            raise DescriptionError("%s: leg '%s' is empty" % (where, token))
    if abs(sum(l[2] for l in legs) - 360) > 1e-6:
        raise DescriptionError(where + ": the bends do not add up to 360 degrees")
    if "post" not in fields:
        raise DescriptionError(where + ": no post=")
    post = furlongs(fields["post"], where)
    chute = furlongs(fields.get("chute", "0"), where)
    if "straight" in fields:
        if legs[0][0] != "S" or post > legs[0][1]:
            raise DescriptionError(where + ": a straight course needs the post on the first leg, a straight")
        chute = furlongs(fields["straight"], where) - post
        if chute < 0:
            raise DescriptionError(where + ": the straight course is shorter than the run to the post")
    return legs, post, chute


def trace(legs, turn_sign):
    """Points and types of the round course, its bends corrected so that it
    closes on itself (the straights keep their line)."""
    x = y = 0.0
    heading = 0.0
    points, types, in_bend = [], [], []
    for kind, count, degrees in legs:
        for j in range(count):
            points.append([x, y])
            types.append(1 if kind == "B" else (2 if j == 0 else 0))
            in_bend.append(kind == "B")
            if kind == "B":
                heading += turn_sign * math.radians(degrees) / count
            x += math.cos(heading)
            y += math.sin(heading)
    ex, ey = x - points[0][0], y - points[0][1]
    bend_steps = sum(in_bend)
    shift_x = shift_y = 0.0
    for i in range(len(points)):
        points[i][0] -= shift_x
        points[i][1] -= shift_y
        if in_bend[i]:
            shift_x += ex / bend_steps
            shift_y += ey / bend_steps
    return points, types, math.hypot(ex, ey)


def layout_of(region, cid, layout, kind, course_line, desc, fields):
    where = "courses.txt line %d (%s)" % (desc["line"], desc["name"])
    direction = {"R": "R", "E": "E"}.get(course_line[0], "L")
    if fields.get("dir") != direction:
        raise DescriptionError("%s: runs %s but courses.dat says %s" % (where, fields.get("dir"), direction))
    legs, post, chute = legs_of(fields, where)
    straight = furlongs(fields["straight"], where) // 4 if "straight" in fields else 0
    digit = ord(course_line[4]) - ord("0")
    if digit != min(straight, 9):
        raise DescriptionError("%s: courses.dat's course digit is %d, the straight course %d furlongs"
                               % (where, digit, straight))
    jumps = kind != 0
    if jumps != ("fences" in fields):
        raise DescriptionError(where + (": a jumps layout without fences" if jumps else ": fences on the flat"))
    turn_sign = 1.0 if direction in ("R", "E") else -1.0
    circuit, types, closure = trace(legs, turn_sign)
    circuit_length = len(circuit)
    if closure > 0.2 * circuit_length:
        raise DescriptionError("%s: the legs are %.1f waypoints from closing" % (where, closure))
    if post >= circuit_length:
        raise DescriptionError(where + ": the post lies beyond the legs")
    if jumps and chute == 0 and fields["fences"] == "auto":
        # The round course is listed from just past the post, so that the
        # fences before the post are the last ones in file order (the race
        # view drops "the last two" on the courses that jump them once).
        turn = post + 1
        circuit, types = circuit[turn:] + circuit[:turn], types[turn:] + types[:turn]
        post = circuit_length - 1
    # The chute runs straight into the first leg.
    h = math.atan2(circuit[1][1] - circuit[0][1], circuit[1][0] - circuit[0][0])
    spur = [[circuit[0][0] - (chute - j) * math.cos(h), circuit[0][1] - (chute - j) * math.sin(h)]
            for j in range(chute)]
    points = spur + circuit
    wp_types = [2 if j == 0 else 0 for j in range(chute)] + types
    n = len(points)
    loop = chute + 1
    if n > MAX_WAYPOINTS:
        raise DescriptionError("%s: %d waypoints, more than %d" % (where, n, MAX_WAYPOINTS))
    finish = chute + post + 1
    if wp_types[finish - 1] == 1:
        raise DescriptionError(where + ": the post stands on a bend")

    def to_post(i):
        return finish - i if i <= chute else (finish - i) % circuit_length

    shortest, longest = (16, 36) if jumps else (5, 20)
    if region != 1:
        shortest, longest = shortest - 2, longest - 2
    starts = []
    for d in range(shortest, longest + 1):
        steps = 4 * d
        if finish - steps >= 1:
            starts.append(finish - steps)
        else:
            back = (finish - loop - steps) % circuit_length
            starts.append(loop + back)
    signs = [0] * n
    for token in filter(None, fields.get("hills", "").split(",")):
        try:
            sign, span = token.split(":")
            a, b = span.split("-")
            sign, a, b = int(sign), furlongs(a, where), furlongs(b, where)
        except ValueError:
            raise DescriptionError("%s: hill '%s' is not s:a-b" % (where, token))
        if sign not in (1, 2, 3, 4) or a <= b:
            raise DescriptionError("%s: hill '%s' needs a sign 1..4 and a > b" % (where, token))
        for i in range(n):
            if b < to_post(i + 1) <= a:
                signs[i] = sign
    fences = [0] * n
    if jumps:
        place_fences(region, cid, kind, fields, where, fences, wp_types, starts, to_post, n, loop,
                     circuit_length, finish)
    return {"points": points, "types": wp_types, "fences": fences if jumps else None, "signs": signs,
            "starts": starts, "loop": loop, "finish": finish, "chute": chute, "straight": straight,
            "inner": "inner" in fields, "where": where, "jumps": jumps}


def walk(start, steps, n, loop):
    """The waypoints a race passes, as the race view steps from its start."""
    path, k = [], start
    for _ in range(steps):
        k = k + 1 if k < n else loop
        path.append(k)
    return path


def place_fences(region, cid, kind, fields, where, fences, types, starts, to_post, n, loop, circuit_length,
                 finish):
    placed = fields["fences"]
    dropped = DROPPED_FINAL_FENCES.get((region, cid), 0) if kind == 1 else 0
    hurdles = "hurdles" in fields
    if placed != "auto":
        for token in placed.split(","):
            try:
                at, k = (int(v) for v in token.split(":"))
            except ValueError:
                raise DescriptionError("%s: fence '%s' is not waypoint:kind" % (where, token))
            if not 1 <= at <= n or k not in FENCE_KINDS:
                raise DescriptionError("%s: fence '%s' lies off the course or has no kind 1..10" % (where, token))
            fences[at - 1] = k
    else:
        candidates = [i for i in range(loop, n + 1) if 6 <= to_post(i) <= circuit_length - 2]
        on_bend = {i for i in candidates if types[i - 1] == 1}
        fixed = []
        if "railway" in fields:
            # Three fences in quick succession on the longest straight away from the stands.
            far = sorted(candidates, key=lambda i: abs(to_post(i) - circuit_length // 2))
            mid = far[0]
            fixed = [i for i in (mid - 3, mid, mid + 3) if i in candidates]
        target = {8} if hurdles else {12, 13}
        best = None
        for lead in range(6, 14):
            for count in range(3, 26):
                chosen = spread([i for i in candidates if to_post(i) >= lead], on_bend, fixed, count, to_post)
                jumped = sum(1 for i in walk(starts[0 if region == 1 else 2], 64, n, loop) if i in chosen) - dropped
                if jumped in target:
                    best = chosen
                    break
            if best:
                break
        if best is None:
            raise DescriptionError(where + ": no spread of fences gives %s in two miles" % sorted(target))
        far_side = sorted((i for i in best if i not in on_bend), key=lambda i: abs(to_post(i) - circuit_length // 2))
        for i in best:
            fences[i - 1] = 2 if hurdles else 1
        if not hurdles:
            for i in far_side[:int(fields.get("ditches", 0))]:
                fences[i - 1] = 4
            if "water" in fields:
                fences[max(best, key=to_post) - 1] = 5
    for i in range(n):
        if fences[i] and to_post(i + 1) <= 4:
            raise DescriptionError("%s: a fence at waypoint %d, in the last furlong" % (where, i + 1))


def spread(candidates, on_bend, fixed, count, to_post):
    """count fences spread evenly from the last (a furlong and a half out)
    round the course, at least three waypoints apart; a straight is
    preferred to a bend near the same place."""
    chosen = list(fixed)
    need = count - len(chosen)
    free = sorted((i for i in candidates if all(abs(to_post(i) - to_post(c)) >= 3 for c in chosen)), key=to_post)
    if need <= 0 or not free:
        return set(chosen[:count])
    first, last = to_post(free[0]), to_post(free[-1])
    step = (last - first) / max(need - 1, 1)
    floor = -99
    for k in range(need):
        want = first + step * k
        ahead = [i for i in free if to_post(i) >= floor + 3 and all(abs(to_post(i) - to_post(c)) >= 3 for c in chosen)]
        if not ahead:
            break
        pick = min(ahead, key=lambda i: abs(to_post(i) - want) + (1.5 if i in on_bend else 0))
        chosen.append(pick)
        floor = to_post(pick)
    return set(chosen)


def fit_to_map(layouts):
    """Scales a venue's layouts into the minimap, each turned by quarter turns
    to fill it well with the winning post on the near (lower) side, where the
    stands are: the first layout fills it, an inner one sits inside it."""
    out = []
    for lay in layouts:
        room_w, room_h = (MAP_W - 16, MAP_H - 16)
        if lay["inner"]:
            room_w, room_h = room_w * 0.72, room_h * 0.72
        turns = []
        for quarter in range(4):
            a = math.radians(quarter * 90)
            pts = [(x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a)) for x, y in lay["points"]]
            xs = [p[0] for p in pts]
            ys = [p[1] for p in pts]
            w, h = max(xs) - min(xs), max(ys) - min(ys)
            scale = min(room_w / max(w, 1e-6), room_h / max(h, 1e-6))
            post_low = (pts[lay["finish"] - 1][1] - min(ys)) / max(h, 1e-6)
            turns.append((scale, post_low, pts, (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2))
        fullest = max(t[0] for t in turns)
        scale, _, pts, cx, cy = max((t for t in turns if t[0] >= fullest / 1.15), key=lambda t: (t[1], t[0]))
        out.append([(int(round(MAP_W / 2 + (x - cx) * scale)), int(round(MAP_H / 2 + (y - cy) * scale)))
                    for x, y in pts])
    return out


def file_text(lay, pixels):
    values = [len(pixels), lay["loop"]]
    for i, (x, y) in enumerate(pixels):
        values += [x, y - 4, lay["types"][i]]
        if lay["fences"] is not None:
            values.append(lay["fences"][i])
    values += lay["starts"]
    if any(lay["signs"]):
        values += lay["signs"]
    line = "".join("%d," % v for v in values)
    if len(line) > 1995:
        raise DescriptionError("%s: its line is %d characters, more than 1995" % (lay["where"], len(line)))
    return line + "\r\n"


def build(descriptions=os.path.join(HERE, "courses.txt")):
    with open(descriptions, encoding="utf-8") as f:
        descs = parse_descriptions(f.read())
    files = {}
    used = set()
    for region in (1, 2, 3):
        venues = {}
        for cid, layout, kind, course_line, name in read_courses_dat(region):
            key = "%d.%d%s" % (region, cid, ".1" if layout else "")
            if key not in descs:
                raise DescriptionError("courses.txt: no description of %s (%s)" % (key, name))
            used.add(key)
            lay = layout_of(region, cid, layout, kind, course_line, descs[key], resolved(descs, key))
            venues.setdefault(cid, []).append((layout, lay))
        for cid, lays in sorted(venues.items()):
            lays.sort(key=lambda t: t[0])
            for (layout, lay), pixels in zip(lays, fit_to_map([l for _, l in lays])):
                rel = os.path.join(str(region), "wp", "%d%s.txt" % (cid, "_1" if layout else ""))
                files[rel] = file_text(lay, pixels).encode("ascii")
    spare = sorted(set(descs) - used)
    if spare:
        raise DescriptionError("courses.txt: %s describe no layout of the courses files" % ", ".join(spare))
    return files


def main(argv):
    descriptions = os.path.join(HERE, "courses.txt")
    if "--descriptions" in argv:
        at = argv.index("--descriptions")
        descriptions = argv[at + 1]
        argv = argv[:at] + argv[at + 2:]
    try:
        return datagen.run(argv, os.path.join(REPO, "data"), lambda: build(descriptions))
    except DescriptionError as e:
        print(str(e), file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
