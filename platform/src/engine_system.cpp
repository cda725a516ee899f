// The engine object: states, start-up and shutdown, the frame loop, the
// timer, the log and whole-file resources.

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine_core.h"
#include "util/host_path.h"

namespace {

// Owns the one shared engine object and runs its life from creation to the last release. hgeCreate
// hands out the object and counts references, System_Initiate opens the devices, System_Start runs
// frames until the game or an accepted exit request ends them, and System_Shutdown closes
// everything again. Settings are kept in the core, so they can be set before the devices exist;
// some are also applied at once when the engine is already initiated. Failures reported through
// setError are both remembered for the caller and logged.
hgeEngine* theEngine = nullptr;
std::uint32_t handleCounter = 0;

}  // namespace

// One counter serves several kinds of handle, so an effect and a play don't share a number. It
// starts at 1, leaving 0 to mean "none", and shutdown does not reset it, which keeps old handles
// from matching new objects after a restart.
std::uint32_t nextHandle() {
    return ++handleCounter;
}

// The version must match exactly, or the result is null. Each successful call returns the same
// object while it lives and adds a reference that needs its own Release.
hgeEngine* hgeCreate(int version) {
    if (version != engineInterfaceVersion) return nullptr;
    if (theEngine == nullptr) theEngine = new hgeEngine();
    ++theEngine->references;
    return theEngine;
}

hgeEngine::hgeEngine() : impl(new engineCore()) {}

hgeEngine::~hgeEngine() {
    delete impl;
}

// Only the last reference tears the engine down. Shutdown comes first because it needs impl, which
// the destructor deletes; clearing theEngine lets a later hgeCreate build a fresh object.
void hgeEngine::Release() {
    if (--references > 0) return;
    if (impl->initiated) System_Shutdown();
    theEngine = nullptr;
    delete this;
}

void engineCore::setError(const std::string& text) {
    errorMessage = text;
    log(text.c_str());
}

// The file is opened for appending and closed again for each line, so lines already logged are not
// left in a buffer if the program dies. With no log file set, or one that can't be opened, the
// line goes to stderr.
void engineCore::log(const char* text) {
    if (!logFile.empty()) {
        if (FILE* file = std::fopen(hostPath(logFile.c_str()).c_str(), "a")) {
            std::fprintf(file, "%s\n", text);
            std::fclose(file);
            return;
        }
    }
    std::fprintf(stderr, "%s\n", text);
}

void hgeEngine::System_Log(const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 1023 characters plus the terminator.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    impl->log(line);
}

const char* hgeEngine::System_GetErrorMessage() {
    // The pointer refers to the stored string, so it is good only until the next error or the next
    // System_Initiate, which clears the text.
    return impl->errorMessage.c_str();
}

void hgeEngine::System_SetStateFunc(engineFuncState state, engineCallback function) {
    switch (state) {
        case HGE_FRAMEFUNC:
            impl->frameFunc = function;
            break;
        case HGE_EXITFUNC:
            impl->exitFunc = function;
            break;
        case HGE_GFXRESTOREFUNC:
            impl->restoreFunc = function;
            break;
    }
}

engineCallback hgeEngine::System_GetStateFunc(engineFuncState state) {
    switch (state) {
        case HGE_FRAMEFUNC:
            return impl->frameFunc;
        case HGE_EXITFUNC:
            return impl->exitFunc;
        case HGE_GFXRESTOREFUNC:
            return impl->restoreFunc;
    }
    return nullptr;
}

