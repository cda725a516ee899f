/*
 * Takes the race card handed to setCurrentRace and fills theRace with the figures the runners
 * start from, drawn at random around their tactic, horse, rider and distance. prepareRace clears
 * the state, has selectRace check and copy the card, and stops if the card was refused, which
 * shows as a null pRaceDetails. Tactics are settled before the other draws because starts, gap
 * tolerances and pace depend on them. planRunners comes after the draws and works on the filled
 * state.
 */
#include <cstring>

#include "race/race_debug_log.h"
#include "race/race_engine.h"
#include "race/race_entrant.h"
#include "race/race_rules.h"
#include "race/race_runtime.h"
#include "util/random.h"

raceState theRace;
int viewWidth = 0;

namespace {

// Borrowed, not owned: the card must stay alive while theRace points to it, and settleTactics
// writes into it.
raceCard* currentRace = nullptr;

int rnd(int n) {
    return randomInt(n);
}

// The float is widened before the product is cut, so its rounding error can show: 0.9f is slightly
// below 0.9, and 10 times it gives 8, not 9.
int truncTimes(int value, float factor) {
    return static_cast<int>(value * double(factor));
}

// Leaves a tactic in the card for each runner. An unset tactic, or a 9 outside manual mode, is
// replaced by the entrant's own choice; a player's runner may still depart from its order through
// chooseTactic.
void settleTactics(std::uint8_t orderedTactic) {
    raceState& r = theRace;
    raceCard& race = *r.pRaceDetails;
    for (int i = 1; i <= r.runners; ++i) {
        raceEntrant& e = entrantOf(i);
        int t = race.tactic[i];
        if (t == 0 || (t == 9 && r.manualMode == 0)) {
            int order = e.chooseRidingTactic(e.horse.runningStyle, race.raceType, race.prize);
            t = e.chooseTactic(order, r.furlongs, r.raceDiscipline);
        }
        r.manualRunnerFlags[i] = 0;
        if (t == 9 && r.manualMode != 0) {
            // A nonzero flag lets prepareRace put the 9 back into the card after planning. Until
            // then the runner needs an ordinary tactic from 3 to 7; with no ordered tactic the 9
            // itself is brought down to 7.
            r.manualRunnerFlags[i] = e.trainer.referenceNumber - 140;
            if (orderedTactic != 0) t = orderedTactic;
            if (t < 3) t = 3;
            if (t > 7) t = 7;
        } else if (r.playerRunner[i]) {
            int chosen = e.chooseTactic(t, r.furlongs, r.raceDiscipline);
            if (rnd(10) == 0 && chosen != t) r.runnerPreferences[i].anyOrder = 0;
            t = chosen;
        }
        race.tactic[i] = static_cast<std::uint8_t>(t);
    }
}

void drawStarts() {
    raceState& r = theRace;
    for (int i = 1; i <= r.runners; ++i) {
        r.horseRunValue[i] = entrantOf(i).horse.preRaceValue;
        // This small value has to be set before the switch, because earlyPace overwrites it for
        // the runners it is called for.
        if (rnd(3) == 0) r.earlySpeedByte[i] = static_cast<std::uint8_t>(10 + rnd(15));
        switch (runnerTactic(i)) {
            case 1:
            case 2:
                if (rnd(3) != 0) {
                    if (rnd(2) != 0) {
                        // The slow-start flag goes with the full earlyPace value; the other branch
                        // gives half of it and no flag.
                        r.slowStartFlag[i] = 1;
                        earlyPace(i, 0);
                    } else {
                        earlyPace(i, 1);
                    }
                }
                break;
            case 3:
                if (rnd(6) != 0) earlyPace(i, rnd(2) == 0 ? 1 : 0);
                break;
            case 4:
                if (rnd(4) != 0) earlyPace(i, rnd(6) != 0 ? 1 : 0);
                break;
            case 5:
                if (rnd(4) == 0) earlyPace(i, 1);
                break;
            default:
                break;
        }
    }
}

void drawHardLimitsAndMoves() {
    raceState& r = theRace;
    const int d = r.furlongs;
    // The + 1 keeps the argument of the draw above zero in races under 5 furlongs.
    for (int i = 1; i <= r.runners; ++i) r.hardEffortLimit[i] = d + 10 + rnd(d / 5 + 1);
    for (int i = 1; i <= r.runners; ++i) {
        const int len = entrantOf(i).jockey.tactical / 3;
        int b = d + rnd(len);
        if ((rnd(3) != 0 && d <= 7) || rnd(3) == 0) b = 6 + rnd(8);
        // A move is planned only if both draws come up zero. Up to 6 furlongs its effort can be 4
        // instead of 3, at 7 that depends on a further draw, and beyond that it is 3.
        if (rnd(len + 1) == 0 && rnd(8) == 0) {
            int effort = 3;
            if (!(d > 6 + rnd(2))) effort = rnd(5) == 0 ? 4 : 3;
            r.plannedMove[i] = {b, effort};
        }
    }
}

void checkInjuries() {
    raceState& r = theRace;
    const int d = r.furlongs;
    for (int i = 1; i <= r.runners; ++i) {
        raceEntrant& e = entrantOf(i);
        const int days = e.checkInjury(d, 0, r.raceDiscipline);
        r.preRaceInjury[i] = days;
        if (days > 0 && (d > 12 || rnd(14) > d)) {
            // raceSteps is four times the distance, so at 16 furlongs a draw of 10 gives step 46.
            // A draw of 14 would give 58, past the limit of 56, and the step is drawn again from
            // 56 downwards.
            int step = d + 3 * rnd(r.raceSteps / 4);
            if (step >= r.raceSteps - 8) step = r.raceSteps - 8 - rnd(6);
            r.breakdownStep[i] = step;
        }
        // The news is added for an injured runner even if no breakdown step was set.
        if (days > 0) e.addInjuryNews();
    }
}

void drawLateRuns() {
    raceState& r = theRace;
    const int d = r.furlongs;
    const int b = d < 8 ? 2 : d < 12 ? 3 : d < 17 ? 5 : 6;
    for (int i = 1; i <= r.runners; ++i) {
        const int c = entrantOf(i).horse.attitude;
        int kind = 0;
        if (c == 1 && rnd(30) != 0) {
            kind = 2;
            if (rnd(2) != 0) kind = 1;
        } else if (c == 2 && rnd(5) != 0) {
            kind = 1;
            if (rnd(8) == 0) kind = 2;
        }
        // At 10 furlongs b is 3, so a draw of 4 puts the run at step 40 - 3 - 4 = 33. Without a
        // kind the entry keeps the zeros from prepareRace.
        if (kind != 0) r.lateRunPlan[i] = {kind, r.raceSteps - b - rnd(6)};
    }
}

// Weighs the excess over the best distance, shifted by raceAmplifier, against a bar that rises
// with the distance. At 12 furlongs with a best of 8 and an amplifier of 20, b is 4 + 2 = 6 and
// passes the bar of 5; with 10 it is 4 and does not.
bool overDistance(raceEntrant& e, int d, int discipline) {
    const int a = e.bestDistance(discipline);
    if (d - a < 1) return false;
    const int s = e.horse.raceAmplifier;
    int b = d - a + (a < 7 ? 1 : 0) - (d > 31 ? 1 : 0) - (d > 20 ? 1 : 0);
    b += d <= 13 ? (s - 10) / 5 : d <= 19 ? (s - 10) / 3 : (s - 10) / 2;
    return b >= (d - 5) / 3 + 3;
}

void drawRunnerFlags() {
    raceState& r = theRace;
    for (int i = 1; i <= r.runners; ++i) {
        raceEntrant& e = entrantOf(i);
        std::uint8_t flag = 0;
        if (e.horse.attitude == 5)
            flag = rnd(4) != 0;
        else if (e.horse.attitude == 4)
            flag = rnd(2) == 0;
        // Too long a distance sets the flag whatever the attitude draw gave.
        if (overDistance(e, r.furlongs, r.raceDiscipline)) flag = 1;
        r.overDistanceFlag[i] = flag;
        r.youngHorseFlag[i] = e.horse.greenRuns != 0;
        r.jockeyLapse[i] = rnd(e.jockey.tactical + 2) == 0;
    }
}

void drawGapTolerances() {
    raceState& r = theRace;
    const int d = r.furlongs;
    int largest = 0;
    for (int i = 1; i <= r.runners; ++i) {
        const int t = runnerTactic(i);
        // Tactic 3 with a draw of 1 gives 10 - 3 + 1 + 1 = 9. At 6 furlongs that is cut to 7, at
        // 16 it grows to 10, and from 9 to 11 it stays as it is.
        int g = 10 - t + rnd(2) + (t <= 3 ? 1 : 0);
        if (d <= 6)
            g = truncTimes(g, 0.8f);
        else if (d == 7)
            g = truncTimes(g, 0.9f);
        else if (d == 8)
            g = truncTimes(g, 0.95f);
        else if (d >= 12)
            g += (d - 5) / 8;
        if (entrantOf(i).jockey.isApprentice) g += rnd(4) - 2;
        r.gapTolerance[i] = g;
        if (i == 1 || g > largest) largest = g;
    }
    if (largest <= 3) {
        for (int i = 1; i <= r.runners; ++i)
            r.gapTolerance[i] = truncTimes(r.gapTolerance[i], 1.25f);
    }
}

void drawKickSteps() {
    raceState& r = theRace;
    const int d = r.furlongs;
    const int s = r.raceSteps;
    for (int i = 1; i <= r.runners; ++i) {
        int k;
        // The kick falls later in longer races: at 8 furlongs at step 16 plus a draw, at 20 at 48
        // plus, at 24 at 72 plus. The draws in the conditions blur the borders, so a race of 12
        // furlongs can take either of the first two.
        if (d <= 11 + rnd(2))
            k = s / 2 + rnd(s / 4);
        else if (d <= 16 + rnd(2) || d <= 21 + rnd(3))
            k = 3 * (s / 5) + rnd(s / 4);
        else
            k = 3 * (s / 4) + rnd(s / 6);
        if (entrantOf(i).jockey.isApprentice) k += rnd(d / 5);
        r.kickStep[i] = k;
    }
}

void drawStartingPace() {
    raceState& r = theRace;
    // Longer races start slower: at 20 furlongs the shift is 0.05, so tactic 8 with a draw of 3
    // starts at 1.13 - 0.05 = 1.08.
    const float shift = 0.01f * static_cast<float>((r.furlongs - 5) / 3);
    for (int i = 1; i <= r.runners; ++i) {
        float m;
        switch (runnerTactic(i)) {
            case 8:
                m = 1.1f + 0.01f * static_cast<float>(rnd(6));
                break;
            case 7:
                m = 1.05f + 0.01f * static_cast<float>(rnd(5));
                break;
            case 4:
                m = 0.96f - 0.01f * static_cast<float>(rnd(4));
                break;
            case 3:
                m = 0.93f - 0.01f * static_cast<float>(rnd(4));
                break;
            case 1:
            case 2:
                m = 0.9f - 0.01f * static_cast<float>(rnd(4));
                break;
            default:
                m = 0.99f + 0.01f * static_cast<float>(rnd(5));
                break;
        }
        r.paceMultiplier[i] = m - shift;
    }
}

}  // namespace

