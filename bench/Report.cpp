// The report: runs the benchmark's stages, each in a fresh process with a
// stand-in xmessage on PATH (so that a message box can never block a run;
// its text arrives on stdout instead) and the null sound driver, and prints
// the table and, last, the summary line.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/Bench.h"
#include "bench/Measure.h"

#ifndef VEXMOOR_BENCH_FRAMES
#error "the benchmark needs VEXMOOR_BENCH_FRAMES, the recorded frame digests"
#endif

namespace bench {

namespace {

// What a stage printed: its "@key=value" lines, and any other line, which can
// only be the game's own output (a message, say).
struct StageResult {
    int status = -1;
    int64_t spawnNs = 0;  // just before the process was started
    std::multimap<std::string, std::string> values;
    std::vector<std::string> otherLines;

    bool has(const std::string& key) const { return values.count(key) > 0; }
    std::string text(const std::string& key) const
    {
        auto it = values.find(key);
        return it == values.end() ? "" : it->second;
    }
    double number(const std::string& key) const
    {
        auto it = values.find(key);
        return it == values.end() ? NAN : atof(it->second.c_str());
    }
};

void writeFile(const std::string& path, const std::string& text, mode_t mode)
{
    std::ofstream out(path.c_str());
    out << text;
    out.close();
    chmod(path.c_str(), mode);
}

// The environment every stage runs in: the stand-in xmessage first on PATH
// and an allegro.cfg that picks the null sound driver.
std::string makeScratch()
{
    char dir[] = "/tmp/vexmoor-bench.XXXXXX";
    if (mkdtemp(dir) == NULL)
        return "";
    const std::string d = dir;
    mkdir((d + "/bin").c_str(), 0755);
    writeFile(d + "/bin/xmessage", "#!/bin/sh\nexit 1\n", 0755);
    writeFile(d + "/allegro.cfg", "[sound]\ndigi_card = 0\n", 0644);
    return d;
}

void removeScratch(const std::string& dir)
{
    unlink((dir + "/bin/xmessage").c_str());
    rmdir((dir + "/bin").c_str());
    unlink((dir + "/allegro.cfg").c_str());
    rmdir(dir.c_str());
}

// Runs this executable with `args`; `threads` empty leaves llvmpipe its
// default thread count, otherwise LP_NUM_THREADS is set to it.
StageResult runStage(const Options& options, const std::string& scratch,
                     std::vector<std::string> args, const std::string& threads)
{
    StageResult r;
    int fds[2];
    if (pipe(fds) != 0)
        return r;
    args.insert(args.begin(), options.self);
    args.push_back("--game-dir");
    args.push_back(options.gameDir);

    fflush(stdout);
    r.spawnNs = wallNs();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], 1);
        close(fds[1]);
        const char* path = getenv("PATH");
        setenv("PATH", (scratch + "/bin:" + (path != NULL ? path : "/usr/bin:/bin")).c_str(), 1);
        setenv("ALLEGRO", scratch.c_str(), 1);
        if (threads.empty())
            unsetenv("LP_NUM_THREADS");
        else
            setenv("LP_NUM_THREADS", threads.c_str(), 1);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(&a[0]);
        argv.push_back(NULL);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    FILE* out = fdopen(fds[0], "r");
    char line[4096];
    while (out != NULL && fgets(line, sizeof line, out) != NULL) {
        std::string s(line);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        const size_t eq = s.find('=');
        if (s.size() > 1 && s[0] == '@' && eq != std::string::npos)
            r.values.insert(std::make_pair(s.substr(1, eq - 1), s.substr(eq + 1)));
        else if (!s.empty())
            r.otherLines.push_back(s);
    }
    if (out != NULL)
        fclose(out);
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

std::string firstLineOf(const std::string& path, const std::string& prefix)
{
    std::ifstream in(path.c_str());
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) == 0) {
            const size_t colon = line.find(':');
            return colon == std::string::npos ? line : line.substr(colon + 2);
        }
    }
    return "?";
}

