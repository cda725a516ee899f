/*
 * Owns one engine texture, or a render target with its texture, and the sprite that draws it.
 * Loading or creating takes an engine reference and builds the sprite, and releasing gives all of
 * them back. Failure to get a texture ends the program with a message box, so later code can count
 * on having one. Drawing goes to the scene that is open, or into another image's target by
 * switching scenes through the shared scene tracker. Alpha and grey are kept in the image and
 * pushed to the sprite on each change.
 */
#include "gui/gfx_image.h"

#include <cstdio>
#include <cstdlib>

#include "gui/scene_tracker.h"
#include "platform/os.h"
#include "util/text_format.h"

namespace {

const char* const errorCaption = "ERROR!";
const char* const outOfMemoryText =
    "Out of memory! (A build for machines with less graphics memory can be downloaded from "
    "www.velmora3.example.)";

// Packs alpha into the top byte and repeats grey in the other three: alpha 255 and grey 200 give
// 0xFFC8C8C8. Grey is clamped here, while alpha is expected to be within 0 to 255 already, as
// setAlpha leaves it.
std::uint32_t tintColour(std::int32_t alpha, std::int32_t grey) {
    const std::uint32_t g = static_cast<std::uint32_t>(grey < 0 ? 0 : grey > 255 ? 255 : grey);
    return (static_cast<std::uint32_t>(alpha) << 24) + g * 0x010101u;
}

}  // namespace

// Does not return, and callers rely on that: they go on to use the texture without another check.
// std::exit does not run the destructors of local objects.
void imageFatalError(const char* text, const char* caption) {
    std::fflush(stdout);
    showErrorBox(text, caption);
    std::exit(imageFatalExitCode);
}

gfxImage::~gfxImage() {
    release();
}

std::unique_ptr<gfxImage> gfxImage::fromFile(const char* fileName) {
    auto image = std::make_unique<gfxImage>();
    if (!image->loadTexture(fileName)) {
        char message[256];
        formatText256(message, "Out of memory or no file! %s", fileName ? fileName : "");
        imageFatalError(message, errorCaption);
    }
    image->makeSprite();
    return image;
}

std::unique_ptr<gfxImage> gfxImage::createTarget(std::int32_t w, std::int32_t h, bool asTarget) {
    auto image = std::make_unique<gfxImage>();
    image->createTexture(w, h, asTarget);
    return image;
}

// Returns true whenever it returns at all, since a failed load ends the program.
bool gfxImage::load(const char* fileName, std::int32_t alpha) {
    reset();
    // Has to follow reset(), which puts alpha back to 255.
    alphaValue = alpha;
    if (!loadTexture(fileName)) {
        char message[256];
        formatText256(message, "Out of memory or no file! %s", fileName ? fileName : "");
        char caption[256];
        // The engine pointer can still be null here, when getting the engine was itself what
        // failed.
        copyTextBounded(caption, sizeof caption, hge ? hge->System_GetErrorMessage() : "");
        imageFatalError(message, caption);
    }
    makeSprite();
    // makeSprite has just built a new sprite without the image's colour, so it is applied again
    // here, with alpha clamped.
    setAlpha(alpha);
    return true;
}

bool gfxImage::createSurface(std::int32_t w, std::int32_t h, bool asTarget) {
    reset();
    createTexture(w, h, asTarget);
    return true;
}

bool gfxImage::loadTexture(const char* fileName) {
    // The reference is taken on first use and kept until release(), so an image that was never
    // loaded holds none.
    if (!hge) hge = hgeCreate(engineInterfaceVersion);
    if (!hge || !fileName) return false;
    textureHandle = hge->Texture_Load(fileName, 0, false);
    return textureHandle != 0;
}

void gfxImage::createTexture(std::int32_t w, std::int32_t h, bool asTarget) {
    if (!hge) hge = hgeCreate(engineInterfaceVersion);
    if (hge && w > 0 && h > 0) {
        if (asTarget) {
            targetHandle = hge->Target_Create(w, h, false);
            // The texture belongs to the target, which is why release() frees the target alone in
            // this case.
            textureHandle = targetHandle ? hge->Target_GetTexture(targetHandle) : 0;
        } else {
            textureHandle = hge->Texture_Create(w, h);
        }
    }
    // Reached for a missing engine and for a size of zero or less as well as for a failed
    // allocation.
    if (!textureHandle) imageFatalError(outOfMemoryText, errorCaption);
    explicitWidth = w;
    explicitHeight = h;
    makeSprite();
}

// The sprite goes first because it uses the texture, and the engine reference last because freeing
// needs it. With the handles zeroed and the pointer cleared, a second call does nothing. The
// explicit size stays; reset() is what clears it.
void gfxImage::release() {
    spriteObject.reset();
    if (hge) {
        if (targetHandle)
            hge->Target_Free(targetHandle);
        else if (textureHandle)
            hge->Texture_Free(textureHandle);
        hge->Release();
        hge = nullptr;
    }
    targetHandle = 0;
    textureHandle = 0;
}

