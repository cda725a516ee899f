/*
 * Makes, filters, measures, stores and pictures mono sound held as doubles at soundRate. Every
 * random draw goes through noiseSource::uniform, so the number and order of draws shape what a
 * seed yields. The biquad factories turn a frequency and q into coefficients, and the two filter
 * functions run a whole buffer through a copy of the filter. Loudness is set by measuring,
 * scaling, limiting and measuring again. One frame-by-frame silence test serves both silence
 * measures and trimSilence, so they agree on where a sound begins and ends.
 */
#include "sound_kit.h"

#include <cairo.h>
#include <ebur128.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>

#include "util/file_bytes.h"

// Setting the lowest bit keeps the state from being zero, the one value xorshift could never
// leave.
noiseSource::noiseSource(std::uint64_t seed)
    : state((seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) | 1) {}

// The top 53 bits of the product, divided by 2 to the 53rd, fit a double exactly, so the result
// can be 0 but never 1.
double noiseSource::uniform() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return static_cast<double>((state * 0x2545F4914F6CDD1Dull) >> 11) / 9007199254740992.0;
}

double noiseSource::between(double a, double b) {
    return a + (b - a) * uniform();
}

// Box-Muller: two uniform draws give one normal value of mean 0 and deviation 1. The floor under u
// keeps the logarithm finite and bounds the result to about 7.4 either way.
double noiseSource::gauss() {
    double u = std::max(uniform(), 1e-12), v = uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * M_PI * v);
}

// For n of 0 or less nothing is drawn, so the sequence does not move on.
int noiseSource::below(int n) {
    return n <= 0 ? 0 : static_cast<int>(uniform() * n) % n;
}

namespace {
// The terms the three filter designs share. Frequencies are held to 0.45 of the rate, 19845 Hz, so
// w stays below pi and alpha positive. q must be above zero, since alpha divides by it.
struct rbj {
    double w, cw, alpha;
    rbj(double hz, double q)
        : w(2.0 * M_PI * std::min(hz, soundRate * 0.45) / soundRate),
          cw(std::cos(w)),
          alpha(std::sin(w) / (2.0 * q)) {}
};
}  // namespace

// Every coefficient is divided by a0 here, so process needs no a0 of its own. The gain at 0 Hz is
// 1.
biquad biquad::lowPass(double hz, double q) {
    rbj r(hz, q);
    biquad f;
    double a0 = 1 + r.alpha;
    f.b0 = (1 - r.cw) / 2 / a0;
    f.b1 = (1 - r.cw) / a0;
    f.b2 = f.b0;
    f.a1 = -2 * r.cw / a0;
    f.a2 = (1 - r.alpha) / a0;
    return f;
}

biquad biquad::highPass(double hz, double q) {
    rbj r(hz, q);
    biquad f;
    double a0 = 1 + r.alpha;
    f.b0 = (1 + r.cw) / 2 / a0;
    f.b1 = -(1 + r.cw) / a0;
    f.b2 = f.b0;
    f.a1 = -2 * r.cw / a0;
    f.a2 = (1 - r.alpha) / a0;
    return f;
}

biquad biquad::bandPass(double hz, double q) {
    rbj r(hz, q);
    biquad f;
    double a0 = 1 + r.alpha;
    f.b0 = r.alpha / a0;
    f.b1 = 0;
    f.b2 = -r.alpha / a0;
    f.a1 = -2 * r.cw / a0;
    f.a2 = (1 - r.alpha) / a0;
    return f;
}

// Transposed direct form II. z1 must be updated before z2, because it takes the z2 of the previous
// sample.
double biquad::process(double x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
}

// f is a copy, so the caller's filter keeps its own state. The second pass starts from what the
// buffer's end left behind, just as a repeating loop would.
void filterLoop(soundBuffer& s, biquad f) {
    for (double x : s) f.process(x);
    for (double& x : s) x = f.process(x);
}

void filterOnce(soundBuffer& s, biquad f) {
    for (double& x : s) x = f.process(x);
}

