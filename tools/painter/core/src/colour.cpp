/*
 * Mixes colours channel by channel for tints and shades, and measures brightness to compare two
 * colours.
 */
#include "painter/colour.h"

#include <algorithm>
#include <cmath>

colour mix(colour a, colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

colour lit(colour c, double amount) {
    colour target = amount >= 0 ? palette::white : palette::ink;
    // Amounts beyond 1 stop at the target; -0.25 moves a quarter of the way to ink.
    colour out = mix(c, target, std::min(1.0, std::fabs(amount)));
    out.a = c.a;
    return out;
}

colour withAlpha(colour c, double a) {
    c.a = a;
    return c;
}

double luminance(colour c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrastRatio(colour a, colour b) {
    double la = luminance(a), lb = luminance(b);
    // Puts the brighter one on top, so argument order does not matter.
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}
