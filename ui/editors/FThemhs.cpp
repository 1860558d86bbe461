#include "ui/editors/FThemhs.h"

#include "ui/editors/ColourButton.h"
#include "ui/editors/FormulaField.h"
#include "ui/editors/NumberField.h"
#include "ui/window/MessageBox.h"

#include "document/model/Document.h"
#include "document/settings/Settings.h"
#include "document/text/VniText.h"
#include "engine/calculus/Differentiate.h"
#include "engine/calculus/ExactValue.h"
#include "engine/calculus/InterpolatePolynomial.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/formula/FormulaText.h"
#include "engine/formula/NumberText.h"
#include "engine/formula/Translate.h"
#include "render/view/SpaceRenderer.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kurvex {

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

struct TemplateInfo {
    const char* toolbar;
    const char* frame;
};

constexpr std::array<TemplateInfo, 10> Templates{{
    {"Hàm Đề-các", "Hàm Đề các y=f(x) hay x=f(y)"},
    {"Tọa độ cực", "Hàm Tọa độ cực r=f(t)"},
    {"Tham số", "Hàm tham số x=f(t), y=g(t)"},
    {"Thực nghiệm", "Hàm thực nghiệm F{(x,y),...}"},
    {"Đa thức", "Đa thức"},
    {"Đ.thẳng", "Đường thẳng"},
    {"Đ.tròn", "Hàm Đường tròn"},
    {"Elip", "Hàm Elip"},
    {"Hyperbol", "Hàm Hyperbol"},
    {"Hữu tỉ", "Hàm Phân thức hữu tỉ"},
}};

// A grid cell's number: the value rounded to 6 decimals, written plainly.
QString Rounded6(double value)
{
    std::string out;
    if (!RoundDecimalText(FormulaNumber(value), 6, out))
        out = FormulaNumber(value);
    return QString::fromStdString(out);
}

QString Rounded(double value, int digits)
{
    std::string out;
    if (!RoundDecimalText(FormulaNumber(value), digits, out))
        out = FormulaNumber(value);
    return QString::fromStdString(out);
}

// A number text as an operand after "+" or "-" or "*": negative ones in brackets,
// so that no two signs meet in the composed formula.
QString Operand(const QString& text)
{
    return text.startsWith(QLatin1Char('-')) ? QStringLiteral("(") + text + QStringLiteral(")")
                                             : text;
}

