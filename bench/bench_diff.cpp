// kurvex-bench-diff: length of the derivative text and time per order, for
// ten typical formulas and orders 1 to 10, by three methods side by side:
//
//   text  the earlier textual method (rules applied to the text, little
//         simplification);
//   cas   the plain rules on the expression tree with only what a computer
//         algebra system does on its own (numbers folded, like terms and
//         equal bases collected, no common factors, no common denominators,
//         no expansion): what such a system prints before it is asked to
//         simplify;
//   new   the textbook form every caller now gets.
//
// Each order is computed from the text of the order before it, as the
// derivatives dialog does; the time is the mean over the repeats of that one
// step. TC marks a derivative refused as too complex (later orders are not
// tried for that method).
//
// Usage: kurvex-bench-diff [--long]   (--long: ten times the repeats)

#include "engine/calculus/Differentiate.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace kurvex;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Orders = 10;

struct Step {
    bool ok = false;
    std::size_t length = 0;
    double ms = 0;
    std::string text;
};

// One order from the text of the previous one, timed over `repeats` runs.
Step Next(const std::string& previous, DerivativeForm form, bool textual, int repeats)
{
    Step step;
    DerivativeResult result;
    const auto start = Clock::now();
    for (int r = 0; r < repeats; ++r)
        result = textual ? DifferentiateTextually(previous) : DifferentiateAs(previous, form);
    step.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / repeats;
    step.ok = result.ok();
    step.length = result.text.size();
    step.text = std::move(result.text);
    return step;
}

std::string Cell(const Step& s, bool withTime)
{
    char cell[48];
    if (!s.ok)
        std::snprintf(cell, sizeof cell, withTime ? "%.2f/TC" : "TC", s.ms);
    else if (withTime)
        std::snprintf(cell, sizeof cell, "%.2f/%zu", s.ms, s.length);
    else
        std::snprintf(cell, sizeof cell, "%zu", s.length);
    return cell;
}

} // namespace

int main(int argc, char** argv)
{
    const bool longRun = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    const int repeats = longRun ? 30 : 3;
    const char* formulas[] = {
        "x^4-2x^2+3x-1", "3x^5-x^3+2x",   "(2x+1)/(x-1)",   "(x^2+x+1)/(x+1)", "x*e^(-x)",
        "ln(x)/x",       "sin(x)*cos(x)", "sin(2x)*cos(x)", "sqrt(x^2+1)",     "x^x",
    };
    std::printf("Derivative texts by order: length of text (cas), ms per order/length (text, new);"
                " new/cas is the ratio of lengths\n\n");
    std::printf("%-18s %2s  %-14s %-8s %-14s %s\n", "formula", "n", "text", "cas", "new", "new/cas");
    double worstAt4 = 0;
    int refusedAt7 = 0, refusedAt10 = 0;
    double totalNewMs = 0, totalTextMs = 0;
    for (const char* f : formulas) {
        std::string text = f, cas = f, simplified = f;
        bool textAlive = true, casAlive = true, newAlive = true;
        for (int n = 1; n <= Orders; ++n) {
            Step t, c, s;
            if (textAlive) {
                t = Next(text, DerivativeForm::Textbook, true, repeats);
                textAlive = t.ok;
                text = t.text;
                totalTextMs += t.ms;
            }
            if (casAlive) {
                c = Next(cas, DerivativeForm::Automatic, false, 1);
                casAlive = c.ok;
                cas = c.text;
            }
            if (newAlive) {
                s = Next(simplified, DerivativeForm::Textbook, false, repeats);
                newAlive = s.ok;
                simplified = s.text;
                totalNewMs += s.ms;
            }
            char ratio[16] = "-";
            if (s.ok && c.ok && c.length > 0)
                std::snprintf(ratio, sizeof ratio, "%.2f", static_cast<double>(s.length) / static_cast<double>(c.length));
            if (n == 4 && s.ok && c.ok)
                worstAt4 = std::max(worstAt4, static_cast<double>(s.length) / static_cast<double>(c.length));
            if (n == 7 && !t.ok)
                ++refusedAt7;
            if (n == 10 && !s.ok)
                ++refusedAt10;
            std::printf("%-18s %2d  %-14s %-8s %-14s %s\n", n == 1 ? f : "", n,
                        t.ms > 0 || t.ok ? Cell(t, true).c_str() : "-", c.ok ? Cell(c, false).c_str() : "TC",
                        s.ms > 0 || s.ok ? Cell(s, true).c_str() : "-", ratio);
        }
    }
    std::printf("\norder 4: new text at most %.2f times the cas length (goal: 2)\n", worstAt4);
    std::printf("order 7: %d of 10 refused by the textual method; order 10: %d of 10 refused by the new one\n",
                refusedAt7, refusedAt10);
    std::printf("time of all orders computed: text %.1f ms, new %.1f ms\n", totalTextMs, totalNewMs);
    return 0;
}
