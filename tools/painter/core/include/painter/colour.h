#pragma once
// Colours of the house style and the small arithmetic the drawings do on them.
// Channels are 0..1, straight (not premultiplied) alpha.

#include <cstdint>

struct colour {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an alpha.
constexpr colour hexColour(std::uint32_t rgb, double a = 1.0) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

colour mix(colour a, colour b, double t);
// Toward white (amount > 0) or toward near-black (amount < 0), keeping alpha.
colour lit(colour c, double amount);
colour withAlpha(colour c, double a);
// Relative luminance (sRGB) and the contrast ratio of two opaque colours.
double luminance(colour c);
double contrastRatio(colour a, colour b);

// The palette (STYLE.md lists the same hex values).
namespace palette {
inline constexpr colour ink = hexColour(0x15130f);         // outlines, near-black
inline constexpr colour racingGreen = hexColour(0x1f4a33);
inline constexpr colour deepGreen = hexColour(0x0f2a1c);
inline constexpr colour ivory = hexColour(0xf2ead3);
inline constexpr colour parchment = hexColour(0xd9ccaa);
inline constexpr colour brass = hexColour(0xc8a04a);
inline constexpr colour brassDark = hexColour(0x7e6128);
inline constexpr colour navy = hexColour(0x1b2a4c);
inline constexpr colour deepNavy = hexColour(0x0e1629);
inline constexpr colour burgundy = hexColour(0x6d1f2c);
inline constexpr colour turfLight = hexColour(0x7fae52);
inline constexpr colour turfMid = hexColour(0x4f8236);
inline constexpr colour turfDark = hexColour(0x2e5a25);
inline constexpr colour sky = hexColour(0x9cc3dd);
inline constexpr colour slate = hexColour(0x39404a);
inline constexpr colour charcoal = hexColour(0x1d2024);
inline constexpr colour white = hexColour(0xffffff);
inline constexpr colour red = hexColour(0xb8322c);
inline constexpr colour gold = hexColour(0xe3b93c);
inline constexpr colour silver = hexColour(0xb9bec4);
inline constexpr colour bronze = hexColour(0xa8693a);
}  // namespace palette
