#include "tests/support/E2e.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/GameScreen.h"
#include "tests/support/TestSupport.h"

#ifndef VEXMOOR_GAME_DIR
#error "the e2e support needs VEXMOOR_GAME_DIR"
#endif
#ifndef VEXMOOR_SOURCE_DIR
#error "the e2e support needs VEXMOOR_SOURCE_DIR"
#endif

namespace vtest {

namespace {

void writeFile(const std::string& path, const std::string& text, mode_t mode = 0644)
{
    std::ofstream out(path.c_str());
    out << text;
    out.close();
    chmod(path.c_str(), mode);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path.c_str());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Where the staying stand-in xmessage writes its pid.
std::string messageBoxPidFile(const std::string& gameDir)
{
    return gameDir + "/.message-box.pid";
}

// A WAV's fields are little-endian.
std::uint32_t little32(const unsigned char* b)
{
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

int little16(const unsigned char* b)
{
    return b[0] | (b[1] << 8);
}

// The header ALSA's file plugin starts a recording with is the plain one.
const long kWavHeaderBytes = 44;

}  // namespace

bool readWavHead(const unsigned char* b, std::size_t size, WavHead* head)
{
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return false;
    head->riffSize = little32(b + 4);
    std::size_t at = 12;
    while (at + 8 <= size) {
        const std::uint32_t chunk = little32(b + at + 4);
        if (std::memcmp(b + at, "fmt ", 4) == 0 && at + 24 <= size) {
            head->channels = little16(b + at + 10);
            head->rate = static_cast<int>(little32(b + at + 12));
            head->bits = little16(b + at + 22);
        } else if (std::memcmp(b + at, "data", 4) == 0) {
            head->dataOffset = static_cast<long>(at + 8);
            head->dataSize = chunk;
            return true;
        }
        at += 8 + chunk + (chunk & 1);
    }
    return false;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void sleepSeconds(double seconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(seconds * 1000)));
}

std::unique_ptr<DisplayServer> DisplayServer::start(const std::string& command,
                                                    const std::string& dir)
{
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe");
    std::unique_ptr<DisplayServer> server(new DisplayServer());
    server->dir_ = dir;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        setsid();
        // Gone with the test, even when the test is killed.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        int log = open((dir + "/server.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(log, 1);
        dup2(log, 2);
        std::string full = command + " -displayfd " + std::to_string(fds[1]);
        execl("/bin/sh", "sh", "-c", ("exec " + full).c_str(), (char*)NULL);
        _exit(127);
    }
    close(fds[1]);
    server->pid_ = pid;

    // The server writes its display number once it accepts connections.
    std::string number;
    pollfd p = {fds[0], POLLIN, 0};
    auto start = std::chrono::steady_clock::now();
    while (secondsSince(start) < kPatience) {
        if (poll(&p, 1, 200) > 0) {
            char c;
            ssize_t n = read(fds[0], &c, 1);
            if (n <= 0)
                break;
            if (c == '\n')
                break;
            number += c;
        }
    }
    close(fds[0]);
    if (number.empty())
        throw std::runtime_error("display server did not start: " + readFile(dir + "/server.log"));
    server->display_ = ":" + number;
    server->socket_ = "/tmp/.X11-unix/X" + number;
    struct stat st;
    if (stat(server->socket_.c_str(), &st) == 0) {
        server->socketDevice_ = st.st_dev;
        server->socketInode_ = st.st_ino;
    }
    return server;
}

std::unique_ptr<DisplayServer> DisplayServer::startXvfb(int w, int h)
{
    std::string dir = makeScratchDir("vexmoor-xvfb");
    return start("Xvfb -nolisten tcp -noreset -screen 0 " + std::to_string(w) + "x" +
                     std::to_string(h) + "x24",
                 dir);
}

