// Course pictures 431x270, one per course of each data set: each course's
// scene as its record describes it (surface, stands and trees, direction,
// jumps, and the words of its name line: hills, coast, forest, city...).
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "categories.h"
#include "horses.h"
#include "painter/shapes.h"
#include "scenery.h"

namespace {

// Turns each data set's course list into paint jobs: readCourses parses the records,
// coursePictures wraps each in a callback, and scene paints when that callback runs. scene looks
// for words in the record's name and works from back to front, sky, far scenery, ground, track,
// stands, foreground, because later shapes cover earlier ones. The helpers share one cairo
// context, whose current path lasts until it is filled, stroked or cleared, so each must leave it
// empty for the next. They also share one random source, so adding or removing a draw changes the
// choices that follow.
constexpr int picW = 431, picH = 270;

// The defaults count where the file leaves something out: without a flag line a record keeps its
// stands and trees, and a blank direction line leaves 'L'.
struct courseRecord {
    std::string name;  // with its description in brackets
    int country = 0;
    // 1 is turf with mown bands, 2 a brown track and 3 a dark one; other values get the turf
    // colour without the bands.
    int surface = 1;
    bool noStands = false, noTrees = false;
    // 'R' bends to the right and 'E' is straight; everything but 'R', 'E' included, is laid out
    // left-handed.
    char direction = 'L';
    bool jumps = false;
};

// The numbered courses of a courses file: flat, abroad and jumps records;
// second layouts and hurdle layouts name venues already counted.
std::vector<courseRecord> readCourses(const std::string& file) {
    std::vector<courseRecord> out;
    // A file that can't be opened gives no lines, so the caller gets an empty list and no error.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
        // getline can leave the carriage return of a CRLF file in place, and then a blank line
        // would not test as empty below.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    bool counted = true, jumps = false;
    std::size_t i = 0;
    // A blank line where a name is expected ends the list, whatever comes after it.
    while (i < lines.size() && !lines[i].empty()) {
        std::string name = lines[i];
        if (name.size() > 1 && name[0] == '_') {
            const char k = name[1];
            // A marker line holds for the records after it until another marker changes the state.
            // Uncounted records are still parsed, since that is how the start of the next one is
            // found.
            if (k == 'D' || k == 'H') {
                counted = false;
                ++i;
                continue;
            }
            if (k == 'J') {
                counted = true;
                jumps = true;
                ++i;
                continue;
            }
            // This turns counting back on but leaves jumps as it was, so records that follow a _J
            // marker keep their fences even after an _F.
            if (k == 'F') {
                counted = true;
                ++i;
                continue;
            }
        }
        courseRecord r;
        r.name = name;
        r.jumps = jumps;
        // A record cut off before its surface line is dropped and ends the reading, as lines[i +
        // 2] would lie past the end.
        if (i + 2 >= lines.size()) break;
        r.country = std::atoi(lines[i + 1].c_str());
        r.surface = std::atoi(lines[i + 2].c_str());
        std::size_t next = i + 3;
        // The flag line is optional and known by its underscore. For a name at index 10 the
        // direction is at 13 without flags, or at 14 with the flags at 13.
        if (next < lines.size() && !lines[next].empty() && lines[next][0] == '_') {
            r.noStands = lines[next].find("nostadium") != std::string::npos;
            r.noTrees = lines[next].find("notrees") != std::string::npos;
            ++next;
        }
        if (next < lines.size() && !lines[next].empty()) r.direction = lines[next][0];
        // Steps over the direction and one further line that isn't used here: after a name at 10
        // the next name is at 15, or at 16 if there was a flag line.
        i = next + 2;
        if (counted) out.push_back(r);
    }
    return out;
}

// A case-sensitive substring test without word boundaries: "hill" is also found in "uphill", and
// "park" and "Park" have to be listed separately.
bool says(const std::string& text, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (text.find(w) != std::string::npos) return true;
    return false;
}

// sunX and sunY mean something only while sun is true. haze is the tint mixed into hills, trees
// and stands so that they sit back in the picture.
struct sceneLight {
    colour skyTop, skyLow, haze;
    double sunX, sunY;
    bool sun;
};

void mountains(cairo_t* cr, paintRandom& rnd, double horizon, colour fill) {
    struct peak {
        double x, y, w;
    };
    // Remembers the summits of the outline so that the snow pass can cap the same points.
    std::vector<peak> peaks;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, horizon);
    double x = 0;
    while (x < picW) {
        const double top = horizon - rnd.range(30, 70), w = rnd.range(50, 110);
        cairo_line_to(cr, x + w * 0.5, top);
        cairo_line_to(cr, x + w, horizon - rnd.range(5, 20));
        peaks.push_back({x + w * 0.5, top, w});
        x += w;
    }
    cairo_line_to(cr, picW, horizon);
    cairo_close_path(cr);
    fillVertical(cr, horizon - 70, horizon, lit(fill, 0.1), fill);
    cairo_new_path(cr);
    // Snow on the high peaks, the sunlit side lighter.
    for (const peak& p : peaks) {
        // Peaks lower than 45 pixels stay bare. On one 60 high and 80 wide the cap comes down d =
        // 13.2 and spreads half = 40 * 13.2 / 70, about 7.5, to each side; the added 10 narrows it
        // so that it stays within the slopes.
        if (horizon - p.y < 45) continue;
        const double d = (horizon - p.y) * 0.22, half = p.w * 0.5 * d / (horizon - p.y + 10);
        cairo_move_to(cr, p.x, p.y);
        cairo_line_to(cr, p.x + half, p.y + d);
        cairo_line_to(cr, p.x + half * 0.3, p.y + d * 0.8);
        cairo_line_to(cr, p.x - half * 0.2, p.y + d * 1.05);
        cairo_line_to(cr, p.x - half, p.y + d);
        cairo_close_path(cr);
        setColour(cr, hexColour(0xf2f4f6));
        cairo_fill(cr);
    }
}

