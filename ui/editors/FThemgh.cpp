// The region editor: planar regions and solids of revolution.

#include "ui/editors/FThemgh.h"

#include "ui/analysis/AnalysisRunner.h"
#include "ui/editors/ColourButton.h"
#include "ui/editors/DefaultColour.h"
#include "ui/editors/FormulaField.h"
#include "ui/window/MessageBox.h"

#include "document/model/Document.h"
#include "document/model/RegionCommands.h"
#include "engine/analysis/ResultFormat.h"
#include "engine/formula/EvaluatorContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace kurvex {

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Formats numbers through PlainNumber for the range boxes. ScanDone uses it both for the
// intersection choices and for the automatic range, so a range equal to an intersection reads
// exactly like its list entry.
QString Plain(double value)
{
    return QString::fromStdString(PlainNumber(value));
}

// The pause after the last keystroke before the intersections are searched.
constexpr int ScanPauseMs = 300;

} // namespace

FThemgh::FThemgh(Document& doc, EvaluatorContext& context, DefaultColour& colours, const QString& programFolder,
                 QWidget* parent)
    : QDialog(parent), m_doc(doc), m_context(context), m_colours(colours), m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("FThemgh"));
    setModal(true);
    setWindowTitle(QStringLiteral("Dung mien phang va khoi tron xoay..."));
    BuildControls();
    // The pause is a single-shot timer that CurvesEdited restarts on every change. A scan
    // therefore starts ScanPauseMs after the last change: three keys typed 100 ms apart start one
    // scan, 300 ms after the third.
    m_pause = new QTimer(this);
    m_pause->setSingleShot(true);
    m_pause->setInterval(ScanPauseMs);
    connect(m_pause, &QTimer::timeout, this, &FThemgh::StartScan);
    // The runner carries the intersection search off the dialog's thread, and its runningChanged
    // signal is what enables and disables the confirm button.
    m_runner = new AnalysisRunner(this);
    connect(m_runner, &AnalysisRunner::runningChanged, this, [this](bool running) {
        // Confirm reads a disabled button with no pause pending as "a scan is running" and
        // returns, so this line also serves as the scan-running flag.
        m_confirm->setEnabled(!running);
        // A scan that was stopped leaves no range: confirming says so.
        if (!running && m_confirmAfterScan && !m_pause->isActive()) {
            // The flag is cleared before queuing, so a later runningChanged cannot queue a second
            // Confirm. The zero-delay timer runs Confirm after this handler has returned, with the
            // button already enabled. If the text changed again meanwhile, the pause is active and
            // the confirm waits for the next scan.
            m_confirmAfterScan = false;
            QTimer::singleShot(0, this, &FThemgh::Confirm);
        }
    });
}

