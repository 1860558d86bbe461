// The plane geometry window.

#include "ui/study/FHinhhoc.h"

#include "ui/window/F_Dothi.h"
#include "ui/window/MessageBox.h"

#include "document/text/VniText.h"
#include "engine/analysis/AnalysisInput.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace kurvex {

namespace {

// Rounds to six decimals: 1.2345678 becomes 1234567.8, then 1234568, then 1.234568. A value that
// rounds to zero, such as -0.0000004 (which gives -0.4, then -0.0), is returned as plain 0.0, so
// no negative zero reaches a placed point.
double Round6(double v)
{
    const double r = std::round(v * 1e6) / 1e6;
    return r == 0.0 ? 0.0 : r;
}

// Converts the engine's strings for names, values and control keys. Captions and typed values go
// through DisplayText instead.
QString Text(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

// The four tabs are built first, and each result box, input and button is stored by name in the
// hashes. The figure is then taken from the document, computed and marked. The button connections
// come after all tabs because m_buttons.value returns null for a name that has not been made yet.
FHinhhoc::FHinhhoc(F_Dothi& window)
    : AnalysisDialog(window, QStringLiteral("FHinhhoc"), QStringLiteral("Khao sat tap diem hinh hoc phang..."),
                     QStringLiteral("HTML\\khao sat tap diem hinh hoc.html"))
{
    m_tabs = new QTabWidget(BodyWidget());
    m_tabs->setObjectName(QStringLiteral("UniTab1"));
    // Inserted at position 0 with stretch 1, so the tabs sit above whatever the dialog body
    // already holds and take its spare height.
    Body()->insertWidget(0, m_tabs, 1);

    // Tab 1: the segment and its division in a ratio k.
    {
        QWidget* page = AddTab(QStringLiteral("Đoạn thẳng"));
        auto* outer = new QVBoxLayout(page);
        auto* frame = new QGroupBox(QStringLiteral("Thông số đoạn thẳng"), page);
        auto* grid = new QGridLayout(frame);
        AddRow(grid, QStringLiteral("dodaidt"), QStringLiteral("Độ dài "));
        AddRow(grid, QStringLiteral("trungdiemdt"), QStringLiteral("Trung điểm M ="), QStringLiteral("Dungdiem0"));
        outer->addWidget(frame);
        auto* divide = new QGroupBox(QStringLiteral("Chia theo tỉ số k"), page);
        auto* dgrid = new QGridLayout(divide);
        // The ratio box starts at -1/2 and is kept in m_inputs under "tisok". Ratio reads it
        // through the evaluator, so any constant expression is accepted, not only a number.
        auto* ratio = new QLineEdit(QStringLiteral("-1/2"), divide);
        ratio->setObjectName(QStringLiteral("tisok"));
        m_inputs.insert(ratio->objectName(), ratio);
        dgrid->addWidget(new QLabel(QStringLiteral("Nhập tỉ số k ≠ 1"), divide), 0, 0);
        dgrid->addWidget(ratio, 0, 1);
        QPushButton* split = MakeButton(QStringLiteral("UniButton1"), QStringLiteral("Chia tỉ số"));
        dgrid->addWidget(split, 0, 2);
        // Both the button and Enter in the box recompute the whole figure. That is how a new ratio
        // reaches the division point and its two lengths.
        connect(split, &QPushButton::clicked, this, &FHinhhoc::ComputeFigure);
        connect(ratio, &QLineEdit::returnPressed, this, &FHinhhoc::ComputeFigure);
        AddRow(dgrid, QStringLiteral("diemchia"), QStringLiteral("Điểm chia K ="), QStringLiteral("Dungdiem1"));
        AddRow(dgrid, QStringLiteral("dodaichia0"), QStringLiteral("Độ dài "));
        AddRow(dgrid, QStringLiteral("dodaichia1"), QStringLiteral("Độ dài "));
        outer->addWidget(divide);
        outer->addStretch(1);
    }
    // Tab 2: the triangle and its circles.
    {
        QWidget* page = AddTab(QStringLiteral("Tam giác"));
        auto* outer = new QVBoxLayout(page);
        auto* frame = new QGroupBox(QStringLiteral("Thông số tam giác"), page);
        auto* grid = new QGridLayout(frame);
        // The rows are named Canhtg0..2 and Goctg0..2. Show fills both their boxes and their
        // labels from the rows the engine returns.
        for (int i = 0; i < 3; ++i)
            AddRow(grid, QStringLiteral("Canhtg%1").arg(i), QStringLiteral("Cạnh "));
        for (int i = 0; i < 3; ++i)
            AddRow(grid, QStringLiteral("Goctg%1").arg(i), QStringLiteral("Góc đỉnh "));
        AddRow(grid, QStringLiteral("Trongtamtg"), QStringLiteral("Trọng tâm G ="), QStringLiteral("Dungdiem2"));
        AddRow(grid, QStringLiteral("Tructamtg"), QStringLiteral("Trực tâm H ="), QStringLiteral("Dungdiem3"));
        AddRow(grid, QStringLiteral("Chuvitg"), QStringLiteral("Chu vi P ="));
        AddRow(grid, QStringLiteral("Dientichtg"), QStringLiteral("Diện tích S ="));
        AddRow(grid, QStringLiteral("Loaitg"), QStringLiteral("Tính chất tam giác"));
        outer->addWidget(frame);
        auto* circles = new QGroupBox(QStringLiteral("Đường tròn nội (ngoại) tiếp"), page);
        auto* cgrid = new QGridLayout(circles);
        AddRow(cgrid, QStringLiteral("Ing"), QStringLiteral("I(R) ="), QStringLiteral("Dungdiem4"));
        AddRow(cgrid, QStringLiteral("Rtng"), QStringLiteral("R ="), QStringLiteral("Dungdtron0"),
               QStringLiteral("Dựng ngoại tiếp"));
        AddRow(cgrid, QStringLiteral("Itr"), QStringLiteral("I(r) ="), QStringLiteral("Dungdiem5"));
        AddRow(cgrid, QStringLiteral("Rttr"), QStringLiteral("r ="), QStringLiteral("Dungdtron1"),
               QStringLiteral("Dựng nội tiếp"));
        outer->addWidget(circles);
        outer->addStretch(1);
    }
    // Tab 3: the polygon, its list of sides and angles.
    {
        QWidget* page = AddTab(QStringLiteral("Đa giác"));
        auto* outer = new QVBoxLayout(page);
        auto* frame = new QGroupBox(QStringLiteral("Thông số đa giác"), page);
        auto* grid = new QGridLayout(frame);
        // The polygon list receives every result row whose control is "Tc". Its headers go through
        // DisplayText like the engine's captions.
        m_list = new QTreeWidget(frame);
        m_list->setObjectName(QStringLiteral("Tc"));
        m_list->setRootIsDecorated(false);
        m_list->setHeaderLabels({DisplayText("Tho6ng so61"), DisplayText("Gia1 tri5")});
        m_list->header()->resizeSection(0, 130);
        grid->addWidget(m_list, 0, 0, 1, 3);
        AddRow(grid, QStringLiteral("Chuvidg"), QStringLiteral("Chu vi P ="));
        AddRow(grid, QStringLiteral("Dientichdg"), QStringLiteral("Diện tích S ="));
        AddRow(grid, QStringLiteral("Trongtam"), QStringLiteral("Trọng tâm đa giác"), QStringLiteral("Dungdiem10"));
        outer->addWidget(frame);
    }
    // Tab 4: the ellipse from its centre and semi-axes.
    {
        QWidget* page = AddTab(QStringLiteral("Elip"));
        auto* outer = new QVBoxLayout(page);
        auto* frame = new QGroupBox(QStringLiteral("Nhập thông số elip"), page);
        auto* grid = new QGridLayout(frame);
        // Each ellipse input is stored in m_inputs under its object name, which is how ReadEllipse
        // and OnPointChosen find it.
        auto input = [&](const char* name, const QString& text) {
            auto* box = new QLineEdit(text, frame);
            box->setObjectName(QString::fromLatin1(name));
            m_inputs.insert(box->objectName(), box);
            return box;
        };
        grid->addWidget(new QLabel(QStringLiteral("Tọa độ tâm I = {"), frame), 0, 0);
        auto* centre = new QHBoxLayout;
        centre->addWidget(input("tamex", QStringLiteral("0")));
        centre->addWidget(input("tamey", QStringLiteral("0")));
        // The point list offers the document's points as ready-made centres. Choosing one copies
        // its coordinates into tamex and tamey.
        m_points = new QComboBox(frame);
        m_points->setObjectName(QStringLiteral("Combo1"));
        centre->addWidget(m_points, 1);
        grid->addLayout(centre, 0, 1, 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("Bán trục a(Ox) ="), frame), 1, 0);
        grid->addWidget(input("bantruca", QStringLiteral("5")), 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("Bán trục b(Oy) ="), frame), 2, 0);
        grid->addWidget(input("bantrucb", QStringLiteral("3")), 2, 1);
        auto* buttons = new QHBoxLayout;
        QPushButton* compute = MakeButton(QStringLiteral("Tinhelip"), QStringLiteral("Tính elip"));
        QPushButton* build = MakeButton(QStringLiteral("Dungdtron2"), QStringLiteral("Dựng hàm elip"));
        buttons->addWidget(compute);
        buttons->addWidget(build);
        grid->addLayout(buttons, 3, 0, 1, 3);
        // Only "Tính elip" is connected here. "Dựng hàm elip" is Dungdtron2 and is connected with
        // the other curve buttons below.
        connect(compute, &QPushButton::clicked, this, &FHinhhoc::ComputeEllipseTab);
        outer->addWidget(frame);
        auto* results = new QGroupBox(QStringLiteral("Các kết quả"), page);
        auto* rgrid = new QGridLayout(results);
        AddRow(rgrid, QStringLiteral("tieudiemf1"), QStringLiteral("Tiêu điểm F1 ="), QStringLiteral("Dungdiem6"));
        AddRow(rgrid, QStringLiteral("tieudiemf2"), QStringLiteral("Tiêu điểm F2 ="), QStringLiteral("Dungdiem7"));
        AddRow(rgrid, QStringLiteral("tieucue"), QStringLiteral("Tiêu cự"));
        AddRow(rgrid, QStringLiteral("tamsaie"), QStringLiteral("Tâm sai"));
        AddRow(rgrid, QStringLiteral("chuvie"), QStringLiteral("Chu vi P ="));
        AddRow(rgrid, QStringLiteral("dientiche"), QStringLiteral("Diện tích S ="));
        outer->addWidget(results);
        outer->addStretch(1);
        // The foci can be added once an ellipse has been computed.
        m_buttons.value(QStringLiteral("Dungdiem6"))->setEnabled(false);
        m_buttons.value(QStringLiteral("Dungdiem7"))->setEnabled(false);
    }
    // These indices match the cases of AddComputedPoint; 8 and 9 are absent because no Dungdiem8
    // or Dungdiem9 is created above. Each lambda captures its own index by value.
    for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 10})
        connect(m_buttons.value(QStringLiteral("Dungdiem%1").arg(index)), &QPushButton::clicked, this,
                [this, index] { AddComputedPoint(index); });
    // Dungdtron0 and Dungdtron1 belong to the triangle's circles, and Dungdtron2 to the ellipse
    // typed on the fourth tab.
    for (int index : {0, 1, 2})
        connect(m_buttons.value(QStringLiteral("Dungdtron%1").arg(index)), &QPushButton::clicked, this,
                [this, index] { BuildCurve(index); });

    // The figure: the ticked points of the current space, in document order.
    const Document& doc = Window().Doc();
    // Document points are numbered from 1. Every point of the current space goes into the centre
    // list, with its document index as item data. Only the visible ones become vertices, kept in
    // document order.
    for (int i = 1; i <= doc.pointCount(); ++i) {
        const PointRecord& p = doc.points[i];
        if (p.space != doc.currentSpace)
            continue;
        m_points->addItem(p.name + QStringLiteral(" (") + QString::fromStdString(PlainNumber(p.x)) +
                              QLatin1Char(';') + QString::fromStdString(PlainNumber(p.y)) + QLatin1Char(')'),
                          i);
        if (p.visible)
            m_vertices.push_back({p.x, p.y, p.name.toStdString()});
    }
    // Connected only after the list is filled, so adding the items does not fire it. The first
    // entry is then applied once by hand.
    connect(m_points, &QComboBox::currentIndexChanged, this, &FHinhhoc::OnPointChosen);
    if (m_points->count() > 0)
        OnPointChosen(0);

    // Two vertices give the segment tab (0), three the triangle (1), and four or more the polygon
    // (2). Zero or one vertex leaves 3, the ellipse only. For example, five ticked points give tab
    // 2.
    m_figureTab = m_vertices.size() == 2 ? 0 : m_vertices.size() == 3 ? 1 : m_vertices.size() >= 4 ? 2 : 3;
    // Runs for every vertex count; with tab 3 it only disables and blanks the three figure tabs
    // and shows the ellipse. The figure is marked only when it could be formed.
    ComputeFigure();
    if (m_figureOk)
        MarkFigure();
    resize(560, 600);
    SetOpened();
}

