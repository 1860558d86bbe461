// The function editor: adds and edits functions of the five kinds. This file
// is the dialog itself: its frame, the shared properties, opening for adding
// or editing, the confirmation, picks on the graph and the live preview.

#include "ui/editors/FThemhs.h"

#include "ui/editors/ColourButton.h"
#include "ui/editors/FormulaField.h"
#include "ui/editors/FunctionDataGrid.h"
#include "ui/editors/NumberField.h"
#include "ui/help/FHelp.h"
#include "ui/window/MessageBox.h"

#include "document/model/Document.h"
#include "document/settings/Settings.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/formula/FormulaText.h"
#include "render/view/SpaceRenderer.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace kurvex {

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Each template has two captions: the short toolbar text and the heading shown above its page.
struct TemplateInfo {
    const char* toolbar;
    const char* frame;
};

// SetTemplate takes entry key-1 for template key and shows stack page key-1, so this order must
// follow the order of the pages and the template keys.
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

// These are plain line edits with a name. Their text is read by ReadTypedNumber when a record is
// composed, not when it is typed.
QLineEdit* NumberBox(const char* name, const char* initial, QWidget* parent)
{
    auto* box = new QLineEdit(QString::fromLatin1(initial), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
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
    // A QActionGroup is exclusive by default, so exactly one template action stays checked.
    auto* group = new QActionGroup(this);
    for (int key = 1; key <= 10; ++key) {
        QAction* action = toolbar->addAction(Text(Templates[std::size_t(key - 1)].toolbar));
        action->setObjectName(QStringLiteral("template%1").arg(key));
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, key] { SetTemplate(key); });
        // Actions are stored at index key rather than key-1, so SetTemplate can index by the key
        // directly.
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
    // The preview label has a fixed size, and UpdatePreview renders the space at exactly this
    // size.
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
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpTopic(this, QString::fromUtf8(help::FunctionEditor)); });
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    bottom->addWidget(help);
    outer->addLayout(bottom);
    connect(ok, &QPushButton::clicked, this, &FThemhs::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The timer is made after the controls, whose early signals reach SchedulePreview while
    // m_previewTimer is still null, and SchedulePreview skips them. The 60 ms single-shot wait
    // merges a burst of edits into one UpdatePreview.
    m_previewTimer = new QTimer(this);
    m_previewTimer->setSingleShot(true);
    m_previewTimer->setInterval(60);
    connect(m_previewTimer, &QTimer::timeout, this, &FThemhs::UpdatePreview);

    // m_visible exists only after BuildProperties. SetTemplate runs before Reset, which then sets
    // every default with m_filling true and schedules one preview.
    m_visible->setChecked(true);
    SetTemplate(Cartesian);
    Reset();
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
    // The width runs from 1 to 10, and Reset puts it back to 2.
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
    // The limits start at -10 and 10, and Reset replaces them with the view range.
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
    // A colour or width change redraws both the width sample and the graph preview.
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
    // Each limit pick button hides the dialog until DeliverPick fills the box.
    connect(pickFrom, &QPushButton::clicked, this, [this] { RequestPick(PickMode::LimitFrom); });
    connect(pickTo, &QPushButton::clicked, this, [this] { RequestPick(PickMode::LimitTo); });
    return frame;
}

void FThemhs::UpdateWidthPreview()
{
    // A horizontal line of the chosen colour and width is drawn across a white pixmap the size of
    // the label. Flat caps keep the 4 px margins at both ends: 4 to 116 on the 120 px label.
    QPixmap line(m_widthPreview->size());
    line.fill(Qt::white);
    QPainter painter(&line);
    painter.setPen(QPen(RecordColour(m_colour->Colour()), m_width->value(), Qt::SolidLine,
                        Qt::FlatCap));
    painter.drawLine(4, line.height() / 2, line.width() - 4, line.height() / 2);
    painter.end();
    m_widthPreview->setPixmap(line);
}

// The values are only stored here. Reset, ApplyNewFunctionRange and OpenForEditing copy them into
// the limit boxes when they next run.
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
    // The range switch happens only for a new function and not while filling. OpenForEditing sets
    // the template with m_filling true, so a stored record's limits are not replaced by 0 to 2pi.
    if (m_editIndex == 0 && !m_filling)
        ApplyNewFunctionRange();
    m_templateActions[std::size_t(key)]->setChecked(true);
    m_stack->setCurrentIndex(key - 1);
    m_frameCaption->setText(Text(Templates[std::size_t(key - 1)].frame));
    if (isVisible())
        FocusMainBox();  // a template chosen on the toolbar is typed into at once
    SchedulePreview();
}

