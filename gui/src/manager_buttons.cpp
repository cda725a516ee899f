// Buttons, bullets and pictures of the GUI manager.

#include "gui/gui_manager.h"
#include "gui/scene_tracker.h"
#include "util/text_format.h"

namespace {

// Returns the first widget with the id, or null. The list keeps ownership, so the pointer must not
// be used after its widget is removed. The widget type is taken from the list's smart pointer.
template <typename list, typename widget = typename list::value_type::element_type>
widget* findById(const list& widgets, std::int32_t id) {
    for (const auto& w : widgets)
        if (w->id == id) return w.get();
    return nullptr;
}

}  // namespace

guiButton* guiManager::findButton(std::int32_t id) const {
    return findById(buttons, id);
}

guiBullet* guiManager::findBullet(std::int32_t id) const {
    return findById(bullets, id);
}

guiPicture* guiManager::findPicture(std::int32_t id) const {
    return findById(pictures, id);
}

guiDropList* guiManager::findDropList(std::int32_t id) const {
    return findById(dropLists, id);
}

guiInputBox* guiManager::findInputBox(std::int32_t id) const {
    return findById(inputBoxes, id);
}

void guiManager::addButtonWithImage(std::int32_t id, const char* file, std::int32_t x,
                                    std::int32_t y, const char* caption, std::int32_t tip,
                                    std::int32_t state, bool centre, std::int32_t highlight,
                                    std::int32_t alpha, bool imageButton) {
    // A button with the same id, y, tip and place is reused and gets just the new state; its file,
    // caption, highlight and alpha stay as they were. The same id elsewhere adds another button,
    // and lookups by id keep finding the earlier one.
    for (auto& b : buttons) {
        if (b->id != id || b->y != y || b->tip != tip) continue;
        // A centred button stores its computed x, not the one passed in, so that is what must be
        // compared: width 800 and an image 200 wide give 300.
        const std::int32_t centred = width / 2 - (b->image ? b->image->width() : 0) / 2;
        if (b->x == x || (centre && b->x == centred)) {
            b->setState(state);
            return;
        }
    }
    auto b = std::make_unique<guiButton>();
    b->id = id;
    b->image = std::make_unique<gfxImage>();
    b->image->load(file, imageButton ? 0 : alpha);
    b->alpha = alpha;
    // Centring and the height need the image's size, so the image is loaded first.
    b->x = centre ? width / 2 - b->image->width() / 2 : x;
    b->y = y;
    b->height = b->image->height();
    b->highlight = highlight;
    b->tip = tip;
    if (caption != nullptr && *caption != '\0') {
        char text[256];
        copyTextBounded(text, sizeof text, caption);
        b->caption = text;
        if (fontSet) {
            // The button keeps a pointer to the font set's style, so the style must outlive the
            // button's use of it. With no font set the caption is stored unmeasured.
            b->captionStyle = &fontSet->style(30);
            b->captionStyle->measure(text, &b->captionWidth, &b->captionHeight);
        }
    }
    b->setState(state);
    // A state that sets no alpha (0, 1, 3) shows the image opaque.
    if (imageButton && state != 2 && state != 4 && state != 5) b->image->setAlpha(255);
    buttons.push_back(std::move(b));
}

void guiManager::addButton(std::int32_t id, std::int32_t frameKind, std::int32_t x, std::int32_t y,
                           const char* caption, std::int32_t tip, std::int32_t state, bool centre,
                           std::int32_t highlight, std::int32_t alpha) {
    char file[100];
    // Kind 6 names the file by the button's id, so id 12 loads 12.png. Otherwise the kind names a
    // shared frame: 2 gives f_2.png and 4 gives v_4.png.
    if (frameKind == 6)
        formatText100(file, ".\\gfx\\buttons\\%i.png", id);
    else
        formatText100(file, ".\\gfx\\buttons\\%s_%i.png", frameKind <= 3 ? "f" : "v", frameKind);
    addButtonWithImage(id, file, x, y, caption, tip, state, centre, highlight, alpha, false);
}

