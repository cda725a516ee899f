#pragma once
// Every sound the program plays: 22 interface effects (".\sfx\%i.wav"), 550
// spoken commentary clips (".\sfx\c\%i.wav"), one effect loaded on demand by
// number and one named effect (a race's own music). A file that fails to
// load leaves its handle 0: playing it does nothing. A numbered sound whose
// file is not there is not tried until it is first played, and then once:
// the engine's log names only the missing files the game asks for.

#include <cstdint>

#include "platform/engine.h"

class sfxBank {
  public:
    static constexpr int effectCount = 22;
    static constexpr int clipCount = 550;

    // Loads every effect and clip whose file is there.
    sfxBank();
    ~sfxBank();
    sfxBank(const sfxBank&) = delete;
    sfxBank& operator=(const sfxBank&) = delete;

    // n 1..22: the loaded effect on a new channel (0 when not loaded). n
    // above 22: ".\sfx\n.wav" loaded afresh into the on-demand slot (the
    // previous one freed) and played there.
    hChannel play(int n, bool loop, int volume);
    // Plays only while neither an interface channel nor the on-demand one plays.
    hChannel playIfIdle(int n, bool loop, int volume);
    bool isPlaying(int n);
    bool anyUiSoundPlaying();
    void stopEffect(int n);
    void setEffectVolume(int n, int volume);
    void stopOnDemand();

    // Clip 1..550 on the commentary channel at the commentary volume; with
    // stopFirst the clip playing is cut, else it plays on. False when the
    // clip is not loaded.
    bool playVoice(int clip, bool stopFirst);
    bool isVoicePlaying();
    void stopVoice();
    void setVoiceVolume(int volume);
    int voiceVolume() const { return commentaryVolume; }

    // The named effect: freed and loaded again on each load (false when the
    // name is empty or the file does not load); played at volume 70.
    bool loadNamed(const char* file);
    bool playNamed();
    void freeNamed();

    hEffect effect(int n) const { return n >= 1 && n <= effectCount ? effects[n] : 0; }
    hEffect clip(int n) const { return n >= 1 && n <= clipCount ? clips[n] : 0; }
    hChannel effectChannel(int n) const { return n >= 1 && n <= effectCount ? channels[n] : 0; }
    hChannel voiceChannel() const { return commentaryChannel; }
    hChannel namedChannelHandle() const { return namedChannel; }
    hChannel onDemandChannelHandle() const { return onDemandChannel; }

  private:
    // The slot's sound, loaded on the first call only.
    hEffect loadSlot(hEffect& slot, bool& tried, const char* pattern, int n);

    hgeEngine* hge;
    hEffect effects[effectCount + 1] = {};
    hChannel channels[effectCount + 1] = {};
    hEffect onDemandEffect = 0;
    hChannel onDemandChannel = 0;
    hEffect namedEffect = 0;
    hChannel namedChannel = 0;
    bool effectTried[effectCount + 1] = {};
    hEffect clips[clipCount + 1] = {};
    bool clipTried[clipCount + 1] = {};
    hChannel commentaryChannel = 0;
    int commentaryVolume = 70;
};
