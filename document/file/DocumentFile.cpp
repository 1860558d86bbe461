/*
 * Serialises a Document to a comma-separated text format with CRLF line ends, reads it back from
 * that layout and from several older ones, and replaces files on disk atomically. Writer appends
 * items and puts a comma before each one except the first on a line. Reader pulls items one at a
 * time, treats line ends as separators, and throws Unreadable at the first malformed item.
 * ParseBody chooses a Version from the header text, reads functions, points, labels, regions,
 * spaces and then parameters, and ends with CheckAndRepair; ParseDocument turns a throw into a
 * failed ReadResult. WriteDocument and SaveDocument build the bytes with DocumentBytes and pass
 * them to WriteFileAtomically, which follows links, writes a temporary file beside the target,
 * copies owner and mode, syncs and renames.
 */
#include "document/file/DocumentFile.h"

#include "document/model/ObjectArrays.h"
#include "document/model/ZoomTable.h"

#include "engine/formula/FormulaText.h"
#include "engine/formula/NumberText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <climits>
#include <vector>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kurvex {

namespace {

// A double quote inside a text is written as five "@" because the reader ends a quoted text at the
// very next '"' and has no escape sequence.
const QByteArray QuoteMark = QByteArrayLiteral("@@@@@");
// The reader takes CR and LF alike as separators and skips any run of them, so files with bare LF
// line ends read the same way.
const QByteArray LineEnd = QByteArrayLiteral("\r\n");

// ---- Writing --------------------------------------------------------------

class Writer {
public:
    // Only '"' is replaced. Commas and line breaks inside the quotes stay as they are, which the
    // reader allows because it looks only for the closing quote. For example, a"b is written as
    // "a@@@@@b".
    void String(const QString& text)
    {
        Separator();
        m_out += '"';
        QByteArray bytes = text.toUtf8();
        bytes.replace('"', QuoteMark);
        m_out += bytes;
        m_out += '"';
    }
    // The reader accepts either word in any letter case and with surrounding blanks, but nothing
    // else.
    void Bool(bool value)
    {
        Separator();
        m_out += value ? "#TRUE#" : "#FALSE#";
    }
    void Int(long long value)
    {
        Separator();
        m_out += QByteArray::number(value);
    }
    void Double(double value) { Real(value); }
    // A float goes through the float overload of to_chars, so 0.1f is written as "0.1" and not as
    // the longer text of its double value.
    void Single(float value) { Real(value); }
    // Setting m_lineStart keeps the first item of the next line from getting a leading comma.
    void EndLine()
    {
        m_out += LineEnd;
        m_lineStart = true;
    }
    // Moves the buffer out, so call it once, after the last EndLine.
    QByteArray Take() { return std::move(m_out); }

private:
    // Every item writer calls this first. That is what makes the comma rule the same for strings,
    // numbers and truth values.
    void Separator()
    {
        if (!m_lineStart)
            m_out += ',';
        m_lineStart = false;
    }

    // The shortest text that reads back to the same value: nothing is lost,
    // even at the ends of the range where fifteen digits would round up to
    // an overflow.
    template <class T>
    void Real(T value)
    {
        Separator();
        // Zero, NaN and both infinities are all written as "0". Reader::Double refuses non-finite
        // values, so this keeps any document readable again. -0 is also written as plain 0.
        if (value == 0 || !std::isfinite(value)) {
            m_out += '0';
            return;
        }
        char buffer[64];
        // to_chars with no format and no precision gives the shortest round-trip text, and 64
        // bytes hold any double. Only the exponent letter is changed, so 1e+300 is written as
        // "1E+300".
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        for (char* p = buffer; p != result.ptr; ++p)
            m_out += *p == 'e' ? 'E' : *p;
    }

    QByteArray m_out;
    bool m_lineStart = true;
};

// Each branch must list the fields in exactly the order ReadFont uses for the same flag, or every
// later item of the file is read into the wrong field.
void WriteFont(Writer& w, const FontSpec& f, bool labelOrder)
{
    // Labels and spaces keep their fonts in different orders.
    if (labelOrder) {
        w.Bool(f.bold);
        w.Bool(f.italic);
        w.String(f.name);
        w.Single(f.size);
        w.Bool(f.strikethrough);
        w.Bool(f.underline);
    } else {
        w.Bool(f.bold);
        w.Bool(f.italic);
        w.Bool(f.underline);
        w.Bool(f.strikethrough);
        w.String(f.name);
        w.Single(f.size);
    }
}

// ---- Reading --------------------------------------------------------------

/// Thrown inside the reader for an unreadable file; becomes message 1.
struct Unreadable {
    // Becomes ReadResult::reason in ParseDocument. It usually includes the byte offset where the
    // bad item started.
    QString reason;
};

// A forward-only cursor: each typed read takes one item and the one separator after it. Values are
// range-checked as they are read, so a wrong field order shows up as a throw and not as silent
// garbage.
class Reader {
public:
    // Only a reference is kept. The byte array must outlive the Reader, as it does in
    // ParseDocument.
    explicit Reader(const QByteArray& bytes) : m_data(bytes) {}

