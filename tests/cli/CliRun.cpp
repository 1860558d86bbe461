/*
 * Runs the built kurvex-cli in a forked child with execv and no shell, sending its standard output
 * and standard error to two temporary files. The parent waits for the child, reads both files back
 * into a CliResult and then deletes them. RunCases runs RunCli over a table of cases. It checks
 * each exit status and each standard output with non-fatal expectations, so one failing case does
 * not stop the rest.
 */
#include "tests/cli/CliRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kurvex::test {

namespace {
std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

CliResult RunCli(const std::vector<std::string>& args)
{
    // mkstemp rewrites the trailing XXXXXX in place, so these must be writable arrays and not
    // string literals.
    char outPath[] = "/tmp/kurvex-cli-outXXXXXX";
    char errPath[] = "/tmp/kurvex-cli-errXXXXXX";
    const int outFd = mkstemp(outPath);
    const int errFd = mkstemp(errPath);
    CliResult result;
    const pid_t pid = fork();
    if (pid == 0) {
        // The child points descriptors 1 and 2 at the temporary files before exec, so everything
        // the tool prints lands in them.
        dup2(outFd, 1);
        dup2(errFd, 2);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(KURVEX_CLI_PATH));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(KURVEX_CLI_PATH, argv.data());
        // This runs only if execv fails; _exit leaves the test process's atexit handlers and stdio
        // buffers alone in the child.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The parent closes its copies only after the child has ended, then reads the files again by
    // path.
    close(outFd);
    close(errFd);
    // A run ended by a signal becomes -1, so it cannot match an expected 0, 1 or 2.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = Slurp(outPath);
    result.err = Slurp(errPath);
    std::remove(outPath);
    std::remove(errPath);
    return result;
}

void RunCases(const std::vector<CliCase>& cases)
{
    for (const CliCase& c : cases) {
        const auto r = RunCli(c.args);
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        // A wrong status reports the joined arguments together with the captured standard error.
        EXPECT_EQ(r.status, c.status) << joined << r.err;
        EXPECT_EQ(r.out, c.out) << joined;
    }
}

} // namespace kurvex::test
