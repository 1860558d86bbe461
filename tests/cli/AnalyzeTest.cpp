// kurvex-cli analyze: the sub-verbs print the windows' result lines; the
// shared options shape them. Every run reads a settings file of the test's
// own, so that no Settings.ini of the machine changes the results.

#include "tests/cli/CliRun.h"

#include "document/settings/Settings.h"

#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

using kurvex::test::CliCase;
using kurvex::test::RunCli;

namespace {

const std::string Inf = "\xE2\x88\x9E";

class CliAnalyze : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_defaults = Write("defaults.ini", kurvex::Settings{});
    }

    std::string Write(const char* name, const kurvex::Settings& settings)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(kurvex::SaveSetting(settings, path));
        return path.toStdString();
    }

    // analyze SUBVERB --settings FILE, then the rest.
    std::vector<std::string> Args(const std::string& subverb, std::vector<std::string> rest,
                                  const std::string& settings = {})
    {
        std::vector<std::string> args{"analyze", subverb, "--settings", settings.empty() ? m_defaults : settings};
        args.insert(args.end(), rest.begin(), rest.end());
        return args;
    }

    void Run(const std::vector<CliCase>& cases) { kurvex::test::RunCases(cases); }

    QTemporaryDir m_dir;
    std::string m_defaults;
};

} // namespace

