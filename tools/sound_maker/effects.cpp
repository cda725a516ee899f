/*
 * Synthesises the interface and race sounds from two ingredients: decaying sine modes and filtered
 * noise bursts. Small builders add clicks, knocks, mallets, syllables or falls into a buffer, and
 * one maker for each sound places them in time. makeEffect looks the number up in the table, seeds
 * the noise source from it, runs the maker, then fades and levels the result. One noise source is
 * passed through a whole maker, so adding, removing or reordering a random draw changes everything
 * drawn after it.
 */
#include "effects.h"

#include <algorithm>
#include <cmath>

namespace {

long samplesOf(double seconds) {
    return std::lround(seconds * soundRate);
}

// A decaying sine: one mode of a struck body.
void addMode(soundBuffer& s, double at, double hz, double amp, double tau, double glide = 0.0) {
    // The start must not be negative, because samples are written straight into the buffer from
    // there.
    const long start = samplesOf(at);
    // The mode stops after seven time constants, when it is down to about 0.0009 of its strength,
    // or at the end of the buffer. A start past the end gives a negative length and adds nothing.
    const long length = std::min<long>(samplesOf(tau * 7.0), static_cast<long>(s.size()) - start);
    double phase = 0;
    for (long i = 0; i < length; ++i) {
        double t = static_cast<double>(i) / soundRate;
        // Phase is summed step by step so that a glide bends the pitch without jumps. The glide is
        // the relative change reached after seven time constants: 70 Hz with -0.45 falls to 38.5
        // Hz.
        phase += 2.0 * M_PI * hz * (1.0 + glide * t / (tau * 7.0)) / soundRate;
        // Rising over 0.4 ms keeps the start from being a step.
        double attack = std::min(1.0, t / 0.0004);
        s[start + i] += amp * attack * std::exp(-t / tau) * std::sin(phase);
    }
}

// A noise burst through a filter, decaying from its start.
soundBuffer noiseBurst(noiseSource& rng, double seconds, double tau, biquad filter,
                       double attack = 0.0005) {
    // The filter is taken by value, so its running state ends with this burst and the caller's
    // copy is untouched.
    soundBuffer b(samplesOf(seconds));
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / soundRate;
        b[i] = filter.process(rng.white()) * std::exp(-t / tau) * std::min(1.0, t / attack);
    }
    return b;
}

// One hard click: a bright noise edge over a few modes of a small plastic body.
void addClick(soundBuffer& s, noiseSource& rng, double at, double pitch, double amp) {
    // The pitch factor scales the filter edge and the modes together: at 1.45 the 1750 Hz mode
    // moves to 2537.5 Hz.
    mixInto(s, noiseBurst(rng, 0.012, 0.0015, biquad::highPass(2500 * pitch)), samplesOf(at), amp,
            false);
    addMode(s, at, 1750 * pitch, 0.55 * amp, 0.007);
    addMode(s, at, 3300 * pitch, 0.35 * amp, 0.004);
    addMode(s, at, 480 * pitch, 0.25 * amp, 0.010);
}

// A wooden knock: lower modes, a soft felt edge.
void addKnock(soundBuffer& s, noiseSource& rng, double at, double pitch, double amp) {
    mixInto(s, noiseBurst(rng, 0.02, 0.003, biquad::bandPass(1400 * pitch, 0.8)), samplesOf(at),
            0.6 * amp, false);
    // The slight downward glide takes 780 Hz to 748.8 Hz at pitch 1.
    addMode(s, at, 780 * pitch, 0.7 * amp, 0.011, -0.04);
    addMode(s, at, 1330 * pitch, 0.35 * amp, 0.007);
    addMode(s, at, 2950 * pitch, 0.12 * amp, 0.003);
}