QLineEdit* NumberBox(const char* name, const char* initial, QWidget* parent)
{
    auto* box = new QLineEdit(QString::fromLatin1(initial), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QTableWidgetItem* Cell(const QString& text, bool editable = true)
{
    auto* item = new QTableWidgetItem(text);
    item->setData(Qt::UserRole, text);  // the last accepted text, restored on a refusal
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

FThemhs::FThemhs(Document& doc, EvaluatorContext& context, Settings& settings,
                 DefaultColour& colours, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_context(context), m_settings(settings), m_colours(colours)
{
    setObjectName(QStringLiteral("FThemhs"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("templates"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* group = new QActionGroup(this);
    for (int key = 1; key <= 10; ++key) {
        QAction* action = toolbar->addAction(Text(Templates[std::size_t(key - 1)].toolbar));
        action->setObjectName(QStringLiteral("template%1").arg(key));
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, key] { SetTemplate(key); });
        m_templateActions[std::size_t(key)] = action;
    }
    outer->addWidget(toolbar);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    m_frameCaption = new QLabel(this);
    m_frameCaption->setObjectName(QStringLiteral("frameCaption"));
    QFont bold = m_frameCaption->font();
    bold.setBold(true);
    m_frameCaption->setFont(bold);
    left->addWidget(m_frameCaption);
    m_stack = new QStackedWidget(this);
    BuildTemplates(m_stack);
    left->addWidget(m_stack, 1);
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setFixedSize(300, 200);
    m_preview->setFrameShape(QFrame::Box);
    left->addWidget(m_preview);
    body->addLayout(left, 1);
    body->addWidget(BuildProperties());
    outer->addLayout(body, 1);

    auto* bottom = new QHBoxLayout;
    m_addMore = new QCheckBox(Text("Thêm tiếp các hàm số khác"), this);
    m_addMore->setObjectName(QStringLiteral("addMore"));
    m_asNew = new QCheckBox(Text("Tạo hàm mới từ hàm này"), this);
    m_asNew->setObjectName(QStringLiteral("asNew"));
    bottom->addWidget(m_addMore);
    bottom->addWidget(m_asNew);
    bottom->addStretch(1);
    auto* ok = new QPushButton(Text("Đồng ý"), this);
    ok->setObjectName(QStringLiteral("Dongy"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(Text("Hủy bỏ"), this);
    cancel->setObjectName(QStringLiteral("Huybo"));
    auto* help = new QPushButton(Text("Trợ giúp"), this);
    help->setObjectName(QStringLiteral("HelpButton"));
    help->setEnabled(false);  // the user's guide is not shipped with this build
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    bottom->addWidget(help);
    outer->addLayout(bottom);
    connect(ok, &QPushButton::clicked, this, &FThemhs::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_previewTimer = new QTimer(this);
    m_previewTimer->setSingleShot(true);
    m_previewTimer->setInterval(60);
    connect(m_previewTimer, &QTimer::timeout, this, &FThemhs::UpdatePreview);

    m_visible->setChecked(true);
    SetTemplate(Cartesian);
    Reset();
}

void FThemhs::BuildTemplates(QStackedWidget* stack)
{
    stack->addWidget(BuildCartesian());
    stack->addWidget(BuildPolar());
    stack->addWidget(BuildParametric());
    stack->addWidget(BuildData());
    stack->addWidget(BuildPolynomial());
    stack->addWidget(BuildLine());
    stack->addWidget(BuildCircle());
    stack->addWidget(BuildEllipse());
    stack->addWidget(BuildHyperbola());
    stack->addWidget(BuildRational());
}

QWidget* FThemhs::BuildCartesian()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    m_cartesianKind = new QComboBox(page);
    m_cartesianKind->setObjectName(QStringLiteral("cartesianKind"));
    m_cartesianKind->addItems({KindYofX, KindXofY});
    m_cartesianCaption = new QLabel(QStringLiteral("y="), page);
    m_cartesian = new FormulaField(true, false, false, page);
    m_cartesian->setObjectName(QStringLiteral("cartesianFormula"));
    m_cartesian->SetParameters(&m_parameters);
    auto* derive = new QPushButton(Text("Đạo hàm"), page);
    derive->setObjectName(QStringLiteral("deriveCartesian"));
    grid->addWidget(m_cartesianKind, 0, 0, 1, 2);
    grid->addWidget(m_cartesianCaption, 1, 0);
    grid->addWidget(m_cartesian, 1, 1);
    grid->addWidget(derive, 2, 1, Qt::AlignLeft);
    grid->addWidget(KeypadButton(0, page), 1, 2);
    grid->setRowStretch(3, 1);
    connect(m_cartesianKind, &QComboBox::currentIndexChanged, this, &FThemhs::SwitchCartesianKind);
    connect(m_cartesian, &FormulaField::edited, this, &FThemhs::SchedulePreview);
    connect(m_cartesian, &FormulaField::confirmed, this, &FThemhs::Confirm);
    connect(derive, &QPushButton::clicked, this, [this] {
        Derive(m_cartesian, m_cartesianKind->currentIndex() == 1 ? "y" : "x");
    });
    return page;
}

QPushButton* FThemhs::KeypadButton(int box, QWidget* parent)
{
    auto* button = new QPushButton(Text("Nhập công thức"), parent);
    button->setObjectName(QStringLiteral("keypad%1").arg(box));
    connect(button, &QPushButton::clicked, this, [this, box] {
        // The Cartesian box is box 0 or 1 by its kind.
        const int which = box == 0 && m_cartesianKind->currentIndex() == 1 ? 1 : box;
        const FormulaField* fields[5] = {m_cartesian, m_cartesian, m_polar, m_paramX, m_paramY};
        emit keypadRequested(which, fields[which]->text());
    });
    return button;
}

void FThemhs::SetKeypadText(int box, const QString& text)
{
    FormulaField* fields[5] = {m_cartesian, m_cartesian, m_polar, m_paramX, m_paramY};
    if (box >= 0 && box < 5)
        fields[box]->setText(text);
}

bool FThemhs::PickAlongY() const
{
    return m_template == Cartesian && m_cartesianKind->currentIndex() == 1;
}

QWidget* FThemhs::BuildPolar()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    m_polar = new FormulaField(false, false, true, page);
    m_polar->setObjectName(QStringLiteral("polarFormula"));
    m_polar->SetParameters(&m_parameters);
    auto* derive = new QPushButton(Text("Đạo hàm"), page);
    derive->setObjectName(QStringLiteral("derivePolar"));
    grid->addWidget(new QLabel(QStringLiteral("r="), page), 0, 0);
    grid->addWidget(m_polar, 0, 1);
    grid->addWidget(derive, 1, 1, Qt::AlignLeft);
    grid->addWidget(KeypadButton(2, page), 0, 2);
    grid->setRowStretch(2, 1);
    connect(m_polar, &FormulaField::edited, this, &FThemhs::SchedulePreview);
    connect(m_polar, &FormulaField::confirmed, this, &FThemhs::Confirm);
    connect(derive, &QPushButton::clicked, this, [this] { Derive(m_polar, "t"); });
    return page;
}

QWidget* FThemhs::BuildParametric()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    m_paramX = new FormulaField(false, false, true, page);
    m_paramX->setObjectName(QStringLiteral("parametricX"));
    m_paramY = new FormulaField(false, false, true, page);
    m_paramY->setObjectName(QStringLiteral("parametricY"));
    for (FormulaField* field : {m_paramX, m_paramY}) {
        field->SetParameters(&m_parameters);
        connect(field, &FormulaField::edited, this, &FThemhs::SchedulePreview);
        connect(field, &FormulaField::confirmed, this, &FThemhs::Confirm);
    }
    grid->addWidget(new QLabel(QStringLiteral("x(t)="), page), 0, 0);
    grid->addWidget(m_paramX, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("y(t)="), page), 1, 0);
    grid->addWidget(m_paramY, 1, 1);
    grid->addWidget(KeypadButton(3, page), 0, 2);
    grid->addWidget(KeypadButton(4, page), 1, 2);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget* FThemhs::BuildData()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* options = new QHBoxLayout;
    m_polyline = new QRadioButton(Text("Đường gấp khúc"), page);
    m_polyline->setObjectName(QStringLiteral("polyline"));
    m_interpolate = new QRadioButton(Text("Hàm đa thức nội suy"), page);
    m_interpolate->setObjectName(QStringLiteral("interpolate"));
    m_closeLine = new QCheckBox(Text("Khép kín 2 điểm đầu cuối"), page);
    m_closeLine->setObjectName(QStringLiteral("closeLine"));
    m_interpolationKind = new QComboBox(page);
    m_interpolationKind->setObjectName(QStringLiteral("interpolationKind"));
    m_interpolationKind->addItems({KindYofX, KindXofY});
    options->addWidget(m_polyline);
    options->addWidget(m_closeLine);
    options->addWidget(m_interpolate);
    options->addWidget(new QLabel(Text("Hàm nội suy"), page));
    options->addWidget(m_interpolationKind);
    layout->addLayout(options);

    auto* tools = new QToolBar(page);
    QAction* add = tools->addAction(Text("Thêm"));
    add->setObjectName(QStringLiteral("dataAdd"));
    add->setToolTip(Text("Thêm tọa độ vào danh sách"));
    QAction* pick = tools->addAction(Text("Chọn"));
    pick->setObjectName(QStringLiteral("dataPick"));
    pick->setToolTip(Text("Chọn tọa độ"));
    m_fromPoints = new QToolButton(page);
    m_fromPoints->setObjectName(QStringLiteral("dataFromPoints"));
    m_fromPoints->setText(Text("Điểm"));
    m_fromPoints->setToolTip(Text("Thêm từ điểm đã nhập"));
    m_fromPoints->setPopupMode(QToolButton::InstantPopup);
    m_fromPoints->setMenu(new QMenu(m_fromPoints));
    tools->addWidget(m_fromPoints);
    QAction* remove = tools->addAction(Text("Xóa"));
    remove->setObjectName(QStringLiteral("dataDelete"));
    remove->setToolTip(Text("Xóa tọa độ được chọn"));
    QAction* swap = tools->addAction(Text("x↔y"));
    swap->setObjectName(QStringLiteral("dataSwap"));
    swap->setToolTip(Text("Tráo đổi tọa độ x và y"));
    QAction* sort = tools->addAction(Text("Sắp xếp"));
    sort->setObjectName(QStringLiteral("dataSort"));
    sort->setToolTip(Text("Sắp xếp lại tọa độ x theo thứ tự tăng dần"));
    layout->addWidget(tools);

    m_dataGrid = new QTableWidget(0, 2, page);
    m_dataGrid->setObjectName(QStringLiteral("dataGrid"));
    m_dataGrid->setHorizontalHeaderLabels({QStringLiteral("x"), QStringLiteral("y")});
    m_dataGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_dataGrid, 1);
    layout->addWidget(new QLabel(Text("Công thức hàm nội suy được:"), page));
    m_interpolationText = new QLineEdit(page);
    m_interpolationText->setObjectName(QStringLiteral("interpolationText"));
    m_interpolationText->setReadOnly(true);
    layout->addWidget(m_interpolationText);

    auto refresh = [this] {
        // The closing tick belongs to the polyline, the combo to the interpolation.
        m_closeLine->setEnabled(m_polyline->isChecked());
        m_interpolationKind->setEnabled(!m_polyline->isChecked());
        RefreshDataPreview();
    };
    connect(m_polyline, &QRadioButton::toggled, this, refresh);
    connect(m_closeLine, &QCheckBox::toggled, this, refresh);
    connect(m_interpolationKind, &QComboBox::currentIndexChanged, this, refresh);
    connect(add, &QAction::triggered, this, [this] {
        AppendDataRow(0, 0);
    });
    connect(pick, &QAction::triggered, this, [this] { RequestPick(PickMode::DataPoint); });
    connect(remove, &QAction::triggered, this, [this] {
        const int row = m_dataGrid->currentRow();
        if (row >= 0)
            m_dataGrid->removeRow(row);
        RefreshDataPreview();
    });
    connect(swap, &QAction::triggered, this, [this] {
        m_filling = true;
        for (int r = 0; r < m_dataGrid->rowCount(); ++r) {
            QTableWidgetItem* x = m_dataGrid->takeItem(r, 0);
            QTableWidgetItem* y = m_dataGrid->takeItem(r, 1);
            m_dataGrid->setItem(r, 0, y);
            m_dataGrid->setItem(r, 1, x);
        }
        m_filling = false;
        RefreshDataPreview();
    });
    connect(sort, &QAction::triggered, this, [this] {
        // A stable sort by x: rows with equal x keep their order.
        std::vector<std::pair<double, std::pair<QString, QString>>> rows;
        for (int r = 0; r < m_dataGrid->rowCount(); ++r) {
            const QString x = m_dataGrid->item(r, 0)->text();
            rows.push_back({LeadingNumber(x.toStdString()), {x, m_dataGrid->item(r, 1)->text()}});
        }
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        m_filling = true;
        for (int r = 0; r < int(rows.size()); ++r) {
            m_dataGrid->setItem(r, 0, Cell(rows[std::size_t(r)].second.first));
            m_dataGrid->setItem(r, 1, Cell(rows[std::size_t(r)].second.second));
        }
        m_filling = false;
        RefreshDataPreview();
    });
    connect(m_dataGrid, &QTableWidget::cellChanged, this, &FThemhs::DataCellEdited);
    return page;
}

QWidget* FThemhs::BuildPolynomial()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    m_polynomialKind = new QComboBox(page);
    m_polynomialKind->setObjectName(QStringLiteral("polynomialKind"));
    m_polynomialKind->addItems({KindYofX, KindXofY});
    layout->addWidget(m_polynomialKind);
    m_polynomialTabs = new QTabWidget(page);
    m_polynomialTabs->setObjectName(QStringLiteral("polynomialTabs"));

    auto* byCoefficients = new QWidget(page);
    auto* c = new QVBoxLayout(byCoefficients);
    auto* degreeRow = new QHBoxLayout;
    degreeRow->addWidget(new QLabel(DisplayText("Ba65c d9a thu71c"), byCoefficients));
    m_degree = new QComboBox(byCoefficients);
    m_degree->setObjectName(QStringLiteral("degree"));
    for (int n = 0; n <= 20; ++n)
        m_degree->addItem(QString::number(n));
    degreeRow->addWidget(m_degree);
    c->addLayout(degreeRow);
    m_coefficients = new QTableWidget(0, 2, byCoefficients);
    m_coefficients->setObjectName(QStringLiteral("coefficients"));
    c->addWidget(m_coefficients, 1);
    m_polynomialTabs->addTab(byCoefficients, Text("Qua dãy các hệ số"));

    auto* byRoots = new QWidget(page);
    auto* r = new QVBoxLayout(byRoots);
    auto* rootRow = new QHBoxLayout;
    rootRow->addWidget(new QLabel(DisplayText("So61 nghie65m"), byRoots));
    m_rootCount = new QComboBox(byRoots);
    m_rootCount->setObjectName(QStringLiteral("rootCount"));
    for (int n = 1; n <= 20; ++n)
        m_rootCount->addItem(QString::number(n));
    rootRow->addWidget(m_rootCount);
    rootRow->addWidget(new QLabel(Text("Hệ số cao nhất"), byRoots));
    m_leading = NumberBox("leading", "2", byRoots);
    rootRow->addWidget(m_leading);
    r->addLayout(rootRow);
    m_roots = new QTableWidget(0, 2, byRoots);
    m_roots->setObjectName(QStringLiteral("roots"));
    r->addWidget(m_roots, 1);
    m_polynomialTabs->addTab(byRoots, Text("Qua các nghiệm và hệ số cao nhất"));
    layout->addWidget(m_polynomialTabs, 1);

    connect(m_degree, &QComboBox::currentIndexChanged, this, &FThemhs::RebuildCoefficientRows);
    connect(m_rootCount, &QComboBox::currentIndexChanged, this, &FThemhs::RebuildRootRows);
    connect(m_polynomialKind, &QComboBox::currentIndexChanged, this, [this] {
        RebuildCoefficientRows();
        RebuildRootRows();
    });
    connect(m_polynomialTabs, &QTabWidget::currentChanged, this, &FThemhs::SchedulePreview);
    connect(m_leading, &QLineEdit::textChanged, this, &FThemhs::SchedulePreview);
    for (QTableWidget* grid : {m_coefficients, m_roots})
        connect(grid, &QTableWidget::cellChanged, this,
                [this, grid](int row, int column) { GridCellEdited(grid, row, column); });
    RebuildCoefficientRows();
    RebuildRootRows();
    return page;
}

QWidget* FThemhs::BuildLine()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    m_byDirection = new QRadioButton(Text("Qua 1 điểm và có vectơ chỉ phương"), page);
    m_byDirection->setObjectName(QStringLiteral("byDirection"));
    m_byNormal = new QRadioButton(Text("Qua 1 điểm và có vectơ pháp tuyến"), page);
    m_byNormal->setObjectName(QStringLiteral("byNormal"));
    m_byTwoPoints = new QRadioButton(Text("Qua 2 điểm A, B phân biệt"), page);
    m_byTwoPoints->setObjectName(QStringLiteral("byTwoPoints"));
    m_byTwoPoints->setChecked(true);
    layout->addWidget(m_byDirection);
    layout->addWidget(m_byNormal);
    layout->addWidget(m_byTwoPoints);
    auto* grid = new QGridLayout;
    m_lineX0 = NumberBox("lineX0", "1", page);
    m_lineY0 = NumberBox("lineY0", "1", page);
    m_lineU1 = NumberBox("lineU1", "2", page);
    m_lineU2 = NumberBox("lineU2", "2", page);
    grid->addWidget(new QLabel(QStringLiteral("A = ("), page), 0, 0);
    grid->addWidget(m_lineX0, 0, 1);
    grid->addWidget(m_lineY0, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral(")"), page), 0, 3);
    auto* pick = new QPushButton(Text("Chọn"), page);
    pick->setObjectName(QStringLiteral("pickLinePoint"));
    grid->addWidget(pick, 0, 4);
    m_vectorCaption = new QLabel(QStringLiteral("B = ("), page);
    grid->addWidget(m_vectorCaption, 1, 0);
    grid->addWidget(m_lineU1, 1, 1);
    grid->addWidget(m_lineU2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral(")"), page), 1, 3);
    layout->addLayout(grid);
    layout->addStretch(1);
    auto caption = [this] {
        m_vectorCaption->setText(m_byTwoPoints->isChecked() ? QStringLiteral("B = (")
                                                            : QStringLiteral("u = ("));
        SchedulePreview();
    };
    for (QRadioButton* option : {m_byDirection, m_byNormal, m_byTwoPoints})
        connect(option, &QRadioButton::toggled, this, caption);
    for (QLineEdit* box : {m_lineX0, m_lineY0, m_lineU1, m_lineU2})
        connect(box, &QLineEdit::textChanged, this, &FThemhs::SchedulePreview);
    connect(pick, &QPushButton::clicked, this, [this] { RequestPick(PickMode::LinePoint); });
    return page;
}

