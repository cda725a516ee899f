/*
 * Draws the parts that screens share, such as the header, status line, navigation buttons,
 * portraits and badges, and builds short texts for table cells. Most of it reads the game through
 * game() and draws through gui(), so both global pointers must be set beforehand. The viewed
 * player, discipline and data set come from gameSetupBlock. Some text functions return shared
 * buffers, whose content lasts until the next use.
 */
#include "gui/screen_chrome.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game_interface/course_views.h"
#include "game_interface/game_engine.h"
#include "game_interface/game_lifecycle.h"
#include "game_interface/horse_views.h"
#include "game_interface/trainer_views.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "util/host_path.h"
#include "util/text_format.h"

// Number of portraits for each colouring, by which horsePortraitNumber wraps a horse's reference.
std::uint8_t horsePortraitCounts[horseColourings] = {51, 53, 8, 7, 11};

namespace {

constexpr std::int32_t noteBox = 9;
constexpr std::int32_t backButton = 10, homeButton = 29, helpButton = 70;
constexpr std::int32_t flatButton = 145, jumpsButton = 146;
constexpr std::int32_t statusLineHeight = 370;
constexpr std::int32_t leaderBadge = 230;
constexpr const char* badgeFolder = ".\\gfx\\tables\\bmp\\";

// The horse whose note is being edited. handleNoteCell sets it and saveNoteInput uses it later,
// when the mouse may be over another row.
std::int32_t rememberedNoteHorse = 0;

guiManager& gui() {
    return *pGuiManager;
}
// The date's x in the current style: 720, or left of the corner picture for
// a long date (a Wednesday in September).
std::int32_t dateX(const char* date) {
    constexpr std::int32_t cornerLeft = 931;
    // A date up to 211 pixels wide starts at 720; one 250 wide starts at 681. The width is that of
    // the selected style, so select the style before calling.
    return std::min(720, cornerLeft - gui().textWidth(date));
}

gameEngine& game() {
    return *pGameEngine;
}

void stamp(const char* file, std::int32_t alpha, std::int32_t x, std::int32_t y) {
    gui().stampImage(file, alpha, x, y, 1.0f);
}

void stampBadge(std::int32_t n, std::int32_t alpha, std::int32_t x, std::int32_t y) {
    char file[60];
    formatTextBounded(file, sizeof file, "%s%i.png", badgeFolder, n);
    stamp(file, alpha, x, y);
}

std::int32_t viewedPlayer() {
    return gameSetupBlock.viewedPlayer;
}

// Whether the text's conversions are exactly one text and then one whole
// number ("%%" aside), so it may format a name and a count.
bool isNameCountFormat(const char* text) {
    const char wanted[] = {'s', 'i'};
    int found = 0;
    for (const char* p = text; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        while (*p == '-' || (*p >= '0' && *p <= '9')) ++p;
        // "%d" and "%i" both print an int, so they count as the same.
        const char kind = *p == 'd' ? 'i' : *p;
        if (found >= 2 || kind != wanted[found]) return false;
        ++found;
        if (!*p) break;
    }
    return found == 2;
}

const char* shortDate() {
    return game().getShortDateText(game().getDay(), game().getYear());
}

// Opens the file just to learn whether it exists. If not, n is wrapped into 1 to fallbacks: with
// 15 fallbacks, 47 gives 2 + 1 = 3, and -4 gives 11 + 1 = 12.
std::int32_t portraitOrFallback(const char* kind, std::int32_t n, std::int32_t fallbacks) {
    char file[80];
    formatTextBounded(file, sizeof file, ".\\gfx\\portraits\\%i\\%s\\%i.bmp", chromeDataSet(), kind,
                      n);
    if (std::FILE* f = std::fopen(hostPath(file).c_str(), "rb")) {
        std::fclose(f);
        return n;
    }
    const std::int32_t r = n % fallbacks;
    return (r < 0 ? r + fallbacks : r) + 1;
}

void portraitFolder(char (&folder)[60], const char* kind) {
    formatTextBounded(folder, sizeof folder, ".\\gfx\\portraits\\%i\\%s\\", chromeDataSet(), kind);
}

}  // namespace

// Schedules outside 1 to 3 use data set 1, so the folder and icon numbers built from it stay
// within the three sets.
std::int32_t chromeDataSet() {
    const std::int32_t schedule = gameSetupBlock.schedule;
    return schedule >= 1 && schedule <= 3 ? schedule : 1;
}

