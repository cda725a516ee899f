// The effects and commentary clips the build made: every file loads through
// the engine, loops join without a seam, the hooves drum at a gallop, each
// effect sounds like its thing by where its energy lies, loudness and
// silence are as set, and the tools make the same bytes every time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "effects.h"
#include "platform/engine.h"
#include "sound_kit.h"
#include "test_support/scratch.h"

namespace {

const std::string sfx = VELMORA_SFX_DIR;

// The clips of lines.txt, with a delivery ("" for all).
std::vector<int> clipNumbers(const std::string& delivery = "") {
    // The numbers come back in file order, and a file that can't be opened gives an empty list.
    std::ifstream in(VELMORA_LINES);
    std::vector<int> numbers;
    std::string line;
    // A clip's line starts with its number, at which atoi stops; lines that start otherwise are
    // passed over. The delivery is matched with its bars, so it can't match part of a longer
    // field.
    while (std::getline(in, line))
        if (!line.empty() && line[0] >= '0' && line[0] <= '9' &&
            (delivery.empty() || line.find("|" + delivery + "|") != std::string::npos))
            numbers.push_back(std::atoi(line.c_str()));
    return numbers;
}

// The median pitch of a clip's voiced 40 ms frames, by autocorrelation.
double medianPitch(const soundBuffer& s) {
    const std::size_t frame = soundRate / 25;
    std::vector<double> pitches;
    // Twelve pitches are enough for a steady median, so long clips are not read to the end.
    for (std::size_t at = 0; at + frame < s.size() && pitches.size() < 12; at += frame) {
        // Frames this quiet are taken as pauses or unvoiced sound and would only add random
        // pitches.
        if (rmsOf(s, at, frame) < 0.03) continue;
        double best = 0;
        std::size_t bestLag = 0;
        // The lags span 1/400 s to 1/70 s, so pitches from about 70 to 400 Hz can be found. The
        // longest lag, about 14 ms, still leaves some 25 ms of the frame to compare.
        for (std::size_t lag = soundRate / 400; lag <= soundRate / 70; ++lag) {
            double c = 0, e = 0;
            // Stopping a lag short of the frame's end keeps i + lag inside the frame, and so
            // inside the buffer.
            for (std::size_t i = at; i < at + frame - lag; ++i)
                c += s[i] * s[i + lag], e += s[i + lag] * s[i + lag];
            // Longer lags sum fewer samples, so the sum is scaled by the energy of the delayed
            // part. The result ranks lags within one frame and is not confined to -1..1.
            double r = e > 0 ? c / std::sqrt(e) : 0;
            if (r > best) best = r, bestLag = lag;
        }
        // The lag stays 0 when no correlation was positive; such a frame yields no pitch, and the
        // division by zero is avoided.
        if (bestLag) pitches.push_back(static_cast<double>(soundRate) / bestLag);
    }
    // A result of 0 means that no frame gave a pitch, so callers must not take it for a real
    // frequency.
    if (pitches.empty()) return 0;
    std::sort(pitches.begin(), pitches.end());
    return pitches[pitches.size() / 2];
}

std::string effectPath(int n) {
    return sfx + "/" + std::to_string(n) + ".wav";
}
std::string clipPath(int n) {
    return sfx + "/c/" + std::to_string(n) + ".wav";
}

// A failed check is recorded but does not stop the caller, which carries on with whatever the
// buffer holds.
soundBuffer load(const std::string& path) {
    soundBuffer s;
    int rate = 0;
    EXPECT_TRUE(readWav(path, s, &rate)) << path << " is no mono 16-bit WAV";
    EXPECT_EQ(rate, soundRate) << path;
    return s;
}

std::string bytesOf(const std::string& path) {
    return testing_support::readFile(path);
}

// One sample is one moment in time here, because the files are mono.
double seconds(const soundBuffer& s) {
    return static_cast<double>(s.size()) / soundRate;
}

// Share of the energy that a filter lets through.
double bandShare(const soundBuffer& s, biquad low, biquad high) {
    // The two filters run one after the other on a copy, so s still gives the full energy to
    // compare with. Any pair will do: the click test passes a band-pass and a high-pass. A silent
    // buffer gives 0 instead of a division by zero.
    soundBuffer band = s;
    filterOnce(band, low);
    filterOnce(band, high);
    double all = 0, part = 0;
    for (std::size_t i = 0; i < s.size(); ++i) all += s[i] * s[i], part += band[i] * band[i];
    return all > 0 ? part / all : 0;
}

TEST(SoundFiles, ThereIsAClipForEveryNumberTheCommentaryRulesPlay) {
    // Runner numbers; the gap, fence, favourite, winner and distance bands;
    // 66 is never started, 222 and 550 are codes, not clips.
    std::vector<int> rules;
    // Both ends are included, so band(70, 87) adds 18 numbers.
    auto band = [&](int from, int to) {
        for (int n = from; n <= to; ++n) rules.push_back(n);
    };
    band(1, 30);
    for (int n : {50, 51, 56, 61, 62, 64, 65, 69}) rules.push_back(n);
    band(70, 87);
    band(90, 92);
    for (int n :
         {99, 100, 101, 105, 106, 107, 120, 121, 122, 124, 126, 127, 129, 130, 131, 132, 135})
        rules.push_back(n);
    band(140, 145);
    band(150, 152);
    band(160, 163);
    band(170, 172);
    band(180, 184);
    for (int n : {187, 188, 200, 240, 241, 242, 250, 251, 260, 261, 262, 270, 271, 280, 281, 285})
        rules.push_back(n);
    band(300, 305);
    band(307, 310);
    band(320, 325);
    band(340, 342);
    band(345, 347);
    band(350, 354);
    for (int n : {370, 371, 380, 381, 499, 504, 505, 506, 507, 509, 514, 515, 516, 517})
        rules.push_back(n);
    // Only the file's numbers are sorted, so the rules above must be written in ascending order.
    // Comparing whole vectors catches a missing, an extra and a repeated clip alike.
    std::vector<int> lines = clipNumbers();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(rules.size(), 154u);
    EXPECT_EQ(lines, rules);
}

TEST(SoundFiles, EveryEffectAndClipLoadsThroughTheEngine) {
    // The last argument 0 keeps a driver already set in the environment. SDL reads these variables
    // when it starts up, so they must be set before the engine is initiated.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing_support::scratchFolder scratch;
    hgeEngine* engine = hgeCreate(engineInterfaceVersion);
    ASSERT_NE(engine, nullptr);
    engine->System_SetStateString(HGE_LOGFILE, scratch.file("engine.log").c_str());
    engine->System_SetStateBool(HGE_WINDOWED, true);
    ASSERT_TRUE(engine->System_Initiate()) << engine->System_GetErrorMessage();
    std::vector<std::string> paths;
    for (const auto& e : effectList()) paths.push_back(effectPath(e.number));
    for (int n : clipNumbers()) paths.push_back(clipPath(n));
    // Guards against a shortened list, with which the loop below would pass after testing too
    // little.
    EXPECT_EQ(paths.size(), 17u + 154u);
    for (const auto& p : paths) {
        hEffect effect = engine->Effect_Load(p.c_str());
        // A handle of 0 means the load failed. EXPECT lets the loop go on, so one run reports all
        // the bad files.
        EXPECT_NE(effect, 0u) << p << ": " << engine->System_GetErrorMessage();
        engine->Effect_Free(effect);
    }
    engine->System_Shutdown();
    engine->Release();
}

TEST(SoundFiles, LoopsRunOnAcrossTheSeam) {
    for (int n : {9, 10, 11}) {
        const soundBuffer s = load(effectPath(n));
        ASSERT_GT(s.size(), static_cast<std::size_t>(soundRate)) << n;
        // Played twice over, the join must not stand out: neither a step
        // in the waveform nor a change of level.
        soundBuffer twice = s;
        // The seam now lies at index s.size(), with real samples on both sides for the level
        // windows.
        twice.insert(twice.end(), s.begin(), s.end());
        std::vector<double> steps;
        for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
        std::sort(steps.begin(), steps.end());
        const double seam = std::fabs(s.front() - s.back());
        // The jump from last sample to first may be no larger than the 99.9th percentile of the
        // steps inside the loop. With 100000 steps that is entry 99900 of the sorted list, so a
        // few extreme steps can't hide a bad join.
        EXPECT_LE(seam, steps[steps.size() * 999 / 1000]) << n << ": a step at the seam";
        const std::size_t window = soundRate / 20;
        const double before = rmsOf(twice, s.size() - window, window);
        const double after = rmsOf(twice, s.size(), window);
        const double whole = rmsOf(s, 0, s.size());
        // The 50 ms on each side of the seam must stay within 6 dB of the whole loop's level,
        // which is about half to double its amplitude.
        EXPECT_LT(std::fabs(20 * std::log10(before / whole)), 6.0) << n;
        EXPECT_LT(std::fabs(20 * std::log10(after / whole)), 6.0) << n;
        EXPECT_LT(leadingSilence(s), 0.006) << n << ": a loop never falls silent at its ends";
        EXPECT_LT(trailingSilence(s), 0.006) << n;
    }
}

TEST(SoundFiles, TheFieldDrumsAtAGallopsStrideRate) {
    const soundBuffer s = load(effectPath(9));
    // The hooves' low thuds, as an envelope in 5 ms steps, wrapped round the loop.
    soundBuffer low = s;
    filterLoop(low, biquad::lowPass(300));
    const std::size_t step = soundRate / 200;
    std::vector<double> env;
    for (std::size_t at = 0; at + step <= low.size(); at += step)
        env.push_back(rmsOf(low, at, step));
    double mean = 0;
    for (double v : env) mean += v / env.size();
    // Without taking off the mean, the constant level would correlate at every lag and drown the
    // rhythm.
    for (double& v : env) v -= mean;
    auto correlation = [&](std::size_t lag) {
        double sum = 0;
        // The index wraps round the loop, so each lag sums the same number of products and the
        // results can be compared directly.
        for (std::size_t i = 0; i < env.size(); ++i) sum += env[i] * env[(i + lag) % env.size()];
        return sum;
    };
    std::size_t best = 0;
    for (std::size_t lag = 60; lag <= 120; ++lag)  // 0.3 .. 0.6 s
        if (best == 0 || correlation(lag) > correlation(best)) best = lag;
    // A lag counts 5 ms steps, so the tolerance of 0.015 s is three steps.
    EXPECT_NEAR(best * 0.005, 1.0 / gallopStridesPerSecond, 0.015) << "one stride";
    EXPECT_GT(correlation(best), 0.3 * correlation(0)) << "the stride, not a steady rumble";
    // A loop cut in mid-stride would make the rhythm stumble at each repeat, so length times
    // stride rate must be close to a whole number.
    EXPECT_NEAR(seconds(s) * gallopStridesPerSecond,
                std::round(seconds(s) * gallopStridesPerSecond), 0.01)
        << "whole strides in the loop";
}

TEST(SoundFiles, EachEffectSoundsLikeItsThing) {
    for (int n : {1, 2, 3, 4, 6, 8}) {
        const soundBuffer s = load(effectPath(n));
        EXPECT_LT(seconds(s), 0.080) << n << ": a click is short";
        // No bare beep: no narrow band holds most of a click.
        for (double hz : {500.0, 800.0, 1200.0, 1800.0, 2500.0, 3300.0, 4500.0})
            EXPECT_LT(bandShare(s, biquad::bandPass(hz, 8), biquad::highPass(20)), 0.6)
                << n << " at " << hz;
    }
    // The limits are in hertz, and least is the smallest share of the energy that must lie between
    // them.
    struct band {
        int effect;
        const char* thing;
        double from, to, least;
    } bands[] = {
        {9, "hooves thud low", 0, 400, 0.5},
        {11, "a crowd talks in the voice band", 150, 3500, 0.6},
        {13, "a roar in the voice band", 150, 3500, 0.6},
        {10, "rain hisses high", 1500, 20000, 0.4},
        {17, "a bell rings above the thud", 400, 8000, 0.8},
    };
    for (const auto& b : bands) {
        const soundBuffer s = load(effectPath(b.effect));
        // The hooves' lower limit of 0 is raised to 10 Hz, so the high-pass gets a positive
        // cut-off.
        const double share = bandShare(s, biquad::lowPass(b.to > 0 ? b.to : 20000),
                                       biquad::highPass(std::max(b.from, 10.0)));
        EXPECT_GT(share, b.least) << b.thing;
    }
    for (int n = 18; n <= 22; ++n) {
        const soundBuffer s = load(effectPath(n));
        EXPECT_GT(bandShare(s, biquad::lowPass(250), biquad::highPass(10)), 0.3)
            << n << ": a fall lands with a thud";
        EXPECT_LT(seconds(s), 2.5) << n;
    }
    // A struck bell rings on and dies away.
    const soundBuffer bell = load(effectPath(17));
    // Compares 100 ms starting one second in with 100 ms near the end, leaving out the last 100
    // ms. A factor of 4 is a fall of about 12 dB.
    EXPECT_GT(rmsOf(bell, soundRate, soundRate / 10),
              4 * rmsOf(bell, bell.size() - soundRate / 5, soundRate / 10));
}

TEST(SoundFiles, LoudnessAndSilenceAreAsSet) {
    for (const auto& e : effectList()) {
        const soundBuffer s = load(effectPath(e.number));
        // Race sounds are matched by loudness and interface sounds by peak level, so the two
        // groups need different measures.
        if (e.race) {
            EXPECT_NEAR(loudnessOf(s), raceLoudness, 1.0) << e.number;
        } else {
            // peakOf is linear, so it is turned into decibels here; the limit of 0.9 below is
            // about -0.9 dB.
            EXPECT_NEAR(20 * std::log10(peakOf(s)), interfacePeak, 0.1) << e.number;
        }
        EXPECT_LE(peakOf(s), 0.9) << e.number << ": nothing clips";
    }
    for (int n : clipNumbers()) {
        const soundBuffer s = load(clipPath(n));
        EXPECT_NEAR(loudnessOf(s), -16.0, 1.0) << "clip " << n;
        // The silence is in seconds: 20 ms at each end, give or take 3 ms.
        EXPECT_NEAR(leadingSilence(s), 0.020, 0.003) << "clip " << n;
        EXPECT_NEAR(trailingSilence(s), 0.020, 0.003) << "clip " << n;
        EXPECT_LE(peakOf(s), 0.9) << "clip " << n;
    }
}

TEST(SoundFiles, TheCommentatorCallsTheFinishHigherThanTheRunThrough) {
    auto pitchOf = [&](const std::string& delivery) {
        std::vector<double> p;
        for (int n : clipNumbers(delivery)) p.push_back(medianPitch(load(clipPath(n))));
        std::sort(p.begin(), p.end());
        // The median of the clips' own medians, so a few badly measured clips don't shift the
        // result. It needs at least one clip with this delivery.
        return p[p.size() / 2];
    };
    const double calm = pitchOf("calm"), finish = pitchOf("finish");
    std::printf("median pitch: calm %.0f Hz, finish %.0f Hz\n", calm, finish);
    // medianPitch gives 0 for clips without a voiced frame, and a calm value of 0 would let the
    // comparison below pass with no meaning.
    EXPECT_GT(calm, 70.0);
    // A tenth higher is a little over one and a half semitones.
    EXPECT_GT(finish, calm * 1.1) << "calm " << calm << " Hz, finish " << finish << " Hz";
}

TEST(SoundFiles, TheToolsMakeTheSameBytesEveryRun) {
    testing_support::scratchFolder scratch;
    for (int n : {9, 11, 18}) {
        const std::string out = scratch.file(std::to_string(n) + ".wav");
        // A status other than 0 ends the test here, before a file that was never written gets
        // compared.
        ASSERT_EQ(
            std::system(
                (std::string(VELMORA_SOUND_MAKER) + " " + std::to_string(n) + " " + out).c_str()),
            0);
        EXPECT_TRUE(bytesOf(out) == bytesOf(effectPath(n))) << n;
    }
    // The last two arguments are the first and last clip to speak; four clips of that range are
    // compared below.
    ASSERT_EQ(std::system((std::string(VELMORA_COMMENTARY) + " speak " + VELMORA_LINES + " " +
                           scratch.path().string() + " 140 145")
                              .c_str()),
              0);
    for (int n : {140, 141, 142, 145})
        EXPECT_TRUE(bytesOf(scratch.file(std::to_string(n) + ".wav")) == bytesOf(clipPath(n)))
            << "clip " << n;
}

}  // namespace
