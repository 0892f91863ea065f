// The headless runner as a program: commands on standard input or in a script, results
// and log lines on standard output, the store saved on quit and at the end of input.
// The game's scenes change often, so these tests rely only on the first scene's name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Starts the built program as a child process and checks its exit code and what it prints. A test
// passes commands to Headless, which adds fixed options and calls Run; Run points the child's
// three standard streams at files in the test's scratch folder, polls until the child ends and
// reads the files back into a RunOutcome. Picked then cuts the output down to the lines a test
// names. Runs within one test share the folder and go strictly one after another, so a store file
// passed with --prefs carries state from one run to the next.
extern char** environ;

namespace fs = std::filesystem;

namespace {

struct RunOutcome {
    // Stays -1 when the program could not be started or was ended by a signal, so a check for 0 or
    // 2 fails in those cases too.
    int exitCode = -1;
    std::string out;
    std::string err;
    // Split at '\n', which is dropped: "a\nb\n" gives two entries and no empty third one.
    std::vector<std::string> lines;  // standard output, line by line
};

// Binary mode keeps the bytes as the program wrote them; a file that cannot be opened reads as an
// empty string.
std::string ReadTextFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// GoogleTest builds a new fixture object for each test, so each gets its own folder and no stored
// preferences leak between tests.
class HeadlessRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // The process id and a random number keep test processes that run at the same time out of
        // each other's folders.
        dir = fs::temp_directory_path() / ("runner-test-" + std::to_string(getpid()) + "-" + std::to_string(random()));
        fs::create_directories(dir);
    }
    // Runs after a failed check too, so stores and captured output go with the folder; a failure
    // message has to carry the output it needs.
    void TearDown() override { fs::remove_all(dir); }

    // Runs the program with `args`, `input` on its standard input; ends it after 60 s.
    RunOutcome Run(const std::vector<std::string>& args, const std::string& input = "") {
        // The names are fixed, so a second Run in the same test overwrites these files. That is
        // harmless because the outcome holds copies of their text.
        const fs::path in = dir / "stdin", out = dir / "stdout", err = dir / "stderr";
        // The temporary stream closes at the end of this statement, so the whole input is on disk
        // before the child opens it. As a plain file it ends after the last command, which is why
        // many scripts need no quit.
        std::ofstream(in, std::ios::binary) << input;
        posix_spawn_file_actions_t actions;
        // These actions are carried out in the child, so the test's own standard streams stay as
        // they are.
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // By convention the first argument is the program itself; the options follow it.
        std::vector<std::string> all{SOPA_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of `all`, which must therefore stay alive and
        // unchanged until the spawn has returned.
        for (auto& a : all) argv.push_back(a.data());
        // The argument array has no length of its own; this null marks its end.
        argv.push_back(nullptr);

        RunOutcome outcome;
        pid_t pid = 0;
        // Returns an error number instead of setting errno, hence the comparison with 0. The child
        // inherits this process's environment through environ.
        const int spawned = posix_spawn(&pid, SOPA_BINARY, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << SOPA_BINARY;
            return outcome;
        }
        int status = 0;
        // A steady clock, so that a change of the system time neither shortens nor stretches the
        // limit.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // With WNOHANG, waitpid returns 0 while the child is still running and its pid once it has
        // ended, which fills `status`.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                // Blocks until the killed child is collected, so no zombie stays behind; `status`
                // then reports a signal and the exit code becomes -1.
                waitpid(pid, &status, 0);
                ADD_FAILURE() << "the runner did not end";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // Read only after the child has ended, when nothing more can be added to the files.
        outcome.out = ReadTextFile(out);
        outcome.err = ReadTextFile(err);
        std::istringstream lines(outcome.out);
        for (std::string line; std::getline(lines, line);) outcome.lines.push_back(line);
        return outcome;
    }
    // The fixed seed makes runs comparable. `extra` is taken by value, so the insertion leaves the
    // caller's list alone: {"--prefs", p} becomes --headless --seed 5 --prefs p.
    RunOutcome Headless(const std::string& input, std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), {"--headless", "--seed", "5"});
        return Run(extra, input);
    }

    // The lines of `got` that equal one of `wanted`, in their order, so that lines the game
    // logs in between do not matter.
    static std::vector<std::string> Picked(const RunOutcome& got, const std::vector<std::string>& wanted) {
        // Whole lines are compared, and repeats are kept. The order is that of the output, not of
        // `wanted`, so a test can also name a line that must not appear: it shows up in the result
        // if it was printed.
        std::vector<std::string> picked;
        for (const auto& line : got.lines)
            if (std::find(wanted.begin(), wanted.end(), line) != wanted.end()) picked.push_back(line);
        return picked;
    }

    fs::path dir;
};

