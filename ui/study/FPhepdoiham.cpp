// The transformations window and the quick transformation toolbar.

#include "ui/study/FPhepdoiham.h"

#include "ui/window/F_Dothi.h"
#include "ui/window/MainWindowShared.h"
#include "ui/window/MessageBox.h"

#include "document/analysis/AnalysisSettings.h"
#include "engine/analysis/AnalysisInput.h"
#include "engine/analysis/ResultFormat.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace kurvex {

namespace {

// Indexed by tab position, so this order must match the order in which the constructor adds the
// tabs. ReadInputs turns the current tab into its group through this table.
constexpr TransformGroup TabGroups[6] = {TransformGroup::Translate, TransformGroup::Axis, TransformGroup::Centre,
                                         TransformGroup::Homothety, TransformGroup::Stretch, TransformGroup::Absolute};

// The pick codes of the four pick buttons: the line x = c, the line y = c,
// the centre of a reflection, the centre of a homothety.
constexpr int PickLineX = 7;
constexpr int PickLineY = 8;
constexpr int PickCentre = 9;
// ReceivePick compares the mode it gets against these same codes to decide which boxes to fill.
constexpr int PickHomothetyCentre = 10;

// Formats a coordinate with PlainNumber, as the point lists, the title and the picked values show
// it.
QString PlainText(double v)
{
    return QString::fromStdString(PlainNumber(v));
}

// Only Cartesian kinds and parametric curves can be transformed. A selected function of any other
// kind is handled as if nothing were selected.
bool Transformable(const FunctionRecord& f)
{
    const CurveKind kind = KindOf(f);
    return IsCartesian(kind) || kind == CurveKind::Parametric;
}

// The points of the current space in document order, as the lists show them.
void FillPoints(const Document& doc, QComboBox* combo)
{
    // Points are numbered from 1. Each item's data is the point's document index, which ReadInputs
    // turns back into coordinates.
    for (int i = 1; i <= doc.pointCount(); ++i) {
        const PointRecord& p = doc.points[i];
        if (p.space == doc.currentSpace)
            combo->addItem(p.name + QStringLiteral(" (") + PlainText(p.x) + QLatin1Char(';') + PlainText(p.y) +
                               QLatin1Char(')'),
                           i);
    }
    // The first point is made current, so a filled list always has an entry to read.
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

} // namespace

// Only the children of top-level items are compared with the key; the group items themselves are
// not. The first match becomes current, and a key with no match leaves the selection as it was.
void SelectObject(F_Dothi& window, const QString& key)
{
    QTreeWidget* tree = window.ObjectTree();
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = tree->topLevelItem(g);
        for (int c = 0; c < group->childCount(); ++c)
            if (group->child(c)->data(0, KeyRole).toString() == key) {
                tree->setCurrentItem(group->child(c));
                return;
            }
    }
}

