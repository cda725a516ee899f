/*
 * Plays effects, voice clips, a named sound and on-demand sounds through the gui manager and
 * checks the outcome on the sound engine's channels. SetUp writes small wave files and starts the
 * manager, then keeps a pointer to its sfxBank; tests act through gui and look at channel handles
 * and volumes through bank and engine. The manager starts muted, so a test that wants to hear
 * effects has to call setMuted(false) first. A channel handle of 0 stands for nothing playing.
 */
#include "gui_core_fixture.h"

namespace {

// Effects are looked up as sfx/N.wav and voice clips as sfx/c/N.wav, so the same number can name
// two sounds. Numbers left out here serve as the missing files.
class soundsTest : public guiCoreTest {
  protected:
    void SetUp() override {
        guiCoreTest::SetUp();
        for (int n : {1, 4, 8, 9}) writeTinyWav(file("sfx/" + std::to_string(n) + ".wav"), 2000);
        for (int n : {1, 2}) writeTinyWav(file("sfx/c/" + std::to_string(n) + ".wav"), 2000);
        writeTinyWav(file("sfx/30.wav"), 2000);
        writeTinyWav(file("music.wav"), 2000);
        startManager();
        // Borrowed from the manager, so it can be fetched only after startManager.
        bank = gui->sounds();
    }
    // The engine log's lines naming the file.
    int logLines(const std::string& name) {
        const std::string log = testing_support::readFile(file("engine.log"));
        int lines = 0;
        // The search resumes one character past each hit and counts occurrences, so a line holding
        // the name twice would add two. It also works for any other text, such as an error phrase.
        for (std::size_t at = log.find(name); at != std::string::npos; at = log.find(name, at + 1))
            ++lines;
        return lines;
    }
    sfxBank* bank = nullptr;
};

TEST_F(soundsTest, mutedEffectsAreSilentWhileClipsAndMusicPlay) {
    ASSERT_TRUE(gui->muted());  // silent until a screen applies the option
    gui->playSound(1, false);
    gui->playSoundIfIdle(4, false);
    gui->playSoundEx(30, false);
    EXPECT_FALSE(bank->anyUiSoundPlaying());
    // The on-demand path must be muted too, though number 30 does not go through the numbered
    // effect channels.
    EXPECT_EQ(bank->onDemandChannelHandle(), 0u);
    EXPECT_TRUE(bank->playVoice(1, false));
    EXPECT_TRUE(bank->isVoicePlaying());
    EXPECT_TRUE(gui->loadNamedSound("music.wav"));
    EXPECT_TRUE(gui->playNamedSound());
    EXPECT_TRUE(engine->Channel_IsPlaying(bank->namedChannelHandle()));
    // Clips and the named sound start at volume 70, while an effect played with playSound below
    // gets 100.
    EXPECT_EQ(channelVolume(engine, bank->namedChannelHandle()), 70);
    EXPECT_EQ(channelVolume(engine, bank->voiceChannel()), 70);
    gui->setMuted(false);
    gui->playSound(1, false);
    EXPECT_TRUE(bank->isPlaying(1));
    EXPECT_EQ(channelVolume(engine, bank->effectChannel(1)), 100);
}

// Without stopFirst the older clip plays on in its own channel and voiceChannel() moves to the
// newer one.
TEST_F(soundsTest, stopFirstCutsTheClipElseItPlaysOn) {
    ASSERT_TRUE(bank->playVoice(1, false));
    const hChannel first = bank->voiceChannel();
    ASSERT_TRUE(bank->playVoice(2, false));
    EXPECT_TRUE(engine->Channel_IsPlaying(first));
    const hChannel second = bank->voiceChannel();
    ASSERT_TRUE(bank->playVoice(1, true));
    EXPECT_FALSE(engine->Channel_IsPlaying(second));
    // The running clip is stopped before the new one is looked up, so a request that fails still
    // ends in silence.
    EXPECT_FALSE(bank->playVoice(3, true));  // not loaded
    EXPECT_FALSE(bank->isVoicePlaying());    // cut first all the same
}

TEST_F(soundsTest, numbersAbove22AreLoadedAfreshEachPlay) {
    gui->setMuted(false);
    gui->playSoundEx(30, false);
    const hChannel first = bank->onDemandChannelHandle();
    ASSERT_TRUE(engine->Channel_IsPlaying(first));
    // Loading again frees the previous effect, and with it the channel that was playing it;
    // handles kept from an earlier play go dead.
    gui->playSoundEx(30, false);
    EXPECT_FALSE(engine->Channel_IsPlaying(first));  // its effect was freed
    EXPECT_TRUE(engine->Channel_IsPlaying(bank->onDemandChannelHandle()));
    gui->playSoundEx(31, false);  // no such file
    EXPECT_EQ(bank->onDemandChannelHandle(), 0u);
}

// Two rules are tested: numbers up to 8 play at volume 20 and 9 at 100, and nothing starts while
// another effect or the on-demand channel is sounding.
TEST_F(soundsTest, playIfIdleIsSoftUpToEightAndWaitsForSilence) {
    gui->setMuted(false);
    gui->playSoundIfIdle(8, false);
    EXPECT_EQ(channelVolume(engine, bank->effectChannel(8)), 20);
    gui->playSoundIfIdle(9, false);  // 8 still plays
    EXPECT_FALSE(bank->isPlaying(9));
    gui->stopSound(8);
    gui->playSoundIfIdle(9, false);
    EXPECT_EQ(channelVolume(engine, bank->effectChannel(9)), 100);
    gui->stopSound(9);
    gui->playSoundEx(30, false);
    // The bank's own call takes the volume from its caller and returns the new channel, or 0 when
    // it declined.
    EXPECT_EQ(bank->playIfIdle(1, false, 100), 0u);  // the on-demand channel plays
    gui->playSoundIfIdle(1, false);
    EXPECT_FALSE(bank->isPlaying(1));
    gui->stopOnDemandSound();
    EXPECT_NE(bank->playIfIdle(1, false, 100), 0u);
}

TEST_F(soundsTest, aNamedSoundThatDoesNotLoadAnswersFalse) {
    EXPECT_FALSE(gui->loadNamedSound(""));
    EXPECT_FALSE(gui->loadNamedSound(nullptr));
    EXPECT_FALSE(gui->loadNamedSound("no_such.wav"));
    // After three failed loads there is nothing to play, so playing must report failure too.
    EXPECT_FALSE(gui->playNamedSound());
    // The volume is set before the clip starts and has to be applied to the clip played
    // afterwards.
    gui->setVoiceVolume(40);
    EXPECT_EQ(bank->voiceVolume(), 40);
    ASSERT_TRUE(bank->playVoice(1, false));
    EXPECT_EQ(channelVolume(engine, bank->voiceChannel()), 40);
}

// A timed message brings sound 4 with it. The same call is made muted and unmuted, so the flag is
// the one thing that decides.
TEST_F(soundsTest, theToolkitsOwnSoundsObeyTheSoundOffFlag) {
    showScreen(13, [this] { gui->showTimedMessage("Hello", 2, 0, 0); });
    runFrames(3);
    EXPECT_FALSE(bank->isPlaying(4));
    gui->setMuted(false);
    gui->showTimedMessage("Hello again", 2, 0, 0);
    EXPECT_TRUE(bank->isPlaying(4));
}

// Most numbers have no file: only a number played is tried, and reported
// once.
TEST_F(soundsTest, aMissingSoundIsReportedOnlyWhenPlayedAndOnce) {
    EXPECT_EQ(logLines("Can't load sound"), 0) << testing_support::readFile(file("engine.log"));
    gui->setMuted(false);
    // The second round repeats the same failing plays; the counts must stay at 1, giving 2 reports
    // in total, one for the clip and one for the effect.
    for (int round = 1; round <= 2; ++round) {
        EXPECT_FALSE(bank->playVoice(3, false));
        gui->playSound(5, false);
        EXPECT_FALSE(bank->isPlaying(5));
        EXPECT_EQ(logLines("sfx/c/3.wav"), 1) << round;
        EXPECT_EQ(logLines("sfx/5.wav"), 1) << round;
    }
    EXPECT_EQ(logLines("Can't load sound"), 2);
    // Failed numbers must not disturb the ones that have files.
    EXPECT_TRUE(bank->playVoice(2, false));
    gui->playSound(4, false);
    EXPECT_TRUE(bank->isPlaying(4));
}

}  // namespace
