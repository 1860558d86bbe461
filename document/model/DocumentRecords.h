#pragma once
// The plain records of a document, field by field, with the defaults of a
// fresh document and of a new space. They hold data only; the operations that
// keep them consistent are in Document.h.
//
// Widths: the file format writes Byte, Integer and Long items; in memory
// every whole number is an int (counts never wrap at 256), and the reader
// checks each item against the width of its field.

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace kurvex {

/// The document's capacities (message 20 quotes them).
constexpr int MaxSpaces = 255;
constexpr int MaxFunctions = 1000;
constexpr int MaxPoints = 1000;
constexpr int MaxLabels = 1000;
constexpr int MaxRegions = 1000;
constexpr int MaxParameters = 255;
/// Objects of one kind in one space: the file stores the per-space counts as
/// bytes, so a space holds at most 255 objects of each kind.
constexpr int MaxObjectsPerSpace = 255;

/// The kind texts of functions.
inline const QString KindYofX = QStringLiteral("y=f(x)");
inline const QString KindXofY = QStringLiteral("x=f(y)");
inline const QString KindParametric = QStringLiteral("Thamso");
inline const QString KindPolar = QStringLiteral("Toadocuc");
inline const QString KindData = QStringLiteral("Thucnghiem");

/// The file name of a document that was never saved.
inline const QString UnnamedDocument = QStringLiteral("Do thi moi.dths");

/// The four kinds of drawable object.
enum class ObjectKind { Function, Point, Label, Region };

struct FontSpec {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    QString name = QStringLiteral("Tahoma");
    float size = 8.0f;

    bool operator==(const FontSpec&) const = default;
};

/// Where a view puts the world origin and how long a world unit is: the view
/// fields a space stores, shared by the working view of the current space
/// (CurrentView), so that each is defined once.
struct ViewPlacement {
    double shiftX = 0;       ///< the view centre is at x = shiftX / zoom factor
    double shiftY = 0;
    int unitX = 1000;        ///< twips of two world units along x at zoom factor 1
    int unitY = 1000;

    bool operator==(const ViewPlacement&) const = default;
};

/// A coordinate space: its view (the placement, the zoom level and the plane
/// kind), what it shows, and the look the renderer draws it with.
struct SpaceRecord : ViewPlacement {
    QString name;
    int functionCount = 0;   ///< cache of the objects whose `space` is this index
    int pointCount = 0;
    int labelCount = 0;
    int regionCount = 0;
    double zoomLevel = 8;    ///< index 0 to 24 into ZoomTable
    std::array<bool, 4> showKind{true, true, true, true};  ///< functions, points, labels, regions
    bool showPlane = true;
    int planeKind = 0;       ///< 0 Cartesian, 1 polar, 2 Cartesian with fixed corner axes
    bool showGrid = true;
    bool detailedGrid = false;
    int mainGridStyle = 0;
    int minorGridStyle = 0;
    std::int32_t mainGridColour = 12632256;
    std::int32_t minorGridColour = 14737632;
    QString xAxisSymbol = QStringLiteral("x");
    QString yAxisSymbol = QStringLiteral("y");
    int axisWidth = 1;
    int axisStyle = 0;
    std::int32_t axisColour = 0;
    bool showAxisUnits = true;
    int xUnitKind = 0;       ///< 0 plain, 1 multiples of pi, 2 multiples of e
    int yUnitKind = 0;
    FontSpec numberFont;
    std::int32_t numberColour = 0;
    int backgroundKind = 0;
    std::int32_t backColour1 = 16777215;
    std::int32_t backColour2 = 255;
    bool limitFrame = false;
    double frameTop = 5;
    double frameBottom = -5;
    double frameLeft = -5;
    double frameRight = 5;

    bool operator==(const SpaceRecord&) const = default;
};

struct FunctionRecord {
    int space = 1;
    QString kind = KindYofX;
    QString formula;         ///< user notation, lower-cased; the data text for "Thucnghiem"
    QString formula2;        ///< y(t) for "Thamso"
    std::int32_t colour = 255;
    bool restricted = false;
    double domainFrom = 0;
    double domainTo = 0;
    bool visible = true;
    int lineWidth = 1;       ///< 1 to 10
    int dataJoin = 0;        ///< "Thucnghiem": 0 polyline, 1 closed, 2 y=f(x), 3 x=f(y)
    std::int32_t legacySpare = 0;  ///< carried by the oldest formats only; never written

    bool operator==(const FunctionRecord&) const = default;
};

struct PointRecord {
    int space = 1;
    double x = 0;
    double y = 0;
    QString name;
    bool visible = true;
    bool contrastColour = true;
    std::int32_t colour = 0;
    bool projectionLines = true;

    bool operator==(const PointRecord&) const = default;
};

struct LabelRecord {
    int space = 1;
    double x = 0;
    double y = 0;
    int anchor = 0;          ///< 0 at (x, y); 1 to 4 the picture's corners
    QString text;            ///< the stored form (StoreLabelText); may hold line breaks
    int rotation = 0;        ///< degrees, -360 to 360
    bool visible = true;
    std::int32_t textColour = 0;
    std::int32_t backColour = 0;
    bool fillBackground = false;
    FontSpec font;

    bool operator==(const LabelRecord&) const = default;
};

struct RegionRecord {
    int space = 1;
    QString functionKind = KindYofX;  ///< "y=f(x)" or "x=f(y)"
    int solid = 0;           ///< 0 planar region, 1 solid of revolution
    int boundKind = 0;       ///< 0 one function and the axis, 1 two functions
    QString formula1;
    QString formula2 = QStringLiteral("0");
    int reserved = 0;
    int rangeKind = 0;       ///< 0 between the intersections, 1 rangeFrom to rangeTo
    double rangeFrom = 0;
    double rangeTo = 0;
    std::int32_t colour = 255;
    std::int32_t colour2 = 16711680;
    int coverBoundary = 0;
    bool visible = true;

    bool operator==(const RegionRecord&) const = default;
};

struct ParameterRecord {
    QString symbol;
    double value = 0;
    QString status;          ///< display text of the parameter table; never stored
    double rangeFrom = -1;
    double rangeTo = 1;

    bool operator==(const ParameterRecord&) const = default;
};

/// The header text every written document starts with.
inline const QString CurrentHeaderText = QStringLiteral("Kurvex 2011's Document - 3.6");

struct DocumentInfo {
    QString headerText = CurrentHeaderText;
    QString author;          ///< ResetDocument puts the logged-on user's name here
    bool reservedFlag1 = false;
    bool reservedFlag2 = false;
    QString reservedText;
    bool showPointNames = true;
    bool fillPointLabels = false;
    bool showPointCoordinates = true;
    bool showAxisCoordinates = true;
    bool restoreExact = false;
    int decimals = 2;        ///< 0 to 6
    bool showNodeCoordinates = false;

    bool operator==(const DocumentInfo&) const = default;
};

/// A record array indexed from 1, as every collection of the document is:
/// element 0 exists and is not counted (the spaces use it as the scratch slot
/// when two spaces change places). `a[i]` for i from 1 to `a.Count()`.
template <class T>
class RecordArray {
public:
    RecordArray() : m_items(1) {}

    /// Number of used entries (entries 1 to Count()).
    int Count() const { return static_cast<int>(m_items.size()) - 1; }
    /// Entry i, 0 to Count() (0 is the scratch slot).
    T& operator[](int i) { return m_items[static_cast<std::size_t>(i)]; }
    const T& operator[](int i) const { return m_items[static_cast<std::size_t>(i)]; }
    /// Whether i names a used entry.
    bool Valid(int i) const { return i >= 1 && i <= Count(); }
    /// Stores `item` as entry Count()+1.
    void Append(T item) { m_items.push_back(std::move(item)); }
    /// Inserts `item` as entry i (1 to Count()+1); later entries move up one place.
    void Insert(int i, T item) { m_items.insert(m_items.begin() + i, std::move(item)); }
    /// Removes entry i; later entries move down one place, order kept.
    void Remove(int i) { m_items.erase(m_items.begin() + i); }
    /// Keeps entries 1 to n (n <= Count()) or adds default ones up to n.
    void Resize(int n) { m_items.resize(static_cast<std::size_t>(n) + 1); }
    /// No used entries; the scratch slot is reset too.
    void Clear() { m_items.assign(1, T{}); }
    /// Iteration over the used entries 1 to Count().
    auto begin() { return m_items.begin() + 1; }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin() + 1; }
    auto end() const { return m_items.end(); }

    /// Equal used entries (the scratch slot is not compared).
    bool operator==(const RecordArray& other) const
    {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

private:
    std::vector<T> m_items;
};

/// How an undo entry is applied. The nineteen kinds of the history name
/// what an entry takes back; the shape says how the program does it, so that
/// a command that changes several records is taken back as one entry.
enum class UndoShape {
    Single,     ///< one record, as its kind says
    Reorder,    ///< an object moved within its array from `otherIndex` to `index`
    SpaceSwap,  ///< spaces `index` and `otherIndex` exchanged with their objects
    Group,      ///< the entries in `steps`, taken back last first
};

/// One step of the undo or redo history.
struct UndoEntry {
    int kind = 0;            ///< 1 to 19
    int index = 0;           ///< record concerned (for an addition: the count after adding)
    QString text;            ///< the action's text, converted for display
    SpaceRecord space;       ///< kinds 14 and 15
    FunctionRecord function; ///< kinds 2 and 3
    PointRecord point;       ///< kinds 5 and 6
    LabelRecord label;       ///< kinds 8 and 9
    RegionRecord region;     ///< kinds 11 and 12
    ParameterRecord parameter; ///< kinds 17 and 18
    DocumentInfo info;       ///< kind 19

    UndoShape shape = UndoShape::Single;
    /// Reorder: the former index; SpaceSwap: the other space; kinds 13 and
    /// 15: the space that is current again when the entry is taken back.
    int otherIndex = 0;
    /// Group: its entries in the order they were made. Kind 15: the deletions
    /// of the removed space's objects, so that they come back with it.
    std::vector<UndoEntry> steps;
    bool onlySpace = false;  ///< kind 15: the removed space was the only one
    std::uint64_t stateBefore = 0;  ///< the document's change id before the command

    bool operator==(const UndoEntry&) const = default;
};

} // namespace kurvex
