// Keyboard and mouse: device events, and test injections, become the state
// of one frame (keys held, the first key pressed, keys released, the wheel
// and the event queue), with keys named by their virtual-key numbers.

#include <SDL.h>

#include "engine_core.h"
#include "platform/engine_testing.h"
#include "platform/key_codes.h"

// Turns an SDL key into a virtual-key number, or 0 when it has none here, which makes readDevices
// drop the event. Letters and digits go by keycode, the character the user's layout gives the key,
// and are offsets from the first of their run: SDLK_c gives HGEK_A + 2.
int virtualKeyOf(const SDL_Keysym& key) {
    SDL_Keycode code = key.sym;
    if (code >= SDLK_a && code <= SDLK_z) return HGEK_A + (code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9) return HGEK_0 + (code - SDLK_0);
    // Keypad keys are told by their position on the keyboard, which keeps a keypad digit apart
    // from the same digit in the top row.
    switch (key.scancode) {
        case SDL_SCANCODE_KP_0:
            return HGEK_NUMPAD0;
        case SDL_SCANCODE_KP_1:
            return HGEK_NUMPAD0 + 1;
        case SDL_SCANCODE_KP_2:
            return HGEK_NUMPAD0 + 2;
        case SDL_SCANCODE_KP_3:
            return HGEK_NUMPAD0 + 3;
        case SDL_SCANCODE_KP_4:
            return HGEK_NUMPAD0 + 4;
        case SDL_SCANCODE_KP_5:
            return HGEK_NUMPAD0 + 5;
        case SDL_SCANCODE_KP_6:
            return HGEK_NUMPAD0 + 6;
        case SDL_SCANCODE_KP_7:
            return HGEK_NUMPAD0 + 7;
        case SDL_SCANCODE_KP_8:
            return HGEK_NUMPAD0 + 8;
        case SDL_SCANCODE_KP_9:
            return HGEK_NUMPAD0 + 9;
        case SDL_SCANCODE_KP_MULTIPLY:
            return HGEK_MULTIPLY;
        case SDL_SCANCODE_KP_PLUS:
            return HGEK_ADD;
        case SDL_SCANCODE_KP_MINUS:
            return HGEK_SUBTRACT;
        case SDL_SCANCODE_KP_PERIOD:
            return HGEK_DECIMAL;
        case SDL_SCANCODE_KP_DIVIDE:
            return HGEK_DIVIDE;
        // The keypad's Enter and the main one share a code, so the program cannot tell them apart.
        case SDL_SCANCODE_KP_ENTER:
            return HGEK_ENTER;
        default:
            break;
    }
    // F1 to F12 have consecutive keycodes in SDL; higher function keys fall through to 0.
    if (code >= SDLK_F1 && code <= SDLK_F12) return HGEK_F1 + (code - SDLK_F1);
    switch (code) {
        case SDLK_BACKSPACE:
            return HGEK_BACKSPACE;
        case SDLK_TAB:
            return HGEK_TAB;
        case SDLK_RETURN:
            return HGEK_ENTER;
        // Left and right modifiers share one code, the one applyInput checks when it sets the
        // modifier flags.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return HGEK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return HGEK_CTRL;
        case SDLK_LALT:
        case SDLK_RALT:
            return HGEK_ALT;
        case SDLK_PAUSE:
            return HGEK_PAUSE;
        case SDLK_CAPSLOCK:
            return HGEK_CAPSLOCK;
        case SDLK_ESCAPE:
            return HGEK_ESCAPE;
        case SDLK_SPACE:
            return HGEK_SPACE;
        case SDLK_PAGEUP:
            return HGEK_PGUP;
        case SDLK_PAGEDOWN:
            return HGEK_PGDN;
        case SDLK_END:
            return HGEK_END;
        case SDLK_HOME:
            return HGEK_HOME;
        case SDLK_LEFT:
            return HGEK_LEFT;
        case SDLK_UP:
            return HGEK_UP;
        case SDLK_RIGHT:
            return HGEK_RIGHT;
        case SDLK_DOWN:
            return HGEK_DOWN;
        case SDLK_INSERT:
            return HGEK_INSERT;
        case SDLK_DELETE:
            return HGEK_DELETE;
        case SDLK_LGUI:
            return HGEK_LWIN;
        case SDLK_RGUI:
            return HGEK_RWIN;
        case SDLK_APPLICATION:
            return HGEK_APPS;
        case SDLK_NUMLOCKCLEAR:
            return HGEK_NUMLOCK;
        case SDLK_SCROLLLOCK:
            return HGEK_SCROLLLOCK;
        case SDLK_SEMICOLON:
            return HGEK_SEMICOLON;
        case SDLK_EQUALS:
            return HGEK_EQUALS;
        case SDLK_COMMA:
            return HGEK_COMMA;
        case SDLK_MINUS:
            return HGEK_MINUS;
        case SDLK_PERIOD:
            return HGEK_PERIOD;
        case SDLK_SLASH:
            return HGEK_SLASH;
        case SDLK_BACKQUOTE:
            return HGEK_GRAVE;
        case SDLK_LEFTBRACKET:
            return HGEK_LBRACKET;
        case SDLK_BACKSLASH:
            return HGEK_BACKSLASH;
        case SDLK_RIGHTBRACKET:
            return HGEK_RBRACKET;
        case SDLK_QUOTE:
            return HGEK_APOSTROPHE;
        default:
            return 0;
    }
}

