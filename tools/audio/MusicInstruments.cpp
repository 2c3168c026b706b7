#include "tools/audio/MusicInstruments.h"

#include "tools/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace MusicInstrument {

namespace {

using synth::kPi;

constexpr int kDrumRate = 44100;
constexpr int kNoteC4 = 49;

double notePitch(int note)
{
    return 440.0 * std::pow(2.0, (note - 58) / 12.0);
}

// Sets relative note and finetune so that `baseNote` plays the data back at
// `rate` frames a second. XM plays C-4 of an untuned sample at 8363 Hz and
// counts finetune in 1/128 semitone.
void tune(XmInstrument& inst, double rate, int baseNote)
{
    double rateAtC4 = rate * std::pow(2.0, (kNoteC4 - baseNote) / 12.0);
    double semitones = 12.0 * std::log2(rateAtC4 / 8363.0);
    long whole = std::lround(semitones);
    long fine = std::lround((semitones - whole) * 128.0);
    inst.relativeNote = static_cast<std::int8_t>(whole);
    inst.finetune = static_cast<std::int8_t>(std::clamp(fine, -128L, 127L));
}

XmInstrument drum(const char* name, std::vector<double> signal, double peak)
{
    synth::normalizePeak(signal, peak);
    synth::fadeEdges(signal, 8, 256);
    XmInstrument inst;
    inst.name = name;
    inst.data = synth::toPcm16(signal);
    tune(inst, kDrumRate, kNoteC4);
    return inst;
}

std::vector<double> drumBuffer(double seconds)
{
    return std::vector<double>(static_cast<std::size_t>(seconds * kDrumRate), 0.0);
}

// The six detuned square oscillators behind classic drum-machine cymbals,
// high-passed into a metallic hiss.
std::vector<double> metal(double seconds, std::uint32_t seed, double attack, double tau,
                          double cutoff)
{
    static const double partials[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    synth::Noise noise(seed);
    synth::Svf bandFilter;
    synth::Svf highFilter;
    std::vector<double> out = drumBuffer(seconds);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kDrumRate;
        double squares = 0.0;
        for (double f : partials)
            squares += std::fmod(t * f * 1.9, 1.0) < 0.5 ? 1.0 : -1.0;
        double mix = squares / 6.0 + 0.7 * noise.white();
        double band = bandFilter.process(mix, 10000.0, 0.9, kDrumRate).band;
        double high = highFilter.process(band + 0.3 * mix, cutoff, 0.7, kDrumRate).high;
        out[i] = high * synth::attackDecay(t, attack, tau);
    }
    return out;
}

}  // namespace

XmInstrument kick()
{
    synth::Noise noise(0xB00);
    synth::OnePole clickFilter;
    std::vector<double> out = drumBuffer(0.36);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kDrumRate;
        phase += synth::glide(t, 170.0, 47.0, 0.04) / kDrumRate;
        double body = std::sin(2.0 * kPi * phase) * synth::attackDecay(t, 0.001, 0.17);
        double click =
            clickFilter.lowpass(noise.white(), 3500.0, kDrumRate) * synth::decay(t, 0.004);
        out[i] = synth::saturate(body + 0.8 * click, 1.6);
    }
    return drum("Kick", out, 0.95);
}

XmInstrument snare()
{
    synth::Noise noise(0x5AE);
    synth::Svf rattle;
    std::vector<double> out = drumBuffer(0.3);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kDrumRate;
        double tone = 0.6 * std::sin(2.0 * kPi * 180.0 * t) * synth::decay(t, 0.05) +
                      0.3 * std::sin(2.0 * kPi * 330.0 * t) * synth::decay(t, 0.03);
        synth::Svf::Out n = rattle.process(noise.white(), 3800.0, 0.6, kDrumRate);
        double wires = (n.band + 0.5 * n.high) * synth::attackDecay(t, 0.001, 0.085);
        out[i] = synth::saturate(tone + 0.9 * wires, 1.4);
    }
    return drum("Snare", out, 0.95);
}

XmInstrument closedHat()
{
    return drum("Closed hat", metal(0.1, 0xC1, 0.0005, 0.022, 7000.0), 0.8);
}

XmInstrument openHat()
{
    return drum("Open hat", metal(0.5, 0x0E, 0.001, 0.16, 6500.0), 0.8);
}

XmInstrument crash()
{
    std::vector<double> out = metal(1.6, 0xC4, 0.002, 0.5, 4500.0);
    // A crash swells a little after the hit rather than peaking at once.
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kDrumRate;
        out[i] *= 0.6 + 0.4 * (1.0 - synth::decay(t, 0.03));
    }
    return drum("Crash", out, 0.85);
}

XmInstrument tom()
{
    synth::Noise noise(0x707);
    synth::OnePole skin;
    std::vector<double> out = drumBuffer(0.45);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kDrumRate;
        phase += synth::glide(t, 190.0, 110.0, 0.07) / kDrumRate;
        double body = std::sin(2.0 * kPi * phase) + 0.2 * std::sin(4.0 * kPi * phase);
        double hit = skin.lowpass(noise.white(), 2500.0, kDrumRate) * synth::decay(t, 0.01);
        out[i] = synth::saturate(body * synth::attackDecay(t, 0.001, 0.17) + 0.6 * hit, 1.3);
    }
    return drum("Tom", out, 0.95);
}

// Every tonal sample holds whole cycles of a fixed number of frames, so the
// loop joins seamlessly; with 256 frames per cycle at C-3 (64 at C-5) the
// data runs at about 33.5 kHz.

