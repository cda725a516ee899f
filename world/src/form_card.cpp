/*
 * Keeps the result of one race as a card that can be filled, copied, saved and read back.
 * fillFromRace takes the values from the replay record and the runners and ranks the field.
 * saveImage and loadImage handle the plain values in one fixed order, while save and load wrap
 * them with the race details and with ids in place of the horse, jockey and course pointers.
 * Loading turns those ids back into pointers through theWorld, so its horses, jockeys and courses
 * must be in place first. Runner arrays are used from index 1, and slot 0 is stored but holds no
 * runner.
 */
#include "world/form_card.h"

#include <algorithm>
#include <cstring>

#include "util/binary_image.h"
#include "world/course.h"
#include "world/fatal_error.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/racing_rules.h"
#include "world/trainer.h"

namespace {

void putInts(imageWriter& out, const std::int32_t* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out.putI32(values[i]);
}

void getInts(imageReader& in, std::int32_t* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) in.getI32(values[i]);
}

// Copies one plain value table (one- or two-dimensional) of equal type.
template <typename T>
void copyArray(T& to, const T& from) {
    std::memcpy(&to, &from, sizeof to);
}

}  // namespace

// Passes the plain values through a memory image, so a field added to saveImage and loadImage is
// cloned too. The image has only zeros for the two references, so they are set by hand: the course
// is shared and the race details are copied.
std::unique_ptr<formCard> formCard::clone() const {
    auto copy = std::make_unique<formCard>();
    imageWriter image;
    saveImage(image);
    imageReader in(image.data());
    copy->loadImage(in);
    copy->pCourse = pCourse;
    if (pRaceDetails) copy->pRaceDetails = std::make_unique<raceDetails>(*pRaceDetails);
    return copy;
}

int formCard::courseKind() const { return pCourse != nullptr ? pCourse->kind() : 0; }

// Returns the place of a runner, counted from 1, or 0 if the runner is not in the order.
int formCard::positionOf(int runner) const {
    const int n = runnerCount();
    for (int k = 1; k <= n && k < runnerSlots; ++k) {
        if (finishOrder[k] == runner) return k;
    }
    return 0;
}

// Moves the others up one place and puts the winner at the end: 4, 2, 7 becomes 2, 7, 4. Calling
// it again moves the next one, so it does not undo itself.
void formCard::moveWinnerLast() {
    const int n = std::min(runnerCount(), maxRunners);
    if (n < 2) return;
    const std::int32_t winner = finishOrder[1];
    for (int k = 1; k < n; ++k) finishOrder[k] = finishOrder[k + 1];
    finishOrder[n] = winner;
}

// The order and widths here are the stored format, and loadImage must match them step by step,
// padding included. A change on one side alone would shift every later field.
void formCard::saveImage(imageWriter& out) const {
    out.putZeros(8);  // course and race references
    out.putI32(going);
    putInts(out, &runnerCommentIds[0][0], runnerSlots * replayCommentSlots);
    putInts(out, finishOrder, runnerSlots);
    putInts(out, finishTotals, runnerSlots);
    putInts(out, ratings, runnerSlots);
    out.putI32(winnerTimeMs);
    out.putU8(raceNumber);
    out.putZeros(3);
    putInts(out, nameRefs, runnerSlots);
    out.putBytes(ages, runnerSlots);
    out.putBytes(nationalities, runnerSlots);
    out.putBytes(sexes, runnerSlots);
    out.putZeros(3);
    putInts(out, trainerIds, runnerSlots);
    putInts(out, jockeyIds, runnerSlots);
    out.putBytes(serials, runnerSlots);
    out.putBytes(colourings, runnerSlots);
    out.putBytes(didNotFinish, runnerSlots);
    out.putBytes(equipment, runnerSlots);
    out.putU8(hasDetailFile);
    out.putBytes(&sectionalPosition[0][0], runnerSlots * sectionalPoints);
    putInts(out, &sectionalBehind[0][0], runnerSlots * sectionalPoints);
    putInts(out, &sectionalTime[0][0], runnerSlots * sectionalPoints);
    out.putU8(schedule);
    out.putZeros(3);
}

