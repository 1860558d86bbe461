// Special points inside an interval, local extrema and inflection points.

#include "engine/analysis/FunctionShape.h"

#include "engine/formula/Translate.h"

#include <algorithm>
#include <cmath>

namespace kurvex {

namespace {

// The neighbours of a root at which the sign of a derivative is read: the
// scan step of the equation solver is 0.1, so a root stands alone in this
// neighbourhood.
constexpr double SideOffset = 0.01;

double Round6(double v) { return std::round(v * 1e6) / 1e6; }

// The roots of one equation, ascending and each once (the scan may find a
// root both as a sign change and as a turning point).
void SortOnce(std::vector<double>& roots)
{
    std::sort(roots.begin(), roots.end());
    std::vector<double> once;
    for (double r : roots)
        if (once.empty() || Round6(once.back()) != Round6(r))
            once.push_back(r);
    roots = std::move(once);
}

bool Infinite(const LimitVerdict& v)
{
    return v.kind == LimitKind::PlusInfinity || v.kind == LimitKind::MinusInfinity;
}

// Whether f tends to the number f(r) = v from both sides. The limits decide
// when they can; where the sample sequences cannot be judged (a flat top far
// from 0, «sin(2x)» near 91.9), the distance to v must not grow as the
// samples close in, as it does next to a pole.
bool SettlesAt(SlotFormula& f, double r, double v)
{
    const LimitVerdict left = f.Side(r, -1);
    const LimitVerdict right = f.Side(r, 1);
    if (Infinite(left) || Infinite(right))
        return false;
    if (left.kind == LimitKind::Finite && right.kind == LimitKind::Finite)
        return VerdictsAgree(left, right);
    const double slack = 1e-9 * std::max(1.0, std::fabs(v));
    for (int side : {-1, 1}) {
        double wide = 0.0;
        double mid = 0.0;
        double near = 0.0;
        if (!f.Finite(r + side * 1e-3, wide) || !f.Finite(r + side * 1e-5, mid) || !f.Finite(r + side * 1e-7, near))
            return false;
        const double dWide = std::fabs(wide - v);
        if (std::fabs(mid - v) > dWide + slack || std::fabs(near - v) > dWide + slack)
            return false;
    }
    return true;
}

} // namespace

SlotFormula::SlotFormula(EvaluatorContext& context, std::string formula, int slot)
    : m_context(context), m_formula(std::move(formula)), m_slot(slot)
{
    Load();
}

void SlotFormula::Load()
{
    if (m_formula.empty()) {
        m_context.LoadEvaluator("", m_slot);
        return;
    }
    m_context.LoadEvaluator(TranslateFormula(m_formula, false, m_context.parameters), m_slot);
}

bool SlotFormula::Usable() const
{
    return !m_formula.empty() && m_context.Slot(m_slot).loaded;
}

bool SlotFormula::At(double x, double& value)
{
    if (!std::isfinite(x))
        return false;
    double v = 0.0;
    if (!m_context.EvaluateAllowingOverflow(m_slot, x, v, 0.0, 0.0) || std::isnan(v))
        return false;
    value = v == 0.0 ? 0.0 : v;
    return true;
}

bool SlotFormula::Defined(double x)
{
    double v = 0.0;
    return At(x, v);
}

bool SlotFormula::Finite(double x, double& value)
{
    double v = 0.0;
    if (!At(x, v) || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

LimitVerdict SlotFormula::Side(double x, int side)
{
    double v = 0.0;
    const bool defined = Finite(x, v);
    return OneSidedLimit(m_context, m_slot, x, side, defined ? &v : nullptr);
}

LimitVerdict SlotFormula::TowardInfinity(int sign)
{
    return LimitTowardInfinity(m_context, m_slot, sign);
}

Progress ProgressStage(const Progress& progress, double from, double to)
{
    if (!progress)
        return {};
    return [progress, from, to](double fraction) { return progress(from + (to - from) * fraction); };
}

SpecialPointList SpecialPointsIn(EvaluatorContext& context, const std::string& f, double a, double b,
                                 const Progress& progress)
{
    if (!std::isfinite(a) || !std::isfinite(b) || a > b) {
        SpecialPointList empty;
        empty.a = a;
        empty.b = b;
        return empty;
    }
    // Whole ends that cover [a, b]: the walk rounds its ends, never ours.
    SpecialPointList list = FindSpecialPoints(context, f, std::floor(a), std::ceil(b), progress);
    std::erase_if(list.points, [a, b](const SpecialPoint& p) { return p.x < a || p.x > b; });
    list.a = a;
    list.b = b;
    return list;
}

bool NextToGap(SlotFormula& f, double x, const std::vector<SpecialPoint>& specials)
{
    for (const SpecialPoint& p : specials) {
        if (std::fabs(x - p.x) > 1e-6 * std::max(1.0, std::fabs(p.x)))
            continue;
        if (p.kind == SpecialKind::Pole || !f.Defined(p.x))
            return true;
    }
    return false;
}

double SnapToWhole(double value)
{
    const double r = RoundTo(value, 4);
    if (std::isfinite(r) && r == std::floor(r))
        return r == 0.0 ? 0.0 : r;
    return value;
}

RootList CriticalCandidates(EvaluatorContext& context, const std::string& df, double a, double b, int precision,
                            const Progress& progress)
{
    RootList roots = SolveEquation(context, df, a, b, "0", true, false, precision, progress);
    SortOnce(roots.roots);
    return roots;
}

ShapeSearch LocalExtrema(EvaluatorContext& context, const std::string& f, const std::string& df, double a, double b,
                         const std::vector<SpecialPoint>& specials, int precision, const Progress& progress)
{
    ShapeSearch out;
    if (df.empty()) {
        out.derivativeMissing = true;
        return out;
    }
    const RootList roots = CriticalCandidates(context, df, a, b, precision, progress);
    out.cancelled = roots.cancelled;
    SlotFormula fs(context, f, ShapeFunctionSlot);
    SlotFormula ds(context, df, ShapeDerivativeSlot);
    for (double r : roots.roots) {
        double v = 0.0;
        if (!fs.Defined(r - SideOffset) || !fs.Defined(r + SideOffset) || !fs.Finite(r, v))
            continue;
        if (NextToGap(fs, r, specials))
            continue;
        // A huge but defined value next to a pole that the walk missed: the
        // two sides do not settle on one number there.
        if (!SettlesAt(fs, r, v))
            continue;
        double d1 = 0.0;
        double d2 = 0.0;
        if (!ds.At(r - SideOffset, d1) || !ds.At(r + SideOffset, d2) || !(d1 * d2 < 0.0))
            continue;
        out.extrema.push_back({r == 0.0 ? 0.0 : r, SnapToWhole(v), !(d2 > 0.0)});
    }
    return out;
}

ShapeSearch InflectionPoints(EvaluatorContext& context, const std::string& f, const std::string& df,
                             const std::string& d2f, double a, double b, const std::vector<SpecialPoint>& specials,
                             int precision, const Progress& progress)
{
    ShapeSearch out;
    if (df.empty() || d2f.empty()) {
        out.derivativeMissing = true;
        return out;
    }
    RootList roots = SolveEquation(context, d2f, a, b, "0", false, false, precision, progress);
    SortOnce(roots.roots);
    out.cancelled = roots.cancelled;
    SlotFormula fs(context, f, ShapeFunctionSlot);
    SlotFormula d2s(context, d2f, ShapeDerivativeSlot);
    std::vector<std::pair<double, double>> kept;  // x, f(x)
    for (double r : roots.roots) {
        double v = 0.0;
        if (!fs.Finite(r, v) || NextToGap(fs, r, specials))
            continue;
        double e1 = 0.0;
        double e2 = 0.0;
        if (!d2s.At(r - SideOffset, e1) || !d2s.At(r + SideOffset, e2) || !(e1 * e2 < 0.0))
            continue;
        kept.push_back({r == 0.0 ? 0.0 : r, SnapToWhole(v)});
    }
    // The slope at each point, f' now taking the derivative's slot.
    SlotFormula ds(context, df, ShapeDerivativeSlot);
    for (const auto& [x, v] : kept) {
        double slope = 0.0;
        // An infinite slope is a vertical tangent: atan gives ±90.
        const double angle = ds.At(Round6(x), slope) ? std::atan(slope) * 180.0 / PiValue() : NAN;
        out.inflections.push_back({x, v, angle == 0.0 ? 0.0 : angle});
    }
    return out;
}

} // namespace kurvex
