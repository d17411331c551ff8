// The sounds of the sound bank that the first set of recipes does not cover: player death, talent
// purchase, ricochet, the card-choice and card sounds, pickups of money, the menu's counting tick and
// the reveal jingles, and three bot shot variants.

#include <array>
#include <cstdint>

#include "Sounds.h"

namespace Sounds {

namespace {

using Synth::Envelope;
using Synth::NoteHz;
using Synth::Timbre;
using Synth::Track;

// Synthesises short sound effects and pairs each with its output path in the list that MenuRecipes
// returns. A recipe function creates a Track of a given length, layers tones and noise bursts on
// it at their own start times, and calls Finish with this shared peak before returning it; Finish
// comes after the last layer. Pitches are given as note numbers through NoteHz or directly in
// hertz. Each noise burst has its own seed number, so a new recipe should take unused ones.
constexpr float kEffectPeak = 0.89f;  // about -1 dBFS

// The sustain level is zero, so the sound dies away through its decay alone, as a struck object
// does.
Envelope Hit(double decay, double release = 0.01) {
    return Envelope{0.0008, decay, 0.0, release};
}

// A rising arpeggio of `notes` spaced `step` seconds, the last note held for `hold`.
template <std::size_t N>
void Arpeggio(Track& t, const std::array<int, N>& notes, double step, double hold, Timbre timbre,
              float gain) {
    // With four notes and a step of 0.07 they start at 0, 0.07, 0.14 and 0.21 s, and a hold of 0.4
    // keeps the last one until 0.61 s. The longer decay and release let that note ring, while the
    // others clear quickly for the next.
    for (std::size_t i = 0; i < N; ++i) {
        const bool last = i + 1 == N;
        t.Tone(step * static_cast<double>(i), last ? hold : step, NoteHz(notes[i]), gain, timbre,
               Envelope{0.003, last ? 0.3 : 0.08, last ? 0.5 : 0.5, last ? 0.4 : 0.08});
    }
}

Track PlayerDeath() {
    Track t(1.4, false);
    // Two voices an octave apart, 57 and 45, each slide down by 12 notes, one more octave, over
    // the same 0.9 s.
    t.Tone(0, 0.9, NoteHz(57), 0.5f, Timbre::Soft, Envelope{0.01, 0.4, 0.6, 0.4}, NoteHz(45));
    t.Tone(0, 0.9, NoteHz(45), 0.3f, Timbre::Soft, Envelope{0.02, 0.4, 0.6, 0.4}, NoteHz(33));
    t.Hiss(0, 0.25, 0.5f, 1500, 60, Envelope{0.002, 0.25, 0.0, 0.1}, 101);
    t.Finish(kEffectPeak);
    return t;
}

Track TalentPurchased() {
    Track t(1.0, false);
    Arpeggio(t, std::array<int, 4>{76, 79, 83, 88}, 0.07, 0.4, Timbre::Bell, 0.45f);
    t.Hiss(0.2, 0.3, 0.05f, 12000, 6000, Envelope{0.02, 0.3, 0.0, 0.2}, 102);
    t.Finish(kEffectPeak);
    return t;
}

Track Ricochet() {
    Track t(0.5, false);
    t.Hiss(0, 0.01, 0.8f, 9000, 2500, Hit(0.01), 103);
    // The whine sets in 5 ms after the start, while the 10 ms click is still sounding, and falls
    // an octave from 3400 to 1700 Hz.
    t.Tone(0.005, 0.35, 3400, 0.35f, Timbre::Sine, Envelope{0.001, 0.35, 0.0, 0.05}, 1700);
    t.Finish(kEffectPeak);
    return t;
}

Track CardTransition() {
    Track t(0.6, false);
    // The attack of 0.25 s and the decay of 0.2 s together fill the 0.45 s, so the noise swells
    // and fades exactly once.
    t.Hiss(0, 0.45, 0.4f, 6000, 400, Envelope{0.25, 0.2, 0.0, 0.1}, 104);
    t.Tone(0.15, 0.3, NoteHz(72), 0.2f, Timbre::Soft, Envelope{0.1, 0.2, 0.3, 0.1}, NoteHz(79));
    t.Finish(kEffectPeak);
    return t;
}

Track CardsAppear() {
    Track t(0.7, false);
    Arpeggio(t, std::array<int, 3>{67, 71, 74}, 0.09, 0.3, Timbre::Pluck, 0.45f);
    t.Finish(kEffectPeak);
    return t;
}

Track FragmentLanded() {
    Track t(0.25, false);
    t.Tone(0, 0.06, NoteHz(91), 0.5f, Timbre::Bell, Envelope{0.001, 0.12, 0.0, 0.08});
    t.Hiss(0, 0.01, 0.2f, 10000, 4000, Hit(0.01), 105);
    t.Finish(kEffectPeak);
    return t;
}

Track CardBreak() {
    Track t(0.7, false);
    t.Hiss(0, 0.05, 1.5f, 7000, 600, Hit(0.05), 106);
    for (int i = 0; i < 5; ++i) {
        // Five crackles follow the break at 0.04, 0.09, 0.14, 0.19 and 0.24 s; seeds 107 to 111
        // keep them from being copies of one another.
        t.Hiss(0.04 + 0.05 * i, 0.02, 0.5f, 9000, 2500, Hit(0.02), static_cast<std::uint32_t>(107 + i));
    }
    t.Tone(0, 0.3, 220, 0.3f, Timbre::Triangle, Envelope{0.001, 0.3, 0.0, 0.1}, 110);
    t.Finish(kEffectPeak);
    return t;
}

Track MatchResults() {
    Track t(2.2, false);
    Arpeggio(t, std::array<int, 4>{60, 64, 67, 72}, 0.15, 1.0, Timbre::Pluck, 0.45f);
    for (int note : {48, 55, 64}) {
        // The chord enters at 0.45 s, together with the arpeggio's fourth and last note (3 x
        // 0.15). Changing the step means moving this start too.
        t.Tone(0.45, 1.1, NoteHz(note), 0.14f, Timbre::Soft, Envelope{0.1, 0.4, 0.7, 0.5});
    }
    t.Finish(kEffectPeak);
    return t;
}

Track MoneyPickup() {
    Track t(0.4, false);
    t.Tone(0, 0.05, NoteHz(93), 0.45f, Timbre::Bell, Envelope{0.001, 0.1, 0.2, 0.1});
    // Starts 10 ms after the first note's 50 ms are over, and seven notes higher, so the pair is
    // heard as a quick upward step.
    t.Tone(0.06, 0.15, NoteHz(100), 0.5f, Timbre::Bell, Envelope{0.001, 0.2, 0.2, 0.15});
    t.Finish(kEffectPeak);
    return t;
}

Track Counting() {
    Track t(0.8, false);
    for (int i = 0; i < 10; ++i) {
        // Ten ticks 75 ms apart, the last at 0.675 s; i % 2 makes the pitch alternate between
        // notes 86 and 88.
        t.Tone(0.075 * i, 0.02, NoteHz(86 + (i % 2) * 2), 0.35f, Timbre::Sine, Hit(0.03, 0.01));
    }
    t.Finish(kEffectPeak);
    return t;
}

Track Promotion() {
    Track t(1.8, false);
    Arpeggio(t, std::array<int, 5>{67, 72, 76, 79, 84}, 0.09, 0.9, Timbre::Pluck, 0.45f);
    for (int note : {60, 67, 76}) {
        // 0.36 s is the start of the arpeggio's fifth note (4 x 0.09), so the chord and the hiss
        // below arrive with the held top note.
        t.Tone(0.36, 1.0, NoteHz(note), 0.12f, Timbre::Soft, Envelope{0.05, 0.4, 0.7, 0.4});
    }
    t.Hiss(0.36, 0.6, 0.06f, 12000, 6000, Envelope{0.02, 0.5, 0.0, 0.3}, 112);
    t.Finish(kEffectPeak);
    return t;
}

Track NewRank() {
    Track t(2.0, false);
    t.Tone(0, 0.25, NoteHz(72), 0.4f, Timbre::Pluck, Envelope{0.003, 0.1, 0.6, 0.1});
    t.Tone(0.25, 0.25, NoteHz(77), 0.4f, Timbre::Pluck, Envelope{0.003, 0.1, 0.6, 0.1});
    t.Tone(0.5, 1.0, NoteHz(81), 0.5f, Timbre::Pluck, Envelope{0.003, 0.3, 0.5, 0.4});
    for (int note : {53, 60, 69}) {
        // Joins the third and longest note at 0.5 s; the two before it, at 0 and 0.25 s, lead up
        // to it.
        t.Tone(0.5, 1.0, NoteHz(note), 0.13f, Timbre::Soft, Envelope{0.08, 0.4, 0.7, 0.4});
    }
    t.Finish(kEffectPeak);
    return t;
}

Track Unlock() {
    Track t(1.4, false);
    t.Hiss(0, 0.02, 0.6f, 8000, 2000, Hit(0.02), 113);  // the lock opens
    Arpeggio(t, std::array<int, 4>{79, 83, 86, 91}, 0.06, 0.6, Timbre::Bell, 0.4f);
    t.Finish(kEffectPeak);
    return t;
}

Track WeaponUnlock() {
    Track t(1.6, false);
    t.Hiss(0, 0.03, 1.0f, 5000, 600, Hit(0.03), 114);  // the bolt racks
    t.Tone(0, 0.05, 900, 0.3f, Timbre::Triangle, Hit(0.05));
    t.Tone(0.2, 0.2, NoteHz(64), 0.4f, Timbre::Pluck, Envelope{0.003, 0.1, 0.6, 0.1});
    t.Tone(0.4, 0.9, NoteHz(71), 0.45f, Timbre::Pluck, Envelope{0.003, 0.3, 0.5, 0.4});
    for (int note : {52, 59, 64}) {
        // Starts with the second plucked note at 0.4 s and lasts as long, so the two notes after
        // the rack end in a full chord.
        t.Tone(0.4, 0.9, NoteHz(note), 0.13f, Timbre::Soft, Envelope{0.06, 0.4, 0.7, 0.4});
    }
    t.Finish(kEffectPeak);
    return t;
}

// A shot heard from a distance: duller than the player's own, each variant with its own noise and thump.
Track BotShot(std::uint32_t seed, double thumpHz) {
    Track t(0.4, false);
    t.Hiss(0, 0.02, 2.0f, 6000, 200, Hit(0.02), seed);
    // This layer takes seed + 1 so that it differs from the crack above; the seeds of two variants
    // must therefore lie at least 2 apart.
    t.Hiss(0, 0.25, 1.5f, 1800, 80, Envelope{0.001, 0.22, 0.0, 0.08}, seed + 1);
    // The thump falls to a third of its starting pitch: 140 Hz ends near 47 Hz.
    t.Tone(0, 0.15, thumpHz, 0.4f, Timbre::Sine, Envelope{0.001, 0.15, 0.0, 0.05}, thumpHz / 3.0);
    t.Finish(kEffectPeak);
    return t;
}
// Recipes are listed as functions without arguments, so each variant needs a small function that
// fixes its seed and thump.
Track BotShot1() {
    return BotShot(121, 140);
}
Track BotShot2() {
    return BotShot(131, 155);
}
// The lowest of the three thumps, from 125 Hz down to about 42 Hz.
Track BotShot3() {
    return BotShot(141, 125);
}

}  // namespace

const std::vector<Recipe>& MenuRecipes() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls share the same list.
    static const std::vector<Recipe> recipes = {
        {"Sounds/UI/PlayerDeath.wav", PlayerDeath},        {"Sounds/UI/TalentPurchased.wav", TalentPurchased},
        {"Sounds/Weapons/Ricochet.wav", Ricochet},         {"Sounds/Weapons/BotShot1.wav", BotShot1},
        {"Sounds/Weapons/BotShot2.wav", BotShot2},         {"Sounds/Weapons/BotShot3.wav", BotShot3},
        {"Sounds/Cards/Transition.wav", CardTransition},   {"Sounds/Cards/Appear.wav", CardsAppear},
        {"Sounds/Cards/Fragment.wav", FragmentLanded},     {"Sounds/Cards/Break.wav", CardBreak},
        {"Sounds/Pickups/Money.wav", MoneyPickup},         {"Sounds/Menu/Counting.wav", Counting},
        {"Sounds/Jingles/MatchResults.wav", MatchResults}, {"Sounds/Jingles/Promotion.wav", Promotion},
        {"Sounds/Jingles/NewRank.wav", NewRank},           {"Sounds/Jingles/Unlock.wav", Unlock},
        {"Sounds/Jingles/WeaponUnlock.wav", WeaponUnlock},
    };
    return recipes;
}

}  // namespace Sounds
