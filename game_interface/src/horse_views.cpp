// Horse views from every kind of horse the game keeps, honours, and the
// horse commands of the screens.

#include <strings.h>

#include <cstring>
#include <string>

#include "engine_internal.h"
#include "game_interface/game_engine.h"
#include "season/name_store.h"
#include "season/saved_horse_tables.h"
#include "util/names.h"
#include "util/text_format.h"
#include "world/course.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/pedigree_list.h"
#include "world/race_details.h"
#include "world/racing_rules.h"
#include "world/showcase_race_table.h"
#include "world/stable.h"
#include "world/stallion_list.h"
#include "world/trainer.h"

using engine_internal::horseAt;
using engine_internal::playerAt;
using engine_internal::trainerAt;

namespace {

// The game text that serves as the name of a horse without one; fillFromHorse compares names with
// it to set view.unnamed.
constexpr int unnamedHorseText = 813;

// Game text 100 for a missing jumping cap, else by the value's share of 10.
const char* skillText(int value, bool capText) {
    // The bounds are strict: a value of 8 is 80 percent and gets text 107, 5 is 50 percent and
    // gets 104, 4 is 40 percent and gets 101. A 0 gets text 100 just for a cap; for the other
    // skills it falls through to 101.
    if (capText && value == 0) return gameText(100);
    const float percent = racingRules::percentOf(10, value);
    if (percent > 79) return gameText(107);
    if (percent > 44) return gameText(104);
    return gameText(101);
}

// Turns a value into a whole percentage of its scale for the bars, dropping the fraction: 50 on a
// scale of 60 is 83.3 and gives 83.
int bar(int scale, int value) { return static_cast<int>(racingRules::percentOf(scale, value)); }

// Does the filling behind the horse view getters, whether the horse is in the world's table, the
// stallion list, the saved tables or a pedigree. The caller supplies the reference, because a
// copy's own id need not be its slot. The view is reset and marked live here, so callers with a
// copy must correct view.live after the call, not before.
void fillFromHorse(horseView& view, const gc::horse& h, int reference, bool skipBreeding) {
    // Named so that it lives until the function returns; an unnamed temporary would be destroyed
    // at the end of this line and cover none of the calls below.
    const engine_internal::randomStateKeeper keeper;
    view = horseView{};
    view.reference = reference;
    view.name = h.name();
    view.formFigures[0] = h.formFigures(0);
    view.formFigures[1] = h.formFigures(1);
    view.nationality = static_cast<int>(h.nationality);
    view.nationalityText = racingRules::nationalityText(view.nationality);
    view.age = h.age;
    view.colouring = h.colouring;
    // The two earnings figures take slots 0 and 1, and the two from earningsAll follow in slots 2
    // and 3.
    view.counterPairsAB[0] = h.earnings[0];
    view.counterPairsAB[1] = h.earnings[1];
    view.counterPairsAB[2] = h.earningsAll[0];
    view.counterPairsAB[3] = h.earningsAll[1];
    view.figurePairs[0] = h.daysSinceRun[0];
    view.figurePairs[1] = h.daysSinceRun[1];
    view.figurePairs[2] = h.daysSinceWin[0];
    view.figurePairs[3] = h.daysSinceWin[1];
    view.colouringText = h.colouringText();
    view.sexText = h.sexText();
    view.sex = h.sex;
    view.buildText = racingRules::buildText(h.build);
    view.isMale = h.isMale() ? 1 : 0;
    view.trainerRef = h.pTrainer != nullptr ? h.pTrainer->id : 0;
    for (int d = 0; d < 2; ++d) {
        view.officialRating[d] = h.officialRating[d];
        view.valuePair[d] = h.ratingAtBigWin[d];
    }
    view.injuryDays = h.injuryDays;
    view.serial = h.serial;
    view.furtherValuesA[0] = h.weight;
    view.furtherValuesA[1] = h.idealWeight;
    view.entryCount = h.entryCount;
    // Entries are 1-based, and the loop stops at whichever ends first, the horse's entries or the
    // view's slots. view.entryCount keeps the horse's full count, so a reader must apply the
    // horseViewEntrySlots bound as well.
    for (int e = 1; e <= h.entryCount && e < horseViewEntrySlots; ++e) {
        view.entryDay[e] = h.entryDay[e];
        view.entryRace[e] = h.entryRace[e];
        view.entryMeeting[e] = h.entryMeeting[e];
    }
    const int condition = h.condition();
    // This one distance feeds the stamina figure, the stamina band and both grades below, so they
    // describe the horse at the same trip.
    const int best = h.bestDistance(0);
    const int stamina = h.stamina(best);
    // Speed is measured from a base of 220 on a scale of 150, so a speed of 295 counts as 75, half
    // the scale.
    const int speedOver220 = h.speed - 220;
    racingRules::fitnessBandText(h.fitness, view.fitnessBand, 60);
    racingRules::conditionBandText(condition, view.conditionBand, 800);
    goingPrefToString(h.goingPreference, view.goingPreference);
    racingRules::speedBandText(speedOver220, view.speedBand, 150);
    racingRules::abilityBandText(h.currentAbility(), view.abilityBand, 125);
    racingRules::staminaBandText(best, stamina, 800, view.staminaBand);
    racingRules::offsetBandText(0, view.constantBand);
    attitudeToString(h.attitude, view.attitude);
    racingRules::temperamentText(h.temperament, view.temperament);
    // Both grade calls write their own scale into maximum, so each bar has to be worked out before
    // the next grade call replaces it.
    int maximum = 0;
    const int overall =
        racingRules::overallGrade(best, stamina, 800, 150, speedOver220, h.currentAbility(), maximum);
    view.overallBar = bar(maximum, overall);
    const int staminaGrade = racingRules::staminaGrade(best, stamina, 800, maximum);
    view.staminaBar = bar(maximum, staminaGrade);
    view.fitnessBar = bar(60, h.fitness);
    view.accelerationBar = bar(45, h.acceleration);
    view.conditionBar = bar(800, condition);
    // Unlike the other bars this one is halved, so a full skill of 10 gives 50 and a skill of 7
    // gives 35.
    view.jumpingBar = bar(10, h.jumpingSkill()) / 2;
    view.furtherSkillBar = bar(10, h.jumpingAbility);
    view.stallsBar = bar(10, h.stallsSkill);
    view.energyBar = bar(7000, h.energy);
    // The four pairs are laid out one after the other: wins in slots 0 and 1, winsAll in 2 and 3,
    // runs in 4 and 5, runsAll in 6 and 7. Changing the order of this list moves the counters in
    // the view.
    const std::int32_t* pairs[4] = {h.wins, h.winsAll, h.runs, h.runsAll};
    for (int k = 0; k < 4; ++k) {
        view.counterPairsCF[2 * k] = pairs[k][0];
        view.counterPairsCF[2 * k + 1] = pairs[k][1];
    }
    // Class levels start at 1, so index 0 of the class arrays keeps its reset value.
    for (int d = 0; d < 2; ++d)
        for (int level = 1; level <= 3; ++level)
            h.classRecord(view.classRuns[d][level], view.classWins[d][level],
                          view.classPlaces[d][level], level, d);
    // With skipBreeding the indicator texts and aptitudes stay as the reset left them; the
    // breeding state further down is filled either way.
    if (!skipBreeding)
        for (int d = 0; d < 2; ++d)
            copyTextBounded(view.breedingText[d], horseView::indicatorCapacity,
                            getBreedingIndicatorText(h, view.breedingAptitude[d], d));
    view.trainingLevel = static_cast<std::int8_t>(h.trainingLevel);
    view.option = static_cast<std::uint8_t>(h.equipment());
    view.flags = h.runFlag;
    int months = 0, foal = 0, player = 0;
    const char* stateText = nullptr;
    // The call returns the mate and fills the other four through references. They start at 0 and
    // null, so a value the call leaves alone reads as empty.
    view.mateRef = h.breedingState(months, foal, player, stateText);
    view.breedingMonths = months;
    view.breedingFlag = foal;
    view.breedingStateText = stateText;
    view.breedingStateByte = static_cast<std::uint8_t>(player);
    view.conditionComment = gameText(h.conditionComment());
    // Advice comes from the horse's trainer, and just when the horse's nationality equals the
    // region being played. Otherwise view.advice stays at its reset value.
    if (h.pTrainer != nullptr && view.nationality == theWorld.schedule)
        view.advice = gameText(h.pTrainer->horseAdviceText(&h));
    view.readiness = static_cast<std::uint8_t>(h.readiness());
    view.unnamed = std::strcmp(h.name(), gameText(unnamedHorseText)) == 0 ? 1 : 0;
    view.unplaced = h.stockNumber == 0 ? 1 : 0;
    view.honoursCount = h.honoursCount();
    // A horse without a pedigree list keeps the reset names and sizes. Generations are 1-based but
    // the sizes are not: generation 1 goes to index 0 and generation 3 to index 2.
    if (const pedigreeList* p = h.pedigree()) {
        const gc::horse* sire = h.sire();
        const gc::horse* dam = h.dam();
        view.sireName = sire != nullptr ? sire->name() : nullptr;
        view.damName = dam != nullptr ? dam->name() : nullptr;
        for (int g = 1; g <= 3; ++g) view.pedigreeSizes[g - 1] = p->generationSize(g);
    }
    view.live = 1;
    view.formCardCounts[0] = h.formCardCount(0);
    view.formCardCounts[1] = h.formCardCount(1);
    view.gelded = h.isGelding() ? 1 : 0;
    view.furtherValuesB[0] = h.sectionsRaced;
    view.furtherValuesB[1] = h.sectionsWide;
    view.jumpingCapText = skillText(h.jumpingCap, true);
    view.furtherSkillText = skillText(h.jumpingAbility, false);
    view.stallsSkillText = skillText(h.stallsSkill, false);
    view.favouriteCourse = h.favouriteCourse != 0 ? 1 : 0;
    view.homeSchedule = h.homeSchedule;
    view.bestDistance[0] = best;
    view.bestDistance[1] = h.bestDistance(1);
    view.bestDistance[2] = h.bestDistance(2);
    view.energy = h.energy;
    view.conditionByte = h.conditionLevel;
    view.jumpsCapable = h.jumpingCap != 0 ? 1 : 0;
}

// The world's horse in its own slot: its reference; any other copy: none.
int referenceOf(const gc::horse& h) {
    // Compares addresses, not ids: a copy that carries id 12 while slot 12 holds another object is
    // reported as notInHorseTable.
    return horseAt(h.id) == &h ? h.id : notInHorseTable;
}

// A breeding id: 1..9999 the trainer's stock, 10000 and above the stud list.
gc::horse* breedingHorse(int trainerRow, int id) {
    // The offset is taken off for the stud list, so id 10003 asks for its horse 3. Lower ids need
    // a valid trainer row, which the stud list ignores.
    if (id >= 10000) return theStallionList.getHorse(id - 10000);
    const gc::trainer* t = trainerAt(trainerRow);
    return t != nullptr ? t->studHorse(id) : nullptr;
}

savedHorseEntry* savedEntry(int group, bool secondList, int entry) {
    return secondList ? theSavedHorseTables.secondListEntry(group, entry)
                      : theSavedHorseTables.entry(group, entry);
}

// Fills from an ancestor: a stored copy is swapped for the live horse it
// still names unless the copy is asked for.
bool fillAncestor(gameEngine& engine, horseView& view, const gc::horse* ancestor, bool keepCopy) {
    // The view is left untouched when there is no such ancestor, which also covers a missing
    // starting horse, since ancestorOf passes null through.
    if (ancestor == nullptr) return false;
    int live = 0;
    // resolveHorseCopy hands back the copy itself when no live horse matches, so shown is not null
    // here. With keepCopy the search is not made and live stays 0, which makes the reference
    // notInHorseTable.
    const gc::horse* shown = keepCopy ? ancestor : engine.resolveHorseCopy(ancestor, live);
    fillFromHorse(view, *shown, live != 0 ? shown->id : notInHorseTable, false);
    // fillFromHorse has just set this to 1, so the real answer is written after it. For a live
    // horse the pedigree sizes it filled are then cleared to 0.
    view.live = static_cast<std::uint8_t>(live);
    if (live != 0)
        for (int& size : view.pedigreeSizes) size = 0;
    return true;
}

const gc::horse* ancestorOf(const gc::horse* h, int generation, int position) {
    return h != nullptr ? h->ancestor(generation, position) : nullptr;
}

// Counts n from the newest honour. The region passed is 0, which getHonourView replaces with the
// one being played.
bool honourOf(gameEngine& engine, const gc::horse* h, int n, honourView& view) {
    const gc::honourRecord* record = h != nullptr ? h->honourFromNewest(n) : nullptr;
    return record != nullptr && engine.getHonourView(view, *record, 0);
}

// Fills nothing for an empty entry. The captions are copied at the full size of the view's arrays
// and their last byte is then set to zero, so they end properly even if the stored text fills the
// array. flaggedValue is passed on only while the entry's flag is set, and reads 0 otherwise.
bool fillSaved(savedHorseView& view, const savedHorseEntry* entry, const gameEngine& engine) {
    if (entry == nullptr || entry->pHorse == nullptr) return false;
    fillFromHorse(view.horse, *entry->pHorse, notInHorseTable, false);
    view.horse.live = 0;
    std::memcpy(view.caption, entry->caption, sizeof view.caption);
    view.caption[sizeof view.caption - 1] = '\0';
    view.calendarYear = engine.getCalendarYear(entry->year);
    std::memcpy(view.secondCaption, entry->secondCaption, sizeof view.secondCaption);
    view.secondCaption[sizeof view.secondCaption - 1] = '\0';
    view.flag = entry->flag;
    view.byteValue = entry->byteValue;
    view.value = entry->value;
    view.flaggedValue = entry->flag != 0 ? entry->flaggedValue : 0;
    return true;
}

// Shared by getHorseNameForCourse, getHorseRatingText, getHorseDistanceRecord and
// getHorseGoingRecord. A result from one is overwritten by the next call to any of the four, so
// copy it first if two are needed together.
char textBuffer[200];

}  // namespace

