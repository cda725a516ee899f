#pragma once
// The 2D engine the toolkit, the race view and the screens draw, play and
// read input through: one window of a fixed logical size (1024 x 768) with a
// frame loop, a timer, textures and render targets, quads and lines, sound
// effects on channels, and keyboard and mouse input with Windows
// virtual-key numbers. It runs over SDL2; with SDL's dummy video and audio
// drivers it works without a display (frames run, targets draw, sounds load).
//
// Usage: hgeCreate(engineInterfaceVersion) gives the one engine object (each
// call takes a reference, Release gives one back); set the states, then
// System_Initiate, draw, System_Start (runs the frame function until it
// returns true), System_Shutdown, Release.
//
// Handles are plain numbers; 0 means none or failure. A handle is never
// handed out twice while the program runs, so a stale one is harmless.

#include <cstdint>

inline constexpr int engineInterfaceVersion = 0x180;

using hTexture = std::uint32_t;
using hTarget = std::uint32_t;
using hEffect = std::uint32_t;
using hChannel = std::uint32_t;

// Callback states; the numbers are the ones the program registers under.
enum engineFuncState {
    HGE_FRAMEFUNC = 8,        // once per frame; returns true to end the loop
    HGE_GFXRESTOREFUNC = 12,  // after render-target contents were lost
    HGE_EXITFUNC = 13,        // the window is being closed; false refuses
};

enum engineBoolState {
    HGE_WINDOWED = 1,    // false: full screen, the picture scaled with its aspect kept
    HGE_SHOWSPLASH = 2,  // accepted and ignored: there is no splash picture
    HGE_HIDEMOUSE = 3,   // hide the system cursor over the window (default true)
};

enum engineIntState {
    HGE_SCREENWIDTH = 20,  // logical picture size, default 800 x 600
    HGE_SCREENHEIGHT = 21,
    HGE_SCREENBPP = 22,    // accepted; pictures are always 32-bit colour
    HGE_FPS = 23,          // frames per second; -1 vertical sync; 0 unlimited
    HGE_POWERSTATUS = 24,  // read only: -2 not available, -1 mains, else battery percent
};

enum engineStringState {
    HGE_TITLE = 30,    // window title
    HGE_LOGFILE = 31,  // file System_Log appends to; empty: standard error
};

using engineCallback = bool (*)();

// Blend mode bits of a quad: colour addition (the vertex colour is added to
// the texture colour; else multiplied), alpha blending (else additive
// blending), depth writing (accepted and ignored by this 2D layer).
inline constexpr int blendColourAdd = 1;
inline constexpr int blendAlpha = 2;
inline constexpr int blendDepthWrite = 4;
inline constexpr int blendDefault = blendAlpha;

// A vertex in pixels of the current target; colour is ARGB; tx, ty are
// texture coordinates in 0..1 of the texture's padded size.
struct engineVertex {
    float x = 0, y = 0;
    float z = 0.5f;
    std::uint32_t col = 0xFFFFFFFF;
    float tx = 0, ty = 0;
};

// Vertices go round the quad: top left, top right, bottom right, bottom left.
struct engineQuad {
    engineVertex v[4];
    hTexture tex = 0;  // 0: the vertex colours alone
    int blend = blendDefault;
};

