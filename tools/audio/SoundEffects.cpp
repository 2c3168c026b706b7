// The nine sound effects, synthesised from noise, filters, sweeps and
// envelopes and written as 16-bit mono PCM WAV at 44100 Hz.
//
// The game plays them at very different volumes (the blaster at 10 of 255,
// the hit on the ship at 200), so every effect is normalised to nearly full
// scale here and the loudness is left to the sound cues. Each one starts and
// ends on silence: a short raised-cosine fade at both edges keeps them from
// clicking however often they overlap.

#include "tools/audio/Audio.h"

#include "tools/audio/ByteBuffer.h"
#include "tools/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using synth::kPi;

constexpr int kRate = 44100;
constexpr double kDt = 1.0 / kRate;
// Partials above this would fold back as aliases.
constexpr double kNyquistLimit = 0.45 * kRate;

std::vector<double> silence(double seconds)
{
    return std::vector<double>(static_cast<std::size_t>(seconds * kRate + 0.5), 0.0);
}

// Sparse crackle: short band-passed ticks whose density falls off with
// time, the debris of an explosion.
void addCrackle(std::vector<double>& out, synth::Noise& noise, double density, double tau,
                double level, double centreHz)
{
    synth::Svf band;
    double tick = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = i * kDt;
        if (noise.unit() < density * kDt * synth::decay(t, tau))
            tick = 0.5 + 0.5 * noise.unit();
        double excitation = tick * noise.white();
        tick *= 0.995;
        out[i] += level * band.process(excitation, centreHz, 1.2, kRate).band;
    }
}

// A falling sine, the body thump under every explosion.
void addThump(std::vector<double>& out, double fromHz, double toHz, double glideTau, double ampTau,
              double level)
{
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = i * kDt;
        phase += synth::glide(t, fromHz, toHz, glideTau) * kDt;
        out[i] += level * std::sin(2.0 * kPi * phase) * synth::attackDecay(t, 0.002, ampTau);
    }
}

// Low-passed noise whose cutoff closes as the blast dies away.
void addBlast(std::vector<double>& out, synth::Noise& noise, double start, double fromHz,
              double toHz, double cutoffTau, double ampTau, double level)
{
    synth::Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = i * kDt - start;
        if (t < 0.0)
            continue;
        double cutoff = synth::glide(t, fromHz, toHz, cutoffTau);
        double v = filter.process(noise.white(), cutoff, 0.8, kRate).low;
        out[i] += level * v * synth::attackDecay(t, 0.003, ampTau);
    }
}

// Normalises to `peak` after an optional saturation, then shapes the edges:
// 1.5 ms in keeps the attack sharp, and the last `tail` seconds (at least
// 8 ms) fade out so a late crackle never ends in a cut.
void finish(std::vector<double>& out, double peak, double drive, double tail)
{
    synth::normalizePeak(out, 1.0);
    if (drive > 0.0)
        for (double& v : out)
            v = synth::saturate(v, drive);
    synth::normalizePeak(out, peak);
    std::size_t fadeOut = std::max<std::size_t>(353, static_cast<std::size_t>(tail * kRate));
    synth::fadeEdges(out, 66, fadeOut);
}

// Small enemy popping: short, crunchy, mid-heavy.
std::vector<double> explode1()
{
    synth::Noise noise(0x1001);
    std::vector<double> out = silence(0.55);
    addBlast(out, noise, 0.0, 6000.0, 350.0, 0.10, 0.11, 1.0);
    addThump(out, 150.0, 50.0, 0.05, 0.08, 0.7);
    addCrackle(out, noise, 200.0, 0.12, 0.8, 3200.0);
    finish(out, 0.92, 2.0, 0.15);
    return out;
}

