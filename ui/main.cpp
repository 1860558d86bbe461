// Kurvex: the whole command line is the path of a document to open, except
// "--version" alone, which prints the program's version (the same the build
// writes into Kurvex.version beside the program for the update checker).

#include "ui/window/F_Dothi.h"
#include "ui/window/QtTexts.h"

#include "document/settings/AppPaths.h"
#include "document/text/Messages.h"

#include <QApplication>
#include <QScreen>
#include <QStringList>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Kurvex %s\n", kurvex::ProgramVersion().toUtf8().constData());
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kurvex"));
    QApplication::setOrganizationName(QStringLiteral("Kurvex"));
    QApplication::setDesktopFileName(QStringLiteral("kurvex"));

    const QStringList args = QApplication::arguments().mid(1);
    const QString document = args.join(QLatin1Char(' '));

    kurvex::MainWindowPaths paths{kurvex::ProgramDataFolder(), kurvex::ProgramFolder()};
    // Qt's file dialogs and Yes/No buttons in Vietnamese too.
    kurvex::InstallQtTexts(paths.programFolder);
    kurvex::F_Dothi window(paths);
    // Without a window manager (a virtual screen) "maximized" means nothing,
    // so the window is first given the screen's working area.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    const QStringList backups = window.StartUp(document);
    if (!backups.isEmpty() || (document.isEmpty() && window.Config().showStartPage))
        window.ShowStartPage(backups);
    return app.exec();
}
