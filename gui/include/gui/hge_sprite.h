#pragma once
// A textured rectangle drawn as one engine quad: a rectangle of a texture,
// a hotspot (the point placed at the drawing position), a flip state, a
// colour per vertex, a depth and a blend mode.

#include <cstdint>

#include "platform/engine.h"

class hgeSprite {
  public:
    // A sprite over the rectangle (x, y, w, h) of texture; colour 0xFFFFFFFF,
    // z 0.5, blend mode 2, hotspot (0, 0), no flip. With texture 0 the
    // texture counts as 1 x 1 pixels.
    hgeSprite(hTexture texture, float x, float y, float w, float h);
    ~hgeSprite();
    hgeSprite(const hgeSprite&) = delete;
    hgeSprite& operator=(const hgeSprite&) = delete;

    // One quad with its top-left corner at (x - hotspot x, y - hotspot y).
    void Render(float x, float y);
    // Scaled about the hotspot and rotated about it (radians); a vertical
    // scale of 0 takes the horizontal one.
    void RenderEx(float x, float y, float rotation, float hScale = 1.0f, float vScale = 0.0f);
    // One quad with the given corners.
    void RenderStretch(float x1, float y1, float x2, float y2);

    // Texture coordinates become the rectangle over the texture's padded
    // size; with adjustSize the sprite takes the rectangle's size. The flip
    // state is kept.
    void SetTextureRect(float x, float y, float w, float h, bool adjustSize = true);
    void SetTexture(hTexture texture);
    // flipHotSpot mirrors the hotspot with the picture when a flip changes.
    void SetFlip(bool horizontal, bool vertical, bool flipHotSpot = false);
    void SetColor(std::uint32_t colour, int vertex = -1);  // -1: all four
    void SetZ(float z, int vertex = -1);
    void SetBlendMode(int blend) { quad.blend = blend; }
    void SetHotSpot(float x, float y) {
        hotX = x;
        hotY = y;
    }

    hTexture GetTexture() const { return quad.tex; }
    void GetTextureRect(float* x, float* y, float* w, float* h) const;
    std::uint32_t GetColor(int vertex = 0) const { return quad.v[vertex].col; }
    int GetBlendMode() const { return quad.blend; }
    void GetHotSpot(float* x, float* y) const;
    void GetFlip(bool* horizontal, bool* vertical) const;
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }

  private:
    void updateTextureCoordinates();

    hgeEngine* hge;
    engineQuad quad;
    float rectX = 0, rectY = 0, rectW = 0, rectH = 0;
    float width = 0, height = 0;
    float textureWidth = 1, textureHeight = 1;  // padded size
    float hotX = 0, hotY = 0;
    bool flipH = false, flipV = false;
};
