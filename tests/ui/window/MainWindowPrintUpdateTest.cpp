// The main window's printing command and toolbar button, and its start of
// the update checker: silently at start-up for the first instance when the
// settings ask for it, visibly from the menu.

#include "ui/dialogs/FIndothi.h"
#include "ui/window/F_Dothi.h"
#include "ui/window/UpdateLauncher.h"

#include "tests/PdfProbe.h"
#include "tests/ui/QtApp.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using namespace kurvex;

namespace {

class MainWindowPrintUpdate : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::App();
        ASSERT_TRUE(m_data.isValid());
        ASSERT_TRUE(m_program.isValid());
    }

    std::unique_ptr<F_Dothi> MakeWindow(bool autoUpdate)
    {
        auto w = std::make_unique<F_Dothi>(MainWindowPaths{m_data.path(), m_program.path()});
        w->Config().autoUpdate = autoUpdate;
        w->resize(1000, 700);
        w->show();
        QCoreApplication::processEvents();
        return w;
    }

    /// A stand-in checker in the program folder that appends one line per
    /// run to runs.log: the number of arguments and the arguments.
    void WriteFakeChecker()
    {
        QFile script(UpdateCheckerPath(m_program.path()));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$*\" >> \"$(dirname \"$0\")/runs.log\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    /// The runs logged so far, after waiting for at least `count` of them.
    QStringList Runs(int count)
    {
        QElapsedTimer clock;
        clock.start();
        QStringList lines;
        do {
            QFile log(QDir(m_program.path()).filePath("runs.log"));
            if (log.open(QIODevice::ReadOnly))
                lines = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
            if (lines.size() >= count)
                break;
            QThread::msleep(20);
        } while (clock.elapsed() < 30000);
        return lines;
    }

    QTemporaryDir m_data;
    QTemporaryDir m_program;
};

} // namespace

TEST_F(MainWindowPrintUpdate, StartUpChecksSilentlyOnlyInTheFirstInstance)
{
    WriteFakeChecker();
    auto first = MakeWindow(true);
    first->StartUp(QString());
    EXPECT_EQ(Runs(1), QStringList{"1|startup"});

    // A second window on the same folder is another instance: no second
    // check. The menu command still starts the checker, visibly, without
    // arguments; waiting for that run shows that no silent one came first.
    auto second = MakeWindow(true);
    second->StartUp(QString());
    second->Command("Capnhat")->trigger();
    const QStringList runs = Runs(2);
    QThread::msleep(300);
    EXPECT_EQ(Runs(2), runs);
    EXPECT_EQ(runs, (QStringList{"1|startup", "0|"}));
}

TEST_F(MainWindowPrintUpdate, NoCheckWhenTheSettingIsOff)
{
    WriteFakeChecker();
    auto w = MakeWindow(false);
    w->StartUp(QString());
    w->Command("Capnhat")->trigger();
    const QStringList runs = Runs(1);
    QThread::msleep(300);
    EXPECT_EQ(Runs(1), runs);
    EXPECT_EQ(runs, QStringList{"0|"});
}

TEST_F(MainWindowPrintUpdate, MissingCheckerIsToldByTheMenuCommand)
{
    auto w = MakeWindow(true);
    w->StartUp(QString());  // nothing to start, nothing shown
    QString text;
    int seen = 0;
    test::OnNextModal([&text](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            text = box->text();
    }, &seen);
    w->Command("Capnhat")->trigger();
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(text.contains(UpdateCheckerPath(m_program.path()))) << text.toStdString();
}

TEST_F(MainWindowPrintUpdate, PrintCommandAndButtonOpenThePrintDialog)
{
    auto w = MakeWindow(false);
    w->StartUp(QString());
    ASSERT_TRUE(AddSpace(w->Doc()));
    w->Doc().spaces[2].name = QStringLiteral("Thu hai");
    ASSERT_TRUE(w->Command("Indothi")->isEnabled());
    ASSERT_TRUE(w->Command("in")->isEnabled());

    const QString pdf = m_data.filePath("window.pdf");
    QStringList told;
    test::PdfProbe probe;
    test::OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<FIndothi*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->choosePdfFile = [pdf] { return pdf; };
        dialog->tell = [&](const QString& caption, const QString& text) {
            told << caption + "|" + text;
            probe = test::ProbePdf(pdf);
        };
        dialog->showMessage = [](int code) { ADD_FAILURE() << "message " << code; };
        dialog->PrinterList()->setCurrentIndex(dialog->PrinterList()->count() - 1);
        dialog->Option(2)->setChecked(true);
        dialog->PrintButton()->click();
    });
    w->Command("Indothi")->trigger();
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0], QStringLiteral("Completed|Đã xuất 2 không gian đồ thị sang máy in đã chọn"));
    ASSERT_TRUE(probe.ok) << probe.error.toStdString();
    ASSERT_EQ(probe.Pages(), 2);
    EXPECT_TRUE(probe.pageTexts[1].contains("Thu hai : 2")) << probe.pageTexts[1].toStdString();

    // The toolbar button opens the same dialog; "Hủy bỏ" prints nothing.
    int seen = 0;
    test::OnNextModal([](QWidget* modal) {
        EXPECT_NE(qobject_cast<FIndothi*>(modal), nullptr);
        modal->findChild<QPushButton*>(QStringLiteral("Huybo"))->click();
    }, &seen);
    w->Command("in")->trigger();
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(told.size(), 1);
}