// The selection decides what the dialog works on: a key ending in 'h' with a transformable
// function, or a key ending in 'd' with a point. The record is copied at opening, but
// ApplyTransformation looks it up again by m_index. The dialog is modal to the main window and
// deletes itself when closed.
FPhepdoiham::FPhepdoiham(F_Dothi& window, int tab) : QDialog(&window), m_window(window)
{
    setObjectName(QStringLiteral("FPhepdoiham"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    const Document& doc = window.Doc();
    const QString key = window.SelectedKey();
    const int index = window.SelectedRecordIndex();
    QString caption = QStringLiteral("Phep doi & bien doi ");
    // key.size() > 1 requires at least one character before the suffix. The record index itself
    // comes from SelectedRecordIndex.
    if (key.size() > 1 && key.back() == QLatin1Char('h') && doc.functions.Valid(index) &&
        Transformable(doc.functions[index])) {
        m_isFunction = true;
        m_index = index;
        m_function = doc.functions[index];
        // The title shows the first two characters of the kind followed by the formula.
        caption += QStringLiteral("ham so ") + m_function.kind.left(2) + m_function.formula;
    } else if (key.size() > 1 && key.back() == QLatin1Char('d') && doc.points.Valid(index)) {
        m_index = index;
        m_point = doc.points[index];
        caption += QStringLiteral("diem ") + m_point.name + QStringLiteral(" (") + PlainText(m_point.x) +
                   QLatin1Char(';') + PlainText(m_point.y) + QLatin1Char(')');
    }
    setWindowTitle(caption);

    auto* outer = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("UniTab1"));
    outer->addWidget(m_tabs, 1);
    // Each input box gets an object name so that Input can find it later with findChild. Widths
    // are capped at 90.
    auto input = [](QWidget* parent, const char* name, const char* text) {
        auto* box = new QLineEdit(QString::fromUtf8(text), parent);
        box->setObjectName(QString::fromLatin1(name));
        box->setMaximumWidth(90);
        return box;
    };
    // Each pick button starts a pick mode on the main window with this dialog as the receiver. It
    // also passes the button's two flags to SetPickLines. The picked coordinates come back through
    // ReceivePick, keyed by the same mode.
    auto pick = [this](QWidget* parent, int i, const QString& text, int mode, bool alongX, bool alongY) {
        auto* button = new QPushButton(text, parent);
        button->setObjectName(QStringLiteral("Canh%1").arg(i));
        connect(button, &QPushButton::clicked, this, [this, mode, alongX, alongY] {
            m_window.StartPick(mode, this);
            m_window.Graph()->SetPickLines(alongX, alongY);
        });
        return button;
    };

    // 1 "Tịnh tiến"
    {
        auto* page = new QWidget(m_tabs);
        m_tabs->addTab(page, QStringLiteral("Tịnh tiến"));
        // Options 0 to 3 move by the single amount in ttdonvi; option 4 uses the vector given by
        // tta and ttb.
        AddOptions(page, 0, {QStringLiteral("Tịnh tiến sang trái"), QStringLiteral("Tịnh tiến sang phải"),
                             QStringLiteral("Tịnh tiến lên trên"), QStringLiteral("Tịnh tiến xuống dưới"),
                             QStringLiteral("Tịnh tiến theo vector u= (")});
        auto* grid = qobject_cast<QGridLayout*>(page->layout());
        // The bracket label spans rows 0 to 3, the four directional options that share the ttdonvi
        // box.
        grid->addWidget(new QLabel(QStringLiteral("]"), page), 0, 1, 4, 1);
        grid->addWidget(input(page, "ttdonvi", "1"), 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("đơn vị"), page), 1, 3);
        auto* vector = new QHBoxLayout;
        vector->addWidget(input(page, "tta", "1"));
        vector->addWidget(new QLabel(QStringLiteral(";"), page));
        vector->addWidget(input(page, "ttb", "1"));
        vector->addWidget(new QLabel(QStringLiteral(")"), page));
        grid->addLayout(vector, 4, 1, 1, 3);
    }
    // 2 "Đối xứng trục"
    {
        auto* page = new QWidget(m_tabs);
        m_tabs->addTab(page, QStringLiteral("Đối xứng trục"));
        AddOptions(page, 1, {QStringLiteral("Đối xứng qua trục hoành"), QStringLiteral("Đối xứng qua trục tung"),
                             QStringLiteral("Đối xứng qua hàm số x ="), QStringLiteral("Đối xứng qua hàm số y =")});
        auto* grid = qobject_cast<QGridLayout*>(page->layout());
        // trucx sits on row 2 beside option 2, and trucy on row 3 beside option 3. ReadInputs
        // reads only the box that matches the chosen option.
        grid->addWidget(input(page, "trucx", "1"), 2, 1);
        grid->addWidget(pick(page, 0, QStringLiteral("Chọn"), PickLineX, true, false), 2, 2);
        grid->addWidget(input(page, "trucy", "1"), 3, 1);
        grid->addWidget(pick(page, 1, QStringLiteral("Chọn"), PickLineY, false, true), 3, 2);
    }
    // 3 "Đối xứng tâm"
    {
        auto* page = new QWidget(m_tabs);
        m_tabs->addTab(page, QStringLiteral("Đối xứng tâm"));
        AddOptions(page, 2, {QStringLiteral("Đối xứng qua tâm O (0;0)"), QStringLiteral("Đối xứng qua tâm có tọa độ:"),
                             QStringLiteral("Đối xứng qua điểm đã dựng")});
        auto* grid = qobject_cast<QGridLayout*>(page->layout());
        // Option 1 reads tama and tamb, option 2 reads the point chosen in Combo1, and option 0
        // reads nothing.
        grid->addWidget(input(page, "tama", "1"), 1, 1);
        grid->addWidget(input(page, "tamb", "1"), 1, 2);
        grid->addWidget(pick(page, 2, QStringLiteral("Chọn tâm"), PickCentre, true, true), 1, 3);
        m_combo1 = new QComboBox(page);
        m_combo1->setObjectName(QStringLiteral("Combo1"));
        grid->addWidget(m_combo1, 2, 1, 1, 3);
    }
    // 4 "Vị tự"
    {
        auto* page = new QWidget(m_tabs);
        m_tabs->addTab(page, QStringLiteral("Vị tự"));
        AddOptions(page, 3, {QStringLiteral("Vị tự qua tâm O (0;0)"), QStringLiteral("Vị tự qua tâm có tọa độ:"),
                             QStringLiteral("Vị tự qua điểm đã dựng")});
        auto* grid = qobject_cast<QGridLayout*>(page->layout());
        auto* centre = new QHBoxLayout;
        centre->addWidget(new QLabel(QStringLiteral("x="), page));
        centre->addWidget(input(page, "vta", "1"));
        centre->addWidget(new QLabel(QStringLiteral("y="), page));
        centre->addWidget(input(page, "vtb", "1"));
        centre->addWidget(pick(page, 3, QStringLiteral("Chọn tâm"), PickHomothetyCentre, true, true));
        grid->addLayout(centre, 1, 1);
        m_combo2 = new QComboBox(page);
        m_combo2->setObjectName(QStringLiteral("Combo2"));
        grid->addWidget(m_combo2, 2, 1);
        auto* ratio = new QHBoxLayout;
        ratio->addWidget(new QLabel(QStringLiteral("Tỉ số vị tự k ="), page));
        // vtk is read for every homothety option, after the centre values, so it is always the
        // last value.
        ratio->addWidget(input(page, "vtk", "-2"));
        ratio->addStretch(1);
        grid->addLayout(ratio, 3, 0, 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("k≠0, k>0 vị tự cùng phía, k<0 vị tự khác phía"), page), 4, 0, 1, 2);
    }
    // 5 "Co dãn"
    {
        auto* page = new QWidget(m_tabs);
        m_tabs->addTab(page, QStringLiteral("Co dãn"));
        AddOptions(page, 4, {QStringLiteral("Co theo tỉ lệ ngang"), QStringLiteral("Co theo tỉ lệ dọc"),
                             QStringLiteral("Dãn theo tỉ lệ ngang"), QStringLiteral("Dãn theo tỉ lệ dọc")});
        auto* grid = qobject_cast<QGridLayout*>(page->layout());
        grid->addWidget(new QLabel(QStringLiteral("Tỉ số co dãn k ="), page), 4, 0);
        // The ratio is read for all four options; the chosen option alone decides whether it
        // contracts or stretches, and in which direction.
        grid->addWidget(input(page, "tilecodan", "2"), 4, 1);
    }
    // 6 "Trị tuyệt đối"
    {
        auto* page = new QWidget(m_tabs);
        m_tabs->addTab(page, QStringLiteral("Trị tuyệt đối"));
        // This tab has no input boxes; ReadInputs accepts either option as it is.
        AddOptions(page, 5, {QStringLiteral("y=ax^2+bx+c » y=a|x|^2+b|x|+c"),
                             QStringLiteral("y=ax^2+bx+c » y=|ax^2+bx+c|")});
        auto* grid = qobject_cast<QGridLayout*>(page->layout());
        auto note = [&](const QString& a, const QString& b, int row) {
            auto* label = new QLabel(a + QLatin1Char('\n') + b, page);
            label->setWordWrap(true);
            grid->addWidget(label, row, 0, 1, 4);
        };
        note(QStringLiteral("Hàm số gồm 2 phần: phần A là phần đồ thị y=ax^2+bx+c khi x>=0 (hoặc y>=0), phần B"),
             QStringLiteral("đối xứng với phần A qua trục Oy (hoặc Ox)"), 2);
        note(QStringLiteral("Hàm số gồm 2 phần: phần A là phần đồ thị y=ax^2+bx+c khi y>=0 (hoặc x>=0), phần B"),
             QStringLiteral("đối xứng với phần A qua trục Ox (hoặc Oy)"), 3);
    }

    auto* bottom = new QHBoxLayout;
    auto* help = new QPushButton(QStringLiteral("Trợ giúp"), this);
    help->setObjectName(QStringLiteral("HelpButton"));
    m_newFunction = new QCheckBox(QStringLiteral("Tạo hàm mới"), this);
    m_newFunction->setObjectName(QStringLiteral("Taomoi"));
    m_apply = new QPushButton(QStringLiteral("Đồng ý"), this);
    m_apply->setObjectName(QStringLiteral("Dongy"));
    m_apply->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Hủy bỏ"), this);
    cancel->setObjectName(QStringLiteral("Huybo"));
    bottom->addWidget(help);
    bottom->addWidget(m_newFunction);
    bottom->addStretch(1);
    bottom->addWidget(m_apply);
    bottom->addWidget(cancel);
    outer->addLayout(bottom);
    connect(m_apply, &QPushButton::clicked, this, &FPhepdoiham::ApplyTransformation);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] {
        // The guide is looked for in the program folder. Message 24 is shown when the file is
        // missing or the system cannot open it.
        const QString guide = QDir(m_window.ProgramFolder()).filePath(QStringLiteral("Kurvex User's Guide.chm"));
        if (!QFileInfo::exists(guide) || !QDesktopServices::openUrl(QUrl::fromLocalFile(guide)))
            ShowMessage(24, this);
    });

    // Both centre lists are filled only now, after the tabs that hold them exist.
    FillPoints(doc, m_combo1);
    FillPoints(doc, m_combo2);
    if (!m_isFunction) {
        // A point has neither stretches nor absolute values, and is never
        // replaced: its image is a new point.
        m_tabs->setTabEnabled(4, false);
        m_tabs->setTabEnabled(5, false);
        m_newFunction->hide();
    }
    // The requested tab is clamped to the usable ones. For example, tab 5 with a point selected
    // opens tab 3, and a negative tab opens tab 0.
    m_tabs->setCurrentIndex(std::clamp(tab, 0, m_isFunction ? 5 : 3));
    MarkObject();
}