// The saucer going up: an electric zap falling through a resonant filter
// over a noisy body, with a sinking tone.
std::vector<double> explode2()
{
    synth::Noise noise(0x2002);
    std::vector<double> out = silence(0.8);
    synth::Svf zap;
    synth::OnePole toneFilter;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = i * kDt;
        double cutoff = synth::glide(t, 2400.0, 180.0, 0.16);
        double z = zap.process(noise.white(), cutoff, 4.0, kRate).band;
        double freq = synth::glide(t, 700.0, 70.0, 0.18);
        phase += freq * kDt;
        double raw = synth::pulse(phase, 0.3, synth::harmonicsBelow(freq, kNyquistLimit));
        double tone = toneFilter.lowpass(raw, 2500.0, kRate);
        out[i] = 0.6 * z * synth::attackDecay(t, 0.002, 0.2) +
                 0.45 * tone * synth::attackDecay(t, 0.004, 0.22);
    }
    addBlast(out, noise, 0.0, 3000.0, 200.0, 0.2, 0.25, 0.8);
    finish(out, 0.92, 1.5, 0.2);
    return out;
}

// A mine, or the player's ship: a sharp crack, a rumbling body and debris.
std::vector<double> explode3()
{
    synth::Noise noise(0x3003);
    std::vector<double> out = silence(1.1);
    synth::OnePole crackFilter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = i * kDt;
        out[i] += 0.8 * crackFilter.highpass(noise.white(), 1500.0, kRate) * synth::decay(t, 0.015);
    }
    addBlast(out, noise, 0.0, 3500.0, 220.0, 0.22, 0.28, 1.0);
    addThump(out, 120.0, 40.0, 0.09, 0.15, 0.8);
    addCrackle(out, noise, 260.0, 0.3, 1.0, 2600.0);
    finish(out, 0.92, 2.0, 0.35);
    return out;
}

// The big one (the snake boss, and every hit on the ship): a deep boom, two
// overlapping blasts and a long tail of debris, all under two seconds.
std::vector<double> explode4()
{
    synth::Noise noise(0x4004);
    std::vector<double> out = silence(1.8);
    addThump(out, 95.0, 28.0, 0.25, 0.45, 1.1);
    addBlast(out, noise, 0.0, 4500.0, 120.0, 0.33, 0.42, 1.0);
    addBlast(out, noise, 0.14, 2500.0, 100.0, 0.3, 0.35, 0.6);
    addCrackle(out, noise, 320.0, 0.55, 1.1, 2200.0);
    finish(out, 0.95, 1.8, 0.6);
    return out;
}

// The blaster: a very short, bright "pew" that falls quickly. It fires many
// times a second, so it is kept soft-edged and brief.
std::vector<double> plyshoot()
{
    synth::Noise noise(0x5005);
    std::vector<double> out = silence(0.13);
    synth::OnePole soften;
    synth::Svf hiss;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = i * kDt;
        double freq = synth::glide(t, 1800.0, 380.0, 0.03);
        phase += freq * kDt;
        double tone = synth::pulse(phase, 0.25, synth::harmonicsBelow(freq, kNyquistLimit)) *
                      synth::attackDecay(t, 0.001, 0.045);
        double h = hiss.process(noise.white(), 5000.0, 1.0, kRate).band * synth::decay(t, 0.006);
        out[i] = soften.lowpass(tone + 0.4 * h, 7000.0, kRate);
    }
    // Driven a little harder than the rest: the game plays it very quietly.
    finish(out, 0.9, 1.8, 0.0);
    return out;
}

// A missile leaving its tube: an ignition pop, then a rising whoosh over a
// low rumble.
std::vector<double> missile()
{
    synth::Noise noise(0x6006);
    std::vector<double> out = silence(0.65);
    synth::Svf whoosh;
    synth::Svf rumble;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = i * kDt;
        double cutoff = synth::glide(t, 600.0, 3800.0, 0.18);
        double w = whoosh.process(noise.white(), cutoff, 1.6, kRate).band;
        double r = rumble.process(noise.white(), 180.0, 0.7, kRate).low;
        out[i] = w * synth::attackDecay(t, 0.03, 0.22) + 1.5 * r * synth::attackDecay(t, 0.01, 0.2);
    }
    addThump(out, 220.0, 70.0, 0.03, 0.04, 0.5);
    finish(out, 0.9, 1.2, 0.15);
    return out;
}

