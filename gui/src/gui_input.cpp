/*
 * Turns the engine's raw keyboard and mouse state into the per-frame input fields of the manager.
 * Each read clears the last frame's results, then reports presses at once but clicks and typed
 * characters on release. What is held down is remembered between frames, so read is meant to run
 * once a frame.
 */
#include "gui/gui_manager.h"
#include "platform/key_codes.h"

std::uint8_t releasedCharacter(int key, bool shift) {
    // The codes of the letter keys equal the capital letters, and adding 0x20 gives the small
    // ones: 0x41 is 'A', 0x61 is 'a'.
    if (key >= HGEK_A && key <= HGEK_Z) return static_cast<std::uint8_t>(shift ? key : key + 0x20);
    if (key >= HGEK_NUMPAD0 && key <= HGEK_NUMPAD9)
        return static_cast<std::uint8_t>('0' + key - HGEK_NUMPAD0);
    if (key == HGEK_COMMA) return ',';
    if (key == HGEK_MINUS) return '-';
    if (key == HGEK_PERIOD) return '.';
    // Print Screen, Insert and Delete share the codes of ",", "-" and ".";
    // numpad operators and function keys share those of lower-case letters.
    if (key >= 0x2C && key <= 0x2E) return 0;
    if (key >= 0x6A && key <= 0x7F) return 0;
    return static_cast<std::uint8_t>(key);
}

guiInput::guiInput() : cursorImage(gfxImage::fromFile(".\\gfx\\mouse.png")) {}

void guiInput::read(guiManager& gui) {
    hgeEngine* hge = gui.engine();
    gui.leftPressed = 0;
    gui.leftClick = false;
    gui.secondClick = 0;
    gui.scrollUp = gui.scrollDown = 0;
    gui.released = 0;
    hge->Input_GetMousePos(&gui.mouseX, &gui.mouseY);
    mouseX = gui.mouseX;
    mouseY = gui.mouseY;
    int key = hge->Input_GetKey();
    if (key == HGEK_SHIFT) key = 0;
    bool shift = false;
    engineInputEvent event;
    // The loop empties the event queue and notes whether any first key press in it came with
    // Shift.
    while (hge->Input_GetEvent(&event))
        if (event.type == INPUT_KEYDOWN && (event.flags & HGEINP_SHIFT) &&
            !(event.flags & HGEINP_REPEAT))
            shift = true;
    const bool secondPressed = key == HGEK_MBUTTON;
    if (key == HGEK_LBUTTON) gui.leftPressed = 1;
    if (key == HGEK_UP) gui.scrollUp = 1;
    if (key == HGEK_DOWN) gui.scrollDown = 1;
    if (key == HGEK_PGUP) gui.scrollUp = 9999;
    if (key == HGEK_PGDN) gui.scrollDown = 9999;
    // A character is held in pending while a key is reported and handed over in the first frame
    // without one. A second key arriving before that replaces it.
    if (key != 0) {
        pending = releasedCharacter(key, shift);
    } else if (pending != 0) {
        gui.released = pending;
        pending = 0;
    }
    if (gui.leftPressed) {
        leftHeld = true;
    } else if (leftHeld) {
        // A click is the frame in which the press is no longer reported, so it shows for one read.
        gui.leftClick = true;
        leftHeld = false;
    }
    if (secondPressed) {
        secondHeld = true;
    } else if (secondHeld) {
        gui.secondClick = 1;
        secondHeld = false;
    }
    // Comes after the keys, so a turning wheel overrides the arrow and page keys; at 0 their
    // values stand.
    const int wheel = hge->Input_GetMouseWheel();
    if (wheel > 0) {
        gui.scrollUp = wheel;
        gui.scrollDown = 0;
    } else if (wheel < 0) {
        gui.scrollUp = 0;
        gui.scrollDown = -wheel;
    }
}
