// The domain window's computation: domain, range and discontinuities.

#include "engine/analysis/Domain.h"

#include "engine/analysis/AnalysisInput.h"
#include "engine/analysis/FunctionShape.h"
#include "engine/calculus/Differentiate.h"

#include <algorithm>
#include <cmath>

namespace kurvex {

namespace {

// The three signs are kept as UTF-8 bytes so that the window text needs no conversion.
constexpr const char* EmptySet = "\xE2\x88\x85";        // ∅
constexpr const char* AtMost = " \xE2\x89\xA4 ";         // " ≤ "
constexpr const char* Increment = "\xE2\x88\x86 = ";     // "∆ = "

// The running ends of the range.
class RangeTracker {
public:
    // The tracker writes straight into the facts' minimum and maximum, so it must not outlive the
    // facts it was built on; each Offer can only widen an end or mark it attained.
    explicit RangeTracker(DomainFacts& facts) : m_facts(facts) {}

    // A value the function takes (`attained`) or only tends to.
    void Offer(double v, bool attained = true)
    {
        // A value too large for a double opens that side of the range.
        if (std::isinf(v)) {
            // +∞ marks only the maximum and -∞ only the minimum; the other end, and the stored
            // value, are left as they were.
            RangeEnd& end = v > 0 ? m_facts.maximum : m_facts.minimum;
            end.found = end.infinite = true;
            return;
        }
        // NaN tells nothing and leaves both ends untouched.
        if (std::isnan(v))
            return;
        // Each finite value is tried against both ends: sign 1 can raise the maximum, sign -1 can
        // lower the minimum. Offers of 3, then 5, then 4 give minimum 3 and maximum 5.
        Take(m_facts.maximum, v, 1, attained);
        Take(m_facts.minimum, v, -1, attained);
    }

    // A limit: a number is a value the function tends to, ±∞ opens that side.
    // An undecided limit tells nothing.
    void Offer(const LimitVerdict& verdict)
    {
        // A decided limit is a value only tended to (attained false); an exact one, with
        // uncertainty 0, is offered as is, any other is first rounded to the decimals the verdict
        // supports.
        switch (verdict.kind) {
        case LimitKind::Finite:
            // A side that tends to the value at the point returns it exactly.
            Offer(verdict.uncertainty == 0.0 ? verdict.value : RoundTo(verdict.value, VerdictDecimals(verdict)),
                  false);
            break;
        // An infinite limit opens that side of the range without touching its value.
        case LimitKind::PlusInfinity: m_facts.maximum.found = m_facts.maximum.infinite = true; break;
        case LimitKind::MinusInfinity: m_facts.minimum.found = m_facts.minimum.infinite = true; break;
        case LimitKind::Undecided: break;
        }
    }

private:
    // The tolerance is relative, 1e-9 of the larger magnitude and never less than 1e-9 absolute:
    // near 0 the values must agree to 1e-9, near 1e6 to 1e-3.
    static bool Same(double u, double v) { return std::fabs(u - v) <= 1e-9 * std::max({1.0, std::fabs(u), std::fabs(v)}); }

    // The end of the range toward `sign`: a value beyond it replaces it; one
    // equal to it that is taken makes the end attained ("[", "]").
    static void Take(RangeEnd& end, double v, int sign, bool attained)
    {
        // An equal value never moves the end. It can turn an open end attained but never back, so
        // a limit of 1 tended to and a later value 1 taken give "]".
        if (end.found && Same(v, end.value)) {
            end.attained = end.attained || attained;
            return;
        }
        // The first value sets the end; a later one replaces it only when strictly beyond it
        // toward sign, and the end's attained flag is then that value's.
        if (!end.found || sign * (v - end.value) > 0) {
            // -0.0 is stored as 0.0, so the bound is never written "-0".
            end.value = v == 0.0 ? 0.0 : v;
            end.attained = attained;
        }
        end.found = true;
    }

