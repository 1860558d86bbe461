// The label editor: adds and edits the text labels of a space.

#include "ui/editors/FThemnhan.h"

#include "ui/editors/ColourButton.h"
#include "ui/editors/NumberField.h"
#include "ui/help/FHelp.h"
#include "ui/window/MessageBox.h"

#include "document/file/LabelText.h"
#include "document/model/Document.h"
#include "document/text/VniText.h"
#include "engine/formula/EvaluatorContext.h"
#include "render/objects/FontChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kurvex {

namespace {

// Shorthand for every non-ASCII caption in this file: the literals are UTF-8 source text, so they
// must go through fromUtf8 and not a Latin-1 conversion.
QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// The groups of the special-character menu, each a submenu caption and the string whose characters
// become its entries. The function-local static is built on the first call and returned by
// reference. The constructor makes one action per QChar, so each entry must be a single UTF-16
// unit.
const std::vector<std::pair<QString, QString>>& FThemnhan::SpecialCharacters()
{
    // The doubled ampersand in the second caption shows as one "&" in the menu title, since a lone
    // "&" would mark a mnemonic.
    static const std::vector<std::pair<QString, QString>> groups{
        {Text("Kí hiệu thường dùng"), Text("∆∂∞∑∏∫Ωπ√§")},
        {Text("Phép toán && Kí tự La Mã"),
         Text("±×÷√‰‼≈≠≡≤≥۷۸αβγδεζηθικλμνξοπρςστυφχψω")},
        {Text("Số mũ và phân số"), Text("¹²³¼½¾⅛⅜⅝⅞")},
        {Text("Định dạng và trang trí"), Text("§●◊□¤▪◌◦«»")},
    };
    return groups;
}

// Builds the toolbar, content box, side column and buttons, and sets the colours for a new label.
// OpenForEditing later overwrites the fields for an existing one.
FThemnhan::FThemnhan(Document& doc, EvaluatorContext& context, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_context(context)
{
    setObjectName(QStringLiteral("FThemnhan"));
    setModal(true);
    setSizeGripEnabled(true);
    setWindowTitle(QStringLiteral("Chen nhan, van ban, chu thich..."));
    auto* outer = new QVBoxLayout(this);

    auto* toolbar = new QToolBar(this);
    QAction* font = toolbar->addAction(Text("Chọn Font..."));
    font->setObjectName(QStringLiteral("font"));
    font->setToolTip(Text("Chọn phông chữ cho nhãn"));
    m_size = new QComboBox(toolbar);
    m_size->setObjectName(QStringLiteral("size"));
    m_size->setEditable(true);
    // The preset sizes. The box stays editable for any other size, and the validator below limits
    // typing to digits with at most one decimal point.
    for (const char* s : {"8", "9", "10", "11", "12", "13", "14", "16", "18", "20", "22", "24",
                          "26", "28", "36", "48", "72"})
        m_size->addItem(QString::fromLatin1(s));
    m_size->setCurrentText(QStringLiteral("13"));
    m_size->lineEdit()->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), m_size));
    toolbar->addWidget(m_size);
    toolbar->addSeparator();
    // Each style toggle calls ApplyStyles, which rebuilds the font from all four ticks, so ticking
    // one keeps the others. The lambda captures the toolbar by reference and is only called inside
    // this constructor.
    auto style = [&](const char* key, const char* caption) {
        QAction* a = toolbar->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(key));
        a->setCheckable(true);
        connect(a, &QAction::toggled, this, &FThemnhan::ApplyStyles);
        return a;
    };
    m_bold = style("dam", "B");
    m_italic = style("nghieng", "I");
    m_underline = style("gachchan", "U");
    m_strike = style("gachthan", "S");
    // Both colour buttons start at 0 and get their real colours after the layout, from the current
    // space's background.
    m_textColour = new ColourButton(Text("Màu chữ"), 0, toolbar);
    m_textColour->setObjectName(QStringLiteral("mau"));
    m_backColour = new ColourButton(Text("Màu nền"), 0, toolbar);
    m_backColour->setObjectName(QStringLiteral("maunen"));
    toolbar->addWidget(m_textColour);
    toolbar->addWidget(m_backColour);
    toolbar->addSeparator();
    auto* special = new QToolButton(toolbar);
    special->setObjectName(QStringLiteral("kitu"));
    special->setText(Text("Ω"));
    special->setToolTip(Text("Chèn kí tự đặc biệt"));
    special->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(special);
    for (const auto& [caption, characters] : SpecialCharacters()) {
        QMenu* sub = menu->addMenu(caption);
        // One action per character, with the character captured by value so each action inserts
        // its own. Insertion always goes at the end of the text, not at the caret, and the focus
        // then returns to the content box.
        for (const QChar c : characters) {
            const QString character(c);
            connect(sub->addAction(character), &QAction::triggered, this, [this, character] {
                m_content->moveCursor(QTextCursor::End);
                m_content->insertPlainText(character);
                m_content->setFocus();
            });
        }
    }
    special->setMenu(menu);
    toolbar->addWidget(special);
    toolbar->addAction(Text("Trợ giúp"), this, [this] { OpenHelpTopic(this, QString::fromUtf8(help::LabelEditor)); })
        ->setObjectName(QStringLiteral("giup"));
    outer->addWidget(toolbar);

    auto* body = new QHBoxLayout;
    m_content = new QPlainTextEdit(this);
    m_content->setObjectName(QStringLiteral("content"));
    // Without wrapping, lines break only where the user presses Enter, and Confirm stores those
    // breaks as CR LF.
    m_content->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The content box shows the label in the face the graph will draw it
    // in: the face it names when installed, else the shared fallback.
    m_content->setFont(MakeFont(m_fontName, 12.75, false, false, false, false));
    // The filter makes Escape in the content box confirm the label instead of rejecting the dialog
    // (see eventFilter).
    m_content->installEventFilter(this);
    body->addWidget(m_content, 1);
    // The text is what a label is for: typing goes there first, not into
    // the font size, which comes first in the dialog's order.
    m_content->setFocus();

    auto* column = new QVBoxLayout;
    m_fill = new QCheckBox(Text("Đổ màu nền"), this);
    m_fill->setObjectName(QStringLiteral("fill"));
    column->addWidget(m_fill);
    auto* rotationRow = new QHBoxLayout;
    rotationRow->addWidget(new QLabel(Text("Xoay chữ với góc"), this));
    m_rotation = new QComboBox(this);
    m_rotation->setObjectName(QStringLiteral("rotation"));
    m_rotation->setEditable(true);
    // Preset angles. The validator below allows only an optional minus and digits, so no fraction
    // can be typed, and CheckRotation enforces the range.
    for (const char* r : {"-360", "-270", "-90", "-45", "0", "45", "90", "270", "360"})
        m_rotation->addItem(QString::fromLatin1(r));
    m_rotation->setCurrentText(QStringLiteral("0"));
    m_rotation->setToolTip(QStringLiteral("Goc xoay chu tu -360 den 360 do"));
    m_rotation->lineEdit()->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9]*")), m_rotation));
    rotationRow->addWidget(m_rotation);
    rotationRow->addWidget(new QLabel(Text("độ"), this));
    column->addLayout(rotationRow);
    auto* place = new QGroupBox(Text("Vị trí"), this);
    auto* grid = new QGridLayout(place);
    m_anchor = new QComboBox(place);
    m_anchor->setObjectName(QStringLiteral("anchor"));
    // The five anchor choices; the chosen index (0 to 4) is stored as the label's anchor, and
    // OpenForEditing clamps to that range.
    for (const char* a : {"Theo to5a d9o65", "Tre6n tra1i", "Du7o71i tra1i", "Tre6n pha3i",
                          "Du7o71i pha3i"})
        m_anchor->addItem(DisplayText(a));
    m_x = new QLineEdit(QStringLiteral("0"), place);
    m_x->setObjectName(QStringLiteral("x"));
    m_y = new QLineEdit(QStringLiteral("0"), place);
    m_y->setObjectName(QStringLiteral("y"));
    auto* pick = new QPushButton(Text("Chọn vị trí"), place);
    pick->setObjectName(QStringLiteral("pick"));
    grid->addWidget(m_anchor, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("x ="), place), 1, 0);
    grid->addWidget(m_x, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("y ="), place), 2, 0);
    grid->addWidget(m_y, 2, 1);
    grid->addWidget(pick, 3, 0, 1, 2);
    column->addWidget(place);
    column->addStretch(1);
    auto* ok = new QPushButton(Text("Đồng ý"), this);
    ok->setObjectName(QStringLiteral("Dongy"));
    auto* cancel = new QPushButton(Text("Hủy bỏ"), this);
    cancel->setObjectName(QStringLiteral("Huybo"));
    column->addWidget(ok);
    column->addWidget(cancel);
    body->addLayout(column);
    outer->addLayout(body, 1);
    auto* status = new QLabel(
        Text("Gõ nội dung chính vào ô trên, chọn font, cỡ chữ, kiểu chữ, màu chữ hay màu nền, "
             "hoặc có thể chèn các kí tự đặc biệt"),
        this);
    status->setWordWrap(true);
    outer->addWidget(status);
    resize(560, 300);

    // A new label is drawn in the contrast of the space's background on it.
    const std::int32_t back = m_doc.current().backColour1;
    m_textColour->SetColour(ContrastColour(back));
    m_backColour->SetColour(back);

    // Cancelling the font dialog leaves everything as it was. On a choice, the family goes to
    // m_fontName, which is what Confirm stores, and the size box and style ticks are synced to the
    // picked font.
    connect(font, &QAction::triggered, this, [this] {
        bool chosen = false;
        QFont f = m_content->font();
        const QFont picked = QFontDialog::getFont(&chosen, f, this);
        if (!chosen)
            return;
        m_fontName = picked.family();
        m_content->setFont(MakeFont(m_fontName, picked.pointSizeF(), picked.bold(), picked.italic(),
                                    picked.underline(), picked.strikeOut()));
        m_size->setCurrentText(QString::number(picked.pointSizeF()));
        // Blocking the toggled signals keeps ApplyStyles from running once per tick with
        // half-updated state; the content font is already set from the picked face as a whole.
        const QSignalBlocker b1(m_bold), b2(m_italic), b3(m_underline), b4(m_strike);
        m_bold->setChecked(picked.bold());
        m_italic->setChecked(picked.italic());
        m_underline->setChecked(picked.underline());
        m_strike->setChecked(picked.strikeOut());
        m_content->setFocus();
    });
    // The size is applied both when a preset is picked from the list and when typing in the box
    // finishes.
    connect(m_size, &QComboBox::textActivated, this, &FThemnhan::ApplySize);
    connect(m_size->lineEdit(), &QLineEdit::editingFinished, this, &FThemnhan::ApplySize);
    // editingFinished also fires when the focus leaves the box, including to a message box, which
    // is why CheckRotation has a re-entry guard.
    connect(m_rotation->lineEdit(), &QLineEdit::editingFinished, this, &FThemnhan::CheckRotation);
    connect(m_textColour, &ColourButton::ColourChanged, this, [this] { m_content->setFocus(); });
    connect(m_backColour, &ColourButton::ColourChanged, this, [this] { m_content->setFocus(); });
    connect(ok, &QPushButton::clicked, this, &FThemnhan::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog hides while the user clicks a point; DeliverPick fills x and y and shows it
    // again.
    connect(pick, &QPushButton::clicked, this, [this] {
        hide();
        emit pickRequested(PickMode::LabelPosition);
    });
}

