#include "engine/calculus/Differentiate.h"

#include "engine/calculus/ExpressionParser.h"
#include "engine/calculus/ExpressionPrinter.h"
#include "engine/calculus/Simplify.h"
#include "engine/calculus/TreeDerivative.h"
#include "engine/formula/FormulaCheck.h"
#include "engine/formula/FormulaText.h"
#include "engine/formula/Translate.h"

#include <cmath>

namespace kurvex {

namespace {

using namespace kurvex::tree;

// Largest plain derivative tree, in nodes. A product of n factors has a
// plain derivative of about n*n nodes; past this the input is simplified
// first (x*x*...*x becomes x^n) and differentiated again.
constexpr std::size_t MaxPlainNodes = 400000;
// Largest tree a simplification step may build.
constexpr std::size_t MaxSimplifiedNodes = 200000;

DerivativeResult Failed(DerivativeStatus status, int ordersDone = 0)
{
    DerivativeResult result;
    result.status = status;
    result.ordersDone = ordersDone;
    return result;
}

// Whether a number of the tree has grown past what a double holds. Such a
// number would be written as 0 (x^40*ln(x) differentiated 200 times would read
// «0/x»), a plainly wrong derivative: the differentiation stops as too complex.
bool HasUnwritableNumber(const ExprPtr& e)
{
    if (e->op == Op::Num)
        return !std::isfinite(e->num.Value());
    for (const ExprPtr& a : e->args)
        if (HasUnwritableNumber(a))
            return true;
    return false;
}

DerivativeResult DifferentiateOnce(std::string_view text, DerivativeForm form, const ParameterList& parameters,
                                   const DerivativeProgress& progress, int order)
{
    if (text.size() > MaxDerivativeLength)
        return Failed(DerivativeStatus::TooComplex);
    const ParseResult parsed = ParseExpression(TranslateFormula(text, true, parameters));
    if (parsed.fault == ParseFault::TooDeep)
        return Failed(DerivativeStatus::TooComplex);
    if (parsed.fault != ParseFault::None)
        return Failed(DerivativeStatus::Unrecognized);

    SimplifyOptions options;
    options.full = form == DerivativeForm::Textbook;
    options.maxNodes = MaxSimplifiedNodes;
    if (progress)
        options.keepGoing = [&progress, order] { return progress(order); };
    auto simplified = [&](const ExprPtr& tree, DerivativeStatus& status) -> ExprPtr {
        const SimplifyResult r = Simplify(tree, options);
        if (r.status == SimplifyStatus::Stopped)
            status = DerivativeStatus::Cancelled;
        else if (r.status == SimplifyStatus::TooComplex)
            status = DerivativeStatus::TooComplex;
        return r.tree;
    };

    DerivativeStatus status = DerivativeStatus::Ok;
    ExprPtr derivative = DeriveTree(parsed.tree, MaxPlainNodes);
    if (!derivative && form != DerivativeForm::Plain) {
        // Long products: the simplified input has a small derivative.
        const ExprPtr input = simplified(parsed.tree, status);
        if (!input)
            return Failed(status);
        derivative = DeriveTree(input, MaxPlainNodes);
    }
    if (!derivative)
        return Failed(DerivativeStatus::TooComplex);
    if (form != DerivativeForm::Plain) {
        derivative = simplified(derivative, status);
        if (!derivative)
            return Failed(status);
    }

    if (HasUnwritableNumber(derivative))
        return Failed(DerivativeStatus::TooComplex);
    std::string r = PrintExpression(derivative, form == DerivativeForm::Plain ? PrintStyle::Literal : PrintStyle::Textbook);
    if (r.size() > MaxFormulaLength)
        return Failed(DerivativeStatus::TooComplex);
    // Every consumer translates and checks a derivative before using it; one
    // that the check refuses for its length or nesting is of no use, so the
    // differentiation stops there as too complex.
    std::string checked = TranslateFormula(r, false);
    const CheckResult check = CheckFormulaDetailed(checked, true, true, true);
    if (check.fault == CheckFault::TooLong || check.fault == CheckFault::TooDeep)
        return Failed(DerivativeStatus::TooComplex);
    if (!check.valid)
        return Failed(DerivativeStatus::Unrecognized);

    DerivativeResult result;
    result.text = std::move(r);
    result.ordersDone = 1;
    return result;
}

} // namespace

const char* DerivativeStatusText(DerivativeStatus status)
{
    switch (status) {
    case DerivativeStatus::Ok: return "ok";
    case DerivativeStatus::Unrecognized: return "the formula has a part that cannot be differentiated";
    case DerivativeStatus::TooComplex: return "the derivative is too complex";
    case DerivativeStatus::Cancelled: return "the differentiation was cancelled";
    case DerivativeStatus::BadOrder: return "the order of the derivative must be from 0 to 255";
    }
    return "unknown";
}

DerivativeResult DifferentiateAs(std::string_view text, DerivativeForm form, const ParameterList& parameters,
                                 const DerivativeProgress& progress)
{
    if (progress && !progress(1))
        return Failed(DerivativeStatus::Cancelled);
    return DifferentiateOnce(text, form, parameters, progress, 1);
}

DerivativeResult DifferentiateTimesAs(std::string_view text, int n, DerivativeForm form,
                                      const ParameterList& parameters, const DerivativeProgress& progress)
{
    if (n < 0 || n > MaxDerivativeOrder)
        return Failed(DerivativeStatus::BadOrder);
    DerivativeResult result;
    result.text = std::string(text);
    for (int order = 1; order <= n; ++order) {
        if (result.text == "0") {
            // Every derivative of a constant 0 is 0: no need to go on.
            result.ordersDone = n;
            break;
        }
        if (progress && !progress(order))
            return Failed(DerivativeStatus::Cancelled, order - 1);
        DerivativeResult next = DifferentiateOnce(result.text, form, parameters, progress, order);
        if (!next.ok()) {
            next.ordersDone = order - 1;
            return next;
        }
        result.text = std::move(next.text);
        result.ordersDone = order;
    }
    return result;
}

DerivativeResult DifferentiateDetailed(std::string_view text, const ParameterList& parameters,
                                       const DerivativeProgress& progress)
{
    return DifferentiateAs(text, DerivativeForm::Textbook, parameters, progress);
}

DerivativeResult DifferentiateTimesDetailed(std::string_view text, int n, const ParameterList& parameters,
                                            const DerivativeProgress& progress)
{
    return DifferentiateTimesAs(text, n, DerivativeForm::Textbook, parameters, progress);
}

std::string Differentiate(std::string_view text, const ParameterList& parameters, DerivativeStatus* status)
{
    DerivativeResult result = DifferentiateDetailed(text, parameters);
    if (status)
        *status = result.status;
    return std::move(result.text);
}

std::string DifferentiateTimes(std::string_view text, int n, const ParameterList& parameters,
                               DerivativeStatus* status)
{
    DerivativeResult result = DifferentiateTimesDetailed(text, n, parameters);
    if (status)
        *status = result.status;
    return std::move(result.text);
}

} // namespace kurvex
