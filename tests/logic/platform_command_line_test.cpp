// The command line as the game reads it: what it answers, what it refuses, and --mute.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "state/platform.h"

namespace {

TEST(CommandLine, AnswersRefusesOrLetsTheGameStart)
{
    struct Case {
        std::vector<std::string> arguments;
        int status;           // -1: the game starts
        const char* out;      // a line standard output must hold, or "" for nothing at all
        const char* err;      // the same for standard error
        bool muted;
    };
    const Case cases[] = {
        {{}, -1, "", "", false},
        {{"--mute"}, -1, "", "", true},
        {{"--help"}, 0, "Usage: velmora [--mute]", "", false},
        {{"-h"}, 0, "Usage: velmora [--mute]", "", false},
        {{"--version"}, 0, "Velmora ", "", false},
        {{"--mute", "--help"}, 0, "  --mute     start with the sound off (M turns it on)", "", false},
        {{"--version", "--help"}, 0, "Velmora ", "", false},
        {{"--bogus"}, 2, "", "velmora: unknown option '--bogus'", false},
        {{"--help", "--bogus"}, 2, "", "Try 'velmora --help' for the options.", false},
        {{"--mute", "-x"}, 2, "", "velmora: unknown option '-x'", false},
        {{"level.obj"}, 2, "", "velmora: unexpected argument 'level.obj' (the game takes no file)", false},
        {{"--Mute"}, 2, "", "velmora: unknown option '--Mute'", false},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.arguments)
            line += " " + a;
        SCOPED_TRACE("velmora" + line);
        // Each case first sets startMuted to the opposite of what it expects, so a pass proves
        // handleCommandLine set the flag rather than leaving an earlier value in place.
        startMuted = !c.muted;
        std::ostringstream out;
        std::ostringstream err;
        const std::optional<int> status = handleCommandLine(c.arguments, out, err);
        // handleCommandLine gives an empty optional when the game should go on to start, and
        // value_or(-1) folds that into the table's -1. Any number means it answered or refused,
        // and that number is the exit status: 0 for help or version, 2 for a refused argument.
        EXPECT_EQ(status.value_or(-1), c.status);
        const auto holdsLine = [](const std::string& text, const std::string& wanted) {
            // Prefixing both texts with a newline means the wanted words must begin the output or
            // follow a newline. Words found in the middle of a line do not count, though the line
            // may go on past them.
            return ("\n" + text).find("\n" + wanted) != std::string::npos;
        };
        // An empty expectation is checked as a wholly empty stream, not skipped. So an answer that
        // writes to the wrong stream also fails.
        if (c.out[0] == '\0') {
            EXPECT_EQ(out.str(), "");
        } else {
            EXPECT_TRUE(holdsLine(out.str(), c.out)) << out.str();
        }
        if (c.err[0] == '\0') {
            EXPECT_EQ(err.str(), "");
        } else {
            EXPECT_TRUE(holdsLine(err.str(), c.err)) << err.str();
        }
        // The mute flag is checked only for lines that let the game start. For answered or refused
        // lines it is left as the case set it.
        if (c.status == -1) {
            EXPECT_EQ(startMuted, c.muted);
        }
    }
    // This puts the global back, so tests that run after this one start with the sound on.
    startMuted = false;
}

TEST(CommandLine, VersionIsOneLineWithTheProjectsVersion)
{
    std::ostringstream out;
    std::ostringstream err;
    // ASSERT ends the test here, so the text checks below never run against a refused or missing
    // answer.
    ASSERT_EQ(handleCommandLine({"--version"}, out, err), 0);
    EXPECT_EQ(out.str(), "Velmora " + gameVersion() + "\n");
    // Three dotted numbers, as CMake's project(VERSION) gives them.
    int major = -1, minor = -1, patch = -1;
    char rest = 0;
    // sscanf returns 3 only for exactly three dotted numbers with nothing after them. For example,
    // "1.2.3" gives 3, "1.2.3-rc" reads '-' into rest and gives 4, and "1.2" gives 2.
    EXPECT_EQ(std::sscanf(gameVersion().c_str(), "%d.%d.%d%c", &major, &minor, &patch, &rest), 3) << gameVersion();
}

TEST(CommandLine, HelpSaysWhereTheDataIsAndWhereTheKeysAre)
{
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(handleCommandLine({"--help"}, out, err), 0);
    const std::string help = out.str();
    // Each fragment may appear anywhere in the help text; only its presence is checked.
    for (const char* part : {"Shader and Persistence", "H in the game", "--version", "--mute", "F12"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

} // namespace