// Keeps the family and size of the current font and replaces only the four style flags.
void FThemnhan::ApplyStyles()
{
    QFont f = m_content->font();
    f.setBold(m_bold->isChecked());
    f.setItalic(m_italic->isChecked());
    f.setUnderline(m_underline->isChecked());
    f.setStrikeOut(m_strike->isChecked());
    m_content->setFont(f);
    m_content->setFocus();
}

// For example, "12.5" sets 12.5 pt, while "", "." or "0" leave the font unchanged. The box text is
// not reset, so Confirm then falls back to the content font's size.
void FThemnhan::ApplySize()
{
    bool ok = false;
    const double size = m_size->currentText().toDouble(&ok);
    if (ok && size > 0) {  // a size that is no number is ignored
        QFont f = m_content->font();
        f.setPointSizeF(size);
        m_content->setFont(f);
    }
}

// Returns false only when the text reads as a number outside −360…360. For example, "400" shows
// message 26, selects the box and returns false, while "-90" returns true. Text that does not read
// as a number passes here and is left to Confirm's ReadNumberBox.
bool FThemnhan::CheckRotation()
{
    if (m_checkingRotation)
        return true;
    double value = 0;
    if (ReadTypedNumber(m_context, m_rotation->currentText(), value)
        && (value < -360 || value > 360)) {
        // The message box takes the focus; the guard keeps that from
        // reporting the same value twice.
        m_checkingRotation = true;
        ShowMessage(26, this);
        m_rotation->setFocus();
        m_rotation->lineEdit()->selectAll();
        m_checkingRotation = false;
        return false;
    }
    return true;
}

