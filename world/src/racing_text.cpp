// The texts of racing values: weights, distances, margins, times, dates,
// goings, word bands, race titles and conditions.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "util/text_format.h"
#include "world/course.h"
#include "world/fatal_error.h"
#include "world/game_options.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/racing_rules.h"

namespace {
// The functions below get a bare pointer and bound their copy by these sizes, so a caller's band
// buffer needs 100 characters and a unit buffer 40.
constexpr std::size_t bandBufferSize = 100;
constexpr std::size_t unitBufferSize = 40;

// Copies text into a caller's band or unit buffer and returns it.
const char* fill(char* buf, std::size_t size, const std::string& text) {
    copyTextBounded(buf, size, text.c_str());
    return buf;
}

// Seconds after minutes keep two digits, as a clock shows them ("1:05");
// without minutes they stand alone ("59").
std::string minutesAndSeconds(int minutes, int seconds) {
    if (minutes == 0) return std::to_string(seconds);
    return std::to_string(minutes) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
}

}  // namespace

// A weight of zero or less gives an empty text in every unit. The short form drops the unit words
// but keeps the numbers.
const char* racingRules::weightToText(int w, char* buf, bool shortForm) {
    std::string text;
    if (w > 0) {
        switch (theGameOptions.weightUnits) {
            case 1:
                text = std::to_string(w);
                if (!shortForm) text += gameText(744);
                break;
            case 2: {
                // Half a unit for each pound above or below 112, which stands for 49: 113 gives
                // 49.5 and 126 gives 56. Only halves can arise, so one decimal shows the value
                // exactly and whole numbers go without it.
                const float k = static_cast<float>((w - 112) * 0.5 + 49);
                char number[20];
                if (k == std::trunc(k))
                    formatText20(number, "%i", static_cast<int>(k));
                else
                    formatText20(number, "%01.1f", static_cast<double>(k));
                text = number;
                break;
            }
            default: {
                // 131 splits into 9 stones and 5 pounds. In the short form a stone figure below 10
                // is followed by two blanks instead of one, so that it takes the same room as "10
                // " and columns line up. Below 14 the pounds stand alone.
                const int stones = w / 14;
                const int pounds = w % 14;
                if (stones != 0) {
                    text = std::to_string(stones);
                    if (!shortForm)
                        text += std::string(gameText(742)) + " ";
                    else
                        text += stones < 10 ? "  " : " ";
                }
                text += std::to_string(pounds);
                if (!shortForm) text += gameText(pounds == 1 ? 743 : 744);
                break;
            }
        }
    }
    return fill(buf, unitBufferSize, text);
}

// Distances are in furlongs, 200 metres or an eighth of a mile each, and outside 5 to 36 only
// dashes are given. 17 reads as 2 miles and 1 furlong. The metre and whole-mile forms end in a
// blank, which getRaceType takes into account when it joins the title.
const char* racingRules::distanceToText(char* buf, int f) {
    std::string text;
    if (f < 5 || f > 36) {
        text = "---";
    } else if (theGameOptions.distanceUnits != 0) {
        text = std::to_string(f * 200) + "m ";
    } else if (f < 8) {
        text = std::to_string(f) + gameText(746);
    } else {
        text = std::to_string(f / 8) + gameText(747);
        if (f % 8 != 0)
            text += std::to_string(f % 8) + gameText(746);
        else
            text += " ";
    }
    return fill(buf, unitBufferSize, text);
}

// Each slot has a buffer of its own, so the margins of a whole result can be held at once; a text
// lives until its slot is used again. A slot outside 0 to 30 shares slot 0, and texts are cut at
// 15 characters.
const char* racingRules::marginToText(unsigned int n, int slot, bool& beyondTheField) {
    static char slots[31][16];
    if (slot < 0 || slot > 30) slot = 0;
    beyondTheField = false;
    std::string text;
    // This test has to come before the one for more than 1380, which would catch these values too
    // and leave beyondTheField false.
    if (n > 99999) {
        text = gameText(805);
        beyondTheField = true;
    } else if (n <= 4) {
        text = gameText(119);
    } else if (n <= 9) {
        text = gameText(120);
    } else if (n > 1380) {
        text = gameText(121);
    } else {
        // A length is 92 units and a quarter 23, so 161 is one length with 69 over: "1 3/4". A
        // rest below 23 is dropped after whole lengths, while 10 to 22 on their own count as
        // "1/4", since the unit would otherwise have no number. The 1380 limit above is exactly 15
        // lengths.
        const unsigned int lengths = n / 92;
        const unsigned int rest = n % 92;
        if (lengths != 0) text = std::to_string(lengths) + " ";
        if (rest >= 69)
            text += "3/4";
        else if (rest >= 46)
            text += "1/2";
        else if (rest >= 23 || text.empty())
            text += "1/4";
        text += gameText(745);
    }
    return fill(slots[slot], sizeof slots[slot], text);
}

