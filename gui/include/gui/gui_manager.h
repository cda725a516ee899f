#pragma once
// The one object through which every screen draws and reads its widgets.
// Each frame, framePass reads the mouse and keys, draws the canvas and the
// widgets in a fixed order (canvas, pictures, tables, buttons, bullets,
// input boxes, drop-downs, timed message, help page) and keeps the frame's
// results, which fillFrameInput copies into frameInput for the screens.
// Widgets are addressed by ids the screen chooses; a factory called with an
// existing id updates that widget. An id that no widget has gives 0, null
// or false and changes nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/gfx_image.h"
#include "gui/gui_rect.h"
#include "gui/gui_texts.h"
#include "gui/hge_distortion_mesh.h"
#include "gui/navigation.h"
#include "gui/screen_setup.h"
#include "gui/sfx_bank.h"
#include "gui/table_front.h"
#include "gui/text_styles.h"
#include "gui/widgets.h"

// Mouse and keyboard reading, once a frame.
class guiInput {
  public:
    guiInput();
    // Reads this frame's input into the manager's input fields.
    void read(guiManager& gui);
    gfxImage& cursor() { return *cursorImage; }
    float mouseX = 0, mouseY = 0;

  private:
    std::unique_ptr<gfxImage> cursorImage;
    std::uint8_t pending = 0;
    bool leftHeld = false;
    bool secondHeld = false;
    friend class guiManager;
};

// The released character of a raw key code (Shift held or not): letters
// lower case without Shift, comma, minus and full stop their characters,
// numpad digits "0".."9"; Print Screen, Insert, Delete, numpad operators
// and F1..F16 nothing. Other codes come as they are.
std::uint8_t releasedCharacter(int key, bool shift);

// The tables and the players' notes are the table front's (table_front.h).
class guiManager : public guiTableFront {
  public:
    // Starts the engine (windowed when displayMode is 0); a failed start
    // even in a window shows the "Error" box and ends the program with a
    // nonzero code.
    guiManager(std::int32_t width, std::int32_t height, std::int32_t depth,
               std::uint8_t displayMode);
    ~guiManager();
    guiManager(const guiManager&) = delete;
    guiManager& operator=(const guiManager&) = delete;

    static constexpr int engineStartExitCode = 4;

    // Frame.
    bool framePass();  // whether the help page shows
    void clearScreen();
    void swallowClick();
    void showEngineError(const char* caption);
    void endFrame();
    void bindCanvas();
    void setMuted(bool flag) { soundOff = flag; }
    bool muted() const { return soundOff; }
    void setTooltipsOff(bool flag) { tooltipsOff = flag; }

    // Fonts.
    void loadFontStyles();
    void initFonts();  // loadFontStyles, then style 42 for the tips
    guiFontSet* fonts() const { return fontSet.get(); }
    void selectStyle(int n);
    void printText(const char* text, std::int32_t x, std::int32_t y, bool centre);
    void printAt(const char* text, std::int32_t x, std::int32_t y);
    void printBoxed(const char* text, const guiRect& box);
    std::int32_t textSize(const char* text, std::int32_t* w, std::int32_t* h);
    std::int32_t textWidth(const char* text);

    // Results of this frame.
    std::int32_t clickedButton() const;
    bool isButtonHovered(std::int32_t id) const;
    std::int32_t hoveredBullet() const;
    // Toggles the hovered bullet when clicked; checks tells whether the
    // click counts as checking. 0 when no bullet was clicked.
    std::int32_t clickedBullet(bool* checks);
    std::int32_t takeDropListChange(std::int32_t* index, std::uint8_t* noneChosen);
    std::int32_t takeTableClick(std::int32_t* rowKey, std::int32_t* column,
                                std::int32_t* hoveredTable);
    std::int32_t takeInputDone();
    std::uint8_t releasedKey() const { return released; }
    std::int32_t altClick() const { return secondClick; }
    bool noTimedMessage() const { return message == nullptr; }
    // Whether an open drop-down took the mouse this frame: the table,
    // button and bullet passes then see the mouse at (-1, -1).
    bool inputBlockedByDropList() const { return dropListBlocked; }
    bool anyDropListOpen() const;

