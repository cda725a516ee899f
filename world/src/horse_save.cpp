// A horse's save block: the lifeForm block, then the attribute, entry,
// class-record, statistics, bookkeeping, record, snapshot and breeding groups,
// the optional pedigree, the trainer's id and the optional form-card list.
// Every group is written field by field at fixed offsets.

#include <cstring>

#include "util/random.h"
#include "util/binary_image.h"
#include "world/form_card_list.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/pedigree_list.h"
#include "field_io.h"
#include "horse_storage.h"
#include "world/trainer.h"

namespace gc {

namespace {

// These sizes count every byte the group functions emit, padding included. attributeChecksum
// relies on them, so a field added to either group must change its size here as well.
constexpr std::size_t attributeGroupSize = 104;
constexpr std::size_t bookkeepingGroupSize = 36;
// Ancestors stored inside ancestors: this game never writes any, so a file
// nesting deeper than this is not one of ours.
constexpr int deepestNesting = 4;
// Distance slots below 5 have no place in the file, so counts held there are not saved.
constexpr int firstStatsFurlong = 5;

// One template serves both directions: writeFields stores each member and readFields fills it, so
// saving and loading cannot drift apart. The order of the calls is the file layout, and a moved or
// inserted field shifts everything after it.
template <typename io, typename fields>
void attributeGroup(io& f, fields& h) {
    f(h.abilityMin);
    f(h.abilityMax);
    f(h.ability);
    f(h.speed);
    f(h.staminaBase);
    f(h.maturity);
    f(h.weight);
    f(h.idealWeight);
    f(h.reservedInt);
    f(h.development);
    f(h.runningStyle);
    f(h.goingPreference);
    f(h.allWeatherGoing);
    f(h.attitude);
    f(h.stallsSkill);
    f(h.stepTrait);
    f(h.favouriteCourse);
    f(h.quality);
    f(h.build);
    f(h.acceleration);
    f(h.commentTrait);
    f(h.paceTrait);
    f(h.distanceAptitude);
    f(h.peakStart);
    f(h.peakStrength);
    f(h.raceAmplifier);
    f(h.effortScale);
    f(h.injuryDays);
    f(h.developmentDays);
    f(h.developmentSpan);
    f(h.trainingLevel);
    f(h.trainingEmphasis);
    f(h.specialTraining);
    f(h.greenRuns);
    f(h.suitedEquipment);
    f(h.unruly);
    f(h.positionTrait);
    // Padding is part of the layout, so dropping it would misplace all the fields that follow.
    f.pad(1);
    f(h.energy);
    f(h.fitness);
    f(h.toughness);
    f(h.conditionLevel);
    f(h.temperament);
    f(h.trainingThreshold);
    f(h.preRaceValue);
    f(h.jumpingAbility);
    f(h.fallRisk);
    f(h.jumpingCap);
    f(h.jumpingTrait);
    f(h.jumpsRuns);
    f(h.willingness);
    f(h.sectionsRaced);
    f(h.sectionsWide);
    f(h.obstaclePreference);
    f(h.peakAge);
    f.pad(2);
}

template <typename io, typename fields>
void entryGroup(io& f, fields& h) {
    f(h.entryCount);
    f(h.entryRace);
    f(h.entryMeeting);
    f.pad(3);
    for (auto& d : h.entryDay) f(d);
}

// The fourteen class records in their stored order.
template <typename io, typename fields>
void classRecordGroup(io& f, fields& h) {
    auto record = [&f](auto& r) {
        f(r.runs);
        f(r.wins);
        f(r.places);
    };
    // Whole rows are stored, slot 0 included: two codes of four levels make eight records, and the
    // three pairs below bring the total to fourteen.
    for (int d = 0; d < 2; ++d) {
        for (auto& r : h.groupRecord[d]) record(r);
    }
    for (auto* list : {h.listedRecord, h.showcaseRecord, h.showcaseHandicapRecord}) {
        record(list[0]);
        record(list[1]);
    }
}

template <typename io, typename fields>
void statisticsGroup(io& f, fields& h) {
    f(h.maidenFlags[0]);
    f(h.maidenFlags[1]);
    // Slot 0 of the course and going tables is unused and not stored, so both loops start at 1.
    for (int c = 1; c < horseCourseSlots; ++c) {
        f(h.courseWins[c][0]);
        f(h.courseWins[c][1]);
    }
    for (int g = 1; g <= 8; ++g) f(h.goingWins[g]);
    f.pad(2);
    auto counts = [&f](auto& c) {
        f(c.won);
        f(c.placed);
        f(c.unplaced);
    };
    for (int d = firstStatsFurlong; d < horseDistanceSlots; ++d) counts(h.distanceStats[d]);
    for (auto& k : h.goingStats) counts(k);
}

template <typename io, typename fields>
void bookkeepingGroup(io& f, fields& h) {
    f(h.serial);
    f(h.lastRaceDay);
    f(h.sex);
    f(h.intensityTotal);
    f(h.lastDayStep);
    f(h.seedOffset);
    f(h.runFlag);
    f.pad(2);
    f(h.emphasisBalance);
    f(h.specialProgress);
    f(h.homeSchedule);
    f.pad(3);
}

// The record group after its two form-figure strings.
template <typename io, typename fields>
void recordGroupTail(io& f, fields& h) {
    // The two strings before this take 9 + 9 = 18 bytes, and the padding brings them to 20.
    f.pad(2);
    // Each array holds a flat and a jumps value, written side by side. The list needs one common
    // element type, so an array of another type has to be written separately.
    for (auto* pair : {h.officialRating, h.ratingAtBigWin, h.daysSinceRun, h.daysSinceWin,
                       h.earnings, h.earningsAll, h.wins, h.winsAll, h.runs, h.runsAll}) {
        f(pair[0]);
        f(pair[1]);
    }
    f(h.colouring);
    f.pad(3);
    f(h.nameRef);
    f(h.stockNumber);
    f(h.flatOnly);
    f.pad(3);
}

template <typename io, typename snapshot>
void snapshotGroup(io& f, snapshot& s) {
    f(s.abilityMin);
    f(s.abilityMax);
    f(s.ability);
    f(s.speed);
    f(s.staminaBase);
    f(s.distanceAptitude);
    f(s.acceleration);
    f(s.developmentSpan);
    f(s.jumpingAbility);
    f(s.jumpingCap);
    f(s.fallRisk);
    f(s.willingness);
    f(s.stallsSkill);
    f.pad(3);
}

template <typename io, typename fields>
void breedingGroup(io& f, fields& h) {
    f(h.breedFlatDistance);
    f(h.breedJumpsDistance);
    f(h.breedClass);
    f(h.breedGoing);
    f(h.mateRef);
    f(h.breedingCountdown);
    f(h.inFoal);
    f(h.matingPlayer);
    f.pad(1);
}

// Writes all nine bytes whatever the length of the string. With trim set the latest figure is left
// out, so "121" is stored as "12"; this happens on a copy, and the horse keeps its full form.
void putFigures(imageWriter& out, const char (&figures)[9], bool trim) {
    char copy[9] = {};
    std::memcpy(copy, figures, sizeof copy);
    copy[8] = 0;
    const std::size_t length = std::strlen(copy);
    if (trim && length > 0) copy[length - 1] = 0;
    out.putBytes(copy, sizeof copy);
}

void getFigures(imageReader& in, char (&figures)[9]) {
    in.getBytes(figures, sizeof figures);
    // The last byte is forced to zero because the form methods use strlen, which would run past
    // the array if the file held no terminator.
    figures[8] = 0;
}

std::int32_t signedByteSum(const std::vector<std::uint8_t>& bytes, std::size_t count) {
    std::int32_t sum = 0;
    for (std::size_t i = 0; i < count && i < bytes.size(); ++i) {
        // Bytes are added as signed values, so 255 counts as -1.
        sum += static_cast<std::int8_t>(bytes[i]);
    }
    return sum;
}

}  // namespace

std::unique_ptr<horse> scratchHorse() {
    // Constructing a horse may draw random numbers. Putting the state back means that loading a
    // game leaves the random sequence where it was.
    const std::uint32_t state = randomState();
    auto h = std::make_unique<horse>(0, 0, 0);
    setRandomState(state);
    return h;
}

// Writes the groups in exactly the order readBlock takes them. The optional pedigree and form
// cards each follow a flag that says whether they are present.
void horse::saveHorse(imageWriter& out, bool trimFigures) const {
    saveLifeForm(out);
    writeFields f{out};
    const horseFields& h = *this;
    attributeGroup(f, h);
    entryGroup(f, h);
    classRecordGroup(f, h);
    statisticsGroup(f, h);
    bookkeepingGroup(f, h);
    out.putZeros(4);  // the trainer travels by id after the pedigree
    putFigures(out, formFiguresFlat, trimFigures);
    putFigures(out, formFiguresJumps, trimFigures);
    recordGroupTail(f, h);
    snapshotGroup(f, attributesAtBirth);
    breedingGroup(f, h);
    out.putU8(pPedigree ? 1 : 0);
    if (pPedigree) pPedigree->save(out);
    // Id 0 stands for no trainer, as the pointer itself would mean nothing in a file.
    const std::int32_t trainerId = pTrainer != nullptr ? pTrainer->id : 0;
    out.putI32(trainerId);
    out.putI32(pFormCards ? 1 : 0);
    if (pFormCards) pFormCards->save(out);
}

// Fills this horse from the file and returns false at the first problem it tests for. By then some
// fields are already overwritten, which is why loadHorse reads into a scratch horse.
bool horse::readBlock(imageReader& in, int nesting, bool anyTrainer) {
    if (!loadLifeForm(in)) return false;
    readFields f{in};
    horseFields& h = *this;
    attributeGroup(f, h);
    entryGroup(f, h);
    classRecordGroup(f, h);
    statisticsGroup(f, h);
    bookkeepingGroup(f, h);
    in.skip(4);
    getFigures(in, formFiguresFlat);
    getFigures(in, formFiguresJumps);
    recordGroupTail(f, h);
    snapshotGroup(f, attributesAtBirth);
    breedingGroup(f, h);
    std::uint8_t pedigreeFlag = 0;
    // The groups above are read without testing each field; in.failed() catches an earlier failure
    // here, before any value is relied on.
    if (!in.getU8(pedigreeFlag) || in.failed()) return false;
    // The count comes from the file and must fit the entry arrays before other code uses it as a
    // limit.
    if (entryCount > maxEntries) return false;
    releasePedigree();
    if (pedigreeFlag == 1) {
        // Each ancestor's block is read one level deeper, so this test ends the recursion. Levels
        // 0 to 3 may carry a pedigree, and one at level 4 makes the load fail.
        if (nesting >= deepestNesting) return false;
        auto list = std::make_unique<pedigreeList>();
        if (!list->load(in, nesting + 1)) return false;
        pPedigree = std::move(list);
    }
    std::int32_t trainerId = 0;
    std::int32_t formCardFlag = 0;
    if (!in.getI32(trainerId)) return false;
    // The id is used as an index, so it must lie below the size of the trainer list. With
    // anyTrainer set an unknown id becomes 0 instead of failing the load.
    if (trainerId < 0 ||
        (trainerId > 0 && static_cast<std::size_t>(trainerId) >= theWorld.trainers.size())) {
        if (!anyTrainer) return false;
        trainerId = 0;
    }
    // The trainers must already be in the world when horses are read. Id 0 takes the first slot of
    // the list, and an empty list gives null.
    pTrainer = theWorld.trainers.empty() ? nullptr : theWorld.trainers[trainerId];
    if (!in.getI32(formCardFlag)) return false;
    releaseFormCards();
    if (formCardFlag != 0) {
        auto list = std::make_unique<formCardList>();
        if (!list->load(in)) return false;
        pFormCards = std::move(list);
    }
    return true;
}

// Takes over a fully read horse. The pedigree and form cards are moved, not copied, so scratch no
// longer owns them afterwards.
void horse::takeFrom(horse& scratch) {
    copyValues(scratch);
    lifeForm::copyFrom(scratch);
    pPedigree = std::move(scratch.pPedigree);
    pFormCards = std::move(scratch.pFormCards);
}

bool horse::loadHorse(imageReader& in) {
    auto scratch = scratchHorse();
    // On failure the scratch horse is dropped and this one stays exactly as it was.
    if (!scratch->readBlock(in, 0)) return false;
    takeFrom(*scratch);
    return true;
}

// Serialises the two groups again through the same functions that save them and sums their bytes.
// The last byte of each, which is padding, is left out, so 103 and 35 bytes count.
std::int32_t horse::attributeChecksum() const {
    imageWriter attributes;
    writeFields toAttributes{attributes};
    attributeGroup(toAttributes, static_cast<const horseFields&>(*this));
    imageWriter bookkeeping;
    writeFields toBookkeeping{bookkeeping};
    bookkeepingGroup(toBookkeeping, static_cast<const horseFields&>(*this));
    return signedByteSum(attributes.data(), attributeGroupSize - 1) +
           signedByteSum(bookkeeping.data(), bookkeepingGroupSize - 1);
}

std::uint8_t horse::checkByte(std::int32_t ownerLength) const {
    // Unsigned addition lets a negative checksum wrap in a defined way, and the low byte is kept:
    // -10 with an owner length of 6 gives 252.
    return static_cast<std::uint8_t>(
        static_cast<std::uint32_t>(attributeChecksum()) + static_cast<std::uint32_t>(ownerLength));
}

}  // namespace gc
