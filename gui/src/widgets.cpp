/*
 * Draws and hit-tests buttons, bullets, drop lists, input boxes and timed messages. The update
 * calls run once per frame, since they both test the mouse and draw. A bullet draws its own label,
 * then either finishes as a check box or passes on to the button's update. Sizes come from
 * measuring text through a style, and a null style or image is skipped.
 */
#include "gui/widgets.h"

#include <algorithm>

#include "gui/text_styles.h"

void guiButton::setState(std::int32_t value) {
    state = value;
    if (!image) return;
    // Other states keep the alpha already set.
    if (value == 2) image->setAlpha(128);
    if (value == 4 || value == 5) image->setAlpha(255);
}

bool guiButton::update(float mouseX, float mouseY, std::uint32_t now, std::int32_t& hoveredTip,
                       std::int32_t extraWidth, std::int32_t margin) {
    const std::int32_t w = image ? image->width() : 0;
    // Only states 4 and 5 react to the mouse, edges included: x 100, image width 50, extra width
    // 30 and margin 2 accept 98 to 182.
    hovered = (state == 4 || state == 5) && mouseX >= static_cast<float>(x - margin) &&
              mouseX <= static_cast<float>(x + w + extraWidth + margin) &&
              mouseY >= static_cast<float>(y - margin) &&
              mouseY <= static_cast<float>(y + height + margin);
    if (!hovered && state == 5) {
        // Unsigned subtraction keeps the interval right when the millisecond counter wraps to 0.
        if (now - lastBlink > static_cast<std::uint32_t>(blinkMilliseconds)) {
            lastBlink = now;
            blinkOn = !blinkOn;
        }
        draw(blinkOn);
    } else {
        draw(hovered);
    }
    // The tip is written only on a hit, so one set by an earlier widget survives.
    if (hovered && tip != 0) hoveredTip = tip;
    return hovered;
}

void guiButton::draw(bool asHovered) {
    if (!image || state == 0 || state == 1) return;
    image->untint();
    if (highlight == 2 && asHovered) image->brighten(brightenStep);
    image->draw(x, y);
    // Centres by the stored caption size, which must match the caption: width 40 on a 100 wide
    // image starts 30 in.
    if (!caption.empty() && captionStyle != nullptr)
        captionStyle->print(caption.c_str(), x + (image->width() - captionWidth) / 2,
                            y + (image->height() - captionHeight) / 2 + 1);
}

bool guiBullet::updateBullet(float mouseX, float mouseY, std::uint32_t now,
                             std::int32_t& hoveredTip) {
    if (state == 0 || state == 1) {
        hovered = false;
        return false;
    }
    const std::int32_t margin = hitMargin;
    const bool over = mouseX >= static_cast<float>(x - margin) &&
                      mouseX <= static_cast<float>(x + hitWidth + margin) &&
                      mouseY >= static_cast<float>(y - margin) &&
                      mouseY <= static_cast<float>(y + height + margin);
    if (over && tip != 0) hoveredTip = tip;
    const std::int32_t w = image ? image->width() : 0;
    if (hasLabel) {
        guiTextStyle* style = over ? hoverStyle : normalStyle;
        if (style) style->print(label.c_str(), x + w + 4, y + labelOffset - 2);
    }
    if (checkBox != 0) {
        if (image) {
            if (checked) {
                image->untint();
                image->setAlpha(255);
            } else {
                image->darken();
                image->setAlpha(70);
            }
            image->draw(x, y);
        }
        // This path skips update, so the hover flag is set here.
        hovered = over;
        return over;
    }
    // Passing the difference makes update's hit width equal hitWidth: image 16 and hitWidth 120
    // give 16 + 104.
    return update(mouseX, mouseY, now, hoveredTip, hasLabel ? hitWidth - w : 0, margin);
}

std::int32_t guiDropList::rowHeight() const {
    return rowImage ? rowImage->height() : 0;
}

void guiDropList::select(std::int32_t n) {
    // Items count from 1 and 0 means no choice, so items needs count + 1 entries.
    n = std::clamp(n, 0, count);
    selected = n;
    shown = (n == 0 || n == noneItem) ? noneText : items[n];
    if (state != 2) state = 0;
}

void guiDropList::measure() {
    std::int32_t widest = 0;
    if (normalStyle != nullptr) {
        // The label shown before a choice may be longer than every item.
        widest = std::max(normalStyle->measure(noneText.c_str()),
                          normalStyle->measure(shown.c_str()));
        for (std::int32_t i = 1; i <= count; ++i)
            widest = std::max(widest, normalStyle->measure(items[i].c_str()));
    }
    // A widest text of 100 gives a list 112 wide and a box 125 wide.
    listWidth = widest + 12;
    boxWidth = listWidth + 13;
    measured = true;
}

// Gives an inclusive range counted from 1: scroll 3 with 5 visible rows gives 4 to 8. An empty
// list gives 1 to 0, so a loop over it does nothing.
void guiDropList::shownRows(std::int32_t& first, std::int32_t& last) const {
    if (visibleRows > 0 && visibleRows < count) {
        first = scroll + 1;
        last = scroll + visibleRows;
    } else {
        first = 1;
        last = count;
    }
}

void guiInputBox::fitSize() {
    std::int32_t tw = 0, th = 0;
    if (style != nullptr) style->measure((label + text).c_str(), &tw, &th);
    width = std::max(tw, image ? image->width() : 0);
    height = std::max(th, image ? image->height() : 0);
}

bool guiTimedMessage::update(std::uint32_t now) {
    if (y == 0) y = screenHeight / 2;
    guiTextStyle* style = normalStyle;
    std::int32_t textW = 0, lower = 0;
    if (style) textW = style->measure(text.c_str());
    // On a 1024 wide screen the wide style takes over from a text width of 984.
    if (textW >= screenWidth - 40 && wideStyle) {
        style = wideStyle;
        textW = std::min(style->measure(text.c_str()), screenWidth);
        lower = 2;
    }
    wide = lower != 0;
    shownWidth = textW;
    // An x of 0 means centred: text 200 wide on a 1024 screen starts at 512 - 104 = 408.
    const std::int32_t left = x != 0 ? x : screenWidth / 2 - (textW + 8) / 2;
    // The signed difference stays correct across timer wrap. Fading goes by calls, not time: from
    // 255 it takes 64.
    if (static_cast<std::int32_t>(now - deadline) > 0) alpha = std::max(0, alpha - 4);
    if (box) {
        const std::int32_t bw = box->width(), bh = box->height();
        box->setAlpha(alpha);
        box->drawPart(left, y, 0, 0, 4, bh);
        box->drawPart(left + 4, y, 4, 0, textW + 4, bh);
        box->drawPart(left + textW + 4, y, bw - 4, 0, bw, bh);
    }
    if (style) {
        // The colour is put back after printing because other text may use the same style. Only
        // alpha is set, so the message prints in black.
        const std::uint32_t kept = style->currentColour();
        style->setColour(static_cast<std::uint32_t>(alpha) << 24);
        style->print(text.c_str(), left + 4, y + 2 + lower);
        style->setColour(kept);
    }
    return alpha > 0;
}
