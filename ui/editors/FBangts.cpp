// The parameter table: defines the document's named parameters and their values.

#include "ui/editors/FBangts.h"

#include "ui/editors/FormulaField.h"
#include "ui/editors/NumberField.h"
#include "ui/help/FHelp.h"
#include "ui/window/MessageBox.h"

#include "document/model/Document.h"
#include "document/settings/Settings.h"
#include "document/text/VniText.h"
#include "engine/calculus/ExactValue.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/formula/FormulaText.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kurvex {

namespace {

// These exact texts go into m_status, and DeleteSelected compares against StatusUsed by value, so
// the constructor and the check must use the same constant.
constexpr const char* StatusNew = "1 - Mo71i kho73i ta5o";
constexpr const char* StatusUsed = "2 - D9ang su73 du5ng";
constexpr const char* StatusUnused = "3 - Chu7a su73 du5ng";

// The symbol cell accepts only what a symbol may be made of while typing.
class SymbolDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only column 0 gets the validator. The other columns accept any text, because CellChanged
    // reads them as typed numbers. The validator still lets through "a1" or "", which CellChanged
    // then refuses through UsableParameterSymbol.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && index.column() == 0)
            line->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[A-Za-z0-9_]*")), line));
        return editor;
    }
};

} // namespace

bool UsableParameterSymbol(const QString& symbol)
{
    // Exactly one character is required, so "ab" and the empty string fail here.
    if (symbol.size() != 1)
        return false;
    const QChar c = symbol.at(0);
    // For example, "k" passes, while "x", "e" and "K" fail.
    return c >= QLatin1Char('a') && c <= QLatin1Char('z') && c != QLatin1Char('x')
           && c != QLatin1Char('y') && c != QLatin1Char('t') && c != QLatin1Char('e');
}

FBangts::FBangts(Document& doc, EvaluatorContext& context, const Settings& settings,
                 QWidget* parent)
    : QDialog(parent), m_doc(doc), m_context(context), m_settings(settings)
{
    setObjectName(QStringLiteral("FBangts"));
    setModal(true);
    setWindowTitle(QStringLiteral("Bang dinh nghia tham so..."));
    auto* outer = new QVBoxLayout(this);
    m_grid = new QTableWidget(0, 5, this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setHorizontalHeaderLabels({DisplayText("Ki1 hie65u"), DisplayText("Gia1 tri5 ma85c d9i5nh"),
                                       DisplayText("Bie61n d9o63i tu72"),
                                       DisplayText("Bie61n d9o63i d9e61n"),
                                       DisplayText("Tra5ng tha1i")});
    // Each width is scaled by 3/2, so the symbol column is 75 pixels wide and the status column
    // 150.
    const int widths[5] = {50, 80, 70, 70, 100};
    for (int c = 0; c < 5; ++c)
        m_grid->setColumnWidth(c, widths[c] * 3 / 2);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setItemDelegate(new SymbolDelegate(m_grid));
    outer->addWidget(m_grid, 1);
    auto* row = new QHBoxLayout;
    auto* add = new QPushButton(QString::fromUtf8("Thêm"), this);
    add->setObjectName(QStringLiteral("add"));
    m_delete = new QPushButton(QString::fromUtf8("Xóa"), this);
    m_delete->setObjectName(QStringLiteral("delete"));
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("slider"));
    // The slider rests at 20 within 1..40. SliderMoved applies the offset from 20 and then snaps
    // back, so each move is a single nudge.
    m_slider->setRange(1, 40);
    m_slider->setValue(20);
    m_slider->setPageStep(2);
    row->addWidget(add);
    row->addWidget(m_delete);
    row->addWidget(m_slider, 1);
    row->addWidget(MakeHelpButton(this, help::ParameterTable));
    outer->addLayout(row);
    resize(620, 320);

    // Status: a parameter is in use when substituting it changes some
    // function's formula.
    m_filling = true;
    // Document parameters are numbered from 1, and grid row i - 1 shows parameter i. m_status
    // gains one entry per row in the same order, and FillRow reads that entry.
    for (int i = 1; i <= m_doc.parameterCount(); ++i) {
        const ParameterRecord& p = m_doc.parameters[i];
        const std::string value = "(" + FormulaNumber(p.value) + ")";
        QString status = QString::fromLatin1(StatusUnused);
        // A parameter with an empty symbol stays unused without scanning any formula.
        if (!p.symbol.isEmpty())
            for (const FunctionRecord& f : m_doc.functions) {
                const std::string formula = f.formula.toStdString();
                if (SubstituteSymbol(formula, p.symbol.toStdString(), value) != formula) {
                    status = QString::fromLatin1(StatusUsed);
                    break;
                }
            }
        m_status << status;
        m_grid->insertRow(i - 1);
        FillRow(i - 1);
    }
    m_filling = false;
    if (m_grid->rowCount() > 0)
        m_grid->selectRow(0);
    // Called after the first row is selected, so the enabled state of "Xóa" and the slider matches
    // the starting selection.
    SelectionChanged();

    connect(add, &QPushButton::clicked, this, &FBangts::AddRow);
    connect(m_delete, &QPushButton::clicked, this, &FBangts::DeleteSelected);
    connect(m_slider, &QSlider::valueChanged, this, &FBangts::SliderMoved);
    connect(m_grid, &QTableWidget::itemChanged, this, &FBangts::CellChanged);
    connect(m_grid, &QTableWidget::itemSelectionChanged, this, &FBangts::SelectionChanged);
}