std::unique_ptr<DisplayServer> DisplayServer::startXorgDummy()
{
    // The configuration is a file of the source tree, so that the fullscreen
    // builds can be tried by hand under the very server these tests use.
    std::string dir = makeScratchDir("vexmoor-xorg");
    return start("Xorg -noreset -nolisten tcp -novtswitch -sharevts -config '" VEXMOOR_SOURCE_DIR
                 "/scripts/xorg-dummy.conf' -logfile " +
                     dir + "/Xorg.log",
                 dir);
}

DisplayServer::~DisplayServer()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        bool ended = false;
        for (int i = 0; i < 50 && !ended; ++i) {
            ended = waitpid(pid_, NULL, WNOHANG) == pid_;
            if (!ended)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!ended) {
            kill(pid_, SIGKILL);
            waitpid(pid_, NULL, 0);
        }
        removeSocketLeftBehind();
    }
}

void DisplayServer::removeSocketLeftBehind() const
{
    struct stat st;
    if (socketInode_ != 0 && stat(socket_.c_str(), &st) == 0 && st.st_dev == socketDevice_ &&
        st.st_ino == socketInode_)
        unlink(socket_.c_str());
}

std::string DisplayServer::run(const std::string& command, int* status, int timeoutSeconds) const
{
    return commandOutput("DISPLAY=" + display_ + " timeout " + std::to_string(timeoutSeconds) +
                             " " + command,
                         status);
}

std::string DisplayServer::log() const
{
    std::string text = readFile(dir_ + "/server.log") + readFile(dir_ + "/Xorg.log");
    const std::size_t keep = 3000;
    return text.size() > keep ? text.substr(text.size() - keep) : text;
}

bool DisplayServer::screenshot(const std::string& pngPath) const
{
    int status = -1;
    run("sh -c 'xwd -root -silent | convert xwd:- " + pngPath + "'", &status);
    return status == 0;
}

Picture DisplayServer::grab(const std::string& window) const
{
    Picture picture;
    int status = -1;
    std::string bytes =
        run("sh -c 'xwd -silent -id " + window + " | convert xwd:- ppm:-'", &status);
    if (status != 0 || !readPpm(bytes, &picture))
        return Picture();
    return picture;
}

