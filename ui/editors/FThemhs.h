#pragma once
// The function editor: adds and edits functions of the five kinds.
//
// "Them ham so...": ten templates on the left (the four kinds of function
// and six builders that compose a formula from a few numbers), the
// properties every function shares on the right, a live picture of the
// current space with the function being typed, and the confirmation that
// checks the formulas and adds or replaces a FunctionRecord with its undo
// entry. The dialog is FThemhs.cpp; the template pages and how each becomes a
// formula are FunctionEditorTemplates.cpp (the builders themselves are
// engine/templates/FormulaBuilders.h); the data grid of experimental
// functions is FunctionDataGrid.
//
// The editor exists once for the whole run and is only hidden between uses,
// so the chosen template and the visibility and limit ticks survive. The main
// window opens it with OpenForAdding or OpenForEditing, connects
// pickRequested to its pick tool and hands the clicked point to DeliverPick.

#include "ui/editors/DefaultColour.h"
#include "ui/window/PickMode.h"

#include "engine/formula/Parameters.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QLineEdit;
class QRadioButton;
class QSlider;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace kurvex {

struct Document;
struct FunctionRecord;
struct Settings;
class EvaluatorContext;
class FormulaField;
class ColourButton;
class FunctionDataGrid;

class FThemhs : public QDialog {
    Q_OBJECT
public:
    /// The template keys, as numbered on the editor's toolbar.
    enum Template {
        Cartesian = 1, Polar, Parametric, Data, Polynomial, Line, Circle, Ellipse, Hyperbola,
        Rational
    };

    FThemhs(Document& doc, EvaluatorContext& context, Settings& settings, DefaultColour& colours,
            QWidget* parent = nullptr);

    /// The x range of the main window's view, used for the limit boxes.
    void SetViewRange(double xMin, double xMax);
    /// Prepares the editor for adding; false (after message 20) at capacity.
    /// The caller shows it (exec or show).
    bool OpenForAdding();
    /// Prepares the editor for editing function `index` of the document.
    bool OpenForEditing(int index);
    /// Chooses a template (1 to 10), as the toolbar and the main window's drop-down do.
    void SetTemplate(int key);
    int CurrentTemplate() const { return m_template; }
    /// The index being edited, 0 when adding.
    int EditedIndex() const { return m_editIndex; }
    /// True while a limit pick reads the vertical coordinate (the function is
    /// x=f(y)): the main window then shows only the vertical crosshair line.
    bool PickAlongY() const;
    /// The picture of the live preview as last drawn.
    QImage PreviewImage() const { return m_previewImage; }
    /// Opening shows the editor with the focus in the template's main box.
    void setVisible(bool visible) override;

    /// Composes the record the editor would store; 0 or the message code that
    /// refuses it (3, 5 or 11). Shows nothing; `faultField` gets the formula
    /// box at fault when one is.
    int ComposeRecord(FunctionRecord& record, FormulaField** faultField = nullptr);

signals:
    /// Hide and let the user click a point on the graph for this purpose.
    void pickRequested(kurvex::PickMode mode);
    /// The document changed: the main window redraws the current space.
    void documentChanged();
    /// "Nhập công thức": open the formula keypad on `text` for box `box`
    /// (0 Cartesian y=f(x), 1 Cartesian x=f(y), 2 polar, 3 x(t), 4 y(t)).
    void keypadRequested(int box, const QString& text);

public slots:
    /// The keypad's result for box `box` (numbered as in keypadRequested).
    void SetKeypadText(int box, const QString& text);
    /// "Đồng ý".
    void Confirm();
    /// The clicked world point of the pick in progress; fills the editor and shows it again.
    void DeliverPick(double x, double y);
    /// Redraws the live preview now (normally it follows the typing after a short pause).
    void UpdatePreview();

private:
    // The template pages (FunctionEditorTemplates.cpp).
    void BuildTemplates(QStackedWidget* stack);
    QWidget* BuildCartesian();
    QWidget* BuildPolar();
    QWidget* BuildParametric();
    QWidget* BuildData();
    QWidget* BuildPolynomial();
    QWidget* BuildLine();
    QWidget* BuildCircle();
    QWidget* BuildEllipse();
    QWidget* BuildHyperbola();
    QWidget* BuildRational();
    QPushButton* KeypadButton(int box, QWidget* parent);
    void SwitchCartesianKind();
    void Derive(FormulaField* field, const char* variable);
    void RebuildCoefficientRows();
    void RebuildRootRows();
    void GridCellEdited(QTableWidget* grid, int row, int column);
    /// The current template's function: its kind text and formulas, and the
    /// formula boxes in the order of the formulas. 0, or the message code
    /// that refuses it (3 or 5).
    int ComposeTemplate(FunctionRecord& f, std::vector<FormulaField*>& fields);
    /// A box's number as the text a formula takes (and its value), or message 5.
    int BoxText(QLineEdit* box, QString& text, double* value = nullptr);

