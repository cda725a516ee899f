#pragma once
// Game texts that read "{n}" for text n, loaded from a scratch folder, and
// horses made to order for the entry and weight rules.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "test_support/scratch.h"
#include "util/random.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/race_details.h"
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
