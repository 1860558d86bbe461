// The morphing effect's dialog: the function changes while parameters run through ranges.

#include "ui/present/FHUBiendoihs.h"

#include "ui/present/Effects.h"
#include "ui/present/FHUTieptuyencd.h"
#include "ui/window/F_Dothi.h"

#include "document/text/VniText.h"
#include "engine/formula/FormulaText.h"
#include "engine/numeric/LimitSequence.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kurvex {

namespace {

// Column indices of the parameter grid; row r shows document parameter r + 1, because the
// document's parameters are numbered from 1.
enum Column { CheckColumn = 0, SymbolColumn = 1, FromColumn = 2, ToColumn = 3 };

// Shows a number in the text form FormulaNumber gives, so a cell reads like a constant typed into
// a formula.
QString Number(double value)
{
    return QString::fromStdString(FormulaNumber(value));
}

} // namespace

FHUBiendoihs::FHUBiendoihs(F_Dothi& window, Presenter& presenter, int function)
    : EffectDialog(window, presenter, function,
                   QStringLiteral("Hieu ung: Bien doi ham so theo tham so cho truoc..."),
                   QStringLiteral("FHUBiendoihs"))
{
    const Document& doc = window.Doc();
    const FunctionRecord& f = doc.functions[function];
    // The caption is the function's kind, '=' and its formula as stored in the document.
    m_name = new QLabel(f.kind + QLatin1Char('=') + f.formula, this);
    m_name->setObjectName(QStringLiteral("Tenhs"));

    // One row per document parameter and four columns, matching the Column indices above.
    m_grid = new QTableWidget(doc.parameterCount(), 4, this);
    m_grid->setObjectName(QStringLiteral("UG1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("#"), DisplayText("Tham so61"), DisplayText("Tu72"),
                                       DisplayText("d9e61n")});
    m_grid->verticalHeader()->hide();
    // Integer arithmetic gives 20 * 96 / 72 + 4 = 30 pixels for the check column and 70 * 96 / 72
    // = 93 for each of the other three.
    m_grid->setColumnWidth(CheckColumn, 20 * 96 / 72 + 4);
    for (int c = SymbolColumn; c <= ToColumn; ++c)
        m_grid->setColumnWidth(c, 70 * 96 / 72);
    // A click in a "Từ" or "đến" cell opens its editor; Enter or leaving it accepts.
    m_grid->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // Built once so that every UsesToken call in the loop tests against the same parameter list.
    const ParameterList parameters = DocumentParameters(doc);
    // While m_filling is set, CellEdited returns at once; it is cleared only after the last cell
    // is placed.
    m_filling = true;
    for (int i = 1; i <= doc.parameterCount(); ++i) {
        const ParameterRecord& p = doc.parameters[i];
        // A parameter is ticked when the function's formula uses it.
        const bool used = UsesToken(f.formula.toStdString(), p.symbol.toStdString(), parameters) ||
                          (f.kind == KindParametric &&
                           UsesToken(f.formula2.toStdString(), p.symbol.toStdString(), parameters));
        // The check cell can only be ticked and the symbol cell only selected, so neither opens an
        // editor; only the "Từ" and "đến" cells carry the default editable flags.
        auto* check = new QTableWidgetItem;
        check->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        check->setCheckState(used ? Qt::Checked : Qt::Unchecked);
        auto* symbol = new QTableWidgetItem(p.symbol);
        symbol->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_grid->setItem(i - 1, CheckColumn, check);
        m_grid->setItem(i - 1, SymbolColumn, symbol);
        m_grid->setItem(i - 1, FromColumn, new QTableWidgetItem(Number(p.rangeFrom)));
        m_grid->setItem(i - 1, ToColumn, new QTableWidgetItem(Number(p.rangeTo)));
    }
    m_filling = false;
    // Connected only after every cell is set, so filling the grid never reaches CellEdited.
    connect(m_grid, &QTableWidget::itemChanged, this, &FHUBiendoihs::CellEdited);

    // Left as free text; MakeEffect checks it with ReadCount, which refuses anything but a whole
    // number from 1 up.
    m_count = new QLineEdit(QStringLiteral("100"), this);
    m_count->setObjectName(QStringLiteral("Solan"));
    m_reverse = new QCheckBox(QStringLiteral("Tự động đổi chiều biến đổi"), this);
    m_reverse->setObjectName(QStringLiteral("Doichieu"));
    m_reverse->setChecked(true);
    m_keepTrace = NewTraceBox(this);

    auto* settings = new QVBoxLayout;
    settings->addWidget(m_name);
    settings->addWidget(new QLabel(QStringLiteral("Chọn tham số và phạm vi cần biến đổi"), this));
    settings->addWidget(m_grid);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tốc độ biến đổi"), NewSpeedBox());
    form->addRow(QStringLiteral("Số lần biến đổi"), m_count);
    settings->addLayout(form);
    settings->addWidget(m_reverse);
    settings->addWidget(m_keepTrace);
    Finish(settings);
}