// Reads into a temporary card and copies it over only after all checks, so a failed load leaves
// this card as it was. pCourse and pRaceDetails are not touched.
bool formCard::loadImage(imageReader& in) {
    if (in.remaining() < storedSize) return false;
    formCard c;
    in.skip(8);
    in.getI32(c.going);
    getInts(in, &c.runnerCommentIds[0][0], runnerSlots * replayCommentSlots);
    getInts(in, c.finishOrder, runnerSlots);
    getInts(in, c.finishTotals, runnerSlots);
    getInts(in, c.ratings, runnerSlots);
    in.getI32(c.winnerTimeMs);
    in.getU8(c.raceNumber);
    in.skip(3);
    getInts(in, c.nameRefs, runnerSlots);
    in.getBytes(c.ages, runnerSlots);
    in.getBytes(c.nationalities, runnerSlots);
    in.getBytes(c.sexes, runnerSlots);
    in.skip(3);
    getInts(in, c.trainerIds, runnerSlots);
    getInts(in, c.jockeyIds, runnerSlots);
    in.getBytes(c.serials, runnerSlots);
    in.getBytes(c.colourings, runnerSlots);
    in.getBytes(c.didNotFinish, runnerSlots);
    in.getBytes(c.equipment, runnerSlots);
    in.getU8(c.hasDetailFile);
    in.getBytes(&c.sectionalPosition[0][0], runnerSlots * sectionalPoints);
    getInts(in, &c.sectionalBehind[0][0], runnerSlots * sectionalPoints);
    getInts(in, &c.sectionalTime[0][0], runnerSlots * sectionalPoints);
    in.getU8(c.schedule);
    in.skip(3);
    if (in.failed()) return false;
    // Runner numbers and the schedule are used as indexes: refuse a card
    // whose values could not have been written by a race.
    for (int k = 0; k < runnerSlots; ++k) {
        if (c.finishOrder[k] < 0 || c.finishOrder[k] > maxRunners) return false;
    }
    if (c.schedule > 3) return false;
    going = c.going;
    copyArray(runnerCommentIds, c.runnerCommentIds);
    copyArray(finishOrder, c.finishOrder);
    copyArray(finishTotals, c.finishTotals);
    copyArray(ratings, c.ratings);
    winnerTimeMs = c.winnerTimeMs;
    raceNumber = c.raceNumber;
    copyArray(nameRefs, c.nameRefs);
    copyArray(ages, c.ages);
    copyArray(nationalities, c.nationalities);
    copyArray(sexes, c.sexes);
    copyArray(trainerIds, c.trainerIds);
    copyArray(jockeyIds, c.jockeyIds);
    copyArray(serials, c.serials);
    copyArray(colourings, c.colourings);
    copyArray(didNotFinish, c.didNotFinish);
    copyArray(equipment, c.equipment);
    hasDetailFile = c.hasDetailFile;
    copyArray(sectionalPosition, c.sectionalPosition);
    copyArray(sectionalBehind, c.sectionalBehind);
    copyArray(sectionalTime, c.sectionalTime);
    schedule = c.schedule;
    return true;
}

// Chooses the row of theWorld.courses for a card. With the world on schedule 2, a card of schedule
// 2 gives row 0 when otherSchedule is 0 and row 2 when it is 1. A schedule outside the table falls
// back to row 0.
int formCardCourseRow(int cardSchedule, int otherSchedule) {
    if (cardSchedule == theWorld.schedule && otherSchedule == 0) return 0;
    return cardSchedule >= 1 && cardSchedule < gameWorld::courseRows ? cardSchedule : 0;
}

// load must be given the same otherSchedule, or it may look up the course in another row.
void formCard::save(imageWriter& out, int otherSchedule) const {
    saveImage(out);
    const raceDetails blank;
    const raceDetails& race = pRaceDetails ? *pRaceDetails : blank;
    race.save(out);
    const int n = std::clamp(race.runners, 0, maxRunners);
    // Writes all horse ids first and then all jockey ids, each as a full set of runnerSlots
    // values, because load reads two arrays of fixed size. Unused slots hold 0. A runner without
    // its pointer is reported and also stored as 0, and saving goes on.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < runnerSlots; ++i) {
            int value = 0;
            if (i >= 1 && i <= n) {
                if (pass == 0 && race.pHorseRef[i] != nullptr) {
                    value = race.pHorseRef[i]->id;
                } else if (pass == 1 && race.pJockeyRef[i] != nullptr) {
                    value = race.pJockeyRef[i]->id;
                } else {
                    reportNullException(i, pass == 0
                                               ? "gFormBook::saveCard::pRaceDetails->pHorseRef[X]"
                                               : "gFormBook::saveCard::pRaceDetails->pJockeyRef[X]");
                }
            }
            out.putI32(value);
        }
    }
    out.putI32(pCourse != nullptr ? pCourse->id() : 0);
    const int row = formCardCourseRow(schedule, otherSchedule);
    const int id = pCourse != nullptr ? pCourse->id() : 0;
    // An id of 0 or one beyond the table gives no venue, and the layout flag is then written as 0.
    const course* venue =
        id >= 1 && id <= gameWorld::lastCourse ? theWorld.courses[row][id] : nullptr;
    out.putU8(venue != nullptr && venue->isLinkedLayout(pCourse) ? 1 : 0);
}

