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

} // namespace kurvex::test
