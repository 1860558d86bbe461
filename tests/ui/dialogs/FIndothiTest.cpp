// The print dialog, offscreen, printing to PDF: start values, the pages of
// each choice read back from the file, the completion box only after the
// job has ended well, message 4 alone on a failure.

#include "ui/dialogs/FIndothi.h"

#include "tests/PdfProbe.h"
#include "tests/ui/QtApp.h"

#include "document/model/Document.h"
#include "document/settings/Settings.h"
#include "engine/formula/EvaluatorContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QValidator>

#include <gtest/gtest.h>

using namespace kurvex;

namespace {

// The fixture builds a document of three spaces named Mot, Hai and Ba, numbered 1 to 3, each
// holding x^2 minus its number. Space 2 is current and the author is Lan, which fixes the default
// option label and the title.
class PrintDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::App();
        ASSERT_TRUE(m_dir.isValid());
        // Two spaces are added so that spaces 1 to 3 exist for the loop below.
        AddSpace(m_doc);
        AddSpace(m_doc);
        const char* names[] = {"Mot", "Hai", "Ba"};
        for (int s = 1; s <= 3; ++s) {
            m_doc.spaces[s].name = QString::fromLatin1(names[s - 1]);
            FunctionRecord f;
            f.space = s;
            f.formula = QStringLiteral("x^2-%1").arg(s);
            AddFunction(m_doc, f, false);
        }
        m_doc.currentSpace = 2;
        m_doc.info.author = QStringLiteral("Lan");
    }

    /// A dialog whose boxes are recorded and whose PDF goes to `pdf`.
    std::unique_ptr<FIndothi> Dialog(const QString& pdf)
    {
        // The hooks replace the file chooser and both kinds of message box, so the dialog runs
        // without blocking and every message it shows is recorded.
        auto dialog = std::make_unique<FIndothi>(m_doc, m_settings, m_evaluator);
        dialog->choosePdfFile = [pdf] { return pdf; };
        // Each completion box is recorded as "caption|text" and the PDF is probed right then, so a
        // file still being written shows up as an incomplete probe.
        dialog->tell = [this, pdf](const QString& caption, const QString& text) {
            m_told << caption + QStringLiteral("|") + text;
            // Read the file as the box appears: the job must be over by then.
            m_pdfWhenTold = test::ProbePdf(pdf);
        };
        // Error messages are recorded by their code alone.
        dialog->showMessage = [this](int code) { m_messages << code; };
        return dialog;
    }

    QTemporaryDir m_dir;
    Document m_doc;
    Settings m_settings;
    EvaluatorContext m_evaluator;
    QStringList m_told;
    QList<int> m_messages;
    test::PdfProbe m_pdfWhenTold;
};

} // namespace

TEST_F(PrintDialog, StartValues)
{
    // An empty PDF path is enough here, because nothing is printed.
    auto dialog = Dialog(QString());
    EXPECT_EQ(dialog->windowTitle(), "In do thi...");
    // The PDF target is always there, after the printers of the system.
    QComboBox* printers = dialog->PrinterList();
    // The PDF target is the last entry, which is why the printing tests choose the last index.
    EXPECT_EQ(printers->itemText(printers->count() - 1), FIndothi::PdfTarget());
    EXPECT_EQ(dialog->CopiesBox()->text(), "1");
    EXPECT_EQ(dialog->OrientationList()->count(), 2);
    EXPECT_EQ(dialog->OrientationList()->itemText(0), QStringLiteral("Giấy dọc"));
    EXPECT_EQ(dialog->OrientationList()->itemText(1), QStringLiteral("Giấy ngang"));
    EXPECT_EQ(dialog->OrientationList()->currentIndex(), 0);
    EXPECT_TRUE(dialog->Option(0)->isChecked());
    // Option 0 prints the current space, so its label ends with the name of space 2.
    EXPECT_TRUE(dialog->Option(0)->text().endsWith("Hai"));
    ASSERT_EQ(dialog->SpaceList()->count(), 3);
    // Each space is listed as "name : number", and the list starts on the first space rather than
    // the current one.
    EXPECT_EQ(dialog->SpaceList()->itemText(0), "Mot : 1");
    EXPECT_EQ(dialog->SpaceList()->itemText(2), "Ba : 3");
    EXPECT_EQ(dialog->SpaceList()->currentIndex(), 0);
    // A new document: its name without ".dths", then the author.
    EXPECT_EQ(dialog->TitleBox()->text(), "Do thi moi - Lan");
    EXPECT_TRUE(dialog->TitleCheck()->isChecked());
    EXPECT_TRUE(dialog->CentreCheck()->isChecked());
    EXPECT_TRUE(dialog->FooterCheck()->isChecked());

    // The copies box takes digits and the point only.
    const QValidator* validator = dialog->CopiesBox()->validator();
    ASSERT_NE(validator, nullptr);
    // Letters, a minus sign, an exponent and a trailing space are refused; "2.5" shows that a
    // decimal point is accepted.
    for (const char* bad : {"a", "-1", "1e3", "2 "}) {
        QString text = QString::fromLatin1(bad);
        int pos = 0;
        EXPECT_EQ(validator->validate(text, pos), QValidator::Invalid) << bad;
    }
    QString good = QStringLiteral("2.5");
    int pos = 0;
    EXPECT_EQ(validator->validate(good, pos), QValidator::Acceptable);

    // A saved document's title uses the file's base name, with its folders and ".dths" removed;
    // spaces in the path are kept.
    m_doc.fileName = QStringLiteral("/home/lan/Bai tap/Ham bac hai.dths");
    EXPECT_EQ(Dialog(QString())->TitleBox()->text(), "Ham bac hai - Lan");
}

