#pragma once
// Whole games played without display through the game interface alone, as
// the screens and the race view would: the new game with its warm-up, then
// day by day the players' commands on what the views show (entries, jockeys,
// riding orders and instructions, bets of every kind, lots and bids, boxes,
// upgrades, renaming, gallop trials, apprentices), every race run as the
// quick result, and the day's auction.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "game_interface/auction_views.h"
#include "game_interface/course_views.h"
#include "game_interface/day_views.h"
#include "game_interface/game_engine.h"
#include "game_interface/game_lifecycle.h"
#include "game_interface/trainer_views.h"
#include "headless_front_end.h"
#include "util/random.h"

namespace front_end {

struct gameSettings {
    int schedule = 1;
    int jumps = 0;
    int players = 1;
    int gameMode = 2;  // 1 betting game, 2 trainer game
    std::uint32_t seed = 1;
    int warmUpDays = 0;
    bool act = true;  // the players take part
};

struct dayTally {
    int races = 0;
    int falls = 0;
    int betsTried = 0;
    int betsTaken = 0;
    int entries = 0;
    int bookings = 0;
    int trials = 0;
    int lots = 0;
    int bids = 0;  // tried
    int bidsStanding = 0;
    bool unfinished = false;
};

class headlessGame {
  public:
    explicit headlessGame(gameEngine& engine, const gameSettings& s) : g(engine), settings(s) {}

    // The races of today's meetings, each run as the quick result; false
    // when a day will not close.
    bool runRemainingRaces(dayTally& tally) {
        for (int guard = 0; guard < 40; ++guard) {
            if (g.prepareNextRace(table)) {
                if (settings.act) betOnTheRace(tally);
                if (!runRace(tally)) return false;
                bool newRecord = false;
                int winnerTime = 0;
                g.processRaceResult(table, newRecord, winnerTime);
                ++tally.races;
            }
            if (g.advanceRaceDay()) return true;
        }
        return false;
    }

    // One race day: today's meetings, the players' commands, the races, the
    // day's auction.
    dayTally playDay(int dayNumber) {
        dayTally tally;
        g.getTodayMeetings(table);
        if (settings.act) playersAct(dayNumber, tally);
        if (!runRemainingRaces(tally)) tally.unfinished = true;
        if (settings.act && settings.gameMode == 2 && dayNumber % 4 == 0 && g.getAuctionLotCount() > 0) {
            auctionOnScreen(tally);
        } else {
            g.runAuctionLots(lots);
        }
        return tally;
    }

    // The warm-up of a new game, then everybody's money set to 10000.
    void warmUp() {
        const bool acting = settings.act;
        settings.act = false;
        for (int d = 0; d <= settings.warmUpDays; ++d) playDay(d);
        settings.act = acting;
        g.setAllPlayersMoney(10000);
    }

    meetingTable table;
    auctionLotTable lots;

  private:
    bool runRace(dayTally& tally) {
        int m = 0;
        int r = 0;
        g.getCurrentRace(m, r);
        if (m < 1 || m > meetingTable::maxMeetings || r < 1 || r > meetingView::maxRaces) return false;
        return runTableRace(table, m, r, tally);
    }

    bool runTableRace(meetingTable& t, int m, int r, dayTally& tally) {
        const meetingView& venue = t.meetings[m];
        raceCardView& card = t.meetings[m].races[r];
        const int going = card.layout != 0 && venue.linkedGoing != 0 ? venue.linkedGoing : venue.going;
        const fixtureCourse kind = card.courseKind == 1   ? fixtureCourse::fences
                                   : card.courseKind == 2 ? fixtureCourse::hurdles
                                                          : fixtureCourse::flat;
        const bool haveCourse = g.getCourseView(courseRecord, venue.courseId, card.layout, 0, false);
        // The run lives until the next race: settling the result reads it.
        lastRun = runPreparedRace(g, t, card.distance, card.runners, going, kind, &card,
                                  haveCourse ? &courseRecord : nullptr);
        tally.falls += lastRun->falls;
        return lastRun->finished;
    }

    // The player's n-th horse, counting round his string.
    int playerHorse(int player, int n) {
        if (!g.getPlayerView(playerView, player) || playerView.horseCount < 1 || n < 1) return 0;
        return playerView.horses[1 + (n - 1) % playerView.horseCount];
    }

    void playersAct(int dayNumber, dayTally& tally) {
        for (int p = 1; p <= settings.players; ++p) {
            if (settings.gameMode == 2) {
                enterHorses(p, dayNumber, tally);
                bookJockeys(p, tally);
                giveOrders(p, dayNumber);
                yardCommands(p, dayNumber, tally);
            }
            anteBets(p, dayNumber, tally);
        }
    }

