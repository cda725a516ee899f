// Screen 23: each jockey's report on his ride for a player, one block of
// rows per ride that had a riding order.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "game_interface/day_views.h"
#include "game_interface/entries.h"
#include "game_interface/game_engine.h"
#include "game_interface/horse_views.h"
#include "gui/gui_manager.h"
#include "gui/screen_chrome.h"
#include "gui/screen_setup.h"
#include "other_screens.h"

namespace {

// Builds a table of ride reports for the race at raceDayMeeting and raceDayRace, and answers the
// next screen once it is closed. The build walks the card's runners, keeps those of a player's
// stable whose riding order is neither 0 nor 9, and fetches the report of each one's jockey. The
// table is created with its full row count, so a first pass gathers the rides and counts wrapped
// comment lines before a second fills the cells. Both passes split comments through wrapText, so
// the rows counted and the rows written agree.
enum feedbackWidget : std::int32_t { feedbackTable = 2, feedbackClose = 62 };

constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr std::uint32_t yellow = 0xFFFAFA00;
constexpr std::int32_t commentWidth = 130;
constexpr std::int32_t blockRows = 8;
constexpr std::int32_t commentRow = 4;  // of a block

struct feedbackColumn {
    std::int32_t width;
    std::uint32_t colour;
};
constexpr feedbackColumn feedbackColumns[] = {{100, white}, {0, yellow}, {824, white}};

struct feedbackRide {
    std::int32_t jockey = 0;
    jockeyRideReport report;
    std::int32_t lines = 0;
};

// A dry run of the loop that later fills the comment cells, with the same width. A text that is
// empty or all blanks gives 0.
std::int32_t commentLines(const char* text) {
    std::int32_t n = 0, first = 0, end = 0, start = 0;
    while (wrapText(start, text, commentWidth, first, end)) {
        ++n;
        start = end;
    }
    return n;
}

}  // namespace

// Gives one line per call as the range from first up to, not including, end; the caller passes end
// back as the next start until false is answered. Skipping leading blanks keeps the blank a line
// broke at from opening the next one. On false, first and end are left as they were.
bool wrapText(std::int32_t start, const char* text, std::int32_t width, std::int32_t& first,
              std::int32_t& end) {
    const std::int32_t length = static_cast<std::int32_t>(std::strlen(text));
    if (start < 0) start = 0;
    while (start < length && text[start] == ' ') ++start;
    if (start >= length || width < 1) return false;
    first = start;
    if (length - start <= width) {
        end = length;
        return true;
    }
    end = start + width;  // no blank within the width: a hard break
    // Looks backwards for the last blank inside the width: "good ground today" at width 10 breaks
    // at index 4, giving "good", then "ground", then "today".
    for (std::int32_t b = start + width - 1; b > start; --b)
        if (text[b] == ' ') {
            end = b;
            break;
        }
    return true;
}

void buildJockeyFeedbackScreen() {
    guiManager& gui = *pGuiManager;
    gameEngine& game = *pGameEngine;
    drawScreenHeader(true, false, false);
    drawHelpButton();
    gui.addImageButton(feedbackClose, gui.screenWidth() - 34, 2, 4, false, 85);

    auto meetings = std::make_unique<meetingTable>();
    game.getTodayMeetings(*meetings);
    const std::int32_t meeting = gameSetupBlock.raceDayMeeting;
    const std::int32_t race = gameSetupBlock.raceDayRace;
    std::unique_ptr<feedbackRide[]> rides;
    std::int32_t rideCount = 0, rowCount = 0;
    if (meeting >= 1 && meeting <= meetings->meetingCount && race >= 1 &&
        race <= meetings->meetings[meeting].raceCount) {
        const raceCardView& card = meetings->meetings[meeting].races[race];
        // The loop below starts at 1 and stops short of cardRunnerSlots, so rideCount cannot run
        // past this array.
        rides = std::make_unique<feedbackRide[]>(cardRunnerSlots);
        for (std::int32_t r = 1; r <= card.runners && r < cardRunnerSlots; ++r) {
            horseView horse;
            if (!game.getHorseView(horse, card.horseId[r], nullptr, true)) continue;
            if (game.findPlayerByTrainerRef(horse.trainerRef) == 0) continue;
            const int order = game.getRidingOrder(meeting, race, r);
            // Order 9 marks a runner the player rides himself, so no jockey reports on it; 0 is no
            // order. Orders 1 to 8 remain.
            if (order == 0 || order == 9) continue;
            feedbackRide& ride = rides[rideCount++];
            ride.jockey = card.jockeyId[r];
            game.getJockeyRideReport(ride.jockey, ride.report);
            ride.lines = commentLines(ride.report.comment);
            // A long comment lengthens its own block rather than running on.
            rowCount += std::max(blockRows, commentRow + ride.lines);
        }
    }

    // Rows of 16 so that 41 fit below the header.
    gui.addTable(feedbackTable, true, 1, 50, 100, 924, 41, rowCount, 3, 16, false, 0);
    gui.drawTableCaption("Jockey feedback", false);
    for (std::int32_t c = 0; c < 3; ++c)
        gui.setColumn(c + 1, feedbackColumns[c].width, feedbackColumns[c].colour, false, false, 0,
                      0, false);
    char file[100];
    std::int32_t row = 1;
    for (std::int32_t k = 0; k < rideCount; ++k) {
        const feedbackRide& ride = rides[k];
        std::snprintf(file, sizeof file, ".\\gfx\\portraits\\%i\\jockeys\\%i.bmp",
                      static_cast<int>(chromeDataSet()),
                      static_cast<int>(jockeyPortraitNumber(ride.jockey)));
        gui.setCellImage(0, row, 1, 0, file);
        // Column 2 has no width: the heading is shown in yellow across the third.
        gui.setCellText(row + 1, 3,
                        ride.report.error != nullptr ? ride.report.error : ride.report.heading);
        gui.setRowColour(row + 1, 3, yellow);
        std::int32_t start = 0, first = 0, end = 0, line = row + commentRow - 1;
        // wrapText never gives a line longer than commentWidth, so one more byte for the
        // terminator is enough.
        char text[commentWidth + 1];
        while (wrapText(start, ride.report.comment, commentWidth, first, end)) {
            std::snprintf(text, sizeof text, "%.*s", static_cast<int>(end - first),
                          ride.report.comment + first);
            gui.setCellText(line++, 3, text);
            start = end;
        }
        // Must match the step used for rowCount: 3 comment lines give max(8, 7) = 8 rows, 6 lines
        // give 10.
        row += std::max(blockRows, commentRow + ride.lines);
    }
    gui.finishTable(0);
}

std::int32_t updateJockeyFeedbackScreen() {
    const frameInput& in = gameSetupBlock.input;
    if (in.button == feedbackClose || in.releasedKey == 27) return screenContinueRaceDay;
    return 0;
}
