// kurvex-cli analyze integral and area: the integral window's and the area
// and volume window's lines. Every run reads a settings file of the test's
// own, so that no Settings.ini of the machine changes the results.

#include "tests/cli/CliRun.h"

#include "document/settings/Settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using kurvex::test::CliCase;
using kurvex::test::RunCli;

namespace {

class CliIntegrals : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString path = m_dir.filePath(QStringLiteral("defaults.ini"));
        ASSERT_TRUE(kurvex::SaveSetting(kurvex::Settings{}, path));
        m_settings = path.toStdString();
    }

    std::vector<std::string> Args(const std::string& subverb, std::vector<std::string> rest)
    {
        std::vector<std::string> args{"analyze", subverb, "--settings", m_settings};
        args.insert(args.end(), rest.begin(), rest.end());
        return args;
    }

    QTemporaryDir m_dir;
    std::string m_settings;
};

const std::string Parts(const std::string& positive, const std::string& negative, const std::string& total,
                        const std::string& integral)
{
    return "Diện tích miền trên trục hoành: ∫+ = " + positive + "\nDiện tích miền dưới trục hoành: ∫- = " +
           negative + "\nTổng tích phân cả 2 miền: ∑∫ = " + total + "\nTích phân: ∫f(x) = " + integral + "\n";
}

} // namespace

TEST_F(CliIntegrals, Integral)
{
    kurvex::test::RunCases({
        {Args("integral", {"--from", "0", "--to", "1", "x^2"}), 0, Parts("1/3", "0", "1/3", "1/3")},
        {Args("integral", {"--from", "-1", "--to", "1", "x"}), 0, Parts("1/2", "1/2", "1", "0")},
        {Args("integral", {"--from", "0", "--to", "2pi", "sin(x)"}), 0, Parts("2", "2", "4", "0")},
        {Args("integral", {"--from", "0", "--to", "1", "--round", "3", "--no-exact", "x^2"}), 0,
         Parts("0.333", "0", "0.333", "0.333")},
        // The faults: no number for a divergent integral or a function
        // undefined on part of the interval; every digit of the others right.
        {Args("integral", {"--from", "-1", "--to", "2", "1/x"}), 0,
         "Tích phân suy rộng phân kỳ: hàm số không bị chặn tại x = 0\n"},
        {Args("integral", {"--from", "-1", "--to", "1", "1/x^2"}), 0,
         "Tích phân suy rộng phân kỳ: hàm số không bị chặn tại x = 0\n"},
        {Args("integral", {"--from", "0", "--to", "2", "tan(x)"}), 0,
         "Tích phân suy rộng phân kỳ: hàm số không bị chặn tại x = pi/2\n"},
        {Args("integral", {"--from", "-3", "--to", "3", "sqrt(4-x^2)"}), 0,
         "Hàm số không xác định trên một phần của đoạn [-3; 3]\n"},
        {Args("integral", {"--from", "0", "--to", "1", "1/sqrt(x)"}), 0,
         Parts("2", "0", "2", "2") + "(Tích phân suy rộng hội tụ)\n"},
        {Args("integral", {"--from", "0", "--to", "2", "(x^2-1)/(x-1)"}), 0, Parts("4", "0", "4", "4")},
        {Args("integral", {"--from", "0", "--to", "pi", "sin(x)/x"}), 0,
         Parts("1.851937", "0", "1.851937", "1.851937")},
        {Args("integral", {"--from", "0", "--to", "1", "--param", "a=3", "a*x^2"}), 0, Parts("1", "0", "1", "1")},
        // Bad input: message 11 for equal or reversed bounds, 5 for a formula
        // or a bound that is not a constant.
        {Args("integral", {"--from", "1", "--to", "1", "x"}), 1, ""},
        {Args("integral", {"--from", "2", "--to", "1", "x"}), 1, ""},
        {Args("integral", {"--from", "0", "--to", "x", "x"}), 1, ""},
        {Args("integral", {"--from", "0", "--to", "1", "x+"}), 1, ""},
        {Args("integral", {"x", "x"}), 2, ""},
    });
    const auto reversed = RunCli(Args("integral", {"--from", "1", "--to", "1", "x"}));
    EXPECT_NE(reversed.err.find("11"), std::string::npos) << reversed.err;
    const auto invalid = RunCli(Args("integral", {"--from", "0", "--to", "1", "x+"}));
    EXPECT_NE(invalid.err.find("5"), std::string::npos) << invalid.err;
}