// A mallet on a wooden bar: the bar's inharmonic partials.
void addMallet(soundBuffer& s, noiseSource& rng, double at, double hz, double amp) {
    mixInto(s, noiseBurst(rng, 0.01, 0.0012, biquad::lowPass(3000)), samplesOf(at), 0.3 * amp,
            false);
    // The higher the partial, the faster it dies (0.16, 0.045, 0.012 s), so the strike starts
    // bright and leaves the plain note ringing.
    addMode(s, at, hz, amp, 0.16);
    addMode(s, at, hz * 3.93, 0.28 * amp, 0.045);
    addMode(s, at, hz * 9.2, 0.08 * amp, 0.012);
}

soundBuffer silence(double seconds) {
    return soundBuffer(samplesOf(seconds), 0.0);
}

soundBuffer makeButton(noiseSource& rng) {
    // Too short for the first click's 480 Hz mode, which would run 70 ms; the fade in makeEffect
    // covers the cut.
    soundBuffer s = silence(0.06);
    addClick(s, rng, 0.001, 1.0, 1.0);
    addClick(s, rng, 0.030, 1.12, 0.35);  // the release
    return s;
}

soundBuffer makeCheck(noiseSource& rng) {
    soundBuffer s = silence(0.05);
    addClick(s, rng, 0.001, 1.45, 0.8);
    addClick(s, rng, 0.021, 1.7, 0.6);
    return s;
}

soundBuffer makeBack(noiseSource& rng) {
    soundBuffer s = silence(0.055);
    addKnock(s, rng, 0.001, 1.15, 1.0);
    return s;
}

soundBuffer makeDone(noiseSource& rng) {
    soundBuffer s = silence(0.075);
    addKnock(s, rng, 0.001, 1.0, 1.0);
    // The second knock is lower, its main mode at about 655 Hz instead of 780, so the pair steps
    // down.
    addKnock(s, rng, 0.034, 0.84, 0.8);
    return s;
}

soundBuffer makeListClick(noiseSource& rng) {
    soundBuffer s = silence(0.025);
    // The 20 is an offset in samples, not seconds.
    mixInto(s, noiseBurst(rng, 0.008, 0.001, biquad::highPass(3500)), 20, 0.8, false);
    addMode(s, 0.0005, 3100, 0.5, 0.003);
    addMode(s, 0.0005, 1900, 0.25, 0.004);
    return s;
}

soundBuffer makeNotice(noiseSource& rng) {
    soundBuffer s = silence(0.9);
    addMallet(s, rng, 0.002, 659.3, 1.0);
    // About 1.5 times the first note, a fifth above it, struck while the first still has some 45
    // percent of its strength.
    addMallet(s, rng, 0.13, 987.8, 0.8);
    return s;
}

soundBuffer makeSort(noiseSource& rng) {
    soundBuffer s = silence(0.075);
    // Five clicks 11.5 ms apart climb in pitch from 0.9 to 1.26, alternating between amplitudes
    // 0.55 and 0.65.
    for (int i = 0; i < 5; ++i)
        addClick(s, rng, 0.001 + i * 0.0115, 0.9 + 0.09 * i, 0.55 + 0.1 * (i % 2));
    return s;
}

