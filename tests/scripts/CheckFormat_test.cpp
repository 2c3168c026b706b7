// The layout check that the test command runs first: it must check the
// project's own files wherever the project sits, and never pass having
// checked nothing or with clang-format unable to check.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/support/Damage.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TestSupport.h"

namespace {

const std::string kScript = "scripts/check-format.sh";

// What the script said and how it ended.
struct ScriptRun {
    int status = -1;
    std::string output;
};

ScriptRun runShell(const std::string& command)
{
    ScriptRun r;
    r.output = vtest::commandOutput(command + " 2>&1", &r.status);
    return r;
}

// A copy of the project as small as shows the check: the script, the
// project's .clang-format and two sources, `project/` inside `outer/`.
struct Layout {
    std::string outer, project;
};

Layout copyOfTheProject()
{
    Layout l;
    l.outer = vtest::makeScratchDir("vexmoor-format");
    l.project = l.outer + "/project";
    mkdir(l.project.c_str(), 0755);
    mkdir((l.project + "/scripts").c_str(), 0755);
    const std::string source = VEXMOOR_SOURCE_DIR;
    vtest::writeBytes(l.project + "/" + kScript, vtest::readBytes(source + "/" + kScript));
    chmod((l.project + "/" + kScript).c_str(), 0755);
    vtest::writeBytes(l.project + "/.clang-format", vtest::readBytes(source + "/.clang-format"));
    mkdir((l.project + "/engine").c_str(), 0755);
    vtest::writeBytes(l.project + "/engine/Tidy.h", "int tidy();\n");
    vtest::writeBytes(l.project + "/engine/Tidy.cpp", "int tidy()\n{\n    return 1;\n}\n");
    return l;
}

void putOutOfFormat(const Layout& l)
{
    vtest::writeBytes(l.project + "/engine/Tidy.cpp", "int tidy() {   return 1; }\n");
}

void git(const std::string& dir, const std::string& args)
{
    ASSERT_EQ(0, runShell("cd '" + dir + "' && git " + args).status) << "git " << args;
}

std::string whereIs(const std::string& command)
{
    std::string path = runShell("command -v " + command).output;
    while (!path.empty() && path.back() == '\n')
        path.pop_back();
    return path;
}

// A directory of links to the commands the script needs, without
// clang-format, to stand for a PATH on a machine that lacks it.
std::string pathWithoutClangFormat(const Layout& l)
{
    const std::string bin = l.outer + "/bin";
    mkdir(bin.c_str(), 0755);
    for (const char* tool : {"bash", "dirname", "git", "find", "sed", "sort"}) {
        const std::string target = whereIs(tool);
        if (symlink(target.c_str(), (bin + "/" + tool).c_str()) != 0)
            ADD_FAILURE() << "cannot link " << tool << " from " << target;
    }
    return "PATH='" + bin + "'";
}

// A clang-format that reads its layout as the real one does and then
// breaks down on every source, first on PATH.
std::string pathWithABrokenClangFormat(const Layout& l)
{
    const std::string bin = l.outer + "/bin";
    mkdir(bin.c_str(), 0755);
    vtest::writeBytes(
        bin + "/clang-format",
        "#!/bin/sh\ncase \"$*\" in *--dump-config*) exec '" + whereIs("clang-format") +
            "' \"$@\" ;; esac\necho 'clang-format: Stack dump: crashed' >&2\nexit 1\n");
    chmod((bin + "/clang-format").c_str(), 0755);
    return "PATH='" + bin + "':\"$PATH\"";
}

struct FormatCase : vtest::NamedCase {
    // Lays out the copy; returns what goes before the script's command (an
    // environment), usually nothing.
    std::string (*prepare)(const Layout&);
    int status;
    const char* says;     // a piece of the output
    const char* saysNot;  // a piece the output must not have, or ""
};

class CheckFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CheckFormat, ChecksTheProjectsOwnFilesAndFailsWhenItCannot)
{
    const FormatCase& c = GetParam();
    const Layout l = copyOfTheProject();
    std::string environment;
    ASSERT_NO_FATAL_FAILURE(environment = c.prepare(l));
    const ScriptRun r = runShell("cd '" + l.project + "' && " + environment + " ./" + kScript);
    EXPECT_EQ(c.status, r.status) << r.output;
    EXPECT_NE(std::string::npos, r.output.find(c.says)) << r.output;
    if (*c.saysNot) {
        EXPECT_EQ(std::string::npos, r.output.find(c.saysNot)) << r.output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Copies, CheckFormat,
    ::testing::Values(
        FormatCase{{"in a work tree of its own, one file out of format"},
                   [](const Layout& l) {
                       putOutOfFormat(l);
                       git(l.project, "init -q && git add -A");
                       return std::string();
                   },
                   1,
                   "clang-format -i engine/Tidy.cpp",
                   "Tidy.h"},
        FormatCase{{"without git inside another work tree, one file out of format"},
                   [](const Layout& l) {
                       putOutOfFormat(l);
                       git(l.outer, "init -q");
                       return std::string();
                   },
                   1,
                   "clang-format -i engine/Tidy.cpp",
                   "Tidy.h"},
        FormatCase{{"without git inside another work tree, every file in format"},
                   [](const Layout& l) {
                       git(l.outer, "init -q");
                       return std::string();
                   },
                   0,
                   "all 2 source files follow",
                   ""},
        FormatCase{{"no source files"},
                   [](const Layout& l) {
                       unlink((l.project + "/engine/Tidy.h").c_str());
                       unlink((l.project + "/engine/Tidy.cpp").c_str());
                       git(l.outer, "init -q");
                       return std::string();
                   },
                   1,
                   "found no source files",
                   "all 0"},
        FormatCase{{"clang-format missing"},
                   [](const Layout& l) {
                       putOutOfFormat(l);
                       return pathWithoutClangFormat(l);
                   },
                   1,
                   "clang-format is not installed",
                   "do not follow"},
        FormatCase{{"clang-format failing on a file"},
                   [](const Layout& l) { return pathWithABrokenClangFormat(l); },
                   1,
                   "clang-format failed on engine/Tidy.cpp: clang-format: Stack dump: crashed",
                   "do not follow"},
        FormatCase{{"a layout clang-format cannot read"},
                   [](const Layout& l) {
                       putOutOfFormat(l);
                       vtest::writeBytes(l.project + "/.clang-format", "ColumnLimit: [\n");
                       return std::string();
                   },
                   1,
                   "clang-format cannot read .clang-format",
                   "do not follow"}),
    vtest::CaseName());

}  // namespace
