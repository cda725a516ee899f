#pragma once
// Screen 900: the animated race, watched from the countdown to the result
// panel, ridden, skipped, or settled at once without drawing.
//
// The application wires the context (engine, fonts, game and sound seams,
// the screen canvas), runs the loading steps (race_scene.h), then calls one
// of the entries and raceViewFrame once per frame while the screen is 900.
// Times are milliseconds of the system timer, or of the race clock while a
// skip runs on the virtual clock of 48 ms steps.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/gfx_image.h"
#include "gui/text_styles.h"
#include "race/race_runtime.h"
#include "race_view/race_commentator.h"
#include "race_view/race_scene.h"
#include "race_view/race_view_game.h"
#include "race_view/waypoints.h"

class gameEngine;
struct raceCardView;

struct raceViewContext {
    hgeEngine* engine = nullptr;
    guiFontSet* fonts = nullptr;
    raceViewGame* game = nullptr;
    raceViewSound* sound = nullptr;
    gfxImage* canvas = nullptr;  // the screen canvas's render target
    int screenWidth = 1024, screenHeight = 768;
    bool rideMode = false;   // the game set-up's ride-mode option
    bool commentary = true;  // the game set-up's commentary option
    // The construction kit: its race is shown (its course from the other
    // region, its result never processed), its write-back flag (kept off in
    // the game), the file each runner 1..30 came from and the race's own
    // music ("" none).
    bool kitRaceMode = false;
    bool kitWriteBack = false;
    const char (*kitHorsePaths)[260] = nullptr;
    std::string kitMusicPath;
    int captureDetails = 0;
    // The millisecond timer (the system's; tests fix it).
    std::uint32_t (*clock)() = nullptr;
};

extern raceViewContext raceViewWiring;
// Frames a second the scroll layers and the runtime are calibrated for.
extern int raceFrameRate;

// Per-runner values of the view beside the run state.
struct raceViewRunnerState {
    std::uint32_t lastFrameTime = 0;
    int gaitOverride = 0;  // 0 running; 1..6 the gait after a jump; 8 fall; 9 refusal
    float fallFactor = 1.0f;
    int fallDrift = 0;
    int takenCommand = 0;  // the runtime's last jump command taken
    int variation = 0;
    char tieSign = ' ';
    std::uint32_t eventTime = 0;
    int previousX = 0;
    bool fellShown = false;
    // The positions panel's note: the runtime's event code waiting for it,
    // the note's GUI text (0 none) and when it was given.
    int panelCode = 0;
    int noteText = 0;
    std::uint32_t noteTime = 0;
};

struct raceViewState {
    raceViewRace race;
    bool instant = false, gallop = false, replay = false;
    bool started = false, off = false, introDone = false, crowdStarted = false;
    int startReaction = 0;
    int bellLead = 300;
    bool finished = false, resultShown = false, resultPending = false;
    bool photoPending = false, photoCapture = false, skippedToEnd = false;
    std::uint32_t finishTime = 0;
    int raceLabelAlpha = 0;
    bool blink = false;
    std::uint32_t blinkTime = 0;
    float crowdVolume = 40;
    int crowdTarget = 50, crowdFloor = 9;
    bool fpsText = false;
    int virtualTarget = 0;
    float mouseX = 0, mouseY = 0;
    int key = 0, click = 0;
    bool rideMode = false;
    bool kitMusic = false;  // the kit race's own music is loaded
    int kitHorsesWritten = 0;
    int riddenRunner = 0;
    bool frameLoopActive = false;
    int leaveTo = 0;  // after Space on the result: 32 the result screen, -1 back

