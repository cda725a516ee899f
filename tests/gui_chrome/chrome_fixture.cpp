/*
 * Sets up a run folder with coded pictures and numbered texts, starts a three-player game on it,
 * and reads what was drawn back from pixels. The picture number is written into each badge's
 * colour, so a single pixel tells which picture a cell shows. Files must be in place before the
 * game is created and the texts are loaded, and the global engine pointer is set before the
 * manager starts. The readers work on the rendered table rows or the canvas, so a frame should
 * have run first.
 */
#include "chrome_fixture.h"

#include <filesystem>
#include <string>

#include "game_interface/game_lifecycle.h"
#include "gui/gui_texts.h"
#include "test_support/placeholder_pictures.h"
#include "test_support/scratch.h"
#include "util/text_format.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/trainer.h"

namespace {

// GUI texts the chrome shows, by number.
const std::pair<int, const char*> chromeTexts[] = {
    {48, "Yard %s, %i boxes"}, {206, "Career"}, {207, "Season"},
    {512, "Apprenticed to"},   {640, "Date:"},  {642, " pounds"},
    {643, "Attached to"},      {647, "none"},   {648, "just one"}};

// Writes the pictures and the text file into the run folder; the numbers 280 to 308 are the region
// pictures, the others are badges.
void writeChromeFiles(const std::filesystem::path& run) {
    using testing_support::writePlaceholderPicture;
    testing_support::writeTablePlaceholderPictures(run);
    const std::filesystem::path gfx = run / "gfx";
    // Badges and region pictures in colours that tell their numbers.
    std::vector<int> badges = {100, 210, 211, 212, 230, 231, 232, 233};
    for (int n = 280; n <= 308; ++n) badges.push_back(n);
    for (int n : badges) {
        writePlaceholderPicture(gfx / "tables" / "bmp" / (std::to_string(n) + ".png"), 12, 12,
                                badgeColour(n));
    }
    std::string texts;
    for (int n = 1; n <= 668; ++n) {
        std::string line = "text " + std::to_string(n);
        for (const auto& [number, text] : chromeTexts)
            if (number == n) line = text;
        texts += line + "\r\n";
    }
    testing_support::writeFile((run / "data" / "gui_trans.gui").string(), texts);
}

}  // namespace

// Hundreds go into red, the rest into green, and blue is a fixed 0x55 mark: 231 becomes
// 0xFF021F55.
std::uint32_t badgeColour(int n) {
    return 0xFF000000u | static_cast<std::uint32_t>(n / 100) << 16 |
           static_cast<std::uint32_t>(n % 100) << 8 | 0x55u;
}

// Undoes badgeColour: 0xFF021F55 gives 2 x 100 + 31 = 231. A colour that is not opaque or lacks
// the 0x55 blue gives 0, which stands for no badge.
int badgeOf(std::uint32_t colour) {
    if ((colour & 0xFF0000FFu) != 0xFF000055u) return 0;
    return static_cast<int>((colour >> 16) & 0xFF) * 100 + static_cast<int>((colour >> 8) & 0xFF);
}

void chromeTest::SetUp() {
    guiCoreTest::SetUp();
    writeChromeFiles(run.path());
    // The game reads the shipped data, which the run folder leads to (the
    // GUI texts aside, which are the test's).
    for (const auto& entry :
         std::filesystem::directory_iterator(testing_support::sourceDir() / "data")) {
        const std::string name = entry.path().filename().string();
        // Creating a link throws when the name is already taken, so the text file written above
        // has to be skipped.
        if (name != "gui_trans.gui" && name != "tips.gui")
            std::filesystem::create_symlink(entry.path(), run.path() / "data" / name);
    }
    for (int set = 1; set <= 3; ++set)
        std::filesystem::create_directories(user.path() / "data" / std::to_string(set) /
                                            "edited names");
    std::filesystem::create_directories(user.path() / "saves");
    const std::string folder = user.path().string() + "/";
    game = createGame(1, 1, 1, 0, 0, 0, 0, 0, 1, folder.c_str(), 2);
    // A fatal failure here ends SetUp and keeps the test body from running, though TearDown still
    // runs.
    ASSERT_NE(game, nullptr);
    newGameRecord record;
    record.gameMode = 2;
    record.playerCount = 3;
    for (int p = 0; p < 3; ++p) {
        copyTextBounded(record.names[p], sizeof record.names[p], playerNames[p]);
        record.ages[p] = 30;
    }
    game->addPlayers(record);
    // The setup block below must agree with the record: three players, with player 1 viewed.
    pGameEngine = game;
    gameSetupBlock.schedule = 1;
    gameSetupBlock.playerCount = 3;
    gameSetupBlock.viewedPlayer = 1;
    startManager();
    loadGuiTexts();
}

