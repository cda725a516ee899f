// Screen 34: the headlines of the news list, the chosen item's panel with
// its subject, body and portrait, and links to what the item is about.

#include <cstdio>
#include <cstring>

#include "app/other_screens.h"
#include "game_interface/game_engine.h"
#include "game_interface/horse_views.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "gui/navigation.h"
#include "gui/screen_chrome.h"
#include "gui/screen_setup.h"

namespace {

// Bullets and tables are numbered separately, so the repeated 1 and 2 don't clash: bullets are
// compared with bulletChecked and bulletUnchecked, tables with tableId.
enum newsWidget : std::int32_t {
    subjectLink = 1,  // bullet
    secondLink = 2,   // bullet
    headlineTable = 1,
    panelFrame = 2,
};

constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr std::uint32_t yellow = 0xFFFAFA00;

struct headlineColumn {
    std::int32_t width;
    std::uint32_t colour;
    std::int32_t tip;
};
// The third column alone is set up as a link, and the update function accepts clicks in that
// column alone.
constexpr headlineColumn headlineColumns[] = {{64, white, 70}, {17, white, 0}, {320, yellow, 71}};

struct linkBullet {
    std::int32_t id, y, tip;
};
// The story's page (news_back, 600 high from y 105) holds the links at its
// foot, inside the panel's frame: black type on paper.
constexpr std::int32_t firstLinkY = 650, linkStep = 22, bodyBottom = 640;
// The bullets sit 5 below their lines of text: the texts are printed at 650 and 672, the bullets
// at 655 and 677.
constexpr linkBullet linkBullets[] = {{subjectLink, firstLinkY + 5, 72},
                                      {secondLink, firstLinkY + linkStep + 5, 73}};

enum class newsSubject { none, horse, jockey, trainer };

// Sorts a story's type by what its object number refers to. Both the panel and the click handler
// use it, so the link's label and the page it opens agree. Type 12 and unlisted types give none
// and get no first link.
newsSubject subjectOf(int type) {
    switch (type) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 8:
        case 9:
        case 11:
        case 13:
        case 14:
            return newsSubject::horse;
        case 6:
            return newsSubject::jockey;
        case 7:
        case 10:
        case 15:
        case 16:
            return newsSubject::trainer;
        default:
            return newsSubject::none;
    }
}

// Independent of subjectOf: type 12 has a second link though it has no subject, while types 0 to 2
// can have both.
bool hasSecondLinkType(int type) {
    return type == 0 || type == 1 || type == 2 || type == 12;
}

// Lives outside the build because choosing a headline draws the whole screen again, and both the
// choice and the list position have to survive that.
struct newsScreenState {
    std::int32_t selectedNewsItem = 0;  // 1..count
    std::int32_t headlineScroll = -1;   // kept across a redraw; -1 to the end
};
newsScreenState state;

// Today's items show text 493 in place of a date. Other days are formatted with the engine's
// current year.
const char* itemDateText(gameEngine& game, int dayNumber) {
    if (dayNumber == game.getDay()) return locText(493);
    return game.getDateText(dayNumber, game.getYear());
}

// The headline column is 64 wide: the day and the month's first three letters.
const char* shortDateText(gameEngine& game, int dayNumber) {
    // A shortened date lives in this buffer until the next call, so the caller must pass it on
    // first, as the headline loop does.
    static char text[32];
    const char* date = itemDateText(game, dayNumber);
    const char* blank = std::strchr(date, ' ');
    // Today's text isn't a day and month, so it is returned whole, as is a date without a blank to
    // split at.
    if (dayNumber == game.getDay() || blank == nullptr) return date;
    // For "12 March" the blank is at index 2, so two characters are copied, then a blank and
    // "Mar".
    std::snprintf(text, sizeof text, "%.*s %.3s", static_cast<int>(blank - date), date, blank + 1);
    return text;
}

// n must be a valid item number from 1 to the count; buildNewsScreen sees to that. The link
// bullets must exist already, since this function enables them.
void drawItemPanel(guiManager& gui, gameEngine& game, int n) {
    int dayNumber = 0, objectId = 0, type = 0;
    const char* subject = game.getNewsSubject(n, dayNumber);
    // The call also fills objectId and type, which decide the portrait, the links and their labels
    // further down.
    const char* body = game.getNewsBody(n, objectId, type);
    gui.selectStyle(37);
    // On the headline's margin: at the paper's very edge it touched the frame.
    gui.printAt(itemDateText(game, dayNumber), 448, 106);
    gui.selectStyle(38);
    const newsSubject about = subjectOf(type);
    bool portrait = false;
    if (about == newsSubject::horse) {
        horseView horse;
        // If the horse's view can't be had, the story is still drawn without a portrait.
        if (game.getHorseView(horse, objectId, nullptr, true)) {
            gui.stampNumberedJpg(".\\gfx\\portraits\\horses\\", horsePortraitNumber(horse), 130,
                                 877, 195);
            gui.stampImage(".\\gfx\\portraits\\horses\\frame_light.png", 255, 876, 195, 1.0f);
            portrait = true;
        }
    }
    gui.selectStyle(38);
    // The subject wraps at x 877 beside a portrait and at 1007 without one. That is why the
    // portrait is settled before this text is printed.
    gui.printBoxed(subject != nullptr ? subject : "",
                   guiRect{448, 195, portrait ? 877 : 1007, 305});
    gui.printBoxed(body != nullptr ? body : "", guiRect{448, 375, 1007, bodyBottom});

    gui.selectStyle(37);
    const char* name = nullptr;
    const char* label = nullptr;
    switch (about) {
        case newsSubject::horse:
            name = game.getHorseName(objectId), label = locText(495);
            break;
        case newsSubject::jockey:
            name = game.getJockeyName(objectId), label = locText(497);
            break;
        case newsSubject::trainer:
            name = game.getTrainerName(objectId), label = locText(496);
            break;
        case newsSubject::none:
            break;
    }
    // label stays null for a story without a subject, so its bullet isn't enabled. A missing name
    // leaves the label alone on the line.
    if (label != nullptr) {
        char text[200];
        std::snprintf(text, sizeof text, "%s %s", label, name != nullptr ? name : "");
        gui.printAt(text, 483, firstLinkY);
        gui.enableBullet(subjectLink, true);
    }
    // The second link is offered while the item's value 1 is today's day number or later. With
    // today at 100, a value of 99 hides it and 100 still shows it.
    if (hasSecondLinkType(type) && game.getNewsValue(n, 1) >= game.getDay()) {
        gui.printAt(locText(type == 12 ? 498 : 499), 483, firstLinkY + linkStep);
        gui.enableBullet(secondLink, true);
    }
}

}  // namespace

