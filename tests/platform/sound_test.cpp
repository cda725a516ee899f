// Sound effects and channels with the dummy audio driver.

#include <chrono>
#include <thread>

#include "engine_fixture.h"

namespace {

// Waits in real time (the audio runs on its own clock) until the channel
// stops, at most the given milliseconds.
bool stopsWithin(hgeEngine* engine, hChannel channel, int milliseconds) {
    // The steady clock is not moved by changes to the system time, so the limit holds. The channel
    // is asked before each sleep, so one that has already stopped returns true without waiting.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        if (!engine->Channel_IsPlaying(channel)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

}  // namespace

TEST_F(engineTest, PlayStopAndNewChannels) {
    // A long sound, compared with the 30 used for the short effect below, so it cannot run out by
    // itself while the checks expect it to play.
    writeWav(scratch.file("1.wav"), 2000);
    hEffect effect = engine->Effect_Load(scratch.file("1.wav").c_str());
    // Zero is the handle for failure, for effects and channels alike.
    ASSERT_NE(effect, 0u) << engine->System_GetErrorMessage();

    hChannel first = engine->Effect_PlayEx(effect, 100, 0, 1.0f, false);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(engine->Channel_IsPlaying(first));
    // Changing the volume must not end the playback.
    engine->Channel_SetVolume(first, 70);
    EXPECT_TRUE(engine->Channel_IsPlaying(first));
    engine->Channel_Stop(first);
    EXPECT_FALSE(engine->Channel_IsPlaying(first));

    // The next play may use the same mixing channel but never the same
    // handle: the old one stays stopped and stopping it touches nothing.
    hChannel second = engine->Effect_Play(effect);
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);
    EXPECT_TRUE(engine->Channel_IsPlaying(second));
    EXPECT_FALSE(engine->Channel_IsPlaying(first));
    engine->Channel_Stop(first);
    EXPECT_TRUE(engine->Channel_IsPlaying(second));

    // Handles that never were answer quietly.
    EXPECT_FALSE(engine->Channel_IsPlaying(0));
    // An offset of 100 gives a handle that was not handed out in this test; both calls must simply
    // return.
    engine->Channel_Stop(second + 100);
    engine->Channel_SetVolume(second + 100, 5);
    EXPECT_EQ(engine->Effect_Play(effect + 100), 0u);
}

TEST_F(engineTest, ShortEffectEndsOnItsOwnAndLoopsKeepGoing) {
    writeWav(scratch.file("short.wav"), 30);
    hEffect effect = engine->Effect_Load(scratch.file("short.wav").c_str());
    ASSERT_NE(effect, 0u);
    // The same effect plays twice at once, on opposite sides, once through and looped.
    hChannel once = engine->Effect_PlayEx(effect, 50, -100, 1.0f, false);
    hChannel looping = engine->Effect_PlayEx(effect, 50, 100, 1.0f, true);
    // The limit is generous because a slow machine may start the audio late; the wait ends as soon
    // as the channel stops.
    EXPECT_TRUE(stopsWithin(engine, once, 3000));
    // By now the sound has run out once, so the second channel can only be playing because it
    // loops.
    EXPECT_TRUE(engine->Channel_IsPlaying(looping));
    engine->Channel_Stop(looping);
    EXPECT_FALSE(engine->Channel_IsPlaying(looping));
}

TEST_F(engineTest, FreeingAPlayingEffectStopsIt) {
    writeWav(scratch.file("long.wav"), 2000);
    writeWav(scratch.file("other.wav"), 2000);
    hEffect effect = engine->Effect_Load(scratch.file("long.wav").c_str());
    hEffect other = engine->Effect_Load(scratch.file("other.wav").c_str());
    // Two channels of the effect to be freed, one of them looping, and one of another effect that
    // must survive.
    hChannel a = engine->Effect_Play(effect);
    hChannel b = engine->Effect_PlayEx(effect, 100, 0, 1.0f, true);
    hChannel c = engine->Effect_Play(other);
    engine->Effect_Free(effect);
    EXPECT_FALSE(engine->Channel_IsPlaying(a));
    EXPECT_FALSE(engine->Channel_IsPlaying(b));
    EXPECT_TRUE(engine->Channel_IsPlaying(c));
    // The freed handle no longer plays, and freeing it again below must do no harm.
    EXPECT_EQ(engine->Effect_Play(effect), 0u);
    engine->Effect_Free(effect);
}

TEST_F(engineTest, ManyPlaysAtOnceAllGetChannels) {
    writeWav(scratch.file("1.wav"), 2000);
    hEffect effect = engine->Effect_Load(scratch.file("1.wav").c_str());
    std::vector<hChannel> channels;
    // Eighty overlapping plays of one effect. They are checked only after the last has started, so
    // a later play that took over an earlier one's channel would be noticed.
    for (int i = 0; i < 80; ++i) channels.push_back(engine->Effect_Play(effect));
    for (hChannel channel : channels) EXPECT_TRUE(engine->Channel_IsPlaying(channel));
}

TEST_F(engineTest, MissingOrBadSoundDoesNotLoad) {
    EXPECT_EQ(engine->Effect_Load(scratch.file("absent.wav").c_str()), 0u);
    // Starts like a WAV file but has no usable content, so loading has to fail on the data and not
    // on a missing file.
    testing_support::writeFile(scratch.file("bad.wav"), "RIFF nonsense");
    EXPECT_EQ(engine->Effect_Load(scratch.file("bad.wav").c_str()), 0u);
    EXPECT_EQ(engine->Effect_Load(nullptr), 0u);
}