// Stamps the strip first, since the corner picture, its frame and the texts lie over it. Returns
// the height from drawStatusLine, or 0 without a status line.
std::int32_t drawScreenHeader(bool withStatus, bool showRecords, bool showMode) {
    stamp(".\\gfx\\misc\\header.png", 255, 0, 0);
    const char* corner = cornerPictureName(currentScreen);
    if (corner && *corner) {
        const std::string file = std::string(".\\gfx\\bd\\") + corner;
        stamp(file.c_str(), 255, 935, 9);
        stamp(".\\gfx\\bd\\frame.png", 130, 933, 8);
    }
    return withStatus ? drawStatusLine(0, showRecords, showMode) : 0;
}

namespace {

// The title line centred at y 7 in style 13; a name too long for the room
// between the mode text and the date is drawn smaller, centred on its line.
void printHeaderTitle(const char* line) {
    constexpr std::int32_t room = 400, smallest = 14;
    guiFontSet* fonts = gui().fonts();
    if (fonts == nullptr) return;
    guiTextStyle& title = fonts->style(13);
    const std::int32_t width = title.measure(line);
    if (width <= room || title.empty()) {
        gui().selectStyle(13);
        gui().printText(line, 0, 7, true);
        return;
    }
    guiTextStyle fitted;
    // Scales the size by room over width: size 28 at 560 pixels becomes 20, drawn 4 pixels lower
    // to stay centred. The size stops at 14, so a very long name can still exceed the room.
    const std::int32_t size = std::max(smallest, title.size() * room / width);
    fitted.define(size, title.currentColour(), title.fontHolder());
    const std::int32_t fittedWidth = fitted.measure(line);
    fitted.print(line, (gui().screenWidth() - fittedWidth) / 2, 7 + (title.size() - size) / 2);
    title.apply();
}

}  // namespace

// Row 0 shows the viewed player with their money; another row shows that trainer's name alone. The
// records line is added on request, and the returned height is the same either way.
std::int32_t drawStatusLine(std::int32_t trainerRow, bool showRecords, bool showMode) {
    trainerView view;
    if (trainerRow != 0)
        game().getTrainerView(view, trainerRow);
    else
        game().getPlayerView(view, viewedPlayer());
    const char* name = view.name ? view.name : "";
    char line[500];
    if (trainerRow != 0)
        formatText500(line, "%s", name);
    else
        formatText500(line, "%s  (%s%lld)", name, game().getCurrencyText(),
                      static_cast<long long>(game().getPlayerMoney(viewedPlayer())));
    printHeaderTitle(line);

    // Selected before dateX, which measures the date in the current style.
    gui().selectStyle(12);
    formatText500(line, "%s %s", locText(640), shortDate());
    gui().printAt(line, dateX(line), 6);
    drawSmallTrainerPortrait(view.reference);

    if (showMode) {
        if (gameSetupBlock.bettingGame)
            gui().printAt("Mode: Punter match", 120, 6);
        else if (gameSetupBlock.simpleTraining)
            gui().printAt("Mode: Simple training", 120, 6);
    }
    if (!showRecords) return statusLineHeight;

    yardView yard;
    game().getYardView(yard, view.stableNumber);
    const char* yardFormat = locText(48);
    // The text is used as a format only if its conversions fit the name and the count; otherwise
    // it is printed as it stands.
    if (isNameCountFormat(yardFormat))
        formatTextBounded(line, sizeof line, yardFormat, name, yard.boxes);
    else
        copyTextBounded(line, sizeof line, yardFormat);
    gui().printAt(line, 120, 44);
    // The first group prints counters 4, 5 and 0, the second 2, 3 and 1, so the order here is not
    // that of the array.
    const int* r = view.seasonCounters;
    const char* currency = game().getCurrencyText();
    formatText500(line, "%s: %i/%i %s%i     %s: %i/%i %s%i", locText(206), r[4], r[5], currency,
                  r[0], locText(207), r[2], r[3], currency, r[1]);
    gui().printAt(line, 530, 44);
    return statusLineHeight;
}