// A galloping field: every horse's four-beat stride (hind pair, fore pair,
// then the moment of suspension) on turf, with its breath once a stride,
// over the low rumble of the whole field.
soundBuffer makeHooves(noiseSource& rng) {
    const int strides = 8;
    const double stride = 1.0 / gallopStridesPerSecond;
    // A whole number of strides fills the buffer, so the rhythm carries on across the loop point.
    soundBuffer s = silence(strides * stride);
    // Fractions of one stride, not seconds.
    const double beats[4] = {0.0, 0.10, 0.25, 0.35};
    for (int horse = 0; horse < 11; ++horse) {
        // Drawn once per horse, so each keeps its own even rhythm while the field stays out of
        // step.
        const double phase = rng.between(-0.22, 0.22) * stride;
        const double distance = rng.between(0.45, 1.0);
        const double pitch = rng.between(0.85, 1.2);
        for (int k = 0; k < strides; ++k) {
            for (int b = 0; b < 4; ++b) {
                // This can be negative for a horse running ahead in the first stride, and late
                // thuds can pass the end, hence the loop flag (the last argument) in the mix into
                // s.
                const double at =
                    k * stride + phase + beats[b] * stride + rng.between(-0.004, 0.004);
                // The fore hooves, beats 2 and 3, land at full strength and the hind ones at 0.8.
                const double hit = distance * rng.between(0.75, 1.0) * (b >= 2 ? 1.0 : 0.8);
                // At 0.12 s the longest mode is down to about 0.4 percent, so cutting it there
                // leaves no audible step.
                soundBuffer thud = silence(0.12);
                addMode(thud, 0.0, 85 * pitch, 1.0, 0.022, -0.3);
                addMode(thud, 0.0, 190 * pitch, 0.4, 0.012);
                mixInto(thud, noiseBurst(rng, 0.06, 0.012, biquad::lowPass(700 * pitch)), 0, 1.6,
                        false);
                mixInto(thud, noiseBurst(rng, 0.05, 0.008, biquad::bandPass(2600, 0.9)),
                        samplesOf(0.004), 0.25, false);  // clods of turf
                mixInto(s, thud, samplesOf(at), hit, true);
            }
            // The breath is driven by the stride: out as the forelegs land.
            const double at = k * stride + phase + 0.3 * stride;
            soundBuffer breath = silence(0.16);
            biquad f = biquad::bandPass(rng.between(500, 800), 1.2);
            for (std::size_t i = 0; i < breath.size(); ++i) {
                // Here t is the fraction of the breath done, and the squared sine starts and ends
                // it at zero.
                double t = static_cast<double>(i) / breath.size();
                breath[i] = f.process(rng.white()) * std::sin(M_PI * t) * std::sin(M_PI * t);
            }
            mixInto(s, breath, samplesOf(at), 0.12 * distance, true);
        }
    }
    soundBuffer rumble(s.size());
    for (double& x : rumble) x = rng.white();
    filterLoop(rumble, biquad::lowPass(160));
    // The second pass doubles the steepness of the cut above 160 Hz.
    filterLoop(rumble, biquad::lowPass(160));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] += rumble[i] * 0.6;
    filterLoop(s, biquad::highPass(35));
    filterLoop(s, biquad::lowPass(4500));  // turf and distance take the edge off
    return s;
}

soundBuffer makeRain(noiseSource& rng) {
    soundBuffer s = silence(4.0);
    const long loop = static_cast<long>(s.size());
    soundBuffer bed(s.size());
    for (double& x : bed) x = rng.white();
    filterLoop(bed, biquad::lowPass(5200));
    filterLoop(bed, biquad::highPass(350));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = bed[i] * 0.18;
    // 5200 drops over four seconds make 1300 a second, dense enough to merge with the bed.
    for (int drop = 0; drop < 5200; ++drop) {
        const long at = rng.below(static_cast<int>(loop));
        // The fifth power keeps most drops faint and a few loud: a draw of 0.5 gives about 0.056,
        // a draw near 1 about 0.54.
        const double amp = 0.04 + 0.5 * std::pow(rng.uniform(), 5.0);
        soundBuffer d = noiseBurst(rng, 0.01, rng.between(0.0006, 0.002),
                                   biquad::highPass(rng.between(1500, 4000)));
        addMode(d, 0.0, rng.between(2200, 6500), 0.4, 0.0025);
        mixInto(s, d, at, amp, true);
    }
    // Heavier drips off the stands' roof.
    for (int drip = 0; drip < 30; ++drip) {
        soundBuffer d = silence(0.05);
        // A positive glide makes the drip rise: 1000 Hz heads for 1500 Hz.
        addMode(d, 0.0, rng.between(900, 1600), 0.6, 0.008, 0.5);
        mixInto(d, noiseBurst(rng, 0.02, 0.003, biquad::lowPass(3000)), 0, 0.4, false);
        mixInto(s, d, rng.below(static_cast<int>(loop)), rng.between(0.1, 0.3), true);
    }
    return s;
}

