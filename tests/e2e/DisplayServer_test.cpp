// The tests' own X servers leave no socket behind in /tmp/.X11-unix when
// they go, however they ended, and take no other server's.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "tests/support/E2e.h"
#include "tests/support/NamedCase.h"

namespace {

struct EndCase : vtest::NamedCase {
    // Stopped, the server cannot take its SIGTERM and is killed outright.
    bool stoppedFirst;
    // Another file takes the socket's place while the server still runs,
    // as another server's socket does on that display number once this
    // one is gone.
    bool socketReplaced;
};

class DisplayServerEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(DisplayServerEnd, LeavesNoSocketOfItsOwn)
{
    std::unique_ptr<vtest::DisplayServer> server = vtest::DisplayServer::startXvfb(320, 240);
    const std::string socket = server->socket();
    const pid_t pid = server->pid();
    ASSERT_EQ(0, access(socket.c_str(), F_OK)) << socket;
    if (GetParam().stoppedFirst) {
        ASSERT_EQ(0, kill(pid, SIGSTOP));
    }
    if (GetParam().socketReplaced) {
        ASSERT_EQ(0, unlink(socket.c_str()));
        const int other = open(socket.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(other, 0) << socket;
        close(other);
    }

    server.reset();
    EXPECT_TRUE(vtest::processEnded(pid));
    if (GetParam().socketReplaced) {
        EXPECT_EQ(0, unlink(socket.c_str())) << "the other file at " << socket << " is gone";
    } else {
        EXPECT_NE(0, access(socket.c_str(), F_OK)) << socket << " is left";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryEnd, DisplayServerEnd,
    ::testing::Values(EndCase{{"ended by SIGTERM"}, false, false},
                      EndCase{{"killed outright"}, true, false},
                      EndCase{{"killed outright, another file in its socket's place"}, true, true}),
    vtest::CaseName());

}  // namespace
