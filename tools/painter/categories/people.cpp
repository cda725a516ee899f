// Trainer and jockey portraits 80x100, one per person of each data set.
// The face is varied by the number's seed and the first name's sex: skin,
// age, hair, features; trainers in raceday clothes, jockeys in silks and cap.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "categories.h"
#include "painter/shapes.h"
#include "silks.h"

namespace {

// First names of women in the name generator's lists (tools/world_people).
const std::set<std::string>& womensNames() {
    // Built on the first call and shared by later ones. The lookup is exact and case-sensitive,
    // and portrait draws a named person whose first name is missing here as a man.
    static const std::set<std::string> names = {
        "Abigail", "Bethan", "Cerys", "Delia", "Esme", "Fiona", "Gemma", "Harriet", "Isla", "Juliet", "Kirsty",
        "Lydia", "Megan", "Nerys", "Orla", "Polly", "Rhiannon", "Sophie", "Tamsin", "Verity", "Aoife", "Ciara",
        "Grainne", "Niamh", "Roisin", "Siobhan", "Una", "Clodagh", "Deirdre", "Maeve", "Ashley", "Brooke", "Casey",
        "Dana", "Erin", "Kelsey", "Lacey", "Madison", "Paige", "Sierra", "Tara", "Whitney", "Chelsea", "Jess",
        "Kara", "Leah", "Mia", "Naomi", "Renee", "Shannon", "Tegan", "Aroha", "Kiri", "Mere", "Ngaio", "Tui",
        "Amelie", "Camille", "Elodie", "Margaux", "Sandrine", "Solene", "Anke", "Birgit", "Katrin", "Sabine",
        "Chantal", "Genevieve", "Kendra", "Marie", "Natalie", "Aiko", "Emi", "Naoko", "Sakura"};
    return names;
}

// One entry of a data file. An empty name marks a number the file has no entry for, and portrait
// then picks the sex at random.
struct person {
    std::string name;
    std::string country;
};

// The people of a data file in order: names, skipping section, weight and
// country lines.
std::vector<person> readPeople(const std::string& file) {
    // A file that can't be opened gives an empty list and no error, since getline fails at once;
    // peoplePictures then fills the numbers with nameless people.
    std::vector<person> out;
    std::ifstream in(file);
    std::string line, country = "uk";
    while (std::getline(in, line)) {
        // getline strips only the newline, so a file with CRLF line ends would leave a carriage
        // return at the end of the name or country.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("NAT:", 0) == 0) {
            // Takes the text between the four characters of "NAT:" and the first space. In
            // "NAT:japan 12" the space is at 9, so 9 - 4 = 5 characters give "japan"; without a
            // space the rest of the line is taken. The country holds for the names that follow
            // until the next such line.
            country = line.substr(4, line.find(' ') == std::string::npos ? std::string::npos : line.find(' ') - 4);
            continue;
        }
        if (line.empty() || line[0] == '_') continue;
        // Lines without a letter, such as bare numbers, are not people. The unsigned char
        // parameter matters: isalpha is undefined for negative values, which bytes of accented
        // letters can be where char is signed.
        if (!std::any_of(line.begin(), line.end(), [](unsigned char c) { return std::isalpha(c); })) continue;
        // The position in this list decides the portrait's number, so a change to the skipping
        // rules above would shift the faces of the people after it.
        out.push_back({line, country});
    }
    return out;
}

enum class role { trainer, jockey };

// The traits that several drawing steps must agree on, chosen once by makeFace and only read
// afterwards. hairStyle runs from 0 to 3 and means different cuts for men and women.
struct face {
    bool female;
    double age;  // 0 young .. 1 old
    colour skin, hair, eyes;
    int hairStyle;
    bool moustache, beard, glasses;
};

// Picks one of six tones, ordered light to dark, from a range that depends on the country, then
// shifts its lightness slightly so that two people on the same tone still differ. Country names
// are compared in lower case as the data file spells them.
colour skinTone(paintRandom& rnd, const std::string& country) {
    static const colour tones[] = {hexColour(0xf4d3bd), hexColour(0xeec1a0), hexColour(0xdca785),
                                   hexColour(0xc68a62), hexColour(0x9a6440), hexColour(0x6e4428)};
    int i;
    if (country == "japan" || country == "hk")
        i = rnd.below(2) + 1;
    else if (country == "dubai")
        i = 2 + rnd.below(3);
    else {
        const double u = rnd.unit();
        // The bounds are cumulative, so the shares are 30, 25, 17, 12, 9 and 7 per cent. A u of
        // 0.6 passes the first two tests and stops below 0.72, giving tone 2.
        i = u < 0.3 ? 0 : u < 0.55 ? 1 : u < 0.72 ? 2 : u < 0.84 ? 3 : u < 0.93 ? 4 : 5;
    }
    return lit(tones[i], rnd.range(-0.04, 0.04));
}

