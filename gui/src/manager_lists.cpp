// Drop-down lists, input boxes and the timed message of the GUI manager.

#include <algorithm>
#include <cstdlib>

#include "gui/gui_manager.h"
#include "platform/key_codes.h"
#include "platform/os.h"
#include "util/text_format.h"

namespace {

std::unique_ptr<gfxImage> loadImage(const char* file, std::int32_t alpha) {
    auto image = std::make_unique<gfxImage>();
    image->load(file, alpha);
    return image;
}

// Both ends count as inside, so a box at x 100 with width 50 accepts 100 to 150.
bool within(float v, std::int32_t low, std::int32_t high) {
    return v >= static_cast<float>(low) && v <= static_cast<float>(high);
}

// Over the closed list's box (measured).
bool overBox(const guiDropList& list, float x, float y) {
    return within(x, list.x, list.x + list.boxWidth) &&
           within(y, list.y, list.y + list.boxImage->height());
}

// With opensAtEnd set, 30 rows and a window of 10 give scroll 20, so the last rows show first. A
// list shorter than its window gets 0 instead of a negative scroll. Without the flag, the scroll
// stays where it was last left.
void openList(guiDropList& list) {
    list.state = 1;
    list.hoveredRow = 0;
    if (list.opensAtEnd) list.scroll = std::max(0, list.count - list.visibleRows);
}

// Draws a row-wide image as its first width - 10 pixels and its last 10.
void drawTwoSlices(gfxImage& image, std::int32_t x, std::int32_t y, std::int32_t width) {
    // For a width of 150 and an image 300 wide, the first part copies columns 0 to 140 and the
    // second columns 290 to 300, placed at x + 140. The right border thus stays whole at widths
    // narrower than the image.
    const std::int32_t h = image.height(), iw = image.width();
    image.drawPart(x, y, 0, 0, width - 10, h);
    image.drawPart(x + width - 10, y, iw - 10, 0, iw, h);
}

}  // namespace

void guiManager::addDropList(std::int32_t imageNumber, std::int32_t id, std::int32_t alpha,
                             std::int32_t x, std::int32_t y, std::int32_t state,
                             const char* noneText, std::int32_t tip) {
    const char* none = noneText ? noneText : "";
    // A known id reuses its object: the rows and the selection are emptied and the list is closed,
    // whatever state was passed. Images, position, tip and styles from the first call stay.
    if (guiDropList* list = findDropList(id)) {
        for (std::string& item : list->items) item.clear();
        list->count = list->selected = list->noneItem = list->hoveredRow = 0;
        list->state = 0;
        list->scroll = 0;
        list->shown = none;
        list->measured = false;
        // The row setters below take no id and work on currentDropList, so they must follow the
        // addDropList call of the list they fill.
        currentDropList = list;
        return;
    }
    auto list = std::make_unique<guiDropList>();
    char file[100];
    formatText100(file, ".\\gfx\\lb\\%i.png", imageNumber);
    list->boxImage = loadImage(file, alpha);
    formatText100(file, ".\\gfx\\lb\\%ib.png", imageNumber);
    list->rowImage = loadImage(file, alpha);
    formatText100(file, ".\\gfx\\lb\\%i_au.png", imageNumber);
    list->upImage = loadImage(file, alpha);
    formatText100(file, ".\\gfx\\lb\\%i_ad.png", imageNumber);
    list->downImage = loadImage(file, alpha);
    // Without a font set the styles are not assigned here, which is why drawDropList tests them
    // before printing.
    if (fontSet) {
        list->normalStyle = &fontSet->style(10);
        list->hoverStyle = &fontSet->style(11);
    }
    list->id = id;
    list->alpha = alpha;
    list->x = x;
    list->y = y;
    list->state = state;
    list->tip = tip;
    char text[100];
    copyTextBounded(text, sizeof text, none);
    list->noneText = text;
    list->shown = none;
    // The raw pointer is taken before the unique_ptr is moved into dropLists. The move passes on
    // ownership and leaves the object in place, so the pointer stays valid.
    currentDropList = list.get();
    dropLists.push_back(std::move(list));
}