void skyline(cairo_t* cr, paintRandom& rnd, double horizon, bool tall) {
    for (double x = rnd.range(-10, 0); x < picW; x += rnd.range(10, 22)) {
        // Widths of 8 to 18 against steps of 10 to 22 let the buildings either overlap or leave
        // gaps.
        const double h = rnd.range(tall ? 20 : 8, tall ? 70 : 26), w = rnd.range(8, 18);
        cairo_rectangle(cr, x, horizon - h, w, h);
        setColour(cr, mix(hexColour(0x8a98a8), hexColour(0x5a6878), rnd.unit()));
        cairo_fill(cr);
        // One building's windows are gathered into a single path and filled once. Even the lowest
        // building, 8 pixels high, gets a row, because its first one starts at horizon - 4.
        for (double wy = horizon - h + 4; wy < horizon - 3; wy += 5)
            for (double wx = x + 2; wx < x + w - 2; wx += 4) cairo_rectangle(cr, wx, wy, 1.5, 2);
        cairo_set_source_rgba(cr, 1, 1, 0.85, 0.25);
        cairo_fill(cr);
    }
}

void palms(cairo_t* cr, paintRandom& rnd, double y) {
    for (int i = 0; i < 6; ++i) {
        const double x = rnd.range(10, picW - 10), h = rnd.range(24, 40);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 2, y - h * 0.5, x - 1, y - h * 0.8, x + 1, y - h);
        setColour(cr, hexColour(0x6a4a2a));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        for (int k = 0; k < 6; ++k) {
            // The angles run from -pi to 0 in six steps, but only the cosine is used: the frond
            // tips spread from 16 pixels left to 16 right and all droop to 8 below the crown.
            const double a = -M_PI + k * M_PI / 5;
            cairo_move_to(cr, x + 1, y - h);
            cairo_curve_to(cr, x + std::cos(a) * 8, y - h - 6, x + std::cos(a) * 14, y - h + 2, x + std::cos(a) * 16,
                           y - h + 8);
        }
        setColour(cr, hexColour(0x3f6a2a));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void brushFence(cairo_t* cr, double x, double y, double w, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    // Odd points reach the full height and even ones stop a fifth lower, which gives the ragged
    // top; at h = 14 the notches are 2.8 pixels deep.
    for (int i = 0; i <= 10; ++i) cairo_line_to(cr, x + w * i / 10.0, y - h + ((i & 1) ? 0 : h * 0.2));
    cairo_line_to(cr, x + w, y);
    cairo_close_path(cr);
    litShape(cr, hexColour(0x3a5a2a), 1, 0.3);
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 1, y - h * 0.35, w + 2, h * 0.2);
    setColour(cr, palette::white);
    cairo_fill(cr);
}