// The base is torn down while the game still exists, and the global pointer is cleared once the
// game is gone so that it does not dangle.
void chromeTest::TearDown() {
    guiCoreTest::TearDown();
    destroyGame();
    pGameEngine = nullptr;
}

// The rows must exist, as they are used unchecked. The figures are set far up to beat the shipped
// data, and the leaders are computed again only after all three are in place.
void chromeTest::makeLeaders(int horse, int flatTrainer, int jumpsJockey) {
    gc::horse& h = *theWorld.horses[horse];
    h.earnings[0] = 99999999;
    h.wins[0] = 9;
    gc::trainer& t = *theWorld.trainers[flatTrainer];
    t.setFlatTrainer(1);
    t.prizeMoneyAll = 99999999;
    t.winsAll = 99;
    gc::jockey& j = *theWorld.jockeys[jumpsJockey];
    j.isJumpsJockey = 1;
    j.winsAll = 999;
    j.prizeMoneyAll = 99999999;
    game->recomputeLeaders();
}

int chromeTest::badgeInCell(std::int32_t id, std::int32_t row, std::int32_t column) {
    guiTable* table = gui->findTable(id);
    if (!table) return -1;
    // The table is laid out and redrawn first so that the image read below holds its current rows.
    table->layout();
    table->refresh();
    int w = 0, h = 0;
    const std::vector<std::uint32_t> all =
        readTargetPixels(engine, table->rowsImage()->target(), &w, &h);
    // Six pixels in from the cell's corner is the middle of a 12 x 12 picture. With rows of 20, a
    // cell two lines below the first visible one is read at y = 2 x 20 + 6 = 46.
    const int x = table->columnOffset(column) + 6;
    const int y = (row - table->firstVisibleLine()) * 20 + 6;
    if (x >= w || y >= h) return -1;
    return badgeOf(all[static_cast<size_t>(y) * w + x]);
}

std::uint32_t chromeTest::canvasPixel(int x, int y) {
    int w = 0, h = 0;
    const std::vector<std::uint32_t> all =
        readTargetPixels(engine, gui->canvas()->target(), &w, &h);
    // A point off the canvas gives a marker value instead of reading past the pixels.
    if (x < 0 || y < 0 || x >= w || y >= h) return 0xDEADBEEF;
    return all[static_cast<size_t>(y) * w + x];
}

int chromeTest::inkOnCanvas(int x1, int y1, int x2, int y2) {
    int w = 0, h = 0;
    const std::vector<std::uint32_t> all =
        readTargetPixels(engine, gui->canvas()->target(), &w, &h);
    // The background is sampled two pixels in from the bottom right corner, so nothing may be
    // drawn there. The right and lower edges of the rectangle are not counted, and parts beyond
    // the canvas are ignored.
    const std::uint32_t ground = all[static_cast<size_t>(h - 2) * w + (w - 2)];
    int n = 0;
    for (int y = y1; y < y2 && y < h; ++y)
        for (int x = x1; x < x2 && x < w; ++x)
            if (all[static_cast<size_t>(y) * w + x] != ground) ++n;
    return n;
}
