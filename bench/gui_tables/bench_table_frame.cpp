// What one frame of a table screen costs over the drawing it hands the
// engine: a 30-row, 10-column table (texts, numbers, cell images, sorted,
// a hovered cell) over the canvas, in the frame's order (canvas, the table
// pass with its header, rows and scroll bar, then the rows rendered into
// the table's target after the frame), against the same frame's recorded
// drawing calls made raw. Prints both per frame, their ratio and the time
// spent outside the engine beside the 16.7 ms of a frame at 60 Hz.
#include <SDL.h>
#include <SDL_image.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "gui/scene_tracker.h"
#include "gui/table_front.h"
#include "gui/text_styles.h"
#include "platform/engine.h"
#include "platform/engine_testing.h"

namespace {

constexpr int frames = 300;

void writePicture(const char* file, int w, int h, std::uint32_t body, std::uint32_t lower) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = y < h / 2 ? body : lower;
    IMG_SavePNG(s, file);
    SDL_FreeSurface(s);
}

void writePictures() {
    namespace fs = std::filesystem;
    fs::create_directories("gfx/tables/bgscale");
    fs::create_directories("gfx/tables/bmp");
    fs::create_directories("gfx/icons");
    writePicture("gfx/tables/bgscale/1_h.png", 1040, 24, 0xFF283C78, 0xFF1E2D5A);
    writePicture("gfx/tables/bgscale/1_left.png", 4, 768, 0xFF3C508C, 0xFF3C508C);
    writePicture("gfx/tables/bgscale/1_right.png", 4, 768, 0xFF3C508C, 0xFF3C508C);
    writePicture("gfx/tables/bgscale/1_bottom.png", 1040, 5, 0xFF3C508C, 0xFF3C508C);
    writePicture("gfx/tables/bgscale/1.bmp_h.png", 1040, 20, 0xFF783C1E, 0xFF5A2D14);
    writePicture("gfx/tables/bgscale/1.bmp_s.png", 11, 776, 0xFF96A0BE, 0xFFC8D2EB);
    writePicture("gfx/icons/sorticon.png", 8, 8, 0xFFFFD25A, 0xFFFFD25A);
    writePicture("gfx/tables/bmp/230.png", 12, 12, 0xFFFAC828, 0xFFA06E0A);
    writePicture("gfx/tables/bmp/301.png", 14, 28, 0xFF468C46, 0xFF8CE68C);
}

class benchFront : public guiTableFront {
  public:
    benchFront(gfxImage* canvas, guiFontSet* fonts) : canvasImage(canvas), fontSet(fonts) {}

  protected:
    gfxImage* tableCanvas() const override { return canvasImage; }
    guiTextStyle* tableStyle(std::int32_t n) const override {
        return n >= 1 && n <= guiFontSet::styleCount ? &fontSet->style(n) : nullptr;
    }

  private:
    gfxImage* canvasImage;
    guiFontSet* fontSet;
};

double cpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