// The parameter list is copied both into the dialog and into the shared context, so formula checks
// and the reading of numbers see the document's current parameters.
void FThemhs::RefreshParameters()
{
    m_parameters = ParametersOf(m_doc);
    m_context.parameters = m_parameters;
}

void FThemhs::Reset()
{
    // m_filling is held through the reset, so the control changes below neither schedule previews
    // nor switch template ranges; one preview is scheduled at the end.
    m_filling = true;
    RefreshParameters();
    setWindowTitle(QStringLiteral("Them ham so..."));
    m_editIndex = 0;
    m_asNew->setVisible(false);
    m_asNew->setChecked(false);
    m_addMore->setVisible(true);
    m_addMore->setChecked(false);
    m_cartesianKind->setCurrentIndex(0);
    m_cartesianCaption->setText(QStringLiteral("y="));
    m_cartesian->SetVariables(true, false, false);
    m_polynomialKind->setCurrentIndex(0);
    for (FormulaField* field : {m_cartesian, m_polar, m_paramX, m_paramY})
        field->setText(QString());
    m_polynomialTabs->setCurrentIndex(0);
    m_degree->setCurrentIndex(0);
    m_colours.Avoid(ColoursInSpace(m_doc, m_doc.currentSpace));
    m_colour->SetColour(m_colours.Current());
    m_width->setValue(2);
    // If the previous template had forced the t range, the saved cartesian restriction choice is
    // put back and the flag is cleared, so ApplyNewFunctionRange starts from that choice.
    if (m_turnRange) {
        m_restricted->setChecked(m_cartesianLimit);
        m_turnRange = false;
    }
    m_from->setText(RoundedNumber(m_viewXMin, 2));
    m_to->setText(RoundedNumber(m_viewXMax, 2));
    m_data->Reset(m_doc);
    // ApplyNewFunctionRange does not look at m_filling, so a template that runs over t gets 0 to
    // 2pi even during the reset.
    ApplyNewFunctionRange();
    m_filling = false;
    UpdateWidthPreview();
    SchedulePreview();
}

namespace {

/// Whether a template draws a curve of the parameter t.
bool RunsOverT(int key)
{
    // These templates draw over the parameter t, so ApplyNewFunctionRange gives new functions of
    // these kinds a whole turn.
    return key == FThemhs::Polar || key == FThemhs::Parametric || key == FThemhs::Circle
        || key == FThemhs::Ellipse || key == FThemhs::Hyperbola;
}

} // namespace

void FThemhs::ApplyNewFunctionRange()
{
    // Without a range t would run over the visible x range, and a circle or
    // a rose is cut open as soon as the view is zoomed in: a whole turn is
    // what a teacher means. Stored functions keep what they say.
    if (RunsOverT(m_template)) {
        // m_cartesianLimit saves the user's restriction choice only on entering a t template.
        // Moving from one t template to another would otherwise save the forced true.
        if (!m_turnRange)
            m_cartesianLimit = m_restricted->isChecked();
        m_turnRange = true;
        m_restricted->setChecked(true);
        m_from->setText(QStringLiteral("0"));
        m_to->setText(QStringLiteral("2pi"));
    } else if (m_turnRange) {
        m_turnRange = false;
        m_restricted->setChecked(m_cartesianLimit);
        m_from->setText(RoundedNumber(m_viewXMin, 2));
        m_to->setText(RoundedNumber(m_viewXMax, 2));
    }
}

bool FThemhs::OpenForAdding()
{
    // Adding is refused with message 20 when MaxFunctions is reached or the current space takes no
    // more functions.
    if (m_doc.functionCount() >= MaxFunctions
        || !CanAddObject(m_doc, ObjectKind::Function, m_doc.currentSpace)) {
        ShowMessage(20, parentWidget());
        return false;
    }
    Reset();
    // This flag makes the next setVisible(true) put the focus in the template's main box.
    m_focusOnShow = true;
    return true;
}

QWidget* FThemhs::MainBox() const
{
    // This picks the widget that takes the typing first for each template, and returns nullptr for
    // a key outside 1 to 10.
    switch (m_template) {
    case Cartesian: return m_cartesian->Edit();
    case Polar: return m_polar->Edit();
    case Parametric: return m_paramX->Edit();
    case Data: return m_data;
    case Polynomial: return m_polynomialKind;
    case Line: return m_lineX0;
    case Circle: return m_circle[0];
    case Ellipse: return m_ellipse[0];
    case Hyperbola: return m_hyperbola[0];
    case Rational: return m_rational[0];
    default: return nullptr;
    }
}

