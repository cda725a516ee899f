// One frame after loading: the race view on screen 900, else the manager's
// pass, then the current screen's build or its update and the dispatch of
// the update's result.
#include "app/frame.h"

#include "app/app.h"
#include "app/auction_screen.h"
#include "app/bet_slip_screen.h"
#include "app/breeding_screen.h"
#include "app/day_flow.h"
#include "app/declarations_screen.h"
#include "app/diary_screen.h"
#include "app/finance_screen.h"
#include "app/form_query_screen.h"
#include "app/horse_data_screen.h"
#include "app/kit_screens.h"
#include "app/league_screens.h"
#include "app/other_screens.h"
#include "app/pedigree_screen.h"
#include "app/racecourses_screen.h"
#include "app/record_pages.h"
#include "app/screens.h"
#include "app/top_horses_screen.h"
#include "app/training_screen.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "gui/navigation.h"
#include "gui/scene_tracker.h"
#include "gui/screen_chrome.h"
#include "platform/key_codes.h"
#include "race_view/race_view.h"
#include "screens/form_card_viewer.h"
#include "screens/horse_market_screens.h"
#include "screens/race_card_screen.h"
#include "screens/race_day_screen.h"
#include "screens/race_history_screen.h"
#include "screens/race_result_screen.h"

// True while a new game's warm-up days run. startNewGame sets it and presimulateDayStep clears it
// after the last day. Meanwhile dispatch runs one day a frame, the back and home controls are
// ignored, and the please-wait box is drawn.
bool busyBox = false;
// Null stands for the standard waiting text, number 281.
const char* busyText = nullptr;

