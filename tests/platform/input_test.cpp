// Keys, mouse buttons, the wheel and the event queue, injected frame by frame.

#include <SDL.h>

#include <iterator>

#include "engine_fixture.h"
#include "platform/key_codes.h"

namespace {

// Injects keys, mouse buttons, moves and wheel turns into the engine and checks what its input
// calls report. The frame tests share one shape: runFrames calls a lambda once per frame, the
// lambda stores what it reads, and the expectations run after the last frame. Where a frame both
// reads and injects, the reading comes first, so a stored reading belongs to the injections of the
// frame before. Input enters either through the inject helpers or as raw SDL events pushed onto
// SDL's queue, which also exercises the translation of key codes and window positions.
struct frameReading {
    int key = 0;
    bool escapeHeld = false, escapeUp = false, leftHeld = false, leftUp = false;
    int wheel = 0;
    float x = 0, y = 0;
    std::vector<engineInputEvent> events;
};

}  // namespace

TEST_F(engineTest, InjectedKeysArriveInTheirFrames) {
    std::vector<frameReading> frames;
    runFrames(6, [&](int frame) {
        frameReading r;
        // Read before anything is injected below, so the entry for frame n shows what frame n - 1
        // injected.
        r.key = engine->Input_GetKey();
        r.escapeHeld = engine->Input_GetKeyState(HGEK_ESCAPE);
        r.escapeUp = engine->Input_KeyUp(HGEK_ESCAPE);
        engineInputEvent event;
        while (engine->Input_GetEvent(&event)) r.events.push_back(event);
        frames.push_back(r);
        // What is injected in one frame is seen in the next.
        if (frame == 0) injectKey(engine, HGEK_ESCAPE, true);
        // Three changes in one frame: they share a single Input_GetKey answer but must stay
        // separate in the event queue.
        if (frame == 2) {
            injectKey(engine, HGEK_ESCAPE, false);
            injectKey(engine, HGEK_A, true);
            injectKey(engine, HGEK_B, true);
        }
        return false;
    });
    // Six entries also show that returning false from the lambda lets the run go on; the indexing
    // below relies on them.
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_EQ(frames[0].key, 0);
    EXPECT_EQ(frames[1].key, HGEK_ESCAPE);
    EXPECT_TRUE(frames[1].escapeHeld);
    EXPECT_FALSE(frames[1].escapeUp);
    ASSERT_EQ(frames[1].events.size(), 1u);
    EXPECT_EQ(frames[1].events[0].type, INPUT_KEYDOWN);
    EXPECT_EQ(frames[1].events[0].key, 0x1B);
    // Held, but no longer newly pressed.
    EXPECT_EQ(frames[2].key, 0);
    EXPECT_TRUE(frames[2].escapeHeld);
    EXPECT_TRUE(frames[2].events.empty());
    // Released in frame 3, with two keys pressed: the first counts.
    EXPECT_FALSE(frames[3].escapeHeld);
    EXPECT_TRUE(frames[3].escapeUp);
    EXPECT_EQ(frames[3].key, 0x41);
    // Escape up, A down and B down are all queued, although Input_GetKey names only A.
    EXPECT_EQ(frames[3].events.size(), 3u);
    // A release is reported for one frame only.
    EXPECT_FALSE(frames[4].escapeUp);
    // A and B are never released, so this zero again means no new press, not that no key is down.
    EXPECT_EQ(frames[4].key, 0);
}

// All five changes are injected in one frame, and the queue is read in the next, when Shift is
// already up. The flags and the character must therefore belong to the moment of each event and
// not to the moment of reading.
TEST_F(engineTest, ShiftAndRepeatFlags) {
    std::vector<engineInputEvent> events;
    runFrames(3, [&](int frame) {
        engineInputEvent event;
        while (engine->Input_GetEvent(&event)) events.push_back(event);
        if (frame == 0) {
            injectKey(engine, HGEK_SHIFT, true);
            injectKey(engine, HGEK_F, true);
            // The last argument marks the press as a repeat of a key already held.
            injectKey(engine, HGEK_F, true, true);
            injectKey(engine, HGEK_SHIFT, false);
            injectKey(engine, HGEK_F, true, true);
        }
        return false;
    });
    ASSERT_EQ(events.size(), 5u);
    // Masked, so other flags may be set on Shift's own event; the events for F are compared whole.
    EXPECT_EQ(events[0].flags & HGEINP_SHIFT, HGEINP_SHIFT);
    EXPECT_EQ(events[1].key, 0x46);
    EXPECT_EQ(events[1].flags, HGEINP_SHIFT);
    EXPECT_EQ(events[1].chr, 'F');
    EXPECT_EQ(events[2].flags, HGEINP_SHIFT | HGEINP_REPEAT);
    EXPECT_EQ(events[3].type, INPUT_KEYUP);
    // Shift went up just before this repeat, so only the repeat flag is left and the character
    // turns to lower case.
    EXPECT_EQ(events[4].flags, HGEINP_REPEAT);
    EXPECT_EQ(events[4].chr, 'f');
}

