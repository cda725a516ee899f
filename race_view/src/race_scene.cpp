#include "race_view/race_scene.h"

#include <cstdio>

#include "gui/scene_tracker.h"
#include "util/binary_image.h"
#include "util/file_bytes.h"
#include "util/host_path.h"

raceScene theRaceScene;

namespace {

bool readExact(const char* path, std::size_t size, std::vector<std::uint8_t>& bytes,
               std::string& error) {
    if (!readFileBytes(hostPath(path), bytes, static_cast<long>(size) + 1)) {
        error = std::string(path) + ": missing, unreadable or larger than " + std::to_string(size) +
                " bytes";
        return false;
    }
    if (bytes.size() != size) {
        error = std::string(path) + ": " + std::to_string(bytes.size()) + " bytes, not " +
                std::to_string(size);
        return false;
    }
    return true;
}

const char* const fixedImages[] = {".\\gfx\\mouse1.png",
                                   ".\\gfx\\mouse.png",
                                   ".\\gfx\\race\\rail1.png",
                                   ".\\gfx\\race\\blank.png",
                                   ".\\gfx\\race\\gate.png",
                                   ".\\gfx\\race\\horses\\b1l.png",
                                   ".\\gfx\\ttips\\distlabel_l.png",
                                   ".\\gfx\\race\\speedo.png",
                                   ".\\gfx\\race\\bfence.png",
                                   ".\\gfx\\race\\blips\\1.png",
                                   ".\\gfx\\race\\blips\\2.png",
                                   ".\\gfx\\race\\bend_left.png",
                                   ".\\gfx\\race\\bend_right.png",
                                   ".\\gfx\\race\\replay.png",
                                   ".\\gfx\\race\\ifell.png",
                                   ".\\gfx\\race\\hamp.png",
                                   ".\\gfx\\race\\ipu.png",
                                   ".\\gfx\\race\\bd.png",
                                   ".\\gfx\\icons\\skiptoend.png",
                                   ".\\gfx\\icons\\tabjump.png",
                                   ".\\gfx\\race\\und1.png",
                                   ".\\gfx\\race\\und2.png",
                                   ".\\gfx\\race\\und3.png",
                                   ".\\gfx\\race\\und4.png",
                                   ".\\gfx\\race\\leader0.png",
                                   ".\\gfx\\race\\leader1.png",
                                   ".\\gfx\\race\\jgrad.png",
                                   ".\\gfx\\race\\jcml.png",
                                   ".\\gfx\\race\\jcmr.png",
                                   ".\\gfx\\race\\jcup.png",
                                   ".\\gfx\\race\\jcdown.png",
                                   ".\\gfx\\race\\app_short.png",
                                   ".\\gfx\\race\\app_good.png",
                                   ".\\gfx\\race\\app_long.png",
                                   ".\\gfx\\race\\app_hes.png",
                                   ".\\gfx\\race\\s1.png",
                                   ".\\gfx\\race\\s2.png",
                                   ".\\gfx\\race\\s3.png",
                                   ".\\gfx\\race\\s4.png",
                                   ".\\gfx\\race\\s5.png",
                                   ".\\gfx\\race\\jf1.png",
                                   ".\\gfx\\race\\jf2.png",
                                   ".\\gfx\\race\\jf3.png",
                                   ".\\gfx\\race\\jf4.png",
                                   ".\\gfx\\race\\jf5.png",
                                   ".\\gfx\\race\\jf6.png",
                                   ".\\gfx\\race\\go1.png",
                                   ".\\gfx\\race\\mousefocusclick.png",
                                   ".\\gfx\\race\\opos1.png",
                                   ".\\gfx\\race\\opos2.png",
                                   ".\\gfx\\race\\jci.png",
                                   ".\\gfx\\race\\photograph.png"};

}  // namespace

int raceOffsetTables::noseAt(int gait, int frame) const {
    if (gait < 0 || gait > 9 || frame < 1 || frame > tableFrames) return 0;
    return nose[gait][frame - 1];
}

