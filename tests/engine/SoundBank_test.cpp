/*
 * Tests the sound bank by running each test in a fresh scratch directory, so the bank's ./sfx/
 * paths resolve there. Small WAV files are written whose data length tells which file a loaded
 * sample came from. SoundBank::playSample is swapped for a recorder that logs every call's
 * arguments. Each test then compares the bank's reported messages and the recorded calls. SetUp
 * must swap the pointer and clear the log before any bank is built, and TearDown restores both the
 * pointer and the directory.
 */
#include <gtest/gtest.h>

#include <allegro.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/SoundBank.h"
#include "tests/support/TestSupport.h"

namespace {

// One recorded call to playSample, holding its arguments exactly as passed.
struct PlayCall {
    const SAMPLE* sample;
    int volume, pan, frequency, loop;
};

// A function-local static, because the recorder is a plain function pointer with no context to
// carry a log; it outlives each test, so SetUp clears it.
std::vector<PlayCall>& calls()
{
    static std::vector<PlayCall> recorded;
    return recorded;
}

// Stands in for SoundBank::playSample: it logs the call and returns 0 without playing anything.
int recordPlay(const SAMPLE* sample, int volume, int pan, int frequency, int loop)
{
    calls().push_back(PlayCall{sample, volume, pan, frequency, loop});
    return 0;
}

// Writes v as four little-endian bytes, as RIFF requires; for example, 0x12345678 becomes 78 56 34
// 12.
void put32(FILE* f, unsigned v)
{
    const unsigned char b[4] = {(unsigned char)v, (unsigned char)(v >> 8), (unsigned char)(v >> 16),
                                (unsigned char)(v >> 24)};
    fwrite(b, 1, 4, f);
}

void put16(FILE* f, unsigned v)
{
    const unsigned char b[2] = {(unsigned char)v, (unsigned char)(v >> 8)};
    fwrite(b, 1, 2, f);
}

// A mono 8-bit PCM WAV of `frames` samples; the length tells the files apart.
void writeWav(const std::string& path, int frames)
{
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f) << path;
    fwrite("RIFF", 1, 4, f);
    // The RIFF size counts everything after this field: 4 bytes for "WAVE", 24 for the fmt chunk
    // and 8 for the data header make 36, plus the data itself. For 100 frames that is 136.
    put32(f, 36 + frames);
    fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1);      // PCM
    put16(f, 1);      // mono
    put32(f, 22050);  // rate
    put32(f, 22050);  // bytes per second
    put16(f, 1);      // block align
    put16(f, 8);      // bits
    fwrite("data", 1, 4, f);
    put32(f, frames);
    // The sample bytes' content is irrelevant; only their count, read back as the sample's len,
    // identifies the file.
    for (int i = 0; i < frames; ++i)
        fputc(i % 2 ? 0xC0 : 0x40, f);
    fclose(f);
}

const char* const kFiles[] = {"explode1", "explode2", "explode3", "explode4", "plyshoot",
                              "missile",  "pickup",   "eshoot",   "laser"};

// The frame count written for a file: 100 + 10 x its index in kFiles.
int framesOf(const std::string& name)
{
    // 9 is the number of entries in kFiles, and a name not found returns -1. For example, "laser"
    // at index 8 gives 180 frames.
    for (int i = 0; i < 9; ++i)
        if (name == kFiles[i])
            return 100 + 10 * i;
    return -1;
}

// Runs each test in a fresh directory, the game's working directory, and puts
// the play call back to Allegro's afterwards.
class SoundBankTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vtest::initAllegroHeadless();
        char here[4096];
        // Saved so that TearDown can return to it after the test has changed into the scratch
        // directory.
        ASSERT_NE(nullptr, getcwd(here, sizeof here));
        previousDir = here;
        dir = vtest::makeScratchDir("vexmoor-sfx");
        ASSERT_EQ(0, chdir(dir.c_str()));
        vtest::clearMessages();
        calls().clear();
        // Kept before the swap so that TearDown can restore it for later tests.
        original = SoundBank::playSample;
        SoundBank::playSample = recordPlay;
    }
    void TearDown() override
    {
        SoundBank::playSample = original;
        ASSERT_EQ(0, chdir(previousDir.c_str()));
    }

    void writeFiles(const std::vector<std::string>& names)
    {
        // mkdir fails if sfx already exists, so a test may call writeFiles only once.
        ASSERT_EQ(0, mkdir((dir + "/sfx").c_str(), 0755));
        for (const std::string& name : names)
            writeWav(dir + "/sfx/" + name + ".wav", framesOf(name));
    }

    // The bank keeps its samples for the life of the process; a test frees
    // them itself so that the leak checker sees only real leaks.
    static void release(SoundBank& bank)
    {
        // A null slot is a sample that was not found at load time.
        for (SAMPLE* sample : bank.samples)
            if (sample != nullptr)
                destroy_sample(sample);
    }

    std::string previousDir;
    std::string dir;
    SoundBank::PlaySampleFunction original;
};

}  // namespace

