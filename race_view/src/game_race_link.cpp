/*
 * Hands the game's race data to the race view as one flat record and passes the view's calls on to
 * the game. shownRace picks the current race of the day or the gallop trial, importedRace a
 * recorded one, and both build the record through fillRace. They also leave behind the course
 * view, the shown card and the source of the placings, which the traffic set-up, the kit
 * write-back and placing read later, so one of the two must succeed before those calls.
 */
#include "race_view/game_race_link.h"

#include <algorithm>

#include "game_interface/horse_views.h"
#include "game_interface/form_views.h"
#include "game_interface/trainer_views.h"
#include "race_view/race_view.h"

bool gameRaceLink::shownRace(raceViewRace& race) {
    // Cleared first, so a failed lookup leaves no earlier race's card behind for later calls.
    imported = nullptr;
    shownCard = nullptr;
    table = gallop != nullptr && g.isGallopTrial() ? gallop : &today;
    g.getCurrentRace(meeting, raceNumber);
    // Meetings and races count from 1; both numbers are checked before they index the table.
    if (meeting < 1 || meeting > table->meetingCount || raceNumber < 1 ||
        raceNumber > table->meetings[meeting].raceCount)
        return false;
    meetingView& m = table->meetings[meeting];
    raceCardView& card = m.races[raceNumber];
    // A card with a nonzero layout takes the meeting's linked going, both value and text, in place
    // of its main one.
    const bool linked = card.layout != 0;
    if (!fillRace(race, card, m.courseId, linked ? m.linkedGoing : m.going,
                  linked ? m.linkedGoingText : m.goingText, region, false))
        return false;
    // Has to follow fillRace, which resets the record and sets the flag from this card alone; here
    // a showcase race anywhere on the meeting's card turns it on.
    for (int r = 1; r <= m.raceCount; ++r)
        race.featureMeeting = race.featureMeeting || m.races[r].showcaseNumber != 0;
    shownCard = &card;
    return true;
}

bool gameRaceLink::importedRace(raceViewRace& race, formCardView& view, bool otherRegion) {
    imported = nullptr;
    shownCard = nullptr;
    // With no meeting number, placing cannot fall back on the day's table if the import fails.
    meeting = raceNumber = 0;
    if (!fillRace(race, view.card, view.courseId, view.going, view.goingText, view.region,
                  otherRegion))
        return false;
    imported = &view;
    shownCard = &view.card;
    return true;
}

bool gameRaceLink::fillRace(raceViewRace& race, const raceCardView& card, int courseId, int going,
                            const char* goingText, int raceRegion, bool otherRegion) {
    // The course view is filled before the record is reset, so a course that cannot be read leaves
    // the caller's record as it was. It stays in the member because initRaceTraffic passes its
    // address on.
    if (!g.getCourseView(course, courseId, card.layout, raceRegion, otherRegion)) return false;
    race = raceViewRace{};
    race.runners = std::clamp(card.runners, 0, maxRunners);
    race.furlongs = card.distance;
    race.raceType = card.raceType;
    race.showcaseNumber = card.showcaseNumber;
    if (card.showcaseNumber != 0) {
        // The game's texts are tested for null here and below, since a std::string cannot be built
        // from a null pointer.
        const char* name = g.getShowcaseRaceName(card.showcaseNumber);
        race.showcaseName = name ? name : "";
        const char* year = g.getYearText();
        race.yearText = year ? year : "";
    }
    race.featureMeeting = card.showcaseNumber != 0;
    race.courseId = courseId;
    race.courseKind = course.kind;
    race.direction = course.direction;
    race.minDistance = course.shortestDistance;
    race.maxDistance = course.longestDistance;
    race.routeLimitFurlongs = course.digit;  // the runtime's routeLimitFurlongs
    race.noTrees = course.noTrees != 0;
    race.noStands = course.noStands != 0;
    race.courseName = course.name ? course.name : "";
    race.region = raceRegion;
    race.layout = card.layout;
    race.goingValue = going;
    // The comma is part of the text, so it can follow the distance directly, as in "1m, Good";
    // without a going text nothing is added.
    race.goingText = goingText ? std::string(", ") + goingText : "";
    const char* distance = g.getDistanceText(card.distance);
    race.distanceText = distance ? distance : "";
    // Whole miles come padded for the tables' columns: "1m  , Good" reads wrong.
    while (!race.distanceText.empty() && race.distanceText.back() == ' ')
        race.distanceText.pop_back();
    race.drawText = card.drawBiasText;
    race.metric = metric;
    for (int i = 1; i <= race.runners; ++i) {
        raceViewRunner& r = race.runner[i];
        r.stall = card.draw[i];
        const char* name = g.getHorseName(card.horseId[i]);
        r.name = name ? name : "";
        horseView h;
        // If the horse or its trainer cannot be read, the runner keeps the record's defaults, coat
        // 0 and silks 1.
        if (g.getHorseView(h, card.horseId[i], nullptr, true)) {
            r.coat = h.colouring;
            trainerView t;
            // Brings the trainer's number into 1..10: 9 gives 10, 10 gives 1 and 13 gives 4.
            if (g.getTrainerView(t, h.trainerRef)) r.silks = t.silks % 10 + 1;
        }
        r.priceText = card.priceText[i];
        r.priceValue = static_cast<int>(card.priceValue[i]);
        r.favourite = card.favourite[i] != 0;
    }
    // A card without runners fails here, after the record has already been overwritten.
    return race.runners > 0;
}

