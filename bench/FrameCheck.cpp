// The frame check: a fixed tour of the game (the title, the opening waves,
// a background cross-fade, the snake bosses, a hundred Ufos warping in),
// driven by the scripted player from a fresh process, so that the rand
// sequence and every key are the same on every run. Chosen frames are read
// back from the back buffer before the flip and reduced to a 64-bit FNV-1a
// digest of their bytes. A change that claims to save work without changing
// the picture must leave every digest as recorded.

#include <allegro.h>
#include <alleggl.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/Bench.h"
#include "driver/GameDriver.h"
#include "shell/Game.h"
#include "shell/QuitRequest.h"
#include "shell/RoundLoop.h"
#include "shell/TitleScreen.h"

namespace bench {

namespace {

// A stretch of the tour: update-only passes until the level clock reaches
// `fromClock` (none for a negative one), then `passes` drawn passes with one
// frame read back every `every` passes. A storm segment starts a new round
// with key A pressed five times.
struct Segment {
    const char* name;
    bool storm;
    float fromClock;
    int passes;
    int every;
};

struct Tour {
    const char* name;
    int titleEvery;  // one title frame in this many
    std::vector<Segment> segments;
};

// The short tour is the one recorded in bench/frames.txt and checked in CI;
// the long one is for comparing frames on disk while working on the draw
// code.
const Tour kShortTour = {"short",
                         25,
                         {
                             {"opening", false, -1.0f, 240, 8},
                             {"crossfade", false, 34.0f, 40, 10},
                             {"snakes", false, 171.8f, 60, 10},
                             {"storm", true, -1.0f, 24, 4},
                         }};
const Tour kLongTour = {"long",
                        5,
                        {
                            {"opening", false, -1.0f, 900, 3},
                            {"crossfade", false, 29.8f, 600, 10},
                            {"midlevel", false, 95.0f, 300, 10},
                            {"snakes", false, 170.5f, 170, 10},
                            {"storm", true, -1.0f, 200, 4},
                        }};

uint64_t fnv1a(const std::vector<unsigned char>& bytes)
{
    uint64_t h = 1469598103934665603ULL;
    for (unsigned char b : bytes) {
        h ^= b;
        h *= 1099511628211ULL;
    }
    return h;
}

std::string rendererName()
{
    const GLubyte* r = glGetString(GL_RENDERER);
    const GLubyte* v = glGetString(GL_VERSION);
    return std::string(r ? (const char*)r : "?") + " | " + (v ? (const char*)v : "?");
}

// Reads back the frame just drawn and keeps its digest under `name`.
class FrameRecorder {
public:
    explicit FrameRecorder(const std::string& dumpDir) : dumpDir_(dumpDir) {}