    DomainFacts& m_facts;
};

// An infinite end writes the given infinity text and ignores the value.
std::string EndText(double value, bool infinite, const char* infinity, const ResultFormat& format)
{
    return infinite ? std::string(infinity) : FormatNumber(value, format);
}

// Each piece becomes an inequality in the variable, and the pieces are joined by " ; ": [-10 ; 0)
// is written "-10 ≤ x < 0".
std::string InequalityText(const DomainFacts& facts, char variable, const ResultFormat& format)
{
    std::string out;
    for (const DomainPiece& p : facts.pieces) {
        if (!out.empty())
            out += " ; ";
        out += EndText(p.from, p.fromInfinite, MinusInfinityText, format);
        out += p.closedFrom ? AtMost : " < ";
        out += variable;
        out += p.closedTo ? AtMost : " < ";
        out += EndText(p.to, p.toInfinite, PlusInfinityText, format);
    }
    return out;
}

} // namespace

std::string DomainCaption(CurveKind kind, const std::string& formula)
{
    return "Tim tap xac dinh va mien gia tri ham so " + std::string(KindText(kind).substr(0, 2)) + formula;
}

DomainFacts ComputeDomain(EvaluatorContext& context, const std::string& f, const AnalysisInterval& interval,
                          int precision, const Progress& progress)
{
    DomainFacts facts;
    // An unusable interval returns facts with no pieces, so the domain is ∅, and they are not
    // marked cancelled.
    if (!interval.Usable())
        return facts;
    const double a = interval.from;
    const double b = interval.to;
    // Progress: the special points take the first half and the extrema run up to 0.95; everything
    // after that reports nothing.
    const SpecialPointList specials = SpecialPointsIn(context, f, a, b, ProgressStage(progress, 0.0, 0.5));
    facts.specials = specials.points;
    // On a stop the special points found are kept, but pieces, range and discontinuities stay
    // empty.
    if (specials.cancelled) {
        facts.cancelled = true;
        return facts;
    }
    // The extrema are searched with f' built from f under the current parameters, and are given
    // the special points found above.
    const ShapeSearch shape = LocalExtrema(context, f, Differentiate(f, context.parameters), a, b, facts.specials,
                                           precision, ProgressStage(progress, 0.5, 0.95));
    if (shape.cancelled) {
        facts.cancelled = true;
        return facts;
    }

    // Every domain test, value and limit below goes through this one slot formula.
    SlotFormula fs(context, f, ShapeFunctionSlot);
    // The pieces between the cuts: the ends and the special points inside.
    std::vector<double> cuts{a};
    // poleCut runs parallel to cuts, index for index; the two interval ends are never taken as
    // poles.
    std::vector<bool> poleCut{false};
    // Only special points strictly inside (a, b) become cuts, so a special point at an end adds no
    // empty piece.
    for (const SpecialPoint& p : facts.specials)
        if (p.x > a && p.x < b) {
            cuts.push_back(p.x);
            poleCut.push_back(p.kind == SpecialKind::Pole);
        }
    cuts.push_back(b);
    poleCut.push_back(false);
    // A pole is never in the domain, even where rounding gives it a value:
    // tan(pi/2) computes 1.6e16, yet tan is undefined there.
    auto closedAt = [&](std::size_t i) { return !poleCut[i] && fs.Defined(cuts[i]); };
    // A one-point interval gets no piece from the loop (hi > lo fails there), so it gets a closed
    // piece here when f is defined at a.
    if (a == b && fs.Defined(a))
        facts.pieces.push_back({a, b, true, true, false, false});
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double lo = cuts[i];
        const double hi = cuts[i + 1];
        // A piece is kept only when f is defined at its middle; a pair of cuts that is not
        // increasing is skipped. For 1/x on [-10, 10] the cut 0 gives [-10, 0] and [0, 10], both
        // with a defined middle.
        if (!(hi > lo) || !fs.Defined(0.5 * lo + 0.5 * hi))
            continue;
        DomainPiece piece;
        piece.from = lo;
        piece.to = hi;
        // Only the first piece's start and the last piece's end can be infinite, and only when
        // that end of the interval is wide.
        piece.fromInfinite = i == 0 && interval.fromIsWide;
        piece.toInfinite = i + 2 == cuts.size() && interval.toIsWide;
        // An infinite end is always open; a finite one is closed only where closedAt holds.
        piece.closedFrom = !piece.fromInfinite && closedAt(i);
        piece.closedTo = !piece.toInfinite && closedAt(i + 1);
        // A cut where the function is defined on both sides joins the pieces.
        if (!facts.pieces.empty() && facts.pieces.back().to == lo && facts.pieces.back().closedTo && piece.closedFrom) {
            facts.pieces.back().to = hi;
            facts.pieces.back().closedTo = piece.closedTo;
            facts.pieces.back().toInfinite = piece.toInfinite;
        } else {
            facts.pieces.push_back(piece);
        }
    }

