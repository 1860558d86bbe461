// Replays files or folders of files through the document reader check, for
// compilers without libFuzzer: kurvex-fuzz-document FILE_OR_FOLDER...

#include "fuzz/FuzzReadDocument.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    int files = 0;
    int documents = 0;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        QStringList paths;
        if (QFileInfo(arg).isDir()) {
            QDirIterator it(arg, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                paths << it.next();
        } else {
            paths << arg;
        }
        for (const QString& path : paths) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            ++files;
            documents += kurvex::fuzz::CheckReadDocument(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                                         static_cast<std::size_t>(bytes.size()));
        }
    }
    std::printf("%d files replayed, %d read as documents\n", files, documents);
    return 0;
}
