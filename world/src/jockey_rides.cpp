// A jockey's rides: the statistics of every ride, the record of the last
// ride on a player's horse and the report he composes from it.

#include <cstdlib>
#include <string>

#include "people_queries.h"
#include "util/random.h"
#include "util/text_format.h"
#include "world/game_text_table.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/race_details.h"
#include "world/racing_rules.h"
#include "world/trainer.h"

namespace gc {

// wins goes up before the test for 95, so the winning ride that reaches it ends the
// apprenticeship. pMaster stays set, and bookRide goes on accepting only that trainer.
void jockey::addRideTotals(int position, int /*resultCode*/, int prize, const horse* h,
                           int /*tactic*/, const raceDetails& race, int /*courseId*/, int going) {
    prizeMoney += prize;
    prizeMoneyAll += prize;
    rides += 1;
    ridesAll += 1;
    daysSinceRide = 0;
    if (position == 1) {
        wins += 1;
        winsAll += 1;
        daysSinceWin = 0;
    }
    if (isApprentice && wins >= 95) isApprentice = 0;
    addCategoryRun(position, race.raceType, race.showcaseNumber);
    if (position == 1 && race.showcaseNumber != 0)
        addHonour(*this, race.showcaseNumber, going, race.runners, 0, h);
}

// Clears the last ride first, so a ride for anyone but a player leaves nothing to report. pHorse
// is kept as a plain pointer that lastRideReport follows later, so the horse has to outlive the
// record.
void jockey::recordRide(int position, int resultCode, int prize, const horse* h, int tactic,
                        const raceDetails& race, int courseId, int going, int kind,
                        int resultByte, int /*unused1*/, int /*unused2*/, int /*unused3*/,
                        int incident1, int incident2, int incident3) {
    addRideTotals(position, resultCode, prize, h, tactic, race, courseId, going);
    lastRide = lastRideRecord{};
    if (h == nullptr || h->pTrainer == nullptr || !h->pTrainer->isPlayer) return;
    lastRide.pHorse = h;
    lastRide.position = position;
    lastRide.runners = race.runners;
    lastRide.furlongs = race.distance;
    lastRide.going = going;
    lastRide.prize = prize;
    lastRide.raceType = race.raceType;
    lastRide.showcaseNumber = race.showcaseNumber;
    lastRide.courseId = courseId;
    lastRide.tactic = tactic;
    lastRide.kind = kind;
    for (int k = 0; k < 4; ++k) lastRide.ageFlags[k] = race.ageFlags[k];
    lastRide.resultCode = resultCode;
    lastRide.resultByte = resultByte;
    // The draws are made now and stored, so the phrases that depend on them stay the same each
    // time the report is composed.
    for (std::uint8_t& result : lastRide.abilityResults) result = abilityTest() ? 1 : 0;
    lastRide.r1 = randomInt(3);
    lastRide.r2 = randomInt(3);
    lastRide.r3 = randomInt(3);
    lastRide.r6 = randomInt(6);
    // Position 0 marks a ride with an incident, which lastRideReport reduces to one fixed text.
    // The next test still uses the position passed in.
    if (incident1 != 0 || incident2 != 0 || incident3 != 0) lastRide.position = 0;
    // A winner loses the first four results, which silences the remarks on running style, distance
    // and going; results 4 to 7 remain.
    if (position == 1)
        for (int k = 0; k < 4; ++k) lastRide.abilityResults[k] = 0;
}

namespace {
// The report under composition: texts appended, full stops only where the
// report does not end in one already.
struct rideReport {
    std::string text;

