// The report: runs the benchmark's stages, each in a fresh process with a
// stand-in xmessage on PATH (so that a message box can never block a run;
// its text arrives on stdout instead) and the null sound driver, and prints
// the table and, last, the summary line.
//
// Ctrl+C, SIGTERM and SIGHUP end the benchmark as they end the game: the
// running stage takes its orderly exit, no further stage starts, and the
// report ends by the same signal, with nothing printed but a line on
// standard error.

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "bench/Bench.h"
#include "bench/Measure.h"
#include "shell/QuitRequest.h"

#ifndef VEXMOOR_BENCH_FRAMES
#error "the benchmark needs VEXMOOR_BENCH_FRAMES, the recorded frame digests"
#endif

namespace bench {

namespace {

// What a stage printed: its "@key=value" lines, and any other line, which can
// only be the game's own output (a message, say).
struct StageResult {
    bool ran = false;
    int status = -1;
    int killedBy = 0;     // the signal that ended it, if one did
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
// and an allegro.cfg that picks the null sound driver. It goes under
// $TMPDIR, /tmp when that is unset.
std::string makeScratch()
{
    const char* tmp = getenv("TMPDIR");
    std::string d = std::string(tmp && *tmp ? tmp : "/tmp") + "/vexmoor-bench.XXXXXX";
    if (mkdtemp(&d[0]) == NULL)
        return "";
    mkdir((d + "/bin").c_str(), 0755);
    writeFile(d + "/bin/xmessage", "#!/bin/sh\nexit 1\n", 0755);
    writeFile(d + "/allegro.cfg", "[sound]\ndigi_card = 0\n", 0644);
    return d;
}

// Whole, with whatever the stages left in it besides what makeScratch wrote.
void removeScratch(const std::string& dir)
{
    std::error_code error;
    std::filesystem::remove_all(dir, error);
}

bool isQuitSignal(int sig)
{
    const sigset_t quitSignals = quitSignalSet();
    return sig > 0 && sigismember(&quitSignals, sig) == 1;
}

// The quit signals the report was started with ignored (nohup's SIGHUP):
// they stay ignored, in the report and in its stages, as in the game.
sigset_t g_ignoredAtStart;

// The first quit signal the report got, whether a SIGINT came, and the stage
// running now (0 for none). Written in their handler, or with the quit
// signals blocked.
volatile sig_atomic_t g_reportSignal = 0;
volatile sig_atomic_t g_gotSigint = 0;
volatile sig_atomic_t g_stagePid = 0;

// How long the running stage has to end on a SIGINT of its own before the
// report passes on the one it got.
const int kSigintGraceMs = 2000;

// SIGTERM and SIGHUP are passed on to the running stage at once: whoever
// sent them meant the benchmark, and the stage is the part of it that can
// take a while to end. SIGINT is usually Ctrl+C, which reaches the
// terminal's whole foreground process group: the stage has it already, and
// a second one would end it at once, without its orderly exit (see
// onQuitSignal). So the report passes SIGINT on only if the stage has not
// ended a while after it (it was sent to the report alone); the stage ends
// by SIGINT either way.
void onReportSignal(int sig)
{
    if (g_reportSignal == 0)
        g_reportSignal = sig;
    if (sig == SIGINT) {
        g_gotSigint = 1;
    } else if (g_stagePid > 0) {
        const int saved = errno;
        kill(g_stagePid, sig);
        errno = saved;
    }
}

void catchReportSignals()
{
    struct sigaction action;
    action.sa_handler = onReportSignal;
    action.sa_mask = quitSignalSet();
    // The wait for a stage's end goes on.
    action.sa_flags = SA_RESTART;
    sigemptyset(&g_ignoredAtStart);
    for (int sig : kQuitSignals) {
        struct sigaction atStart;
        if (sigaction(sig, NULL, &atStart) == 0 && atStart.sa_handler == SIG_IGN)
            sigaddset(&g_ignoredAtStart, sig);
        else
            sigaction(sig, &action, NULL);
    }
}

// One line a stage printed.
void takeLine(StageResult& r, std::string s)
{
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
        s.pop_back();
    const size_t eq = s.find('=');
    if (s.size() > 1 && s[0] == '@' && eq != std::string::npos)
        r.values.insert(std::make_pair(s.substr(1, eq - 1), s.substr(eq + 1)));
    else if (!s.empty())
        r.otherLines.push_back(s);
}

// Reads the stage's output until it closes it, at its exit. Called with the
// quit signals blocked: they are let in only while it waits for output, so
// that a SIGINT is never missed between looking and waiting.
void readStage(StageResult& r, int fd, pid_t pid, const sigset_t& unblocked)
{
    typedef std::chrono::steady_clock Clock;
    Clock::time_point sigintAt;
    bool sigintSeen = false, sigintPassedOn = false;
    std::string pending;
    for (;;) {
        timespec wait;
        const timespec* timeout = NULL;
        if (g_gotSigint && !sigintPassedOn) {
            if (!sigintSeen) {
                sigintSeen = true;
                sigintAt = Clock::now();
            }
            const long leftMs =
                kSigintGraceMs -
                (long)std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sigintAt)
                    .count();
            if (leftMs <= 0) {
                kill(pid, SIGINT);
                sigintPassedOn = true;
                continue;
            }
            wait.tv_sec = leftMs / 1000;
            wait.tv_nsec = (leftMs % 1000) * 1000000L;
            timeout = &wait;
        }
        pollfd p = {fd, POLLIN, 0};
        const int ready = ppoll(&p, 1, timeout, &unblocked);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0)
            continue;
        char buffer[4096];
        const ssize_t n = ready > 0 ? read(fd, buffer, sizeof buffer) : -1;
        if (n <= 0)
            break;
        pending.append(buffer, (size_t)n);
        size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            takeLine(r, pending.substr(0, end));
            pending.erase(0, end + 1);
        }
    }
    takeLine(r, pending);
}