void floodlights(cairo_t* cr, paintRandom& rnd, double groundY) {
    for (int k = 0; k < 4; ++k) {
        // The masts stand near x = 40, 150, 260 and 370, each moved by up to 10 pixels.
        const double x = 40 + k * 110 + rnd.range(-10, 10), top = groundY - rnd.range(70, 90);
        cairo_rectangle(cr, x, top, 2, groundY - top);
        setColour(cr, hexColour(0x2a2a30));
        cairo_fill(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(x + 1, top, 1, x + 1, top, 30);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.9, 0);
        cairo_arc(cr, x + 1, top, 30, 0, 2 * M_PI);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference while the pattern is its source, so this one can be
        // released here, and must be to avoid a leak.
        cairo_pattern_destroy(g);
        cairo_rectangle(cr, x - 5, top - 2, 12, 4);
        setColour(cr, hexColour(0xfff4c0));
        cairo_fill(cr);
    }
}

void ferrisWheel(cairo_t* cr, double x, double groundY, double r) {
    // Leaves 4 pixels between the rim and the ground: with r = 26 the hub is 30 above groundY.
    const double cy = groundY - r - 4;
    // cairo_arc draws a joining line from any current point, so a leftover path would add a stray
    // stroke to the wheel.
    cairo_new_path(cr);
    cairo_arc(cr, x, cy, r, 0, 2 * M_PI);
    for (int i = 0; i < 8; ++i) {
        cairo_move_to(cr, x, cy);
        cairo_line_to(cr, x + r * std::cos(i * M_PI / 4), cy + r * std::sin(i * M_PI / 4));
    }
    cairo_move_to(cr, x - r * 0.5, groundY);
    cairo_line_to(cr, x, cy);
    cairo_line_to(cr, x + r * 0.5, groundY);
    setColour(cr, hexColour(0xe8e4dc));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        cairo_rectangle(cr, x + r * std::cos(i * M_PI / 4) - 2, cy + r * std::sin(i * M_PI / 4), 4, 3);
        setColour(cr, i & 1 ? palette::red : palette::gold);
        cairo_fill(cr);
    }
}

void pines(cairo_t* cr, paintRandom& rnd, double y) {
    // Bases of about 10 to 17 pixels against steps of 6 to 10 make neighbours overlap into a
    // closed wall of trees.
    for (double x = -6; x < picW + 6; x += rnd.range(6, 10)) {
        const double h = rnd.range(22, 38);
        cairo_move_to(cr, x - h * 0.22, y);
        cairo_line_to(cr, x, y - h);
        cairo_line_to(cr, x + h * 0.22, y);
        cairo_close_path(cr);
        setColour(cr, lit(hexColour(0x1f3a22), rnd.range(-0.1, 0.1)));
        cairo_fill(cr);
    }
}