TEST_F(HeadlessRunnerTest, CommandsPrintTheirResultsAndBadOnesAnErrorWhileTheRunnerGoesOn) {
    // Scene commands stand at both ends of the bad ones to show that the runner goes on. The
    // limits are probed just outside: 86400.5 for wait and 10000001 for step. The last scene
    // follows quit and must print nothing.
    const std::string script =
        "# a comment line\n"
        "scene\n"
        "exists NoSuchObject_9f3\n"
        "frobnicate now\n"
        "step x\n"
        "step 1 2\n"
        "wait -1\n"
        "wait inf\n"
        "wait nan\n"
        "wait 1e308\n"
        "wait 86400.5\n"
        "step 10000001\n"
        "step 99999999\n"
        "exists\n"
        "text NoSuchObject_9f3\n"
        "press NoSuchObject_9f3\n"
        "pointer sideways 1 2\n"
        "pointer down 1\n"
        "focus sideways\n"
        "drag 1 2\n"
        "objects now\n"
        "pref set \"open\n"
        "  scene   # a comment after a command\n"
        "scene\r\n"
        "quit\n"
        "scene\n";
    const RunOutcome got = Headless(script);
    EXPECT_EQ(got.exitCode, 0);
    // Four scene commands are sent but Splash is listed three times: once at the start, once for
    // the indented line with a trailing comment and once for the line ending in "\r\n".
    const std::vector<std::string> expected{
        "Splash",
        "no",
        "[error] Unknown command: frobnicate",
        "[error] Malformed command: step x (expected: step [N], N frames from 0 to 10000000)",
        "[error] Malformed command: step 1 2 (expected: step [N], N frames from 0 to 10000000)",
        "[error] Malformed command: wait -1 (expected: wait S, S seconds from 0 to 86400)",
        "[error] Malformed command: wait inf (expected: wait S, S seconds from 0 to 86400)",
        "[error] Malformed command: wait nan (expected: wait S, S seconds from 0 to 86400)",
        "[error] Malformed command: wait 1e308 (expected: wait S, S seconds from 0 to 86400)",
        "[error] Malformed command: wait 86400.5 (expected: wait S, S seconds from 0 to 86400)",
        "[error] Malformed command: step 10000001 (expected: step [N], N frames from 0 to 10000000)",
        "[error] Malformed command: step 99999999 (expected: step [N], N frames from 0 to 10000000)",
        "[error] Malformed command: exists (expected: exists NAME)",
        "[error] No label on an active object called NoSuchObject_9f3",
        "[error] No button on an active object called NoSuchObject_9f3",
        "[error] Malformed command: pointer sideways 1 2 (expected: pointer down|move|up X Y)",
        "[error] Malformed command: pointer down 1 (expected: pointer down|move|up X Y)",
        "[error] Malformed command: focus sideways (expected: focus on|off)",
        "[error] Malformed command: drag 1 2 (expected: drag ROW0 COL0 ROW1 COL1)",
        "[error] Malformed command: objects now (expected: objects)",
        "[error] Malformed command (open quote): pref set \"open",
        "Splash",
        "Splash",
    };
    // The list serves as filter and as expectation, so a listed line that is missing, repeated or
    // out of order fails, while other output is ignored.
    EXPECT_EQ(Picked(got, expected), expected) << got.out;
    // A line that starts with '[' must be a log line with one of these three levels; regex_match
    // has to match the whole line.
    const std::regex logLine(R"(\[(info|warning|error)\] .*)");
    for (const auto& line : got.lines) {
        if (!line.empty() && line[0] == '[') { EXPECT_TRUE(std::regex_match(line, logLine)) << line; }
    }
}

