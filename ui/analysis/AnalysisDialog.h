#pragma once
// The base of the analysis windows: what every one of them shares.
//
//  - The function it works on: the function selected in the object tree when
//    it opened, kept as a copy (the document may change while the window is
//    hidden for a pick).
//  - The two settings controls of every study window: the combo `Chonlamtron`
//    ("Lam tron", 0 to 6 decimals) and the check box `Check1` ("Khoi phuc so
//    lieu khao sat"). Each change stores the setting (and saves Settings.ini)
//    and calls Relist(), which shows the result again in the new format
//    without computing it again.
//  - The help button, which opens the user's guide (message 24 without it).
//  - Long computations through an AnalysisRunner: a worker thread with its
//    own evaluator, the wait window with its stop button, the window's
//    controls disabled while it runs, results of a closed window dropped.
//  - Temporary marks on the graph (markers, curves), gone at the next redraw
//    of the space, and placing results in the document: one capacity check
//    for the whole batch (message 20 and nothing added when it does not
//    fit), then one undoable command.
//  - Picks: a window that wants a point of the graph calls StartPick and is
//    hidden; the main window delivers the point through PickReceiver and
//    shows it again. The windows are opened with open(), never exec(), so
//    that hiding them for a pick does not end them; a cancelled pick leaves
//    them as they were.
//
// A window builds its own controls into Body() and its buttons into
// ButtonRow(); the settings controls and the help button are already there.

#include "ui/analysis/AnalysisRunner.h"
#include "ui/window/PickReceiver.h"

#include "document/analysis/AnalysisSettings.h"
#include "document/model/DocumentRecords.h"
#include "engine/analysis/AnalysisInterval.h"
#include "engine/analysis/ResultFormat.h"
#include "engine/analysis/ResultLine.h"
#include "render/view/TemporaryMarks.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace kurvex {

class F_Dothi;

class AnalysisDialog : public QDialog {
    Q_OBJECT
public:
    /// `objectName` is the window's name ("FTimnghiem"); `helpTopic` its page
    /// of the user's guide ("HTML\\tim nghiem.html").
    AnalysisDialog(F_Dothi& window, const QString& objectName, const QString& title, const QString& helpTopic);

    QComboBox* RoundingCombo() const { return m_rounding; }
    QCheckBox* ExactCheck() const { return m_exact; }
    QPushButton* HelpButton() const { return m_help; }
    AnalysisRunner& Runner() { return *m_runner; }
    /// The temporary marks this window drew last (in world units).
    const std::vector<TemporaryMark>& Marks() const { return m_marks; }
    const QString& HelpTopic() const { return m_helpTopic; }

    /// The selected function when the window opened (0 and an empty record
    /// when no function was selected).
    int FunctionIndex() const { return m_functionIndex; }
    const FunctionRecord& Function() const { return m_function; }

protected:
    F_Dothi& Window() { return m_window; }
    /// Where the window's own controls go (disabled while a computation runs).
    QVBoxLayout* Body() const { return m_bodyLayout; }
    QWidget* BodyWidget() const { return m_body; }
    /// The row of buttons at the bottom, after the settings controls.
    QHBoxLayout* ButtonRow() const { return m_buttons; }

    /// How results are shown now (the settings).
    ResultFormat Format() const;
    /// The analysis interval of a function by the window's rounding rule.
    AnalysisInterval IntervalOf(const FunctionRecord& function, IntervalRounding rounding) const;
    /// The document's parameters, for a worker's evaluator.
    ParameterList Parameters() const;

    /// Shows the result again in the present format; called after a change
    /// of Chonlamtron or Check1 once the window has finished opening.
    virtual void Relist() {}
    /// Marks the window as opened: from now on the settings controls relist.
    void SetOpened() { m_opened = true; }

    /// Draws markers at `points` (colours 1 to 3 are "Mau ve 1" to "Mau ve 3").
    void MarkPoints(const std::vector<ResultPoint>& points);
    /// Draws curves over the visible range.
    void MarkCurves(const std::vector<TemporaryMark>& curves);
    /// Redraws the current space: the temporary marks are gone.
    void RedrawSpace();
    /// The colour of mark colour 1 to 3.
    std::int32_t MarkColour(int index) const;

    /// Adds `points` to the current space as one command. Message 20 and
    /// nothing added when they do not fit. True when they were added.
    bool PlacePoints(const std::vector<ResultPoint>& points);
    /// Adds `functions` (their space is set to the current space) as one
    /// command; message 20 and nothing added when they do not fit.
    bool PlaceFunctions(std::vector<FunctionRecord> functions);

    /// Hides the window and lets the user click a point of the graph (pick
    /// code `mode`), with the pick line along x, along y, or both.
    void StartPick(int mode, bool lineForX, bool lineForY);

    void closeEvent(QCloseEvent* event) override;

private:
    void OnRoundingChanged(int index);
    void OnExactChanged(bool on);
    void OpenHelp();

    F_Dothi& m_window;
    QString m_helpTopic;
    int m_functionIndex = 0;
    FunctionRecord m_function;
    bool m_opened = false;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    QComboBox* m_rounding = nullptr;
    QCheckBox* m_exact = nullptr;
    QPushButton* m_help = nullptr;
    AnalysisRunner* m_runner = nullptr;
    std::vector<TemporaryMark> m_marks;
    int m_marksRedraw = -1;  ///< the graph's redraw count when m_marks were drawn
};

} // namespace kurvex
