// The background music: a sneaky twelve-bar spy groove in E minor that loops without a seam.
//
// A plucked upright bass walks chromatic riffs, brushes swish and slap on a swung beat with a ride
// cymbal, and a muted brass section stabs the minor-major chords. Every note is mixed around the
// loop, so tails at the end ring on into the start as they will when the music repeats.
#include <cmath>
#include <vector>

#include "Filter.h"
#include "KarplusStrong.h"
#include "Materials.h"
#include "Reverb.h"
#include "SoundCatalogue.h"
#include "Source.h"

namespace soundgen {

namespace {

constexpr int BARS = 12;
constexpr double BEATS_PER_MINUTE = 96;
constexpr double BEAT = 60 / BEATS_PER_MINUTE;
constexpr double LOOP_SECONDS = BARS * 4 * BEAT;  // 30 s
// Off-beat eighths land two thirds into the beat: the swing.
constexpr double SWING = 2.0 / 3;
constexpr int REST = -100;

double frequencyOf(int midiNote) {
    return 440 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// The moment of an eighth (0 to 7) of a bar, swung.
double momentOf(int bar, int eighth) {
    const int beat = eighth / 2;
    return (bar * 4 + beat + (eighth % 2 == 1 ? SWING : 0)) * BEAT;
}

// Mixes a hit in around the loop, a little early or late as a player would; the random numbers are
// drawn in a fixed order, so the music comes out the same whatever the compiler.
void play(Sound& loop, const Sound& hit, double moment, double gain, Random& random) {
    loop.mixAround(hit, moment + random.between(-0.006, 0.006), gain);
}

struct Chord {
    int root;                // the bass's midi note
    std::vector<int> riff;   // eight eighths, semitones above the root or REST
    std::vector<int> voices; // the brass voicing, midi notes
};

// Chromatic riffs: the minor one sneaks down from the flat fifth, the others walk to the next chord.
const std::vector<int> MINOR_RIFF = {0, REST, 0, 3, REST, 6, 5, 3};
const std::vector<int> MAJOR_RIFF = {0, REST, 0, 4, REST, 7, 6, 5};
const std::vector<int> DOMINANT_RIFF = {0, REST, 4, 7, 10, 9, 8, 7};

const Chord E_MINOR = {40, MINOR_RIFF, {64, 67, 71, 75}};  // E G B D#: the spy chord
const Chord A_MINOR = {45, MINOR_RIFF, {57, 60, 64, 68}};  // A C E G#
const Chord C_MAJOR = {36, MAJOR_RIFF, {60, 64, 67, 71}};  // C E G B
const Chord B_SEVENTH = {35, DOMINANT_RIFF, {59, 63, 66, 69}};  // B D# F# A

const Chord* const PROGRESSION[BARS] = {&E_MINOR, &E_MINOR, &A_MINOR, &E_MINOR, &E_MINOR, &E_MINOR,
                                        &C_MAJOR, &B_SEVENTH, &A_MINOR, &A_MINOR, &C_MAJOR, &B_SEVENTH};

struct Stab {
    int bar;
    int eighth;
    double beats;  // how long it is held
};

// The brass answers the bass at the end of phrases and pushes the turnarounds.
const Stab STABS[] = {{1, 7, 0.5}, {3, 3, 0.5}, {3, 5, 1},   {5, 7, 0.5}, {7, 0, 0.5}, {7, 3, 1.5},
                      {8, 3, 0.5}, {9, 7, 0.5}, {10, 1, 0.5}, {10, 5, 0.5}, {11, 0, 0.5}, {11, 3, 0.5},
                      {11, 5, 1.5}};

Sound bassNote(int midiNote, double seconds, Random& random) {
    Sound note = pluck(frequencyOf(midiNote), seconds + 0.05, 0.5, 0.45, random);
    note = lowpass(std::move(note), 1400);
    // Damped by the player's hand at the end of the note.
    return note.shape(Curve::line({{0, 1}, {seconds, 0.8}, {seconds + 0.05, 0}}));
}

Sound kick(Random& random) {
    return lowpass(thud(55, 0.45, random), 400);
}

// The brush slap on the back beat: a wide papery burst with a little body.
Sound brushSlap(Random& random) {
    Sound slap = bandpass(noise(0.25, random), 2500, 0.5).shape(Curve::strike(0.002, 0.05));
    slap.mix(bandpass(noise(0.15, random), 220, 1).shape(Curve::strike(0.002, 0.03)), 0, 0.6);
    return slap;
}

// The brush stirring round the drum head through each beat.
Sound brushSwish(Random& random) {
    Sound swish = bandpass(noise(BEAT, random), Curve::glide({{0, 3000}, {BEAT, 5000}}), 0.7);
    return swish.shape(Curve::line({{0, 0}, {BEAT * 0.6, 1}, {BEAT, 0}}));
}

Sound ride(Random& random) {
    Sound ping = highpass(knock(metal(540, 0.8), 0.0005, random), 2500);
    Sound sizzle = highpass(noise(0.3, random), 6000).shape(Curve::strike(0.001, 0.08));
    return ping.mix(sizzle, 0, 0.4);
}

Sound hatChick(Random& random) {
    return highpass(noise(0.05, random), 5000).shape(Curve::strike(0.002, 0.01));
}

// One muted brass voice: two slightly detuned saws scooping up to pitch, the mute's bright "wah"
// opening on the attack.
Sound brassVoice(int midiNote, double seconds) {
    const double pitch = frequencyOf(midiNote);
    const Curve scoop = Curve::glide({{0, pitch * 0.985}, {0.03, pitch}});
    Sound voice = tone(Waveform::saw, scoop, seconds);
    voice.mix(tone(Waveform::saw, scoop * 1.003, seconds), 0, 0.8);
    voice = lowpass(std::move(voice), Curve::glide({{0, 500}, {0.04, 2800}, {0.2, 1100}}), 1.2);
    voice.mix(bandpass(voice, 1300, 2), 0, 0.8);
    return voice.shape(Curve::line({{0, 0}, {0.015, 1}, {0.08, 0.7}, {seconds - 0.04, 0.6}, {seconds, 0}}));
}

Sound brassStab(const Chord& chord, double seconds) {
    Sound stab(seconds);
    for (int note : chord.voices) {
        stab.mix(brassVoice(note, seconds), 0, 0.25);
    }
    return stab;
}

void playBass(Sound& loop, Random& random) {
    for (int bar = 0; bar < BARS; ++bar) {
        const Chord& chord = *PROGRESSION[bar];
        for (int eighth = 0; eighth < 8; ++eighth) {
            if (chord.riff[eighth] == REST) {
                continue;
            }
            const double length = (eighth % 2 == 0 ? SWING : 1 - SWING) * BEAT * 0.9;
            const Sound note = bassNote(chord.root + chord.riff[eighth], length, random);
            const double force = random.between(1.4, 1.6);
            play(loop, note, momentOf(bar, eighth), force, random);
        }
    }
}

void playDrums(Sound& loop, Random& random) {
    for (int bar = 0; bar < BARS; ++bar) {
        for (int beat = 0; beat < 4; ++beat) {
            const double moment = momentOf(bar, beat * 2);
            loop.mixAround(brushSwish(random), moment, 0.12);
            if (beat % 2 == 0) {
                play(loop, kick(random), moment, 0.7, random);
            } else {
                const double force = random.between(0.35, 0.45);
                play(loop, brushSlap(random), moment, force, random);
                loop.mixAround(hatChick(random), moment, 0.12);
            }
            // The ride's "ding, ding-a ding, ding-a".
            play(loop, ride(random), moment, 0.07, random);
            if (beat % 2 == 1) {
                play(loop, ride(random), momentOf(bar, beat * 2 + 1), 0.045, random);
            }
        }
        // A ghost kick pushes into the second half of every other bar.
        if (bar % 2 == 1) {
            play(loop, kick(random), momentOf(bar, 3), 0.35, random);
        }
    }
}

void playBrass(Sound& loop, Random& random) {
    for (const Stab& stab : STABS) {
        play(loop, brassStab(*PROGRESSION[stab.bar], stab.beats * BEAT * 0.8), momentOf(stab.bar, stab.eighth), 0.5,
             random);
    }
}

Sound backgroundMusic(Random& random) {
    Sound loop(LOOP_SECONDS);
    playBass(loop, random);
    playDrums(loop, random);
    playBrass(loop, random);
    return Reverb(1.1, 0.8, 0.45).applyAround(loop, 0.25);
}

}  // namespace

void addMusic(SoundCatalogue& catalogue) {
    catalogue.add("BackgroundMusic", backgroundMusic, true);
}

}  // namespace soundgen
