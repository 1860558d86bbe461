#pragma once
// Runs kurvex-cli with an argument list (no shell) and collects what it wrote.

#include <string>
#include <vector>

namespace kurvex::test {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

/// Runs the built kurvex-cli with these arguments.
CliResult RunCli(const std::vector<std::string>& args);

/// One run of the tool and what it must print and return.
struct CliCase {
    std::vector<std::string> args;
    int status;
    std::string out;
};

/// Runs each case and checks its exit status and standard output.
void RunCases(const std::vector<CliCase>& cases);

} // namespace kurvex::test