    QString String()
    {
        // Quote marks are turned back before decoding, and the whole item is decoded as one piece.
        const QByteArray raw = Item(true);
        QByteArray bytes = raw;
        bytes.replace(QuoteMark, "\"");
        // UTF-8 as this program writes; older files hold 8-bit text that is
        // not valid UTF-8 and is read as Latin-1 rather than lost.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(bytes);
        // With a stateless decoder, one invalid sequence anywhere sends the whole item to Latin-1,
        // so a text is never half UTF-8 and half something else. A lone byte 0xE9, for example,
        // becomes "é".
        if (decoder.hasError())
            text = QString::fromLatin1(bytes);
        return text;
    }
    // Drops a field that an old layout stores and this model does not keep. The field must still
    // be a proper quoted text.
    void SkipString() { String(); }
    bool Bool()
    {
        // Trimming and upper-casing let "#true# " read as true. An empty item or "1" throws.
        const QByteArray item = Item(false).trimmed().toUpper();
        if (item == "#TRUE#")
            return true;
        if (item == "#FALSE#")
            return false;
        throw Unreadable{QStringLiteral("a truth value was expected at byte %1").arg(m_itemStart)};
    }
    // These ranges are refused, not wrapped: "256" for a Byte, or "40000" for an Integer, throws.
    int Byte() { return static_cast<int>(Whole(0, 255, "a byte")); }
    int Integer() { return static_cast<int>(Whole(-32768, 32767, "an integer")); }
    std::int32_t Long()
    {
        return static_cast<std::int32_t>(
            Whole(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), "a long"));
    }
    // Unlike Whole, this does not trim the item. Whatever ReadDecimal accepts is refused anyway if
    // it is infinite or NaN.
    double Double()
    {
        const QByteArray item = Item(false);
        double value = 0;
        if (!ReadDecimal(std::string_view(item.constData(), static_cast<std::size_t>(item.size())), value) ||
            !std::isfinite(value))
            throw Unreadable{QStringLiteral("a finite number was expected at byte %1").arg(m_itemStart)};
        return value;
    }
    float Single()
    {
        const double value = Double();
        // Values beyond float's range throw instead of turning into infinity when cast. 1E+39, for
        // example, is refused.
        if (std::fabs(value) > std::numeric_limits<float>::max())
            throw Unreadable{QStringLiteral("a single-precision number was expected at byte %1").arg(m_itemStart)};
        return static_cast<float>(value);
    }

private:
    // toLongLong fails on any leftover characters, so "12.0" or "12x" is refused. Blanks around
    // the number are trimmed first.
    long long Whole(long long least, long long most, const char* what)
    {
        const QByteArray item = Item(false).trimmed();
        bool ok = false;
        const long long value = item.toLongLong(&ok, 10);
        if (!ok || value < least || value > most)
            throw Unreadable{QStringLiteral("%1 was expected at byte %2").arg(QLatin1String(what)).arg(m_itemStart)};
        return value;
    }

    // The next item: the text between quotes for a string, else the text up
    // to the next comma or line end. Line ends count as separators.
    QByteArray Item(bool quoted)
    {
        const qsizetype n = m_data.size();
        // Skipping every CR and LF here means blank lines between items are harmless, and the
        // reader never needs to know where a line is meant to end.
        while (m_pos < n && (m_data[m_pos] == '\r' || m_data[m_pos] == '\n'))
            ++m_pos;
        // This is the only place that notices a truncated file, since every field read goes
        // through Item.
        if (m_pos >= n)
            throw Unreadable{QStringLiteral("the file ends early")};
        // Recorded after the line ends are skipped, so error messages point at the item itself.
        m_itemStart = m_pos;
        QByteArray item;
        if (quoted) {
            if (m_data[m_pos] != '"')
                throw Unreadable{QStringLiteral("a quoted text was expected at byte %1").arg(m_pos)};
            // The next '"' closes the text whatever comes before it, which is why the writer must
            // never leave a bare quote inside a text.
            const qsizetype close = m_data.indexOf('"', m_pos + 1);
            if (close < 0)
                throw Unreadable{QStringLiteral("a quoted text is not closed")};
            item = m_data.mid(m_pos + 1, close - m_pos - 1);
            m_pos = close + 1;
        } else {
            qsizetype end = m_pos;
            // Between two commas an item may be empty. The typed readers then refuse it, because
            // an empty item is neither a number nor a truth value.
            while (end < n && m_data[end] != ',' && m_data[end] != '\r' && m_data[end] != '\n')
                ++end;
            item = m_data.mid(m_pos, end - m_pos);
            m_pos = end;
        }
        // One separator after the item.
        if (m_pos < n) {
            if (m_data[m_pos] == ',')
                ++m_pos;
            else if (m_data[m_pos] != '\r' && m_data[m_pos] != '\n')
                throw Unreadable{QStringLiteral("a separator was expected at byte %1").arg(m_pos)};
        }
        return item;
    }

    const QByteArray& m_data;
    qsizetype m_pos = 0;
    qsizetype m_itemStart = 0;
};

// Newest layout first. Old stands for the 3.1 to 3.3 tags and Oldest for the tag "ent".
enum class Version { V36, V35, V34, Old, Oldest };

int Count(Reader& r, int capacity, const char* what)
{
    // The count is checked before any record is read, so a corrupt count can never make the loop
    // append more records than the array allows.
    const int n = r.Integer();
    if (n < 0 || n > capacity)
        throw Unreadable{QStringLiteral("the %1 count %2 is outside 0 to %3").arg(QLatin1String(what)).arg(n).arg(capacity)};
    return n;
}

/// A text as writing and reading it again gives it back. The file writes a
/// double quote as five "@", so a "@" next to a quote, or five "@" in a row,
/// read back differently; texts read from a file already have this form, but
/// one the reader rewrites (an old formula losing its blanks) may not.
QString AsStoredAndReadBack(const QString& text)
{
    // Without a '"' or an '@', writing and reading give the text back unchanged, so the common
    // case costs nothing.
    if (!text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('@')))
        return text;
    QByteArray bytes = text.toUtf8();
    bytes.replace('"', QuoteMark);
    // This does the writer's replacement and then the reader's. For example, @" becomes six "@",
    // and the read side turns the first five back into a quote, giving "@.
    bytes.replace(QuoteMark, "\"");
    return QString::fromUtf8(bytes);
}