// A given object wins over horseRef, and its reference is then worked out by referenceOf. With an
// object, horseRef is not looked at.
bool gameEngine::getHorseView(horseView& view, int horseRef, const gc::horse* object,
                              bool skipBreeding) {
    const gc::horse* h = object != nullptr ? object : horseAt(horseRef);
    if (h == nullptr) return false;
    fillFromHorse(view, *h, object != nullptr ? referenceOf(*object) : horseRef, skipBreeding);
    return true;
}

bool gameEngine::getAncestorView(horseView& view, int horseRef, int generation, int position,
                                 bool keepCopy) {
    return fillAncestor(*this, view, ancestorOf(horseAt(horseRef), generation, position), keepCopy);
}

// Unless the copy is asked for, the honours are read from the live horse when one is found, and
// from the stored ancestor when not. An ancestor that does not exist gives false.
bool gameEngine::getAncestorHonour(int horseRef, int generation, int position, int n,
                                   honourView& view, bool keepCopy) {
    const gc::horse* a = ancestorOf(horseAt(horseRef), generation, position);
    int live = 0;
    if (a != nullptr && !keepCopy) a = resolveHorseCopy(a, live);
    return honourOf(*this, a, n, view);
}

// view.reference holds the number in the stallion list here, not a slot in the horse table, so it
// must not be passed to functions that take a horseRef.
bool gameEngine::getStallionView(horseView& view, int n) {
    const gc::horse* h = theStallionList.getHorse(n);
    if (h == nullptr) return false;
    fillFromHorse(view, *h, n, false);
    view.live = 0;
    return true;
}

