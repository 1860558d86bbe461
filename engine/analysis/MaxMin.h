#pragma once
// The greatest and least values of a "y=f(x)" or "x=f(y)" function on an
// interval [a, b] the user gives, and where they are reached.
//
// The candidates are the values the function takes at its local extrema, at
// the ends and at the special points where it is defined, and the values it
// only tends to: the one-sided limits at an undefined end (from inside) and
// on each side of a special point. A greatest value exists only when it is
// taken somewhere: a limit above every value taken means there is none
// («sin(x)/x» on [−1, 1] approaches 1 without reaching it), and an infinite
// limit means the function is unbounded on that side («1/x^2» on [−5, 5],
// «ln(x)» on [0, 1]). An undefined end never counts as 0.
//
// Message 30 is due when the interval holds a pole or an edge of the domain
// (an undefined end is one): the values there may run off to infinity.

#include "engine/analysis/CurveKind.h"
#include "engine/analysis/ResultFormat.h"
#include "engine/analysis/ResultLine.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/numeric/Progress.h"

#include <string>
#include <vector>

namespace kurvex {

struct MaxMinQuery {
    CurveKind kind = CurveKind::YofX;  ///< "y=f(x)" or "x=f(y)"
    std::string formula;               ///< in the function's variable
    double from = 0.0;                 ///< the interval, in the function's variable
    double to = 0.0;
    int precision = 2;
};

/// The greatest or the least value.
struct Extreme {
    bool exists = false;            ///< the value is taken at `positions`
    double value = 0.0;
    std::vector<double> positions;  ///< ascending
    bool unbounded = false;         ///< none: the function tends to ±∞ on this side
    bool approached = false;        ///< none: `bound` is approached, never taken
    double bound = 0.0;
};

struct MaxMinResult {
    CurveKind kind = CurveKind::YofX;
    bool valid = true;
    bool cancelled = false;
    bool derivativeMissing = false;
    Extreme maximum;
    Extreme minimum;
    bool warnPoles = false;  ///< message 30 is due
    /// `kqy(0)` and `kqy(1)`: the positions («2»), points "Max" in mark
    /// colour 1 and "Min" in colour 2 at (position, value) or, for
    /// "x=f(y)", (value, position).
    ResultList maximumList;
    ResultList minimumList;
    /// `kqx(0)`, `kqx(1)`: the values as shown ("" when there is none).
    std::string maximumText;
    std::string minimumText;

    /// For each of the greatest and the least value: the label with the
    /// number of positions, «max f(x) = 4» and one «tại x = 2» line per
    /// position, or the line saying there is none (with what the function
    /// tends to).
    std::vector<ResultLine> lines;

    const std::vector<ResultLine>& Lines() const { return lines; }
};

/// Computes and lists the result. Loads slots 0 to 3 and 5.
MaxMinResult FindMaxMin(EvaluatorContext& context, const MaxMinQuery& query, const ResultFormat& format,
                        const Progress& progress = {});

/// Lists a computed result again in another format.
void ListMaxMin(MaxMinResult& result, const ResultFormat& format);

/// "Gia tri lon nhat, gia tri nho nhat ham so " and the function.
std::string MaxMinCaption(CurveKind kind, const std::string& formula);

} // namespace kurvex
