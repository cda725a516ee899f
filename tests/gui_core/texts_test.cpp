/*
 * Covers the texts the interface reads from files: numbered gui texts, numbered tips and their
 * box, the textList container and the splitting of a help page. Texts and tips are numbered from 1
 * by line, so empty and over-long lines must still use up exactly one number. Tests using
 * textsTest write their files into the fixture's directory before loading; the tip tests then
 * start the manager and draw within frames. Each part has its own answer for absence: an error
 * text for gui texts, null for tips and lists.
 */
#include "gui_core_fixture.h"

namespace {

class textsTest : public guiCoreTest {
  protected:
    void SetUp() override {
        guiCoreTest::SetUp();
        // Mixes both kinds of line end and has an empty second line, so tip 2 exists but has no
        // text.
        testing_support::writeFile(file("data/tips.gui"), "First tip\r\n\r\nThird tip\n");
    }
};

TEST_F(textsTest, guiTextsByLineNumber) {
    std::string texts = "One\r\n\r\nThree\nFour\r\n";
    // The long line keeps 998 characters and the other 202 are thrown away. If they were read as a
    // further line, "Six" would no longer be number 6.
    texts += std::string(1200, 'L') + "\r\nSix\r\n";
    testing_support::writeFile(file("data/gui_trans.gui"), texts);
    ASSERT_TRUE(loadGuiTexts());
    EXPECT_STREQ(locText(1), "One");
    EXPECT_STREQ(locText(2), "");  // an empty line is an empty text
    EXPECT_STREQ(locText(3), "Three");
    EXPECT_STREQ(locText(4), "Four");
    EXPECT_EQ(std::string(locText(5)), std::string(998, 'L'));  // cut, the rest skipped
    EXPECT_STREQ(locText(6), "Six");
    EXPECT_STREQ(locText(7), missingLocText);  // the file ended
    // Spelled out once to pin the wording; the other checks compare with the constant.
    EXPECT_STREQ(locText(0), "ERROR: Missing loc_text item!");
    EXPECT_STREQ(locText(669), missingLocText);
    EXPECT_STREQ(locText(-3), missingLocText);
}

// The last 32 of the 700 lines are ignored.
TEST_F(textsTest, only668LinesAreReadAndAMissingFileLeavesAnEmptyTable) {
    std::string texts;
    for (int n = 1; n <= 700; ++n) texts += "Text " + std::to_string(n) + "\r\n";
    testing_support::writeFile(file("data/gui_trans.gui"), texts);
    ASSERT_TRUE(loadGuiTexts());
    EXPECT_STREQ(locText(668), "Text 668");
    EXPECT_STREQ(locText(669), missingLocText);
    std::filesystem::remove(file("data/gui_trans.gui"));
    // A failed load must empty the table and not leave the texts of the earlier load behind.
    EXPECT_FALSE(loadGuiTexts());
    EXPECT_STREQ(locText(1), missingLocText);
    EXPECT_EQ(guiTexts.count(), 0);
}

TEST_F(textsTest, tipsByNumberAndTheBoxKeptOnScreen) {
    startManager();
    tipTable& tips = *gui->tips();
    EXPECT_STREQ(tips.tip(1), "First tip");
    EXPECT_STREQ(tips.tip(2), "");
    EXPECT_STREQ(tips.tip(3), "Third tip");
    // Null means there is no such tip, unlike tip 2, which is an empty string.
    EXPECT_EQ(tips.tip(4), nullptr);
    EXPECT_EQ(tips.tip(0), nullptr);
    EXPECT_EQ(tips.tip(246), nullptr);
    showScreen(13, {});
    struct edge {
        float x, y;
    };
    // Near an edge the box stays on screen without covering the pointer or
    // what lies below it (a column under its header): it goes above.
    const edge edges[] = {{1010, 300}, {300, 760}, {1023, 767}, {1010, 5}, {1023, 100}};
    runFrames(2, [&](int) {
        for (const edge& e : edges) {
            // drawTip leaves the box it chose in lastX, lastY, lastWidth and lastHeight, and the
            // checks read those.
            tips.drawTip(1, e.x, e.y, nullptr);
            EXPECT_GE(tips.lastX, 0) << e.x << "," << e.y;
            EXPECT_GE(tips.lastY, 0) << e.x << "," << e.y;
            EXPECT_LE(tips.lastX + tips.lastWidth, 1024) << e.x << "," << e.y;
            EXPECT_LE(tips.lastY + tips.lastHeight, 768) << e.x << "," << e.y;
            const bool spansPointer = tips.lastX <= e.x && e.x <= tips.lastX + tips.lastWidth;
            // When the box spans the pointer sideways it must end above it. A pointer at y 5
            // leaves no room above, so for that edge just the screen bounds are tested.
            if (spansPointer && e.y > 50) {
                EXPECT_LE(tips.lastY + tips.lastHeight, e.y) << e.x << "," << e.y;
            }
        }
        // A column's tip at the right edge goes left of the whole column.
        tips.drawTip(1, 990, 300, nullptr, 954, 1013);
        EXPECT_LE(tips.lastX + tips.lastWidth, 954);
        EXPECT_EQ(tips.lastY, 339);
        // With no room left of it either, above the pointer.
        tips.drawTip(1, 1000, 300, nullptr, 0, 1013);
        EXPECT_EQ(tips.lastY + tips.lastHeight, 288);
        // Where it fits the box keeps its place beside the pointer.
        tips.drawTip(1, 100, 100, nullptr, 80, 140);
        EXPECT_EQ(tips.lastX, 138);
        tips.drawTip(1, 100, 100, nullptr);
        EXPECT_EQ(tips.lastX, 138);
        EXPECT_EQ(tips.lastY, 139);
        // Recording starts here, after the visible tips were drawn, so one recorded draw would
        // already mean that an empty or unknown tip painted something.
        recordDraws(engine, true);
        tips.drawTip(2, 100, 100, nullptr);  // empty
        tips.drawTip(4, 100, 100, nullptr);  // missing
        tips.drawTip(0, 100, 100, nullptr);
        tips.drawTip(300, 100, 100, nullptr);
        EXPECT_TRUE(recordedDraws(engine).empty());
        recordDraws(engine, false);
    });
}

// Switching tooltips off suppresses the drawing and not the tracking: hoveredTipNumber still
// answers 1 while the drawn width is 0.
TEST_F(textsTest, explicitTipsShowWithTooltipsOffAndHoveredOnesDoNot) {
    startManager();
    gui->setTooltipsOff(true);
    showScreen(13, [this] { gui->addImageButton(5, 100, 100, 4, false, 1); });
    // The start values would fail the checks below, so the test passes only if the frame callback
    // really stored both widths.
    int hoveredWidth = -1, explicitWidth = 0;
    // The steps are spread over frames because the pointer move and the new text each need a later
    // frame to take effect.
    runFrames(6, [&](int f) {
        if (f == 1) moveTo(110, 110);
        if (f == 3) {
            hoveredWidth = gui->tips()->lastWidth;
            EXPECT_EQ(gui->hoveredTipNumber(), 1);
            gui->setTipText("Explicit text");
        }
        if (f == 5) explicitWidth = gui->tips()->lastWidth;
    });
    EXPECT_EQ(hoveredWidth, 0);
    EXPECT_GT(explicitWidth, 0);
    EXPECT_STREQ(gui->tipText(), "Explicit text");
}

// The list holds its own walking position: first() rewinds it, next() moves on, and both hand out
// the stored number through the pointer. At the end next() keeps returning null.
TEST(textList, addsWalksAndClears) {
    textList list;
    std::int32_t value = -1;
    EXPECT_EQ(list.first(&value), nullptr);
    list.add("one", 1);
    list.add("two", 2);
    list.add("three", 3);
    EXPECT_EQ(list.count(), 3);
    std::vector<std::pair<std::string, int>> walked;
    for (const char* t = list.first(&value); t; t = list.next(&value))
        walked.emplace_back(t, value);
    const std::vector<std::pair<std::string, int>> expected = {
        {"one", 1}, {"two", 2}, {"three", 3}};
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(list.next(&value), nullptr);
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.first(&value), nullptr);
}

}  // namespace