// The order of the random draws is part of the result: adding, removing or moving one changes each
// trait drawn after it, and the rest of the portrait too, as the same rnd is passed on.
face makeFace(paintRandom& rnd, bool female, const std::string& country, role r) {
    face f;
    f.female = female;
    // Jockeys stop at 0.55, so the effects of age tested above that value, such as grey hair and
    // crow's feet, appear on trainers alone.
    f.age = r == role::jockey ? rnd.range(0, 0.55) : rnd.range(0.15, 1.0);
    f.skin = skinTone(rnd, country);
    static const colour hairs[] = {hexColour(0x1a1410), hexColour(0x3a2618), hexColour(0x6a4426),
                                   hexColour(0xa8743a), hexColour(0xd8b870), hexColour(0x8a2e16)};
    // Decided after the skin, because a dark tone also limits the choice to the first two hair
    // colours and the last eye colour.
    const bool darkOnly = country == "japan" || country == "hk" || country == "dubai" || luminance(f.skin) < 0.3;
    f.hair = hairs[darkOnly ? rnd.below(2) : rnd.below(6)];
    // The share of grey grows with age: 0.2 just above 0.7, 0.5 at 0.85 and 0.8 at 1.0, so some of
    // the own colour remains even on the oldest.
    if (f.age > 0.7) f.hair = mix(f.hair, hexColour(0xd8d8d4), (f.age - 0.6) * 2);
    static const colour eyes[] = {hexColour(0x3a2414), hexColour(0x4a6a8a), hexColour(0x5a6a3a), hexColour(0x2a1a10)};
    f.eyes = eyes[darkOnly ? 3 : rnd.below(4)];
    f.hairStyle = rnd.below(4);
    // For women the test stops at !female and no random number is drawn, so they use two draws
    // fewer than men here and in the next line.
    f.moustache = !female && rnd.chance(f.age > 0.5 ? 0.3 : 0.12);
    f.beard = !female && rnd.chance(0.12);
    f.glasses = rnd.chance(f.age > 0.6 ? 0.35 : 0.08);
    return f;
}

// Strokes the current path and clears it, so a caller that also wants a fill must do that first
// with cairo_fill_preserve. The ink colour, width and round cap stay set in the context for later
// strokes.
void strokeInk(cairo_t* cr, double w) {
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Replaces the current path, so ellipses can't be collected into one fill. The path outlives the
// restore because cairo doesn't keep it in the saved state, while the scale is undone, which gives
// a later stroke an even width all round.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void background(cairo_t* cr, paintRandom& rnd, role r) {
    // This full-frame path is used up by the first fill of whichever branch runs, so each branch
    // has to fill before it adds shapes of its own.
    cairo_rectangle(cr, 0, 0, 80, 100);
    if (r == role::trainer && rnd.chance(0.3)) {
        // The yard: a brick wall and a stable door's top.
        setColour(cr, hexColour(0x8a4a34));
        cairo_fill(cr);
        // Bricks of 13 x 5 on a 14 x 6 grid leave room for the joints. Odd rows start half a brick
        // to the left: y 6 is row 1 and starts at -7, y 12 is row 2 and starts at 0.
        for (int y = 0; y < 100; y += 6)
            for (int x = (y / 6) % 2 ? -7 : 0; x < 80; x += 14) cairo_rectangle(cr, x + 0.5, y + 0.5, 13, 5);
        setColour(cr, withAlpha(hexColour(0x5a2e20), 0.7));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // Either place, x 4 to 26 or 54 to 76, keeps the door beside the head, which is centred on
        // x 40.
        const double doorX = rnd.chance(0.5) ? 4 : 54;
        cairo_rectangle(cr, doorX, 14, 22, 86);
        setColour(cr, hexColour(0x2f4a2e));
        cairo_fill(cr);
        cairo_rectangle(cr, doorX, 14, 22, 86);
        setColour(cr, palette::ivory);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    } else if (r == role::trainer) {
        // The parade ring: trees, the white rail, grass.
        fillVertical(cr, 0, 100, hexColour(0x8fb2c8), hexColour(0xc8d8d0));
        cairo_new_path(cr);
        for (double x = -4; x < 84; x += 10) {
            cairo_arc(cr, x + rnd.range(-2, 2), 46 + rnd.range(-3, 3), rnd.range(8, 12), 0, 2 * M_PI);
            // Without a new sub-path cairo would join the next crown's arc to this one with a
            // straight line.
            cairo_new_sub_path(cr);
        }
        setColour(cr, hexColour(0x5f8050));
        cairo_fill(cr);
        // Painted over the lower parts of the crowns, so the trees seem to stand behind the grass.
        cairo_rectangle(cr, 0, 52, 80, 48);
        setColour(cr, hexColour(0x6f9a52));
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 60, 80, 3);
        setColour(cr, withAlpha(palette::white, 0.85));
        cairo_fill(cr);
    } else {
        // The weighing room: panelled wood.
        fillVertical(cr, 0, 100, hexColour(0x6a4a30), hexColour(0x3a2818));
        cairo_new_path(cr);
        // The first upright falls at random within one panel's width, so the wall differs between
        // portraits while the spacing stays 20.
        for (double x = rnd.range(0, 20); x < 80; x += 20) cairo_rectangle(cr, x, 0, 1.5, 100);
        cairo_rectangle(cr, 0, 58, 80, 1.5);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
}