void replay(hgeEngine* hge, const std::vector<recordedDraw>& calls) {
    for (const recordedDraw& call : calls) {
        switch (call.what) {
            case recordedDraw::begin: hge->Gfx_BeginScene(call.target); break;
            case recordedDraw::end: hge->Gfx_EndScene(); break;
            case recordedDraw::clear: hge->Gfx_Clear(call.colour); break;
            case recordedDraw::quad: hge->Gfx_RenderQuad(&call.quadDrawn); break;
            case recordedDraw::line:
                hge->Gfx_RenderLine(call.x1, call.y1, call.x2, call.y2, call.colour);
                break;
        }
    }
}

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velmora_table_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    std::filesystem::create_directory_symlink(VELMORA_FONT_DIR, "fonts");

    hgeEngine* hge = hgeCreate(engineInterfaceVersion);
    hge->System_SetStateBool(HGE_WINDOWED, true);
    hge->System_SetStateInt(HGE_SCREENWIDTH, 1024);
    hge->System_SetStateInt(HGE_SCREENHEIGHT, 768);
    if (!hge->System_Initiate()) {
        std::fprintf(stderr, "engine: %s\n", hge->System_GetErrorMessage());
        return 1;
    }
    theSceneTracker.endIfBegun();
    writePictures();
    {
        guiFontSet fonts;
        fonts.loadFonts();
        fonts.defineGameStyles();
        auto canvas = gfxImage::createTarget(1024, 768, true);
        canvas->clearTarget(0xFF204020);
        benchFront front(canvas.get(), &fonts);

        theSceneTracker.begin(canvas->target(), false);
        front.addTable(1, true, 1, 40, 150, 940, 20, 30, 10, 22, false, 0);
        front.drawTableCaption("Horses in training", false);
        const char* names[] = {"Silver Arrow", "Morning Dew", "Kelso Lad", "Bright Harbour",
                               "Northern Star", "Quiet Fury"};
        for (int c = 1; c <= 10; ++c) {
            front.setColumn(c, c == 1 ? 200 : 80, c == 3 ? 0xFFFAFA00 : 0xFFFFFFFF, c == 1 || c == 10,
                            c <= 4, 0, 0, c == 1);
            front.setCellText(0, c, c == 1 ? "Horse" : "Value");
        }
        for (int r = 1; r <= 30; ++r) {
            front.setCellText(r, 1, names[r % 6]);
            for (int c = 2; c <= 9; ++c) front.setCellNumber(r, c, (r * 37 + c * 11) % 100);
            if (r % 3 == 0) front.setCellImage(230, r, 1, 0);
            front.setCellImage(301, r, 10, 4);
        }
        front.restoreTableSort(10003);
        front.finishTable(0);
        theSceneTracker.endIfBegun();

        guiTableInput input;
        input.mouseX = 100;
        input.mouseY = 150 + 22 * 4 + 5;
        auto frame = [&] {
            std::int32_t tip = 0;
            theSceneTracker.begin(0, false);
            canvas->draw(0, 0);
            front.runTablePass(input, false, tip);
            theSceneTracker.end();
            front.refreshTables();
        };
        for (int i = 0; i < 10; ++i) frame();

        recordDraws(hge, true);
        frame();
        const std::vector<recordedDraw> calls = recordedDraws(hge);
        recordDraws(hge, false);

        const auto wall = [] { return std::chrono::steady_clock::now(); };
        double cpuStart = cpuMilliseconds();
        auto start = wall();
        for (int i = 0; i < frames; ++i) frame();
        const double frameMs =
            std::chrono::duration<double, std::milli>(wall() - start).count() / frames;
        const double frameCpu = (cpuMilliseconds() - cpuStart) / frames;

        cpuStart = cpuMilliseconds();
        start = wall();
        for (int i = 0; i < frames; ++i) replay(hge, calls);
        const double rawMs = std::chrono::duration<double, std::milli>(wall() - start).count() / frames;
        const double rawCpu = (cpuMilliseconds() - cpuStart) / frames;

        std::size_t quads = 0;
        for (const recordedDraw& call : calls) quads += call.what == recordedDraw::quad;
        std::printf("table screen frame (30 rows, 10 columns, sorted, hovered): %zu quads\n", quads);
        std::printf("  whole frame      %8.3f ms (cpu %8.3f ms)\n", frameMs, frameCpu);
        std::printf("  raw draw list    %8.3f ms (cpu %8.3f ms)\n", rawMs, rawCpu);
        std::printf("  ratio            %8.2fx (goal at most 1.2x)\n", frameMs / rawMs);
        std::printf("  ours outside the engine %6.3f ms cpu of a 16.7 ms frame\n", frameCpu - rawCpu);
    }
    hge->System_Shutdown();
    hge->Release();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(folder);
    return 0;
}