// The caption is also kept as a property because ComputeFigure blanks the text of unusable tabs
// and restores it from there.
QWidget* FHinhhoc::AddTab(const QString& caption)
{
    auto* page = new QWidget(m_tabs);
    page->setProperty("caption", caption);
    m_tabs->addTab(page, caption);
    return page;
}

// Parented to the dialog until a layout takes it. The name is the key in m_buttons, so a second
// button with the same name would replace the first in the hash.
QPushButton* FHinhhoc::MakeButton(const QString& name, const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    m_buttons.insert(name, button);
    return button;
}

// Appends one row: a caption label, a read-only result box and, when a button name is given, a
// build button in the third column, whose text defaults to "Dựng điểm". Box and label are stored
// under the control name, which is the key Show matches against the engine's rows.
void FHinhhoc::AddRow(QGridLayout* grid, const QString& control, const QString& caption, const QString& button,
                      const QString& buttonText)
{
    // The new row goes below the rows already in the grid, so rows appear in the order of the
    // calls.
    const int row = grid->rowCount();
    auto* label = new QLabel(caption, grid->parentWidget());
    auto* box = new QLineEdit(grid->parentWidget());
    box->setObjectName(control);
    box->setReadOnly(true);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    if (!button.isEmpty())
        grid->addWidget(MakeButton(button, buttonText.isEmpty() ? QStringLiteral("Dựng điểm") : buttonText), row, 2);
    m_boxes.insert(control, box);
    m_labels.insert(control, label);
}