bool gameEngine::getSavedHorseViewA(savedHorseView& view, int group, int entry) {
    return fillSaved(view, theSavedHorseTables.entry(group, entry), *this);
}

bool gameEngine::getSavedHorseViewB(savedHorseView& view, int group, int entry) {
    return fillSaved(view, theSavedHorseTables.secondListEntry(group, entry), *this);
}

// Ancestors of saved horses are shown as stored: keepCopy is fixed to true, so no live horse is
// swapped in and view.live ends up 0.
bool gameEngine::getSavedAncestorView(horseView& view, int generation, int position, int group,
                                      bool secondList, int entry) {
    const savedHorseEntry* e = savedEntry(group, secondList, entry);
    return fillAncestor(*this, view,
                        ancestorOf(e != nullptr ? e->pHorse.get() : nullptr, generation, position),
                        true);
}

bool gameEngine::getSavedHorseHonour(int n, honourView& view, int group, int generation,
                                     int position, bool secondList, int entry) {
    const savedHorseEntry* e = savedEntry(group, secondList, entry);
    return honourOf(*this,
                    ancestorOf(e != nullptr ? e->pHorse.get() : nullptr, generation, position), n,
                    view);
}

bool gameEngine::getStudAncestorView(int trainerRow, int id, int generation, int position,
                                     horseView& view, bool keepCopy) {
    return fillAncestor(*this, view, ancestorOf(breedingHorse(trainerRow, id), generation, position),
                        keepCopy);
}