QString Products(const QString& formula)
{
    // Converted through std::string as UTF-8, then normalised so that saving and reloading yields
    // exactly this text.
    return AsStoredAndReadBack(QString::fromStdString(InsertImplicitProducts(formula.toStdString())));
}

void ReadFont(Reader& r, FontSpec& f, bool labelOrder)
{
    // Must match WriteFont field by field for the same flag.
    if (labelOrder) {
        f.bold = r.Bool();
        f.italic = r.Bool();
        f.name = r.String();
        f.size = r.Single();
        f.strikethrough = r.Bool();
        f.underline = r.Bool();
    } else {
        f.bold = r.Bool();
        f.italic = r.Bool();
        f.underline = r.Bool();
        f.strikethrough = r.Bool();
        f.name = r.String();
        f.size = r.Single();
    }
}

FunctionRecord ReadFunction(Reader& r, Version v)
{
    FunctionRecord f;
    // Old layouts store the fields in another order and have one extra byte, legacySpare. The
    // other branch matches what DocumentBytes writes.
    if (v == Version::Old || v == Version::Oldest) {
        f.space = r.Byte();
        f.colour = r.Long();
        f.domainTo = r.Double();
        f.formula = r.String();
        f.formula2 = r.String();
        f.restricted = r.Bool();
        f.visible = r.Bool();
        f.domainFrom = r.Double();
        f.kind = r.String();
        f.lineWidth = r.Byte();
        f.dataJoin = r.Byte();
        f.legacySpare = r.Byte();
    } else {
        f.space = r.Byte();
        f.kind = r.String();
        f.formula = r.String();
        f.formula2 = r.String();
        f.colour = r.Long();
        f.lineWidth = r.Byte();
        f.visible = r.Bool();
        f.restricted = r.Bool();
        f.domainFrom = r.Double();
        f.domainTo = r.Double();
        f.dataJoin = r.Byte();
    }
    // Before 3.5 the closed polyline code meant interpolation.
    if (v != Version::V36 && v != Version::V35 && f.dataJoin == 1)
        f.dataJoin = 2;
    // Only formulas of non-data functions from files older than V36 are rewritten. Data texts keep
    // their exact form for EvenDataText.
    if (v != Version::V36 && f.kind != KindData) {
        f.formula = Products(f.formula);
        f.formula2 = Products(f.formula2);
    }
    return f;
}

PointRecord ReadPoint(Reader& r, Version v)
{
    PointRecord p;
    p.space = r.Byte();
    p.x = r.Double();
    p.y = r.Double();
    p.name = r.String();
    if (v == Version::Old || v == Version::Oldest) {
        // Old point records have no contrast field, so it is set to true.
        p.contrastColour = true;
    } else {
        p.contrastColour = r.Bool();
    }
    p.colour = r.Long();
    p.visible = r.Bool();
    p.projectionLines = r.Bool();
    return p;
}

LabelRecord ReadLabel(Reader& r, Version v)
{
    LabelRecord l;
    l.space = r.Byte();
    l.x = r.Double();
    l.y = r.Double();
    const bool old = v == Version::Old || v == Version::Oldest;
    // Old labels have no rotation field, so no item is read and the rotation is 0. In newer files
    // the rotation comes before the anchor.
    l.rotation = old ? 0 : r.Integer();
    l.anchor = r.Byte();
    l.text = r.String();
    l.textColour = r.Long();
    l.backColour = r.Long();
    l.fillBackground = r.Bool();
    l.visible = r.Bool();
    ReadFont(r, l.font, true);
    return l;
}

RegionRecord ReadRegion(Reader& r, Version v)
{
    RegionRecord g;
    g.space = r.Byte();
    // The old region layout has no functionKind and no reserved byte, and it ends with visible
    // where newer layouts end with the colours.
    if (v == Version::Old || v == Version::Oldest) {
        g.solid = r.Byte();
        g.boundKind = r.Byte();
        g.formula1 = r.String();
        g.formula2 = r.String();
        g.rangeKind = r.Byte();
        g.rangeFrom = r.Double();
        g.rangeTo = r.Double();
        g.coverBoundary = r.Byte();
        g.colour = r.Long();
        g.colour2 = r.Long();
        g.visible = r.Bool();
        return g;
    }
    g.functionKind = r.String();
    g.solid = r.Byte();
    g.boundKind = r.Byte();
    g.formula1 = r.String();
    g.formula2 = r.String();
    // The reserved byte exists in V35 and V36 only. The writer always writes it.
    if (v != Version::V34)
        g.reserved = r.Byte();
    g.rangeKind = r.Byte();
    g.rangeFrom = r.Double();
    g.rangeTo = r.Double();
    g.visible = r.Bool();
    g.coverBoundary = r.Byte();
    g.colour = r.Long();
    g.colour2 = r.Long();
    return g;
}

// The first line of every space. One flag is read for each element of showKind. The four counts
// are kept only until RecountObjects recomputes them.
void ReadSpaceLineA(Reader& r, SpaceRecord& s, bool withShowKind)
{
    s.name = r.String();
    if (withShowKind)
        for (bool& show : s.showKind)
            show = r.Bool();
    s.functionCount = r.Byte();
    s.pointCount = r.Byte();
    s.labelCount = r.Byte();
    s.regionCount = r.Byte();
    s.zoomLevel = r.Double();
    s.shiftX = r.Double();
    s.shiftY = r.Double();
    s.unitX = r.Integer();
    s.unitY = r.Integer();
}