void FThemgh::BuildControls()
{
    auto* outer = new QVBoxLayout(this);

    // ---- The curves and the kind of bound
    auto* curves = new QGroupBox(Text("Thông tin hàm số và loại giới hạn"), this);
    auto* grid = new QGridLayout(curves);
    grid->addWidget(new QLabel(Text("Giới hạn bởi đường thứ 1"), curves), 0, 0, 1, 2);
    m_kind = new QComboBox(curves);
    m_kind->setObjectName(QStringLiteral("Loaiham"));
    // Index 0 is KindYofX and index 1 is KindXofY. OpenForAdding and OpenForEditing select by
    // these indices, and Kind() compares the text, so the list must hold exactly these two items
    // in this order.
    m_kind->addItems({KindYofX, KindXofY});
    grid->addWidget(m_kind, 1, 0);
    // The curve boxes are editable with NoInsert. Any formula may be typed, but Enter does not add
    // it to the list, which KindChanged rebuilds from the document's functions.
    auto makeCurveBox = [this, curves](const char* name) {
        auto* box = new QComboBox(curves);
        box->setObjectName(QString::fromLatin1(name));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumWidth(220);
        return box;
    };
    // The red marks start hidden; CheckCurve shows one, with the fault text, only when its box
    // holds an invalid formula.
    auto makeMark = [curves](const char* name) {
        auto* mark = new QLabel(curves);
        mark->setObjectName(QString::fromLatin1(name));
        mark->setStyleSheet(QStringLiteral("color: red"));
        mark->hide();
        return mark;
    };
    auto makeKeypad = [curves](const char* name) {
        auto* button = new QPushButton(Text("…"), curves);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(Text("Bàn phím công thức"));
        button->setFixedWidth(28);
        return button;
    };
    m_first = makeCurveBox("Combo1");
    m_keypad[0] = makeKeypad("Banphim1");
    grid->addWidget(m_first, 1, 1);
    grid->addWidget(m_keypad[0], 1, 2);
    m_mark[0] = makeMark("Saict1");
    grid->addWidget(m_mark[0], 2, 1, 1, 2);
    m_bound[0] = new QRadioButton(Text("...với trục Ox/Oy"), curves);
    m_bound[0]->setObjectName(QStringLiteral("Loaigh0"));
    m_bound[1] = new QRadioButton(Text("...với đường thứ 2:"), curves);
    m_bound[1]->setObjectName(QStringLiteral("Loaigh1"));
    // The defaults are checked before the toggled handlers are connected further down, so building
    // the dialog starts neither a check nor a scan.
    m_bound[0]->setChecked(true);
    grid->addWidget(m_bound[0], 3, 0, 1, 2);
    grid->addWidget(m_bound[1], 4, 0);
    auto* secondRow = new QHBoxLayout;
    m_secondCaption = new QLabel(QStringLiteral("y ="), curves);
    m_secondCaption->setObjectName(QStringLiteral("Nhan2"));
    m_second = makeCurveBox("Combo2");
    secondRow->addWidget(m_secondCaption);
    secondRow->addWidget(m_second, 1);
    grid->addLayout(secondRow, 5, 0, 1, 2);
    m_keypad[1] = makeKeypad("Banphim2");
    grid->addWidget(m_keypad[1], 5, 2);
    m_mark[1] = makeMark("Saict2");
    grid->addWidget(m_mark[1], 6, 0, 1, 3);
    outer->addWidget(curves);

    // ---- The range
    auto* range = new QGroupBox(Text("Phạm vi giới hạn"), this);
    auto* rangeGrid = new QGridLayout(range);
    m_rangeOption[0] = new QRadioButton(Text("Giới hạn bởi các giao điểm"), range);
    m_rangeOption[0]->setObjectName(QStringLiteral("Phamvigh0"));
    m_rangeOption[1] = new QRadioButton(Text("Tùy chọn phạm vi"), range);
    m_rangeOption[1]->setObjectName(QStringLiteral("Phamvigh1"));
    // The range defaults to the intersections, so the from and to boxes start disabled, and
    // ScanDone fills them with the automatic range.
    m_rangeOption[0]->setChecked(true);
    rangeGrid->addWidget(m_rangeOption[0], 0, 0, 1, 6);
    rangeGrid->addWidget(m_rangeOption[1], 1, 0, 1, 6);
    auto makeRangeBox = [range](const char* name) {
        auto* box = new QComboBox(range);
        box->setObjectName(QString::fromLatin1(name));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumWidth(90);
        return box;
    };
    m_from = makeRangeBox("ghtu");
    m_to = makeRangeBox("ghden");
    // Both boxes start at "0" until a scan or an opened region replaces the text.
    m_from->setEditText(QStringLiteral("0"));
    m_to->setEditText(QStringLiteral("0"));
    for (int i = 0; i < 2; ++i) {
        m_pick[i] = new QPushButton(Text("Chọn"), range);
        m_pick[i]->setObjectName(QStringLiteral("Chon%1").arg(i));
        m_pick[i]->setToolTip(Text("Chọn trên đồ thị"));
    }
    rangeGrid->addWidget(new QLabel(Text("từ"), range), 2, 0);
    rangeGrid->addWidget(m_from, 2, 1);
    rangeGrid->addWidget(m_pick[0], 2, 2);
    rangeGrid->addWidget(new QLabel(Text("đến"), range), 2, 3);
    rangeGrid->addWidget(m_to, 2, 4);
    rangeGrid->addWidget(m_pick[1], 2, 5);
    outer->addWidget(range);

    // ---- Planar or solid, and the colours
    auto* shape = new QGroupBox(Text("Kiểu miền giới hạn"), this);
    auto* shapeGrid = new QGridLayout(shape);
    m_shape[0] = new QRadioButton(Text("Miền giới hạn phẳng"), shape);
    m_shape[0]->setObjectName(QStringLiteral("Kieugh0"));
    m_shape[1] = new QRadioButton(Text("Khối tròn xoay\n(quay miền phẳng quanh trục)"), shape);
    m_shape[1]->setObjectName(QStringLiteral("Kieugh1"));
    m_shape[0]->setChecked(true);
    shapeGrid->addWidget(m_shape[0], 0, 0);
    shapeGrid->addWidget(m_shape[1], 1, 0);
    // m_colour[0] is the planar colour, [1] the outer surface and [2] the inner surface.
    // UpdateStates shows [0] alone for a planar region, and [1], [2] and the cover box for a
    // solid. OpenForAdding and OpenForEditing overwrite these starting colours.
    m_colour[0] = new ColourButton(Text("Màu miền phẳng"), 255, shape);
    m_colour[0]->setObjectName(QStringLiteral("Mau1"));
    m_colour[1] = new ColourButton(Text("Màu mặt ngoài"), 255, shape);
    m_colour[1]->setObjectName(QStringLiteral("Mau2"));
    m_colour[2] = new ColourButton(Text("Màu mặt trong"), 16711935, shape);
    m_colour[2]->setObjectName(QStringLiteral("Mau3"));
    m_cover = new QCheckBox(Text("Phủ bề mặt tròn xoay"), shape);
    m_cover->setObjectName(QStringLiteral("Phubemat"));
    m_cover->setChecked(true);
    auto* colours = new QVBoxLayout;
    colours->addWidget(m_colour[0]);
    colours->addWidget(m_colour[1]);
    colours->addWidget(m_colour[2]);
    colours->addWidget(m_cover);
    shapeGrid->addLayout(colours, 0, 1, 2, 1);
    auto* note = new QLabel(Text("Chiều miền phẳng và trục quay khối tròn xoay phụ thuộc vào\n"
                                 "loại hàm số là y=f(x)/Ox hay x=f(y)/Oy"),
                            shape);
    note->setObjectName(QStringLiteral("Ghichu"));
    shapeGrid->addWidget(note, 2, 0, 1, 2);
    outer->addWidget(shape);

    // ---- The buttons
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_confirm = new QPushButton(Text("Đồng ý"), this);
    m_confirm->setObjectName(QStringLiteral("Dongy"));
    // As the default button, Enter in a curve box runs Confirm, which itself handles a pause still
    // pending.
    m_confirm->setDefault(true);
    auto* cancel = new QPushButton(Text("Hủy bỏ"), this);
    cancel->setObjectName(QStringLiteral("Huybo"));
    auto* help = new QPushButton(Text("Trợ giúp"), this);
    help->setObjectName(QStringLiteral("HelpButton"));
    buttons->addWidget(m_confirm);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    outer->addLayout(buttons);

    connect(m_confirm, &QPushButton::clicked, this, &FThemgh::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] {
        // The guide opens whole; its absence is message 24.
        const QString guide = QDir(m_programFolder).filePath(QStringLiteral("Kurvex User's Guide.chm"));
        // The file's existence is tested first, so a missing guide and a failed open both end in
        // message 24.
        if (!QFileInfo::exists(guide) || !QDesktopServices::openUrl(QUrl::fromLocalFile(guide)))
            ShowMessage(24, this);
    });
    // Index changes made by code set m_filling and then call KindChanged once themselves, so this
    // guard keeps the lists from being rebuilt twice.
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            KindChanged();
    });
    // Typing in either curve box rechecks both boxes and restarts the pause before a scan.
    for (QComboBox* box : {m_first, m_second})
        connect(box, &QComboBox::editTextChanged, this, &FThemgh::CurvesEdited);
    for (QRadioButton* option : {m_bound[0], m_bound[1]})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                UpdateStates();
                CurvesEdited();
            }
        });
    for (QRadioButton* option : {m_rangeOption[0], m_rangeOption[1], m_shape[0], m_shape[1]})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                UpdateStates();
        });
    // This connection is made after the generic one above, so UpdateStates has already disabled
    // the boxes when their text is restored.
    connect(m_rangeOption[0], &QRadioButton::toggled, this, [this](bool on) {
        // Back to the intersections: the boxes show the automatic range again.
        if (on && m_range.found) {
            m_from->setEditText(Plain(m_range.from));
            m_to->setEditText(Plain(m_range.to));
        }
    });
    for (int i = 0; i < 2; ++i) {
        connect(m_pick[i], &QPushButton::clicked, this, [this, i] {
            // m_pickBox tells ReceivePick which box to fill. The button stays disabled until the
            // pick returns. alongY is true for x=f(y), whose range runs along y.
            m_pickBox = i;
            m_pick[i]->setEnabled(false);
            emit pickRequested(Kind() == KindXofY);
        });
        connect(m_keypad[i], &QPushButton::clicked, this, [this, i] {
            const bool ofY = Kind() == KindXofY;
            // The codes follow keypadRequested: the first box gives 5 or 6 and the second gives 7
            // or 8, with +1 for x=f(y). For example, the second box in x=f(y) mode gives 7 + 1 =
            // 8.
            const int code = (i == 0 ? 5 : 7) + (ofY ? 1 : 0);
            emit keypadRequested(code, (i == 0 ? m_first : m_second)->currentText());
        });
    }
    // This brings the enabled and visible states in line with the default options before the first
    // show.
    UpdateStates();
}