namespace {

// A page of labelled number boxes with an optional centre pick button.
QWidget* BoxPage(QWidget* parent, std::initializer_list<std::pair<const char*, QLineEdit*>> rows,
                 QPushButton** pick)
{
    auto* page = new QWidget(parent);
    auto* form = new QFormLayout(page);
    for (const auto& [caption, box] : rows) {
        box->setParent(page);
        form->addRow(QString::fromUtf8(caption), box);
    }
    if (pick) {
        *pick = new QPushButton(QString::fromUtf8("Chọn tâm"), page);
        form->addRow(QString(), *pick);
    }
    return page;
}

} // namespace

QWidget* FThemhs::BuildCircle()
{
    m_circle = {NumberBox("circleA", "0", this), NumberBox("circleB", "0", this),
                NumberBox("circleR", "1", this)};
    QPushButton* pick = nullptr;
    QWidget* page = BoxPage(this, {{"Tâm a =", m_circle[0]}, {"Tâm b =", m_circle[1]},
                                   {"Bán kính r =", m_circle[2]}}, &pick);
    pick->setObjectName(QStringLiteral("pickCircleCentre"));
    connect(pick, &QPushButton::clicked, this, [this] { RequestPick(PickMode::CircleCentre); });
    for (QLineEdit* box : m_circle)
        connect(box, &QLineEdit::textChanged, this, &FThemhs::SchedulePreview);
    return page;
}