SpaceRecord ReadSpace(Reader& r, Version v)
{
    SpaceRecord s;
    if (v == Version::Old || v == Version::Oldest) {
        ReadSpaceLineA(r, s, false);
        // Thirteen quoted items are read and dropped here. Each must still be a valid quoted text.
        for (int k = 0; k < 12; ++k)
            r.SkipString();
        r.SkipString();
        s.showPlane = r.Bool();
        s.planeKind = r.Byte();
        s.showGrid = r.Bool();
        s.detailedGrid = r.Bool();
        s.mainGridStyle = r.Byte();
        s.minorGridStyle = r.Byte();
        s.mainGridColour = r.Long();
        s.minorGridColour = r.Long();
        s.xAxisSymbol = r.String();
        s.yAxisSymbol = r.String();
        s.axisWidth = r.Byte();
        s.axisStyle = r.Byte();
        s.axisColour = r.Long();
        s.showAxisUnits = r.Bool();
        s.xUnitKind = r.Byte();
        // Oldest files have one unit kind for both axes, so the y axis copies the x value.
        if (v == Version::Oldest)
            s.yUnitKind = s.xUnitKind;
        else
            s.yUnitKind = r.Byte();
        // The old layout stores the number colour after the font, while newer ones store it before
        // the unit kinds.
        s.numberFont.bold = r.Bool();
        s.numberFont.italic = r.Bool();
        s.numberFont.underline = r.Bool();
        s.numberFont.strikethrough = r.Bool();
        s.numberFont.name = r.String();
        s.numberFont.size = r.Single();
        s.numberColour = r.Long();
        s.backgroundKind = r.Byte();
        s.backColour1 = r.Long();
        s.backColour2 = r.Long();
        r.SkipString();
        return s;
    }
    // V34 spaces have no showKind flags, and the flags keep their defaults.
    ReadSpaceLineA(r, s, v != Version::V34);
    s.showPlane = r.Bool();
    s.planeKind = r.Byte();
    s.showGrid = r.Bool();
    s.detailedGrid = r.Bool();
    s.mainGridStyle = r.Byte();
    s.minorGridStyle = r.Byte();
    s.mainGridColour = r.Long();
    s.minorGridColour = r.Long();
    s.xAxisSymbol = r.String();
    s.yAxisSymbol = r.String();
    s.axisWidth = r.Byte();
    s.axisStyle = r.Byte();
    s.axisColour = r.Long();
    s.showAxisUnits = r.Bool();
    s.numberColour = r.Long();
    s.xUnitKind = r.Byte();
    s.yUnitKind = r.Byte();
    ReadFont(r, s.numberFont, false);
    s.backgroundKind = r.Byte();
    s.backColour1 = r.Long();
    s.backColour2 = r.Long();
    // Only V36 has the frame limit. V34 and V35 have one quoted item in its place.
    if (v == Version::V36) {
        s.limitFrame = r.Bool();
        s.frameTop = r.Double();
        s.frameBottom = r.Double();
        s.frameLeft = r.Double();
        s.frameRight = r.Double();
    } else {
        r.SkipString();
    }
    return s;
}

void ReadDisplayOptions(Reader& r, DocumentInfo& info, Version v)
{
    // Fields not read here keep the values of the fresh Document that ParseDocument started from.
    // Only showNodeCoordinates is set explicitly for V34.
    if (v == Version::V36) {
        info.showPointNames = r.Bool();
        info.fillPointLabels = r.Bool();
        info.showPointCoordinates = r.Bool();
        info.showAxisCoordinates = r.Bool();
        info.restoreExact = r.Bool();
        info.decimals = r.Byte();
        info.showNodeCoordinates = r.Bool();
    } else if (v == Version::V35) {
        r.SkipString();
        info.showPointNames = r.Bool();
        info.fillPointLabels = r.Bool();
        r.SkipString();
        info.showPointCoordinates = r.Bool();
        info.showAxisCoordinates = r.Bool();
        info.restoreExact = r.Bool();
        info.decimals = r.Byte();
        info.showNodeCoordinates = r.Bool();
    } else {
        r.SkipString();
        r.SkipString();
        info.showPointNames = r.Bool();
        for (int k = 0; k < 7; ++k)
            r.SkipString();
        info.showAxisCoordinates = r.Bool();
        info.showNodeCoordinates = false;
    }
}

int Clamped(int value, int least, int most)
{
    return std::clamp(value, least, most);
}

bool KnownFunctionKind(const QString& kind)
{
    // Exactly five kinds are accepted, and any other text makes the file unreadable.
    return kind == KindYofX || kind == KindXofY || kind == KindParametric || kind == KindPolar || kind == KindData;
}

/// A data text lists x and y of each point, each followed by "_": the count
/// of numbers must be even.
bool EvenDataText(const QString& data)
{
    // Each underscore ends one number, and a last number with no underscore adds one more.
    // "1_2_3_" gives 3 and is refused. "1_2_3_4" gives 3+1=4 and passes. An empty text gives 0 and
    // passes.
    qsizetype pieces = data.count(u'_');
    if (!data.isEmpty() && !data.endsWith(u'_'))
        ++pieces;  // a last number without its underscore
    return pieces % 2 == 0;
}