// Back to the defaults: no story chosen, and a list that opens at its end.
void resetNewsSelection() {
    state = newsScreenState{};
}

void buildNewsScreen() {
    guiManager& gui = *pGuiManager;
    gameEngine& game = *pGameEngine;
    drawScreenHeader(false, false, false);
    drawBackButton();
    gui.selectStyle(13);
    gui.printText("News", 0, 7, true);

    const std::int32_t count = game.getNewsCount();
    // The list may have become shorter since the choice was made. A number past its end is dropped
    // here, before drawItemPanel could ask for an item that isn't there.
    if (state.selectedNewsItem > count) state.selectedNewsItem = 0;
    // Rows of 14 so that 42 fit on the screen.
    gui.addTable(headlineTable, true, 1, 10, 120, 415, 42, count, 3, 14, false, 0);
    gui.drawTableCaption(locText(160), false);
    for (std::int32_t c = 0; c < 3; ++c)
        gui.setColumn(c + 1, headlineColumns[c].width, headlineColumns[c].colour, c == 2, false,
                      headlineColumns[c].tip, 0, true);
    gui.setCellText(0, 1, locText(161));
    // Item n goes in row n, so a clicked row key is the item number without any lookup.
    for (std::int32_t n = 1; n <= count; ++n) {
        int dayNumber = 0;
        const char* subject = game.getNewsSubject(n, dayNumber);
        gui.setCellText(n, 1, shortDateText(game, dayNumber));
        gui.setCellText(n, 3, subject != nullptr ? subject : "");
    }
    // Scrolled before the rows are rendered, so they render once.
    if (state.headlineScroll < 0)
        gui.scrollTableToEnd(headlineTable);
    else
        gui.setTableScroll(headlineTable, state.headlineScroll);
    gui.finishTable(0);

    gui.stampImage(".\\gfx\\misc\\news_back.png", 255, 438, 105, 1.0f);
    gui.addTable(panelFrame, true, 1, 438, 105, 579, 43, 0, 1, 14, false, 0);
    gui.setColumn(1, 579, white, false, false, 0, 0, false);
    gui.finishTable(0);

    // The bullets are added in state 1 on each build, and drawItemPanel then enables those its
    // story needs. Adding them after the panel would undo this order.
    for (const linkBullet& b : linkBullets)
        gui.addBullet(11, b.id, 2, 255, 458, b.y, 1, false, "", 0, 25, b.tip, 0, 6, 0);
    if (state.selectedNewsItem != 0) drawItemPanel(gui, game, state.selectedNewsItem);
}

std::int32_t updateNewsScreen() {
    const frameInput& in = gameSetupBlock.input;
    gameEngine& game = *pGameEngine;
    // Row 0 is the heading, so the key must lie in 1..count. The count is asked afresh, not
    // remembered from the build.
    if (in.tableId == headlineTable && in.column == 3 && in.rowKey >= 1 &&
        in.rowKey <= game.getNewsCount()) {
        state.selectedNewsItem = in.rowKey;
        // Read before the screen is built again; with the starting value of -1 the rebuilt list
        // would jump to its end.
        state.headlineScroll = pGuiManager->tableScroll(headlineTable);
        // Drawn afresh in place: no history entry for the same screen.
        goToScreen(screenNews);
        return 0;
    }
    // Without a chosen story no link has a subject, and the call below would have no item to ask
    // about.
    if (state.selectedNewsItem == 0) return 0;
    int objectId = 0, type = 0;
    // Called for objectId and type; the returned text isn't needed here.
    game.getNewsBody(state.selectedNewsItem, objectId, type);
    if (in.bulletChecked == subjectLink || in.bulletUnchecked == subjectLink) {
        // Horses are passed on in horseId, jockeys and trainers both in personId, so the returned
        // screen decides how personId is read.
        switch (subjectOf(type)) {
            case newsSubject::horse:
                gameSetupBlock.params.horseId = objectId;
                return screenHorseData;
            case newsSubject::jockey:
                gameSetupBlock.params.personId = objectId;
                return screenJockeyPage;
            case newsSubject::trainer:
                gameSetupBlock.params.personId = objectId;
                return screenStablePage;
            case newsSubject::none:
                return 0;
        }
    }
    if ((in.bulletChecked == secondLink || in.bulletUnchecked == secondLink) &&
        hasSecondLinkType(type)) {
        // The second link shows a short message instead of opening a page. Its bullet is unchecked
        // afterwards so that it doesn't stay marked on the page.
        pGuiManager->showTimedMessage(locText(492), 2, 0, 0);
        pGuiManager->setBulletChecked(secondLink, false);
    }
    return 0;
}