// The power pickup: a quick bright major arpeggio of bell tones.
std::vector<double> pickup()
{
    std::vector<double> out = silence(0.5);
    const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};  // C6 E6 G6 C7
    for (int n = 0; n < 4; ++n) {
        double start = n * 0.055;
        double tau = n == 3 ? 0.16 : 0.08;
        for (std::size_t i = 0; i < out.size(); ++i) {
            double t = i * kDt - start;
            if (t < 0.0)
                continue;
            double vibrato = 1.0 + 0.004 * std::sin(2.0 * kPi * 7.0 * t);
            double p = 2.0 * kPi * notes[n] * vibrato * t;
            double bell = std::sin(p) + 0.35 * std::sin(2.0 * p) * synth::decay(t, 0.03) +
                          0.15 * std::sin(3.0 * p);
            out[i] += 0.35 * bell * synth::attackDecay(t, 0.003, tau);
        }
    }
    finish(out, 0.88, 0.0, 0.1);
    return out;
}

// An enemy shot: a low buzzy "pyow" through a closing resonant filter,
// clearly unlike the player's bright blaster.
std::vector<double> eshoot()
{
    std::vector<double> out = silence(0.3);
    synth::Svf wah;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = i * kDt;
        double wobble = 1.0 + 0.06 * std::sin(2.0 * kPi * 38.0 * t);
        double freq = synth::glide(t, 420.0, 170.0, 0.09) * wobble;
        phase += freq * kDt;
        double buzz = synth::saw(phase, synth::harmonicsBelow(freq, kNyquistLimit));
        double cutoff = synth::glide(t, 3200.0, 350.0, 0.07);
        out[i] = wah.process(buzz, cutoff, 5.0, kRate).low * synth::attackDecay(t, 0.003, 0.08);
    }
    finish(out, 0.9, 1.5, 0.05);
    return out;
}

// The Red's laser: a frequency-modulated zap diving from high to low.
std::vector<double> laser()
{
    std::vector<double> out = silence(0.32);
    double carrier = 0.0;
    double modulator = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = i * kDt;
        double freq = synth::glide(t, 2900.0, 380.0, 0.06);
        carrier += freq * kDt;
        modulator += freq * 1.5 * kDt;
        double index = 2.2 * synth::decay(t, 0.08);
        double v = std::sin(2.0 * kPi * carrier + index * std::sin(2.0 * kPi * modulator));
        out[i] = v * synth::attackDecay(t, 0.002, 0.085);
    }
    finish(out, 0.9, 0.0, 0.05);
    return out;
}

bool writeWav(const std::string& path, const std::vector<double>& signal)
{
    std::vector<std::int16_t> pcm = synth::toPcm16(signal);
    std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    ByteBuffer wav;
    wav.text("RIFF", 4);
    wav.u32(36 + dataBytes);
    wav.text("WAVE", 4);
    wav.text("fmt ", 4);
    wav.u32(16);  // PCM format chunk size
    wav.u16(1);   // PCM
    wav.u16(1);   // mono
    wav.u32(kRate);
    wav.u32(kRate * 2);  // bytes per second
    wav.u16(2);          // bytes per frame
    wav.u16(16);         // bits per sample
    wav.text("data", 4);
    wav.u32(dataBytes);
    for (std::int16_t v : pcm)
        wav.u16(static_cast<std::uint16_t>(v));
    return wav.save(path);
}

}  // namespace

bool writeSoundEffects(const std::string& gameDir)
{
    std::string dir = gameDir + "/sfx";
    if (!makeDirectories(dir))
        return false;
    struct Effect {
        const char* name;
        std::vector<double> (*make)();
    };
    const Effect effects[] = {
        {"explode1", explode1}, {"explode2", explode2}, {"explode3", explode3},
        {"explode4", explode4}, {"plyshoot", plyshoot}, {"missile", missile},
        {"pickup", pickup},     {"eshoot", eshoot},     {"laser", laser},
    };
    for (const Effect& effect : effects)
        if (!writeWav(dir + "/" + effect.name + ".wav", effect.make()))
            return false;
    return true;
}
