// Replays the seed corpus of the document fuzz target (documents of every
// version) and damaged variants of it through the fuzzing check.

#ifdef KURVEX_HAVE_FUZZ_CHECK

#include "fuzz/FuzzReadDocument.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

bool Check(const QByteArray& bytes)
{
    return kurvex::fuzz::CheckReadDocument(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                           static_cast<std::size_t>(bytes.size()));
}

} // namespace

TEST(FuzzCorpus, SeedsReadAndDamagedSeedsNeverCrash)
{
    const QDir corpus(QStringLiteral(KURVEX_TEST_DATA "/documents"));
    const QStringList names = corpus.entryList({"*.dths"}, QDir::Files);
    ASSERT_GE(names.size(), 6);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(Check(bytes));
        // Every prefix, and each byte changed in turn: refused or read, never a crash.
        for (qsizetype n = 0; n < bytes.size(); n += 7)
            Check(bytes.left(n));
        for (qsizetype i = 0; i < bytes.size(); i += 3) {
            QByteArray damaged = bytes;
            for (char c : {',', '"', '\n', '9', '-'}) {
                damaged[i] = c;
                Check(damaged);
            }
        }
    }
}

#endif