// Builds the page's grid with one radio button per caption. Button ids are the option indices, so
// checkedId returns the chosen option. Object names join the tab's prefix and the index; for
// example, the second centre option is "tam1". The group is stored in m_groups[tab], and the
// constructor takes the grid back through page->layout().
void FPhepdoiham::AddOptions(QWidget* page, int tab, const QStringList& captions)
{
    static const char* const names[6] = {"tt", "truc", "tam", "vitu", "cd", "ttd"};
    auto* grid = new QGridLayout(page);
    auto* group = new QButtonGroup(page);
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(captions[i], page);
        option->setObjectName(QString::fromLatin1(names[tab]) + QString::number(i));
        group->addButton(option, i);
        grid->addWidget(option, i, 0);
    }
    // The first option starts checked. This needs at least one caption, as every call here
    // provides.
    group->button(0)->setChecked(true);
    // The stretch row sits below the options and the extra rows the constructor adds. The stretch
    // in column 4 keeps columns 0 to 3 compact.
    grid->setRowStretch(captions.size() + 3, 1);
    grid->setColumnStretch(4, 1);
    m_groups[static_cast<std::size_t>(tab)] = group;
}

QLineEdit* FPhepdoiham::Input(const QString& name) const
{
    // Searches every tab by object name. Box names differ across tabs, so the match is the box
    // wanted; an unknown name gives null.
    return m_tabs->findChild<QLineEdit*>(name);
}