void drawPlayersMoneyLine() {
    const std::int32_t players = gameSetupBlock.playerCount;
    // More than three players share the line in style 15 instead of 2. The date is added for up to
    // two players, when the line is shorter.
    gui().selectStyle(players > 3 ? 15 : 2);
    std::string line;
    char part[120];
    for (std::int32_t p = 1; p <= players; ++p) {
        trainerView view;
        game().getPlayerView(view, p);
        formatTextBounded(part, sizeof part, "%s (%s%lld)   ", view.name ? view.name : "",
                          game().getCurrencyText(),
                          static_cast<long long>(game().getPlayerMoney(p)));
        line += part;
    }
    // The joined line can outgrow the scratch buffer, so the copy is bounded.
    copyTextBounded(textScratch, sizeof textScratch, line.c_str());
    gui().printAt(textScratch, 110, 13);
    if (players <= 2) {
        char date[120];
        formatTextBounded(date, sizeof date, "%s %s", locText(640), shortDate());
        // In the header's date style and place: the larger line style ran
        // under the picture in the top right corner.
        gui().selectStyle(12);
        gui().printAt(date, dateX(date), 13);
    }
}

void drawBackButton() {
    const std::int32_t x = gui().screenWidth() - 34;
    gui().addImageButton(backButton, x, 2, 4, false, 85);
    const std::int32_t depth = gui().historyDepth();
    // Draws one faint copy for each further step back, 8 pixels apart: depth 3 gives copies at y
    // 18 and 10.
    for (std::int32_t k = depth - 1; k >= 1; --k)
        stamp(".\\gfx\\buttons\\stackrepeat.png", 50, x, 2 + 8 * k);
    // The home button needs depth 3, because at depth 2 homeScreen and popScreen would take the
    // same entry.
    if (depth >= 3) gui().addImageButton(homeButton, gui().screenWidth() - 72, 2, 4, false, 0);
}

void drawHelpButton() {
    gui().addImageButton(helpButton, 1, 1, 4, false, 0);
}

void drawFlatJumpsToggle(std::int32_t x, std::int32_t y, bool force) {
    if (!game().isJumpsRacing() && !force) return;
    // A position of 0, 0 stands for the default place at y 52.
    if (x == 0 && y == 0) y = 52;
    gui().addImageButton(flatButton, x, y, 1, false, 240);
    gui().addImageButton(jumpsButton, x, y, 1, false, 240);
    // Both buttons share one place; the one for the viewed discipline gets state 4.
    gui().setButtonState(gameSetupBlock.viewDiscipline ? jumpsButton : flatButton, 4);
}

bool handleFlatJumpsToggle() {
    const std::int32_t clicked = gui().clickedButton();
    if (clicked != flatButton && clicked != jumpsButton) return false;
    // The button names the current view, so clicking the flat one switches to jumps. The two
    // states are swapped to match.
    const bool toJumps = clicked == flatButton;
    gui().setButtonState(flatButton, toJumps ? 1 : 4);
    gui().setButtonState(jumpsButton, toJumps ? 4 : 1);
    gameSetupBlock.viewDiscipline = toJumps ? 1 : 0;
    return true;
}

// Mode 0 is for games without jumps racing, 1 for flat and 2 for jumps. setListModeByView skips
// the first test and so gives 1 or 2.
void setListModeByGame() {
    gameSetupBlock.params.listMode = !game().isJumpsRacing()              ? 0
                                     : gameSetupBlock.viewDiscipline == 1 ? 2
                                                                          : 1;
}

void setListModeByView() {
    gameSetupBlock.params.listMode = gameSetupBlock.viewDiscipline == 1 ? 2 : 1;
}

void setListModeByCourse(const courseView& course) {
    gameSetupBlock.params.listMode = course.kind != 0 ? 2 : 1;
}

void handleNoteCell(std::int32_t tableId, std::int32_t noteColumn, std::int32_t editColumn,
                    std::int32_t horse) {
    // While a note is being typed, nothing changes: the remembered horse must stay the one the box
    // was opened for.
    if (gui().inputBoxState(noteBox) == 2) return;
    rememberedNoteHorse = horse;
    const frameInput& in = gameSetupBlock.input;
    // A tableId of 0 with this table under the mouse means hovering without a table click.
    if (in.tableId == 0 && in.tableUnderMouse == tableId && in.tableUnderMouse != 0) {
        const std::int32_t c = in.column;
        const std::uint8_t key = in.releasedKey;
        if (c == editColumn && (key == 'n' || key == 'N' || gui().altClick() != 0)) {
            // Opens the box in editing state with limit 0, so the image's width bounds the note.
            // If the box exists already, addInputBox just returns it to editing.
            gui().addInputBox(3, noteBox, 100, 290, 2, "Note: ", 0, true, true, true, -1, 0, 2);
            return;
        }
        if (c == noteColumn) {
            const char* note = gui().noteText(horse, viewedPlayer());
            if (note && *note) {
                gui().setTipText(note);
                return;
            }
        }
    }
    // Reached when no note applies, so that an earlier row's note doesn't linger as the tip.
    gui().setTipText("");
}

