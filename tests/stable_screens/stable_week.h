#pragma once
// The stable screens' frame tests: the application in-process (appTest)
// with the steps of a trainer's days: entries with jockeys, the back button
// and "Skip day" in the office.

#include <string>
#include <vector>

#include "app_fixture.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"

inline gameEngine& game() {
    return *pGameEngine;
}
inline guiManager& gui() {
    return *pGuiManager;
}

// One line of a player's ledger.
struct ledgerLine {
    std::string date, reason;
    double amount = 0;
    bool operator==(const ledgerLine&) const = default;
};
std::vector<ledgerLine> ledgerLines(int player);
// The lines after added to before: the ledger drops its oldest lines and
// appends new ones.
std::vector<ledgerLine> addedLines(const std::vector<ledgerLine>& before,
                                   const std::vector<ledgerLine>& after);
double sumOf(const std::vector<ledgerLine>& lines);

class stableWeekTest : public appTest {
  protected:
    // Horse n of player p's stable, 0 past the last.
    int playerHorse(int player, int n = 1);
    // Whether the horse can enter a race of the discipline (0 flat, 1 jumps)
    // on programme row.
    bool canRunOn(int row, int horse, int discipline);
    // The horse declared for player 1 with a jockey in a race on programme
    // row, of the discipline (-1 either); false when it can enter none.
    bool declareWithJockey(int row, int horse, int discipline);
    // The back button, through the frame.
    void clickBack();
    // "Skip day" in the office until the day has turned.
    void skipDay();
};