void FPhepdoiham::MarkObject()
{
    // The curve being transformed stays marked while the window is open, so
    // that its image can be compared with it.
    const Settings& s = m_window.Config();
    // Only a function is marked; a selected point gets no mark here.
    if (m_isFunction)
        m_window.Graph()->AddTemporaryMarks({TemporaryMark::Curve(m_function.kind.toStdString(),
                                                                  m_function.formula.toStdString(), s.markColour1,
                                                                  s.markLineWidth, m_function.formula2.toStdString())});
}

bool FPhepdoiham::ReadInputs(TransformOption& option, std::vector<double>& values)
{
    const int tab = m_tabs->currentIndex();
    // checkedId is raised to 0 for the case where no option in the group is checked (-1).
    option = {TabGroups[tab], std::max(0, m_groups[static_cast<std::size_t>(tab)]->checkedId())};
    EvaluatorContext& context = m_window.Evaluator();
    // Parameters are refreshed from the document before any box is read, so constants typed in the
    // boxes see the document's current values.
    context.parameters = EvaluatorParameters(m_window.Doc());
    values.clear();
    // Reads the boxes in the option's order; a ratio k that is not a
    // constant is refused as a ratio of 0 is (message 16), anything else
    // with message 5.
    auto read = [&](const char* name, bool ratio = false) {
        double v = 0.0;
        if (!ReadTypedConstant(context, Input(QString::fromLatin1(name))->text().toStdString(), v)) {
            ShowMessage(ratio ? 16 : 5, this);
            return false;
        }
        values.push_back(v);
        return true;
    };
    // Appends the x and then the y of the point chosen in a list. An entry the document no longer
    // holds shows message 5.
    auto chosen = [&](QComboBox* combo) {
        const int i = combo->currentData().toInt();
        if (!m_window.Doc().points.Valid(i)) {
            ShowMessage(5, this);
            return false;
        }
        values.push_back(m_window.Doc().points[i].x);
        values.push_back(m_window.Doc().points[i].y);
        return true;
    };
    // Values are appended in the order the transformation needs: centre first, ratio last. A
    // homothety through a constructed point A(2;3) with k = -2 gives {2, 3, -2}; through O it
    // gives {-2}. A translation gives one value for options 0 to 3 and two for the vector. Axis
    // options 0 and 1 read nothing.
    switch (option.group) {
    case TransformGroup::Translate:
        return option.index < 4 ? read("ttdonvi") : read("tta") && read("ttb");
    case TransformGroup::Axis:
        return option.index < 2 || read(option.index == 2 ? "trucx" : "trucy");
    case TransformGroup::Centre:
        return option.index == 0 || (option.index == 1 ? read("tama") && read("tamb") : chosen(m_combo1));
    case TransformGroup::Homothety:
        if (option.index == 1 && !(read("vta") && read("vtb")))
            return false;
        if (option.index == 2 && !chosen(m_combo2))
            return false;
        return read("vtk", true);
    case TransformGroup::Stretch:
        return read("tilecodan", true);
    case TransformGroup::Absolute:
        return true;
    }
    // A group outside the listed cases counts as a failed read.
    return false;
}