struct vowel {
    double f1, f2, f3;
};
// syllable picks a row with below(8), so a change in the number of rows must be made there too.
const vowel vowels[] = {{730, 1090, 2440}, {530, 1840, 2480}, {270, 2290, 3010}, {570, 840, 2410},
                        {300, 870, 2240},  {660, 1720, 2410}, {490, 1350, 1690}, {440, 1020, 2240}};

// One voice saying a syllable: a glottal pulse train through three formants.
soundBuffer syllable(noiseSource& rng, double seconds, double f0, double glide, double shout) {
    soundBuffer out = silence(seconds);
    // The second vowel only shifts the middle formant, which sits halfway between the two: 1090
    // and 1840 give 1465 Hz.
    const vowel a = vowels[rng.below(8)], b = vowels[rng.below(8)];
    // A full shout raises the first formant by 12 percent, 730 Hz to 817.6 Hz.
    const double lift = 1.0 + 0.12 * shout;
    biquad f1 = biquad::bandPass(a.f1 * lift, 5), f2 = biquad::bandPass((a.f2 + b.f2) / 2, 8),
           f3 = biquad::bandPass(a.f3, 10);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / out.size();
        // Phase counts cycles, not radians. The glide is centred on the middle of the syllable, so
        // 0.3 runs from 0.85 to 1.15 times f0, with a one percent wobble on top.
        phase += f0 * (1.0 + glide * (t - 0.5)) * (1.0 + 0.01 * std::sin(30.0 * t)) / soundRate;
        // Kept between 0 and 1 so that the sawtooth below falls from 1 to -1 in each cycle.
        phase -= std::floor(phase);
        double pulse = 1.0 - 2.0 * phase + 0.15 * rng.white();  // breathy sawtooth
        double env = std::pow(std::sin(M_PI * t), 0.6);
        out[i] = env * (f1.process(pulse) + 0.6 * f2.process(pulse) +
                        (0.25 + 0.2 * shout) * f3.process(pulse));
    }
    return out;
}

// A racecourse crowd: many people talking at once, near and far, over the hubbub.
soundBuffer crowd(noiseSource& rng, double seconds, int voices, double shout, bool loop) {
    soundBuffer s = silence(seconds);
    for (int v = 0; v < voices; ++v) {
        const bool high = rng.uniform() < 0.4;
        const double f0 =
            (high ? rng.between(175, 250) : rng.between(90, 145)) * (1.0 + 0.45 * shout);
        // The power pushes voices towards the background: 0.5 becomes about 0.35.
        const double gain = std::pow(rng.between(0.15, 1.0), 1.5);
        double t = rng.between(0.0, 0.5);
        // Each voice alternates syllables and pauses until its start time passes the end; the last
        // syllable may overrun, and in a loop it is mixed with the loop flag set.
        while (t < seconds) {
            const double len = shout > 0.5 ? rng.between(0.3, 0.9) : rng.between(0.09, 0.3);
            soundBuffer syl =
                syllable(rng, len, f0 * rng.between(0.92, 1.1), rng.between(-0.3, 0.3), shout);
            double g = gain;
            // Starts at a quarter of the gain and reaches all of it after 1.2 s.
            if (!loop) g *= std::min(1.0, 0.25 + t / 1.6);  // the roar builds as they come home
            mixInto(s, syl, samplesOf(t), g, loop);
            t += len + (shout > 0.5 ? rng.between(0.02, 0.25) : rng.between(0.03, 0.35));
        }
    }
    soundBuffer hub(s.size());
    for (double& x : hub) x = rng.white();
    // A loop needs the looping filter so that its ends still meet; a one-shot is filtered once
    // from start to end.
    if (loop) {
        filterLoop(hub, biquad::bandPass(700, 0.5));
        filterLoop(s, biquad::lowPass(3800));
    } else {
        filterOnce(hub, biquad::bandPass(900, 0.5));
        filterOnce(s, biquad::lowPass(5000));
    }
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / soundRate;
        double swell = loop ? 1.0 : std::min(1.0, 0.2 + t / 1.8);
        // Independent voices add up by the square root of their number, so the hubbub follows: 56
        // voices give about 1.18, 150 about 1.94.
        s[i] += hub[i] * (0.1 + 0.5 * shout) * swell * std::sqrt(voices / 40.0);
    }
    return s;
}