void FHinhhoc::Show(const GeometryResult& result)
{
    // Each row is routed by its control name. Rows named "Tc" become new items in the polygon
    // list, which ComputeFigure clears beforehand. Every other row sets the label and box of that
    // name. A name with no box or label in this window is skipped, since the hash lookups return
    // null.
    for (const GeometryRow& row : result.rows) {
        const QString caption = DisplayText(row.caption) + Text(row.names);
        const QString value = DisplayText(row.typedValue) + Text(row.value);
        const QString control = Text(row.control);
        if (control == QLatin1String("Tc")) {
            auto* item = new QTreeWidgetItem(m_list);
            item->setText(0, caption);
            item->setText(1, value);
            continue;
        }
        if (QLabel* label = m_labels.value(control))
            label->setText(caption);
        if (QLineEdit* box = m_boxes.value(control)) {
            box->setText(value);
            // Scrolls the box back to the start, so a long value shows its beginning rather than
            // its end.
            box->setCursorPosition(0);
        }
    }
}

std::optional<double> FHinhhoc::Ratio()
{
    double k = 0.0;
    // Anything the evaluator cannot read as a constant shows message 5 and yields no value.
    if (!ReadTypedConstant(Window().Evaluator(), m_inputs.value(QStringLiteral("tisok"))->text().toStdString(), k)) {
        ShowMessage(5, this);
        return std::nullopt;
    }
    return k;
}