// Reads the options, transforms the selected record and stores the image. A function is replaced,
// or added as a new function when "Tạo hàm mới" is ticked; a point always gets a new image point.
// It then marks, selects and closes. Every failure shows its message and leaves the dialog open.
void FPhepdoiham::ApplyTransformation()
{
    TransformOption option;
    std::vector<double> values;
    if (!ReadInputs(option, values))
        return;
    Document& doc = m_window.Doc();
    const Settings& settings = m_window.Config();
    QString key;
    if (m_isFunction) {
        // m_index is checked against the document again. If it no longer holds a record, the
        // dialog stays open and nothing changes.
        if (!doc.functions.Valid(m_index))
            return;
        // The transformation starts from the document's current record, not from the copy taken
        // when the dialog opened.
        const FunctionRecord old = doc.functions[m_index];
        const TransformedFunction image =
            TransformFunction(m_window.Evaluator(), KindOf(old), old.formula.toStdString(),
                              old.formula2.toStdString(), option, values);
        if (!image.ok) {
            // A ratio of 0 or a formula the check refuses: nothing changes.
            ShowMessage(image.message, this);
            return;
        }
        // Only formula and, for a parametric curve, formula2 change; every other field of the
        // record is kept.
        FunctionRecord copy = old;
        copy.formula = QString::fromStdString(image.formula);
        if (KindOf(old) == CurveKind::Parametric)
            copy.formula2 = QString::fromStdString(image.formula2);
        if (m_newFunction->isChecked()) {
            // Space for a new function is checked before a colour is drawn. Both this check and a
            // failing AddFunction show message 20.
            if (!CanAddObject(doc, ObjectKind::Function, copy.space)) {
                ShowMessage(20, this);
                return;
            }
            QRandomGenerator* random = QRandomGenerator::global();
            const int r = random->bounded(256), g = random->bounded(256), b = random->bounded(256);
            // Red goes in the low byte: r = 1, g = 2, b = 3 give 0x030201.
            copy.colour = r | (g << 8) | (b << 16);
            if (!AddFunction(doc, copy, true)) {
                ShowMessage(20, this);
                return;
            }
            // The key is built from the function count after the addition, with the function
            // suffix 'h'.
            key = QString::number(doc.functionCount()) + QLatin1Char('h');
        } else {
            // Replacing keeps the record's index, so its key is unchanged.
            ReplaceFunction(doc, m_index, copy, true);
            key = QString::number(m_index) + QLatin1Char('h');
        }
        m_window.RedrawSpace();
        // The curve before the change stays drawn beside its image until the
        // next redraw.
        m_window.Graph()->AddTemporaryMarks({TemporaryMark::Curve(old.kind.toStdString(), old.formula.toStdString(),
                                                                  settings.markColour1, settings.markLineWidth,
                                                                  old.formula2.toStdString())});
    } else {
        if (!doc.points.Valid(m_index))
            return;
        const PointRecord& old = doc.points[m_index];
        // A point is never replaced here: its image always becomes a new point.
        const TransformedPoint image = TransformPoint(old.x, old.y, option, values);
        if (!image.ok) {
            ShowMessage(image.message, this);
            return;
        }
        PointRecord copy = old;
        copy.x = image.x;
        copy.y = image.y;
        // The image takes the old name with a prime, so A becomes A', and is made visible so it
        // shows at once.
        copy.name = old.name + QLatin1Char('\'');
        copy.visible = true;
        if (!AddPoint(doc, copy, true)) {
            ShowMessage(20, this);
            return;
        }
        key = QString::number(m_index) + QLatin1Char('d');  // the selected point stays selected
        m_window.RedrawSpace();
    }
    // For a reflection through a centre or a homothety, the centre is marked. It is the origin for
    // option 0; for options 1 and 2 it is the first two values, which ReadInputs stored before
    // anything else.
    if (option.group == TransformGroup::Centre || option.group == TransformGroup::Homothety) {
        const double cx = option.index == 0 ? 0.0 : values[0];
        const double cy = option.index == 0 ? 0.0 : values[1];
        m_window.Graph()->AddTemporaryMarks({TemporaryMark::Point(cx, cy, settings.markColour1, QStringLiteral("Tâm"))});
    }
    // The object is selected before accept closes the dialog, which then deletes itself.
    SelectObject(m_window, key);
    accept();
}

