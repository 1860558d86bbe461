#pragma once
// The domain window: the domain of a "y=f(x)" or "x=f(y)" function on its
// interval as a union of intervals, its range, and its points of
// discontinuity, written as a textbook study writes them.
//
// The domain: the interval is cut at the special points inside it; a piece
// whose middle is undefined is left out. An end is closed ("[", " ≤ ")
// exactly when the function is defined at it and it is finite; an end of the
// wide interval ("Vo cuc am", "Vo cuc duong") is written "-∞" or "+∞" and is
// open. Nothing defined at all is "D = ∅", with no range.
//
// The range runs over values the function takes or tends to: its local
// extrema, the value at a special point or an end where it is defined, the
// one-sided limits there from each side where it is defined (so that «sqrt(x)»
// on [−10, 10] has [0 ; √10] and a pole makes the range infinite), the limit
// toward ±∞ at an end of the wide interval, and the middle of each piece.
// A bound that is taken is closed, one the function only tends to is open
// («sin(x)/x» has (…;1), «exp(x)» over the wide interval (0;+∞)).
//
// Discontinuities: each pole ("loại 2") and each isolated undefined point
// ("loại 1", with the jump of its one-sided limits, "#" when a side has no
// limit). No walk toward a point can run on: limits are read from a bounded
// sequence of samples.

#include "engine/analysis/AnalysisInterval.h"
#include "engine/analysis/CurveKind.h"
#include "engine/analysis/ResultFormat.h"
#include "engine/analysis/ResultLine.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/numeric/NumericToolkit.h"
#include "engine/numeric/Progress.h"

#include <string>
#include <vector>

namespace kurvex {

struct DomainQuery {
    CurveKind kind = CurveKind::YofX;  ///< "y=f(x)" or "x=f(y)"
    std::string formula;               ///< in the function's variable
    AnalysisInterval interval;         ///< in the function's variable
    int precision = 2;                 ///< "Buoc nhay tinh toan chinh xac", 1 to 3
};

/// One interval of the domain.
struct DomainPiece {
    double from = 0.0;
    double to = 0.0;
    bool closedFrom = false;    ///< "[": finite and defined there
    bool closedTo = false;
    bool fromInfinite = false;  ///< written "-∞" (the end of the wide interval)
    bool toInfinite = false;    ///< written "+∞"
};

/// One end of the range.
struct RangeEnd {
    bool found = false;     ///< some value was seen
    bool infinite = false;  ///< the function grows without bound on this side
    bool attained = false;  ///< the value is taken, not only tended to
    double value = 0.0;
};

/// A point of discontinuity: a pole (SpecialKind::Pole) or an isolated
/// undefined point (SpecialKind::Isolated) with its jump.
struct Discontinuity {
    double x = 0.0;
    SpecialKind kind = SpecialKind::Pole;
    bool jumpKnown = false;  ///< both one-sided limits are numbers
    double jump = 0.0;       ///< right limit − left limit
};

/// The domain facts the study report reuses.
struct DomainFacts {
    std::vector<DomainPiece> pieces;
    RangeEnd minimum;
    RangeEnd maximum;
    std::vector<Discontinuity> discontinuities;
    std::vector<SpecialPoint> specials;  ///< every special point in the interval
    bool cancelled = false;

    bool Empty() const { return pieces.empty(); }
};

struct DomainResult {
    CurveKind kind = CurveKind::YofX;
    bool valid = true;  ///< the formula passed the check (else message 5, nothing computed)
    DomainFacts facts;
    /// The text of the window, one line per line.
    std::vector<ResultLine> lines;

    const std::vector<ResultLine>& Lines() const { return lines; }
};

/// The domain, range and discontinuities of a formula in x on [a, b]; the
/// ends marked wide are ends of the wide interval. Loads slots 0 to 3 and 5.
DomainFacts ComputeDomain(EvaluatorContext& context, const std::string& f, const AnalysisInterval& interval,
                          int precision, const Progress& progress = {});

/// Computes and lists the domain window's result.
DomainResult FindDomain(EvaluatorContext& context, const DomainQuery& query, const ResultFormat& format,
                        const Progress& progress = {});

/// Writes the lines again in another format (the window's "Lam tron" and
/// "Khoi phuc so lieu khao sat" changed); nothing is computed.
void ListDomain(DomainResult& result, const ResultFormat& format);

/// The domain as a textbook writes it: «[-10 ; 0) U (0 ; 10]», or "∅".
std::string DomainText(const DomainFacts& facts, const ResultFormat& format);

/// The range: «[0;100]», «(-∞;+∞)», «[-1;+∞)», «(0;+∞)» (a bound only
/// tended to is open); "#" when nothing was seen.
std::string RangeText(const DomainFacts& facts, const ResultFormat& format);

/// The caption of the window: "Tim tap xac dinh va mien gia tri ham so " and the function.
std::string DomainCaption(CurveKind kind, const std::string& formula);

} // namespace kurvex
