// Saving around the file system: protected files, modes and owners, chains
// of links and long names. The tests may run as root, where the system lets
// every file be written and every owner be given: the protection is then
// decided by the file's own mode bits, which is what is checked here.

#include "tests/document/DocumentSamples.h"

#include "document/file/DocumentFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace kurvex;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct stat StatOf(const QString& path, bool followLinks = true)
{
    struct stat info {};
    const QByteArray native = QFile::encodeName(path);
    EXPECT_EQ(followLinks ? ::stat(native.constData(), &info) : ::lstat(native.constData(), &info), 0)
        << path.toStdString();
    return info;
}

/// Every name in the folder, hidden ones too (a temporary file left behind shows).
QStringList Names(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void Link(const QString& target, const QString& link)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
}

} // namespace

TEST(SaveFileSystem, WriteProtectedDocumentIsRefusedAndKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bai.dths");
    WriteAll(path, "old contents");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    Document doc = test::FullDocument();
    doc.fileName = QStringLiteral("/elsewhere/other.dths");
    doc.current().showKind[0] = !doc.current().showKind[0];
    MarkChanged(doc);
    EXPECT_FALSE(SaveDocument(doc, path));
    EXPECT_EQ(doc.fileName, QStringLiteral("/elsewhere/other.dths"));
    EXPECT_FALSE(doc.saved());
    EXPECT_EQ(ReadAll(path), QByteArray("old contents"));
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0444u);
    EXPECT_EQ(Names(dir.path()), QStringList{"bai.dths"});
    // Once the user allows writing again, the save goes through.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    EXPECT_TRUE(SaveDocument(doc, path));
    EXPECT_EQ(ReadAll(path), DocumentBytes(doc));
}

TEST(SaveFileSystem, NewFileKeepsModeOwnerAndGroup)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bai.dths");
    const QByteArray native = QFile::encodeName(path);
    for (mode_t mode : {0600u, 0640u, 0664u, 0604u, 0200u}) {
        SCOPED_TRACE(mode);
        WriteAll(path, "old");
        ASSERT_EQ(::chmod(native.constData(), mode), 0);
        ASSERT_TRUE(WriteFileAtomically(path, "new"));
        EXPECT_EQ(StatOf(path).st_mode & 07777, mode);
        ASSERT_EQ(::chmod(native.constData(), 0600), 0);
        EXPECT_EQ(ReadAll(path), QByteArray("new"));
    }
    // A new file gets the usual mode.
    const QString fresh = dir.filePath("moi.dths");
    ASSERT_TRUE(WriteFileAtomically(fresh, "x"));
    EXPECT_EQ(StatOf(fresh).st_mode & 07777, 0644u);

    // Owner and group: only root may give a file to someone else; other
    // users can check only that their own ownership stays.
    uid_t owner = ::geteuid();
    gid_t group = ::getegid();
    if (::geteuid() == 0) {
        owner = 4321;
        group = 4322;
        ASSERT_EQ(::chown(native.constData(), owner, group), 0);
    }
    ASSERT_TRUE(WriteFileAtomically(path, "newer"));
    EXPECT_EQ(StatOf(path).st_uid, owner);
    EXPECT_EQ(StatOf(path).st_gid, group);
    EXPECT_EQ(ReadAll(path), QByteArray("newer"));
}

TEST(SaveFileSystem, ChainOfLinksWritesTheFileAtItsEnd)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("x"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("y"));
    // a.dths -> b.dths -> ../y/c.dths (relative texts, counted from each link's folder).
    const QString c = dir.filePath("y/c.dths");
    WriteAll(c, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(c).constData(), 0640), 0);
    Link("../y/c.dths", dir.filePath("x/b.dths"));
    Link("b.dths", dir.filePath("x/a.dths"));
    ASSERT_TRUE(WriteFileAtomically(dir.filePath("x/a.dths"), "new"));
    EXPECT_EQ(ReadAll(c), QByteArray("new"));
    EXPECT_EQ(StatOf(c).st_mode & 07777, 0640u);
    EXPECT_TRUE(S_ISLNK(StatOf(dir.filePath("x/a.dths"), false).st_mode));
    EXPECT_TRUE(S_ISLNK(StatOf(dir.filePath("x/b.dths"), false).st_mode));
    EXPECT_EQ(QFile::symLinkTarget(dir.filePath("x/b.dths")), c);
    EXPECT_EQ(Names(dir.filePath("x")), (QStringList{"a.dths", "b.dths"}));
    EXPECT_EQ(Names(dir.filePath("y")), QStringList{"c.dths"});

    // An absolute link to a write-protected file is refused like the file.
    ASSERT_EQ(::chmod(QFile::encodeName(c).constData(), 0444), 0);
    Link(c, dir.filePath("abs.dths"));
    EXPECT_FALSE(WriteFileAtomically(dir.filePath("abs.dths"), "newer"));
    EXPECT_EQ(ReadAll(c), QByteArray("new"));

    // A dangling link creates the file it names; a loop of links writes nothing.
    Link("missing.dths", dir.filePath("dangling.dths"));
    ASSERT_TRUE(WriteFileAtomically(dir.filePath("dangling.dths"), "made"));
    EXPECT_EQ(ReadAll(dir.filePath("missing.dths")), QByteArray("made"));
    EXPECT_TRUE(S_ISLNK(StatOf(dir.filePath("dangling.dths"), false).st_mode));
    Link("loop2.dths", dir.filePath("loop1.dths"));
    Link("loop1.dths", dir.filePath("loop2.dths"));
    const QStringList before = Names(dir.path());
    EXPECT_FALSE(WriteFileAtomically(dir.filePath("loop1.dths"), "never"));
    EXPECT_EQ(Names(dir.path()), before);
}

TEST(SaveFileSystem, LongestLegalNamesCanBeSaved)
{
    QTemporaryDir dir;
    // 255 bytes of ASCII, and 80 Vietnamese letters of 3 bytes each with the
    // extension (245 bytes).
    const QString ascii = QString(250, u'a') + QStringLiteral(".dths");
    const QString vietnamese = QString(80, QChar(0x1EEF)) + QStringLiteral(".dths");
    ASSERT_EQ(QFile::encodeName(ascii).size(), 255);
    ASSERT_EQ(QFile::encodeName(vietnamese).size(), 245);
    for (const QString& name : {ascii, vietnamese}) {
        Document doc = test::FullDocument();
        const QString path = dir.filePath(name);
        ASSERT_TRUE(SaveDocument(doc, path)) << name.size();
        EXPECT_EQ(ReadAll(path), DocumentBytes(doc));
        EXPECT_TRUE(doc.saved());
        // And saved again over itself.
        ASSERT_TRUE(SaveDocument(doc, path));
    }
    EXPECT_EQ(Names(dir.path()).size(), 2);
}
