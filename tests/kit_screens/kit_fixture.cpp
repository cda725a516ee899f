/*
 * Drives the program with injected clicks and keys, running frames after each so that the screens
 * catch up before the next step. makeExports comes first and leaves the program on the title,
 * where enterKit clicks; openFromPage in turn needs the kit page that enterKit waits for.
 * fileRating and fileTrainer bypass the screens and load a file through the engine, each call
 * overwriting the same horse slot. A failed ASSERT returns only from its own helper, so the caller
 * runs on unless it checks.
 */
#include "kit_fixture.h"

#include <cstring>

#include "app/kit_screens.h"
#include "game_interface/form_views.h"
#include "game_interface/game_engine.h"
#include "game_interface/horse_views.h"
#include "gui/gui_manager.h"
#include "gui/gui_table.h"
#include "platform/key_codes.h"
#include "test_support/scratch.h"

using testing_support::readFile;
using testing_support::writeFile;

// Overwrites four bytes in place, lowest first: 300 becomes 2C 01 00 00. The string must already
// reach at + 3, since nothing here makes it longer.
void putInt(std::string& bytes, std::size_t at, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] =
            static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
}

std::string kitTest::horseFile(const std::string& name) const {
    return userFile("exports/horses/" + name);
}
std::string kitTest::leagueFile(const std::string& name) const {
    return userFile("exports/leagueraces/" + name);
}
std::string kitTest::gameRaceFile(const std::string& name) const {
    return userFile("exports/gameraces/" + name);
}

void kitTest::makeExports() {
    startGameToOffice(1);
    gameEngine& g = *pGameEngine;
    const char* owners[] = {"Arden Stables", "Brook Yard", "arden stables"};
    const char* files[] = {"a.hrs", "b.hrs", "c.hrs"};
    horseNames.clear();
    for (int i = 0; i < 3; ++i) {
        // The owner is set before each export, so each file carries its own trainer name; the
        // first and third differ only in case.
        g.setOwnerName(owners[i]);
        const std::uint8_t block[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        ASSERT_TRUE(g.exportHorse(i + 1, horseFile(files[i]).c_str(), "kit", block, 10, 7, 1, 2));
        horseNames.push_back(g.getHorseName(i + 1));
    }
    ASSERT_GT(g.getFormCardCount(), 0);
    formCardView view;
    // Cards are numbered from 1, so the count is also the last card's number.
    ASSERT_TRUE(g.getCardView(g.getFormCardCount(), view));
    raceRunners = view.card.runners;
    ASSERT_TRUE(g.exportRaceFile(gameRaceFile("race1.grac").c_str()));
    gameRace = readFile(gameRaceFile("race1.grac"));
    // A league race: the same race with a comment of its own.
    const std::string comment = "League round 3: the Arden cup";
    leagueRace = gameRace;
    // The length at byte 8 has to match the text inserted at byte 12, here 29 characters; the
    // bytes after it move back by as many.
    putInt(leagueRace, 8, static_cast<std::int32_t>(comment.size()));
    leagueRace.insert(12, comment);
    writeFile(leagueFile("league1.rac"), leagueRace);
    endGame();
    ASSERT_TRUE(runUntilScreen(screenTitle, 20));
    runFrames(2);
}

void kitTest::enterKit() {
    click(540 + 96, 330 + 32);
    ASSERT_TRUE(runUntilScreen(screenKit, 30)) << currentScreen;
    runFrames(2);
}

void kitTest::openFromPage(int button, int screen) {
    // Button 63 takes the last branch, so its click lands at y 398.
    const int y = button == 64 ? 240 : button == 65 ? 310 : 380;
    click(80, static_cast<float>(y + 18));
    ASSERT_TRUE(runUntilScreen(screen, 30)) << currentScreen;
    runFrames(2);
}

void kitTest::clickCell(std::int32_t id, std::int32_t rowKey, std::int32_t column) {
    guiTable* table = pGuiManager->findTable(id);
    ASSERT_NE(table, nullptr) << "table " << id;
    table->layout();
    const std::int32_t line = table->findRowByKey(rowKey);
    ASSERT_GT(line, 0) << "row key " << rowKey;
    const std::int32_t first = table->firstVisibleLine();
    ASSERT_GE(line, first);
    const float x = static_cast<float>(table->x() + table->columnOffset(column) + 6);
    constexpr std::int32_t rowHeight = 20;
    const float y = static_cast<float>(table->y() + (line - first) * rowHeight + rowHeight / 2);
    click(x, y);
    runFrames(2);
}

void kitTest::typeText(const std::string& text) {
    for (char c : text) {
        int k = c;
        if (c >= 'a' && c <= 'z') k = HGEK_A + (c - 'a');
        if (c >= 'A' && c <= 'Z') k = HGEK_A + (c - 'A');
        if (c >= '0' && c <= '9') k = HGEK_0 + (c - '0');
        if (c == ' ') k = HGEK_SPACE;
        if (c == ',') k = HGEK_COMMA;
        const bool shift = c >= 'A' && c <= 'Z';
        if (shift) injectKey(pHge, HGEK_SHIFT, true);
        key(k);
        runFrames(2);  // a key is released as a character on the frame after
        // Shift stays down through both frames, because letters of either case share one key and
        // the character is made a frame late.
        if (shift) injectKey(pHge, HGEK_SHIFT, false);
    }
}

void kitTest::pressEnter() {
    key(HGEK_ENTER);
    runFrames(2);
}

int kitTest::fileRating(const std::string& path, int discipline) {
    std::int32_t version = 0, value = 0;
    std::uint8_t b1 = 0, b2 = 0;
    std::uint8_t block[10] = {};
    if (!pGameEngine->importHorse(2400, 0, path.c_str(), version, nullptr, block, 10, value, b1, b2,
                                  true))
        return -999;
    horseView view;
    pGameEngine->getHorseView(view, 2400, nullptr, true);
    return view.officialRating[discipline];
}

std::string kitTest::fileTrainer(const std::string& path) {
    std::int32_t version = 0, value = 0;
    std::uint8_t b1 = 0, b2 = 0;
    char name[64] = {};
    std::uint8_t block[10] = {};
    if (!pGameEngine->importHorse(2400, 0, path.c_str(), version, nullptr, block, 10, value, b1, b2,
                                  true, name, sizeof name))
        return "?";
    return name;
}
