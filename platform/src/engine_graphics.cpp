// Window, renderer, textures, render targets, scenes and drawing.
//
// The logical picture is drawn into a target texture of the screen size and
// shown scaled into the window with its aspect kept. Quads are gathered into
// batches of one texture and blend mode and handed to the renderer in one
// call each. The renderer only multiplies vertex colours; colour addition
// draws the texture with white vertex colour, then a white silhouette of it
// (same alpha) additively, modulated by the vertex colour.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine_core.h"
#include "util/host_path.h"

namespace {

// Doubles p from 1 until it is at least n: 100 gives 128, 256 stays 256, and zero or a negative
// number gives 1. The second condition stops the doubling at 2^30, so the shift cannot overflow an
// int.
int nextPowerOfTwo(int n) {
    int p = 1;
    while (p < n && p < (1 << 30)) p <<= 1;
    return p;
}

// Splits a 0xAARRGGBB number into the byte order SDL_Color wants; each cast keeps the low eight
// bits of the shifted value. 0x80FF4000 becomes r 255, g 64, b 0, a 128.
SDL_Color vertexColour(std::uint32_t argb) {
    return SDL_Color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                     static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24)};
}

// Makes a texture that can be drawn into, cleared to transparent because a new target's contents
// are undefined. Returns null on failure; otherwise the caller owns the texture. The previous
// render target is bound again, but the draw colour is left at transparent black, so callers set
// their own colour before drawing.
SDL_Texture* makeTargetTexture(SDL_Renderer* renderer, int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, texture);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetRenderTarget(renderer, previous);
    return texture;
}

// Decodes an image into an ARGB surface padded with transparent pixels to
// powers of two. ownWidth and ownHeight receive the image's size.
SDL_Surface* decodePadded(const textureRecord& record, const void* memory, std::uint32_t size,
                          int* ownWidth, int* ownHeight) {
    // Memory wins over the file name when it is given. The 1 passed to IMG_Load_RW makes it close
    // the stream, so no stream is left to free here.
    SDL_Surface* image = memory != nullptr
                             ? IMG_Load_RW(SDL_RWFromConstMem(memory, static_cast<int>(size)), 1)
                             : IMG_Load(hostPath(record.file.c_str()).c_str());
    if (image == nullptr) return nullptr;
    // One fixed layout of four bytes a pixel, whatever the file held, lets the rows below be
    // copied as plain bytes.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(image);
    if (argb == nullptr) return nullptr;
    // Each side is padded on its own: a 100 by 60 image gets a 128 by 64 surface, with the image
    // in its top left corner.
    int width = nextPowerOfTwo(argb->w), height = nextPowerOfTwo(argb->h);
    SDL_Surface* padded =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (padded != nullptr) {
        SDL_LockSurface(argb);
        SDL_LockSurface(padded);
        auto* to = static_cast<unsigned char*>(padded->pixels);
        const auto* from = static_cast<const unsigned char*>(argb->pixels);
        // Rows are stepped by pitch, not by width * 4, because a surface may carry spare bytes at
        // the end of each row.
        for (int y = 0; y < height; ++y)
            std::memset(to + y * padded->pitch, 0, static_cast<std::size_t>(width) * 4);
        // The two surfaces have different pitches, so the image is copied row by row; what lies
        // right of it and below it keeps the zeros written above.
        for (int y = 0; y < argb->h; ++y)
            std::memcpy(to + y * padded->pitch, from + y * argb->pitch,
                        static_cast<std::size_t>(argb->w) * 4);
        SDL_UnlockSurface(padded);
        SDL_UnlockSurface(argb);
        *ownWidth = argb->w;
        *ownHeight = argb->h;
    }
    // Reached whether or not the padded surface could be made. When it could not, null is returned
    // and ownWidth and ownHeight stay untouched. The caller frees the returned surface.
    SDL_FreeSurface(argb);
    return padded;
}

// Copies a surface into a static texture. The surface must already be ARGB8888, as decodePadded
// makes it, because its bytes go over unconverted. It stays the caller's to free.
SDL_Texture* uploadSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
    if (texture == nullptr) return nullptr;
    SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace

