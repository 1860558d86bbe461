// analyze derivative: the rows of the derivatives window.

#include "cli/analyze/Analyze.h"

#include "document/analysis/ResultText.h"
#include "engine/analysis/Derivatives.h"
#include "engine/formula/NumberText.h"

namespace kurvex::cli {

// Defined in Roots.cpp and shared by the derivative, fixed, intersections and roots sub-verbs.
CurveKind CartesianKindOption(const Args& args, const char* option);

namespace {

int RunDerivative(AnalyzeSession& s)
{
    const CurveKind kind = CartesianKindOption(s.args, "kind");
    const std::string& formula = s.args.Positional(0);
    if (!s.CheckFormula(formula, VariableOf(kind)))
        return 1;
    // The third derivative is used when --times is absent.
    int order = 3;
    if (auto text = s.args.Value("times")) {
        double value = 0.0;
        // The order must be a whole number from 1 to 255. "2.5" fails because 2.5 differs from its
        // truncation 2, and "0" or "256" fall outside the range; each is refused with message 13.
        if (!ReadDecimal(*text, value) || value != static_cast<double>(static_cast<int>(value)) || value < 1 ||
            value > 255)
            return s.RefuseWith(13);
        order = static_cast<int>(value);
    }
    const DerivativesResult r = FindDerivatives(s.context, {kind, formula, order});
    // The engine can refuse the order too, and this gets the same message as a bad --times.
    if (r.status == DerivativesStatus::BadOrder)
        return s.RefuseWith(13);
    // On any other failure, the rows already found go to standard output. The result's own message
    // is then handed to Refuse.
    if (r.status != DerivativesStatus::Ok) {
        // The orders found are shown; the message says where the search ended.
        s.Print(std::vector<ResultLine>(r.rows.begin(), r.rows.end()));
        return Refuse(LineText(r.message).toStdString());
    }
    return s.Print(r.Lines());
}

const bool registered = RegisterSubverb({
    "derivative", "[--times N] [--kind KIND] FORMULA",
    "the first, second and N-th derivative (N from 1 to 255, default 3) as the derivatives window shows them",
    {{"times", true}, {"kind", true}}, 1, 1, RunDerivative});

} // namespace

} // namespace kurvex::cli