void gameRaceLink::initRaceTraffic(int trackTop, int screenWidth, int trackBottom, int stallWidth,
                                   int stallHeight, int startX, raceStepTable* steps,
                                   raceRunState* state, int captureOption) {
    g.initRaceTraffic(trackTop, screenWidth, trackBottom, stallWidth, stallHeight, startX, steps,
                      shownCard, state, &course,
                      static_cast<std::uint8_t>(captureOption));
}

void gameRaceLink::planRaceSegment(int cameraX, int bendWithin3, int onBend, int bendNext,
                                   int straightAhead, int straightLength, int obstacle,
                                   int nextHasFence, int obstacleKind, int nextSign, int fenceKind,
                                   int waypoint, int straightToFinish) {
    // The flags travel as single bytes, keeping only the low 8 bits; the lengths, kinds and
    // waypoint go through as full ints.
    auto b = [](int v) { return static_cast<std::uint8_t>(v); };
    g.planRaceSegment(cameraX, b(bendWithin3), b(onBend), b(bendNext), b(straightAhead),
                      straightLength, b(obstacle), b(nextHasFence), obstacleKind, nextSign,
                      fenceKind, waypoint, b(straightToFinish));
}

void gameRaceLink::setFinishLineValues(const int* lineOffsets, const int* lineFrames) {
    // Works on local copies, so the caller's arrays stay unchanged; both must hold at least 31
    // entries, indexes 0 to 30.
    int offsets[31] = {}, frames[31] = {};
    std::copy(lineOffsets, lineOffsets + 31, offsets);
    std::copy(lineFrames, lineFrames + 31, frames);
    g.setFinishLineValues(offsets, frames);
}

int gameRaceLink::riddenRunner(const raceStepTable& steps) {
    // Starts at 1 because 0 is the answer for no ridden runner; if several are flagged, the lowest
    // number wins.
    for (int i = 1; i < runnerSlots; ++i)
        if (steps.manualRide[i] != 0) return i;
    return 0;
}

int gameRaceLink::placing(int place) {
    if (place < 1 || place > 3) return 0;
    // An imported race answers from its own recorded order; with two runners, place 3 gives 0.
    if (imported) return place <= imported->card.runners ? imported->finishOrder[place] : 0;
    if (meeting < 1) return 0;
    return table->meetings[meeting].placings[raceNumber][place];
}

int gameRaceLink::writeBackKitHorses(const char (*paths)[260]) {
    // The leading :: reaches the free function, which this method's own name would otherwise hide.
    return shownCard ? ::writeBackKitHorses(g, *shownCard, paths) : 0;
}

std::string gameRaceLink::raceTimeText(int ms) {
    const char* text = g.getRaceTimeText(ms);
    return text ? text : "";
}
