// Draws every waypoint file of a region on one sheet, each layout in its
// 200 x 110 minimap box with its course's name: bends red, straights white,
// uphill blue, downhill cyan, fences yellow, the post green, the longest
// race's start magenta. For looking at the courses, not for the game.
//   course_sheet DATA_FOLDER REGION OUT.png

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "util/file_bytes.h"

namespace {

// The values stay in file order: the waypoint count, the waypoint the last one leads back to, the
// waypoint records, the start list and, in some files, one sign per waypoint.
struct layout {
    std::string name;
    std::vector<int> values;
};

// Only the first line is read. A missing file gives an empty list, empty fields are dropped rather
// than kept as zeros, and atoi stops at a carriage return after the last number.
std::vector<int> readValues(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::getline(in, line);
    std::vector<int> values;
    std::stringstream s(line);
    std::string v;
    while (std::getline(s, v, ','))
        if (!v.empty() && v != "\r") values.push_back(std::atoi(v.c_str()));
    return values;
}

// The course names by id from the courses file's record lines ("_D" and
// "_H" layouts take their venue's name, with "2").
std::vector<std::string> courseNames(const std::filesystem::path& coursesFile) {
    std::ifstream in(coursesFile, std::ios::binary);
    // Index 0 is a placeholder, so a course id indexes its name directly.
    std::vector<std::string> lines, names(1);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    bool second = false;
    for (std::size_t i = 0; i < lines.size() && !lines[i].empty();) {
        if (lines[i].size() > 1 && lines[i][0] == '_' &&
            std::string("DJH").find(lines[i][1]) != std::string::npos) {
            // Records under _D or _H are stepped over without a name, so they use up no id; _J
            // turns naming back on.
            second = lines[i][1] != 'J';
            ++i;
            continue;
        }
        if (lines[i].rfind("_F", 0) == 0) ++i;
        std::size_t j = i + 3;
        if (j < lines.size() && !lines[j].empty() && lines[j][0] == '_') ++j;
        if (!second) names.push_back(lines[i].substr(0, lines[i].find(" (")));
        i = j + 2;
    }
    return names;
}

cairo_status_t collect(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: course_sheet DATA_FOLDER REGION OUT.png\n");
        return 2;
    }
    const std::filesystem::path data = argv[1];
    const int region = std::atoi(argv[2]);
    const auto names = courseNames(data / std::to_string(region) / "courses.dat");
    std::vector<layout> layouts;
    for (std::size_t id = 1; id < names.size(); ++id)
        for (const char* suffix : {"", "_1"}) {
            const auto file =
                data / std::to_string(region) / "wp" / (std::to_string(id) + suffix + ".txt");
            if (std::filesystem::exists(file))
                layouts.push_back(
                    {std::to_string(id) + suffix + "  " + names[id], readValues(file)});
        }
    const int cols = 8, cellW = 210, cellH = 132;
    // Rounds up: 17 layouts give (17 + 7) / 8 = 3 rows.
    const int rows = (static_cast<int>(layouts.size()) + cols - 1) / cols;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cellW, rows * cellH);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.08, 0.2, 0.1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    for (std::size_t c = 0; c < layouts.size(); ++c) {
        const double ox = (c % cols) * cellW + 5, oy = (c / cols) * cellH + 18;
        const auto& v = layouts[c].values;
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.85);
        cairo_move_to(cr, ox, oy - 5);
        cairo_show_text(cr, layouts[c].name.c_str());
        cairo_set_source_rgb(cr, 0.2, 0.32, 0.22);
        cairo_rectangle(cr, ox, oy, 200, 110);
        cairo_stroke(cr);
        if (v.size() < 2) continue;
        const int n = v[0], loop = v[1];
        // Flat files hold three values a waypoint and 16 starts; jumps four and 21.
        const int stride = (static_cast<int>(v.size()) - 2 - 3 * n == 16 ||
                            static_cast<int>(v.size()) - 2 - 3 * n == 16 + n)
                               ? 3
                               : 4;
        const int starts = stride == 3 ? 16 : 21;
        // A file too short for its waypoints and starts keeps just its name and box.
        if (static_cast<int>(v.size()) < 2 + stride * n + starts) continue;
        // Waypoints count from 1: for k = 2 at stride 3, x, y and type come from v[5], v[6] and
        // v[7]. The added half puts points on pixel centres.
        auto x = [&](int k) { return ox + v[2 + stride * (k - 1)] + 0.5; };
        auto y = [&](int k) { return oy + v[3 + stride * (k - 1)] + 4 + 0.5; };
        auto type = [&](int k) { return v[4 + stride * (k - 1)]; };
        auto fence = [&](int k) { return stride == 4 ? v[5 + stride * (k - 1)] : 0; };
        const bool signs = static_cast<int>(v.size()) >= 2 + stride * n + starts + n;
        auto sign = [&](int k) { return signs ? v[2 + stride * n + starts + k - 1] : 0; };
        cairo_set_line_width(cr, 1.5);
        for (int k = 1; k <= n; ++k) {
            // The last waypoint joins waypoint loop, which need not be 1, so waypoints before loop
            // form a lead-in drawn outside the circuit.
            const int next = k < n ? k + 1 : loop;
            // A sign outranks the type, so a bend on a slope takes the slope's colour.
            if (sign(k) == 1 || sign(k) == 3)
                cairo_set_source_rgb(cr, 0.45, 0.6, 1.0);
            else if (sign(k) == 2 || sign(k) == 4)
                cairo_set_source_rgb(cr, 0.3, 0.85, 0.85);
            else if (type(k) == 1)
                cairo_set_source_rgb(cr, 1.0, 0.35, 0.3);
            else
                cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
            cairo_move_to(cr, x(k), y(k));
            cairo_line_to(cr, x(next), y(next));
            cairo_stroke(cr);
        }
        cairo_set_source_rgb(cr, 1.0, 0.85, 0.0);
        for (int k = 1; k <= n; ++k)
            if (fence(k)) {
                cairo_arc(cr, x(k), y(k), 2.2, 0, 6.3);
                cairo_fill(cr);
            }
        // The post is not stored: it is reached by walking from the first start, wrapping from n
        // to loop. A flat course takes 4 * 5 = 20 steps in region 1 and 12 elsewhere; a jumps
        // course takes 64 or 56.
        const int first = v[2 + stride * n], firstDistance = stride == 3 ? 5 : 16;
        int post = first;
        for (int s = 0; s < 4 * (firstDistance - (region == 1 ? 0 : 2)); ++s)
            post = post < n ? post + 1 : loop;
        cairo_set_source_rgb(cr, 0.2, 1.0, 0.3);
        cairo_rectangle(cr, x(post) - 2.5, y(post) - 2.5, 5, 5);
        cairo_fill(cr);
        const int longest = v[2 + stride * n + starts - 1];
        cairo_set_source_rgb(cr, 1.0, 0.3, 1.0);
        cairo_arc(cr, x(longest), y(longest), 3, 0, 6.3);
        cairo_stroke(cr);
    }
    std::vector<std::uint8_t> png;
    // The picture is encoded in memory first, so a failed encoding does not touch the output file.
    const bool ok =
        cairo_surface_write_to_png_stream(surface, collect, &png) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    // Cairo's static font caches hold fontconfig objects, so they are dropped before FcFini, and
    // only after the context and surface are gone.
    cairo_debug_reset_static_data();
    FcFini();
    if (!ok || !writeFileReplacing(argv[3], png)) {
        std::fprintf(stderr, "course_sheet: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