void guiManager::addImageButton(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t state,
                                bool centre, std::int32_t tip) {
    char file[100];
    formatText100(file, ".\\gfx\\buttons\\%i.png", id);
    // The last argument marks an image button, which makes the image load with alpha 0 while the
    // button itself records 255.
    addButtonWithImage(id, file, x, y, nullptr, tip, state, centre, 2, 255, true);
}

void guiManager::addBullet(std::int32_t imageNumber, std::int32_t id, std::int32_t highlight,
                           std::int32_t alpha, std::int32_t x, std::int32_t y, std::int32_t state,
                           bool centre, const char* label, std::int32_t checkBox,
                           std::int32_t labelOffset, std::int32_t tip, std::int32_t normalStyle,
                           std::int32_t hoverStyle, std::int32_t margin) {
    char file[100];
    formatText100(file, ".\\gfx\\bullets\\%i.png", imageNumber);
    // Unlike buttons, bullets are not checked for duplicates: a second call with the same id
    // appends another bullet, and lookups still return the first.
    auto b = std::make_unique<guiBullet>();
    b->id = id;
    b->image = std::make_unique<gfxImage>();
    b->image->load(file, alpha);
    b->alpha = alpha;
    const std::int32_t w = b->image->width();
    b->x = centre ? width / 2 - w / 2 : x;
    b->y = y;
    b->height = b->image->height();
    b->highlight = highlight;
    b->state = state;
    b->brightenStep = 3;
    b->tip = tip;
    b->checkBox = checkBox;
    b->labelOffset = labelOffset;
    b->hitMargin = margin;
    if (fontSet) {
        // Style 0 asks for the defaults, 2 for normal and 6 for hover.
        b->normalStyle = &fontSet->style(normalStyle == 0 ? 2 : normalStyle);
        b->hoverStyle = &fontSet->style(hoverStyle == 0 ? 6 : hoverStyle);
    }
    // The hit width covers the image, 4 more pixels and the label in its normal style: 20 + 4 + 60
    // gives 84. An empty label still counts as a label; a null one does not.
    b->hitWidth = w + 4;
    if (label != nullptr) {
        b->label = label;
        b->hasLabel = true;
        if (b->normalStyle) b->hitWidth += b->normalStyle->measure(label);
    }
    bullets.push_back(std::move(b));
}

void guiManager::setButtonState(std::int32_t id, std::int32_t state) {
    if (guiButton* b = findButton(id)) b->setState(state);
}

std::int32_t guiManager::buttonState(std::int32_t id) const {
    const guiButton* b = findButton(id);
    // An unknown id also gives 0, so hasButton is needed to tell it from a button in state 0.
    return b ? b->state : 0;
}

guiRect guiManager::buttonRect(std::int32_t id) const {
    const guiButton* b = findButton(id);
    if (!b || !b->image) return {};
    // Right and bottom are edges, not sizes: a 50 by 20 button at 10, 30 gives 10, 30, 60, 50.
    return {b->x, b->y, b->x + b->image->width(), b->y + b->height};
}

bool guiManager::hasButton(std::int32_t id) const {
    return findButton(id) != nullptr;
}

// Returns the id when the bullet is now checked, and 0 when it is cleared or unknown. Other
// bullets are left alone, so a one-of-many choice is up to the caller.
std::int32_t guiManager::setBulletChecked(std::int32_t id, bool flag) {
    guiBullet* b = findBullet(id);
    if (!b) return 0;
    b->checked = flag;
    return flag ? id : 0;
}

bool guiManager::isBulletChecked(std::int32_t id) const {
    const guiBullet* b = findBullet(id);
    return b && b->checked;
}

bool guiManager::hasBullet(std::int32_t id) const {
    return findBullet(id) != nullptr;
}

