/*
 * Turns sound into mono float samples at kRate and back. parseWav and readWav decode 8- or 16-bit
 * PCM, mix the channels down and resample; writeWav encodes 16-bit mono through a temporary
 * sibling file. trimSilence, normalize, fade, mixInto and silence edit a Pcm in place or return a
 * new one, and medianPitch estimates the pitch of a voice by autocorrelation. The instruments
 * build their samples directly, make chords and sequences by mixing notes at time offsets, and end
 * with a fade, a normalize to a fixed peak, or both. Their noise comes from generators seeded by
 * the note's frequency, so equal arguments always give equal samples.
 */
#include "Audio.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "platform/Wav.h"

namespace demo {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Linear resampling to kRate; enough for the spoken sources, which already are at it.
std::vector<float> resample(const std::vector<float>& in, int rate) {
    // Sources already at kRate, and empty ones, come back unchanged. Otherwise the length scales
    // by kRate/rate: 44100 samples at 44100 Hz become 22050.
    if (rate == kRate || in.empty()) return in;
    const size_t n = size_t(double(in.size()) * kRate / rate);
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        // Each output sample maps back to position x in the input and blends its two neighbours by
        // the fraction of x. Both indices are clamped to the last sample.
        const double x = double(i) * rate / kRate;
        const size_t k = size_t(x);
        const double f = x - double(k);
        const float a = in[std::min(k, in.size() - 1)];
        const float b = in[std::min(k + 1, in.size() - 1)];
        out[i] = float(a + (b - a) * f);
    }
    return out;
}

double rms(const float* p, size_t n) {
    double sum = 0;
    for (size_t i = 0; i < n; ++i) sum += double(p[i]) * p[i];
    // Zero samples give 0 instead of a division by zero.
    return n ? std::sqrt(sum / double(n)) : 0.0;
}

// Fixed seeds: the same input makes the same file on every machine.
std::mt19937 noiseSource(unsigned seed) {
    return std::mt19937(seed);
}

}  // namespace

std::optional<Pcm> parseWav(const QByteArray& bytes) {
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    const std::optional<bs::WavHeader> h = bs::readWavHeader(in);
    if (!h) return std::nullopt;
    const int channels = h->format.channels, rate = h->format.rate, bits = h->format.bits;
    // Only format tag 1 (integer PCM) is accepted, with at least one channel, a positive rate and
    // 8 or 16 bits.
    if (h->format.tag != 1 || channels < 1 || rate <= 0 || (bits != 8 && bits != 16))
        return std::nullopt;
    // Reading the header left the buffer at the first data byte.
    const char* d = bytes.constData() + in.pos();
    const int frameBytes = channels * bits / 8;
    // The integer division drops a trailing partial frame.
    const qint64 frames = h->dataBytes / frameBytes;
    std::vector<float> s(size_t(frames), 0.0f);
    for (qint64 f = 0; f < frames; ++f) {
        double sum = 0;
        for (int c = 0; c < channels; ++c) {
            const char* p = d + f * frameBytes + c * bits / 8;
            // 16-bit samples are signed little-endian scaled by 1/32768. 8-bit samples are
            // unsigned around 128, so byte 0 gives -1 and 255 gives about 0.99. The channels of a
            // frame are averaged into one value.
            sum += bits == 16 ? double(qFromLittleEndian<qint16>(p)) / 32768.0
                              : (double(quint8(*p)) - 128.0) / 128.0;
        }
        s[size_t(f)] = float(sum / channels);
    }
    // Resampling comes after the mixdown, so the interpolation runs once, on one channel.
    return Pcm{resample(s, rate)};
}

std::optional<Pcm> readWav(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return parseWav(f.readAll());
}