QWidget* FThemhs::BuildEllipse()
{
    m_ellipse = {NumberBox("ellipseU", "0", this), NumberBox("ellipseV", "0", this),
                 NumberBox("ellipseA", "1", this), NumberBox("ellipseB", "1", this)};
    QPushButton* pick = nullptr;
    QWidget* page = BoxPage(this, {{"Tâm u =", m_ellipse[0]}, {"Tâm v =", m_ellipse[1]},
                                   {"Bán trục a =", m_ellipse[2]}, {"Bán trục b =", m_ellipse[3]}},
                            &pick);
    pick->setObjectName(QStringLiteral("pickEllipseCentre"));
    connect(pick, &QPushButton::clicked, this, [this] { RequestPick(PickMode::EllipseCentre); });
    for (QLineEdit* box : m_ellipse)
        connect(box, &QLineEdit::textChanged, this, &FThemhs::SchedulePreview);
    return page;
}

QWidget* FThemhs::BuildHyperbola()
{
    m_hyperbola = {NumberBox("hyperbolaU", "0", this), NumberBox("hyperbolaV", "0", this),
                   NumberBox("hyperbolaA", "1", this), NumberBox("hyperbolaB", "1", this)};
    QPushButton* pick = nullptr;
    QWidget* page = BoxPage(this, {{"Tâm u =", m_hyperbola[0]}, {"Tâm v =", m_hyperbola[1]},
                                   {"Bán trục a =", m_hyperbola[2]},
                                   {"Bán trục b =", m_hyperbola[3]}},
                            &pick);
    pick->setObjectName(QStringLiteral("pickHyperbolaCentre"));
    auto* plus = new QRadioButton(Text("Vế phải bằng 1"), page);
    plus->setObjectName(QStringLiteral("hyperbolaPlus"));
    plus->setChecked(true);
    m_hyperbolaMinus = new QRadioButton(Text("Vế phải bằng -1"), page);
    m_hyperbolaMinus->setObjectName(QStringLiteral("hyperbolaMinus"));
    static_cast<QFormLayout*>(page->layout())->addRow(plus);
    static_cast<QFormLayout*>(page->layout())->addRow(m_hyperbolaMinus);
    connect(pick, &QPushButton::clicked, this, [this] { RequestPick(PickMode::HyperbolaCentre); });
    connect(m_hyperbolaMinus, &QRadioButton::toggled, this, &FThemhs::SchedulePreview);
    for (QLineEdit* box : m_hyperbola)
        connect(box, &QLineEdit::textChanged, this, &FThemhs::SchedulePreview);
    return page;
}

QWidget* FThemhs::BuildRational()
{
    m_rational = {NumberBox("rationalA", "1", this), NumberBox("rationalB", "1", this),
                  NumberBox("rationalC", "1", this), NumberBox("rationalD", "0", this),
                  NumberBox("rationalE", "1", this)};
    QWidget* page = BoxPage(this, {{"a =", m_rational[0]}, {"b =", m_rational[1]},
                                   {"c =", m_rational[2]}, {"d =", m_rational[3]},
                                   {"e =", m_rational[4]}},
                            nullptr);
    static_cast<QFormLayout*>(page->layout())
        ->insertRow(0, new QLabel(QStringLiteral("y = (a x² + b x + c)/(d x + e)"), page));
    for (QLineEdit* box : m_rational)
        connect(box, &QLineEdit::textChanged, this, &FThemhs::SchedulePreview);
    return page;
}