void longHairBack(cairo_t* cr, const face& f) {
    // Long hair to the shoulders, or a bob to the jaw.
    const double end = f.hairStyle == 1 ? 66 : 82;
    cairo_new_path(cr);
    cairo_move_to(cr, 22, 40);
    cairo_curve_to(cr, 18, 60, 20, end - 8, 24, end);
    cairo_line_to(cr, 56, end);
    cairo_curve_to(cr, 60, end - 8, 62, 60, 58, 40);
    cairo_close_path(cr);
    litShape(cr, f.hair, 1.2, 0.25);
}

// Paints from back to front around x 40 and the given cy: neck, ears, head, features, beard,
// glasses and hair. With capOn the hair is left out, along with its random draws, and jockeyCap
// covers the crown afterwards.
void drawFace(cairo_t* cr, const face& f, paintRandom& rnd, double cy, bool capOn) {
    const double rx = f.female ? rnd.range(12.5, 14.5) : rnd.range(13.5, 17), ry = rnd.range(17, 21);
    // Neck and ears.
    cairo_rectangle(cr, 33, cy + ry * 0.6, 14, 14);
    setColour(cr, lit(f.skin, -0.15));
    cairo_fill_preserve(cr);
    strokeInk(cr, 1);
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, 40 + side * rx, cy + 1, 3.2, 5);
        litShape(cr, lit(f.skin, -0.05), 1, 0.2);
    }
    // Head: a rounded crown over a jaw that is narrow, square or broad.
    const double jaw = f.female ? rnd.range(0.5, 0.7) : rnd.range(0.6, 0.9);
    cairo_new_path(cr);
    cairo_move_to(cr, 40 - rx, cy);
    // A cubic curve reaches three quarters of the way to control points at equal height, so 1.33
    // times ry puts the crown about ry above cy: with ry 18 it rises 0.75 x 1.33 x 18, nearly 18.
    cairo_curve_to(cr, 40 - rx, cy - ry * 1.33, 40 + rx, cy - ry * 1.33, 40 + rx, cy);
    cairo_curve_to(cr, 40 + rx, cy + ry * 0.6, 40 + rx * jaw, cy + ry * 0.98, 40, cy + ry);
    cairo_curve_to(cr, 40 - rx * jaw, cy + ry * 0.98, 40 - rx, cy + ry * 0.6, 40 - rx, cy);
    cairo_close_path(cr);
    // Kept because the fill and stroke below use up the path, while a beard needs the same outline
    // as its clip. The copy belongs to this function and is freed at its end, so an early return
    // in between would leak it.
    cairo_path_t* head = cairo_copy_path(cr);
    // The bright centre lies up and to the left of the head's middle, which makes the light fall
    // from that side.
    cairo_pattern_t* p = cairo_pattern_create_radial(35, cy - 6, 2, 40, cy, ry * 1.2);
    const colour hi = lit(f.skin, 0.12), lo = lit(f.skin, -0.12);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.6, f.skin.r, f.skin.g, f.skin.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeInk(cr, 1.3);
    // Eyes, brows, nose, mouth.
    const double eyeY = cy - 1 + rnd.range(-1, 1), gap = rnd.range(6, 7.5);
    for (int side = -1; side <= 1; side += 2) {
        const double ex = 40 + side * gap;
        ellipse(cr, ex, eyeY, 3, 1.9);
        setColour(cr, palette::white);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_arc(cr, ex, eyeY, 1.5, 0, 2 * M_PI);
        setColour(cr, f.eyes);
        cairo_fill(cr);
        cairo_arc(cr, ex - 0.5, eyeY - 0.5, 0.5, 0, 2 * M_PI);
        setColour(cr, palette::white);
        cairo_fill(cr);
        // The fills above used up the outline, so it is built again and inked last, over the edge
        // of the white and the iris.
        ellipse(cr, ex, eyeY, 3, 1.9);
        strokeInk(cr, 0.8);
        cairo_new_path(cr);
        const double bw = f.female ? 0.9 : 1.6;
        cairo_move_to(cr, ex - 3.2 * side * -1 - (side > 0 ? 0 : 0), eyeY - 4);
        cairo_curve_to(cr, ex - 1, eyeY - 5.5, ex + 1, eyeY - 5.5, ex + 3.2 * side, eyeY - 4 + (side > 0 ? 0.5 : 0.5));
        setColour(cr, lit(f.hair, -0.2));
        cairo_set_line_width(cr, bw);
        cairo_stroke(cr);
        if (f.age > 0.55) {  // crow's feet
            cairo_move_to(cr, ex + side * 4, eyeY);
            cairo_line_to(cr, ex + side * 6, eyeY + 1.5);
            setColour(cr, withAlpha(lit(f.skin, -0.4), 0.7));
            cairo_set_line_width(cr, 0.6);
            cairo_stroke(cr);
        }
    }
    const double noseLen = rnd.range(6, 9);
    cairo_move_to(cr, 40, eyeY + 1);
    cairo_curve_to(cr, 41, eyeY + noseLen * 0.6, 42.5, eyeY + noseLen, 40.5, eyeY + noseLen + 0.5);
    cairo_line_to(cr, 38.5, eyeY + noseLen);
    setColour(cr, lit(f.skin, -0.4));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    const double mouthY = eyeY + noseLen + rnd.range(4.5, 6), mw = rnd.range(4, 6);
    // y grows downwards, so a positive value lowers the middle of the mouth below its corners: 2
    // gives a smile 1.5 deep, and -0.5 a slight frown.
    const double smile = rnd.range(-0.5, 2);
    if (f.female) {
        cairo_move_to(cr, 40 - mw, mouthY);
        cairo_curve_to(cr, 40 - mw / 2, mouthY + 2 + smile, 40 + mw / 2, mouthY + 2 + smile, 40 + mw, mouthY);
        cairo_curve_to(cr, 40 + mw / 2, mouthY - 1.5, 40 - mw / 2, mouthY - 1.5, 40 - mw, mouthY);
        setColour(cr, mix(f.skin, hexColour(0xb03a4a), 0.55));
        cairo_fill(cr);
    }
    cairo_move_to(cr, 40 - mw, mouthY);
    cairo_curve_to(cr, 40 - mw / 2, mouthY + smile, 40 + mw / 2, mouthY + smile, 40 + mw, mouthY);
    setColour(cr, lit(f.skin, -0.55));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // A lower limit than the crow's feet have, so the oldest jockeys, between 0.45 and 0.55, get
    // these lines too.
    if (f.age > 0.45) {  // lines from nose to mouth
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, 40 + side * 4, eyeY + noseLen - 1);
            cairo_curve_to(cr, 40 + side * 6, mouthY - 2, 40 + side * 6.5, mouthY, 40 + side * 6, mouthY + 2);
        }
        setColour(cr, withAlpha(lit(f.skin, -0.35), 0.7));
        cairo_set_line_width(cr, 0.7);
        cairo_stroke(cr);
    }
    // Cheeks.
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, 40 + side * 9, mouthY - 3, 3, 2);
        cairo_set_source_rgba(cr, 0.85, 0.35, 0.35, 0.15);
        cairo_fill(cr);
    }
    if (f.moustache || f.beard) {
        cairo_new_path(cr);
        if (f.beard) {
            cairo_save(cr);
            // The clip holds the beard inside the jaw, which narrows faster than the beard's own
            // curve and would otherwise let it spill on to the background.
            cairo_append_path(cr, head);
            cairo_clip(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, 40 - rx, cy);
            cairo_curve_to(cr, 40 - rx, cy + ry * 1.3, 40 + rx, cy + ry * 1.3, 40 + rx, cy);
            cairo_line_to(cr, 40 + rx * 0.6, cy + 4);
            cairo_curve_to(cr, 40 + 4, mouthY - 2, 40 - 4, mouthY - 2, 40 - rx * 0.6, cy + 4);
            cairo_close_path(cr);
            setColour(cr, withAlpha(f.hair, 0.9));
            cairo_fill(cr);
            cairo_restore(cr);
            // The beard has just covered the mouth, so a plain line is drawn again on top, outside
            // the clip.
            cairo_move_to(cr, 40 - mw, mouthY);
            cairo_line_to(cr, 40 + mw, mouthY);
            setColour(cr, lit(f.skin, -0.4));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
        // Outside the beard's block, so a bearded face gets a moustache as well, whatever the
        // moustache flag says.
        cairo_move_to(cr, 40 - mw - 1, mouthY);
        cairo_curve_to(cr, 40 - 3, mouthY - 4, 40 + 3, mouthY - 4, 40 + mw + 1, mouthY);
        cairo_curve_to(cr, 40 + 2, mouthY - 2, 40 - 2, mouthY - 2, 40 - mw - 1, mouthY);
        setColour(cr, f.hair);
        cairo_fill_preserve(cr);
        strokeInk(cr, 0.6);
    }
    if (f.glasses) {
        for (int side = -1; side <= 1; side += 2) {
            roundedRect(cr, 40 + side * gap - 4, eyeY - 3, 8, 6, 2);
        }
        // The bridge joins the inner edges of the lenses. With a gap of 6 they span x 30 to 38 and
        // 42 to 50, and the bridge runs from 38 to 42.
        cairo_move_to(cr, 40 - gap + 4, eyeY - 1);
        cairo_line_to(cr, 40 + gap - 4, eyeY - 1);
        strokeInk(cr, 1);
    }
    // Hair on top (a cap hides most of it).
    if (!capOn) {
        // Each branch below only adds to the path, and the single litShape after them paints it,
        // so a new style must leave its shape as the current path.
        cairo_save(cr);
        cairo_new_path(cr);
        const double top = cy - ry;
        const bool receding = !f.female && f.age > 0.65 && f.hairStyle == 0;
        // Lowers the ends of a woman's fringe to 6 below cy, so the hair covers the temples.
        const double side = f.female ? 6 : 0;
        if (receding) {
            // Hair at the sides only.
            for (int k = -1; k <= 1; k += 2) {
                cairo_move_to(cr, 40 + k * rx * 1.02, cy + 2);
                cairo_curve_to(cr, 40 + k * rx * 1.1, cy - 8, 40 + k * rx * 0.8, cy - 14, 40 + k * rx * 0.55, cy - 15);
                cairo_line_to(cr, 40 + k * rx * 0.7, cy - 6);
                cairo_close_path(cr);
            }
        } else if (!f.female && f.hairStyle == 2) {
            // Curls: a ring of small rounds over the crown.
            for (int i = 0; i <= 8; ++i) {
                // Nine angles from pi to two pi. The sine is zero or negative there and y grows
                // downwards, so the rounds follow the upper half of the head: i 4 is the top and i
                // 0 and 8 are the sides.
                const double a = M_PI + i * M_PI / 8;
                cairo_new_sub_path(cr);
                cairo_arc(cr, 40 + std::cos(a) * rx * 0.92, cy - 3 + std::sin(a) * ry * 0.98, 4.2, 0, 2 * M_PI);
            }
        } else if (!f.female && f.hairStyle == 3) {
            // Cropped close: a thin cap of hair.
            cairo_move_to(cr, 40 - rx * 1.02, cy - 2);
            cairo_curve_to(cr, 40 - rx * 1.08, top - 6, 40 + rx * 1.08, top - 6, 40 + rx * 1.02, cy - 2);
            cairo_curve_to(cr, 40 + rx * 0.8, top + 4, 40 - rx * 0.8, top + 4, 40 - rx * 1.02, cy - 2);
            cairo_close_path(cr);
        } else if (f.female && f.hairStyle == 2) {
            // Hair drawn back into a bun.
            cairo_arc(cr, 40 + rx * 0.55, top + 1, 5.5, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 40 - rx * 1.04, cy - 2);
            cairo_curve_to(cr, 40 - rx * 1.1, top - 5, 40 + rx * 1.1, top - 5, 40 + rx * 1.04, cy - 2);
            cairo_curve_to(cr, 40 + rx * 0.7, top + 5, 40 - rx * 0.7, top + 5, 40 - rx * 1.04, cy - 2);
            cairo_close_path(cr);
        } else {
            // A fringe, parted to one side or the other.
            const double fringe = f.female ? rnd.range(8, 11) : rnd.range(5, 8);
            // Where the two halves of the fringe meet, as a share of rx from the middle: style 1
            // parts on the viewer's right, the others reaching this branch a little to the left.
            const double part = f.hairStyle == 1 ? 0.5 : -0.3;
            cairo_move_to(cr, 40 - rx * 1.08, cy + side);
            cairo_curve_to(cr, 40 - rx * 1.2, top - 4, 40 + rx * 1.2, top - 4, 40 + rx * 1.08, cy + side);
            cairo_curve_to(cr, 40 + rx * 0.9, top + fringe, 40 + rx * 0.2, top + fringe + (f.hairStyle == 1 ? 3 : 0),
                           40 + rx * part, top + fringe * 0.8);
            cairo_curve_to(cr, 40 - rx * 0.7, top + fringe, 40 - rx * 0.95, cy - 4, 40 - rx * 1.08, cy + side);
            cairo_close_path(cr);
        }
        litShape(cr, f.hair, 1.1, 0.3);
        cairo_restore(cr);
    }
    // cairo_copy_path hands its result to the caller, so it must be destroyed here whether or not
    // a beard used it.
    cairo_path_destroy(head);
}