    // Buttons, bullets and pictures.
    void addButton(std::int32_t id, std::int32_t frameKind, std::int32_t x, std::int32_t y,
                   const char* caption, std::int32_t tip, std::int32_t state, bool centre,
                   std::int32_t highlight, std::int32_t alpha);
    void addImageButton(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t state,
                        bool centre, std::int32_t tip);
    void addBullet(std::int32_t image, std::int32_t id, std::int32_t highlight, std::int32_t alpha,
                   std::int32_t x, std::int32_t y, std::int32_t state, bool centre,
                   const char* label, std::int32_t checkBox, std::int32_t labelOffset,
                   std::int32_t tip, std::int32_t normalStyle, std::int32_t hoverStyle,
                   std::int32_t margin);
    void setButtonState(std::int32_t id, std::int32_t state);
    std::int32_t buttonState(std::int32_t id) const;
    // Where button id is drawn: its picture's rectangle; empty without one.
    guiRect buttonRect(std::int32_t id) const;
    bool hasButton(std::int32_t id) const;
    std::int32_t setBulletChecked(std::int32_t id, bool flag);
    void checkBullet(std::int32_t id) { setBulletChecked(id, true); }
    void uncheckBullet(std::int32_t id) { setBulletChecked(id, false); }
    bool isBulletChecked(std::int32_t id) const;
    bool hasBullet(std::int32_t id) const;
    void setBulletState(std::int32_t id, std::int32_t state);
    std::int32_t bulletState(std::int32_t id) const;
    void enableBullet(std::int32_t id, bool flag) { setBulletState(id, flag ? 4 : 1); }
    void hideBullet(std::int32_t id) { setBulletState(id, 0); }
    void addPicture(const char* file, std::int32_t id, std::int32_t alpha, std::int32_t x,
                    std::int32_t y, std::int32_t mode, bool centre, std::int32_t fileKey);
    void setPictureMode(std::int32_t id, std::int32_t mode);
    bool hasPicture(std::int32_t id) const;
    void stampImage(const char* file, std::int32_t alpha, std::int32_t x, std::int32_t y,
                    float scale);
    void stampNumberedBmp(const char* folder, std::int32_t n, std::int32_t alpha, std::int32_t x,
                          std::int32_t y, float scale);
    void stampNumberedJpg(const char* folder, std::int32_t n, std::int32_t alpha, std::int32_t x,
                          std::int32_t y);

    // Drop-down lists.
    void addDropList(std::int32_t image, std::int32_t id, std::int32_t alpha, std::int32_t x,
                     std::int32_t y, std::int32_t state, const char* noneText, std::int32_t tip);
    void setDropListRows(std::int32_t rows, bool opensAtEnd);  // on the current one
    void setDropListItem(std::int32_t n, const char* text);
    void setDropListNone(std::int32_t n, const char* text);
    void setDropListStyles(std::int32_t id, std::int32_t normal, std::int32_t hover);
    void selectDropListItem(std::int32_t id, std::int32_t n);
    std::int32_t dropListSelection(std::int32_t id) const;
    void disableDropList(std::int32_t id);
    void enableDropList(std::int32_t id);

    // Input boxes.
    void addInputBox(std::int32_t image, std::int32_t id, std::int32_t x, std::int32_t y,
                     std::int32_t state, const char* label, std::int32_t limit, bool digits,
                     bool letters, bool punctuation, std::int32_t textOffset, std::int32_t tip,
                     std::int32_t style);
    const char* inputBoxText(std::int32_t id) const;
    std::int32_t inputBoxNumber(std::int32_t id) const;
    void setInputBoxText(std::int32_t id, const char* text);
    void setInputBoxState(std::int32_t id, std::int32_t state);
    void showInputBox(std::int32_t id, bool flag);
    std::int32_t inputBoxState(std::int32_t id) const;
    // The style the box draws in; null for no box.
    const guiTextStyle* inputBoxStyle(std::int32_t id) const;

    // The timed message, which outlives screen changes.
    void showTimedMessage(const char* text, std::int32_t seconds, std::int32_t x, std::int32_t y);
    const guiTimedMessage* timedMessage() const { return message.get(); }

    // Sounds; the first three are silent while muted.
    void playSound(int n, bool loop);
    void playSoundIfIdle(int n, bool loop);
    void playSoundEx(int n, bool loop);
    void stopSound(int n);
    void stopOnDemandSound();
    bool loadNamedSound(const char* file);
    bool playNamedSound();
    void freeNamedSound();
    void setSoundVolume(int n, int volume);
    void setVoiceVolume(int volume);
    sfxBank* sounds() const { return soundBank.get(); }

    // Tips and the cursor.
    void loadTips();
    tipTable* tips() const { return tipsTable.get(); }
    void setTipText(const char* text);
    const char* tipText() const { return explicitTip.empty() ? nullptr : explicitTip.c_str(); }
    std::int32_t hoveredTipNumber() const { return hoveredTip; }
    void drawCursorAndTip();

    // History.
    screenHistory& history() { return historyStack; }
    void clearHistory() { historyStack.clear(); }
    void dropHistoryEntry();
    std::int32_t historyDepth() const { return historyStack.depth(); }

