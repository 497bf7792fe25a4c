#pragma once
// A program run beside a test or a benchmark (a display server, the client, the local peer): started
// from PATH or a path, with its environment changed, stopped (SIGTERM, then SIGKILL) at the latest when
// the object goes.
#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

class ChildProcess {
public:
    struct Options {
        std::map<std::string, std::string> env;  // set; an empty value removes the variable
        int fdAs3 = -1;                          // handed to the child as descriptor 3
        std::string output;                      // a file for its standard output and errors
    };

    ChildProcess(const std::vector<std::string>& argv, const Options& options);
    explicit ChildProcess(const std::vector<std::string>& argv) : ChildProcess(argv, Options{}) {}
    ~ChildProcess() { Stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return started_; }
    pid_t Pid() const { return pid_; }  // -1 once it has ended or when it never started
    bool Running();
    void Terminate();  // SIGTERM, without waiting
    // Waits for the exit: its code, or -1 for a signal or when the limit passed (the child is then stopped).
    int Wait(std::chrono::milliseconds limit);
    void Stop();

private:
    pid_t pid_ = -1;
    bool started_ = false;
    int status_ = 0;
};

}  // namespace testsupport