bool gameEngine::getStudAncestorHonour(int trainerRow, int id, int generation, int position, int n,
                                       honourView& view, bool keepCopy) {
    const gc::horse* a = ancestorOf(breedingHorse(trainerRow, id), generation, position);
    int live = 0;
    if (a != nullptr && !keepCopy) a = resolveHorseCopy(a, live);
    return honourOf(*this, a, n, view);
}

// The kind decides how horseOrEntry is read: 1 takes it as a row in the saved tables of the group,
// 2 as a breeding id for trainerRow, and other values as a horse table reference. trainerRow
// matters just for kind 2 and group just for kind 1.
bool gameEngine::getHorseHonourByKind(int horseOrEntry, int n, honourView& view, int kind,
                                      int trainerRow, int group) {
    const gc::horse* h = nullptr;
    if (kind == 1) {
        const savedHorseEntry* e = theSavedHorseTables.entryByRow(group, horseOrEntry);
        h = e != nullptr ? e->pHorse.get() : nullptr;
    } else if (kind == 2) {
        h = breedingHorse(trainerRow, horseOrEntry);
    } else {
        h = horseAt(horseOrEntry);
    }
    return honourOf(*this, h, n, view);
}

int gameEngine::getSavedHorseCountA(int group) const { return theSavedHorseTables.firstCount(group); }
int gameEngine::getSavedHorseCountB(int group) const {
    return theSavedHorseTables.secondCount(group);
}