// n must not exceed the length of the list, since the drawn index goes into it unchecked.
colour randomCloth(paintRandom& rnd, const colour* list, int n) { return lit(list[rnd.below(n)], rnd.range(-0.06, 0.06)); }

// Painted before the face, so the head and neck lie over the collar. Jacket, shirt, tie and lapels
// follow in that order, each covering the edges of the one before.
void trainerClothes(cairo_t* cr, paintRandom& rnd, const face& f) {
    static const colour jackets[] = {hexColour(0x5a4a30), hexColour(0x2f4a2e), hexColour(0x24304e),
                                     hexColour(0x5a5a58), hexColour(0x6a3a24), hexColour(0x3a3a46)};
    const colour jacket = randomCloth(rnd, jackets, 6);
    // Shoulders.
    cairo_new_path(cr);
    cairo_move_to(cr, 2, 100);
    cairo_curve_to(cr, 2, 84, 10, 76, 26, 73);
    cairo_line_to(cr, 54, 73);
    cairo_curve_to(cr, 70, 76, 78, 84, 78, 100);
    cairo_close_path(cr);
    litShape(cr, jacket, 1.4, 0.25);
    // Tweed flecks.
    cairo_new_path(cr);
    for (int i = 0; i < 40; ++i) {
        cairo_rectangle(cr, rnd.range(6, 74), rnd.range(78, 100), 1, 1);
    }
    setColour(cr, withAlpha(lit(jacket, 0.35), 0.5));
    cairo_fill(cr);
    // Shirt and tie, or a blouse and scarf.
    cairo_new_path(cr);
    cairo_move_to(cr, 31, 73);
    cairo_line_to(cr, 40, 92);
    cairo_line_to(cr, 49, 73);
    cairo_close_path(cr);
    setColour(cr, f.female ? hexColour(0xf0e8e0) : hexColour(0xf4f4f2));
    // The path is kept so that the same outline can be inked after the fill.
    cairo_fill_preserve(cr);
    strokeInk(cr, 1);
    static const colour ties[] = {hexColour(0x8a1a2a), hexColour(0x1a3a7a), hexColour(0x2a6a3a), hexColour(0xc09030)};
    const colour tie = ties[rnd.below(4)];
    cairo_new_path(cr);
    if (f.female) {
        cairo_move_to(cr, 32, 74);
        cairo_curve_to(cr, 36, 80, 44, 80, 48, 74);
        cairo_line_to(cr, 44, 86);
        cairo_line_to(cr, 40, 80);
        cairo_close_path(cr);
    } else {
        cairo_move_to(cr, 38, 76);
        cairo_line_to(cr, 42, 76);
        cairo_line_to(cr, 43, 90);
        cairo_line_to(cr, 40, 93);
        cairo_line_to(cr, 37, 90);
        cairo_close_path(cr);
    }
    litShape(cr, tie, 0.8, 0.3);
    // Lapels.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, 40 + side * 9, 73);
        cairo_line_to(cr, 40 + side * 2, 95);
        cairo_line_to(cr, 40 + side * 13, 80);
        cairo_close_path(cr);
        // Painted after the shirt and tie so the jacket's front overlaps them; a darker shade than
        // the jacket sets the lapels apart.
        litShape(cr, lit(jacket, -0.1), 1, 0.2);
    }
    // A raceday badge on the lapel.
    cairo_new_path(cr);
    cairo_rectangle(cr, 52, 82, 5, 7);
    setColour(cr, rnd.chance(0.5) ? palette::gold : palette::white);
    cairo_fill_preserve(cr);
    strokeInk(cr, 0.6);
}

