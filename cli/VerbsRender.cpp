// Verbs that draw pictures: a space of a document (render) and one function
// in a fresh document's default view (plot). Both go through the same
// renderer as the window, and write their file in full or not at all.

#include "cli/Cli.h"

#include "document/file/DocumentFile.h"
#include "document/model/Document.h"
#include "document/text/Messages.h"
#include "engine/formula/FormulaCheck.h"
#include "engine/formula/FormulaText.h"
#include "engine/formula/Translate.h"
#include "render/curves/CurvePlotter.h"
#include "render/export/ImageExport.h"
#include "render/view/SpaceRenderer.h"

#include <QGuiApplication>

#include <cmath>
#include <cstdlib>

namespace kurvex::cli {

/// Drawing text needs a GUI application; the command line never needs a
/// display, so it draws offscreen and keeps Qt's own chatter off stderr.
void EnsureGui()
{
    // Returns at once when any Qt application already exists, so verbs may call this more than
    // once and only one application is ever built.
    if (QCoreApplication::instance())
        return;
    // A platform the user set in the environment is kept; only an unset or empty QT_QPA_PLATFORM
    // becomes offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Debug, info and warning messages are dropped. Only critical and fatal ones reach stderr,
    // with the program's prefix.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg || type == QtCriticalMsg)
            std::fprintf(stderr, "kurvex-cli: %s\n", message.toLocal8Bit().constData());
    });
    // QGuiApplication keeps references to argc and argv for its whole life, so they are static
    // rather than locals that would dangle after return.
    static int argc = 1;
    static char name[] = "kurvex-cli";
    static char* argv[] = {name, nullptr};
    // Allocated once and never deleted, so the application lives until the process ends.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