// Finds the horse in the world's table that a stored copy stands for. If the pointer is already
// the table's own object it is returned at once. Otherwise one likely slot is tried before the
// whole table. live is 1 when the result is in the table; with no match the stored copy itself
// comes back with live at 0.
const gc::horse* gameEngine::resolveHorseCopy(const gc::horse* stored, int& live) const {
    live = 0;
    if (stored == nullptr) return nullptr;
    if (horseAt(stored->id) == stored) {
        live = 1;
        return stored;
    }
    // Both serial and name must agree. A slot number alone proves nothing, since the slot may hold
    // another horse by now.
    auto isLiveOne = [&](int slot) {
        const gc::horse* h = horseAt(slot);
        return h != nullptr && h != stored && isSameHorse(slot, stored->serial) &&
               std::strcmp(h->name(), stored->name()) == 0;
    };
    // A pedigree copy keeps no slot of its own: its name number is the slot
    // it was loaded in, and names are unique, so a search settles the rest.
    int slot = horseAt(stored->id) != nullptr ? stored->id : stored->nameRef;
    // The full search starts when the likely slot fails and stops at the first match, because slot
    // becomes nonzero. Slot 0 can mean not found, as horse references start at 1.
    if (!isLiveOne(slot)) {
        slot = 0;
        for (int n = 1; n <= gameWorld::lastHorse && slot == 0; ++n)
            if (isLiveOne(n)) slot = n;
    }
    if (slot == 0) return stored;
    live = 1;
    return horseAt(slot);
}