// State 1 means the edit has ended, by Enter or a click outside. The text must be stored before
// the state becomes 0, since that clears it.
bool saveNoteInput() {
    if (gui().inputBoxState(noteBox) != 1) return false;
    gui().setNoteText(rememberedNoteHorse, gui().inputBoxText(noteBox), viewedPlayer());
    gui().setInputBoxState(noteBox, 0);
    return true;
}

void markLeadingHorse(std::int32_t row, std::int32_t column, bool checkLeader,
                      const horseView& horse, bool leaderOnly) {
    const int* wins = horse.classWins[0];
    // The lowest class with a win counts: wins in classes 2 and 3 give 2.
    const std::int32_t firstClass = wins[1] ? 1 : wins[2] ? 2 : wins[3] ? 3 : 0;
    std::int32_t badge = 0;
    // With class 2, the leading horse gets badge 230 + 2 = 232 and another horse 209 + 2 = 211.
    // With leaderOnly, the leader gets plain 230 and others none. Reference 0 is excluded so that
    // an empty record can't match a missing leader.
    if (checkLeader && horse.reference != 0 && horse.reference == game().getLeadingHorse(false))
        badge = leaderOnly || firstClass == 0 ? leaderBadge : leaderBadge + firstClass;
    else if (!leaderOnly && firstClass != 0)
        badge = 209 + firstClass;
    if (badge) gui().setCellImage(badge, row, column, 0);
}

void markLeadingTrainer(std::int32_t row, std::int32_t column, const trainerView& trainer) {
    if (trainer.reference != 0 && trainer.reference == game().getLeadingTrainer(0, false))
        gui().setCellImage(leaderBadge, row, column, 0);
}

void markLeadingJockey(std::int32_t row, std::int32_t column, const jockeyView& jockey) {
    // Flat is discipline 0 and jumps 1, so a jockey is compared with the leader of their own kind.
    const int discipline = jockey.flatJockey ? 0 : 1;
    if (jockey.reference != 0 && jockey.reference == game().getLeadingJockey(discipline, false))
        gui().setCellImage(leaderBadge, row, column, 0);
}

void setRegionCellIcon(std::int32_t row, std::int32_t column, std::int32_t country, bool force) {
    // Each data set has a block of ten icons: set 2 and country 3 give 270 + 20 + 3 = 293. Country
    // 0 gets an icon only when forced.
    if (country != 0 || force)
        gui().setCellImage(270 + 10 * chromeDataSet() + country, row, column, 1);
}

bool stampRegionIcon(std::int32_t x, std::int32_t y, std::int32_t country, std::int32_t home) {
    // The home country gets no icon, and false tells the caller that nothing was drawn.
    if (country == home) return false;
    stampBadge(270 + 10 * chromeDataSet() + country, 160, x, y);
    return true;
}

std::int32_t horsePortraitNumber(const horseView& horse) {
    // An unknown colouring shows the first colouring's portraits.
    const std::int32_t colouring = horse.colouring < horseColourings ? horse.colouring : 0;
    // A count of 0 becomes 1, since the remainder below would otherwise divide by zero.
    const std::int32_t count = horsePortraitCounts[colouring] ? horsePortraitCounts[colouring] : 1;
    std::int32_t n = horse.reference % count;
    if (n < 0) n += count;
    // Each colouring has its own hundred: colouring 1 with 53 portraits and reference 120 gives 14
    // + 100 + 1 = 115.
    return n + colouring * 100 + 1;
}

std::int32_t trainerPortraitNumber(std::int32_t n) {
    return portraitOrFallback("trainers", n, 15);
}

std::int32_t jockeyPortraitNumber(std::int32_t n) {
    return portraitOrFallback("jockeys", n, 20);
}

std::int32_t trainerSilksNumber(std::int32_t trainerRow) {
    return game().getTrainerSilks(trainerRow) % 10 + 1;
}

void drawHorsePortrait(std::int32_t n, std::int32_t x, std::int32_t y, std::int32_t alpha,
                       const horseView* horse) {
    gui().stampNumberedJpg(".\\gfx\\portraits\\horses\\", n, alpha, x, y);
    stamp(".\\gfx\\portraits\\horses\\frame_dark.png", 255, x - 1, y);
    if (!horse) return;
    // The injury badge sits at x + 2 on its own and moves to x + 14 beside the leader badge.
    std::int32_t badgeX = x - 10;
    if (horse->reference != 0 && horse->reference == game().getLeadingHorse(false)) {
        stampBadge(leaderBadge, 255, x + 2, y + 2);
        badgeX = x + 2;
    }
    if (horse->injuryDays != 0) stampBadge(100, 255, badgeX + 12, y + 2);
}

