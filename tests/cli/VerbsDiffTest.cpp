// kurvex-cli diff and exact, run as a user would run them.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// Holds the result of one run; status stays -1 if the pipe could not be opened or the process did
// not exit normally.
struct CliRun {
    int status = -1;
    std::string out;
};

// Runs kurvex-cli with the arguments, each quoted for the shell; standard
// error is discarded.
CliRun RunCli(const std::vector<std::string>& args)
{
    // Builds one shell command in which every argument sits in single quotes; an embedded quote
    // becomes '\'' (close the quote, add an escaped quote, reopen it), so spaces, carets and a
    // leading minus reach the tool as a single argument.
    std::string command = "'" KURVEX_CLI_PATH "'";
    for (const std::string& arg : args) {
        std::string quoted = "'";
        for (char ch : arg)
            quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
        command += ' ' + quoted + "'";
    }
    command += " 2>/dev/null";
    CliRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    std::size_t n = 0;
    // fread is called until it returns 0, which gathers the whole output in 4096-byte chunks;
    // pclose then waits for the process and returns its wait status.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace

TEST(CliDiff, Derivatives)
{
    EXPECT_EQ(RunCli({"diff", "x^3-2x"}).out, "3*x^2-2\n");
    EXPECT_EQ(RunCli({"diff", "--times", "2", "x^3"}).out, "6*x\n");
    EXPECT_EQ(RunCli({"diff", "--times", "0", "sin(x)"}).out, "sin(x)\n");
    EXPECT_EQ(RunCli({"diff", "--param", "a=2", "a*x^2"}).out, "4*x\n");
    // The simplified text, as a textbook writes it.
    EXPECT_EQ(RunCli({"diff", "(2x+1)/(x-1)"}).out, "-3/(x-1)^2\n");
    EXPECT_EQ(RunCli({"diff", "--times", "2", "x*e^(-x)"}).out, "(x-2)*e^(-x)\n");
    // The "--" ends option parsing, so "-x^2" is read as the formula and not as an option; the
    // status is checked too, because an empty output alone would not show a refusal.
    const CliRun minus = RunCli({"diff", "--", "-x^2"});
    EXPECT_EQ(minus.status, 0);
    EXPECT_EQ(minus.out, "-2*x\n");
}

TEST(CliDiff, Refusals)
{
    // Each of these is a formula or an option value the tool refuses with status 1 and no output;
    // a bare diff and the unknown --order option are usage errors with status 2.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"diff", "sinx"}, {"diff", "x+"}, {"diff", "y^2"},
             {"diff", "--times", "300", "x"}, {"diff", "--times", "two", "x"},
             {"diff", "--times", "14", "tan(x)^x"}, {"diff", "--param", "a", "x"}}) {
        const CliRun run = RunCli(args);
        // args.back() names the case in a failure message.
        EXPECT_EQ(run.status, 1) << args.back();
        EXPECT_EQ(run.out, "") << args.back();
    }
    EXPECT_EQ(RunCli({"diff"}).status, 2);
    EXPECT_EQ(RunCli({"diff", "--order", "2", "x"}).status, 2);
}

TEST(CliExact, Values)
{
    const struct {
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        {{"exact", "3.14159265358979"}, "pi\n"},
        {{"exact", "--", "-1.5707963267949"}, "-pi/2\n"},
        {{"exact", " .707106781186548"}, "([2]2)/2\n"},
        {{"exact", "--off", "3.14159265358979"}, "3.141593\n"},
        {{"exact", "--off", "--digits", "2", "3.14159265358979"}, "3.14\n"},
        {{"exact", "--digits", "0", "--off", "2.5"}, "2\n"},
        {{"exact", "--level", "1", "0.0270270270270270"}, "0.027027\n"},
        {{"exact", "--level", "3", "0.0270270270270270"}, "1/37\n"},
        {{"exact", "Error"}, "#\n"},
        {{"exact", "inf"}, "inf\n"},
        {{"exact", "-0"}, "0\n"},
    };
    // Every case must exit 0 with exactly this text. For example, --off with --digits 0 prints 2.5
    // as 2, and 0.027027... stays a decimal at --level 1 but becomes 1/37 at --level 3.
    for (const auto& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.status, 0) << c.args.back();
        EXPECT_EQ(run.out, c.out) << c.args.back();
    }
    // Level 4 and a negative digit count are refused values (1), and a missing number is a usage
    // error (2).
    EXPECT_EQ(RunCli({"exact", "--level", "4", "1"}).status, 1);
    EXPECT_EQ(RunCli({"exact", "--digits", "-1", "1"}).status, 1);
    EXPECT_EQ(RunCli({"exact"}).status, 2);
}
