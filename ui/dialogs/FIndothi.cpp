/*
 * Runs the print dialog over a document. The constructor lists the system printers plus a final
 * PDF entry, sets up the copies, orientation, space and page options, and selects the default
 * printer. ChoosePrinter keeps the owned QPrinter's output format and printer name in step with
 * that list. PrintDocument works in a fixed order: it collects the widget state into
 * PrintSettings, turns the chosen option into space numbers, plans the pages, and prints behind a
 * wait window. It reports through the replaceable callbacks choosePdfFile, tell and showMessage,
 * which the constructor assigns as its last step.
 */
#include "ui/dialogs/FIndothi.h"

#include "ui/window/FWait.h"
#include "ui/help/FHelp.h"
#include "ui/window/MessageBox.h"

#include "document/model/Document.h"
#include "document/settings/Settings.h"
#include "document/text/VniText.h"
#include "render/print/PagePrinter.h"
#include "render/print/PrintPlan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kurvex {

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

/// A printer whose driver cannot turn the page: the orientation list is
/// disabled while it is chosen.
const QString FixedOrientationPrinter = QStringLiteral("Microsoft Office Document Image Writer");

} // namespace

QString FIndothi::PdfTarget()
{
    // This label is only shown to the user. ChoosePrinter recognises the PDF entry by its position
    // as the last item, not by this text.
    return Text("Tập tin PDF...");
}