void FHinhhoc::ComputeFigure()
{
    // m_figureOk is cleared first, so every early return leaves the figure counted as not formed;
    // AddComputedPoint checks this flag.
    const ResultFormat format = Format();
    m_figureOk = false;
    m_list->clear();
    // Only the figure's tab and the ellipse's are usable; the others are
    // disabled with their captions cleared.
    for (int t = 0; t < 3; ++t) {
        // Only the three figure tabs are touched; the ellipse tab, index 3, stays enabled. With
        // m_figureTab at 3, all three are disabled and blank.
        m_tabs->setTabEnabled(t, t == m_figureTab);
        m_tabs->setTabText(t, t == m_figureTab ? m_tabs->widget(t)->property("caption").toString() : QString());
    }
    const GeometryResult* result = nullptr;
    // Each case reads only as many vertices as the count the constructor used to choose
    // m_figureTab. The results are kept in members because MarkFigure, AddComputedPoint and
    // BuildCurve read them later.
    switch (m_figureTab) {
    case 0: {
        const std::optional<double> k = Ratio();
        // When the ratio cannot be read, message 5 has already been shown and the segment is
        // computed with k = 1 in its place.
        m_segment = ComputeSegment(m_vertices[0], m_vertices[1], k.value_or(1.0), format);
        result = &m_segment;
        break;
    }
    case 1:
        m_triangle = ComputeTriangle(m_vertices[0], m_vertices[1], m_vertices[2], format);
        result = &m_triangle;
        break;
    case 2:
        m_polygon = ComputePolygon(m_vertices, format);
        result = &m_polygon;
        break;
    default:
        // Without a figure, the ellipse tab is shown and no figure result is stored.
        m_tabs->setCurrentIndex(3);
        return;
    }
    if (!result->ok) {
        // A figure that cannot be formed: only the ellipse stays.
        ShowMessage(result->message, this);
        // Disabling the failed tab also stops Relist from computing it again and repeating the
        // message.
        m_tabs->setTabEnabled(m_figureTab, false);
        m_tabs->setCurrentIndex(3);
        return;
    }
    m_figureOk = true;
    Show(*result);
    m_tabs->setCurrentIndex(m_figureTab);
}