// Only Escape pressed in the content box is taken over; every other key and object goes on to the
// base filter.
bool FThemnhan::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        Confirm();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// For an invalid index it returns false and changes nothing. A stored size of 0 or less is drawn
// at 12.75 in the content box, though the size box still shows the stored number.
bool FThemnhan::OpenForEditing(int index)
{
    if (!m_doc.labels.Valid(index))
        return false;
    const LabelRecord& l = m_doc.labels[index];
    m_x->setText(BoxNumber(l.x));
    m_y->setText(BoxNumber(l.y));
    m_anchor->setCurrentIndex(std::clamp(l.anchor, 0, 4));
    {
        // The ticks are set with signals blocked, so ApplyStyles does not rework the content font
        // that MakeFont sets below.
        const QSignalBlocker b1(m_bold), b2(m_italic), b3(m_underline), b4(m_strike);
        m_bold->setChecked(l.font.bold);
        m_italic->setChecked(l.font.italic);
        m_underline->setChecked(l.font.underline);
        m_strike->setChecked(l.font.strikethrough);
    }
    m_size->setCurrentText(QString::number(double(l.font.size)));
    m_textColour->SetColour(l.textColour);
    m_rotation->setCurrentText(QString::number(l.rotation));
    m_backColour->SetColour(l.backColour);
    m_fill->setChecked(l.fillBackground);
    m_fontName = l.font.name;
    m_content->setFont(MakeFont(l.font.name, l.font.size > 0 ? l.font.size : 12.75, l.font.bold,
                                l.font.italic, l.font.underline, l.font.strikethrough));
    // LoadLabelText reads the form that Confirm writes with StoreLabelText.
    m_content->setPlainText(LoadLabelText(l.text));
    // A nonzero index makes Confirm replace this label instead of adding a new one.
    m_editIndex = index;
    setWindowTitle(QStringLiteral("Sua doi nhan..."));
    return true;
}