namespace {

constexpr int DefaultWidth = 1024;
constexpr int DefaultHeight = 768;
// The upper bound for the pen width in plot.
constexpr int MaxPenWidth = 10;

/// A whole number from a constant expression within lo..hi.
bool ReadWhole(EvaluatorContext& context, const std::string& what, const std::string& text,
               int lo, int hi, int& out)
{
    double value = 0;
    // Infinity and NaN are rejected before the floor comparison. With lo 1, "2.5" fails as not
    // whole and "0" fails as too small.
    if (!ReadConstant(context, text, value) || !std::isfinite(value) || value != std::floor(value) ||
        value < lo || value > hi) {
        Refuse(what + " must be a whole number from " + std::to_string(lo) + " to " +
               std::to_string(hi) + ", got \"" + text + "\"");
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

/// The picture size from --width and --height; false after a message.
bool ReadSize(EvaluatorContext& context, const std::optional<std::string>& width,
              const std::optional<std::string>& height, QSize& size)
{
    // Each side falls back on its own, so --width 800 alone gives 800 x 768.
    int w = DefaultWidth, h = DefaultHeight;
    if (width && !ReadWhole(context, "the width", *width, 1, MaxExportSide, w))
        return false;
    if (height && !ReadWhole(context, "the height", *height, 1, MaxExportSide, h))
        return false;
    size = QSize(w, h);
    return true;
}

bool CheckOutput(const std::string& out)
{
    // The format comes from the file name only, so a bad extension is refused before any document
    // is read or drawn.
    if (!ExportFormatOf(QString::fromStdString(out))) {
        Refuse("cannot tell the picture format of \"" + out +
               "\": use .png, .jpg, .bmp, .gif, .tif, .svg or .pdf");
        return false;
    }
    return true;
}

int WriteFailed(const std::string& out)
{
    return Refuse("the picture could not be written to \"" + out + "\"");
}

int RunRender(const Args& args)
{
    EvaluatorContext context;
    QSize size;
    if (!ReadSize(context, args.Value("width"), args.Value("height"), size))
        return 1;
    RenderOptions options;
    // The quality goes straight into drawQuality as 1 to 3. When --quality is absent, the
    // RenderOptions default holds.
    if (auto q = args.Value("quality"); q && !ReadWhole(context, "the quality", *q, 1, 3, options.settings.drawQuality))
        return 1;
    const std::string& out = args.Positional(1);
    if (!CheckOutput(out))
        return 1;

    // Qt starts only after every option has been checked, so a bad option is refused without
    // starting it.
    EnsureGui();
    Document doc;
    const ReadResult read = ReadDocumentFile(QString::fromStdString(args.Positional(0)), doc);
    if (!read.ok) {
        // The message's CR LF breaks become spaces so the refusal stays on one line, with the
        // reader's reason added in parentheses.
        QString message = ComposeMessage(read.messageCode, read.headerText);
        message.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        return Refuse(message.toStdString() + " (" + read.reason.toStdString() + ")");
    }
    // By default the document's current space is drawn. --space accepts only 1 to spaceCount.
    int space = doc.currentSpace;
    if (auto s = args.Value("space"); s && !ReadWhole(context, "the space", *s, 1, doc.spaceCount(), space))
        return 1;
    if (!ExportSpace(doc, space, size, QString::fromStdString(out), context, options))
        return WriteFailed(out);
    return 0;
}

/// The variable letters a kind's formula may use: x, y, t.
struct KindVariables {
    // Passed as the three allow-flags of CheckFormula.
    bool x, y, t;
};

int RunPlot(const Args& args)
{
    EvaluatorContext context;
    const std::string kindText = args.Value("kind").value_or("y=f(x)");
    const QString kind = QString::fromStdString(kindText);
    const bool parametric = kind == KindParametric;
    if (kind != KindYofX && kind != KindXofY && !parametric && kind != KindPolar && kind != KindData)
        return Refuse("unknown kind \"" + kindText +
                      "\": use y=f(x), x=f(y), Thamso, Toadocuc or Thucnghiem");
    // Thamso takes two formulas and every other kind one, plus OUT last. For example, Thamso
    // "cos(t)" "sin(t)" a.png has exactly 3 positionals.
    const std::size_t formulas = parametric ? 2 : 1;
    if (args.positionals.size() != formulas + 1)
        throw UsageError(parametric ? "plot --kind Thamso takes X(T) Y(T) OUT"
                                    : "plot takes FORMULA OUT (FORMULA2 only with --kind Thamso)");
    const std::string& out = args.positionals.back();

    // The picture's size: --size WxH, or --width with --height; --width on
    // its own is the pen width (as --pen is).
    std::optional<std::string> pictureWidth, pictureHeight, pen = args.Value("pen");
    if (auto s = args.Value("size")) {
        // Splits at the first x or X: "800x600" gives "800" and "600", while "800" alone is
        // refused.
        const auto x = s->find_first_of("xX");
        if (x == std::string::npos)
            return Refuse("--size needs WIDTHxHEIGHT, got \"" + *s + "\"");
        pictureWidth = s->substr(0, x);
        pictureHeight = s->substr(x + 1);
    }
    // --height makes this a picture size, and its parts replace those from --size. --width without
    // --height is the pen width, unless --pen is given, in which case --width is ignored.
    if (args.Has("height")) {
        pictureHeight = args.Value("height");
        if (args.Has("width"))
            pictureWidth = args.Value("width");
    } else if (args.Has("width") && !pen) {
        pen = args.Value("width");
    }
    QSize size;
    if (!ReadSize(context, pictureWidth, pictureHeight, size))
        return 1;
    int penWidth = 2;
    if (pen && !ReadWhole(context, "the pen width", *pen, 1, MaxPenWidth, penWidth))
        return 1;
    int colour = 255;
    if (auto c = args.Value("colour"); c && !ReadWhole(context, "the colour", *c, 0, 0xFFFFFF, colour))
        return 1;
    // Size, pen and colour are read before the parameters are applied, so they cannot use --param
    // values.
    if (!ApplyParameters(context, args))
        return 1;
    const auto from = args.Value("from"), to = args.Value("to");
    if (from.has_value() != to.has_value())
        throw UsageError("--from and --to go together");
    double a = 0, b = 0;
    if (from && (!ReadConstant(context, *from, a) || !ReadConstant(context, *to, b)))
        return Refuse("the range bounds must be valid constants");
    // !(a <= b) also refuses NaN bounds. Equal bounds are accepted.
    if (from && !(a <= b))
        return Refuse("the range must run from the smaller bound to the larger");
    if (!CheckOutput(out))
        return 1;

    // The document: a fresh one, with the given parameters.
    Document doc;
    // Each parameter updates every record with the same name, ignoring case. Only when none
    // matches is it added, and a failed add is reported as too many parameters.
    for (const Parameter& p : context.parameters) {
        ParameterRecord record;
        record.symbol = QString::fromStdString(p.name);
        record.value = p.value;
        bool replaced = false;
        for (ParameterRecord& existing : doc.parameters)
            if (existing.symbol.compare(record.symbol, Qt::CaseInsensitive) == 0) {
                existing.value = p.value;
                replaced = true;
            }
        if (!replaced && !AddParameter(doc, record, false))
            return Refuse("too many parameters");
    }
    // The context is rebuilt from the document's list, so drawing sees exactly what the document
    // holds, including records it had before.
    context.parameters.clear();
    for (const ParameterRecord& p : doc.parameters)
        context.parameters.push_back({p.symbol.toStdString(), p.value});

    FunctionRecord f;
    f.kind = kind;
    f.colour = colour;
    f.lineWidth = penWidth;
    f.restricted = from.has_value();
    f.domainFrom = a;
    f.domainTo = b;
    // Data text is stored as given and must parse to at least one point.
    if (kind == KindData) {
        f.formula = QString::fromStdString(args.Positional(0));
        if (ParseDataPoints(args.Positional(0)).empty())
            return Refuse("the data text holds no point (x1_y1_x2_y2_...)");
    } else {
        // y=f(x) may use x, x=f(y) may use y, and all other kinds may use only t.
        const KindVariables v = kind == KindYofX   ? KindVariables{true, false, false}
                                : kind == KindXofY ? KindVariables{false, true, false}
                                                   : KindVariables{false, false, true};
        for (std::size_t i = 0; i < formulas; ++i) {
            // The stored form has its implicit products inserted and is lowercased. Only its
            // translation is checked.
            const std::string stored = LowerAscii(InsertImplicitProducts(args.Positional(i)));
            std::string checked = TranslateFormula(stored, false, context.parameters);
            if (!CheckFormula(checked, v.x, v.y, v.t, context.parameters))
                return Refuse("invalid formula \"" + args.Positional(i) + "\"");
            (i == 0 ? f.formula : f.formula2) = QString::fromStdString(stored);
        }
    }
    if (!AddFunction(doc, f, false))
        return Refuse("the function could not be added");

    EnsureGui();
    // The new function is drawn in space 1 of the fresh document, with default render options.
    if (!ExportSpace(doc, 1, size, QString::fromStdString(out), context, RenderOptions{}))
        return WriteFailed(out);
    return 0;
}

} // namespace

static const bool registered = RegisterVerbs({
    {"render", "[--width W] [--height H] [--space N] [--quality 1|2|3] DOC OUT",
     "draws a space of a .dths document (default: its current space, 1024 x 768) into OUT; "
     "the format follows OUT's extension (.png .jpg .bmp .gif .tif .svg .pdf)",
     {{"width", true}, {"height", true}, {"space", true}, {"quality", true}}, 2, 2, RunRender},
    {"plot",
     "[--kind KIND] [--from A --to B] [--param NAME=VALUE]... [--colour N] [--width N] "
     "[--size WxH | --width W --height H] FORMULA [FORMULA2] OUT",
     "draws one function (kind y=f(x), x=f(y), Thamso, Toadocuc or Thucnghiem) in the default "
     "view into OUT; --colour: red in the low byte (default 255); --width alone or --pen: pen "
     "width 1 to 10 (default 2); --size or --width with --height: picture size (default 1024x768)",
     {{"kind", true}, {"from", true}, {"to", true}, ParamOption(), {"colour", true}, {"width", true},
      {"height", true}, {"size", true}, {"pen", true}},
     2, 3, RunPlot},
});

} // namespace kurvex::cli
