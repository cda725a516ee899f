#pragma once
// Game texts that read "{n}" for text n, loaded from a scratch folder, and
// horses made to order for the entry and weight rules; and a fresh world
// built from the shipped data.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "race/race_engine.h"
#include "race/race_state.h"
#include "race/world_entrant.h"
#include "season/form_book.h"
#include "season/race_conditions.h"
#include "season/race_result.h"
#include "season/world_init.h"
#include "test_support/scratch.h"
#include "util/random.h"
#include "world/course.h"
#include "world/game_options.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/race_details.h"
#include "world/race_programme.h"
#include "world/race_replay_record.h"
#include "world/racing_rules.h"
#include "world/season_table.h"

class numberedTextsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        std::filesystem::create_directories("data");
        std::string content;
        for (int n = 0; n < gameTextTable::capacity; ++n)
            content += "{" + std::to_string(n) + "}\r\n";
        testing_support::writeFile("data/translat_1.dat", content);
        theWorld.schedule = 1;
        loadTranslations();
        theSeasonTable.setDefaults();
        setRandomState(77);
    }
    void TearDown() override {
        theGameTexts.clear();
        theWorld.schedule = 0;
        theWorld.jumpsRacing = 0;
        theWorld.today = 0;
        std::filesystem::current_path(previous);
    }

    // A horse of the age and sex with a flat rating (-1 unrated), a maiden
    // in both disciplines unless a winner.
    gc::horse& makeHorse(int age, int sex, int flatRating, bool maiden = true) {
        auto h = std::make_unique<gc::horse>(1, static_cast<int>(horses.size()), 1);
        h->setAge(age);
        h->sex = sex;
        h->officialRating[0] = flatRating;
        h->officialRating[1] = gc::horse::unrated;
        h->maidenFlags[0] = h->maidenFlags[1] = maiden ? 1 : 0;
        horses.push_back(std::move(h));
        return *horses.back();
    }

    static raceDetails raceFor(int type, std::initializer_list<int> ages,
                               std::initializer_list<int> sexes = {0, 1, 2, 3, 4}) {
        raceDetails r;
        r.raceType = type;
        for (int a : ages) r.ageFlags[a - 2 > 3 ? 3 : a - 2] = 1;
        for (int s : sexes) r.sexFlags[s] = 1;
        return r;
    }
    static void addRunner(raceDetails& race, gc::horse& h) {
        ++race.runners;
        race.pHorseRef[race.runners] = &h;
    }
    static std::string text(const char* t) { return t != nullptr ? t : "(null)"; }

    std::vector<std::unique_ptr<gc::horse>> horses;

  private:
    testing_support::scratchFolder folder;
    std::filesystem::path previous;
};

// A fresh world of the shipped data of one schedule, with a user folder of
// its own; no programme is rolled.
class freshWorldFixture : public ::testing::Test {
  protected:
    void SetUp() override { buildWorld(1, 0); }
    void TearDown() override {
        theWorld.programme.clearDays();
        theWorld.pToday = nullptr;
        liveRaceReplay.pRaceDetails = nullptr;
        liveRaceReplay.pMeeting = nullptr;
        theFormBook.clear();
        freeWorldData();
        std::filesystem::current_path(previous);
    }

    void buildWorld(int schedule, int jumps) {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(testing_support::sourceDir());
        for (int s = 1; s <= 3; ++s)
            std::filesystem::create_directories(user.path() / "data" / std::to_string(s) /
                                                "edited names");
        std::filesystem::create_directories(user.path() / "saves");
        theGameOptions.setUserFolder((user.path().string() + "/").c_str());
        theWorld.schedule = schedule;
        theWorld.jumpsRacing = jumps;
        initialiseWorld(0);
        theDistanceCycle = distanceCycle{};
        theFormBook.reset();
    }

    // The first course of the current table that is abroad (or at home) and
    // of the given kind; its id, 0 when there is none.
    static int findCourse(bool abroad, int kind) {
        for (int id = 1; id < gameWorld::courseSlots; ++id) {
            const course* c = theWorld.courses[0][static_cast<std::size_t>(id)];
            if (c != nullptr && c->isForeign() == abroad && c->kind() == kind) return id;
        }
        return 0;
    }

    // Makes the first race of meeting 1 with at least minRunners the
    // current race; its number, 0 when there is none.
    int chooseRace(int minRunners) {
        meeting* m = theWorld.pToday->getMeeting(1);
        for (int r = 1; r <= m->raceCount; ++r) {
            if (theWorld.pToday->getRace(1, r)->runners >= minRunners) {
                m->nextRace = r;
                racingRules::setCurrentMeeting(1);
                return r;
            }
        }
        return 0;
    }

    // Makes each race of today with at least minRunners current in turn,
    // prices it and hands it to visit (meeting number, race number, race).
    template <class visitor>
    static void forEachRaceToday(int minRunners, visitor visit) {
        day& today = *theWorld.pToday;
        for (int m = 1; m <= today.meetingCount; ++m) {
            for (int r = 1; r <= today.getMeeting(m)->raceCount; ++r) {
                raceDetails& race = *today.getRace(m, r);
                if (race.runners < minRunners) continue;
                today.getMeeting(m)->nextRace = r;
                racingRules::setCurrentMeeting(m);
                preRaceUpdate();
                visit(m, r, race);
            }
        }
    }

    // Runs the current race through the simulation at once.
    static void runCurrentRace() {
        ASSERT_TRUE(setProgrammeRace(nullptr));
        prepareRace(1, 0, 0);
        settlePreparedRace();
    }

    testing_support::scratchFolder user;
    std::filesystem::path previous;
};