QWidget* FThemhs::BuildProperties()
{
    auto* frame = new QGroupBox(Text("Thuộc tính hàm số"), this);
    auto* form = new QVBoxLayout(frame);
    m_colour = new ColourButton(Text("Chọn màu vẽ hàm số"), 0, frame);
    m_colour->setObjectName(QStringLiteral("colour"));
    form->addWidget(m_colour);
    auto* widthRow = new QHBoxLayout;
    widthRow->addWidget(new QLabel(Text("Nét vẽ"), frame));
    m_width = new QSlider(Qt::Horizontal, frame);
    m_width->setObjectName(QStringLiteral("lineWidth"));
    m_width->setRange(1, 10);
    m_width->setValue(2);
    widthRow->addWidget(m_width);
    form->addLayout(widthRow);
    m_widthPreview = new QLabel(frame);
    m_widthPreview->setFixedSize(120, 16);
    form->addWidget(m_widthPreview);
    m_visible = new QCheckBox(Text("Hiện hàm số này"), frame);
    m_visible->setObjectName(QStringLiteral("visible"));
    form->addWidget(m_visible);
    m_restricted = new QCheckBox(Text("Phạm vi giới hạn hàm số"), frame);
    m_restricted->setObjectName(QStringLiteral("restricted"));
    form->addWidget(m_restricted);
    auto* limits = new QGridLayout;
    m_from = NumberBox("from", "-10", frame);
    m_to = NumberBox("to", "10", frame);
    auto* pickFrom = new QPushButton(Text("Chọn"), frame);
    pickFrom->setObjectName(QStringLiteral("pickFrom"));
    auto* pickTo = new QPushButton(Text("Chọn"), frame);
    pickTo->setObjectName(QStringLiteral("pickTo"));
    limits->addWidget(new QLabel(Text("từ"), frame), 0, 0);
    limits->addWidget(m_from, 0, 1);
    limits->addWidget(pickFrom, 0, 2);
    limits->addWidget(new QLabel(Text("đến"), frame), 1, 0);
    limits->addWidget(m_to, 1, 1);
    limits->addWidget(pickTo, 1, 2);
    form->addLayout(limits);
    form->addStretch(1);
    connect(m_colour, &ColourButton::ColourChanged, this, [this] {
        UpdateWidthPreview();
        SchedulePreview();
    });
    connect(m_width, &QSlider::valueChanged, this, [this] {
        UpdateWidthPreview();
        SchedulePreview();
    });
    connect(m_restricted, &QCheckBox::toggled, this, &FThemhs::SchedulePreview);
    connect(m_from, &QLineEdit::textChanged, this, &FThemhs::SchedulePreview);
    connect(m_to, &QLineEdit::textChanged, this, &FThemhs::SchedulePreview);
    connect(pickFrom, &QPushButton::clicked, this, [this] { RequestPick(PickMode::LimitFrom); });
    connect(pickTo, &QPushButton::clicked, this, [this] { RequestPick(PickMode::LimitTo); });
    return frame;
}

void FThemhs::UpdateWidthPreview()
{
    QPixmap line(m_widthPreview->size());
    line.fill(Qt::white);
    QPainter painter(&line);
    painter.setPen(QPen(RecordColour(m_colour->Colour()), m_width->value(), Qt::SolidLine,
                        Qt::FlatCap));
    painter.drawLine(4, line.height() / 2, line.width() - 4, line.height() / 2);
    painter.end();
    m_widthPreview->setPixmap(line);
}

void FThemhs::SetViewRange(double xMin, double xMax)
{
    m_viewXMin = xMin;
    m_viewXMax = xMax;
}

void FThemhs::SetTemplate(int key)
{
    if (key < 1 || key > 10)
        return;
    m_template = key;
    m_templateActions[std::size_t(key)]->setChecked(true);
    m_stack->setCurrentIndex(key - 1);
    m_frameCaption->setText(Text(Templates[std::size_t(key - 1)].frame));
    SchedulePreview();
}

void FThemhs::RefreshParameters()
{
    m_parameters = ParametersOf(m_doc);
    m_context.parameters = m_parameters;
}

void FThemhs::Reset()
{
    m_filling = true;
    RefreshParameters();
    setWindowTitle(QStringLiteral("Them ham so..."));
    m_editIndex = 0;
    m_asNew->setVisible(false);
    m_asNew->setChecked(false);
    m_addMore->setVisible(true);
    m_addMore->setChecked(false);
    m_dataGrid->setRowCount(0);
    m_cartesianKind->setCurrentIndex(0);
    m_cartesianCaption->setText(QStringLiteral("y="));
    m_cartesian->SetVariables(true, false, false);
    m_interpolationKind->setCurrentIndex(0);
    m_polynomialKind->setCurrentIndex(0);
    for (FormulaField* field : {m_cartesian, m_polar, m_paramX, m_paramY})
        field->setText(QString());
    m_polyline->setChecked(true);
    m_closeLine->setChecked(false);
    m_polynomialTabs->setCurrentIndex(0);
    m_degree->setCurrentIndex(0);
    m_colour->SetColour(m_colours.Current());
    m_width->setValue(2);
    m_from->setText(Rounded(m_viewXMin, 2));
    m_to->setText(Rounded(m_viewXMax, 2));
    FillPointMenu();
    m_filling = false;
    RefreshDataPreview();
    UpdateWidthPreview();
    SchedulePreview();
}

bool FThemhs::OpenForAdding()
{
    if (m_doc.functionCount() >= MaxFunctions
        || !CanAddObject(m_doc, ObjectKind::Function, m_doc.currentSpace)) {
        ShowMessage(20, parentWidget());
        return false;
    }
    Reset();
    return true;
}

bool FThemhs::OpenForEditing(int index)
{
    if (!m_doc.functions.Valid(index))
        return false;
    Reset();
    m_filling = true;
    const FunctionRecord& f = m_doc.functions[index];
    if (f.kind == KindYofX || f.kind == KindXofY) {
        SetTemplate(Cartesian);
        m_cartesianKind->setCurrentIndex(f.kind == KindXofY ? 1 : 0);
        m_cartesianCaption->setText(f.kind == KindXofY ? QStringLiteral("x=") : QStringLiteral("y="));
        m_cartesian->SetVariables(f.kind == KindYofX, f.kind == KindXofY, false);
        m_cartesian->setText(f.formula);
    } else if (f.kind == KindPolar) {
        SetTemplate(Polar);
        m_polar->setText(f.formula);
    } else if (f.kind == KindParametric) {
        SetTemplate(Parametric);
        m_paramX->setText(f.formula);
        m_paramY->setText(f.formula2);
    } else if (f.kind == KindData) {
        SetTemplate(Data);
        LoadDataText(f.formula);
        if (f.dataJoin >= 2) {
            m_interpolate->setChecked(true);
            m_interpolationKind->setCurrentIndex(f.dataJoin == 3 ? 1 : 0);
        } else {
            m_polyline->setChecked(true);
            m_closeLine->setChecked(f.dataJoin == 1);
        }
    }
    m_colour->SetColour(f.colour);
    m_width->setValue(f.lineWidth);
    m_visible->setChecked(f.visible);
    m_restricted->setChecked(f.restricted);
    if (f.restricted) {
        m_from->setText(BoxNumber(f.domainFrom));
        m_to->setText(BoxNumber(f.domainTo));
    } else {
        m_from->setText(Rounded(m_viewXMin, 3));
        m_to->setText(Rounded(m_viewXMax, 3));
    }
    setWindowTitle(QStringLiteral("Sua doi ham so..."));
    m_addMore->setVisible(false);
    m_asNew->setVisible(true);
    m_editIndex = index;
    m_filling = false;
    RefreshDataPreview();
    SchedulePreview();
    return true;
}

