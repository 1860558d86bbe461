// kurvex-cli analyze: the shared frame of the analysis sub-verbs.

#include "tests/cli/CliRun.h"

#include <gtest/gtest.h>

using kurvex::test::RunCli;

// A bare analyze and an unknown sub-verb both exit with the usage status 2, while --help exits 0
// and lists the sub-verbs.
TEST(CliAnalyze, SubverbsAreFoundByName)
{
    const auto help = RunCli({"analyze", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Sub-verbs:"), std::string::npos);
    EXPECT_EQ(RunCli({"analyze"}).status, 2);
    const auto unknown = RunCli({"analyze", "nothing", "x"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown analysis"), std::string::npos);
}
