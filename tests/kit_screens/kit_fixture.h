#pragma once
// A user folder of files exported from a one-player game (horses under two
// trainer names, a game race and a league race made from it with a comment),
// then the program back on its title, ready to enter the kit.

#include <cstdint>
#include <string>
#include <vector>

#include "app_fixture.h"

class kitTest : public appTest {
  protected:
    // A game to the office, its exports, the game ended: the title.
    void makeExports();
    // The title's button 59, then frames until the kit page is built.
    void enterKit();
    // The page's button (64, 65 or 63) and frames until screen is built.
    void openFromPage(int button, int screen);
    // A cell of table id by row key and column (rows 20 high).
    void clickCell(std::int32_t id, std::int32_t rowKey, std::int32_t column);
    void typeText(const std::string& text);
    void pressEnter();

    std::string horseFile(const std::string& name) const;
    std::string leagueFile(const std::string& name) const;
    std::string gameRaceFile(const std::string& name) const;
    // The rating and trainer name a horse file carries, read into the kit
    // game's scratch slot 2400.
    int fileRating(const std::string& path, int discipline);
    std::string fileTrainer(const std::string& path);

    std::vector<std::string> horseNames;  // of a.hrs, b.hrs, c.hrs
    std::string gameRace;                 // the bytes of race1.grac
    std::string leagueRace;               // the bytes of league1.rac
    int raceRunners = 0;
};

void putInt(std::string& bytes, std::size_t at, std::int32_t value);