// Times are in milliseconds, and 0 stands for no time. The text lies in one static buffer, so copy
// it before the next call.
const char* racingRules::raceTimeText(int t, int standard) {
    static char text[64];
    if (t == 0) return fill(text, sizeof text, gameText(429));
    std::string out;
    const int minutes = t / 60000;
    // 65230 gives 1 minute, 5 seconds and 23 hundredths, shown as "1:05.23". Digits beyond the
    // hundredths are cut, not rounded.
    const int seconds = t / 1000 % 60;
    const int hundredths = (t % 60000 - seconds * 1000) / 10;
    out = minutesAndSeconds(minutes, seconds);
    if (hundredths == 0)
        out += ".00";
    else if (hundredths < 10)
        out += ".0" + std::to_string(hundredths);
    else
        out += "." + std::to_string(hundredths);
    if (standard != 0) {
        // Both times are cut to tenths before they are compared, so the difference agrees with
        // times shown in tenths. 65230 against 66190 is 652 against 661, shown as " [-0.9]"; a
        // minus means faster than the standard.
        const int tenths = t / 100;
        const int standardTenths = standard / 100;
        if (tenths == standardTenths) {
            out += " [+0.0]";
        } else {
            const int difference = std::abs(tenths - standardTenths);
            out += tenths < standardTenths ? " [-" : " [+";
            out += std::to_string(difference / 10) + "." + std::to_string(difference % 10) + "]";
        }
    }
    return fill(text, sizeof text, out);
}

// Blanks are added on the right up to width, but a longer text is not shortened. The text for a
// zero time comes back unpadded.
const char* racingRules::shortTimeText(int t, int width) {
    static char text[64];
    if (t == 0) return fill(text, sizeof text, gameText(429));
    std::string out;
    const int minutes = t / 60000;
    const int seconds = t / 1000 % 60;
    const int tenths = (t % 60000 - seconds * 1000) / 100;
    out = minutesAndSeconds(minutes, seconds) + "." + std::to_string(tenths);
    const int limit = static_cast<int>(sizeof text) - 1;
    // The width is held to what the buffer can store beside its closing zero.
    if (width > limit) width = limit;
    if (width > 0 && static_cast<int>(out.size()) < width) out.append(width - out.size(), ' ');
    return fill(text, sizeof text, out);
}

const char* raceDateText(int yearIndex, int dayOfYear, bool withWeekday) {
    static char text[100];
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::string out;
    if (withWeekday) out = std::string(gameText(784 + theWorld.today % 7)) + " ";
    if (dayOfYear <= 0) {
        // No date (0), and the gallop trial's day before any programme day.
        out += gameText(594);
        return fill(text, sizeof text, out);
    }
    // Days past the year end belong to the following years.
    yearIndex += (dayOfYear - 1) / 365;
    int d = (dayOfYear - 1) % 365 + 1;
    // Day 60 loses 31 and then 28, which leaves day 1 of month index 2, text 90. The lengths add
    // up to 365, the highest d possible here, so the index stops at 11 at the latest. There are no
    // leap days.
    int month = 0;
    while (d > lengths[month]) d -= lengths[month++];
    out += std::to_string(d) + " " + gameText(88 + month);
    // Dates in year index 0 go without a year, but a day that ran over from it into index 1 shows
    // 2008.
    if (yearIndex != 0) out += " " + std::to_string(yearText(yearIndex));
    return fill(text, sizeof text, out);
}

int yearText(int yearIndex) {
    return 2007 + yearIndex;
}

// The two sets of ten words lie back to back in the text table, entries 29 to 38 and 39 to 48. A
// going outside 1 to 10 gets entry 109 from either.
const char* racingRules::goingText(int going, bool secondSet) {
    if (going < 1 || going > 10) return gameText(109);
    return gameText((secondSet ? 38 : 28) + going);
}

// Unlike the going and country texts, a value out of range has no stand-by word here but goes to
// fatalError. The same holds for attitudeToString.
const char* goingPrefToString(int preference, char* buf) {
    if (preference < 1 || preference > 7) fatalError("goingPrefToString bounds error");
    return fill(buf, bandBufferSize, gameText(48 + preference));
}

const char* attitudeToString(int attitude, char* buf) {
    if (attitude < 1 || attitude > 5) fatalError("attitudeToString bounds error");
    return fill(buf, bandBufferSize, gameText(109 + attitude));
}