TEST_F(CliIntegrals, AreaAndVolume)
{
    kurvex::test::RunCases({
        // The range between the intersections when none is given.
        {Args("area", {"x^2", "x"}), 0,
         "Dien tich mien phang: y=x^2_y=x\nHàm dưới dấu tích phân: abs(x^2-x)\nCận đầu: 0\nCận cuối: 1\n"
         "S = 1/6 (dvdt)\n"},
        {Args("area", {"--solid", "--from", "0", "--to", "1", "x"}), 0,
         "The tich khoi tron xoay: y=x_y=0\nHàm dưới dấu tích phân: abs((x)^2-(0)^2)\nCận đầu: 0\nCận cuối: 1\n"
         "V = 1/3*pi (dvtt)\n"},
        // Curves on opposite sides of the axis: the cone, π/3.
        {Args("area", {"--solid", "--from", "0", "--to", "1", "x", "-x"}), 0,
         "The tich khoi tron xoay: y=x_y=-x\nHàm dưới dấu tích phân: max((x)^2,(-x)^2)\nCận đầu: 0\n"
         "Cận cuối: 1\nV = 1/3*pi (dvtt)\n"},
        // About Oy: x = y^2 and x = y + 2 meet at y = -1 and y = 2.
        {Args("area", {"--axis", "y", "y^2", "y+2"}), 0,
         "Dien tich mien phang: x=y^2_x=y+2\nHàm dưới dấu tích phân: abs(x^2-(x+2))\nCận đầu: -1\nCận cuối: 2\n"
         "S = 9/2 (dvdt)\n"},
        {Args("area", {"--axis", "y", "--solid", "--from", "0", "--to", "4", "sqrt(y)"}), 0,
         "The tich khoi tron xoay: x=sqrt(y)_x=0\nHàm dưới dấu tích phân: abs((sqrt(x))^2-(0)^2)\nCận đầu: 0\n"
         "Cận cuối: 4\nV = 8*pi (dvtt)\n"},
        // A solid of infinite volume.
        {Args("area", {"--solid", "--from", "0", "--to", "1", "1/sqrt(x)"}), 0,
         "The tich khoi tron xoay: y=1/sqrt(x)_y=0\nHàm dưới dấu tích phân: abs((1/sqrt(x))^2-(0)^2)\n"
         "Cận đầu: 0\nCận cuối: 1\nV = +∞ (dvtt)\nTích phân suy rộng phân kỳ: hàm số không bị chặn tại x = 0\n"},
        // No two intersections: message 8 on standard error and the range −5 to 5.
        {Args("area", {"x^2"}), 0,
         "Dien tich mien phang: y=x^2_y=0\nHàm dưới dấu tích phân: abs(x^2-0)\nCận đầu: -5\nCận cuối: 5\n"
         "S = 250/3 (dvdt)\n"},
        // Bad input.
        {Args("area", {"x", "x"}), 1, ""},              // message 6: the same curve twice
        {Args("area", {"--axis", "y", "x^2"}), 1, ""},  // message 5: x in a curve of y
        {Args("area", {"--axis", "z", "x"}), 2, ""},
        {Args("area", {"--from", "0", "x"}), 2, ""},
        {Args("area", {"--from", "1", "--to", "0", "x"}), 1, ""},  // message 11
    });
    const auto none = RunCli(Args("area", {"x^2"}));
    EXPECT_NE(none.err.find("8"), std::string::npos) << none.err;
    const auto same = RunCli(Args("area", {"x", "x"}));
    EXPECT_NE(same.err.find("6"), std::string::npos) << same.err;
}