// Fills the boxes with the picked coordinate and checks the option that uses them, so "Đồng ý"
// applies the picked value without another click. The line x = c keeps only x and the line y = c
// only y; any other mode is ignored.
void FPhepdoiham::ReceivePick(int mode, double x, double y)
{
    auto set = [this](const char* name, double v) { Input(QString::fromLatin1(name))->setText(PlainText(v)); };
    if (mode == PickLineX) {
        set("trucx", x);
        m_groups[1]->button(2)->setChecked(true);
    } else if (mode == PickLineY) {
        set("trucy", y);
        m_groups[1]->button(3)->setChecked(true);
    } else if (mode == PickCentre) {
        set("tama", x);
        set("tamb", y);
        m_groups[2]->button(1)->setChecked(true);
    } else if (mode == PickHomothetyCentre) {
        set("vta", x);
        set("vtb", y);
        m_groups[3]->button(1)->setChecked(true);
    }
}

// Applies one transformation straight to the selection, without the dialog. QuickTransformOption
// turns the key into an option and its values; a key it does not map returns false with nothing
// changed.
bool QuickTransform(F_Dothi& window, int key)
{
    TransformOption option;
    std::vector<double> values;
    if (!QuickTransformOption(key, option, values))
        return false;
    Document& doc = window.Doc();
    const QString selected = window.SelectedKey();
    const int index = window.SelectedRecordIndex();
    if (selected.size() > 1 && selected.back() == QLatin1Char('h') && doc.functions.Valid(index) &&
        Transformable(doc.functions[index])) {
        FunctionRecord copy = doc.functions[index];
        // Parameters are refreshed from the document, as in ReadInputs, before the formula is
        // transformed.
        window.Evaluator().parameters = EvaluatorParameters(doc);
        const TransformedFunction image = TransformFunction(window.Evaluator(), KindOf(copy), copy.formula.toStdString(),
                                                            copy.formula2.toStdString(), option, values);
        if (!image.ok) {
            ShowMessage(image.message, &window);
            return false;
        }
        copy.formula = QString::fromStdString(image.formula);
        if (KindOf(copy) == CurveKind::Parametric)
            copy.formula2 = QString::fromStdString(image.formula2);
        // The function is always replaced in place here; there is no option to add a new one.
        ReplaceFunction(doc, index, copy, true);
    } else if (selected.size() > 1 && selected.back() == QLatin1Char('d') && doc.points.Valid(index)) {
        PointRecord copy = doc.points[index];
        // A point is moved in place, unlike in the dialog, which adds an image point. A failed
        // transformation shows no message.
        const TransformedPoint image = TransformPoint(copy.x, copy.y, option, values);
        if (!image.ok)
            return false;
        copy.x = image.x;
        copy.y = image.y;
        ReplacePoint(doc, index, copy, true);
    } else {
        return false;
    }
    // The space is redrawn only after a record was actually replaced.
    window.RedrawSpace();
    // Each button press acts on the same object again.
    SelectObject(window, selected);
    // Returns true only when a function or point was replaced.
    return true;
}

} // namespace kurvex