soundBuffer makeCrowd(noiseSource& rng) {
    return crowd(rng, 8.0, 56, 0.0, true);
}

soundBuffer makeRoar(noiseSource& rng) {
    soundBuffer s = crowd(rng, 6.0, 150, 1.0, false);
    const long fade = samplesOf(1.2);
    for (long i = 0; i < fade; ++i) s[s.size() - fade + i] *= 1.0 - static_cast<double>(i) / fade;
    return s;
}

// A small bronze bell struck three times: hum, prime, tierce, quint and the
// nominal above, the high partials dying first.
soundBuffer makeBell(noiseSource& rng) {
    soundBuffer s = silence(4.0);
    const double nominal = 1180;
    // These three arrays run in parallel, one entry per partial, and the loop below counts to ten.
    // The ratios multiply 1180 Hz, so 0.5 sounds at 590 Hz.
    const double ratio[] = {0.5, 1.0, 1.19, 1.5, 2.0, 2.51, 2.66, 3.01, 4.16, 5.43};
    const double amp[] = {0.35, 0.5, 0.45, 0.2, 0.6, 0.25, 0.18, 0.2, 0.08, 0.05};
    const double tau[] = {1.6, 1.1, 0.9, 0.6, 0.7, 0.35, 0.3, 0.25, 0.12, 0.08};
    const double strikes[] = {0.0, 0.42, 0.84};
    for (int k = 0; k < 3; ++k) {
        const double at = strikes[k] + 0.002;
        const double force = k == 0 ? 1.0 : 0.85;
        // Each partial is detuned afresh by up to 0.1 percent at every strike, so the three
        // strikes are not copies.
        for (int p = 0; p < 10; ++p)
            addMode(s, at, nominal / 2 * ratio[p] * 2 * rng.between(0.999, 1.001), amp[p] * force,
                    tau[p]);
        mixInto(s, noiseBurst(rng, 0.01, 0.0015, biquad::bandPass(2400, 1.5)), samplesOf(at),
                0.25 * force, false);
    }
    // The lowest partial still has about 14 percent of its strength at the end of the buffer, so
    // the last second is faded out.
    const long fade = samplesOf(1.0);
    for (long i = 0; i < fade; ++i)
        s[s.size() - fade + i] *= std::pow(1.0 - static_cast<double>(i) / fade, 2);
    return s;
}

// A horse going down: what it hits first, the weight landing, rolling, sliding.
struct fallShape {
    // makeEffect fills this struct by position, so the order of the fields must match the lists
    // there.
    bool brush;       // through the top of a birch fence first
    bool timber;      // a rail or the wings rattling
    int rolls;        // thuds as it rolls
    double slide;     // seconds of sliding on the turf
    double softness;  // 0 firm .. 1 heavy ground
    double second;    // a second faller this long after, 0 none
};