namespace {

// Works as the back button in updateScreen and as the continue button on the season-end page.
constexpr int escapeKey = 27;

// The live block, refilled by each manager frame; a caller that needs a value for longer must copy
// it.
frameInput& input() {
    return gameSetupBlock.input;
}

// Players can look at one another's stables, so the view returns to whoever's turn it is before
// the day moves on.
void viewTurnPlayer() {
    gameSetupBlock.viewedPlayer = turnPlayer();
}

// An update answers 0 to stay where it is. Pushing keeps the current page in the history for
// popScreen, while goToScreen replaces it.
void push(std::int32_t result) {
    if (result != 0) pushScreen(result);
}

// The rest of the day settled; 40 at a trainer game's season end, else 44.
void closeDayAtOnce() {
    viewTurnPlayer();
    // True means the season is ending and the day is still open. The auction lots wait in that
    // case, because finishDayIfDone closes the day later, from the season-end page.
    if (runRemainingRaces()) {
        goToScreen(screenSeasonEnd);
        return;
    }
    pGameEngine->runAuctionLots(auctionLots);
    goToScreen(screenNextDay);
}

// The manager's page is wiped before the race view takes over the drawing.
void enterRaceView() {
    pGuiManager->clearScreen();
    watchRace();
}

// Results with work of their own are handled and left in the switch; ticked items and the
// remaining results follow below it.
void dispatchOffice(std::int32_t result) {
    switch (result) {
        case screenRaceDay:
            viewTurnPlayer();
            // The next race is made ready before the race-day page is built to show it.
            pGameEngine->prepareNextRace(todayMeetings);
            goToScreen(screenRaceDay);
            return;
        case screenNextDay:
            viewTurnPlayer();
            // The same split as in closeDayAtOnce: at the season's end the day stays open,
            // otherwise the lots are run and the next day begins.
            if (runRemainingRaces()) {
                goToScreen(screenSeasonEnd);
            } else {
                pGameEngine->runAuctionLots(auctionLots);
                goToScreen(screenNextDay);
            }
            return;
        case screenTopHorses:
            resetTopHorsesScroll();
            pushScreen(result);
            return;
        case screenNews:
        case screenTrainersLeague:
        case screenJockeysLeague:
            pushScreen(result);
            return;
        default:
            break;
    }
    // No return follows a ticked item, so the result is still looked at below; with a result of 0
    // nothing more happens.
    if (input().bulletChecked == 513)
        pushScreen(screenDeclarations);
    else if (input().bulletChecked == 512) {
        resetDiaryScroll();
        pushScreen(screenDiary);
    }
    if (result == resultEndGame)
        endGame();
    else if (result == screenOffice) {
        // Going to the office from the office is a rebuild, so it uses goToScreen and adds no
        // history.
        resetDeclarationFilters();
        goToScreen(screenOffice);
    } else if (result == screenBettingSlip) {
        resetBetSlip();
        pushScreen(screenBettingSlip);
    }
    else
        push(result);
}

// The tests are in order of precedence: a request for the race card is met first, whatever the
// update answered.
void dispatchRaceDay(std::int32_t result) {
    if (input().bulletChecked == 522 || input().button == 140) {
        pushScreen(screenRaceCard);
        return;
    }
    if (result == screenRaceView) {
        viewTurnPlayer();
        // The ride mode is held both in the set-up block and in the race view's wiring. Both are
        // set, in step, before enterRaceView starts the race.
        gameSetupBlock.rideMode = playerRidesShownRace() ? 1 : 0;
        raceViewWiring.rideMode = gameSetupBlock.rideMode != 0;
        enterRaceView();
        goToScreen(screenRaceView);
        return;
    }
    if (result == screenTrainersLeague || result == screenJockeysLeague ||
        result == screenTopHorses) {
        if (result == screenTopHorses) resetTopHorsesScroll();
        pushScreen(result);
        return;
    }
    if (result == screenRaceResult || result == screenContinueRaceDay) {
        viewTurnPlayer();
        // The race is settled without drawing, so its winning time and record flag are in place
        // before the result page is built.
        settleCurrentRace();
        goToScreen(result);
        return;
    }
    if (input().bulletChecked == 516) {
        closeDayAtOnce();
        return;
    }
    if (result == screenRaceDay) {
        // "Next player": the panels start afresh for the new viewed player.
        resetRaceDayPanels();
        goToScreen(screenRaceDay);
    } else {
        push(result);
    }
}

// Pages without a case answer 0, so a new page that takes input needs an entry here as well as in
// buildScreen. The player set-up and new-game pages are left out because dispatch calls their
// updates itself.
std::int32_t runUpdate(screenId screen) {
    switch (screen) {
        case screenTitle:
            return updateTitleScreen();
        case screenSplash:
            return updateSplashScreen();
        case screenOffice:
            return updateOfficeScreen();
        case screenDeclarations:
            return updateDeclarationsScreen();
        case screenHorseData:
            return updateHorseDataScreen();
        case screenRacecourses:
            return updateRacecoursesScreen();
        case screenFinance:
            return updateFinanceScreen();
        case screenTopHorses:
            return updateTopHorsesScreen();
        case screenTraining:
            return updateTrainingScreen();
        case screenDiary:
            return updateDiaryScreen();
        case screenRaceDay:
            return updateRaceDayScreen();
        case screenRaceCard:
            return updateRaceCardScreen();
        case screenRaceResult:
            return updateRaceResultScreen();
        case screenBettingSlip:
            return updateBetSlipScreen();
        case screenAuction:
            return updateAuctionScreen();
        case screenFormCard:
            return updateFormCardViewer();
        case screenRaceHistory:
            return updateRaceHistoryScreen();
        case screenHorseBid:
            return updateHorseBidScreen();
        case screenHorseList:
            return updateHorseListScreen();
        case screenSeasonEnd:
            return updateEndOfDayScreen();
        case screenJockeyFeedback:
            return updateJockeyFeedbackScreen();
        case screenApprentices:
            return updateApprenticeScreen();
        case screenNews:
            return updateNewsScreen();
        case screenKit:
            return updateRaceConstructionKit();
        case screenKitNewRace:
            return updateKitNewRaceScreen();
        case screenKitRaceFiles:
            return updateKitRaceFilesScreen();
        case screenKitHorseFiles:
            return updateKitHorsesScreen();
        case screenBreeding:
            return updateBreedingScreen();
        case screenPedigree:
            return updatePedigreeScreen();
        case screenFormQuery:
            return updateFormBookQueryScreen();
        case screenHorseAlerts:
            return updateHorseAlertsScreen();
        case screenStablePage:
            return updateStablePage();
        case screenJockeyPage:
            return updateJockeyPage();
        case screenTrainersLeague:
            return updateTrainerLeagueScreen();
        case screenJockeysLeague:
            return updateJockeyLeagueScreen();
        default:
            return 0;
    }
}

void dispatch() {
    // Copied because an update may change the current screen, and its answer belongs to the page
    // that gave it.
    const screenId screen = currentScreen;
    if (screen == screenPlayerSetup || screen == screenNewGameOptions) {
        // One warm-up day a frame lets the progress bar be drawn between days. The money argument
        // is read only on the first step, which startNewGame makes, so 0 does no harm here.
        if (busyBox) {
            if (presimulateDayStep(false, 0)) goToScreen(screenDayStart);
            return;
        }
        const std::int32_t result =
            screen == screenPlayerSetup ? updateSetupScreen() : updateNewGameScreen();
        // If the update has just begun a warm-up, its answer is dropped. The page must stay
        // current, as the branch above runs only on these two pages.
        if (busyBox) return;
        if (result != 0) goToScreen(result);
        return;
    }
    actOnResult(screen, runUpdate(screen));
}

}  // namespace

