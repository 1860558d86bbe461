/*
 * Reads numbers separated by "_" from a data text, pairs them into nodes and values, and sets up
 * the power-basis system of the interpolating polynomial. That system is solved by Gaussian
 * elimination and back substitution, and the coefficients are written as a sum of powers of the
 * given variable, highest power first. A variable of "y" swaps the roles of the two numbers in
 * each pair. Each failure returns the text "Error": a piece that is not a number, too many numbers
 * or points, a zero pivot, or a coefficient that is not finite.
 */
#include "engine/calculus/InterpolatePolynomial.h"

#include "engine/formula/FormulaText.h"
#include "engine/formula/NumberText.h"

#include <cmath>
#include <vector>

namespace kurvex {

namespace {

/// At most this many numbers are read from a data text.
constexpr std::size_t MaxDataNumbers = 100;

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    // The search resumes after the inserted text, so text just written is not searched again.
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

/// A coefficient as the formula writes it: rounded to 6 decimals, or, when
/// its display text is in exponent form, the mantissa rounded and "*10^(e)".
std::string CoefficientText(double c)
{
    std::string display = DisplayNumber(c);
    // A leading blank of the display text is dropped before it is searched for an exponent and
    // read.
    if (!display.empty() && display.front() == ' ')
        display.erase(0, 1);
    const std::size_t e = display.find('E');
    if (e != std::string::npos) {
        // Only the mantissa is rounded and the exponent text after "E" is copied as it stands: a
        // mantissa of 1.23456789 becomes 1.234568, written with "*10^(" and that exponent.
        const double mantissa = std::nearbyint(LeadingNumber(display.substr(0, e)) * 1e6) / 1e6;
        return FormulaNumber(mantissa) + "*10^(" + display.substr(e + 1) + ")";
    }
    // For example, 0.1234567 times 1e6 rounds to 123457, giving 0.123457.
    return FormulaNumber(std::nearbyint(c * 1e6) / 1e6);
}

} // namespace

std::string InterpolatePolynomial(std::string_view data, std::string_view variable)
{
    const std::string error = "Error";
    std::vector<double> numbers;
    std::size_t begin = 0;
    while (begin < data.size()) {
        std::size_t end = data.find('_', begin);
        if (end == std::string_view::npos)
            end = data.size();
        const std::string piece(data.substr(begin, end - begin));
        begin = end + 1;
        // Only a blank piece after the last "_" ends the data ("1_2_"); a blank piece anywhere
        // else goes to ReadDecimal.
        if (end == data.size() && piece.find_first_not_of(" ") == std::string::npos)
            break;  // nothing after the last "_"
        double value = 0.0;
        if (!ReadDecimal(piece, value))
            return error;
        numbers.push_back(value);
        // The count is checked as numbers arrive, so the 101st number fails before any pairing.
        if (numbers.size() > MaxDataNumbers)
            return error;
    }
    // Pairs only: an odd last number has no partner and is not read past.
    const int n = static_cast<int>(numbers.size() / 2);
    // With 21 numbers n is 10 and is accepted; with 22 numbers n is 11 and the text fails.
    if (n == 0 || n > MaxInterpolationPoints)
        return error;
    const bool inY = variable == "y";

    // The n x (n+1) system of the power basis, highest power first.
    std::vector<std::vector<double>> m(static_cast<std::size_t>(n),
                                       std::vector<double>(static_cast<std::size_t>(n) + 1));
    for (int i = 0; i < n; ++i) {
        const double node = numbers[static_cast<std::size_t>(2 * i + (inY ? 1 : 0))];
        const double value = numbers[static_cast<std::size_t>(2 * i + (inY ? 0 : 1))];
        auto& row = m[static_cast<std::size_t>(i)];
        for (int j = 0; j < n; ++j)
            row[static_cast<std::size_t>(j)] = std::pow(node, n - 1 - j);
        row[static_cast<std::size_t>(n)] = value;
    }
    auto at = [&](int i, int j) -> double& {
        return m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    };
    for (int k = 0; k < n - 1; ++k) {
        // Rows are swapped only when a pivot is exactly zero.
        if (at(k, k) == 0) {
            int p = k;
            while (p < n && at(p, k) == 0)
                ++p;
            if (p == n)
                return error;
            std::swap(m[static_cast<std::size_t>(k)], m[static_cast<std::size_t>(p)]);
        }
        for (int i = k + 1; i < n; ++i) {
            if (at(i, k) == 0)
                continue;
            const double q = at(i, k) / at(k, k);
            for (int j = k; j <= n; ++j)
                at(i, j) -= q * at(k, j);
        }
    }
    std::vector<double> c(static_cast<std::size_t>(n));
    // Repeated nodes give equal rows, which elimination turns into a zero row, so the zero pivot
    // here or the failed row search above returns "Error".
    for (int r = n - 1; r >= 0; --r) {
        double sum = at(r, n);
        for (int j = r + 1; j < n; ++j)
            sum -= at(r, j) * c[static_cast<std::size_t>(j)];
        if (at(r, r) == 0)
            return error;
        c[static_cast<std::size_t>(r)] = sum / at(r, r);
        if (!std::isfinite(c[static_cast<std::size_t>(r)]))
            return error;
    }

    const std::string var(variable);
    std::string text;
    for (int i = 0; i < n; ++i) {
        const int power = n - 1 - i;
        text += CoefficientText(c[static_cast<std::size_t>(i)]);
        // Power 1 loses its exponent and power 0 its factor.
        if (power >= 2)
            text += "*" + var + "^" + std::to_string(power);
        else if (power == 1)
            text += "*" + var;
        text += "+";
    }
    // For coefficients 2, -3 and 1 the loop builds "2*x^2+-3*x+1+", the replacement gives
    // "2*x^2-3*x+1+", and pop_back drops the final "+".
    text = ReplaceAll(text, "+-", "-");
    text.pop_back();
    return text;
}

} // namespace kurvex
