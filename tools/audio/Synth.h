#ifndef VEXMOOR_TOOLS_AUDIO_SYNTH_H
#define VEXMOOR_TOOLS_AUDIO_SYNTH_H

#include <cstddef>
#include <cstdint>
#include <vector>

// The small synthesiser kit shared by the sound effects and the music's
// instruments. Everything works on doubles in -1..1 and is fully
// deterministic: the noise comes from our own generator, never from rand or
// the clock, so the generated files are the same on every run.
namespace synth {

constexpr double kPi = 3.14159265358979323846;

// xorshift32: tiny, fast and the same everywhere.
class Noise {
public:
    explicit Noise(std::uint32_t seed);
    // Uniform in [-1, 1).
    double white();
    // Uniform in [0, 1).
    double unit();

private:
    std::uint32_t state;
};

// Topology-preserving state-variable filter (trapezoidal integration): stays
// stable for any cutoff below Nyquist, so cutoffs can sweep freely per sample.
class Svf {
public:
    struct Out {
        double low;
        double band;
        double high;
    };
    // q: resonance, 0.5 is gentle, above 5 rings.
    Out process(double in, double cutoffHz, double q, double rate);

private:
    double ic1 = 0.0;
    double ic2 = 0.0;
};

// One-pole low-pass smoother.
class OnePole {
public:
    double lowpass(double in, double cutoffHz, double rate);
    double highpass(double in, double cutoffHz, double rate)
    {
        return in - lowpass(in, cutoffHz, rate);
    }

private:
    double state = 0.0;
};

// Band-limited waveforms summed from their first `harmonics` partials, so
// sweeps and transposed notes stay free of aliasing. `phase` is in cycles.
double saw(double phase, int harmonics);
double pulse(double phase, double duty, int harmonics);

// How many partials of `freq` fit below `limitHz` (at least 1).
int harmonicsBelow(double freq, double limitHz);

// exp(-t / tau), the natural decay of struck and exploding things.
double decay(double t, double tau);

// Linear rise over `attack` seconds, then exponential decay.
double attackDecay(double t, double attack, double tau);

// Exponential glide from `from` to `to` with time constant `tau`.
double glide(double t, double from, double to, double tau);

// Gentle saturation that keeps small signals linear.
double saturate(double x, double drive);

// Scales the signal so its largest magnitude is `peak`; silence stays silence.
void normalizePeak(std::vector<double>& signal, double peak);

// Raised-cosine fade over the first `fadeIn` and last `fadeOut` samples, so
// a sample starts and ends at zero and never clicks.
void fadeEdges(std::vector<double>& signal, std::size_t fadeIn, std::size_t fadeOut);

// Rounds to signed 16-bit with clamping.
std::vector<std::int16_t> toPcm16(const std::vector<double>& signal);

}  // namespace synth

#endif
