// What the tests leave in $TMPDIR: the probe's tests (ScratchProbe.cpp) run
// with a $TMPDIR of their own, which holds afterwards only the scratch of a
// failed test, whole, and each kept directory is named in the output.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>

#include "tests/support/Damage.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TestSupport.h"

#ifndef VEXMOOR_SCRATCH_PROBE
#error "the scratch check needs VEXMOOR_SCRATCH_PROBE, the probe's executable"
#endif

namespace {

struct ProbeCase : vtest::NamedCase {
    const char* filter;  // the probe's tests to run, as --gtest_filter takes them
    int status;          // the probe's exit status
    // The prefixes of the directories left in $TMPDIR.
    std::set<std::string> kept;
};

class ScratchDirs : public ::testing::TestWithParam<ProbeCase> {};

// The probe's output for a failure message, its "[  SKIPPED ]" lines written
// otherwise: CTest takes a test whose output holds one for skipped
// (gtest_discover_tests sets that pattern), which would hide the failure.
std::string shown(std::string output)
{
    const std::string marker = "[  SKIPPED ]";
    for (std::size_t at = output.find(marker); at != std::string::npos; at = output.find(marker))
        output.replace(at, marker.size(), "[ skipped ]");
    return output;
}

TEST_P(ScratchDirs, OnlyAFailureKeepsItsOwnAndNamesThem)
{
    const ProbeCase& row = GetParam();
    const std::string tmp = vtest::makeScratchDir("vexmoor-probe-tmp");
    const std::string outside = vtest::makeScratchDir("vexmoor-probe-outside");
    vtest::writeBytes(outside + "/file", "outside");

    int status = -1;
    const std::string output = shown(vtest::commandOutput(
        "TMPDIR='" + tmp + "' VEXMOOR_PROBE_OUTSIDE='" + outside + "' timeout 60 '" +
            VEXMOOR_SCRATCH_PROBE + "' --gtest_filter='" + row.filter + "' 2>&1",
        &status));
    EXPECT_EQ(row.status, status) << output;

    std::set<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(tmp)) {
        const std::string path = entry.path().string();
        const std::string name = entry.path().filename().string();
        kept.insert(name.substr(0, name.rfind('-')));
        EXPECT_NE(std::string::npos, output.find(": " + path + "\n"))
            << path << " is not named in the output:\n"
            << output;
        EXPECT_EQ("scratch", vtest::readBytes(path + "/sub/file")) << path << " is not whole";
    }
    EXPECT_EQ(row.kept, kept) << output;
    // Its link was removed, not what it leads to.
    EXPECT_EQ("outside", vtest::readBytes(outside + "/file"));
}

INSTANTIATE_TEST_SUITE_P(
    EveryEnd, ScratchDirs,
    ::testing::Values(
        ProbeCase{{"a passing test"}, "ScratchProbe.Passes", 0, {}},
        ProbeCase{{"a skipped test"}, "ScratchProbe.Skips", 0, {}},
        ProbeCase{{"a test that returns early"}, "ScratchProbe.ReturnsEarly", 0, {}},
        ProbeCase{{"a directory two passing tests share"}, "ScratchProbeShared.*", 0, {}},
        ProbeCase{{"a directory of a passing suite's set-up"}, "ScratchProbeSuite.*", 0, {}},
        ProbeCase{{"a failing test"}, "ScratchProbe.Fails", 1, {"probe-fails"}},
        // The program failed: what its tests share is kept too.
        ProbeCase{{"a failing test among passing ones"},
                  "*",
                  1,
                  {"probe-fails", "probe-shared", "probe-suite"}}),
    vtest::CaseName());

}  // namespace