GameRun::GameRun(const DisplayServer& server, const std::string& executable, GameOptions options)
    : server_(server), name_(executable)
{
    dir_ = makeScratchDir("vexmoor-game");
    const std::string gameDir = VEXMOOR_GAME_DIR;

    if (options.withAssets) {
        // Each asset directory of the built game, linked in by name.
        if (DIR* d = opendir(gameDir.c_str())) {
            while (dirent* e = readdir(d)) {
                std::string entry = e->d_name;
                if (entry == "." || entry == "..")
                    continue;
                std::string path = gameDir + "/" + entry;
                struct stat st;
                if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                    symlink(path.c_str(), (dir_ + "/" + entry).c_str());
            }
            closedir(d);
        }
    }

    mkdir((dir_ + "/.bin").c_str(), 0755);
    if (options.messageBoxStays) {
        // Its pid once it is up, then nothing until a signal ends it. Shell
        // built-ins only before the exec: dash clears its signal mask after
        // waiting for a command it ran, and the box is to keep the mask the
        // game gave it.
        writeFile(dir_ + "/.bin/xmessage",
                  "#!/bin/sh\necho $$ > '" + messageBoxPidFile(dir_) + "'\nexec sleep 1000\n",
                  0755);
    } else {
        // A stand-in xmessage that fails: Allegro then prints the message on
        // stdout and carries on instead of waiting for a click.
        writeFile(dir_ + "/.bin/xmessage", "#!/bin/sh\nexit 1\n", 0755);
    }
    mkdir((dir_ + "/.cfg").c_str(), 0755);
    if (options.recordSound) {
        // ALSA is what Allegro picks here on its own; naming it keeps another
        // driver found on some machine from taking the sound elsewhere. ALSA's
        // default device becomes its file plugin in front of the null device:
        // everything mixed lands in the file, and nothing needs a sound card.
        writeFile(dir_ + "/.cfg/allegro.cfg", "[sound]\ndigi_card = ALSA\n");
        mkdir((dir_ + "/.xdg").c_str(), 0755);
        mkdir((dir_ + "/.xdg/alsa").c_str(), 0755);
        writeFile(dir_ + "/.xdg/alsa/asoundrc",
                  "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" + soundFile() +
                      "\"\n  format \"wav\"\n}\n");
    } else {
        // No sound card: the null digital driver.
        writeFile(dir_ + "/.cfg/allegro.cfg", "[sound]\ndigi_card = 0\n");
    }

    if (options.prepare)
        options.prepare(dir_);

    outputPath_ = dir_ + "/.output.txt";
    const std::string program = gameDir + "/" + executable;
    pid_ = fork();
    if (pid_ == 0) {
        setsid();
        // Gone with the test, even when the test is killed.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The game spins while it waits for its next pass and draws its
        // title as fast as it can: at a lower priority it leaves the X server
        // and the test's screenshots their share of a small machine. A new
        // session has a scheduling group of its own, so its niceness is set
        // too.
        setpriority(PRIO_PROCESS, 0, 10);
        if (FILE* group = fopen("/proc/self/autogroup", "w")) {
            fputs("10", group);
            fclose(group);
        }
        // As a terminal starts a program: the quit signals at their default
        // actions (a test run as a non-interactive shell's background job
        // would pass on SIGINT ignored), but those the options ignore.
        struct sigaction action;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
            action.sa_handler = SIG_DFL;
            sigaction(sig, &action, NULL);
        }
        for (int sig : options.ignoredSignals) {
            action.sa_handler = SIG_IGN;
            sigaction(sig, &action, NULL);
        }
        if (chdir(dir_.c_str()) != 0)
            _exit(126);
        int out = open(outputPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(out, 2);
        int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        setenv("DISPLAY", server_.display().c_str(), 1);
        std::string path = dir_ + "/.bin:" + (getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin");
        setenv("PATH", path.c_str(), 1);
        setenv("ALLEGRO", (dir_ + "/.cfg").c_str(), 1);
        if (options.recordSound)
            setenv("XDG_CONFIG_HOME", (dir_ + "/.xdg").c_str(), 1);
        // stdbuf preloads a library of its own ahead of the program's; a
        // program built with AddressSanitizer is told that this is fine.
        const char* asan = getenv("ASAN_OPTIONS");
        std::string asanOptions =
            std::string(asan && *asan ? std::string(asan) + ":" : "") + "verify_asan_link_order=0";
        setenv("ASAN_OPTIONS", asanOptions.c_str(), 1);
        // Unbuffered output, so that what the game printed survives even when
        // a hung run has to be killed.
        execl("/usr/bin/stdbuf", "stdbuf", "-o0", "-e0", program.c_str(), (char*)NULL);
        _exit(127);
    }
}

GameRun::~GameRun()
{
    if (!reaped_ && pid_ > 0) {
        kill(-pid_, SIGKILL);
        kill(pid_, SIGKILL);
        waitpid(pid_, NULL, 0);
    }
}

std::string GameRun::diagnose()
{
    std::string report = "display " + server_.display() + "\n";
    report += "windows named " + name_ + ": [" +
              server_.run("xdotool search --name '^" + name_ + "$'", NULL, 5) + "]\n";
    if (running()) {
        report += "process state: " + readFile("/proc/" + std::to_string(pid_) + "/stat") + "\n";
        report += "waiting in: " + readFile("/proc/" + std::to_string(pid_) + "/wchan") + "\n";
    } else {
        report += "process ended, status " + std::to_string(exit_.status) + ", signal " +
                  std::to_string(exit_.signal) + "\n";
    }
    report += "output so far: [" + readFile(outputPath_) + "]\n";
    const std::string shot = dir_ + "/screen-" + std::to_string(++screenshots_) + ".png";
    report +=
        "the screen now: " + (server_.screenshot(shot) ? shot : std::string("(no screenshot)")) +
        "\n";
    report += "server log: [" + server_.log() + "]\n";
    return report;
}

bool GameRun::running()
{
    if (reaped_)
        return false;
    int status = 0;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
        reaped_ = true;
        exit_.exited = WIFEXITED(status);
        exit_.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        exit_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        exit_.coreDumped = WIFSIGNALED(status) && WCOREDUMP(status);
        return false;
    }
    return true;
}