// The landing time must be at least 0.2 s, since the fence starts snapping that long before it;
// makeFall passes 0.3.
void addFall(soundBuffer& s, noiseSource& rng, double at, const fallShape& f, double weight) {
    if (f.brush) {
        // Birch snapping as the horse ploughs through the top of the fence.
        for (int i = 0; i < 45; ++i) {
            const double t = at - 0.2 + rng.between(0.0, 0.19);
            soundBuffer twig =
                noiseBurst(rng, 0.006, 0.0006, biquad::bandPass(rng.between(1800, 4500), 1.5));
            mixInto(s, twig, samplesOf(t), rng.between(0.1, 0.45) * weight, false);
            addMode(s, t, rng.between(1200, 2600), rng.between(0.02, 0.06) * weight, 0.004);
        }
    }
    if (f.timber) {
        for (int i = 0; i < 3; ++i) {
            // The rattles fall 50 ms before the landing, then 20 and 90 ms after it.
            double t = at - 0.05 + i * 0.07;
            addMode(s, t, rng.between(260, 340), 0.5 * weight, 0.06);
            addMode(s, t, rng.between(690, 760), 0.3 * weight, 0.03);
            mixInto(s, noiseBurst(rng, 0.03, 0.006, biquad::bandPass(1200, 1.0)), samplesOf(t),
                    0.4 * weight, false);
        }
    }
    // The landing: chest and shoulder into the ground.
    addMode(s, at, 70, 1.2 * weight, 0.09, -0.45);
    addMode(s, at, 130, 0.6 * weight, 0.05, -0.3);
    // Softer ground dulls the thump: the cut-off goes from 500 Hz when firm to 250 Hz when heavy.
    // The slower 2 ms attack blunts its edge.
    mixInto(s, noiseBurst(rng, 0.35, 0.06, biquad::lowPass(500 - 250 * f.softness), 0.002),
            samplesOf(at), 1.6 * weight, false);
    // A grunt of breath knocked out.
    {
        soundBuffer g = silence(0.2);
        biquad b = biquad::bandPass(420, 2);
        for (std::size_t i = 0; i < g.size(); ++i) {
            double t = static_cast<double>(i) / g.size();
            g[i] = b.process(rng.white()) * std::exp(-5.0 * t) * std::min(1.0, t * 40);
        }
        mixInto(s, g, samplesOf(at + 0.02), 0.5 * weight, false);
    }
    double t = at + 0.18;
    for (int r = 0; r < f.rolls; ++r) {
        t += rng.between(0.12, 0.22);
        // Each roll is weaker than the last: 0.65, 0.55, 0.45. The factor turns negative from the
        // eighth roll on.
        double w = weight * (0.65 - 0.1 * r);
        addMode(s, t, rng.between(55, 80), 0.8 * w, 0.07, -0.3);
        mixInto(s, noiseBurst(rng, 0.2, 0.04, biquad::lowPass(420)), samplesOf(t), 1.0 * w, false);
        // Hooves flailing against each other and the ground.
        if (rng.uniform() < 0.7) addMode(s, t + 0.05, rng.between(900, 1300), 0.15 * w, 0.01);
    }
    if (f.slide > 0) {
        const long start = samplesOf(at + 0.1), length = samplesOf(f.slide);
        biquad band = biquad::bandPass(900 - 400 * f.softness, 0.7), low = biquad::lowPass(1800);
        // The slide is written straight into the buffer, so it needs its own check against the
        // end.
        for (long i = 0; i < length && start + i < static_cast<long>(s.size()); ++i) {
            double u = static_cast<double>(i) / length;
            // Rises over the first eighth of the slide, then dies away to nothing as the horse
            // stops.
            double env = std::min(1.0, u * 8) * std::pow(1.0 - u, 1.5);
            s[start + i] += 0.5 * weight * env * low.process(band.process(rng.white()));
        }
    }
}

soundBuffer makeFall(noiseSource& rng, const fallShape& f) {
    // A second faller lengthens the buffer by its own delay, so its tail gets as much room as the
    // first one's.
    soundBuffer s = silence(2.2 + f.second);
    addFall(s, rng, 0.3, f, 1.0);
    if (f.second > 0) {
        fallShape second = f;
        // The second horse is brought down on the ground, so it breaks no fence.
        second.brush = false;
        addFall(s, rng, 0.3 + f.second, second, 0.8);
    }
    return s;
}