// The slot may have been given to another horse since a reference was stored, so the serial is
// checked along with it. An empty or out of range slot gives false.
bool gameEngine::isSameHorse(int slot, int serial) const {
    const gc::horse* h = horseAt(slot);
    return h != nullptr && h->matchesSerial(serial);
}

// A region outside 1 to 3 falls back to the one being played. The race number is tested against
// that region's table before the view is reset, so a false result leaves the view as it was.
bool gameEngine::getHonourView(honourView& view, const gc::honourRecord& entry, int schedule) {
    const int region = schedule >= 1 && schedule <= 3 ? schedule : theWorld.schedule;
    const showcaseRaceTable& table = theWorld.showcaseRaces;
    const int race = entry.kind;
    if (race < 1 || race > table.count(region)) return false;
    view = honourView{};
    raceTemplate t;
    table.getRaceTemplate(race, t, region);
    std::string title = table.raceName(race, region);
    title += " ";
    // The race type is an offset into a run of game texts that starts at 532, so type 3 picks text
    // 535.
    title += gameText(532 + table.raceType(race, region));
    view.courseId = table.raceCourse(race, region);
    view.layout = table.raceLayout(race, region);
    const course* venue = nullptr;
    if (view.courseId >= 1 && view.courseId <= gameWorld::lastCourse) {
        // The region being played has its courses in row 0, and other regions are read from the
        // row of their own number. This must agree with how switchRegion fills and frees the rows.
        const std::size_t row = region == theWorld.schedule ? 0 : static_cast<std::size_t>(region);
        const course* c = theWorld.courses[row][static_cast<std::size_t>(view.courseId)];
        venue = c != nullptr ? c->getLayout(view.layout) : nullptr;
    }
    if (venue != nullptr && racingRules::isJumpsLayout(*venue) != 0) {
        // On a jumps layout the first Group in the title is replaced by up to five characters of
        // game text 1081. If the word is absent, the title stays as it is.
        const std::string::size_type at = title.find("Group");
        if (at != std::string::npos) title.replace(at, 5, std::string(gameText(1081)).substr(0, 5));
    }
    copyTextBounded(view.title, sizeof view.title, title.c_str());
    copyTextBounded(view.dateText, sizeof view.dateText,
                    raceDateText(entry.season, table.raceDay(race, region), false));
    view.firstFigure = entry.value1;
    view.runners = entry.value2;
    view.goingTexts[0] = racingRules::goingText(entry.value1, false);
    view.goingTexts[1] = racingRules::goingText(entry.value1, true);
    view.prize = t.prize;
    view.distance = t.distance;
    // Borrowed from the honour record, not copied: the pointer is good only while the record's own
    // text lives and is unchanged.
    view.text = entry.text ? entry.text->c_str() : nullptr;
    view.lastInts[0] = entry.horseRef;
    view.lastInts[1] = entry.horseSerial;
    view.thirdFigure = entry.value3;
    view.raceNumber = race;
    view.season = entry.season;
    return true;
}

const char* gameEngine::getHorseName(int horseRef) const {
    const gc::horse* h = horseAt(horseRef);
    return h != nullptr ? h->name() : "-";
}

int gameEngine::getHorseTrainer(int horseRef) const {
    const gc::horse* h = horseAt(horseRef);
    return h != nullptr && h->pTrainer != nullptr ? h->pTrainer->id : 0;
}

// A homeSchedule of 0 means no home region is recorded, and such a horse does not count as
// belonging elsewhere.
bool gameEngine::isOtherRegionHorse(const horseView& view) const {
    return view.homeSchedule != 0 && view.homeSchedule != theWorld.schedule;
}

// The suffix depends on the horse's nationality and the course's country; an unknown course counts
// as country 0. A non-null text takes the place of the horse's name, but the suffix is still that
// of the horse.
const char* gameEngine::getHorseNameForCourse(int courseId, int horseRef, const char* text) {
    const gc::horse* h = horseAt(horseRef);
    if (h == nullptr) return "-";
    const course* c = racingRules::getCourse(courseId, 0);
    const char* suffix =
        racingRules::nationalitySuffix(static_cast<int>(h->nationality), c != nullptr ? c->country() : 0);
    formatTextBounded(textBuffer, sizeof textBuffer, "%s%s", text != nullptr ? text : h->name(),
                      suffix != nullptr ? suffix : "");
    return textBuffer;
}

