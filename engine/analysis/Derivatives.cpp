// The derivatives window's computation.

#include "engine/analysis/Derivatives.h"

#include "engine/analysis/AnalysisInput.h"
#include "engine/calculus/Differentiate.h"
#include "engine/formula/FormulaText.h"

namespace kurvex {

std::array<std::string, 3> DerivativeCaptions(CurveKind kind, int order)
{
    // Only "x=f(y)" writes y. The third caption carries the order, so order 5 gives "f^(5)(x)=".
    const std::string v = kind == CurveKind::XofY ? "y" : "x";
    return {"f'(" + v + ")=", "f''(" + v + ")=", "f^(" + std::to_string(order) + ")(" + v + ")="};
}

std::vector<ResultLine> DerivativesResult::Lines() const
{
    std::vector<ResultLine> lines(rows.begin(), rows.end());
    // The message is added only when it has a caption or a value, so a clean result has exactly
    // the three rows.
    if (!message.caption.empty() || !message.value.empty())
        lines.push_back(message);
    return lines;
}

DerivativesResult FindDerivatives(EvaluatorContext& context, const DerivativesQuery& query,
                                  const Progress& progress)
{
    DerivativesResult result;
    result.kind = query.kind;
    result.order = query.order;
    const std::array<std::string, 3> captions = DerivativeCaptions(query.kind, query.order);
    // The captions are set before any check, so an invalid or failed result still shows three
    // labelled rows.
    for (int i = 0; i < 3; ++i)
        result.rows[static_cast<std::size_t>(i)].caption = captions[static_cast<std::size_t>(i)];
    if (!IsCartesian(query.kind) || !FormulaIsValid(context, query.formula, VariableOf(query.kind))) {
        result.status = DerivativesStatus::InvalidFormula;
        return result;
    }
    if (query.order < 1 || query.order > MaxDerivativeOrder) {
        result.status = DerivativesStatus::BadOrder;
        return result;
    }

    // Orders counted over the whole search: 1, 2, then n once more from the second.
    const int total = 2 + (query.order > 2 ? query.order - 2 : 0);
    int done = 0;
    // Each report is the number of orders done plus the order the differentiator reports, divided
    // by total + 1. For order 5, total is 5, and a report of 1 during the second derivative (done
    // = 1) gives 2/6.
    auto step = [&](int order) {
        return ReportProgress(progress, static_cast<double>(done + order) / static_cast<double>(total + 1));
    };
    // A stop, a size bound passed or a failure ends the search at `order`.
    auto stop = [&](const DerivativeResult& d, int order) {
        // failedOrder records the order at which the search stopped, whatever the reason.
        result.failedOrder = order;
        switch (d.status) {
        case DerivativeStatus::Cancelled:
            result.status = DerivativesStatus::Cancelled;
            result.message = {"D9a4 du72ng ti1m d9a5o ha2m", "", ""};
            break;
        case DerivativeStatus::TooComplex:
            result.status = DerivativesStatus::TooComplex;
            // "Đạo hàm quá phức tạp (dài hơn 20000 kí tự hoặc hệ số quá lớn) từ cấp 7"
            result.message = {"D9a5o ha2m qua1 phu71c ta5p (da2i ho7n " + std::to_string(MaxFormulaLength) +
                                  " ki1 tu75 hoa85c he65 so61 qua1 lo71n) tu72 ca61p ",
                              std::to_string(order), ""};
            break;
        default:
            result.status = DerivativesStatus::Failed;
            result.message = {"Kho6ng the63 ti1m d9a5o ha2m ca61p ", std::to_string(order), ""};
            break;
        }
    };
    auto show = [&](int box, const std::string& text) {
        // Each box shows its derivative turned back from x into the function's own variable and
        // keeps that same text in formulas.
        result.formulas[static_cast<std::size_t>(box)] = FormulaFromX(text, query.kind);
        result.rows[static_cast<std::size_t>(box)].value = result.formulas[static_cast<std::size_t>(box)];
    };

    const std::string f = FormulaInX(query.formula, query.kind);
    const DerivativeResult first = DifferentiateDetailed(f, context.parameters, step);
    if (!first.ok()) {
        stop(first, 1);
        return result;
    }
    show(0, first.text);
    // done advances after each order, so later reports start where the earlier ones ended.
    done = 1;
    const DerivativeResult second = DifferentiateDetailed(first.text, context.parameters, step);
    if (!second.ok()) {
        stop(second, 2);
        return result;
    }
    show(1, second.text);
    done = 2;
    // The third box repeats f' for order 1 and f'' for order 2. Beyond that, f'' is differentiated
    // order − 2 more times.
    if (query.order == 1) {
        show(2, first.text);
    } else if (query.order == 2) {
        show(2, second.text);
    } else {
        const DerivativeResult nth = DifferentiateTimesDetailed(second.text, query.order - 2, context.parameters, step);
        if (!nth.ok()) {
            // The failing order is the two already found, plus the orders nth finished, plus the
            // one that failed. For order 6 with one further order done, the search stopped at
            // order 4.
            stop(nth, 2 + nth.ordersDone + 1);
            return result;
        }
        show(2, nth.text);
    }
    return result;
}

} // namespace kurvex
