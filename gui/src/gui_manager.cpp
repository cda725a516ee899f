/*
 * Starts the engine and runs the game's interface: one pass per frame reads input, draws the
 * backdrop and updates the controls, and the result methods then tell the caller what was clicked
 * or changed. Controls are owned by the manager, with plain pointers to the hovered ones that are
 * renewed in each pass. An open drop list can block the controls beneath it. Fonts, tips, sounds
 * and the cursor are also reached from here, and most of those calls do nothing while their part
 * is not loaded.
 */
#include "gui/gui_manager.h"

#include <cstdlib>

#include "gui/scene_tracker.h"
#include "platform/os.h"
#include "util/text_format.h"

guiManager::guiManager(std::int32_t screenW, std::int32_t screenH, std::int32_t colourDepth,
                       std::uint8_t displayMode)
    : hge(hgeCreate(engineInterfaceVersion)), width(screenW), height(screenH), depth(colourDepth) {
    if (hge == nullptr) {
        showErrorBox("The engine is not available.", "Error");
        std::exit(engineStartExitCode);
    }
    hge->System_SetStateString(HGE_TITLE, "Velmora 3");
    hge->System_SetStateBool(HGE_SHOWSPLASH, false);
    // Display mode 0 is windowed. Such a window runs at a fixed 60 frames a second unless
    // vsyncWindowed is set; the other cases use -1, HGE's value for vertical sync.
    const bool windowed = displayMode == 0;
    if (windowed && gameSetupBlock.vsyncWindowed == 0) {
        hge->System_SetStateInt(HGE_FPS, 60);
        hge->System_SetStateBool(HGE_WINDOWED, true);
    } else {
        hge->System_SetStateInt(HGE_FPS, -1);
        hge->System_SetStateBool(HGE_WINDOWED, windowed);
    }
    hge->System_SetStateInt(HGE_SCREENWIDTH, width);
    hge->System_SetStateInt(HGE_SCREENHEIGHT, height);
    hge->System_SetStateInt(HGE_SCREENBPP, depth);
    bool started = hge->System_Initiate();
    // If full screen cannot be started, a window is tried before giving up.
    if (!started && !windowed) {
        hge->System_SetStateBool(HGE_WINDOWED, true);
        started = hge->System_Initiate();
    }
    if (!started) {
        // Nothing can be drawn without the engine: going on would only fail later.
        showErrorBox(hge->System_GetErrorMessage(), "Error");
        std::exit(engineStartExitCode);
    }
    // The global pointer goes to the first manager alone, and the destructor clears it only if it
    // still points to that one.
    if (pGuiManager == nullptr) pGuiManager = this;
    // Must follow the engine start, because it loads the cursor picture as a texture and a failed
    // load ends the program.
    input = std::make_unique<guiInput>();
    loadTips();
    // Toolkit and effect sounds stay silent until this is cleared.
    soundOff = true;
    // The canvas is the backdrop every frame starts from. It has to exist before setBackdrop and
    // is cleared first so that no undefined pixels show.
    screenCanvas = gfxImage::createTarget(width, height, true);
    screenCanvas->clearTarget(0xFF000000);
    setBackdrop("nobuttons_jh.bmp", false);
    theSceneTracker.end();
    // Target 0 is the screen, so the finished canvas is shown once before the slower loading
    // below.
    theSceneTracker.begin(0, false);
    screenCanvas->draw(0, 0);
    theSceneTracker.end();
    soundBank = std::make_unique<sfxBank>();
    repeatBar = gfxImage::fromFile(".\\gfx\\misc\\repeatbar.png");
}

// All that uses engine resources goes before the engine reference is released. The tips hold a
// pointer to a style inside fontSet, so they go before the fonts.
guiManager::~guiManager() {
    clearScreen();
    message.reset();
    tipsTable.reset();
    screenCanvas.reset();
    wobbleMesh.reset();
    input.reset();
    historyStack.clear();
    soundBank.reset();
    fontSet.reset();
    repeatBar.reset();
    for (auto& image : gaugeImages) image.reset();
    if (pGuiManager == this) pGuiManager = nullptr;
    hge->Release();
}

bool guiManager::framePass() {
    // Cleared each frame so that a tip does not stay after the mouse has left its control.
    hoveredTip = tipColumnOf = 0;
    if (!inputBlocked) input->read(*this);
    // A capital F, so the display is toggled with Shift held.
    if (released == 'F') {
        showFps = !showFps;
        if (showFps) playToolkitSound(7);
    }
    mouseXi = static_cast<std::int32_t>(mouseX);
    mouseYi = static_cast<std::int32_t>(mouseY);
    // The mesh, while there is one, takes the place of the plain canvas as the backdrop.
    if (wobbleMesh)
        drawWobble();
    else if (screenCanvas)
        screenCanvas->draw(0, 0);
    drawPictures();
    // Drop lists are asked first because their answer decides whether tables, buttons and bullets
    // may react to the mouse in this frame.
    dropListBlocked = dropListPass();
    tablePass(dropListBlocked);
    buttonPass(dropListBlocked);
    bulletPass(dropListBlocked);
    inputBoxPass();
    // Drawn after the other controls so that an open list covers them.
    for (auto& list : dropLists) drawDropList(*list);
    if (message && !message->update(systemMilliseconds())) message.reset();
    return showHelpPage();
}