namespace {

// The character a key types on a plain US layout, 0 when none.
int characterOf(int key, bool shift) {
    // Letter codes equal the upper-case characters, so with shift the code itself is returned, and
    // without it the offset from HGEK_A is counted from 'a'.
    if (key >= HGEK_A && key <= HGEK_Z) return shift ? key : key - HGEK_A + 'a';
    // The string lists the shifted digits in the order 0 to 9, so the key 2 with shift picks '@'.
    if (key >= HGEK_0 && key <= HGEK_9) return shift ? ")!@#$%^&*("[key - HGEK_0] : key;
    // Keypad digits type the same with or without shift.
    if (key >= HGEK_NUMPAD0 && key <= HGEK_NUMPAD0 + 9) return '0' + key - HGEK_NUMPAD0;
    switch (key) {
        case HGEK_SPACE:
            return ' ';
        case HGEK_ENTER:
            return '\r';
        case HGEK_TAB:
            return '\t';
        case HGEK_BACKSPACE:
            return '\b';
        case HGEK_SEMICOLON:
            return shift ? ':' : ';';
        case HGEK_EQUALS:
            return shift ? '+' : '=';
        case HGEK_COMMA:
            return shift ? '<' : ',';
        case HGEK_MINUS:
            return shift ? '_' : '-';
        case HGEK_PERIOD:
            return shift ? '>' : '.';
        case HGEK_SLASH:
            return shift ? '?' : '/';
        case HGEK_GRAVE:
            return shift ? '~' : '`';
        case HGEK_LBRACKET:
            return shift ? '{' : '[';
        case HGEK_BACKSLASH:
            return shift ? '|' : '\\';
        case HGEK_RBRACKET:
            return shift ? '}' : ']';
        case HGEK_APOSTROPHE:
            return shift ? '"' : '\'';
        case HGEK_MULTIPLY:
            return '*';
        case HGEK_ADD:
            return '+';
        case HGEK_SUBTRACT:
            return '-';
        case HGEK_DECIMAL:
            return '.';
        case HGEK_DIVIDE:
            return '/';
        default:
            return 0;
    }
}

// Gives 0 for buttons beyond the first three, and readDevices drops those.
int buttonKey(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return HGEK_LBUTTON;
        case SDL_BUTTON_RIGHT:
            return HGEK_RBUTTON;
        case SDL_BUTTON_MIDDLE:
            return HGEK_MBUTTON;
        default:
            return 0;
    }
}

}  // namespace

