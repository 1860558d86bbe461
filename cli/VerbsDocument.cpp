// Verbs of documents: show a document as JSON, convert any version to 3.6.

#include "cli/Cli.h"

#include "document/file/DocumentFile.h"
#include "document/file/LabelText.h"
#include "document/text/Messages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace kurvex::cli {

namespace {

// JSON has no "-0"; a negative zero is printed as 0.
QJsonValue Real(double value)
{
    // The test is true for both +0.0 and -0.0, so either is written as the integer 0. Every other
    // value, NaN included, goes to QJsonValue unchanged.
    return value == 0 ? QJsonValue(0) : QJsonValue(value);
}

// Shared by a space's number font and a label's font, so both show the same nested keys.
QJsonObject FontJson(const FontSpec& f)
{
    QJsonObject o;
    o.insert("bold", f.bold);
    o.insert("italic", f.italic);
    o.insert("underline", f.underline);
    o.insert("strikethrough", f.strikethrough);
    o.insert("name", f.name);
    o.insert("size", Real(f.size));
    return o;
}

QJsonObject InfoJson(const DocumentInfo& i)
{
    QJsonObject o;
    o.insert("headerText", i.headerText);
    o.insert("author", i.author);
    o.insert("reservedFlag1", i.reservedFlag1);
    o.insert("reservedFlag2", i.reservedFlag2);
    o.insert("reservedText", i.reservedText);
    o.insert("showPointNames", i.showPointNames);
    o.insert("fillPointLabels", i.fillPointLabels);
    o.insert("showPointCoordinates", i.showPointCoordinates);
    o.insert("showAxisCoordinates", i.showAxisCoordinates);
    o.insert("restoreExact", i.restoreExact);
    o.insert("decimals", i.decimals);
    o.insert("showNodeCoordinates", i.showNodeCoordinates);
    return o;
}

// Every double field goes through Real so that no "-0" appears. Integer, flag and text fields are
// inserted as they are.
QJsonObject SpaceJson(const SpaceRecord& s)
{
    QJsonObject o;
    o.insert("name", s.name);
    o.insert("functionCount", s.functionCount);
    o.insert("pointCount", s.pointCount);
    o.insert("labelCount", s.labelCount);
    o.insert("regionCount", s.regionCount);
    o.insert("shiftX", Real(s.shiftX));
    o.insert("shiftY", Real(s.shiftY));
    o.insert("unitX", s.unitX);
    o.insert("unitY", s.unitY);
    o.insert("zoomLevel", Real(s.zoomLevel));
    // Only the first four entries of showKind are written, in index order.
    o.insert("showKind", QJsonArray{s.showKind[0], s.showKind[1], s.showKind[2], s.showKind[3]});
    o.insert("showPlane", s.showPlane);
    o.insert("planeKind", s.planeKind);
    o.insert("showGrid", s.showGrid);
    o.insert("detailedGrid", s.detailedGrid);
    o.insert("mainGridStyle", s.mainGridStyle);
    o.insert("minorGridStyle", s.minorGridStyle);
    o.insert("mainGridColour", s.mainGridColour);
    o.insert("minorGridColour", s.minorGridColour);
    o.insert("xAxisSymbol", s.xAxisSymbol);
    o.insert("yAxisSymbol", s.yAxisSymbol);
    o.insert("axisWidth", s.axisWidth);
    o.insert("axisStyle", s.axisStyle);
    o.insert("axisColour", s.axisColour);
    o.insert("showAxisUnits", s.showAxisUnits);
    o.insert("xUnitKind", s.xUnitKind);
    o.insert("yUnitKind", s.yUnitKind);
    o.insert("numberFont", FontJson(s.numberFont));
    o.insert("numberColour", s.numberColour);
    o.insert("backgroundKind", s.backgroundKind);
    o.insert("backColour1", s.backColour1);
    o.insert("backColour2", s.backColour2);
    o.insert("limitFrame", s.limitFrame);
    o.insert("frameTop", Real(s.frameTop));
    o.insert("frameBottom", Real(s.frameBottom));
    o.insert("frameLeft", Real(s.frameLeft));
    o.insert("frameRight", Real(s.frameRight));
    return o;
}

// One object per function record. Its "space" value is written as stored, so it can be matched
// against the "spaces" array.
QJsonObject FunctionJson(const FunctionRecord& f)
{
    QJsonObject o;
    o.insert("space", f.space);
    o.insert("kind", f.kind);
    o.insert("formula", f.formula);
    o.insert("formula2", f.formula2);
    o.insert("colour", f.colour);
    o.insert("restricted", f.restricted);
    o.insert("domainFrom", Real(f.domainFrom));
    o.insert("domainTo", Real(f.domainTo));
    o.insert("visible", f.visible);
    o.insert("lineWidth", f.lineWidth);
    o.insert("dataJoin", f.dataJoin);
    o.insert("legacySpare", f.legacySpare);
    return o;
}

QJsonObject PointJson(const PointRecord& p)
{
    QJsonObject o;
    o.insert("space", p.space);
    o.insert("x", Real(p.x));
    o.insert("y", Real(p.y));
    o.insert("name", p.name);
    o.insert("visible", p.visible);
    o.insert("contrastColour", p.contrastColour);
    o.insert("colour", p.colour);
    o.insert("projectionLines", p.projectionLines);
    return o;
}

QJsonObject LabelJson(const LabelRecord& l)
{
    QJsonObject o;
    o.insert("space", l.space);
    o.insert("x", Real(l.x));
    o.insert("y", Real(l.y));
    o.insert("anchor", l.anchor);
    // The stored label text passes through LoadLabelText first, so the JSON holds the loaded form
    // and not the raw bytes.
    o.insert("text", LoadLabelText(l.text));
    o.insert("rotation", l.rotation);
    o.insert("visible", l.visible);
    o.insert("textColour", l.textColour);
    o.insert("backColour", l.backColour);
    o.insert("fillBackground", l.fillBackground);
    o.insert("font", FontJson(l.font));
    return o;
}

QJsonObject RegionJson(const RegionRecord& g)
{
    QJsonObject o;
    o.insert("space", g.space);
    o.insert("functionKind", g.functionKind);
    o.insert("solid", g.solid);
    o.insert("boundKind", g.boundKind);
    o.insert("formula1", g.formula1);
    o.insert("formula2", g.formula2);
    o.insert("reserved", g.reserved);
    o.insert("rangeKind", g.rangeKind);
    o.insert("rangeFrom", Real(g.rangeFrom));
    o.insert("rangeTo", Real(g.rangeTo));
    o.insert("colour", g.colour);
    o.insert("colour2", g.colour2);
    o.insert("coverBoundary", g.coverBoundary);
    o.insert("visible", g.visible);
    return o;
}

QJsonObject ParameterJson(const ParameterRecord& p)
{
    QJsonObject o;
    o.insert("symbol", p.symbol);
    o.insert("value", Real(p.value));
    o.insert("status", p.status);
    o.insert("rangeFrom", Real(p.rangeFrom));
    o.insert("rangeTo", Real(p.rangeTo));
    return o;
}

// Written once for every record type: toJson is called on each record in turn, so the JSON array
// keeps the document's order. An empty RecordArray gives [].
template <class T, class F>
QJsonArray ArrayJson(const RecordArray<T>& array, F toJson)
{
    QJsonArray a;
    for (const T& record : array)
        a.append(toJson(record));
    return a;
}

/// Reads a document; on failure prints the converted message on standard
/// error (one line) and returns false.
bool Load(const std::string& path, Document& doc)
{
    // ReadDocumentFile fills doc. On failure doc must not be used; both callers return 1 at once.
    const ReadResult result = ReadDocumentFile(QString::fromStdString(path), doc);
    if (result.ok)
        return true;
    QString message = ComposeMessage(result.messageCode, result.headerText);
    // The composed message may span lines with "\r\n". Replacing each with a space keeps the
    // refusal on one line of standard error.
    message.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // The reason is added in parentheses after the message. Refuse's return value is dropped here;
    // the callers return 1 themselves.
    Refuse(message.toStdString() + " (" + result.reason.toStdString() + ")");
    return false;
}

int RunInfo(const Args& args)
{
    Document doc;
    if (!Load(args.Positional(0), doc))
        return 1;
    QJsonObject o;
    // QJsonObject keeps its keys sorted, so the printed order is alphabetical and not the order of
    // these inserts.
    o.insert("info", InfoJson(doc.info));
    o.insert("spaceCount", doc.spaceCount());
    o.insert("currentSpace", doc.currentSpace);
    o.insert("saved", doc.saved());
    o.insert("spaces", ArrayJson(doc.spaces, SpaceJson));
    o.insert("functions", ArrayJson(doc.functions, FunctionJson));
    o.insert("points", ArrayJson(doc.points, PointJson));
    o.insert("labels", ArrayJson(doc.labels, LabelJson));
    o.insert("regions", ArrayJson(doc.regions, RegionJson));
    o.insert("parameters", ArrayJson(doc.parameters, ParameterJson));
    // The indented form ends with a newline. It is chopped so that PrintLine writes the only one,
    // and the output does not end in a blank line.
    QByteArray json = QJsonDocument(o).toJson(QJsonDocument::Indented);
    if (json.endsWith('\n'))
        json.chop(1);
    PrintLine(json.toStdString());
    return 0;
}

// The document is read with the same Load as "info", so any version it can read is accepted. The
// bytes come from DocumentBytes.
int RunConvert(const Args& args)
{
    Document doc;
    if (!Load(args.Positional(0), doc))
        return 1;
    const QString out = QString::fromStdString(args.Positional(1));
    // The file is written only after the whole document has been read and turned into bytes. A
    // read failure leaves OUT untouched.
    if (!WriteFileAtomically(out, DocumentBytes(doc))) {
        // Message code 2 is used for a failed write. It is put on one line and followed by the
        // output path.
        QString message = ComposeMessage(2);
        message.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        return Refuse(message.toStdString() + " (" + args.Positional(1) + ")");
    }
    return 0;
}

} // namespace

// The initialiser runs during static initialisation, so both verbs are in the table before any
// command line is dispatched.
static const bool registered = RegisterVerbs({
    {"info", "DOC", "prints a .dths document of any version as JSON", {}, 1, 1, RunInfo},
    {"convert", "IN OUT", "reads a .dths document of any version and writes it as version 3.6", {}, 2, 2,
     RunConvert},
});

} // namespace kurvex::cli