QString FBangts::ValueText(double value) const
{
    // The stored double is turned into formula text and then, as the settings direct, possibly
    // back into an exact form. That is why a cell can show something other than the plain decimal.
    return QString::fromStdString(RestoreExactValue(FormulaNumber(value),
                                                    m_settings.restoreExactValues,
                                                    m_settings.restoreTolerance, 12));
}

void FBangts::FillRow(int row)
{
    const ParameterRecord& p = m_doc.parameters[row + 1];
    // The previous flag is saved and restored, so a call made during another filling pass does not
    // end that pass early.
    const bool filling = m_filling;
    m_filling = true;
    m_grid->setItem(row, SymbolColumn, new QTableWidgetItem(p.symbol));
    m_grid->setItem(row, ValueColumn, new QTableWidgetItem(ValueText(p.value)));
    m_grid->setItem(row, FromColumn, new QTableWidgetItem(ValueText(p.rangeFrom)));
    m_grid->setItem(row, ToColumn, new QTableWidgetItem(ValueText(p.rangeTo)));
    auto* status = new QTableWidgetItem(DisplayText(m_status[row].toStdString()));
    status->setFlags(status->flags() & ~Qt::ItemIsEditable);
    m_grid->setItem(row, StatusColumn, status);
    // Columns 0 to 3 keep their shown text in Qt::UserRole as the last accepted text, which Refuse
    // puts back. The status column is read-only and needs none.
    for (int c = 0; c < 4; ++c)
        m_grid->item(row, c)->setData(Qt::UserRole, m_grid->item(row, c)->text());
    m_filling = filling;
}

void FBangts::SelectionChanged()
{
    const int row = m_grid->currentRow();
    // Requiring a non-empty selection as well matters because currentRow can stay set after the
    // selection has been cleared.
    const bool onParameter = row >= 0 && row < m_doc.parameterCount()
                             && !m_grid->selectedItems().isEmpty();
    m_delete->setEnabled(onParameter);
    m_slider->setEnabled(onParameter);
}

void FBangts::ParametersChanged()
{
    // The evaluator's parameters are rebuilt from the document, so the redraw triggered by the
    // signal evaluates with the new values.
    m_context.parameters = ParametersOf(m_doc);
    emit documentChanged();
}

void FBangts::Refuse(QTableWidgetItem* item, const QString& typed)
{
    m_filling = true;
    // The restore runs under m_filling, so putting back the old text does not re-enter
    // CellChanged.
    item->setText(item->data(Qt::UserRole).toString());
    m_filling = false;
    ShowMessage(22, this);
    // The cell editor opens again with the text as typed, for the user to mend.
    m_grid->setCurrentItem(item);
    m_grid->editItem(item);
    // If the reopened editor is not the focused QLineEdit, the cell simply keeps the restored
    // text.
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        editor->setText(typed);
}