void engineCore::windowToLogical(float wx, float wy, float* lx, float* ly) {
    // Window points to renderer pixels (they differ on high-density screens),
    // then through the letterbox into the logical picture.
    int ww = 0, wh = 0, ow = 0, oh = 0;
    // The inverse of the conversion in Input_SetMousePos; a change to one needs the same change in
    // the other.
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    // On a window of 800 points with 1600 pixels, point 400 becomes pixel 800. A window size of
    // zero leaves the value unscaled instead of dividing by it.
    float px = ww > 0 ? wx * ow / ww : wx, py = wh > 0 ? wy * oh / wh : wy;
    SDL_Rect place;
    // Uses the rectangle present draws into, so the pointer matches what is seen. With an 800 wide
    // picture at x 240, 1440 pixels wide, pixel 960 gives (960 - 240) * 800 / 1440 = 400. A
    // pointer over the bars gives values below 0 or beyond the picture's size; they are not
    // clamped.
    letterbox(&place);
    *lx = place.w > 0 ? (px - place.x) * screenWidth / place.w : px;
    *ly = place.h > 0 ? (py - place.y) * screenHeight / place.h : py;
}

// Drains SDL's queue into pendingInput in the order the events came. A case that breaks queues its
// entry; one that continues drops the event. No frame state changes here apart from warpPending;
// that is left to applyInput.
void engineCore::readDevices() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        rawInput in;
        switch (event.type) {
            case SDL_QUIT:
                in.what = rawInput::quit;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                in.what = rawInput::key;
                in.code = virtualKeyOf(event.key.keysym);
                in.down = event.type == SDL_KEYDOWN;
                in.repeat = event.key.repeat != 0;
                if (in.code == 0) continue;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                in.what = rawInput::button;
                in.code = buttonKey(event.button.button);
                in.down = event.type == SDL_MOUSEBUTTONDOWN;
                windowToLogical(static_cast<float>(event.button.x),
                                static_cast<float>(event.button.y), &in.x, &in.y);
                if (in.code == 0) continue;
                break;
            case SDL_MOUSEMOTION:
                in.what = rawInput::move;
                // The pointer has landed where Input_SetMousePos sent it. Whole window points
                // would bring back a rounded position, so the exact picture coordinates the
                // program asked for are used.
                if (warpPending && event.motion.x == warpWindowX && event.motion.y == warpWindowY) {
                    in.x = warpX;
                    in.y = warpY;
                } else {
                    windowToLogical(static_cast<float>(event.motion.x),
                                    static_cast<float>(event.motion.y), &in.x, &in.y);
                }
                // Whatever the first motion was, the wait is over; later motion through the same
                // point is converted as usual.
                warpPending = false;
                break;
            case SDL_MOUSEWHEEL:
                in.what = rawInput::wheel;
                // A flipped wheel reports the opposite sign; negating it gives steps the same
                // meaning on both kinds.
                in.steps = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                           : event.wheel.y;
                // Sideways scrolling has no vertical steps and is dropped.
                if (in.steps == 0) continue;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) continue;
                in.what = rawInput::focusLost;
                break;
            case SDL_RENDER_TARGETS_RESET:
                in.what = rawInput::targetsReset;
                break;
            case SDL_RENDER_DEVICE_RESET:
                in.what = rawInput::deviceReset;
                break;
            default:
                continue;
        }
        pendingInput.push_back(in);
    }
}

