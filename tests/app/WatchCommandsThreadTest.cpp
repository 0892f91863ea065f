// The stall watch in the real program: a stalled runner is reported once it runs again; a
// runner waiting for its next command, or stopped by a signal, is not.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// The runner as a live process: commands written to its standard input while it runs.
class LiveRunner {
public:
    LiveRunner(const fs::path& dir, std::vector<std::string> args) : out_(dir / "stdout") {
        // A program that has already ended makes a write fail instead of ending the tests.
        signal(SIGPIPE, SIG_IGN);
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], 0);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
        posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, (dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        args.insert(args.begin(), {SOPA_BINARY, "--headless", "--seed", "5"});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, SOPA_BINARY, &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[0]);
        input_ = pipeEnds[1];
    }
    ~LiveRunner() {
        if (input_ >= 0) close(input_);
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool Started() const { return pid_ > 0; }
    void Send(const std::string& lines) {
        EXPECT_EQ(write(input_, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    }
    void Signal(int signal) { kill(pid_, signal); }
    // Waits (60 s at most) until the program has printed `text`: the runner flushes after
    // every command, so this tells which command it has reached, however slowly it started.
    bool WaitForOutput(const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < deadline) {
            std::ifstream in(out_);
            if (std::string(std::istreambuf_iterator<char>(in), {}).find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }
    // Ends the input, waits for the program (60 s at most) and returns its standard output.
    std::string Finish() {
        close(input_);
        input_ = -1;
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (waitpid(pid_, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the runner did not end";
                break;
            }
            std::this_thread::sleep_for(5ms);
        }
        std::ifstream in(out_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    fs::path out_;
    pid_t pid_ = 0;
    int input_ = -1;
};

class WatchCommandsThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        dir = fs::temp_directory_path() / ("watch-runner-" + std::to_string(getpid()) + "-" + std::to_string(random()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    fs::path dir;
};

TEST_F(WatchCommandsThreadTest, AStallIsReportedOnceAndCountedAcrossRuns) {
    const std::string prefs = (dir / "prefs.sqlite").string();
    {
        LiveRunner runner(dir, {"--prefs", prefs, "--anr-seconds", "1"});
        ASSERT_TRUE(runner.Started());
        runner.Send("wait 1\nstall 1.6\nevents\npref get wOsbzf3o2yNQGeqA\nquit\n");
        const std::string out = runner.Finish();
        EXPECT_EQ(Count(out, "[warning] [ANR tracker]: main thread blocked for "), 1) << out;
        EXPECT_NE(out.find("ANR count=1\n"), std::string::npos) << out;
        EXPECT_NE(out.find("\n1\n"), std::string::npos) << out;
    }
    LiveRunner next(dir, {"--prefs", prefs, "--anr-seconds", "1"});
    next.Send("wait 3\nadlog\nquit\n");
    const std::string out = next.Finish();
    EXPECT_NE(out.find("User experienced ANRs before, but Ads will continue normally"), std::string::npos) << out;
}

TEST_F(WatchCommandsThreadTest, WaitingForTheNextCommandIsNoStall) {
    LiveRunner runner(dir, {"--anr-seconds", "0.5"});
    ASSERT_TRUE(runner.Started());
    runner.Send("wait 1\n");
    std::this_thread::sleep_for(1500ms);
    runner.Send("step\nevents\nquit\n");
    EXPECT_EQ(Count(runner.Finish(), "[ANR tracker]"), 0);
}

TEST_F(WatchCommandsThreadTest, AStoppedProcessIsNoStall) {
    // Busy for 2.5 s of real time, of which 2 s stopped: only 0.5 s of it counts.
    LiveRunner runner(dir, {"--anr-seconds", "2"});
    ASSERT_TRUE(runner.Started());
    runner.Send("wait 1\nexists Managers\nstall 2.5\n");
    // The stall has begun once the line before it has printed (a slow start must not move
    // the stop past the stall's end).
    ASSERT_TRUE(runner.WaitForOutput("yes\n"));
    std::this_thread::sleep_for(300ms);
    runner.Signal(SIGSTOP);
    std::this_thread::sleep_for(2000ms);
    runner.Signal(SIGCONT);
    runner.Send("step\nquit\n");
    EXPECT_EQ(Count(runner.Finish(), "[ANR tracker]"), 0);
}

TEST_F(WatchCommandsThreadTest, StallAndRevenueRefuseBadInput) {
    LiveRunner runner(dir, {});
    runner.Send("stall\nstall -1\nstall inf\nstall 1e9\nrevenue now\nrevenue\nquit\n");
    const std::string out = runner.Finish();
    for (const char* line : {"Malformed command: stall (expected: stall S, S real seconds from 0 to 3600)\n",
                             "Malformed command: stall -1 (expected: stall S, S real seconds from 0 to 3600)\n",
                             "Malformed command: stall inf (expected: stall S, S real seconds from 0 to 3600)\n",
                             "Malformed command: stall 1e9 (expected: stall S, S real seconds from 0 to 3600)\n",
                             "Malformed command: revenue now (expected: revenue)\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << out;
}

// Not a thread test; it shares the live runner.
using WatchCommandsTest = WatchCommandsThreadTest;

TEST_F(WatchCommandsTest, RevenuePrintsEachPaidEventOnce) {
    LiveRunner runner(dir, {"--ads-config", "avoidNoAdsPhaseForTest=true"});
    runner.Send("wait 20\nadsim BANNER paid 1234567 EUR\nstep 2\nrevenue\nrevenue\nquit\n");
    const std::string out = runner.Finish();
    EXPECT_EQ(Count(out, "Admob EUR 1.234567 networkName=SimulatedAdmobAdapter\n"), 1) << out;
}

}  // namespace