// Everything is read from the stream before this card is changed, so a short or refused block
// leaves it whole.
bool formCard::load(imageReader& in, int otherSchedule) {
    formCard c;
    if (!c.loadImage(in)) return false;
    auto race = std::make_unique<raceDetails>();
    if (!race->load(in)) return false;
    std::int32_t horseIds[runnerSlots] = {};
    std::int32_t jockeyIdsRead[runnerSlots] = {};
    getInts(in, horseIds, runnerSlots);
    getInts(in, jockeyIdsRead, runnerSlots);
    std::int32_t courseId = 0;
    std::uint8_t layout = 0;
    in.getI32(courseId);
    in.getU8(layout);
    if (in.failed()) return false;
    for (int i = 1; i <= race->runners && i < runnerSlots; ++i) {
        // An id outside the table is skipped and does not fail the load, so users of the card must
        // expect a runner without a horse or jockey.
        if (horseIds[i] > 0 && horseIds[i] <= gameWorld::lastHorse)
            race->pHorseRef[i] = theWorld.horses[horseIds[i]];
        if (jockeyIdsRead[i] > 0 && jockeyIdsRead[i] <= gameWorld::lastJockey)
            race->pJockeyRef[i] = theWorld.jockeys[jockeyIdsRead[i]];
    }
    const int row = formCardCourseRow(c.schedule, otherSchedule);
    course* venue = courseId >= 1 && courseId <= gameWorld::lastCourse
                        ? theWorld.courses[row][courseId]
                        : nullptr;
    // Brings the checked values into this card by way of a second image, since loadImage is what
    // copies the plain fields. The race and course are attached afterwards.
    imageWriter image;
    c.saveImage(image);
    imageReader copy(image.data());
    loadImage(copy);
    pRaceDetails = std::move(race);
    pCourse = venue != nullptr ? venue->getLayout(layout) : nullptr;
    return true;
}

// Sorts by falling finish total, then moves runners that did not finish behind the others. Both
// passes swap only on a strict difference, so equals keep their order. Totals of 50, 70 and 60
// give 2, 3, 1; if runner 2 did not finish, the second pass makes it 3, 1, 2. Entries of order
// outside 1 to n are not written.
void rankRunners(const std::int32_t* finishTotals, const std::uint8_t* dnf, int n,
                 std::int32_t* order) {
    n = std::clamp(n, 0, maxRunners);
    for (int k = 1; k <= n; ++k) order[k] = k;
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int k = 1; k < n; ++k) {
            if (finishTotals[order[k]] < finishTotals[order[k + 1]]) {
                std::swap(order[k], order[k + 1]);
                swapped = true;
            }
        }
    }
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int k = 1; k < n; ++k) {
            if (dnf[order[k]] != 0 && dnf[order[k + 1]] == 0) {
                std::swap(order[k], order[k + 1]);
                swapped = true;
            }
        }
    }
}

void formCard::fillFromRace(const raceReplayRecord& record, const raceDetails& race,
                            course* layout, int raceGoing, int number, const std::uint8_t* dnf) {
    pCourse = layout;
    schedule = static_cast<std::uint8_t>(theWorld.schedule);
    pRaceDetails = std::make_unique<raceDetails>(race);
    copyArray(runnerCommentIds, record.runnerCommentIds);
    winnerTimeMs = record.winnerTimeMs;
    going = raceGoing;
    raceNumber = static_cast<std::uint8_t>(number);
    // Selects which of the two official ratings is kept; a card without a layout takes the flat
    // one.
    const int d = layout != nullptr && layout->kind() != 0 ? 1 : 0;
    const int n = std::clamp(race.runners, 0, maxRunners);
    for (int i = 1; i <= n; ++i) {
        finishTotals[i] = record.finishTotals[i];
        didNotFinish[i] = dnf != nullptr && dnf[i] != 0 ? 1 : 0;
        for (int k = 0; k < sectionalPoints; ++k) {
            sectionalPosition[i][k] = record.sectionalPosition[i][k];
            sectionalBehind[i][k] = record.sectionalBehind[i][k];
            sectionalTime[i][k] = record.sectionalTime[i][k];
        }
        // Copies the values as they stand now, so the card still shows them after the horse has
        // changed. A runner without a horse keeps whatever its slots held before.
        if (const gc::horse* h = race.pHorseRef[i]) {
            ratings[i] = h->officialRating[d];
            nameRefs[i] = h->nameRef;
            ages[i] = static_cast<std::uint8_t>(h->age);
            nationalities[i] = static_cast<std::uint8_t>(h->nationality);
            sexes[i] = static_cast<std::uint8_t>(h->sex);
            colourings[i] = h->colouring;
            trainerIds[i] = h->pTrainer != nullptr ? h->pTrainer->id : 0;
            // Only the low byte is kept: a serial of 300 is stored as 44.
            serials[i] = static_cast<std::uint8_t>(h->serial & 0xff);
            equipment[i] = static_cast<std::uint8_t>(h->equipment());
        }
        if (const gc::jockey* j = race.pJockeyRef[i]) jockeyIds[i] = j->id;
    }
    // Has to follow the loop, because the ranking reads the totals and the didNotFinish flags set
    // there.
    rankRunners(finishTotals, didNotFinish, n, finishOrder);
    hasDetailFile = 0;
}
