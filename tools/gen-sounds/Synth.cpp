/*
 * Renders sound as arithmetic on float samples. Tone and Hiss compute one sample at a time, a
 * waveform or filtered noise multiplied by an envelope level, and pass it to Add, which sums it
 * into the track. Layers may therefore be added in any order, but Finish has to come last, since
 * it fades the ends and scales by the loudest sample of the whole mix.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// One cycle of the timbre at phase `phase` (in cycles) for a tone of `hz`, `t` seconds after its start.
double Wave(Timbre timbre, double phase, double hz, double t) {
    const double p = phase - std::floor(phase);
    switch (timbre) {
        case Timbre::Sine:
            return std::sin(kTwoPi * p);
        case Timbre::Triangle:
            return 4.0 * std::abs(p - 0.5) - 1.0;
        case Timbre::Soft: {
            double sum = 0;
            // Harmonics at or above half the sample rate would fold back as false tones, so they
            // are left out: a 3000 Hz tone keeps three of the six.
            for (int n = 1; n <= 6 && n * hz < kRate / 2.0; ++n) sum += std::sin(kTwoPi * p * n) / n;
            return sum * 0.6;
        }
        case Timbre::Bell: {
            // Partials at the ratios of a struck bar, the high ones dying first.
            const double ratios[] = {1.0, 2.76, 5.40};
            const double decays[] = {1.0, 3.0, 6.0};
            double sum = 0;
            for (int i = 0; i < 3; ++i) {
                if (ratios[i] * hz >= kRate / 2.0) continue;
                // Takes the running phase, not its fraction `p`. The ratios are not whole numbers,
                // so a wrapped phase would make the partials jump at each cycle.
                sum += std::sin(kTwoPi * phase * ratios[i]) * std::exp(-decays[i] * t * 4.0) / (i + 1);
            }
            return sum;
        }
        case Timbre::Pluck: {
            double sum = 0;
            for (int n = 1; n <= 5 && n * hz < kRate / 2.0; ++n) {
                // The fundamental does not fade at all, while the fifth harmonic falls below 1%
                // after 0.1 s.
                sum += std::sin(kTwoPi * p * n) * std::exp(-(n - 1) * t * 12.0) / n;
            }
            return sum;
        }
    }
    return 0;
}

}  // namespace

double NoteHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// These shifts never turn a non-zero state into zero, but zero would stay zero for good, which is
// why the constructor replaces a seed of 0.
float Noise::Next() {
    // xorshift32: fixed sequence for a seed on every platform.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state / 4294967295.0 * 2.0 - 1.0);
}

OnePole::OnePole(double cutoff, bool highPass)
    : a(static_cast<float>(1.0 - std::exp(-kTwoPi * std::clamp(cutoff, 1.0, kRate / 2.0) / kRate))),
      highPass(highPass) {}

float OnePole::Process(float in) {
    // `low` moves towards the input by the fraction `a`; what is left after subtracting it is the
    // high-pass output.
    low += a * (in - low);
    return highPass ? in - low : low;
}

double Envelope::At(double t, double hold) const {
    if (t < 0) return 0;
    double level = 0;
    if (t < attack) {
        level = t / attack;
    } else if (t < attack + decay) {
        level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
    } else {
        level = sustain;
    }
    if (t <= hold) return level;
    // Recurses once, since t equal to hold returns above. Fading from the level actually reached
    // avoids a jump when a note is released during its attack or decay.
    const double held = At(hold, hold);
    const double after = t - hold;
    return after >= release ? 0.0 : held * (1.0 - after / release);
}

Track::Track(double seconds, bool looping)
    : samples(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f), looping(looping) {}

void Track::Add(long index, float value) {
    const long size = static_cast<long>(samples.size());
    if (looping) {
        // The remainder keeps the sign of a negative index, hence the correction on the next line.
        index %= size;
        if (index < 0) index += size;
    } else if (index < 0 || index >= size) {
        return;
    }
    samples[static_cast<size_t>(index)] += value;
}

void Track::Tone(double start, double hold, double hz, float gain, Timbre timbre, const Envelope& envelope,
                 double glideTo) {
    const long first = std::lround(start * kRate);
    const long count = std::lround((hold + envelope.release) * kRate);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Slides by ratio, so equal times cover equal musical intervals. The cap at 1 keeps the
        // release at `glideTo`, and the minimum hold prevents a division by zero.
        const double f =
            glideTo > 0 ? hz * std::pow(glideTo / hz, std::min(1.0, t / std::max(hold, 1e-3))) : hz;
        Add(first + i, static_cast<float>(gain * envelope.At(t, hold) * Wave(timbre, phase, f, t)));
        // Summing the phase step by step keeps the wave continuous while the pitch slides.
        phase += f / kRate;
    }
}

void Track::Hiss(double start, double hold, float gain, double lowCut, double highCut,
                 const Envelope& envelope, std::uint32_t seed) {
    Noise noise(seed);
    // Two low-passes in series cut the top more steeply than one. Filters are new for each call,
    // so no state carries over between sounds.
    OnePole low(lowCut, false);
    OnePole lowAgain(lowCut, false);
    OnePole high(highCut, true);
    const long first = std::lround(start * kRate);
    const long count = std::lround((hold + envelope.release) * kRate);
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float shaped = high.Process(lowAgain.Process(low.Process(noise.Next())));
        Add(first + i, static_cast<float>(gain * envelope.At(t, hold)) * shaped);
    }
}

void Track::Finish(float peak) {
    // Loops are not faded, because that would leave a dip at the seam. The fades come before the
    // peak is measured, so the result reaches `peak` exactly.
    if (!looping && !samples.empty()) {
        // 1 ms in, 5 ms out: keeps the attack of percussive sounds and ends every one-shot on silence.
        const size_t in = std::min<size_t>(samples.size() / 2, kRate / 1000);
        const size_t out = std::min<size_t>(samples.size() / 2, kRate / 200);
        for (size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
        for (size_t i = 0; i < out; ++i) {
            samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
        }
    }
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // A silent track is left alone, which avoids dividing by zero.
    if (loudest > 0) {
        const float scale = peak / loudest;
        for (float& s : samples) s *= scale;
    }
}

}  // namespace Synth