int raceOffsetTables::labelAt(int dir, int gait, int frame, int xy) const {
    if (dir < 0 || dir > 1 || gait < 0 || gait > 9 || frame < 1 || frame > tableFrames) return 0;
    return label[dir][gait][frame - 1][xy];
}

int raceOffsetTables::overlayAt(int dir, int gait, int frame, int xy) const {
    if (dir < 0 || dir > 1 || gait < 0 || gait > 9 || frame < 1 || frame > tableFrames) return 0;
    return overlay[dir][gait][frame - 1][xy];
}

bool readNoseTable(const char* path, raceOffsetTables& tables, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!readExact(path, noseTableBytes, bytes, error)) return false;
    imageReader in(bytes);
    raceOffsetTables scratch = tables;
    for (auto& gait : scratch.nose)
        for (auto& v : gait) in.getI32(v);
    tables = scratch;
    return true;
}

bool readSpotTables(const char* path, raceOffsetTables& tables, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!readExact(path, spotTableBytes, bytes, error)) return false;
    imageReader in(bytes);
    raceOffsetTables scratch = tables;
    for (auto* block : {&scratch.label, &scratch.overlay})
        for (auto& dir : *block)
            for (auto& gait : dir)
                for (auto& f : gait) {
                    in.getI32(f[0]);
                    in.getI32(f[1]);
                }
    tables = scratch;
    return true;
}

bool readFrameOffsets(const char* path, raceScene& scene, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!readExact(path, offsTableBytes, bytes, error)) return false;
    imageReader in(bytes);
    auto take = [&in](frameAnimation& a) {
        in.getI32(a.x0);
        in.getI32(a.y0);
        in.getI32(a.x1);
        in.getI32(a.y1);
    };
    for (int coat = 1; coat <= 4; ++coat)
        for (int set = 1; set <= 9; ++set) take(scene.horse(coat, set));
    for (int group = 1; group <= 10; ++group)
        for (int set = 1; set <= 9; ++set) take(scene.jockey(group, set));
    return true;
}

raceScene::raceScene() = default;

raceScene::~raceScene() {
    freeRaceTextures();
}

gfxImage& raceScene::image(const char* file, int alpha) {
    auto it = images.find(file);
    if (it != images.end()) return *it->second;
    auto picture = std::make_unique<gfxImage>();
    picture->load(file, alpha);
    gfxImage& result = *picture;
    images.emplace(file, std::move(picture));
    return result;
}

bool raceScene::loadRaceFramesStep() {
    ++loadSteps;
    image(".\\gfx\\misc\\loadblob.png");
    char path[260];
    if (!horsesDone) {
        std::snprintf(path, sizeof path, ".\\gfx\\race\\horses\\%i\\%i\\%i\\*.png", 0, horseCoat,
                      horseSet);
        horse(horseCoat, horseSet).loadFolder(path);
        if (++horseSet > 9) {
            horseSet = 1;
            if (++horseCoat > 4) horsesDone = true;
        }
    }
    std::string error;
    if (!readNoseTable(".\\data\\bo.dat", tables, error)) imageFatalError(error.c_str(), "ERROR!");
    if (!jockeysDone) {
        std::snprintf(path, sizeof path, ".\\gfx\\race\\jockeys\\%i\\%i\\%i\\*.png", 0, jockeyGroup,
                      jockeySet);
        jockey(jockeyGroup, jockeySet).loadFolder(path);
        if (++jockeySet > 9) {
            jockeySet = 1;
            if (++jockeyGroup > 10) jockeysDone = true;
        }
    }
    progress += 1.75f;
    drawLoadingBar(static_cast<int>(progress));
    if (horsesDone && jockeysDone) {
        if (!readFrameOffsets(".\\gfx\\race\\offs.dat", *this, error))
            imageFatalError(error.c_str(), "ERROR!");
        return true;
    }
    return false;
}