TEST_F(engineTest, ClicksWheelAndMousePosition) {
    std::vector<frameReading> frames;
    runFrames(5, [&](int frame) {
        frameReading r;
        r.key = engine->Input_GetKey();
        r.leftHeld = engine->Input_GetKeyState(HGEK_LBUTTON);
        r.leftUp = engine->Input_KeyUp(HGEK_LBUTTON);
        r.wheel = engine->Input_GetMouseWheel();
        engine->Input_GetMousePos(&r.x, &r.y);
        engineInputEvent event;
        while (engine->Input_GetEvent(&event)) r.events.push_back(event);
        frames.push_back(r);
        if (frame == 0) {
            injectMouseMove(engine, 300, 200);
            injectMouseButton(engine, HGEK_LBUTTON, true);
            // Two turns in the same frame must add up: 2 + 1 is read as 3 in frame 1.
            injectMouseWheel(engine, 2);
            injectMouseWheel(engine, 1);
        }
        // A release and a press together: Input_GetKey must name the right button, which went
        // down, while Input_KeyUp reports the left one.
        if (frame == 1) {
            injectMouseButton(engine, HGEK_LBUTTON, false);
            injectMouseButton(engine, HGEK_RBUTTON, true);
            injectMouseWheel(engine, -1);
        }
        // Both values have exact binary fractions, so the float comparisons below need no
        // tolerance.
        if (frame == 2) engine->Input_SetMousePos(10.5f, 20.25f);
        return false;
    });
    EXPECT_EQ(frames[1].key, HGEK_LBUTTON);
    EXPECT_TRUE(frames[1].leftHeld);
    EXPECT_EQ(frames[1].wheel, 3);
    EXPECT_EQ(frames[1].x, 300);
    EXPECT_EQ(frames[1].y, 200);
    // The move was injected first, so the button press is event 1 and already carries the moved
    // position. Further events may follow, hence no exact count.
    ASSERT_GE(frames[1].events.size(), 2u);
    EXPECT_EQ(frames[1].events[1].type, INPUT_MBUTTONDOWN);
    EXPECT_EQ(frames[1].events[1].key, 1);
    EXPECT_EQ(frames[1].events[1].x, 300);
    EXPECT_FALSE(frames[2].leftHeld);
    EXPECT_TRUE(frames[2].leftUp);
    EXPECT_EQ(frames[2].key, HGEK_RBUTTON);
    // Just the -1 of frame 1: the 3 read before is not carried over, and with no new turn the next
    // frame reads 0.
    EXPECT_EQ(frames[2].wheel, -1);
    EXPECT_EQ(frames[3].wheel, 0);
    EXPECT_FALSE(frames[3].leftUp);
    EXPECT_EQ(frames[3].x, 10.5f);
    EXPECT_EQ(frames[3].y, 20.25f);
    // Setting the position may come back as a move, exactly to where it was set.
    for (const engineInputEvent& event : frames[3].events) {
        EXPECT_EQ(event.type, INPUT_MOUSEMOVE);
        EXPECT_EQ(event.x, 10.5f);
        EXPECT_EQ(event.y, 20.25f);
    }
    // Nothing was injected since, so the position set in frame 2 must persist.
    EXPECT_EQ(frames[4].x, 10.5f);
    EXPECT_EQ(frames[4].y, 20.25f);
}

TEST_F(engineTest, KeyStateOutsideTheRangeIsFalse) {
    // -1 and 256 lie just outside the key codes 0 to 255. No frame is run here, as these calls
    // have to answer false without any input.
    EXPECT_FALSE(engine->Input_GetKeyState(-1));
    EXPECT_FALSE(engine->Input_GetKeyState(256));
    EXPECT_FALSE(engine->Input_KeyUp(0));
    EXPECT_FALSE(engine->Input_GetEvent(nullptr));
}

namespace {

// Queues a key event as SDL would deliver it from a keyboard. The braces zero the fields not set
// here, and SDL_PushEvent copies the event, so the local may go out of scope.
void pushKey(SDL_Keycode code, SDL_Scancode scancode, bool down, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = code;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
}

}  // namespace