void FThemhs::FocusMainBox()
{
    QWidget* box = MainBox();
    if (!box)
        return;
    box->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        // In formula boxes the caret goes to the end with nothing selected, so typing continues
        // the formula. Number boxes select all, so typing replaces the value.
        const bool formula = box == m_cartesian->Edit() || box == m_polar->Edit()
                             || box == m_paramX->Edit();
        if (formula) {
            edit->deselect();
            edit->end(false);
        } else {
            edit->selectAll();
        }
    }
}

void FThemhs::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    // Without this the first box of the dialog's order (the kind list) had
    // the focus: a typed «x» chose x=f(y) and a blank opened the list. It is
    // done after the dialog's own focus-in, which would select the whole
    // formula being edited. A pick shows the editor again as it was left.
    if (visible && m_focusOnShow) {
        m_focusOnShow = false;
        FocusMainBox();
    }
}

bool FThemhs::OpenForEditing(int index)
{
    if (!m_doc.functions.Valid(index))
        return false;
    // Reset clears every control first. Clearing m_turnRange then keeps a later template change
    // from restoring a saved restriction over the record's own one.
    Reset();
    m_turnRange = false;  // the record says what its range is
    m_filling = true;
    const FunctionRecord& f = m_doc.functions[index];
    // One Cartesian template serves both y=f(x) and x=f(y), told apart by the kind list, the
    // caption and the formula's variables. Any other kind leaves the template Reset chose.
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
        m_data->Load(f.formula, f.dataJoin);
    }
    m_colour->SetColour(f.colour);
    m_width->setValue(f.lineWidth);
    m_visible->setChecked(f.visible);
    m_restricted->setChecked(f.restricted);
    // An unrestricted record shows the view's x range rounded to 3 digits, so turning the
    // restriction on starts from what is visible.
    if (f.restricted) {
        m_from->setText(BoxNumber(f.domainFrom));
        m_to->setText(BoxNumber(f.domainTo));
    } else {
        m_from->setText(RoundedNumber(m_viewXMin, 3));
        m_to->setText(RoundedNumber(m_viewXMax, 3));
    }
    setWindowTitle(QStringLiteral("Sua doi ham so..."));
    m_addMore->setVisible(false);
    m_asNew->setVisible(true);
    // m_editIndex is set last. Until then SetTemplate saw 0, but m_filling kept it from changing
    // the range.
    m_editIndex = index;
    m_filling = false;
    m_focusOnShow = true;
    SchedulePreview();
    return true;
}