// A quad covering the rectangle x, y, w, h with the whole texture, every
// corner in one colour.
inline engineQuad rectangleQuad(float x, float y, float w, float h, hTexture texture,
                                std::uint32_t colour, int blend) {
    engineQuad quad;
    quad.tex = texture;
    quad.blend = blend;
    const float corners[4][4] = {
        {x, y, 0, 0}, {x + w, y, 1, 0}, {x + w, y + h, 1, 1}, {x, y + h, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        quad.v[i].x = corners[i][0];
        quad.v[i].y = corners[i][1];
        quad.v[i].tx = corners[i][2];
        quad.v[i].ty = corners[i][3];
        quad.v[i].col = colour;
    }
    return quad;
}

// Input event types and flags.
inline constexpr int INPUT_KEYDOWN = 1;
inline constexpr int INPUT_KEYUP = 2;
inline constexpr int INPUT_MBUTTONDOWN = 3;
inline constexpr int INPUT_MBUTTONUP = 4;
inline constexpr int INPUT_MOUSEMOVE = 5;
inline constexpr int INPUT_MOUSEWHEEL = 6;

inline constexpr int HGEINP_SHIFT = 0x01;
inline constexpr int HGEINP_CTRL = 0x02;
inline constexpr int HGEINP_ALT = 0x04;
inline constexpr int HGEINP_CAPSLOCK = 0x08;
inline constexpr int HGEINP_REPEAT = 0x40;

struct engineInputEvent {
    int type = 0;        // INPUT_*
    int key = 0;         // virtual-key number (mouse buttons 1, 2, 4)
    int flags = 0;       // HGEINP_*
    int chr = 0;         // the character typed, 0 when none
    int wheel = 0;       // wheel steps, positive away from the user
    float x = 0, y = 0;  // mouse position in logical pixels
};

class engineCore;

class hgeEngine {
public:
    // Gives back one reference; the last one shuts the engine down.
    void Release();

    // System.
    void System_SetStateFunc(engineFuncState state, engineCallback function);
    void System_SetStateBool(engineBoolState state, bool value);
    void System_SetStateInt(engineIntState state, int value);
    void System_SetStateString(engineStringState state, const char* value);
    engineCallback System_GetStateFunc(engineFuncState state);
    bool System_GetStateBool(engineBoolState state);
    int System_GetStateInt(engineIntState state);
    const char* System_GetStateString(engineStringState state);
    // Opens the window, renderer and sound; false on failure (see the error message).
    bool System_Initiate();
    // Runs frames until the frame function returns true or closing is allowed.
    // False when the engine is not initiated or no frame function is set.
    bool System_Start();
    void System_Shutdown();
    // The text of the last error, "" when there was none.
    const char* System_GetErrorMessage();
    // One formatted line to the log.
    void System_Log(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Resources: a whole file read into memory (null on failure; size set
    // when given). The block is freed with Resource_Free.
    void* Resource_Load(const char* file, std::uint32_t* size = nullptr);
    void Resource_Free(void* resource);

    // Timer: seconds since the previous frame, and the number of frames in
    // the last whole second.
    float Timer_GetDelta();
    int Timer_GetFPS();

    // Sound. Volume 0..100, pan -100..100; pitch is accepted (1.0 only).
    hEffect Effect_Load(const char* file, std::uint32_t size = 0);
    void Effect_Free(hEffect effect);  // stops the effect's channels first
    hChannel Effect_Play(hEffect effect);
    hChannel Effect_PlayEx(hEffect effect, int volume = 100, int pan = 0, float pitch = 1.0f,
                           bool loop = false);
    void Channel_SetVolume(hChannel channel, int volume);
    void Channel_Stop(hChannel channel);
    bool Channel_IsPlaying(hChannel channel);

    // Input of the current frame; positions are logical pixels.
    void Input_GetMousePos(float* x, float* y);
    void Input_SetMousePos(float x, float y);
    int Input_GetMouseWheel();                     // signed steps this frame
    int Input_GetKey();                            // first key pressed this frame, 0 none
    bool Input_GetKeyState(int key);               // held now
    bool Input_KeyUp(int key);                     // released this frame
    bool Input_GetEvent(engineInputEvent* event);  // next queued event of this frame

    // Drawing. A scene draws into a render target, or target 0 for the screen;
    // the screen picture is shown at the end of the frame (at once outside
    // System_Start). Drawing outside a scene is ignored.
    bool Gfx_BeginScene(hTarget target = 0);
    void Gfx_EndScene();  // harmless without an open scene
    void Gfx_Clear(std::uint32_t colour);
    void Gfx_RenderLine(float x1, float y1, float x2, float y2, std::uint32_t colour = 0xFFFFFFFF,
                        float z = 0.5f);
    void Gfx_RenderQuad(const engineQuad* quad);

    // Render targets keep their contents from frame to frame until drawn over.
    hTarget Target_Create(int width, int height, bool depthBuffer);
    void Target_Free(hTarget target);
    hTexture Target_GetTexture(hTarget target);  // freed with its target

    // Textures. A loaded image (PNG, JPG, BMP; from a file, or from memory
    // when size is not 0) lives in a texture padded with transparent pixels
    // to the next power of two in each direction; a created one is blank
    // (transparent) and keeps the size asked for.
    hTexture Texture_Create(int width, int height);
    hTexture Texture_Load(const char* file, std::uint32_t size = 0, bool mipmap = false);
    void Texture_Free(hTexture texture);
    // original true: the image's own size; false: the texture's padded size.
    int Texture_GetWidth(hTexture texture, bool original = false);
    int Texture_GetHeight(hTexture texture, bool original = false);

    engineCore& core() { return *impl; }

private:
    friend hgeEngine* hgeCreate(int version);
    hgeEngine();
    ~hgeEngine();
    engineCore* impl;
    int references = 0;
};

// The engine object, one per program; null for an unknown interface version.
hgeEngine* hgeCreate(int version);