/// Checks what the file cannot be trusted with: values that index something
/// are refused, values that only change the look are brought into range.
void CheckAndRepair(Document& doc, Version v)
{
    const int spaceCount = doc.spaceCount();
    // Spaces are numbered from 1. Zero or anything above the count is refused with the record's
    // 1-based position in the message.
    auto checkSpace = [spaceCount](int s, const char* what, int i) {
        if (s < 1 || s > spaceCount)
            throw Unreadable{QStringLiteral("%1 %2 names space %3 of %4").arg(QLatin1String(what)).arg(i).arg(s).arg(spaceCount)};
    };
    int i = 0;
    for (FunctionRecord& f : doc.functions) {
        checkSpace(f.space, "function", ++i);
        if (!KnownFunctionKind(f.kind))
            throw Unreadable{QStringLiteral("function %1 has the unknown kind \"%2\"").arg(i).arg(f.kind)};
        if (f.kind == KindData && !EvenDataText(f.formula))
            throw Unreadable{QStringLiteral("function %1 has an odd count of numbers in its data").arg(i)};
        // Width and join only change how a curve looks, so they are clamped: a width of 0 becomes
        // 1, and a width of 25 becomes 10.
        f.lineWidth = Clamped(f.lineWidth, 1, 10);
        f.dataJoin = Clamped(f.dataJoin, 0, 3);
    }
    i = 0;
    for (const PointRecord& p : doc.points)
        checkSpace(p.space, "point", ++i);
    i = 0;
    for (LabelRecord& l : doc.labels) {
        checkSpace(l.space, "label", ++i);
        l.anchor = Clamped(l.anchor, 0, 4);
        l.rotation = Clamped(l.rotation, -360, 360);
        // Zero or negative label sizes become 8. A NaN would also fail the test, but
        // Reader::Single never produces one.
        if (!(l.font.size > 0))
            l.font.size = 8;
    }
    i = 0;
    for (RegionRecord& g : doc.regions) {
        checkSpace(g.space, "region", ++i);
        // A region needs a y(x) or x(y) function kind. The other kinds accepted for functions are
        // refused here.
        if (g.functionKind != KindYofX && g.functionKind != KindXofY)
            throw Unreadable{QStringLiteral("region %1 has the unknown function kind \"%2\"").arg(i).arg(g.functionKind)};
        g.solid = Clamped(g.solid, 0, 1);
        g.boundKind = Clamped(g.boundKind, 0, 1);
        g.rangeKind = Clamped(g.rangeKind, 0, 1);
        g.coverBoundary = Clamped(g.coverBoundary, 0, 1);
    }
    for (SpaceRecord& s : doc.spaces) {
        if (v == Version::V36) {
            // V36 stores the level index, so the value is rounded and kept inside the table: 3.6
            // becomes 4, and -2 becomes 0.
            s.zoomLevel = std::clamp(std::round(s.zoomLevel), 0.0, static_cast<double>(ZoomTable.size() - 1));
        } else {
            // Older versions store the zoom factor itself.
            const int level = ZoomLevelOfFactor(s.zoomLevel);
            // A negative level means the stored factor is not one of the table's, so
            // NearestZoomLevel supplies a level instead.
            s.zoomLevel = level >= 0 ? level : NearestZoomLevel(s.zoomLevel);
        }
        // Non-positive units become 1000, so zero never reaches code that scales by the unit.
        if (s.unitX <= 0)
            s.unitX = 1000;
        if (s.unitY <= 0)
            s.unitY = 1000;
        s.planeKind = Clamped(s.planeKind, 0, 2);
        s.mainGridStyle = Clamped(s.mainGridStyle, 0, 4);
        s.minorGridStyle = Clamped(s.minorGridStyle, 0, 4);
        s.axisWidth = Clamped(s.axisWidth, 1, 3);
        s.axisStyle = Clamped(s.axisStyle, 0, 4);
        s.xUnitKind = Clamped(s.xUnitKind, 0, 2);
        s.yUnitKind = Clamped(s.yUnitKind, 0, 2);
        if (!(s.numberFont.size > 0))
            s.numberFont.size = 8;
    }
    // ParseBody has already required at least one space, so space 1 exists.
    if (!doc.spaces.Valid(doc.currentSpace))
        doc.currentSpace = 1;
    doc.info.decimals = Clamped(doc.info.decimals, 0, 6);
    // Range ends of 0 mean "not stored" (versions without ranges).
    for (ParameterRecord& p : doc.parameters) {
        // This applies to every version, so a stored range of 0 to 5 reads back as -1 to 5.
        if (p.rangeFrom == 0)
            p.rangeFrom = -1;
        if (p.rangeTo == 0)
            p.rangeTo = 1;
    }
    // The per-space counts of the file are a cache; the arrays decide.
    RecountObjects(doc);
}

/// The number a version tag stands for: its leading digits once the periods
/// are gone ("3.7" is 37, "ent" is 0).
int TagNumber(const QString& tag)
{
    // Periods are removed first, so "3.7" becomes 37 and "4.0" becomes 40. A tag that starts with
    // a non-digit, such as "x3.9", gives 0.
    QString withoutPeriods = tag;
    withoutPeriods.remove(u'.');
    QString digits;
    for (QChar c : withoutPeriods) {
        if (!c.isDigit())
            break;
        digits.append(c);
    }
    return digits.isEmpty() ? 0 : digits.toInt();
}