QString FThemgh::Kind() const
{
    return m_kind->currentText();
}

// The result is true both during the pause, when a scan is due, and while the worker runs. A
// caller waiting for the automatic range must therefore wait out both.
bool FThemgh::Scanning() const
{
    return m_pause->isActive() || m_runner->Running();
}

void FThemgh::UpdateStates()
{
    // The second box, its caption and its keypad work only with the second-curve option. With the
    // axis the second curve is "0", so its red mark is hidden too.
    const bool second = m_bound[1]->isChecked();
    m_second->setEnabled(second);
    m_secondCaption->setEnabled(second);
    m_keypad[1]->setEnabled(second);
    if (!second)
        m_mark[1]->hide();
    const bool custom = m_rangeOption[1]->isChecked();
    m_from->setEnabled(custom);
    m_to->setEnabled(custom);
    // Every pick button follows the custom-range option. ReceivePick re-enables a pressed button
    // by the same rule.
    for (QPushButton* pick : m_pick)
        pick->setEnabled(custom);
    const bool solid = m_shape[1]->isChecked();
    m_colour[0]->setVisible(!solid);
    m_colour[1]->setVisible(solid);
    m_colour[2]->setVisible(solid);
    m_cover->setVisible(solid);
}

void FThemgh::OpenForAdding(bool solid, int selectedFunction)
{
    // m_editIndex 0 means adding. Confirm uses it to choose AddRegion, to check capacity and to
    // take the current space.
    m_editIndex = 0;
    m_selectedFunction = selectedFunction;
    setWindowTitle(QStringLiteral("Dung mien phang va khoi tron xoay..."));
    // Valid rejects a selected index that names no function; only a valid selection decides the
    // starting kind.
    const bool ofY = m_doc.functions.Valid(selectedFunction) && m_doc.functions[selectedFunction].kind == KindXofY;
    // m_filling blocks the kind-change handler so that KindChanged runs exactly once, called
    // explicitly, even when the index does not change.
    m_filling = true;
    m_kind->setCurrentIndex(ofY ? 1 : 0);
    m_filling = false;
    KindChanged();
    // Both the planar and the outer colour start from the current default colour; the inner colour
    // keeps the value it had.
    m_colour[0]->SetColour(m_colours.Current());
    m_colour[1]->SetColour(m_colours.Current());
    if (solid)
        m_shape[1]->setChecked(true);
    UpdateStates();
}