bool writeWav(const QString& path, const Pcm& pcm) {
    // Each sample takes two bytes. Values beyond -1..1 are clamped before scaling by 32767, so 1.0
    // becomes 32767 and -1.0 becomes -32767.
    QByteArray samples(qsizetype(pcm.s.size() * 2), '\0');
    for (size_t i = 0; i < pcm.s.size(); ++i)
        qToLittleEndian(qint16(std::lround(std::clamp(double(pcm.s[i]), -1.0, 1.0) * 32767.0)),
                        samples.data() + 2 * i);
    const QByteArray b = bs::wavBytes({.channels = 1, .rate = kRate, .bits = 16}, samples);
    // The data goes to a sibling ".part" file first. It is renamed over the target only after a
    // complete write, so path never holds a half-written WAV.
    const QString part = path + ".part";
    QFile f(part);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(b) != b.size()) return false;
    f.close();
    return std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) ==
           0;
}

Pcm trimSilence(const Pcm& in, double thresholdDb, double head, double tail) {
    // A 10 ms window is 220 samples. A last window shorter than that is not measured.
    const size_t win = kRate / 100;  // 10 ms
    const size_t n = in.s.size() / win;
    if (n == 0) return in;
    std::vector<double> level(n);
    double top = 0;
    for (size_t i = 0; i < n; ++i) top = std::max(top, level[i] = rms(in.s.data() + i * win, win));
    // No energy in any window means the whole buffer is silence, and it trims to nothing.
    if (top <= 0) return Pcm{};
    // The floor is relative to the loudest window: -40 dB gives 1% of that window's RMS.
    const double floor = top * std::pow(10.0, thresholdDb / 20.0);
    size_t first = 0, last = n - 1;
    while (first < n && level[first] < floor) ++first;
    while (last > first && level[last] < floor) --last;
    // The loudest window reaches the floor, so first < n. Windows first..last are kept, plus head
    // before and tail after, clamped to the buffer. With first = 10 and head = 0.01, the cut
    // starts at 2200 - 220 = 1980.
    const qint64 from = std::max<qint64>(0, qint64(first * win) - qint64(head * kRate));
    const qint64 to =
        std::min<qint64>(qint64(in.s.size()), qint64((last + 1) * win) + qint64(tail * kRate));
    Pcm out;
    out.s.assign(in.s.begin() + from, in.s.begin() + to);
    return out;
}

void normalize(Pcm& p, double peak) {
    float top = 0;
    for (float v : p.s) top = std::max(top, std::fabs(v));
    // A silent buffer is left as it is instead of dividing by zero.
    if (top <= 0) return;
    const float k = float(peak / top);
    for (float& v : p.s) v *= k;
}

void fade(Pcm& p, double in, double out) {
    const size_t n = p.s.size();
    const size_t a = std::min(n, size_t(in * kRate));
    const size_t b = std::min(n, size_t(out * kRate));
    // The ramps reach exactly 0 at the first and last samples. On a buffer shorter than both
    // ramps, they overlap and multiply.
    for (size_t i = 0; i < a; ++i) p.s[i] *= float(double(i) / double(a));
    for (size_t i = 0; i < b; ++i) p.s[n - 1 - i] *= float(double(i) / double(b));
}

void mixInto(Pcm& dst, const Pcm& src, double at, double gain) {
    // A negative offset starts at 0. dst grows with zeros to fit src, and overlapping samples add,
    // so the sum can exceed 1; the instruments normalize after mixing.
    const size_t off = size_t(std::max(0.0, at) * kRate);
    if (dst.s.size() < off + src.s.size()) dst.s.resize(off + src.s.size(), 0.0f);
    for (size_t i = 0; i < src.s.size(); ++i) dst.s[off + i] += float(src.s[i] * gain);
}

Pcm silence(double seconds) {
    return Pcm{std::vector<float>(size_t(std::lround(seconds * kRate)), 0.0f)};
}

