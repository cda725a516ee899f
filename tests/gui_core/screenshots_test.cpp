// Pictures of every widget kind and state and of the drawing helpers, for
// a person to look at (under <build>/artifacts/screens/).

#include "gui/scene_tracker.h"
#include "gui_core_fixture.h"
#include "platform/key_codes.h"
#include "test_support/placeholder_pictures.h"

namespace {

// These tests check only that each picture could be captured; how it looks is left to the viewer.
// Since frame 0 builds and the first update is frame 1, input sent in frame k can be seen from k +
// 1 at the earliest, and a click acts one frame later still, so each run is long enough for its
// last event to arrive.
class screenshotsTest : public guiCoreTest {
  protected:
    void SetUp() override {
        guiCoreTest::SetUp();
        testing_support::writeFile(file("data/tips.gui"),
                                   "Go back to the screen before\r\nOpens the diary\r\n");
        startManager();
    }
    // Called from the update, so the text is drawn again in each frame. It leaves style 2
    // selected.
    void caption(const char* text, int x, int y) {
        gui->selectStyle(2);
        gui->printAt(text, x, y);
    }
};

TEST_F(screenshotsTest, buttons) {
    showScreen(13, [this] {
        for (int s = 0; s <= 5; ++s) gui->addImageButton(s + 1, 100 + 120 * s, 100, s, false, 0);
        gui->addImageButton(8, 100 + 120 * 6, 100, 4, false, 0);
        // Ids 12 to 15 stand for states 2 to 5, 160 apart: state 4 is id 14 at x 420.
        for (int s = 2; s <= 5; ++s)
            gui->addButton(10 + s, s == 2 ? 1 : 4, 100 + 160 * (s - 2), 220,
                           s == 5 ? "Blinking" : "Continue", 0, s, false, 2, 255);
        gui->addButton(16, 7, 100 + 160 * 4, 220, "Hovered", 0, 4, false, 2, 255);
    });
    runFrames(6, [&](int f) {
        if (f == 1) moveTo(100 + 120 * 6 + 20, 115);
        for (int s = 0; s <= 5; ++s)
            caption(("state " + std::to_string(s)).c_str(), 100 + 120 * s, 140);
        caption("4 hovered", 100 + 120 * 6, 140);
        caption("framed buttons: state 2, 3, 4, 5, 4 hovered", 100, 260);
        // The fifth framed button starts at x 740, so x 800 is 60 inside it. The move arrives in
        // frame 5, the last of the six.
        if (f == 4) moveTo(100 + 160 * 4 + 60, 235);
    });
    screenshot("buttons");
}

TEST_F(screenshotsTest, picturesAndStamps) {
    // Written before runFrames, because the build asks for number 3 in that folder.
    testing_support::writePlaceholderPicture(run.path() / "gfx/silks/3.bmp", 60, 40, 0xFFC03070);
    showScreen(10, [this] {
        // The corner picture and its frame, stamped as the frame loop does.
        gui->stampImage(".\\gfx\\bd\\bd_trainermenu.jpg", 255, 935, 9, 0);
        gui->stampImage(".\\gfx\\bd\\frame.png", 130, 933, 8, 0);
        gui->stampNumberedBmp(".\\gfx\\silks\\", 3, 255, 100, 300, 0);
        gui->stampNumberedBmp(".\\gfx\\silks\\", 3, 255, 200, 300, 1.5f);
        gui->addPicture(".\\gfx\\buttons\\1.png", 1, 255, 100, 100, 3, false, 0);
        // Picture 1 is added in mode 3 and then switched, so this also shows a mode changed after
        // adding. Picture 3 is in mode 1, so an empty place at x 300 is expected.
        gui->setPictureMode(1, 2);
        gui->addPicture(".\\gfx\\buttons\\2.png", 2, 255, 200, 100, 3, false, 0);
        gui->addPicture(".\\gfx\\buttons\\3.png", 3, 255, 300, 100, 1, false, 0);
    });
    runFrames(4, [&](int) {
        caption("pictures: mode 2, mode 3, (mode 1 hidden)", 100, 140);
        caption("stamped bitmap, and scaled 1.5", 100, 360);
    });
    screenshot("pictures_and_stamps");
}

// The number after the label is 0 for the radio items and 1 for the check boxes. The mouse goes to
// (140, 136), on the line of item 22, and checkBullet marks 24 without a click.
TEST_F(screenshotsTest, bullets) {
    showScreen(13, [this] {
        gui->addBullet(1, 21, 2, 255, 100, 100, 4, false, "Radio item", 0, 0, 0, 0, 0, 0);
        gui->addBullet(1, 22, 2, 255, 100, 130, 4, false, "Radio item (hovered)", 0, 0, 0, 0, 0, 0);
        gui->addBullet(1, 23, 2, 255, 100, 160, 2, false, "Radio item, state 2", 0, 0, 0, 0, 0, 0);
        gui->addBullet(2, 24, 2, 255, 400, 100, 4, false, "Check box (checked)", 1, 0, 0, 0, 0, 0);
        gui->addBullet(2, 25, 2, 255, 400, 130, 4, false, "Check box", 1, 0, 0, 0, 0, 0);
        gui->addBullet(2, 26, 2, 255, 400, 160, 3, false, "Check box, state 3", 1, 0, 0, 0, 0, 0);
        gui->checkBullet(24);
    });
    runFrames(4, [&](int f) {
        if (f == 1) moveTo(140, 136);
    });
    screenshot("bullets");
}

// The calls that set items, the none row and the row count take no list id, so they must follow
// their own addDropList and come before the next one.
TEST_F(screenshotsTest, dropDowns) {
    showScreen(13, [this] {
        gui->addDropList(1, 31, 255, 100, 100, 0, "Any distance", 0);
        gui->setDropListNone(1, "Any distance");
        const char* items[] = {"5 furlongs", "6 furlongs", "1 mile", "1 mile 2 furlongs"};
        // Item 1 is the none row, so the array starts at item 2 and choosing item 3 gives "6
        // furlongs".
        for (int n = 0; n < 4; ++n) gui->setDropListItem(n + 2, items[n]);
        gui->selectDropListItem(31, 3);
        gui->addDropList(1, 32, 255, 450, 100, 0, "Course", 0);
        for (int n = 1; n <= 30; ++n)
            gui->setDropListItem(n, ("Course number " + std::to_string(n)).c_str());
        gui->setDropListRows(6, false);
        gui->addDropList(1, 33, 255, 100, 400, 2, "Disabled", 0);
    });
    runFrames(10, [&](int f) {
        caption("closed, chosen 6 furlongs", 100, 70);
        caption("open, scrolled, row hovered", 450, 70);
        // This click opens the list in frame 3. The wheel then moves it four steps down in two
        // goes, and the mouse ends at y 166, the middle of row 3, which arrives in frame 8 of a
        // run that ends with 9.
        if (f == 1) clickAt(460, 110);
        if (f == 3) injectMouseWheel(engine, -3);
        if (f == 5) injectMouseWheel(engine, -1);
        if (f == 7) moveTo(500, 100 + 19 * 3 + 9);
    });
    screenshot("drop_downs");
}

// Box 41 stays idle with its text while box 42 is clicked and gets "25". The message is given 20
// seconds, far longer than the 12 frames, so it is fully shown in the first picture.
TEST_F(screenshotsTest, inputBoxesAndTheTimedMessage) {
    showScreen(13, [this] {
        gui->addInputBox(1, 41, 100, 100, 1, "Name: ", 0, true, true, true, 0, 0, 10);
        gui->setInputBoxText(41, "Desert Orchid");
        gui->addInputBox(2, 42, 100, 150, 1, "Stake: ", 6, true, false, false, 0, 0, 10);
        gui->showTimedMessage("The horse has been entered for the 2:30 at Ascot.", 20, 0, 0);
    });
    runFrames(12, [&](int f) {
        caption("idle with text; editing", 100, 70);
        if (f == 1) clickAt(110, 160);
        if (f == 3) tap(HGEK_2);
        if (f == 5) tap(HGEK_5);
        if (f == 7) moveTo(700, 160);
    });
    screenshot("input_boxes_and_message");
    gui->showTimedMessage(
        std::string(
            "A very long message that needs the wide style because it is wider than the screen "
            "less forty pixels, so it is drawn smaller and cut at the screen's edge if it must be")
            .c_str(),
        20, 0, 200);
    // No screen is dirty here, so these frames keep the widgets already built and only the message
    // is new. No update is passed, so the captions aren't drawn again.
    runFrames(3);
    screenshot("timed_message_wide");
}

// The second button sits at (980, 700) on the 1024 x 768 screen, where a tip has little room to
// the right and below. The second run builds nothing and counts from 0 again, so its move is sent
// in its own frame 1. Button 10 would go back if clicked; here the mouse only rests on it.
TEST_F(screenshotsTest, tooltip) {
    showScreen(13, [this] {
        gui->addImageButton(10, 100, 100, 4, false, 1);
        gui->addImageButton(14, 980, 700, 4, false, 2);
    });
    runFrames(4, [&](int f) {
        if (f == 1) moveTo(110, 110);
    });
    screenshot("tooltip");
    runFrames(4, [&](int f) {
        if (f == 1) moveTo(1000, 720);
    });
    screenshot("tooltip_at_the_corner");
}

TEST_F(screenshotsTest, barGaugesRectanglesAndBattery) {
    // The charge is set before the build calls showBattery, so the picture doesn't depend on the
    // machine running the test.
    setTestPowerStatus(engine, 7);
    showScreen(13, [this] { gui->showBattery(); });
    // These helpers are called in each update rather than once in the build, so the last frame
    // before the capture has them too. For drawRect the last argument is 1 for filled and 0 for
    // outlined.
    runFrames(3, [&](int) {
        gui->drawProgressBar(65);
        gui->drawGauge(100, 100, 200, 0, 1);
        gui->drawGauge(140, 100, 200, 50, 1);
        gui->drawGauge(180, 100, 200, 100, 2);
        gui->drawRect(300, 100, 200, 100, 0xC0A03030, 1);
        gui->drawRect(300, 250, 200, 100, 0xFFFFFFFF, 0);
        drawLine(550, 100, 750, 300, 0xFF00FF00);
        caption("gauges 0, 50, 100 %; filled and outlined rectangles; a line", 100, 60);
        caption("progress bar at 65 %; battery at 7 % (bottom right)", 100, 700);
    });
    screenshot("bar_gauges_battery");
}

TEST_F(screenshotsTest, busyBox) {
    // An empty build is allowed: the frame loop tests it before calling it, and the screen still
    // gets its backdrop.
    showScreen(13, {});
    runFrames(3, [&](int f) {
        // Frame 2 is the last of the three, so no later frame is drawn over the box before the
        // capture.
        if (f == 2) gui->showPleaseWait("Starting a new game");
    });
    screenshot("busy_box");
}

TEST_F(screenshotsTest, helpPage) {
    std::filesystem::create_directories(run.path() / "data/1/h");
    // The file is named after screen 13, which is shown below. Its first line is the title, and an
    // empty line separates the two paragraphs.
    testing_support::writeFile(
        file("data/1/h/13.txt"),
        "Training\r\nEach horse in your yard can be given its own training. Gallops build "
        "stamina, sprints build speed, and a rest day lets a tired horse recover.\r\n\r\n"
        "Trials put two or more horses against each other over a distance you choose.\r\n");
    showScreen(13, {});
    runFrames(4, [&](int f) {
        // True in each update, since frame 0 only builds. Setting it once wouldn't do, because the
        // frame loop clears it every time.
        if (f >= 1) helpPageShown = true;
    });
    screenshot("help_page");
}

TEST_F(screenshotsTest, wobble) {
    // The title is printed once in the build, before the wobble starts; the frames that follow
    // have no update, so nothing prints it again.
    showScreen(4, [this] {
        gui->selectStyle(13);
        gui->printText("Velmora 3", 0, 300, true);
        gui->startWobble();
    });
    runFrames(20);
    screenshot("wobble");
}

}  // namespace