bool FThemgh::OpenForEditing(int index)
{
    if (!m_doc.regions.Valid(index))
        return false;
    // OpenForEditing reuses OpenForAdding to reset the kind, the lists and the colours, then
    // overwrites each control from the record. m_editIndex is set after this call, because that
    // call sets it to 0.
    OpenForAdding(false, 0);
    const RegionRecord r = m_doc.regions[index];
    m_editIndex = index;
    setWindowTitle(QStringLiteral("Sua doi mien gioi han..."));
    // Stored codes map to options as follows. boundKind 1 means the second curve, any other value
    // the axis. rangeKind 0 means the intersections, any other value custom. solid 1 means a
    // solid.
    m_bound[r.boundKind == 1 ? 1 : 0]->setChecked(true);
    m_rangeOption[r.rangeKind == 0 ? 0 : 1]->setChecked(true);
    m_shape[r.solid == 1 ? 1 : 0]->setChecked(true);
    // coverBoundary is stored inverted: 0 means covered, as Confirm writes it.
    m_cover->setChecked(r.coverBoundary == 0);
    m_filling = true;
    m_kind->setCurrentIndex(r.functionKind == KindXofY ? 1 : 0);
    m_filling = false;
    KindChanged();
    // The formulas are set after KindChanged, which would otherwise put back the previous texts
    // rewritten by FormulaForKind. m_filling is false again here, so each setEditText runs
    // CurvesEdited, and opening a region starts a scan of its curves.
    m_first->setEditText(r.formula1);
    m_second->setEditText(r.formula2);
    // With the intersections option, ScanDone later replaces these stored values with the range it
    // finds.
    m_from->setEditText(Plain(r.rangeFrom));
    m_to->setEditText(Plain(r.rangeTo));
    m_colour[0]->SetColour(r.colour);
    m_colour[1]->SetColour(r.colour);
    m_colour[2]->SetColour(r.colour2);
    UpdateStates();
    return true;
}

