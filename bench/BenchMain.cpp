// vexmoor-bench: how long the game's passes take, drawn and headless, how
// much memory rounds hold, how fast it starts; and whether the frames it
// draws are still byte for byte the recorded ones.
//
//   vexmoor-bench [report]        the whole benchmark: table and summary line
//   vexmoor-bench smoke           a short run of every stage and the frame check
//   vexmoor-bench frames --record FILE | --check FILE [--dump DIR] [--short]
//
// The stages "startup", "drawn" and "headless" are run by the report, each in
// a process of its own; they print "@key=value" lines.

#include <allegro.h>

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/Bench.h"

#ifndef VEXMOOR_GAME_DIR
#error "the benchmark needs VEXMOOR_GAME_DIR, the built game directory"
#endif

namespace bench {

void emit(const std::string& key, const std::string& value)
{
    printf("@%s=%s\n", key.c_str(), value.c_str());
    fflush(stdout);
}

void emit(const std::string& key, double value, int decimals)
{
    char text[64];
    snprintf(text, sizeof text, "%.*f", decimals, value);
    emit(key, std::string(text));
}

}  // namespace bench

namespace {

void usage()
{
    fprintf(stderr,
            "usage: vexmoor-bench [report|smoke] [--game-dir DIR] [--passes N] [--csv FILE]\n"
            "       vexmoor-bench frames (--record FILE | --check FILE) [--dump DIR] [--short]\n"
            "       vexmoor-bench (startup|drawn|headless) [options]   (the report's stages)\n");
}

// This executable's own path, so that the report can start its stages.
std::string selfPath()
{
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return "";
    path[n] = '\0';
    return path;
}

// The stages work from the game directory: a path given relative to where
// the benchmark was started is made absolute first.
std::string absolute(const char* path)
{
    if (path[0] == '/')
        return path;
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) == NULL)
        return path;
    return std::string(cwd) + "/" + path;
}

// The options that take a number, and those that take a path.
const struct {
    const char* name;
    int bench::Options::*field;
} kNumberOptions[] = {
    {"--passes", &bench::Options::levelPasses},
    {"--floor-passes", &bench::Options::floorPasses},
    {"--storm-passes", &bench::Options::stormPasses},
    {"--rounds", &bench::Options::rounds},
    {"--round-cap", &bench::Options::roundCap},
};
const struct {
    const char* name;
    std::string bench::Options::*field;
} kPathOptions[] = {
    {"--game-dir", &bench::Options::gameDir},    {"--csv", &bench::Options::csv},
    {"--record", &bench::Options::recordFrames}, {"--check", &bench::Options::checkFrames},
    {"--dump", &bench::Options::dumpFrames},
};

bool parse(int argc, char** argv, bench::Options& o)
{
    int i = 1;
    if (i < argc && argv[i][0] != '-')
        o.mode = argv[i++];
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--short") {
            o.shortTour = true;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        bool known = false;
        for (const auto& option : kNumberOptions) {
            if (arg == option.name) {
                o.*option.field = atoi(argv[++i]);
                known = true;
            }
        }
        for (const auto& option : kPathOptions) {
            if (!known && arg == option.name) {
                o.*option.field = absolute(argv[++i]);
                known = true;
            }
        }
        if (!known)
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Options options;
    options.gameDir = VEXMOOR_GAME_DIR;
    options.self = selfPath();
    if (!parse(argc, argv, options)) {
        usage();
        return 2;
    }
    const std::string& m = options.mode;
    if (m == "report" || m == "smoke")
        return bench::runReport(options);
    if (m == "startup")
        return bench::runStartup(options);
    if (m == "drawn")
        return bench::runDrawn(options);
    if (m == "headless")
        return bench::runHeadless(options);
    if (m == "frames")
        return bench::runFrames(options);
    usage();
    return 2;
}
END_OF_MAIN()