// Works through pendingInput in order, updating the held keys, pointer and wheel, and queues one
// event for each key, button, move or wheel entry. Entries that continue, such as quit and
// focusLost, queue none of their own. A quit does not stop the loop: the remaining entries are
// still applied, and true is returned at the end.
bool engineCore::applyInput() {
    bool closeAsked = false;
    while (!pendingInput.empty()) {
        // Copied out before the pop, which destroys the front element.
        rawInput in = pendingInput.front();
        pendingInput.pop_front();
        engineInputEvent event;
        switch (in.what) {
            case rawInput::quit:
                closeAsked = true;
                continue;
            case rawInput::focusLost:
                // Keys let go in another window never report here: release
                // every held key now, in place of this entry.
                for (int code = 255; code > 0; --code) {
                    if (!held[code]) continue;
                    rawInput up;
                    bool mouse =
                        code == HGEK_LBUTTON || code == HGEK_RBUTTON || code == HGEK_MBUTTON;
                    // Buttons are released as buttons, so the program gets INPUT_MBUTTONUP for
                    // them and INPUT_KEYUP for the rest.
                    up.what = mouse ? rawInput::button : rawInput::key;
                    up.code = code;
                    // A button entry moves the pointer to its own position, so it is given the
                    // present one to leave the pointer where it is.
                    up.x = mouseX;
                    up.y = mouseY;
                    // Put in front of whatever still waits, so the releases come before any later
                    // press. The codes run downwards because each push goes ahead of the last; the
                    // releases are then handled from the lowest code up.
                    pendingInput.push_front(up);
                }
                continue;
            case rawInput::targetsReset:
            case rawInput::deviceReset:
                // The textures must exist again before the program's restore function draws into
                // them.
                restoreDevice(in.what == rawInput::deviceReset);
                if (restoreFunc != nullptr) restoreFunc();
                continue;
            case rawInput::move:
                mouseX = in.x;
                mouseY = in.y;
                event.type = INPUT_MOUSEMOVE;
                break;
            case rawInput::wheel:
                // Adds up over the frame while each entry also makes its own event: steps of 1, 1
                // and -1 leave wheel at 1 and queue three events.
                wheel += in.steps;
                event.type = INPUT_MOUSEWHEEL;
                event.wheel = in.steps;
                break;
            case rawInput::key:
            case rawInput::button: {
                // Keeps the index inside the 256 entries of held and releasedThisFrame, also for
                // injected codes: 0x141 becomes 0x41.
                int code = in.code & 0xFF;
                if (in.what == rawInput::button) {
                    // A click carries its own position, so the pointer is right even when no move
                    // came before it.
                    mouseX = in.x;
                    mouseY = in.y;
                }
                if (in.down) {
                    // Keeps the first press of the frame, mouse buttons and repeats included;
                    // later presses do not replace it.
                    if (firstKey == 0) firstKey = code;
                    held[code] = true;
                } else {
                    // A key up without its key down (it went down before the
                    // window had the focus) still counts as released.
                    held[code] = false;
                    // Stays set until endFrameInput, so a key tapped within one frame is still
                    // seen as released, and one pressed again at once is both held and released.
                    releasedThisFrame[code] = true;
                }
                event.key = code;
                if (in.what == rawInput::button) {
                    event.type = in.down ? INPUT_MBUTTONDOWN : INPUT_MBUTTONUP;
                } else {
                    event.type = in.down ? INPUT_KEYDOWN : INPUT_KEYUP;
                    // held is already up to date with earlier entries, so a Shift pressed just
                    // before in the same frame gives the shifted character. Key releases carry no
                    // character.
                    if (in.down) event.chr = characterOf(code, held[HGEK_SHIFT]);
                }
                if (in.repeat) event.flags |= HGEINP_REPEAT;
                break;
            }
        }
        // The flags show the state after this entry: the press of Shift itself carries
        // HGEINP_SHIFT and its release does not.
        if (held[HGEK_SHIFT]) event.flags |= HGEINP_SHIFT;
        if (held[HGEK_CTRL]) event.flags |= HGEINP_CTRL;
        if (held[HGEK_ALT]) event.flags |= HGEINP_ALT;
        // Each event keeps the pointer position of its own moment, not the last one of the frame.
        event.x = mouseX;
        event.y = mouseY;
        events.push_back(event);
    }
    return closeAsked;
}

// Clears what belongs to a single frame, including events the program did not fetch, so it must
// run after the program has had its look. held and the pointer position carry over to the next
// frame.
void engineCore::endFrameInput() {
    firstKey = 0;
    wheel = 0;
    events.clear();
    for (bool& released : releasedThisFrame) released = false;
}

void hgeEngine::Input_GetMousePos(float* x, float* y) {
    if (x != nullptr) *x = impl->mouseX;
    if (y != nullptr) *y = impl->mouseY;
}