const char* racingRules::temperamentText(int temperament, char* buf) {
    const bool known = temperament >= 0 && temperament <= 3;
    return fill(buf, bandBufferSize, known ? gameText(115 + temperament) : "");
}

// A reading outside 1 to 9 gives a null pointer, not an empty text, so test the result before
// using it as a string. levelText does the same.
const char* racingRules::goingReadingText(int reading) {
    return (reading >= 1 && reading <= 9) ? gameText(603 + reading) : nullptr;
}

const char* racingRules::levelText(int level) {
    return (level >= 1 && level <= 3) ? gameText(567 + level) : nullptr;
}

const char* racingRules::countryText(int country) {
    return (country >= 0 && country <= 8) ? gameText(572 + country) : gameText(571);
}

const char* racingRules::nationalityText(int nationality) {
    return (nationality >= 0 && nationality <= 8) ? gameText(582 + nationality) : gameText(581);
}

const char* racingRules::buildText(int build) {
    return (build >= 0 && build <= 2) ? gameText(591 + build) : gameText(571);
}

// The range check comes first, so an invalid nationality gets entry 581 even when it equals
// courseCountry. A horse racing in its own country gets entry 594 in place of a country suffix.
const char* racingRules::nationalitySuffix(int nationality, int courseCountry) {
    if (nationality < 0 || nationality > 8) return gameText(581);
    if (nationality == courseCountry) return gameText(594);
    return gameText(595 + nationality);
}

const char* racingRules::commentPhraseText(int phraseId) {
    return gameText(phraseId == 0 ? 594 : phraseId);
}

const char* racingRules::rideReportText(int code) {
    if (code == 1) return gameText(566);
    if (code == 2) return gameText(567);
    if (code >= 3) return gameText(557 + code);
    return "";
}

// Turns v on a scale whose top is b into one of the band words from entry 100 on. A value above
// the top gets entry 109, as an unknown going does.
const char* racingRules::bandText(int v, char* buf, int b) {
    if (v > b) return fill(buf, bandBufferSize, gameText(109));
    double x = 1.0;
    if (b < 9)
        x = b / 9.0f;
    else if (b > 9)
        x = 9.0f / static_cast<float>(b);
    // With b at 18 the factor is 0.5, so a v of 10 gives 5 less 1, step 4 and entry 104. Negative
    // values end at step 0.
    int c = static_cast<int>(v * x - 1);
    if (c < 0) c = 0;
    if (c > 9) c = 9;
    if (v == 0) c = 0;
    // The top of the scale is set to step 8 directly, so float rounding cannot lower it. It comes
    // after the test for zero and therefore wins when v and b are both 0.
    if (v == b) c = 8;
    return fill(buf, bandBufferSize, gameText(100 + c));
}

// The value carries an offset of 5: 5 is the bottom of the scale, 13 its top, and lower values
// also read as the bottom band.
const char* racingRules::offsetBandText(int value, char* buf) {
    return bandText(value - 5, buf, 8);
}

// With a null buf the text goes to a static buffer. This function and the condition and speed
// versions below have one each, so their texts can be used together, but a second call to the same
// one overwrites its text.
const char* racingRules::fitnessBandText(int value, char* buf, int scale) {
    static char own[bandBufferSize];
    return bandText(value, buf != nullptr ? buf : own, scale);
}

const char* racingRules::conditionBandText(int value, char* buf, int scale) {
    static char own[bandBufferSize];
    return bandText(value, buf != nullptr ? buf : own, scale);
}

const char* racingRules::speedBandText(int value, char* buf, int scale) {
    static char own[bandBufferSize];
    return bandText(value, buf != nullptr ? buf : own, scale);
}

const char* racingRules::staminaBandText(int bestDistance, int stamina, int staminaMaximum,
                                         char* buf) {
    // Finer than the stamina grade of the horse's overall grading.
    static const int grades[19] = {1, 1, 1, 1, 1, 1, 1, 2, 3, 4, 4, 5, 5, 6, 6, 7, 8, 8, 8};
    // A bestDistance of 12 has grade 5; a shortfall of 2 makes it 3, which bandText shows as entry
    // 102. Distances below 0 use the first grade and those above 18 get 9, which keeps the index
    // inside the table. However large the shortfall, the grade stays at 1 or more.
    int grade = bestDistance <= 18 ? grades[bestDistance < 0 ? 0 : bestDistance] : 9;
    grade -= staminaShortfall(stamina, staminaMaximum);
    if (grade < 1) grade = 1;
    return bandText(grade, buf, 9);
}

