/*
 * Draws a rectangle of a texture as a single quad. The setters keep texture coordinates, colour
 * and depth ready in that quad, and the render methods fill in just the corner positions before
 * passing it to the engine. The drawn size is held apart from the texture rectangle, and the hot
 * spot is the point of the sprite that lands on the given position.
 */
#include "gui/hge_sprite.h"

#include <cmath>
#include <utility>

hgeSprite::hgeSprite(hTexture texture, float x, float y, float w, float h)
    : hge(hgeCreate(engineInterfaceVersion)), width(w), height(h) {
    quad.tex = texture;
    quad.blend = blendAlpha;
    for (engineVertex& v : quad.v) {
        v.z = 0.5f;
        v.col = 0xFFFFFFFF;
    }
    // Both calls recompute the coordinates, and the second leaves the final ones. Its false keeps
    // the width and height set above.
    SetTexture(texture);
    SetTextureRect(x, y, w, h, false);
}

hgeSprite::~hgeSprite() {
    if (hge) hge->Release();
}

void hgeSprite::SetTexture(hTexture texture) {
    quad.tex = texture;
    // A size of 1 keeps the later division valid when there is no texture or no usable size.
    textureWidth = 1;
    textureHeight = 1;
    if (texture && hge) {
        const int w = hge->Texture_GetWidth(texture, false);
        const int h = hge->Texture_GetHeight(texture, false);
        if (w > 0 && h > 0) {
            textureWidth = static_cast<float>(w);
            textureHeight = static_cast<float>(h);
        }
    }
    updateTextureCoordinates();
}

void hgeSprite::SetTextureRect(float x, float y, float w, float h, bool adjustSize) {
    rectX = x;
    rectY = y;
    rectW = w;
    rectH = h;
    if (adjustSize) {
        width = w;
        height = h;
    }
    updateTextureCoordinates();
}

void hgeSprite::updateTextureCoordinates() {
    // A rectangle at x 32, 64 wide, on a 128 wide texture gives left 0.25 and right 0.75. A flip
    // swaps the two, so the corners stay put and the picture is mirrored.
    float left = rectX / textureWidth, right = (rectX + rectW) / textureWidth;
    float top = rectY / textureHeight, bottom = (rectY + rectH) / textureHeight;
    if (flipH) std::swap(left, right);
    if (flipV) std::swap(top, bottom);
    quad.v[0].tx = left;
    quad.v[0].ty = top;
    quad.v[1].tx = right;
    quad.v[1].ty = top;
    quad.v[2].tx = right;
    quad.v[2].ty = bottom;
    quad.v[3].tx = left;
    quad.v[3].ty = bottom;
}

void hgeSprite::SetFlip(bool horizontal, bool vertical, bool flipHotSpot) {
    if (flipHotSpot) {
        // The hot spot moves only when the flip changes, so repeating a call has no further
        // effect: with width 40, hotX 10 becomes 30, and flipping back returns it to 10.
        if (horizontal != flipH) hotX = width - hotX;
        if (vertical != flipV) hotY = height - hotY;
    }
    flipH = horizontal;
    flipV = vertical;
    updateTextureCoordinates();
}

void hgeSprite::SetColor(std::uint32_t colour, int vertex) {
    // An index outside 0 to 3 means the whole quad.
    if (vertex >= 0 && vertex < 4) {
        quad.v[vertex].col = colour;
        return;
    }
    for (engineVertex& v : quad.v) v.col = colour;
}

void hgeSprite::SetZ(float z, int vertex) {
    if (vertex >= 0 && vertex < 4) {
        quad.v[vertex].z = z;
        return;
    }
    for (engineVertex& v : quad.v) v.z = z;
}

void hgeSprite::GetTextureRect(float* x, float* y, float* w, float* h) const {
    *x = rectX;
    *y = rectY;
    *w = rectW;
    *h = rectH;
}

void hgeSprite::GetHotSpot(float* x, float* y) const {
    *x = hotX;
    *y = hotY;
}

void hgeSprite::GetFlip(bool* horizontal, bool* vertical) const {
    *horizontal = flipH;
    *vertical = flipV;
}

void hgeSprite::Render(float x, float y) {
    RenderStretch(x - hotX, y - hotY, x - hotX + width, y - hotY + height);
}

void hgeSprite::RenderStretch(float x1, float y1, float x2, float y2) {
    quad.v[0].x = x1;
    quad.v[0].y = y1;
    quad.v[1].x = x2;
    quad.v[1].y = y1;
    quad.v[2].x = x2;
    quad.v[2].y = y2;
    quad.v[3].x = x1;
    quad.v[3].y = y2;
    if (hge) hge->Gfx_RenderQuad(&quad);
}

void hgeSprite::RenderEx(float x, float y, float rotation, float hScale, float vScale) {
    // A vertical scale of 0 stands for the same scale as the horizontal one, not for a flat
    // sprite.
    if (vScale == 0) vScale = hScale;
    const float left = -hotX * hScale, top = -hotY * vScale;
    const float right = (width - hotX) * hScale, bottom = (height - hotY) * vScale;
    if (rotation == 0.0f) {
        RenderStretch(x + left, y + top, x + right, y + bottom);
        return;
    }
    // The corners are relative to the hot spot, so the sprite turns about it and is then moved to
    // x, y. The angle is in radians.
    const float c = std::cos(rotation), s = std::sin(rotation);
    const float cornerX[4] = {left, right, right, left};
    const float cornerY[4] = {top, top, bottom, bottom};
    for (int i = 0; i < 4; ++i) {
        quad.v[i].x = cornerX[i] * c - cornerY[i] * s + x;
        quad.v[i].y = cornerX[i] * s + cornerY[i] * c + y;
    }
    if (hge) hge->Gfx_RenderQuad(&quad);
}