void raceScene::loadRaceTextures() {
    std::string error;
    if (!readSpotTables(".\\data\\so.dat", tables, error)) imageFatalError(error.c_str(), "ERROR!");
    for (const char* file : fixedImages) image(file);
    image(".\\gfx\\race\\speedofill.png", 150);
    furlongPosts.loadStrip(".\\gfx\\race\\fposts.png", 10);
    furlongPosts.setFrame(10);
    gallopBlank10.loadStrip(".\\gfx\\race\\blank1.png", 10);
    metricPosts.loadStrip(".\\gfx\\race\\fposts_us.png", 10);
    winningPost.loadStrip(".\\gfx\\race\\winningpost.png", 1);
    gallopBlank1.loadStrip(".\\gfx\\race\\blank2.png", 1);
}

void raceScene::freeRaceTextures() {
    for (auto& a : runnerAnim) a.release();
    for (auto& a : horseAnim) a.release();
    for (auto& a : jockeyAnim) a.release();
    for (auto* a :
         {&winningPost, &furlongPosts, &gallopBlank1, &gallopBlank10, &metricPosts, &fenceStrip})
        a->release();
    images.clear();
    horseCoat = horseSet = jockeyGroup = jockeySet = 1;
    horsesDone = jockeysDone = false;
    progress = 1.0f;
    loadSteps = 0;
}

void raceScene::setDirection(bool flip) {
    direction = flip ? 1 : 0;
    for (int coat = 1; coat <= 4; ++coat)
        for (int set = 1; set <= 9; ++set) horse(coat, set).setFlip(flip);
    for (int group = 1; group <= 10; ++group)
        for (int set = 1; set <= 9; ++set) jockey(group, set).setFlip(flip);
    if (fenceStrip.frameCount > 0) fenceStrip.setFlip(flip);
    for (const char* file :
         {".\\gfx\\race\\horses\\b1l.png", ".\\gfx\\race\\hamp.png", ".\\gfx\\race\\app_short.png",
          ".\\gfx\\race\\app_good.png", ".\\gfx\\race\\app_long.png", ".\\gfx\\race\\app_hes.png",
          ".\\gfx\\ttips\\distlabel_l.png"})
        if (hasImage(file)) image(file).flipX(flip, false);
}

int raceScene::noseX(int runner) const {
    const frameAnimation& a = runnerAnim[runner];
    const int g = a.gaitSet;
    const frameAnimation& h = horse(coat[runner] < 1 ? 1 : coat[runner], g < 1 ? 1 : g);
    int x = a.x + (direction == 0 ? h.x0 : h.x1) + tables.overlayAt(direction, g, a.frame, 0);
    if (direction == 0) {
        auto it = images.find(".\\gfx\\race\\horses\\b1l.png");
        if (it != images.end()) x += it->second->width();
    }
    return x;
}

int raceScene::gaitFrameCount(int gait) const {
    return gait >= 1 && gait <= 9 ? horse(1, gait).frameCount : 0;
}

void raceScene::measureStall(int& width, int& height) const {
    const frameAnimation& a = horse(1, 1);
    width = a.frameWidth();
    height = a.frameHeight() + a.y0;
}

void raceScene::drawFenceFrame(int k, float x, float y) {
    if (!fenceStrip.sprite) return;
    // A kind the strip holds no picture for shows the plain fence, not bare texture.
    if (k < 1 || k > fenceStrip.frameWidth() / fenceFrameWidth) k = 1;
    fenceStrip.sprite->SetTextureRect(static_cast<float>(fenceFrameWidth * (k - 1)), 0.0f,
                                      static_cast<float>(fenceFrameWidth), 407.0f);
    fenceStrip.sprite->Render(x, y);
}

void raceScene::drawLoadingBar(int n) {
    gfxImage& blob = image(".\\gfx\\misc\\loadblob.png");
    for (int i = 0; i < n; ++i) blob.draw(i * blob.width() + 55, 758);
}