void hat(cairo_t* cr, paintRandom& rnd, const face& f, double cy) {
    // A man wears each hat one time in three and is otherwise bareheaded; a woman wears each one
    // time in six. A bare head returns before the felt is drawn, so it uses a single random
    // number.
    const int kind = rnd.below(f.female ? 6 : 3);  // 0 trilby, 1 flat cap, else none
    if (kind > 1) return;
    static const colour felts[] = {hexColour(0x5a4a36), hexColour(0x3a3a3a), hexColour(0x2e3f2a), hexColour(0x6a5a44)};
    const colour felt = felts[rnd.below(4)];
    cairo_new_path(cr);
    // Measured from cy and not from the head's own height, which drawFace keeps to itself, so the
    // hat sits at one level whatever the head.
    const double top = cy - 19;
    if (kind == 0) {
        ellipse(cr, 40, top + 6, 24, 4.5);
        litShape(cr, felt, 1.2, 0.25);
        cairo_new_path(cr);
        // The crown goes on after the brim and hides its back edge, then the band goes over the
        // crown.
        cairo_move_to(cr, 26, top + 6);
        cairo_curve_to(cr, 26, top - 12, 54, top - 12, 54, top + 6);
        cairo_close_path(cr);
        litShape(cr, felt, 1.2, 0.3);
        cairo_new_path(cr);
        cairo_rectangle(cr, 26.5, top + 1, 27, 3);
        setColour(cr, lit(felt, -0.45));
        cairo_fill(cr);
    } else {
        cairo_move_to(cr, 23, top + 8);
        cairo_curve_to(cr, 22, top - 8, 56, top - 8, 57, top + 6);
        cairo_curve_to(cr, 52, top + 4, 30, top + 6, 23, top + 8);
        cairo_close_path(cr);
        litShape(cr, felt, 1.2, 0.3);
        cairo_new_path(cr);
        cairo_move_to(cr, 24, top + 8);
        cairo_curve_to(cr, 30, top + 13, 44, top + 13, 50, top + 7);
        cairo_line_to(cr, 24, top + 6);
        cairo_close_path(cr);
        litShape(cr, lit(felt, -0.15), 1, 0.2);
    }
}