int FThemhs::ComposeRecord(FunctionRecord& record, FormulaField** faultField)
{
    RefreshParameters();
    if (faultField)
        *faultField = nullptr;
    FunctionRecord f;
    f.space = m_doc.currentSpace;
    // Valid also guards a record removed since the editor opened; in that case the new record
    // takes the current space.
    if (m_editIndex > 0 && m_doc.functions.Valid(m_editIndex))
        f = m_doc.functions[m_editIndex];  // keeps the space and what the editor does not show
    // dataJoin and formula2 are cleared, so a template that does not set them stores none. A
    // parametric record turned cartesian, for example, loses its second formula.
    f.dataJoin = 0;
    f.formula2.clear();

    // Limits first, as the user reads the dialog.
    if (m_restricted->isChecked()) {
        double from = 0, to = 0;
        if (!ReadTypedNumber(m_context, m_from->text(), from)
            || !ReadTypedNumber(m_context, m_to->text(), to))
            return 5;
        // Equal limits pass: 3 to 3 is accepted, while 3 to 2 gives 11.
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

    std::vector<FormulaField*> fields;
    // ComposeTemplate sets the kind and formulas and lists the fields in formula order; that list
    // is used only to point at a faulty formula.
    if (const int code = ComposeTemplate(f, fields))
        return code;
    const QString kind = f.kind;
    QString formula = f.formula, formula2 = f.formula2;

    if (kind != KindData) {
        // Lower case first: the implied products are made explicit on the
        // stored (lower-case) form, so «2X» is stored as «2*x», and with a
        // parameter a «ay^2» as «a*y^2», which names its variable on its own
        // (drawn with a's value, and seen as a use of a).
        formula = QString::fromStdString(
            InsertImplicitProducts(formula.toLower().toStdString(), m_parameters));
        if (kind == KindParametric)
            formula2 = QString::fromStdString(
                InsertImplicitProducts(formula2.toLower().toStdString(), m_parameters));
        // The variables are x for y=f(x), y for x=f(y), and t for every other kind that reaches
        // this check.
        const bool x = kind == KindYofX, y = kind == KindXofY, t = !x && !y;
        const QString texts[2] = {formula, formula2};
        for (int i = 0; i < (kind == KindParametric ? 2 : 1); ++i) {
            const FormulaCheck check = CheckTypedFormula(texts[i], x, y, t, m_parameters);
            if (!check.valid) {
                // A fault field is reported only when ComposeTemplate listed one for that formula;
                // otherwise Confirm gets nullptr.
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
        // A fault field selects its own fault, code 11 moves the focus to the from box, and any
        // other code only shows the message.
        if (fault)
            fault->PointAtFault();
        else if (code == 11)
            m_from->setFocus();
        return;
    }
    // Adding covers both a new function and an edit with the "new from this" box checked, which
    // adds a copy and leaves the original unchanged.
    const bool adding = m_editIndex == 0 || m_asNew->isChecked();
    if (adding) {
        // Checked before every addition, not only when the editor opened:
        // "Thêm tiếp" keeps adding from one opening.
        if (!CanAddObject(m_doc, ObjectKind::Function, record.space)
            || !AddFunction(m_doc, record, true)) {
            ShowMessage(20, this);
            return;
        }
        m_colours.Draw(ColoursInSpace(m_doc, m_doc.currentSpace));
        emit documentChanged();
        // For a new function with "add more" checked, the dialog stays open with the next default
        // colour; the typed texts remain for the next addition.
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
    m_colours.Draw(ColoursInSpace(m_doc, m_doc.currentSpace));
    emit documentChanged();
    accept();
}

// ---- Picking and preview -----------------------------------------------------

void FThemhs::RequestPick(PickMode mode)
{
    // m_pick remembers which box is waiting. The dialog hides so the graph can be clicked, and
    // DeliverPick shows it again.
    m_pick = mode;
    hide();
    emit pickRequested(mode);
}

void FThemhs::DeliverPick(double x, double y)
{
    const PickMode mode = m_pick;
    // m_pick is cleared before use, so a delivery without a pending request fills nothing and only
    // shows the dialog.
    m_pick = PickMode::None;
    // A limit box takes the coordinate along the function's variable.
    const bool xOfY = PickAlongY();
    switch (mode) {
    // The limits take y for x=f(y) and x otherwise, as PickAlongY says, rounded to 6 digits like
    // every value filled here.
    case PickMode::LimitFrom: m_from->setText(RoundedNumber(xOfY ? y : x, 6)); break;
    case PickMode::LimitTo: m_to->setText(RoundedNumber(xOfY ? y : x, 6)); break;
    case PickMode::DataPoint: m_data->AppendRow(x, y); break;
    case PickMode::LinePoint:
        m_lineX0->setText(RoundedNumber(x, 6));
        m_lineY0->setText(RoundedNumber(y, 6));
        break;
    case PickMode::CircleCentre:
        m_circle[0]->setText(RoundedNumber(x, 6));
        m_circle[1]->setText(RoundedNumber(y, 6));
        break;
    case PickMode::EllipseCentre:
        m_ellipse[0]->setText(RoundedNumber(x, 6));
        m_ellipse[1]->setText(RoundedNumber(y, 6));
        break;
    case PickMode::HyperbolaCentre:
        m_hyperbola[0]->setText(RoundedNumber(x, 6));
        m_hyperbola[1]->setText(RoundedNumber(y, 6));
        break;
    default: break;
    }
    show();
}

void FThemhs::SchedulePreview()
{
    // Scheduling is skipped while filling, since one preview follows at the end, and before the
    // timer exists. Each call restarts the 60 ms wait.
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
    // The current space is copied to slot 1 and every copied object gets space 1, so rendering
    // space 1 shows exactly this space.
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
    // An invalid composition draws the space without the function. No fault field is asked for,
    // and no message is shown.
    if (ComposeRecord(record) == 0) {
        record.space = 1;
        // The composed function is forced visible, so the preview shows the curve even with "show"
        // unchecked.
        record.visible = true;
        preview.functions.Append(record);
    }
    RecountObjects(preview);
    const RenderOptions options{m_settings};
    // The render uses m_context, into which ComposeRecord has just refreshed the parameters. The
    // image is kept in m_previewImage next to the label's pixmap.
    m_previewImage = RenderSpaceImage(preview, 1, m_preview->size(), m_context, options);
    m_preview->setPixmap(QPixmap::fromImage(m_previewImage));
}

} // namespace kurvex
