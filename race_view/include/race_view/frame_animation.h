#pragma once
// A picture that changes frame by frame: frames loaded from a folder of
// pictures, or cut from one strip texture; one sprite over the current frame,
// drawing offsets for both running directions, and a runner's gait state.

#include <cstdint>
#include <memory>

#include "gui/hge_sprite.h"
#include "platform/engine.h"

class frameAnimation {
  public:
    static constexpr int maxFrames = 20;

    frameAnimation() = default;
    ~frameAnimation();
    frameAnimation(const frameAnimation&) = delete;
    frameAnimation& operator=(const frameAnimation&) = delete;

    // Every file matching "folder\*.png", in natural name order (2.png
    // before 10.png), at most maxFrames. A file that does not load shows
    // the "No texture!" box and stops the loading (false); the frames loaded
    // so far stay. An empty folder is true with no frames and no sprite.
    bool loadFolder(const char* pattern);
    // One texture of n frames side by side (n 1: the whole picture).
    bool loadStrip(const char* file, int n);
    void setFrame(int k);
    void renderFrameAt(float x, float y, int k);
    void render();
    void setFlip(bool flip);
    int frameWidth() const;
    int frameHeight() const;
    void clampFrame(int n, int count);
    void setGaitFrame(int set, int k) {
        gaitSet = set;
        frame = k;
    }
    void release();
    // The text of pattern up to its last backslash (or slash).
    static void folderOf(const char* pattern, char* out, std::size_t size);

    int frameCount = 0;
    hTexture frames[maxFrames + 1] = {};
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // offsets for direction 0 and 1
    std::unique_ptr<hgeSprite> sprite;
    int x = 0, y = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
    bool scaled = false;
    int stripFrameWidth = 0;
    int frameDuration = 0;
    int gaitSet = 0;
    int frame = 0;
    bool visible = true;
    bool sharedTextures = false;

  private:
    hgeEngine* engine();
    hgeEngine* hge = nullptr;
};
