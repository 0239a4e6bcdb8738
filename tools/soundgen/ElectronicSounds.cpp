// Machines of the lair: console beeps, lasers, lamps and live wires.
#include <algorithm>

#include "Filter.h"
#include "Granular.h"
#include "Materials.h"
#include "SoundCatalogue.h"
#include "Source.h"

namespace soundgen {

namespace {

// One console beep: a soft-edged square tone.
Sound beep(double frequency, double seconds) {
    Sound note = lowpass(tone(Waveform::square, frequency, seconds), 4000);
    return note.shape(Curve::line({{0, 0}, {0.003, 1}, {seconds - 0.012, 0.9}, {seconds, 0}}));
}

// A bright bell-like note for good news.
Sound chime(double frequency, double seconds) {
    Sound note = frequencyModulated(frequency, 3.5, Curve::glide({{0, 2}, {seconds, 0.1}}), seconds);
    return note.shape(Curve::strike(0.003, seconds / 4) * Curve::line({{seconds * 0.7, 1}, {seconds, 0}}));
}

// Mains hum with its harmonics, as a transformer or a lamp choke gives it.
Sound hum(double seconds, double corner) {
    Sound buzz = tone(Waveform::saw, 100, seconds);
    buzz.mix(tone(Waveform::square, 150, seconds), 0, 0.4);
    return lowpass(std::move(buzz), corner);
}

Sound nextQuestionBeep(Random&) {
    Sound sound(0.32);
    sound.mix(beep(880, 0.08), 0, 1);
    sound.mix(beep(1320, 0.12), 0.12, 1);
    return sound.resize(0.32);
}

Sound correctBeep(Random&) {
    Sound sound(1.0);
    // A rising major arpeggio that lands on a ringing top note.
    const double notes[] = {1046.5, 1318.5, 1568.0};
    for (int step = 0; step < 3; ++step) {
        sound.mix(beep(notes[step], 0.09), step * 0.1, 0.5);
        sound.mix(chime(notes[step], 0.25), step * 0.1, 0.4);
    }
    sound.mix(beep(2093, 0.35).shape(Curve::line({{0, 1}, {0.35, 0.3}})), 0.3, 0.5);
    sound.mix(chime(2093, 0.7), 0.3, 0.6);
    return sound.resize(1.0);
}

Sound incorrectBeep(Random&) {
    Sound sound(0.85);
    // A harsh two-step buzzer going down; the detuned pairs grind against each other.
    const double steps[][4] = {{0, 0.25, 220, 233}, {0.33, 0.45, 165, 175}};
    for (const auto& [moment, length, low, high] : steps) {
        Sound buzz = tone(Waveform::square, low, length);
        buzz.mix(tone(Waveform::saw, high, length), 0, 0.8);
        buzz = lowpass(std::move(buzz), 2500);
        sound.mix(buzz.shape(Curve::line({{0, 0}, {0.005, 1}, {length - 0.03, 0.9}, {length, 0}})), moment);
    }
    return sound.resize(0.85);
}

Sound laserFade(Random&) {
    Sound sound(1.3);
    // The beams' whine sinks, darkens and dies as the mirror drains them.
    const Curve pitch = Curve::glide({{0, 440}, {1.2, 70}});
    Sound beams = tone(Waveform::square, pitch, 1.3);
    beams.mix(tone(Waveform::saw, Curve::glide({{0, 443.5}, {1.2, 70.6}}), 1.3), 0, 0.7);
    beams.mix(frequencyModulated(Curve::glide({{0, 1320}, {1.2, 210}}), 1.01, 1.5, 1.3), 0, 0.4);
    beams = lowpass(std::move(beams), Curve::glide({{0, 6000}, {1.2, 300}}));
    sound.mix(beams.shape(Curve::line({{0, 0}, {0.01, 1}, {0.3, 0.85}, {1.25, 0}})), 0, 1);
    Sound drop = tone(Waveform::sine, Curve::glide({{0, 1200}, {1.0, 80}}), 1.1);
    sound.mix(drop.shape(Curve::line({{0, 0}, {0.02, 1}, {1.1, 0}})), 0, 0.3);
    return sound.resize(1.3);
}

Sound lampTurnedOn(Random& random) {
    Sound sound(0.9);
    // A heavy switch thrown, then the big lamp warms up with a hum and a faint ring of its filament.
    sound.mix(knock(metal(500, 0.25), 0.001, random), 0, 0.8);
    sound.mix(thud(120, 0.25, random), 0, 0.6);
    sound.mix(click(2200, 0.015, random), 0, 0.8);
    Sound warming = hum(0.85, 900);
    sound.mix(warming.shape(Curve::line({{0, 0}, {0.15, 1}, {0.5, 0.7}, {0.85, 0}})), 0.04, 1.0);
    Sound filament = tone(Waveform::sine, Curve::glide({{0, 2500}, {0.4, 2650}}), 0.5);
    sound.mix(filament.shape(Curve::strike(0.02, 0.1)), 0.08, 0.3);
    return sound.resize(0.9);
}

Sound electricity(Random& random) {
    Sound sound(1.6);
    // The mended wire carries current into the tank: a raw buzz that surges, with sparks and arcs.
    Sound buzz = bandpass(hum(1.6, 6000), 1500, 0.6).gain(2);
    Sound surge = lowpass(noise(1.6, random), 12).gain(8);
    for (std::size_t i = 0; i < buzz.size(); ++i) {
        buzz[i] *= static_cast<float>(std::clamp(0.55 + surge[i], 0.1, 1.2));
    }
    sound.mix(buzz.shape(Curve::line({{0, 0}, {0.03, 1}, {1.35, 1}, {1.6, 0}})), 0, 0.7);
    const auto spark = [](Random& grainRandom) {
        Sound snap = highpass(noise(grainRandom.between(0.0005, 0.003), grainRandom), 2000);
        return snap.gain(3);
    };
    sound.mix(scatter(1.55, Curve::line({{0, 120}, {0.8, 40}, {1.5, 10}}), 1, spark, random), 0, 0.25);
    const auto arc = [](Random& grainRandom) {
        const double length = grainRandom.between(0.01, 0.04);
        const double centre = grainRandom.between(3000, 6000);
        Sound zap = bandpass(noise(length, grainRandom), centre, 2);
        return zap.shape(Curve::strike(0.001, length / 3)).gain(2);
    };
    sound.mix(scatter(1.5, Curve::line({{0, 12}, {1.5, 4}}), 1, arc, random), 0, 0.5);
    return sound.resize(1.6);
}

}  // namespace

void addElectronicSounds(SoundCatalogue& catalogue) {
    catalogue.add("NextQuestionBeep", nextQuestionBeep);
    catalogue.add("CorrectBeep", correctBeep);
    catalogue.add("IncorrectBeep", incorrectBeep);
    catalogue.add("LaserFade", laserFade);
    catalogue.add("LampTurnedOn", lampTurnedOn);
    catalogue.add("Electricity", electricity);
}

}  // namespace soundgen