void FThemnhan::Confirm()
{
    // An unreadable x, y or rotation returns with the dialog still open. The numbers are read
    // before CheckRotation, so an unreadable rotation is handled by ReadNumberBox first.
    double x = 0, y = 0, rotation = 0, size = 0;
    if (!ReadNumberBox(m_context, m_x, this, x) || !ReadNumberBox(m_context, m_y, this, y))
        return;
    if (!ReadNumberBox(m_context, m_rotation->lineEdit(), this, rotation))
        return;
    if (!CheckRotation())
        return;
    LabelRecord l;
    if (m_editIndex > 0)
        l = m_doc.labels[m_editIndex];  // keeps its space and visibility
    else
        l.space = m_doc.currentSpace;
    // Line breaks are kept as CR LF, the form the documents hold, so that a
    // label opened and confirmed unchanged stays exactly the same text.
    QString content = m_content->toPlainText();
    content.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    l.text = StoreLabelText(content);
    l.textColour = m_textColour->Colour();
    l.x = x;
    l.y = y;
    // lround rounds halves away from zero: 44.5 becomes 45 and −44.5 becomes −45.
    l.rotation = int(std::lround(rotation));
    l.anchor = m_anchor->currentIndex();
    l.font.bold = m_bold->isChecked();
    l.font.italic = m_italic->isChecked();
    l.font.underline = m_underline->isChecked();
    l.font.strikethrough = m_strike->isChecked();
    // The face the label names is kept, also when a stand-in shows it here.
    l.font.name = m_fontName;
    // An unreadable or non-positive size box takes the content font's size. For example, a box
    // left at "." keeps the last size applied by ApplySize.
    if (!ReadTypedNumber(m_context, m_size->currentText(), size) || size <= 0)
        size = m_content->font().pointSizeF();
    l.font.size = float(size);
    l.backColour = m_backColour->Colour();
    l.fillBackground = m_fill->isChecked();
    // A new label always starts visible. If adding or replacing fails, message 20 shows and the
    // dialog stays open, so the typed label is not lost.
    if (m_editIndex == 0) {
        l.visible = true;
        if (!AddLabel(m_doc, l, true)) {
            ShowMessage(20, this);
            return;
        }
    } else if (!ReplaceLabel(m_doc, m_editIndex, l, true)) {
        ShowMessage(20, this);
        return;
    }
    // documentChanged is emitted only after a successful add or replace, and accept then closes
    // the dialog.
    emit documentChanged();
    accept();
}

// Writes the picked point into the boxes and shows the dialog that the pick button hid. Nothing
// else changes, so the typed content and styles survive the pick.
void FThemnhan::DeliverPick(double x, double y)
{
    m_x->setText(BoxNumber(x));
    m_y->setText(BoxNumber(y));
    show();
}

} // namespace kurvex
