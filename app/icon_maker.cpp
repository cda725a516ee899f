// Build step: the desktop icon, a square crop of a painted horse portrait
// scaled to 128 x 128. Arguments: the portrait, the icon file.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_maker portrait icon.png\n");
        return 2;
    }
    SDL_Surface* portrait = IMG_Load(argv[1]);
    if (portrait == nullptr) {
        std::fprintf(stderr, "icon_maker: %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    const int side = std::min(portrait->w, portrait->h);
    SDL_Rect crop = {(portrait->w - side) / 2, (portrait->h - side) / 2, side, side};
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect whole = {0, 0, 128, 128};
    const bool ok = icon && SDL_BlitScaled(portrait, &crop, icon, &whole) == 0 &&
                    IMG_SavePNG(icon, argv[2]) == 0;
    if (!ok) std::fprintf(stderr, "icon_maker: %s: %s\n", argv[2], SDL_GetError());
    SDL_FreeSurface(icon);
    SDL_FreeSurface(portrait);
    return ok ? 0 : 1;
}