silksDesign randomSilks(paintRandom& rnd) {
    static const colour cols[] = {hexColour(0xd0202a), hexColour(0x1f4fc0), hexColour(0x139a4a), hexColour(0xf5d016),
                                  hexColour(0xf4f4f0), hexColour(0x1a1a1a), hexColour(0xf07a16), hexColour(0x6a2a9a),
                                  hexColour(0xf27ab4), hexColour(0x6cc4ee), hexColour(0x6d1f2c), hexColour(0x0f4a3a)};
    const int a = rnd.below(12);
    int b = rnd.below(12);
    // Keeps the two colours apart: 5 steps around a list of 12 can't land on the start. With a and
    // b both 9, b becomes 14 % 12 = 2.
    if (b == a) b = (a + 5) % 12;
    return {"", cols[a], cols[b], rnd.below(4)};
}

void jockeyJersey(cairo_t* cr, const silksDesign& s) {
    drawJersey(cr, s, 4, 72, 72, 30, 1.4);
    // Collar.
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 73);
    cairo_curve_to(cr, 36, 78, 44, 78, 48, 73);
    // The collar takes the second colour so it shows against the main one.
    setColour(cr, s.second);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void jockeyCap(cairo_t* cr, paintRandom& rnd, const silksDesign& s, double cy) {
    // The skull cap in the silks' colours, its peak and chin strap.
    const bool capInMain = rnd.chance(0.5);
    const colour capMain = capInMain ? s.main : s.second;
    const double top = cy - 21;
    // Filling and clipping each use up the path, so the same outline is built three times: for the
    // fill, for the stripe's clip and for the final ink line.
    auto capPath = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 23, cy - 2);
        cairo_curve_to(cr, 22, top - 4, 58, top - 4, 57, cy - 2);
        cairo_close_path(cr);
    };
    capPath();
    litShape(cr, capMain, 1.2, 0.35);
    // The cap's seam stripe, inside the cap.
    cairo_save(cr);
    capPath();
    cairo_clip(cr);
    cairo_new_path(cr);
    // Centred on x 40 and ending at cy - 2, the cap's lower edge. It starts above the crown, and
    // the clip trims it to the curve.
    cairo_rectangle(cr, 38.5, top - 4, 3, cy - top + 2);
    setColour(cr, capInMain ? s.second : s.main);
    cairo_fill(cr);
    cairo_restore(cr);
    // Inked again because the stripe has painted over the inner half of the outline at the top.
    capPath();
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 24, cy - 4);
    cairo_curve_to(cr, 30, cy + 2, 50, cy + 2, 56, cy - 4);
    cairo_curve_to(cr, 50, cy - 1, 30, cy - 1, 24, cy - 4);
    cairo_close_path(cr);
    litShape(cr, capMain, 1, 0.2);
    // Both halves of the chin strap end at x 40, 19 below cy, and are stroked as one path.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 40 + side * 16, cy);
        cairo_curve_to(cr, 40 + side * 15, cy + 14, 40 + side * 6, cy + 18, 40, cy + 19);
    }
    setColour(cr, withAlpha(palette::ink, 0.8));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    if (rnd.chance(0.4)) {  // goggles pushed up on the cap
        for (int side = -1; side <= 1; side += 2) {
            ellipse(cr, 40 + side * 6, top + 5, 5, 3);
            litShape(cr, hexColour(0x9ab8c8), 1, 0.4);
        }
    }
}

