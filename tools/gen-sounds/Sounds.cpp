/*
 * Builds each sound as a Synth::Track: a recipe function opens a track of fixed length, mixes
 * tones and filtered noise into it at chosen start times, and hands it back finished. Finish comes
 * last because it scales the whole mix to a given peak, so the gains inside a recipe only set the
 * balance between its layers. One-shots pass false for looping and keep start, hold and release
 * inside the track length, while the music passes true so that late tails wrap to the start. All()
 * ties the recipes to their resource paths and adds the ones from MenuRecipes(); nothing is
 * synthesised until a caller runs a recipe's make.
 */
#include "Sounds.h"

#include <array>

namespace Sounds {

namespace {

using Synth::Envelope;
using Synth::NoteHz;
using Synth::Timbre;
using Synth::Track;

constexpr float kEffectPeak = 0.89f;  // about -1 dBFS
// Roughly -1.9 dBFS, so the loudest music sample sits about 0.9 dB under the loudest effect
// sample.
constexpr float kMusicPeak = 0.8f;    // music sits under the effects

// A short percussive envelope: instant attack, gone after `decay` seconds.
Envelope Hit(double decay, double release = 0.01) {
    // Sustain is 0, so a hold longer than the decay adds only silence, while a shorter one lets
    // the release cut the decay off early. The 0.8 ms attack is about 18 samples at 22050 Hz.
    return Envelope{0.0008, decay, 0.0, release};
}

// ---- Interface ----

Track Click() {
    Track t(0.06, false);
    // The tone ends at 0.03 + 0.01 = 0.04 s, inside the 0.06 s track. Keep that margin when
    // lengthening a layer.
    t.Tone(0, 0.03, 1800, 0.6f, Timbre::Sine, Hit(0.03));
    // The last argument seeds the noise. Each hiss in these recipes has its own seed, so layers do
    // not repeat the same noise.
    t.Hiss(0, 0.004, 0.4f, 9000, 2500, Hit(0.004), 11);
    t.Finish(kEffectPeak);
    return t;
}

Track HitMarker() {
    Track t(0.09, false);
    t.Tone(0, 0.04, 2800, 0.6f, Timbre::Sine, Hit(0.04, 0.03));
    t.Tone(0, 0.03, 4200, 0.3f, Timbre::Sine, Hit(0.03, 0.02));
    t.Hiss(0, 0.006, 0.3f, 10000, 4000, Hit(0.006), 12);
    t.Finish(kEffectPeak);
    return t;
}

Track Kill() {
    Track t(0.6, false);
    t.Tone(0, 0.08, NoteHz(88), 0.5f, Timbre::Bell, Envelope{0.002, 0.2, 0.3, 0.2});
    // The second bell is a fourth higher (note 88 to 93) and enters while the first is still
    // releasing. It ends at 0.08 + 0.15 + 0.3 = 0.53 s of 0.6 s.
    t.Tone(0.08, 0.15, NoteHz(93), 0.6f, Timbre::Bell, Envelope{0.002, 0.25, 0.3, 0.3});
    t.Finish(kEffectPeak);
    return t;
}

// The kill feed's line: a short low thump under the kill jingle.
Track KillTag() {
    Track t(0.25, false);
    // The glide from 110 to 55 Hz drops one octave, which turns the tone into a thump.
    t.Tone(0, 0.12, 110, 0.7f, Timbre::Sine, Envelope{0.001, 0.12, 0.0, 0.05}, 55);
    t.Hiss(0, 0.05, 0.5f, 3000, 300, Hit(0.05), 14);
    t.Finish(kEffectPeak);
    return t;
}

Track CardBuy() {
    Track t(0.7, false);
    t.Tone(0, 0.05, NoteHz(83), 0.5f, Timbre::Bell, Envelope{0.001, 0.2, 0.2, 0.15});
    t.Tone(0.09, 0.25, NoteHz(88), 0.6f, Timbre::Bell, Envelope{0.001, 0.3, 0.3, 0.3});
    t.Hiss(0.09, 0.2, 0.05f, 11000, 7000, Envelope{0.01, 0.2, 0.0, 0.1}, 13);
    t.Finish(kEffectPeak);
    return t;
}

Track Pickup() {
    Track t(0.38, false);
    const std::array<int, 3> notes = {84, 88, 91};
    for (size_t i = 0; i < notes.size(); ++i) {
        // The notes climb a C major chord at 0, 0.07 and 0.14 s. The last one ends at 0.14 + 0.06
        // + 0.12 = 0.32 s.
        t.Tone(0.07 * i, 0.06, NoteHz(notes[i]), 0.5f, Timbre::Pluck, Envelope{0.002, 0.05, 0.6, 0.12});
    }
    t.Finish(kEffectPeak);
    return t;
}

// ---- Weapons and player ----

Track Gunshot() {
    Track t(0.45, false);
    // Gains above 1 are fine here because Finish rescales the sum; they only set the noise against
    // the 0.5 thump.
    t.Hiss(0, 0.03, 3.0f, 9000, 200, Hit(0.03), 21);                               // crack
    t.Hiss(0, 0.3, 2.0f, 2500, 80, Envelope{0.001, 0.25, 0.0, 0.1}, 22);           // body
    t.Tone(0, 0.2, 160, 0.5f, Timbre::Sine, Envelope{0.001, 0.2, 0.0, 0.05}, 45);  // thump
    t.Finish(kEffectPeak);
    return t;
}

Track Reload() {
    Track t(0.75, false);
    // Magazine out: a click, then the slide of the magazine.
    t.Hiss(0.03, 0.015, 0.6f, 7000, 1500, Hit(0.015), 31);
    // The hold of 0.02 s is shorter than the 0.03 s decay, so the release cuts the ring short.
    t.Tone(0.03, 0.02, 2400, 0.2f, Timbre::Bell, Hit(0.03));
    // The slow 0.05 s attack makes this noise swell like a slide instead of striking like a click.
    t.Hiss(0.1, 0.15, 0.15f, 4000, 1000, Envelope{0.05, 0.1, 0.5, 0.05}, 32);
    // Magazine in: a heavier clack, then the catch.
    t.Hiss(0.45, 0.02, 0.8f, 5000, 600, Hit(0.02), 33);
    t.Tone(0.45, 0.03, 900, 0.35f, Timbre::Triangle, Hit(0.04));
    t.Hiss(0.6, 0.01, 0.5f, 8000, 2500, Hit(0.01), 34);
    t.Finish(kEffectPeak);
    return t;
}

Track EmptyClick() {
    Track t(0.1, false);
    t.Hiss(0, 0.008, 0.8f, 8000, 2000, Hit(0.008), 41);
    t.Tone(0, 0.01, 3200, 0.3f, Timbre::Sine, Hit(0.012));
    t.Finish(kEffectPeak);
    return t;
}

Track Explosion() {
    Track t(2.0, false);
    // The longest layer: 1.6 s of hold plus 0.3 s of release ends at 1.9 s, just inside the 2 s
    // track.
    t.Hiss(0, 1.6, 4.0f, 900, 20, Envelope{0.005, 1.5, 0.0, 0.3}, 51);           // rumble
    t.Hiss(0, 0.08, 2.0f, 6000, 300, Hit(0.08), 52);                             // crack
    t.Tone(0, 0.6, 80, 0.6f, Timbre::Sine, Envelope{0.003, 0.6, 0.0, 0.2}, 28);  // sub drop
    t.Finish(kEffectPeak);
    return t;
}

Track Footstep() {
    Track t(0.18, false);
    t.Hiss(0, 0.06, 0.8f, 700, 60, Envelope{0.002, 0.06, 0.0, 0.05}, 61);  // heel
    t.Hiss(0.005, 0.02, 0.2f, 5000, 1500, Hit(0.02), 62);                  // scuff
    t.Tone(0, 0.05, 90, 0.3f, Timbre::Sine, Hit(0.05, 0.02));
    t.Finish(kEffectPeak);
    return t;
}

// ---- Jingles ----

Track RoundWin() {
    Track t(1.6, false);
    const std::array<int, 3> rise = {72, 76, 79};
    for (size_t i = 0; i < rise.size(); ++i) {
        t.Tone(0.12 * i, 0.15, NoteHz(rise[i]), 0.5f, Timbre::Pluck, Envelope{0.003, 0.1, 0.6, 0.1});
    }
    // The top note lands at 3 * 0.12 = 0.36 s, where a fourth step of the rise would fall,
    // together with the soft C major chord below it.
    t.Tone(0.36, 0.8, NoteHz(84), 0.55f, Timbre::Pluck, Envelope{0.003, 0.3, 0.5, 0.4});
    for (int note : {60, 64, 67}) {
        t.Tone(0.36, 0.8, NoteHz(note), 0.15f, Timbre::Soft, Envelope{0.05, 0.3, 0.7, 0.4});
    }
    t.Finish(kEffectPeak);
    return t;
}

Track RoundLose() {
    Track t(1.6, false);
    const std::array<int, 2> fall = {67, 63};
    for (size_t i = 0; i < fall.size(); ++i) {
        t.Tone(0.2 * i, 0.18, NoteHz(fall[i]), 0.4f, Timbre::Soft, Envelope{0.01, 0.1, 0.7, 0.1});
    }
    // The last note sags a semitone, from 60 to 59, over a steady bass an octave below its start.
    t.Tone(0.4, 0.8, NoteHz(60), 0.45f, Timbre::Soft, Envelope{0.01, 0.3, 0.6, 0.35}, NoteHz(59));
    t.Tone(0.4, 0.8, NoteHz(48), 0.25f, Timbre::Soft, Envelope{0.08, 0.3, 0.6, 0.35});
    t.Finish(kEffectPeak);
    return t;
}

// ---- Music loops ----

struct Chord {
    // The arpeggio indexes these by position, so their order sets the melody. The bass is kept
    // apart because it need not be the chord's lowest note, as with C major over G.
    std::array<int, 3> notes;  // MIDI notes
    int bass;
};

// 16 s at 60 beats per minute: four bars of a calm minor progression with a pad, a bass and an arpeggio.
Track MenuMusic() {
    const std::array<Chord, 4> chords = {{
        {{57, 60, 64}, 45},  // A minor
        {{53, 57, 60}, 41},  // F major
        {{55, 60, 64}, 48},  // C major over G
        {{55, 59, 62}, 43},  // G major
    }};
    constexpr double beat = 1.0;  // seconds
    Track t(16 * beat, true);
    const std::array<int, 8> pattern = {0, 1, 2, 1, 0, 1, 2, 1};
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const Chord& c = chords[bar];
        const double start = bar * 4 * beat;
        for (int note : c.notes) {
            // Each pad rings 1.2 s into the next bar and crossfades with that chord's 1 s attack.
            // The last bar's tail runs past 16 s and wraps under the first bar, which hides the
            // loop point.
            t.Tone(start, 4 * beat, NoteHz(note), 0.05f, Timbre::Soft, Envelope{1.0, 0.5, 0.8, 1.2});
        }
        for (int half : {0, 2}) {
            t.Tone(start + half * beat, 1.6, NoteHz(c.bass), 0.14f, Timbre::Soft,
                   Envelope{0.02, 0.6, 0.5, 0.3});
        }
        for (size_t step = 0; step < pattern.size(); ++step) {
            // Eight half-beat steps, one octave above the pad. In the first bar the pattern 0, 1,
            // 2, 1 gives notes 69, 72, 76, 72. Pattern values must stay within 0..2.
            t.Tone(start + step * beat / 2, 0.4, NoteHz(c.notes[pattern[step]] + 12), 0.07f, Timbre::Pluck,
                   Envelope{0.005, 0.3, 0.0, 0.1});
        }
        t.Tone(start, 1.5, NoteHz(c.notes[0] + 24), 0.025f, Timbre::Bell, Envelope{0.01, 1.0, 0.2, 0.5});
    }
    t.Finish(kMusicPeak);
    return t;
}

// 8 s at 120 beats per minute: four driving bars with kick, snare, hats, an eighth-note bass and stabs.
Track GameplayMusic() {
    const std::array<Chord, 4> chords = {{
        {{52, 55, 59}, 40},  // E minor
        {{52, 55, 60}, 36},  // C major over E
        {{50, 55, 59}, 43},  // G major over D
        {{50, 54, 57}, 38},  // D major
    }};
    constexpr double beat = 0.5;  // seconds
    Track t(16 * beat, true);
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const Chord& c = chords[bar];
        const double start = bar * 4 * beat;
        for (int b = 0; b < 4; ++b) {
            const double at = start + b * beat;
            t.Tone(at, 0.18, 110, 0.5f, Timbre::Sine, Envelope{0.002, 0.15, 0.0, 0.05}, 40);  // kick
            // Beats 1 and 3, counted from 0, carry the snare: noise for the rattle and a short
            // triangle tone for the body.
            if (b % 2 == 1) {
                // Snare seeds run from 71 to 85 and hat seeds from 90 to 105, so no two of these
                // hits share noise.
                t.Hiss(at, 0.12, 0.25f, 6000, 800, Hit(0.12, 0.05),
                       static_cast<std::uint32_t>(70 + bar * 4 + b));
                t.Tone(at, 0.08, 190, 0.15f, Timbre::Triangle, Hit(0.08, 0.03));
            }
            t.Hiss(at + beat / 2, 0.03, 0.08f, 10000, 6000, Hit(0.03, 0.02),
                   static_cast<std::uint32_t>(90 + bar * 4 + b));  // hat
            for (int e = 0; e < 2; ++e) {
                // The second eighth of each beat jumps an octave above the chord's bass.
                const int note = c.bass + (e == 1 ? 12 : 0);
                t.Tone(at + e * beat / 2, 0.2, NoteHz(note), 0.13f, Timbre::Soft,
                       Envelope{0.005, 0.15, 0.3, 0.05});
            }
        }
        // Stabs fall on the bar's start and 2.5 beats later, at 1.25 s. The later one ends at 1.25
        // + 0.4 + 0.2 = 1.85 s, before the next 2 s bar.
        for (double stab : {0.0, 2.5 * beat}) {
            for (int note : c.notes) {
                t.Tone(start + stab, 0.4, NoteHz(note + 12), 0.05f, Timbre::Soft,
                       Envelope{0.01, 0.3, 0.3, 0.2});
            }
        }
    }
    t.Finish(kMusicPeak);
    return t;
}

}  // namespace

