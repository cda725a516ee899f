// Drawing helpers of the GUI manager that are not widgets.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine_reference.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "gui/scene_tracker.h"
#include "util/host_path.h"
#include "util/names.h"
#include "util/text_format.h"

namespace {

// The wobble's phase runs for the whole run.
double wobbleTime = 0;

// With colour add, a vertex colour of black leaves the texture as it is, which is why the wobble
// below can paint its nodes 0xFF000000.
constexpr int blendFilled = blendAlpha | blendDepthWrite;                   // 6
constexpr int blendWobble = blendColourAdd | blendAlpha | blendDepthWrite;  // 7

// A file that exists but can't be opened for reading counts as missing.
bool fileExists(const char* path) {
    std::FILE* f = std::fopen(hostPath(path).c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

}  // namespace

// With a null name the wobble and, if asked, the message are still dropped, but the canvas and the
// remembered backdrop stay as they were. Otherwise the canvas must already exist, and its scene is
// left open for whatever is drawn next.
bool guiManager::setBackdrop(const char* name, bool dropMessage) {
    if (dropMessage) message.reset();
    wobbleMesh.reset();
    swallowClick();
    if (name == nullptr) return false;
    char file[100];
    formatText100(file, ".\\gfx\\bd\\%s", name);
    // Remembered so that restoreBackdrop can load the same picture again.
    backdropFile = file;
    gfxImage picture;
    picture.load(file, 255);
    theSceneTracker.begin(screenCanvas->target(), false);
    picture.draw(0, 0);
    return true;
}

// Repaints one patch of the canvas from the backdrop file, erasing what was drawn there. Source
// and destination are the same rectangle, so nothing is scaled: x 100, y 50, w 200, h 30 copies
// 100,50 to 300,80 onto itself.
bool guiManager::restoreBackdrop(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    if (backdropFile.empty() || !screenCanvas || w <= 0 || h <= 0) return false;
    gfxImage picture;
    picture.load(backdropFile.c_str(), 255);
    theSceneTracker.begin(screenCanvas->target(), false);
    picture.drawPartStretched(x, y, x + w, y + h, x, y, x + w, y + h);
    return true;
}

void guiManager::recreateCanvas() {
    // The mesh holds the old canvas's texture handle, so it has to go before the canvas does.
    wobbleMesh.reset();
    // A scene still open on the old canvas is ended before its target is freed; a scene on another
    // target is left running.
    if (screenCanvas && theSceneTracker.state() == sceneTracker::inScene &&
        theSceneTracker.currentTarget() == static_cast<std::int64_t>(screenCanvas->target()))
        theSceneTracker.end();
    screenCanvas.reset();
    screenCanvas = gfxImage::createTarget(width, height, true);
    screenCanvas->clearTarget(0xFF000000);
}

bool guiManager::startWobble() {
    wobbleMesh.reset();
    if (!screenCanvas) return false;
    // 8 by 8 counts nodes, not cells, so drawWobble's indices run from 0 to 7.
    wobbleMesh = std::make_unique<hgeDistortionMesh>(8, 8);
    wobbleMesh->SetTexture(screenCanvas->texture());
    wobbleMesh->SetTextureRect(0, 0, static_cast<float>(screenCanvas->width()),
                               static_cast<float>(screenCanvas->height()));
    wobbleMesh->SetBlendMode(blendWobble);
    wobbleMesh->Clear(0xFF000000, 0.5f);
    return true;
}

// Call only after startWobble has returned true, as the mesh is used unchecked.
void guiManager::drawWobble() {
    wobbleTime += static_cast<double>(hge->Timer_GetDelta()) * 0.5;
    for (int r = 0; r < 8; ++r)
        for (int c = 1; c <= 6; ++c) {
            // Integer division pairs the columns: 1 gives 0, 2 and 3 give 1, 4 and 5 give 2, 6
            // gives 3, so each pair moves together. The shift swings between -5 and 5 pixels; the
            // phase gains 0.5 a second, so one swing takes about 2.5 seconds.
            const float d = static_cast<float>(std::cos(std::floor(c / 2) + 5 * wobbleTime) * 5);
            // The shift is measured from the node's own resting place, so it doesn't build up from
            // frame to frame.
            wobbleMesh->SetDisplacement(c, r, d, d, HGEDISP_NODE);
            wobbleMesh->SetColor(c, r, 0xFF000000);
        }
    wobbleMesh->Render(0, 0);
}

double wobblePhase() {
    return wobbleTime;
}

void guiManager::drawProgressBar(std::int32_t percent) {
    percent = std::clamp(percent, 0, 100);
    theSceneTracker.begin(0, false);
    // Multiplying before dividing keeps the integer result exact enough: at width 800 and 50
    // percent the right edge is 20 + 760 * 50 / 100 = 400.
    repeatBar->drawStretched(20, height - 20, 20 + (width - 40) * percent / 100,
                             height - 20 + repeatBar->height());
}

// Mode 1 fills, mode 0 draws the four edges, and another mode draws nothing. A scene must already
// be open.
void guiManager::drawRect(float x, float y, float w, float h, std::uint32_t colour, int mode) {
    if (mode == 1) {
        engineQuad quad = rectangleQuad(x, y, w, h, 0, colour, blendFilled);
        hge->Gfx_RenderQuad(&quad);
    } else if (mode == 0) {
        hge->Gfx_RenderLine(x, y, x + w, y, colour, 0.5f);
        hge->Gfx_RenderLine(x, y, x, y + h, colour, 0.5f);
        hge->Gfx_RenderLine(x + w, y, x + w, y + h, colour, 0.5f);
        hge->Gfx_RenderLine(x, y + h, x + w, y + h, colour, 0.5f);
    }
}

void drawLine(float x1, float y1, float x2, float y2, std::uint32_t colour) {
    engineReference hge;
    if (hge) hge->Gfx_RenderLine(x1, y1, x2, y2, colour, 0.5f);
}

void guiManager::drawGauge(std::int32_t x, std::int32_t y, std::int32_t gaugeHeight, float percent,
                           int fill) {
    static const char* const files[3] = {".\\gfx\\misc\\pbarback.png", ".\\gfx\\misc\\pbar1.png",
                                         ".\\gfx\\misc\\pbar2.png"};
    // Loaded on the first call and kept for later gauges.
    for (int i = 0; i < 3; ++i)
        if (!gaugeImages[i]) gaugeImages[i] = gfxImage::fromFile(files[i]);
    gfxImage& back = *gaugeImages[0];
    gfxImage& bar = *gaugeImages[fill == 1 || fill == 2 ? fill : 0];
    const std::int32_t fillWidth = bar.width();
    back.setAlpha(50);
    back.drawStretched(x - 1, y - 1, x + fillWidth + 1, y + gaugeHeight + 1);
    // Without a bar of its own the gauge fills with the back picture, which would otherwise keep
    // the faint alpha just set.
    if (&bar == &back) back.setAlpha(255);
    const auto filled =
        static_cast<std::int32_t>(percent / 100.0f * static_cast<float>(gaugeHeight));
    // The bar grows upwards from the bottom: y 100, height 80 and 25 percent give 20 filled
    // pixels, from 159 to 179.
    bar.drawStretched(x + 1, y + gaugeHeight - filled - 1, x + fillWidth, y + gaugeHeight - 1);
}

void guiManager::showPleaseWait(const char* text) {
    if (!screenCanvas) return;
    if (theSceneTracker.state() != sceneTracker::inScene) theSceneTracker.begin(0, false);
    gfxImage frame;
    frame.load(".\\gfx\\misc\\blankframe.png", 255);
    const std::int32_t fx = width / 2 - 150, fy = height / 2 - 60;
    frame.draw(fx, fy);
    if (fontSet) {
        guiTextStyle& style = fontSet->style(29);
        const char* shown = text ? text : "";
        style.print(shown, fx + (frame.width() - style.measure(shown)) / 2, height / 2 - 30);
        style.print("Please wait.", width / 2 - 144, height / 2 + frame.height() - 84);
    }
    // Ends the scene even if the caller had opened it, so a new one must begin before more
    // drawing.
    theSceneTracker.end();
}

void guiManager::drawFps() {
    if (!fontSet) return;
    char text[32];
    formatTextBounded(text, sizeof text, "FPS:%d", hge->Timer_GetFPS());
    fontSet->style(6).print(text, 5, 5);
}

void guiManager::showBattery() {
    const int p = hge->System_GetStateInt(HGE_POWERSTATUS);
    // Negative values mean mains power or no reading, so the icon appears only below 10 percent.
    if (p < 0 || p > 9) return;
    gfxImage icon;
    icon.load(".\\gfx\\misc\\lbat.png", 130);
    icon.draw(width - 37, height - 15);
    if (fontSet) {
        char text[16];
        formatTextBounded(text, sizeof text, "%i%s", p, "%");
        fontSet->style(10).print(text, width - 32, height - 15);
    }
}

bool guiManager::showHelpPage() {
    if (!helpPageShown) {
        // Dropping the page makes the next opening build it for the screen then current.
        helpImage.reset();
        return false;
    }
    if (helpImage) {
        helpImage->draw(50, 50);
        return true;
    }
    char path[100];
    formatText100(path, ".\\data\\%i\\h\\%i.txt", gameSetupBlock.schedule, currentScreen);
    std::FILE* file = std::fopen(hostPath(path).c_str(), "rb");
    // Nothing is cached here, so the file is tried again on each call while the help is wanted.
    if (!file) return false;
    std::vector<std::uint8_t> bytes(helpPageText::fileBytes);
    // Cut to the bytes really read, so a short file is parsed at its own length.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    const helpPageText page = readHelpPageText(bytes.data(), bytes.size());
    const char* title = page.title.c_str();

    // -1 stands for no open scene, since 0 is a valid target: the screen itself.
    const std::int64_t resumeOn =
        theSceneTracker.state() == sceneTracker::inScene ? theSceneTracker.currentTarget() : -1;
    helpImage = std::make_unique<gfxImage>();
    helpImage->CreareTargetSurface_fromImage(".\\gfx\\misc\\helpback.png", true, false);
    const std::int32_t pageWidth = helpImage->width();
    std::int32_t bodyTop = 35;
    if (fontSet) {
        fontSet->restoreColour(1);
        guiTextStyle& titleStyle = fontSet->style(1);
        titleStyle.print(title, (pageWidth - titleStyle.measure(title)) / 2, 5);
    }
    formatText100(path, ".\\data\\%i\\h\\%i.bmp", gameSetupBlock.schedule, currentScreen);
    if (fileExists(path)) {
        gfxImage picture;
        picture.load(path, 180);
        picture.draw((pageWidth - picture.width()) / 2, 24);
        bodyTop = picture.height() + 15;
    }
    if (fontSet) fontSet->style(42).printBoxed(page.body.c_str(), guiRect{10, bodyTop, 914, 658});
    // The page's scene must end before the interrupted one can begin again.
    theSceneTracker.end();
    // The page shows in the frame that built it, over the screen it was built on.
    if (resumeOn >= 0) {
        theSceneTracker.begin(static_cast<hTarget>(resumeOn), false);
        helpImage->draw(50, 50);
    }
    lastHelpBodyTop = bodyTop;
    return true;
}
