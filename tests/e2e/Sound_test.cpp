// What the windowed build really sends to the sound card: Allegro's ALSA
// driver writes into ALSA's file plugin, and the recording is checked in
// stretches marked by how much of it had been written when each key went
// down. The null device behind the plugin takes the sound faster than it
// would play, so the recording's own clock runs ahead of the wall clock: only
// those marks, not times, tell the stretches apart.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/E2e.h"
#include "tests/support/GameScreen.h"

using vtest::sleepSeconds;

namespace {

// A 16-bit PCM WAV as mono values (the channels averaged), and where its
// samples start in the file.
struct Sound {
    int rate = 0;
    int channels = 0;
    long dataOffset = 0;
    std::vector<double> mono;

    // The frame that byte `offset` of the file falls in.
    std::size_t frameAt(long offset) const
    {
        const long frame = (offset - dataOffset) / (2L * channels);
        return static_cast<std::size_t>(
            std::max(0L, std::min(frame, static_cast<long>(mono.size()))));
    }
    double seconds(std::size_t frames) const { return static_cast<double>(frames) / rate; }
};

// The format and where the samples start, from the chunks at the head of a
// WAV; false if the bytes hold no 16-bit PCM header.
bool readHeader(const std::vector<unsigned char>& b, Sound* sound)
{
    vtest::WavHead head;
    if (!vtest::readWavHead(b.data(), b.size(), &head))
        return false;
    sound->channels = head.channels;
    sound->rate = head.rate;
    sound->dataOffset = head.dataOffset;
    return head.bits == 16 && sound->channels >= 1 && sound->rate > 0;
}

std::vector<unsigned char> readBytes(const std::string& path, std::size_t most)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::vector<unsigned char> b(most);
    in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(most));
    b.resize(static_cast<std::size_t>(in.gcount()));
    return b;
}

// ALSA's file plugin writes its samples unsigned although its header says
// signed: `unsignedSamples` turns them back. The data run to the end of the
// file, whatever the header says of their length.
bool readWav(const std::string& path, bool unsignedSamples, Sound* sound)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    if (!readHeader(b, sound))
        return false;
    const std::size_t frameBytes = 2 * sound->channels;
    for (std::size_t i = sound->dataOffset; i + frameBytes <= b.size(); i += frameBytes) {
        double sum = 0.0;
        for (int c = 0; c < sound->channels; ++c) {
            std::uint16_t v = static_cast<std::uint16_t>(b[i + 2 * c] | (b[i + 2 * c + 1] << 8));
            if (unsignedSamples)
                v ^= 0x8000;
            sum += static_cast<std::int16_t>(v);
        }
        sound->mono.push_back(sum / sound->channels);
    }
    return true;
}

double peak(const std::vector<double>& v, std::size_t from, std::size_t to)
{
    double p = 0.0;
    for (std::size_t i = from; i < to; ++i)
        p = std::max(p, std::fabs(v[i]));
    return p;
}

double rms(const std::vector<double>& v, std::size_t from, std::size_t to)
{
    if (to <= from)
        return 0.0;
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += v[i] * v[i];
    return std::sqrt(sum / (to - from));
}

typedef std::complex<double> Complex;

void fft(std::vector<Complex>& a, bool inverse)
{
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = 2.0 * M_PI / len * (inverse ? 1.0 : -1.0);
        const Complex step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            Complex w(1.0);
            for (std::size_t j = 0; j < len / 2; ++j) {
                const Complex u = a[i + j];
                const Complex v = a[i + j + len / 2] * w;
                a[i + j] = u + v;
                a[i + j + len / 2] = u - v;
                w *= step;
            }
        }
    }
    if (inverse)
        for (Complex& x : a)
            x /= static_cast<double>(n);
}

std::vector<double> differences(const std::vector<double>& v, std::size_t from, std::size_t to)
{
    std::vector<double> d;
    for (std::size_t i = from + 1; i < to; ++i)
        d.push_back(v[i] - v[i - 1]);
    return d;
}

// How closely a cue's own samples turn up anywhere in a stretch of the
// recording: the best normalised correlation (0..1) over every place the
// whole cue fits. The mixer copies a cue sample for sample, only scaled, so
// where it plays this comes near its share of the loudness there. Both sides
// are taken as differences of neighbouring samples first: that evens out the
// music's weight in the bass, which would otherwise swamp a quiet cue.
double bestMatch(const std::vector<double>& recording, std::size_t from, std::size_t to,
                 const std::vector<double>& cue)
{
    const std::vector<double> x = differences(recording, from, to);
    const std::vector<double> t = differences(cue, 0, cue.size());
    if (t.empty() || x.size() < t.size())
        return 0.0;
    std::size_t n = 1;
    while (n < x.size() + t.size())
        n <<= 1;
    std::vector<Complex> xs(n), ts(n);
    std::copy(x.begin(), x.end(), xs.begin());
    std::copy(t.begin(), t.end(), ts.begin());
    fft(xs, false);
    fft(ts, false);
    for (std::size_t i = 0; i < n; ++i)
        xs[i] *= std::conj(ts[i]);
    fft(xs, true);

    double cueEnergy = 0.0;
    for (double v : t)
        cueEnergy += v * v;
    std::vector<double> energyBefore(x.size() + 1, 0.0);
    for (std::size_t i = 0; i < x.size(); ++i)
        energyBefore[i + 1] = energyBefore[i] + x[i] * x[i];
    double best = 0.0;
    for (std::size_t k = 0; k + t.size() <= x.size(); ++k) {
        const double energy = energyBefore[k + t.size()] - energyBefore[k];
        if (energy > 0.0)
            best = std::max(best, xs[k].real() / std::sqrt(cueEnergy * energy));
    }
    return best;
}