void ParseBody(Reader& r, Document& doc, ReadResult& result)
{
    DocumentInfo& info = doc.info;
    // The first line has five items. Only the header text decides the layout of everything after
    // it.
    info.headerText = r.String();
    info.author = r.String();
    info.reservedFlag1 = r.Bool();
    info.reservedFlag2 = r.Bool();
    info.reservedText = r.String();
    result.headerText = info.headerText;

    // The version is the last three characters of the header text, such as "3.6" or "ent".
    const QString tag = info.headerText.right(3);
    Version v;
    if (tag == QLatin1String("3.6"))
        v = Version::V36;
    else if (tag == QLatin1String("3.5"))
        v = Version::V35;
    else if (tag == QLatin1String("3.4"))
        v = Version::V34;
    else if (tag == QLatin1String("3.3") || tag == QLatin1String("3.2") || tag == QLatin1String("3.1"))
        v = Version::Old;
    else if (tag == QLatin1String("ent"))
        v = Version::Oldest;
    else if (TagNumber(tag) > 36) {
        // Set before the throw so that ParseDocument keeps 29 instead of replacing it with 1.
        result.messageCode = 29;
        throw Unreadable{QStringLiteral("the document's version \"%1\" is newer than 3.6").arg(tag)};
    } else {
        throw Unreadable{QStringLiteral("\"%1\" is not a known document version").arg(tag)};
    }

    // The sections come in a fixed order. Each count is limited by its Max constant before any
    // record is read.
    const int functions = Count(r, MaxFunctions, "function");
    for (int k = 0; k < functions; ++k)
        doc.functions.Append(ReadFunction(r, v));
    const int points = Count(r, MaxPoints, "point");
    for (int k = 0; k < points; ++k)
        doc.points.Append(ReadPoint(r, v));
    const int labels = Count(r, MaxLabels, "label");
    for (int k = 0; k < labels; ++k)
        doc.labels.Append(ReadLabel(r, v));
    const int regions = Count(r, MaxRegions, "region");
    for (int k = 0; k < regions; ++k)
        doc.regions.Append(ReadRegion(r, v));

    // The file's space count must be at least 1. The array is emptied first so that only the
    // file's spaces remain.
    const int spaces = r.Byte();
    if (spaces < 1)
        throw Unreadable{QStringLiteral("the document has no space")};
    doc.spaces.Clear();
    for (int k = 0; k < spaces; ++k)
        doc.spaces.Append(ReadSpace(r, v));

    // Oldest files end after the spaces. They have no current space, no display options and no
    // signature.
    if (v == Version::Oldest) {
        doc.currentSpace = 1;
    } else if (v == Version::Old) {
        // Old parameters have a dropped text between symbol and value and no range. The 0 ends are
        // repaired in CheckAndRepair.
        doc.currentSpace = 1;
        doc.parameters.Clear();
        const int parameters = r.Byte();
        for (int k = 0; k < parameters; ++k) {
            ParameterRecord p;
            p.symbol = r.String();
            r.SkipString();
            p.value = r.Double();
            p.rangeFrom = p.rangeTo = 0;
            doc.parameters.Append(p);
        }
    } else {
        // May name any space here. CheckAndRepair resets it to 1 if it does not exist.
        doc.currentSpace = r.Byte();
        ReadDisplayOptions(r, info, v);
        doc.parameters.Clear();
        const int parameters = r.Byte();
        for (int k = 0; k < parameters; ++k) {
            ParameterRecord p;
            p.symbol = r.String();
            p.value = r.Double();
            if (v == Version::V36) {
                p.rangeFrom = r.Double();
                p.rangeTo = r.Double();
            } else {
                p.rangeFrom = p.rangeTo = 0;
            }
            doc.parameters.Append(p);
        }
        // Only V34 and newer files carry the signature. Bytes after it are not examined.
        if (r.String() != DocumentSignature)
            throw Unreadable{QStringLiteral("the signature is not this program's")};
    }
    // Runs last, because checking a record's space needs the final space count.
    CheckAndRepair(doc, v);
}

} // namespace