std::optional<double> medianPitch(const Pcm& p) {
    // Frames of 1024 samples start every 10 ms. Lags of 44 to 315 samples cover pitches from 500
    // Hz down to 70 Hz.
    const size_t frame = 1024, hop = 220;
    const int minLag = kRate / 500, maxLag = kRate / 70;
    if (p.s.size() < frame + size_t(maxLag)) return std::nullopt;
    double top = 0;
    for (size_t at = 0; at + frame <= p.s.size(); at += hop)
        top = std::max(top, rms(p.s.data() + at, frame));
    std::vector<double> pitches;
    for (size_t at = 0; at + frame + size_t(maxLag) <= p.s.size(); at += hop) {
        const float* x = p.s.data() + at;
        if (rms(x, frame) < 0.15 * top) continue;
        std::vector<double> r(size_t(maxLag) + 2, 0.0);
        double best = 0;
        int bestLag = 0;
        for (int lag = minLag; lag <= maxLag + 1; ++lag) {
            double xy = 0, xx = 0, yy = 0;
            for (size_t i = 0; i < frame; ++i) {
                xy += double(x[i]) * x[i + lag];
                xx += double(x[i]) * x[i];
                yy += double(x[i + lag]) * x[i + lag];
            }
            // Normalized correlation is 1 for a frame that repeats exactly at this lag, however
            // loud the frame is.
            r[size_t(lag)] = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0.0;
            if (lag <= maxLag && r[size_t(lag)] > best) best = r[size_t(lag)], bestLag = lag;
        }
        // A frame whose best correlation is under 0.6 has no clear period.
        if (best < 0.6 || bestLag == 0) continue;  // unvoiced
        // Prefer the shortest period that is nearly as strong: guards against octave errors.
        for (int k = 4; k >= 2; --k) {
            const int lag = int(std::lround(double(bestLag) / k));
            if (lag < minLag) continue;
            int local = lag;
            // The divided lag is refined within ±2 samples and kept inside minLag..maxLag.
            for (int l = std::max(minLag, lag - 2); l <= std::min(maxLag, lag + 2); ++l)
                if (r[size_t(l)] > r[size_t(local)]) local = l;
            if (r[size_t(local)] > 0.9 * best) {
                bestLag = local;
                break;
            }
        }
        double lag = bestLag;
        // A parabola through the peak and its two neighbours gives a fractional lag. It is skipped
        // at the ends of the range, where a neighbour lies outside the searched lags.
        if (bestLag > minLag && bestLag < maxLag) {
            const double a = r[size_t(bestLag - 1)], b = r[size_t(bestLag)],
                         c = r[size_t(bestLag + 1)];
            const double den = a - 2 * b + c;
            if (den != 0) lag += 0.5 * (a - c) / den;
        }
        pitches.push_back(kRate / lag);
    }
    // Fewer than three voiced frames give no estimate.
    if (pitches.size() < 3) return std::nullopt;
    // nth_element puts the middle value in place without a full sort. For an even count it picks
    // the upper of the two middle values.
    std::nth_element(pitches.begin(), pitches.begin() + long(pitches.size() / 2), pitches.end());
    return pitches[pitches.size() / 2];
}

