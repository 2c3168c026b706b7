// The generated sound effects and music, checked through the same library
// calls the game uses to load them (Allegro's load_sample, DUMB's XM
// loaders), plus a few listening proxies: no clicks at the edges of an
// effect, sound in every stretch of the tune, no clipping, in tune.

#include <gtest/gtest.h>

#include <allegro.h>
#include <dumb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/NamedCase.h"
#include "tests/support/TestSupport.h"

namespace {

std::string gameFile(const std::string& relative)
{
    return std::string(VEXMOOR_GAME_DIR) + "/" + relative;
}

// A loaded effect as mono values in -1..1.
struct Effect {
    int rate = 0;
    std::vector<double> values;
    double seconds() const { return static_cast<double>(values.size()) / rate; }
};

Effect loadEffect(const std::string& name)
{
    vtest::initAllegroHeadless();
    Effect effect;
    SAMPLE* sample = load_sample(gameFile("sfx/" + name + ".wav").c_str());
    if (!sample) {
        ADD_FAILURE() << "load_sample failed for " << name;
        return effect;
    }
    effect.rate = sample->freq;
    int channels = sample->stereo ? 2 : 1;
    for (unsigned long i = 0; i < sample->len; ++i) {
        double sum = 0.0;
        for (int c = 0; c < channels; ++c) {
            unsigned long k = i * channels + c;
            // Allegro keeps sample data unsigned in memory.
            if (sample->bits == 16)
                sum += (static_cast<const std::uint16_t*>(sample->data)[k] - 32768) / 32768.0;
            else
                sum += (static_cast<const std::uint8_t*>(sample->data)[k] - 128) / 128.0;
        }
        effect.values.push_back(sum / channels);
    }
    destroy_sample(sample);
    return effect;
}

double rms(const std::vector<double>& v, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += v[i] * v[i];
    return to > from ? std::sqrt(sum / (to - from)) : 0.0;
}

double peakOf(const std::vector<double>& v, std::size_t from, std::size_t to)
{
    double peak = 0.0;
    for (std::size_t i = from; i < to; ++i)
        peak = std::max(peak, std::fabs(v[i]));
    return peak;
}

class SoundEffectFile : public ::testing::TestWithParam<const char*> {};

TEST_P(SoundEffectFile, LoadsAndIsShortAudibleAndClickFree)
{
    Effect e = loadEffect(GetParam());
    ASSERT_FALSE(e.values.empty());
    EXPECT_GE(e.rate, 11025);
    EXPECT_GT(e.seconds(), 0.05);
    EXPECT_LT(e.seconds(), 2.0);
    EXPECT_GT(rms(e.values, 0, e.values.size()), 0.05);
    EXPECT_GT(peakOf(e.values, 0, e.values.size()), 0.5);
    // Starts and ends on silence: a jump from or to zero is an audible click
    // every time the game plays it.
    std::size_t edge = static_cast<std::size_t>(e.rate * 0.002);
    EXPECT_LT(std::fabs(e.values.front()), 0.01);
    EXPECT_LT(std::fabs(e.values.back()), 0.01);
    EXPECT_LT(peakOf(e.values, e.values.size() - edge, e.values.size()), 0.05);
    // ...and rises smoothly: no full-scale step in the very first samples.
    EXPECT_LT(peakOf(e.values, 0, 4), 0.05);
}

INSTANTIATE_TEST_SUITE_P(Audio, SoundEffectFile,
                         ::testing::Values("explode1", "explode2", "explode3", "explode4",
                                           "plyshoot", "missile", "pickup", "eshoot", "laser"),
                         vtest::CaseName());

TEST(Audio, BigExplosionOutlastsAndOutweighsTheSmallOnesAndTheBlasterIsBrief)
{
    auto energy = [](const Effect& e) {
        return std::pow(rms(e.values, 0, e.values.size()), 2) * e.seconds();
    };
    Effect big = loadEffect("explode4");
    for (const char* name : {"explode1", "explode2", "explode3"}) {
        Effect small = loadEffect(name);
        EXPECT_GT(big.seconds(), small.seconds()) << name;
        EXPECT_GT(energy(big), energy(small)) << name;
    }
    // The blaster fires several times a second: each shot must be over
    // before the next.
    EXPECT_LT(loadEffect("plyshoot").seconds(), 0.2);
}

// ---- Music -------------------------------------------------------------

const int kRenderRate = 48000;

// The module loaded by dumb_load_xm, which also measures its length, or by
// dumb_load_xm_quick as the game loads it.
struct Music {
    DUH* duh = nullptr;
    explicit Music(bool quick = false)
    {
        vtest::initAllegroHeadless();
        dumb_register_stdfiles();
        std::string path = gameFile("Music/shopping.XM");
        duh = quick ? dumb_load_xm_quick(path.c_str()) : dumb_load_xm(path.c_str());
    }
    ~Music() { unload_duh(duh); }
    double seconds() const { return duh_get_length(duh) / 65536.0; }

