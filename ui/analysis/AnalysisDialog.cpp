// The base of the analysis windows.

#include "ui/analysis/AnalysisDialog.h"

#include "ui/window/F_Dothi.h"
#include "ui/help/FHelp.h"
#include "ui/window/MessageBox.h"

#include "document/model/BatchAdd.h"
#include "document/settings/Settings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace kurvex {

// Builds the shared frame: the body widget that subclasses fill, the bottom row with the rounding
// combo, the exact check box, subclass buttons and the help button, and the runner. A false
// settingsControls only hides the three settings widgets; they still exist, so their accessors
// never return null.
AnalysisDialog::AnalysisDialog(F_Dothi& window, const QString& objectName, const QString& title,
                               const QString& helpTopic, bool settingsControls)
    : QDialog(&window), m_window(window), m_helpTopic(helpTopic)
{
    setObjectName(objectName);
    setWindowTitle(title);
    // With WA_DeleteOnClose the dialog is deleted once closed, so no pointer to it may be kept
    // after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    // Modal over the main window, as every study window; opened with open().
    setWindowModality(Qt::WindowModal);

    const QString key = window.SelectedKey();
    // A selected key longer than one character ending in h picks a function; the record is copied
    // only when its index is valid, otherwise m_functionIndex stays 0 and m_function keeps its
    // default.
    if (key.size() > 1 && key.back() == QLatin1Char('h')) {
        const int index = window.SelectedRecordIndex();
        if (window.Doc().functions.Valid(index)) {
            m_functionIndex = index;
            m_function = window.Doc().functions[index];
        }
    }

    auto* outer = new QVBoxLayout(this);
    m_body = new QWidget(this);
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_body, 1);

    m_buttons = new QHBoxLayout;
    auto* roundingLabel = new QLabel(QStringLiteral("Làm tròn"), m_body);
    m_rounding = new QComboBox(m_body);
    m_rounding->setObjectName(QStringLiteral("Chonlamtron"));
    // Items 0 to 6 are added in order, so the combo index is the number of decimals.
    for (int d = 0; d <= 6; ++d)
        m_rounding->addItem(QString::number(d));
    m_rounding->setToolTip(QStringLiteral("Tuy chon so luong chu so thap phan quy uoc lam tron"));
    m_exact = new QCheckBox(QStringLiteral("Khôi phục số liệu"), m_body);
    m_exact->setObjectName(QStringLiteral("Check1"));
    m_exact->setToolTip(QStringLiteral("Bat/tat che do khoi phuc so lieu trong qua trinh thuc hien khao sat"));
    m_help = new QPushButton(QStringLiteral("Trợ giúp"), this);
    m_help->setObjectName(QStringLiteral("HelpButton"));
    m_buttons->addWidget(roundingLabel);
    m_buttons->addWidget(m_rounding);
    m_buttons->addWidget(m_exact);
    m_buttons->addStretch(1);
    roundingLabel->setVisible(settingsControls);
    m_rounding->setVisible(settingsControls);
    m_exact->setVisible(settingsControls);
    m_bodyLayout->addStretch(0);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(m_buttons, 1);
    bottom->addWidget(m_help);
    outer->addLayout(bottom);

    // Initial values are set before the connections are made, so filling them neither saves the
    // settings nor calls Relist. A roundingDigits outside 0 to 6 is clamped, so 9 selects 6.
    const Settings& settings = window.Config();
    m_rounding->setCurrentIndex(std::clamp(settings.roundingDigits, 0, 6));
    m_exact->setChecked(settings.restoreExactValues);
    connect(m_rounding, &QComboBox::currentIndexChanged, this, &AnalysisDialog::OnRoundingChanged);
    connect(m_exact, &QCheckBox::toggled, this, &AnalysisDialog::OnExactChanged);
    connect(m_help, &QPushButton::clicked, this, &AnalysisDialog::OpenHelp);

    m_runner = new AnalysisRunner(this);
    // Only widgets of m_buttons that were enabled when the run began are remembered and disabled;
    // the help button lies outside m_buttons and stays usable. QPointer skips any remembered
    // widget deleted in the meantime.
    connect(m_runner, &AnalysisRunner::runningChanged, this, [this](bool running) {
        // Nothing may start a second computation, or change what is shown,
        // while one runs; closing the window stays possible. The buttons get
        // back the states they had.
        m_body->setEnabled(!running);
        if (running) {
            m_enabledButtons.clear();
            for (int i = 0; i < m_buttons->count(); ++i)
                if (QWidget* w = m_buttons->itemAt(i)->widget(); w && w->isEnabled()) {
                    m_enabledButtons << w;
                    w->setEnabled(false);
                }
        } else {
            for (const QPointer<QWidget>& w : std::as_const(m_enabledButtons))
                if (w)
                    w->setEnabled(true);
            m_enabledButtons.clear();
        }
    });
}

ResultFormat AnalysisDialog::Format() const
{
    return ResultFormatOf(m_window.Config());
}

// Uses the graph's current visible bounds and the present rounding digits, so the same function
// can give another interval after a zoom or a rounding change.
AnalysisInterval AnalysisDialog::IntervalOf(const FunctionRecord& function, IntervalRounding rounding) const
{
    const CurrentView& v = m_window.Graph()->View();
    const Settings& settings = m_window.Config();
    return ComputeAnalysisInterval(IntervalInputsOf(function, settings, {v.xMin, v.xMax, v.yMin, v.yMax}),
                                   rounding, settings.roundingDigits);
}

ParameterList AnalysisDialog::Parameters() const
{
    return EvaluatorParameters(m_window.Doc());
}