// Edits outside the two range columns, and changes made while filling, are ignored.
void FHUBiendoihs::CellEdited(QTableWidgetItem* item)
{
    if (m_filling || (item->column() != FromColumn && item->column() != ToColumn))
        return;
    Document& doc = m_window.Doc();
    const int index = item->row() + 1;
    // A row past the document's current parameters is dropped without a message.
    if (!doc.parameters.Valid(index))
        return;
    // A copy of the record is changed; the document gets it only through ReplaceParameter below,
    // and bound refers to the edited end within the copy.
    ParameterRecord record = doc.parameters[index];
    double& bound = item->column() == FromColumn ? record.rangeFrom : record.rangeTo;
    // A range is a constant: a text that holds x is refused, not read as 0.
    bool valid = false;
    const double value = m_window.Evaluator().EvaluateConstant(item->text().trimmed().toStdString(), &valid);
    if (!valid) {
        // The old text goes back with m_filling set, so the itemChanged signal this raises returns
        // early instead of re-entering this method.
        m_filling = true;
        item->setText(Number(bound));
        m_filling = false;
        ShowMessage(22, this);
        return;
    }
    // Retyping the same value, for example "2" over a bound of 2, writes nothing and skips the
    // redraw.
    if (value == bound)
        return;
    bound = value;
    ReplaceParameter(doc, index, record, true);
    // The space is redrawn once the document holds the new range.
    m_window.RedrawSpace();
}

std::unique_ptr<Effect> FHUBiendoihs::MakeEffect()
{
    long long n = 0;
    // A refused count has already shown its message, so no effect is made.
    if (!ReadCount(m_count->text(), n))
        return nullptr;
    const Document& doc = m_window.Doc();
    std::vector<VariedParameter> varied;
    // Ranges are read from the document, which CellEdited keeps in step with the grid; the loop
    // stops at the first row with no valid parameter behind it.
    for (int row = 0; row < m_grid->rowCount() && doc.parameters.Valid(row + 1); ++row) {
        if (m_grid->item(row, CheckColumn)->checkState() != Qt::Checked)
            continue;
        const ParameterRecord& p = doc.parameters[row + 1];
        varied.push_back({p.symbol.toStdString(), p.rangeFrom, p.rangeTo});
    }
    FormulaFramesEffect::Options options;
    options.count = n;
    options.reverse = m_reverse->isChecked();
    options.keepTrace = m_keepTrace->isChecked();
    const FunctionRecord& f = doc.functions[m_function];
    const std::string formula = f.formula.toStdString();
    const std::string formula2 = f.formula2.toStdString();
    const bool parametric = f.kind == KindParametric;
    const int decimals = m_window.Config().roundingDigits;
    const ParameterList parameters = DocumentParameters(doc);
    // The lambda uses only the local copies captured by value, no member, so it refers to neither
    // the dialog nor the document.
    auto frame = [=](long long pass) {
        ParameterList values;
        for (const VariedParameter& v : varied)
            values.push_back({v.name, RoundTo(MorphValue(pass, v, n), decimals)});
        // The second formula is morphed only for a parametric curve; any other kind gets an empty
        // string.
        return std::make_pair(MorphFormula(formula, values, parameters),
                              parametric ? MorphFormula(formula2, values, parameters) : std::string());
    };
    return std::make_unique<FormulaFramesEffect>(Target(), options, frame);
}

} // namespace kurvex
