// The function editor's template pages: the four kinds typed as formulas,
// the data grid of experimental functions, and the six templates whose
// numbers the builders of engine/templates/ turn into a formula.

#include "ui/editors/FThemhs.h"

#include "ui/editors/FormulaField.h"
#include "ui/editors/FunctionDataGrid.h"
#include "ui/editors/NumberField.h"
#include "ui/window/MessageBox.h"

#include "document/model/Document.h"
#include "document/text/VniText.h"
#include "engine/calculus/Differentiate.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/formula/FormulaText.h"
#include "engine/templates/FormulaBuilders.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <map>

namespace kurvex {

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The box is created with the given parent and the Latin-1 initial text; BoxPage may later move it
// onto its page.
QLineEdit* NumberBox(const char* name, const char* initial, QWidget* parent)
{
    auto* box = new QLineEdit(QString::fromLatin1(initial), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// A page of labelled number boxes with an optional centre pick button.
QWidget* BoxPage(QWidget* parent, std::initializer_list<std::pair<const char*, QLineEdit*>> rows,
                 QPushButton** pick)
{
    auto* page = new QWidget(parent);
    auto* form = new QFormLayout(page);
    // Each box is moved onto the page before being added, so boxes created with the dialog as
    // parent end up owned by the page.
    for (const auto& [caption, box] : rows) {
        box->setParent(page);
        form->addRow(QString::fromUtf8(caption), box);
    }
    // A centre button is created only when a slot for it is passed; BuildRational passes none.
    if (pick) {
        *pick = new QPushButton(QString::fromUtf8("Chọn tâm"), page);
        form->addRow(QString(), *pick);
    }
    return page;
}

} // namespace

// Each page's index in the stack is its position in this sequence, from Cartesian at 0 to Rational
// at 9.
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
    // The box starts allowing x only, matching the kind combo's first entry, y=f(x);
    // SwitchCartesianKind changes this.
    m_cartesian = new FormulaField(true, false, false, page);
    m_cartesian->setObjectName(QStringLiteral("cartesianFormula"));
    // The box keeps a pointer to m_parameters and reads it at each check, so RefreshParameters
    // takes effect without calling this again.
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
    connect(derive, &QPushButton::clicked, this, [this] {
        // The derivative is taken in x for y=f(x) and in y for x=f(y).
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
    // A box index outside 0 to 4 is ignored.
    if (box >= 0 && box < 5)
        fields[box]->setText(text);
}

bool FThemhs::PickAlongY() const
{
    // This is true only on the Cartesian page while its kind is x=f(y).
    return m_template == Cartesian && m_cartesianKind->currentIndex() == 1;
}

QWidget* FThemhs::BuildPolar()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    // The polar box allows only t.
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
    connect(derive, &QPushButton::clicked, this, [this] { Derive(m_polar, "t"); });
    return page;
}

QWidget* FThemhs::BuildParametric()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    // Both parametric boxes allow only t and share the dialog's parameter list.
    m_paramX = new FormulaField(false, false, true, page);
    m_paramX->setObjectName(QStringLiteral("parametricX"));
    m_paramY = new FormulaField(false, false, true, page);
    m_paramY->setObjectName(QStringLiteral("parametricY"));
    for (FormulaField* field : {m_paramX, m_paramY}) {
        field->SetParameters(&m_parameters);
        connect(field, &FormulaField::edited, this, &FThemhs::SchedulePreview);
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
    // The grid widget itself is the page, so no wrapper page is built.
    m_data = new FunctionDataGrid(m_context, this);
    connect(m_data, &FunctionDataGrid::changed, this, &FThemhs::SchedulePreview);
    // A pick from the grid's tool bar becomes a DataPoint pick.
    connect(m_data, &FunctionDataGrid::pickRequested, this,
            [this] { RequestPick(PickMode::DataPoint); });
    return m_data;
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
    // Degrees run from 0 to 20, so the combo index equals the degree.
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
    // Counts run from 1 to 20, so the count is the index plus one, as RebuildRootRows assumes.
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
    // A kind change rebuilds both grids, so the variable letter in the power and root labels
    // follows the kind.
    connect(m_polynomialKind, &QComboBox::currentIndexChanged, this, [this] {
        RebuildCoefficientRows();
        RebuildRootRows();
    });
    connect(m_polynomialTabs, &QTabWidget::currentChanged, this, &FThemhs::SchedulePreview);
    connect(m_leading, &QLineEdit::textChanged, this, &FThemhs::SchedulePreview);
    // Both grids share GridCellEdited, and the lambda captures which grid fired.
    for (QTableWidget* grid : {m_coefficients, m_roots})
        connect(grid, &QTableWidget::cellChanged, this,
                [this, grid](int row, int column) { GridCellEdited(grid, row, column); });
    // The grids are filled once at build time: the first degree entry gives one coefficient row,
    // and the first root count gives one root row.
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
    // Two points is the default, so the second row starts captioned "B".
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
    // The second row is captioned B for two points and u for a vector. The lambda runs for both
    // the checked and the unchecked button, so one switch schedules the preview twice.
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

QWidget* FThemhs::BuildCircle()
{
    m_circle = {NumberBox("circleA", "0", this), NumberBox("circleB", "0", this),
                NumberBox("circleR", "1", this)};
    QPushButton* pick = nullptr;
    QWidget* page = BoxPage(this, {{"Tâm a =", m_circle[0]}, {"Tâm b =", m_circle[1]},
                                   {"Bán kính r =", m_circle[2]}}, &pick);
    // pick is not null here, because BoxPage was given its address.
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
    // The "+1" button is not stored: HyperbolaCurve and the preview read only m_hyperbolaMinus.
    plus->setChecked(true);
    m_hyperbolaMinus = new QRadioButton(Text("Vế phải bằng -1"), page);
    m_hyperbolaMinus->setObjectName(QStringLiteral("hyperbolaMinus"));
    // The page's layout is the QFormLayout BoxPage created, so the cast holds. The radio buttons
    // go below the boxes and the centre button.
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
    // The formula caption is inserted as row 0, above the five boxes.
    static_cast<QFormLayout*>(page->layout())
        ->insertRow(0, new QLabel(QStringLiteral("y = (a x² + b x + c)/(d x + e)"), page));
    for (QLineEdit* box : m_rational)
        connect(box, &QLineEdit::textChanged, this, &FThemhs::SchedulePreview);
    return page;
}

void FThemhs::SwitchCartesianKind()
{
    const bool xOfY = m_cartesianKind->currentIndex() == 1;
    m_cartesianCaption->setText(xOfY ? QStringLiteral("x=") : QStringLiteral("y="));
    // y=f(x) allows only x and x=f(y) allows only y, so the box rechecks the current text against
    // the new kind.
    m_cartesian->SetVariables(!xOfY, xOfY, false);
    // While a record is being loaded the text is already in the right variable, so only the
    // caption and the allowed variables change.
    if (m_filling)
        return;
    // The variable is exchanged only where it stands as a variable, so that
    // exp(x) becomes exp(y) and not eyp(y); a product with a parameter is
    // made explicit first («ax» → «a*y»), else the letter would not stand
    // alone. A text without such products is exchanged as typed.
    RefreshParameters();
    const std::string typed = m_cartesian->text().toStdString();
    const std::string from = xOfY ? "x" : "y", to = xOfY ? "y" : "x";
    std::string text = SubstituteSymbol(typed, from, to);
    const std::string explicitForm = InsertImplicitProducts(typed, m_parameters);
    // The two forms differ only when the text has a product with a parameter. Only then is the
    // explicit form exchanged, and otherwise the typed text keeps its own spelling.
    if (explicitForm != InsertImplicitProducts(typed))
        text = SubstituteSymbol(explicitForm, from, to);
    // setText rechecks with the variables set above and, through edited, schedules the preview.
    m_cartesian->setText(QString::fromStdString(text));
}

void FThemhs::Derive(FormulaField* field, const char* variable)
{
    // The parameters are reread first, so the check and the differentiation both see the
    // document's current ones.
    RefreshParameters();
    const std::string var = variable;
    const bool x = var == "x", y = var == "y", t = var == "t";
    // Only the differentiation variable is allowed in the check, so a formula using another
    // variable is refused before differentiating.
    const FormulaCheck check = CheckTypedFormula(field->text(), x, y, t, m_parameters);
    if (!check.valid) {
        ShowMessage(5, this);
        // After the message, the focus goes to the box with its first faulty character selected.
        field->PointAtFault();
        return;
    }
    // Differentiation is with respect to x: another variable is renamed to x
    // and back.
    // Products with parameters are made explicit first («ay» → «a*y»), so
    // that the variable stands alone where it is renamed.
    std::string text = InsertImplicitProducts(field->text().toStdString(), m_parameters);
    if (var != "x")
        text = SubstituteSymbol(text, var, "x");
    std::string derivative = Differentiate(text, m_parameters);
    // An empty result from Differentiate is taken as failure and leaves the box unchanged.
    if (derivative.empty()) {
        ShowMessage(5, this);
        return;
    }
    if (var != "x")
        derivative = SubstituteSymbol(derivative, "x", var);
    // The derivative replaces the typed formula and is checked like typed text.
    field->setText(QString::fromStdString(derivative));
}

// ---- Polynomial grids ----------------------------------------------------

void FThemhs::GridCellEdited(QTableWidget* grid, int row, int column)
{
    // Writes made by the rebuild methods below are not user edits.
    if (m_filling)
        return;
    QTableWidgetItem* item = grid->item(row, column);
    // Cells without the editable flag, and missing items, are skipped.
    if (!item || !(item->flags() & Qt::ItemIsEditable))
        return;
    // Each edited cell becomes the value of its text, rounded to 6 decimals;
    // a text that is no constant is refused and the former value comes back.
    AcceptNumberCell(m_context, item, this);
    SchedulePreview();
}

void FThemhs::RebuildCoefficientRows()
{
    const QString v = m_polynomialKind->currentIndex() == 1 ? QStringLiteral("y") : QStringLiteral("x");
    const int n = m_degree->currentIndex();
    // Coefficients already typed stay with their power.
    std::map<int, QString> kept;
    // Row r of R rows holds power R-1-r. Example: going from degree 2 to 3 with texts 5, 3, 1 for
    // powers 2, 1, 0 gives rows 1, 5, 3, 1 for powers 3 down to 0. The new power 3 defaults to
    // "1".
    for (int r = 0; r < m_coefficients->rowCount(); ++r)
        if (auto* item = m_coefficients->item(r, 0))
            kept[m_coefficients->rowCount() - 1 - r] = item->text();
    // The previous m_filling is saved and restored, so a rebuild during a load does not end that
    // load's suppression early.
    const bool filling = m_filling;
    m_filling = true;
    m_coefficients->setRowCount(n + 1);
    m_coefficients->setHorizontalHeaderLabels(
        {DisplayText("He65 so61"), DisplayText("Ba65c cu3a ") + v});
    for (int r = 0; r <= n; ++r) {
        const int power = n - r;
        m_coefficients->setItem(r, 0, NumberCell(kept.count(power) ? kept[power] : QStringLiteral("1")));
        // The second column only labels the power of each row and is rebuilt each time, so it
        // follows the kind letter.
        m_coefficients->setItem(r, 1, NumberCell(v + QStringLiteral("^") + QString::number(power), false));
    }
    m_filling = filling;
    SchedulePreview();
}

void FThemhs::RebuildRootRows()
{
    const QString v = m_polynomialKind->currentIndex() == 1 ? QStringLiteral("y") : QStringLiteral("x");
    // The row count is the combo index plus one, matching the 1-to-20 entries.
    const int n = m_rootCount->currentIndex() + 1;
    const int old = m_roots->rowCount();
    const bool filling = m_filling;
    m_filling = true;
    m_roots->setRowCount(n);
    m_roots->setHorizontalHeaderLabels({DisplayText("Nghie65m"), DisplayText("Gia1 tri5")});
    for (int r = 0; r < n; ++r) {
        // Root-name cells are rewritten each time, so their letter follows the kind.
        m_roots->setItem(r, 0, NumberCell(v + QString::number(r + 1), false));
        // Values of surviving rows are kept; a new row r gets r as its value. Example: growing
        // from 2 to 4 rows adds values 2 and 3.
        if (r >= old || !m_roots->item(r, 1))
            m_roots->setItem(r, 1, NumberCell(QString::number(r)));
    }
    m_filling = filling;
    SchedulePreview();
}

// ---- Composition -----------------------------------------------------------

int FThemhs::BoxText(QLineEdit* box, QString& text, double* value)
{
    double v = 0;
    // A text that ReadTypedNumber cannot read gives 5. Otherwise the accepted text is returned
    // through text, the value through value when given, and the result is 0.
    if (!ReadTypedNumber(m_context, box->text(), v, &text))
        return 5;
    if (value)
        *value = v;
    return 0;
}

int FThemhs::ComposeTemplate(FunctionRecord& f, std::vector<FormulaField*>& fields)
{
    // The builders take each number as the text a formula takes, so that a
    // constant typed exactly («pi/3») stays exact in the formula.
    auto typed = [this](QLineEdit* box, TypedNumber& number) {
        QString text;
        if (BoxText(box, text, &number.value) != 0)
            return false;
        number.text = text.toStdString();
        return true;
    };
    // Box texts are appended in the order given, and reading stops at the first unreadable box.
    // The builders below index the results by that order.
    auto texts = [this](std::initializer_list<QLineEdit*> boxes, std::vector<std::string>& out) {
        for (QLineEdit* box : boxes) {
            QString text;
            if (BoxText(box, text) != 0)
                return false;
            out.push_back(text.toStdString());
        }
        return true;
    };
    BuiltFunction built;
    switch (m_template) {
    // The formula pages store their boxes' texts as typed; fields lists the boxes those texts came
    // from.
    case Cartesian:
        f.kind = m_cartesianKind->currentIndex() == 1 ? KindXofY : KindYofX;
        f.formula = m_cartesian->text();
        fields = {m_cartesian};
        return 0;
    case Polar:
        f.kind = KindPolar;
        f.formula = m_polar->text();
        fields = {m_polar};
        return 0;
    case Parametric:
        f.kind = KindParametric;
        f.formula = m_paramX->text();
        f.formula2 = m_paramY->text();
        fields = {m_paramX, m_paramY};
        return 0;
    case Data:
        f.kind = KindData;
        f.formula = m_data->DataText();
        // An empty grid gives 3 rather than a record with no data.
        if (f.formula.isEmpty())
            return 3;
        f.dataJoin = m_data->DataJoin();
        return 0;
    case Polynomial: {
        const bool inY = m_polynomialKind->currentIndex() == 1;
        // Tab 0 builds from coefficients and tab 1 from roots, in the order the tabs were added.
        if (m_polynomialTabs->currentIndex() == 0) {
            std::vector<std::string> coefficients;
            for (int r = 0; r < m_coefficients->rowCount(); ++r)
                coefficients.push_back(m_coefficients->item(r, 0)->text().toStdString());
            built = PolynomialByCoefficients(coefficients, inY);
        } else {
            double leading = 0;
            QString ignored;
            // The leading coefficient is read as a number, while each root goes to the builder as
            // its cell text.
            if (BoxText(m_leading, ignored, &leading) != 0)
                return 5;
            std::vector<std::string> roots;
            for (int r = 0; r < m_roots->rowCount(); ++r)
                roots.push_back(m_roots->item(r, 1)->text().toStdString());
            built = PolynomialByRoots(leading, roots, inY);
        }
        break;
    }
    case Line: {
        TypedNumber x0, y0, u1, u2;
        if (!typed(m_lineX0, x0) || !typed(m_lineY0, y0) || !typed(m_lineU1, u1)
            || !typed(m_lineU2, u2))
            return 5;
        // Two points wins if checked, then normal, and direction otherwise.
        const LineGiven given = m_byTwoPoints->isChecked() ? LineGiven::TwoPoints
                                : m_byNormal->isChecked()  ? LineGiven::Normal
                                                           : LineGiven::Direction;
        built = StraightLine(given, x0, y0, u1, u2);
        break;
    }
    case Circle: {
        std::vector<std::string> c;
        if (!texts({m_circle[0], m_circle[1], m_circle[2]}, c))
            return 5;
        built = CircleCurve(c[0], c[1], c[2]);
        break;
    }
    case Ellipse: {
        std::vector<std::string> c;
        if (!texts({m_ellipse[0], m_ellipse[1], m_ellipse[2], m_ellipse[3]}, c))
            return 5;
        built = EllipseCurve(c[0], c[1], c[2], c[3]);
        break;
    }
    case Hyperbola: {
        std::vector<std::string> c;
        if (!texts({m_hyperbola[0], m_hyperbola[1], m_hyperbola[2], m_hyperbola[3]}, c))
            return 5;
        built = HyperbolaCurve(c[0], c[1], c[2], c[3], m_hyperbolaMinus->isChecked());
        break;
    }
    case Rational: {
        std::vector<std::string> c;
        if (!texts({m_rational[0], m_rational[1], m_rational[2], m_rational[3], m_rational[4]}, c))
            return 5;
        built = RationalFunction(c[0], c[1], c[2], c[3], c[4]);
        break;
    }
    }
    if (!built.ok)
        return 5;  // two equal points, a zero vector: no such line
    // A built kind that is neither Parametric nor XofY is stored as y=f(x).
    f.kind = built.kind == BuiltKind::Parametric ? KindParametric
             : built.kind == BuiltKind::XofY     ? KindXofY
                                                 : KindYofX;
    f.formula = QString::fromStdString(built.formula);
    // formula2 is set from the builder for every template that reaches here, replacing any earlier
    // value in the record.
    f.formula2 = QString::fromStdString(built.formula2);
    return 0;
}

} // namespace kurvex