TEST_F(CliAnalyze, SubverbsAreFoundByName)
{
    const auto help = RunCli({"analyze", "--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* name : {"roots", "intersections", "fixed", "values", "derivative"})
        EXPECT_NE(help.out.find(std::string("  ") + name + " "), std::string::npos) << name;
    EXPECT_EQ(RunCli({"analyze"}).status, 2);
    const auto unknown = RunCli({"analyze", "nothing", "x"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown analysis"), std::string::npos);
}

TEST_F(CliAnalyze, Roots)
{
    Run({
        // The wide interval of the settings by default.
        {Args("roots", {"x^2-1"}), 0, "Nghiệm Ox (2)\nx = -1\nx = 1\nGiao điểm Oy (1)\ny = -1\n"},
        {Args("roots", {"--from", "-10", "--to", "10", "sin(x)/x"}), 0,
         "Nghiệm Ox (6)\nx = -3*pi\nx = -2*pi\nx = -pi\nx = pi\nx = 2*pi\nx = 3*pi\nGiao điểm Oy (0)\n"},
        {Args("roots", {"--kind", "x=f(y)", "y^2-4"}), 0, "Nghiệm Oy (2)\ny = -2\ny = 2\nGiao điểm Ox (1)\nx = -4\n"},
        {Args("roots", {"--from", "0", "--to", "1,5", "--round", "2", "--no-exact", "x^2-2"}), 0,
         "Nghiệm Ox (1)\nx = 1.41\nGiao điểm Oy (1)\ny = -2\n"},
        {Args("roots", {"--from", "-pi", "--to", "pi", "sqrt(-1-x^2)"}), 0, "Nghiệm Ox (0)\nGiao điểm Oy (0)\n"},
        {Args("roots", {"--param", "a=4", "x^2-a"}), 0, "Nghiệm Ox (2)\nx = -2\nx = 2\nGiao điểm Oy (1)\ny = -4\n"},
        {Args("roots", {"--kind", "Thamso", "x"}), 2, ""},
        {Args("roots", {"--round", "7", "x"}), 2, ""},
    });
    // 163 roots of sin(x) over ±255, every one printed.
    const auto sine = RunCli(Args("roots", {"sin(x)"}));
    EXPECT_EQ(sine.status, 0);
    EXPECT_EQ(sine.out.rfind("Nghiệm Ox (163)\nx = -81*pi\n", 0), 0u);
    EXPECT_EQ(std::count(sine.out.begin(), sine.out.end(), '\n'), 1 + 163 + 2);
}

TEST_F(CliAnalyze, RefusedInputGivesTheWindowsMessage)
{
    const auto bad = RunCli(Args("roots", {"x^"}));
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "kurvex-cli: Lỗi 5: Nhập sai công thức hoặc kiểu dữ liệu Công thức hàm số hoặc kiểu dữ "
                       "liệu bạn vừa nhập vào không phù hợp Vui lòng kiểm tra và nhập lại !\n");
    const auto reversed = RunCli(Args("roots", {"--from", "5", "--to", "1", "x"}));
    EXPECT_EQ(reversed.status, 1);
    EXPECT_EQ(reversed.err, "kurvex-cli: Lỗi 11: Giới hạn cận hàm số không hợp lệ\n");
    for (const char* bound : {"abc", "++", "x"}) {
        const auto r = RunCli(Args("roots", {"--from", bound, "x"}));
        EXPECT_EQ(r.status, 1) << bound;
        EXPECT_EQ(r.err.rfind("kurvex-cli: Lỗi 5:", 0), 0u) << bound;
    }
    EXPECT_EQ(RunCli({"analyze", "roots", "--settings", "/nonexistent/Settings.ini", "x"}).status, 1);
}

TEST_F(CliAnalyze, TheSettingsShapeTheResult)
{
    kurvex::Settings s;
    s.roundingDigits = 3;
    s.restoreExactValues = false;
    s.negativeInfinity = -20;
    s.positiveInfinity = 20;
    const std::string file = Write("custom.ini", s);
    // sin(x) on [-20, 20]: kπ for |k| ≤ 6.
    const auto r = RunCli(Args("roots", {"sin(x)"}, file));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Nghiệm Ox (13)\nx = -18.85\nx = -15.708\n", 0), 0u) << r.out;
    // --round goes before the setting.
    Run({{Args("roots", {"--round", "1", "--from", "0", "--to", "4", "sin(x)"}, file), 0,
          "Nghiệm Ox (2)\nx = 0\nx = 3.1\nGiao điểm Oy (1)\ny = 0\n"}});
}

TEST_F(CliAnalyze, IntersectionsAndFixedPoints)
{
    Run({
        {Args("intersections", {"--kind2", "x=f(y)", "x", "y^2"}), 0, "Số giao điểm (2)\nx = 0 ; y = 0\nx = 1 ; y = 1\n"},
        {Args("intersections", {"--kind", "x=f(y)", "--kind2", "x=f(y)", "y^2", "y+2"}), 0,
         "Số giao điểm (2)\nx = 1 ; y = -1\nx = 4 ; y = 2\n"},
        {Args("intersections", {"1/x", "-x"}), 0, "Số giao điểm (0)\n"},
        {Args("intersections", {"x", "y"}), 1, ""},
        {Args("fixed", {"--param", "m=1", "m*x+1"}), 0, "Số điểm cố định (1)\n( 0 ; 1 )\n"},
        {Args("fixed", {"--param", "m=1", "m*x^2+(1-m)*x"}), 0, "Số điểm cố định (2)\n( 0 ; 0 )\n( 1 ; 1 )\n"},
        {Args("fixed", {"--kind", "x=f(y)", "--param", "m=1", "m*y+1"}), 0, "Số điểm cố định (1)\n( 1 ; 0 )\n"},
        {Args("fixed", {"--param", "m=1", "--from", "-255", "--to", "255", "m*x+1"}), 0,
         "Số điểm cố định (1)\n( 0 ; 1 )\nLưới điểm chỉ xét đến x = 72.65\n"},
        {Args("fixed", {"--param", "m=1", "--from", "1", "--to", "-1", "m*x+1"}), 1, ""},
    });
}

TEST_F(CliAnalyze, ValuesAndDerivatives)
{
    Run({
        {Args("values", {"--x", "3", "x^2"}), 0,
         "Giá trị biến x0=3\nGiá trị hàm số y=f(x0)=9\nGiá trị đạo hàm y'=f'(x0)=6\n"
         "Giới hạn lim f(x)=9 (x-›x0)\nGiới hạn 1 bên lim f(x)=9 (x-›x0+)\nGiới hạn 1 bên lim f(x)=9 (x-›x0-)\n"},
        {Args("values", {"--x", "0", "1/x"}), 0,
         "Giá trị biến x0=0\nGiá trị hàm số y=f(x0)=#\nGiá trị đạo hàm y'=f'(x0)=#\n"
         "Giới hạn lim f(x)=" + Inf + " (x-›x0)\nGiới hạn 1 bên lim f(x)=+" + Inf +
             " (x-›x0+)\nGiới hạn 1 bên lim f(x)=-" + Inf + " (x-›x0-)\n"},
        {Args("values", {"--x", "++", "1/x"}), 0,
         "Giá trị biến x0=++\nGiá trị hàm số y=f(x0)=#\nGiá trị đạo hàm y'=f'(x0)=#\n"
         "Giới hạn lim f(x)=0 (x-›x0)\nGiới hạn 1 bên lim f(x)=0 (x-›x0+)\nGiới hạn 1 bên lim f(x)=0 (x-›x0-)\n"},
        {Args("values", {"--x", "0", "abs(x)"}), 0,
         "Giá trị biến x0=0\nGiá trị hàm số y=f(x0)=0\nGiá trị đạo hàm y'=f'(x0)=#\n"
         "Giới hạn lim f(x)=0 (x-›x0)\nGiới hạn 1 bên lim f(x)=0 (x-›x0+)\nGiới hạn 1 bên lim f(x)=0 (x-›x0-)\n"},
        {Args("values", {"--x", "pi/3", "--kind", "Thamso", "cos(t)", "sin(t)"}), 0,
         "Giá trị biến t0=pi/3\nGiá trị tọa độ x x0=1/2\nGiá trị tọa độ y y0=([2]3)/2\n"},
        {Args("values", {"--x", "abc", "x"}), 1, ""},
        {Args("values", {"x"}), 2, ""},
        {Args("derivative", {"--times", "3", "x^3"}), 0, "f'(x)=3*x^2\nf''(x)=6*x\nf^(3)(x)=6\n"},
        {Args("derivative", {"--kind", "x=f(y)", "exp(y)"}), 0, "f'(y)=exp(y)\nf''(y)=exp(y)\nf^(3)(y)=exp(y)\n"},
        {Args("derivative", {"--times", "40", "exp(x)*sin(x)"}), 0,
         "f'(x)=exp(x)*(sin(x)+cos(x))\nf''(x)=2*cos(x)*exp(x)\nf^(40)(x)=1048576*sin(x)*exp(x)\n"},
        {Args("derivative", {"--times", "0", "x"}), 1, ""},
        {Args("derivative", {"--times", "300", "x"}), 1, ""},
        {Args("derivative", {"--times", "two", "x"}), 1, ""},
    });
    const auto order = RunCli(Args("derivative", {"--times", "256", "x"}));
    EXPECT_EQ(order.err.rfind("kurvex-cli: Lỗi 13:", 0), 0u);
    // A derivative past the size bound: the orders found, then the message.
    const auto big = RunCli(Args("derivative", {"--times", "255", "tan(x)"}));
    EXPECT_EQ(big.status, 1);
    EXPECT_EQ(big.out.rfind("f'(x)=1/cos(x)^2\n", 0), 0u);
    EXPECT_NE(big.err.find("Đạo hàm quá phức tạp (dài hơn 20000 kí tự hoặc hệ số quá lớn) từ cấp "), std::string::npos);
}
