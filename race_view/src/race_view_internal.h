#pragma once
// Shared between the race view's source files.

#include "race_view/race_view.h"

namespace raceViewDetail {

inline raceViewState& V() {
    return theRaceView;
}
inline raceRunState& RS() {
    return theViewRunState;
}
inline raceViewContext& C() {
    return raceViewWiring;
}
inline int W() {
    return raceViewWiring.screenWidth;
}
inline int H() {
    return raceViewWiring.screenHeight;
}
inline int runners() {
    return theRaceView.race.runners;
}
inline int segments() {
    return theViewRunState.sectionCount;
}
inline int segment() {
    return theViewRunState.currentSection;
}
inline int dir() {
    return theViewRunState.direction;
}
inline bool jumps() {
    return theRaceView.race.courseKind != 0;
}
inline bool isDown(int r) {
    return RS().fell[r] != 0 || RS().broughtDown[r] != 0 || RS().pulledUp[r] != 0;
}
inline int cam() {
    return theRaceScene.camera.offset;
}
// Where runner r is drawn down the screen: its lane, tilted into the band.
inline int drawnY(int r) {
    return theRaceScene.runnerAnim[r].y + theRaceView.fieldShift;
}
// The tilt that centres the field in the track band (snap: at once).
void updateFieldShift(bool snap);

// Per-runner stand-ins of run-state values the runtime does not keep.
extern std::uint8_t obstacleCodes[runnerSlots];
extern std::uint8_t favouriteFlags[runnerSlots];
extern int commentaryX[runnerSlots];

void setUpSegmentScroll();
void reanchorFrameTimes();
void runSegmentVirtual();
void findStartWaypoint();
void placePosts();
void placeStands(bool onPost);
void placeBanners(int waypoint);
std::string bannerFile(int number);
void resetScenery();
bool postTimeReached();
void scrollStep();
void drawStandsAndPosts();
void drawWeather();
void setFinishGaits();
void drawRunnersAtStalls();
void drawRunner(int r);
void drawSpeedHud();
void drawPositionsPanel();
void drawMinimap();
// The bottom strip into the canvas (the frame then shows it from there), or
// drawn straight on the frame without a canvas.
void paintRaceBackground();
void drawRaceBackground();
void drawSkipIcons();
void rideControls();
void startRace();
void endOfRace();
void leaveRaceView();
void crowdStep();
void printText(int style, int x, int y, const char* text);
int measureText(int style, const char* text);
void fillRect(float x, float y, float w, float h, std::uint32_t colour);
gfxImage& img(const char* file, int alpha = 255);
void noteObstacleCodes();
// One bubble pass of the depth table (back to front by y); whether it
// moved anyone.
bool depthPass();
// The virtual clock's step, skipping and settling at once.
constexpr int virtualStepMs = 48;
// While a segment runs undrawn, the runners' frames are held in a compact
// copy (animateRunners(false) steps it); the frame durations are taken from
// the runtime each step; released to the animations at the segment's end.
void holdFieldFrames();
void takeFrameDurations();
void releaseFieldFrames();
void drawObstacleBlips();
void drawRunnerBlip(int r);
// The edge label of a runner off screen behind: its text and place.
std::string edgeLabel(int r, int& x, int& y);

}  // namespace raceViewDetail