    // Stereo 16-bit at the game's rate, from `start` seconds, with only
    // `solo` audible when it is 0 or more.
    std::vector<std::int16_t> render(double start, double seconds, int solo = -1) const
    {
        DUH_SIGRENDERER* sr = duh_start_sigrenderer(duh, 0, 2, static_cast<long>(start * 65536));
        if (solo >= 0) {
            DUMB_IT_SIGRENDERER* it = duh_get_it_sigrenderer(sr);
            for (int c = 0; c < 64; ++c)
                dumb_it_sr_set_channel_muted(it, c, c != solo);
        }
        long frames = static_cast<long>(seconds * kRenderRate);
        std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
        long got = duh_render(sr, 16, 0, 1.0f, 65536.0f / kRenderRate, frames, out.data());
        duh_end_sigrenderer(sr);
        out.resize(static_cast<std::size_t>(std::max(got, 0L)) * 2);
        return out;
    }
};

std::vector<unsigned char> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

unsigned le16(const std::vector<unsigned char>& b, std::size_t at)
{
    return b.at(at) | b.at(at + 1) << 8;
}

std::uint32_t le32(const std::vector<unsigned char>& b, std::size_t at)
{
    return le16(b, at) | static_cast<std::uint32_t>(le16(b, at + 2)) << 16;
}

double rmsOf(const std::vector<std::int16_t>& pcm, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += (pcm[i] / 32768.0) * (pcm[i] / 32768.0);
    return to > from ? std::sqrt(sum / (to - from)) : 0.0;
}

TEST(Audio, MusicLoadsTheGamesWayAndLastsOverAMinuteBeforeItLoops)
{
    Music quick(true);
    ASSERT_NE(nullptr, quick.duh);
    std::vector<std::int16_t> opening = quick.render(0.0, 3.0);
    ASSERT_EQ(static_cast<std::size_t>(3 * kRenderRate * 2), opening.size());
    EXPECT_GT(rmsOf(opening, 0, opening.size()), 0.03);

    Music music;
    ASSERT_NE(nullptr, music.duh);
    EXPECT_GE(music.seconds(), 60.0);
    EXPECT_LE(music.seconds(), 240.0);
}

// FastTracker II header, then every pattern's cells: each must start with
// the packing flag byte, since DUMB 0.9.3 mishandles unpacked cells, and
// the packed data must decode to exactly rows x channels cells.
TEST(Audio, MusicIsAnXmWithSeveralChannelsAndInstrumentsAndPackedCells)
{
    std::vector<unsigned char> xm = readFile(gameFile("Music/shopping.XM"));
    ASSERT_GT(xm.size(), 336u);
    EXPECT_EQ("Extended Module: ", std::string(xm.begin(), xm.begin() + 17));
    EXPECT_EQ(0x1A, xm[37]);
    EXPECT_EQ(0x0104u, le16(xm, 58));
    unsigned channels = le16(xm, 68);
    unsigned patterns = le16(xm, 70);
    unsigned instruments = le16(xm, 72);
    EXPECT_GE(channels, 4u);
    EXPECT_LE(channels, 32u);
    EXPECT_GE(instruments, 4u);
    ASSERT_GE(patterns, 1u);

    std::size_t at = 60 + le32(xm, 60);
    for (unsigned p = 0; p < patterns; ++p) {
        std::size_t header = le32(xm, at);
        unsigned rows = le16(xm, at + 5);
        std::size_t size = le16(xm, at + 7);
        std::size_t cell = at + header;
        std::size_t end = cell + size;
        ASSERT_LE(end, xm.size());
        unsigned cells = 0;
        while (cell < end) {
            unsigned flags = xm[cell++];
            ASSERT_TRUE(flags & 0x80) << "unpacked cell in pattern " << p;
            for (unsigned bit = 0; bit < 5; ++bit)
                cell += (flags >> bit) & 1;
            ++cells;
        }
        EXPECT_EQ(end, cell) << "pattern " << p;
        EXPECT_EQ(rows * channels, cells) << "pattern " << p;
        at = end;
    }
}

// The whole tune, in windows of a few seconds: none is silent, nothing
// clips, and it goes on past its length because the game plays it looped.
TEST(Audio, MusicHasSoundThroughoutWithoutClippingAndLoops)
{
    Music music;
    ASSERT_NE(nullptr, music.duh);
    const double window = 4.0;
    std::vector<std::int16_t> pcm = music.render(0.0, music.seconds() + window);
    ASSERT_EQ(static_cast<std::size_t>((music.seconds() + window) * kRenderRate) * 2, pcm.size());

    std::size_t clipped = 0;
    for (std::int16_t v : pcm)
        clipped += v == 32767 || v == -32768;
    EXPECT_EQ(0u, clipped);

    std::size_t step = static_cast<std::size_t>(window * kRenderRate) * 2;
    for (std::size_t from = 0; from + step <= pcm.size(); from += step)
        EXPECT_GT(rmsOf(pcm, from, from + step), 0.03)
            << "quiet stretch from " << from / 2.0 / kRenderRate << " s";
}

// Frequency of a solo channel by autocorrelation, searched within a
// semitone of `expected`.
double measurePitch(const std::vector<std::int16_t>& stereo, double expected)
{
    std::vector<double> mono(stereo.size() / 2);
    for (std::size_t i = 0; i < mono.size(); ++i)
        mono[i] = stereo[2 * i] + stereo[2 * i + 1];
    const std::size_t start = kRenderRate / 25;
    const std::size_t length = kRenderRate * 6 / 100;
    double bestLag = 0.0;
    double best = -1e300;
    for (double lag = kRenderRate / (expected * 1.06); lag <= kRenderRate / (expected / 1.06);
         lag += 0.01) {
        double sum = 0.0;
        for (std::size_t i = 0; i < length; ++i) {
            double x = start + i + lag;
            std::size_t k = static_cast<std::size_t>(x);
            double f = x - k;
            sum += mono[start + i] * (mono[k] * (1.0 - f) + mono[k + 1] * f);
        }
        if (sum > best) {
            best = sum;
            bestLag = lag;
        }
    }
    return kRenderRate / bestLag;
}

// Bass, pad and lead share one tuning: A-4 is 440 Hz. Measured at the
// first beat of the verse (A minor: bass A-2, lowest pad voice A-3) and of
// the chorus (lead C-6).
TEST(Audio, MusicPartsAreInTune)
{
    struct Case {
        const char* part;
        int channel;
        int order;
        double hz;
    };
    const Case cases[] = {
        {"bass", 5, 1, 110.0},
        {"pad", 9, 1, 220.0},
        {"lead", 6, 3, 1046.5},
    };
    Music music;
    ASSERT_NE(nullptr, music.duh);
    const double pattern = 64 * 6 * 2.5 / 140;  // 64 rows, speed 6, 140 BPM
    for (const Case& c : cases) {
        double hz = measurePitch(music.render(c.order * pattern, 0.2, c.channel), c.hz);
        EXPECT_NEAR(0.0, 1200.0 * std::log2(hz / c.hz), 12.0) << c.part << " at " << hz << " Hz";
    }
}

}  // namespace
