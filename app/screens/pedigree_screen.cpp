// Screen 49: the pedigree tree of a live horse, a breeding-stock or public
// stud horse, or a saved-table horse; a chosen ancestor's panel and wins.

#include "app/pedigree_screen.h"

#include <string>
#include <vector>

#include "app/format_checks.h"
#include "app/horse_details.h"
#include "game_interface/course_views.h"
#include "game_interface/form_views.h"
#include "game_interface/game_engine.h"
#include "game_interface/horse_views.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "gui/screen_chrome.h"
#include "gui/screen_setup.h"
#include "util/text_format.h"
#include "screens/screen_access.h"

// Shows a horse's three-generation tree, with the details and wins of one chosen ancestor. The
// horse comes from a stud entry, a saved table or the live list, and the read helpers pick that
// source again on each call from the shared state. A build takes its source from the screen
// parameters, or from the history context when no horse is named, and drawTree must fill the slot
// table before drawChosen can resolve the stored bullet id. The per-frame update works on what the
// build left in the state: the ancestor's owner and live id, and the keys of the win rows.
bool kitViewMode = false;

namespace {

enum pedigreeWidget : std::int32_t {
    treeTable = 1,
    winsTable = 3,
    panelTable = 9,
    dataButton = 101,
};

constexpr std::uint32_t white = 0xFFFFFFFF, yellow = 0xFFFAFA00;
constexpr int generations = 3;
constexpr std::int32_t bulletImage = 12;
// The tree's frame is 31 rows of 10 pixels, as tall as its picture; the
// ancestor's panel starts low enough for its name tab to clear the frame,
// and the data button sits below the panel.
constexpr std::int32_t treeRowHeight = 10, panelY = 462;

// Name centres of each generation's slots, left to right.
struct generationLayout {
    std::int32_t y, oddY;  // oddY: the second of each pair (generation 3 staggers)
    std::int32_t slots;
    // Only the first `slots` centres are meaningful; the rest are zero-filled.
    std::int32_t x[8];
};
// Slots count from 1, so oddY applies to slots 2, 4, 6 and 8: in generation 3 these sit at y 124,
// 15 pixels above their partners at 139. Generation 1 is the lowest row.
constexpr generationLayout tree[generations] = {
    {299, 299, 2, {237, 737}},
    {219, 219, 4, {126, 338, 631, 846}},
    {139, 124, 8, {55, 192, 288, 425, 535, 672, 776, 913}},
};

// header is a GUI text number, except that 1 stands for a blank header. link is only a wish:
// drawWinsTable turns it off for wins that have no page to open in this game.
struct winsColumn {
    std::int32_t width, header;
    bool link;
};
// Date, race, going and runners, course, prize; race, year and course keys.
constexpr winsColumn winsColumns[] = {{105, 267, false}, {235, 271, true}, {120, 398, false},
                                      {90, 399, true},   {60, 189, false}, {0, 1, false},
                                      {0, 1, false},     {0, 1, false}};

// More than one source can be filled in at once; the readers test studTrainer first, then
// saved.on, and fall back to liveHorse.
struct pedigreeState {
    std::int32_t studTrainer = 0, studHorse = 0;  // the stud source
    std::int32_t liveHorse = 0;                   // the live source
    // Not part of the stored context. A rebuild from the context keeps it, and it counts only
    // while studTrainer is 0.
    pedigreeSavedSource saved;
    // Generation times 10 plus slot, so 23 is generation 2, slot 3; 0 means no choice.
    std::int32_t chosen = 0;  // bullet id
    // The chosen ancestor's breeding stock and entry there; its live id.
    std::int32_t ancestorOwner = 0, ancestorEntry = 0, ancestorLive = 0;
    // List entry of each slot: [generation][slot], 0 empty.
    std::int32_t slotEntry[generations + 1][9] = {};
    // A zero race or course key means that the cell has no link.
    struct winRow {
        std::int32_t race, year, course;
    };
    // Index 0 is a filler, so that a table row key indexes this directly.
    std::vector<winRow> winRows;
};
pedigreeState state;

bool studSource() {
    return state.studTrainer != 0;
}

// Answers false when the source has no such horse. For a saved horse the view is then left
// untouched, as only a successful read copies the horse part out of the static buffer.
bool readHorse(horseView& view) {
    if (studSource()) return game().getStudHorseView(state.studTrainer, view, state.studHorse) >= 0;
    if (state.saved.on) {
        static savedHorseView saved;
        const bool ok =
            state.saved.secondList
                ? game().getSavedHorseViewB(saved, state.saved.group, state.saved.entry)
                : game().getSavedHorseViewA(saved, state.saved.group, state.saved.entry);
        if (ok) view = saved.horse;
        return ok;
    }
    return game().getHorseView(view, state.liveHorse, nullptr, false);
}

// entry is the ancestor's number in its generation's list, not its slot on screen; slotEntry
// translates between the two.
bool readAncestor(int generation, int entry, horseView& view) {
    if (studSource())
        return game().getStudAncestorView(state.studTrainer, state.studHorse, generation, entry,
                                          view, false);
    if (state.saved.on)
        return game().getSavedAncestorView(view, generation, entry, state.saved.group,
                                           state.saved.secondList, state.saved.entry);
    return game().getAncestorView(view, state.liveHorse, generation, entry, false);
}

// n counts from 1, and the first false answer marks the end of the wins.
bool readAncestorHonour(int generation, int entry, int n, honourView& view) {
    if (studSource())
        return game().getStudAncestorHonour(state.studTrainer, state.studHorse, generation, entry,
                                            n, view, false);
    if (state.saved.on)
        return game().getSavedHorseHonour(n, view, state.saved.group, generation, entry,
                                          state.saved.secondList, state.saved.entry);
    return game().getAncestorHonour(state.liveHorse, generation, entry, n, view, false);
}

// Slots follow pedigree positions: the sire left of the dam, each pair
// above its child. The list keeps no positions, so an ancestor's sex tells
// its side, and a side already taken moves on to the next known child; an
// unknown ancestor leaves its slot and those above it empty.
void assignSlots(const horseView& horse) {
    // Old entries must go first: each generation looks for its children in the row below, so a
    // leftover from another horse would open a branch that does not exist.
    for (auto& g : state.slotEntry)
        for (std::int32_t& e : g) e = 0;
    horseView a;
    for (int g = 1; g <= generations; ++g) {
        const int size = horse.pedigreeSizes[g - 1];
        std::vector<int> children;  // known slots of the generation below, left to right
        if (g == 1) {
            // The horse itself is the single child of generation 1, which gives slots 1 and 2.
            children.push_back(1);
        } else {
            // tree is indexed from 0, so tree[g - 2] describes generation g - 1. If nothing is
            // known there, children stays empty and this generation gets no entries.
            for (int s = 1; s <= tree[g - 2].slots; ++s)
                if (state.slotEntry[g - 1][s] != 0) children.push_back(s);
        }
        std::size_t child = 0;
        // -1 lets either side be taken first, so a child whose dam alone is known still works.
        int lastSide = -1;
        for (int n = 1; n <= size && child < children.size(); ++n) {
            if (!readAncestor(g, n, a)) continue;
            // Sex codes from 4 up go on the dam's side.
            const int side = a.sex >= 4 ? 1 : 0;
            // A side that does not lie to the right of the last one must belong to the next child.
            // With children 1 and 2, a list of sire, sire, dam gives slots 1, 3 and 4, and slot 2
            // stays empty.
            if (side <= lastSide) {
                ++child;
                lastSide = -1;
                if (child >= children.size()) break;
            }
            // Child c owns slots 2c - 1 and 2c: the dam of child 3 gets (3 - 1) * 2 + 1 + 1 = 6.
            const int slot = (children[child] - 1) * 2 + side + 1;
            if (slot >= 1 && slot <= tree[g - 1].slots) state.slotEntry[g][slot] = n;
            lastSide = side;
        }
    }
}

void drawTree(const horseView& horse) {
    assignSlots(horse);
    horseView a;
    for (int g = 1; g <= generations; ++g) {
        const generationLayout& at = tree[g - 1];
        for (int s = 1; s <= at.slots; ++s) {
            const int entry = state.slotEntry[g][s];
            if (entry == 0 || !readAncestor(g, entry, a)) continue;
            const char* name = textOr(a.name);
            // Selected before the name is measured, and the same style number is passed to the
            // bullet, so the measured width fits the drawn text.
            gui().selectStyle(g == 3 ? 16 : 5);
            const std::int32_t w = gui().textWidth(name);
            // x is the name's centre: a name 80 pixels wide at centre 237 starts at 197.
            const std::int32_t x = at.x[s - 1], y = s % 2 == 0 ? at.oddY : at.y;
            // pedigreeSlotOf undoes this. One decimal digit is enough for the slot because no
            // generation has more than 8.
            const std::int32_t id = g * 10 + s;
            gui().addBullet(bulletImage, id, 2, 255, x - w / 2, y, 4, false, name, 0, 0, 0,
                            g == 3 ? 16 : 5, g == 3 ? 17 : 6, 0);
            // The first non-zero count decides, so an ancestor with places in both [1] and [3]
            // shows badge 210, not 212.
            const std::int32_t badge = a.classPlaces[0][1] != 0   ? 210
                                       : a.classPlaces[0][2] != 0 ? 211
                                       : a.classPlaces[0][3] != 0 ? 212
                                                                  : 0;
            if (badge != 0) {
                char file[64];
                formatText64(file, ".\\gfx\\tables\\bmp\\%i.png", badge);
                gui().stampImage(file, 255, x + w / 2 + 46, y, 1.0f);
            }
        }
    }
}

void drawWinsTable(int generation, int entry, const char* name) {
    std::vector<honourView> wins;
    honourView v;
    // The wins are collected before the table is added because addTable needs the row count.
    for (int n = 1; readAncestorHonour(generation, entry, n, v); ++n) wins.push_back(v);
    const std::int32_t rows = static_cast<std::int32_t>(wins.size());
    // Sixteen rows reach the screen's foot from here.
    gui().addTable(winsTable, true, 1, 410, 467, 610, 16, rows, 8, 16, false, 0);
    char text[300];
    formatText200(text, "%s %s %s", locText(203), locText(204), name);
    gui().drawTableCaption(text, false);
    // Wins read from a saved table or an exported file are another game's.
    const bool plain = kitViewMode || state.saved.on;
    for (std::int32_t c = 1; c <= 8; ++c) {
        const winsColumn& col = winsColumns[c - 1];
        const bool link = col.link && !plain;
        gui().setColumn(c, col.width, link ? yellow : white, link, false, 0, 0, true);
        gui().setCellText(0, c, col.header == 1 ? "" : locText(col.header));
    }
    // Drops the previous ancestor's rows and puts the filler in row 0.
    state.winRows.assign(1, {0, 0, 0});
    for (std::int32_t r = 1; r <= rows; ++r) {
        const honourView& e = wins[static_cast<std::size_t>(r - 1)];
        gui().setCellText(r, 1, e.dateText);
        formatTextBounded(text, sizeof text, "%s %s", textOr(game().getDistanceText(e.distance)),
                          e.title);
        gui().setCellText(r, 2, text);
        formatText200(text, "%s, %i %s.", textOr(e.goingTexts[0]), e.runners, locText(272));
        gui().setCellText(r, 3, text);
        courseView course;
        gui().setCellText(r, 4,
                          game().getCourseView(course, e.courseId, e.layout, 0, false)
                              ? textOr(course.name)
                              : "");
        formatText200(text, "%s%lli", game().getCurrencyText(), static_cast<long long>(e.prize));
        gui().setCellText(r, 5, text);
        gui().setCellNumber(r, 6, e.raceNumber);
        gui().setCellNumber(r, 7, e.season);
        gui().setCellNumber(r, 8, e.courseId);
        // The update reads these keys, not the table's cells, so zeros here are what disables the
        // clicks on a plain table.
        state.winRows.push_back(plain ? pedigreeState::winRow{0, 0, 0}
                                      : pedigreeState::winRow{e.raceNumber, e.season, e.courseId});
    }
    gui().finishTable(winsTable);
}

void drawChosen() {
    // Resolved through slotEntry, so drawTree has to run first. When the horse could not be read,
    // the slots are empty and the choice is dropped below.
    const pedigreeSlot slot = pedigreeSlotOf(state.chosen);
    state.ancestorOwner = state.ancestorEntry = state.ancestorLive = 0;
    static horseView ancestor;
    if (slot.entry == 0 || !readAncestor(slot.generation, slot.entry, ancestor)) {
        state.chosen = 0;
        return;
    }
    drawHorseDetails(24, panelY, false, true, &ancestor, true, panelTable);
    if (ancestor.live != 0) state.ancestorLive = ancestor.reference;
    // A zero owner means that the ancestor is in no breeding stock; otherwise ancestorEntry is its
    // place in that owner's stock.
    if (!kitViewMode) state.ancestorOwner = game().findStudOwner(ancestor, state.ancestorEntry);
    const bool linked = !kitViewMode && (state.ancestorLive != 0 || state.ancestorOwner != 0);
    // The button must already exist, so the build adds it before calling this method.
    gui().setButtonState(dataButton, linked ? 4 : 2);
    drawWinsTable(slot.generation, slot.entry, textOr(ancestor.name));
}

// The source and the chosen ancestor, kept in the history's context.
void storeContext() {
    std::int32_t* c = gameSetupBlock.params.context;
    c[0] = state.liveHorse;
    c[1] = state.chosen;
    c[2] = state.studTrainer;
    c[3] = state.studHorse;
}

}  // namespace

