// The start of a day, the office with its menu, and the transient steps
// that continue a race day and move to the next day.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/app.h"
#include "app/day_flow.h"
#include "app/declarations_screen.h"
#include "app/frame.h"
#include "app/screens.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "gui/navigation.h"
#include "gui/screen_chrome.h"
#include "platform/os.h"
#include "screens/race_day_screen.h"
#include "screens/screen_access.h"

// One-based index into todayMeetings.meetings; drawTodaysMeetings sets it to 0 on a day without
// meetings. It travels between screens in params.context[0], where buildOfficeScreen reads 0 as
// meeting 1.
std::int32_t selectedMeeting = 0;
// courseVariantShown asks getCourseView for the second layout of the selected course. diaryOpened
// stops drawTrainerMenu from flagging the Diary entry again until resetOfficePanels clears it.
bool courseVariantShown = false, diaryOpened = false, breedingSeen = false, newsOpened = false;
std::int32_t stableTableScroll = 0, raceCardScroll = 0;
// Horse and jockey behind each row of the race card, filled while the card is drawn and read when
// a cell is clicked. Rows count from 1 and the drawing stops at 199 to stay inside these arrays; a
// race's heading row holds 0 and so leads nowhere.
std::int32_t rowHorse[200] = {}, rowJockey[200] = {};

namespace {

gameSetup& setup() {
    return gameSetupBlock;
}
struct menuEntry {
    int id;
    const char* label;
    int tip;
    // A hidden entry keeps its place: drawTrainerMenu passes state 0 for it but still moves down,
    // so the entries below do not shift.
    bool hiddenInBettingGame;
    int gapAfter;
    int heading;  // GUI text printed in the gap, 0 none
};

// The order here is the order down the menu, and each id is also a case in updateOfficeScreen, so
// the two must change together.
constexpr menuEntry menuEntries[] = {
    {500, "Training", 7, true, 0, 0},       {501, "Breeding", 225, false, 0, 0},
    {502, "Finance", 9, true, 0, 0},        {503, "Apprentices", 225, true, 35, 60},
    {504, "Racecourses", 12, false, 0, 0},  {505, "Trainers", 13, false, 0, 0},
    {506, "Jockeys", 15, false, 0, 0},      {507, "Top horses", 16, false, 0, 0},
    {508, "Hall of fame", 225, true, 0, 0}, {509, "Formbook", 17, false, 0, 0},
    {510, "My data", 26, true, 35, 61},     {511, "News", 24, false, 0, 0},
    {512, "Diary", 11, false, 0, 0},        {513, "Declarations", 10, true, 0, 0},
    {514, "Ante Post", 225, false, 15, 0},  {515, "Go Racing", 19, false, 8, 0},
    {516, "Skip Day", 20, false, 0, 0},     {517, "QUIT", 21, false, 0, 0},
    {518, "Skip next", 0, false, 0, 0},
};

void menuBullet(int id, const char* label, int tip, int y, int state, int style) {
    gui().addBullet(14, id, 2, 255, 0, y, state, false, label, 0, 0, tip, style, 8, 0);
}

// With no meetings the clamp gives 1, which is above the count, and the caller gets a default
// courseView instead of stale data.
void fillSelectedCourse(courseView& course) {
    const int m = std::clamp(selectedMeeting, 1, meetingTable::maxMeetings);
    course = courseView();
    if (m > todayMeetings.meetingCount) return;
    game().getCourseView(course, todayMeetings.meetings[m].courseId, courseVariantShown ? 1 : 0, 0,
                         false);
}

void drawOfficePanels() {
    // A punter has no yard: its line and the trainer's records would say
    // nothing, and the racecourse panel sits up against the header there.
    drawScreenHeader(true, !setup().bettingGame, true);
    drawTrainerMenu();
    drawTodaysMeetings();
    // This has to follow drawTodaysMeetings, which creates the meeting bullets and may clamp
    // selectedMeeting or set it to 0.
    gui().checkBullet(selectedMeeting);
}

// Looks for the richest player in a betting game and announces a winner once. The strict
// comparison gives a tie to the lower player number, and exactly 1000000 is enough to win.
void betWinnerCheck() {
    if (!setup().bettingGame || setup().winnerAnnounced) return;
    int richest = 1;
    std::int64_t best = game().getPlayerMoney(1);
    for (int p = 2; p <= std::clamp(setup().playerCount, 1, 6); ++p) {
        const std::int64_t money = game().getPlayerMoney(p);
        if (money > best) {
            best = money;
            richest = p;
        }
    }
    if (best < 1000000) return;
    trainerView winner;
    game().getPlayerView(winner, richest);
    char text[200];
    std::snprintf(text, sizeof text, "Player %i, %s, has won a million and wins the game!", richest,
                  winner.name ? winner.name : "");
    gui().showTimedMessage(text, 10, 0, 0);
    game().getPlayerView(sharedTrainerView, setup().viewedPlayer);
    setup().winnerAnnounced = 1;
}

// Flags the Breeding entry at the first mated stud horse found. It reads the stock count from
// sharedTrainerView and changes a menu bullet, so the viewed player must be loaded and the menu
// drawn before it runs.
void studHorseMatedBlink() {
    const int trainer = game().getPlayerTrainerRef(setup().viewedPlayer);
    for (int n = 1; n <= sharedTrainerView.breedingStockCount; ++n)
        if (game().isStudHorseMated(trainer, n)) {
            gui().setBulletState(501, 5);
            return;
        }
}

// A day-ending entry refused while a new horse still bears the placeholder name.
bool refusedByUnnamedHorse() {
    if (!unnamedHorseBlocks()) return false;
    gui().showTimedMessage(locText(49), 5, 0, 0);
    return true;
}

// Passes result through unchanged, so that a return statement can also store the meeting for the
// next build of the office.
std::int32_t withContext(std::int32_t result) {
    setup().params.context[0] = selectedMeeting;
    return result;
}

}  // namespace