void guiManager::setBulletState(std::int32_t id, std::int32_t state) {
    if (guiBullet* b = findBullet(id)) b->state = state;
}

std::int32_t guiManager::bulletState(std::int32_t id) const {
    const guiBullet* b = findBullet(id);
    return b ? b->state : 0;
}

void guiManager::addPicture(const char* file, std::int32_t id, std::int32_t alpha, std::int32_t x,
                            std::int32_t y, std::int32_t mode, bool centre, std::int32_t fileKey) {
    // Each id has one picture: adding it again reuses the object with its new place, mode and
    // perhaps file.
    guiPicture* p = findPicture(id);
    if (p == nullptr) {
        pictures.push_back(std::make_unique<guiPicture>());
        p = pictures.back().get();
        p->image = std::make_unique<gfxImage>();
    }
    p->id = id;
    p->x = x;
    p->y = y;
    // A nonzero key equal to the stored one skips the load if a texture is present. The file name
    // and alpha are not compared, so a different file needs a different key; key 0 loads every
    // time.
    if (fileKey == 0 || fileKey != p->fileKey || !p->image->texture()) p->image->load(file, alpha);
    p->fileKey = fileKey;
    p->mode = mode;
    p->stamped = false;
    // This waits for the load because it needs the width of the current image.
    if (centre) p->x = width / 2 - p->image->width() / 2;
    // Mode 4 draws once, here, and the stamped mark keeps drawPictures from drawing it again.
    // setPictureMode does not clear the mark; another addPicture for the id does.
    if (mode == 4) {
        p->image->draw(p->x, p->y);
        p->stamped = true;
    }
}

void guiManager::setPictureMode(std::int32_t id, std::int32_t mode) {
    guiPicture* p = findPicture(id);
    if (!p) return;
    // Modes 2 and 3 set half and full alpha; other modes keep the alpha the image already has.
    if (mode == 2) p->image->setAlpha(128);
    if (mode == 3) p->image->setAlpha(255);
    p->mode = mode;
}

bool guiManager::hasPicture(std::int32_t id) const {
    return findPicture(id) != nullptr;
}

void guiManager::drawPictures() {
    // Modes 0 and 1 hide a picture while keeping it in the list. Later pictures are drawn over
    // earlier ones.
    for (auto& p : pictures)
        if (!p->stamped && p->mode != 0 && p->mode != 1) p->image->draw(p->x, p->y);
}

void guiManager::stampFile(const char* file, std::int32_t alpha, std::int32_t x, std::int32_t y,
                           float scale) {
    // The image lives for this call alone, so the file is loaded on each call and nothing is kept
    // to redraw.
    gfxImage picture;
    picture.load(file, alpha);
    // Scale 0 means drawing at the image's own size.
    if (scale != 0)
        picture.drawScaledRotated(x, y, scale, 0);
    else
        picture.draw(x, y);
}

void guiManager::stampImage(const char* file, std::int32_t alpha, std::int32_t x, std::int32_t y,
                            float scale) {
    stampFile(file, alpha, x, y, scale);
}

void guiManager::stampNumberedBmp(const char* folder, std::int32_t n, std::int32_t alpha,
                                  std::int32_t x, std::int32_t y, float scale) {
    char file[100];
    // No separator is added, so the folder has to end with its own; a null folder leaves just the
    // number and extension.
    formatText100(file, "%s%i.bmp", folder ? folder : "", n);
    // A scaled picture is loaded with alpha 255 whatever the caller passed; alpha counts only when
    // scale is 0.
    stampFile(file, scale != 0 ? 255 : alpha, x, y, scale);
}

void guiManager::stampNumberedJpg(const char* folder, std::int32_t n, std::int32_t alpha,
                                  std::int32_t x, std::int32_t y) {
    char file[100];
    formatText100(file, "%s%i.jpg", folder ? folder : "", n);
    stampFile(file, alpha, x, y, 0);
}
