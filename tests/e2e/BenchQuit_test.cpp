// The benchmark stopped from outside while its drawn stage runs, the whole
// report or that stage run alone: Ctrl+C (SIGINT to the process group, as a
// terminal sends it), or SIGINT, SIGTERM or SIGHUP to the one process, as
// kill sends them. It ends within seconds, killed by that signal as the game
// is (so a shell sees 128 + its number), and nothing of it is left running:
// no stage goes on, and the report starts no other.

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Damage.h"
#include "tests/support/E2e.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TestSupport.h"

#ifndef VEXMOOR_BINARY_DIR
#error "the benchmark's quit test needs VEXMOOR_BINARY_DIR"
#endif

namespace {

const char kBench[] = VEXMOOR_BINARY_DIR "/bench/vexmoor-bench";

// From the signal to the end: a stage ends after the pass in progress, and
// the report as soon as its stage has (a SIGINT sent to the report alone is
// passed on after two seconds).
#ifdef VEXMOOR_SANITIZED
const double kEndSeconds = 30.0;
#else
const double kEndSeconds = 10.0;
#endif

// The arguments a process was started with, from /proc.
std::vector<std::string> argumentsOf(pid_t pid)
{
    std::vector<std::string> args;
    std::istringstream all(vtest::readBytes("/proc/" + std::to_string(pid) + "/cmdline"));
    std::string arg;
    while (std::getline(all, arg, '\0'))
        args.push_back(arg);
    return args;
}

// The parent of a process, from /proc; 0 if it is gone.
pid_t parentOf(pid_t pid)
{
    const std::string stat = vtest::readBytes("/proc/" + std::to_string(pid) + "/stat");
    // "pid (name) state ppid ...": the name may hold anything but ends at the
    // last parenthesis.
    const size_t end = stat.rfind(')');
    if (end == std::string::npos)
        return 0;
    std::istringstream fields(stat.substr(end + 1));
    std::string state;
    pid_t parent = 0;
    fields >> state >> parent;
    return parent;
}

// The benchmark started in a process group of its own under an X server of
// the test's, with its output gathered.
class BenchRun {
public:
    BenchRun(const vtest::DisplayServer& server, const std::string& mode)
    {
        // What the report gives each stage, for a stage started alone: a
        // stand-in xmessage, so that no message box can wait for a click,
        // and the null sound driver.
        const std::string dir = vtest::makeScratchDir("vexmoor-bench-quit");
        mkdir((dir + "/bin").c_str(), 0755);
        {
            std::ofstream xmessage((dir + "/bin/xmessage").c_str());
            xmessage << "#!/bin/sh\nexit 1\n";
        }
        chmod((dir + "/bin/xmessage").c_str(), 0755);
        {
            std::ofstream cfg((dir + "/allegro.cfg").c_str());
            cfg << "[sound]\ndigi_card = 0\n";
        }
        const std::string path =
            dir + "/bin:" + (getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin");

        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            // A group of its own, as a shell makes for a job: the test can
            // send the group Ctrl+C's SIGINT without getting it itself.
            setpgid(0, 0);
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            sigset_t none;
            sigemptyset(&none);
            pthread_sigmask(SIG_SETMASK, &none, NULL);
            for (int sig : {SIGINT, SIGTERM, SIGHUP})
                signal(sig, SIG_DFL);
            close(fds[0]);
            dup2(fds[1], 1);
            dup2(fds[1], 2);
            close(fds[1]);
            setenv("DISPLAY", server.display().c_str(), 1);
            setenv("PATH", path.c_str(), 1);
            setenv("ALLEGRO", dir.c_str(), 1);
            execl(kBench, kBench, mode.c_str(), (char*)NULL);
            _exit(127);
        }
        close(fds[1]);
        output_ = fds[0];
        fcntl(output_, F_SETFL, O_NONBLOCK);
    }

    ~BenchRun()
    {
        if (pid_ > 0 && !reaped_) {
            kill(-pid_, SIGKILL);
            waitpid(pid_, NULL, 0);
        }
        // Whatever of the group outlived the benchmark.
        if (pid_ > 0)
            kill(-pid_, SIGKILL);
        if (output_ >= 0)
            close(output_);
    }

    bool started() const { return pid_ > 0; }

    // Waits until the drawn stage runs: for the stage alone, until it has
    // printed its renderer (start-up is done, the measuring begins); for the
    // report, until it has a child started as that stage.
    bool waitForTheDrawnStage(bool alone, double seconds)
    {
        const auto start = std::chrono::steady_clock::now();
        while (vtest::secondsSince(start) < seconds && running()) {
            gather(50);
            if (alone ? text_.find("@renderer=") != std::string::npos : drawnStage() > 0)
                return true;
        }
        return false;
    }

    void send(int sig, bool toGroup) { kill(toGroup ? -pid_ : pid_, sig); }

    // Waits up to `seconds` for the benchmark to end; false if it has not.
    bool waitForEnd(double seconds)
    {
        const auto start = std::chrono::steady_clock::now();
        while (running() && vtest::secondsSince(start) < seconds)
            gather(20);
        gather(0);
        return !running();
    }