// Call this before a build that gets no horse in its parameters; a build that names a horse
// switches the saved source off again.
void setPedigreeSavedSource(const pedigreeSavedSource& source) {
    state.saved = source;
}

// Splits the id: 35 is generation 3, slot 5. Ids outside the tree, such as 30 (slot 0) or 25
// (generation 2 has 4 slots), give the default result, and callers treat entry 0 as nothing there.
pedigreeSlot pedigreeSlotOf(std::int32_t bulletId) {
    const int g = bulletId / 10, s = bulletId % 10;
    if (g < 1 || g > generations || s < 1 || s > tree[g - 1].slots) return {};
    return {g, state.slotEntry[g][s]};
}

std::int32_t chosenAncestorOf() {
    return state.chosen;
}

void buildPedigreeScreen() {
    screenParams& p = gameSetupBlock.params;
    // With both ids set, the person is the stud's trainer and the horse id is an entry in that
    // stud, not a live horse.
    if (p.personId != 0 && p.horseId != 0) {
        state.studTrainer = p.personId;
        state.studHorse = p.horseId;
        state.liveHorse = 0;
        state.chosen = 0;
        state.saved.on = false;
    } else if (p.horseId != 0) {
        state.studTrainer = state.studHorse = 0;
        state.liveHorse = p.horseId;
        state.chosen = 0;
        state.saved.on = false;
    } else {
        // No horse named: the page was reached through the history or by choosing an ancestor, so
        // source and choice come back in the order storeContext wrote them.
        state.liveHorse = p.context[0];
        state.chosen = p.context[1];
        state.studTrainer = p.context[2];
        state.studHorse = p.context[3];
    }
    // Needed here as well as in assignSlots, which does not run when the horse cannot be read.
    for (auto& g : state.slotEntry)
        for (std::int32_t& e : g) e = 0;

    const bool known = readHorse(sharedHorseView);
    // The view is shared, so it is blanked to keep an earlier horse's name out of the title and
    // caption.
    if (!known) sharedHorseView = horseView{};
    drawHorseTitle(false);
    drawHelpButton();
    drawBackButton();
    drawFlatJumpsToggle(942, 68, false);

    gui().addTable(treeTable, true, 1, 20, 107, 980, 31, 0, 1, treeRowHeight, false, 0);
    char caption[200];
    const char* format = locText(580);
    // The text serves as a format only if it takes exactly one string; otherwise it is copied
    // literally, since mismatched conversions would be undefined behaviour.
    if (formatTakes(format, "s"))
        formatTextBounded(caption, sizeof caption, format, textOr(sharedHorseView.name));
    else
        copyTextBounded(caption, sizeof caption, format);
    gui().drawTableCaption(caption, false);
    gui().finishTable(treeTable);
    gui().stampImage(".\\gfx\\misc\\genericback.png", 100, 20, 107, 1.0f);
    gui().selectStyle(2);
    const char* name = textOr(sharedHorseView.name);
    gui().printAt(name, 502 - gui().textWidth(name) / 2, 375);

    if (known) drawTree(sharedHorseView);
    gui().addButton(dataButton, 2, 24, gui().screenHeight() - 44, "Data screen", 120, 2, false, 2,
                    255);
    if (state.chosen != 0) drawChosen();
    // Comes after drawChosen, which may have reset the choice to 0.
    storeContext();
}

