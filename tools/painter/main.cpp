// painter CATEGORY RUN_FOLDER SOURCE_FOLDER [STAMP]
// painter --list CATEGORY
//
// Draws every picture of one category into the run folder, each from its own
// seed (the picture's path), so every run writes the same bytes. A picture
// whose bytes did not change is not rewritten. The stamp file, when given,
// is touched at the end for the build's bookkeeping.

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "painter/random.h"
#include "pictures.h"
#include "util/file_bytes.h"

namespace {
std::string sources;
}

const std::string& sourceRoot() { return sources; }

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--list") == 0) {
        for (const categorySpec& c : allCategories())
            if (c.name == std::string(argv[2]))
                for (const pictureSpec& p : c.pictures()) std::printf("%s %dx%d\n", p.path.c_str(), p.width, p.height);
        return 0;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: painter CATEGORY RUN_FOLDER SOURCE_FOLDER [STAMP]\n");
        return 1;
    }
    const std::string name = argv[1];
    const std::filesystem::path root = argv[2];
    sources = argv[3];
    try {
        for (const categorySpec& c : allCategories()) {
            if (c.name != name) continue;
            for (const pictureSpec& p : c.pictures()) {
                paintCanvas canvas(p.width, p.height);
                paintRandom rnd = paintRandom::forName(p.path);
                p.draw(canvas, rnd);
                const std::filesystem::path out = root / p.path;
                std::filesystem::create_directories(out.parent_path());
                if (!canvas.save(out.string())) {
                    std::fprintf(stderr, "painter: cannot write %s\n", out.string().c_str());
                    return 1;
                }
            }
            if (argc > 4 && !writeFileReplacing(argv[4], {'o', 'k', '\n'})) return 1;
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "painter: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "painter: no category %s\n", name.c_str());
    return 1;
}