// A row count of 0, which negative values also become, means no scroll window: dropListInput then
// ignores the wheel in the open list and drawDropList shows no arrows.
void guiManager::setDropListRows(std::int32_t rows, bool opensAtEnd) {
    if (!currentDropList) return;
    currentDropList->visibleRows = std::max(0, rows);
    currentDropList->scroll = 0;
    currentDropList->opensAtEnd = opensAtEnd;
}

void guiManager::setDropListItem(std::int32_t n, const char* text) {
    // Rows count from 1 and itemCount itself is a valid row; 0 stands for the text in the closed
    // box.
    if (!currentDropList || n < 0 || n > guiDropList::itemCount) return;
    guiDropList& list = *currentDropList;
    if (n == 0) {
        list.shown = text ? text : "";
    } else {
        list.items[n] = text ? text : "";
        // The count rises to the highest row set, so filling row 5 of an empty list gives five
        // rows, the first four blank.
        list.count = std::max(list.count, n);
    }
    // Texts have changed, so the sizes are stale; the next input pass or draw measures again.
    list.measured = false;
}

// Makes row n the one that stands for no choice: dropListSelection returns 0 while it is selected,
// and dropListInput reports it as index 0 with dropListNone set. With n 0 no row is reserved and
// just the stored text changes.
void guiManager::setDropListNone(std::int32_t n, const char* text) {
    if (!currentDropList || n < 0 || n > guiDropList::itemCount) return;
    guiDropList& list = *currentDropList;
    char none[100];
    copyTextBounded(none, sizeof none, text ? text : "");
    list.noneItem = n;
    list.noneText = none;
    if (n > 0) {
        list.items[n] = none;
        list.count = std::max(list.count, n);
    }
    list.measured = false;
}

// Both styles are replaced together, and the list is marked for measuring because its sizes were
// taken with the old ones.
void guiManager::setDropListStyles(std::int32_t id, std::int32_t normal, std::int32_t hover) {
    guiDropList* list = findDropList(id);
    if (!list || !fontSet) return;
    list->normalStyle = &fontSet->style(normal);
    list->hoverStyle = &fontSet->style(hover);
    list->measured = false;
}

void guiManager::selectDropListItem(std::int32_t id, std::int32_t n) {
    if (guiDropList* list = findDropList(id)) list->select(n);
}

// An unknown id, no selection and the reserved "none" row all give 0, so a caller can't tell them
// apart here.
std::int32_t guiManager::dropListSelection(std::int32_t id) const {
    const guiDropList* list = findDropList(id);
    if (!list || (list->noneItem != 0 && list->selected == list->noneItem)) return 0;
    return list->selected;
}

// State 2 hides the list as well as blocking it: drawDropList returns at once and dropListPass
// skips it.
void guiManager::disableDropList(std::int32_t id) {
    if (guiDropList* list = findDropList(id)) list->state = 2;
}

// State 0 is the closed state, so calling this on an open list closes it.
void guiManager::enableDropList(std::int32_t id) {
    if (guiDropList* list = findDropList(id)) list->state = 0;
}

// Opens a closed list when this frame's click lies on its box. The box has to be measured first
// because overBox uses its width. The click is left set.
void guiManager::openDropListUnderClick(std::int32_t id) {
    guiDropList* list = findDropList(id);
    if (!list || list->state != 0 || !leftClick) return;
    if (!list->measured) list->measure();
    if (overBox(*list, mouseX, mouseY)) openList(*list);
}

// Returns true when a list used the input. The three results are cleared first and so describe
// this pass alone; index -1 means nothing was chosen, while 0 means "none" was.
bool guiManager::dropListPass() {
    dropListChanged = 0;
    dropListNewIndex = -1;
    dropListNone = false;
    // An open list gets the input alone, since its rows may lie over other lists. Even when it
    // closes in this pass, the others wait for the next one.
    for (auto& list : dropLists)
        if (list->state == 1) return dropListInput(*list);
    for (auto& list : dropLists)
        if (list->state != 2 && dropListInput(*list)) return true;
    return false;
}

