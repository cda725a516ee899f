#pragma once
// The one image type of the program: a texture loaded from a file or made
// blank, or a render target with its texture, drawn through one sprite, with
// a tint of alpha, grey level and blend flag.
//
// The sprite covers the whole texture at its padded size (a loaded image
// lives in a texture padded to powers of two), so every whole-image draw
// first narrows the texture rectangle to the image's own size.
//
// A missing image file or a failed texture or target allocation cannot be
// recovered from: an error box is shown and the program ends.

#include <cstdint>
#include <memory>

#include "gui/gui_rect.h"
#include "gui/hge_sprite.h"
#include "platform/engine.h"

class gfxImage {
  public:
    gfxImage() = default;
    ~gfxImage();
    gfxImage(const gfxImage&) = delete;
    gfxImage& operator=(const gfxImage&) = delete;

    // A new image holding the file's picture.
    static std::unique_ptr<gfxImage> fromFile(const char* fileName);
    // A new image holding a blank w x h texture, or a w x h render target
    // when asTarget is set.
    static std::unique_ptr<gfxImage> createTarget(std::int32_t w, std::int32_t h, bool asTarget);

    // Frees what the image held, then loads the file with that alpha.
    bool load(const char* fileName, std::int32_t alpha);
    // Frees what the image held, then makes a blank texture or render target.
    bool createSurface(std::int32_t w, std::int32_t h, bool asTarget);
    // Paints the file into this image's render target (made to the
    // picture's size unless intoExisting); the scene on it stays open when
    // keepSceneOpen is set, else the previous scene is resumed.
    bool CreareTargetSurface_fromImage(const char* fileName, bool keepSceneOpen, bool intoExisting);
    void release();
    void reset();
    void makeSprite();

    // The explicit size when set, else the picture's own size (without the
    // texture's padding).
    std::int32_t width() const;
    std::int32_t height() const;

    void draw(std::int32_t x, std::int32_t y);
    void drawF(float x, float y);
    void drawRaw(std::int32_t x, std::int32_t y);
    void drawStretched(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // The source rectangle stays set afterwards.
    void drawPartStretched(std::int32_t sx1, std::int32_t sy1, std::int32_t sx2, std::int32_t sy2,
                           std::int32_t dx1, std::int32_t dy1, std::int32_t dx2, std::int32_t dy2);
    // The drawings into another image: with a target image and useTarget the
    // target image must hold a render target (else false, nothing drawn);
    // the open scene is ended and not reopened. Without them the sprite is
    // drawn into the open scene. False without a sprite or texture.
    // drawPart restores the whole padded texture rectangle afterwards.
    bool drawPart(std::int32_t x, std::int32_t y, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                  std::int32_t y2, gfxImage* target = nullptr, bool useTarget = false);
    bool drawScaledRotated(std::int32_t x, std::int32_t y, float scale, float rotation,
                           gfxImage* target = nullptr, bool useTarget = false);
    bool drawInto(gfxImage* target, float x, float y, bool useTarget);
    // Rectangle (left, top, right, bottom), or null for the whole image.
    void setTextureRect(const guiRect* rect);
    void flipX(bool mirror, bool plain);
    void clearTarget(std::uint32_t colour);

    void setAlpha(std::int32_t a);
    void setOpaque() { setAlpha(255); }
    void setHalfAlpha() { setAlpha(128); }
    void setFaintAlpha() { setAlpha(70); }
    void brighten(std::int32_t n);
    void untint();
    void darken();
    void applyColour();

    hgeSprite* sprite() const { return spriteObject.get(); }
    hTexture texture() const { return textureHandle; }
    hTarget target() const { return targetHandle; }
    std::int32_t alpha() const { return alphaValue; }
    std::int32_t greyLevel() const { return grey; }
    std::int32_t blendFlag() const { return blend; }

  private:
    bool loadTexture(const char* fileName);
    void createTexture(std::int32_t w, std::int32_t h, bool asTarget);
    std::int32_t paddedWidth() const;
    std::int32_t paddedHeight() const;
    // Renders through draw into the target image when asked; see drawPart.
    template <typename renderFn>
    bool renderInto(gfxImage* targetImage, bool useTarget, const renderFn& render);

    std::unique_ptr<hgeSprite> spriteObject;
    hTexture textureHandle = 0;
    hTarget targetHandle = 0;
    std::int32_t alphaValue = 255;
    std::int32_t grey = 0;
    std::int32_t blend = 1;
    std::int32_t explicitWidth = 0, explicitHeight = 0;
    hgeEngine* hge = nullptr;  // held while the image holds engine resources
};

// Shows the error box and ends the program with a nonzero exit code.
[[noreturn]] void imageFatalError(const char* text, const char* caption);
inline constexpr int imageFatalExitCode = 3;