void FThemhs::SwitchCartesianKind()
{
    const bool xOfY = m_cartesianKind->currentIndex() == 1;
    m_cartesianCaption->setText(xOfY ? QStringLiteral("x=") : QStringLiteral("y="));
    m_cartesian->SetVariables(!xOfY, xOfY, false);
    if (m_filling)
        return;
    // The variable is exchanged only where it stands as a variable, so that
    // exp(x) becomes exp(y) and not eyp(y).
    const std::string text = m_cartesian->text().toStdString();
    m_cartesian->setText(QString::fromStdString(
        xOfY ? SubstituteSymbol(text, "x", "y") : SubstituteSymbol(text, "y", "x")));
}

void FThemhs::Derive(FormulaField* field, const char* variable)
{
    RefreshParameters();
    const std::string var = variable;
    const bool x = var == "x", y = var == "y", t = var == "t";
    const FormulaCheck check = CheckTypedFormula(field->text(), x, y, t, m_parameters);
    if (!check.valid) {
        ShowMessage(5, this);
        field->PointAtFault();
        return;
    }
    // Differentiation is with respect to x: another variable is renamed to x
    // and back.
    std::string text = field->text().toStdString();
    if (var != "x")
        text = SubstituteSymbol(text, var, "x");
    std::string derivative = Differentiate(text, m_parameters);
    if (derivative.empty()) {
        ShowMessage(5, this);
        return;
    }
    if (var != "x")
        derivative = SubstituteSymbol(derivative, "x", var);
    field->setText(QString::fromStdString(derivative));
}

// ---- Data grid -----------------------------------------------------------

void FThemhs::AppendDataRow(double x, double y)
{
    m_filling = true;
    const int row = m_dataGrid->rowCount();
    m_dataGrid->insertRow(row);
    m_dataGrid->setItem(row, 0, Cell(Rounded6(x)));
    m_dataGrid->setItem(row, 1, Cell(Rounded6(y)));
    m_dataGrid->setCurrentCell(row, 0);
    m_filling = false;
    RefreshDataPreview();
}

void FThemhs::DataCellEdited(int row, int column)
{
    GridCellEdited(m_dataGrid, row, column);
    RefreshDataPreview();
}

void FThemhs::GridCellEdited(QTableWidget* grid, int row, int column)
{
    if (m_filling)
        return;
    QTableWidgetItem* item = grid->item(row, column);
    if (!item || !(item->flags() & Qt::ItemIsEditable))
        return;
    // Each edited cell becomes the value of its text, rounded to 6 decimals;
    // a text that is no constant is refused and the former value comes back.
    double value = 0;
    m_filling = true;
    if (ReadTypedNumber(m_context, item->text(), value)) {
        item->setText(Rounded6(value));
        item->setData(Qt::UserRole, item->text());
        m_filling = false;
    } else {
        item->setText(item->data(Qt::UserRole).toString());
        m_filling = false;
        ShowMessage(5, this);
    }
    SchedulePreview();
}

QString FThemhs::DataText() const
{
    QString text;
    for (int r = 0; r < m_dataGrid->rowCount(); ++r)
        for (int c = 0; c < 2; ++c) {
            const QTableWidgetItem* item = m_dataGrid->item(r, c);
            text += (item ? item->text() : QStringLiteral("0")) + QLatin1Char('_');
        }
    return text;
}

void FThemhs::LoadDataText(const QString& data)
{
    m_dataGrid->setRowCount(0);
    const QStringList pieces = data.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    const bool filling = m_filling;
    m_filling = true;
    for (int i = 0; i + 1 < pieces.size(); i += 2) {
        const int row = m_dataGrid->rowCount();
        m_dataGrid->insertRow(row);
        m_dataGrid->setItem(row, 0, Cell(pieces[i]));
        m_dataGrid->setItem(row, 1, Cell(pieces[i + 1]));
    }
    m_filling = filling;
}

void FThemhs::RefreshDataPreview()
{
    if (m_filling)
        return;
    const bool xOfY = m_interpolationKind->currentIndex() == 1;
    const std::string result =
        InterpolatePolynomial(DataText().toStdString(), xOfY ? "y" : "x");
    m_interpolationText->setText((xOfY ? QStringLiteral("x=") : QStringLiteral("y="))
                                 + QString::fromStdString(result));
    SchedulePreview();
}

void FThemhs::FillPointMenu()
{
    QMenu* menu = m_fromPoints->menu();
    menu->clear();
    for (int i = 1; i <= m_doc.pointCount(); ++i) {
        const PointRecord& p = m_doc.points[i];
        if (p.space != m_doc.currentSpace)
            continue;
        const QString caption = p.name + QStringLiteral(" ( ")
                                + QString::fromStdString(DisplayNumber(p.x)) + QStringLiteral(" ; ")
                                + QString::fromStdString(DisplayNumber(p.y)) + QStringLiteral(" )");
        const double x = p.x, y = p.y;
        connect(menu->addAction(caption), &QAction::triggered, this,
                [this, x, y] { AppendDataRow(x, y); });
    }
}

// ---- Polynomial grids ----------------------------------------------------

void FThemhs::RebuildCoefficientRows()
{
    const QString v = m_polynomialKind->currentIndex() == 1 ? QStringLiteral("y") : QStringLiteral("x");
    const int n = m_degree->currentIndex();
    // Coefficients already typed stay with their power.
    std::map<int, QString> kept;
    for (int r = 0; r < m_coefficients->rowCount(); ++r)
        if (auto* item = m_coefficients->item(r, 0))
            kept[m_coefficients->rowCount() - 1 - r] = item->text();
    const bool filling = m_filling;
    m_filling = true;
    m_coefficients->setRowCount(n + 1);
    m_coefficients->setHorizontalHeaderLabels(
        {DisplayText("He65 so61"), DisplayText("Ba65c cu3a ") + v});
    for (int r = 0; r <= n; ++r) {
        const int power = n - r;
        m_coefficients->setItem(r, 0, Cell(kept.count(power) ? kept[power] : QStringLiteral("1")));
        m_coefficients->setItem(r, 1, Cell(v + QStringLiteral("^") + QString::number(power), false));
    }
    m_filling = filling;
    SchedulePreview();
}