// Collects temporary marks for the graph and hands them over in one call: sides first, then the
// circles and named points, then every vertex.
void FHinhhoc::MarkFigure()
{
    std::vector<TemporaryMark> marks;
    const std::int32_t sideColour = MarkColour(2), circleColour = MarkColour(1);
    const std::size_t n = m_vertices.size();
    // A segment has a single side, so with two vertices only i = 0 runs. From three vertices on,
    // (i + 1) % n closes the outline: n = 3 gives sides 0-1, 1-2 and 2-0.
    for (std::size_t i = 0; i < n && (n > 2 || i == 0); ++i) {
        const GeometryVertex& p = m_vertices[i];
        const GeometryVertex& q = m_vertices[(i + 1) % n];
        marks.push_back(TemporaryMark::Segment(p.x, p.y, q.x, q.y, sideColour, 2));
    }
    // Points the engine flagged as not valid get no mark.
    auto named = [&](const GeometryPoint& p) {
        if (p.valid)
            marks.push_back(TemporaryMark::Point(p.x, p.y, circleColour, Text(p.name)));
    };
    if (m_figureTab == 0) {
        named(m_segment.midpoint);
        named(m_segment.division);
    } else if (m_figureTab == 1) {
        const TriangleResult& t = m_triangle;
        // Both circles are drawn as ellipses with equal semi-axes, using the radii kept in the
        // triangle result.
        marks.push_back(TemporaryMark::Circle(t.incentre.x, t.incentre.y, t.inradius, t.inradius, circleColour, 1));
        marks.push_back(TemporaryMark::Circle(t.circumcentre.x, t.circumcentre.y, t.circumradius, t.circumradius,
                                              circleColour, 1));
        named(t.centroid);
        named(t.orthocentre);
        named(t.incentre);
        named(t.circumcentre);
    } else {
        named(m_polygon.centroid);
    }
    for (const GeometryVertex& v : m_vertices)
        marks.push_back(TemporaryMark::Vertex(v.x, v.y));
    MarkCurves(marks);
}

void FHinhhoc::Relist()
{
    // A change of the format shows the same figure again.
    if (m_figureTab < 3 && m_tabs->isTabEnabled(m_figureTab))
        ComputeFigure();
    // The ellipse is redone only if an earlier one succeeded, so a format change does not read the
    // ellipse boxes before "Tính elip" has been used.
    if (m_ellipse.ok)
        ComputeEllipseTab();
}

void FHinhhoc::OnPointChosen(int index)
{
    // The item data is the point's document index, stored when the list was filled.
    const int i = m_points->itemData(index).toInt();
    const Document& doc = Window().Doc();
    // An index the document no longer holds leaves the centre boxes as they are.
    if (!doc.points.Valid(i))
        return;
    m_inputs.value(QStringLiteral("tamex"))->setText(QString::fromStdString(PlainNumber(doc.points[i].x)));
    m_inputs.value(QStringLiteral("tamey"))->setText(QString::fromStdString(PlainNumber(doc.points[i].y)));
}

bool FHinhhoc::ReadEllipse(double& cx, double& cy, double& a, double& b)
{
    EvaluatorContext& context = Window().Evaluator();
    // Reading stops at the first box that fails, and message 5 is shown once. Outputs read before
    // that box keep their new values.
    auto read = [&](const char* name, double& v) {
        return ReadTypedConstant(context, m_inputs.value(QString::fromLatin1(name))->text().toStdString(), v);
    };
    if (!read("tamex", cx) || !read("tamey", cy) || !read("bantruca", a) || !read("bantrucb", b)) {
        ShowMessage(5, this);
        return false;
    }
    return true;
}