    // With no pieces the range ends stay unfound, so RangeText writes the undecided text.
    if (!facts.pieces.empty()) {
        RangeTracker range(facts);
        // Extremum values are values taken, so they can close an end.
        for (const LocalExtremum& e : shape.extrema)
            range.Offer(e.value);
        for (const SpecialPoint& p : facts.specials) {
            double v = 0.0;
            // The value at a special point counts only when the point is no pole and f is defined
            // there.
            if (p.kind != SpecialKind::Pole && fs.At(p.x, v))
                range.Offer(v);
            // One-sided limits are read only from sides that lie inside the interval.
            if (p.x > a)
                range.Offer(fs.Side(p.x, -1));
            if (p.x < b)
                range.Offer(fs.Side(p.x, 1));
        }
        // An end: the value where defined, else the limit from inside; an
        // end of the wide interval stands for ±∞ and gives the limit there
        // when it is decided.
        auto end = [&](double x, bool wide, int inward) {
            // inward is 1 at a and -1 at b, so TowardInfinity(-inward) looks outward: toward -∞ at
            // a and toward +∞ at b.
            if (wide) {
                const LimitVerdict far = fs.TowardInfinity(-inward);
                if (far.kind != LimitKind::Undecided) {
                    range.Offer(far);
                    return;
                }
            }
            // If the limit at infinity is undecided, or the end is not wide, the end's own value
            // is used, or else the limit from inside.
            double v = 0.0;
            if (fs.At(x, v))
                range.Offer(v);
            else
                range.Offer(fs.Side(x, inward));
        };
        end(a, interval.fromIsWide, 1);
        end(b, interval.toIsWide, -1);
        // The middle of each piece gives a value even when a piece has no extremum or special
        // point, as for a constant function.
        for (const DomainPiece& p : facts.pieces) {
            double v = 0.0;
            if (fs.At(0.5 * p.from + 0.5 * p.to, v))
                range.Offer(v);
        }
    }

    // Discontinuities follow the order of the special points; special points of any other kind add
    // none.
    for (const SpecialPoint& p : facts.specials) {
        if (p.kind == SpecialKind::Pole) {
            facts.discontinuities.push_back({p.x, SpecialKind::Pole, false, 0.0});
        } else if (p.kind == SpecialKind::Isolated) {
            const LimitVerdict left = fs.Side(p.x, -1);
            const LimitVerdict right = fs.Side(p.x, 1);
            Discontinuity d{p.x, SpecialKind::Isolated, false, 0.0};
            // The jump is known only when both sides have finite limits. It is right minus left,
            // rounded to the fewer decimals of the two verdicts: left -1 and right 1 give 2.
            if (left.kind == LimitKind::Finite && right.kind == LimitKind::Finite) {
                d.jumpKnown = true;
                const int decimals = std::min(VerdictDecimals(left), VerdictDecimals(right));
                d.jump = RoundTo(right.value - left.value, decimals);
            }
            facts.discontinuities.push_back(d);
        }
    }
    return facts;
}

