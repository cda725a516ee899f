/*
 * Moves play between today's meetings and the world from one day to the next. chooseNextMeeting
 * keeps the meetings in step race by race, closeDayIfFinished runs the daily update of horses,
 * trainers, jockeys and stables when no meeting has races left, and advanceDay drops the old day
 * from the programme and moves the date on. Closing and advancing are separate calls, and the
 * update reads the date that advanceDay then changes. The announced leaders are the one state kept
 * here between calls.
 */
#include "season/day_cycle.h"

#include <algorithm>

#include "season/name_store.h"
#include "util/random.h"
#include "world/bookmaker.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/news_list.h"
#include "world/programme_day.h"
#include "world/racing_rules.h"
#include "world/stable.h"
#include "world/stallion_list.h"
#include "world/trainer.h"

namespace {

// The leaders last announced, so that each change makes the news once.
struct announcedLeaders {
    int horse = 0;
    int trainer = 0;
    int jockey[2] = {};
};

// Outlives a world, so resetAnnouncedLeaders has to run for a new game; otherwise a leader with
// the same number as the last one would get no news.
announcedLeaders announced;

meeting* todaysMeeting(int n) {
    return theWorld.pToday != nullptr ? theWorld.pToday->getMeeting(n) : nullptr;
}

int todaysMeetingCount() {
    return theWorld.pToday != nullptr ? theWorld.pToday->meetingCount : 0;
}

bool hasRacesLeft(const meeting* m) { return m != nullptr && m->nextRace <= m->raceCount; }

gc::trainer* trainerAt(int n) {
    if (n < 1 || static_cast<std::size_t>(n) >= theWorld.trainers.size()) return nullptr;
    return theWorld.trainers[static_cast<std::size_t>(n)];
}

}  // namespace

// True means a meeting behind the others was picked: with next races 3, 2 and 3, meeting 2 is
// chosen. When none is picked, meeting 1 is taken if it has races left, switchFromFinishedMeeting
// moves off a finished one, and the generator is reseeded.
bool chooseNextMeeting() {
    if (theWorld.pBookmaker != nullptr) theWorld.pBookmaker->dropPastBets(theWorld.today);
    const int meetings = todaysMeetingCount();
    int highest = 0;
    for (int n = 1; n <= meetings; ++n) {
        if (const meeting* m = todaysMeeting(n)) highest = std::max(highest, m->nextRace);
    }
    for (int n = 1; n <= meetings; ++n) {
        const meeting* m = todaysMeeting(n);
        if (m != nullptr && m->nextRace < highest && m->nextRace < m->raceCount) {
            racingRules::setCurrentMeeting(n);
            return true;
        }
    }
    if (hasRacesLeft(todaysMeeting(1))) racingRules::setCurrentMeeting(1);
    switchFromFinishedMeeting();
    seedRandom();
    return false;
}

void switchFromFinishedMeeting() {
    const int meetings = todaysMeetingCount();
    if (meetings < 2) return;
    if (hasRacesLeft(todaysMeeting(theWorld.currentMeeting))) return;
    int best = 0;
    for (int n = 1; n <= meetings; ++n) {
        const meeting* m = todaysMeeting(n);
        if (n == theWorld.currentMeeting || !hasRacesLeft(m)) continue;
        // The meeting least far on wins and ties go to the lower number.
        if (best == 0 || m->nextRace < todaysMeeting(best)->nextRace) best = n;
    }
    if (best != 0) racingRules::setCurrentMeeting(best);
}

bool closeDayIfFinished() {
    // A day without meetings passes this loop at once and is closed too. Nothing records that the
    // update ran, so a second call repeats it.
    for (int n = 1; n <= todaysMeetingCount(); ++n) {
        if (hasRacesLeft(todaysMeeting(n))) return false;
    }
    dailyWorldUpdate();
    return true;
}

void dailyWorldUpdate() {
    const int weekday = racingRules::weekday();
    const int today = theWorld.today;
    for (int n = 1; n <= gameWorld::lastHorse; ++n) {
        if (gc::horse* h = theWorld.horses[static_cast<std::size_t>(n)]) h->dailyUpdate(today);
    }
    for (int p = 1; p <= theWorld.playerCount; ++p) {
        gc::trainer* t = trainerAt(gameWorld::computerTrainers + p);
        if (t == nullptr) continue;
        for (int k = 1; gc::horse* h = t->studHorse(k); ++k) h->dailyUpdate(today);
    }
    for (int n = 1; n <= theStallionList.count; ++n) {
        if (gc::horse* h = theStallionList.getHorse(n)) h->dailyUpdate(today);
    }
    if (weekday == 0) {
        for (int n = 1; n <= racingRules::lastTrainerIndex(); ++n) {
            gc::trainer* t = trainerAt(n);
            if (t != nullptr && !t->isForeign()) t->payWeeklyCosts();
        }
    }
    for (int n = 1; n <= gameWorld::lastJockey; ++n) {
        if (gc::jockey* j = theWorld.jockeys[static_cast<std::size_t>(n)]) j->advanceJockeyDay();
    }
    const int yards = gameWorld::computerTrainers + theWorld.playerCount;
    for (int n = 1; n <= yards; ++n) {
        if (gc::trainer* t = trainerAt(n)) t->dailyUpdate();
    }
    // One day in thirty on average a yard is drawn to fall ill; the second draw happens only then,
    // which matters to a seeded sequence.
    const int ill = randomInt(30) == 0 ? 1 + randomInt(yards) : 0;
    for (int n = 1; n <= yards && n < gameWorld::stableSlots; ++n) {
        stable* s = theWorld.stables[static_cast<std::size_t>(n)];
        if (s == nullptr) continue;
        // Ticking comes before starting, so a new illness is not ticked on its first day.
        s->tickIllness();
        if (n == ill) {
            s->startIllness();
            theNewsList.addStableEventNews(*s);
        }
    }
}

void advanceDay() {
    theWorld.programme.dropOldestDay();
    theWorld.today += 1;
    // Until this is set again the helpers above see a day with no meetings.
    theWorld.pToday = nullptr;
    theNewsList.purgeOldNews();
    announceLeaders();
    theWorld.currentMeeting = 0;
}

void announceLeaders() {
    const int h = racingRules::leadingHorse(true);
    // The number is remembered only when the news was added. A gap with no leader (0) does not
    // clear it, so the same leader coming back makes no second item.
    if (h != 0 && h != announced.horse && theWorld.horses[static_cast<std::size_t>(h)]) {
        theNewsList.addFeatureNews(*theWorld.horses[static_cast<std::size_t>(h)], 8, 0);
        announced.horse = h;
    }
    const int t = racingRules::leadingTrainer(0, true);
    if (t != 0 && t != announced.trainer && trainerAt(t) != nullptr) {
        theNewsList.addFeatureNews(*trainerAt(t), 7, 0);
        announced.trainer = t;
    }
    for (int d = 0; d < 2; ++d) {
        const int j = racingRules::leadingJockey(d, true);
        if (j != 0 && j != announced.jockey[d] && theWorld.jockeys[static_cast<std::size_t>(j)]) {
            theNewsList.addFeatureNews(*theWorld.jockeys[static_cast<std::size_t>(j)], 6, d);
            announced.jockey[d] = j;
        }
    }
}

void resetAnnouncedLeaders() { announced = announcedLeaders{}; }

bool setStoredName(int n, const char* text) { return theNameStore.setName(n, text); }