class GameSound : public vtest::PlayedGame {};

}  // namespace

TEST_F(GameSound, FirstTitleIsSilentThenTheRoundPlaysMusicAndShotCues)
{
    vtest::GameOptions options;
    options.recordSound = true;
    ASSERT_NO_FATAL_FAILURE(startGame("vexmoor-window-1024x768", options));

    // Each mark is the recording's size just before the next key goes down:
    // a sound the key causes can only land after it. Each stretch lasts
    // until the recording holds enough of it by its own clock, however slowly
    // a loaded machine lets it grow.
    auto bytesPerSecond = [&]() {
        Sound format;
        for (int look = 0; look < 100 && !readHeader(readBytes(game_->soundFile(), 256), &format);
             ++look)
            sleepSeconds(0.1);
        return static_cast<long>(format.rate) * format.channels * 2;
    };
    auto recordFor = [&](long since, double seconds) {
        const long until = since + static_cast<long>(seconds * bytesPerSecond());
        const auto start = std::chrono::steady_clock::now();
        while (game_->soundBytes() < until && vtest::secondsSince(start) < vtest::kPatience)
            sleepSeconds(0.1);
        return game_->soundBytes();
    };

    ASSERT_NO_FATAL_FAILURE(waitForTitle());
    ASSERT_GT(bytesPerSecond(), 0) << "ALSA wrote no recording to " << game_->soundFile() << "\n"
                                   << game_->diagnose();
    const long titleEnd = recordFor(0, 1.5);
    ASSERT_NO_FATAL_FAILURE(startRound());
    // A second of the round first, for the cues of any shot the Space that
    // started it fired.
    const long musicStart = recordFor(game_->soundBytes(), 1.0);
    const long musicEnd = recordFor(musicStart, 2.0);
    // With Z held both guns fire and each plays its cue. The first blaster
    // shot goes off together with the first missile, whose longer cue covers
    // it; the next comes eleven passes later. The null device takes the
    // sound as fast as it is mixed, so how many passes a stretch of the
    // recording holds depends on how busy the machine is: Z stays down until
    // both cues can be heard in the recording, three seconds of it at least.
    struct Cue {
        const char* name;
        const char* file;
        Sound sample;
    };
    Cue cues[] = {{"missile launch", "sfx/missile.wav", Sound()},
                  {"blaster shot", "sfx/plyshoot.wav", Sound()}};
    for (Cue& cue : cues)
        ASSERT_TRUE(readWav(std::string(VEXMOOR_GAME_DIR) + "/" + cue.file, false, &cue.sample))
            << cue.file;
    const double kHeard = 0.2;
    auto bothHeard = [&](long to) {
        Sound sofar;
        if (!readWav(game_->soundFile(), true, &sofar))
            return false;
        for (const Cue& cue : cues) {
            if (bestMatch(sofar.mono, sofar.frameAt(musicEnd), sofar.frameAt(to),
                          cue.sample.mono) <= kHeard)
                return false;
        }
        return true;
    };
    game_->pressKey(window_, "z");
    const auto fireStart = std::chrono::steady_clock::now();
    long fireEnd = recordFor(musicEnd, 3.0);
    while (!bothHeard(fireEnd) && vtest::secondsSince(fireStart) < vtest::kPatience)
        fireEnd = recordFor(fireEnd, 1.0);
    game_->releaseKey("z");
    vtest::GameExit end = quit();
    ASSERT_EQ(0, end.status) << end.output;

    Sound recording;
    ASSERT_TRUE(readWav(game_->soundFile(), true, &recording))
        << "no recording at " << game_->soundFile();
    const std::size_t titleFrames = recording.frameAt(titleEnd);
    const std::size_t musicFrom = recording.frameAt(musicStart);
    const std::size_t musicTo = recording.frameAt(musicEnd);
    const std::size_t fireTo = recording.frameAt(fireEnd);

    // Before the first round there is no music to fade out, and nothing
    // plays a cue: the title is silence, and the driver was already running.
    EXPECT_GT(recording.seconds(titleFrames), 1.0);
    EXPECT_LE(peak(recording.mono, 0, titleFrames), 8.0) << "sound during the first title";

    // The round's music: loud enough to hear, and in every quarter second,
    // which the odd cue alone would not fill.
    EXPECT_GT(recording.seconds(musicTo - musicFrom), 1.0);
    EXPECT_GT(rms(recording.mono, musicFrom, musicTo), 300.0) << "no music in the round";
    const std::size_t quarter = recording.rate / 4;
    for (std::size_t from = musicFrom; from + quarter <= musicTo; from += quarter)
        EXPECT_GT(rms(recording.mono, from, from + quarter), 50.0)
            << "the music drops out " << recording.seconds(from - musicFrom)
            << " s into the stretch";

    // Both cues are in the stretch of fire, and match far less anywhere in
    // the music alone.
    for (const Cue& cue : cues) {
        SCOPED_TRACE(cue.name);
        ASSERT_EQ(recording.rate, cue.sample.rate) << "the mixer would resample the cue";
        const double inFire = bestMatch(recording.mono, musicTo, fireTo, cue.sample.mono);
        const double inMusic = bestMatch(recording.mono, musicFrom, musicTo, cue.sample.mono);
        EXPECT_GT(inFire, kHeard) << "not heard in " << recording.seconds(fireTo - musicTo)
                                  << " s of fire";
        EXPECT_GT(inFire, 2.0 * inMusic) << "music alone matches " << inMusic;
    }

    // A recording runs to megabytes: kept only when it tells of a failure.
    if (!HasFailure())
        unlink(game_->soundFile().c_str());
}