void hgeEngine::System_SetStateBool(engineBoolState state, bool value) {
    engineCore& c = *impl;
    switch (state) {
        case HGE_WINDOWED:
            c.windowed = value;
            // Before initiation there is no window to change, so the value is only stored.
            if (c.initiated)
                SDL_SetWindowFullscreen(c.window, value ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            break;
        case HGE_SHOWSPLASH:
            break;
        case HGE_HIDEMOUSE:
            c.hideMouse = value;
            if (c.initiated) SDL_ShowCursor(value ? SDL_DISABLE : SDL_ENABLE);
            break;
    }
}

bool hgeEngine::System_GetStateBool(engineBoolState state) {
    switch (state) {
        case HGE_WINDOWED:
            return impl->windowed;
        case HGE_SHOWSPLASH:
            return false;
        case HGE_HIDEMOUSE:
            return impl->hideMouse;
    }
    return false;
}

void hgeEngine::System_SetStateInt(engineIntState state, int value) {
    engineCore& c = *impl;
    switch (state) {
        // The picture size is fixed once the devices are open.
        case HGE_SCREENWIDTH:
            if (!c.initiated && value > 0) c.screenWidth = value;
            break;
        case HGE_SCREENHEIGHT:
            if (!c.initiated && value > 0) c.screenHeight = value;
            break;
        case HGE_SCREENBPP:
            c.screenBpp = value;
            break;
        case HGE_FPS:
            // A positive value is a frame rate, 0 means no pacing and -1 asks for vertical sync;
            // anything lower is treated as 0.
            c.fps = value < -1 ? 0 : value;
            if (c.initiated) {
                // vsyncActive records whether the renderer accepted the request. If it didn't,
                // System_Start paces -1 by the clock instead.
                c.vsyncActive = c.fps == -1 && SDL_RenderSetVSync(c.renderer, 1) == 0;
                if (c.fps != -1) SDL_RenderSetVSync(c.renderer, 0);
            }
            // This drops the old rate's schedule. Once the clock is well past 0, the loop sees the
            // deadline as long missed and starts a new rhythm from the current time.
            c.nextDeadline = 0;
            break;
        case HGE_POWERSTATUS:
            break;
    }
}

int hgeEngine::System_GetStateInt(engineIntState state) {
    switch (state) {
        case HGE_SCREENWIDTH:
            return impl->screenWidth;
        case HGE_SCREENHEIGHT:
            return impl->screenHeight;
        case HGE_SCREENBPP:
            return impl->screenBpp;
        case HGE_FPS:
            return impl->fps;
        case HGE_POWERSTATUS: {
            // A value set by setTestPowerStatus takes precedence over the real battery. Otherwise
            // the result is the charge in percent on battery, -1 with external power or no
            // battery, and -2 when the state or the charge is unknown.
            if (impl->testPower != testPowerFromSystem) return impl->testPower;
            int percent = -1;
            switch (SDL_GetPowerInfo(nullptr, &percent)) {
                case SDL_POWERSTATE_ON_BATTERY:
                    return percent >= 0 ? percent : -2;
                case SDL_POWERSTATE_NO_BATTERY:
                case SDL_POWERSTATE_CHARGING:
                case SDL_POWERSTATE_CHARGED:
                    return -1;
                default:
                    return -2;
            }
        }
    }
    return 0;
}

void hgeEngine::System_SetStateString(engineStringState state, const char* value) {
    // Null counts as an empty string; for the log file that sends the log to stderr.
    const char* text = value != nullptr ? value : "";
    switch (state) {
        case HGE_TITLE:
            impl->title = text;
            if (impl->initiated) SDL_SetWindowTitle(impl->window, text);
            break;
        case HGE_LOGFILE:
            impl->logFile = text;
            break;
    }
}

const char* hgeEngine::System_GetStateString(engineStringState state) {
    switch (state) {
        case HGE_TITLE:
            return impl->title.c_str();
        case HGE_LOGFILE:
            return impl->logFile.c_str();
    }
    return "";
}

// Calling it again while initiated succeeds and changes nothing. Sound may fail without failing
// the start, but video and the devices may not.
bool hgeEngine::System_Initiate() {
    engineCore& c = *impl;
    if (c.initiated) return true;
    c.errorMessage.clear();
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        c.setError(std::string("Can't initialise the video system: ") + SDL_GetError());
        return false;
    }
    if (!c.createDevices()) {
        // createDevices may have got part of the way, so what it made is released before SDL
        // itself is closed.
        c.destroyGraphics();
        SDL_Quit();
        return false;
    }
    c.openSound();
    c.initiated = true;
    c.inScene = false;
    c.nextDeadline = 0;
    // Input and timing from an earlier session are wiped, so a restart does not begin with keys
    // held or events waiting.
    c.pendingInput.clear();
    c.events.clear();
    for (int i = 0; i < 256; ++i) c.held[i] = c.releasedThisFrame[i] = false;
    c.firstKey = c.wheel = 0;
    c.mouseX = c.screenWidth / 2.0f;
    c.mouseY = c.screenHeight / 2.0f;
    c.frameStart = c.fpsWindowStart = clockNow();
    c.framesInWindow = c.measuredFps = 0;
    c.delta = 0;
    return true;
}

// Sound and graphics are released while SDL is still running, and SDL_Quit comes last. The
// settings stay, so the engine can be initiated again with them.
void hgeEngine::System_Shutdown() {
    engineCore& c = *impl;
    if (!c.initiated) return;
    c.closeSound();
    c.destroyGraphics();
    SDL_Quit();
    c.initiated = false;
    c.inScene = false;
}

