#ifndef VEXMOOR_BENCH_BENCH_H
#define VEXMOOR_BENCH_BENCH_H

// The benchmark's stages. The report runs each measuring stage in a process of
// its own (llvmpipe reads its thread count when the context is made, and a
// start-up is only a start-up in a fresh process), reads the "@key=value"
// lines they print, and prints the table and the summary line.

#include <memory>
#include <string>

#include "driver/GameDriver.h"

namespace bench {

struct Options {
    std::string mode = "report";  // report, smoke, startup, drawn, headless, frames
    std::string gameDir;          // where the game's assets are
    std::string self;             // this executable, for the stages it runs
    int levelPasses = 0;          // drawn and headless level round: 0 runs it to its end
    int floorPasses = 300;        // clear-and-flip passes
    int stormPasses = 240;        // passes after the hundred Ufos warp in
    int rounds = 20;              // headless rounds for the resident size
    int roundCap = 30000;         // passes after which a round is cut short
    std::string csv;              // drawn: every pass's figures to this file
    std::string recordFrames;     // frames: write the digests here
    std::string checkFrames;      // frames: compare with the digests here
    std::string dumpFrames;       // frames: also write every frame's bytes here
    bool shortTour = false;       // frames: the tour's short form
};

// One "@key=value" line on stdout, flushed at once.
void emit(const std::string& key, const std::string& value);
void emit(const std::string& key, double value, int decimals = 3);

// Start-up as main runs it, from the game directory, and the game built; the
// scripted player holds the keys, and the ship is kept alive so that a round
// always reaches the end of the level script. Exits with status 2 when the
// game directory cannot be entered.
std::unique_ptr<drive::GameDriver> startGame(const Options& options);

// The stages, each run in its own process.
int runStartup(const Options& options);
int runDrawn(const Options& options);
int runHeadless(const Options& options);
int runFrames(const Options& options);
// Runs the stages above and reports; smoke mode runs them short and fails on
// anything missing.
int runReport(const Options& options);

}  // namespace bench

#endif