// Answers the next screen, or 0 to stay.
std::int32_t updatePedigreeScreen() {
    const frameInput& in = gameSetupBlock.input;
    screenParams& p = gameSetupBlock.params;
    storeContext();
    // Unchecking counts as well, so clicking the chosen ancestor again keeps it chosen.
    const std::int32_t bullet = in.bulletChecked != 0 ? in.bulletChecked : in.bulletUnchecked;
    if (bullet != 0 && pedigreeSlotOf(bullet).entry != 0) {
        state.chosen = bullet;
        storeContext();
        // Both ids must be zero, or the rebuild would take them as a new source and forget the
        // choice just stored.
        p.horseId = p.personId = 0;
        p.horseQuery.clear();
        p.courseId = 0;
        return screenPedigree;
    }
    if (in.button == dataButton && state.chosen != 0 && !kitViewMode) {
        // The breeding-stock entry is preferred when the ancestor is also live.
        if (state.ancestorOwner != 0) {
            p.personId = state.ancestorOwner;
            p.horseId = state.ancestorEntry;
            return screenHorseData;
        }
        if (state.ancestorLive != 0) {
            p.personId = 0;
            p.horseId = state.ancestorLive;
            return screenHorseData;
        }
        return 0;
    }
    // Row 0 is excluded because it is the filler.
    if (in.tableId == winsTable && in.rowKey >= 1 &&
        in.rowKey < static_cast<std::int32_t>(state.winRows.size())) {
        const auto& w = state.winRows[static_cast<std::size_t>(in.rowKey)];
        if (in.column == 2 && w.race != 0) {
            formCardView card;
            if (!game().getShowcaseCardView(card, w.race, w.year)) return 0;
            return screenFormCard;
        }
        if (in.column == 4 && w.course != 0) {
            p.courseId = w.course;
            return screenRacecourses;
        }
    }
    return 0;
}