void setCurrentRace(raceCard* race) {
    currentRace = race;
}

// pRaceDetails is cleared first, so that every early return leaves no race selected. A card with
// no runners passes the checks.
void selectRace() {
    raceState& r = theRace;
    raceCard* race = currentRace;
    r.pRaceDetails = nullptr;
    // A race the step tables cannot hold, or a runner without its horse, is
    // not run at all.
    if (race == nullptr || race->runners < 0 || race->runners > maxRunners) return;
    // A furlong takes four steps, hence the quarter of maxRaceSteps.
    if (race->furlongs < 1 || race->furlongs > maxRaceSteps / 4) return;
    for (int i = 1; i <= race->runners; ++i) {
        if (race->entrant[i] == nullptr) return;
    }
    r.pRaceDetails = race;
    r.runners = race->runners;
    r.furlongs = race->furlongs;
    padFieldRows();
    liveRaceReplay.reset(r.runners, r.furlongs);
    liveRaceReplay.pMeeting = race->venue;
    liveRaceReplay.pRaceDetails = race->source;
    for (int i = 1; i <= r.runners; ++i) {
        runnerPreference& p = r.runnerPreferences[i];
        // A gallop trial ignores the card's preferences and gives all its runners the same fixed
        // flags.
        if (race->gallopTrial) {
            p = runnerPreference{};
            p.anyOrder = 1;
            p.orderFlag[3] = p.orderFlag[4] = p.orderFlag[6] = 1;
            continue;
        }
        const coursePreferenceCell& cell = race->preferences[i];
        bool any = cell.choice != 0;
        for (int f = 1; f <= 7; ++f) {
            p.orderFlag[f] = cell.flag[f];
            any = any || cell.flag[f] != 0;
        }
        p.anyOrder = any ? 1 : 0;
        p.orderChoice = cell.choice;
        p.orderValue = cell.value;
        if (!race->entrant[i]->trainer.isPlayer && race->showcaseNumber != 0 && rnd(20) != 0) {
            p.orderFlag[5] = 1;
        }
    }
}

