// Tests for ScratchDir_test.cpp to run, not CTest: each makes scratch
// directories and ends in one of the ways a test can end. Every directory
// holds a file, a subdirectory with a file, and a link to the directory that
// $VEXMOOR_PROBE_OUTSIDE names, which must outlive it.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/support/Damage.h"
#include "tests/support/TestSupport.h"

namespace {

std::string filled(const std::string& dir)
{
    vtest::writeBytes(dir + "/file", "scratch");
    mkdir((dir + "/sub").c_str(), 0755);
    vtest::writeBytes(dir + "/sub/file", "scratch");
    if (const char* outside = getenv("VEXMOOR_PROBE_OUTSIDE"))
        symlink(outside, (dir + "/outside").c_str());
    return dir;
}

bool holdsItsFiles(const std::string& dir)
{
    return vtest::readBytes(dir + "/sub/file") == "scratch";
}

TEST(ScratchProbe, Passes)
{
    EXPECT_TRUE(holdsItsFiles(filled(vtest::makeScratchDir("probe-passes"))));
}

TEST(ScratchProbe, Skips)
{
    filled(vtest::makeScratchDir("probe-skips"));
    GTEST_SKIP() << "skipped with its scratch directory made";
}

TEST(ScratchProbe, ReturnsEarly)
{
    const std::string dir = filled(vtest::makeScratchDir("probe-returns"));
    if (holdsItsFiles(dir))
        return;
    ADD_FAILURE() << "nothing written in " << dir;
}

TEST(ScratchProbe, Fails)
{
    filled(vtest::makeScratchDir("probe-fails"));
    ADD_FAILURE() << "failing with its scratch directory made";
}

// Made by the first test that asks for it, used by the next.
std::string sharedDir()
{
    static const std::string dir = filled(vtest::makeSharedScratchDir("probe-shared"));
    return dir;
}

TEST(ScratchProbeShared, FirstTest)
{
    EXPECT_TRUE(holdsItsFiles(sharedDir()));
}

TEST(ScratchProbeShared, SecondTest)
{
    EXPECT_TRUE(holdsItsFiles(sharedDir()));
}

// Made before any test of the suite runs.
class ScratchProbeSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { dir_ = filled(vtest::makeScratchDir("probe-suite")); }
    static std::string dir_;
};

std::string ScratchProbeSuite::dir_;

TEST_F(ScratchProbeSuite, Test)
{
    EXPECT_TRUE(holdsItsFiles(dir_));
}

}  // namespace