void gfxImage::reset() {
    alphaValue = 255;
    blend = 1;
    grey = 0;
    explicitWidth = 0;
    explicitHeight = 0;
    release();
}

// The sprite covers the whole padded texture, which can be larger than the picture: a picture 300
// wide may sit in a texture 512 wide. Drawing methods that want the picture alone narrow the
// rectangle first.
void gfxImage::makeSprite() {
    spriteObject.reset();
    if (!textureHandle) imageFatalError("No texture!", errorCaption);
    spriteObject =
        std::make_unique<hgeSprite>(textureHandle, 0.0f, 0.0f, static_cast<float>(paddedWidth()),
                                    static_cast<float>(paddedHeight()));
    spriteObject->SetHotSpot(0, 0);
    spriteObject->SetBlendMode(blendAlpha);
}

// The size asked for at creation wins over the texture's; loaded pictures have none and use the
// engine's record of the original size.
std::int32_t gfxImage::width() const {
    if (explicitWidth) return explicitWidth;
    return hge && textureHandle ? hge->Texture_GetWidth(textureHandle, true) : 0;
}

std::int32_t gfxImage::height() const {
    if (explicitHeight) return explicitHeight;
    return hge && textureHandle ? hge->Texture_GetHeight(textureHandle, true) : 0;
}

std::int32_t gfxImage::paddedWidth() const {
    return hge && textureHandle ? hge->Texture_GetWidth(textureHandle, false) : 0;
}

std::int32_t gfxImage::paddedHeight() const {
    return hge && textureHandle ? hge->Texture_GetHeight(textureHandle, false) : 0;
}

void gfxImage::draw(std::int32_t x, std::int32_t y) {
    drawF(static_cast<float>(x), static_cast<float>(y));
}

void gfxImage::drawF(float x, float y) {
    if (!spriteObject) return;
    // The rectangle stays in the sprite between calls. Setting it here means that a part chosen
    // earlier with setTextureRect or drawPartStretched does not affect this draw.
    spriteObject->SetTextureRect(0, 0, static_cast<float>(width()), static_cast<float>(height()));
    spriteObject->Render(x, y);
}

// Uses the rectangle as the last call left it, so this is the method to pair with setTextureRect.
void gfxImage::drawRaw(std::int32_t x, std::int32_t y) {
    if (spriteObject) spriteObject->Render(static_cast<float>(x), static_cast<float>(y));
}

void gfxImage::drawStretched(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    if (!spriteObject) return;
    spriteObject->SetTextureRect(0, 0, static_cast<float>(width()), static_cast<float>(height()));
    spriteObject->RenderStretch(static_cast<float>(x1), static_cast<float>(y1),
                                static_cast<float>(x2), static_cast<float>(y2));
}

void gfxImage::drawPartStretched(std::int32_t sx1, std::int32_t sy1, std::int32_t sx2,
                                 std::int32_t sy2, std::int32_t dx1, std::int32_t dy1,
                                 std::int32_t dx2, std::int32_t dy2) {
    if (!spriteObject) return;
    // Takes corners but the sprite wants a size, so 10 to 40 becomes a width of 30. The rectangle
    // is not put back afterwards.
    spriteObject->SetTextureRect(static_cast<float>(sx1), static_cast<float>(sy1),
                                 static_cast<float>(sx2 - sx1), static_cast<float>(sy2 - sy1));
    spriteObject->RenderStretch(static_cast<float>(dx1), static_cast<float>(dy1),
                                static_cast<float>(dx2), static_cast<float>(dy2));
}

template <typename renderFn>
bool gfxImage::renderInto(gfxImage* targetImage, bool useTarget, const renderFn& render) {
    if (!spriteObject || !textureHandle) return false;
    // Without a target the drawing lands in whichever scene the caller has open.
    if (!targetImage || !useTarget) {
        render();
        return true;
    }
    // Tested before the scene is touched, so on failure the caller's scene is still open.
    if (!targetImage->targetHandle) return false;
    theSceneTracker.end();
    theSceneTracker.begin(targetImage->targetHandle, false);
    render();
    // The scene that was open before is not begun again; a caller with more to draw there has to
    // begin it.
    theSceneTracker.end();
    return true;
}

bool gfxImage::drawPart(std::int32_t x, std::int32_t y, std::int32_t x1, std::int32_t y1,
                        std::int32_t x2, std::int32_t y2, gfxImage* targetImage, bool useTarget) {
    return renderInto(targetImage, useTarget, [&] {
        spriteObject->SetTextureRect(static_cast<float>(x1), static_cast<float>(y1),
                                     static_cast<float>(x2 - x1), static_cast<float>(y2 - y1));
        spriteObject->Render(static_cast<float>(x), static_cast<float>(y));
        // Puts back the full padded rectangle that makeSprite set, for the calls that draw without
        // setting one.
        spriteObject->SetTextureRect(0, 0, static_cast<float>(paddedWidth()),
                                     static_cast<float>(paddedHeight()));
    });
}

