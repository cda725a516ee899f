#pragma once
// The race scene: the static graphics store of the race view. Horse and
// jockey animations in nine gaits (loaded over the loading screen's frames),
// the fixed race pictures and post strips, one animation state per runner,
// the camera, and the three offset tables that place the nose, the number
// label and the equipment overlay on each frame.
//
// Gait sets: 1 walk or stand, 2..6 running by effort, 7 jump, 8 fall,
// 9 refusal.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "gui/gfx_image.h"
#include "race_view/frame_animation.h"
#include "race/race_runtime.h"

inline constexpr int offsTableBytes = 2016;  // 126 records x0, y0, x1, y1
inline constexpr int noseTableBytes = 520;   // gait 0..9 x frame 1..13
inline constexpr int spotTableBytes = 4160;  // 2 blocks: dir x gait x frame x (x, y)
inline constexpr int tableFrames = 13;

// The nose table and the two spot tables (number label, equipment overlay).
struct raceOffsetTables {
    std::int32_t nose[10][tableFrames] = {};
    std::int32_t label[2][10][tableFrames][2] = {};
    std::int32_t overlay[2][10][tableFrames][2] = {};

    // 0 for a gait or frame outside the tables.
    int noseAt(int gait, int frame) const;
    int labelAt(int dir, int gait, int frame, int xy) const;
    int overlayAt(int dir, int gait, int frame, int xy) const;
};

// Strict readers: the file must hold exactly its size, read field by field
// in file order. On failure the text names the fault and nothing is changed.
bool readNoseTable(const char* path, raceOffsetTables& tables, std::string& error);
bool readSpotTables(const char* path, raceOffsetTables& tables, std::string& error);
// offs.dat into the scene's horse and jockey animations.
bool readFrameOffsets(const char* path, class raceScene& scene, std::string& error);

struct raceCamera {
    int followed = 0;
    int targetX = 350;
    int offset = 0;
    int previousOffset = 0;
    std::uint32_t lastUpdate = 0;
    bool snap = false;
};

class raceScene {
  public:
    raceScene();
    ~raceScene();

    // One loading step; true once every horse and jockey set is loaded
    // (after 90 steps). A bad offs.dat or bo.dat ends the program.
    bool loadRaceFramesStep();
    // so.dat and the fixed pictures, after the last loading step.
    void loadRaceTextures();
    void freeRaceTextures();
    bool framesLoaded() const { return horsesDone && jockeysDone; }

    void setDirection(bool flip);
    int noseX(int runner) const;
    int getGait(int runner) const { return runnerAnim[runner].gaitSet; }
    void setGait(int runner, int gait) { runnerAnim[runner].setGaitFrame(gait, 1); }
    void setGaitFrame(int runner, int gait, int frame) { runnerAnim[runner].setGaitFrame(gait, frame); }
    int gaitFrameCount(int gait) const;
    int runnerFrameCount(int runner) const {
        const int g = runnerAnim[runner].gaitSet;
        return g >= 1 && g <= 9 ? horse(coat[runner] < 1 ? 1 : coat[runner], g).frameCount : 0;
    }
    void measureStall(int& width, int& height) const;
    void drawFenceFrame(int k, float x, float y);
    static constexpr int fenceFrameWidth = 70;
    void drawLoadingBar(int n);

    frameAnimation& horse(int coat, int gait) { return horseAnim[coat * 10 + gait]; }
    frameAnimation& jockey(int group, int gait) { return jockeyAnim[group * 10 + gait]; }
    const frameAnimation& horse(int coat, int gait) const { return horseAnim[coat * 10 + gait]; }
    // A fixed picture by its file name (".\gfx\race\speedo.png"); loaded on
    // first use.
    gfxImage& image(const char* file, int alpha = 255);
    bool hasImage(const char* file) const { return images.count(file) != 0; }
    void dropImage(const char* file) { images.erase(file); }

    int direction = 0;
    frameAnimation runnerAnim[runnerSlots];
    frameAnimation horseAnim[50];
    frameAnimation jockeyAnim[110];
    frameAnimation winningPost, furlongPosts, gallopBlank1, gallopBlank10, metricPosts;
    frameAnimation fenceStrip;
    int coat[runnerSlots] = {};
    int silks[runnerSlots] = {};
    bool overlay[runnerSlots] = {};
    int labelStyle[runnerSlots] = {};
    raceCamera camera;
    raceOffsetTables tables;
    int loadSteps = 0;

  private:
    std::map<std::string, std::unique_ptr<gfxImage>> images;
    int horseCoat = 1, horseSet = 1, jockeyGroup = 1, jockeySet = 1;
    bool horsesDone = false, jockeysDone = false;
    float progress = 1.0f;
};

extern raceScene theRaceScene;