// Chooses the traits, then paints from back to front. It leaves its scaling set in the context, so
// a caller that goes on drawing must save and restore around it, as drawJockeyBust does.
void portrait(cairo_t* cr, paintRandom& rnd, role r, const person& who) {
    const std::string first = who.name.substr(0, who.name.find(' '));
    // A single-word name works too: find gives npos and substr then takes it all. A nameless
    // person is a woman three times in ten.
    const bool female = who.name.empty() ? rnd.chance(0.3) : womensNames().count(first) > 0;
    const face f = makeFace(rnd, female, who.country, r);
    background(cr, rnd, r);
    const double cy = rnd.range(44, 48);
    // The figure a little larger than its frame, so the face stays legible
    // at half size.
    cairo_translate(cr, 40, 100);
    cairo_scale(cr, 1.14, 1.14);
    cairo_translate(cr, -40, -100);
    // Comes before the clothes and the face so that both lie over the hair. Women with style 2 or
    // 3 have nothing behind the head.
    if (female && r == role::trainer && f.hairStyle < 2) longHairBack(cr, f);
    // Chosen once here so that jersey and cap share the same colours.
    const silksDesign silks = randomSilks(rnd);
    if (r == role::trainer)
        trainerClothes(cr, rnd, f);
    else
        jockeyJersey(cr, silks);
    // The face must come before the headgear, which covers its crown, and both get the same cy so
    // that they line up.
    drawFace(cr, f, rnd, cy, r == role::jockey);
    if (r == role::jockey)
        jockeyCap(cr, rnd, silks, cy);
    else
        hat(cr, rnd, f, cy);
}

}  // namespace