// Always writes the V36 layout with CurrentHeaderText as its header, whatever header the document
// was read with. Field order must match the V36 branch of each reader.
QByteArray DocumentBytes(const Document& doc)
{
    Writer w;
    const DocumentInfo& info = doc.info;
    w.String(CurrentHeaderText);
    w.String(info.author);
    w.Bool(info.reservedFlag1);
    w.Bool(info.reservedFlag2);
    w.String(info.reservedText);
    w.EndLine();

    // Sections follow ParseBody's order: functions, points, labels, regions, spaces, current
    // space, display options, parameters, signature.
    w.Int(doc.functionCount());
    w.EndLine();
    for (const FunctionRecord& f : doc.functions) {
        w.Int(f.space);
        w.String(f.kind);
        w.String(f.formula);
        w.String(f.formula2);
        w.Int(f.colour);
        w.Int(f.lineWidth);
        w.Bool(f.visible);
        w.Bool(f.restricted);
        w.Double(f.domainFrom);
        w.Double(f.domainTo);
        w.Int(f.dataJoin);
        w.EndLine();
    }
    w.Int(doc.pointCount());
    w.EndLine();
    for (const PointRecord& p : doc.points) {
        w.Int(p.space);
        w.Double(p.x);
        w.Double(p.y);
        w.String(p.name);
        w.Bool(p.contrastColour);
        w.Int(p.colour);
        w.Bool(p.visible);
        w.Bool(p.projectionLines);
        w.EndLine();
    }
    w.Int(doc.labelCount());
    w.EndLine();
    for (const LabelRecord& l : doc.labels) {
        w.Int(l.space);
        w.Double(l.x);
        w.Double(l.y);
        w.Int(l.rotation);
        w.Int(l.anchor);
        w.String(l.text);
        w.Int(l.textColour);
        w.Int(l.backColour);
        w.Bool(l.fillBackground);
        w.Bool(l.visible);
        WriteFont(w, l.font, true);
        w.EndLine();
    }
    w.Int(doc.regionCount());
    w.EndLine();
    for (const RegionRecord& g : doc.regions) {
        w.Int(g.space);
        w.String(g.functionKind);
        w.Int(g.solid);
        w.Int(g.boundKind);
        w.String(g.formula1);
        w.String(g.formula2);
        // Written in every file, although only V35 and V36 readers expect it.
        w.Int(g.reserved);
        w.Int(g.rangeKind);
        w.Double(g.rangeFrom);
        w.Double(g.rangeTo);
        w.Bool(g.visible);
        w.Int(g.coverBoundary);
        w.Int(g.colour);
        w.Int(g.colour2);
        w.EndLine();
    }
    w.Int(doc.spaceCount());
    w.EndLine();
    for (const SpaceRecord& s : doc.spaces) {
        w.String(s.name);
        // One flag per element of showKind, the same count ReadSpaceLineA reads.
        for (bool show : s.showKind)
            w.Bool(show);
        // The per-space counts are bytes in the file; they are a cache that
        // the reader recomputes, so a larger value is written capped.
        w.Int(std::min(s.functionCount, 255));
        w.Int(std::min(s.pointCount, 255));
        w.Int(std::min(s.labelCount, 255));
        w.Int(std::min(s.regionCount, 255));
        // Written as a level index, the V36 convention that CheckAndRepair rounds and clamps.
        w.Double(s.zoomLevel);
        w.Double(s.shiftX);
        w.Double(s.shiftY);
        w.Int(s.unitX);
        w.Int(s.unitY);
        // The line breaks inside a space are only for readability. The reader treats them like
        // commas.
        w.EndLine();
        w.Bool(s.showPlane);
        w.Int(s.planeKind);
        w.Bool(s.showGrid);
        w.Bool(s.detailedGrid);
        w.Int(s.mainGridStyle);
        w.Int(s.minorGridStyle);
        w.Int(s.mainGridColour);
        w.Int(s.minorGridColour);
        w.EndLine();
        w.String(s.xAxisSymbol);
        w.String(s.yAxisSymbol);
        w.Int(s.axisWidth);
        w.Int(s.axisStyle);
        w.Int(s.axisColour);
        w.Bool(s.showAxisUnits);
        w.Int(s.numberColour);
        w.Int(s.xUnitKind);
        w.Int(s.yUnitKind);
        WriteFont(w, s.numberFont, false);
        w.EndLine();
        w.Int(s.backgroundKind);
        w.Int(s.backColour1);
        w.Int(s.backColour2);
        w.EndLine();
        w.Bool(s.limitFrame);
        w.Double(s.frameTop);
        w.Double(s.frameBottom);
        w.Double(s.frameLeft);
        w.Double(s.frameRight);
        w.EndLine();
    }
    // Current space, display options and then parameters with their ranges, in the order of the
    // V36 path of ParseBody.
    w.Int(doc.currentSpace);
    w.EndLine();
    w.Bool(info.showPointNames);
    w.Bool(info.fillPointLabels);
    w.Bool(info.showPointCoordinates);
    w.Bool(info.showAxisCoordinates);
    w.Bool(info.restoreExact);
    w.Int(info.decimals);
    w.Bool(info.showNodeCoordinates);
    w.EndLine();
    w.Int(doc.parameterCount());
    w.EndLine();
    for (const ParameterRecord& p : doc.parameters) {
        w.String(p.symbol);
        w.Double(p.value);
        w.Double(p.rangeFrom);
        w.Double(p.rangeTo);
        w.EndLine();
    }
    // Must come last. A V34 or newer reader refuses the file without it.
    w.String(DocumentSignature);
    w.EndLine();
    return w.Take();
}

ReadResult ParseDocument(const QByteArray& bytes, Document& out)
{
    ReadResult result;
    // out is overwritten even when parsing fails, leaving whatever was read before the error. This
    // is why ReadDocument parses into a separate Document.
    out = Document();
    out.functions.Clear();
    out.points.Clear();
    out.labels.Clear();
    out.regions.Clear();
    Reader reader(bytes);
    try {
        ParseBody(reader, out, result);
    } catch (const Unreadable& failure) {
        // 0 means ParseBody chose no code, so the general code 1 is used. A code set before the
        // throw, such as 29, is kept.
        if (result.messageCode == 0)
            result.messageCode = 1;
        result.reason = failure.reason;
        return result;
    }
    // ok is set only after the whole body has been read and repaired.
    result.ok = true;
    return result;
}

ReadResult ReadDocumentFile(const QString& path, Document& out)
{
    ReadResult result;
    // Preset so that each early return below reports code 1 without setting it again.
    result.messageCode = 1;
    if (!FileExists(path)) {
        result.reason = QStringLiteral("there is no file \"%1\"").arg(path);
        return result;
    }
    QFile file(path);
    // A document at full capacity is well under a few megabytes; anything far
    // larger is not a document and is not read into memory.
    constexpr qint64 MaxDocumentBytes = 64 * 1024 * 1024;
    // Checked before opening, so a 100 MiB file is refused without being read.
    if (file.size() > MaxDocumentBytes) {
        result.reason = QStringLiteral("the file is far too large for a document");
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.reason = QStringLiteral("the file cannot be read: %1").arg(file.errorString());
        return result;
    }
    const QByteArray bytes = file.readAll();
    // readAll gives no error result of its own, so the file's error state is checked afterwards.
    if (file.error() != QFile::NoError) {
        result.reason = QStringLiteral("the file cannot be read: %1").arg(file.errorString());
        return result;
    }
    return ParseDocument(bytes, out);
}

ReadResult ReadDocument(Document& doc, const QString& path)
{
    // Parsing into a separate Document leaves doc untouched when the file cannot be read.
    Document fresh;
    const ReadResult result = ReadDocumentFile(path, fresh);
    if (!result.ok)
        return result;
    fresh.fileName = path;
    fresh.observer = doc.observer;
    // The new change ids follow the old document's, so the reloaded document never shares an id
    // with an earlier state. If doc.lastChangeId is 7, both become 8.
    fresh.lastChangeId = doc.lastChangeId + 1;
    fresh.changeId = fresh.lastChangeId;
    MarkSaved(fresh);
    doc = std::move(fresh);
    // Called after the move, so the notification sees the new spaces.
    detail::NotifySpacesChanged(doc);
    return result;
}

