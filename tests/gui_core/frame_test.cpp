/*
 * Checks the order of events inside running frames. One test builds a screen of many widget kinds,
 * records the engine's draws and reduces them to the order in which known places are first drawn.
 * The other notes input() in each update and checks which frame reports a drop-down change or a
 * bullet click. Frame 0 of runFrames builds the screen, so the first update gets number 1, and
 * input sent in one update arrives in the next frame.
 */
#include <algorithm>
#include <map>

#include "gui_core_fixture.h"
#include "test_support/placeholder_pictures.h"

namespace {

class frameTest : public guiCoreTest {
  protected:
    // The base set-up comes first because it makes the data folder; the files are written before
    // startManager, so the manager starts with them in place.
    void SetUp() override {
        guiCoreTest::SetUp();
        testing_support::writeFile(file("data/tips.gui"), "A tip for the button\r\n");
        std::filesystem::create_directories(run.path() / "data/1/h");
        testing_support::writeFile(file("data/1/h/13.txt"), "Help title\r\nHelp body.\r\n");
        // The pictures every table loads: its scroll bar and sort icon.
        testing_support::writePlaceholderPicture(run.path() / "gfx/tables/bgscale/8_s.png", 11, 776,
                                                 0xFF808080);
        testing_support::writePlaceholderPicture(run.path() / "gfx/icons/sorticon.png", 8, 8,
                                                 0xFFFFFFFF);
        startManager();
    }
};

// Expected corners of a quad: (x1, y1) is matched with vertex 0 and (x2, y2) with vertex 2. An x2
// of 0 leaves vertex 2 unchecked, and a negative y1 accepts a top from 460 up to but not including
// 540.
struct place {
    const char* what;
    float x1, y1, x2, y2;
};

TEST_F(frameTest, theDrawOrderOfAFrame) {
    showScreen(13, [this] {
        gui->addPicture(".\\gfx\\buttons\\1.png", 1, 255, 200, 60, 3, false, 0);
        gui->addImageButton(2, 300, 100, 4, false, 1);
        gui->addBullet(1, 3, 2, 255, 300, 200, 4, false, nullptr, 0, 0, 0, 0, 0, 0);
        gui->addInputBox(1, 4, 300, 300, 1, "In", 0, true, true, false, 0, 0, 10);
        gui->addDropList(1, 5, 255, 600, 300, 0, "Drop", 0);
        gui->showTimedMessage("Message", 10, 300, 600);
        gui->addTable(50, false, 0, 620, 460, 200, 3, 2, 1, 20, false, 0);
        gui->setColumn(1, 200, 0xFFFFFFFF, false, false, 0, 0, false);
        gui->setCellText(0, 1, "Table");
        gui->setCellText(1, 1, "Row one");
        gui->setCellText(2, 1, "Row two");
        gui->finishTable(50);
    });
    std::vector<recordedDraw> draws;
    // Recording starts in update 5 and is read in update 7, so the whole of frame 6 lies inside
    // it.
    runFrames(8, [&](int f) {
        if (f == 1) moveTo(310, 110);
        // The frame loop clears this flag before each update, so it has to be set again in each
        // frame that should show help.
        helpPageShown = f >= 3;
        if (f == 5) recordDraws(engine, true);
        if (f == 7) {
            draws = recordedDraws(engine);
            recordDraws(engine, false);
        }
    });
    const place places[] = {
        {"canvas", 0, 0, 1024, 768},     {"picture", 200, 60, 240, 90},
        {"table", 620, -1, 0, 0},        {"button", 300, 100, 340, 130},
        {"bullet", 300, 200, 316, 216},  {"input box", 300, 300, 540, 324},
        {"drop-down", 600, 300, 0, 320}, {"message", 300, 600, 304, 622},
        {"help", 50, 50, 974, 718},      {"cursor", 310, 110, 322, 128},
        {"tip", 348, 149, 350, 167},
    };
    // One whole frame: from a canvas quad to the next.
    std::vector<std::size_t> canvasAt;
    auto is = [](const recordedDraw& d, const place& p) {
        const engineQuad& q = d.quadDrawn;
        if (d.what != recordedDraw::quad || d.target != 0 || q.v[0].x != p.x1) return false;
        if (p.y1 < 0) return q.v[0].y >= 460 && q.v[0].y < 540;  // the table's rows
        return q.v[0].y == p.y1 && (p.x2 == 0 || (q.v[2].x == p.x2 && q.v[2].y == p.y2));
    };
    for (std::size_t i = 0; i < draws.size(); ++i)
        if (is(draws[i], places[0])) canvasAt.push_back(i);
    ASSERT_GE(canvasAt.size(), 2u);
    std::vector<std::string> order;
    // Only the first match of a place is kept, so a widget drawn with several quads still counts
    // once.
    for (std::size_t i = canvasAt[0]; i < canvasAt[1]; ++i)
        for (const place& p : places)
            if (is(draws[i], p) && std::find(order.begin(), order.end(), p.what) == order.end())
                order.push_back(p.what);
    const std::vector<std::string> expected = {"canvas", "picture",   "table",     "button",
                                               "bullet", "input box", "drop-down", "message",
                                               "help",   "cursor",    "tip"};
    EXPECT_EQ(order, expected);
}

TEST_F(frameTest, frameInputIsFilledInItsOrder) {
    showScreen(13, [this] {
        gui->addDropList(1, 5, 255, 600, 300, 0, "Drop", 0);
        gui->setDropListItem(1, "One");
        gui->setDropListItem(2, "Two");
        gui->addBullet(1, 3, 2, 255, 300, 200, 4, false, nullptr, 1, 0, 0, 0, 0, 0);
    });
    std::vector<std::pair<int, int>> dropLists;
    std::vector<std::pair<int, int>> bullets;
    // Entry i comes from frame i + 1. The click sent in frame 5 is pressed in 6 and reported in 7,
    // which is bullets[6]; the wheel step sent in frame 2 already shows in 3, which is
    // dropLists[2].
    runFrames(12, [&](int f) {
        dropLists.emplace_back(input().dropListId, input().dropListIndex);
        bullets.emplace_back(input().bulletChecked, input().bulletUnchecked);
        if (f == 1) moveTo(610, 310);
        if (f == 2) injectMouseWheel(engine, -1);
        if (f == 5) clickAt(305, 205);
        if (f == 7) clickAt(305, 205);
    });
    // The change shows in one frame; the index is cleared with it in the next.
    EXPECT_EQ(dropLists[2], std::make_pair(5, 1));
    EXPECT_EQ(dropLists[3], std::make_pair(0, 0));
    // Checked, then unchecked: the id moved to the "unchecked" field.
    EXPECT_EQ(bullets[6], std::make_pair(3, 0));
    EXPECT_EQ(bullets[8], std::make_pair(0, 3));
    EXPECT_EQ(bullets[9], std::make_pair(0, 0));
}

}  // namespace