void resetOfficePanels() {
    courseVariantShown = diaryOpened = breedingSeen = newsOpened = false;
    stableTableScroll = raceCardScroll = 0;
    if (selectedMeeting == 0) selectedMeeting = 1;
    std::fill(std::begin(setup().officePanelState), std::end(setup().officePanelState), 0);
    courseView course;
    // The variant flag is cleared above before this call, so the discipline chosen below follows
    // the course's main layout: kind 0 gives 0, any other kind gives 1.
    fillSelectedCourse(course);
    setup().viewDiscipline = course.kind == 0 ? 0 : 1;
}

void newDayStep() {
    fileRaceShown = false;
    game().getTodayMeetings(todayMeetings);
    const char* date = game().getTodayDateText();
    setup().dateText = std::string(date ? date : "").substr(0, 22);
}

void dayStartStep() {
    newDayStep();
    resetDeclarationFilters();
    resetRaceDayPanels();
    // Needs today's meetings, loaded by newDayStep. If meeting 3 was selected and today has two,
    // it becomes 2; on a day with none the upper limit is still 1.
    selectedMeeting = std::clamp(selectedMeeting, 0, std::max(todayMeetings.meetingCount, 1));
    resetOfficePanels();
    screenId next = screenOffice;
    if (game().isSeasonStartDay())
        next = game().getYear() == 1 ? screenHorseBid : screenHorseAlerts;
    goToScreen(next);
    for (int p = 1; p <= std::clamp(setup().playerCount, 1, 6); ++p)
        game().getPlayerView(playerTrainerViews[p], p);
}

// The season's end is tested first, so finishDayIfDone is not called when that branch is taken; a
// betting game skips the branch. A finished day runs the auction lots before moving on, and
// otherwise the next race is prepared before its screen opens.
void continueRaceDay() {
    if (game().isSeasonEnding() && !setup().bettingGame) {
        goToScreen(screenSeasonEnd);
    } else if (finishDayIfDone()) {
        game().runAuctionLots(auctionLots);
        goToScreen(screenNextDay);
    } else {
        game().prepareNextRace(todayMeetings);
        resetRaceDayPanels();
        goToScreen(screenRaceDay);
    }
}

// Applies on the season's first day alone and stops at the first unnamed horse of the viewed
// player. Horses sit in slots from 1, hence the limit of horseSlots - 1.
bool unnamedHorseBlocks() {
    if (!game().isSeasonStartDay()) return false;
    trainerView player;
    game().getPlayerView(player, setup().viewedPlayer);
    for (int i = 1; i <= std::min(player.horseCount, trainerView::horseSlots - 1); ++i) {
        horseView horse;
        if (game().getHorseView(horse, player.horses[i], nullptr, true) && horse.unnamed)
            return true;
    }
    return false;
}

// Walks meetings, races and runners from 1, each count capped to its array, until a runner has a
// note by the viewed player.
bool notedHorseRunsToday() {
    for (int m = 1; m <= std::min(todayMeetings.meetingCount, meetingTable::maxMeetings); ++m) {
        const meetingView& meeting = todayMeetings.meetings[m];
        for (int r = 1; r <= std::min(meeting.raceCount, meetingView::maxRaces); ++r)
            for (int k = 1; k <= std::min(meeting.races[r].runners, cardRunnerSlots - 1); ++k)
                if (gui().noteText(meeting.races[r].horseId[k], setup().viewedPlayer)) return true;
    }
    return false;
}