// The two flags are loop and race. A new row also needs a case in makeEffect, and a case without a
// row is never reached.
const std::vector<effectInfo> effects = {
    {1, "button", false, false},
    {2, "check box on", false, false},
    {3, "back", false, false},
    {4, "home, uncheck, done", false, false},
    {6, "list click", false, false},
    {7, "notice", false, false},
    {8, "sort", false, false},
    {9, "hooves, a galloping field (loop)", true, true},
    {10, "rain (loop)", true, true},
    {11, "racecourse crowd (loop)", true, true},
    {13, "big-race roar", false, true},
    {17, "start bell", false, true},
    {18, "fall through the top of a fence", false, true},
    {19, "peck and nose-dive", false, true},
    {20, "fall and slide on soft ground", false, true},
    {21, "crashing fall through the timber", false, true},
    {22, "faller bringing another down", false, true},
};

}  // namespace

const std::vector<effectInfo>& effectList() {
    return effects;
}

// Searches by number, as the numbers have gaps and are not positions. The pointer leads into the
// constant table; an unknown number gives null.
const effectInfo* findEffect(int number) {
    for (const auto& e : effects)
        if (e.number == number) return &e;
    return nullptr;
}

soundBuffer makeEffect(int number) {
    const effectInfo* info = findEffect(number);
    // An unknown number yields an empty buffer.
    if (!info) return {};
    // The seed depends only on the number, so an effect comes out the same on every run and does
    // not depend on which others were made before.
    noiseSource rng(0x5EED0000u + static_cast<unsigned>(number) * 7919u);
    soundBuffer s;
    switch (number) {
        case 1:
            s = makeButton(rng);
            break;
        case 2:
            s = makeCheck(rng);
            break;
        case 3:
            s = makeBack(rng);
            break;
        case 4:
            s = makeDone(rng);
            break;
        case 6:
            s = makeListClick(rng);
            break;
        case 7:
            s = makeNotice(rng);
            break;
        case 8:
            s = makeSort(rng);
            break;
        case 9:
            s = makeHooves(rng);
            break;
        case 10:
            s = makeRain(rng);
            break;
        case 11:
            s = makeCrowd(rng);
            break;
        case 13:
            s = makeRoar(rng);
            break;
        case 17:
            s = makeBell(rng);
            break;
        case 18:
            s = makeFall(rng, {true, false, 2, 0.5, 0.2, 0});
            break;
        case 19:
            s = makeFall(rng, {false, false, 3, 0.3, 0.4, 0});
            break;
        case 20:
            s = makeFall(rng, {false, false, 1, 1.2, 1.0, 0});
            break;
        case 21:
            s = makeFall(rng, {true, true, 2, 0.4, 0.3, 0});
            break;
        case 22:
            s = makeFall(rng, {true, false, 2, 0.5, 0.4, 0.38});
            break;
    }
    // Loops skip the trim and the fade, since either would break the join between end and start.
    if (!info->loop) {
        // Trimming comes first so that the fade lands on the end that is kept.
        if (info->race) trimSilence(s, 0.03);
        // Whatever still rings at the end dies away rather than stopping.
        const long fade = std::min<long>(samplesOf(0.03), static_cast<long>(s.size()) / 3);
        // Counts back from the last sample, which is multiplied by zero.
        for (long i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<double>(i) / fade;
    }
    // Levelling comes last because the trim and the fade change what is measured. Race sounds
    // share a loudness, with a ceiling of about 0.891, 1 dB below full scale; interface sounds
    // share a peak.
    if (info->race)
        normaliseLoudness(s, raceLoudness, std::pow(10.0, -1.0 / 20.0));
    else
        normalisePeak(s, interfacePeak);
    return s;
}