bool WriteDocument(Document& doc, const QString& path, bool markSaved)
{
    // StoreView runs before the bytes are built, so what it stores into the document is saved with
    // it.
    if (doc.observer)
        doc.observer->StoreView();
    if (!WriteFileAtomically(path, DocumentBytes(doc)))
        return false;
    // With markSaved false, the file is written but the saved state and caption stay as they were.
    if (markSaved) {
        MarkSaved(doc);
        if (doc.observer)
            doc.observer->CaptionChanged();
    }
    return true;
}

bool SaveDocument(Document& doc, const QString& path)
{
    const QString previous = doc.fileName;
    // Set before writing so StoreView and CaptionChanged see the new name. It is put back if
    // writing fails.
    doc.fileName = path;  // the view is stored and the caption set with the new name
    if (!WriteDocument(doc, path, true)) {
        doc.fileName = previous;
        return false;
    }
    return true;
}

namespace {

/// The folder part of an absolute path ("/" for a file at the top).
QString FolderOf(const QString& absolute)
{
    const qsizetype slash = absolute.lastIndexOf(u'/');
    // "/a/b.txt" gives "/a". "/b.txt" has its slash at 0 and gives "/". A path with no slash also
    // gives "/".
    return slash <= 0 ? QStringLiteral("/") : absolute.left(slash);
}

/// Follows symbolic links from `path` to the name they end at, which need not
/// exist yet (a dangling link saves into the file it names). Relative link
/// texts count from the link's own folder. Empty for a loop of links or a
/// link that cannot be read.
QString ResolveLinks(const QString& path)
{
    // Relative paths are made absolute against the current folder before any link is followed.
    QString current = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path;
    // The limit of the system's own resolution (ELOOP).
    for (int hops = 0; hops <= 40; ++hops) {
        const QByteArray native = QFile::encodeName(current);
        struct stat info {};
        // A missing name ends the walk too, so a dangling link yields the name it points to.
        if (::lstat(native.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::vector<char> buffer(static_cast<std::size_t>(PATH_MAX) + 1);
        // readlink does not add a terminator, so only the returned length n is used.
        const ssize_t n = ::readlink(native.constData(), buffer.data(), buffer.size() - 1);
        if (n <= 0)
            return {};
        const QString target = QFile::decodeName(QByteArray(buffer.data(), static_cast<qsizetype>(n)));
        // A relative target counts from the link's folder: /home/u/doc pointing to sub/x gives
        // /home/u/sub/x.
        current = QDir::isAbsolutePath(target) ? target : FolderOf(current) + u'/' + target;
    }
    return {};
}

} // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& data, const WriteProbe& probe)
{
    // Saving through links replaces the file at the end of the chain and
    // leaves every link a link.
    const QString finalPath = ResolveLinks(path);
    // An empty result means a loop or an unreadable link. Nothing on disk has been touched yet.
    if (finalPath.isEmpty())
        return false;
    const QByteArray nativeFinal = QFile::encodeName(finalPath);
    const QString folder = FolderOf(finalPath);

    struct stat old {};
    // finalPath is no longer a link, so stat describes the file that is about to be replaced.
    const bool exists = ::stat(nativeFinal.constData(), &old) == 0;
    if (exists) {
        if (S_ISDIR(old.st_mode))
            return false;
        // The rename below needs only the folder's permission, so it would
        // replace a write-protected document: refuse whatever the system
        // would let us do. access() answers for the user; the file's own
        // mode bits answer also where access() always says yes (root).
        if (::access(nativeFinal.constData(), W_OK) != 0 || (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return false;
    }

    // A short temporary name of its own, so that a legal name of up to 255
    // bytes can be saved (the temporary name never grows with the target's).
    QTemporaryFile temp(folder + QStringLiteral("/.kurvex-XXXXXX"));
    // The temporary file is made in the target's own folder, so the rename stays within one file
    // system. Any failure before the rename lets QTemporaryFile delete it on destruction.
    if (!temp.open())
        return false;
    constexpr qint64 Chunk = 64 * 1024;
    // Written in 64 KiB chunks, with the probe told the running total. For 150 KiB the probe gets
    // 65536, 131072 and 153600. Empty data writes nothing and never calls the probe, but an empty
    // file still replaces the target.
    for (qint64 at = 0; at < data.size(); at += Chunk) {
        const qint64 n = std::min(Chunk, data.size() - at);
        if (temp.write(data.constData() + at, n) != n)
            return false;
        if (probe)
            probe(at + n);
    }
    // Qt's buffer must reach the descriptor before fchmod and fsync work on the raw handle.
    if (!temp.flush())
        return false;
    const int handle = temp.handle();
    if (exists) {
        // The new file takes the old one's owner and group where the system
        // allows it (another owner needs privileges; our own groups do not),
        // then its mode, which a change of owner may have cut down.
        if (::fchown(handle, old.st_uid, old.st_gid) != 0)
            (void)::fchown(handle, static_cast<uid_t>(-1), old.st_gid);
        // Copies permission and special bits (07777) and not the file-type bits. A failure aborts
        // before the old file is touched.
        if (::fchmod(handle, old.st_mode & 07777) != 0)
            return false;
    } else if (::fchmod(handle, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH) != 0) {
        return false;
    }
    // The data is on disk before the rename, so after a crash the name never points at a partly
    // written file.
    if (::fsync(handle) != 0)
        return false;
    temp.close();
    // rename replaces the target in one step. Until it succeeds, the old document stays intact.
    if (::rename(QFile::encodeName(temp.fileName()).constData(), nativeFinal.constData()) != 0)
        return false;
    // The temporary name now belongs to the document, so the destructor must not delete under it.
    temp.setAutoRemove(false);
    // Make the rename itself durable.
    const int folderHandle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (folderHandle >= 0) {
        ::fsync(folderHandle);
        ::close(folderHandle);
    }
    return true;
}

} // namespace kurvex
