// Makes one sound effect into a WAV file, or with --report describes the
// made effects (sounds.txt) and draws a spectrogram of each.
//   sound_maker NUMBER OUT.wav
//   sound_maker --report SFX_FOLDER ARTIFACT_FOLDER

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "effects.h"
#include "sound_kit.h"
#include "util/file_bytes.h"

namespace {

// Measures the files already made instead of synthesising them again. An effect that cannot be
// read or drawn turns the result to 1, but the others are still reported and the table is still
// written.
int report(const std::string& sfx, const std::string& out) {
    std::string text =
        "# number  role  duration s  loudness LUFS  peak dBFS  silence at start/end ms\n";
    int status = 0;
    for (const effectInfo& e : effectList()) {
        soundBuffer s;
        int rate = 0;
        const std::string wav = sfx + "/" + std::to_string(e.number) + ".wav";
        // Durations, loudness and the spectrogram all assume soundRate, so a file at another rate
        // would be described wrongly.
        if (!readWav(wav, s, &rate) || rate != soundRate) {
            std::fprintf(stderr, "sound_maker: cannot read %s\n", wav.c_str());
            status = 1;
            continue;
        }
        char line[256];
        // The 1e-12 keeps the logarithm finite: a silent file shows a peak of -240 dBFS.
        std::snprintf(line, sizeof line, "%d\t%s\t%.3f\t%.1f\t%.1f\t%.0f/%.0f\n", e.number, e.role,
                      static_cast<double>(s.size()) / soundRate, loudnessOf(s),
                      20.0 * std::log10(peakOf(s) + 1e-12), leadingSilence(s) * 1000,
                      trailingSilence(s) * 1000);
        text += line;
        const std::string title = std::to_string(e.number) + ".wav  " + e.role;
        if (!writeSpectrogram(out + "/sfx-" + std::to_string(e.number) + ".png", s, title))
            status = 1;
    }
    if (!writeFileReplacing(out + "/sounds.txt",
                            std::vector<std::uint8_t>(text.begin(), text.end())))
        status = 1;
    return status;
}

}  // namespace

// Exits with 2 for a wrong command line or an unknown effect, and with 1 when reading, drawing or
// writing fails.
int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--report") return report(argv[2], argv[3]);
    if (argc != 3) {
        std::fprintf(stderr, "usage: sound_maker NUMBER OUT.wav | --report SFX ARTIFACTS\n");
        return 2;
    }
    // atoi gives 0 for text that does not start with a number, so findEffect must accept the
    // result before anything is synthesised.
    const int number = std::atoi(argv[1]);
    if (!findEffect(number)) {
        std::fprintf(stderr, "sound_maker: no effect %s\n", argv[1]);
        return 2;
    }
    if (!writeWav(argv[2], makeEffect(number))) {
        std::fprintf(stderr, "sound_maker: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