    // Race-wide.
    std::uint32_t setUpTime = 0;
    int countdown = 3500;
    int startX = 0;
    int stallX = 0, stallStartX = 0, stallOffset = 60, firstStallY = 0;
    int stallWidth = 0, stallHeight = 0;
    int currentWp = 1, finishWp = 1;
    int fenceCount = 0, lastFenceNo = 0;
    int highestFenceJumped = 0;  // a gallop's heads-up display
    // Fences taken out of the race (their waypoints; the minimap crosses
    // their signs out) and whether the final two were dropped.
    std::vector<int> droppedFenceWps;
    bool finalFencesDropped = false;
    bool rain = false;
    int targetScroll = 0, frameScroll = 0, scrollDelta = 0, turfSpeed = 0, railSpeed = 0;
    int turfOffset = 0;
    int cameraDelta = 0;
    // The field drawn this far below its lanes, so it runs in the middle of
    // the track band rather than along the far rail; it follows the field's
    // spread a pixel at a time.
    int fieldShift = 0;
    // The bottom strip (ground, title, minimap and its fence signs) lives in
    // the screen canvas, painted again whenever it was lost or changed.
    bool backgroundOnCanvas = false, backgroundDirty = false;
    int backgroundPaints = 0;
    std::uint32_t fieldShiftTime = 0;
    int postSegment = 0;
    bool postSoon = false;
    bool furlongPostVisible = false, winningPostVisible = false;
    int furlongPostX = 9999999, winningPostX = 9999999, furlongPostFrame = 10;
    int standsX = 9999999;
    // The banner strip: 22 slots, each empty (0) or a banner's file number;
    // placed when the runners reach bannerWp.
    static constexpr int bannerSlots = 22;
    int banner[bannerSlots] = {};
    int bannerCount = 0, bannerWp = 1, bannerX = 9999999, bannerLength = 0;
    int resultFlagTime = 0;
    bool resultFlag = false;
    int urgeLevel = 3;
    int urgeMeter = 98, savedMeter = 98, clickRate = 10, clickCount = 0;
    std::uint32_t clickRateTime = 0, effortWriteTime = 0;
    int steer = 0;
    int selectedRow = 0, selectedRunner = 0;
    int shownSpeed = 0, shownFill = 0;
    std::uint32_t speedTime = 0, distanceTime = 0, panelTick = 0;
    std::string distanceText;
    int photoX1 = 0, photoY1 = 0, photoX2 = 0, photoY2 = 0;
    bool resultProcessed = false;
    int processCount = 0;

    // Look-ahead flags handed to the runtime.
    int bendWithin3 = 0, onBend = 0, bendNext = 0, straightAhead = 0, straightLength = 0,
        straightToFinish = 0;

    int depth[runnerSlots] = {};      // back to front
    int order[runnerSlots] = {};      // finishing order, leader first
    int lineOrder[runnerSlots] = {};  // the order as the leader crossed the line
    raceViewRunnerState runner[runnerSlots];

    // The last 13 values handed to the runtime's segment plan.
    int planValues[13] = {};
    int planCount = 0;
};

extern raceViewState theRaceView;
extern raceRunState theViewRunState;
extern raceStepTable theViewStepTable;
extern courseWaypoints theViewWaypoints;
extern raceCommentator theCommentator;

// The entries.
bool watchRace();
bool watchGallop();
// A league race or an exported game race loaded into the form-card view,
// replayed as it was run.
bool watchImportedRace(formCardView& card);
// Settles the shown race at once without drawing; the caller processes the
// result.
bool quickRaceResult();
void raceViewFrame();
void freeRaceView();
// The pictures of the shown race that freeRaceView lets go (the scene keeps
// its frames and fixed pictures).
std::vector<std::string> raceOwnImages();
// After the engine restored its graphics: the race's bottom strip is
// painted into the canvas again (a race on screen only).
void repaintRaceBackground();
// Each new game's defaults: the runners' animations linked to the scene.
void linkRunnerAnimations();
// Each kit runner's horse written back to the file it came from, the file's
// own header fields kept; a file that does not read is left alone. The
// number of files written.
int writeBackKitHorses(gameEngine& game, const raceCardView& card, const char (*paths)[260]);

// The clock of the frame: the system timer, or the race clock on the
// virtual clock.
std::uint32_t raceNow();

// Pieces the frame calls, open to the tests.
void raceSetUp();
void assignStallNumbers(int* stalls, int n);
bool rollWeather(int going, int day, bool replay);
void resetWeatherDay();
void reseedRandom();
int standsKind(int course);
void lookAhead();
void advanceWaypoint();
void dropFenceSign(int fenceNumber);
void dropFinalFences();
void planNextSegment();
void advanceRace();
void skipSegments(bool hidePost, bool planned);
void skipToEnd();
void runToResult();
void updateCamera(bool snap);
void animateRunners(bool draw);
void setTieSigns();
bool isTiedAtLine(int runner);
void finishOrderAtLine();
void sortFinishingOrder();
int leaderSpeed(int& fill);
void photoFinish();
int urgeLevelFromMeter(int meter);
void stepUrgeMeter(float mouseY);
void setRunnerLabelStyles();
std::string distanceLeftText();
void drawResultPanel(int y, int alpha);
void raceKeyboard();
int obstacleKindCode(int fenceKind);