bool guiManager::dropListInput(guiDropList& list) {
    if (!list.measured) list.measure();
    // Selects first and then reads list.selected back, so the reported index is what select() left
    // there and not merely the number asked for.
    auto report = [&](std::int32_t n) {
        list.select(n);
        const bool none = n == 0 || (list.noneItem != 0 && n == list.noneItem);
        dropListChanged = list.id;
        dropListNewIndex = none ? 0 : list.selected;
        dropListNone = none;
    };
    if (list.state == 0) {
        if (!overBox(list, mouseX, mouseY)) return false;
        if (list.tip != 0) hoveredTip = list.tip;
        if (leftClick) {
            openList(list);
            return true;
        }
        // Over a closed box the wheel changes the selection without opening the list, one row a
        // pass. Scrolling up from row 1 reaches 0, which is reported as "none"; scrolling down
        // stops at count.
        if (scrollUp > 0 && list.selected > 0) {
            report(list.selected - 1);
            return true;
        }
        if (scrollDown > 0 && list.selected < list.count) {
            report(list.selected + 1);
            return true;
        }
        return false;
    }
    // Starts as an empty range, last below first, for shownRows to fill in.
    std::int32_t first = 1, last = 0;
    list.shownRows(first, last);
    const std::int32_t rowH = list.rowHeight();
    const std::int32_t shown = std::max(0, last - first + 1);
    // The open area is the box plus the shown rows, with a margin of 4 pixels left, right and
    // below. Rows overlap by one pixel, hence rowH - 1: with rowH 20 and 5 rows it reaches 19 * 6
    // + 4 = 118 pixels below y. Leaving it closes the list and keeps the selection.
    if (!within(mouseX, list.x - 4, list.x + list.boxWidth + 4) ||
        !within(mouseY, list.y, list.y + (rowH - 1) * (shown + 1) + 4)) {
        list.state = 0;
        list.hoveredRow = 0;
        return false;
    }
    const bool scrolled = list.visibleRows > 0 && list.visibleRows < list.count;
    if (scrolled) {
        if (scrollUp > 0) list.scroll = std::max(0, list.scroll - 1);
        // The scroll stops once the last row is in the window: with 30 rows and 10 visible, at 20.
        if (scrollDown > 0 && list.scroll + list.visibleRows < list.count) ++list.scroll;
        // The range is read again after scrolling, so that the hover test below matches the rows
        // that will be drawn.
        list.shownRows(first, last);
    }
    list.hoveredRow = 0;
    const std::int32_t boxH = list.boxImage->height();
    for (std::int32_t i = 1; i <= last - first + 1; ++i) {
        // Must use the same row spacing as drawDropList, or the highlighted row would differ from
        // the one under the mouse. The box's own line is position 0, so the first row is one step
        // below it.
        const std::int32_t top = list.y + i * (rowH - 1);
        if (within(mouseX, list.x, list.x + list.boxWidth) && within(mouseY, top, top + boxH - 1)) {
            // Turns the position on screen into a row number: with first 11, the third line is row
            // 13. Where two rows touch, the break lets the upper one win.
            list.hoveredRow = first - 1 + i;
            break;
        }
    }
    // A click on a row chooses it; one elsewhere in the area, such as on the box, closes the list.
    // Either way the click is used up, so code that runs later in the frame doesn't act on it too.
    if (leftClick) {
        if (list.hoveredRow != 0)
            report(list.hoveredRow);
        else
            list.state = 0;
        leftClick = false;
    }
    return true;
}

// Draws the box with its current text and, when open, the rows below it. It measures for itself
// because it may be called before an input pass has done so.
void guiManager::drawDropList(guiDropList& list) {
    if (list.state == 2) return;
    if (!list.measured) list.measure();
    drawTwoSlices(*list.boxImage, list.x, list.y, list.boxWidth);
    if (list.normalStyle)
        list.normalStyle->print(list.shown.c_str(), list.x + 8, list.y + list.textOffset + 1);
    if (list.state != 1) return;
    std::int32_t first = 1, last = 0;
    list.shownRows(first, last);
    const std::int32_t rowH = list.rowHeight();
    for (std::int32_t i = first; i <= last; ++i) {
        const std::int32_t rowY = list.y + (rowH - 1) * (i - first + 1);
        const bool hovered = i == list.hoveredRow;
        // The rows share one image, so its tint is set before each draw and removed after the
        // loop.
        if (hovered)
            list.rowImage->darken();
        else
            list.rowImage->untint();
        drawTwoSlices(*list.rowImage, list.x, rowY, list.boxWidth);
        guiTextStyle* style = hovered ? list.hoverStyle : list.normalStyle;
        if (style) style->print(list.items[i].c_str(), list.x + 8, rowY + list.textOffset + 1);
    }
    list.rowImage->untint();
    // An arrow appears only on a side with hidden rows. For rowH 20 and 10 visible rows, the upper
    // one sits at y + 22 and the lower one at y + 10 + 190 = y + 200.
    if (list.visibleRows > 0 && list.visibleRows < list.count) {
        if (list.scroll > 0) list.upImage->draw(list.x + list.listWidth, list.y + rowH + 2);
        if (list.scroll + list.visibleRows < list.count)
            list.downImage->draw(list.x + list.listWidth,
                                 list.y + rowH / 2 + (rowH - 1) * list.visibleRows);
    }
}

