// The devserver executable: started with a scenario file, it prints its port and answers a session.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "tests/support/protocol/SessionHarness.h"

// Runs the server as a real child process and talks to it over a local connection. The test writes
// a scenario file, spawns the program with its output on a pipe, and takes the port from the first
// printed line. A client session then connects and logs in, and the scripted reply must come back
// as an event. Teardown stops the child even when an assertion ended the test early.
extern char** environ;

namespace {

class DevServerProcess : public ::testing::Test {
protected:
    void TearDown() override {
        if (pid > 0) {
            // The pipe stays open until the child has been waited for, since a write to a pipe
            // without a reader could kill it with SIGPIPE and spoil the exit status.
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "ends cleanly on SIGTERM";
        }
        if (out) std::fclose(out);
    }

    // Starts the executable with its stdout on a pipe; returns the first line it prints.
    std::string Spawn(const std::string& scenarioPath) {
        int fds[2];
        if (pipe(fds) != 0) return {};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::string program = CELLREALM_DEVSERVER_PATH;
        // Port 0 lets the system pick a free one, which is why the printed line is needed.
        std::string portFlag = "--port", port = "0", scenarioFlag = "--scenario", scenario = scenarioPath,
                    quiet = "--quiet";
        char* argv[] = {program.data(), portFlag.data(), port.data(), scenarioFlag.data(),
                        scenario.data(),  quiet.data(),    nullptr};
        const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        // With the parent's write end closed, a child that exits without printing gives end of
        // file; otherwise the read below would block forever.
        close(fds[1]);
        if (rc != 0) {
            // Keeps teardown from signalling a process that was never started.
            pid = -1;
            close(fds[0]);
            return {};
        }
        out = fdopen(fds[0], "r");
        char line[256] = {};
        if (!out || !std::fgets(line, sizeof line, out)) return {};
        return line;
    }

    pid_t pid = -1;
    FILE* out = nullptr;
};

TEST_F(DevServerProcess, ListensOnTheChosenPortAndAnswersByItsScenario) {
    const std::string path = ::testing::TempDir() + "devserver_scenario.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // child reads it.
    std::ofstream(path) << R"({"replies": {"0x3000": [{"opcode": "0x3001", "fields": [{"i32": 42}]}]}})";
    const std::string line = Spawn(path);
    const std::string prefix = "devserver listening on 127.0.0.1:";
    // An empty line from a failed spawn stops here, before the port is parsed.
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    const int port = std::stoi(line.substr(prefix.size()));
    ASSERT_GT(port, 0);

    // Watching starts before connecting so that no early event is missed.
    testsupport::EventRecorder events;
    events.Watch("Connected");
    events.Watch("Message3001");
    base::ManualTimerService clock;
    GameSession session(&clock);
    session.Connect("127.0.0.1", port);
    ASSERT_TRUE(events.WaitFor("Connected"));
    session.SendLoginRequest(101, "token", 1999, 0);
    ASSERT_TRUE(events.WaitFor("Message3001"));
    EXPECT_EQ(events.Payloads("Message3001")[0].AsInt32(), 42);
    session.Disconnect();
}

}  // namespace
