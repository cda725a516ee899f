#pragma once
// Test hooks of the engine and the timer: a clock the test drives, input
// injected as if it came from the devices, and reading back what was drawn.
// Not for the program itself.

#include <cstdint>
#include <vector>

#include "platform/engine.h"

// The clock under the engine's frame timing and systemMilliseconds(). Once
// manual, time moves only by advanceTestClock, and the frame loop's wait for
// the next frame advances it instead of sleeping.
void useManualClock(bool manual);
void advanceTestClock(double milliseconds);

// Injected input arrives at the start of the next frame, in the order given.
// Keys and buttons are virtual-key numbers (buttons 1, 2, 4).
void injectKey(hgeEngine* engine, int key, bool down, bool repeat = false);
void injectMouseMove(hgeEngine* engine, float x, float y);
void injectMouseButton(hgeEngine* engine, int button, bool down);
void injectMouseWheel(hgeEngine* engine, int steps);
// The window losing the keyboard focus: every held key is released.
void injectFocusLoss(hgeEngine* engine);
// A request to close the window, as from its close button.
void injectQuit(hgeEngine* engine);

// ARGB pixels, row by row, of a render target's texture or of the screen
// picture (target 0: the last picture drawn on the screen).
std::vector<std::uint32_t> readTargetPixels(hgeEngine* engine, hTarget target, int* width,
                                            int* height);
// Writes the screen picture into a PNG file.
bool captureScreen(hgeEngine* engine, const char* pngFile);

// The renderer and a texture's renderer object (SDL_Renderer*, SDL_Texture*)
// for measuring the engine against the renderer itself; null when absent.
void* engineRenderer(hgeEngine* engine);
void* engineTexture(hgeEngine* engine, hTexture texture);

// The renderer reporting at the start of the next frame that render-target
// contents (or, with allTextures, every texture) were lost.
void injectGraphicsReset(hgeEngine* engine, bool allTextures);

// Every scene begun and ended and every clear, quad and line drawn inside a
// scene, in order, with the target of its scene, while recording is on (so a
// benchmark can replay the same calls raw). Starting clears the list.
struct recordedDraw {
    enum kind { quad, line, clear, begin, end } what = quad;
    hTarget target = 0;
    engineQuad quadDrawn;  // what == quad
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // what == line
    std::uint32_t colour = 0;  // line and clear
};
void recordDraws(hgeEngine* engine, bool on);
const std::vector<recordedDraw>& recordedDraws(hgeEngine* engine);

// The power status System_GetStateInt(HGE_POWERSTATUS) answers: -2 not
// available, -1 mains, else battery percent; testPowerFromSystem gives the
// system's own answer back.
inline constexpr int testPowerFromSystem = -1000;
void setTestPowerStatus(hgeEngine* engine, int status);

// The volume (0..100) of a channel still playing, else -1.
int channelVolume(hgeEngine* engine, hChannel channel);
