// The point editor: adds and edits the points of a space.

#include "ui/editors/FThemdiem.h"

#include "ui/editors/ColourButton.h"
#include "ui/editors/DefaultColour.h"
#include "ui/editors/NumberField.h"
#include "ui/help/FHelp.h"
#include "ui/window/MessageBox.h"

#include "document/model/Document.h"
#include "engine/formula/EvaluatorContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kurvex {

namespace {

// Captions in the source are UTF-8, and fromUtf8 keeps their Vietnamese diacritics.
QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

QString NextPointName(const Document& doc)
{
    // Letters are tried in order, and only points of the current space count: with A and C taken,
    // B is returned.
    for (char c = 'A'; c <= 'Z'; ++c) {
        const QString name(QLatin1Char{c});
        bool taken = false;
        for (const PointRecord& p : doc.points)
            if (p.space == doc.currentSpace && p.name == name) {
                taken = true;
                break;
            }
        if (!taken)
            return name;
    }
    return {};
}

FThemdiem::FThemdiem(Document& doc, EvaluatorContext& context, DefaultColour& colours,
                     QWidget* parent)
    : QDialog(parent), m_doc(doc), m_context(context), m_colours(colours)
{
    setObjectName(QStringLiteral("FThemdiem"));
    setModal(true);
    setWindowTitle(QStringLiteral("Them diem..."));
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox(Text("Thông tin"), this);
    auto* grid = new QGridLayout(frame);
    m_name = new QComboBox(frame);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setEditable(true);
    // The box is editable, so any text can be typed. Confirm stores currentText exactly as it
    // stands.
    for (char c = 'A'; c <= 'Z'; ++c)
        m_name->addItem(QString(QLatin1Char{c}));
    m_x = new QLineEdit(QStringLiteral("0"), frame);
    m_x->setObjectName(QStringLiteral("x"));
    m_y = new QLineEdit(QStringLiteral("0"), frame);
    m_y->setObjectName(QStringLiteral("y"));
    auto* pick = new QPushButton(Text("Chọn điểm"), frame);
    pick->setObjectName(QStringLiteral("pick"));
    m_projection = new QCheckBox(Text("Dựng đường dóng điểm này"), frame);
    m_projection->setObjectName(QStringLiteral("projection"));
    m_projection->setChecked(true);
    m_contrast = new QCheckBox(Text("Đối lập màu với nền đồ thị"), frame);
    m_contrast->setObjectName(QStringLiteral("contrast"));
    m_contrast->setChecked(true);
    // Starts at 0 and is replaced by the default colour further down the constructor.
    m_colour = new ColourButton(Text("Chọn màu điểm"), 0, frame);
    m_colour->setObjectName(QStringLiteral("colour"));
    grid->addWidget(new QLabel(Text("Tên điểm"), frame), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(new QLabel(Text("Tọa độ x ="), frame), 1, 0);
    grid->addWidget(m_x, 1, 1);
    grid->addWidget(new QLabel(Text("Tọa độ y ="), frame), 2, 0);
    grid->addWidget(m_y, 2, 1);
    grid->addWidget(pick, 1, 2, 2, 1);
    grid->addWidget(m_projection, 3, 0, 1, 3);
    grid->addWidget(m_contrast, 4, 0, 1, 2);
    grid->addWidget(m_colour, 4, 2);
    outer->addWidget(frame);
    auto* bottom = new QHBoxLayout;
    m_addMore = new QCheckBox(Text("Thêm tiếp"), this);
    m_addMore->setObjectName(QStringLiteral("addMore"));
    auto* ok = new QPushButton(Text("Đồng ý"), this);
    ok->setObjectName(QStringLiteral("Dongy"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(Text("Hủy bỏ"), this);
    cancel->setObjectName(QStringLiteral("Huybo"));
    bottom->addWidget(m_addMore);
    bottom->addStretch(1);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    bottom->addWidget(MakeHelpButton(this, help::PointEditor));
    outer->addLayout(bottom);

    // The default colour is redrawn first if its hue is close to a colour already in the space,
    // and only then copied into the button.
    m_colours.Avoid(ColoursInSpace(m_doc, m_doc.currentSpace));
    m_colour->SetColour(m_colours.Current());
    m_name->setCurrentText(NextPointName(m_doc));
    // The name is chosen for the user; the coordinates are typed first, and
    // the box's "0" (or the edited point's x) is selected to be replaced.
    m_x->setFocus();
    // The button shows only while "Đối lập màu với nền đồ thị" is unchecked, both here and on each
    // toggle.
    m_colour->setVisible(!m_contrast->isChecked());
    connect(m_contrast, &QCheckBox::toggled, this, [this](bool on) { m_colour->setVisible(!on); });
    connect(ok, &QPushButton::clicked, this, &FThemdiem::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(pick, &QPushButton::clicked, this, [this] {
        // The dialog is hidden rather than closed, so its fields survive the pick. DeliverPick
        // shows it again.
        hide();
        emit pickRequested(PickMode::Point);
    });
    // Enter in the name or a coordinate reaches the default button "Đồng ý"
    // and confirms once; the boxes do not confirm on their own as well.
}

bool FThemdiem::OpenForEditing(int index)
{
    // On an invalid index the editor stays in adding mode and the method returns false.
    if (!m_doc.points.Valid(index))
        return false;
    const PointRecord& p = m_doc.points[index];
    m_name->setCurrentText(p.name);
    m_x->setText(BoxNumber(p.x));
    m_y->setText(BoxNumber(p.y));
    m_contrast->setChecked(p.contrastColour);
    m_colour->SetColour(p.colour);
    // Editing covers a single point, so "Thêm tiếp" is hidden.
    m_addMore->setVisible(false);
    m_projection->setChecked(p.projectionLines);
    m_colour->setVisible(!p.contrastColour);
    // A nonzero m_editIndex switches Confirm from AddPoint to ReplacePoint.
    m_editIndex = index;
    setWindowTitle(QStringLiteral("Sua doi diem..."));
    return true;
}

void FThemdiem::Confirm()
{
    double x = 0, y = 0;
    // Reading stops at the first box that fails, and the document is left unchanged.
    if (!ReadNumberBox(m_context, m_x, this, x) || !ReadNumberBox(m_context, m_y, this, y))
        return;
    PointRecord p;
    if (m_editIndex > 0)
        p = m_doc.points[m_editIndex];  // keeps its space and visibility
    else
        p.space = m_doc.currentSpace;
    p.name = m_name->currentText();
    p.contrastColour = m_contrast->isChecked();
    p.colour = m_colour->Colour();
    p.x = x;
    p.y = y;
    p.projectionLines = m_projection->isChecked();
    if (m_editIndex == 0) {
        p.visible = true;
        // Checked at each addition: "Thêm tiếp" adds several from one opening.
        if (!AddPoint(m_doc, p, true)) {
            ShowMessage(20, this);
            return;
        }
    } else if (!ReplacePoint(m_doc, m_editIndex, p, true)) {
        ShowMessage(20, this);
        return;
    }
    // A new default colour is drawn after each successful add or edit. It is drawn against the
    // space's colours, which now include the point just stored, so the next point gets a different
    // hue.
    m_colours.Draw(ColoursInSpace(m_doc, m_doc.currentSpace));
    emit documentChanged();
    // With "Thêm tiếp" checked while adding, the dialog stays open; the next confirm adds another
    // point from the same fields.
    if (m_editIndex == 0 && m_addMore->isChecked())
        return;  // the editor stays open with its fields as they are
    accept();
}

void FThemdiem::DeliverPick(double x, double y)
{
    // Both boxes are overwritten with the picked point before the dialog reappears.
    m_x->setText(BoxNumber(x));
    m_y->setText(BoxNumber(y));
    show();
}

} // namespace kurvex