// Returns false only when the engine is not initiated or has no frame function; otherwise it
// blocks until the loop ends and returns true.
bool hgeEngine::System_Start() {
    engineCore& c = *impl;
    if (!c.initiated) {
        c.setError("System_Start: the engine is not initiated");
        return false;
    }
    if (c.frameFunc == nullptr) {
        c.setError("System_Start: no frame function");
        return false;
    }
    c.inLoop = true;
    double previous = clockNow();
    c.fpsWindowStart = previous;
    c.framesInWindow = 0;
    c.nextDeadline = previous;
    for (;;) {
        double now = clockNow();
        // The clock counts milliseconds and the delta is in seconds, so 20 ms becomes 0.02. The
        // first frame's delta is close to zero, since previous was read just before the loop.
        c.delta = static_cast<float>((now - previous) / 1000.0);
        previous = now;
        c.frameStart = now;
        // The frames that began within the last whole second.
        if (now - c.fpsWindowStart >= 1000.0 - 1e-6) {
            c.measuredFps = c.framesInWindow;
            c.framesInWindow = 0;
            // The window moves on by exactly 1000 ms to stay in step: started at 0 and checked at
            // 1016, it next starts at 1000. After a gap of two seconds or more, say at 2500, it
            // restarts at the current time.
            c.fpsWindowStart = now - c.fpsWindowStart < 2000.0 ? c.fpsWindowStart + 1000.0 : now;
        }
        ++c.framesInWindow;

        c.readDevices();
        // The exit function is asked only when applyInput returns true, and it can refuse by
        // returning false. Without one, the request is accepted.
        if (c.applyInput() && (c.exitFunc == nullptr || c.exitFunc())) break;

        c.screenDrawn = false;
        c.framePresented = false;
        bool done = c.frameFunc();
        // A scene left open stays open into the next frame; the screen shows
        // what its scenes ended with.
        if (c.screenDrawn) c.present();
        // Input is closed off even on the last frame, because this runs before done is tested.
        c.endFrameInput();
        if (done) break;

        // Pace to the rate asked for; vertical sync paces itself when the
        // renderer has it and the frame was shown, otherwise 60 per second.
        double period = 0;
        if (c.fps > 0) period = 1000.0 / c.fps;
        if (c.fps == -1 && !(c.vsyncActive && c.framePresented)) period = 1000.0 / 60;
        if (period > 0) {
            // Adding to the old deadline rather than to the current time keeps small delays from
            // piling up: at 50 frames per second, a frame that wakes at 1021 instead of 1020 still
            // aims for 1040.
            c.nextDeadline += period;
            double after = clockNow();
            // After a long stall start a new rhythm instead of racing to catch up.
            if (c.nextDeadline < after - period) c.nextDeadline = after;
            clockWaitUntil(c.nextDeadline);
        } else {
            // The deadline follows the clock while no wait is needed, so a later frame that must
            // be paced waits about one period from here.
            c.nextDeadline = clockNow();
        }
    }
    c.inLoop = false;
    return true;
}

float hgeEngine::Timer_GetDelta() {
    return impl->delta;
}

int hgeEngine::Timer_GetFPS() {
    return impl->measuredFps;
}

// The caller owns the returned block and gives it back with Resource_Free. Size is zeroed first,
// so a failed load reports 0 along with the null pointer.
void* hgeEngine::Resource_Load(const char* file, std::uint32_t* size) {
    if (size != nullptr) *size = 0;
    if (file == nullptr) return nullptr;
    std::string path = hostPath(file);
    FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) {
        impl->setError("Can't open resource: " + path);
        return nullptr;
    }
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    // A zero read means either end of file or an error, and ferror tells them apart. Files whose
    // length doesn't fit the 32-bit size are refused as well.
    bool failed = std::ferror(in) != 0 || bytes.size() > 0xFFFFFFFFu;
    std::fclose(in);
    if (failed) {
        impl->setError("Can't read resource: " + path);
        return nullptr;
    }
    // One byte more than the file, always zero, so text files can be read in place.
    auto* block = static_cast<unsigned char*>(std::malloc(bytes.size() + 1));
    if (block == nullptr) {
        impl->setError("Out of memory reading resource: " + path);
        return nullptr;
    }
    // An empty file still gives a valid one-byte block with size 0, which sets it apart from a
    // failure. The copy is skipped because an empty vector's data may be null.
    if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
    block[bytes.size()] = 0;
    if (size != nullptr) *size = static_cast<std::uint32_t>(bytes.size());
    return block;
}

void hgeEngine::Resource_Free(void* resource) {
    std::free(resource);
}
