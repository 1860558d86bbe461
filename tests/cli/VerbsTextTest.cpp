// kurvex-cli vni and message, run as a user would run them.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Standard output of one run and its exit code; status stays -1 when popen fails or the child does
// not exit normally, for example when a signal kills it.
struct CliRun {
    std::string out;
    int status = -1;
};

// Quotes one argument for the shell that popen starts (single quotes, with
// embedded single quotes closed and escaped).
std::string Quote(const std::string& arg)
{
    std::string quoted = "'";
    // Example: it's becomes 'it'\''s', which closes the quote, adds an escaped quote and opens a
    // new one.
    for (char c : arg) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

CliRun RunCli(const std::vector<std::string>& args)
{
    std::string command = Quote(KURVEX_CLI_PATH);
    for (const std::string& arg : args)
        command += ' ' + Quote(arg);
    // Discards standard error so that out holds only standard output.
    command += " 2>/dev/null";
    CliRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    // Reads in 4096-byte chunks until fread returns 0, so output longer than the buffer is kept
    // whole.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    // pclose gives a wait status rather than the exit code; WEXITSTATUS extracts the code only
    // after a normal exit.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace

TEST(CliVni, PrintsTheConvertedText)
{
    // Digits typed after letters become marks, as d9e61n gives đến, while standalone numbers such
    // as 255 and -5 stay as they are.
    const struct { const char* typed; const char* shown; } cases[] = {
        {"d9u7o75c", "được\n"},
        {"Kho6ng the63 - 255", "Không thể - 255\n"},
        {"x1 a16", "x1 á6\n"},
        {"-5 d9e61n 5", "-5 đến 5\n"},  // a value may begin with a minus
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli({"vni", c.typed});
        EXPECT_EQ(run.status, 0) << c.typed;
        EXPECT_EQ(run.out, c.shown);
    }
    // A missing argument gives status 2, unlike the 1 for a code that is refused.
    EXPECT_EQ(RunCli({"vni"}).status, 2);
}

TEST(CliMessage, PrintsTheComposedMessageOneLinePerLine)
{
    CliRun run = RunCli({"message", "11"});
    EXPECT_EQ(run.status, 0);
    // The message line is followed by a blank line and then a second part, which is empty here;
    // for code 24 the first part is empty instead.
    EXPECT_EQ(run.out, "Lỗi 11: Giới hạn cận hàm số không hợp lệ\n\n\n");

    run = RunCli({"message", "24"});
    EXPECT_EQ(run.out, "Lỗi 24: \n\nKhông tìm thấy file hướng dẫn sử dụng trong thư mục cài đặt\n");

    // With --header, message 29 adds version lines: 3.6 as the supported version and 3.7 taken
    // from the header text.
    run = RunCli({"message", "--header", "Kurvex 2011's Document - 3.7", "29"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("\n\nPhiên bản Kurvex: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nPhiên bản tài liệu được hỗ trợ đến: 3.6\n"), std::string::npos);
    EXPECT_NE(run.out.find("\nPhiên bản tài liệu đang mở: 3.7\n"), std::string::npos);

    EXPECT_EQ(RunCli({"message", "200"}).out, "Lỗi 200: \n\n\n");
}

TEST(CliMessage, RefusesACodeThatIsNotAByte)
{
    // Only whole numbers from 0 to 255 are accepted: letters, 256, a negative, a fraction and the
    // empty string all give status 1 and no output.
    for (const char* code : {"abc", "256", "-1", "2.5", ""}) {
        const CliRun run = RunCli({"message", code});
        EXPECT_EQ(run.status, 1) << code;
        EXPECT_EQ(run.out, "") << code;
    }
    EXPECT_EQ(RunCli({"message"}).status, 2);
    EXPECT_EQ(RunCli({"message", "1", "2"}).status, 2);
}