std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    double one = 0, five = 0, fifteen = 0;
    in >> one >> five >> fifteen;
    char text[64];
    snprintf(text, sizeof text, "%.2f %.2f %.2f", one, five, fifteen);
    return text;
}

std::string fmt(double v, int decimals = 2)
{
    if (std::isnan(v))
        return "-";
    char text[64];
    snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// "p50 / p99 / max" of a sample the stage printed under `prefix`.
std::string triple(const StageResult& r, const std::string& prefix)
{
    return fmt(r.number(prefix + "_p50")) + " / " + fmt(r.number(prefix + "_p99")) + " / " +
           fmt(r.number(prefix + "_max"));
}

void row(const std::string& label, const std::string& a, const std::string& b = "")
{
    printf("  %-50s %-24s %s\n", label.c_str(), a.c_str(), b.c_str());
}

void reportOtherLines(const std::string& stage, const StageResult& r)
{
    for (const std::string& line : r.otherLines)
        printf("  [%s] %s\n", stage.c_str(), line.c_str());
}

}  // namespace

int runReport(const Options& options)
{
    const bool smoke = options.mode == "smoke";
    const std::string scratch = makeScratch();
    if (scratch.empty() || options.self.empty()) {
        fprintf(stderr, "vexmoor-bench: cannot prepare the runs\n");
        return 2;
    }

    char date[64];
    const time_t now = time(NULL);
    strftime(date, sizeof date, "%Y-%m-%d %H:%M %Z", localtime(&now));
    const std::string loadBefore = loadAverage();

    // Smoke: every stage, a few hundred passes each; no timing is judged.
    std::vector<std::string> drawnArgs = {"drawn"};
    std::vector<std::string> headlessArgs = {"headless"};
    if (smoke) {
        drawnArgs.insert(drawnArgs.end(),
                         {"--passes", "300", "--floor-passes", "30", "--storm-passes", "20"});
        headlessArgs.insert(headlessArgs.end(), {"--passes", "3000", "--rounds", "3"});
    } else if (options.levelPasses > 0) {
        drawnArgs.insert(drawnArgs.end(), {"--passes", std::to_string(options.levelPasses)});
        headlessArgs.insert(headlessArgs.end(), {"--passes", std::to_string(options.levelPasses)});
    }
    if (!options.csv.empty())
        drawnArgs.insert(drawnArgs.end(), {"--csv", options.csv});

    const StageResult startup = runStage(options, scratch, {"startup"}, "");
    const StageResult drawn = runStage(options, scratch, drawnArgs, "");
    std::vector<std::string> drawn2Args = drawnArgs;
    if (!options.csv.empty())
        drawn2Args.resize(drawn2Args.size() - 2);  // one file, for the default threads
    const StageResult drawn2 = smoke ? StageResult() : runStage(options, scratch, drawn2Args, "2");
    const StageResult headless = runStage(options, scratch, headlessArgs, "");
    const StageResult frames =
        smoke ? runStage(options, scratch, {"frames", "--check", VEXMOOR_BENCH_FRAMES}, "")
              : StageResult();
    removeScratch(scratch);
    const std::string loadAfter = loadAverage();

    const double startupMs =
        startup.has("first_frame_ns")
            ? toMs(atoll(startup.text("first_frame_ns").c_str()) - startup.spawnNs)
            : NAN;
    const double budget = 1000.0 / 60.0;

    printf("\nVexmoor benchmark%s, %s\n", smoke ? " (smoke run: short, no timing judged)" : "",
           date);
    printf("  machine: %ld cores, %s\n", sysconf(_SC_NPROCESSORS_ONLN),
           firstLineOf("/proc/cpuinfo", "model name").c_str());
    printf("  OpenGL: %s | %s\n", drawn.text("renderer").c_str(), drawn.text("gl_version").c_str());
    printf("  load average (1, 5, 15 min): %s before, %s after\n", loadBefore.c_str(),
           loadAfter.c_str());
    printf("  window 1024x768; pass budget %.2f ms (60 passes a second)\n", budget);
    printf("  the scripted player moves and fires all through; the benchmark sets the ship's\n"
           "  life back to 100 after every pass's collisions, so the round reaches the end of\n"
           "  the level script; sound is the null driver\n\n");

    row("", "default threads", smoke ? "" : "LP_NUM_THREADS=2");
    row("floor: clear + flip, p50 ms", fmt(drawn.number("floor_ms_p50")),
        fmt(drawn2.number("floor_ms_p50")));
    row("level round: passes drawn",
        fmt(drawn.number("level_passes"), 0) +
            (drawn.text("level_round_ended") == "1" ? " (ended)" : ""),
        fmt(drawn2.number("level_passes"), 0));
    row("pass, wall ms p50 / p99 / max", triple(drawn, "pass_ms"), triple(drawn2, "pass_ms"));
    row("  update, wall ms p50 / p99 / max", triple(drawn, "update_ms"),
        triple(drawn2, "update_ms"));
    row("  draw to flip done, wall ms p50 / p99 / max", triple(drawn, "draw_ms"),
        triple(drawn2, "draw_ms"));
    row("  update, main-thread CPU ms p50 / p99",
        fmt(drawn.number("update_cpu_ms_p50"), 3) + " / " +
            fmt(drawn.number("update_cpu_ms_p99"), 3),
        fmt(drawn2.number("update_cpu_ms_p50"), 3) + " / " +
            fmt(drawn2.number("update_cpu_ms_p99"), 3));
    row("  draw calls issued, main-thread CPU ms p50 / p99",
        fmt(drawn.number("draw_cpu_ms_p50"), 3) + " / " + fmt(drawn.number("draw_cpu_ms_p99"), 3),
        fmt(drawn2.number("draw_cpu_ms_p50"), 3) + " / " +
            fmt(drawn2.number("draw_cpu_ms_p99"), 3));
    row("game's own share of the pass, p50 / p99",
        fmt(drawn.number("game_share_p50"), 3) + " / " + fmt(drawn.number("game_share_p99"), 3),
        fmt(drawn2.number("game_share_p50"), 3) + " / " + fmt(drawn2.number("game_share_p99"), 3));
    row("passes over budget", fmt(drawn.number("over_budget"), 0),
        fmt(drawn2.number("over_budget"), 0));
    row("snake fight: passes, p50 / max ms",
        fmt(drawn.number("snake_passes"), 0) + ", " + fmt(drawn.number("snake_ms_p50")) + " / " +
            fmt(drawn.number("snake_ms_max")),
        fmt(drawn2.number("snake_passes"), 0) + ", " + fmt(drawn2.number("snake_ms_p50")) + " / " +
            fmt(drawn2.number("snake_ms_max")));
    row("100 Ufos warping in (" + fmt(drawn.number("storm_flashes_in_view"), 0) +
            " flashes in view): p50 / max ms",
        fmt(drawn.number("storm_ms_p50")) + " / " + fmt(drawn.number("storm_ms_max")),
        fmt(drawn2.number("storm_ms_p50")) + " / " + fmt(drawn2.number("storm_ms_max")));
    printf("\n");
    row("headless round: passes",
        fmt(headless.number("headless_passes"), 0) +
            (headless.text("headless_round_ended") == "1" ? " (ended)" : ""));
    row("headless: passes a second (x real time)",
        fmt(headless.number("headless_passes_per_s"), 0) + " (x" +
            fmt(headless.number("headless_passes_per_s") / 60.0, 0) + ")");
    row("headless, all rounds: passes a second",
        fmt(headless.number("headless_all_passes_per_s"), 0));
    const int rounds = smoke ? 3 : options.rounds;
    std::string rss;
    for (int i = 1; i <= rounds; ++i)
        rss += (i > 1 ? " " : "") + fmt(headless.number("rss_kb_" + std::to_string(i)), 0);
    row("resident kB after each round", rss);
    row("growth from round 2 to the last, kB (%)", fmt(headless.number("rss_growth_kb"), 0) + " (" +
                                                       fmt(headless.number("rss_growth_pct"), 2) +
                                                       " %)");
    printf("\n");
    row("start-up: process start to first title frame, ms", fmt(startupMs, 1));
    row("  of which main to the game built, ms", fmt(startup.number("built_ms"), 1));
    row("title fade frame, ms p50 / p99 / max", triple(startup, "fade_ms"));
    if (smoke)
        row("frame check", frames.text("frames") == "skipped"
                               ? "skipped (other renderer)"
                               : fmt(frames.number("frames"), 0) + " frames, " +
                                     fmt(frames.number("frames_differing"), 0) + " differing");

    // The slowest moments first: each line is one run of over-budget passes.
    std::vector<std::pair<double, std::string>> moments;
    const auto found = drawn.values.equal_range("moment");
    for (auto it = found.first; it != found.second; ++it) {
        const size_t at = it->second.find("max_ms=");
        moments.push_back(std::make_pair(
            at == std::string::npos ? 0.0 : atof(it->second.c_str() + at + 7), it->second));
    }
    std::sort(moments.begin(), moments.end(),
              [](const std::pair<double, std::string>& a, const std::pair<double, std::string>& b) {
                  return a.first > b.first;
              });
    const size_t kShown = 15;
    if (!moments.empty()) {
        printf("\nmoments over budget, slowest first (default threads; what is on screen in the\n"
               "slowest pass: warp-in flashes in view, background layers, additive quads' area in\n"
               "views, quads sent and those that may reach the view):\n");
        for (size_t i = 0; i < moments.size() && i < kShown; ++i)
            printf("  %s\n", moments[i].second.c_str());
        if (moments.size() > kShown)
            printf("  ... and %zu shorter or milder ones\n", moments.size() - kShown);
    }

    bool failed = false;
    const std::vector<std::pair<std::string, const StageResult*>> stages = {
        {"startup", &startup}, {"drawn", &drawn}, {"headless", &headless}};
    for (const auto& p : stages) {
        reportOtherLines(p.first, *p.second);
        if (p.second->status != 0) {
            printf("  stage %s ended with status %d\n", p.first.c_str(), p.second->status);
            failed = true;
        }
    }
    if (!smoke) {
        reportOtherLines("drawn, 2 threads", drawn2);
        failed = failed || drawn2.status != 0;
    } else {
        reportOtherLines("frames", frames);
        failed = failed || frames.status != 0;
    }

    // The summary: one line, these keys, in this order.
    const std::vector<std::pair<std::string, std::string>> summary = {
        {"floor_ms", fmt(drawn.number("floor_ms_p50"), 3)},
        {"draw_p50_ms", fmt(drawn.number("pass_ms_p50"), 3)},
        {"draw_p99_ms", fmt(drawn.number("pass_ms_p99"), 3)},
        {"draw_max_ms", fmt(drawn.number("pass_ms_max"), 3)},
        {"over_budget", fmt(drawn.number("over_budget"), 0)},
        {"draw2_p50_ms", fmt(drawn2.number("pass_ms_p50"), 3)},
        {"draw2_p99_ms", fmt(drawn2.number("pass_ms_p99"), 3)},
        {"game_share", fmt(drawn.number("game_share_p50"), 4)},
        {"headless_x", fmt(headless.number("headless_passes_per_s") / 60.0, 0)},
        {"rss_growth_kb", fmt(headless.number("rss_growth_kb"), 0)},
        {"startup_ms", fmt(startupMs, 1)},
    };
    std::string line;
    for (const auto& kv : summary) {
        line += (line.empty() ? "" : " ") + kv.first + "=" + kv.second;
        // In a smoke run the second thread count is not measured; every other
        // figure must be there.
        const bool optional = smoke && kv.first.rfind("draw2_", 0) == 0;
        if (kv.second == "-" && !optional) {
            printf("  missing figure: %s\n", kv.first.c_str());
            failed = true;
        }
    }
    if (smoke) {
        // The stages ran from the built game directory: any line of their own
        // (a message box's text) means an asset or a library call failed.
        for (const auto& p : stages)
            failed = failed || !p.second->otherLines.empty();
    }
    printf("\n%s\n", line.c_str());
    return failed ? 1 : 0;
}

}  // namespace bench