const char* racingRules::abilityBandText(int v, char* buf, int maximum) {
    const int step = maximum / 5;
    int text = 726;
    // A maximum below 5 leaves no step to divide by, so any positive value takes the top word.
    if (step <= 0) {
        if (v > 0) text = 730;
    } else if (v > step) {
        // Rounds up to whole steps: with a maximum of 100, 20 still reads 726, 21 reads 727 and 41
        // reads 728. The cap of 4 matters when the maximum is no multiple of 5, as 104 of 104
        // would come to 5 steps.
        const int further = (v - step + step - 1) / step;
        text = 726 + (further > 4 ? 4 : further);
    }
    return fill(buf, bandBufferSize, gameText(text));
}

const char* racingRules::sexConditionsText(const std::uint8_t sexFlags[5]) {
    static char text[200];
    const std::string start = gameText(558);
    std::string out = start;
    if (sexFlags[0] != 0 && sexFlags[1] != 0 && sexFlags[2] != 0 && sexFlags[3] != 0 &&
        sexFlags[4] != 0) {
        out += gameText(559);
    } else {
        for (int i = 0; i < 5; ++i)
            if (sexFlags[i] != 0) out += gameText(553 + i);
    }
    // With no flag set nothing follows the opening words, and the caller gets an empty text
    // instead of a sentence without an end.
    if (out.size() == start.size()) return fill(text, sizeof text, "");
    // The last but one character becomes the full stop, so the entries used here must end in two
    // characters of separator or closing mark.
    if (out.size() >= 2) out[out.size() - 2] = '.';
    return fill(text, sizeof text, out);
}

// Builds the title from left to right: distance, name, age and type, surface. The result lies in a
// static buffer that the next call overwrites, and arguments out of range give an error text
// instead of half a title.
const char* getRaceType(int type, int courseKind, int showcaseNumber, int furlongs,
                        const std::uint8_t ageFlags[4], std::uint8_t layout, int courseId,
                        const char* prefix) {
    static char title[200];
    const bool anyAge =
        ageFlags[0] != 0 || ageFlags[1] != 0 || ageFlags[2] != 0 || ageFlags[3] != 0;
    if (type < 1 || type > racingRules::raceTypeCount || !anyAge || furlongs < 5 || furlongs > 36)
        return fill(title, sizeof title, "#ERROR: getRaceType");

    char distance[unitBufferSize];
    std::string out = racingRules::distanceToText(distance, furlongs);
    // A distance in whole miles ends in a blank, one with furlongs does not;
    // the title reads "2m 1f Clarence House Chase" either way.
    if (!out.empty() && out.back() != ' ') out += ' ';
    // A prefix takes the place of the feature race's name. Schedule 0 makes raceName look in the
    // schedule being played.
    if (prefix != nullptr)
        out += std::string(prefix) + " ";
    else if (showcaseNumber != 0)
        out += std::string(theWorld.showcaseRaces.raceName(showcaseNumber, 0)) + " ";

    // Novice hurdles have names of their own after the nineteen types.
    const int named = (type == racingRules::novice && courseKind == 2) ? 20 : type;
    // Each age group owns twenty entries, the nineteen types and the novice hurdle, numbered from
    // base + 1. The lowest flag set picks the group, and the next one tells a single age from an
    // open one: only ageFlags[1] gives 452, with ageFlags[2] as well 472. A named of 5 then reads
    // entry 457 or 477.
    int base = 532;
    if (ageFlags[0] != 0)
        base = ageFlags[1] != 0 ? 532 : 432;
    else if (ageFlags[1] != 0)
        base = ageFlags[2] != 0 ? 472 : 452;
    else if (ageFlags[2] != 0)
        base = 492;
    else if (ageFlags[3] != 0)
        base = 512;
    out += gameText(base + named);

    if (racingRules::groupLevel(type) != 0 && courseKind != 0) {
        const std::size_t at = out.find("Group");
        if (at != std::string::npos) {
            // At most five letters are put in, over as many old ones, so the title keeps its
            // length.
            const std::string word = gameText(1081);
            out.replace(at, word.size() < 5 ? word.size() : 5, word.substr(0, 5));
        }
    }

    if (courseId >= 1 && courseId <= gameWorld::lastCourse && type != racingRules::nhf) {
        const course* main = theWorld.courses[0][courseId];
        // The surface is named only where the course has a linked layout and there is thus
        // something to tell apart. If the layout asked for is not found, the main course supplies
        // the surface.
        if (main != nullptr && !main->hasNoLinkedLayout()) {
            const course* raced = main->getLayout(layout);
            if (raced == nullptr) raced = main;
            out += std::string(" (") + raced->surfaceText() + ")";
        }
    }
    return fill(title, sizeof title, out);
}