    int killedBy() const { return WIFSIGNALED(status_) ? WTERMSIG(status_) : 0; }
    bool coreDumped() const { return WIFSIGNALED(status_) && WCOREDUMP(status_); }
    std::string describeEnd() const
    {
        if (!reaped_)
            return "still running";
        if (WIFEXITED(status_))
            return "exited with status " + std::to_string(WEXITSTATUS(status_));
        return "killed by signal " + std::to_string(WTERMSIG(status_));
    }

    // The processes of its group still there, described; "" for none.
    std::string groupLeft() const
    {
        if (kill(-pid_, 0) != 0 && errno == ESRCH)
            return "";
        std::string left;
        for (pid_t p : processes()) {
            if (getpgid(p) == pid_)
                left += std::to_string(p) + ": " + joined(argumentsOf(p)) + "\n";
        }
        return left.empty() ? "(the group answers, but none of its processes was found)" : left;
    }

    const std::string& output() const { return text_; }

private:
    bool running()
    {
        if (reaped_)
            return false;
        if (waitpid(pid_, &status_, WNOHANG) == pid_)
            reaped_ = true;
        return !reaped_;
    }

    // What the benchmark printed, as far as it came within `ms`.
    void gather(int ms)
    {
        pollfd p = {output_, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0)
            return;
        char buffer[4096];
        ssize_t n;
        while ((n = read(output_, buffer, sizeof buffer)) > 0)
            text_.append(buffer, (size_t)n);
    }

    // The report's child started as the drawn stage, or 0.
    pid_t drawnStage() const
    {
        for (pid_t p : processes()) {
            if (parentOf(p) != pid_)
                continue;
            const std::vector<std::string> args = argumentsOf(p);
            if (args.size() > 1 && args[1] == "drawn")
                return p;
        }
        return 0;
    }

    static std::vector<pid_t> processes()
    {
        std::vector<pid_t> found;
        if (DIR* d = opendir("/proc")) {
            while (dirent* e = readdir(d)) {
                const pid_t p = (pid_t)atoi(e->d_name);
                if (p > 0)
                    found.push_back(p);
            }
            closedir(d);
        }
        return found;
    }

    static std::string joined(const std::vector<std::string>& args)
    {
        std::string line;
        for (const std::string& a : args)
            line += (line.empty() ? "" : " ") + a;
        return line;
    }

    pid_t pid_ = -1;
    int output_ = -1;
    bool reaped_ = false;
    int status_ = 0;
    std::string text_;
};

struct BenchQuitCase : vtest::NamedCase {
    const char* mode;  // "report", or "drawn": the stage alone
    int sig;
    bool toGroup;  // the whole process group, as Ctrl+C in a terminal
};

class BenchQuit : public ::testing::TestWithParam<BenchQuitCase> {};

TEST_P(BenchQuit, EndsInItsDrawnStageByThatSignal)
{
    const BenchQuitCase& c = GetParam();
    const bool alone = std::string(c.mode) == "drawn";
    const std::unique_ptr<vtest::DisplayServer> server =
        vtest::DisplayServer::startXvfb(1280, 1024);
    BenchRun bench(*server, c.mode);
    ASSERT_TRUE(bench.started());
    ASSERT_TRUE(bench.waitForTheDrawnStage(alone, vtest::kPatience))
        << "the drawn stage was not seen running; the benchmark " << bench.describeEnd()
        << "\noutput: [" << bench.output() << "]";

    const auto sent = std::chrono::steady_clock::now();
    bench.send(c.sig, c.toGroup);
    const bool ended = bench.waitForEnd(kEndSeconds);
    const double seconds = vtest::secondsSince(sent);
    RecordProperty("secondsToEnd", std::to_string(seconds));

    EXPECT_TRUE(ended) << "still running " << seconds << " s after the signal\noutput: ["
                       << bench.output() << "]";
    EXPECT_EQ(c.sig, bench.killedBy())
        << bench.describeEnd() << " after " << seconds << " s\noutput: [" << bench.output() << "]";
    EXPECT_FALSE(bench.coreDumped());
    EXPECT_EQ("", bench.groupLeft()) << "left running after the benchmark ended";
}

INSTANTIATE_TEST_SUITE_P(
    Signals, BenchQuit,
    ::testing::Values(
        BenchQuitCase{{"the report, Ctrl+C to its process group"}, "report", SIGINT, true},
        BenchQuitCase{{"the report, SIGINT to it alone"}, "report", SIGINT, false},
        BenchQuitCase{{"the report, SIGTERM to it alone"}, "report", SIGTERM, false},
        BenchQuitCase{{"the report, SIGHUP to it alone"}, "report", SIGHUP, false},
        BenchQuitCase{
            {"the drawn stage alone, Ctrl+C to its process group"}, "drawn", SIGINT, true},
        BenchQuitCase{{"the drawn stage alone, SIGTERM"}, "drawn", SIGTERM, false}),
    vtest::CaseName());

}  // namespace