void drawTrainerMenu() {
    const bool betting = setup().bettingGame != 0;
    gui().bindCanvas();
    gui().selectStyle(18);
    if (!betting) gui().printAt(locText(59), 2, 142);
    const bool passOn =
        std::clamp(setup().playerCount, 1, 6) > 1 && setup().viewedPlayer != previousTurnPlayer();
    int y = betting ? 70 : 160;
    for (const menuEntry& e : menuEntries) {
        // With several players, Next Player takes the place of Go Racing until the viewed player
        // is previousTurnPlayer(). Leaving the loop here also keeps Skip Day and Skip next off the
        // menu, so QUIT is drawn by hand.
        if (passOn && e.id == 515) {
            menuBullet(519, "Next Player", 23, y, 4, 7);
            menuBullet(517, "QUIT", 21, 655, 4, 7);
            break;
        }
        bool hidden = betting && e.hiddenInBettingGame;
        // Breeding overrides its table flag: a betting game hides it only when simpleTraining is
        // set as well.
        if (e.id == 501) hidden = betting && setup().simpleTraining;
        const int entryY = e.id == 517 ? 655 : y;
        menuBullet(e.id, e.label, e.tip, entryY, hidden ? 0 : 4, e.id == 515 ? 9 : 7);
        // QUIT is pinned at 655 and takes no step. Outside a betting game Go Racing stands at 515,
        // Skip Day at 515 + 18 + 8 = 541 and Skip next at 559.
        if (e.id != 517) y += 18 + e.gapAfter;
        if (e.heading != 0) {
            gui().bindCanvas();
            gui().selectStyle(18);
            gui().printAt(locText(e.heading), 2, y - 20);
        }
    }
    if (game().getNewsCount() == 0) gui().hideBullet(511);
    // The scan of all runners comes last, so it is skipped when the alert is off or the diary has
    // been opened.
    if (setup().diaryAlerts[0] && !diaryOpened && notedHorseRunsToday())
        gui().setBulletState(512, 5);
}

void buildOfficeScreen() {
    game().getCurrentRace(setup().raceDayMeeting, setup().raceDayRace);
    game().getPlayerView(sharedTrainerView, setup().viewedPlayer);
    if (setup().bettingGame)
        drawFlatJumpsToggle(10, 73, false);
    else
        // Between the header's rule and the stable table's frame: lower, it
        // would cover the table's headings.
        drawFlatJumpsToggle(207, 64, false);
    drawHelpButton();
    setup().raceDayShown = 0;
    selectedMeeting = setup().params.context[0] != 0 ? setup().params.context[0] : 1;
    setup().params.currentRace = 0;
    drawOfficePanels();
    betWinnerCheck();
    if (!breedingSeen) studHorseMatedBlink();
    // Scroll positions can be put back only once the tables exist. updateOfficeScreen saves them
    // on each call, so a rebuilt office opens where the player left it.
    gui().setTableScroll(1, stableTableScroll);
    gui().setTableScroll(2, raceCardScroll);
    const int w = gui().screenWidth();
    const bool works = game().hasYardWorks(game().getPlayerTrainerRef(setup().viewedPlayer));
    if (works) gui().stampImage(".\\gfx\\icons\\cloud.png", 255, w - 41, 1, 1.0f);
    // The ban picture takes the corner unless the yard works picture is there, and then moves 41
    // pixels further left.
    if (sharedTrainerView.banCountdown != 0)
        gui().stampImage(".\\gfx\\icons\\banned.png", 255, works ? w - 82 : w - 41, 1, 1.0f);
    setup().params.raceRecord = nullptr;
}

constexpr std::uint32_t quitConfirmMs = 4000;

