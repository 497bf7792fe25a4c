/*
 * Spawns a program with a changed environment and follows it through pid_. Running() is the one
 * place that polls for the exit: it reaps the child, keeps its status and sets pid_ to -1, and
 * Wait() and Stop() loop on it every 10 ms. Stop() does nothing once the child has ended, so it
 * can be called again, as the destructor does.
 */
#include "tests/support/base/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace testsupport {

using Clock = std::chrono::steady_clock;

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const Options& options) {
    if (argv.empty()) return;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // Inherited variables named in the options are left out here, so a new value never stands
        // beside the old one and an empty value simply removes the variable.
        if (!options.env.count(entry.substr(0, entry.find('=')))) env.push_back(entry);
    }
    for (const auto& [key, value] : options.env)
        if (!value.empty()) env.push_back(key + "=" + value);
    // The pointers are taken only now that env is complete, since a growing vector would move its
    // strings.
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    args.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (options.fdAs3 >= 0) posix_spawn_file_actions_adddup2(&actions, options.fdAs3, 3);
    if (!options.output.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, options.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Errors share the descriptor of the output, and so its file offset, so neither overwrites
        // the other.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    started_ = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) == 0;
    if (!started_) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

bool ChildProcess::Running() {
    if (pid_ <= 0) return false;
    // With WNOHANG waitpid gives 0 while the child runs and its pid once it has ended. Clearing
    // pid_ then keeps later signals from reaching another process that got the same number.
    if (waitpid(pid_, &status_, WNOHANG) == pid_) pid_ = -1;
    return pid_ > 0;
}

void ChildProcess::Terminate() {
    if (pid_ > 0) kill(pid_, SIGTERM);
}

int ChildProcess::Wait(std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (Running() && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (Running()) {
        // Stop() may add up to five seconds to the limit before it resorts to SIGKILL.
        Stop();
        return -1;
    }
    return started_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

void ChildProcess::Stop() {
    if (!Running()) return;
    kill(pid_, SIGTERM);
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (Running() && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (Running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
        pid_ = -1;
    }
}

}  // namespace testsupport
