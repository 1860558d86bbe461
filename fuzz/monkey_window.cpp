// kurvex-fuzz-window: the window monkey (WindowMonkey.h) on the real main
// window, meant to run under a virtual X server (scripts/fuzz.sh window).
//
//   kurvex-fuzz-window [--time SECONDS] [--seed N] [--document FILE]
//                      [--library FOLDER] [--work FOLDER]
//
// Exit status: 0 when the run ended and the document was saved and opened
// again alike; 1 when that failed; 2 for a usage error; 3 after a hang; a
// crash ends it by its signal. The actions are logged to FOLDER/monkey.log.

#include "fuzz/WindowMonkey.h"

#include "ui/window/F_Dothi.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <string>

using namespace kurvex;

int main(int argc, char** argv)
{
    MonkeyOptions options;
    options.seed = std::uint64_t(QDateTime::currentMSecsSinceEpoch());
    QString work;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // "Mở trên cửa sổ mới" starts this program again with a document as
        // its whole command line: that second run does nothing.
        if (arg.rfind("--", 0) != 0)
            return 0;
        if (i + 1 >= argc) {
            std::fprintf(stderr, "kurvex-fuzz-window: %s needs a value\n", arg.c_str());
            return 2;
        }
        const QString value = QString::fromLocal8Bit(argv[++i]);
        if (arg == "--time")
            options.seconds = value.toDouble();
        else if (arg == "--seed")
            options.seed = value.toULongLong();
        else if (arg == "--document")
            options.document = value;
        else if (arg == "--library")
            options.library = value;
        else if (arg == "--work")
            work = value;
        else {
            std::fprintf(stderr, "kurvex-fuzz-window: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    if (!(options.seconds > 0)) {
        std::fprintf(stderr, "kurvex-fuzz-window: --time must be a positive number of seconds\n");
        return 2;
    }

    QApplication app(argc, argv);
    QTemporaryDir temporary;
    if (work.isEmpty())
        work = temporary.path();
    QDir().mkpath(work);
    options.workFolder = QFileInfo(work).absoluteFilePath();
    options.logFile = QDir(options.workFolder).filePath(QStringLiteral("monkey.log"));
    if (options.library.isEmpty())
        options.library = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../ui/Library"));
    options.library = QFileInfo(options.library).absoluteFilePath();
    if (options.document.isEmpty())
        options.document = QDir(options.library).filePath(QStringLiteral("Vi du/Parabol va tiep tuyen.dths"));

    // The window's settings, recent list and backups live in the work folder;
    // its program folder holds a copy of the sample library, and the run works
    // on a copy of the document: the monkey saves whatever it opens (Ctrl+S),
    // and must never write over the real samples.
    const QDir folder(options.workFolder);
    folder.mkpath(QStringLiteral("data"));
    folder.mkpath(QStringLiteral("program/Library"));
    const QDir library(options.library);
    QDirIterator files(options.library, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString from = files.next();
        const QString to = folder.filePath(QStringLiteral("program/Library/") + library.relativeFilePath(from));
        QDir().mkpath(QFileInfo(to).absolutePath());
        QFile::copy(from, to);
    }
    const QString documentCopy = folder.filePath(QFileInfo(options.document).fileName());
    QFile::remove(documentCopy);
    if (QFile::copy(options.document, documentCopy))
        options.document = documentCopy;

    std::printf("kurvex-fuzz-window: seed %llu, %g s, %s\n", static_cast<unsigned long long>(options.seed),
                options.seconds, options.document.toLocal8Bit().constData());
    std::fflush(stdout);

    int status = 0;
    {
        F_Dothi window(MainWindowPaths{folder.filePath(QStringLiteral("data")),
                                       folder.filePath(QStringLiteral("program"))});
        window.resize(1100, 760);
        window.show();
        window.StartUp(options.document);

        WindowMonkey monkey(window, options);
        HangWatch watch(options.logFile);
        QTimer beat;
        QObject::connect(&beat, &QTimer::timeout, [&watch] { watch.Beat(); });
        beat.start(50);
        monkey.Start();
        app.exec();
        beat.stop();

        const QString problem = monkey.CheckSaveAndReopen();
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "kurvex-fuzz-window: FAILED: %s; last actions:\n%s\n",
                         problem.toLocal8Bit().constData(),
                         LogTail(options.logFile, 25).toLocal8Bit().constData());
            status = 1;
        } else {
            std::printf("kurvex-fuzz-window: %ld actions, the document saved and opened again alike\n",
                        monkey.Actions());
            std::fflush(stdout);
        }
        // The run's changes are not to be asked about at the end.
        MarkSaved(window.Doc());
    }
    return status;
}