// The commands of the ads layer and the watch name their expected form too, like the core ones.
TEST_F(HeadlessRunnerTest, EveryMalformedCommandNamesItsExpectedForm) {
    // Each pair holds the line to send and the form its error must name. Most lines have a word
    // too many or too few; "stall -1" has the right shape but a value below the range.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"ads now", "ads"},
        {"adlog now", "adlog"},
        {"events now", "events"},
        {"adevents now", "adevents"},
        {"adcalls now", "adcalls"},
        {"abort now", "abort"},
        {"adsim",
         "adsim pending | adsim init | adsim load FORMAT ok | adsim load FORMAT fail TEXT | adsim FORMAT EVENT"},
        {"color", "color NAME"},
        {"anim", "anim NAME"},
        {"stall -1", "stall S, S real seconds from 0 to 3600"},
        {"revenue now", "revenue"},
    };
    // Script and expectation grow in the same loop, so their order agrees: "color" must give
    // "[error] Malformed command: color (expected: color NAME)".
    std::string script;
    std::vector<std::string> expected;
    for (const auto& [line, usage] : cases) {
        script += line + "\n";
        expected.push_back("[error] Malformed command: " + line + " (expected: " + usage + ")");
    }
    const RunOutcome got = Headless(script + "quit\n");
    EXPECT_EQ(Picked(got, expected), expected) << got.out;
}

TEST_F(HeadlessRunnerTest, GoodCommandsPrintNoErrors) {
    // There is no quit, so the run ends with its input. Deleting a key that was not set here must
    // not count as a malformed command.
    const RunOutcome got = Headless(
        "step\nstep 3\nwait 0.5\npointer down 540 1200\npointer move 560 1200\npointer up 560 1200\n"
        "pause\nresume\nfocus off\nfocus on\nlowmemory\npref save\npref delete nothing_here\n");
    EXPECT_EQ(got.exitCode, 0);
    for (const auto& line : got.lines) {
        // Looks only for the two parser messages, so other log lines, even errors, do not fail
        // this test.
        EXPECT_EQ(line.find("Malformed command"), std::string::npos) << line;
        EXPECT_EQ(line.find("Unknown command"), std::string::npos) << line;
    }
}

// A press that changes the scene just before a drag: the board goes in the drag's first frame.
// The drag stops there, on or off a line, instead of reading the cells it started from.
TEST_F(HeadlessRunnerTest, ADragWhoseBoardGoesStopsCleanly) {
    // From row 1, column 0 to row 0, column 4 is neither straight nor diagonal; the second drag
    // stays in row 0 and is a proper line.
    for (const char* drag : {"drag 1 0 0 4", "drag 0 0 0 4"}) {
        // No step or wait stands between press and drag, since a frame there would let the scene
        // change before the drag begins.
        const RunOutcome got = Headless(std::string("wait 11\npress Size6x6\n") + drag + "\nboard\nquit\n");
        EXPECT_EQ(got.exitCode, 0) << drag << '\n' << got.err;
        // Has an effect only in a build with AddressSanitizer, which reports a bad memory access
        // on standard error.
        EXPECT_EQ(got.err.find("AddressSanitizer"), std::string::npos) << drag << '\n' << got.err;
        EXPECT_EQ(Picked(got, {"[warning] The drag stops: its board is gone"}),
                  (std::vector<std::string>{"[warning] The drag stops: its board is gone"}))
            << drag << '\n'
            << got.out;
    }
}

TEST_F(HeadlessRunnerTest, PreferencesTakeQuotedKeysAndAnyValue) {
    // A string value is the rest of the line: the double space, the '#' and the quotes in it must
    // survive. In a quoted key, \" stands for a quote and '#' starts no comment.
    const RunOutcome got = Headless(
        "pref set \"my key\" string hello  world\n"
        "pref get \"my key\"\n"
        "pref set \"n key\" int -42\n"
        "pref get \"n key\"\n"
        "pref set plain string C#1 a#b \"quoted\"\n"
        "pref get plain\n"
        "pref set \"with \\\"quote\\\" #\" string x\n"
        "pref get \"with \\\"quote\\\" #\"\n"
        "pref get missing\n"
        "pref delete \"my key\"\n"
        "pref get \"my key\"\n"
        "pref set n int 1.5\n"
        "pref set n float 1\n"
        "pref get n\n");
    // The three "(none)" lines are the key that was not set, the deleted key, and n, which both
    // refused commands must leave unset.
    const std::vector<std::string> expected{"hello  world",
                                            "-42",
                                            "C#1 a#b \"quoted\"",
                                            "x",
                                            "(none)",
                                            "(none)",
                                            "[error] Malformed command: pref set n int 1.5 (expected: pref get KEY | "
                                            "pref set KEY int V | pref set KEY string V | pref delete KEY | pref save)",
                                            "[error] Malformed command: pref set n float 1 (expected: pref get KEY | "
                                            "pref set KEY int V | pref set KEY string V | pref delete KEY | pref save)",
                                            "(none)"};
    EXPECT_EQ(Picked(got, expected), expected) << got.out;
}