void flowerBeds(cairo_t* cr, paintRandom& rnd, double y0, double y1) {
    for (int i = 0; i < 160; ++i) {
        const double x = rnd.range(0, picW), y = rnd.range(y0, y1);
        cairo_arc(cr, x, y, rnd.range(0.8, 1.6), 0, 2 * M_PI);
        static const colour cs[] = {hexColour(0xe8485a), hexColour(0xf0d040), hexColour(0xf4f0f0), hexColour(0xc05ac8)};
        setColour(cr, cs[rnd.below(4)]);
        cairo_fill(cr);
    }
}

void paddockFences(cairo_t* cr, double y) {
    for (int k = 0; k < 3; ++k) {
        // Posts start 7 pixels further right in each row so that they don't line up. Rails and
        // posts go into one path and one fill, which keeps the translucent white even where they
        // cross.
        const double fy = y + k * 9;
        cairo_rectangle(cr, 0, fy, picW, 1.2);
        for (double x = k * 7; x < picW; x += 24) cairo_rectangle(cr, x, fy - 3, 1.2, 5);
    }
    setColour(cr, withAlpha(palette::white, 0.8));
    cairo_fill(cr);
}

void lakeWithFlamingos(cairo_t* cr, paintRandom& rnd, double cx, double cy, bool flamingos) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 60, 7);
    // The scaled unit circle becomes an ellipse 120 wide and 14 high. cairo_restore brings back
    // the scale but keeps the path, so the fill that follows works in picture coordinates.
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    fillVertical(cr, cy - 7, cy + 7, hexColour(0x4a86b0), hexColour(0x7ab0d0));
    cairo_new_path(cr);
    if (!flamingos) return;
    for (int i = 0; i < 14; ++i) {
        const double x = cx + rnd.range(-50, 50), y = cy + rnd.range(-3, 4);
        cairo_rectangle(cr, x, y - 5, 2.2, 3);
        cairo_rectangle(cr, x + 1, y - 2, 0.6, 3);
        setColour(cr, hexColour(0xf08aa0));
        cairo_fill(cr);
    }
}

