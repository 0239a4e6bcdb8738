// Blows, breaks and falls: plate, chair, mirror, bridge, painting, pen gun and hook.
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

// Splinters flying off a breaking plank: many tiny, high wooden knocks.
Sound splinters(double seconds, const Curve& density, Random& random) {
    const auto splinter = [](Random& grainRandom) {
        return knock(wood(grainRandom.between(700, 2600), 0.4), 0.0003, grainRandom);
    };
    return scatter(seconds, density, Curve::strike(0, seconds / 3), splinter, random);
}

// A sharp crack of wood fibres: the broadband front of a break.
Sound crack(double seconds, Random& random) {
    Sound front = highpass(noise(seconds, random), 900);
    return front.shape(Curve::strike(0.0005, seconds / 5));
}

Sound platePutDown(Random& random) {
    Sound sound(0.8);
    // Slid over the stone into the hole, set down, a small rebound, settled.
    sound.mix(scrape(0.2, 900, 0.6, random).shape(Curve::bell(0, 0.2)), 0, 0.6);
    sound.mix(knock(ceramic(1150, 0.6), 0.0008, random), 0.2, 0.9);
    sound.mix(thud(150, 0.25, random), 0.2, 0.5);
    sound.mix(knock(ceramic(1150, 0.4), 0.0005, random), 0.265, 0.35);
    sound.mix(knock(ceramic(1160, 0.3), 0.0004, random), 0.3, 0.15);
    return sound.resize(0.8).shape(Curve::line({{0.6, 1}, {0.8, 0}}));
}

Sound woodChairBreak(Random& random) {
    Sound sound(1.3);
    sound.mix(thud(85, 0.5, random), 0, 1.2);
    sound.mix(knock(wood(310, 1.6), 0.0008, random), 0.015, 1.0);
    sound.mix(crack(0.08, random), 0.015, 0.5);
    sound.mix(splinters(0.4, Curve::glide({{0, 500}, {0.4, 20}}), random), 0.015, 0.5);
    // The leg and the pieces fall to the floor.
    const double falls[][2] = {{0.42, 0.7}, {0.58, 0.45}, {0.77, 0.35}, {0.9, 0.2}};
    for (const auto& [moment, loudness] : falls) {
        sound.mix(knock(wood(random.between(260, 520), 1.2), 0.001, random), moment, loudness);
        sound.mix(thud(random.between(110, 160), 0.18, random), moment, loudness * 0.4);
    }
    return sound.resize(1.3);
}

Sound mirrorBreak(Random& random) {
    Sound sound(1.5);
    sound.mix(thud(110, 0.45, random), 0, 0.8);
    Sound burst = highpass(noise(0.1, random), 1200);
    sound.mix(burst.shape(Curve::strike(0.0005, 0.025)), 0, 0.7);
    Sound crunch = bandpass(noise(0.3, random), 2600, 0.8);
    sound.mix(crunch.shape(Curve::strike(0.001, 0.06)), 0, 0.6);
    const auto shard = [](Random& grainRandom) {
        return knock(glass(grainRandom.between(2200, 6500), 0.35), 0.0002, grainRandom);
    };
    // A dense first burst of shards, then pieces tinkling down for a second more.
    const Curve density = Curve::glide({{0, 900}, {0.2, 250}, {0.7, 25}, {1.1, 4}});
    sound.mix(scatter(1.1, density, Curve::glide({{0, 1}, {1.1, 0.3}}), shard, random), 0.005, 0.35);
    return sound.resize(1.5).shape(Curve::line({{1.2, 1}, {1.5, 0}}));
}