TEST_F(PrintDialog, AllSpacesGiveOnePageEachAndTheCountInTheBox)
{
    const QString pdf = m_dir.filePath("all.pdf");
    auto dialog = Dialog(pdf);
    // Choosing the last printer sends output to the PDF file, and option 2 prints every space.
    dialog->PrinterList()->setCurrentIndex(dialog->PrinterList()->count() - 1);
    dialog->Option(2)->setChecked(true);
    dialog->PrintButton()->click();

    EXPECT_TRUE(m_messages.isEmpty());
    ASSERT_EQ(m_told.size(), 1);
    // The box counts the spaces printed, 3 here, and shows no error code.
    EXPECT_EQ(m_told[0], QStringLiteral("Completed|Đã xuất 3 không gian đồ thị sang máy in đã chọn"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The file was complete when the box appeared.
    ASSERT_TRUE(m_pdfWhenTold.ok) << m_pdfWhenTold.error.toStdString();
    ASSERT_EQ(m_pdfWhenTold.Pages(), 3);
    const char* names[] = {"Mot", "Hai", "Ba"};
    for (int i = 0; i < 3; ++i) {
        const QString& text = m_pdfWhenTold.pageTexts[i];
        EXPECT_TRUE(text.contains("Do thi moi - Lan")) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("%1 : %2").arg(names[i]).arg(i + 1))) << text.toStdString();
        // Portrait pages are A4 tall, to within 0.6 points.
        EXPECT_NEAR(m_pdfWhenTold.pageSizes[i].height(), test::A4Points.height(), 0.6);
    }
}

TEST_F(PrintDialog, ChosenSpaceLandscapeWithTheUsersTitleOrNone)
{
    struct Case {
        bool title;
        const char* copies;
        int expectedCopies;
    };
    // Copies of "0" or empty fall back to 1 copy, and "3" gives 3. Each case also turns the title
    // on or off.
    const Case cases[] = {{true, "0", 1}, {false, "", 1}, {true, "3", 3}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(++n);
        // The record is cleared and each case writes a new file, so no case reads the last one's
        // output.
        m_told.clear();
        const QString pdf = m_dir.filePath(QStringLiteral("chosen%1.pdf").arg(n));
        auto dialog = Dialog(pdf);
        dialog->PrinterList()->setCurrentIndex(dialog->PrinterList()->count() - 1);
        dialog->Option(1)->setChecked(true);
        dialog->SpaceList()->setCurrentIndex(2);
        dialog->OrientationList()->setCurrentIndex(1);
        dialog->TitleBox()->setText(QStringLiteral("Kiem tra 15 phut"));
        dialog->TitleCheck()->setChecked(c.title);
        dialog->CopiesBox()->setText(QString::fromLatin1(c.copies));
        dialog->PrintButton()->click();

        ASSERT_EQ(m_told.size(), 1);
        EXPECT_TRUE(m_told[0].contains(QStringLiteral("Đã xuất 1 không gian")));
        EXPECT_EQ(dialog->Printer().copyCount(), c.expectedCopies);
        ASSERT_TRUE(m_pdfWhenTold.ok) << m_pdfWhenTold.error.toStdString();
        ASSERT_EQ(m_pdfWhenTold.Pages(), 1);
        // In landscape the page width equals the A4 height.
        EXPECT_NEAR(m_pdfWhenTold.pageSizes[0].width(), test::A4Points.height(), 0.6);
        const QString& text = m_pdfWhenTold.pageTexts[0];
        // The user's title is printed only when the title check is on.
        EXPECT_EQ(text.contains("Kiem tra 15 phut"), c.title) << text.toStdString();
        EXPECT_TRUE(text.contains("Ba : 3")) << text.toStdString();
    }
}

TEST_F(PrintDialog, WithoutTheFooterNoNameNorPageNumber)
{
    const QString pdf = m_dir.filePath("nofooter.pdf");
    auto dialog = Dialog(pdf);
    dialog->PrinterList()->setCurrentIndex(dialog->PrinterList()->count() - 1);
    dialog->FooterCheck()->setChecked(false);
    dialog->PrintButton()->click();
    ASSERT_EQ(m_told.size(), 1);
    ASSERT_EQ(m_pdfWhenTold.Pages(), 1);
    const QString& text = m_pdfWhenTold.pageTexts[0];
    EXPECT_TRUE(text.contains("Do thi moi - Lan"));
    // With the footer off the title is still printed, but neither the space label "Hai : 2" nor a
    // page number such as "# 1" appears.
    EXPECT_FALSE(text.contains("Hai : 2"));
    EXPECT_FALSE(text.contains(QRegularExpression("#\\s?1\\b")));
}

TEST_F(PrintDialog, FailureShowsOnlyMessageFour)
{
    // The folder does not exist, so the job cannot write its file.
    const QString pdf = m_dir.filePath("no/such/folder/x.pdf");
    auto dialog = Dialog(pdf);
    dialog->PrinterList()->setCurrentIndex(dialog->PrinterList()->count() - 1);
    dialog->PrintButton()->click();
    // Failure shows message 4 alone, with no completion box, the dialog rejected and no file left
    // behind.
    EXPECT_EQ(m_messages, QList<int>{4});
    EXPECT_TRUE(m_told.isEmpty());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintDialog, NoPdfFileChosenPrintsNothing)
{
    auto dialog = Dialog(QString());
    dialog->PrinterList()->setCurrentIndex(dialog->PrinterList()->count() - 1);
    // The dialog is shown so that its staying visible can be checked after an empty file choice
    // cancels printing.
    dialog->show();
    dialog->PrintButton()->click();
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_TRUE(m_told.isEmpty());
    EXPECT_TRUE(dialog->isVisible());
}