// Input boxes.

void guiManager::addInputBox(std::int32_t imageNumber, std::int32_t id, std::int32_t x,
                             std::int32_t y, std::int32_t state, const char* label,
                             std::int32_t limit, bool digits, bool letters, bool punctuation,
                             std::int32_t textOffset, std::int32_t tip, std::int32_t style) {
    // A box that exists is put back into editing with its text kept; the other arguments are
    // ignored. State 0 is hidden, 1 shown but idle, 2 being edited.
    if (guiInputBox* box = findInputBox(id)) {
        box->state = 2;
        return;
    }
    auto box = std::make_unique<guiInputBox>();
    char file[100];
    formatText100(file, ".\\gfx\\input\\%i.png", imageNumber);
    box->image = loadImage(file, letters ? 128 : 255);
    box->id = id;
    box->x = x;
    box->y = y;
    box->state = state;
    if (label) box->label = label;
    // A limit of 0 is kept as a special value: inputBoxPass then lets the image's width decide how
    // much text fits.
    box->limit = std::clamp(limit, 0, static_cast<std::int32_t>(guiInputBox::textCapacity));
    box->digits = digits;
    box->letters = letters;
    box->punctuation = punctuation;
    box->textOffset = textOffset;
    box->tip = tip;
    if (fontSet) box->style = &fontSet->style(style);
    box->fitSize();
    inputBoxes.push_back(std::move(box));
}

// Null means an unknown or hidden box, while an empty text means a visible box with nothing typed.
// The pointer leads into the box's own string, so use it before the text changes.
const char* guiManager::inputBoxText(std::int32_t id) const {
    const guiInputBox* box = findInputBox(id);
    return box && box->state != 0 ? box->text.c_str() : nullptr;
}

// Reads the leading digits, so "12a" gives 12. An empty text, one without a leading number and a
// missing box all give 0.
std::int32_t guiManager::inputBoxNumber(std::int32_t id) const {
    const char* text = inputBoxText(id);
    return text ? std::atoi(text) : 0;
}

// Cuts the text to textCapacity but applies neither the box's limit nor its character classes;
// those govern typing alone.
void guiManager::setInputBoxText(std::int32_t id, const char* text) {
    guiInputBox* box = findInputBox(id);
    if (!box) return;
    box->text = text ? text : "";
    if (box->text.size() > guiInputBox::textCapacity) box->text.resize(guiInputBox::textCapacity);
    box->fitSize();
}

// Hiding through this method clears the text, so read it first. showInputBox hides a box and keeps
// its text.
void guiManager::setInputBoxState(std::int32_t id, std::int32_t state) {
    guiInputBox* box = findInputBox(id);
    if (!box) return;
    box->state = state;
    if (state == 0) box->text.clear();
}

void guiManager::showInputBox(std::int32_t id, bool flag) {
    guiInputBox* box = findInputBox(id);
    if (!box) return;
    if (!flag)
        box->state = 0;
    else if (box->state == 0)
        box->state = 1;
}

std::int32_t guiManager::inputBoxState(std::int32_t id) const {
    const guiInputBox* box = findInputBox(id);
    return box ? box->state : 0;
}

const guiTextStyle* guiManager::inputBoxStyle(std::int32_t id) const {
    const guiInputBox* box = findInputBox(id);
    return box ? box->style : nullptr;
}

