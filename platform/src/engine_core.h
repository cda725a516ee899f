#pragma once
// The engine's inner state, shared by its source files (not a public header).

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine.h"
#include "platform/engine_testing.h"

struct textureRecord {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;         // the texture's (padded) size
    int ownWidth = 0, ownHeight = 0;   // the image's own size
    hTarget target = 0;                // set for a render target's texture
    bool created = false;              // blank texture made by Texture_Create
    std::string file;                  // the image file, for rebuilding
    std::vector<unsigned char> image;  // the encoded image when loaded from memory
    // Colour addition draws a white copy of the texture with the same alpha
    // additively over it; built on first need and again after the texture
    // was drawn into.
    SDL_Texture* silhouette = nullptr;
    std::uint64_t silhouetteVersion = 0;
    std::uint64_t version = 1;
};

struct targetRecord {
    hTexture texture = 0;
};

struct effectRecord {
    Mix_Chunk* chunk = nullptr;
};

// Input as it came from the devices or a test, before it reaches a frame.
struct rawInput {
    enum kind { key, button, move, wheel, quit, focusLost, targetsReset, deviceReset } what = key;
    int code = 0;  // virtual-key number
    bool down = false;
    bool repeat = false;
    float x = 0, y = 0;  // logical pixels
    int steps = 0;
    int chr = 0;
};

class engineCore {
public:
    // States.
    engineCallback frameFunc = nullptr, exitFunc = nullptr, restoreFunc = nullptr;
    bool windowed = false, hideMouse = true;
    int screenWidth = 800, screenHeight = 600, screenBpp = 32, fps = 0;
    std::string title = "HGE", logFile;
    std::string errorMessage;

    // Devices.
    bool initiated = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* screen = nullptr;  // the logical picture, shown scaled
    bool vsyncActive = false;
    bool soundOpen = false;

    // Resources; handle numbers are never reused while the program runs.
    std::unordered_map<hTexture, textureRecord> textures;
    std::unordered_map<hTarget, targetRecord> targets;
    std::unordered_map<hEffect, effectRecord> effects;
    std::vector<hChannel> channelOwner;  // per mixing channel, the handle that played last
    std::unordered_map<hChannel, int> channelIndex;

    // Scene.
    bool inScene = false;
    hTarget sceneTarget = 0;
    bool inLoop = false;
    bool screenDrawn = false;
    bool framePresented = false;

    // Quads waiting to be handed to the renderer in one call.
    std::vector<SDL_Vertex> batchVertices;
    std::vector<int> batchIndices;
    SDL_Texture* batchTexture = nullptr;
    SDL_BlendMode batchBlend = SDL_BLENDMODE_BLEND;
    hTexture lastTextureHandle = 0;
    textureRecord* lastTexture = nullptr;

    // Test hooks.
    bool recording = false;
    std::vector<recordedDraw> recorded;
    int testPower = testPowerFromSystem;

    // Frame timing (milliseconds of the platform clock).
    double frameStart = 0, nextDeadline = 0, fpsWindowStart = 0;
    int framesInWindow = 0, measuredFps = 0;
    float delta = 0;

    // Input of the current frame.
    std::deque<rawInput> pendingInput;
    std::deque<engineInputEvent> events;
    bool held[256] = {};
    bool releasedThisFrame[256] = {};
    int firstKey = 0;
    int wheel = 0;
    float mouseX = 0, mouseY = 0;
    // Where Input_SetMousePos last put the pointer, in window points and in
    // picture pixels: the motion the warp causes lands exactly there.
    bool warpPending = false;
    int warpWindowX = 0, warpWindowY = 0;
    float warpX = 0, warpY = 0;

    // engine_system.cpp
    void setError(const std::string& text);
    void log(const char* text);

    // engine_graphics.cpp
    bool createDevices();
    void destroyGraphics();
    textureRecord* findTexture(hTexture texture);
    void flush();
    void bindSceneTarget();
    void present();
    void letterbox(SDL_Rect* out);
    bool buildSilhouette(textureRecord& record);
    void restoreDevice(bool allTexturesLost);
    std::vector<std::uint32_t> readPixels(SDL_Texture* texture, int width, int height);

    // engine_sound.cpp
    void openSound();
    void closeSound();

    // engine_input.cpp
    void readDevices();  // SDL events into pendingInput
    bool applyInput();   // pendingInput into this frame's state; true when closing is asked
    void endFrameInput();
    void windowToLogical(float wx, float wy, float* lx, float* ly);
};

// Platform clock (clock.cpp): milliseconds, real or driven by a test.
double clockNow();
void clockWaitUntil(double milliseconds);

// Key translation (engine_input.cpp).
int virtualKeyOf(const SDL_Keysym& key);

std::uint32_t nextHandle();