std::string GameRun::waitForWindow(double seconds)
{
    auto start = std::chrono::steady_clock::now();
    while (secondsSince(start) < seconds && running()) {
        // Allegro also makes a hidden window of the same name: ask for the
        // visible one.
        std::string out =
            server_.run("xdotool search --onlyvisible --name '^" + name_ + "$'", NULL, 5);
        std::istringstream lines(out);
        std::string id;
        if (lines >> id)
            return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return "";
}

pid_t GameRun::waitForMessageBox(double seconds)
{
    auto start = std::chrono::steady_clock::now();
    while (secondsSince(start) < seconds && running()) {
        // Whole once its line is: echo writes the line at once.
        const std::string line = readFile(messageBoxPidFile(dir_));
        if (!line.empty() && line.back() == '\n' && std::atoi(line.c_str()) > 0)
            return static_cast<pid_t>(std::atoi(line.c_str()));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return -1;
}

std::string GameRun::windowSize(const std::string& window) const
{
    std::string info = server_.run("xwininfo -id " + window);
    int w = -1, h = -1;
    std::istringstream lines(info);
    std::string line;
    while (std::getline(lines, line)) {
        sscanf(line.c_str(), "  Width: %d", &w);
        sscanf(line.c_str(), "  Height: %d", &h);
    }
    return std::to_string(w) + "x" + std::to_string(h);
}

void GameRun::holdKey(const std::string& window, const std::string& keysym, double seconds)
{
    pressKey(window, keysym);
    sleepSeconds(seconds);
    releaseKey(keysym);
}

void GameRun::pressKey(const std::string& window, const std::string& keysym)
{
    server_.run("xdotool mousemove --window " + window + " 10 10");
    server_.run("xdotool keydown " + keysym);
}

void GameRun::releaseKey(const std::string& keysym)
{
    server_.run("xdotool keyup " + keysym);
}

Picture GameRun::waitForPicture(const std::string& window,
                                const std::function<bool(const Picture&)>& shows, double seconds)
{
    auto start = std::chrono::steady_clock::now();
    Picture picture;
    do {
        picture = server_.grab(window);
        if (!picture.empty() && shows(picture))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (secondsSince(start) < seconds && running());
    return picture;
}

std::string GameRun::keep(const Picture& picture, const std::string& name) const
{
    std::string path = dir_ + "/" + name + ".ppm";
    picture.save(path);
    return path;
}

long GameRun::soundBytes() const
{
    struct stat st;
    return stat(soundFile().c_str(), &st) == 0 ? static_cast<long>(st.st_size) : 0;
}

bool GameRun::waitForSound(double seconds)
{
    auto start = std::chrono::steady_clock::now();
    while (soundBytes() <= kWavHeaderBytes && secondsSince(start) < seconds && running())
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return soundBytes() > kWavHeaderBytes;
}

::testing::AssertionResult GameRun::soundRecordingClosed() const
{
    const long size = soundBytes();
    std::ifstream in(soundFile().c_str(), std::ios::binary);
    std::string head(4096, '\0');
    in.read(&head[0], static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    WavHead wav;
    if (!readWavHead(reinterpret_cast<const unsigned char*>(head.data()), head.size(), &wav))
        return ::testing::AssertionFailure()
               << "no WAV recording with a data chunk at " << soundFile();
    const long samples = size - wav.dataOffset;
    if (samples <= 0)
        return ::testing::AssertionFailure() << "no samples in " << soundFile();
    const long riffSays = wav.riffSize;
    const long dataSays = wav.dataSize;
    if (riffSays != size - 8 || dataSays != samples)
        return ::testing::AssertionFailure()
               << "the header of " << soundFile() << " gives " << riffSays << " bytes of RIFF and "
               << dataSays << " of data, the file holds " << size - 8 << " and " << samples
               << ": the sound device was never closed";
    return ::testing::AssertionSuccess();
}

GameExit GameRun::holdUntilExit(const std::string& window, const std::string& keysyms,
                                double seconds)
{
    auto start = std::chrono::steady_clock::now();
    while (running() && secondsSince(start) < seconds) {
        pressKey(window, keysyms);
        for (int i = 0; i < 20 && running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        releaseKey(keysyms);
    }
    return waitForExit(0.0);
}

GameExit GameRun::quitFromAnywhere(const std::string& window, double seconds)
{
    return holdUntilExit(window, "Escape space", seconds);
}

GameExit GameRun::waitForExit(double seconds)
{
    auto start = std::chrono::steady_clock::now();
    while (running() && secondsSince(start) < seconds)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (running()) {
        const std::string shot = dir_ + "/still-running.png";
        const bool kept = server_.screenshot(shot);
        kill(-pid_, SIGKILL);
        kill(pid_, SIGKILL);
        waitpid(pid_, NULL, 0);
        reaped_ = true;
        exit_ = GameExit();
        exit_.kept = kept ? shot : "(none could be taken)";
    }
    exit_.output = readFile(outputPath_);
    return exit_;
}

std::string GameExit::describe() const
{
    if (exited)
        return "exited with status " + std::to_string(status);
    if (signal != 0)
        return "killed by signal " + std::to_string(signal);
    return "still running after the wait, then killed (screenshot kept: " + kept + ")";
}

void PlayedGame::startGame(const std::string& executable, GameOptions options)
{
    const bool fullscreen = executable.find("fullscreen") != std::string::npos;
    server_ = fullscreen ? DisplayServer::startXorgDummy() : DisplayServer::startXvfb(1280, 1024);
    game_.reset(new GameRun(*server_, executable, options));
    window_ = game_->waitForWindow();
    ASSERT_FALSE(window_.empty()) << executable << " opened no window\n" << game_->diagnose();
}

void PlayedGame::waitForTitle()
{
    Picture title = game_->waitForPicture(window_, screen::showsTitle, kPatience);
    ASSERT_TRUE(screen::showsTitle(title))
        << "no title picture: " << game_->keep(title, "no-title") << "\n"
        << game_->diagnose();
}

void PlayedGame::startRound()
{
    ASSERT_NO_FATAL_FAILURE(waitForTitle());
    // A key pressed and released between two looks of a busy game is never
    // seen: Space stays down until the title is seen to fade. Not longer:
    // Space also fires, and the round is to start without shots.
    sleepSeconds(0.3);
    const double lit = meanBrightness(grab(), screen::kTitlePicture);
    game_->pressKey(window_, "space");
    game_->waitForPicture(
        window_,
        [lit](const Picture& p) {
            return meanBrightness(p, screen::kTitlePicture) < 0.8 * lit || screen::showsHud(p);
        },
        kPatience);
    game_->releaseKey("space");
    Picture round = game_->waitForPicture(window_, screen::showsRound, kPatience);
    ASSERT_TRUE(screen::showsRound(round))
        << "no round after Space: " << game_->keep(round, "no-round") << "\n"
        << game_->diagnose();
}

GameExit PlayedGame::quit()
{
    return game_->holdUntilExit(window_, "Escape");
}

}  // namespace vtest