// The hovered pointers refer to objects inside the lists being emptied and would dangle if they
// were not cleared along with them. Fonts, sounds, the canvas and a message on display are kept.
void guiManager::clearScreen() {
    buttons.clear();
    hoveredButtonPtr = nullptr;
    bullets.clear();
    hoveredBulletPtr = nullptr;
    pictures.clear();
    dropLists.clear();
    currentDropList = nullptr;
    inputBoxes.clear();
    helpImage.reset();
    clearTables();
    clickedTable = clickedRowKey = clickedColumn = 0;
    hoverTable = hoverRowKey = hoverColumn = 0;
    hoveredTip = tipColumnOf = 0;
}

void guiManager::swallowClick() {
    hoveredButtonPtr = nullptr;
    leftClick = false;
    // Also forgets a press already seen, which would otherwise turn into a click on the next read.
    if (input) input->leftHeld = false;
}

void guiManager::showEngineError(const char* caption) {
    showErrorBox(hge->System_GetErrorMessage(), caption);
}

void guiManager::endFrame() {
    if (showFps) drawFps();
    theSceneTracker.endIfOpen();
    // What the next frame shows of each table is rendered now.
    refreshTables();
}

void guiManager::bindCanvas() {
    if (screenCanvas) theSceneTracker.begin(screenCanvas->target(), false);
}

// Sound 7 starts again each time it is asked for; the others are left to finish if they are
// already playing.
void guiManager::playToolkitSound(int n) {
    if (soundOff || !soundBank) return;
    if (n == 7)
        soundBank->play(n, false, 100);
    else
        soundBank->playIfIdle(n, false, 100);
}

// Fonts.

void guiManager::loadFontStyles() {
    fontSet = std::make_unique<guiFontSet>();
    fontSet->loadFonts();
    fontSet->defineGameStyles();
}

void guiManager::initFonts() {
    loadFontStyles();
    // The new font set replaces the old one together with its styles, so the tips need a pointer
    // into the new set. It also serves the first load, since the constructor loads the tips before
    // any fonts exist.
    if (tipsTable) tipsTable->setStyle(&fontSet->style(42));
}

void guiManager::selectStyle(int n) {
    if (fontSet) fontSet->selectStyle(n);
}

void guiManager::printText(const char* text, std::int32_t x, std::int32_t y, bool centre) {
    if (!fontSet || text == nullptr) return;
    guiTextStyle& style = fontSet->currentStyle();
    // Centring is on the whole screen and ignores the x passed in: on a width of 1024, text 200
    // wide starts at 412.
    if (centre) x = (width - style.measure(text)) / 2;
    style.print(text, x, y);
}

void guiManager::printAt(const char* text, std::int32_t x, std::int32_t y) {
    printText(text, x, y, false);
}

void guiManager::printBoxed(const char* text, const guiRect& box) {
    if (fontSet && text) fontSet->currentStyle().printBoxed(text, box);
}

std::int32_t guiManager::textSize(const char* text, std::int32_t* w, std::int32_t* h) {
    if (!fontSet || text == nullptr) {
        if (w) *w = 0;
        if (h) *h = 0;
        return 0;
    }
    return fontSet->currentStyle().measure(text, w, h);
}

std::int32_t guiManager::textWidth(const char* text) {
    return textSize(text, nullptr, nullptr);
}

// Results.

std::int32_t guiManager::clickedButton() const {
    return hoveredButtonPtr && leftClick ? hoveredButtonPtr->id : 0;
}

bool guiManager::isButtonHovered(std::int32_t id) const {
    const guiButton* b = findButton(id);
    return b && b->hovered;
}

std::int32_t guiManager::hoveredBullet() const {
    return hoveredBulletPtr ? hoveredBulletPtr->id : 0;
}

// Asking changes the state: each call during a click frame flips the bullet, so call it once a
// frame.
std::int32_t guiManager::clickedBullet(bool* checks) {
    if (checks) *checks = false;
    if (!hoveredBulletPtr || !leftClick) return 0;
    guiBullet& b = *hoveredBulletPtr;
    const bool wasChecked = b.checked;
    b.checked = !b.checked;
    // True if the bullet has just become checked. A bullet with checkBox 0 reports true on every
    // click, whatever its state was.
    if (checks) *checks = !wasChecked || b.checkBox == 0;
    return b.id;
}

// Hands a change over once and then forgets it. The index is written only when there was a change,
// while noneChosen is written each time.
std::int32_t guiManager::takeDropListChange(std::int32_t* index, std::uint8_t* noneChosen) {
    const std::int32_t id = dropListChanged;
    if (id != 0 && index) *index = dropListNewIndex;
    if (noneChosen) *noneChosen = id != 0 && dropListNone;
    dropListChanged = 0;
    dropListNewIndex = -1;
    dropListNone = false;
    return id;
}

std::int32_t guiManager::takeInputDone() {
    const std::int32_t id = inputDone;
    inputDone = 0;
    return id;
}