// The printer starts at screen resolution. PrintDocument sets its resolution to PrintDotsPerInch
// before each job.
FIndothi::FIndothi(Document& doc, const Settings& settings, EvaluatorContext& evaluator, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_settings(settings), m_evaluator(evaluator),
      m_printer(std::make_unique<QPrinter>(QPrinter::ScreenResolution))
{
    setObjectName(QStringLiteral("FIndothi"));
    setWindowTitle(QStringLiteral("In do thi..."));
    auto* layout = new QVBoxLayout(this);

    auto* printerFrame = new QGroupBox(Text("Máy in"), this);
    auto* printerGrid = new QGridLayout(printerFrame);
    m_printers = new QComboBox(printerFrame);
    m_printers->setObjectName(QStringLiteral("Tenmayin"));
    const QStringList names = QPrinterInfo::availablePrinterNames();
    m_printers->addItems(names);
    m_printers->addItem(PdfTarget());
    // current is -1 when there is no default printer or it is not in names. Because the PDF entry
    // is appended after names, an index into names is also an index into the combo box.
    const int current = int(names.indexOf(QPrinterInfo::defaultPrinterName()));
    m_copies = new QLineEdit(QStringLiteral("1"), printerFrame);
    m_copies->setObjectName(QStringLiteral("Soluong"));
    // Digits and the point, as the box has always taken; the number of
    // copies is read from the digits before a point.
    m_copies->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,6}")), m_copies));
    m_orientation = new QComboBox(printerFrame);
    m_orientation->setObjectName(QStringLiteral("Chieugiay"));
    // Item order matters: PrintDocument treats index 1 as landscape and any other index as
    // portrait.
    m_orientation->addItem(DisplayText("Gia61y do5c"));
    m_orientation->addItem(DisplayText("Gia61y ngang"));
    printerGrid->addWidget(new QLabel(Text("Tên máy in"), printerFrame), 0, 0);
    printerGrid->addWidget(m_printers, 0, 1, 1, 3);
    printerGrid->addWidget(new QLabel(Text("Số lượng bản in"), printerFrame), 1, 0);
    printerGrid->addWidget(m_copies, 1, 1);
    printerGrid->addWidget(new QLabel(Text("Chiều giấy"), printerFrame), 1, 2);
    printerGrid->addWidget(m_orientation, 1, 3);
    layout->addWidget(printerFrame);

    auto* whatFrame = new QGroupBox(Text("Không gian đồ thị cần in"), this);
    auto* whatGrid = new QGridLayout(whatFrame);
    // When currentSpace is not valid, the first option shows its caption with no space name.
    const QString currentName = m_doc.spaces.Valid(m_doc.currentSpace) ? m_doc.current().name : QString();
    m_options[0] = new QRadioButton(Text("Không gian hiện tại: ") + currentName, whatFrame);
    m_options[1] = new QRadioButton(Text("Không gian"), whatFrame);
    m_options[2] = new QRadioButton(Text("Tất cả các không gian"), whatFrame);
    // All three buttons share one object name, so they are told apart only by their index in
    // m_options.
    for (QRadioButton* option : m_options)
        option->setObjectName(QStringLiteral("Chonkg"));
    m_options[0]->setChecked(true);
    m_spaces = new QComboBox(whatFrame);
    m_spaces->setObjectName(QStringLiteral("Combo1"));
    // Spaces are numbered from 1, so list item k stands for space k+1. PrintDocument relies on
    // this when it passes currentIndex()+1; for example, the third item gives space 3.
    for (int s = 1; s <= m_doc.spaceCount(); ++s)
        m_spaces->addItem(m_doc.spaces[s].name + QStringLiteral(" : ") + QString::number(s));
    m_spaces->setCurrentIndex(0);
    connect(m_spaces, &QComboBox::activated, m_options[1], [this] { m_options[1]->setChecked(true); });
    whatGrid->addWidget(m_options[0], 0, 0, 1, 2);
    whatGrid->addWidget(m_options[1], 1, 0);
    whatGrid->addWidget(m_spaces, 1, 1);
    whatGrid->addWidget(m_options[2], 2, 0, 1, 2);
    layout->addWidget(whatFrame);

    auto* pageFrame = new QGroupBox(Text("Trang in"), this);
    auto* pageGrid = new QGridLayout(pageFrame);
    m_title = new QLineEdit(PrintTitle(m_doc.fileName, m_doc.info.author), pageFrame);
    m_title->setObjectName(QStringLiteral("Text1"));
    m_printTitle = new QCheckBox(Text("In tiêu đề"), pageFrame);
    m_printTitle->setObjectName(QStringLiteral("Intieude"));
    m_centre = new QCheckBox(Text("Canh giữa"), pageFrame);
    m_centre->setObjectName(QStringLiteral("Canhgiua"));
    m_printFooter = new QCheckBox(Text("In chú thích (tên không gian, số trang)"), pageFrame);
    m_printFooter->setObjectName(QStringLiteral("Inchuthich"));
    for (QCheckBox* box : {m_printTitle, m_centre, m_printFooter})
        box->setChecked(true);
    // Unticking "print title" disables the title box. All boxes start ticked, so the box starts
    // enabled.
    connect(m_printTitle, &QCheckBox::toggled, m_title, &QLineEdit::setEnabled);
    pageGrid->addWidget(new QLabel(Text("Tiêu đề"), pageFrame), 0, 0);
    pageGrid->addWidget(m_title, 0, 1, 1, 2);
    pageGrid->addWidget(m_printTitle, 1, 0);
    pageGrid->addWidget(m_centre, 1, 1);
    pageGrid->addWidget(m_printFooter, 1, 2);
    layout->addWidget(pageFrame);

    auto* buttons = new QHBoxLayout;
    auto* help = new QPushButton(Text("Trợ giúp"), this);
    help->setObjectName(QStringLiteral("HelpButton"));
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpTopic(this, QString::fromUtf8(help::Printing)); });
    m_print = new QPushButton(Text("In đồ thị"), this);
    m_print->setObjectName(QStringLiteral("Indt"));
    m_print->setDefault(true);
    auto* cancel = new QPushButton(Text("Hủy bỏ"), this);
    cancel->setObjectName(QStringLiteral("Huybo"));
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(m_print);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(m_print, &QPushButton::clicked, this, &FIndothi::PrintDocument);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The signal is connected before the selection is set, so a change of index reaches
    // ChoosePrinter. The explicit call below covers the case where the index does not change: a
    // new combo box already sits on item 0, so a default printer at index 0 emits no signal. With
    // no default printer, the PDF entry is selected.
    connect(m_printers, &QComboBox::currentIndexChanged, this, &FIndothi::ChoosePrinter);
    m_printers->setCurrentIndex(current >= 0 ? current : m_printers->count() - 1);
    ChoosePrinter(m_printers->currentIndex());

    choosePdfFile = [this] {
        // The suggested file name is the title plus ".pdf". A cancelled dialog returns an empty
        // path.
        QString path = QFileDialog::getSaveFileName(this, Text("In ra tập tin PDF"), m_title->text() + QStringLiteral(".pdf"),
                                                    Text("Tập tin PDF (*.pdf)"));
        // ".pdf" is added only when it is missing, checked without regard to case. For example,
        // "plan" becomes "plan.pdf", while "plan.PDF" is kept as it is.
        if (!path.isEmpty() && !path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            path += QStringLiteral(".pdf");
        return path;
    };
    tell = [this](const QString& caption, const QString& text) {
        // The dialog is already hidden when this runs, so the box is shown over the parent when
        // there is one.
        QMessageBox::information(parentWidget() ? parentWidget() : this, caption, text);
    };
    showMessage = [this](int code) { ShowMessage(code, this); };
}

