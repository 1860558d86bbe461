// UpdateKurvex: checks whether a newer release of Kurvex exists and offers
// its download link. Without arguments it is an ordinary visible program
// (Kurvex's menu command); with the word "startup" it is silent unless a
// newer release exists (Kurvex's start-up). See updater/README.md.

#include "updater/check/Report.h"
#include "updater/check/UpdateChecker.h"
#include "updater/check/UpdateOptions.h"
#include "updater/net/Reachability.h"
#include "updater/window/FUpdate.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QJsonObject>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSslCertificate>
#include <QTimer>

#include <cstdio>

#ifndef UPDATEKURVEX_VERSION
#define UPDATEKURVEX_VERSION "0.0"
#endif

using namespace kurvex::update;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("UpdateKurvex"));
    QApplication::setOrganizationName(QStringLiteral("Kurvex"));
    // The window is the whole program: when it is closed, the run ends
    // through the checker, not through the last-window rule.
    QApplication::setQuitOnLastWindowClosed(false);

    UpdateOptions options;
    const QStringList args = QApplication::arguments().mid(1);
    // The settings file lives beside the program (or in --program-dir); the
    // command line is read once to find that folder, then again over the
    // settings so that options win.
    {
        UpdateOptions probe;
        ParseCommandLine(args, probe);
        LoadUpdateSettings(probe.programDir.isEmpty() ? QApplication::applicationDirPath() : probe.programDir,
                           options);
    }
    const ParseResult parsed = ParseCommandLine(args, options);
    const Report report(options.reportFile);
    if (parsed.kind == ParseResult::Help) {
        std::fputs(UsageText().toLocal8Bit().constData(), stdout);
        return ExitChecked;
    }
    if (parsed.kind == ParseResult::UsageError) {
        if (!parsed.refusedUrl.isEmpty())
            report.Event(QStringLiteral("refused"), {{QStringLiteral("url"), parsed.refusedUrl},
                                                    {QStringLiteral("reason"), QStringLiteral("not https")}});
        report.Event(QStringLiteral("exit"), {{QStringLiteral("code"), int(ExitUsage)}});
        std::fprintf(stderr, "UpdateKurvex: %s\n", qPrintable(parsed.message));
        return ExitUsage;
    }
    QList<QSslCertificate> extraCa;
    if (!options.caFile.isEmpty()) {
        extraCa = QSslCertificate::fromPath(options.caFile, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
        if (extraCa.isEmpty()) {
            report.Event(QStringLiteral("exit"), {{QStringLiteral("code"), int(ExitUsage)}});
            std::fprintf(stderr, "UpdateKurvex: no certificate could be read from %s\n",
                         qPrintable(options.caFile));
            return ExitUsage;
        }
    }

    UpdateChecker checker(options, report, extraCa);
    FUpdate window(QStringLiteral(UPDATEKURVEX_VERSION));
    const Answer answer = options.answer;

    checker.isOnline = [] { return SeemsOnline(); };
    checker.openUrl = [answer](const QUrl& url) {
        // Under --answer nobody sits at the screen: the address is reported,
        // not handed to a browser.
        if (answer == Answer::None)
            QDesktopServices::openUrl(url);
    };
    // The report quotes the box and the window as they show their texts.
    checker.showBox = [answer, &window, &report](BoxKind kind, const QString& caption, const QString& text) {
        QMessageBox box(kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::Information, caption,
                        QString(), QMessageBox::Ok, window.isVisible() ? &window : nullptr);
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        report.Event(QStringLiteral("box"),
                     {{QStringLiteral("kind"),
                       kind == BoxKind::Error ? QStringLiteral("error") : QStringLiteral("information")},
                      {QStringLiteral("caption"), box.windowTitle()},
                      {QStringLiteral("text"), box.text()}});
        // Under --answer the box is closed right after it is reported.
        if (answer == Answer::None)
            box.exec();
    };
    checker.showWindow = [answer, &window, &report](const QString& details) {
        window.SetDetails(details);
        window.show();
        report.Event(QStringLiteral("window"), {{QStringLiteral("text"), window.DetailsBox()->toPlainText()}});
        window.raise();
        window.activateWindow();
        if (answer == Answer::Yes)
            QTimer::singleShot(0, window.DownloadButton(), &QPushButton::click);
        else if (answer == Answer::No)
            QTimer::singleShot(0, window.DeclineButton(), &QPushButton::click);
    };
    QObject::connect(&window, &FUpdate::downloadClicked, &checker, &UpdateChecker::Download);
    QObject::connect(&window, &FUpdate::declineClicked, &checker, &UpdateChecker::Decline);
    QObject::connect(&window, &FUpdate::historyClicked, &checker, &UpdateChecker::OpenHistoryPage);
    QObject::connect(&window, &FUpdate::productClicked, &checker, &UpdateChecker::OpenProductPage);
    QObject::connect(&checker, &UpdateChecker::finished, &app, [&window](int status) {
        window.hide();
        QCoreApplication::exit(status);
    });

    QTimer::singleShot(0, &checker, &UpdateChecker::Start);
    return app.exec();
}
