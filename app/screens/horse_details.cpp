/*
 * Draws one horse's details panel, title lines and stat gauges, and builds two short texts about
 * it. The horse comes from sharedHorseView unless a caller passes a view, so that object must be
 * filled before the title or the gauges are drawn. The discipline is read from gameSetupBlock for
 * the drawing and picks the element of the view's paired arrays. The panel works down from y with
 * a running line, which optional rows push on, and returns the line it ends at.
 */
#include "app/horse_details.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "game_interface/course_views.h"
#include "game_interface/day_views.h"
#include "game_interface/game_engine.h"
#include "game_interface/horse_views.h"
#include "game_interface/trainer_views.h"
#include "gui/gui_manager.h"
#include "gui/gui_rect.h"
#include "gui/gui_texts.h"
#include "gui/screen_chrome.h"
#include "gui/screen_setup.h"
#include "util/text_format.h"
#include "screens/screen_access.h"

horseView sharedHorseView;

namespace {

constexpr std::int32_t lineStep = 16;
constexpr std::int32_t labelStyle = 4, valueStyle = 2;
constexpr std::uint32_t panelColour = 0xFFFF0000;

std::int32_t viewDiscipline() {
    return gameSetupBlock.viewDiscipline == 1 ? 1 : 0;
}
int currentPlayer() {
    return gameSetupBlock.viewedPlayer;
}
void printIn(std::int32_t style, const char* text, std::int32_t x, std::int32_t y) {
    gui().selectStyle(style);
    gui().printAt(textOr(text), x, y);
}

// A value, then the other discipline's value 6 pixels beyond it in the
// label style.
void printPair(const char* value, const char* other, std::int32_t x, std::int32_t y) {
    printIn(valueStyle, value, x, y);
    gui().selectStyle(valueStyle);
    // The width has to be measured in the style the value was printed in. A value 40 pixels wide
    // at x = 211 puts the other one at 257.
    const std::int32_t w = gui().textWidth(textOr(value));
    printIn(labelStyle, other, x + w + 6, y);
}

// The texts file is outside input: a line that is not a format of one name
// is shown as it stands.
void formatOneName(char* out, std::size_t size, const char* format, const char* name) {
    // Counts the conversions and accepts the format for exactly one plain %s. "%s rests" is
    // formatted; "%s %i" has two conversions and "%-5s" has a character other than s after the
    // percent sign, so both are copied unformatted and no argument is read for them.
    int conversions = 0;
    bool onlyName = true;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') continue;
        if (*++p == '%') continue;
        ++conversions;
        if (*p != 's') onlyName = false;
        // A percent sign at the very end leaves p on the terminator. Breaking out keeps the loop's
        // ++p from stepping past the string.
        if (!*p) break;
    }
    if (conversions == 1 && onlyName)
        formatTextBounded(out, size, format, textOr(name));
    else
        copyTextBounded(out, size, format);
}

bool ownHorse(const horseView& view) {
    return view.trainerRef != 0 && game().isPlayerTrainerRef(view.trainerRef, currentPlayer());
}

// A yard upgrade (3 jumping school, 4 starting stalls) of the horse's stable.
bool yardHas(const horseView& view, int upgrade) {
    // Goes from the horse to its trainer and from the trainer's stableNumber to the yard; if
    // either step fails the answer is false. Upgrades are numbered from 1 but stored from 0, so
    // upgrade 3 is read from upgrades[2].
    trainerView trainer;
    if (view.trainerRef == 0 || !game().getTrainerView(trainer, view.trainerRef)) return false;
    yardView yard;
    if (!game().getYardView(yard, trainer.stableNumber)) return false;
    return yard.upgrades[upgrade - 1] != 0;
}

}  // namespace

bool renameAllowed() {
    return sharedHorseView.unnamed != 0 && game().isSeasonStartDay();
}

