/*
 * Draws and measures text through a font holder at one size and colour. Styles hold no glyphs:
 * define binds the holder, and the calls that draw put colour and scale on its font object just
 * before handing over. Without a holder they return 0.
 */
#include "gui/text_styles.h"

void guiTextStyle::define(std::int32_t size, std::uint32_t value, guiFontHolder* fontHolder) {
    holder = fontHolder;
    fontObject = fontHolder ? fontHolder->font() : nullptr;
    // Size 0 means the font's own size: with a native size of 20 it becomes 20, giving scale 1.
    sizeValue = (size == 0 && fontHolder) ? fontHolder->nativeSize() : size;
    colour = value;
}

void guiTextStyle::applyScale() {
    // A native size of 0 would divide by zero. Size 12 over native 16 gives 0.75.
    if (fontObject && holder && holder->nativeSize() != 0)
        fontObject->SetScale(static_cast<float>(sizeValue) /
                             static_cast<float>(holder->nativeSize()));
}

void guiTextStyle::apply() {
    if (!fontObject) return;
    fontObject->SetColor(colour);
    applyScale();
}

std::int32_t guiTextStyle::print(const char* text, std::int32_t x, std::int32_t y) {
    if (!holder) return 0;
    apply();
    return holder->print(text, x, y);
}

std::int32_t guiTextStyle::measure(const char* text, std::int32_t* width, std::int32_t* height) {
    if (!holder) {
        if (width) *width = 0;
        if (height) *height = 0;
        return 0;
    }
    // Measuring needs the scale but leaves the font's colour alone.
    applyScale();
    return holder->measure(text, width, height);
}

std::int32_t guiTextStyle::printBoxed(const char* text, const guiRect& box) {
    if (!holder) return 0;
    apply();
    return holder->printBoxed(text, box);
}

std::int32_t guiTextStyle::wrapLines(const char* text, const guiRect& box,
                                     std::vector<std::string>* lines, bool countOnly,
                                     std::int32_t atMost) {
    if (!holder) {
        if (lines) lines->assign(1, std::string());
        return 0;
    }
    apply();
    return holder->wrapLines(text, box, lines, countOnly, atMost);
}