// Returns the screen to open, resultEndGame, or 0 to stay. Menu and meeting bullets are handled
// before clicks in the tables, and values the next screen needs are put in params before
// returning.
std::int32_t updateOfficeScreen() {
    stableTableScroll = gui().tableScroll(1);
    raceCardScroll = gui().tableScroll(2);
    const frameInput& f = setup().input;
    const int bullet = f.bulletChecked;
    screenParams& p = setup().params;
    if (bullet >= 10 && bullet <= 12) {
        // drawTodaysMeetings numbers these bullets 9 + i, so bullet 11 opens the slip for meeting
        // 2.
        selectedMeeting = bullet - 9;
        raceCardScroll = 0;
        return withContext(screenBettingSlip);
    }
    switch (bullet) {
        case 50:
            courseVariantShown = !courseVariantShown;
            return withContext(screenOffice);
        case 500:
            return withContext(screenTraining);
        case 501:
            return withContext(screenBreeding);
        case 502:
            return withContext(screenFinance);
        case 503:
            return withContext(screenApprentices);
        case 505:
            return withContext(screenTrainersLeague);
        case 506:
            return withContext(screenJockeysLeague);
        case 507:
            return withContext(screenTopHorses);
        case 504: {
            courseView course;
            fillSelectedCourse(course);
            p.courseId = course.courseId;
            return withContext(screenRacecourses);
        }
        case 509:
            return withContext(screenFormQuery);
        case 510:
            p.personId = game().getPlayerTrainerRef(setup().viewedPlayer);
            return withContext(screenStablePage);
        case 511:
            newsOpened = true;
            return withContext(screenNews);
        case 512:
            diaryOpened = true;
            setup().params.context[0] = selectedMeeting;
            return 0;
        case 514:
            // Bets struck ahead of the off are the betting slip's: that of
            // the meeting shown.
            if (todayMeetings.meetingCount <= 0) return 0;
            raceCardScroll = 0;
            return withContext(screenBettingSlip);
        case 515:
            return refusedByUnnamedHorse() ? 0 : screenRaceDay;
        case 516:
            return refusedByUnnamedHorse() ? 0 : screenNextDay;
        case 519:
            if (refusedByUnnamedHorse()) return 0;
            cycleViewedPlayer();
            // Clears the previous player's panel state but keeps a nonzero selectedMeeting, so the
            // next player starts on the same meeting.
            resetOfficePanels();
            return withContext(screenOffice);
        case 517: {
            // A game is never saved: ending it takes a second click.
            static std::uint32_t quitAskedAt = 0;
            static bool quitAsked = false;
            const std::uint32_t now = systemMilliseconds();
            // The unsigned difference stays right when the millisecond counter wraps: asked at
            // 0xFFFFFF00 and clicked at 0x100 gives 512 ms. quitAsked is needed because the
            // initial time of 0 could otherwise pass for a recent click.
            if (quitAsked && now - quitAskedAt <= quitConfirmMs) {
                quitAsked = false;
                return resultEndGame;
            }
            quitAsked = true;
            quitAskedAt = now;
            gui().showTimedMessage("Click QUIT again to end this game. It is not saved.",
                                   quitConfirmMs / 1000, 0, 0);
            return 0;
        }
        default:
            break;
    }
    if (bullet >= 1 && bullet <= 8 && bullet != selectedMeeting &&
        bullet <= todayMeetings.meetingCount) {
        selectedMeeting = bullet;
        // The variant belonged to the course just left. The office is redrawn in place from the
        // backdrop up, without a change of screen.
        courseVariantShown = false;
        paintScreenBackdrop();
        drawOfficePanels();
        return 0;
    }
    if (f.tableId == 1 && f.rowKey >= 1 && f.rowKey < trainerView::horseSlots) {
        // The row number is the horse's slot in the stable, which holds because drawStableTable
        // leaves a row empty rather than closing the gap.
        const int horse = sharedTrainerView.horses[f.rowKey];
        if (f.column == 1) {
            const char* name = game().getHorseName(horse);
            p.horseQuery = name ? name : "";
            p.queryFlag = 0;
            p.personId = 0;
            setListModeByView();
            return withContext(screenFormCard);
        }
        if (f.column == 3) {
            p.horseId = horse;
            return withContext(screenHorseData);
        }
    }
    if (f.tableId == 2 && f.rowKey >= 1 && f.rowKey < 200 && rowHorse[f.rowKey] != 0) {
        const int horse = rowHorse[f.rowKey];
        switch (f.column) {
            case 2: {
                const char* name = game().getHorseName(horse);
                p.horseQuery = name ? name : "";
                return withContext(screenFormCard);
            }
            case 4:
                p.horseId = horse;
                return withContext(screenHorseData);
            case 5:
                p.personId = game().getHorseTrainer(horse);
                return withContext(screenStablePage);
            case 8:
                p.personId = rowJockey[f.rowKey];
                return withContext(screenJockeyPage);
            default:
                break;
        }
    }
    // Kept per player, with player 1 in element 0, so that drawStableTable can restore the order
    // after a rebuild.
    setup().stableSort[std::clamp(setup().viewedPlayer, 1, 6) - 1] = gui().tableSortState(1);
    return 0;
}
