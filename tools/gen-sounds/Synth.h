#pragma once
// A small deterministic synthesiser for the game's generated sounds: tones with a few timbres, shaped
// noise, envelopes and a track that mixes them. A looping track wraps what runs past its end to its start,
// so a loop has no seam. Everything is seeded: the same build writes the same bytes.

#include <cstdint>
#include <vector>

namespace Synth {

constexpr int kRate = 22050;  // Hz

// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(double note);

// A repeatable noise source in -1..1.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 1) {}
    float Next();

private:
    std::uint32_t state;
};

// A one-pole filter; cut-offs in Hz.
class OnePole {
public:
    OnePole(double cutoff, bool highPass);
    float Process(float in);

private:
    float a;
    bool highPass;
    float low = 0;
};

enum class Timbre {
    Sine,
    Triangle,
    Soft,   // a band-limited saw with few harmonics: pads and bass
    Bell,   // inharmonic partials: chimes and coins
    Pluck,  // bright start fading to the fundamental
};

// Attack, decay to a sustain level, release after `hold` seconds; all times in seconds.
struct Envelope {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 1.0;
    double release = 0.05;
    // Level at time t of a note held for `hold` seconds.
    double At(double t, double hold) const;
};

class Track {
public:
    Track(double seconds, bool looping);

    // A note from `start` lasting `hold` seconds plus the release; `glideTo` > 0 slides the pitch there.
    void Tone(double start, double hold, double hz, float gain, Timbre timbre, const Envelope& envelope,
              double glideTo = 0);
    // Noise filtered by a low-pass at `lowCut` and a high-pass at `highCut` (Hz), shaped by the envelope.
    void Hiss(double start, double hold, float gain, double lowCut, double highCut, const Envelope& envelope,
              std::uint32_t seed);
    // Softens the first and last milliseconds of a one-shot so it starts and ends without a click, then
    // scales the track so its loudest sample is `peak`.
    void Finish(float peak);

    const std::vector<float>& Samples() const { return samples; }

private:
    void Add(long index, float value);

    std::vector<float> samples;
    bool looping;
};

}  // namespace Synth
