// The manager's table pass and its table results.
#include "gui/gui_manager.h"
#include "platform/key_codes.h"

namespace {

constexpr int sortSound = 8;

}  // namespace

// Gives null for a missing font set or a number outside 1 to highestStyle, so callers must test
// the result.
guiTextStyle* guiManager::tableStyle(std::int32_t n) const {
    if (!fonts() || n < 1 || n > fonts()->highestStyle()) return nullptr;
    return &fonts()->style(n);
}

// Packs this frame's input for runTablePass and stores what it reports. Hover fields start from
// zero on each pass, but a click stays until takeTableClick collects it; meanwhile the tables run
// blocked, so a second click can't replace it.
void guiManager::tablePass(bool blocked) {
    hoverTable = hoverRowKey = hoverColumn = 0;
    guiTableInput frame;
    frame.mouseX = mouseXi;
    frame.mouseY = mouseYi;
    frame.leftClick = leftClick;
    frame.leftPressed = leftPressed != 0;
    frame.leftHeld = hge && hge->Input_GetKeyState(HGEK_LBUTTON);
    frame.scrollUp = scrollUp;
    frame.scrollDown = scrollDown;
    const tableFrameResult result = runTablePass(frame, blocked || clickedTable != 0, hoveredTip);
    // A right edge left of the left edge means no column range was reported, and the earlier one
    // stays.
    if (result.tipRight >= result.tipLeft) {
        tipColumnOf = hoveredTip;
        tipColumnLeft = result.tipLeft;
        tipColumnRight = result.tipRight;
    }
    if (result.clickConsumed) leftClick = false;
    if (result.sortClicked) playSoundIfIdle(sortSound, false);
    // A click takes precedence: the hover fields stay 0 in the pass that records one.
    if (result.clickedTable != 0) {
        clickedTable = result.clickedTable;
        clickedRowKey = result.clickedRowKey;
        clickedColumn = result.clickedColumn;
    } else if (result.hoverTable != 0) {
        hoverTable = result.hoverTable;
        hoverRowKey = result.hoverRowKey;
        hoverColumn = result.hoverColumn;
    }
}

// Returns the clicked table, or 0 without a click; row and column then come from the hover
// instead. Both records are cleared, so a second call in the same frame finds nothing. Null
// pointers skip that result.
std::int32_t guiManager::takeTableClick(std::int32_t* rowKey, std::int32_t* column,
                                        std::int32_t* hoveredTable) {
    const std::int32_t table = clickedTable;
    if (rowKey) *rowKey = table ? clickedRowKey : hoverRowKey;
    if (column) *column = table ? clickedColumn : hoverColumn;
    if (hoveredTable) *hoveredTable = hoverTable;
    clickedTable = clickedRowKey = clickedColumn = 0;
    hoverTable = hoverRowKey = hoverColumn = 0;
    return table;
}