// Turns a page's answer into a change of screen, and does any work due before the next page is
// built. Each group of cases decides which answers add to the history and which replace the page.
void actOnResult(screenId screen, std::int32_t result) {
    const frameInput& in = input();
    switch (screen) {
        case screenCredits:
        case 14:
        case 15:
        case 21:
        case 28:
        case 34:
        case 36:
        case 37:
        case 38:
        case 39:
        case 43:
            push(result);
            return;
        case screenTitle:
            // Quitting and starting a new game replace the title, while the credits and player
            // set-up are pushed so that the player can come back.
            if (result == resultQuit || result == screenNewGameOptions)
                goToScreen(result);
            else if (in.button == 4)
                pushScreen(screenCredits);
            else if (in.button == 2)
                pushScreen(screenPlayerSetup);
            else if (in.button == 59 && enterRaceKit()) {
                // Reached only when button 59 was pressed and enterRaceKit succeeded; a failed
                // entry leaves the title as it is.
                resetRaceKit();
                goToScreen(screenKit);
            }
            return;
        case screenSplash:
            if (result != 0) goToScreen(screenTitle);
            return;
        case screenOffice:
            dispatchOffice(result);
            return;
        case 13:
            // The gallop replay is pushed, so leaving it can return to this page with its
            // selection still in place.
            if (result == screenRaceView) {
                pGuiManager->clearScreen();
                watchGallop();
                pushScreen(screenRaceView);
            } else if (result == 13) {
                // The page answered with its own number, so it is rebuilt in place; pushing it
                // would add a copy of itself to the history.
                goToScreen(13);
            } else {
                push(result);
            }
            return;
        case 16:
        case 25:
        case 31:
            if (result == resultRebuildHorseData && screen == 16)
                goToScreen(16);
            else if (result == 25 && screen == 25)
                goToScreen(25);
            else if (result == screenRaceView) {
                // The page is already wiped when the auction's replay is tried, so a failed replay
                // has to go to the auction again to have it redrawn.
                pGuiManager->clearScreen();
                // A past race without its recording has nothing to replay.
                if (screen == screenAuction && !watchImportedRace(auctionReplayCard()))
                    goToScreen(screenAuction);
                else
                    pushScreen(screenRaceView);
            } else if (screen == 31 && result > 0 && result != 16 && result != 33)
                goToScreen(result);
            else
                push(result);
            return;
        case 17:
        case 18:
        case 19:
        case 22:
        case 24:
        case 29:
        case 42:
        case 49:
        case 62:
            // A page answering with its own number wants a rebuild, which must not lengthen the
            // history.
            if (result == screen)
                goToScreen(screen);
            else
                push(result);
            return;
        case screenRaceDay:
            dispatchRaceDay(result);
            return;
        case screenRaceResult:
            // On with the day without history; the form cards keep it.
            if (result == screenJockeyFeedback || result == screenContinueRaceDay)
                goToScreen(result);
            else
                push(result);
            return;
        case screenJockeyFeedback:
            // Other answers are ignored, so the way on from here is to continue the race day.
            if (result == screenContinueRaceDay) goToScreen(result);
            return;
        case screenHorseAlerts:
            if (result == screenHorseBid) {
                // The alerts are cleared only on the way to the bid page; opening another page
                // from here keeps them.
                pGameEngine->clearHorseAlerts();
                goToScreen(screenHorseBid);
            } else {
                push(result);
            }
            return;
        case screenFormCard:
            if (result == resultEndGame) {
                // The set-up is read in again before the game is ended. The title answer below
                // ends the game without that step.
                readGameSetup(false);
                endGame();
            } else if (result == screenTitle) {
                endGame();
            } else if (result == screenFormCard) {
                goToScreen(screenFormCard);
            } else if (result == screenRaceView) {
                // Wiping comes before the replay is tried, so when the card can't be watched the
                // page is marked dirty and built again.
                pGuiManager->clearScreen();
                if (watchImportedRace(viewerCard()))
                    pushScreen(screenRaceView);
                else
                    screenDirty = true;
            } else {
                push(result);
            }
            return;
        case screenSeasonEnd:
            // Escape arrives here only when popScreen has answered false in updateScreen, which
            // tests the same key first.
            if (in.button == 62 || in.releasedKey == escapeKey) {
                // The waiting box goes up before the slow work. The day that runRemainingRaces
                // left open is closed next, and only then are the auctions prepared; with none,
                // play goes straight to the next day.
                pGuiManager->showPleaseWait(locText(68));
                finishDayIfDone();
                if (prepareAuctions() > 0)
                    goToScreen(screenAuction);
                else
                    goToScreen(screenNextDay);
            } else {
                push(result);
            }
            return;
        case screenHorseBid:
            if (result != 0) goToScreen(result);
            return;
        case screenKit:
            if (result == screenKit)
                goToScreen(screenKit);
            else if (result == resultEndGame)
                leaveRaceKit();
            else if (result == screenKitNewRace) {
                // The kit's race is made new, or reset in the branch below, before the page that
                // works on it is opened.
                newKitRace();
                pushScreen(result);
            } else if (result == screenKitRaceFiles) {
                resetKitRace();
                pushScreen(result);
            } else {
                push(result);
            }
            return;
        case screenKitRaceFiles:
            if (result == screenRaceView) {
                pGuiManager->clearScreen();
                if (watchKitRace())
                    goToScreen(screenRaceView);
                else
                    pGuiManager->showTimedMessage(locText(587), 2, 0, 0);
            } else if (result == screenFormCard) {
                // Not among the parameters buildScreen clears after a build, so it stays set until
                // other code changes it.
                gameSetupBlock.params.browseFlag = 1;
                resetScreenSelection();
                pushScreen(screenFormCard);
            } else if (result == screenKitRaceFiles) {
                goToScreen(result);
            } else {
                push(result);
            }
            return;
        default:
            return;
    }
}