// Built from the days since the last run, with the chosen discipline first. With discipline 0, 14
// days there and 40 in the other give 14 j40; discipline 1 uses f for the other one. A value of -1
// means no run and shows as a dash in first place, and the other figure is dropped if it is -1 or
// above 365.
const char* gameEngine::getHorseRatingText(int horseRef, int discipline) {
    const gc::horse* h = horseAt(horseRef);
    if (h == nullptr) return "-";
    const int d = discipline != 0 ? 1 : 0;
    const int own = h->daysSinceRun[d];
    const int other = h->daysSinceRun[1 - d];
    char first[16] = "-";
    if (own != -1) formatTextBounded(first, sizeof first, "%d", own);
    if (other != -1 && other <= 365)
        formatTextBounded(textBuffer, sizeof textBuffer, "%s %s%d", first, d == 0 ? "j" : "f", other);
    else
        copyTextBounded(textBuffer, sizeof textBuffer, first);
    return textBuffer;
}

const char* gameEngine::getHorseDistanceRecord(int horseRef, int furlongs) {
    const gc::horse* h = horseAt(horseRef);
    // Distances from 5 to 36 furlongs are accepted, both ends included. The error text is a
    // constant, so this path leaves the shared buffer alone.
    if (h == nullptr || furlongs < 5 || furlongs > 36) return "*PARAM ERROR*";
    int counts[3] = {};
    h->distanceRecord(furlongs, counts);
    formatTextBounded(textBuffer, sizeof textBuffer, "%d-%d-%d", counts[0], counts[1], counts[2]);
    return textBuffer;
}

const char* gameEngine::getHorseGoingRecord(int horseRef, int going) {
    const gc::horse* h = horseAt(horseRef);
    if (h == nullptr || going <= 0) return "*PARAM ERROR*";
    int counts[3] = {};
    // Going values above 8 are treated as 8 before they are put in a category, so 10 and 8 give
    // the same record.
    h->goingRecord(racingRules::goingCategory(going > 8 ? 8 : going), counts);
    formatTextBounded(textBuffer, sizeof textBuffer, "%d-%d-%d", counts[0], counts[1], counts[2]);
    return textBuffer;
}

int gameEngine::setHorseRating(int horseRef, int rating, int discipline, bool clearRecord) {
    gc::horse* h = horseAt(horseRef);
    if (h == nullptr) return 0;
    return h->setOfficialRating(rating, discipline, clearRecord);
}

bool gameEngine::setHorseTrainingEmphasis(int horseRef, int emphasis) {
    gc::horse* h = horseAt(horseRef);
    if (h == nullptr) return false;
    h->setTrainingEmphasis(emphasis);
    return true;
}

int gameEngine::getHorseTrainingEmphasis(int horseRef) const {
    const gc::horse* h = horseAt(horseRef);
    return h != nullptr ? h->trainingEmphasis : 0;
}

bool gameEngine::setHorseSpecialTraining(int horseRef, int value) {
    gc::horse* h = horseAt(horseRef);
    if (h == nullptr) return false;
    // A horse without a trainer, or whose trainer has no stable, is treated as lacking the
    // upgrade. The value is still passed on, and setSpecialTraining receives the upgrade as its
    // second argument.
    const stable* yard = h->pTrainer != nullptr ? h->pTrainer->pStable : nullptr;
    h->setSpecialTraining(value, yard != nullptr && yard->upgrades[2] != 0);
    return true;
}

int gameEngine::getHorseSpecialTraining(int horseRef) const {
    const gc::horse* h = horseAt(horseRef);
    return h != nullptr ? h->specialTraining : 0;
}

int gameEngine::getHorseTrainingLevel(int horseRef) const {
    const gc::horse* h = horseAt(horseRef);
    return h != nullptr ? h->trainingLevel : 0;
}

int gameEngine::cycleHorseTrainingLevel(int horseRef) {
    gc::horse* h = horseAt(horseRef);
    return h != nullptr ? h->cycleTrainingLevel() : 0;
}