// Runs this executable with `args`; `threads` empty leaves llvmpipe its
// default thread count, otherwise LP_NUM_THREADS is set to it. Nothing is
// run once the report has got a quit signal.
StageResult runStage(const Options& options, const std::string& scratch,
                     std::vector<std::string> args, const std::string& threads)
{
    StageResult r;
    args.insert(args.begin(), options.self);
    args.push_back("--game-dir");
    args.push_back(options.gameDir);

    // From here until the stage has ended and its pid is forgotten, a quit
    // signal is let in only where the report looks for it.
    const sigset_t quitSignals = quitSignalSet();
    sigset_t unblocked;
    pthread_sigmask(SIG_BLOCK, &quitSignals, &unblocked);
    int fds[2];
    if (g_reportSignal != 0 || pipe(fds) != 0) {
        pthread_sigmask(SIG_SETMASK, &unblocked, NULL);
        return r;
    }
    fflush(stdout);
    r.spawnNs = wallNs();
    const pid_t pid = fork();
    if (pid == 0) {
        // The stage's own start-up decides what its signals do; until then
        // they do what they do to any process.
        for (int sig : kQuitSignals) {
            if (!sigismember(&g_ignoredAtStart, sig))
                signal(sig, SIG_DFL);
        }
        pthread_sigmask(SIG_SETMASK, &unblocked, NULL);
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
    if (pid < 0) {
        close(fds[0]);
        pthread_sigmask(SIG_SETMASK, &unblocked, NULL);
        return r;
    }
    r.ran = true;
    g_stagePid = pid;
    readStage(r, fds[0], pid, unblocked);
    close(fds[0]);

    // The stage's end is waited for without taking it, so that its pid stays
    // its own while the handler may still pass a signal on to it.
    pthread_sigmask(SIG_SETMASK, &unblocked, NULL);
    siginfo_t ended;
    waitid(P_PID, pid, &ended, WEXITED | WNOWAIT);
    pthread_sigmask(SIG_BLOCK, &quitSignals, NULL);
    g_stagePid = 0;
    pthread_sigmask(SIG_SETMASK, &unblocked, NULL);
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.killedBy = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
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
    catchReportSignals();
    const std::string scratch = options.self.empty() ? "" : makeScratch();
    if (scratch.empty()) {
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

    // A quit signal, the report's own or one that ended a stage, stops the
    // benchmark: no stage starts after it.
    int stopSignal = 0;
    std::string stoppedIn;
    auto stage = [&](const std::string& name, const std::vector<std::string>& args,
                     const std::string& threads) {
        if (stopSignal != 0)
            return StageResult();
        StageResult r = runStage(options, scratch, args, threads);
        if (g_reportSignal != 0 || isQuitSignal(r.killedBy)) {
            stopSignal = g_reportSignal != 0 ? (int)g_reportSignal : r.killedBy;
            stoppedIn = r.ran ? "in the " + name + " stage" : "before the " + name + " stage";
        }
        return r;
    };
    const StageResult startup = stage("startup", {"startup"}, "");
    const StageResult drawn = stage("drawn", drawnArgs, "");
    std::vector<std::string> drawn2Args = drawnArgs;
    if (!options.csv.empty())
        drawn2Args.resize(drawn2Args.size() - 2);  // one file, for the default threads
    const StageResult drawn2 = smoke ? StageResult() : stage("drawn, 2 threads", drawn2Args, "2");
    const StageResult headless = stage("headless", headlessArgs, "");
    const StageResult frames =
        smoke ? stage("frames", {"frames", "--check", VEXMOOR_BENCH_FRAMES}, "") : StageResult();
    removeScratch(scratch);
    if (stopSignal != 0) {
        fprintf(stderr, "vexmoor-bench: %s %s; no report\n", strsignal(stopSignal),
                stoppedIn.c_str());
        endBySignal(stopSignal);
    }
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
