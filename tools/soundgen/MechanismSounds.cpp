// Locks, hinges and small mechanisms: cell door, locker, fridge, safe, pliers, watch hook and pen.
#include "Filter.h"
#include "KarplusStrong.h"
#include "Materials.h"
#include "Reverb.h"
#include "SoundCatalogue.h"
#include "Source.h"

namespace soundgen {

namespace {

// The stone cell and the lair's corridors answer every metal sound.
Sound inStone(const Sound& dry, double wet, double seconds) {
    Sound room = Reverb(1.0, 0.8, 0.35).apply(dry, wet, 0);
    return room.resize(seconds).shape(Curve::line({{seconds - 0.15, 1}, {seconds, 0}}));
}

// A small metal part snapping into place: a tick and the ring of the part.
Sound latch(double ring, double loudness, Random& random) {
    Sound part = knock(metal(ring, 0.08), 0.0003, random);
    return part.mix(click(ring * 1.6, 0.012, random), 0, 0.8).gain(loudness);
}

// A heavy bolt or door coming to rest: a low blow and a dark ring.
Sound clunk(double ring, double loudness, Random& random) {
    Sound blow = knock(metal(ring, 0.4), 0.0015, random);
    return blow.mix(thud(ring / 2.5, 0.35, random), 0, 0.8).gain(loudness);
}

Sound unlockCellDoors(Random& random) {
    Sound sound(1.1);
    // The key slides in over the pins, turns, and throws the bolt.
    sound.mix(scrape(0.25, 3000, 0.8, random).shape(Curve::bell(0, 0.25)), 0, 0.3);
    for (double moment : {0.07, 0.12, 0.18}) {
        sound.mix(latch(2600, 0.3, random), moment);
    }
    sound.mix(scrape(0.12, 1400, 0.5, random).shape(Curve::bell(0, 0.12)), 0.38, 0.4);
    sound.mix(clunk(420, 1.0, random), 0.52);
    sound.mix(latch(900, 0.6, random), 0.74);
    return inStone(sound, 0.3, 1.1);
}

Sound openCellDoors(Random& random) {
    Sound sound(2.5);
    sound.mix(clunk(300, 0.6, random), 0);
    // The barred door swings on a dry hinge and slams against the wall.
    const Curve pitch = Curve::glide({{0, 120}, {0.5, 260}, {1.0, 170}, {1.45, 320}});
    const Curve pressure = Curve::line({{0, 0}, {0.2, 1}, {1.25, 0.8}, {1.5, 0}});
    sound.mix(creak(1.5, pitch, pressure, metal(650, 0.015), random), 0.1, 0.6);
    sound.mix(lowpass(noise(1.5, random), 250).shape(Curve::bell(0, 1.5)), 0.1, 0.6);
    sound.mix(knock(metal(140, 1.2), 0.002, random), 1.65, 1.0);
    sound.mix(knock(metal(310, 0.8), 0.001, random), 1.65, 0.6);
    sound.mix(thud(70, 0.7, random), 1.65, 0.8);
    return inStone(sound, 0.3, 2.5);
}

Sound lockerOpen(Random& random) {
    Sound sound(1.2);
    sound.mix(latch(1300, 0.8, random), 0);
    // The thin door wobbles as it swings, squeaks a little, and bangs into its neighbour.
    Sound wobble = lowpass(noise(0.45, random), 600).shape(Curve::bell(0, 0.45));
    sound.mix(resonate(wobble, metal(210, 0.5), 0.6), 0.08, 0.25);
    sound.mix(creak(0.4, Curve::glide({{0, 500}, {0.4, 800}}), Curve::bell(0, 0.4), metal(2000, 0.03), random),
              0.1, 0.08);
    sound.mix(knock(metal(260, 0.5), 0.001, random), 0.68, 0.8);
    sound.mix(knock(metal(820, 0.3), 0.0005, random), 0.69, 0.3);
    sound.mix(thud(120, 0.25, random), 0.68, 0.5);
    return inStone(sound, 0.2, 1.2);
}

Sound fridgeOpen(Random& random) {
    Sound sound(1.2);
    // The door seal lets go with a soft pop; the bottles in the door clink; cold air and the motor's hum.
    Sound pop = lowpass(noise(0.06, random), 600).shape(Curve::strike(0.002, 0.012));
    sound.mix(pop, 0, 1.0);
    sound.mix(tone(Waveform::sine, Curve::glide({{0, 320}, {0.03, 110}}), 0.08).shape(Curve::strike(0.001, 0.015)),
              0, 0.6);
    sound.mix(knock(glass(1900, 0.25), 0.0003, random), 0.12, 0.3);
    sound.mix(knock(glass(2350, 0.2), 0.0003, random), 0.17, 0.22);
    sound.mix(whoosh(0.6, 900, 0.7, random), 0.05, 0.35);
    Sound hum = lowpass(tone(Waveform::saw, 120, 1.1), 500);
    sound.mix(hum.shape(Curve::line({{0, 0}, {0.3, 1}, {0.8, 1}, {1.1, 0}})), 0.1, 0.12);
    return sound.resize(1.2);
}

Sound safeButton(Random& random) {
    Sound sound(0.12);
    // One detent of the dial wheel.
    sound.mix(click(2800, 0.015, random), 0, 0.8);
    sound.mix(knock(metal(1800, 0.05), 0.0002, random), 0, 0.5);
    sound.mix(thud(250, 0.05, random), 0.004, 0.4);
    return sound.resize(0.12);
}

Sound safeUnlock(Random& random) {
    Sound sound(0.9);
    // The tumblers fall into line, then the bolts withdraw.
    const double tumblers[][2] = {{0, 0.4}, {0.09, 0.55}, {0.18, 0.7}};
    for (const auto& [moment, loudness] : tumblers) {
        sound.mix(latch(2100, loudness, random), moment);
    }
    sound.mix(scrape(0.15, 900, 0.4, random).shape(Curve::bell(0, 0.15)), 0.35, 0.5);
    sound.mix(clunk(200, 1.0, random), 0.5);
    return inStone(sound, 0.2, 0.9);
}

Sound safeOpen(Random& random) {
    Sound sound(2.3);
    // The handle ratchets round, the bolts clear, the heavy door swings on its hinge and stops.
    for (int step = 0; step < 6; ++step) {
        sound.mix(latch(1500, 0.35, random), step * 0.05);
    }
    sound.mix(clunk(170, 0.9, random), 0.3);
    const Curve pitch = Curve::glide({{0, 45}, {0.7, 70}, {1.45, 55}});
    sound.mix(creak(1.45, pitch, Curve::bell(0, 1.45), metal(380, 0.08), random), 0.45, 0.5);
    sound.mix(whoosh(1.3, 300, 0.8, random), 0.5, 0.3);
    sound.mix(clunk(150, 0.4, random), 1.95);
    return inStone(sound, 0.25, 2.3);
}

Sound safeCrackerPlace(Random& random) {
    Sound sound(0.8);
    // The gadget clamps onto the door, then powers up with a chirp and two ready beeps.
    sound.mix(knock(metal(700, 0.15), 0.001, random), 0, 0.9);
    sound.mix(thud(160, 0.18, random), 0, 0.5);
    sound.mix(latch(2500, 0.6, random), 0.14);
    Sound chirp = tone(Waveform::sine, Curve::glide({{0, 600}, {0.15, 1800}}), 0.16);
    sound.mix(chirp.shape(Curve::line({{0, 0}, {0.01, 1}, {0.14, 1}, {0.16, 0}})), 0.28, 0.25);
    for (double moment : {0.5, 0.6}) {
        Sound beep = lowpass(tone(Waveform::square, 1800, 0.05), 4000);
        sound.mix(beep.shape(Curve::line({{0, 0}, {0.003, 1}, {0.04, 1}, {0.05, 0}})), moment, 0.15);
    }
    return sound.resize(0.8);
}

Sound pliers(Random& random) {
    Sound sound(0.6);
    // The jaws close on the wire, which snaps and twangs; the handles spring open.
    sound.mix(scrape(0.06, 4500, 0.5, random).shape(Curve::bell(0, 0.06)), 0, 0.4);
    sound.mix(click(5000, 0.006, random), 0.065, 1.2);
    sound.mix(knock(metal(2600, 0.08), 0.0002, random), 0.065, 0.5);
    sound.mix(pluck(1400, 0.4, 0.08, 0.9, random), 0.066, 0.5);
    sound.mix(latch(1800, 0.3, random), 0.35);
    return sound.resize(0.6);
}

Sound watchHookCombo(Random& random) {
    Sound sound(0.7);
    // The hook scratches into the watch's crown, ratchets, and latches with a tiny ring.
    sound.mix(scrape(0.08, 5000, 0.5, random).shape(Curve::bell(0, 0.08)), 0, 0.3);
    for (double moment : {0.1, 0.16, 0.22}) {
        sound.mix(latch(2400, 0.35, random), moment);
    }
    sound.mix(latch(1700, 0.9, random), 0.35);
    Sound ping = tone(Waveform::sine, 3520, 0.3).shape(Curve::strike(0.001, 0.05));
    sound.mix(ping, 0.36, 0.15);
    return sound.resize(0.7);
}

Sound penLoad(Random& random) {
    Sound sound(0.75);
    // The barrel slides open, the bullets drop in and rattle, the spring snaps it shut: click, clack.
    sound.mix(scrape(0.12, 2500, 0.6, random).shape(Curve::bell(0, 0.12)), 0, 0.5);
    sound.mix(knock(metal(3000, 0.15), 0.0002, random), 0.15, 0.4);
    sound.mix(knock(metal(3400, 0.1), 0.0002, random), 0.2, 0.25);
    sound.mix(latch(1100, 0.7, random), 0.4);
    sound.mix(latch(700, 0.9, random), 0.48);
    sound.mix(thud(200, 0.1, random), 0.48, 0.4);
    return sound.resize(0.75);
}

}  // namespace

void addMechanismSounds(SoundCatalogue& catalogue) {
    catalogue.add("UnlockCeilDoors", unlockCellDoors);
    catalogue.add("OpenCeilDoors", openCellDoors);
    catalogue.add("LockerOpen", lockerOpen);
    catalogue.add("FridgeOpen", fridgeOpen);
    catalogue.add("SafeButton", safeButton);
    catalogue.add("SafeUnlock", safeUnlock);
    catalogue.add("SafeOpen", safeOpen);
    catalogue.add("SafeCrackerPlace", safeCrackerPlace);
    catalogue.add("Pliers", pliers);
    catalogue.add("WatchHookCombo", watchHookCombo);
    catalogue.add("PenLoad", penLoad);
}

}  // namespace soundgen