XmInstrument bass()
{
    const int note = 37;  // C-3
    const int period = 256;
    const int cycles = 24;
    const int loopCycles = 4;
    const double f0 = notePitch(note);
    const double rate = f0 * period;
    // The filter closes over the first cycles, the pluck of a synth bass,
    // and stays put for the looped tail.
    const double settled = static_cast<double>(cycles - loopCycles) * period / rate;
    std::vector<double> out(static_cast<std::size_t>(cycles) * period);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double phase = static_cast<double>(i % period) / period;
        double cutoff = synth::glide(std::min(t, settled), 2600.0, 650.0, 0.04);
        double v = 0.6 * std::sin(2.0 * kPi * phase);
        for (int n = 1; n <= 40; ++n) {
            double f = n * f0;
            double response = 1.0 / std::sqrt(1.0 + std::pow(f / cutoff, 4.0));
            v += response * std::sin(2.0 * kPi * n * phase) / n;
        }
        out[i] = synth::saturate(v, 1.4);
    }
    synth::normalizePeak(out, 0.9);
    XmInstrument inst;
    inst.name = "Bass";
    inst.data = synth::toPcm16(out);
    inst.loopStart = static_cast<std::uint32_t>(cycles - loopCycles) * period;
    inst.loopLength = static_cast<std::uint32_t>(loopCycles) * period;
    tune(inst, rate, note);
    inst.envelope = {{0, 64}, {4, 56}, {20, 46}, {26, 0}};
    inst.sustainPoint = 2;
    inst.fadeout = 2048;
    return inst;
}

XmInstrument lead()
{
    const int note = 61;  // C-5
    const int period = 64;
    const int cycles = 256;
    const double rate = notePitch(note) * period;
    // Few enough partials that the highest melody notes, near two octaves
    // up, still stay under the mixer's Nyquist limit.
    const int harmonics = 12;
    std::vector<double> out(static_cast<std::size_t>(cycles) * period);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double loopPos = static_cast<double>(i) / out.size();
        double phase = static_cast<double>(i) / period;
        // Pulse-width sweep and a second voice one cycle sharper per loop:
        // both complete whole turns, so the loop point is seamless.
        double duty = 0.5 + 0.22 * std::sin(2.0 * kPi * loopPos);
        double square = synth::pulse(phase, duty, harmonics);
        double detuned = synth::saw(phase + loopPos, harmonics);
        out[i] = square + 0.45 * detuned;
    }
    synth::normalizePeak(out, 0.85);
    XmInstrument inst;
    inst.name = "Lead";
    inst.data = synth::toPcm16(out);
    inst.loopStart = 0;
    inst.loopLength = static_cast<std::uint32_t>(out.size());
    tune(inst, rate, note);
    inst.envelope = {{0, 40}, {2, 64}, {12, 52}, {20, 0}};
    inst.sustainPoint = 2;
    inst.fadeout = 3000;
    // Delayed, gentle vibrato on held notes.
    inst.vibratoType = 0;
    inst.vibratoSweep = 48;
    inst.vibratoDepth = 3;
    inst.vibratoRate = 10;
    return inst;
}

XmInstrument pad()
{
    const int note = 49;  // C-4
    const int period = 128;
    const int cycles = 256;
    const double rate = notePitch(note) * period;
    std::vector<double> out(static_cast<std::size_t>(cycles) * period);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double loopPos = static_cast<double>(i) / out.size();
        double phase = static_cast<double>(i) / period;
        // Three saws a whole cycle apart over the loop (about 7 cents each
        // way) beat slowly against each other: the chorus of a string pad.
        double v = 0.0;
        for (int voice = -1; voice <= 1; ++voice) {
            double p = phase + voice * loopPos + 0.31 * (voice + 1);
            for (int n = 1; n <= 24; ++n) {
                double warmth = 1.0 / std::sqrt(1.0 + std::pow(n / 6.0, 2.0));
                v += warmth * std::sin(2.0 * kPi * n * p) / n;
            }
        }
        v += 0.5 * std::sin(kPi * phase);  // sub octave, a whole number of turns too
        out[i] = v;
    }
    synth::normalizePeak(out, 0.85);
    XmInstrument inst;
    inst.name = "Pad";
    inst.data = synth::toPcm16(out);
    inst.loopStart = 0;
    inst.loopLength = static_cast<std::uint32_t>(out.size());
    tune(inst, rate, note);
    inst.envelope = {{0, 0}, {8, 40}, {24, 56}, {34, 0}};
    inst.sustainPoint = 2;
    inst.fadeout = 4096;
    return inst;
}

XmInstrument pluck()
{
    const int note = 61;  // C-5
    const int period = 64;
    const int cycles = 160;
    const double rate = notePitch(note) * period;
    synth::Svf filter;
    std::vector<double> out(static_cast<std::size_t>(cycles) * period);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double phase = static_cast<double>(i) / period;
        double cutoff = synth::glide(t, 7000.0, 1200.0, 0.05);
        double v = filter.process(synth::pulse(phase, 0.35, 14), cutoff, 1.1, rate).low;
        out[i] = v * synth::attackDecay(t, 0.001, 0.09);
    }
    synth::normalizePeak(out, 0.85);
    synth::fadeEdges(out, 4, 512);
    XmInstrument inst;
    inst.name = "Pluck";
    inst.data = synth::toPcm16(out);
    tune(inst, rate, note);
    return inst;
}

}  // namespace MusicInstrument