    // Drawing helpers.
    bool setBackdrop(const char* name, bool dropMessage);
    // Paints the rectangle of the canvas with the last backdrop again, so
    // that a widget drawn there before leaves no trace; false without one.
    bool restoreBackdrop(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
    void recreateCanvas();
    bool startWobble();
    hgeDistortionMesh* wobble() const { return wobbleMesh.get(); }
    void drawProgressBar(std::int32_t percent);
    void drawRect(float x, float y, float w, float h, std::uint32_t colour, int mode);
    void drawGauge(std::int32_t x, std::int32_t y, std::int32_t height, float percent, int fill);
    void showPleaseWait(const char* text);
    void drawFps();
    void showBattery();
    bool showHelpPage();
    bool fpsShown() const { return showFps; }
    // Where the last help page built began its body.
    std::int32_t helpBodyTop() const { return lastHelpBodyTop; }
    gfxImage* canvas() const { return screenCanvas.get(); }

    // This frame's input (filled by guiInput::read).
    float mouseX = 0, mouseY = 0;
    std::int32_t mouseXi = 0, mouseYi = 0;
    std::int32_t leftPressed = 0;
    std::int32_t secondClick = 0;
    std::int32_t scrollUp = 0, scrollDown = 0;
    bool leftClick = false;
    std::uint8_t released = 0;

    // Table results; the table work fills them in its pass.
    std::int32_t clickedTable = 0, clickedRowKey = 0, clickedColumn = 0;
    std::int32_t hoverTable = 0, hoverRowKey = 0, hoverColumn = 0;

    std::int32_t screenWidth() const { return width; }
    std::int32_t screenHeight() const { return height; }
    hgeEngine* engine() const { return hge; }

  protected:
    gfxImage* tableCanvas() const override { return canvas(); }
    guiTextStyle* tableStyle(std::int32_t n) const override;

  private:
    guiButton* findButton(std::int32_t id) const;
    guiBullet* findBullet(std::int32_t id) const;
    guiPicture* findPicture(std::int32_t id) const;
    guiDropList* findDropList(std::int32_t id) const;
    guiInputBox* findInputBox(std::int32_t id) const;
    void addButtonWithImage(std::int32_t id, const char* file, std::int32_t x, std::int32_t y,
                            const char* caption, std::int32_t tip, std::int32_t state, bool centre,
                            std::int32_t highlight, std::int32_t alpha, bool fromState);
    void drawPictures();
    bool dropListPass();
    // The tables' pass, after the pictures and before the buttons: the
    // table work fills it in (tables get no input while an open drop-down
    // blocks, and all are drawn), keeping its tables and the note store
    // beside the other widget lists and its results in the table fields.
    void tablePass(bool blocked);
    void buttonPass(bool blocked);
    void bulletPass(bool blocked);
    void inputBoxPass();
    bool dropListInput(guiDropList& list);
    void drawDropList(guiDropList& list);
    void drawInputBox(guiInputBox& box);
    void drawWobble();
    void playToolkitSound(int n);
    void stampFile(const char* file, std::int32_t alpha, std::int32_t x, std::int32_t y,
                   float scale);

    hgeEngine* hge = nullptr;
    std::unique_ptr<gfxImage> screenCanvas;
    std::unique_ptr<hgeDistortionMesh> wobbleMesh;
    std::string backdropFile;
    std::unique_ptr<gfxImage> repeatBar;
    std::unique_ptr<guiInput> input;
    std::unique_ptr<sfxBank> soundBank;
    bool tooltipsOff = false;
    screenHistory historyStack;

    std::vector<std::unique_ptr<guiButton>> buttons;
    guiButton* hoveredButtonPtr = nullptr;
    std::vector<std::unique_ptr<guiBullet>> bullets;
    guiBullet* hoveredBulletPtr = nullptr;
    std::vector<std::unique_ptr<guiPicture>> pictures;
    // Tables and the note store come here with the table work.
    std::vector<std::unique_ptr<guiDropList>> dropLists;
    guiDropList* currentDropList = nullptr;
    std::vector<std::unique_ptr<guiInputBox>> inputBoxes;

    std::unique_ptr<guiTimedMessage> message;
    std::unique_ptr<gfxImage> helpImage;
    std::unique_ptr<tipTable> tipsTable;
    std::int32_t hoveredTip = 0;
    // The table column the hovered tip describes, while hoveredTip is its tip.
    std::int32_t tipColumnOf = 0, tipColumnLeft = 0, tipColumnRight = -1;
    std::string explicitTip;
    std::unique_ptr<guiFontSet> fontSet;
    std::int32_t width, height, depth;

    bool dropListBlocked = false;
    std::int32_t dropListChanged = 0, dropListNewIndex = -1;
    bool dropListNone = false;
    std::int32_t inputDone = 0;
    bool showFps = false;
    bool soundOff = true;
    std::unique_ptr<gfxImage> gaugeImages[3];
    std::int32_t lastHelpBodyTop = 0;
    friend class guiInput;
};

// One line at depth 0.5 in the open scene.
void drawLine(float x1, float y1, float x2, float y2, std::uint32_t colour);

// The wobble's phase t (it advances by half the frame time while the wobble
// runs and is never reset).
double wobblePhase();

// Copies the manager's frame results into in, in frameMain's order; the
// second-key click is stored later by storeAltClick (after the update).
void fillFrameInput(guiManager& gui, frameInput& in);
inline void storeAltClick(guiManager& gui, frameInput& in) {
    in.altClick = gui.altClick();
}
