#pragma once
// The widget kinds the GUI manager keeps in lists of creation order (which
// is also drawing order): buttons, bullets (radio items and check boxes),
// pictures, drop-down lists, input boxes and the one timed message.
// Screens reach them only through the manager, by id.

#include <cstdint>
#include <memory>
#include <string>

#include "gui/gfx_image.h"

class guiTextStyle;

// Button states: 0 and 1 hidden, 2 half transparent and inert, 3 inert,
// 4 active, 5 active and blinking every 400 ms.
inline constexpr std::int32_t blinkMilliseconds = 400;

struct guiButton {
    std::int32_t id = 0;
    std::int32_t x = 0, y = 0;
    std::int32_t height = 0;
    std::int32_t highlight = 0;  // 2: brightened while hovered
    std::int32_t state = 0;
    bool hovered = false;
    std::unique_ptr<gfxImage> image;
    bool blinkOn = false;
    std::int32_t brightenStep = 1;  // 3 for bullets
    guiTextStyle* captionStyle = nullptr;
    std::uint32_t lastBlink = 0;
    std::string caption;  // at most 255 characters
    std::int32_t captionWidth = 0, captionHeight = 0;
    std::int32_t alpha = 255;
    std::int32_t tip = 0;

    // The state, with the image alpha it sets (128 for 2, 255 for 4 and 5).
    void setState(std::int32_t value);
    // One frame: hover test, blink, drawing; writes its tip into hoveredTip
    // when hovered. Returns whether it is hovered and clickable.
    bool update(float mouseX, float mouseY, std::uint32_t now, std::int32_t& hoveredTip,
                std::int32_t extraWidth, std::int32_t margin);
    void draw(bool asHovered);
};

struct guiBullet : guiButton {
    guiTextStyle* normalStyle = nullptr;
    guiTextStyle* hoverStyle = nullptr;
    std::string label;
    bool hasLabel = false;
    std::int32_t checkBox = 0;  // 0 radio item
    bool checked = false;
    std::int32_t hitWidth = 0;
    std::int32_t hitMargin = 0;
    std::int32_t labelOffset = 0;

    bool updateBullet(float mouseX, float mouseY, std::uint32_t now, std::int32_t& hoveredTip);
};

struct guiPicture {
    std::unique_ptr<gfxImage> image;
    std::int32_t x = 0, y = 0;
    std::int32_t id = 0;
    std::int32_t mode = 0;  // 0, 1 hidden; 2 alpha 128; 3 alpha 255; 4 stamped
    bool stamped = false;
    std::int32_t fileKey = 0;
};

struct guiDropList {
    static constexpr int itemCount = 100;

    std::int32_t id = 0;
    std::unique_ptr<gfxImage> boxImage, rowImage, upImage, downImage;
    guiTextStyle* normalStyle = nullptr;
    guiTextStyle* hoverStyle = nullptr;
    std::int32_t textOffset = 0;
    std::int32_t selected = 0;
    std::string shown;
    std::string items[itemCount + 1];  // 1..100; "" empty
    std::int32_t count = 0;
    std::int32_t alpha = 255;
    std::int32_t x = 0, y = 0;
    std::int32_t state = 0;  // 0 closed, 1 open, 2 disabled
    std::int32_t hoveredRow = 0;
    std::int32_t noneItem = 0;
    std::int32_t visibleRows = 0;  // 0 all
    std::int32_t scroll = 0;
    std::string noneText;  // at most 99 characters
    std::int32_t tip = 0;
    bool opensAtEnd = false;
    std::int32_t listWidth = 0, boxWidth = 0;
    bool measured = false;

    void select(std::int32_t n);
    void measure();
    std::int32_t rowHeight() const;
    // The rows shown while open: first..last.
    void shownRows(std::int32_t& first, std::int32_t& last) const;
};

struct guiInputBox {
    static constexpr std::size_t textCapacity = 199;

    std::int32_t id = 0;
    std::int32_t state = 0;  // 0 hidden, 1 idle, 2 editing
    std::unique_ptr<gfxImage> image;
    guiTextStyle* style = nullptr;
    std::int32_t width = 0, height = 0;
    std::string label;
    std::string text;
    std::int32_t x = 0, y = 0;
    std::int32_t limit = 0;  // 0: as many as the box shows
    bool digits = false, letters = false, punctuation = false;
    std::int32_t textOffset = 0;
    std::int32_t tip = 0;

    void fitSize();
};

struct guiTimedMessage {
    std::uint32_t deadline = 0;
    guiTextStyle* normalStyle = nullptr;
    guiTextStyle* wideStyle = nullptr;
    std::string text;
    std::int32_t screenHeight = 0, screenWidth = 0;
    std::int32_t x = 0, y = 0;
    std::int32_t alpha = 255;
    std::unique_ptr<gfxImage> box;
    bool wide = false;            // drawn in the wide style, as last drawn
    std::int32_t shownWidth = 0;  // the text width the box was drawn for

    // One frame; false once it has faded out.
    bool update(std::uint32_t now);
};