void mixInto(soundBuffer& dst, const soundBuffer& src, long at, double gain, bool wrap) {
    const long n = static_cast<long>(dst.size());
    if (n == 0) return;
    for (std::size_t i = 0; i < src.size(); ++i) {
        long k = at + static_cast<long>(i);
        if (wrap) {
            // The remainder of a negative position is negative in C++: -3 in a buffer of 10 stays
            // -3 and is moved up to 7.
            k %= n;
            if (k < 0) k += n;
        } else if (k < 0 || k >= n) {
            continue;
        }
        dst[k] += gain * src[i];
    }
}

double peakOf(const soundBuffer& s) {
    double p = 0;
    for (double x : s) p = std::max(p, std::fabs(x));
    return p;
}

double rmsOf(const soundBuffer& s, std::size_t from, std::size_t count) {
    double sum = 0;
    std::size_t n = 0;
    // n counts the samples really read, so a short last frame is averaged over its own length.
    for (std::size_t i = from; i < from + count && i < s.size(); ++i, ++n) sum += s[i] * s[i];
    return n ? std::sqrt(sum / n) : 0.0;
}

// Silence, an empty buffer or a failed init give minus infinity, which makes normaliseLoudness
// leave the buffer alone. Integrated loudness needs whole 400 ms blocks, 17640 samples here, hence
// the other path for shorter sounds.
double loudnessOf(const soundBuffer& s) {
    ebur128_state* st = ebur128_init(1, soundRate, EBUR128_MODE_M | EBUR128_MODE_I);
    if (!st) return -HUGE_VAL;
    const std::size_t window = soundRate * 4 / 10;
    double result = -HUGE_VAL;
    if (s.size() >= window) {
        ebur128_add_frames_double(st, s.data(), s.size());
        ebur128_loudness_global(st, &result);
    } else {
        soundBuffer padded(s);
        padded.resize(window, 0.0);
        // The momentary loudness of the one window that holds the whole soundBuffer.
        ebur128_add_frames_double(st, padded.data(), padded.size());
        ebur128_loudness_momentary(st, &result);
    }
    ebur128_destroy(&st);
    return result;
}

// Limiting lowers the loudness, so up to six passes scale, limit and measure again. The first pass
// always scales; later ones stop within 0.05 of the target. The peak check follows each scaling,
// so the ceiling holds even when the passes run out before the loudness is reached.
void normaliseLoudness(soundBuffer& s, double targetLufs, double ceiling) {
    for (int pass = 0; pass < 6; ++pass) {
        double now = loudnessOf(s);
        if (!std::isfinite(now)) return;
        double gain = std::pow(10.0, (targetLufs - now) / 20.0);
        if (pass > 0 && std::fabs(targetLufs - now) < 0.05) break;
        for (double& x : s) x *= gain;
        if (peakOf(s) > ceiling) {
            // Soft knee from half the ceiling: keeps transients' shape, never passes the ceiling.
            const double knee = ceiling * 0.5, room = ceiling - knee;
            // With a ceiling of 0.8, knee and room are both 0.4, so a sample of 1.2 becomes 0.4 +
            // 0.4 * tanh(2), about 0.786. Samples up to the knee pass unchanged.
            for (double& x : s) {
                double a = std::fabs(x);
                if (a > knee) x = std::copysign(knee + room * std::tanh((a - knee) / room), x);
            }
        }
    }
}

void normalisePeak(soundBuffer& s, double peakDbfs) {
    double p = peakOf(s);
    // Silence would divide by zero. Otherwise -1 dBFS means 0.891, so a peak of 0.25 is multiplied
    // by 3.565.
    if (p <= 0) return;
    double gain = std::pow(10.0, peakDbfs / 20.0) / p;
    for (double& x : s) x *= gain;
}