void prepareRace(std::uint8_t manualMode, std::uint8_t orderedTactic, std::uint8_t manualCount) {
    (void)manualCount;  // only a hand-steered runner would read it
    // Clearing by bytes works only while raceState holds plain data; a member that owns memory
    // would lose it here.
    std::memset(static_cast<void*>(&theRace), 0, sizeof theRace);
    // A race settled without the runtime must not inherit the last race's incidents.
    clearRaceIncidents();
    raceState& r = theRace;
    r.manualMode = manualMode;
    selectRace();
    if (r.pRaceDetails == nullptr) return;
    raceCard& race = *r.pRaceDetails;
    r.raceSteps = 4 * r.furlongs;
    for (int i = 1; i <= r.runners; ++i) r.playerRunner[i] = entrantOf(i).trainer.isPlayer ? 1 : 0;
    r.raceDiscipline = race.course.discipline;
    r.raceMinDistance = race.course.minDistance;
    r.raceMaxDistance = race.course.maxDistance;
    r.raceGoing = race.going;
    r.raceOnThirdSurface = race.course.thirdSurface ? 1 : 0;
    // closeRaceSection stores section numbers here, and zero could be taken for one.
    for (int i = 1; i <= r.runners; ++i) r.obstacleFaultStep[i] = -10;
    if (r.runners == 0) return;

    settleTactics(orderedTactic);
    drawStarts();
    drawHardLimitsAndMoves();
    checkInjuries();
    drawLateRuns();
    drawRunnerFlags();
    drawGapTolerances();
    drawKickSteps();
    drawStartingPace();
    planRunners();
    // The draws and planRunners needed the substitute tactic, so the 9 may return to the card only
    // now.
    if (manualMode) {
        for (int i = 1; i <= r.runners; ++i) {
            if (r.manualRunnerFlags[i] != 0) race.tactic[i] = 9;
        }
    }
    raceDebugLog.writeBanner(0);
}

// Full values start at 92 and halved ones at 46: a draw of 20 gives 112 or 56.
void earlyPace(int runner, int half) {
    const int b = 92 + rnd(46);
    theRace.earlySpeedByte[runner] = static_cast<std::uint8_t>(half == 1 ? b / 2 : b);
}