    void capture(const std::string& name)
    {
        std::vector<unsigned char> bytes((size_t)SCREEN_W * SCREEN_H * 4);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, SCREEN_W, SCREEN_H, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        char hex[17];
        snprintf(hex, sizeof hex, "%016llx", (unsigned long long)fnv1a(bytes));
        names_.push_back(name);
        digests_[name] = hex;
        if (!dumpDir_.empty()) {
            std::ofstream out((dumpDir_ + "/" + name + ".rgba").c_str(), std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
    }

    const std::vector<std::string>& names() const { return names_; }
    const std::string& digest(const std::string& name) const { return digests_.at(name); }

private:
    std::string dumpDir_;
    std::vector<std::string> names_;
    std::map<std::string, std::string> digests_;
};

FrameRecorder* g_recorder = NULL;
int g_titleFrame = 0;
int g_titleEvery = 1;

void capturingTitleFlip()
{
    if (g_titleFrame % g_titleEvery == 0) {
        char name[32];
        snprintf(name, sizeof name, "title-%03d", g_titleFrame);
        g_recorder->capture(name);
    }
    ++g_titleFrame;
    allegro_gl_flip();
}

// Ends early, answering false, on a quit asked for or on a key A that the
// game did not take.
bool runTour(const Tour& tour, drive::GameDriver& driver, FrameRecorder& recorder)
{
    g_recorder = &recorder;
    g_titleEvery = tour.titleEvery;
    TitleScreen::flipBuffers = capturingTitleFlip;
    key[KEY_SPACE] = 1;  // skips the prompt: the title fades in and out
    showTitle(driver.game());
    key[KEY_SPACE] = 0;
    TitleScreen::flipBuffers = allegro_gl_flip;

    driver.startRound();
    for (const Segment& s : tour.segments) {
        if (s.storm) {
            driver.startRound();
            for (int i = 0; i < 5; ++i) {
                if (!driver.pressKeyA())
                    return false;
            }
        } else if (s.fromClock >= 0.0f) {
            driver.fastForwardTo(s.fromClock);
        }
        for (int i = 0; i < s.passes; ++i) {
            if (quitRequested())
                return false;
            if ((i + 1) % s.every != 0) {
                driver.drawnPass();
                continue;
            }
            char name[48];
            snprintf(name, sizeof name, "%s-%04d", s.name, i + 1);
            driver.drawnPass([&recorder, name](drive::PassPoint point) {
                if (point == drive::PassPoint::CountedDown)
                    recorder.capture(name);
            });
        }
    }
    return !quitRequested();
}

struct Recorded {
    std::string tour;
    std::string renderer;
    std::vector<std::pair<std::string, std::string>> frames;
};

bool readRecorded(const std::string& path, Recorded& r)
{
    std::ifstream in(path.c_str());
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("# tour: ", 0) == 0)
            r.tour = line.substr(8);
        else if (line.rfind("# renderer: ", 0) == 0)
            r.renderer = line.substr(12);
        else if (!line.empty() && line[0] != '#') {
            std::istringstream fields(line);
            std::string name, digest;
            fields >> name >> digest;
            r.frames.push_back(std::make_pair(name, digest));
        }
    }
    return true;
}

}  // namespace

int runFrames(const Options& options)
{
    Recorded recorded;
    const bool checking = !options.checkFrames.empty();
    if (checking && !readRecorded(options.checkFrames, recorded)) {
        fprintf(stderr, "vexmoor-bench: cannot read %s\n", options.checkFrames.c_str());
        return 2;
    }
    if (!checking && options.recordFrames.empty()) {
        fprintf(stderr, "vexmoor-bench frames: give --record FILE or --check FILE\n");
        return 2;
    }
    const Tour& tour = checking ? (recorded.tour == "long" ? kLongTour : kShortTour)
                                : (options.shortTour ? kShortTour : kLongTour);

    const std::unique_ptr<drive::GameDriver> driver = startGame(options);
    const std::string renderer = rendererName();

    if (checking && recorded.renderer != renderer) {
        // Another rasterizer may round differently: its frames say nothing
        // about a change to the game.
        printf("frame check skipped: the digests were recorded with \"%s\", this is \"%s\"\n",
               recorded.renderer.c_str(), renderer.c_str());
        emit("frames", "skipped");
        return 0;
    }

    FrameRecorder recorder(options.dumpFrames);
    if (!runTour(tour, *driver, recorder)) {
        // A quit stops the tour with nothing to say; otherwise it could not
        // be played as recorded, and none of its frames can be judged.
        if (quitRequested())
            return 0;
        printf("frame check: the game did not take key A\n");
        return 1;
    }

    if (!checking) {
        std::ofstream out(options.recordFrames.c_str());
        out << "# Digests of the frames of the benchmark's frame-check tour, written by\n"
               "# vexmoor-bench frames --record; checked by vexmoor-bench smoke.\n"
            << "# tour: " << tour.name << "\n"
            << "# renderer: " << renderer << "\n";
        for (const std::string& name : recorder.names())
            out << name << " " << recorder.digest(name) << "\n";
        emit("frames", (double)recorder.names().size(), 0);
        return out ? 0 : 1;
    }

    int differing = 0;
    if (recorder.names().size() != recorded.frames.size()) {
        printf("frame check: %zu frames recorded, %zu drawn\n", recorded.frames.size(),
               recorder.names().size());
        ++differing;
    }
    const std::vector<std::string>& drawn = recorder.names();
    for (const auto& frame : recorded.frames) {
        if (std::find(drawn.begin(), drawn.end(), frame.first) == drawn.end()) {
            printf("frame check: %s was not drawn\n", frame.first.c_str());
            ++differing;
        } else if (recorder.digest(frame.first) != frame.second) {
            printf("frame check: %s differs (recorded %s, now %s)\n", frame.first.c_str(),
                   frame.second.c_str(), recorder.digest(frame.first).c_str());
            ++differing;
        }
    }
    emit("frames", (double)recorded.frames.size(), 0);
    emit("frames_differing", differing, 0);
    return differing == 0 ? 0 : 1;
}

}  // namespace bench
