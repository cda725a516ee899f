// The minimaps: each course's layouts from its committed waypoint files,
// drawn as the track in minimap coordinates (the view puts its blob and
// signs on the same points).
#include <cairo.h>

#include <cmath>
#include <stdexcept>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "painter/shapes.h"
#include "race_art.h"

namespace {

// Three lists of equal length, one entry per waypoint; fence is 0 where the file gives no kind.
struct layoutLine {
    std::vector<double> x, y;
    std::vector<int> fence;
};

// The waypoints of one file: N, L, then N points of x, y, type and, on a
// jumps layout, a fence kind. The point width is the one whose steps are
// shortest (a misread width jumps about).
bool readLayout(const std::string& file, layoutLine& out) {
    // A missing file and an unusable one both return false, with out untouched. Points are
    // appended, so out should come in empty.
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::vector<long> v;
    std::stringstream ss(text);
    std::string cell;
    while (std::getline(ss, cell, ',')) {
        if (cell.find_first_of("0123456789") == std::string::npos) continue;
        v.push_back(std::strtol(cell.c_str(), nullptr, 10));
    }
    if (v.size() < 2) return false;
    const long n = v[0];
    if (n < 2 || n > 120) return false;
    double best = 1e18;
    int width = 3;
    // Take two points 10,10,0,1 and 12,10,0,1. Read four wide, the step is 2; read three wide, the
    // second point becomes 1,12 and the step about 9.2, so four wins. A tie keeps three.
    for (int w : {3, 4}) {
        // A width that needs more numbers than the file holds is passed over, which keeps every
        // index in range. If neither fits, best keeps its start value and the read fails.
        if (v.size() < static_cast<std::size_t>(2 + n * w)) continue;
        double steps = 0;
        for (long i = 1; i < n; ++i)
            steps += std::hypot(v[2 + i * w] - v[2 + (i - 1) * w], v[3 + i * w] - v[3 + (i - 1) * w]);
        if (steps < best) best = steps, width = w;
    }
    if (best >= 1e18) return false;
    for (long i = 0; i < n; ++i) {
        out.x.push_back(static_cast<double>(v[2 + i * width]));
        out.y.push_back(static_cast<double>(v[3 + i * width]));
        out.fence.push_back(width == 4 ? static_cast<int>(v[5 + i * width]) : 0);
    }
    return true;
}

void strokeLayout(cairo_t* cr, const layoutLine& l, double under, double over, colour line) {
    // The wide ink pass goes first and the line covers its middle: 5 under 3 leaves a rim of 1 on
    // each side. The added 0.5 puts the line on pixel centres.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        for (std::size_t i = 0; i < l.x.size(); ++i)
            (i == 0 ? cairo_move_to : cairo_line_to)(cr, l.x[i] + 0.5, l.y[i] + 0.5);
        setColour(cr, pass == 0 ? withAlpha(palette::ink, 0.95) : line);
        cairo_set_line_width(cr, pass == 0 ? under : over);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    for (std::size_t i = 0; i < l.x.size(); ++i)
        if (l.fence[i] > 0) {
            // A 3 by 3 square around the waypoint's pixel, painted after the line so that it stays
            // visible.
            cairo_rectangle(cr, l.x[i] - 1, l.y[i] - 1, 3, 3);
            setColour(cr, hexColour(0x3f8a2c));
            cairo_fill(cr);
        }
}

}  // namespace

std::vector<racePicture> raceMinimapPictures(const std::string& source) {
    std::vector<racePicture> out;
    // Indexed by region from 1, so entry 0 is only a filler.
    const int courses[4] = {0, 65, 66, 40};
    for (int region = 1; region <= 3; ++region)
        for (int id = 1; id <= courses[region]; ++id) {
            const std::string base = source + "/data/" + std::to_string(region) + "/wp/" + std::to_string(id);
            out.push_back({"gfx/race/tracks" + std::to_string(region) + "/" + std::to_string(id) + ".png", 200, 110,
                           [base](paintCanvas& c, paintRandom&) {
                               layoutLine first, second;
                               // Files are read when the picture is painted. The main layout is
                               // required, and the exception ends the run in main; the _1 layout
                               // is optional and goes underneath, thinner.
                               if (!readLayout(base + ".txt", first))
                                   throw std::runtime_error("cannot read the waypoints " + base + ".txt");
                               const bool two = readLayout(base + "_1.txt", second);
                               if (two) strokeLayout(c.cr(), second, 4, 2, hexColour(0xd9ccaa));
                               strokeLayout(c.cr(), first, 5, 3, palette::white);
                           }});
        }
    return out;
}
