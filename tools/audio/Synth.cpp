/*
 * Supplies the sample-level building blocks the instrument and effect generators share: seeded
 * xorshift noise, a state-variable filter and a one-pole lowpass, band-limited saw and pulse
 * oscillators built from summed sines, exponential envelopes and glides, and final shaping into
 * 16-bit PCM. Noise and filters keep state between calls, so each object must be fed its samples
 * one at a time, in order. Callers generate a signal, then apply normalizePeak, fadeEdges and
 * finally toPcm16.
 */
#include "tools/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

// A zero seed would leave xorshift stuck at zero forever, so it is replaced with a fixed nonzero
// value.
Noise::Noise(std::uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}

double Noise::unit()
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 of the 32 bits, scaled by 2^-24, give a value in [0, 1).
    return (state >> 8) * (1.0 / 16777216.0);
}

double Noise::white()
{
    return unit() * 2.0 - 1.0;
}

// Trapezoidal state-variable filter: ic1 and ic2 hold the integrator states, v2 is the lowpass, v1
// the bandpass and in - k*v1 - v2 the highpass output.
Svf::Out Svf::process(double in, double cutoffHz, double q, double rate)
{
    // Keep the cutoff safely inside (0, Nyquist) where tan() is well behaved.
    double fc = std::clamp(cutoffHz, 10.0, rate * 0.49);
    double g = std::tan(kPi * fc / rate);
    // Any q below 0.05 is raised, so k = 1/q stays finite, at most 20.
    double k = 1.0 / std::max(q, 0.05);
    double a1 = 1.0 / (1.0 + g * (g + k));
    double a2 = g * a1;
    double a3 = g * a2;
    double v3 = in - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    return Out{v2, v1, in - k * v1 - v2};
}

double OnePole::lowpass(double in, double cutoffHz, double rate)
{
    // For example, a 3500 Hz cutoff at 44100 Hz gives a ≈ 0.39.
    double a = 1.0 - std::exp(-2.0 * kPi * cutoffHz / rate);
    state += a * (in - state);
    return state;
}

double saw(double phase, int harmonics)
{
    double sum = 0.0;
    for (int n = 1; n <= harmonics; ++n)
        sum += std::sin(2.0 * kPi * n * phase) / n;
    // The factor 2/π makes the sum approach a sawtooth running from +1 down to -1.
    return sum * (2.0 / kPi);
}

double pulse(double phase, double duty, int harmonics)
{
    // Subtracting a copy shifted by duty gives a pulse that is high for that fraction of each
    // cycle.
    return 0.5 * (saw(phase, harmonics) - saw(phase - duty, harmonics));
}

int harmonicsBelow(double freq, double limitHz)
{
    // For example, 700 Hz under a 19845 Hz limit gives 28 partials; the result is clamped to
    // 1..128.
    return std::clamp(static_cast<int>(limitHz / std::max(freq, 1.0)), 1, 128);
}

double decay(double t, double tau)
{
    return t < 0.0 ? 0.0 : std::exp(-t / tau);
}

double attackDecay(double t, double attack, double tau)
{
    if (t < 0.0)
        return 0.0;
    if (t < attack)
        return t / attack;
    // The ramp reaches 1 exactly at t = attack, so the decay starts from 1 without a jump.
    return std::exp(-(t - attack) / tau);
}

double glide(double t, double from, double to, double tau)
{
    return to + (from - to) * std::exp(-t / tau);
}

double saturate(double x, double drive)
{
    // Dividing by tanh(drive) keeps ±1 mapped to ±1.
    return std::tanh(x * drive) / std::tanh(drive);
}

void normalizePeak(std::vector<double>& signal, double peak)
{
    double largest = 0.0;
    for (double v : signal)
        largest = std::max(largest, std::fabs(v));
    // An empty or all-zero signal is left as it is, avoiding a division by zero.
    if (largest <= 0.0)
        return;
    double scale = peak / largest;
    for (double& v : signal)
        v *= scale;
}

void fadeEdges(std::vector<double>& signal, std::size_t fadeIn, std::size_t fadeOut)
{
    std::size_t n = signal.size();
    // A fade longer than the signal is cut to the signal's length.
    fadeIn = std::min(fadeIn, n);
    fadeOut = std::min(fadeOut, n);
    for (std::size_t i = 0; i < fadeIn; ++i)
        signal[i] *= 0.5 - 0.5 * std::cos(kPi * i / fadeIn);
    // The very last sample gets weight 0: the file really ends on silence.
    for (std::size_t i = 0; i < fadeOut; ++i)
        signal[n - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * i / fadeOut);
}

std::vector<std::int16_t> toPcm16(const std::vector<double>& signal)
{
    std::vector<std::int16_t> pcm(signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i) {
        double v = std::clamp(signal[i], -1.0, 1.0) * 32767.0;
        // Clamping first keeps out-of-range samples from overflowing int16.
        pcm[i] = static_cast<std::int16_t>(std::lround(v));
    }
    return pcm;
}

}  // namespace synth