Pcm piano(double hz, double seconds) {
    const size_t n = size_t(seconds * kRate);
    Pcm out{std::vector<float>(n, 0.0f)};
    const double inharmonic = 0.0004;
    for (int h = 1; h <= 12; ++h) {
        // Partials are stretched like those of a stiff string: the 10th lies at 10 × sqrt(1.04) ≈
        // 10.2 times the fundamental.
        const double fh = h * hz * std::sqrt(1 + inharmonic * h * h);
        // The limit is 45% of the rate, about 9.9 kHz, below the Nyquist frequency. Later partials
        // are higher still, hence the break.
        if (fh > kRate * 0.45) break;
        // A hammer near the string's end: strong low partials, a soft top; the higher ones die
        // first.
        const double amp =
            std::pow(double(h), -1.3) * (h == 1 ? 1.0 : 0.9) * (1.0 + 0.3 * std::sin(h * 0.9));
        // Decay time shortens with the partial number: 1.1 s for the first, 1.1/1.45 ≈ 0.76 s for
        // the second.
        const double tau = 1.1 / (1.0 + 0.45 * (h - 1));
        for (int string = -1; string <= 1;
             string += 2) {  // two strings a hair apart: the beat of a piano
            // The two copies differ by 0.12% in frequency, so a 440 Hz partial beats about 0.53
            // times a second.
            const double f = fh * (1 + string * 0.0006);
            const double w = 2 * kPi * f / kRate;
            for (size_t i = 0; i < n; ++i) {
                const double t = double(i) / kRate;
                out.s[i] += float(0.5 * amp * std::exp(-t / tau) * std::sin(w * double(i) + h));
            }
        }
    }
    // The felt's knock at the strike.
    auto noise = noiseSource(unsigned(hz * 10));
    std::uniform_real_distribution<float> u(-1, 1);
    float lp = 0;
    for (size_t i = 0; i < std::min(n, size_t(0.012 * kRate)); ++i) {
        // A one-pole low-pass softens the noise. It lasts 12 ms and decays with a 3 ms time
        // constant.
        lp += 0.3f * (u(noise) - lp);
        out.s[i] += float(0.08 * lp * std::exp(-double(i) / (0.003 * kRate)));
    }
    fade(out, 0.003, std::min(0.12, seconds / 4));
    normalize(out, 0.85);
    return out;
}

Pcm pluck(double hz, double seconds, double brightness) {
    const size_t n = size_t(seconds * kRate);
    // The delay line is one period long, rounded to whole samples and at least 2. For 440 Hz it
    // holds 50 samples, so the note sounds at 441 Hz.
    const size_t period = std::max<size_t>(2, size_t(std::lround(kRate / hz)));
    std::vector<float> line(period);
    auto noise = noiseSource(unsigned(hz * 100));
    std::uniform_real_distribution<float> u(-1, 1);
    float lp = 0;
    for (float& v : line) {
        // brightness is the low-pass coefficient of the initial noise: 1 leaves it white, and
        // smaller values give a duller pluck.
        lp += float(brightness) * (u(noise) - lp);
        v = lp;
    }
    // Loss per pass so the string has faded to about -50 dB after `seconds`.
    const double passes = seconds * hz;
    // keep raised to the power `passes` is 10^-2.5, an amplitude of -50 dB. At least one pass is
    // assumed for very short or very low notes.
    const float keep = float(std::pow(10.0, -2.5 / std::max(1.0, passes)) / 1.0);
    Pcm out{std::vector<float>(n)};
    for (size_t i = 0; i < n; ++i) {
        const size_t k = i % period;
        const float next = line[(k + 1) % period];
        out.s[i] = line[k];
        // Each stored sample is replaced by the damped average of itself and the next one. This
        // low-pass makes high partials fade faster than low ones.
        line[k] = keep * 0.5f * (line[k] + next);
    }
    fade(out, 0.002, std::min(0.1, seconds / 4));
    normalize(out, 0.85);
    return out;
}

namespace {
// One twang: a bright string bent into its pitch from `bendFrom` times it, wobbling.
Pcm twangOne(double hz, double bendFrom, double seconds) {
    const size_t n = size_t(seconds * kRate);
    Pcm out{std::vector<float>(n)};
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // The pitch starts at bendFrom × hz and settles with a 60 ms time constant. A 7 Hz vibrato
        // of 2.5% fades out with a 0.25 s time constant.
        const double f = hz * (1 + (bendFrom - 1) * std::exp(-t / 0.06)) *
                         (1 + 0.025 * std::sin(2 * kPi * 7 * t) * std::exp(-t / 0.25));
        // The phase is accumulated because the frequency changes with every sample.
        phase += 2 * kPi * f / kRate;
        double v = 0;
        for (int h = 1; h <= 12; ++h) {
            if (h * f > kRate * 0.45) break;
            // Partial h has amplitude 1/h and decays at 2 + 2.2h per second, so the upper partials
            // die first.
            v += std::sin(h * phase) * std::exp(-t * (2.0 + 2.2 * h)) / h;
        }
        out.s[i] = float(v);
    }
    fade(out, 0.003, 0.06);
    normalize(out, 0.85);
    return out;
}