TEST_F(HeadlessRunnerTest, QuitSavesTheStoreAndLaterLinesAreNotRun) {
    const std::string prefs = (dir / "prefs.sqlite").string();
    // The last line comes after quit; had it run, the next run would print 1 for this key.
    Headless("pref set \"saved key\" int 7\nquit\npref set after int 1\n", {"--prefs", prefs});
    const RunOutcome second = Headless("pref get \"saved key\"\npref get after\n", {"--prefs", prefs});
    // "1" is in the filter only to prove its absence.
    EXPECT_EQ(Picked(second, {"7", "1", "(none)"}), (std::vector<std::string>{"7", "(none)"})) << second.out;
}

TEST_F(HeadlessRunnerTest, TheEndOfInputSavesTheStoreToo) {
    const std::string prefs = (dir / "prefs.sqlite").string();
    // Neither this run nor the next sends quit, so both the new values and the deletion must be
    // saved when the input ends.
    Headless("pref set kept string a value\npref set gone int 3\n", {"--prefs", prefs});
    Headless("pref delete gone\n", {"--prefs", prefs});
    const RunOutcome third = Headless("pref get kept\npref get gone\n", {"--prefs", prefs});
    // "3" is in the filter so that a deletion that was not saved would show.
    EXPECT_EQ(Picked(third, {"a value", "3", "(none)"}), (std::vector<std::string>{"a value", "(none)"})) << third.out;
}

TEST_F(HeadlessRunnerTest, AScriptFileIsReadInsteadOfStandardInput) {
    const fs::path script = dir / "session.txt";
    std::ofstream(script) << "scene\nquit\n";
    // Standard input holds a command that would print an error if it were read, so its absence
    // shows that only the script was used.
    const RunOutcome got = Run({"--headless", "--script", script.string()}, "frobnicate\n");
    EXPECT_EQ(got.exitCode, 0);
    EXPECT_EQ(Picked(got, {"Splash", "[error] Unknown command: frobnicate"}), (std::vector<std::string>{"Splash"}));

    const RunOutcome missing = Run({"--headless", "--script", (dir / "nope.txt").string()});
    EXPECT_NE(missing.exitCode, 0);
    // The message is expected on standard output, like the runner's other log lines, and not on
    // standard error.
    EXPECT_NE(missing.out.find("[error] Cannot read the script " + (dir / "nope.txt").string()), std::string::npos)
        << missing.out;
}

TEST_F(HeadlessRunnerTest, HelpListsEveryOptionAndCommand) {
    const RunOutcome got = Run({"--help"});
    EXPECT_EQ(got.exitCode, 0);
    // Plain substrings, so this shows that the help mentions each word, not how it describes it. A
    // new option or command has to be added here by hand.
    for (const char* word : {"--headless",
                             "--script",
                             "--help",
                             "--version",
                             "--seed",
                             "--prefs",
                             "--assets",
                             "--frame-ms",
                             "--system-language",
                             "--country",
                             "--memory-mb",
                             "--model",
                             "--screen",
                             "--dpi",
                             "--app-version",
                             "step [N]",
                             "wait S",
                             "scene",
                             "exists NAME",
                             "text NAME",
                             "press NAME",
                             "pointer down",
                             "pref get KEY",
                             "pref set KEY int V",
                             "pref set KEY string V",
                             "pref delete KEY",
                             "pref save",
                             "pause",
                             "resume",
                             "focus on",
                             "focus off",
                             "lowmemory",
                             "quit"})
        EXPECT_NE(got.out.find(word), std::string::npos) << word;
}

TEST_F(HeadlessRunnerTest, TheHelpCommandPrintsTheHelpAndItSaysWhichNumberIsTheRow) {
    const std::string help = Run({"--help"}).out;
    EXPECT_NE(help.find("drag ROW0 COL0 ROW1 COL1"), std::string::npos) << help;
    EXPECT_NE(help.find("cellpos ROW COL"), std::string::npos) << help;
    // The line break and its indent are part of the searched text, so rewrapping the help breaks
    // this check even if the words stay the same.
    EXPECT_NE(help.find("its row (the\n                         line of board"), std::string::npos) << help;
    const RunOutcome got = Headless("help\nquit\n");
    // The help must appear as one unbroken block, with no log line in the middle.
    EXPECT_NE(got.out.find(help), std::string::npos) << got.out;
}