void FThemhs::RebuildRootRows()
{
    const QString v = m_polynomialKind->currentIndex() == 1 ? QStringLiteral("y") : QStringLiteral("x");
    const int n = m_rootCount->currentIndex() + 1;
    const int old = m_roots->rowCount();
    const bool filling = m_filling;
    m_filling = true;
    m_roots->setRowCount(n);
    m_roots->setHorizontalHeaderLabels({DisplayText("Nghie65m"), DisplayText("Gia1 tri5")});
    for (int r = 0; r < n; ++r) {
        m_roots->setItem(r, 0, Cell(v + QString::number(r + 1), false));
        if (r >= old || !m_roots->item(r, 1))
            m_roots->setItem(r, 1, Cell(QString::number(r)));
    }
    m_filling = filling;
    SchedulePreview();
}

// ---- Composition -----------------------------------------------------------

int FThemhs::BoxText(QLineEdit* box, QString& text, double* value)
{
    double v = 0;
    if (!ReadTypedNumber(m_context, box->text(), v, &text))
        return 5;
    if (value)
        *value = v;
    return 0;
}

int FThemhs::ComposeRecord(FunctionRecord& record, FormulaField** faultField)
{
    RefreshParameters();
    if (faultField)
        *faultField = nullptr;
    FunctionRecord f;
    f.space = m_doc.currentSpace;
    if (m_editIndex > 0 && m_doc.functions.Valid(m_editIndex))
        f = m_doc.functions[m_editIndex];  // keeps the space and what the editor does not show
    f.dataJoin = 0;
    f.formula2.clear();

    // Limits first, as the user reads the dialog.
    if (m_restricted->isChecked()) {
        double from = 0, to = 0;
        if (!ReadTypedNumber(m_context, m_from->text(), from)
            || !ReadTypedNumber(m_context, m_to->text(), to))
            return 5;
        if (from > to)
            return 11;
        f.restricted = true;
        f.domainFrom = from;
        f.domainTo = to;
    } else {
        f.restricted = false;
        f.domainFrom = 0;
        f.domainTo = 0;
    }

    QString formula, formula2;
    QString kind = KindYofX;
    std::vector<FormulaField*> fields;
    switch (m_template) {
    case Cartesian:
        kind = m_cartesianKind->currentIndex() == 1 ? KindXofY : KindYofX;
        formula = m_cartesian->text();
        fields = {m_cartesian};
        break;
    case Polar:
        kind = KindPolar;
        formula = m_polar->text();
        fields = {m_polar};
        break;
    case Parametric:
        kind = KindParametric;
        formula = m_paramX->text();
        formula2 = m_paramY->text();
        fields = {m_paramX, m_paramY};
        break;
    case Data: {
        kind = KindData;
        formula = DataText();
        if (formula.isEmpty())
            return 3;
        if (m_interpolate->isChecked())
            f.dataJoin = m_interpolationKind->currentIndex() == 1 ? 3 : 2;
        else
            f.dataJoin = m_closeLine->isChecked() ? 1 : 0;
        break;
    }
    case Polynomial: {
        const bool xOfY = m_polynomialKind->currentIndex() == 1;
        kind = xOfY ? KindXofY : KindYofX;
        const QString v = xOfY ? QStringLiteral("y") : QStringLiteral("x");
        if (m_polynomialTabs->currentIndex() == 0) {
            // Powers 1 and 0 are written without their exponent and factor as
            // the terms are built, so no later text rewrite can touch 12, 10...
            const int n = m_coefficients->rowCount() - 1;
            for (int r = 0; r <= n; ++r) {
                const int power = n - r;
                const QString c = m_coefficients->item(r, 0)->text();
                formula += c;
                if (power >= 2)
                    formula += QStringLiteral("*") + v + QStringLiteral("^") + QString::number(power);
                else if (power == 1)
                    formula += QStringLiteral("*") + v;
                formula += QLatin1Char('+');
            }
            formula.replace(QStringLiteral("+-"), QStringLiteral("-"));
            formula.chop(1);
        } else {
            double leading = 0;
            QString ignored;
            if (BoxText(m_leading, ignored, &leading) != 0)
                return 5;
            formula = QString::fromStdString(FormulaNumber(leading));
            for (int r = 0; r < m_roots->rowCount(); ++r)
                formula += QStringLiteral("*(") + v + QStringLiteral("-")
                           + m_roots->item(r, 1)->text() + QStringLiteral(")");
            formula.replace(QStringLiteral("--"), QStringLiteral("+"));
        }
        break;
    }
    case Line: {
        QString x0, y0, u1, u2;
        double vx0 = 0, vy0 = 0, vu1 = 0, vu2 = 0;
        if (BoxText(m_lineX0, x0, &vx0) || BoxText(m_lineY0, y0, &vy0)
            || BoxText(m_lineU1, u1, &vu1) || BoxText(m_lineU2, u2, &vu2))
            return 5;
        kind = KindYofX;
        if (m_byTwoPoints->isChecked()) {
            if (vx0 == vu1 && vy0 == vu2)
                return 5;  // two equal points make no line
            if (vx0 == vu1) {
                // A vertical line is the function x = x0 of y.
                kind = KindXofY;
                formula = x0;
            } else {
                const std::string data = FormulaNumber(vu1) + "_" + FormulaNumber(vu2) + "_"
                                         + FormulaNumber(vx0) + "_" + FormulaNumber(vy0) + "_";
                const std::string line = InterpolatePolynomial(data, "x");
                if (line == "Error")
                    return 5;
                formula = QString::fromStdString(line);
            }
        } else {
            // The direction (u1, u2) or the normal (p, q) = (u1, u2). A vertical
            // line (u1 = 0, or q = 0) has no y = f(x) form: it is stored as
            // x = x0, never as a division by 0.
            const bool normal = m_byNormal->isChecked();
            const double divisor = normal ? vu2 : vu1;
            if (vu1 == 0 && vu2 == 0)
                return 5;
            if (divisor == 0) {
                kind = KindXofY;
                formula = x0;
            } else if (normal) {
                formula = QStringLiteral("(-%1*(x-%2)+%3*(%4))/(%3)")
                              .arg(Operand(u1), Operand(x0), Operand(u2), y0);
            } else {
                formula = QStringLiteral("(%1*(x-%2)+%3*(%4))/(%3)")
                              .arg(Operand(u2), Operand(x0), Operand(u1), y0);
            }
        }
        break;
    }
    case Circle: {
        QString a, b, r;
        if (BoxText(m_circle[0], a) || BoxText(m_circle[1], b) || BoxText(m_circle[2], r))
            return 5;
        kind = KindParametric;
        formula = QStringLiteral("(%1)*cos(t)+%2").arg(r, Operand(a));
        formula2 = QStringLiteral("(%1)*sin(t)+%2").arg(r, Operand(b));
        break;
    }
    case Ellipse: {
        QString u, v, a, b;
        if (BoxText(m_ellipse[0], u) || BoxText(m_ellipse[1], v) || BoxText(m_ellipse[2], a)
            || BoxText(m_ellipse[3], b))
            return 5;
        kind = KindParametric;
        formula = QStringLiteral("(%1)*cos(t)+%2").arg(a, Operand(u));
        formula2 = QStringLiteral("(%1)*sin(t)+%2").arg(b, Operand(v));
        break;
    }
    case Hyperbola: {
        QString u, v, a, b;
        if (BoxText(m_hyperbola[0], u) || BoxText(m_hyperbola[1], v) || BoxText(m_hyperbola[2], a)
            || BoxText(m_hyperbola[3], b))
            return 5;
        kind = KindParametric;
        if (m_hyperbolaMinus->isChecked()) {
            formula = QStringLiteral("(%1)*sin(t)/cos(t)+%2").arg(a, Operand(u));
            formula2 = QStringLiteral("(%1)/cos(t)+%2").arg(b, Operand(v));
        } else {
            formula = QStringLiteral("(%1)/cos(t)+%2").arg(a, Operand(u));
            formula2 = QStringLiteral("(%1)*sin(t)/cos(t)+%2").arg(b, Operand(v));
        }
        break;
    }
    case Rational: {
        std::array<QString, 5> c;
        for (int i = 0; i < 5; ++i)
            if (BoxText(m_rational[std::size_t(i)], c[std::size_t(i)]))
                return 5;
        kind = KindYofX;
        formula = QStringLiteral("(%1*x^2+%2*x+%3)/(%4*x+%5)")
                      .arg(Operand(c[0]), Operand(c[1]), Operand(c[2]), Operand(c[3]),
                           Operand(c[4]));
        break;
    }
    }

    if (kind != KindData) {
        // Lower case first: the implied products are made explicit on the
        // stored (lower-case) form, so «2X» is stored as «2*x».
        formula = QString::fromStdString(InsertImplicitProducts(formula.toLower().toStdString()));
        if (kind == KindParametric)
            formula2 = QString::fromStdString(
                InsertImplicitProducts(formula2.toLower().toStdString()));
        const bool x = kind == KindYofX, y = kind == KindXofY, t = !x && !y;
        const QString texts[2] = {formula, formula2};
        for (int i = 0; i < (kind == KindParametric ? 2 : 1); ++i) {
            const FormulaCheck check = CheckTypedFormula(texts[i], x, y, t, m_parameters);
            if (!check.valid) {
                if (faultField && std::size_t(i) < fields.size())
                    *faultField = fields[std::size_t(i)];
                return 5;
            }
        }
    }
    f.kind = kind;
    f.formula = formula.toLower();
    f.formula2 = formula2.toLower();
    f.colour = m_colour->Colour();
    f.lineWidth = m_width->value();
    f.visible = m_visible->isChecked();
    record = f;
    return 0;
}

