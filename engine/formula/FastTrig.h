#pragma once
// Sine and cosine for the evaluator, written so that a loop over many samples
// vectorizes (no branch on the common path, no table look-ups), while staying
// within one unit in the last place of the exact value.
//
// The argument is reduced by the nearest multiple k of pi/2 with pi/2 split in
// three parts (33 + 33 + 53 bits): k times each of the first two parts is then
// exact for |k| below 2^20, so the reduced argument keeps its precision even
// next to a multiple of pi/2 («sin(pi)» is 3.2e-16, as with the full-precision
// library). The reduced sine and cosine are Taylor polynomials to degree 17
// and 18, whose truncation error on [-pi/4, pi/4] is below 1e-19. Beyond
// |x| = 2^20 (and for infinities and NaN) the standard library takes over.
// The one-sample and the block paths call the same functions, so they give
// the same bits.

#include <bit>
#include <cmath>
#include <cstdint>

namespace kurvex::trig {

constexpr double TwoOverPi = 0.6366197723675814;
constexpr double PiOver2Part1 = 1.5707963267341256;     // 33 significant bits
constexpr double PiOver2Part2 = 6.077100506303966e-11;  // the next 33 bits
constexpr double PiOver2Part3 = 2.0222662487959506e-21; // the rest, rounded
constexpr double ReduceLimit = 1048576.0;               // 2^20
// Adding and subtracting 1.5·2^52 rounds to the nearest whole number.
constexpr double RoundMagic = 6755399441055744.0;

/// sin(r + tail) for |r| <= pi/4, tail a correction far below an ulp of r.
inline double SinReduced(double r, double tail)
{
    const double z = r * r;
    double p = 2.8114572543455206e-15;
    p = p * z - 7.647163731819816e-13;
    p = p * z + 1.6059043836821613e-10;
    p = p * z - 2.505210838544172e-08;
    p = p * z + 2.7557319223985893e-06;
    p = p * z - 0.0001984126984126984;
    p = p * z + 0.008333333333333333;
    p = p * z - 0.16666666666666666;
    // sin(r + tail) = sin r + tail·cos r, with cos r ≈ 1 - z/2 at this size.
    return r + ((z * r) * p + (tail - (0.5 * z) * tail));
}

/// cos(r + tail) for |r| <= pi/4.
inline double CosReduced(double r, double tail)
{
    const double z = r * r;
    double q = -1.5619206968586225e-16;
    q = q * z + 4.779477332387385e-14;
    q = q * z - 1.1470745597729725e-11;
    q = q * z + 2.08767569878681e-09;
    q = q * z - 2.755731922398589e-07;
    q = q * z + 2.48015873015873e-05;
    q = q * z - 0.001388888888888889;
    q = q * z + 0.041666666666666664;
    // 1 - z/2 is formed with its rounding error carried along, which keeps
    // the result within an ulp where cos r is close to 1/sqrt(2).
    const double half = 0.5 * z;
    const double w = 1.0 - half;
    return w + ((((1.0 - w) - half) + (z * z) * q) - r * tail);
}

/// sin(x) when quarterShift is 0, cos(x) when it is 1 (cos x = sin(x + pi/2)),
/// for 0 < |x| < 2^20. Written without branches so that loops vectorize: the
/// quadrant is read from the low bits of the rounding sum, and the choice
/// between sine and cosine and the sign are bit masks.
inline double SinQuadrant(double x, int quarterShift)
{
    const double rounded = x * TwoOverPi + RoundMagic;
    const double kf = rounded - RoundMagic;
    // x - k·part1 and k·part2 are exact; the two subtractions that follow
    // keep their rounding errors in `tail`.
    const double a = x - kf * PiOver2Part1;
    const double b = kf * PiOver2Part2;
    const double r1 = a - b;
    const double tail1 = (a - r1) - b;
    const double c3 = kf * PiOver2Part3;
    const double r = r1 - c3;
    const double tail = ((r1 - r) - c3) + tail1;
    const double s = SinReduced(r, tail);
    const double c = CosReduced(r, tail);
    // The mantissa of `rounded` ends in k (two's complement), so its low bits
    // give the quadrant.
    const std::uint64_t q = std::bit_cast<std::uint64_t>(rounded) + static_cast<std::uint64_t>(quarterShift);
    const std::uint64_t odd = std::uint64_t{0} - (q & 1u);
    const std::uint64_t sign = (q & 2u) << 62;
    const std::uint64_t bits = ((std::bit_cast<std::uint64_t>(c) & odd) | (std::bit_cast<std::uint64_t>(s) & ~odd)) ^ sign;
    return std::bit_cast<double>(bits);
}

/// True where SinQuadrant is not used: zero (whose sign must survive),
/// |x| from 2^20 on, infinities and NaN.
inline bool NeedsLibrary(double x)
{
    return !(std::fabs(x) < ReduceLimit) || x == 0.0;
}

/// Sine of x.
inline double Sin(double x)
{
    return NeedsLibrary(x) ? std::sin(x) : SinQuadrant(x, 0);
}

/// Cosine of x.
inline double Cos(double x)
{
    return NeedsLibrary(x) ? std::cos(x) : SinQuadrant(x, 1);
}

/// Sine (quarterShift 0) or cosine (1) of n <= 256 samples in place.
inline void SinBlock(double* a, int n, int quarterShift)
{
    double out[256];
    for (int i = 0; i < n; ++i)
        out[i] = SinQuadrant(a[i], quarterShift);
    // Lanes the library must do (rare) are redone one by one.
    for (int i = 0; i < n; ++i)
        a[i] = NeedsLibrary(a[i]) ? (quarterShift ? std::cos(a[i]) : std::sin(a[i])) : out[i];
}

} // namespace kurvex::trig