Sound bridgeFall(Random& random) {
    Sound sound(2.6);
    // The planks strain, snap, fall into the chasm and crash far below.
    sound.mix(creak(0.55, Curve::glide({{0, 38}, {0.55, 26}}), Curve::bell(0, 0.55), wood(180, 2), random), 0,
              0.5);
    sound.mix(knock(wood(230, 1.8), 0.001, random), 0.45, 1.0);
    sound.mix(crack(0.1, random), 0.45, 0.5);
    sound.mix(splinters(0.35, Curve::glide({{0, 300}, {0.35, 15}}), random), 0.45, 0.4);
    sound.mix(whoosh(0.8, Curve::glide({{0, 700}, {0.8, 250}}), 1.5, random), 0.55, 0.5);
    sound.mix(thud(50, 1.6, random), 1.35, 1.0);
    Sound rumble = lowpass(noise(1.0, random), 220);
    sound.mix(rumble.shape(Curve::strike(0.01, 0.3)).gain(3), 1.35, 0.8);
    const auto plank = [](Random& grainRandom) {
        return knock(wood(grainRandom.between(150, 500), 1.5), 0.001, grainRandom);
    };
    sound.mix(scatter(0.6, Curve::glide({{0, 60}, {0.6, 5}}), Curve::strike(0, 0.25), plank, random), 1.36,
              0.6);
    Sound room = Reverb(1.4, 0.85, 0.35).apply(sound, 0.45, 0);
    return room.shape(Curve::line({{2.3, 1}, {2.6, 0}})).resize(2.6);
}

Sound paintingRemove(Random& random) {
    Sound sound(1.2);
    // The frame scrapes up the wall off its nail, then is set down and leant against the wall.
    sound.mix(scrape(0.65, 1700, 0.7, random).shape(Curve::bell(0, 0.65)), 0, 1.2);
    sound.mix(bandpass(noise(0.65, random), 380, 1.5).shape(Curve::bell(0, 0.65)), 0, 0.8);
    sound.mix(creak(0.22, Curve::glide({{0, 850}, {0.22, 650}}), Curve::bell(0, 0.22), metal(1900, 0.04),
                    random),
              0.12, 0.08);
    sound.mix(knock(wood(240, 1.3), 0.001, random), 0.75, 0.9);
    sound.mix(thud(110, 0.35, random), 0.75, 0.4);
    sound.mix(knock(wood(300), 0.001, random), 0.92, 0.4);
    return sound.resize(1.2);
}

Sound penShot(Random& random) {
    Sound sound(0.45);
    Sound report = bandpass(noise(0.05, random), 2400, 0.7);
    sound.mix(report.shape(Curve::strike(0.0003, 0.008)), 0, 1.5);
    Sound boom = tone(Waveform::sine, Curve::glide({{0, 190}, {0.06, 60}}), 0.3);
    sound.mix(boom.shape(Curve::strike(0.001, 0.06)), 0, 0.9);
    // The little dart leaves the pen with a whistle.
    Sound dart = tone(Waveform::sine, Curve::glide({{0, 2400}, {0.08, 700}}), 0.09);
    sound.mix(dart.shape(Curve::strike(0.002, 0.015)), 0.004, 0.25);
    return Reverb(0.8, 0.75, 0.4).apply(sound, 0.3, 0).resize(0.45);
}

Sound hookThrow(Random& random) {
    Sound sound(1.0);
    // The hook whirls on its cord, flies, and catches with a clank down the hole.
    Sound flight = whoosh(0.45, Curve::glide({{0, 400}, {0.25, 1500}, {0.45, 600}}), 2, random);
    flight.shape(Curve([](double t) { return 0.6 + 0.4 * std::sin(2 * std::numbers::pi * 14 * t); }));
    sound.mix(flight, 0, 0.8);
    sound.mix(knock(metal(900, 0.35), 0.0005, random), 0.5, 0.8);
    sound.mix(click(3200, 0.01, random), 0.5, 0.4);
    sound.mix(knock(metal(1250, 0.25), 0.0005, random), 0.6, 0.4);
    sound.mix(knock(metal(1100, 0.2), 0.0005, random), 0.68, 0.2);
    return Reverb(0.9, 0.78, 0.3).apply(sound, 0.3, 0).resize(1.0);
}

}  // namespace

void addImpactSounds(SoundCatalogue& catalogue) {
    catalogue.add("PlatePutDown", platePutDown);
    catalogue.add("WoodChairBreak", woodChairBreak);
    catalogue.add("MirrorBreak", mirrorBreak);
    catalogue.add("BridgeFall", bridgeFall);
    catalogue.add("PaintingRemove", paintingRemove);
    catalogue.add("PenShot", penShot);
    catalogue.add("HookThrow", hookThrow);
}

}  // namespace soundgen
