// The hero and the living things: pick-up, footsteps, the cat, cloth, the yearbook and the acid.
#include <cmath>
#include <numbers>

#include "Filter.h"
#include "Granular.h"
#include "Materials.h"
#include "Reverb.h"
#include "SoundCatalogue.h"
#include "Source.h"

namespace soundgen {

namespace {

// Grit crushed under a sole: low, dense grains thinning out fast.
Sound grit(double seconds, double density, double corner, Random& random) {
    const auto grain = [corner](Random& grainRandom) {
        const double length = grainRandom.between(0.002, 0.006);
        return lowpass(noise(length, grainRandom), corner).shape(Curve::strike(0.0003, length / 5));
    };
    return scatter(seconds, Curve::glide({{0, density}, {seconds, density / 40}}), 1, grain, random);
}

Sound earthStep(double loudness, Random& random) {
    Sound step = thud(65, 0.2, random);
    step.mix(lowpass(noise(0.06, random), 700).shape(Curve::strike(0.003, 0.012)), 0, 0.6);
    step.mix(grit(0.08, 2000, 2500, random), 0, 0.5);
    // The sole rolls onto the toes.
    step.mix(grit(0.06, 800, 2000, random), 0.07, 0.3);
    return step.gain(loudness);
}

Sound stoneStep(double loudness, Random& random) {
    Sound heel = bandpass(noise(0.03, random), 1800, 1.2).shape(Curve::strike(0.0005, 0.006));
    heel.mix(click(1400, 0.03, random), 0, 0.4);
    heel.mix(thud(90, 0.1, random), 0, 0.5);
    heel.mix(grit(0.03, 600, 4000, random), 0, 0.2);
    Sound toe = bandpass(noise(0.02, random), 2200, 1.2).shape(Curve::strike(0.0005, 0.004));
    return heel.mix(toe, 0.065, 0.4).gain(loudness);
}

// Paper: drier and brighter grains than cloth.
Sound pages(double seconds, double density, Random& random) {
    return rustle(seconds, Curve::bell(0, seconds) * density, 1.6, random);
}

// A flat cover landing on paper: a slap with a soft low body.
Sound bookSlap(double loudness, Random& random) {
    Sound slap = bandpass(noise(0.1, random), 1000, 0.8).shape(Curve::strike(0.001, 0.02));
    slap.mix(thud(100, 0.35, random), 0, 0.8);
    return slap.gain(loudness);
}

Sound pickUpItem(Random& random) {
    Sound sound(0.45);
    // A quick swipe into the pocket and a two-note sparkle.
    sound.mix(whoosh(0.12, Curve::glide({{0, 1500}, {0.12, 4000}}), 1, random), 0, 0.5);
    const double notes[][2] = {{0.04, 1318.5}, {0.11, 1975.5}};
    for (const auto& [moment, frequency] : notes) {
        Sound note = frequencyModulated(frequency, 3.5, Curve::glide({{0, 1.5}, {0.3, 0.1}}), 0.3);
        sound.mix(note.shape(Curve::strike(0.002, 0.05)), moment, 0.5);
    }
    return sound.resize(0.45);
}

Sound catMeow(Random& random) {
    const double seconds = 0.85;
    // "Mee-ow": a voice whose pitch rises and falls while its mouth opens from "ee" to "ah" and
    // rounds to "oo".
    const Curve vibrato([](double t) { return 1 + 0.015 * std::sin(2 * std::numbers::pi * 6 * t); });
    const Curve pitch = Curve::glide({{0, 480}, {0.15, 720}, {0.45, 640}, {0.75, 420}}) * vibrato;
    Sound voice = tone(Waveform::saw, pitch, seconds);
    voice.mix(noise(seconds, random), 0, 0.08);
    // The mouth is still closed on the "m".
    voice = lowpass(std::move(voice), Curve::glide({{0, 700}, {0.1, 8000}}));
    struct Formant {
        Curve centre;
        double loudness;
    };
    const Formant formants[] = {
        {Curve::line({{0, 500}, {0.15, 950}, {0.45, 1000}, {0.7, 650}}), 1.0},
        {Curve::line({{0, 2600}, {0.15, 1900}, {0.45, 1600}, {0.7, 1100}}), 0.7},
        {Curve::line({{0, 3800}, {0.7, 3200}}), 0.3},
    };
    Sound sound(seconds);
    for (const auto& [centre, loudness] : formants) {
        sound.mix(bandpass(voice, centre, 8), 0, loudness);
    }
    return sound.shape(Curve::line({{0, 0}, {0.04, 0.5}, {0.12, 1}, {0.5, 0.9}, {0.72, 0.3}, {0.8, 0}}));
}

Sound earthWalk(Random& random) {
    Sound sound(0.6);
    sound.mix(earthStep(1.0, random), 0);
    sound.mix(earthStep(0.85, random), 0.3);
    return sound.resize(0.6);
}

Sound stoneWalk(Random& random) {
    Sound sound(0.45);
    sound.mix(stoneStep(1.0, random), 0);
    sound.mix(stoneStep(0.85, random), 0.3);
    // The stone corridor answers each step.
    Sound corridor = Reverb(1.3, 0.83, 0.3).apply(sound, 0.4, 0.25);
    return corridor.shape(Curve::line({{0.55, 1}, {0.7, 0}})).resize(0.7);
}

Sound wrapHands(Random& random) {
    Sound sound(1.0);
    // Three turns of cloth round the fist, then a tight pull.
    for (double start : {0.0, 0.28, 0.56}) {
        Sound turn = bandpass(noise(0.28, random), Curve::glide({{0, 700}, {0.28, 1600}}), 0.8);
        sound.mix(turn.shape(Curve::bell(0, 0.28)), start, 0.6);
        sound.mix(rustle(0.28, Curve::bell(0, 0.28) * 150, 1, random), start, 0.5);
    }
    sound.mix(whoosh(0.1, Curve::glide({{0, 1000}, {0.1, 3000}}), 1, random), 0.84, 0.9);
    sound.mix(rustle(0.08, 300, 1.2, random), 0.86, 0.6);
    return sound.resize(1.0);
}

Sound yearbookOpen(Random& random) {
    Sound sound(1.0);
    // The spine creaks, the heavy cover swings over and lands, the pages settle.
    sound.mix(creak(0.2, 90, Curve::bell(0, 0.2), wood(600, 0.3), random), 0, 0.3);
    sound.mix(whoosh(0.3, 500, 0.8, random), 0.15, 0.6);
    sound.mix(bookSlap(0.6, random), 0.45);
    sound.mix(pages(0.4, 220, random), 0.5, 0.25);
    return sound.resize(1.0);
}

Sound yearbookClose(Random& random) {
    Sound sound(0.8);
    // The pages flutter together and the cover slams shut.
    sound.mix(pages(0.3, 260, random), 0, 0.3);
    sound.mix(whoosh(0.15, 700, 0.8, random), 0.28, 0.6);
    sound.mix(bookSlap(1.0, random), 0.42);
    return Reverb(0.8, 0.7, 0.4).apply(sound, 0.2, 0).resize(0.8);
}

Sound acid(Random& random) {
    Sound sound(1.6);
    // Acid eats into the battery: a hiss with bubbles popping and a fine crackle.
    Sound hiss = highpass(noise(1.6, random), 3000);
    sound.mix(hiss.shape(Curve::line({{0, 0}, {0.08, 1}, {0.5, 0.8}, {1.6, 0}})), 0, 0.3);
    const auto bubble = [](Random& grainRandom) {
        const double length = grainRandom.between(0.005, 0.02);
        const double pitch = grainRandom.between(1500, 5000);
        Sound pop = tone(Waveform::sine, Curve::glide({{0, pitch}, {length, pitch * 1.5}}), length);
        return pop.shape(Curve::strike(0.0005, length / 3));
    };
    sound.mix(scatter(1.5, Curve::line({{0, 0}, {0.05, 400}, {0.6, 250}, {1.5, 40}}), 1, bubble, random), 0,
              0.5);
    const auto crackle = [](Random& grainRandom) {
        return highpass(noise(grainRandom.between(0.0003, 0.0015), grainRandom), 4000);
    };
    sound.mix(scatter(1.5, Curve::line({{0, 300}, {1.5, 30}}), 1, crackle, random), 0, 0.3);
    return sound.resize(1.6);
}

}  // namespace

void addEverydaySounds(SoundCatalogue& catalogue) {
    catalogue.add("PickUpItem", pickUpItem);
    catalogue.add("CatMeow", catMeow);
    catalogue.add("EarthWalk", earthWalk);
    catalogue.add("StoneWalk", stoneWalk);
    catalogue.add("WrapHands", wrapHands);
    catalogue.add("YearbookOpen", yearbookOpen);
    catalogue.add("YearbookClose", yearbookClose);
    catalogue.add("Acid", acid);
}

}  // namespace soundgen