void AnalysisDialog::OnRoundingChanged(int index)
{
    // The combo reports -1 when it has no current item; nothing is stored then.
    if (index < 0)
        return;
    Settings& settings = m_window.Config();
    settings.roundingDigits = index;
    // The setting is saved on each change; Relist runs only after SetOpened, so changes during
    // setup do not relist a result that does not exist yet.
    SaveSetting(settings, m_window.SettingsPath());
    if (m_opened)
        Relist();
}

void AnalysisDialog::OnExactChanged(bool on)
{
    Settings& settings = m_window.Config();
    settings.restoreExactValues = on;
    SaveSetting(settings, m_window.SettingsPath());
    if (m_opened)
        Relist();
}

void AnalysisDialog::OpenHelp()
{
    OpenHelpTopic(this, m_helpTopic, m_window.ProgramFolder());
}

// Indices 2 and 3 choose their own colours; any other value, 0 and 1 included, gives markColour1.
std::int32_t AnalysisDialog::MarkColour(int index) const
{
    const Settings& s = m_window.Config();
    return index == 2 ? s.markColour2 : index == 3 ? s.markColour3 : s.markColour1;
}

void AnalysisDialog::MarkPoints(const std::vector<ResultPoint>& points)
{
    std::vector<TemporaryMark> marks;
    marks.reserve(points.size());
    for (const ResultPoint& p : points)
        marks.push_back(TemporaryMark::Point(p.x, p.y, MarkColour(p.colour), QString::fromStdString(p.name)));
    MarkCurves(marks);
}

void AnalysisDialog::MarkCurves(const std::vector<TemporaryMark>& curves)
{
    GraphView* graph = m_window.Graph();
    // Marks drawn before the last redraw are gone from the graph.
    if (m_marksRedraw != graph->RedrawCount())
        m_marks.clear();
    graph->AddTemporaryMarks(curves);
    m_marks.insert(m_marks.end(), curves.begin(), curves.end());
    m_marksRedraw = graph->RedrawCount();
}

void AnalysisDialog::RedrawSpace()
{
    m_window.RedrawSpace();
    m_marks.clear();
}

void AnalysisDialog::ClearMarks()
{
    m_window.Graph()->ClearTemporaryMarks();
    m_marks.clear();
}

bool AnalysisDialog::PlacePoints(const std::vector<ResultPoint>& points)
{
    Document& doc = m_window.Doc();
    std::vector<PointRecord> records;
    records.reserve(points.size());
    for (const ResultPoint& p : points) {
        PointRecord r;
        r.space = doc.currentSpace;
        r.x = p.x;
        r.y = p.y;
        r.name = QString::fromStdString(p.name);
        r.visible = true;
        r.contrastColour = false;
        r.colour = MarkColour(p.colour);
        r.projectionLines = true;
        records.push_back(r);
    }
    // AddPoints gets the whole batch at once; on false, message 20 is shown and false returned.
    if (!AddPoints(doc, records)) {
        ShowMessage(20, this);
        return false;
    }
    // The placed points are drawn with the space; the window's marks stay.
    const std::vector<TemporaryMark> marks = m_marks;
    m_window.RedrawSpace();
    m_marks.clear();
    MarkCurves(marks);
    return true;
}

bool AnalysisDialog::PlaceFunctions(std::vector<FunctionRecord> functions)
{
    Document& doc = m_window.Doc();
    // functions is taken by value so each space can be set to the current one without touching the
    // caller's records.
    for (FunctionRecord& f : functions)
        f.space = doc.currentSpace;
    if (!AddFunctions(doc, functions)) {
        ShowMessage(20, this);
        return false;
    }
    const std::vector<TemporaryMark> marks = m_marks;
    m_window.RedrawSpace();
    m_marks.clear();
    MarkCurves(marks);
    return true;
}

void AnalysisDialog::StartPick(int mode, bool lineForX, bool lineForY)
{
    // The dialog passes itself as the pick's receiver; the pick lines are set on the graph after
    // the pick starts.
    m_window.StartPick(mode, this);
    m_window.Graph()->SetPickLines(lineForX, lineForY);
}

void AnalysisDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // m_placed limits the placement below to the first show.
    if (m_placed)
        return;  // shown again after a pick: where the user left it
    m_placed = true;
    // Enter in a box (a typed value, a formula) presses the window's own
    // default button when it has one, never whichever button came first:
    // in the values window that would step the value just typed.
    for (QPushButton* button : findChildren<QPushButton*>())
        if (!button->isDefault())
            button->setAutoDefault(false);
    const GraphView* graph = m_window.Graph();
    const QPoint corner = graph->mapToGlobal(QPoint(graph->width(), 0));
    QRect frame = frameGeometry();
    // The frame's top-right corner goes 12 pixels in from the graph's top-right corner. The
    // clamping then keeps the whole frame on the available area: with an area from x 0 to 1919 and
    // a 400-wide frame whose left came out at 1700, left becomes min(1700, 1519) = 1519.
    frame.moveTopRight(corner + QPoint(-12, 12));
    // Still on the screen of the main window.
    if (const QScreen* screen = m_window.screen()) {
        const QRect area = screen->availableGeometry();
        frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() - frame.width())));
        frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height())));
    }
    move(frame.topLeft());
}

// Stop is called before the base handler, so the runner is told to stop before the close is
// carried out and the dialog deleted.
void AnalysisDialog::closeEvent(QCloseEvent* event)
{
    // A computation still running is given up; its result is dropped.
    m_runner->Stop();
    QDialog::closeEvent(event);
}

} // namespace kurvex