// The data files are read while the list is built, not when a picture is painted, so the people
// are fixed from then on.
pictureList peoplePictures(int dataSet) {
    pictureList out;
    const std::string folder = sourceRoot() + "/data/" + std::to_string(dataSet) + "/";
    const std::vector<person> trainers = readPeople(folder + "trainers.dat");
    const std::vector<person> jockeys = readPeople(folder + "jockeys.dat");
    const std::string base = "gfx/portraits/" + std::to_string(dataSet) + "/";
    // The number of pictures is fixed, whatever the file holds. With 140 names, numbers 141 to 146
    // become nameless people with country "uk"; names beyond 146 get no picture.
    for (int n = 1; n <= 146; ++n) {
        // Picture numbers start at 1 and the list at 0. The person is copied, and the drawing
        // function captures the copy, because the lists are gone when this function returns.
        const person who = n <= static_cast<int>(trainers.size()) ? trainers[n - 1] : person{"", "uk"};
        out.push_back({base + "trainers/" + std::to_string(n) + ".bmp", 80, 100,
                       [who](paintCanvas& c, paintRandom& rnd) { portrait(c.cr(), rnd, role::trainer, who); }});
    }
    for (int n = 1; n <= 245; ++n) {
        const person who = n <= static_cast<int>(jockeys.size()) ? jockeys[n - 1] : person{"", "uk"};
        out.push_back({base + "jockeys/" + std::to_string(n) + ".bmp", 80, 100,
                       [who](paintCanvas& c, paintRandom& rnd) { portrait(c.cr(), rnd, role::jockey, who); }});
    }
    return out;
}

// Draws a jockey with background at the caller's origin in an 80 x 100 frame; another size or
// place has to be set on the context beforehand. name must not be null, as it becomes a
// std::string; an empty one leaves the sex to chance.
void drawJockeyBust(cairo_t* cr, paintRandom& rnd, const char* name) {
    // Undoes portrait's scaling along with the line width, cap and colour it sets, so the caller's
    // own drawing continues unchanged.
    cairo_save(cr);
    portrait(cr, rnd, role::jockey, person{name, "uk"});
    cairo_restore(cr);
}

// Fixes the data set, so the lists can be asked for without an argument.
pictureList people1() { return peoplePictures(1); }
pictureList people2() { return peoplePictures(2); }
pictureList people3() { return peoplePictures(3); }