void drawTrainerPortrait(std::int32_t trainer, std::int32_t x, std::int32_t y, bool showWorks,
                         bool showLeader) {
    char folder[60];
    portraitFolder(folder, "trainers");
    gui().stampNumberedBmp(folder, trainerPortraitNumber(trainer), 255, x, y, 1.0f);
    stamp(".\\gfx\\portraits\\pframe.png", 255, x, y);
    if (showLeader && trainer == game().getLeadingTrainer(0, false))
        stampBadge(leaderBadge, 255, x + 2, y + 2);
    const bool works = game().hasYardWorks(trainer);
    if (showWorks && works) stamp(".\\gfx\\icons\\cloud.png", 255, x + 12, y + 2);
    trainerView view;
    game().getTrainerView(view, trainer);
    // The ban icon uses the cloud's place, or sits 31 pixels lower when the yard has works.
    if (view.banCountdown != 0)
        stamp(".\\gfx\\icons\\banned.png", 255, x + 12, works ? y + 33 : y + 2);
}

// The header's version of the portrait, at half scale and a fixed place.
void drawSmallTrainerPortrait(std::int32_t trainer) {
    char folder[60];
    portraitFolder(folder, "trainers");
    gui().stampNumberedBmp(folder, trainerPortraitNumber(trainer), 255, 75, 7, 0.5f);
    stamp(".\\gfx\\bd\\frame_st.png", 130, 73, 6);
}

void drawJockeyPortrait(std::int32_t jockey, std::int32_t x, std::int32_t y, bool showLeader) {
    char folder[60];
    portraitFolder(folder, "jockeys");
    gui().stampNumberedBmp(folder, jockeyPortraitNumber(jockey), 255, x, y, 1.0f);
    stamp(".\\gfx\\portraits\\pframe.png", 255, x, y);
    // Compares with the leader of the viewed discipline, not of the jockey's own kind as
    // markLeadingJockey does.
    if (showLeader && jockey == game().getLeadingJockey(gameSetupBlock.viewDiscipline, false))
        stampBadge(leaderBadge, 255, x + 2, y + 2);
}

// A claim of 5 and 3 extra give "Name(5) +3lb"; parts that are 0 are left out. The static buffer
// is overwritten by the next call, so print or copy the result first.
const char* formatNameWeight(const jockeyView& jockey, std::int32_t extra) {
    static char buffer[40];
    const char* name = jockey.name ? jockey.name : "";
    const int claim = jockey.apprenticeClaim;
    if (claim && extra)
        formatText40(buffer, "%s(%i) +%ilb", name, claim, extra);
    else if (claim)
        formatText40(buffer, "%s(%i)", name, claim);
    else if (extra)
        formatText40(buffer, "%s +%i%s", name, extra, locText(642));
    else
        formatText40(buffer, "%s", name);
    return buffer;
}

const char* formatJockeyBooking(const jockeyView& jockey) {
    const int retainer = jockey.trainerRefs[0], master = jockey.trainerRefs[1];
    char booking[500] = "";
    // The second trainer reference takes precedence over the retainer; with neither, the text is
    // empty. The result is in textScratch, which drawPlayersMoneyLine also overwrites.
    if (master != 0) {
        const char* trainer = game().getTrainerName(master);
        formatText500(booking, "%s %s", locText(jockey.apprenticeClaim ? 512 : 643),
                      trainer ? trainer : "");
    } else if (retainer != 0) {
        const char* trainer = game().getTrainerName(retainer);
        formatText500(booking, "Retained by %s", trainer ? trainer : "");
    }
    copyTextBounded(textScratch, sizeof textScratch, booking);
    return textScratch;
}

// 0 and 1 come from the text table and ignore the suffix; other numbers are printed as digits,
// into a static buffer that the next such call overwrites.
const char* formatCount(std::int32_t n, const char* suffix) {
    static char buffer[20];
    if (n == 0) return locText(647);
    if (n == 1) return locText(648);
    if (suffix)
        formatText20(buffer, "%i%s", n, suffix);
    else
        formatText20(buffer, "%i", n);
    return buffer;
}