bool guiManager::anyDropListOpen() const {
    for (const auto& list : dropLists)
        if (list->state == 1) return true;
    return false;
}

// Gathers one frame's results and uses them up, so a second call in the same frame would find the
// changes gone and flip a clicked bullet back.
void fillFrameInput(guiManager& gui, frameInput& in) {
    // Set beforehand because takeDropListChange leaves the index alone when nothing has changed.
    in.dropListIndex = 0;
    in.releasedKey = gui.releasedKey();
    in.button = gui.clickedButton();
    in.bulletUnchecked = 0;
    bool checks = false;
    in.bulletChecked = gui.clickedBullet(&checks);
    in.textLink = 0;
    in.dropListId = gui.takeDropListChange(&in.dropListIndex, &in.noneChosen);
    in.tableId = gui.takeTableClick(&in.rowKey, &in.column, &in.tableUnderMouse);
    in.inputDone = gui.takeInputDone();
    // A click that cleared a check box moves to the other field: bullet 5 switched off gives
    // bulletChecked 0 and bulletUnchecked 5.
    if (in.bulletChecked != 0 && !checks) {
        in.bulletUnchecked = in.bulletChecked;
        in.bulletChecked = 0;
    }
}

// Passes (the tables' pass is in manager_tables.cpp).

void guiManager::buttonPass(bool blocked) {
    const std::uint32_t now = systemMilliseconds();
    // While blocked, the controls are given a mouse position off the screen, so they are still
    // updated and drawn but not hovered.
    const float mx = blocked ? -1.0f : mouseX, my = blocked ? -1.0f : mouseY;
    hoveredButtonPtr = nullptr;
    for (auto& b : buttons)
        if (b->update(mx, my, now, hoveredTip, 0, 0)) hoveredButtonPtr = b.get();
}

void guiManager::bulletPass(bool blocked) {
    const std::uint32_t now = systemMilliseconds();
    const float mx = blocked ? -1.0f : mouseX, my = blocked ? -1.0f : mouseY;
    hoveredBulletPtr = nullptr;
    for (auto& b : bullets)
        if (b->updateBullet(mx, my, now, hoveredTip)) hoveredBulletPtr = b.get();
}

// Sounds.

void guiManager::playSound(int n, bool loop) {
    if (!soundOff && soundBank && n >= 1 && n <= sfxBank::effectCount)
        soundBank->play(n, loop, 100);
}

void guiManager::playSoundIfIdle(int n, bool loop) {
    // Effects up to 8 play at volume 20 here, the rest at 100.
    if (!soundOff && soundBank) soundBank->playIfIdle(n, loop, n <= 8 ? 20 : 100);
}

void guiManager::playSoundEx(int n, bool loop) {
    if (!soundOff && soundBank) soundBank->play(n, loop, 100);
}

void guiManager::stopSound(int n) {
    if (!soundBank) return;
    // 0 stands for the voice; other numbers stop that effect.
    if (n == 0)
        soundBank->stopVoice();
    else
        soundBank->stopEffect(n);
}

void guiManager::stopOnDemandSound() {
    if (soundBank) soundBank->stopOnDemand();
}

bool guiManager::loadNamedSound(const char* file) {
    return soundBank && soundBank->loadNamed(file);
}

bool guiManager::playNamedSound() {
    return soundBank && soundBank->playNamed();
}

void guiManager::freeNamedSound() {
    if (soundBank) soundBank->freeNamed();
}

void guiManager::setSoundVolume(int n, int volume) {
    if (soundBank) soundBank->setEffectVolume(n, volume);
}

void guiManager::setVoiceVolume(int volume) {
    if (soundBank) soundBank->setVoiceVolume(volume);
}

// Tips, cursor, history.

void guiManager::loadTips() {
    tipsTable = std::make_unique<tipTable>(width, height);
    tipsTable->load();
    if (fontSet) tipsTable->setStyle(&fontSet->style(42));
}

void guiManager::setTipText(const char* text) {
    explicitTip = text ? text : "";
}

void guiManager::drawCursorAndTip() {
    // The cursor is drawn before the tip, so the tip lies over it.
    if (input) input->cursor().drawF(input->mouseX, input->mouseY);
    if (!tipsTable) return;
    // A text set with setTipText takes precedence over a hovered control's tip, is shown even when
    // tooltips are off, and stays until an empty or null text is set.
    if (!explicitTip.empty())
        tipsTable->drawTip(0, input->mouseX, input->mouseY, explicitTip.c_str());
    else if (!tooltipsOff && hoveredTip != 0) {
        // A tip that came from a table column also gets the column's left and right edges; other
        // tips pass 0 and -1.
        const bool column = hoveredTip == tipColumnOf;
        tipsTable->drawTip(hoveredTip, input->mouseX, input->mouseY, nullptr,
                           column ? tipColumnLeft : 0, column ? tipColumnRight : -1);
    }
}

// Removes the newest entry without going back to it; the popped value is thrown away.
void guiManager::dropHistoryEntry() {
    screenHistory::entry e;
    historyStack.pop(e);
}
