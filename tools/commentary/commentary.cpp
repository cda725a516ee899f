// Speaks the commentator's clips with flite's awb voice into WAV files, and
// describes them.
//   commentary speak LINES OUT_FOLDER FIRST LAST   clips FIRST..LAST
//   commentary report LINES CLIP_FOLDER ARTIFACT_FOLDER
// A clip is spoken at its delivery's pace and pitch, brought to 44.1 kHz,
// its silence cut to 20 ms at each end and its loudness set to -16 LUFS.

#include <flite/flite.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "sound_kit.h"
#include "util/file_bytes.h"

extern "C" cst_voice* register_cmu_us_awb(const char* voxdir);
extern "C" void unregister_cmu_us_awb(cst_voice* voice);

namespace {

const double clipLoudness = -16.0;
const double clipSilence = 0.020;

struct clipLine {
    int number = 0;
    std::string delivery, role, text;
};

bool readLines(const std::string& path, std::vector<clipLine>& out) {
    std::vector<std::uint8_t> bytes;
    if (!readFileBytes(path, bytes, 1 << 20)) return false;
    std::string all(bytes.begin(), bytes.end());
    std::size_t at = 0;
    int lineNumber = 0;
    while (at < all.size()) {
        std::size_t end = all.find('\n', at);
        if (end == std::string::npos) end = all.size();
        std::string line = all.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (int i = 0; i < 3; ++i) {
            std::size_t bar = line.find('|', from);
            if (bar == std::string::npos) break;
            fields.push_back(line.substr(from, bar - from));
            from = bar + 1;
        }
        fields.push_back(line.substr(from));
        clipLine c;
        if (fields.size() != 4 || (c.number = std::atoi(fields[0].c_str())) < 1 || c.number > 550 ||
            (fields[1] != "calm" && fields[1] != "call" && fields[1] != "finish") ||
            fields[3].empty()) {
            std::fprintf(stderr, "commentary: %s line %d: not number|delivery|role|line\n",
                         path.c_str(), lineNumber);
            return false;
        }
        c.delivery = fields[1];
        c.role = fields[2];
        c.text = fields[3];
        out.push_back(c);
    }
    return true;
}

// Windowed-sinc interpolation from the voice's rate up to 44.1 kHz.
soundBuffer resampled(const cst_wave* w) {
    const double ratio = static_cast<double>(w->sample_rate) / soundRate;
    const long inCount = w->num_samples;
    soundBuffer out(static_cast<std::size_t>(inCount / ratio));
    const int half = 16;
    for (std::size_t j = 0; j < out.size(); ++j) {
        const double p = j * ratio;
        const long base = static_cast<long>(std::floor(p));
        double sum = 0;
        for (long k = base - half + 1; k <= base + half; ++k) {
            if (k < 0 || k >= inCount) continue;
            const double d = p - k;
            const double sinc = d == 0 ? 1.0 : std::sin(M_PI * d) / (M_PI * d);
            const double window = 0.5 + 0.5 * std::cos(M_PI * d / half);
            sum += w->samples[k] / 32768.0 * sinc * window;
        }
        out[j] = sum;
    }
    return out;
}

soundBuffer speak(cst_voice* voice, const clipLine& c) {
    // The run-through is unhurried; a call of the moment quickens; the
    // finish is quicker and higher still.
    float stretch = 1.0f, shift = 1.0f;
    if (c.delivery == "call") stretch = 0.9f, shift = 1.08f;
    if (c.delivery == "finish") stretch = 0.8f, shift = 1.2f;
    feat_set_float(voice->features, "duration_stretch", stretch);
    feat_set_float(voice->features, "f0_shift", shift);
    cst_wave* w = flite_text_to_wave(c.text.c_str(), voice);
    if (!w) return {};
    soundBuffer s = resampled(w);
    delete_wave(w);
    // Trimmed before its loudness is set: a short clip's loudness depends
    // on the silence around it.
    trimSilence(s, clipSilence);
    normaliseLoudness(s, clipLoudness, std::pow(10.0, -1.0 / 20.0));
    return s;
}

std::string clipPath(const std::string& folder, int number) {
    return folder + "/" + std::to_string(number) + ".wav";
}

int speakRange(const std::string& lines, const std::string& out, int first, int last) {
    std::vector<clipLine> clips;
    if (!readLines(lines, clips)) return 1;
    flite_init();
    for (const clipLine& c : clips) {
        if (c.number < first || c.number > last) continue;
        // flite draws its breath noise from the C library's generator: seeded
        // per clip, with a fresh voice, a clip never depends on its group.
        std::srand(static_cast<unsigned>(c.number));
        cst_voice* voice = register_cmu_us_awb(nullptr);
        if (!voice) {
            std::fprintf(stderr, "commentary: no awb voice\n");
            return 1;
        }
        soundBuffer s = speak(voice, c);
        unregister_cmu_us_awb(voice);
        if (s.empty() || !writeWav(clipPath(out, c.number), s)) {
            std::fprintf(stderr, "commentary: clip %d not made\n", c.number);
            return 1;
        }
    }
    return 0;
}

soundBuffer pause(double seconds) {
    return soundBuffer(static_cast<std::size_t>(seconds * soundRate), 0.0);
}

int report(const std::string& lines, const std::string& folder, const std::string& out) {
    std::vector<clipLine> clips;
    if (!readLines(lines, clips)) return 1;
    std::map<int, soundBuffer> made;
    std::string text = "# number  delivery  role  line  duration s  loudness LUFS\n";
    int status = 0;
    for (const clipLine& c : clips) {
        soundBuffer s;
        int rate = 0;
        if (!readWav(clipPath(folder, c.number), s, &rate) || rate != soundRate) {
            std::fprintf(stderr, "commentary: clip %d missing\n", c.number);
            status = 1;
            continue;
        }
        char figures[64];
        std::snprintf(figures, sizeof figures, "%.3f\t%.1f",
                      static_cast<double>(s.size()) / soundRate, loudnessOf(s));
        text += std::to_string(c.number) + "\t" + c.delivery + "\t" + c.role + "\t" + c.text +
                "\t" + figures + "\n";
        made[c.number] = s;
    }
    if (!writeFileReplacing(out + "/commentary.txt",
                            std::vector<std::uint8_t>(text.begin(), text.end())))
        status = 1;
    // As the race view strings them: the run-through after the start, a
    // faller, the call to the line and the winner; each sequence's clips
    // follow one another as the channel falls silent.
    const std::vector<std::vector<int>> sequences = {
        {100},
        {101},
        {200, 4, 301, 9, 307, 2, 304, 11},
        {6, 300},
        {350, 3, 380},
        {162},
        {82},
        {51, 7, 61},
        {499, 4, 250, 301, 11},
        {187},
        {505, 11, 260, 302, 4},
        {183},
        {507, 11, 140},
        {11, 142},
    };
    soundBuffer samples;
    for (const auto& seq : sequences) {
        for (int n : seq) {
            auto it = made.find(n);
            if (it == made.end()) continue;
            samples.insert(samples.end(), it->second.begin(), it->second.end());
        }
        soundBuffer gap = pause(0.45);
        samples.insert(samples.end(), gap.begin(), gap.end());
    }
    if (!writeWav(out + "/commentary-samples.wav", samples)) status = 1;
    if (!writeSpectrogram(out + "/commentary-samples.png", samples, "commentary-samples.wav"))
        status = 1;
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "speak" && argc == 6)
        return speakRange(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
    if (mode == "report" && argc == 5) return report(argv[2], argv[3], argv[4]);
    std::fprintf(
        stderr,
        "usage: commentary speak LINES OUT FIRST LAST | commentary report LINES CLIPS ARTIFACTS\n");
    return 2;
}
