/*
 * Turns the first line of a waypoint text file into a courseWaypoints record. readWaypoints loads
 * the file, cuts out that line and hands it to parseWaypointLine, which pulls values through one
 * valueReader in fixed order: N, L, the per-waypoint groups, the start waypoints and optional
 * track signs. The reader's position is the only link between these steps, so reading one value
 * too many or too few shifts everything after it. The parser reports a bad line through an error
 * string, which readWaypoints passes to imageFatalError.
 */
#include "race_view/waypoints.h"

#include <cstdio>
#include <cstdlib>

#include "gui/gfx_image.h"
#include "platform/os.h"
#include "util/file_bytes.h"
#include "util/host_path.h"

namespace {

// Keeps a reference to the text, so the string must outlive the reader.
class valueReader {
  public:
    explicit valueReader(const std::string& text) : line(text) {}

    bool next(int& value, std::string& error, const char* what) {
        // Every value, the last included, needs a closing comma; at the end of the line the search
        // fails and the read is refused.
        const std::size_t comma = line.find(',', at);
        if (comma == std::string::npos) {
            error = std::string("value without its comma: ") + what;
            return false;
        }
        const std::string text = line.substr(at, comma - at);
        if (text.size() > static_cast<std::size_t>(maxWaypointValue)) {
            error = std::string("value over 9 characters: ") + what;
            return false;
        }
        char* end = nullptr;
        const long v = std::strtol(text.c_str(), &end, 10);
        while (end && (*end == ' ' || *end == '\t')) ++end;
        // Blanks around a number pass, so " 12 " gives 12, while "12x" and an empty field are
        // refused. The position moves only on success.
        if (text.empty() || end == text.c_str() || (end && *end != '\0')) {
            error = std::string("not a number: ") + what;
            return false;
        }
        value = static_cast<int>(v);
        at = comma + 1;
        return true;
    }
    // Cannot wrap below zero: the position is at most one past a comma that was found, hence never
    // beyond the size.
    std::size_t left() const { return line.size() - at; }

  private:
    const std::string& line;
    std::size_t at = 0;
};

bool inRange(int v, int lo, int hi, const char* what, std::string& error) {
    if (v >= lo && v <= hi) return true;
    error = std::string(what) + " out of range: " + std::to_string(v);
    return false;
}

}  // namespace

bool parseWaypointLine(const std::string& line, bool jumpsCourse, bool noObstacles, int minDistance,
                       int maxDistance, courseWaypoints& out, std::string& error) {
    if (line.size() > static_cast<std::size_t>(maxWaypointLine)) {
        error = "line over 1995 characters";
        return false;
    }
    // Checked first because these distances later index startWp directly.
    if (minDistance < 1 || maxDistance > 36 || minDistance > maxDistance) {
        error = "course distances out of range";
        return false;
    }
    courseWaypoints w;
    valueReader in(line);
    if (!in.next(w.n, error, "N") || !inRange(w.n, 1, maxWaypoints, "N", error)) return false;
    if (!in.next(w.loopStart, error, "L") || !inRange(w.loopStart, 1, w.n, "L", error))
        return false;
    int fences = 0;
    for (int i = 1; i <= w.n; ++i) {
        if (!in.next(w.x[i], error, "x") || !in.next(w.y[i], error, "y") ||
            !in.next(w.type[i], error, "type") || !inRange(w.type[i], 0, 2, "type", error))
            return false;
        w.y[i] += 4;
        if (jumpsCourse) {
            if (!in.next(w.fence[i], error, "fence kind") ||
                !inRange(w.fence[i], 0, 10, "fence kind", error))
                return false;
            // The kind is still read to stay in step with the line, then zeroed before numbering
            // so that it takes no fence number.
            if (noObstacles) w.fence[i] = 0;
            // Kinds 3, 0, 5 number the first and third waypoints 1 and 2; the middle one is
            // skipped.
            if (w.fence[i] != 0) w.fenceNo[i] = ++fences;
        }
    }
    for (int d = minDistance; d <= maxDistance; ++d) {
        if (!in.next(w.startWp[d], error, "start waypoint") ||
            !inRange(w.startWp[d], 1, w.n, "start waypoint", error))
            return false;
    }
    // A tail of two characters or fewer is ignored, leaving the signs at their initial values.
    if (in.left() > 2) {
        for (int i = 1; i <= w.n; ++i)
            if (!in.next(w.sign[i], error, "track sign") ||
                !inRange(w.sign[i], 0, 4, "track sign", error))
                return false;
    }
    // Copied only after the whole line has passed, so a refused line leaves the caller's record
    // untouched.
    out = w;
    return true;
}

// Region 2, course 15 gives ".\data\2\wp\15.txt", or "15_1.txt" for the second layout.
std::string waypointPath(int region, int course, bool secondLayout) {
    char path[64];
    std::snprintf(path, sizeof path,
                  secondLayout ? ".\\data\\%i\\wp\\%i_1.txt" : ".\\data\\%i\\wp\\%i.txt", region,
                  course);
    return path;
}

void readWaypoints(const std::string& path, bool jumpsCourse, bool noObstacles, int minDistance,
                   int maxDistance, courseWaypoints& out) {
    std::vector<std::uint8_t> bytes;
    if (!readFileBytes(hostPath(path.c_str()), bytes, 1 << 20))
        imageFatalError("The waypoint file does not open.", path.c_str());
    std::string line(bytes.begin(), bytes.end());
    const std::size_t end = line.find('\n');
    if (end != std::string::npos) line.resize(end);
    // With CRLF line ends the cut at the newline leaves a carriage return, which would otherwise
    // count as part of the tail.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) imageFatalError(path.c_str(), "Can't read WP LINE.");
    std::string error;
    if (!parseWaypointLine(line, jumpsCourse, noObstacles, minDistance, maxDistance, out, error))
        imageFatalError((path + ": " + error).c_str(), "Can't read WP LINE.");
}
