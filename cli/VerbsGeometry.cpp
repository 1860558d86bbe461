// Verbs of plane geometry and function transformations: geometry, transform.

#include "cli/Cli.h"
#include "cli/analyze/Analyze.h"

#include "document/analysis/AnalysisSettings.h"
#include "document/analysis/ResultText.h"
#include "engine/analysis/AnalysisInput.h"
#include "engine/analysis/FunctionTransform.h"
#include "engine/analysis/PlaneGeometry.h"

#include <QFileInfo>

#include <iostream>

namespace kurvex::cli {

namespace {

int RefuseCode(int code)
{
    // The refusal text is the message line for the code, the same one the window shows.
    return Refuse(MessageLine(code).toStdString());
}

// --settings, --round and --no-exact, as the analyses read them; false after
// a message when the settings file cannot be read.
bool ReadFormat(const Args& args, ResultFormat& format)
{
    Settings settings;
    std::optional<QString> file;
    if (auto given = args.Value("settings")) {
        file = QString::fromStdString(*given);
        // A --settings path that is not an existing regular file is refused. No settings are read
        // then.
        if (!QFileInfo(*file).isFile()) {
            Refuse("cannot read the settings file " + *given);
            return false;
        }
    } else {
        // The default settings file may be absent. In that case the settings stay
        // default-constructed before the format is derived.
        file = DefaultSettingsFile();
    }
    if (file)
        LoadSetting(settings, *file);
    format = ResultFormatOf(settings);
    // --round and --no-exact are applied after the settings file, so they override what it sets.
    if (auto round = args.Value("round")) {
        if (round->size() != 1 || (*round)[0] < '0' || (*round)[0] > '6')
            throw UsageError("--round takes a number of decimals from 0 to 6");
        format.decimals = (*round)[0] - '0';
    }
    if (args.Has("no-exact"))
        format.exact = false;
    return true;
}

// The names the window would show for unnamed vertices: A, B, C ... Z,
// then P27, P28 ...
std::string VertexName(std::size_t i)
{
    // 0 gives "A" and 25 gives "Z". From 26 the name is "P" plus the 1-based index, so 26 gives
    // "P27".
    return i < 26 ? std::string(1, static_cast<char>('A' + i)) : "P" + std::to_string(i + 1);
}

int PrintResult(const GeometryResult& result)
{
    if (!result.ok)
        return RefuseCode(result.message);
    for (const QString& line : LineTexts(result.Lines()))
        PrintLine(line.toStdString());
    return 0;
}

int RunGeometry(const Args& args)
{
    ResultFormat format;
    if (!ReadFormat(args, format))
        return 1;
    const std::string figure = args.Positional(0);
    EvaluatorContext context;
    std::vector<double> numbers;
    // Every value after the figure name must be a constant before the figure is looked at. A bad
    // one gives message 5 even for an unknown figure.
    for (std::size_t i = 1; i < args.positionals.size(); ++i) {
        double v = 0.0;
        if (!ReadTypedConstant(context, args.positionals[i], v))
            return RefuseCode(5);
        numbers.push_back(v);
    }
    if (figure == "ellipse") {
        // An ellipse needs exactly four numbers, and they are not paired into vertices.
        if (numbers.size() != 4)
            throw UsageError("geometry ellipse takes the centre X Y and the semi-axes A B");
        return PrintResult(ComputeEllipse(numbers[0], numbers[1], numbers[2], numbers[3], format));
    }
    if (figure != "segment" && figure != "triangle" && figure != "polygon")
        throw UsageError("unknown figure \"" + figure + "\" (segment, triangle, polygon, ellipse)");
    if (numbers.size() % 2 != 0)
        throw UsageError("the coordinates come in pairs X Y");
    std::vector<GeometryVertex> vertices;
    // Numbers are paired in order, and vertex n is named VertexName(n). Six numbers give A, B and
    // C.
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
        vertices.push_back({numbers[i], numbers[i + 1], VertexName(i / 2)});
    // A polygon needs at least four points and may have more. A segment and a triangle need
    // exactly two and three.
    const std::size_t needed = figure == "segment" ? 2 : figure == "triangle" ? 3 : 4;
    // Too few points form no figure: the window's message 27.
    if (vertices.size() < needed || (figure != "polygon" && vertices.size() != needed)) {
        if (vertices.size() > needed)
            throw UsageError("a " + figure + " takes " + std::to_string(needed) + " points");
        return RefuseCode(27);
    }
    if (figure == "segment") {
        double k = -0.5;  // the window's first ratio, "-1/2"
        // --k is read only for a segment and is ignored by the other figures.
        if (auto text = args.Value("k"))
            if (!ReadTypedConstant(context, *text, k))
                return RefuseCode(5);
        return PrintResult(ComputeSegment(vertices[0], vertices[1], k, format));
    }
    if (figure == "triangle")
        return PrintResult(ComputeTriangle(vertices[0], vertices[1], vertices[2], format));
    return PrintResult(ComputePolygon(vertices, format));
}

int RunTransform(const Args& args)
{
    EvaluatorContext context;
    if (!ApplyParameters(context, args))
        return 1;
    const auto name = args.Value("option");
    if (!name)
        throw UsageError("--option NAME is required (tt0 ... tt4, truc0 ... truc3, tam0 ... tam2, vitu0 ... vitu2, "
                         "cd0 ... cd3, ttd0, ttd1)");
    const auto option = TransformOptionOf(*name);
    if (!option)
        throw UsageError("unknown option \"" + *name + "\"");
    const std::vector<std::string> texts = args.Values("value");
    const int count = TransformInputCount(*option);
    // The number of --value options must equal the option's input count exactly, so a missing or
    // extra one is a usage error.
    if (static_cast<int>(texts.size()) != count)
        throw UsageError(*name + " takes " + std::to_string(count) + " --value");
    std::vector<double> values;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        double v = 0.0;
        if (!ReadTypedConstant(context, texts[i], v))
            // A ratio that is no constant is refused as the window refuses it.
            return RefuseCode(TransformTakesRatio(*option) && i + 1 == texts.size() ? 16 : 5);
        values.push_back(v);
    }
    const auto kind = CurveKindOf(args.Positional(0));
    // Only the Cartesian kinds and Thamso are accepted.
    if (!kind || !(IsCartesian(*kind) || *kind == CurveKind::Parametric))
        throw UsageError("KIND is y=f(x), x=f(y) or Thamso");
    const bool parametric = *kind == CurveKind::Parametric;
    // Thamso needs three positionals, KIND, x(t) and y(t). Every other kind needs exactly two,
    // which matches the verb's 2 to 3 limits.
    if (parametric != (args.positionals.size() == 3))
        throw UsageError(parametric ? "Thamso takes the formulas x(t) and y(t)" : "one formula for this kind");
    const std::string formula = args.Positional(1);
    const std::string formula2 = parametric ? args.Positional(2) : std::string();
    const char variable = VariableOf(*kind);
    // Each formula is checked with the variable of its kind. For Thamso both formulas must pass.
    if (!FormulaIsValid(context, formula, variable) || (parametric && !FormulaIsValid(context, formula2, variable)))
        return RefuseCode(5);
    const TransformedFunction result = TransformFunction(context, *kind, formula, formula2, *option, values);
    if (!result.ok)
        return RefuseCode(result.message);
    PrintLine(result.formula);
    if (parametric)
        PrintLine(result.formula2);
    return 0;
}

// geometry needs the figure name and at least two numbers, with at most 100000 positionals.
// Whether the count fits the figure is left to RunGeometry.
const bool registered = RegisterVerbs({
    {"geometry", "[--round D] [--no-exact] [--settings FILE] [--k K] segment|triangle|polygon|ellipse X1 Y1 X2 Y2 ...",
     "the plane geometry window's result lines for the points given (ellipse: centre X Y, semi-axes A B); "
     "--k is the segment's division ratio (default -1/2)",
     {{"round", true}, {"no-exact", false}, {"settings", true}, {"k", true}}, 3, 100000, RunGeometry},
    {"transform", "--option NAME [--value V]... [--param NAME=VALUE]... KIND FORMULA [FORMULA2]",
     "the transformed formula (and y(t) for Thamso); NAME tt0-tt4, truc0-truc3, tam0-tam2, vitu0-vitu2, cd0-cd3, "
     "ttd0, ttd1, with its inputs in order (d; a b; c; a b; k; a b k; k)",
     {{"option", true}, {"value", true}, ParamOption()}, 2, 3, RunTransform},
});

} // namespace

} // namespace kurvex::cli
