#pragma once
// The fixed-points window: the points through which every member of a
// family of curves passes, the family being a formula with parameters.
//
// Each parameter the formula depends on is varied over its range: five
// members, the parameter at rangeFrom + k·(rangeTo − rangeFrom)/5 for
// k = 0 … 4. A point of the 0.01 grid of the searched range survives when
// every member is defined there and takes the same value (rounded to 6
// decimals). Only grid points can be found, so the search suits points with
// two decimals at most («m*x+1» through (0, 1)).
//
// The grid holds at most 32766 points, a range of about 327 units; a wider
// range is searched from its start and the result says where the grid ended.
// For an "x=f(y)" family the grid runs along y and the points are (f(y), y).

#include "engine/analysis/CurveKind.h"
#include "engine/analysis/ResultFormat.h"
#include "engine/analysis/ResultLine.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/numeric/Progress.h"

#include <string>
#include <vector>

namespace kurvex {

/// The most grid points one search walks.
constexpr long long MaxFixedPointGrid = 32766;
/// The number of family members compared.
constexpr int FixedPointRounds = 5;

/// A parameter of a family with the range it is varied over.
struct FamilyParameter {
    std::string name;
    double value = 0.0;
    double rangeFrom = -1.0;
    double rangeTo = 1.0;
};

struct FixedPointsQuery {
    CurveKind kind = CurveKind::YofX;
    std::string formula;                     ///< in the function's variable
    std::vector<FamilyParameter> parameters; ///< the document's; those in the formula are varied
    double from = -10.0;                     ///< the searched range of the variable
    double to = 10.0;
};

struct FixedPointsResult {
    bool valid = true;       ///< the formula passed the check (else message 5)
    bool cancelled = false;
    std::vector<std::string> varied;  ///< the parameters that were varied
    std::vector<double> x;            ///< the fixed points, in grid order
    std::vector<double> y;
    bool gridCut = false;             ///< the range held more grid points than the grid takes
    double gridEnd = 0.0;             ///< then the last grid value searched
    CurveKind kind = CurveKind::YofX;
    /// "Số điểm cố định (n)", items «( x ; y )», points named "DCD" in mark colour 1.
    ResultList list;
    /// "Lưới điểm chỉ xét đến x = …" when the grid was cut, else empty.
    ResultLine gridLine;

    std::vector<ResultLine> Lines() const;
};

/// Searches and lists. Loads slot 0.
FixedPointsResult FindFixedPoints(EvaluatorContext& context, const FixedPointsQuery& query,
                                  const ResultFormat& format, const Progress& progress = {});

void ListFixedPoints(FixedPointsResult& result, const ResultFormat& format);

} // namespace kurvex