FIndothi::~FIndothi() = default;

void FIndothi::ChoosePrinter(int index)
{
    const QString name = m_printers->itemText(index);
    // The last entry selects PDF output. The printer name is then left as it was, because only the
    // file name matters for PDF.
    if (index == m_printers->count() - 1) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
    } else {
        m_printer->setOutputFormat(QPrinter::NativeFormat);
        m_printer->setPrinterName(name);
    }
    // The list is only disabled. PrintDocument still reads its current index.
    m_orientation->setEnabled(name != FixedOrientationPrinter);
}

void FIndothi::PrintDocument()
{
    const bool toPdf = m_printer->outputFormat() == QPrinter::PdfFormat;
    // The PDF path is asked for first. Cancelling returns before anything is hidden, so the dialog
    // stays open.
    if (toPdf) {
        const QString path = choosePdfFile();
        if (path.isEmpty())
            return;
        m_printer->setOutputFileName(path);
    }

    PrintSettings settings;
    settings.landscape = m_orientation->currentIndex() == 1;
    settings.printTitle = m_printTitle->isChecked();
    settings.printFooter = m_printFooter->isChecked();
    settings.title = m_title->text();
    int choice = 0;
    // The radio buttons share a parent and are auto-exclusive, so at most one is checked. choice
    // stays 0 if none is.
    for (int i = 0; i < 3; ++i)
        if (m_options[i]->isChecked())
            choice = i;
    // The picked space number comes from the list index (+1). SpacesToPrint is given it even when
    // option 1 is not chosen.
    const std::vector<int> spaces = SpacesToPrint(PrintChoice(choice), m_doc.currentSpace,
                                                  m_spaces->currentIndex() + 1, m_doc.spaceCount());
    const std::vector<PagePlan> pages = PlanPrintJob(m_doc, settings, spaces);

    // The dialog stays hidden from here on. It ends with reject() on failure and with accept() on
    // success.
    hide();
    bool ok = false;
    {
        // The wait window lives in this block, so it is closed and gone before any message box
        // appears.
        FWait wait(parentWidget() ? parentWidget() : this);
        wait.ShowNow();
        m_printer->setFullPage(true);
        m_printer->setResolution(PrintDotsPerInch);
        m_printer->setCopyCount(CopiesFromText(m_copies->text()));
        m_printer->setDocName(settings.title);
        m_printer->setCreator(QStringLiteral("Kurvex"));
        const RenderOptions options{m_settings};
        // The job is ended inside PrintPages; only then is its state read.
        ok = PreparePrintDevice(*m_printer, settings.landscape) &&
             PrintPages(m_doc, pages, *m_printer, m_evaluator, options) &&
             m_printer->printerState() != QPrinter::Error && m_printer->printerState() != QPrinter::Aborted;
        wait.close();
    }
    // A failure shows only message 4 and closes the dialog as rejected. The completion box is not
    // shown.
    if (!ok) {
        showMessage(4);
        reject();
        return;
    }
    tell(QStringLiteral("Completed"),
         DisplayText("D9a4 xua61t ") + QString::number(pages.size()) +
             DisplayText(" kho6ng gian d9o62 thi5 sang ma1y in d9a4 cho5n"));
    accept();
}

} // namespace kurvex