// Builds the window, then the renderer on it, then the screen texture from that renderer; each
// step needs the one before. On failure the error is set and false returned, with what was already
// made left in the members, where destroyGraphics finds and releases it.
bool engineCore::createDevices() {
    if ((IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & (IMG_INIT_PNG | IMG_INIT_JPG)) == 0)
        log("Image decoders for PNG and JPG are not all available");
    Uint32 flags = windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    // On a desktop smaller than the picture the window starts smaller, the
    // picture letterboxed into it as in full screen.
    int windowWidth = screenWidth, windowHeight = screenHeight;
    SDL_Rect usable;
    if (windowed && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (usable.w < windowWidth || usable.h < windowHeight)) {
        // The smaller ratio is used for both sides, so the aspect holds: an 800 by 600 picture on
        // a usable area of 400 by 560 has ratios 0.5 and about 0.93, and the window becomes 400 by
        // 300. The lower bound of 1 keeps a side from being cut to zero.
        const double scale = std::min(static_cast<double>(usable.w) / windowWidth,
                                      static_cast<double>(usable.h) / windowHeight);
        windowWidth = std::max(1, static_cast<int>(windowWidth * scale));
        windowHeight = std::max(1, static_cast<int>(windowHeight * scale));
    }
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              windowWidth, windowHeight, flags | SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        setError(std::string("Can't create the window: ") + SDL_GetError());
        return false;
    }
    // An fps of -1 stands for following the display's refresh. If no accelerated renderer can be
    // had, a software one is tried with the same flags, and then one with no further demands.
    Uint32 renderFlags = SDL_RENDERER_TARGETTEXTURE | (fps == -1 ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | renderFlags);
    if (renderer == nullptr)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | renderFlags);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        setError(std::string("Can't create a renderer: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    // A renderer may come without the vsync that was asked for, so the flag is read back from what
    // was really made.
    vsyncActive = fps == -1 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    screen = makeTargetTexture(renderer, screenWidth, screenHeight);
    if (screen == nullptr) {
        setError(std::string("Can't create the screen picture: ") + SDL_GetError());
        return false;
    }
    // makeTargetTexture sets alpha blending, but the finished picture must replace what is under
    // it: alpha left in it by drawing would otherwise darken it against the black that present
    // clears to.
    SDL_SetTextureBlendMode(screen, SDL_BLENDMODE_NONE);
    SDL_ShowCursor(hideMouse ? SDL_DISABLE : SDL_ENABLE);
    // Shows a black window until the first scene is presented.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    return true;
}

// Releases textures, then the renderer, then the window, because destroying a renderer also frees
// its textures and would leave the records pointing at freed ones. Waiting quads are dropped
// undrawn. Pointers are set to null and the maps emptied, so a second call finds nothing left to
// destroy, and old handles find no record.
void engineCore::destroyGraphics() {
    batchVertices.clear();
    batchIndices.clear();
    batchTexture = nullptr;
    lastTexture = nullptr;
    lastTextureHandle = 0;
    for (auto& [handle, record] : textures) {
        if (record.silhouette != nullptr) SDL_DestroyTexture(record.silhouette);
        if (record.texture != nullptr) SDL_DestroyTexture(record.texture);
    }
    textures.clear();
    targets.clear();
    if (screen != nullptr) SDL_DestroyTexture(screen);
    screen = nullptr;
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    if (window != nullptr) SDL_DestroyWindow(window);
    window = nullptr;
    IMG_Quit();
}

// Looks up a record, remembering the last hit since runs of quads tend to share a texture. The
// remembered pointer survives insertions, as an unordered_map does not move its elements, but not
// an erase: code that erases a texture must set lastTextureHandle to 0. Handle 0 is turned away
// first, so it cannot match that reset value. Unknown handles give null.
textureRecord* engineCore::findTexture(hTexture texture) {
    if (texture == 0) return nullptr;
    if (texture == lastTextureHandle) return lastTexture;
    auto it = textures.find(texture);
    if (it == textures.end()) return nullptr;
    lastTextureHandle = texture;
    lastTexture = &it->second;
    return lastTexture;
}

// Draws the waiting quads into whatever target is bound at this moment. So it has to run before
// the target changes, before a texture in the batch is destroyed, and before anything is drawn
// past the batch. batchTexture and batchBlend keep their values, so further quads of the same kind
// go on without a change of batch.
void engineCore::flush() {
    if (batchIndices.empty()) return;
    // SDL takes the blend mode of textured geometry from the texture and that of plain geometry
    // from the renderer.
    if (batchTexture != nullptr) {
        SDL_SetTextureBlendMode(batchTexture, batchBlend);
    } else {
        SDL_SetRenderDrawBlendMode(renderer, batchBlend);
    }
    SDL_RenderGeometry(renderer, batchTexture, batchVertices.data(),
                       static_cast<int>(batchVertices.size()), batchIndices.data(),
                       static_cast<int>(batchIndices.size()));
    batchVertices.clear();
    batchIndices.clear();
}

// Points the renderer back at the open scene's target after other code has bound something else.
// With no scene open it leaves the binding alone, so callers that need a certain target then must
// bind it themselves.
void engineCore::bindSceneTarget() {
    if (!inScene) return;
    if (sceneTarget == 0) {
        SDL_SetRenderTarget(renderer, screen);
        return;
    }
    auto it = targets.find(sceneTarget);
    if (it != targets.end()) {
        if (textureRecord* record = findTexture(it->second.texture))
            SDL_SetRenderTarget(renderer, record->texture);
    }
}

// Finds the largest centred rectangle of the picture's aspect inside the renderer's output. For
// 800 by 600 in 1920 by 1080 the ratios are 2.4 and 1.8; 1.8 is taken, giving 1440 by 1080 at x
// 240, y 0. An output without area yields the unscaled picture, so no caller gets an empty
// rectangle from that. The mouse conversions use the same rectangle.
void engineCore::letterbox(SDL_Rect* out) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    if (width <= 0 || height <= 0) {
        *out = SDL_Rect{0, 0, screenWidth, screenHeight};
        return;
    }
    double scale = std::min(static_cast<double>(width) / screenWidth,
                            static_cast<double>(height) / screenHeight);
    // Adding 0.5 rounds to the nearest pixel, so a product that lands just short of a whole number
    // does not lose one.
    int w = static_cast<int>(screenWidth * scale + 0.5),
        h = static_cast<int>(screenHeight * scale + 0.5);
    *out = SDL_Rect{(width - w) / 2, (height - h) / 2, w, h};
}