// The title has room for 98 characters and the body for 3499. The line break after the title is
// dropped, while breaks inside the body stay as they are.
TEST(helpPageText, titleLineThenTheBodyEachWithinItsRoom) {
    const std::string longTitle(120, 'T');
    const std::string longBody(4000, 'b');
    // With 120 letters in the title line, 98 become the title and the other 22 open the body. The
    // last row passes an explicit length of 12, since its text holds zero bytes: a zero cuts the
    // title to "Ti", yet the body still starts after the line break and ends at its own zero.
    const struct {
        std::string file, title, body;
    } cases[] = {
        {"Stable\r\nFirst line.\r\nSecond.", "Stable", "First line.\r\nSecond."},
        {"Only a title", "Only a title", ""},
        {"", "", ""},
        {"\nBody without a title", "", "Body without a title"},
        // A title longer than its room runs on into the body.
        {longTitle + "\nrest", std::string(98, 'T'), std::string(22, 'T') + "\nrest"},
        {"Title\n" + longBody, "Title", std::string(3499, 'b')},
        {std::string("Ti\0tle\nbo\0dy", 12), "Ti", "bo"},
    };
    for (const auto& c : cases) {
        const helpPageText page =
            readHelpPageText(reinterpret_cast<const std::uint8_t*>(c.file.data()), c.file.size());
        EXPECT_EQ(page.title, c.title) << c.file.substr(0, 30);
        EXPECT_EQ(page.body, c.body) << c.file.substr(0, 30);
    }
}