// Gives the listed pages a fresh start on a new visit. Pages not listed keep their state: the
// training page, for one, holds its gallop selection between visits.
void resetEnteredScreenHook(screenId screen) {
    if (screen == screenNews) resetNewsSelection();
    if (screen == screenHorseData) resetHorseDataPage();
    // Every push to the racecourses is a new visit; its own rebuilds go without.
    if (screen == screenRacecourses) resetRacecoursesState();
    if (screen == screenFormQuery) resetFormBookQuery();
    if (screen == screenStablePage) resetStablePage();
    if (screen == screenJockeyPage) resetJockeyPage();
    if (screen == screenTrainersLeague) resetTrainerLeague();
    if (screen == screenJockeysLeague) resetJockeyLeague();
    // The race history opens at its newest running from every caller.
    if (screen == screenRaceHistory) resetRaceHistory();
}

void paintScreenBackdrop() {
    pGuiManager->clearScreen();
    // The old page's tables go too, so that the build that follows can add its own from nothing.
    pGuiManager->clearTables();
    const char* backdrop = backdropName(currentScreen);
    // An empty name means no backdrop, and the corner picture is then skipped as well. The name is
    // read straight away, so it must not be null.
    if (*backdrop == '\0') return;
    pGuiManager->setBackdrop(backdrop, false);
    const char* corner = cornerPictureName(currentScreen);
    if (*corner == '\0') return;
    char file[64];
    // Cut to 63 characters if the name is too long, which would then point at the wrong file.
    std::snprintf(file, sizeof file, ".\\gfx\\bd\\%s", corner);
    // The picture goes down first and its frame is stamped after it, two pixels further left and
    // one higher.
    pGuiManager->stampImage(file, 255, 935, 9, 1.0f);
    pGuiManager->stampImage(".\\gfx\\bd\\frame.png", 130, 933, 8, 1.0f);
}

