#include "engine/formula/FastTrig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using namespace kurvex;

namespace {

// Distance in units of the last place between two doubles of the same sign.
double UlpDistance(double a, double b)
{
    if (a == b)
        return 0;
    const double ulp = std::nextafter(std::fabs(b), INFINITY) - std::fabs(b);
    return std::fabs(a - b) / ulp;
}

std::vector<double> Arguments()
{
    std::vector<double> xs;
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> small(-10, 10);
    std::uniform_real_distribution<double> large(-1e6, 1e6);
    for (int i = 0; i < 100000; ++i)
        xs.push_back(small(random));
    for (int i = 0; i < 20000; ++i)
        xs.push_back(large(random));
    // Next to multiples of pi/2, where the reduction loses digits if it is careless.
    for (int k = -2000; k <= 2000; ++k) {
        const double m = k * 1.5707963267948966;
        xs.push_back(m);
        xs.push_back(std::nextafter(m, INFINITY));
        xs.push_back(std::nextafter(m, -INFINITY));
    }
    for (double v : {0.0, -0.0, 1e-300, -1e-10, 3.14159265358979, 1048575.9, 1048576.0, 2e6, 1e300})
        xs.push_back(v);
    return xs;
}

} // namespace

TEST(FastTrig, WithinAnUlpOfTheExactValue)
{
    // std::sin and std::cos of glibc are correctly rounded in practice, so one
    // ulp from them bounds our error by 1.5 ulp of the exact value.
    double worstSin = 0;
    double worstCos = 0;
    for (double x : Arguments()) {
        worstSin = std::max(worstSin, UlpDistance(trig::Sin(x), std::sin(x)));
        worstCos = std::max(worstCos, UlpDistance(trig::Cos(x), std::cos(x)));
    }
    EXPECT_LE(worstSin, 1.0);
    EXPECT_LE(worstCos, 1.0);
}

TEST(FastTrig, SpecialValues)
{
    EXPECT_TRUE(std::signbit(trig::Sin(-0.0)));
    EXPECT_EQ(trig::Sin(0.0), 0.0);
    EXPECT_EQ(trig::Cos(0.0), 1.0);
    EXPECT_TRUE(std::isnan(trig::Sin(INFINITY)));
    EXPECT_TRUE(std::isnan(trig::Cos(NAN)));
    EXPECT_EQ(trig::Sin(3.14159265358979), std::sin(3.14159265358979));
}

TEST(FastTrig, BlockMatchesOneByOne)
{
    const std::vector<double> xs = Arguments();
    for (int shift : {0, 1}) {
        for (std::size_t base = 0; base < xs.size(); base += 256) {
            const int n = static_cast<int>(std::min<std::size_t>(256, xs.size() - base));
            double a[256];
            std::memcpy(a, xs.data() + base, sizeof(double) * static_cast<std::size_t>(n));
            trig::SinBlock(a, n, shift);
            for (int i = 0; i < n; ++i) {
                const double one = shift ? trig::Cos(xs[base + i]) : trig::Sin(xs[base + i]);
                if (std::isnan(one))
                    EXPECT_TRUE(std::isnan(a[i]));
                else
                    ASSERT_EQ(a[i], one) << xs[base + i];
            }
        }
    }
}