// Returns the y of the last line, which is where the places stand when they are printed, not the
// space below them. Outside breeding mode that is y + 189, or y + 205 with the mate line: 131,
// then 16 for the mate line, 16 for the indicator's label and 42. In breeding mode it follows the
// rows: four of them give y + 132.
std::int32_t drawHorseDetails(std::int32_t x, std::int32_t y, bool showWeight, bool breedingMode,
                              const horseView* viewIn, bool noRename, std::int32_t tableId,
                              std::int32_t frameRows) {
    const horseView& view = viewIn ? *viewIn : sharedHorseView;
    const int d = viewDiscipline();
    const int other = 1 - d;
    if (tableId == 0) tableId = horseDetailsTable;
    const bool full = view.live != 0;

    gui().setTableDefaults(panelColour, 1, 0, 0, 0, 0);
    // The frame holds no rows: its lines are 9-pixel steps, so the panel ends
    // above what the screens place below it.
    if (frameRows <= 0) frameRows = breedingMode ? 16 : 23;
    gui().addTable(tableId, true, 1, x - 4, y, 385, frameRows, 0, 2, 9, false, 0);
    char name[100];
    if (d == 1 && view.flags != 0)
        formatText100(name, "%s %s", textOr(view.name), "(NOV/JUV)");
    else
        formatText100(name, "%s", textOr(view.name));
    // In breeding mode the rename box needs renameAllowed; elsewhere it is added either way and
    // the answer alters just the last argument. The box is added after the table is finished,
    // whereas the caption is drawn while the table is still open.
    if (full && showWeight && !noRename && (!breedingMode || renameAllowed())) {
        gui().finishTable(tableId);
        const bool allowed = renameAllowed();
        gui().addInputBox(9, horseDetailsRenameBox, x - 4, y - 20, 1, "", 30, true, true, true, 0,
                          103, allowed ? 6 : 2);
        gui().setInputBoxText(horseDetailsRenameBox, name);
    } else {
        // Over the header band, where the rename box stands otherwise: a tab
        // above it would cover the title lines.
        gui().drawTableCaption(name, true);
        gui().finishTable(tableId);
    }
    gui().resetTableDefaults();

    stampRegionIcon(x + 363, y - 17, view.nationality, gameSetupBlock.schedule);
    drawHorsePortrait(horsePortraitNumber(view), x - 4, y, 255, &view);
    trainerView trainer;
    if (view.trainerRef != 0) game().getTrainerView(trainer, view.trainerRef);

    const std::int32_t labelX = x + 119, valueX = x + 211;
    std::int32_t line = y;
    char text[200];
    // A label wider than its column pushes its value along rather than
    // under it (the texts file's labels are longer than the column).
    auto valueAt = [&](const char* label) {
        // With a label 100 pixels wide the end is x + 119 + 100 + 8 = x + 227, beyond the column
        // at x + 211, so the value goes there. A 60-pixel label ends at x + 187 and leaves the
        // value at x + 211.
        gui().selectStyle(labelStyle);
        const std::int32_t end = labelX + gui().textWidth(textOr(label)) + 8;
        return end > valueX ? end : valueX;
    };
    // Moves line on after printing, so a row that is left out leaves no gap. valueAt selects the
    // label style, but as an argument it runs before printIn selects the value style.
    auto row = [&](const char* label, const char* value) {
        printIn(labelStyle, label, labelX, line);
        printIn(valueStyle, value, valueAt(label), line);
        line += lineStep;
    };
    if (breedingMode) {
        formatText200(text, "%i%s %s", view.age, locText(262), textOr(view.sexText));
        row("Age/sex:", text);
    } else {
        printIn(labelStyle, "Rating:", labelX, line);
        char otherRating[40];
        formatText40(otherRating, "(%s)", game().getNumberText(view.officialRating[other]));
        printPair(game().getNumberText(view.officialRating[d]), otherRating, valueAt("Rating:"),
                  line);
        line += lineStep;
        if (full && showWeight) {
            formatText200(text, "%ikg", view.furtherValuesA[0]);
            row("Weight:", text);
        }
    }
    row("Build:", view.buildText);
    if (ownHorse(view)) row("Preference:", view.goingPreference);
    row(locText(259), view.temperament);
    row("Colouring:", view.colouringText);
    // Kept for the pedigree button, which hangs 116 pixels below this point; line itself is
    // changed before the button is placed.
    const std::int32_t lastValueLine = line;

    if (breedingMode) {
        line += 10;
    } else {
        if (full && showWeight) {
            char days[40], otherDays[40];
            formatText40(days, "%s/", game().getNumberText(view.figurePairs[d]));
            formatText40(days + std::char_traits<char>::length(days), "%s",
                         game().getNumberText(view.figurePairs[2 + d]));
            formatText40(otherDays, "(%s/", game().getNumberText(view.figurePairs[other]));
            formatText40(otherDays + std::char_traits<char>::length(otherDays), "%s)",
                         game().getNumberText(view.figurePairs[2 + other]));
            printIn(labelStyle, locText(261), labelX, line);
            printPair(days, otherDays, valueAt(locText(261)), line);
            line += lineStep;
        }
        const int jumped = view.furtherValuesB[0];
        if (d == 1 && jumped != 0)
            row("Jumped rtg:", game().getPercentText(jumped, jumped - view.furtherValuesB[1]));
        // A fixed start keeps the breeding block at the same height whichever rows were printed.
        // At most eight rows of 16 pixels come before it, reaching y + 128, so it clears them.
        line = y + 131;
        if (view.breedingFlag != 0 && showWeight) {
            const int mateOwner = game().getPlayerTrainerRef(view.breedingStateByte);
            formatOneName(text, sizeof text, locText(263),
                          game().getStudOrStallionName(mateOwner, view.mateRef));
            printIn(valueStyle, text, x - 1, line);
            line += lineStep;
        }
    }

    // The breeding block.
    printIn(labelStyle, "Breeding indicator:", labelX, line);
    line += lineStep;
    const bool sireKnown = view.sireName != nullptr;
    if (sireKnown)
        formatText200(text, "(%s/%s) %s", view.sireName, textOr(view.damName),
                      view.breedingText[d]);
    else
        formatText200(text, "%s", view.breedingText[d]);
    gui().selectStyle(valueStyle);
    // The box ends inside the panel's frame (385 wide from x - 4), which the
    // 375 pixels from the label column would overrun by a third.
    const std::int32_t boxRight = std::min(labelX + 375, x - 4 + 385 - 8);
    const guiRect box{labelX, line, boxRight, line + 80 + (breedingMode ? 256 : 0)};
    gui().printBoxed(text, box);
    const bool stockGiven = gameSetupBlock.params.personId != 0;
    if (sireKnown && view.pedigreeSizes[0] > 0 && !stockGiven)
        gui().addImageButton(horseDetailsPedigree, labelX + 360, lastValueLine + lineStep + 100, 4,
                             false, 108);
    // Two lines of the indicator on, ending inside the 23-row frame.
    line += 42;
    if (d == 0 && !breedingMode) {
        formatText200(text, "%i/%i/%i", view.classPlaces[0][1], view.classPlaces[0][2],
                      view.classPlaces[0][3]);
        printIn(labelStyle, locText(256), labelX, line);
        printIn(valueStyle, text, valueAt(locText(256)), line);
    }
    return line;
}