// The list is built on the first call and kept for the program's life, so pointers to its entries
// stay valid.
const std::vector<Recipe>& All() {
    static const std::vector<Recipe> recipes = [] {
        std::vector<Recipe> all = {
            {"Sounds/UI/Click.wav", Click},
            {"Sounds/UI/HitMarker.wav", HitMarker},
            {"Sounds/UI/Kill.wav", Kill},
            {"Sounds/UI/KillTag.wav", KillTag},
            {"Sounds/UI/CardBuy.wav", CardBuy},
            {"Sounds/Pickups/Pickup.wav", Pickup},
            {"Sounds/Weapons/Gunshot.wav", Gunshot},
            {"Sounds/Weapons/Reload.wav", Reload},
            {"Sounds/Weapons/EmptyClick.wav", EmptyClick},
            {"Sounds/Weapons/Explosion.wav", Explosion},
            {"Sounds/Player/Footstep.wav", Footstep},
            {"Sounds/Jingles/RoundWin.wav", RoundWin},
            {"Sounds/Jingles/RoundLose.wav", RoundLose},
            {"Sounds/Music/Menu.wav", MenuMusic},
            {"Sounds/Music/Gameplay.wav", GameplayMusic},
        };
        // These are appended after the local recipes, so a path present in both would resolve to
        // the local one in a search from the front.
        const std::vector<Recipe>& more = MenuRecipes();
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }();
    return recipes;
}

}  // namespace Sounds