void FThemgh::KindChanged()
{
    const QString kind = Kind();
    // The typed texts are saved before the lists are cleared, because clear() would empty the edit
    // texts.
    const QString first = m_first->currentText();
    const QString second = m_second->currentText();
    // The lists offer the curves of the current space of the chosen kind.
    QStringList formulas;
    for (const FunctionRecord& f : m_doc.functions)
        if (f.space == m_doc.currentSpace && f.kind == kind)
            formulas << f.formula;
    // The caller's m_filling is saved and restored. While it is true, the unblocked setEditText
    // calls below reach CurvesEdited, which returns at once, so no check or scan runs until the
    // end.
    const bool filling = m_filling;
    m_filling = true;
    for (QComboBox* box : {m_first, m_second}) {
        // Signals are blocked so that clear and addItems do not emit edit-text changes with
        // intermediate texts.
        box->blockSignals(true);
        box->clear();
        box->addItems(formulas);
        box->blockSignals(false);
    }
    m_secondCaption->setText(kind == KindXofY ? QStringLiteral("x =") : QStringLiteral("y ="));
    // The previous texts are carried over, rewritten for the new kind, instead of the first list
    // entry that addItems would show.
    m_first->setEditText(FormulaForKind(first, kind));
    m_second->setEditText(FormulaForKind(second, kind));
    // The selected function's formula is chosen in the first list, the last
    // entry equal to it winning.
    if (m_doc.functions.Valid(m_selectedFunction)) {
        const QString wanted = m_doc.functions[m_selectedFunction].formula;
        // Searching from the end makes the last equal entry win. setEditText then restores the
        // exact formula text.
        for (int i = m_first->count() - 1; i >= 0; --i)
            if (m_first->itemText(i) == wanted) {
                m_first->setCurrentIndex(i);
                m_first->setEditText(wanted);
                break;
            }
    }
    m_filling = filling;
    // This call is made even while filling. CurvesEdited returns at once in that case; otherwise
    // it checks the boxes and schedules a scan for the new kind.
    CurvesEdited();
}

QString FThemgh::CurveText(int box) const
{
    // With the axis option, box 1 yields "0", so the axis is handled as the curve 0 in checks,
    // scans and the stored record. Trimming means surrounding spaces do not count in the f1 == f2
    // test.
    if (box == 1 && m_bound[0]->isChecked())
        return QStringLiteral("0");
    return (box == 0 ? m_first : m_second)->currentText().trimmed();
}

bool FThemgh::CheckCurve(int box, bool pointAtFault)
{
    const QString typed = CurveText(box);
    const bool ofY = Kind() == KindXofY;
    // The text is checked as a formula in x for y=f(x) or in y for x=f(y), never in t, with the
    // document's parameters.
    const FormulaCheck check = CheckTypedFormula(typed, !ofY, ofY, false, ParametersOf(m_doc));
    QLabel* mark = m_mark[box];
    // The second box says nothing while the axis is chosen.
    const bool shown = !check.valid && !(box == 1 && m_bound[0]->isChecked());
    mark->setVisible(shown);
    mark->setText(shown ? FaultText(typed, check) : QString());
    // With pointAtFault, focus moves to the box and the single faulty character at check.position
    // is selected; a negative position leaves only the focus.
    if (!check.valid && pointAtFault) {
        QLineEdit* edit = (box == 0 ? m_first : m_second)->lineEdit();
        edit->setFocus();
        if (check.position >= 0)
            edit->setSelection(check.position, 1);
    }
    return check.valid;
}