    // A few entries a week, eight to twelve days ahead.
    void enterHorses(int p, int dayNumber, dayTally& tally) {
        if ((dayNumber + p) % 3 != 0) return;
        const int horse = playerHorse(p, 1 + dayNumber / 3);
        if (horse == 0) return;
        for (int row = 8; row <= 12; ++row) {
            if (!g.getMeetingTable(row, ahead)) continue;
            for (int m = 1; m <= ahead.meetingCount; ++m) {
                for (int r = 1; r <= ahead.meetings[m].raceCount; ++r) {
                    if (!g.canEnterHorse(row, m, r, horse)) continue;
                    if (g.declareHorse(row, m, r, horse, 0) == nullptr) ++tally.entries;
                    return;
                }
            }
        }
    }

    // The player's runners of tomorrow without a jockey get one who rides.
    void bookJockeys(int p, dayTally& tally) {
        if (!g.getMeetingTable(2, ahead) || !g.getPlayerView(playerView, p)) return;
        for (int m = 1; m <= ahead.meetingCount; ++m) {
            for (int r = 1; r <= ahead.meetings[m].raceCount; ++r) {
                const raceCardView& card = ahead.meetings[m].races[r];
                for (int i = 1; i <= card.runners; ++i) {
                    if (card.jockeyId[i] != 0 || !isPlayersHorse(card.horseId[i])) continue;
                    for (int j = 1 + (m * 31 + r * 7 + i) % 200, tries = 0; tries < 40; ++tries, j = j % 245 + 1) {
                        if (!g.canJockeyRide(j, 2, m, r)) continue;
                        if (g.askJockey(j, 2, m, r, card.horseId[i], p) != nullptr) continue;
                        if (g.bookRunnerJockey(2, m, r, j, i, p) == nullptr) {
                            ++tally.bookings;
                            break;
                        }
                    }
                }
            }
        }
    }

    bool isPlayersHorse(int horse) const {
        for (int n = 1; n <= playerView.horseCount; ++n) {
            if (playerView.horses[n] == horse) return true;
        }
        return false;
    }

    // Riding orders and instructions for the player's runners today.
    void giveOrders(int p, int dayNumber) {
        if (!g.getPlayerView(playerView, p)) return;
        for (int m = 1; m <= table.meetingCount; ++m) {
            for (int r = 1; r <= table.meetings[m].raceCount; ++r) {
                const raceCardView& card = table.meetings[m].races[r];
                for (int i = 1; i <= card.runners; ++i) {
                    if (!isPlayersHorse(card.horseId[i])) continue;
                    g.setRidingOrder(m, r, i, p, 1 + (dayNumber + i) % 8);
                    const std::uint8_t on = static_cast<std::uint8_t>(dayNumber % 2);
                    g.setRunnerInstructions(m, r, i, on, 0, on, 0, 0, on, 0,
                                            static_cast<std::uint8_t>(dayNumber % 3), dayNumber % 5);
                }
            }
        }
    }

    void yardCommands(int p, int dayNumber, dayTally& tally) {
        if (dayNumber == 20) g.buyYardBox(p);
        if (dayNumber == 25) g.buyYardUpgrade1(p);
        if (dayNumber == 30) {
            const int horse = playerHorse(p, 1);
            char name[32];
            std::snprintf(name, sizeof name, "Quick Study %c", static_cast<char>('A' + p));
            if (horse != 0) g.renameHorse(horse, name);
        }
        if (dayNumber == 40) {
            for (int j = 1; j <= 245; ++j) {
                if (g.hireApprentice(p, j)) break;
            }
        }
        if (dayNumber == 200) g.fireApprentice(p);
        // A gallop trial on some mornings, run before the day's races.
        if (dayNumber % 15 == 7) {
            const int ids[2] = {playerHorse(p, 1), playerHorse(p, 2)};
            if (ids[0] != 0 && ids[1] != 0 && ids[0] != ids[1] &&
                g.setUpGallopTrial(2, ids, trialTable, false, false, false, 6 + dayNumber % 5, 2)) {
                dayTally ignored;
                if (runTableRace(trialTable, 1, 1, ignored)) {
                    bool newRecord = false;
                    int winnerTime = 0;
                    g.processRaceResult(trialTable, newRecord, winnerTime);
                    ++tally.trials;
                }
            }
        }
        // Now and then a horse of a big enough string goes to the auction.
        if (dayNumber % 27 == 5 && g.getPlayerView(playerView, p) && playerView.horseCount >= 2) {
            const int horse = playerHorse(p, dayNumber);
            if (horse != 0 && g.auctionPlayerHorse(horse, 400 + 10 * dayNumber) == nullptr) ++tally.lots;
        }
    }

