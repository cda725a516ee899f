// race_painter CATEGORY RUN_FOLDER SOURCE_FOLDER [STAMP]
//
// Draws one category of the race pictures into the run folder: horses1..4,
// jockeys1..10 (the frame folders), tables (offs.dat, bo.dat, so.dat),
// scenery, minimaps, sheets (the contact sheets under artifacts/assets).
// Every picture comes from its own seed, so two runs write the same bytes.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "race_art.h"
#include "util/file_bytes.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: race_painter CATEGORY RUN_FOLDER SOURCE_FOLDER [STAMP]\n");
        return 1;
    }
    const std::string name = argv[1];
    const std::filesystem::path root = argv[2];
    try {
        std::vector<racePicture> pictures;
        if (name == "tables") {
            std::filesystem::create_directories(root / "gfx/race");
            std::filesystem::create_directories(root / "data");
            if (!writeRaceTables(root.string())) {
                std::fprintf(stderr, "race_painter: cannot write the offset tables\n");
                return 1;
            }
        } else if (name.rfind("horses", 0) == 0 || name.rfind("jockeys", 0) == 0) {
            pictures = raceFramePictures(name);
        } else if (name == "scenery") {
            pictures = raceSceneryPictures();
        } else if (name == "minimaps") {
            pictures = raceMinimapPictures(argv[3]);
        } else if (name == "sheets") {
            pictures = raceSheetPictures();
        } else {
            std::fprintf(stderr, "race_painter: no category %s\n", name.c_str());
            return 1;
        }
        for (const racePicture& p : pictures) {
            paintCanvas canvas(p.width, p.height);
            paintRandom rnd = paintRandom::forName(p.path);
            p.draw(canvas, rnd);
            const std::filesystem::path out = root / p.path;
            std::filesystem::create_directories(out.parent_path());
            if (!canvas.save(out.string())) {
                std::fprintf(stderr, "race_painter: cannot write %s\n", out.string().c_str());
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "race_painter: %s\n", e.what());
        return 1;
    }
    if (argc > 4 && !writeFileReplacing(argv[4], {'o', 'k', '\n'})) return 1;
    return 0;
}