void FThemgh::CurvesEdited()
{
    if (m_filling)
        return;
    // Both boxes are rechecked whichever one changed, since the bound option decides what box 1
    // means.
    CheckCurve(0, false);
    CheckCurve(1, false);
    // A new text makes the range found for the old one stale.
    m_range.found = false;
    // Stopping the runner keeps a scan for the old text from landing in m_range; ScanDone ignores
    // a cancelled result.
    m_runner->Stop();
    // "Đồng ý" stays usable during the pause: pressed then, it searches first.
    m_pause->start();
}

void FThemgh::StartScan()
{
    const QString f1 = CurveText(0);
    const QString f2 = CurveText(1);
    const bool ofY = Kind() == KindXofY;
    const ParameterList parameters = ParametersOf(m_doc);
    // With the axis, f2 is "0". An empty f1 or any invalid text skips the worker entirely.
    if (f1.isEmpty() || !CheckTypedFormula(f1, !ofY, ofY, false, parameters).valid ||
        !CheckTypedFormula(f2, !ofY, ofY, false, parameters).valid) {
        // Nothing to search: the range stays as it was.
        m_range.intersections.clear();
        m_range.found = false;
        // No runningChanged will arrive in this case to enable the button, so it is enabled here.
        // A pending confirm still runs, and it then finds m_range.found false.
        m_confirm->setEnabled(true);
        if (m_confirmAfterScan) {
            m_confirmAfterScan = false;
            QTimer::singleShot(0, this, &FThemgh::Confirm);
        }
        return;
    }
    // The query is captured by value, so the worker holds its own strings and never reads the
    // dialog's boxes.
    RegionRangeQuery query;
    query.kind = ofY ? CurveKind::XofY : CurveKind::YofX;
    query.formula1 = f1.toStdString();
    query.formula2 = f2.toStdString();
    query.previousFrom = m_range.from;
    query.previousTo = m_range.to;
    query.precision = 2;
    // The work lambda receives its EvaluatorContext from the runner rather than m_context. The
    // done lambda hands the result to ScanDone.
    m_runner->Start<RegionRange>(
        parameters,
        [query](EvaluatorContext& context, const Progress& progress) {
            return FindRegionRange(context, query, progress);
        },
        [this](RegionRange& range) { ScanDone(range); });
}

void FThemgh::ScanDone(RegionRange& range)
{
    // A cancelled result belongs to text that has since changed, so m_range is left as
    // CurvesEdited set it.
    if (range.cancelled)
        return;
    // m_range is replaced whole, including found, which Confirm reads to decide between the
    // automatic range and message 8.
    m_range = range;
    QStringList choices;
    for (double s : range.intersections)
        choices << Plain(s);
    for (QComboBox* box : {m_from, m_to}) {
        // Each box's text is saved and restored around the refill, so new intersection choices do
        // not replace what the user typed.
        const QString text = box->currentText();
        box->blockSignals(true);
        box->clear();
        box->addItems(choices);
        box->setEditText(text);
        box->blockSignals(false);
    }
    // A range typed or picked is the user's; the intersections only fill it
    // while they decide it.
    if (m_rangeOption[0]->isChecked()) {
        m_from->setEditText(Plain(m_range.from));
        m_to->setEditText(Plain(m_range.to));
    }
}