// One sound a frame at most, chosen by the first input that matches: buttons come before ticks,
// and ticks before lists, links and tables. Buttons 10 and 29, back and home, have sounds of their
// own.
void playUiSounds() {
    const frameInput& in = input();
    int sound = 0;
    if (in.button != 0)
        sound = in.button == 10 ? 3 : in.button == 29 ? 4 : 1;
    else if (in.bulletChecked != 0)
        sound = 2;
    else if (in.bulletUnchecked != 0)
        sound = 4;
    else if (in.dropListId != 0 || in.noneChosen != 0 || in.textLink != 0 || in.tableId != 0)
        sound = 6;
    if (sound != 0) pGuiManager->playSoundIfIdle(sound, false);
}

// Paints the backdrop and then lets the current page add its items. A page with input needs a case
// here and one in runUpdate.
void buildScreen() {
    paintScreenBackdrop();
    // Cleared before the page is built, because some cases below go straight on to another screen.
    // Clearing it afterwards would wipe out a rebuild asked for during the build.
    screenDirty = false;
    // Stays set until the next updateScreen, which comes no earlier than the following frame.
    inputBlocked = true;
    switch (currentScreen) {
        case screenStart:
            // No page of its own: the defaults are set and the splash screen takes over.
            setNewGameDefaults();
            goToScreen(screenSplash);
            break;
        case screenPlayerSetup:
            buildSetupScreen();
            break;
        case screenCredits:
            pGuiManager->startWobble();
            buildCreditsScreen();
            break;
        case screenTitle:
            buildTitleScreen();
            break;
        case screenSplash:
            buildSplashScreen();
            break;
        case screenDayStart:
            dayStartStep();
            break;
        case screenOffice:
            buildOfficeScreen();
            break;
        case screenDeclarations:
            buildDeclarationsScreen();
            break;
        case screenHorseData:
            buildHorseDataScreen();
            break;
        case screenRacecourses:
            buildRacecoursesScreen();
            break;
        case screenFinance:
            buildFinanceScreen();
            // Each build of the finance page also drops the apprentice choice, so that choice does
            // not outlast a visit here.
            resetApprenticeChoice();
            break;
        case screenTopHorses:
            buildTopHorsesScreen();
            break;
        case screenTraining:
            buildTrainingScreen();
            break;
        case screenDiary:
            buildDiaryScreen();
            break;
        case screenRaceDay:
            buildRaceDayScreen();
            break;
        case screenRaceCard:
            buildRaceCardScreen();
            break;
        case screenRaceResult:
            buildRaceResultScreen();
            break;
        case screenBettingSlip:
            buildBetSlipScreen();
            break;
        case screenAuction:
            buildAuctionScreen();
            break;
        case screenFormCard:
            buildFormCardViewer();
            break;
        case screenRaceHistory:
            buildRaceHistoryScreen();
            break;
        case screenHorseBid:
            buildHorseBidScreen();
            break;
        case screenHorseList:
            buildHorseListScreen();
            break;
        case screenContinueRaceDay:
            continueRaceDay();
            break;
        case screenSeasonEnd:
            buildEndOfDayScreen();
            break;
        case screenNextDay:
            // Only a stepping stone: callers name the next day, and the day-start screen does the
            // work.
            goToScreen(screenDayStart);
            break;
        case screenNewGameOptions:
            buildNewGameScreen();
            break;
        case screenJockeyFeedback:
            buildJockeyFeedbackScreen();
            break;
        case screenApprentices:
            buildApprenticeScreen();
            break;
        case screenNews:
            buildNewsScreen();
            break;
        case screenKit:
            buildRaceConstructionKit();
            break;
        case screenKitNewRace:
            buildKitNewRaceScreen();
            break;
        case screenKitRaceFiles:
            buildKitRaceFilesScreen();
            break;
        case screenKitHorseFiles:
            buildKitHorsesScreen();
            break;
        case screenBreeding:
            buildBreedingScreen();
            break;
        case screenPedigree:
            buildPedigreeScreen();
            break;
        case screenFormQuery:
            buildFormBookQueryScreen();
            break;
        case screenHorseAlerts:
            buildHorseAlertsScreen();
            break;
        case screenStablePage:
            buildStablePage();
            break;
        case screenJockeyPage:
            buildJockeyPage();
            break;
        case screenTrainersLeague:
            buildTrainerLeagueScreen();
            break;
        case screenJockeysLeague:
            buildJockeyLeagueScreen();
            break;
        default:
            break;
    }
    // These parameters serve one build. A page that needs them during its updates must copy them
    // while it is built. Fields not listed here keep their values.
    screenParams& p = gameSetupBlock.params;
    p.horseId = 0;
    p.horseQuery.clear();
    p.courseId = 0;
    p.context[0] = 0;
    p.contextText.clear();
}