// Every listed name is an active object that the text or press command reaches; the puzzle's
// size buttons are among them once the board is up.
TEST_F(HeadlessRunnerTest, ObjectsListsTheNamesOfActiveButtonsAndLabelsOnce) {
    const RunOutcome listed = Headless("wait 11\nobjects\n");
    std::vector<std::string> names;
    // Log lines start with '['; any other line that is not empty is taken for a name.
    for (const auto& line : listed.lines)
        if (!line.empty() && line[0] != '[') names.push_back(line);
    for (const char* size : {"Size6x6", "Size9x9", "Size12x12", "Size15x15"})
        EXPECT_NE(std::find(names.begin(), names.end(), size), names.end()) << size << '\n' << listed.out;
    std::vector<std::string> sorted = names;
    // Sorting puts equal names side by side, which adjacent_find needs. It works on a copy, so
    // `names` keeps the printed order.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "each name once";

    std::string script = "wait 11\n";
    // The second run uses the same seed and wait, so the same objects should be up. The quotes let
    // a name contain spaces.
    for (const auto& name : names) script += "exists \"" + name + "\"\n";
    const RunOutcome checked = Headless(script);
    // Three names must give exactly three "yes" lines; since "no" passes the filter too, one
    // unreachable name spoils the result.
    EXPECT_EQ(Picked(checked, {"yes", "no"}), std::vector<std::string>(names.size(), "yes")) << checked.out;
}

TEST_F(HeadlessRunnerTest, VersionPrintsTheVersion) {
    const RunOutcome got = Run({"--version"});
    EXPECT_EQ(got.exitCode, 0);
#ifdef SOPA_VERSION
    // When the build supplies the version, the output must match it exactly; otherwise only the
    // shape is checked, such as "sopa 1.2.3" and a newline.
    EXPECT_EQ(got.out, std::string("sopa ") + SOPA_VERSION + "\n");
#else
    EXPECT_TRUE(std::regex_match(got.out, std::regex(R"(sopa \d+\.\d+\.\d+\n)"))) << got.out;
#endif
}

TEST_F(HeadlessRunnerTest, BadOptionsAreRefusedWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The cases cover text where a number is due, an unknown option, a zero that lies just outside
    // an open range, and an option that ends the line without its value.
    const Case cases[] = {
        {{"--headless", "--seed", "abc"}, "--seed needs a whole number, not abc"},
        {{"--headless", "--bogus"}, "unknown option --bogus"},
        {{"--headless", "--screen", "10by20"}, "--screen needs WxH, not 10by20"},
        {{"--headless", "--frame-ms", "0"}, "--frame-ms needs a positive number, not 0"},
        {{"--headless", "--time-scale", "fast"}, "--time-scale needs a number above 0 and up to 100, not fast"},
        {{"--headless", "--time-scale", "0"}, "--time-scale needs a number above 0 and up to 100, not 0"},
        {{"--headless", "--dpi"}, "--dpi needs a value"},
    };
    for (const Case& c : cases) {
        // The scene command would print Splash if a session started in spite of the bad option.
        const RunOutcome got = Run(c.args, "scene\n");
        EXPECT_EQ(got.exitCode, 2) << c.message;
        EXPECT_NE(got.err.find(c.message), std::string::npos) << got.err;
        EXPECT_EQ(got.out.find("Splash"), std::string::npos) << "no session runs";
    }
}

TEST_F(HeadlessRunnerTest, DeviceOptionsAreAccepted) {
    // Checks only that the options are accepted and the session reaches its first scene, not what
    // each of them changes.
    const RunOutcome got =
        Headless("scene\n", {"--system-language", "Spanish", "--country", "MX", "--memory-mb", "1024", "--model",
                             "Tablet X", "--screen", "720x1600", "--dpi", "320", "--app-version", "9.9.9", "--frame-ms",
                             "20", "--assets", SOPA_SOURCE_ASSETS_DIR});
    EXPECT_EQ(got.exitCode, 0) << got.err;
    EXPECT_EQ(Picked(got, {"Splash"}), (std::vector<std::string>{"Splash"}));
}

}  // namespace