namespace {
void put16(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void put32(std::vector<std::uint8_t>& b, unsigned v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
unsigned get16(const std::uint8_t* p) {
    return p[0] | (p[1] << 8);
}
unsigned get32(const std::uint8_t* p) {
    return get16(p) | (get16(p + 2) << 16);
}
}  // namespace

std::vector<std::uint8_t> wavBytes(const soundBuffer& s) {
    std::vector<std::uint8_t> b;
    const unsigned data = static_cast<unsigned>(s.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // 36 is the rest of the header after this field: 4 bytes of WAVE, 24 of the fmt chunk and 8 of
    // the data chunk's header.
    put32(b, 36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    put16(b, 1);
    put16(b, 1);
    put32(b, soundRate);
    put32(b, soundRate * 2);
    put16(b, 2);
    put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, data);
    for (double x : s) {
        // Without the clamp a sample beyond full scale would wrap round to the other sign in 16
        // bits.
        long v = std::lround(std::clamp(x, -1.0, 1.0) * 32767.0);
        put16(b, static_cast<unsigned>(static_cast<std::int16_t>(v)) & 0xFFFF);
    }
    return b;
}

bool writeWav(const std::string& path, const soundBuffer& s) {
    return writeFileReplacing(path, wavBytes(s));
}

// Walks the chunks after the 12-byte header, skipping others, to the first data chunk that follows
// a fmt chunk. s is changed only on success, but rate may already be set when the read fails.
bool readWav(const std::string& path, soundBuffer& s, int* rate) {
    std::vector<std::uint8_t> b;
    if (!readFileBytes(path, b, 64L << 20) || b.size() < 12) return false;
    if (std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return false;
    std::size_t at = 12;
    bool format = false;
    while (at + 8 <= b.size()) {
        const unsigned size = get32(&b[at + 4]);
        // Tested before the body is read, so a size field larger than the file cannot lead past
        // its end.
        if (size > b.size() - at - 8) return false;
        const std::uint8_t* body = &b[at + 8];
        if (std::memcmp(&b[at], "fmt ", 4) == 0) {
            if (size < 16 || get16(body) != 1 || get16(body + 2) != 1 || get16(body + 14) != 16)
                return false;
            if (rate) *rate = static_cast<int>(get32(body + 4));
            format = true;
        } else if (std::memcmp(&b[at], "data", 4) == 0 && format) {
            s.resize(size / 2);
            for (std::size_t i = 0; i < s.size(); ++i)
                s[i] = static_cast<std::int16_t>(get16(body + 2 * i)) / 32768.0;
            return true;
        }
        // Chunks start on even offsets: a body of 5 bytes takes 8 + 5 + 1 = 14 in all.
        at += 8 + size + (size & 1);
    }
    return false;
}

namespace {
// In-place radix-2 transform; the length must be a power of two. The result is left unscaled, and
// writeSpectrogram allows for that.
void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Bit-reversed order, with j counting from its highest bit: of 8 samples, 1 trades with 4 and
    // 3 with 6. Testing i < j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * M_PI / len);
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> v(1.0);
            for (std::size_t k = 0; k < len / 2; ++k, v *= w) {
                auto x = a[i + k], y = a[i + k + len / 2] * v;
                a[i + k] = x + y;
                a[i + k + len / 2] = x - y;
            }
        }
    }
}

cairo_status_t collect(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// Dark blue through red to pale yellow, by level 0..1.
void heat(double t, unsigned char* rgb) {
    t = std::clamp(t, 0.0, 1.0);
    double r = std::clamp(t * 2.2 - 0.3, 0.0, 1.0), g = std::clamp(t * 2.0 - 1.0, 0.0, 1.0),
           b = std::clamp(0.35 + t * 1.4 - std::max(0.0, t - 0.45) * 3.0, 0.0, 1.0);
    if (t > 0.85) b = (t - 0.85) * 5.0;
    rgb[0] = static_cast<unsigned char>(r * 255);
    rgb[1] = static_cast<unsigned char>(g * 255);
    rgb[2] = static_cast<unsigned char>(b * 255);
}
}  // namespace

bool writeSpectrogram(const std::string& path, const soundBuffer& s, const std::string& title) {
    const int fftSize = 1024, bins = 256, left = 44, top = 26, bottom = 22, right = 10;
    const double seconds = static_cast<double>(s.size()) / soundRate;
    const int columns = std::clamp(static_cast<int>(seconds * 150), 320, 900);
    const int width = left + columns + right, height = top + bins + bottom;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
    cairo_paint(cr);
    // The pixels are written past cairo's back, so it must flush first and be told with mark_dirty
    // before it draws again.
    cairo_surface_flush(surface);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<std::complex<double>> frame(fftSize);
    for (int c = 0; c < columns; ++c) {
        const long centre = static_cast<long>((c + 0.5) * s.size() / columns);
        for (int i = 0; i < fftSize; ++i) {
            long k = centre - fftSize / 2 + i;
            // The Hann window fades both ends of the frame, so that cutting the sound there smears
            // less energy across the bins.
            double w = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / (fftSize - 1));
            frame[i] = (k >= 0 && k < static_cast<long>(s.size())) ? s[k] * w : 0.0;
        }
        fft(frame);
        // Bin 0, the constant offset, is left out: rows run from bin 256 at the top to bin 1,
        // about 43 Hz apart.
        for (int y = 0; y < bins; ++y) {
            // Row y covers 0..11 kHz, a quarter of the spectrum's 22 kHz, low at the bottom.
            const int bin = (bins - 1 - y) + 1;
            // A full-scale sine under this window reaches a quarter of fftSize, so it shows as 0
            // dB. The small addend keeps silence finite, at -180 dB.
            double db = 20.0 * std::log10(std::abs(frame[bin]) / (fftSize / 4.0) + 1e-9);
            unsigned char rgb[3];
            heat((db + 90.0) / 90.0, rgb);
            unsigned char* px = pixels + (top + y) * stride + (left + c) * 4;
            px[0] = rgb[2];
            px[1] = rgb[1];
            px[2] = rgb[0];
        }
    }
    cairo_surface_mark_dirty(surface);
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    cairo_move_to(cr, left, 17);
    cairo_show_text(cr, title.c_str());
    cairo_set_font_size(cr, 10);
    for (int khz = 0; khz <= 10; khz += 2) {
        double y = top + bins - khz * 1000.0 / 11025.0 * bins;
        char label[16];
        std::snprintf(label, sizeof label, "%dk", khz);
        cairo_move_to(cr, 8, y + 3);
        cairo_show_text(cr, label);
        cairo_move_to(cr, left - 5, y);
        cairo_line_to(cr, left, y);
    }
    const double step = seconds > 30    ? 5.0
                        : seconds > 6   ? 1.0
                        : seconds > 1.5 ? 0.5
                        : seconds > 0.3 ? 0.1
                                        : 0.01;
    // The allowance keeps the last tick when the summed steps land a rounding error past the end.
    for (double t = 0; t <= seconds + 1e-9; t += step) {
        double x = left + t / seconds * columns;
        char label[16];
        std::snprintf(label, sizeof label, step < 0.1 ? "%.2f" : step < 0.5 ? "%.1fs" : "%.1f", t);
        cairo_move_to(cr, x, top + bins);
        cairo_line_to(cr, x, top + bins + 5);
        cairo_move_to(cr, x - 8, top + bins + 16);
        cairo_show_text(cr, label);
    }
    cairo_set_line_width(cr, 1);
    // The tick lines of both axes have gathered in one path, which showing text leaves in place,
    // so one stroke draws them all.
    cairo_stroke(cr);
    std::vector<std::uint8_t> png;
    bool ok = cairo_surface_write_to_png_stream(surface, collect, &png) == CAIRO_STATUS_SUCCESS;
    // Cairo's static data may be reset only once its objects are gone, and its fonts must be
    // released before fontconfig shuts down.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    // The font caches the label text filled; a tool draws only a few pictures.
    cairo_debug_reset_static_data();
    FcFini();
    return ok && writeFileReplacing(path, png);
}

namespace {
// Silence: 2.5 ms frames whose level is 40 dB or more below the loudest frame's,
// and any sound shorter than 10 ms.
const std::size_t silenceFrame = soundRate / 400;

// In a silent buffer loudest is 0 and no level lies above it, so no frame is marked.
std::vector<bool> soundingFrames(const soundBuffer& s) {
    std::vector<double> level;
    for (std::size_t at = 0; at < s.size(); at += silenceFrame)
        level.push_back(rmsOf(s, at, silenceFrame));
    double loudest = 0;
    for (double l : level) loudest = std::max(loudest, l);
    std::vector<bool> sounding;
    for (double l : level) sounding.push_back(l > loudest * 0.01);
    // A lone click is not yet the sound: it takes 10 ms of frames in a row.
    const std::size_t run = 4;
    std::vector<bool> held(sounding.size(), false);
    for (std::size_t i = 0; i < sounding.size();) {
        std::size_t j = i;
        while (j < sounding.size() && sounding[j]) ++j;
        // Of the frames 1 0 1 1 1 1 the first is dropped and the last four are held. The second
        // test spares a sound that fills a buffer of fewer than four frames.
        if (j - i >= run || (j == sounding.size() && i == 0))
            for (std::size_t k = i; k < j; ++k) held[k] = true;
        i = j > i ? j : i + 1;
    }
    return held;
}
}  // namespace

// A silent buffer counts in full, here and in trailingSilence. The last frame may be short, so the
// sum of whole frames is capped at the buffer's size.
double leadingSilence(const soundBuffer& s) {
    const auto sounding = soundingFrames(s);
    std::size_t i = 0;
    while (i < sounding.size() && !sounding[i]) ++i;
    return std::min(static_cast<double>(i * silenceFrame), static_cast<double>(s.size())) /
           soundRate;
}

double trailingSilence(const soundBuffer& s) {
    const auto sounding = soundingFrames(s);
    std::size_t i = sounding.size();
    while (i > 0 && !sounding[i - 1]) --i;
    const double end =
        std::min(static_cast<double>(i * silenceFrame), static_cast<double>(s.size()));
    return (static_cast<double>(s.size()) - end) / soundRate;
}

// A frame is 110 samples, so keeping 0.01 s means 4.009 frames, rounded to 4, or 440 samples at
// each end.
void trimSilence(soundBuffer& s, double keepSeconds) {
    // Whole frames, so that the silence measured afterwards is what was kept.
    const long keep =
        std::lround(keepSeconds * soundRate / silenceFrame) * static_cast<long>(silenceFrame);
    const long n = static_cast<long>(s.size());
    long first = std::lround(leadingSilence(s) * soundRate);
    long last = n - std::lround(trailingSilence(s) * soundRate);
    // Silence throughout puts first at the end and last at 0; such a buffer is left as it is.
    if (first >= last) return;
    soundBuffer out(static_cast<std::size_t>(last - first + 2 * keep), 0.0);
    // What is kept is silence: the sound itself is left whole, and only the
    // 1 ms of quiet just outside each cut fades in or out, so that neither
    // end starts on a step.
    const long fade = soundRate / 1000;
    // With a fade of 44 samples the gain climbs from 0 to 43/44 before first and falls from 1 to
    // 1/44 from last on.
    for (long i = std::max(0L, first - fade); i < std::min(n, last + fade); ++i) {
        double g = 1.0;
        if (i < first) g = static_cast<double>(i - (first - fade)) / fade;
        if (i >= last) g = static_cast<double>(last + fade - i) / fade;
        // When less than the fade is kept, its outer samples would fall outside out, so they are
        // dropped.
        if (i - first + keep >= 0 && i - first + keep < static_cast<long>(out.size()))
            out[i - first + keep] = s[i] * g;
    }
    s.swap(out);
}
