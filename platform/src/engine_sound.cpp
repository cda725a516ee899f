// Sound effects on mixing channels. A channel handle names one play of an
// effect; it is never handed out again, so a caller that kept it can ask
// about it or stop it later without touching a newer play.

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine_core.h"
#include "util/host_path.h"

namespace {

// Plays sound effects through SDL_mixer and lets a caller control one particular play afterwards.
// Loaded chunks live in the effects map until they are freed or the sound closes. Starting a play
// picks a free mixing channel and records the new handle twice: channelOwner maps channel to
// handle, and channelIndex maps handle to channel. Later volume, stop and query calls go through
// liveChannel, which acts only when both records agree and the channel is still sounding.
// openSound has to succeed before effects can be loaded.
constexpr int initialChannels = 32;

int mixerVolume(int volume) {
    // The percentage is clamped first, then scaled to the mixer's range of 0 to 128: 50 gives 50 *
    // 128 / 100 = 64, and 150 counts as 100 and gives 128.
    return std::clamp(volume, 0, 100) * MIX_MAX_VOLUME / 100;
}

}  // namespace

// Failure is logged and leaves soundOpen false, so the engine can run silent and Effect_Load
// returns 0. If the mixer can't open, the audio subsystem started just before is given back.
void engineCore::openSound() {
    soundOpen = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log((std::string("Sound is off: ") + SDL_GetError()).c_str());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log((std::string("Sound is off: ") + Mix_GetError()).c_str());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(initialChannels);
    channelOwner.assign(initialChannels, 0);
    channelIndex.clear();
    soundOpen = true;
}

void engineCore::closeSound() {
    if (!soundOpen) {
        effects.clear();
        return;
    }
    // Playback stops before the chunks are freed, and the chunks go before the mixer that made
    // them is closed.
    Mix_HaltChannel(-1);
    for (auto& [handle, record] : effects) Mix_FreeChunk(record.chunk);
    effects.clear();
    channelOwner.clear();
    channelIndex.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    soundOpen = false;
}

// With size 0, file is a path; otherwise it points to size bytes of sound data in memory. Returns
// 0 on failure, a value nextHandle does not start from.
hEffect hgeEngine::Effect_Load(const char* file, std::uint32_t size) {
    engineCore& c = *impl;
    if (!c.soundOpen || file == nullptr) return 0;
    Mix_Chunk* chunk = size == 0
                           ? Mix_LoadWAV(hostPath(file).c_str())
                           : Mix_LoadWAV_RW(SDL_RWFromConstMem(file, static_cast<int>(size)), 1);
    if (chunk == nullptr) {
        c.setError(std::string("Can't load sound: ") + (size == 0 ? hostPath(file) : "(memory)") +
                   ": " + Mix_GetError());
        return 0;
    }
    hEffect handle = nextHandle();
    c.effects.emplace(handle, effectRecord{chunk});
    return handle;
}

void hgeEngine::Effect_Free(hEffect effect) {
    engineCore& c = *impl;
    auto it = c.effects.find(effect);
    if (it == c.effects.end()) return;
    for (int i = 0; i < static_cast<int>(c.channelOwner.size()); ++i) {
        // Mix_GetChunk still reports the last chunk after a sound has ended, so Mix_Playing is
        // needed to pick out channels really using it.
        if (Mix_GetChunk(i) == it->second.chunk && Mix_Playing(i)) Mix_HaltChannel(i);
    }
    Mix_FreeChunk(it->second.chunk);
    c.effects.erase(it);
}

hChannel hgeEngine::Effect_Play(hEffect effect) {
    return Effect_PlayEx(effect, 100, 0, 1.0f, false);
}

hChannel hgeEngine::Effect_PlayEx(hEffect effect, int volume, int pan, float, bool loop) {
    engineCore& c = *impl;
    auto it = c.effects.find(effect);
    if (it == c.effects.end()) return 0;
    int index = Mix_GroupAvailable(-1);
    if (index < 0) {
        // Every channel is busy: make room rather than cut a sound off.
        int count = static_cast<int>(c.channelOwner.size()) * 2;
        Mix_AllocateChannels(count);
        // The owner table is indexed by channel number, so it must grow along with the mixer, for
        // example from 32 to 64. Owner 0 marks a channel that has had no play yet.
        c.channelOwner.resize(static_cast<std::size_t>(count), 0);
        index = Mix_GroupAvailable(-1);
        if (index < 0) return 0;
    }
    Mix_Volume(index, mixerVolume(volume));
    int p = std::clamp(pan, -100, 100);
    // Panning only lowers the far side: pan -50 gives left 255 and right 255 * 50 / 100 = 127,
    // while pan 0 leaves both at 255.
    Uint8 left = static_cast<Uint8>(p > 0 ? 255 * (100 - p) / 100 : 255);
    Uint8 right = static_cast<Uint8>(p < 0 ? 255 * (100 + p) / 100 : 255);
    Mix_SetPanning(index, left, right);
    if (Mix_PlayChannel(index, it->second.chunk, loop ? -1 : 0) < 0) return 0;
    // The channel's earlier play has ended, so its handle is dropped from channelIndex before the
    // new one takes over. This happens only after the mixer accepted the play.
    hChannel previous = c.channelOwner[static_cast<std::size_t>(index)];
    if (previous != 0) c.channelIndex.erase(previous);
    hChannel handle = nextHandle();
    c.channelOwner[static_cast<std::size_t>(index)] = handle;
    c.channelIndex[handle] = index;
    return handle;
}

namespace {

// The mixing channel still playing the given play, or -1.
int liveChannel(engineCore& c, hChannel channel) {
    // A sound that ends by itself leaves its entries behind until the channel is reused, so
    // finding the handle is not enough.
    auto it = c.channelIndex.find(channel);
    if (it == c.channelIndex.end()) return -1;
    int index = it->second;
    if (c.channelOwner[static_cast<std::size_t>(index)] != channel || !Mix_Playing(index))
        return -1;
    return index;
}

}  // namespace

void hgeEngine::Channel_SetVolume(hChannel channel, int volume) {
    int index = liveChannel(*impl, channel);
    if (index >= 0) Mix_Volume(index, mixerVolume(volume));
}

void hgeEngine::Channel_Stop(hChannel channel) {
    int index = liveChannel(*impl, channel);
    if (index >= 0) Mix_HaltChannel(index);
}

bool hgeEngine::Channel_IsPlaying(hChannel channel) {
    return liveChannel(*impl, channel) >= 0;
}

int channelVolume(hgeEngine* engine, hChannel channel) {
    if (engine == nullptr) return -1;
    const int index = liveChannel(engine->core(), channel);
    if (index < 0) return -1;
    // Passing -1 reads the volume without changing it. Adding half the divisor rounds to nearest,
    // so a volume set as 33 is stored as 42 and comes back as 4264 / 128 = 33, not 32.
    return (Mix_Volume(index, -1) * 100 + MIX_MAX_VOLUME / 2) / MIX_MAX_VOLUME;
}