// y grows downward, and most heights are given from horizon (far things) or nearY (the track), so
// moving either one carries its scenery along.
void scene(paintCanvas& c, paintRandom& rnd, const courseRecord& r) {
    cairo_t* cr = c.cr();
    const std::string& t = r.name;
    const double horizon = rnd.range(108, 128);
    // Weather and time of day.
    const bool night = says(t, {"night", "under lights"});
    // Mood 1 is overcast, 2 has a low sun in a warm sky, 0 and 3 have a higher sun, and 4 stands
    // for night, which takes no draw. Cloud colour, grass tint and the stands test it again
    // further down.
    const int mood = night ? 4 : rnd.below(4);
    sceneLight light;
    if (night)
        light = {hexColour(0x070b1a), hexColour(0x1f2a48), hexColour(0x2a3450), 0, 0, false};
    else if (mood == 0)
        light = {hexColour(0x4f86c0), hexColour(0xbad6e8), hexColour(0xdbe8ee), rnd.range(60, 370), 40, true};
    else if (mood == 1)
        light = {hexColour(0x7f93a6), hexColour(0xc8cfd4), hexColour(0xd8dcdc), 0, 0, false};
    else if (mood == 2)
        light = {hexColour(0x3f6fb0), hexColour(0xe8c8a0), hexColour(0xf0d8b8), rnd.range(40, 390), horizon - 30, true};
    else
        light = {hexColour(0x5a90c8), hexColour(0xd0e4f0), hexColour(0xe0ecf2), rnd.range(60, 370), 30, true};
    // Desert swaps the grass for sand, adds palms and drops the tree line; the track keeps the
    // colour of its surface.
    const bool desert = (r.country == 4 && !says(t, {"turf course"})) ||
                        says(t, {"New Mexico", "Phoenix", "Arizona", "Sunland"});
    skyGradient(cr, picW, horizon + 2, light.skyTop, light.skyLow);
    if (light.sun) {
        cairo_pattern_t* g = cairo_pattern_create_radial(light.sunX, light.sunY, 4, light.sunX, light.sunY, 60);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.97, 0.85, 0.95);
        cairo_pattern_add_color_stop_rgba(g, 0.15, 1, 0.95, 0.8, 0.5);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.8, 0);
        cairo_rectangle(cr, 0, 0, picW, horizon);
        // The last stop is fully transparent and cairo extends it past the radius, so filling the
        // whole sky shows only the glow.
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    if (night)
        for (int i = 0; i < 60; ++i) {
            cairo_rectangle(cr, rnd.range(0, picW), rnd.range(0, horizon - 20), 1, 1);
            cairo_set_source_rgba(cr, 1, 1, 1, rnd.range(0.3, 0.9));
            cairo_fill(cr);
        }
    // The limit is drawn afresh at each test. Three clouds pass whatever is drawn, and i = 7 fails
    // even against the highest limit, so a day sky has three to seven.
    for (int i = 0; i < (night ? 0 : 3 + rnd.below(5)); ++i)
        cloud(cr, rnd.range(0, picW), rnd.range(18, horizon - 40), rnd.range(8, 18),
              withAlpha(mood == 1 ? hexColour(0xa8b0b8) : palette::white, 0.75));
    // The far ground the description names.
    if (says(t, {"mountain", "Mount ", "San Gabriel", "Alps", "ranges", "Rockies", "peaks", "New Mexico"}))
        mountains(cr, rnd, horizon, mix(light.skyLow, hexColour(0x5a6a80), 0.6));
    if (says(t, {"coast", "sea", "beach", "bay", "harbour", "Normandy", "ocean", "surf", "Shore", "Firth"})) {
        cairo_rectangle(cr, 0, horizon - 10, picW, 12);
        fillVertical(cr, horizon - 10, horizon + 2, hexColour(0x3a78a8), hexColour(0x6aa0c0));
        cairo_new_path(cr);
        for (int i = 0; i < 12; ++i) cairo_rectangle(cr, rnd.range(0, picW), horizon - rnd.range(2, 9), rnd.range(6, 16), 1);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
        cairo_fill(cr);
    }
    // The random draw happens only when no word matches, so some courses without a mention of
    // hills still get low ones.
    if (says(t, {"undulating", "hill", "downs", "Downs", "climbs", "uphill", "rising", "stiff", "Dip"}) || rnd.chance(0.35))
        hills(cr, rnd, picW, horizon - 4, says(t, {"undulating", "hill"}) ? 14 : 7,
              mix(hexColour(0x6f8f5a), light.haze, 0.45), horizon + 8);
    if (says(t, {"city", "Town Moor", "urban", "skyline", "New York", "Queens", "Toronto", "Melbourne", "Sydney",
                 "Paris", "Hong Kong", "Brisbane", "Perth", "Big A"}) ||
        r.country == 6)
        skyline(cr, rnd, horizon, says(t, {"Hong Kong", "New York", "Queens", "Toronto"}) || r.country == 6);
    if (says(t, {"State Fair", "County Fair", "Fresno Fair"})) ferrisWheel(cr, rnd.range(40, picW - 40), horizon + 2, 26);
    const bool forest = says(t, {"forest", "Forest", "woods", "park", "Park", "Bois"});
    if (says(t, {"Black Forest", "pine"})) pines(cr, rnd, horizon + 3);
    // Starts and ends 10 pixels outside the picture so that the ends of the row don't show. A
    // forest course gets taller trees with less haze, which brings them closer.
    if (!r.noTrees && !desert)
        treeLine(cr, rnd, -10, picW + 10, horizon + 2, forest ? 18 : 12,
                 mix(hexColour(0x2f5a2a), light.haze, forest ? 0.1 : 0.3));
    // Ground.
    const colour grass = desert ? hexColour(0xd8b878) : mix(palette::turfMid, light.haze, mood == 1 ? 0.15 : 0.0);
    // Covers whatever the far scenery left hanging below the horizon, such as hills down to
    // horizon + 8. Things that stand on the ground must therefore be drawn after it.
    cairo_rectangle(cr, 0, horizon, picW, picH - horizon);
    fillVertical(cr, horizon, picH, lit(grass, 0.1), lit(grass, -0.2));
    cairo_new_path(cr);
    if (desert) palms(cr, rnd, horizon + 4);
    if (says(t, {"Bluegrass", "horse capital"})) paddockFences(cr, horizon + 6);
    if (says(t, {"garden", "Garden"})) flowerBeds(cr, rnd, horizon + 4, horizon + 30);
    if (says(t, {"flamingo", "lake", "Lake"})) lakeWithFlamingos(cr, rnd, picW * 0.5, horizon + 22, says(t, {"flamingo"}));
    if (says(t, {"river", "Thames", "Severn", "Ouse", "Derwent", "Murrumbidgee", "canal"})) {
        // The upper bank runs left to right and the lower one comes back, leaving a ribbon 6
        // pixels wide at both picture edges.
        cairo_move_to(cr, 0, horizon + 10);
        cairo_curve_to(cr, picW * 0.3, horizon + 4, picW * 0.6, horizon + 16, picW, horizon + 8);
        cairo_line_to(cr, picW, horizon + 14);
        cairo_curve_to(cr, picW * 0.6, horizon + 22, picW * 0.3, horizon + 10, 0, horizon + 16);
        cairo_close_path(cr);
        setColour(cr, hexColour(0x5a90b8));
        cairo_fill(cr);
    }
    // The track: a band crossing the view, bending away toward the horizon on
    // the side the course turns (straight courses run on to the horizon).
    const colour trackColour = r.surface == 2 ? hexColour(0xa0704a) : r.surface == 3 ? hexColour(0x6a5a4e)
                                                                              : lit(palette::turfLight, 0.18);
    const bool left = r.direction != 'R';
    const bool straight = r.direction == 'E' || says(t, {"straight", "Straight"});
    const double nearY = rnd.range(196, 214), width = rnd.range(26, 34);
    // A share of the picture width measured from the side the track leaves by: a left-handed bend
    // is pulled to x = 108 when tight, otherwise to 194.
    const double tight = says(t, {"tight", "sharp", "Roodee", "oval"}) ? 0.25 : 0.45;
    // An uphill finish lifts the near end of the straight; undulations put
    // a dip in it; a straight course runs away to the horizon.
    const double rise = says(t, {"uphill", "rising", "climbs", "stiff", "rise in"}) ? 16 : 0;
    // Added to y, so the two middle control points move down the picture while the ends stay put.
    const double dip = says(t, {"undulat", "Dip", "downhill"}) ? 10 : 0;
    // An edge of the track at an offset from its centre line, as points
    // along a curve from the near end to the far one; the offsets narrow
    // with distance.
    auto edge = [&](double offset) {
        // For nearY = 200, horizon = 120 and offset 15 on a bending course, the near end lies at
        // 215 + 4.5 = 219.5 and the far end at 132 + 2.7 = 134.7. A track 30 wide thus shrinks
        // from 39 pixels to 5.4.
        const double y = nearY + offset;
        const double bendX = left ? picW * tight : picW * (1 - tight);
        const double farX = left ? -20 : picW + 20;
        const double otherX = left ? picW + 10 : -10;
        double px[4], py[4];
        px[0] = otherX;
        py[0] = y + offset * 0.3 - rise;
        if (straight) {
            px[1] = picW / 2.0, py[1] = y + dip;
            px[2] = picW / 2.0 + (left ? -80 : 80), py[2] = y - 20 + dip;
            px[3] = farX, py[3] = horizon + 14 + offset * 0.2;
        } else {
            px[1] = bendX, py[1] = y + dip;
            px[2] = bendX + (left ? -60 : 60), py[2] = y - 10 + dip;
            px[3] = farX, py[3] = horizon + 12 + offset * 0.18;
        }
        std::vector<std::pair<double, double>> pts;
        // Samples the cubic Bezier curve at 49 points. The four weights add up to 1, so the curve
        // begins exactly at px[0] and ends at px[3].
        for (int i = 0; i <= 48; ++i) {
            const double u = i / 48.0, v = 1 - u;
            const double b0 = v * v * v, b1 = 3 * v * v * u, b2 = 3 * v * u * u, b3 = u * u * u;
            pts.push_back({b0 * px[0] + b1 * px[1] + b2 * px[2] + b3 * px[3], b0 * py[0] + b1 * py[1] + b2 * py[2] + b3 * py[3]});
        }
        return pts;
    };
    // Goes out along one edge and back along the other, so the two curves close into a strip that
    // narrows with distance.
    auto band = [&](double from, double to, colour fill) {
        const auto a = edge(from), b = edge(to);
        cairo_new_path(cr);
        cairo_move_to(cr, a[0].first, a[0].second);
        for (const auto& p : a) cairo_line_to(cr, p.first, p.second);
        for (auto it = b.rbegin(); it != b.rend(); ++it) cairo_line_to(cr, it->first, it->second);
        cairo_close_path(cr);
        setColour(cr, fill);
        cairo_fill(cr);
    };
    // Follows the same curve as band, so a line at a band's offset lies exactly on its edge. The
    // parameter c hides the canvas of that name in here.
    auto line = [&](double offset, colour c, double width_) {
        const auto a = edge(offset);
        cairo_new_path(cr);
        cairo_move_to(cr, a[0].first, a[0].second);
        for (const auto& p : a) cairo_line_to(cr, p.first, p.second);
        setColour(cr, c);
        cairo_set_line_width(cr, width_);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    };
    // One pixel wider on each side than the band painted over it, which leaves a dark border.
    band(-width / 2 - 1, width / 2 + 1, lit(trackColour, -0.25));
    band(-width / 2, width / 2, trackColour);
    // Mown bands along a turf track, the sunlit one lighter.
    if (r.surface == 1) band(-width / 2 + 2, -width / 6, withAlpha(palette::white, 0.08));
    // Rails on both edges.
    for (double offset : {-width / 2, width / 2}) {
        // The wider dark stroke has to come first; the white one on top leaves about 0.7 of it
        // showing on either side.
        line(offset, withAlpha(palette::ink, 0.5), 3);
        line(offset, palette::white, 1.6);
    }
    // Left-handed courses have fences at x = 250 and 320, right-handed ones at 90 and 20.
    if (r.jumps)
        for (int k = 0; k < 2; ++k) brushFence(cr, (left ? 250 : 90) + k * 70 * (left ? 1 : -1), nearY + 4, 36, 14);
    // A string of runners on the far side now and then.
    if (rnd.chance(0.6)) {
        const int runners = 3 + rnd.below(5);
        const double y = nearY + rnd.range(2, 8), x0 = rnd.range(picW * 0.25, picW * 0.55);
        for (int k = 0; k < runners; ++k) {
            // Each place draws its own spacing, so the string is uneven: index 3 lands anywhere
            // from 30 to 48 pixels from the first runner.
            const double x = x0 + k * rnd.range(10, 16) * (left ? 1 : -1);
            const colour coat = lit(hexColour(0x6a3a1e), rnd.range(-0.3, 0.2));
            drawHorseSide(cr, x, y, 26, coat, hexColour(0x1a1210), true, 0.8);
            drawRider(cr, x, y, 26, hexColour(0xd0202a + 0x101010 * static_cast<unsigned>(rnd.below(8))),
                      palette::gold, 0.6);
        }
    }
    // The stands on the near side of the home straight.
    if (!r.noStands) {
        const double w = says(t, {"galloping", "Great", "spires"}) ? 200 : rnd.range(120, 180);
        // The stand goes on the side where the track is nearest. Left-handed with w = 150 and a
        // margin of 20, it runs from x = 261 to 411.
        const double x = left ? picW - w - rnd.range(10, 40) : rnd.range(10, 40);
        static const colour roofs[] = {palette::burgundy, hexColour(0x2f5a3a), palette::navy, hexColour(0x4a4f58),
                                       hexColour(0x8a5a2a)};
        static const colour bodies[] = {hexColour(0xd8d0c0), hexColour(0xc8c8c8), hexColour(0xe0d4b8),
                                        hexColour(0xb8a890)};
        const colour roof = says(t, {"spires"}) ? palette::ivory : roofs[rnd.below(5)];
        const double standH = rnd.range(40, 66);
        grandstand(cr, rnd, x, nearY - width / 2 - 2, w, standH, mix(bodies[rnd.below(4)], light.haze, 0.2), roof,
                   mood == 2 || night);
        // A smaller second stand beside the big one at some courses.
        if (w < 170 && rnd.chance(0.5)) {
            const double w2 = rnd.range(50, 80);
            // The second stand goes on the inner side of the first, 6 pixels away. With w below
            // 170 and w2 at most 80 it stays inside the picture.
            const double x2 = left ? x - w2 - 6 : x + w + 6;
            grandstand(cr, rnd, x2, nearY - width / 2 - 2, w2, standH * 0.7, mix(bodies[rnd.below(4)], light.haze, 0.25),
                       roofs[rnd.below(5)], mood == 2 || night);
        }
        // The same word fixed w at 200 above, so the spires stand at x + 84 and x + 116, either
        // side of the middle, and no second stand is drawn.
        if (says(t, {"spires"}))
            for (int k = 0; k < 2; ++k) {
                const double sx = x + w * (0.42 + k * 0.16);
                cairo_move_to(cr, sx - 5, nearY - width / 2 - 60);
                cairo_line_to(cr, sx, nearY - width / 2 - 86);
                cairo_line_to(cr, sx + 5, nearY - width / 2 - 60);
                cairo_close_path(cr);
                litShape(cr, palette::ivory, 1, 0.3);
                cairo_new_path(cr);
            }
    }
    // Foreground turf stripes and the winning post.
    turfStripes(cr, picW, nearY + width / 2 + 4, picH, withAlpha(palette::white, 0.04), withAlpha(palette::ink, 0.06), 6);
    // Put on the same side as the stands: x = 336 for left-handed courses, 95 for right-handed
    // ones.
    finishPost(cr, left ? picW * 0.78 : picW * 0.22, nearY + width / 2 + 2, 34);
    if (night) {
        // The evening's dark over the ground, then the lights above it.
        cairo_rectangle(cr, 0, horizon - 2, picW, picH - horizon + 2);
        setColour(cr, withAlpha(hexColour(0x0a1230), 0.5));
        cairo_fill(cr);
        // Must follow the dark wash, or the lamps and their glow would be dimmed with the ground.
        floodlights(cr, rnd, nearY - width / 2);
    }
    // Grain and vignette come last because they are meant for the finished picture, lights
    // included.
    grain(c, rnd, 0, 0, picW, picH, 0.02);
    vignette(c, 0.25);
}

pictureList coursePictures(int set) {
    pictureList out;
    const std::vector<courseRecord> list =
        readCourses(sourceRoot() + "/data/" + std::to_string(set) + "/courses.dat");
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The callback runs after this function has returned and list is gone, so it captures its
        // own copy of the record. File names count from 1 in file order, so inserting a counted
        // record renumbers all later pictures.
        const courseRecord r = list[i];
        out.push_back({"gfx/portraits/" + std::to_string(set) + "/courses/" + std::to_string(i + 1) + ".jpg", picW,
                       picH, [r](paintCanvas& c, paintRandom& rnd) { scene(c, rnd, r); }});
    }
    return out;
}

}  // namespace

// These three are the entry points for other files; everything above has internal linkage.
pictureList courses1() { return coursePictures(1); }
pictureList courses2() { return coursePictures(2); }
pictureList courses3() { return coursePictures(3); }