bool gfxImage::drawScaledRotated(std::int32_t x, std::int32_t y, float scale, float rotation,
                                 gfxImage* targetImage, bool useTarget) {
    return renderInto(targetImage, useTarget, [&] {
        spriteObject->RenderEx(static_cast<float>(x), static_cast<float>(y), rotation, scale);
    });
}

bool gfxImage::drawInto(gfxImage* targetImage, float x, float y, bool useTarget) {
    return renderInto(targetImage, useTarget, [&] { spriteObject->Render(x, y); });
}

void gfxImage::setTextureRect(const guiRect* rect) {
    if (!spriteObject) return;
    if (rect) {
        spriteObject->SetTextureRect(static_cast<float>(rect->left), static_cast<float>(rect->top),
                                     static_cast<float>(rect->right - rect->left),
                                     static_cast<float>(rect->bottom - rect->top));
    } else {
        spriteObject->SetTextureRect(0, 0, static_cast<float>(width()),
                                     static_cast<float>(height()));
    }
}

void gfxImage::flipX(bool mirror, bool plain) {
    if (!spriteObject) return;
    if (!mirror || plain) {
        spriteObject->SetHotSpot(0, 0);
    } else if (textureHandle) {
        // The mirrored picture sits at the right end of the padded sprite;
        // the hotspot moves with it so it is still drawn from x.
        const std::int32_t own = hge->Texture_GetWidth(textureHandle, true);
        // With a picture 300 wide in a texture 512 wide the hotspot is 212, so the sprite starts
        // 212 to the left of x and the picture begins at x. This holds while the sprite shows its
        // full padded rectangle.
        spriteObject->SetHotSpot(static_cast<float>(paddedWidth() - own), 0);
    }
    spriteObject->SetFlip(mirror, false, false);
}

void gfxImage::clearTarget(std::uint32_t colour) {
    if (!targetHandle) return;
    // -1 stands for no open scene, as 0 is itself a valid target value, the screen.
    std::int64_t noted = -1;
    if (theSceneTracker.state() == sceneTracker::inScene) {
        noted = theSceneTracker.currentTarget();
        theSceneTracker.end();
    }
    theSceneTracker.begin(targetHandle, false);
    hge->Gfx_Clear(colour);
    theSceneTracker.end();
    // Only a scene on a target image is begun again. One on the screen, value 0, stays ended after
    // the clear.
    if (noted > 0) theSceneTracker.begin(static_cast<hTarget>(noted), false);
}

bool gfxImage::CreareTargetSurface_fromImage(const char* fileName, bool keepSceneOpen,
                                             bool intoExisting) {
    gfxImage picture;
    picture.load(fileName, 255);
    const std::int32_t w = picture.width(), h = picture.height();
    // With intoExisting the present target and its size are kept; otherwise it is replaced by one
    // of the picture's size.
    if (intoExisting) {
        if (!targetHandle)
            imageFatalError("CreareTargetSurface_fromImage::not a target!", errorCaption);
    } else {
        createSurface(w, h, true);
    }
    theSceneTracker.begin(targetHandle, true);
    // Opaque black lies under the picture, so its transparent parts come out black.
    hge->Gfx_Clear(0xFF000000);
    picture.drawF(0, 0);
    // With keepSceneOpen the caller goes on drawing into this target and has to end the scene
    // itself.
    if (!keepSceneOpen) {
        theSceneTracker.end();
        theSceneTracker.resume();
    }
    picture.release();
    return true;
}

void gfxImage::setAlpha(std::int32_t a) {
    alphaValue = a < 0 ? 0 : a > 255 ? 255 : a;
    applyColour();
}

// In HGE blend value 1 adds the colour to the picture. Each step adds 15, so n = 4 adds 60 to each
// channel, and from n = 17 on the sum is at the limit of 255.
void gfxImage::brighten(std::int32_t n) {
    blend = 1;
    grey = 15 * n;
    applyColour();
}

// Adding a grey of 0 leaves the picture's colours as they are.
void gfxImage::untint() {
    blend = 1;
    grey = 0;
    applyColour();
}

// Value 0 multiplies instead of adding, so a grey of 200 leaves 200/255 of the brightness, about
// 78 percent.
void gfxImage::darken() {
    blend = 0;
    grey = 200;
    applyColour();
}

void gfxImage::applyColour() {
    if (!spriteObject) return;
    spriteObject->SetColor(tintColour(alphaValue, grey));
    spriteObject->SetBlendMode(blend | blendAlpha);
}
