// Replays the seed corpus of the formula path's fuzz target, and damaged
// variants of it, through the fuzzing check.

#ifdef KURVEX_HAVE_FORMULA_FUZZ_CHECK

#include "fuzz/FuzzFormula.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

bool Check(const std::string& text)
{
    return kurvex::fuzz::CheckFormulaPath(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

} // namespace

TEST(FormulaFuzzCorpus, SeedsPassAndDamagedSeedsNeverBreakThePath)
{
    const std::filesystem::path corpus = KURVEX_TEST_DATA "/formulas";
    int seeds = 0;
    int accepted = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(text);
        ++seeds;
        accepted += Check(text);
        // Every prefix, and each character changed in turn: refused or
        // accepted, the path's parts always agree (the check aborts otherwise).
        for (std::size_t n = 0; n < text.size(); ++n)
            Check(text.substr(0, n));
        for (std::size_t i = 0; i < text.size(); ++i) {
            std::string damaged = text;
            for (char c : {'(', ')', '.', '-', '^', 'x', 'a', ' ', '|', '9'}) {
                damaged[i] = c;
                Check(damaged);
            }
        }
    }
    EXPECT_GE(seeds, 30);
    // Two seeds hold the malformed numbers that the check refuses.
    EXPECT_EQ(accepted, seeds - 2);
}

#endif
