#pragma once
// The region editor: adds and edits planar regions and solids of revolution.
//
// "Dung mien phang va khoi tron xoay..." / "Sua doi mien gioi han...": the
// kind of both curves ("y=f(x)" turns about Ox, "x=f(y)" about Oy), the
// first curve and either the axis or a second curve, the range (between the
// intersections of the two curves, or typed or picked), planar or solid,
// and the colours.
//
// The range between the intersections is searched on a worker thread
// whenever a curve changes: after a short pause in the typing (so that a
// scan is not started for every keystroke), one scan at a time, the one
// before given up when the text changes again; "Đồng ý" waits while a scan
// runs, and closing the editor stops it without its result arriving.

#include "ui/window/PickReceiver.h"

#include "document/model/DocumentRecords.h"
#include "engine/analysis/RegionMeasure.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace kurvex {

struct Document;
class AnalysisRunner;
class ColourButton;
class DefaultColour;
class EvaluatorContext;

class FThemgh : public QDialog, public PickReceiver {
    Q_OBJECT
public:
    /// The pick code of the range boxes' pick buttons.
    static constexpr int RangePickCode = 16;

    FThemgh(Document& doc, EvaluatorContext& context, DefaultColour& colours, const QString& programFolder,
            QWidget* parent = nullptr);

    /// Prepares the editor for adding a planar region (or a solid) to the
    /// current space; `selectedFunction` is the record index of the object
    /// tree's selected node (0 for none), whose kind and formula are offered.
    void OpenForAdding(bool solid, int selectedFunction);
    /// Fills the editor from region `index`; false when there is no such region.
    bool OpenForEditing(int index);
    int EditedIndex() const { return m_editIndex; }

    // The controls, by their names.
    QComboBox* KindList() const { return m_kind; }
    QComboBox* FirstCurve() const { return m_first; }
    QComboBox* SecondCurve() const { return m_second; }
    QRadioButton* BoundOption(int i) const { return m_bound[i]; }
    QRadioButton* RangeOption(int i) const { return m_rangeOption[i]; }
    QRadioButton* ShapeOption(int i) const { return m_shape[i]; }
    QComboBox* RangeFrom() const { return m_from; }
    QComboBox* RangeTo() const { return m_to; }
    QPushButton* ConfirmButton() const { return m_confirm; }
    QCheckBox* CoverBox() const { return m_cover; }
    ColourButton* ColourOf(int i) const { return m_colour[i]; }
    /// The red mark under a curve box (first 0, second 1).
    QLabel* Mark(int box) const { return m_mark[box]; }

    /// The last automatic range found, and whether a scan is pending or running.
    const RegionRange& AutomaticRange() const { return m_range; }
    bool Scanning() const;

    // PickReceiver: the picked value fills the range box whose button was pressed.
    void ReceivePick(int mode, double x, double y) override;
    /// The keypad's result for box code `code` (5 to 8, as in keypadRequested).
    void SetKeypadText(int code, const QString& text);

signals:
    /// A range pick button was pressed: the main window starts the pick
    /// (code 16) with its pick line along y when `alongY`, else along x.
    void pickRequested(bool alongY);
    /// A keypad button: code 5 or 6 the first box, 7 or 8 the second, in
    /// "y=f(x)" (5, 7) or "x=f(y)" (6, 8) mode.
    void keypadRequested(int code, const QString& text);
    void documentChanged();

public slots:
    /// "Đồng ý".
    void Confirm();

protected:
    void done(int result) override;

private:
    void BuildControls();
    void KindChanged();
    void UpdateStates();
    /// Rechecks both curve boxes and (re)starts the pause before a scan.
    void CurvesEdited();
    void StartScan();
    void ScanDone(RegionRange& range);
    /// The curves as typed: f1, and f2 ("0" with the axis).
    QString CurveText(int box) const;
    QString Kind() const;
    bool CheckCurve(int box, bool pointAtFault);

    Document& m_doc;
    EvaluatorContext& m_context;
    DefaultColour& m_colours;
    QString m_programFolder;
    int m_editIndex = 0;
    int m_selectedFunction = 0;
    int m_pickBox = 0;  ///< 0 "từ", 1 "đến"
    bool m_filling = false;
    bool m_confirmAfterScan = false;
    RegionRange m_range;

    QComboBox* m_kind = nullptr;
    QComboBox* m_first = nullptr;
    QComboBox* m_second = nullptr;
    QLabel* m_secondCaption = nullptr;
    QLabel* m_mark[2] = {};
    QPushButton* m_keypad[2] = {};
    QRadioButton* m_bound[2] = {};
    QRadioButton* m_rangeOption[2] = {};
    QComboBox* m_from = nullptr;
    QComboBox* m_to = nullptr;
    QPushButton* m_pick[2] = {};
    QRadioButton* m_shape[2] = {};
    ColourButton* m_colour[3] = {};
    QCheckBox* m_cover = nullptr;
    QPushButton* m_confirm = nullptr;
    QTimer* m_pause = nullptr;
    AnalysisRunner* m_runner = nullptr;
};

} // namespace kurvex
