#pragma once
// Function transformations: the image of a function or of a point under a
// translation, a reflection in an axis or a line, a reflection in a centre, a
// homothety, a stretch or shrink along one axis, or an absolute-value
// transform. A function is transformed by rewriting its formula text (its
// variable replaced, or the whole formula wrapped); a point by computing its
// new coordinates.
//
// The options are named as the transformations window names its option
// groups: "tt0" ... "tt4" (translations), "truc0" ... "truc3" (reflections in
// a line), "tam0" ... "tam2" (reflections in a centre), "vitu0" ... "vitu2"
// (homotheties), "cd0" ... "cd3" (shrink and stretch), "ttd0" and "ttd1"
// (absolute values). Each option takes its inputs in the window's order:
//   tt0-tt3  d            tt4    a b (the vector)
//   truc2-3  c (the line) tam1-2 a b (the centre)
//   vitu0    k            vitu1-2 a b k
//   cd0-cd3  k            others none
//
// Every number goes into a formula as a plain decimal (never exponent form),
// in brackets when it is negative, so that no "*-" or "/-" can appear and
// the result passes the formula check. A ratio k of 0 is refused (message
// 16) wherever the transformation is applied, not only when a box loses the
// focus, so that 1/k never becomes infinite in a formula.

#include "engine/analysis/CurveKind.h"
#include "engine/formula/EvaluatorContext.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kurvex {

/// The option groups, in the order of the window's tabs.
enum class TransformGroup { Translate, Axis, Centre, Homothety, Stretch, Absolute };

struct TransformOption {
    TransformGroup group = TransformGroup::Translate;
    int index = 0;

    bool operator==(const TransformOption&) const = default;
};

/// The option of a name ("tt0", "vitu2", "ttd1"); nothing for an unknown name.
std::optional<TransformOption> TransformOptionOf(std::string_view name);
/// The name of an option ("cd3").
std::string TransformOptionName(TransformOption option);
/// How many inputs the option takes (see the table above).
int TransformInputCount(TransformOption option);
/// Whether the last input of the option is a ratio k (refused when 0).
bool TransformTakesRatio(TransformOption option);

/// A number as a transformation writes it into a formula: plain decimal,
/// at most 15 significant digits, in brackets when negative («(-0.5)»).
std::string TransformNumber(double value);

/// `formula` with every letter `variable` replaced by `replacement`, except
/// the letters of function names («exp», «sqrt», «pi»...), which stay whole:
/// exp(x)+x with x → (x+1) is exp((x+1))+(x+1).
std::string SubstituteVariable(std::string_view formula, char variable, std::string_view replacement);

/// The outcome of a transformation: the new formulas, or the coded message
/// that refused it (16 for a ratio of 0, 5 for a formula the check refuses,
/// 9 for a kind or option that has no image formula).
struct TransformedFunction {
    bool ok = false;
    int message = 0;
    std::string formula;
    std::string formula2;  ///< y(t) of a parametric curve
};

/// The image of a function of kind "y=f(x)", "x=f(y)" or "Thamso" (formula
/// x(t), formula2 y(t)). `values` holds the option's inputs. The new formula
/// is checked in the kind's variable with the context's parameters.
TransformedFunction TransformFunction(EvaluatorContext& context, CurveKind kind, std::string_view formula,
                                      std::string_view formula2, TransformOption option,
                                      const std::vector<double>& values);

struct TransformedPoint {
    bool ok = false;
    int message = 0;
    double x = 0.0;
    double y = 0.0;
};

/// The image of the point (x; y); tabs 5 and 6 have no point rule (message 9).
TransformedPoint TransformPoint(double x, double y, TransformOption option, const std::vector<double>& values);

/// The option and inputs of a button "1" to "7" of the quick toolbar: moves
/// by one unit left, right, up, down, reflections in Ox, Oy and O.
bool QuickTransformOption(int key, TransformOption& option, std::vector<double>& values);

} // namespace kurvex