void drawHorseTitle(bool raceFromFile) {
    const horseView& view = sharedHorseView;
    const int d = viewDiscipline();
    drawScreenHeader(false, false, false);
    char text[500];
    if (view.live != 0 && !raceFromFile)
        formatText500(text, "%s (%i%s %s)", textOr(view.name), view.age, locText(262),
                      textOr(view.sexText));
    else
        formatText500(text, "%s (%s)", textOr(view.name), textOr(view.sexText));
    gui().selectStyle(13);
    gui().printText(text, 0, 7, true);

    // The interface names no stable: it is shown by its yard number.
    trainerView trainer;
    char stableName[40] = "";
    if (view.trainerRef != 0 && game().getTrainerView(trainer, view.trainerRef))
        formatText40(stableName, "Yard %i", trainer.stableNumber);
    formatText500(text, "%s: %s  (%s)", locText(166), textOr(trainer.name), stableName);
    gui().selectStyle(12);
    gui().printAt(text, 120, 44);
    // The texts file serves every region, so its money sign (GUI text 211)
    // is empty: the region's currency stands in its place.
    const char* money = game().getCurrencyText();
    // The discipline shifts each index within a pair. For d = 1 the first group reads
    // counterPairsCF[3], counterPairsCF[7] and counterPairsAB[3], and the second reads
    // counterPairsCF[1], counterPairsCF[5] and counterPairsAB[1].
    formatText500(text, "%s: %i/%i %s%i     %s: %i/%i %s%i", locText(206),
                  view.counterPairsCF[2 + d], view.counterPairsCF[6 + d], money,
                  view.counterPairsAB[2 + d], locText(207), view.counterPairsCF[d],
                  view.counterPairsCF[4 + d], money, view.counterPairsAB[d]);
    gui().printAt(text, 530, 44);
}

