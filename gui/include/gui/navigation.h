#pragma once
// Screen changes with and without history. Each history entry keeps the
// screen left, the context of screenParams (its six values and context
// text, copied) and the four form filters, so back returns to a screen with
// the arguments it had and home unwinds a whole chain.

#include <cstdint>
#include <string>
#include <vector>

#include "gui/screen_setup.h"

class screenHistory {
  public:
    struct entry {
        screenId screen = 0;
        std::int32_t context[6] = {};
        std::string contextText;
        formFilterSet filters;
    };

    void push(const entry& e) { entries.push_back(e); }
    // The newest entry taken off; false when empty.
    bool pop(entry& out);
    void clear() { entries.clear(); }
    std::int32_t depth() const { return static_cast<std::int32_t>(entries.size()); }
    // Oldest first.
    const std::vector<entry>& all() const { return entries; }

  private:
    std::vector<entry> entries;
};

// Hooks the application sets: the entered screen's reset run by
// pushScreen, and the horse data screen's reset run when leaving it by
// back or home. Null: nothing runs.
extern void (*resetEnteredScreen)(screenId screen);
extern void (*resetHorseDataState)();

// Switch without history.
void goToScreen(screenId screen);
// Switch keeping the current screen and its context in the history; the
// context of screenParams is cleared afterwards. Returns 0.
std::int32_t pushScreen(screenId screen);
// Back to the newest entry's screen with its context and filters; false
// (nothing changed) with an empty history.
bool popScreen();
// Unwinds all but the oldest entry and lands on the screen saved in the
// second-oldest, with its context but the current filters. With fewer than
// two entries nothing changes.
void homeScreen();
// Clears the horse-name query, course id and horse id of screenParams and
// helpPageShown.
void resetScreenSelection();