    // Ante-post bets two days ahead, across the year end as the calendar goes.
    void anteBets(int p, int dayNumber, dayTally& tally) {
        if (dayNumber % 2 != 0 || !g.getMeetingTable(3, ahead)) return;
        for (int m = 1; m <= ahead.meetingCount; ++m) {
            for (int r = 1; r <= ahead.meetings[m].raceCount; ++r) {
                raceCardView& card = ahead.meetings[m].races[r];
                if (card.runners < 5 || card.ladderIndex[1] == 0) continue;
                int stake = 5;
                bool placed = false;
                ++tally.betsTried;
                g.betOnRace(p, 3, m, r, card, 1 + dayNumber % card.runners, 1 + dayNumber % 2, stake, placed);
                if (placed) ++tally.betsTaken;
                return;
            }
        }
    }

    // Every player bets on the race about to run: the types in turn, and a
    // multiple over the meeting's races at its first race.
    void betOnTheRace(dayTally& tally) {
        int m = 0;
        int r = 0;
        g.getCurrentRace(m, r);
        if (m < 1 || m > meetingTable::maxMeetings || r < 1 || r > meetingView::maxRaces) return;
        raceCardView& card = table.meetings[m].races[r];
        if (card.runners < 2) return;
        for (int p = 1; p <= settings.players; ++p) {
            const int type = 1 + (tally.races + p) % 4;
            int stake = 10 + p;
            bool placed = false;
            ++tally.betsTried;
            g.betOnCurrentRace(p, card, 1 + p % card.runners, 1 + (p + 1) % card.runners, type, stake, placed);
            if (placed) ++tally.betsTaken;
            const meetingView& venue = table.meetings[m];
            if (r == venue.nextRace && venue.raceCount - r >= 1) {
                int legRaces[7] = {};
                int legRunners[7] = {};
                for (int k = 1; k <= 2; ++k) {
                    legRaces[k] = r + k - 1;
                    legRunners[k] = 1;
                }
                stake = 4;
                ++tally.betsTried;
                g.betMultiple(p, m, 5 + tally.races % 2, stake, placed, table.meetings[m], legRaces, legRunners);
                if (placed) ++tally.betsTaken;
            }
        }
    }

    // The auction screen: each lot opened, ticks once a second, the
    // auctioneer's calls, one bid by a player, until the lot closes.
    void auctionOnScreen(dayTally& tally) {
        g.prepareAuction();
        int clock = 1000;
        for (int lot = 1; lot <= g.getAuctionLotCount(); ++lot) {
            g.openAuctionLot(clock, lot);
            bool bid = false;
            for (int second = 0; second < 200; ++second) {
                ++clock;
                g.auctionTick(clock);
                if (!bid && g.getAuctionLot(lot, lotView)) {
                    // A player bids for a lot he can well afford.
                    bid = true;
                    const int player = 1 + lot % settings.players;
                    const int amount = lotView.highBid + 50 > lotView.reserve ? lotView.highBid + 50 : lotView.reserve;
                    if (amount <= g.getPlayerMoney(player) / 2) {
                        ++tally.bids;
                        if (g.placeAuctionBid(player, amount, clock) == nullptr) ++tally.bidsStanding;
                    }
                }
                if (g.getAuctioneerCall(clock) == nullptr) break;
            }
        }
        g.closeAuction(lots);
    }

    gameEngine& g;
    gameSettings settings;
    meetingTable ahead;
    meetingTable trialTable;
    trainerView playerView;
    courseView courseRecord;
    auctionLot lotView;
    std::unique_ptr<raceRun> lastRun;
};

// The user folder's sub-folders a game writes to.
inline void prepareUserFolder(const std::filesystem::path& folder) {
    for (int s = 1; s <= 3; ++s)
        std::filesystem::create_directories(folder / "data" / std::to_string(s) / "edited names");
    std::filesystem::create_directories(folder / "saves");
}

// The day cycle reseeds the generator from the clock between races: a clock
// that ticks a second at each reading makes every game repeat exactly.
inline std::int32_t gameClock = 0;
inline std::int32_t tickingGameClock() { return ++gameClock; }

// A new game as the new-game start makes it; null when the interface
// refuses it. The current folder holds the shipped data.
inline gameEngine* startGame(const gameSettings& s, const std::string& userFolder) {
    setRandomState(s.seed);
    gameClock = static_cast<std::int32_t>(s.seed) * 100000;
    setRandomClock(tickingGameClock);
    gameEngine* g = createGame(1, s.schedule, static_cast<std::uint8_t>(s.jumps), 1, 0, 0, 0, 0, 1,
                               userFolder.c_str(), 2);
    if (g == nullptr) return nullptr;
    pGameEngine = g;
    newGameRecord record;
    record.gameMode = s.gameMode;
    record.playerCount = s.players;
    record.moneyUnit = 70;
    for (int p = 0; p < s.players; ++p) {
        std::snprintf(record.names[p], sizeof record.names[p], "Player %d", p + 1);
        record.ages[p] = 30 + p;
    }
    g->addPlayers(record);
    return g;
}

}  // namespace front_end