    // The dialog (FThemhs.cpp).
    QWidget* BuildProperties();
    void Reset();
    /// A new curve of the parameter t (polar, parametric and the conics)
    /// starts with its range ticked at 0 … 2π; back on a function of x or y
    /// the limit switch is as the user left it, over the view's range.
    void ApplyNewFunctionRange();
    void RequestPick(PickMode mode);
    void SchedulePreview();
    void RefreshParameters();
    void UpdateWidthPreview();
    /// The box the user types into first on the current template.
    QWidget* MainBox() const;
    /// Gives the main box the focus: a formula keeps its text with the caret
    /// at its end, a number box has its text selected.
    void FocusMainBox();

    Document& m_doc;
    EvaluatorContext& m_context;
    Settings& m_settings;
    DefaultColour& m_colours;
    ParameterList m_parameters;
    int m_template = Cartesian;
    int m_editIndex = 0;
    double m_viewXMin = -10;
    double m_viewXMax = 10;
    PickMode m_pick = PickMode::None;
    bool m_filling = false;
    bool m_focusOnShow = false;  ///< set by the openings, used by the next show
    bool m_turnRange = false;    ///< the limit boxes hold the 0 … 2π of a new curve of t
    bool m_cartesianLimit = false;  ///< the limit switch of functions of x or y meanwhile

    QStackedWidget* m_stack = nullptr;
    std::array<QAction*, 11> m_templateActions{};
    QLabel* m_frameCaption = nullptr;
    // 1
    QComboBox* m_cartesianKind = nullptr;
    QLabel* m_cartesianCaption = nullptr;
    FormulaField* m_cartesian = nullptr;
    // 2, 3
    FormulaField* m_polar = nullptr;
    FormulaField* m_paramX = nullptr;
    FormulaField* m_paramY = nullptr;
    // 4
    FunctionDataGrid* m_data = nullptr;
    // 5
    QTabWidget* m_polynomialTabs = nullptr;
    QComboBox* m_polynomialKind = nullptr;
    QComboBox* m_degree = nullptr;
    QTableWidget* m_coefficients = nullptr;
    QComboBox* m_rootCount = nullptr;
    QLineEdit* m_leading = nullptr;
    QTableWidget* m_roots = nullptr;
    // 6
    QRadioButton* m_byDirection = nullptr;
    QRadioButton* m_byNormal = nullptr;
    QRadioButton* m_byTwoPoints = nullptr;
    QLineEdit* m_lineX0 = nullptr;
    QLineEdit* m_lineY0 = nullptr;
    QLineEdit* m_lineU1 = nullptr;
    QLineEdit* m_lineU2 = nullptr;
    QLabel* m_vectorCaption = nullptr;
    // 7 to 10
    std::array<QLineEdit*, 3> m_circle{};     // a, b, r
    std::array<QLineEdit*, 4> m_ellipse{};    // u, v, a, b
    std::array<QLineEdit*, 4> m_hyperbola{};  // u, v, a, b
    QRadioButton* m_hyperbolaMinus = nullptr;
    std::array<QLineEdit*, 5> m_rational{};   // a, b, c, d, e
    // Shared properties.
    ColourButton* m_colour = nullptr;
    QSlider* m_width = nullptr;
    QLabel* m_widthPreview = nullptr;
    QCheckBox* m_visible = nullptr;
    QCheckBox* m_restricted = nullptr;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QCheckBox* m_addMore = nullptr;
    QCheckBox* m_asNew = nullptr;
    QLabel* m_preview = nullptr;
    QImage m_previewImage;
    QTimer* m_previewTimer = nullptr;
};

} // namespace kurvex