// Shows the screen texture in the window. The flush comes first, while the quads' own target is
// still bound; after the switch to the null target, which is the window, they would land there.
void engineCore::present() {
    flush();
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_Rect place;
    letterbox(&place);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    // Clearing the whole window paints the bars around the picture.
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, screen, nullptr, &place);
    SDL_RenderPresent(renderer);
    framePresented = true;
    screenDrawn = false;
    // A scene that is still open goes on drawing into its own target.
    bindSceneTarget();
}

// Reads a drawable texture back as 0xAARRGGBB numbers, row after row from the top. The flush puts
// waiting quads where they belong before the target is switched. The earlier target is bound
// again, and a failed read gives an empty vector.
std::vector<std::uint32_t> engineCore::readPixels(SDL_Texture* texture, int width, int height) {
    flush();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, texture);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             width * 4) != 0)
        pixels.clear();
    SDL_SetRenderTarget(renderer, previous);
    return pixels;
}

// Makes record.silhouette match the texture's present contents, doing nothing when the versions
// already agree. Reads the pixels, whitens them, uploads them, and stamps the version last. On
// false the stamp stays old, so the next quad that needs the silhouette tries again.
bool engineCore::buildSilhouette(textureRecord& record) {
    if (record.silhouette != nullptr && record.silhouetteVersion == record.version) return true;
    std::vector<std::uint32_t> pixels;
    // Target and created textures were both made by makeTargetTexture, so readPixels can bind them
    // directly.
    if (record.target != 0 || record.created) {
        pixels = readPixels(record.texture, record.width, record.height);
    } else {
        // A static texture cannot be read directly: copy it unblended into a
        // scratch target and read that.
        SDL_Texture* scratch = makeTargetTexture(renderer, record.width, record.height);
        if (scratch == nullptr) return false;
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        SDL_SetRenderTarget(renderer, scratch);
        SDL_SetTextureBlendMode(record.texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, record.texture, nullptr, nullptr);
        SDL_SetTextureBlendMode(record.texture, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(renderer, previous);
        pixels = readPixels(scratch, record.width, record.height);
        SDL_DestroyTexture(scratch);
    }
    // A failed read returned an empty vector, which shows here as a wrong size.
    if (pixels.size() != static_cast<std::size_t>(record.width) * record.height) return false;
    // Keeps the alpha and sets the colour to white: 0x80123456 becomes 0x80FFFFFF.
    for (std::uint32_t& p : pixels) p = (p & 0xFF000000u) | 0x00FFFFFFu;
    // The silhouette texture is made once and reused on later rebuilds, since a record's size does
    // not change.
    if (record.silhouette == nullptr) {
        record.silhouette =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                              record.width, record.height);
        if (record.silhouette == nullptr) return false;
        SDL_SetTextureScaleMode(record.silhouette, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(record.silhouette, nullptr, pixels.data(), record.width * 4);
    record.silhouetteVersion = record.version;
    return true;
}

// Scenes.

bool hgeEngine::Gfx_BeginScene(hTarget target) {
    engineCore& c = *impl;
    if (!c.initiated) return false;
    // Scenes do not nest: a second begin is refused and the open scene goes on.
    if (c.inScene) {
        c.setError("Gfx_BeginScene: a scene is already open");
        return false;
    }
    if (target != 0) {
        auto it = c.targets.find(target);
        if (it == c.targets.end()) {
            c.setError("Gfx_BeginScene: no such render target");
            return false;
        }
        // Whatever this scene draws makes a silhouette of the target's texture stale, so the
        // version moves on now and the next quad that adds colour from it rebuilds the silhouette.
        if (textureRecord* record = c.findTexture(it->second.texture)) ++record->version;
    }
    // bindSceneTarget reads both fields, so they are set before it is called.
    c.inScene = true;
    c.sceneTarget = target;
    c.bindSceneTarget();
    if (c.recording) {
        recordedDraw d;
        d.what = recordedDraw::begin;
        d.target = target;
        c.recorded.push_back(d);
    }
    return true;
}

void hgeEngine::Gfx_EndScene() {
    engineCore& c = *impl;
    if (!c.inScene) return;
    if (c.recording) {
        recordedDraw d;
        d.what = recordedDraw::end;
        d.target = c.sceneTarget;
        c.recorded.push_back(d);
    }
    // The last quads must be drawn while the scene's target is still bound.
    c.flush();
    c.inScene = false;
    if (c.sceneTarget == 0) {
        c.screenDrawn = true;
        // Outside the frame loop the picture shows at once; inside it, once
        // at the end of the frame.
        if (!c.inLoop) c.present();
    }
    // present leaves the window bound once the scene is closed, so the screen texture is bound
    // here to be the resting target between scenes.
    SDL_SetRenderTarget(c.renderer, c.screen);
}

void hgeEngine::Gfx_Clear(std::uint32_t colour) {
    engineCore& c = *impl;
    if (!c.inScene) return;
    if (c.recording) {
        recordedDraw d;
        d.what = recordedDraw::clear;
        d.target = c.sceneTarget;
        d.colour = colour;
        c.recorded.push_back(d);
    }
    // Earlier quads are drawn first, so the clear wipes them; left waiting, they would appear on
    // top of it.
    c.flush();
    SDL_Color rgba = vertexColour(colour);
    SDL_SetRenderDrawColor(c.renderer, rgba.r, rgba.g, rgba.b, rgba.a);
    // A clear ignores blending and writes the alpha as given, so a colour of 0 makes a render
    // target transparent.
    SDL_RenderClear(c.renderer);
}

void hgeEngine::Gfx_RenderLine(float x1, float y1, float x2, float y2, std::uint32_t colour,
                               float) {
    engineCore& c = *impl;
    if (!c.inScene) return;
    if (c.recording) {
        recordedDraw d;
        d.what = recordedDraw::line;
        d.target = c.sceneTarget;
        d.x1 = x1;
        d.y1 = y1;
        d.x2 = x2;
        d.y2 = y2;
        d.colour = colour;
        c.recorded.push_back(d);
    }
    // Lines go straight to the renderer, so the quads asked for earlier must be drawn first to
    // stay underneath.
    c.flush();
    SDL_Color rgba = vertexColour(colour);
    // Set for each line, because a flush of untextured quads may have left another draw blend
    // mode.
    SDL_SetRenderDrawBlendMode(c.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(c.renderer, rgba.r, rgba.g, rgba.b, rgba.a);
    SDL_RenderDrawLineF(c.renderer, x1, y1, x2, y2);
}

namespace {

// Appends one quad to the batch, first flushing it if the texture or blend mode differs. With
// white set, the vertex colours become white but keep their alpha, so the texture shows in its own
// colours.
void addQuad(engineCore& c, SDL_Texture* texture, SDL_BlendMode blend, const engineQuad& quad,
             bool white) {
    if (texture != c.batchTexture || blend != c.batchBlend) {
        c.flush();
        c.batchTexture = texture;
        c.batchBlend = blend;
    }
    // Indices count from the first vertex of this quad. The second quad in a batch has base 4 and
    // adds 4, 5, 6 and 4, 6, 7: two triangles that share the diagonal from its first to its third
    // corner.
    int base = static_cast<int>(c.batchVertices.size());
    for (const engineVertex& v : quad.v) {
        SDL_Color colour = vertexColour(v.col);
        if (white) colour.r = colour.g = colour.b = 255;
        c.batchVertices.push_back(SDL_Vertex{SDL_FPoint{v.x, v.y}, colour, SDL_FPoint{v.tx, v.ty}});
    }
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) c.batchIndices.push_back(base + i);
}

}  // namespace

void hgeEngine::Gfx_RenderQuad(const engineQuad* quad) {
    engineCore& c = *impl;
    if (!c.inScene || quad == nullptr) return;
    // Recorded before the texture is looked up, so a quad that ends up drawing nothing is recorded
    // too.
    if (c.recording) {
        recordedDraw d;
        d.target = c.sceneTarget;
        d.quadDrawn = *quad;
        c.recorded.push_back(d);
    }
    SDL_BlendMode blend = (quad->blend & blendAlpha) != 0 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_ADD;
    textureRecord* record = c.findTexture(quad->tex);
    if (record == nullptr) {
        // A texture freed or never made draws nothing, rather than a box.
        if (quad->tex == 0) addQuad(c, nullptr, blend, *quad, false);
        return;
    }
    if ((quad->blend & blendColourAdd) == 0) {
        addQuad(c, record->texture, blend, *quad, false);
        return;
    }
    // First pass of colour addition: the texture in its own colours. The second pass below adds
    // the vertex colour through the silhouette.
    addQuad(c, record->texture, blend, *quad, true);
    bool adds = false;
    // Black at all four corners would add nothing, so the second pass and the silhouette are
    // spared.
    for (const engineVertex& v : quad->v) adds = adds || (v.col & 0x00FFFFFFu) != 0;
    if (!adds) return;
    // The texture's own target is not drawn into while it is the scene's.
    if (record->target != 0 && record->target == c.sceneTarget) return;
    if (record->silhouetteVersion != record->version || record->silhouette == nullptr) {
        // Quads still waiting may use the old silhouette, and must be drawn before its pixels are
        // replaced.
        c.flush();
        if (!c.buildSilhouette(*record)) return;
    }
    // White times the vertex colour is the vertex colour, weighted by the texture's alpha: over an
    // opaque texel, 0xFF400000 adds 64 to red.
    addQuad(c, record->silhouette, SDL_BLENDMODE_ADD, *quad, false);
}

// Render targets.

hTarget hgeEngine::Target_Create(int width, int height, bool) {
    engineCore& c = *impl;
    if (!c.initiated || width <= 0 || height <= 0) {
        c.setError("Target_Create: bad size or engine not initiated");
        return 0;
    }
    c.flush();
    SDL_Texture* texture = makeTargetTexture(c.renderer, width, height);
    if (texture == nullptr) {
        c.setError(std::string("Can't create render target: ") + SDL_GetError());
        return 0;
    }
    c.bindSceneTarget();
    // Target and texture get a handle each and refer to each other: the target's record names the
    // texture, and the texture's record names the target, which is how Texture_Free recognises it.
    hTarget target = nextHandle();
    hTexture handle = nextHandle();
    textureRecord record;
    record.texture = texture;
    // Targets are not padded, so both sizes are the same.
    record.width = record.ownWidth = width;
    record.height = record.ownHeight = height;
    record.target = target;
    c.textures.emplace(handle, std::move(record));
    c.lastTextureHandle = 0;
    c.targets.emplace(target, targetRecord{handle});
    return target;
}

void hgeEngine::Target_Free(hTarget target) {
    engineCore& c = *impl;
    auto it = c.targets.find(target);
    if (it == c.targets.end()) return;
    // Waiting quads may use this target's texture or be meant for it, so they are drawn while it
    // exists.
    c.flush();
    // Freeing the target of the open scene closes that scene: later drawing calls and Gfx_EndScene
    // return at once until a new one begins. The screen is bound so that the texture is not the
    // current target when destroyed.
    if (c.inScene && c.sceneTarget == target) {
        c.inScene = false;
        SDL_SetRenderTarget(c.renderer, c.screen);
    }
    auto texture = c.textures.find(it->second.texture);
    if (texture != c.textures.end()) {
        if (texture->second.silhouette != nullptr) SDL_DestroyTexture(texture->second.silhouette);
        SDL_DestroyTexture(texture->second.texture);
        c.textures.erase(texture);
    }
    // The remembered record may be the one just erased.
    c.lastTextureHandle = 0;
    c.targets.erase(it);
}

hTexture hgeEngine::Target_GetTexture(hTarget target) {
    auto it = impl->targets.find(target);
    return it == impl->targets.end() ? 0 : it->second.texture;
}

// Textures.

hTexture hgeEngine::Texture_Create(int width, int height) {
    engineCore& c = *impl;
    if (!c.initiated || width <= 0 || height <= 0) {
        c.setError("Texture_Create: bad size or engine not initiated");
        return 0;
    }
    c.flush();
    SDL_Texture* texture = makeTargetTexture(c.renderer, width, height);
    if (texture == nullptr) {
        c.setError(std::string("Can't create texture: ") + SDL_GetError());
        return 0;
    }
    c.bindSceneTarget();
    textureRecord record;
    record.texture = texture;
    record.width = record.ownWidth = width;
    record.height = record.ownHeight = height;
    // Marks the texture as having no source to reload, so restoreDevice brings it back blank, and
    // as readable without a scratch copy in buildSilhouette.
    record.created = true;
    hTexture handle = nextHandle();
    c.textures.emplace(handle, std::move(record));
    c.lastTextureHandle = 0;
    return handle;
}

hTexture hgeEngine::Texture_Load(const char* file, std::uint32_t size, bool) {
    engineCore& c = *impl;
    if (!c.initiated || file == nullptr) {
        c.setError("Texture_Load: no file or engine not initiated");
        return 0;
    }
    textureRecord record;
    // A size of 0 means file is a path; otherwise it points at that many bytes of an encoded
    // image. The bytes are copied into the record, so that restoreDevice can decode them again
    // after the caller has let go of its own.
    if (size == 0) {
        record.file = file;
    } else {
        const auto* bytes = reinterpret_cast<const unsigned char*>(file);
        record.image.assign(bytes, bytes + size);
    }
    SDL_Surface* surface = decodePadded(record, size == 0 ? nullptr : record.image.data(), size,
                                        &record.ownWidth, &record.ownHeight);
    if (surface == nullptr) {
        c.setError(std::string("Can't load texture: ") + (size == 0 ? hostPath(file) : "(memory)") +
                   ": " + IMG_GetError());
        return 0;
    }
    c.flush();
    record.texture = uploadSurface(c.renderer, surface);
    // The padded size goes here, while decodePadded has filled in the image's own: for a 100 by 60
    // image, width is 128 and ownWidth 100.
    record.width = surface->w;
    record.height = surface->h;
    SDL_FreeSurface(surface);
    if (record.texture == nullptr) {
        c.setError(std::string("Can't create texture: ") + SDL_GetError());
        return 0;
    }
    hTexture handle = nextHandle();
    c.textures.emplace(handle, std::move(record));
    c.lastTextureHandle = 0;
    return handle;
}

void hgeEngine::Texture_Free(hTexture texture) {
    engineCore& c = *impl;
    auto it = c.textures.find(texture);
    // A render target's texture goes with its target.
    if (it == c.textures.end() || it->second.target != 0) return;
    // Draws the quads that still use this texture before it is destroyed.
    c.flush();
    if (it->second.silhouette != nullptr) SDL_DestroyTexture(it->second.silhouette);
    SDL_DestroyTexture(it->second.texture);
    c.textures.erase(it);
    c.lastTextureHandle = 0;
}

int hgeEngine::Texture_GetWidth(hTexture texture, bool original) {
    textureRecord* record = impl->findTexture(texture);
    // With original set, the size before padding; an unknown handle gives 0.
    return record == nullptr ? 0 : (original ? record->ownWidth : record->width);
}

int hgeEngine::Texture_GetHeight(hTexture texture, bool original) {
    textureRecord* record = impl->findTexture(texture);
    return record == nullptr ? 0 : (original ? record->ownHeight : record->height);
}

// The renderer lost what its targets held, or (allTexturesLost) every
// texture. Loaded images are read again from their file or the bytes they
// came from; targets and created textures come back blank (transparent),
// and the program's restore function redraws them.
void engineCore::restoreDevice(bool allTexturesLost) {
    // Empties the batch before the textures its quads point at are replaced.
    flush();
    for (auto& [handle, record] : textures) {
        if (record.silhouette != nullptr) SDL_DestroyTexture(record.silhouette);
        record.silhouette = nullptr;
        ++record.version;
        bool blank = record.target != 0 || record.created;
        // When the targets alone lost their contents, loaded images are still intact and need no
        // work.
        if (!allTexturesLost && !blank) continue;
        SDL_Texture* again = nullptr;
        if (!blank) {
            int w = 0, h = 0;
            // An empty image vector means the texture came from a file, so null is passed and
            // decodePadded reads record.file.
            SDL_Surface* surface =
                decodePadded(record, record.image.empty() ? nullptr : record.image.data(),
                             static_cast<std::uint32_t>(record.image.size()), &w, &h);
            // The new image must have the old padded size, because the record's sizes are kept. If
            // the file has changed in size or is gone, a blank texture of the old size takes its
            // place.
            if (surface != nullptr && surface->w == record.width && surface->h == record.height)
                again = uploadSurface(renderer, surface);
            if (surface != nullptr) SDL_FreeSurface(surface);
            if (again == nullptr) log(("Can't restore texture: " + record.file).c_str());
        }
        if (again == nullptr) {
            if (!allTexturesLost) {
                // Only the contents went: clear what is there.
                SDL_SetRenderTarget(renderer, record.texture);
                SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
                SDL_RenderClear(renderer);
                continue;
            }
            again = makeTargetTexture(renderer, record.width, record.height);
        }
        if (again == nullptr) continue;  // keeps the old handle; drawing it shows nothing useful
        // The old texture goes once a replacement exists, and the handle stays the same, so the
        // program need not learn of the change.
        SDL_DestroyTexture(record.texture);
        record.texture = again;
    }
    if (allTexturesLost) {
        if (SDL_Texture* again = makeTargetTexture(renderer, screenWidth, screenHeight)) {
            SDL_DestroyTexture(screen);
            screen = again;
            // makeTargetTexture turned blending on; the screen needs it off, as in createDevices.
            SDL_SetTextureBlendMode(screen, SDL_BLENDMODE_NONE);
        }
    } else {
        SDL_SetRenderTarget(renderer, screen);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
    }
    lastTextureHandle = 0;
    // Leaves the screen bound as between scenes, or, if a scene is open, that scene's target
    // through the call below.
    SDL_SetRenderTarget(renderer, screen);
    bindSceneTarget();
}
