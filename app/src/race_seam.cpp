// The race view reaches the running game and the sound bank through these.
#include "app/race_seam.h"

#include <memory>

#include "app/day_flow.h"
#include "app/training_screen.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "platform/os.h"
#include "race_view/game_race_link.h"
#include "race_view/race_view.h"

namespace {

// Connects the race view to the rest of the program by filling raceViewWiring with borrowed
// pointers. Sound requests pass through an adapter that looks up pGuiManager on each call, so they
// do nothing, or report false, while there is no manager. The link to the running game is owned
// here and rebuilt when the game changes, and the wiring holds only a raw copy of its address.
class bankRaceSound : public raceViewSound {
    static sfxBank* bankOf() { return pGuiManager ? pGuiManager->sounds() : nullptr; }

  public:
    void playClip(int clip) override {
        if (sfxBank* bank = bankOf()) bank->playVoice(clip, true);
    }
    bool clipPlaying() override {
        sfxBank* bank = bankOf();
        return bank && bank->isVoicePlaying();
    }
    void stopClip() override {
        if (sfxBank* bank = bankOf()) bank->stopVoice();
    }
    void setVoiceVolume(int volume) override {
        if (pGuiManager) pGuiManager->setVoiceVolume(volume);
    }
    void playEffect(int effect, int volume, bool loop) override {
        if (pGuiManager == nullptr) return;
        // The volume goes to the effect's number first, so it is in place when the sound starts.
        pGuiManager->setSoundVolume(effect, volume);
        pGuiManager->playSound(effect, loop);
    }
    void setEffectVolume(int effect, int volume) override {
        if (pGuiManager) pGuiManager->setSoundVolume(effect, volume);
    }
    void stopEffect(int effect) override {
        if (pGuiManager) pGuiManager->stopSound(effect);
    }
    bool loadNamedSound(const std::string& path) override {
        return pGuiManager && pGuiManager->loadNamedSound(path.c_str());
    }
    void playNamedSound() override {
        if (pGuiManager) pGuiManager->playNamedSound();
    }
    void freeNamedSound() override {
        if (pGuiManager) pGuiManager->freeNamedSound();
    }
    std::string guiText(int number) override { return locText(number); }
};

std::unique_ptr<gameRaceLink> raceLink;  // over the running game
bankRaceSound raceSound;

}  // namespace

// Copies the pointers as they stand now, so it must run again after fonts, canvas or manager
// change. Commentary is left alone; linkRaceViewToGame sets that.
void wireRaceView() {
    raceViewWiring.engine = pGuiManager ? pGuiManager->engine() : nullptr;
    raceViewWiring.fonts = pGuiManager ? pGuiManager->fonts() : nullptr;
    raceViewWiring.game = raceLink.get();
    raceViewWiring.sound = &raceSound;
    raceViewWiring.canvas = pGuiManager ? pGuiManager->canvas() : nullptr;
    raceViewWiring.clock = systemMilliseconds;
}

void unwireRaceView() {
    // Cleared before the link is freed, so the wiring never points at a dead link.
    raceViewWiring = raceViewContext();
    raceLink.reset();
}

// Call after pGameEngine changes. With no game the link stays empty and the race view gets a null
// game.
void linkRaceViewToGame() {
    raceLink.reset();
    if (pGameEngine)
        raceLink =
            std::make_unique<gameRaceLink>(*pGameEngine, todayMeetings, gameSetupBlock.schedule,
                                           gameSetupBlock.metric != 0, &gallopMeetings);
    raceViewWiring.game = raceLink.get();
    // The options screen sets it before the game starts.
    raceViewWiring.commentary = gameSetupBlock.commentary != 0;
}
