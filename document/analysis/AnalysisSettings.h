#pragma once
// What an analysis reads from the program's settings and the document, as
// the engine's plain inputs: how results are shown (ResultFormat), the
// interval of a function (IntervalInputs), and the parameters a worker's own
// evaluator gets (the engine has no shared state: each computation copies
// the document's parameters).

#include "document/model/Document.h"
#include "document/settings/Settings.h"
#include "engine/analysis/AnalysisInterval.h"
#include "engine/analysis/CurveKind.h"
#include "engine/analysis/ResultFormat.h"
#include "engine/formula/Parameters.h"

#include <string>
#include <vector>

namespace kurvex {

/// The visible range of the current space (CurrentView's xMin ... yMax).
struct VisibleRange {
    double xMin = -10.0;
    double xMax = 10.0;
    double yMin = -10.0;
    double yMax = 10.0;
};

/// "Lam tron", "Khoi phuc so lieu khao sat" and the search bound of the level.
ResultFormat ResultFormatOf(const Settings& settings);

/// The interval inputs of a function: its own interval, the wide interval of
/// the settings, and the visible range in its variable (y for "x=f(y)").
IntervalInputs IntervalInputsOf(const FunctionRecord& function, const Settings& settings, const VisibleRange& view);

/// The kind of a function record (a text that names no kind counts as "y=f(x)").
CurveKind KindOf(const FunctionRecord& function);

/// The document's parameters as the evaluator substitutes them.
ParameterList EvaluatorParameters(const Document& doc);

/// A parameter of a family, with the range the fixed-points search varies it over.
struct FamilyParameter {
    std::string name;
    double value = 0.0;
    double rangeFrom = -1.0;
    double rangeTo = 1.0;
};

/// The document's parameters with their ranges.
std::vector<FamilyParameter> FamilyParametersOf(const Document& doc);

} // namespace kurvex