void FThemgh::Confirm()
{
    // Three cases are told apart here. A disabled button with no pause means a scan is running. An
    // active pause means the text changed within ScanPauseMs. Otherwise the range is current and
    // the region is composed.
    if (!m_confirm->isEnabled() && !m_pause->isActive())
        return;  // a scan is running: "Đồng ý" waits for it
    if (m_pause->isActive()) {
        // Typed just now: search first, then confirm.
        m_pause->stop();
        // This flag makes the runningChanged handler, or StartScan's no-search branch, call
        // Confirm again once the search ends.
        m_confirmAfterScan = true;
        StartScan();
        return;
    }
    const QString kind = Kind();
    const QString f1 = CurveText(0);
    const QString f2 = CurveText(1);
    // The comparison uses CurveText, so with the axis a first curve typed as "0" equals f2 and
    // gives message 6.
    if (f1 == f2) {
        ShowMessage(6, this);
        return;
    }
    for (int box : {0, 1}) {
        // The boxes are checked in order and the first fault stops the confirmation. CheckCurve
        // runs again after the message so that focus and selection are set on the faulty character
        // once it is closed.
        if (!CheckCurve(box, true)) {
            ShowMessage(5, this);
            CheckCurve(box, true);
            return;
        }
    }
    // Capacity is checked only when adding; an edit replaces an existing record.
    if (m_editIndex == 0 && !CanAddObject(m_doc, ObjectKind::Region, m_doc.currentSpace)) {
        ShowMessage(20, this);
        return;
    }
    // The button is disabled while storing. It is re-enabled only when storing fails, since
    // success closes the dialog.
    m_confirm->setEnabled(false);
    RegionRecord r;
    // An edited region keeps its own space even if another space is current.
    r.space = m_editIndex != 0 ? m_doc.regions[m_editIndex].space : m_doc.currentSpace;
    r.solid = m_shape[1]->isChecked() ? 1 : 0;
    r.boundKind = m_bound[1]->isChecked() ? 1 : 0;
    r.functionKind = kind;
    r.formula1 = f1;
    r.formula2 = f2;
    r.rangeKind = m_rangeOption[0]->isChecked() ? 0 : 1;
    // Both boxes are evaluated as constant expressions through m_context. With the intersections
    // option, these values are replaced just below.
    r.rangeFrom = m_context.EvaluateConstant(m_from->currentText().toStdString());
    r.rangeTo = m_context.EvaluateConstant(m_to->currentText().toStdString());
    // Covered ends are 0, so that editing and confirming keeps the region's value.
    r.coverBoundary = m_cover->isChecked() ? 0 : 1;
    r.colour = r.solid == 1 ? m_colour[1]->Colour() : m_colour[0]->Colour();
    r.colour2 = m_colour[2]->Colour();
    r.visible = true;
    // With the intersections option but no range found, message 8 is shown and the region is
    // stored with a custom range from -5 to 5 rather than refused.
    if (r.rangeKind == 0) {
        if (m_range.found) {
            r.rangeFrom = m_range.from;
            r.rangeTo = m_range.to;
        } else {
            ShowMessage(8, this);
            r.rangeKind = 1;
            r.rangeFrom = -5;
            r.rangeTo = 5;
        }
    }
    m_colours.Draw();
    const bool stored = m_editIndex == 0 ? AddRegion(m_doc, r, true) : ReplaceRegion(m_doc, m_editIndex, r, true);
    // A failed add or replace shows message 20 and leaves the dialog open with the button usable
    // again.
    if (!stored) {
        ShowMessage(20, this);
        m_confirm->setEnabled(true);
        return;
    }
    emit documentChanged();
    accept();
}

void FThemgh::ReceivePick(int mode, double x, double y)
{
    // Picks with any other code are ignored. The coordinate along the curve's variable is kept: y
    // for x=f(y), x otherwise.
    if (mode != RangePickCode)
        return;
    const double value = Kind() == KindXofY ? y : x;
    (m_pickBox == 0 ? m_from : m_to)->setEditText(Plain(value));
    // The pressed button is re-enabled only if the custom option is still on, the same rule
    // UpdateStates applies.
    m_pick[m_pickBox]->setEnabled(m_rangeOption[1]->isChecked());
}

void FThemgh::SetKeypadText(int code, const QString& text)
{
    (code == 5 || code == 6 ? m_first : m_second)->setEditText(text);
}

void FThemgh::done(int result)
{
    // No scan may outlive the editor or report into it.
    m_pause->stop();
    // The flag is cleared before Stop, so a runningChanged(false) sent on stopping does not queue
    // Confirm into a closing dialog.
    m_confirmAfterScan = false;
    m_runner->Stop();
    QDialog::done(result);
}

} // namespace kurvex
