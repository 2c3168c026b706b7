// The measuring stages of the benchmark, one per process: start-up, the drawn
// round and the heaviest moments, and the headless rounds.

#include <allegro.h>
#include <alleggl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "bench/Bench.h"
#include "bench/Census.h"
#include "bench/Measure.h"
#include "driver/GameDriver.h"
#include "shell/Game.h"
#include "shell/QuitRequest.h"
#include "shell/RoundLoop.h"
#include "shell/TitleScreen.h"

namespace bench {

namespace {

// One pass may take this long and keep 60 passes a second.
const double kBudgetMs = 1000.0 / 60.0;
// Over-budget passes closer than this many passes count as one moment.
const int kMomentGap = 30;
// Twenty Ufos per press of key A, five presses.
const int kSwarms = 5;

// One pass, timed. Wall times run from the start of the update to the end of
// the flip followed by glFinish, so the draw's wall time holds everything the
// flip waits for: the rasterizer's threads filling the frame, and the copy
// to the window. The CPU times are the main thread's own, read around the
// update and around issuing the draw calls (before the flip).
struct PassTiming {
    int64_t wallNs;
    int64_t updateWallNs;  // updates, collisions, schedule, and the countdown
    int64_t drawWallNs;    // frame, world, screen, flip and glFinish
    int64_t updateCpuNs;
    int64_t drawCpuNs;  // issuing the draw calls, flip excluded
};

PassTiming timedPass(drive::GameDriver& driver)
{
    int64_t wall[5] = {}, cpu[4] = {};
    driver.drawnPass([&wall, &cpu](drive::PassPoint point) {
        switch (point) {
        case drive::PassPoint::KeysHeld:
            wall[0] = wallNs();
            cpu[0] = threadCpuNs();
            break;
        case drive::PassPoint::Updated:
            wall[1] = wallNs();
            cpu[1] = threadCpuNs();
            break;
        case drive::PassPoint::Drawn:
            cpu[2] = threadCpuNs();
            wall[2] = wallNs();
            break;
        case drive::PassPoint::CountedDown:
            cpu[3] = threadCpuNs();
            wall[3] = wallNs();
            break;
        case drive::PassPoint::Shown:
            glFinish();
            wall[4] = wallNs();
            break;
        }
    });
    PassTiming t;
    t.updateCpuNs = (cpu[1] - cpu[0]) + (cpu[3] - cpu[2]);
    t.drawCpuNs = cpu[2] - cpu[1];
    t.updateWallNs = (wall[1] - wall[0]) + (wall[3] - wall[2]);
    t.drawWallNs = (wall[2] - wall[1]) + (wall[4] - wall[3]);
    t.wallNs = t.updateWallNs + t.drawWallNs;
    return t;
}

std::string glText(GLenum name)
{
    const GLubyte* s = glGetString(name);
    return s != NULL ? reinterpret_cast<const char*>(s) : "?";
}

void emitRenderer()
{
    emit("renderer", glText(GL_RENDERER));
    emit("gl_version", glText(GL_VERSION));
    const char* threads = getenv("LP_NUM_THREADS");
    emit("lp_num_threads", threads != NULL ? threads : "default");
}

void emitSample(const std::string& prefix, const Sample& s)
{
    emit(prefix + "_p50", s.percentile(50));
    emit(prefix + "_p99", s.percentile(99));
    emit(prefix + "_max", s.max());
}

// The title's flip, timed: each frame is shown and finished, then stamped.
std::vector<int64_t> g_titleFlips;
void timedTitleFlip()
{
    allegro_gl_flip();
    glFinish();
    g_titleFlips.push_back(wallNs());
}

std::string describeMoment(const Census& c)
{
    char text[256];
    snprintf(text, sizeof text,
             "flashes=%d layers=%d additive_views=%.1f quads=%d in_view=%d enemies=%d "
             "projectiles=%d effects=%d pickups=%d%s",
             c.flashesInView, c.backgroundLayers, c.additiveScreens, c.quads, c.quadsInView,
             c.enemies, c.projectiles, c.effects, c.pickups, c.snakes ? " snakes" : "");
    return text;
}

// Runs of over-budget passes, merged across short gaps, each named by what
// was on screen in its slowest pass.
void emitMoments(const std::vector<PassTiming>& passes, const std::vector<Census>& census)
{
    int count = 0;
    size_t i = 0;
    while (i < passes.size()) {
        if (toMs(passes[i].wallNs) <= kBudgetMs) {
            ++i;
            continue;
        }
        size_t last = i, worst = i;
        int over = 0;
        for (size_t j = i; j < passes.size() && j <= last + kMomentGap; ++j) {
            if (toMs(passes[j].wallNs) > kBudgetMs) {
                last = j;
                ++over;
                if (passes[j].wallNs > passes[worst].wallNs)
                    worst = j;
            }
        }
        char head[160];
        snprintf(head, sizeof head, "passes=%zu-%zu clock=%.1f-%.1f over=%d max_ms=%.1f ", i, last,
                 census[i].clock, census[last].clock, over, toMs(passes[worst].wallNs));
        emit("moment", head + describeMoment(census[worst]));
        ++count;
        i = last + 1;
    }
    emit("moments", count, 0);
}

}  // namespace

std::unique_ptr<drive::GameDriver> startGame(const Options& options)
{
    std::unique_ptr<drive::GameDriver> driver;
    try {
        driver.reset(new drive::GameDriver(drive::StartUp::Whole, options.gameDir));
    } catch (const std::runtime_error& e) {
        fprintf(stderr, "vexmoor-bench: %s\n", e.what());
        exit(2);
    }
    driver->letScriptedPlayerPlay(1);
    driver->keepShipAlive();
    return driver;
}

int runStartup(const Options& options)
{
    const int64_t mainNs = wallNs();
    const std::unique_ptr<drive::GameDriver> started = startGame(options);
    Game& game = started->game();
    const int64_t builtNs = wallNs();

    // Space down before the title skips its prompt: 101 frames fading in,
    // then 101 fading out.
    TitleScreen::flipBuffers = timedTitleFlip;
    key[KEY_SPACE] = 1;
    showTitle(game);
    key[KEY_SPACE] = 0;

    emitRenderer();
    emit("main_ns", std::to_string(mainNs));
    emit("built_ms", toMs(builtNs - mainNs));
    // A quit cut the title short: its frames are not the whole fade.
    if (quitRequested())
        return 0;
    if (g_titleFlips.empty())
        return 1;
    emit("first_frame_ns", std::to_string(g_titleFlips.front()));
    emit("first_frame_after_main_ms", toMs(g_titleFlips.front() - mainNs));
    Sample fade;
    for (size_t i = 1; i < g_titleFlips.size(); ++i)
        fade.add(toMs(g_titleFlips[i] - g_titleFlips[i - 1]));
    emit("title_frames", (double)g_titleFlips.size(), 0);
    emitSample("fade_ms", fade);
    return 0;
}

int runDrawn(const Options& options)
{
    const std::unique_ptr<drive::GameDriver> started = startGame(options);
    drive::GameDriver& driver = *started;
    emitRenderer();

    // The floor: the same window cleared and flipped, nothing drawn.
    // Every loop of a stage ends on a quit asked for (Ctrl+C, kill): the stage
    // then returns, and the game's exit ends the process by that signal.
    Sample floor;
    for (int i = 0; i < options.floorPasses && !quitRequested(); ++i) {
        const int64_t start = wallNs();
        glClear(GL_COLOR_BUFFER_BIT);
        allegro_gl_flip();
        glFinish();
        floor.add(toMs(wallNs() - start));
    }
    emitSample("floor_ms", floor);
    if (quitRequested())
        return 0;

    // One whole round of the level, title skipped. A quit ends the round
    // after its pass, as in the game.
    driver.startRound();
    std::vector<PassTiming> passes;
    std::vector<Census> census;
    while (!driver.roundOver() && (int)passes.size() < options.roundCap &&
           (options.levelPasses == 0 || (int)passes.size() < options.levelPasses)) {
        passes.push_back(timedPass(driver));
        census.push_back(takeCensus(driver.game()));
    }

    FILE* csv = options.csv.empty() ? NULL : fopen(options.csv.c_str(), "w");
    if (csv != NULL)
        fprintf(csv,
                "pass,clock,wall_ms,update_ms,draw_ms,update_cpu_ms,draw_cpu_ms,"
                "enemies,projectiles,effects,pickups,flashes,layers,additive_views,snakes,quads,"
                "quads_in_view\n");

    Sample wall, update, draw, updateCpu, drawCpu, share, snakes;
    for (size_t i = 0; i < passes.size(); ++i) {
        const PassTiming& t = passes[i];
        wall.add(toMs(t.wallNs));
        update.add(toMs(t.updateWallNs));
        draw.add(toMs(t.drawWallNs));
        updateCpu.add(toMs(t.updateCpuNs));
        drawCpu.add(toMs(t.drawCpuNs));
        share.add((double)(t.updateCpuNs + t.drawCpuNs) / (double)t.wallNs);
        if (census[i].snakes)
            snakes.add(toMs(t.wallNs));
        if (csv != NULL) {
            const Census& c = census[i];
            fprintf(csv, "%zu,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%d,%d,%d,%d,%d,%d,%.3f,%d,%d,%d\n", i,
                    c.clock, toMs(t.wallNs), toMs(t.updateWallNs), toMs(t.drawWallNs),
                    toMs(t.updateCpuNs), toMs(t.drawCpuNs), c.enemies, c.projectiles, c.effects,
                    c.pickups, c.flashesInView, c.backgroundLayers, c.additiveScreens,
                    c.snakes ? 1 : 0, c.quads, c.quadsInView);
        }
    }
    if (csv != NULL)
        fclose(csv);

    emit("level_passes", (double)passes.size(), 0);
    emit("level_round_ended", driver.roundOver() ? "1" : "0");
    emit("level_clock_end", census.empty() ? 0.0 : census.back().clock, 2);
    emitSample("pass_ms", wall);
    emitSample("update_ms", update);
    emitSample("draw_ms", draw);
    emit("update_cpu_ms_p50", updateCpu.percentile(50));
    emit("draw_cpu_ms_p50", drawCpu.percentile(50));
    emit("update_cpu_ms_p99", updateCpu.percentile(99));
    emit("draw_cpu_ms_p99", drawCpu.percentile(99));
    emit("game_share_p50", share.percentile(50), 4);
    emit("game_share_p99", share.percentile(99), 4);
    emit("over_budget", wall.countAbove(kBudgetMs), 0);
    emit("snake_passes", (double)snakes.size(), 0);
    emit("snake_ms_p50", snakes.percentile(50));
    emit("snake_ms_max", snakes.max());
    emitMoments(passes, census);
    if (quitRequested())
        return 0;

    // The heaviest moment a player can cause: key A five times at the start
    // of a round, a hundred Ufos warping in at once.
    driver.startRound();
    for (int i = 0; i < kSwarms; ++i) {
        if (driver.pressKeyA())
            continue;
        if (quitRequested())
            return 0;
        fprintf(stderr, "vexmoor-bench: the game did not take key A\n");
        return 1;
    }
    emit("storm_enemies", driver.game().enemies.count, 0);
    Sample storm;
    int stormFlashes = 0;
    for (int i = 0; i < options.stormPasses && !driver.roundOver(); ++i) {
        storm.add(toMs(timedPass(driver).wallNs));
        if (i == 0)
            stormFlashes = takeCensus(driver.game()).flashesInView;
    }
    emit("storm_flashes_in_view", stormFlashes, 0);
    emitSample("storm_ms", storm);
    return 0;
}

int runHeadless(const Options& options)
{
    const std::unique_ptr<drive::GameDriver> started = startGame(options);
    drive::GameDriver& driver = *started;

    std::vector<long> resident;
    int64_t allNs = 0;
    long allPasses = 0;
    for (int round = 1; round <= options.rounds && !quitRequested(); ++round) {
        driver.startRound();
        int passes = 0;
        const int64_t start = wallNs();
        while (!driver.roundOver() && passes < options.roundCap &&
               (options.levelPasses == 0 || passes < options.levelPasses)) {
            driver.updatePass();
            ++passes;
        }
        const int64_t spent = wallNs() - start;
        allNs += spent;
        allPasses += passes;
        if (round == 1) {
            emit("headless_passes", passes, 0);
            emit("headless_round_ended", driver.roundOver() ? "1" : "0");
            emit("headless_ms", toMs(spent));
            emit("headless_passes_per_s", passes / (spent / 1e9), 0);
        }
        resident.push_back(residentKb());
        emit("rss_kb_" + std::to_string(round), resident.back(), 0);
        emit("round_passes_" + std::to_string(round), passes, 0);
    }
    emit("headless_all_passes_per_s", allPasses / (allNs / 1e9), 0);
    if (resident.size() >= 2) {
        emit("rss_growth_kb", (double)(resident.back() - resident[1]), 0);
        emit("rss_growth_pct", 100.0 * (resident.back() - resident[1]) / resident[1], 2);
    }
    return 0;
}

}  // namespace bench
