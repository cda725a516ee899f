/*
 * Loads numbered sounds and voice clips through the HGE engine and starts, stops and sets the
 * volume of their channels. Low effect numbers and clips have permanent slots, while higher effect
 * numbers share one slot and a named file has another. Channel handles are remembered at each
 * start so that later calls can reach the sound. Without an engine interface the methods do
 * nothing and report no sound.
 */
#include "gui/sfx_bank.h"

#include <filesystem>
#include <system_error>

#include "util/host_path.h"
#include "util/text_format.h"

namespace {

const char* const effectPattern = ".\\sfx\\%i.wav";
const char* const clipPattern = ".\\sfx\\c\\%i.wav";

bool fileThere(const char* name) {
    // With an error code, a failed lookup gives false instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(hostPath(name), error);
}

}  // namespace

sfxBank::sfxBank() : hge(hgeCreate(engineInterfaceVersion)) {
    if (!hge) return;
    // Only the files there: most numbers have no sound, and the engine would
    // log each one. A missing one is tried (and so reported) when played.
    char name[64];
    for (int n = 1; n <= effectCount; ++n) {
        formatText64(name, effectPattern, n);
        if (fileThere(name)) loadSlot(effects[n], effectTried[n], effectPattern, n);
    }
    for (int n = 1; n <= clipCount; ++n) {
        formatText64(name, clipPattern, n);
        if (fileThere(name)) loadSlot(clips[n], clipTried[n], clipPattern, n);
    }
}

hEffect sfxBank::loadSlot(hEffect& slot, bool& tried, const char* pattern, int n) {
    if (!tried && hge) {
        // Set before loading, so a file that fails is not tried again at each play; the slot then
        // stays 0.
        tried = true;
        char name[64];
        formatText64(name, pattern, n);
        slot = hge->Effect_Load(name, 0);
    }
    return slot;
}

// Effects are freed through the engine interface, so it is released last.
sfxBank::~sfxBank() {
    if (!hge) return;
    for (hEffect e : effects)
        if (e) hge->Effect_Free(e);
    for (hEffect e : clips)
        if (e) hge->Effect_Free(e);
    if (onDemandEffect) hge->Effect_Free(onDemandEffect);
    freeNamed();
    hge->Release();
}

hChannel sfxBank::play(int n, bool loop, int volume) {
    if (!hge) return 0;
    if (n >= 1 && n <= effectCount) {
        if (!loadSlot(effects[n], effectTried[n], effectPattern, n)) return 0;
        // The slot remembers the latest channel, so starting the same effect again loses hold of
        // the earlier one.
        channels[n] = hge->Effect_PlayEx(effects[n], volume, 0, 1.0f, loop);
        return channels[n];
    }
    if (n <= effectCount) return 0;
    // Numbers above effectCount share this slot: playing another one frees the previous effect
    // first, even if the new file then fails to load.
    if (onDemandEffect) hge->Effect_Free(onDemandEffect);
    onDemandChannel = 0;
    char name[64];
    formatText64(name, effectPattern, n);
    onDemandEffect = hge->Effect_Load(name, 0);
    if (!onDemandEffect) return 0;
    onDemandChannel = hge->Effect_PlayEx(onDemandEffect, volume, 0, 1.0f, loop);
    return onDemandChannel;
}

hChannel sfxBank::playIfIdle(int n, bool loop, int volume) {
    // Voice clips and the named sound do not count as busy.
    if (anyUiSoundPlaying()) return 0;
    if (onDemandChannel && hge->Channel_IsPlaying(onDemandChannel)) return 0;
    return play(n, loop, volume);
}

bool sfxBank::isPlaying(int n) {
    const hChannel c = effectChannel(n);
    return hge && c && hge->Channel_IsPlaying(c);
}

bool sfxBank::anyUiSoundPlaying() {
    for (int n = 1; n <= effectCount; ++n)
        if (isPlaying(n)) return true;
    return false;
}

void sfxBank::stopEffect(int n) {
    if (isPlaying(n)) hge->Channel_Stop(channels[n]);
}

void sfxBank::setEffectVolume(int n, int volume) {
    const hChannel c = effectChannel(n);
    if (hge && c) hge->Channel_SetVolume(c, volume);
}

void sfxBank::stopOnDemand() {
    if (hge && onDemandChannel) hge->Channel_Stop(onDemandChannel);
}

bool sfxBank::playVoice(int n, bool stopFirst) {
    if (!hge) return false;
    // Happens before the range check, so playVoice(0, true) stops the current clip and returns
    // false.
    if (stopFirst && isVoicePlaying()) hge->Channel_Stop(commentaryChannel);
    if (n < 1 || n > clipCount) return false;
    const hEffect c = loadSlot(clips[n], clipTried[n], clipPattern, n);
    if (!c) return false;
    commentaryChannel = hge->Effect_Play(c);
    // Effect_Play takes no volume, so the stored one is applied once the channel exists.
    hge->Channel_SetVolume(commentaryChannel, commentaryVolume);
    return true;
}

bool sfxBank::isVoicePlaying() {
    return hge && commentaryChannel && hge->Channel_IsPlaying(commentaryChannel);
}

void sfxBank::stopVoice() {
    if (hge && commentaryChannel) hge->Channel_Stop(commentaryChannel);
}

void sfxBank::setVoiceVolume(int volume) {
    // Stored even without an engine or a playing clip, for the next playVoice.
    commentaryVolume = volume;
    if (!hge) return;
    if (namedChannel) hge->Channel_SetVolume(namedChannel, volume);
    if (commentaryChannel) hge->Channel_SetVolume(commentaryChannel, volume);
}

bool sfxBank::loadNamed(const char* file) {
    // An empty name returns before freeNamed, so the sound loaded earlier stays; a failed load
    // leaves none.
    if (!hge || file == nullptr || *file == '\0') return false;
    freeNamed();
    namedEffect = hge->Effect_Load(file, 0);
    return namedEffect != 0;
}

bool sfxBank::playNamed() {
    if (!hge || !namedEffect) return false;
    namedChannel = hge->Effect_Play(namedEffect);
    // Starts at a fixed 70, whatever the stored voice volume; a later setVoiceVolume call changes
    // it.
    hge->Channel_SetVolume(namedChannel, 70);
    return true;
}

void sfxBank::freeNamed() {
    if (!hge) return;
    // The channel is stopped before its effect is freed. Clearing both handles makes a second call
    // harmless.
    if (namedChannel) hge->Channel_Stop(namedChannel);
    namedChannel = 0;
    if (namedEffect) hge->Effect_Free(namedEffect);
    namedEffect = 0;
}