    void append(int n) { text += gameText(n); }
    void append(const char* s) { text += s; }
    // The stop counts as present when it is last or followed by one more character: "He tired. "
    // is left alone, "He tired" gains a stop and a space.
    void fullStop() {
        const std::size_t n = text.size();
        if (n == 0 || (text[n - 1] != '.' && (n < 2 || text[n - 2] != '.'))) text += ". ";
    }
};
}  // namespace

bool jockey::lastRideReport(std::string& outTitle, std::string& outText) const {
    const lastRideRecord& ride = lastRide;
    const horse* h = ride.pHorse;
    outText.clear();
    if (h == nullptr) {
        outTitle = gameText(1);
        return true;
    }
    const std::string who = std::string(h->name()) + " (" + name() + "): ";
    if (ride.runners == 1 || ride.position == 0) {
        outTitle = who;
        outText = gameText(ride.runners == 1 ? 427 : 428);
        return true;
    }
    const int best = people::bestDistanceOf(h, ride.kind);
    const int d = std::abs(ride.furlongs - best);
    auto phrase = [](int k) { return gameText(625 + k); };
    const std::uint8_t* ab = ride.abilityResults;

    char title[260];
    formatText260(title, "%s    (%i/%i)",
                  getRaceType(ride.raceType, ride.kind, ride.showcaseNumber, ride.furlongs,
                              ride.ageFlags, 0, ride.courseId, nullptr),
                  ride.position, ride.runners);
    outTitle = title;
    rideReport report;
    report.append(who.c_str());
    report.append(racingRules::rideReportText(ride.tactic));

    int tactic = ride.tactic;
    if (h->injuryDays != 0 || tactic == 1 || tactic == 2 || tactic == 8) {
        report.fullStop();
        outTitle = report.text;
        return true;
    }
    // Tactic 8 has returned above, so 9 becomes 8 and the numbers run on without a gap for the
    // comparison with runningStyle.
    if (tactic > 8) tactic -= 1;
    bool rear = false;
    // The bound is inclusive: 12 runners give 12 - 2 = 10, so places 10 to 12 count as the rear,
    // while 5 runners give only place 5.
    if (ride.position >= ride.runners - ride.runners / 6) {
        rear = true;
        // The tolerance grows with the trip: at 10 furlongs it is 6 / 3 + 1 = 3, so a horse up to
        // 3 furlongs off its best distance gets this remark.
        if ((ride.furlongs - 4) / 3 + 1 >= d) {
            report.fullStop();
            report.append(658 + ride.r6);
        }
    }
    if ((ab[0] == 0 && ab[1] == 0) || rear) {
        report.fullStop();
    } else {
        const int style = h->runningStyle;
        const int e = std::abs(tactic - style);
        // A gap of 0 or 1 always goes to the else branch, 2 does so half the time and 3 or more
        // never. The two phrases here need a gap above 3, so a gap of 2 or 3 that gets in ends in
        // a plain full stop.
        if (randomInt(2) + 1 < e) {
            if (tactic < style && e > 3) {
                report.append(", ");
                report.append(phrase(ride.r1 + 6));
            } else if (style < tactic && e > 3) {
                report.append(", ");
                report.append(phrase(ride.r1 + 3));
            } else {
                report.fullStop();
            }
        } else {
            report.append(", ");
            report.append(phrase(ride.r1));
        }
    }
    if (ride.resultByte >= 1 && ride.resultByte <= 4) {
        report.fullStop();
        switch (ride.resultByte) {
            case 3: report.append(718 + ride.r6 / 3); break;
            case 2: report.append(720); break;
            case 1: report.append(721 + ride.r6 / 3); break;
            default:
                if (ride.r6 <= 2) report.append(723 + ride.r6);
                break;
        }
    }
    const bool winner = ride.position == 1;
    if (ride.resultCode == 5) {
        report.append(664 + ride.r3);
        report.fullStop();
    } else if (ride.resultCode == 6 && !winner) {
        report.append(712 + ride.r3);
        report.append(" ");
    } else if (ride.resultCode == 7 && !winner) {
        report.append(715 + ride.r3);
        report.append(" ");
    }
    if (winner) {
        // The four groups of texts lie six apart, one text for each value of r6. Result codes 1
        // and 2 come before prize money, and the higher prize limit has to be tested first or it
        // would never be reached.
        int g = 679;
        if (ride.resultCode == 1 || ride.resultCode == 2)
            g = 697;
        else if (ride.prize > racingRules::moneyForSchedule(8000))
            g = 691;
        else if (ride.prize > racingRules::moneyForSchedule(4000))
            g = 685;
        report.append(g + ride.r6);
    }
    if (ab[2] != 0 || ab[3] != 0) {
        auto distancePhrase = [&](int f) {
            if (!rear) report.append(f + ride.r2);
        };
        // With ab[4] set he names the trip as right only when it is exact; without it he may, one
        // time in three, accept a trip up to a furlong out. A race of 8 furlongs against a best of
        // 11 is 3 off and gets a text from 649 on.
        bool wrongTrip = true;
        if (ab[4] != 0) {
            if (d == 0) {
                distancePhrase(634);
                wrongTrip = false;
            }
        } else if (d <= 1 && randomInt(3) == 0) {
            distancePhrase(634);
            wrongTrip = false;
        }
        if (wrongTrip) {
            if (std::abs(ride.furlongs - best) > 1) {
                report.append(ride.r2 + (ride.furlongs < best ? 649 : 646));
            } else if (ab[5] == 0 || d == 0) {
                distancePhrase(637);
            } else if (!rear) {
                report.append(ride.r2 + (ride.furlongs < best ? 643 : 640));
            }
        }
    }
    const int goingGap = std::abs(ride.going - h->goingPreference);
    // Going is mentioned only for the front half of the field, places 1 to 5 of 10. A gap of 1
    // passes as suitable only with ab[3] set.
    if ((ab[0] != 0 || ab[3] != 0) && ride.position <= ride.runners / 2) {
        if (goingGap == 0 || (goingGap == 1 && ab[3] != 0))
            report.append(673 + ride.r3);
        else if (goingGap > 3 && ride.going <= 7)
            report.append(676 + ride.r3);
    }
    int courseDraw = 0;
    if (ab[6] != 0 || ab[7] != 0) courseDraw = randomInt(2);
    if (!rear) {
        if (courseDraw != 0 && h->favouriteCourse == ride.courseId) report.append(652 + ride.r3);
        // Place decides the remark for a race shorter than the best distance: with 12 runners 7th
        // or lower gets a text from 655 on, 2nd to 6th one from 667 on, and a winner none.
        if (ride.furlongs < best && ab[7] != 0) {
            if (ride.position > ride.runners / 2)
                report.append(655 + ride.r3);
            else if (ride.position > 1)
                report.append(667 + ride.r3);
        } else if (((d <= 1 && ab[7] != 0) || racingRules::isListedOrGroup(ride.raceType)) &&
                   ride.position > ride.runners / 2 &&
                   !racingRules::isClaimingOrSelling(ride.raceType)) {
            report.append(670 + ride.r3);
        }
    }
    outText = report.text;
    return true;
}

}  // namespace gc