void hgeEngine::Input_SetMousePos(float x, float y) {
    engineCore& c = *impl;
    // Stored at once, so Input_GetMousePos gives the new position without waiting for the motion
    // event. Before the devices exist this is all that happens.
    c.mouseX = x;
    c.mouseY = y;
    if (!c.initiated) return;
    SDL_Rect place;
    c.letterbox(&place);
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(c.window, &ww, &wh);
    SDL_GetRendererOutputSize(c.renderer, &ow, &oh);
    // Picture to renderer pixels: with the picture at x 240, 1440 pixels wide, 400 of 800 gives
    // 240 + 400 * 1440 / 800 = 960. The lines below turn pixels into window points.
    float px = place.x + x * place.w / c.screenWidth, py = place.y + y * place.h / c.screenHeight;
    c.warpWindowX = static_cast<int>(ow > 0 ? px * ww / ow : px);
    c.warpWindowY = static_cast<int>(oh > 0 ? py * wh / oh : py);
    // The position before rounding, which readDevices hands back when the motion lands on the
    // point above.
    c.warpX = x;
    c.warpY = y;
    c.warpPending = true;
    SDL_WarpMouseInWindow(c.window, c.warpWindowX, c.warpWindowY);
}

int hgeEngine::Input_GetMouseWheel() {
    return impl->wheel;
}

int hgeEngine::Input_GetKey() {
    return impl->firstKey;
}

bool hgeEngine::Input_GetKeyState(int key) {
    // Code 0 and anything outside the table read as not held.
    return key > 0 && key < 256 && impl->held[key];
}

bool hgeEngine::Input_KeyUp(int key) {
    return key > 0 && key < 256 && impl->releasedThisFrame[key];
}

// Hands out the frame's events oldest first, removing each one; a null pointer discards it. Taking
// events does not alter held, wheel or the other per-frame state.
bool hgeEngine::Input_GetEvent(engineInputEvent* event) {
    if (impl->events.empty()) return false;
    if (event != nullptr) *event = impl->events.front();
    impl->events.pop_front();
    return true;
}

// Test hooks.

namespace {

// Injected input joins the same queue as device input and takes effect at the next applyInput, in
// the order it was added.
void inject(hgeEngine* engine, const rawInput& in) {
    if (engine != nullptr) engine->core().pendingInput.push_back(in);
}

}  // namespace

// Takes a virtual-key number directly, as virtualKeyOf is not involved.
void injectKey(hgeEngine* engine, int key, bool down, bool repeat) {
    rawInput in;
    in.what = rawInput::key;
    in.code = key;
    in.down = down;
    in.repeat = repeat;
    inject(engine, in);
}

// Coordinates are in logical pixels already, so the letterbox plays no part.
void injectMouseMove(hgeEngine* engine, float x, float y) {
    rawInput in;
    in.what = rawInput::move;
    in.x = x;
    in.y = y;
    inject(engine, in);
}

// button is a code such as HGEK_LBUTTON, not SDL's button number, because applyInput uses it
// unchanged.
void injectMouseButton(hgeEngine* engine, int button, bool down) {
    // Checked here as well as in inject, since the engine is used before inject is reached.
    if (engine == nullptr) return;
    rawInput in;
    in.what = rawInput::button;
    in.code = button;
    in.down = down;
    engine->Input_GetMousePos(&in.x, &in.y);
    // A move injected just before counts: the click lands where it went.
    for (const rawInput& earlier : engine->core().pendingInput) {
        // The loop runs to the end, so the last waiting move or click decides; with none waiting,
        // the current pointer position stands.
        if (earlier.what == rawInput::move || earlier.what == rawInput::button) {
            in.x = earlier.x;
            in.y = earlier.y;
        }
    }
    inject(engine, in);
}

void injectMouseWheel(hgeEngine* engine, int steps) {
    rawInput in;
    in.what = rawInput::wheel;
    in.steps = steps;
    inject(engine, in);
}

void injectFocusLoss(hgeEngine* engine) {
    rawInput in;
    in.what = rawInput::focusLost;
    inject(engine, in);
}

void injectQuit(hgeEngine* engine) {
    rawInput in;
    in.what = rawInput::quit;
    inject(engine, in);
}

// Takes the same path as a real reset event: applyInput calls restoreDevice and then the program's
// restore function, if one is set.
void injectGraphicsReset(hgeEngine* engine, bool allTextures) {
    rawInput in;
    in.what = allTextures ? rawInput::deviceReset : rawInput::targetsReset;
    inject(engine, in);
}