TEST_F(engineTest, DeviceKeysBecomeVirtualKeys) {
    struct keyCase {
        SDL_Keycode code;
        SDL_Scancode scancode;
        int key;
    };
    // Letters and digits map to their upper-case ASCII codes. Both Shift keys share 0x10, which
    // works here because each key is released before the next one is pressed.
    const keyCase cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 0x41},
        {SDLK_z, SDL_SCANCODE_Z, 0x5A},
        {SDLK_0, SDL_SCANCODE_0, 0x30},
        {SDLK_9, SDL_SCANCODE_9, 0x39},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0x1B},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0x10},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 0x10},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0x21},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0x22},
        {SDLK_UP, SDL_SCANCODE_UP, 0x26},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 0x28},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 0x0D},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0x08},
        {SDLK_TAB, SDL_SCANCODE_TAB, 0x09},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 0x20},
        {SDLK_F1, SDL_SCANCODE_F1, 0x70},
        {SDLK_F12, SDL_SCANCODE_F12, 0x7B},
        {SDLK_KP_5, SDL_SCANCODE_KP_5, 0x65},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 0x2E},
        {SDLK_COMMA, SDL_SCANCODE_COMMA, 0xBC},
    };
    std::vector<int> pressed, released;
    int index = 0;
    const int count = static_cast<int>(std::size(cases));
    // Each case takes two frames, and the two extra ones let the last release arrive: with 20
    // cases the pushes fill frames 0 to 39 and the last release is read in frame 40.
    runFrames(2 * count + 2, [&](int frame) {
        int key = engine->Input_GetKey();
        if (key != 0) pressed.push_back(key);
        // Scanning all codes from 1 to 255 also catches a release reported under a wrong or
        // additional code, which would upset the count or the order below.
        for (int k = 1; k < 256; ++k)
            if (engine->Input_KeyUp(k)) released.push_back(k);
        // Down in one frame, up in the next.
        if (index < 2 * count) {
            // Index 0 presses case 0, index 1 releases it, index 2 presses case 1, and so on.
            const keyCase& c = cases[index / 2];
            pushKey(c.code, c.scancode, index % 2 == 0);
            ++index;
        }
        (void)frame;
        return false;
    });
    // Equal counts rule out lost or doubled keys and keep the indexing below in range.
    ASSERT_EQ(pressed.size(), static_cast<std::size_t>(count));
    ASSERT_EQ(released.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(pressed[static_cast<std::size_t>(i)], cases[i].key) << i;
        EXPECT_EQ(released[static_cast<std::size_t>(i)], cases[i].key) << i;
    }
}

TEST_F(engineTest, WindowPositionsBecomePicturePositions) {
    // A window twice as wide as the picture: it shows centred at full
    // height, so window x 612 is picture x 100.
    auto* renderer = static_cast<SDL_Renderer*>(engineRenderer(engine));
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    SDL_SetWindowSize(window, 2048, 768);
    float x = 0, y = 0;
    int wheel = 0, key = 0;
    runFrames(3, [&](int frame) {
        if (frame == 0) {
            SDL_Event event{};
            event.type = SDL_MOUSEBUTTONDOWN;
            event.button.button = SDL_BUTTON_MIDDLE;
            event.button.state = SDL_PRESSED;
            // The picture is 1024 wide in a window of 2048, which leaves a margin of 512 on each
            // side: 612 - 512 = 100. The height matches, so y stays 300.
            event.button.x = 612;
            event.button.y = 300;
            SDL_PushEvent(&event);
            SDL_Event roll{};
            roll.type = SDL_MOUSEWHEEL;
            roll.wheel.y = -2;
            // A flipped wheel reports its amounts with the opposite sign, so -2 has to be read as
            // 2.
            roll.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
            SDL_PushEvent(&roll);
        }
        if (frame == 1) {
            engine->Input_GetMousePos(&x, &y);
            wheel = engine->Input_GetMouseWheel();
            key = engine->Input_GetKey();
        }
        return false;
    });
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    // The expected x holds only for a window 2048 wide. A driver that refuses the size skips the
    // test, including the wheel and button checks.
    if (w != 2048) GTEST_SKIP() << "the video driver kept the window at " << w << " pixels";
    EXPECT_NEAR(x, 100, 0.5);
    EXPECT_NEAR(y, 300, 0.5);
    EXPECT_EQ(wheel, 2);
    EXPECT_EQ(key, HGEK_MBUTTON);
}

TEST_F(engineTest, LosingTheFocusReleasesHeldKeys) {
    // Each flag starts at the opposite of what is expected, so a frame that never ran fails the
    // test.
    bool heldBefore = false, heldAfter = true, upAfter = false, leftUp = false;
    runFrames(3, [&](int frame) {
        if (frame == 0) {
            injectKey(engine, HGEK_DOWN, true);
            injectMouseButton(engine, HGEK_LBUTTON, true);
        }
        if (frame == 1) {
            // Both must be held before the loss, and neither after it, hence "and" here and "or"
            // in frame 2.
            heldBefore =
                engine->Input_GetKeyState(HGEK_DOWN) && engine->Input_GetKeyState(HGEK_LBUTTON);
            injectFocusLoss(engine);
        }
        if (frame == 2) {
            heldAfter =
                engine->Input_GetKeyState(HGEK_DOWN) || engine->Input_GetKeyState(HGEK_LBUTTON);
            // The loss must look like an ordinary release, so code waiting for a key to go up
            // still gets its signal.
            upAfter = engine->Input_KeyUp(HGEK_DOWN);
            leftUp = engine->Input_KeyUp(HGEK_LBUTTON);
        }
        return false;
    });
    EXPECT_TRUE(heldBefore);
    EXPECT_FALSE(heldAfter);
    EXPECT_TRUE(upAfter);
    EXPECT_TRUE(leftUp);
}