void FThemhs::Confirm()
{
    FunctionRecord record;
    FormulaField* fault = nullptr;
    if (const int code = ComposeRecord(record, &fault)) {
        ShowMessage(code, this);
        if (fault)
            fault->PointAtFault();
        else if (code == 11)
            m_from->setFocus();
        return;
    }
    const bool adding = m_editIndex == 0 || m_asNew->isChecked();
    if (adding) {
        // Checked before every addition, not only when the editor opened:
        // "Thêm tiếp" keeps adding from one opening.
        if (!CanAddObject(m_doc, ObjectKind::Function, record.space)
            || !AddFunction(m_doc, record, true)) {
            ShowMessage(20, this);
            return;
        }
        m_colours.Draw();
        emit documentChanged();
        if (m_editIndex == 0 && m_addMore->isChecked()) {
            m_colour->SetColour(m_colours.Current());
            return;
        }
        accept();
        return;
    }
    if (!ReplaceFunction(m_doc, m_editIndex, record, true)) {
        ShowMessage(20, this);
        return;
    }
    m_colours.Draw();
    emit documentChanged();
    accept();
}

// ---- Picking and preview -----------------------------------------------------

void FThemhs::RequestPick(PickMode mode)
{
    m_pick = mode;
    hide();
    emit pickRequested(mode);
}

void FThemhs::DeliverPick(double x, double y)
{
    const PickMode mode = m_pick;
    m_pick = PickMode::None;
    // A limit box takes the coordinate along the function's variable.
    const bool xOfY = PickAlongY();
    switch (mode) {
    case PickMode::LimitFrom: m_from->setText(Rounded6(xOfY ? y : x)); break;
    case PickMode::LimitTo: m_to->setText(Rounded6(xOfY ? y : x)); break;
    case PickMode::DataPoint: AppendDataRow(x, y); break;
    case PickMode::LinePoint:
        m_lineX0->setText(Rounded6(x));
        m_lineY0->setText(Rounded6(y));
        break;
    case PickMode::CircleCentre:
        m_circle[0]->setText(Rounded6(x));
        m_circle[1]->setText(Rounded6(y));
        break;
    case PickMode::EllipseCentre:
        m_ellipse[0]->setText(Rounded6(x));
        m_ellipse[1]->setText(Rounded6(y));
        break;
    case PickMode::HyperbolaCentre:
        m_hyperbola[0]->setText(Rounded6(x));
        m_hyperbola[1]->setText(Rounded6(y));
        break;
    default: break;
    }
    show();
}

void FThemhs::SchedulePreview()
{
    if (!m_filling && m_previewTimer)
        m_previewTimer->start();
}

void FThemhs::UpdatePreview()
{
    // The current space with its objects and the function as now composed,
    // drawn from a small copy so that the document itself never changes.
    Document preview;
    preview.info = m_doc.info;
    preview.parameters = m_doc.parameters;
    preview.spaces[1] = m_doc.current();
    const int space = m_doc.currentSpace;
    for (const FunctionRecord& f : m_doc.functions)
        if (f.space == space && (m_editIndex == 0 || &f != &m_doc.functions[m_editIndex])) {
            FunctionRecord copy = f;
            copy.space = 1;
            preview.functions.Append(copy);
        }
    for (const PointRecord& p : m_doc.points)
        if (p.space == space) {
            PointRecord copy = p;
            copy.space = 1;
            preview.points.Append(copy);
        }
    FunctionRecord record;
    if (ComposeRecord(record) == 0) {
        record.space = 1;
        record.visible = true;
        preview.functions.Append(record);
    }
    RecountObjects(preview);
    RenderOptions options;
    options.drawQuality = m_settings.drawQuality;
    options.restoreTolerance = m_settings.restoreTolerance;
    m_previewImage = RenderSpaceImage(preview, 1, m_preview->size(), m_context, options);
    m_preview->setPixmap(QPixmap::fromImage(m_previewImage));
}

} // namespace kurvex