// A brass note: a rich tone whose brightness grows at the attack, with a late vibrato.
Pcm brass(double hz, double seconds) {
    const size_t n = size_t(seconds * kRate);
    Pcm out{std::vector<float>(n)};
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // The vibrato is 0.5% at 5.5 Hz. It is off until 0.12 s and fully in at 0.32 s.
        const double f = hz * (1 + 0.005 * std::sin(2 * kPi * 5.5 * t) *
                                       std::min(1.0, std::max(0.0, (t - 0.12) * 5)));
        phase += 2 * kPi * f / kRate;
        const double bright = std::min(1.0, t / 0.04);
        double v = 0;
        for (int h = 1; h <= 10; ++h) {
            if (h * f > kRate * 0.45) break;
            // The harmonic rolloff eases from h^-2.2 at the attack to h^-1 after 40 ms, so the
            // note brightens.
            v += std::sin(h * phase) * std::pow(double(h), -1.0 - 1.2 * (1 - bright));
        }
        out.s[i] = float(v);
    }
    // No normalize here: fanfare normalizes the finished mix.
    fade(out, 0.02, 0.05);
    return out;
}
}  // namespace

Pcm twang(const QString& which) {
    // "low" bends down into 110 Hz and "high" bends up into 330 Hz. Any other name, "double"
    // included, gives two twangs 0.2 s apart.
    if (which == "low") return twangOne(110, 1.35, 0.6);
    if (which == "high") return twangOne(330, 0.75, 0.5);
    Pcm out = twangOne(196, 1.3, 0.35);
    mixInto(out, twangOne(262, 1.3, 0.45), 0.2);
    normalize(out, 0.85);
    return out;
}

Pcm pop() {
    const size_t n = size_t(0.1 * kRate);
    Pcm out{std::vector<float>(n)};
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // The frequency sweeps from 900 Hz toward 180 Hz within a few milliseconds, while the
        // amplitude dies with an 18 ms time constant.
        phase += 2 * kPi * (180 + 720 * std::exp(-t / 0.008)) / kRate;
        out.s[i] = float(std::sin(phase) * std::exp(-t / 0.018));
    }
    fade(out, 0.0005, 0.02);
    normalize(out, 0.85);
    return out;
}

Pcm harp() {
    const double chord[] = {261.63, 329.63, 392.00, 523.25, 659.25, 783.99, 1046.50};
    Pcm out;
    double at = 0;
    for (double hz : chord) {
        // Seven notes 70 ms apart, each 1.1 s long at half gain, give about 1.52 s before
        // trimming.
        mixInto(out, pluck(hz, 1.1, 0.6), at, 0.5);
        at += 0.07;
    }
    out = trimSilence(out, -40, 0, 0.05);  // the strings' last whisper is no use
    fade(out, 0.002, 0.3);
    normalize(out, 0.85);
    return out;
}

Pcm fanfare() {
    struct N {
        double hz, seconds;
    };
    const N notes[] = {{392.00, 0.14}, {523.25, 0.14}, {659.25, 0.14}, {783.99, 0.55}};
    Pcm out;
    double at = 0;
    for (const N& note : notes) {
        mixInto(out, brass(note.hz, note.seconds), at, 0.3);
        // Each note starts 20 ms after the previous one ends, so the four notes span 1.03 s.
        at += note.seconds + 0.02;
    }
    normalize(out, 0.8);
    return out;
}

}  // namespace demo