// Handles the mouse and the released key for each visible box and then draws it, so the picture
// shows this frame's change. An edit ends on Enter or a click outside; both go to state 1 and put
// the id in inputDone.
void guiManager::inputBoxPass() {
    for (auto& boxPtr : inputBoxes) {
        guiInputBox& box = *boxPtr;
        if (box.state == 0) continue;
        const bool inside =
            within(mouseX, box.x, box.x + box.width) && within(mouseY, box.y, box.y + box.height);
        // Also marks that a click has been handled: a key released in the same frame is then
        // skipped below.
        int sound = 0;
        if (box.state == 2 && leftClick) {
            if (!inside) {
                box.state = 1;
                inputDone = box.id;
                sound = 4;
            }
        } else if (box.state == 1) {
            if (inside && box.tip != 0) hoveredTip = box.tip;
            if (inside && leftClick) {
                // Clicking an idle box starts with an empty text. A click inside a box already
                // being edited takes the first branch and leaves the text alone.
                box.text.clear();
                box.state = 2;
                sound = 8;
            }
        }
        const std::uint8_t c = released;
        if (box.state == 2 && c != 0 && sound == 0) {
            if (c == HGEK_BACKSPACE) {
                if (!box.text.empty()) {
                    box.text.pop_back();
                    sound = 8;
                }
            } else if (c == HGEK_ENTER) {
                box.state = 1;
                inputDone = box.id;
                sound = 4;
            } else {
                std::int32_t limit = box.limit;
                bool fits = true;
                // Without a limit, a character is accepted while the image has room for the label,
                // the text, one more "W" and 12 pixels. With widths 40, 100 and 14 that needs 166
                // pixels. The limit becomes the length plus one, so the length test below passes
                // until textCapacity.
                if (limit == 0) {
                    std::int32_t need = 12;
                    if (box.style)
                        need += box.style->measure("W") + box.style->measure(box.label.c_str()) +
                                box.style->measure(box.text.c_str());
                    fits = box.image->width() >= need;
                    limit = static_cast<std::int32_t>(box.text.size()) + 1;
                }
                limit = std::min(limit, static_cast<std::int32_t>(guiInputBox::textCapacity));
                const std::int32_t length = static_cast<std::int32_t>(box.text.size());
                const bool isDigit = c >= '0' && c <= '9';
                const bool isLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ';
                // The range holds comma, hyphen and full stop. They need the letters flag as well,
                // so a digits-only box refuses them.
                const bool isPunctuation = c >= 0x2C && c <= 0x2E;
                const bool allowed = (isDigit && box.digits) || (isLetter && box.letters) ||
                                     (isPunctuation && box.punctuation && box.letters);
                if (fits && length < limit && allowed) {
                    box.text.push_back(static_cast<char>(c));
                    box.fitSize();
                    sound = 8;
                }
            }
        }
        if (sound != 0) playToolkitSound(sound);
        drawInputBox(box);
    }
}

void guiManager::drawInputBox(guiInputBox& box) {
    if (box.state == 0) return;
    box.image->draw(box.x, box.y);
    if (!box.style) return;
    std::string shown = box.label + box.text;
    // The underscore is a cursor added to the drawn copy; the stored text doesn't contain it.
    if (box.state == 2) shown += "_";
    box.style->print(shown.c_str(), box.x + 6, box.y + box.textOffset + 2);
}

// The timed message.

void guiManager::showTimedMessage(const char* text, std::int32_t seconds, std::int32_t x,
                                  std::int32_t y) {
    // Drops the previous message first, so one message exists at a time, then restores the colours
    // of the two styles the new one uses.
    message.reset();
    if (fontSet) {
        fontSet->restoreColour(1);
        fontSet->restoreColour(42);
    }
    auto m = std::make_unique<guiTimedMessage>();
    // The deadline is in milliseconds: 5 seconds add 5000. A negative duration counts as 0, since
    // a cast to unsigned would turn it into a huge one.
    m->deadline = systemMilliseconds() + static_cast<std::uint32_t>(std::max(0, seconds)) * 1000u;
    if (fontSet) {
        m->normalStyle = &fontSet->style(1);
        m->wideStyle = &fontSet->style(42);
    }
    m->text = text ? text : "";
    m->screenHeight = height;
    m->screenWidth = width;
    m->x = x;
    m->y = y;
    m->box = loadImage(".\\gfx\\ttips\\mb1.png", 255);
    message = std::move(m);
    playToolkitSound(4);
}