void drawHorseStats(std::int32_t x, std::int32_t y) {
    // Zero stands for the default place in either coordinate, so the panel cannot be put at
    // exactly 0.
    if (x == 0) x = 1;
    if (y == 0) y = 67;
    const horseView& view = sharedHorseView;
    gui().stampImage(".\\gfx\\misc\\statspan.png", 255, x, y, 1.0f);
    const bool simple = gameSetupBlock.simpleTraining != 0;
    const bool jumping = simple || yardHas(view, 3);
    const bool stalls = simple || yardHas(view, 4);
    if (ownHorse(view)) {
        static const char* const icons[7] = {
            ".\\gfx\\icons\\fitness.png", ".\\gfx\\icons\\condition.png",
            ".\\gfx\\icons\\speed.png",   ".\\gfx\\icons\\stamina.png",
            ".\\gfx\\icons\\accel.png",   ".\\gfx\\icons\\jump.png",
            ".\\gfx\\icons\\trap.png"};
        for (int k = 1; k <= 7; ++k) {
            // Without the upgrade the icon is still drawn, with 100 in place of 255, while its
            // gauge below is left out.
            const bool dim = (k == 6 && !jumping) || (k == 7 && !stalls);
            gui().stampImage(icons[k - 1], dim ? 100 : 255, x + 13 * k, y + 202, 1.0f);
        }
    }
    const auto gauge = [&](std::int32_t dx, int percent, int fill) {
        gui().drawGauge(x + dx, y + 11, 190, static_cast<float>(percent), fill);
    };
    // Gauges stand 13 pixels apart and 1 pixel left of the icons: 12 against 13, 90 against 91.
    // The bar at 29 is the exception; it falls 4 pixels into the second column and is drawn after
    // that column's bar at 25.
    gauge(12, view.fitnessBar, 1);
    gauge(25, view.energyBar, 1);
    gauge(29, view.conditionBar, 2);
    gauge(38, view.overallBar, 1);
    gauge(51, view.staminaBar, 1);
    gauge(64, view.accelerationBar, 1);
    if (jumping) gauge(77, view.jumpingBar, 1);
    if (stalls) gauge(90, view.stallsBar, 1);
}

// The text and the result are separate: the text is written on all paths, with the course and
// title left empty when a lookup fails, and the result is true just when the entry's day gives
// programme row 1.
bool horseNextEntryText(const horseView& view, int discipline, char* out, std::size_t size) {
    const int row = game().getProgrammeRow(view.entryDay[1]);
    const int m = view.entryMeeting[1], r = view.entryRace[1];
    meetingTable table;
    const char* course = "";
    const char* title = "";
    // Meetings and races are numbered from 1, so both numbers are checked against their counts
    // before they index the table. A bad race number loses the title alone; the course name is
    // kept.
    if (row > 0 && game().getMeetingTable(row, table) && m >= 1 && m <= table.meetingCount) {
        courseView cv;
        if (game().getCourseView(cv, table.meetings[m].courseId, 0, 0, false))
            course = textOr(cv.name);
        if (r >= 1 && r <= table.meetings[m].raceCount)
            title = textOr(game().getRaceTitle(table.meetings[m].races[r], discipline == 1, ""));
    }
    formatTextBounded(out, size, "%s (%s) %s", textOr(game().getDateText(view.entryDay[1], 0)),
                      course, title);
    return row == 1;
}

void horseRatingsText(const horseView& view, int discipline, char* out, std::size_t size) {
    const int d = discipline == 1 ? 1 : 0;
    const std::string value = textOr(game().getNonZeroNumberText(view.valuePair[d]));
    const int rating = view.officialRating[d];
    // The temporary string made by to_string lives until the call ends, so its pointer stays valid
    // while formatting. A rating of 0 or less prints as a dash, for example "72/-".
    formatTextBounded(out, size, "%s/%s", value.c_str(),
                      rating > 0 ? std::to_string(rating).c_str() : "-");
}