std::string DomainText(const DomainFacts& facts, const ResultFormat& format)
{
    // An empty domain writes only the empty-set sign.
    if (facts.pieces.empty())
        return EmptySet;
    std::string out;
    for (const DomainPiece& p : facts.pieces) {
        if (!out.empty())
            out += " U ";
        out += p.closedFrom ? "[" : "(";
        out += EndText(p.from, p.fromInfinite, MinusInfinityText, format);
        out += " ; ";
        out += EndText(p.to, p.toInfinite, PlusInfinityText, format);
        out += p.closedTo ? "]" : ")";
    }
    return out;
}

std::string RangeText(const DomainFacts& facts, const ResultFormat& format)
{
    // If either end was never seen, the whole range is the undecided text.
    if (!facts.minimum.found || !facts.maximum.found)
        return UndecidedText;
    // A bound the function only tends to is open: «exp(x)» has (0;+∞).
    std::string out = facts.minimum.infinite ? std::string("(") + MinusInfinityText + ";"
                                             : (facts.minimum.attained ? "[" : "(") +
                                                   FormatNumber(facts.minimum.value, format) + ";";
    // An infinite top closes with ")"; a finite one takes "]" only when attained.
    out += facts.maximum.infinite ? std::string(PlusInfinityText) + ")"
                                  : FormatNumber(facts.maximum.value, format) +
                                        (facts.maximum.attained ? "]" : ")");
    return out;
}

DomainResult FindDomain(EvaluatorContext& context, const DomainQuery& query, const ResultFormat& format,
                        const Progress& progress)
{
    DomainResult result;
    result.kind = query.kind;
    // Invalid input returns valid false before anything is listed, so lines stay empty.
    if (!IsCartesian(query.kind) || !FormulaIsValid(context, query.formula, VariableOf(query.kind))) {
        result.valid = false;
        return result;
    }
    // The formula is rewritten in x, while the interval stays in the function's variable.
    result.facts = ComputeDomain(context, FormulaInX(query.formula, query.kind), query.interval, query.precision,
                                 progress);
    ListDomain(result, format);
    return result;
}

void ListDomain(DomainResult& result, const ResultFormat& format)
{
    // The lines are rebuilt from the stored facts alone, so each call replaces the previous
    // listing.
    result.lines.clear();
    if (!result.valid)
        return;
    const DomainFacts& facts = result.facts;
    const char v = VariableOf(result.kind);
    auto& lines = result.lines;
    lines.push_back({"Ta65p xa1c d9i5nh:", ""});
    lines.push_back({"", "\tD = " + DomainText(facts, format)});
    // An empty domain ends the text after the "D = ∅" line.
    if (facts.Empty())
        return;
    lines.push_back({"", "\t" + InequalityText(facts, v, format)});
    lines.push_back({"", ""});
    lines.push_back({"Mie62n gia1 tri5: ", RangeText(facts, format)});
    if (facts.discontinuities.empty())
        return;
    lines.push_back({"Ca1c d9ie63m gia1n d9oa5n:", ""});
    for (const Discontinuity& d : facts.discontinuities) {
        ResultLine line;
        // Each discontinuity line leads with the variable, the point and a tab.
        line.lead = "\t" + std::string(1, v) + " = " + FormatNumber(d.x, format) + "\t";
        // A pole gets the second-kind caption and no value; an isolated point gets the first-kind
        // caption and its jump, or the undecided text when the jump is unknown.
        if (d.kind == SpecialKind::Pole) {
            line.caption = "<Gia1n d9oa5n loa5i 2>";
        } else {
            line.caption = "<Gia1n d9oa5n loa5i 1>, bu7o71c nha3y gia1n d9oa5n ";
            line.value = Increment + (d.jumpKnown ? FormatNumber(d.jump, format) : std::string(UndecidedText));
        }
        lines.push_back(line);
    }
}

} // namespace kurvex
