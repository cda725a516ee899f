/*
 * Loads a run of pictures, either one texture per file of a folder or equal cells side by side in
 * one texture, and draws them through a single sprite. Both loaders first release what was held,
 * then fill a table counted from 1 and build the sprite on entry 1. Choosing a frame swaps the
 * sprite's texture for a folder set and slides its texture rectangle for a strip; a nonzero strip
 * cell width tells the two apart. The engine handle is taken on first need and given back on
 * release, so loading comes before drawing, flipping or measuring.
 */
#include "race_view/frame_animation.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/os.h"
#include "util/text_format.h"

namespace {

// Digits compare by value, so "2.png" comes before "10.png".
bool naturalLess(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) &&
            std::isdigit(static_cast<unsigned char>(b[j]))) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            std::string da = a.substr(i, ei - i), db = b.substr(j, ej - j);
            // Leading zeros go, so "007" and "7" compare equal; a run of zeros alone becomes
            // empty, the npos result being capped at the run's length. After that the longer run
            // is the larger number, and runs of equal length compare as text, so no number is too
            // long to compare.
            da.erase(0, std::min(da.find_first_not_of('0'), da.size()));
            db.erase(0, std::min(db.find_first_not_of('0'), db.size()));
            if (da.size() != db.size()) return da.size() < db.size();
            if (da != db) return da < db;
            i = ei;
            j = ej;
            continue;
        }
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[j]));
        if (ca != cb) return ca < cb;
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

}  // namespace

frameAnimation::~frameAnimation() {
    release();
}

hgeEngine* frameAnimation::engine() {
    if (!hge) hge = hgeCreate(engineInterfaceVersion);
    return hge;
}

void frameAnimation::folderOf(const char* pattern, char* out, std::size_t size) {
    const char* cut = nullptr;
    for (const char* p = pattern; *p; ++p)
        if (*p == '\\' || *p == '/') cut = p;
    const std::size_t n = cut ? static_cast<std::size_t>(cut - pattern) : 0;
    const std::string folder(pattern, n);
    copyTextBounded(out, size, folder.c_str());
}

bool frameAnimation::loadFolder(const char* pattern) {
    release();
    std::vector<folderEntry> files = listFolder(pattern);
    std::sort(files.begin(), files.end(), [](const folderEntry& a, const folderEntry& b) {
        return naturalLess(a.name, b.name);
    });
    char folder[260];
    folderOf(pattern, folder, sizeof folder);
    for (const folderEntry& f : files) {
        // Files past maxFrames in the sorted order are left out, and the load still succeeds.
        if (frameCount >= maxFrames) break;
        const std::string path = std::string(folder) + "\\" + f.name;
        const hTexture t = engine()->Texture_Load(path.c_str(), 0, false);
        if (t == 0) {
            showErrorBox(engine()->System_GetErrorMessage(), "No texture!");
            // The frames loaded before the failing file are kept and counted, with the sprite on
            // the first, although the caller gets false.
            if (frameCount > 0)
                sprite = std::make_unique<hgeSprite>(
                    frames[1], 0.0f, 0.0f,
                    static_cast<float>(engine()->Texture_GetWidth(frames[1], true)),
                    static_cast<float>(engine()->Texture_GetHeight(frames[1], true)));
            return false;
        }
        frames[++frameCount] = t;
    }
    if (frameCount > 0) {
        sprite = std::make_unique<hgeSprite>(
            frames[1], 0.0f, 0.0f, static_cast<float>(engine()->Texture_GetWidth(frames[1], true)),
            static_cast<float>(engine()->Texture_GetHeight(frames[1], true)));
        sprite->SetBlendMode(blendAlpha);
    }
    return true;
}

bool frameAnimation::loadStrip(const char* file, int n) {
    release();
    const hTexture t = engine()->Texture_Load(file, 0, false);
    if (t == 0) {
        showErrorBox(engine()->System_GetErrorMessage(), "No texture!");
        return false;
    }
    frames[1] = t;
    frameCount = std::max(n, 1);
    const int w = engine()->Texture_GetWidth(t, true);
    const int h = engine()->Texture_GetHeight(t, true);
    sprite =
        std::make_unique<hgeSprite>(t, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
    // A strip 840 wide with n = 12 gives cells of 70; with n = 1 the width stays 0 and the picture
    // is handled as a folder set of one frame.
    if (n > 1) stripFrameWidth = w / n;
    return true;
}

void frameAnimation::setFrame(int k) {
    // The number is stored even without a sprite or when it lies outside a folder set, where the
    // picture stays as it was. For a strip with cells of 70, k = 3 starts the rectangle at 140.
    frame = k;
    if (!sprite) return;
    if (stripFrameWidth > 0) {
        const float h = static_cast<float>(engine()->Texture_GetHeight(frames[1], true));
        sprite->SetTextureRect(static_cast<float>(stripFrameWidth * (k - 1)), 0.0f,
                               static_cast<float>(stripFrameWidth), h);
    } else if (k >= 1 && k <= frameCount) {
        sprite->SetTexture(frames[k]);
    }
}

void frameAnimation::renderFrameAt(float px, float py, int k) {
    frame = k;
    if (!visible || !sprite) return;
    setFrame(k);
    sprite->Render(px, py);
}

void frameAnimation::render() {
    if (visible && sprite) sprite->Render(static_cast<float>(x), static_cast<float>(y));
}

void frameAnimation::setFlip(bool flip) {
    // The flip is held by the sprite alone, so a set loaded again needs it applied again.
    if (!sprite) return;
    // The sprite spans the frame's own width and mirrors within it, so a
    // mirrored frame keeps its place: no shift by the texture's padding.
    sprite->SetHotSpot(0.0f, 0.0f);
    sprite->SetFlip(flip, false);
}

int frameAnimation::frameWidth() const {
    if (stripFrameWidth > 0) return stripFrameWidth;
    // Reads the handle directly, as a const method cannot call engine(); before a load the size is
    // 0.
    if (frameCount == 0 || !hge) return 0;
    return hge->Texture_GetWidth(frames[1], true);
}

int frameAnimation::frameHeight() const {
    if (frameCount == 0 || !hge) return 0;
    return hge->Texture_GetHeight(frames[1], true);
}

void frameAnimation::clampFrame(int n, int count) {
    frame = std::min(n, count - 1);
}

void frameAnimation::release() {
    if (hge && !sharedTextures) {
        // A strip counts n frames but owns one texture, in entry 1, so only that one is freed.
        // Shared textures are not freed at all, just forgotten.
        const int n = stripFrameWidth > 0 || frameCount == 0 ? std::min(frameCount, 1) : frameCount;
        for (int i = 1; i <= n; ++i)
            if (frames[i]) hge->Texture_Free(frames[i]);
    }
    std::fill(std::begin(frames), std::end(frames), 0);
    frameCount = 0;
    stripFrameWidth = 0;
    sprite.reset();
    if (hge) {
        hge->Release();
        hge = nullptr;
    }
}