void FBangts::CellChanged(QTableWidgetItem* item)
{
    if (m_filling)
        return;
    const int row = item->row();
    if (row < 0 || row >= m_doc.parameterCount())
        return;
    const QString typed = item->text();
    // The edit works on a copy. The document changes only through ReplaceParameter, after the
    // typed text has been checked.
    ParameterRecord p = m_doc.parameters[row + 1];
    if (item->column() == SymbolColumn) {
        bool taken = false;
        // The symbol is compared with every other parameter, skipping its own row, so retyping a
        // row's current symbol is accepted.
        for (int i = 1; i <= m_doc.parameterCount(); ++i)
            if (i != row + 1 && m_doc.parameters[i].symbol == typed)
                taken = true;
        if (!UsableParameterSymbol(typed) || taken) {
            Refuse(item, typed);
            return;
        }
        p.symbol = typed;
    } else {
        double value = 0;
        // The three number columns share this path; the column chosen below decides which field
        // receives the value.
        if (!ReadTypedNumber(m_context, typed, value)) {
            Refuse(item, typed);
            return;
        }
        if (item->column() == ValueColumn)
            p.value = value;
        else if (item->column() == FromColumn)
            p.rangeFrom = value;
        else
            p.rangeTo = value;
    }
    // Edits here pass false, while only RemoveParameter is called with true.
    ReplaceParameter(m_doc, row + 1, p, false);
    m_filling = true;  // remembering the accepted text is no edit of its own
    item->setData(Qt::UserRole, typed);
    m_filling = false;
    ParametersChanged();
}

void FBangts::SliderMoved(int position)
{
    // Returning at the rest position avoids a redundant reset. The reset below is itself blocked,
    // so it never lands here.
    if (position == 20)
        return;
    const int row = m_grid->currentRow();
    if (row >= 0 && row < m_doc.parameterCount()) {
        // The step starts from the number the parameter holds, never from the
        // text of the cell, which may be an exact form such as "[2]2".
        ParameterRecord p = m_doc.parameters[row + 1];
        // Dragging to 24 adds 4 × 0.25 = 1, and dragging to 18 subtracts 0.5. The 1..40 range
        // limits one nudge to between -4.75 and +5.
        p.value += (position - 20) * 0.25;
        ReplaceParameter(m_doc, row + 1, p, false);
        QTableWidgetItem* cell = m_grid->item(row, ValueColumn);
        m_filling = true;
        cell->setText(ValueText(p.value));
        cell->setData(Qt::UserRole, cell->text());
        m_filling = false;
        ParametersChanged();
    }
    // The blocker stops the reset to 20 from calling SliderMoved again. The reset happens even
    // when no parameter row is current.
    const QSignalBlocker block(m_slider);
    m_slider->setValue(20);
}

void FBangts::AddRow()
{
    // Both the count limit and a refusal from AddParameter end with message 20 and leave the grid
    // untouched.
    if (m_doc.parameterCount() >= MaxParameters) {
        ShowMessage(20, this);
        return;
    }
    ParameterRecord p;
    // A new row starts without a symbol, so done keeps the dialog open until the user types one.
    p.symbol.clear();
    p.value = 1;
    p.rangeFrom = -1;
    p.rangeTo = 1;
    if (!AddParameter(m_doc, p, false)) {
        ShowMessage(20, this);
        return;
    }
    // Appended before the row is filled, because FillRow reads m_status[row].
    m_status << QString::fromLatin1(StatusNew);
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    FillRow(row);
    m_grid->selectRow(row);
    SelectionChanged();
}

void FBangts::DeleteSelected()
{
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_doc.parameterCount())
        return;
    // Only the status computed when the dialog opened can block deletion. Rows added during this
    // opening carry StatusNew and can always be deleted.
    if (m_status[row] == QString::fromLatin1(StatusUsed)) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Tham so dang duoc su dung"),
                        DisplayText("Tham so61 na2y d9ang d9u7o75c su73 du5ng. Ba5n chi3 d9u7o75c "
                                    "thay d9o63i gia1 tri5"),
                        QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("inUse"));
        box.exec();
        return;
    }
    RemoveParameter(m_doc, row + 1, true);
    // The same index is removed from the document, m_status and the grid, which keeps all three
    // aligned.
    m_status.removeAt(row);
    m_grid->removeRow(row);
    if (m_grid->rowCount() > 0)
        m_grid->selectRow(std::max(0, row - 1));
    SelectionChanged();
    ParametersChanged();
}

void FBangts::done(int result)
{
    // Every document parameter is checked. Because done also handles rejection, even closing the
    // window waits until every row has a symbol.
    for (const ParameterRecord& p : m_doc.parameters)
        if (p.symbol.isEmpty()) {
            ShowMessage(22, this);
            return;
        }
    QDialog::done(result);
}

} // namespace kurvex
