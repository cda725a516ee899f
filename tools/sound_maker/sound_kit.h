#pragma once
// What the sound tools share: a seeded noise source, filters, mono 16-bit
// WAV files, EBU R128 loudness and spectrogram pictures. Signals are doubles
// in -1..1 at 44.1 kHz.

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int soundRate = 44100;
using soundBuffer = std::vector<double>;

// xorshift64*: the same numbers on every platform, so a sound depends only on its seed.
class noiseSource {
  public:
    explicit noiseSource(std::uint64_t seed);
    double uniform();  // 0..1
    double between(double a, double b);
    double white() { return uniform() * 2.0 - 1.0; }
    double gauss();
    int below(int n);

  private:
    std::uint64_t state;
};

// RBJ biquad; process() keeps its state between calls.
class biquad {
  public:
    static biquad lowPass(double hz, double q = 0.707);
    static biquad highPass(double hz, double q = 0.707);
    static biquad bandPass(double hz, double q);
    double process(double x);
    void reset() { z1 = z2 = 0; }

  private:
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
};

// Filters a loop as if it had always been playing: the first pass only fills
// the filter state, so the output joins its own start without a click.
void filterLoop(soundBuffer& s, biquad f);
void filterOnce(soundBuffer& s, biquad f);

// Adds src into dst from sample `at`; with wrap the tail runs on from the start.
void mixInto(soundBuffer& dst, const soundBuffer& src, long at, double gain, bool wrap);
double peakOf(const soundBuffer& s);
double rmsOf(const soundBuffer& s, std::size_t from, std::size_t count);

// Integrated loudness in LUFS; for signals under 400 ms the momentary maximum
// (the soundBuffer followed by silence up to one 400 ms window).
double loudnessOf(const soundBuffer& s);
// Scales to the target loudness; a peak above `ceiling` (linear) is brought
// down by a soft limiter and the loudness measured again.
void normaliseLoudness(soundBuffer& s, double targetLufs, double ceiling);
void normalisePeak(soundBuffer& s, double peakDbfs);

std::vector<std::uint8_t> wavBytes(const soundBuffer& s);
bool writeWav(const std::string& path, const soundBuffer& s);
// Reads a mono 16-bit PCM WAV at any rate; false on anything else.
bool readWav(const std::string& path, soundBuffer& s, int* rate);

// Linear-frequency spectrogram 0..11 kHz with a time axis and a title.
bool writeSpectrogram(const std::string& path, const soundBuffer& s, const std::string& title);

// Seconds of silence (2.5 ms frames 40 dB or more below the loudest) at the start and at the end.
double leadingSilence(const soundBuffer& s);
double trailingSilence(const soundBuffer& s);
// Leaves exactly keepSeconds of silence (zeros) at both ends.
void trimSilence(soundBuffer& s, double keepSeconds);