// Handles what is common to the pages first: sounds, the toggle, back, home and help. What remains
// goes to the page's own update through dispatch.
void updateScreen() {
    inputBlocked = false;
    helpPageShown = false;
    playUiSounds();
    // The two set-up pages are left out because no game need exist yet. Elsewhere a toggle
    // rebuilds the page, and the page's own update is skipped for that frame.
    if (currentScreen != screenPlayerSetup && currentScreen != screenNewGameOptions &&
        handleFlatJumpsToggle()) {
        goToScreen(currentScreen);
        return;
    }
    const frameInput& in = input();
    // Back and home are off during the warm-up, as leaving the page would stop its days from being
    // run.
    if (!busyBox) {
        if (in.button == 10 || in.releasedKey == escapeKey) {
            // When popScreen answers false the key falls through to dispatch, where the season-end
            // page uses it to continue.
            if (popScreen()) return;
        } else if (in.button == 29) {
            homeScreen();
            return;
        } else if (pGuiManager->isButtonHovered(70)) {
            helpPageShown = true;
        }
    }
    dispatch();
}

// Answers true when the program should end. A frame either draws the race, builds a page or
// updates one, so a new page gets its first update no sooner than the frame after its build.
bool frameMain() {
    if (terminationRequested) return true;
    if (currentScreen == screenRaceView) {
        // The race view draws into the screen's scene; it begins none itself.
        theSceneTracker.begin(0, false);
        // The engine may be missing, so it is tested first. The colour is opaque black.
        if (hgeEngine* engine = pGuiManager->engine()) engine->Gfx_Clear(0xFF000000);
        raceViewFrame();
        if (pGuiManager->fpsShown()) pGuiManager->drawFps();
        theSceneTracker.endIfBegun();
        return false;
    }
    if (!screenDirty) theSceneTracker.begin(0, false);
    pGuiManager->framePass();
    // Follows framePass so that the input block takes the manager's state after this frame's pass,
    // not before it.
    fillFrameInput(*pGuiManager, gameSetupBlock.input);
    if (screenDirty) {
        buildScreen();
        pGuiManager->showBattery();
        return false;
    }
    updateScreen();
    // The update left a render target other than the main one in use, so the cursor and the end of
    // the frame are skipped this time.
    if (theSceneTracker.currentTarget() != 0) {
        if (busyBox) pGuiManager->showPleaseWait(busyText ? busyText : locText(281));
        return false;
    }
    if (busyBox) {
        pGuiManager->showPleaseWait(busyText ? busyText : locText(281));
        return false;
    }
    // Runs after the update, so what it stores comes too late for this frame's page.
    storeAltClick(*pGuiManager, gameSetupBlock.input);
    // If the update asked for a build, the old page is not finished off with cursor and tips; the
    // next frame builds the new one.
    if (!screenDirty) {
        if (currentScreen != screenSplash) pGuiManager->drawCursorAndTip();
        pGuiManager->endFrame();
        theSceneTracker.endIfBegun();
        pGuiManager->refreshTables();
    }
    // Quitting is carried as a screen number: the title goes to resultQuit, and the loop ends in
    // this frame before a page is built for it.
    return currentScreen == resultQuit;
}
