// The greatest and least values on an interval.

#include "engine/analysis/MaxMin.h"

#include "engine/analysis/AnalysisInput.h"
#include "engine/analysis/AnalysisInterval.h"
#include "engine/analysis/FunctionShape.h"
#include "engine/calculus/Differentiate.h"

#include <algorithm>
#include <cmath>

namespace kurvex {

namespace {

constexpr const char* TendsTo = " \xE2\x86\x92 ";  // " → "

// A value the function takes at x, or only tends to (`taken` false), or an
// infinite limit (`infinity` ±1).
struct Candidate {
    double x = 0.0;
    double value = 0.0;
    // When false, the candidate is a one-sided limit; Choose keeps the best taken and the best
    // approached values apart.
    bool taken = true;
    // When nonzero, only x matters and value is ignored.
    int infinity = 0;
};

// A value taken at x; one too large for a double counts as unbounded.
Candidate Taken(double x, double v)
{
    // An infinite evaluation becomes an untaken candidate with `infinity` set, so it counts as
    // unbounded rather than as a number.
    if (std::isinf(v))
        return {x, 0.0, false, v > 0 ? 1 : -1};
    return {x, v, true, 0};
}

bool Equal(double u, double v)
{
    // The tolerance is relative 1e-10, but never below 1e-10 in absolute terms. So 2 and 2+1e-11
    // are equal, and near 1e6 the tolerance grows to 1e-4.
    return std::fabs(u - v) <= 1e-10 * std::max({1.0, std::fabs(u), std::fabs(v)});
}

// The greatest (sign > 0) or least (sign < 0) value among the candidates.
Extreme Choose(const std::vector<Candidate>& candidates, int sign)
{
    Extreme out;
    bool anyTaken = false;
    bool anyApproached = false;
    double taken = 0.0;
    double approached = 0.0;
    for (const Candidate& c : candidates) {
        // An infinity on this side makes the result unbounded; an infinity on the other side is
        // only skipped.
        if (c.infinity == sign)
            out.unbounded = true;
        if (c.infinity != 0)
            continue;
        // Multiplying by sign turns the least value into a greatest one, so one max loop serves
        // both. For sign -1, the values 3 and -2 become -3 and 2, so 2 wins, which is a least
        // value of -2.
        const double v = sign * c.value;
        if (c.taken) {
            taken = anyTaken ? std::max(taken, v) : v;
            anyTaken = true;
        } else {
            approached = anyApproached ? std::max(approached, v) : v;
            anyApproached = true;
        }
    }
    // Unbounded overrides any taken or approached value.
    if (out.unbounded)
        return out;
    // A limit known to ten decimals beats a value taken only when it lies
    // clearly beyond it.
    if (anyApproached && (!anyTaken || approached > taken + 1e-7 * std::max(1.0, std::fabs(taken)))) {
        out.approached = true;
        out.bound = sign * approached;
        return out;
    }
    // With no finite candidates, exists, unbounded and approached all stay false.
    if (!anyTaken)
        return out;
    out.exists = true;
    out.value = sign * taken;
    // Each taken candidate equal to the chosen value adds its position; positions that agree at 6
    // decimals are counted once, and -0 is stored as 0.
    for (const Candidate& c : candidates) {
        if (c.infinity != 0 || !c.taken || !Equal(c.value, out.value))
            continue;
        const double x = c.x == 0.0 ? 0.0 : c.x;
        if (std::none_of(out.positions.begin(), out.positions.end(),
                         [x](double p) { return RoundToDecimals(p, 6) == RoundToDecimals(x, 6); }))
            out.positions.push_back(x);
    }
    std::sort(out.positions.begin(), out.positions.end());
    return out;
}

void ListOne(const Extreme& e, CurveKind kind, int colour, const char* name, const char* label, ResultList& list,
             std::string& text, const ResultFormat& format)
{
    // Cleared so a relisting replaces the old items; a value that does not exist leaves empty
    // lists and text.
    list.items.clear();
    list.points.clear();
    text.clear();
    if (e.exists) {
        text = FormatNumber(e.value, format);
        for (double p : e.positions) {
            list.items.push_back(FormatNumber(p, format));
            const double u = RoundToDecimals(p, 6);
            const double v = RoundToDecimals(e.value, 6);
            list.points.push_back(kind == CurveKind::XofY ? ResultPoint{v, u, colour, name}
                                                          : ResultPoint{u, v, colour, name});
        }
    }
    // The count is the number of positions, 0 when no value exists.
    list.caption = {label, std::to_string(list.items.size()) + ")", ""};
}

void AppendLines(const Extreme& e, const ResultList& list, const std::string& text, CurveKind kind, bool greatest,
                 const ResultFormat& format, std::vector<ResultLine>& lines)
{
    const std::string v = kind == CurveKind::XofY ? "y" : "x";
    lines.push_back(list.caption);
    if (e.exists) {
        lines.push_back({std::string(greatest ? "max" : "min") + " f(" + v + ") = ", text, ""});
        for (const std::string& item : list.items)
            lines.push_back({"ta5i " + v + " = ", item, ""});
        return;
    }
    // When no value exists, the line's value part tells why: the function tends to ±∞, or the sup
    // or inf it approaches. If neither applies, it stays empty.
    ResultLine none{greatest ? "Kho6ng co1 gia1 tri5 lo71n nha61t" : "Kho6ng co1 gia1 tri5 nho3 nha61t", "", ""};
    if (e.unbounded)
        none.value = " (f(" + v + ")" + TendsTo + (greatest ? PlusInfinityText : MinusInfinityText) + ")";
    else if (e.approached)
        none.value = " (" + std::string(greatest ? "sup" : "inf") + " f(" + v + ") = " + FormatNumber(e.bound, format) + ")";
    lines.push_back(none);
}

} // namespace

std::string MaxMinCaption(CurveKind kind, const std::string& formula)
{
    return "Gia tri lon nhat, gia tri nho nhat ham so " + std::string(KindText(kind).substr(0, 2)) + formula;
}

MaxMinResult FindMaxMin(EvaluatorContext& context, const MaxMinQuery& query, const ResultFormat& format,
                        const Progress& progress)
{
    MaxMinResult result;
    result.kind = query.kind;
    if (!IsCartesian(query.kind) || !FormulaIsValid(context, query.formula, VariableOf(query.kind))) {
        result.valid = false;
        return result;
    }
    const double a = query.from;
    const double b = query.to;
    // Reversed or non-finite bounds skip the search, so no value exists and only the lines saying
    // there is none are listed.
    if (std::isfinite(a) && std::isfinite(b) && a <= b) {
        const std::string f = FormulaInX(query.formula, query.kind);
        // Special points take the first 40% of the progress and the extrema search takes the rest.
        const SpecialPointList specials = SpecialPointsIn(context, f, a, b, ProgressStage(progress, 0.0, 0.4));
        result.cancelled = specials.cancelled;
        std::vector<Candidate> candidates;
        if (!result.cancelled) {
            const ShapeSearch shape = LocalExtrema(context, f, Differentiate(f, context.parameters), a, b,
                                                   specials.points, query.precision, ProgressStage(progress, 0.4, 1.0));
            result.cancelled = shape.cancelled;
            result.derivativeMissing = shape.derivativeMissing;
            // Local extrema are values the function takes, so they go in as taken candidates.
            for (const LocalExtremum& e : shape.extrema)
                candidates.push_back({e.x, e.value, true, 0});
        }
        if (!result.cancelled) {
            // fs gives both values and one-sided limits of f from ShapeFunctionSlot.
            SlotFormula fs(context, f, ShapeFunctionSlot);
            auto limit = [&](double x, int side) {
                const LimitVerdict l = fs.Side(x, side);
                // A finite limit is rounded to the decimals its verdict vouches for before it is
                // compared with taken values.
                if (l.kind == LimitKind::Finite)
                    candidates.push_back({x, RoundTo(l.value, VerdictDecimals(l)), false, 0});
                else if (l.kind == LimitKind::PlusInfinity)
                    candidates.push_back({x, 0.0, false, 1});
                else if (l.kind == LimitKind::MinusInfinity)
                    candidates.push_back({x, 0.0, false, -1});
            };
            // The ends: the value where defined, else the limit from inside.
            for (const auto& [x, inward] : {std::pair{a, 1}, std::pair{b, -1}}) {
                double v = 0.0;
                if (fs.At(x, v)) {
                    candidates.push_back(Taken(x, v));
                } else {
                    result.warnPoles = true;
                    // When a == b there is no inside to approach, so no limit is added.
                    if (a < b)
                        limit(x, inward);
                }
            }
            for (const SpecialPoint& p : specials.points) {
                // Every special point except an isolated one sets warnPoles, including a point
                // that lies on an end.
                if (p.kind != SpecialKind::Isolated)
                    result.warnPoles = true;
                // The ends were already handled above, with their value or inward limit.
                if (p.x == a || p.x == b)
                    continue;
                double v = 0.0;
                // A pole is no value, whatever rounding computes there.
                if (p.kind != SpecialKind::Pole && fs.At(p.x, v))
                    candidates.push_back(Taken(p.x, v));
                // Both sides are taken even where f is defined, so a hole or jump whose limit lies
                // beyond every taken value is still seen.
                limit(p.x, -1);
                limit(p.x, 1);
            }
            result.maximum = Choose(candidates, 1);
            result.minimum = Choose(candidates, -1);
        }
    }
    // Listed even when invalid or cancelled, so the lists and texts are reset to match the result.
    ListMaxMin(result, format);
    return result;
}

void ListMaxMin(MaxMinResult& result, const ResultFormat& format)
{
    ListOne(result.maximum, result.kind, 1, "Max", "Gia1 tri5 lo71n nha61t (", result.maximumList, result.maximumText,
            format);
    ListOne(result.minimum, result.kind, 2, "Min", "Gia1 tri5 nho3 nha61t (", result.minimumList, result.minimumText,
            format);
    result.lines.clear();
    // An invalid result still gets its empty lists but shows no lines.
    if (!result.valid)
        return;
    AppendLines(result.maximum, result.maximumList, result.maximumText, result.kind, true, format, result.lines);
    AppendLines(result.minimum, result.minimumList, result.minimumText, result.kind, false, format, result.lines);
}


} // namespace kurvex