bool gameEngine::isMaleHorse(int horseRef) const {
    const gc::horse* h = horseAt(horseRef);
    return h != nullptr && h->isMale();
}

bool gameEngine::isFemaleHorse(int horseRef) const {
    const gc::horse* h = horseAt(horseRef);
    return h != nullptr && h->isFemale();
}

bool gameEngine::canGeld(int horseRef) const {
    const gc::horse* h = horseAt(horseRef);
    return h != nullptr && h->isEntire();
}

int gameEngine::geldHorse(int horseRef) {
    gc::horse* h = horseAt(horseRef);
    return h != nullptr ? h->geld() : 0;
}

// Returns null on success and a message to show on failure, so a non-null result means the name
// was not changed.
const char* gameEngine::renameHorse(int horseRef, const char* newName) {
    gc::horse* h = horseAt(horseRef);
    if (h == nullptr || newName == nullptr) return "#GENERAL PARAM ERROR";
    char name[gc::lifeForm::storedNameSize + 1];
    // The length is tested on the raw text, before tidying, so a name that would fit once tidied
    // is refused if its raw form is too long. Without this test the bounded copy would cut the
    // name silently.
    if (std::strlen(newName) >= sizeof name) return gameText(797);
    copyTextBounded(name, sizeof name, newName);
    tidyName(name);
    // Tested again after tidying, since that can shorten the text; a name of one character or none
    // is refused.
    if (std::strlen(name) <= 1) return gameText(797);
    normaliseName(name);
    // The whole name store is compared without regard to case, which keeps names unique, as
    // resolveHorseCopy relies on. The horse's own number is skipped, so changing just the capitals
    // of its name is possible.
    for (int n = 1; n <= nameStore::nameCount; ++n) {
        if (n == horseRef) continue;
        if (strcasecmp(theNameStore.name(n), name) == 0) return gameText(798);
    }
    // The horse comes first because it can refuse the name; the store is changed only after it
    // accepts, so the two do not drift apart.
    if (!h->setName(name)) return gameText(797);
    theNameStore.setName(horseRef, name);
    return nullptr;
}

// The name belongs to the trainer object, so other horses with the same trainer show the new name
// too.
bool gameEngine::setHorseTrainerName(int horseRef, const char* name) {
    gc::horse* h = horseAt(horseRef);
    if (h == nullptr || h->pTrainer == nullptr || name == nullptr) return false;
    return h->pTrainer->setName(name);
}

bool gameEngine::setHorseIntensity(int trainerRow, int horseRef, int option) {
    gc::trainer* t = trainerAt(trainerRow);
    // Options run from 0 to 3 and are stored through the trainer's setEquipment, which is given
    // the horse's reference.
    if (t == nullptr || option < 0 || option > 3) return false;
    return t->setEquipment(horseRef, option) != 0;
}

namespace {
// Gives -1 when the player does not exist or the horse is not in one of that player's slots, so it
// cannot be mistaken for the 1 and 2 that the two tests below look for.
int disposalOf(int player, int horseRef) {
    const gc::trainer* t = playerAt(player);
    if (t == nullptr) return -1;
    const int slot = t->findSlotById(horseRef);
    return slot != 0 ? t->disposal[slot] : -1;
}
}  // namespace

bool gameEngine::isListedForAuction(int player, int horseRef) const {
    return disposalOf(player, horseRef) == 2;
}

bool gameEngine::isListedToRetire(int player, int horseRef) const {
    return disposalOf(player, horseRef) == 1;
}

// A slot holds a single disposal value, 2 for the auction and 1 for retirement, so a horse is not
// listed for both at once. When set is false, forAuction is ignored and the flag is cleared
// whichever it was.
bool gameEngine::setHorseListing(int player, int horseRef, bool set, bool forAuction) {
    gc::trainer* t = playerAt(player);
    if (t == nullptr) return false;
    const int slot = t->findSlotById(horseRef);
    if (slot == 0) return false;
    return set ? t->setDisposalFlag(slot, forAuction ? 2 : 1) : t->clearDisposalFlag(slot);
}
