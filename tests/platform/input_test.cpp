// Keys, mouse buttons, the wheel and the event queue, injected frame by frame.

#include "engine_fixture.h"
#include "platform/key_codes.h"

namespace {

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
        r.key = engine->Input_GetKey();
        r.escapeHeld = engine->Input_GetKeyState(HGEK_ESCAPE);
        r.escapeUp = engine->Input_KeyUp(HGEK_ESCAPE);
        engineInputEvent event;
        while (engine->Input_GetEvent(&event)) r.events.push_back(event);
        frames.push_back(r);
        // What is injected in one frame is seen in the next.
        if (frame == 0) injectKey(engine, HGEK_ESCAPE, true);
        if (frame == 2) {
            injectKey(engine, HGEK_ESCAPE, false);
            injectKey(engine, HGEK_A, true);
            injectKey(engine, HGEK_B, true);
        }
        return false;
    });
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
    EXPECT_EQ(frames[3].events.size(), 3u);
    EXPECT_FALSE(frames[4].escapeUp);
    EXPECT_EQ(frames[4].key, 0);
}

TEST_F(engineTest, ShiftAndRepeatFlags) {
    std::vector<engineInputEvent> events;
    runFrames(3, [&](int frame) {
        engineInputEvent event;
        while (engine->Input_GetEvent(&event)) events.push_back(event);
        if (frame == 0) {
            injectKey(engine, HGEK_SHIFT, true);
            injectKey(engine, HGEK_F, true);
            injectKey(engine, HGEK_F, true, true);
            injectKey(engine, HGEK_SHIFT, false);
            injectKey(engine, HGEK_F, true, true);
        }
        return false;
    });
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].flags & HGEINP_SHIFT, HGEINP_SHIFT);
    EXPECT_EQ(events[1].key, 0x46);
    EXPECT_EQ(events[1].flags, HGEINP_SHIFT);
    EXPECT_EQ(events[1].chr, 'F');
    EXPECT_EQ(events[2].flags, HGEINP_SHIFT | HGEINP_REPEAT);
    EXPECT_EQ(events[3].type, INPUT_KEYUP);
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
            injectMouseWheel(engine, 2);
            injectMouseWheel(engine, 1);
        }
        if (frame == 1) {
            injectMouseButton(engine, HGEK_LBUTTON, false);
            injectMouseButton(engine, HGEK_RBUTTON, true);
            injectMouseWheel(engine, -1);
        }
        if (frame == 2) engine->Input_SetMousePos(10, 20);
        return false;
    });
    EXPECT_EQ(frames[1].key, HGEK_LBUTTON);
    EXPECT_TRUE(frames[1].leftHeld);
    EXPECT_EQ(frames[1].wheel, 3);
    EXPECT_EQ(frames[1].x, 300);
    EXPECT_EQ(frames[1].y, 200);
    ASSERT_GE(frames[1].events.size(), 2u);
    EXPECT_EQ(frames[1].events[1].type, INPUT_MBUTTONDOWN);
    EXPECT_EQ(frames[1].events[1].key, 1);
    EXPECT_EQ(frames[1].events[1].x, 300);
    EXPECT_FALSE(frames[2].leftHeld);
    EXPECT_TRUE(frames[2].leftUp);
    EXPECT_EQ(frames[2].key, HGEK_RBUTTON);
    EXPECT_EQ(frames[2].wheel, -1);
    EXPECT_EQ(frames[3].wheel, 0);
    EXPECT_FALSE(frames[3].leftUp);
    EXPECT_EQ(frames[3].x, 10);
    EXPECT_EQ(frames[3].y, 20);
    // Setting the position may come back as a move, to where it was set.
    for (const engineInputEvent& event : frames[3].events) {
        EXPECT_EQ(event.type, INPUT_MOUSEMOVE);
        EXPECT_NEAR(event.x, 10, 1);
        EXPECT_NEAR(event.y, 20, 1);
    }
    EXPECT_NEAR(frames[4].x, 10, 1);
    EXPECT_NEAR(frames[4].y, 20, 1);
}

TEST_F(engineTest, KeyStateOutsideTheRangeIsFalse) {
    EXPECT_FALSE(engine->Input_GetKeyState(-1));
    EXPECT_FALSE(engine->Input_GetKeyState(256));
    EXPECT_FALSE(engine->Input_KeyUp(0));
    EXPECT_FALSE(engine->Input_GetEvent(nullptr));
}