void FHinhhoc::ComputeEllipseTab()
{
    double cx = 0, cy = 0, a = 0, b = 0;
    if (!ReadEllipse(cx, cy, a, b))
        return;
    EllipseResult result = ComputeEllipse(cx, cy, a, b, Format());
    if (!result.ok) {
        // Semi-axes that are not positive: nothing is shown or kept.
        ShowMessage(result.message, this);
        return;
    }
    // Only a successful result replaces m_ellipse, so a failed try keeps the earlier ellipse for
    // Relist and for the focus buttons. This file enables those buttons here and never disables
    // them again.
    m_ellipse = std::move(result);
    Show(m_ellipse);
    m_buttons.value(QStringLiteral("Dungdiem6"))->setEnabled(true);
    m_buttons.value(QStringLiteral("Dungdiem7"))->setEnabled(true);
}

void FHinhhoc::AddComputedPoint(int index)
{
    // Most cases copy a point from the results kept by the last computation. A point whose valid
    // flag is clear adds nothing.
    GeometryPoint p;
    switch (index) {
    case 0: p = m_segment.midpoint; break;
    case 1: {
        // The ratio as typed now; k = 1 divides nothing.
        if (m_figureTab != 0 || !m_figureOk)
            return;
        const std::optional<double> k = Ratio();
        if (!k)
            return;
        // The division is recomputed with the ratio typed now, rather than taken from m_segment,
        // which holds the ratio of the last "Chia tỉ số".
        p = ComputeSegment(m_vertices[0], m_vertices[1], *k, Format()).division;
        break;
    }
    case 2: p = m_triangle.centroid; break;
    case 3: p = m_triangle.orthocentre; break;
    case 4: p = m_triangle.circumcentre; break;
    case 5: p = m_triangle.incentre; break;
    case 6: p = m_ellipse.focus1; break;
    case 7: p = m_ellipse.focus2; break;
    case 10: p = m_polygon.centroid; break;
    default: return;
    }
    if (!p.valid)
        return;
    // Coordinates are rounded to six decimals before the point is placed.
    PlacePoints({ResultPoint{Round6(p.x), Round6(p.y), 1, p.name}});
}

// Gathers a pair of parametric formulas and places them as one new function. The two circles need
// a computed triangle. The ellipse reads its boxes again, so it uses the values typed now.
void FHinhhoc::BuildCurve(int index)
{
    std::pair<std::string, std::string> formulas;
    if (index == 0 && m_triangle.ok) {
        formulas = EllipseFormulas(m_triangle.circumcentre.x, m_triangle.circumcentre.y, m_triangle.circumradius,
                                   m_triangle.circumradius);
    } else if (index == 1 && m_triangle.ok) {
        formulas = EllipseFormulas(m_triangle.incentre.x, m_triangle.incentre.y, m_triangle.inradius,
                                   m_triangle.inradius);
    } else if (index == 2) {
        double cx = 0, cy = 0, a = 0, b = 0;
        if (!ReadEllipse(cx, cy, a, b))
            return;
        // The negated test refuses zero, negative and NaN semi-axes alike, with message 5.
        if (!(a > 0 && b > 0)) {
            ShowMessage(5, this);
            return;
        }
        formulas = EllipseFormulas(cx, cy, a, b);
    } else {
        return;
    }
    const Settings& settings = Window().Config();
    // The first formula goes into formula and the second into formula2 of a parametric record.
    // Colour and line width come from the settings.
    FunctionRecord f;
    f.kind = KindParametric;
    f.formula = QString::fromStdString(formulas.first);
    f.formula2 = QString::fromStdString(formulas.second);
    f.colour = settings.markColour1;
    // The whole curve, t from 0 to 2π, whatever the view: unrestricted, t
    // would run over the visible x-range and a zoomed view would cut it.
    f.restricted = true;
    f.domainFrom = 0;
    f.domainTo = 2 * std::numbers::pi;
    f.visible = true;
    f.lineWidth = settings.markLineWidth;
    f.dataJoin = 255;
    PlaceFunctions({f});
}

} // namespace kurvex