TEST_F(SoundBankTest, ReportsOnlyTheFourMissingExplosionsInOrder)
{
    SoundBank bank;
    const std::vector<std::string> expected = {
        "Can't find ./sfx/explode1.wav", "Can't find ./sfx/explode2.wav",
        "Can't find ./sfx/explode3.wav", "Can't find ./sfx/explode4.wav"};
    EXPECT_EQ(expected, vtest::messages());
    // Cues from -1 through 12 include out-of-range values on both sides; with no files loaded,
    // none of them may reach playSample.
    for (int cue = -1; cue <= 12; ++cue)
        bank.play(cue);
    EXPECT_TRUE(calls().empty());
    release(bank);
}

TEST_F(SoundBankTest, OtherMissingSamplesAreSilentWithoutAMessage)
{
    writeFiles({"explode1", "explode3", "explode4", "laser"});
    SoundBank bank;
    EXPECT_EQ(std::vector<std::string>{"Can't find ./sfx/explode2.wav"}, vtest::messages());
    bank.play(SoundCue::Pickup);
    bank.play(SoundCue::Explode2);
    EXPECT_TRUE(calls().empty());
    bank.play(SoundCue::Laser);
    ASSERT_EQ(1u, calls().size());
    EXPECT_EQ(framesOf("laser"), calls()[0].sample->len);
    release(bank);
}

TEST_F(SoundBankTest, EachCuePlaysItsSampleAtItsVolumeCentredOnce)
{
    writeFiles(std::vector<std::string>(std::begin(kFiles), std::end(kFiles)));
    SoundBank bank;
    EXPECT_TRUE(vtest::messages().empty());

    struct Case {
        int cue;
        const char* file;
        int volume;
    };
    const Case cases[] = {
        {SoundCue::Explode1, "explode1", 50}, {SoundCue::Explode2, "explode2", 100},
        {SoundCue::Explode3, "explode3", 50}, {SoundCue::Explode4, "explode4", 50},
        {SoundCue::Missile, "missile", 50},   {SoundCue::PlayerShot, "plyshoot", 10},
        {SoundCue::Pickup, "pickup", 128},    {SoundCue::BigExplosion, "explode4", 200},
        {SoundCue::EnemyShot, "eshoot", 128}, {SoundCue::Laser, "laser", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cue);
        calls().clear();
        bank.play(c.cue);
        ASSERT_EQ(1u, calls().size());
        const PlayCall& call = calls()[0];
        EXPECT_EQ(framesOf(c.file), call.sample->len);
        EXPECT_EQ(c.volume, call.volume);
        EXPECT_EQ(128, call.pan);
        EXPECT_EQ(1000, call.frequency);
        EXPECT_EQ(0, call.loop);
    }

    // Cues 4 and 8 share one loaded sample.
    calls().clear();
    // Comparing pointers rather than lengths shows that one loaded SAMPLE is reused, not loaded
    // twice.
    bank.play(4);
    bank.play(8);
    ASSERT_EQ(2u, calls().size());
    EXPECT_EQ(calls()[0].sample, calls()[1].sample);

    // Every call starts the sample anew.
    calls().clear();
    bank.play(SoundCue::Pickup);
    bank.play(SoundCue::Pickup);
    EXPECT_EQ(2u, calls().size());

    calls().clear();
    // These cues lie outside the table above, and none may reach the recorder.
    for (int cue : {0, 11, -1, 255})
        bank.play(cue);
    EXPECT_TRUE(calls().empty());
    release(bank);
}
