/*
 * Tests loading and saving the settings file and the helpers that pick the program's folders.
 * LoadSetting handles several cases, reported through SettingsLoadReport: a missing file resets to
 * default values, missing keys take their own missing-key defaults, and bad values are repaired
 * one key at a time and named in repairedKeys. In none of these cases is the file rewritten.
 * GetValue and WriteValue read and edit single keys, keeping the lines they do not own, and a
 * failed write leaves the old file intact. The SettingsFile fixture gives each test its own
 * temporary folder.
 */
#include "document/settings/AppPaths.h"
#include "document/settings/IniFile.h"
#include "document/settings/Settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <limits>
#include <string>

#include <unistd.h>

using namespace kurvex;

namespace {

// Exactly the text SaveSetting writes for reset defaults with usageReported false. The tests edit
// single lines of it to build their inputs.
const char* const DefaultFile =
    "[Thiet lap chung]\n"
    "Trang khoi dau=1\n"
    "Tu dong cap nhat=1\n"
    "Hien nut dinh huong=1\n"
    "Sao luu du phong=1\n"
    "\n"
    "[Che do ve]\n"
    "Chat luong ve=2\n"
    "\n"
    "[Khao sat]\n"
    "Khao sat vo cuc=0\n"
    "Vo cuc am=-255\n"
    "Vo cuc duong=255\n"
    "Ve bien gioi han=1\n"
    "Mau ve 1=255\n"
    "Mau ve 2=16711680\n"
    "Mau ve 3=65535\n"
    "Net ve=1\n"
    "\n"
    "[Tinh toan]\n"
    "Buoc nhay tinh toan chinh xac=2\n"
    "Khoi phuc so lieu khao sat=1\n"
    "Lam tron=6\n"
    "Muc khoi phuc so lieu=2\n"
    "\n"
    "[Khac]\n"
    "Mo thu vien=1\n"
    "Thong ke luot su dung=0\n";

class SettingsFile : public ::testing::Test {
protected:
    // The file sits in the fixture's own temporary folder, so no two tests share it.
    QString Path() const { return m_dir.filePath(QStringLiteral("Settings.ini")); }

    void Write(const QByteArray& text) const
    {
        // WriteOnly truncates any earlier content, and the file is closed when it goes out of
        // scope. ASSERT_TRUE here only leaves this helper, not the calling test.
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QByteArray Read() const
    {
        QFile file(Path());
        // A file that cannot be opened reads as an empty array, the same as an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The default file with one line replaced (or removed when `line` is empty).
    QByteArray DefaultsWith(const char* key, const QByteArray& line) const
    {
        QByteArray text;
        // Keys match exactly, including case, and only when followed directly by '='. Because
        // DefaultFile ends in a newline, the split gives a final empty piece, so the result ends
        // with one more blank line than DefaultFile. Tests therefore compare reads with this text,
        // not with DefaultFile.
        for (const QByteArray& l : QByteArray(DefaultFile).split('\n')) {
            if (l.startsWith(QByteArray(key) + '=')) {
                if (!line.isEmpty())
                    text += line + '\n';
            } else {
                text += l + '\n';
            }
        }
        return text;
    }

    // QTemporaryDir deletes the folder and everything in it when the fixture is destroyed.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SettingsFile, MissingFileGivesResetDefaultsAndWritesThem)
{
    Settings settings;
    // Non-default values are set first so the reset can be seen: drawQuality returns to 2.
    settings.drawQuality = 3;
    settings.usageReported = true;
    const SettingsLoadReport report = LoadSetting(settings, Path());
    EXPECT_TRUE(report.fileMissing);
    EXPECT_TRUE(report.NeedsMessage());
    EXPECT_EQ(settings.markLineWidth, 1);
    EXPECT_EQ(settings.markColour3, 65535);
    EXPECT_EQ(settings.drawQuality, 2);
    // Cleared before saving, so the output can match DefaultFile, which holds "Thong ke luot su
    // dung=0".
    EXPECT_TRUE(settings.usageReported);  // reset leaves it alone
    settings.usageReported = false;
    SaveSetting(settings, Path());
    EXPECT_EQ(QString::fromUtf8(Read()), QString::fromUtf8(DefaultFile));
}

TEST_F(SettingsFile, FolderInPlaceOfTheFileCountsAsMissing)
{
    // A folder with the file's name is treated like a missing file. The values reset (rounding 2
    // goes back to 6) and the folder is left in place.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Settings.ini")));
    Settings settings;
    settings.roundingDigits = 2;
    EXPECT_TRUE(LoadSetting(settings, Path()).fileMissing);
    EXPECT_EQ(settings.roundingDigits, 6);
    EXPECT_TRUE(QFileInfo(Path()).isDir());
}

TEST_F(SettingsFile, EveryFieldSurvivesARoundTrip)
{
    Settings saved;
    saved.showStartPage = false;
    saved.autoUpdate = false;
    saved.showNavigationButtons = false;
    saved.backupCopy = false;
    saved.drawQuality = 3;
    saved.studyInfinityMode = true;
    // The values include a non-round double, a 1e12 bound and the extreme colour values 0 and
    // 16777215, to check that nothing is rounded or clamped on the way through the file.
    saved.negativeInfinity = -31.41592653589793;
    saved.positiveInfinity = 1e12;
    saved.drawRegionBoundary = false;
    saved.markColour1 = 123456;
    saved.markColour2 = 0;
    saved.markColour3 = 16777215;
    saved.markLineWidth = 7;
    saved.precisionStep = 1;
    saved.restoreExactValues = false;
    saved.roundingDigits = 0;
    saved.restoreLevel = 3;
    saved.openLibrary = false;
    saved.usageReported = true;
    ASSERT_TRUE(SaveSetting(saved, Path()));

    Settings loaded;
    const SettingsLoadReport report = LoadSetting(loaded, Path());
    EXPECT_FALSE(report.NeedsMessage());
    EXPECT_TRUE(report.repairedKeys.isEmpty());
    EXPECT_EQ(loaded.showStartPage, false);
    EXPECT_EQ(loaded.autoUpdate, false);
    EXPECT_EQ(loaded.showNavigationButtons, false);
    EXPECT_EQ(loaded.backupCopy, false);
    EXPECT_EQ(loaded.drawQuality, 3);
    EXPECT_EQ(loaded.studyInfinityMode, true);
    EXPECT_EQ(loaded.negativeInfinity, -31.41592653589793);
    EXPECT_EQ(loaded.positiveInfinity, 1e12);
    EXPECT_EQ(loaded.drawRegionBoundary, false);
    EXPECT_EQ(loaded.markColour1, 123456);
    EXPECT_EQ(loaded.markColour2, 0);
    EXPECT_EQ(loaded.markColour3, 16777215);
    EXPECT_EQ(loaded.markLineWidth, 7);
    EXPECT_EQ(loaded.precisionStep, 1);
    EXPECT_EQ(loaded.restoreExactValues, false);
    EXPECT_EQ(loaded.roundingDigits, 0);
    EXPECT_EQ(loaded.restoreLevel, 3);
    EXPECT_EQ(loaded.openLibrary, false);
    EXPECT_EQ(loaded.usageReported, true);
    // sampleStep and restoreTolerance are derived from draw quality and restore level, both 3
    // here. This gives the same 2.0 and 50 that DerivedValuesFollowQualityAndRestoreLevel expects
    // for level 3.
    EXPECT_EQ(loaded.sampleStep, 2.0);
    EXPECT_EQ(loaded.restoreTolerance, 50);
}

TEST_F(SettingsFile, MissingKeysTakeTheirMissingKeyDefaultAndTheFileStays)
{
    // Without "Mau ve 3" and "Net ve": black and 2, not the reset values.
    const QByteArray text = DefaultsWith("Net ve", {}).replace("Mau ve 3=65535\n", "");
    Write(text);
    Settings settings;
    const SettingsLoadReport report = LoadSetting(settings, Path());
    EXPECT_FALSE(report.NeedsMessage());
    EXPECT_TRUE(report.repairedKeys.isEmpty());
    // Colour 3 becomes 0 and the width 2, not 65535 and 1, while the keys still present (colour 2
    // here) are read as written.
    EXPECT_EQ(settings.markColour3, 0);
    EXPECT_EQ(settings.markLineWidth, 2);
    EXPECT_EQ(settings.markColour2, 16711680);
    // Missing keys are neither reported nor added back to the file.
    EXPECT_EQ(Read(), text);

    // An empty file: every key takes its missing-key default.
    Write("");
    Settings empty;
    EXPECT_FALSE(LoadSetting(empty, Path()).NeedsMessage());
    EXPECT_EQ(empty.studyInfinityMode, false);
    EXPECT_EQ(empty.markLineWidth, 2);
    // An empty file stays empty: missing keys never cause a write.
    EXPECT_EQ(Read(), QByteArray());
}

TEST_F(SettingsFile, BadOrOutOfRangeValueFallsBackAloneWithoutRewriting)
{
    struct Case {
        const char* key;
        const char* line;
        // A pointer to the member that the bad line should set, so one loop can check fields of
        // different names.
        int Settings::*field;
        int expected;
    };
    // Numbers out of range are clamped to the nearest bound: quality 9 and 1e300 become 3, 0
    // becomes 1, rounding 7 becomes 6. Text that is not a number, or is empty, takes the default,
    // as "abc" giving 2 shows. Colours are not clamped: -5 gives 255 rather than 0, and "red" for
    // colour 3 gives 0, its missing-key default.
    const Case cases[] = {
        {"Chat luong ve", "Chat luong ve=abc", &Settings::drawQuality, 2},
        {"Chat luong ve", "Chat luong ve=9", &Settings::drawQuality, 3},
        {"Chat luong ve", "Chat luong ve=0", &Settings::drawQuality, 1},
        {"Chat luong ve", "Chat luong ve=1e300", &Settings::drawQuality, 3},
        {"Muc khoi phuc so lieu", "Muc khoi phuc so lieu=0", &Settings::restoreLevel, 1},
        {"Muc khoi phuc so lieu", "Muc khoi phuc so lieu=14", &Settings::restoreLevel, 3},
        {"Buoc nhay tinh toan chinh xac", "Buoc nhay tinh toan chinh xac=-4", &Settings::precisionStep, 1},
        {"Lam tron", "Lam tron=7", &Settings::roundingDigits, 6},
        {"Lam tron", "Lam tron=", &Settings::roundingDigits, 6},
        {"Net ve", "Net ve=0", &Settings::markLineWidth, 1},
        {"Net ve", "Net ve=500", &Settings::markLineWidth, MaxMarkLineWidth},
        {"Mau ve 1", "Mau ve 1=-5", &Settings::markColour1, 255},
        {"Mau ve 2", "Mau ve 2=99999999", &Settings::markColour2, 16711680},
        {"Mau ve 3", "Mau ve 3=red", &Settings::markColour3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QByteArray text = DefaultsWith(c.key, c.line).replace("Trang khoi dau=1", "Trang khoi dau=0");
        Write(text);
        Settings settings;
        const SettingsLoadReport report = LoadSetting(settings, Path());
        EXPECT_FALSE(report.NeedsMessage());
        // Only the bad key is listed. A repair alone does not need a message.
        EXPECT_EQ(report.repairedKeys, QStringList{QString::fromLatin1(c.key)});
        EXPECT_EQ(settings.*c.field, c.expected);
        // The other keys are read as written.
        EXPECT_FALSE(settings.showStartPage);
        // Skipped for the case that repairs colour 3 itself.
        if (std::string(c.key) != "Mau ve 3") {
            EXPECT_EQ(settings.markColour3, 65535);
        }
        EXPECT_EQ(Read(), text);
    }
}

TEST_F(SettingsFile, DerivedValuesFollowQualityAndRestoreLevel)
{
    const struct { int level; double sampleStep; int tolerance; } cases[] = {
        {1, 0.125, 10}, {2, 0.5, 30}, {3, 2.0, 50}};
    for (const auto& c : cases) {
        QByteArray text = DefaultsWith("Chat luong ve", "Chat luong ve=" + QByteArray::number(c.level));
        text.replace("Muc khoi phuc so lieu=2", "Muc khoi phuc so lieu=" + QByteArray::number(c.level));
        Write(text);
        Settings settings;
        LoadSetting(settings, Path());
        EXPECT_EQ(settings.sampleStep, c.sampleStep);
        EXPECT_EQ(settings.restoreTolerance, c.tolerance);
    }
}

TEST_F(SettingsFile, InfinityBoundsMustBeFiniteAndInOrder)
{
    struct Case {
        const char* negative;
        const char* positive;
        double expectedNegative;
        double expectedPositive;
        int repaired;
    };
    // -1e400 overflows to an infinite value and is rejected like "-nan" and "inf". Bounds that are
    // out of order or equal (300 against 255, or 5 against 5) reset both sides and count as two
    // repairs. ±1e20 is clamped to ±MaxInfinityBound, and exponent forms such as 1.5e2 (150) are
    // accepted.
    const Case cases[] = {
        {"-1e400", "255", -255, 255, 1},   // not finite: not a number
        {"-nan", "10", -255, 10, 1},
        {"-10", "inf", -10, 255, 1},
        {"300", "255", -255, 255, 2},      // out of order: both back to defaults
        {"5", "5", -255, 255, 2},
        {"-1e20", "1e20", -MaxInfinityBound, MaxInfinityBound, 2},
        {"-0.5", "1.5e2", -0.5, 150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.negative) + " " + c.positive);
        QByteArray text = DefaultsWith("Vo cuc am", QByteArray("Vo cuc am=") + c.negative);
        text = text.replace("Vo cuc duong=255", QByteArray("Vo cuc duong=") + c.positive);
        Write(text);
        Settings settings;
        const SettingsLoadReport report = LoadSetting(settings, Path());
        EXPECT_EQ(settings.negativeInfinity, c.expectedNegative);
        EXPECT_EQ(settings.positiveInfinity, c.expectedPositive);
        // The count shows whether one side or both were repaired.
        EXPECT_EQ(report.repairedKeys.size(), c.repaired);
    }
}

TEST_F(SettingsFile, ReadsBooleansCaseBlanksAndCrLfAsUsersWriteThem)
{
    // Section and key names match regardless of case. Blanks around keys and values are dropped,
    // CRLF endings are read, and lines starting with ';' are skipped. Nonzero values -1 and 2 read
    // as true without being counted as repairs.
    Write("[THIET LAP CHUNG]\r\n  trang KHOI dau =  0  \r\nTu dong cap nhat=-1\r\n"
          "Hien nut dinh huong=2\r\n; a comment\r\n[Khac]\r\nMo thu vien = 0\r\n");
    Settings settings;
    EXPECT_TRUE(LoadSetting(settings, Path()).repairedKeys.isEmpty());
    EXPECT_FALSE(settings.showStartPage);
    EXPECT_TRUE(settings.autoUpdate);
    EXPECT_TRUE(settings.showNavigationButtons);
    EXPECT_FALSE(settings.openLibrary);
    EXPECT_TRUE(settings.backupCopy);  // missing: default 1
}

TEST_F(SettingsFile, GetValueAndWriteValue)
{
    // With no file, the given default is returned.
    EXPECT_EQ(GetValue(Path(), "Khac", "Mo thu vien", "d"), QStringLiteral("d"));  // no file
    Write("; kept comment\n[Khac]\nMo thu vien=  1 \nLong=" + QByteArray(300, 'x') + "\n");
    EXPECT_EQ(GetValue(Path(), "Khac", "Mo thu vien", "d"), QStringLiteral("1"));
    EXPECT_EQ(GetValue(Path(), "khac", "MO THU VIEN", "d"), QStringLiteral("1"));
    EXPECT_EQ(GetValue(Path(), "Khac", "Thong ke luot su dung", "d"), QStringLiteral("d"));
    // A 300-character value is returned cut to 255 characters.
    EXPECT_EQ(GetValue(Path(), "Khac", "Long", "d").size(), 255);

    EXPECT_TRUE(WriteValue(Path(), "Khac", "Mo thu vien", "0"));
    EXPECT_TRUE(WriteValue(Path(), "Khac", "Thong ke luot su dung", "1"));
    EXPECT_TRUE(WriteValue(Path(), "Che do ve", "Chat luong ve", "3"));
    // An existing key is rewritten in place without its blanks, and a new key goes at the end of
    // its section. A new section is added at the end after a blank line, and the comment line is
    // kept.
    EXPECT_EQ(Read(), "; kept comment\n[Khac]\nMo thu vien=0\nLong=" + QByteArray(300, 'x') +
                          "\nThong ke luot su dung=1\n\n[Che do ve]\nChat luong ve=3\n");
    // SaveSetting keeps lines it does not own.
    ASSERT_TRUE(SaveSetting(Settings{}, Path()));
    // The value Settings{} holds for this key replaces the 0 written above, and the comment and
    // the unknown "Long" key keep their place.
    EXPECT_TRUE(Read().startsWith("; kept comment\n[Khac]\nMo thu vien=1\nLong=xxx"));
}

TEST_F(SettingsFile, FailedWriteLeavesTheOldFileWhole)
{
    // Root ignores permission bits, so the read-only folder would not make the write fail.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    Write(DefaultFile);
    // Only the folder is made read-only; the file's own permissions are not changed.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    Settings changed;
    changed.drawQuality = 3;
    EXPECT_FALSE(SaveSetting(changed, Path()));
    EXPECT_FALSE(WriteValue(Path(), "Che do ve", "Chat luong ve", "1"));
    // Write permission is given back so the file can be read and the temporary folder removed.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(Read(), QByteArray(DefaultFile));
    // One file, counting hidden ones, so a failed write leaves no temporary file behind.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(SettingsRecord, ResetAndClamp)
{
    Settings s;
    s.drawQuality = 9;
    s.restoreLevel = 14;
    s.roundingDigits = -2;
    s.markLineWidth = 0;
    s.markColour1 = -1;
    s.negativeInfinity = std::numeric_limits<double>::infinity();
    s.positiveInfinity = -300;
    s.usageReported = true;
    // Integers out of range go to their nearest bound, while the colour -1 becomes 255. The
    // infinite negative bound and the positive bound below it end at -255 and 255, and the derived
    // values are recomputed from the clamped levels.
    ClampSettings(s);
    EXPECT_EQ(s.drawQuality, 3);
    EXPECT_EQ(s.restoreLevel, 3);
    EXPECT_EQ(s.restoreTolerance, 50);
    EXPECT_EQ(s.sampleStep, 2.0);
    EXPECT_EQ(s.roundingDigits, 0);
    EXPECT_EQ(s.markLineWidth, 1);
    EXPECT_EQ(s.markColour1, 255);
    EXPECT_EQ(s.negativeInfinity, -255);
    EXPECT_EQ(s.positiveInfinity, 255);

    // All fields return to their reset values except usageReported, which stays true.
    ResetToDefaults(s);
    EXPECT_EQ(s.markLineWidth, 1);
    EXPECT_EQ(s.markColour3, 65535);
    EXPECT_EQ(s.sampleStep, 0.5);
    EXPECT_TRUE(s.usageReported);
}

TEST(AppPaths, ProgramFolderWhenWritableElseConfigFolder)
{
    QTemporaryDir program;
    QTemporaryDir config;
    // A writable program folder is chosen. The check that it is writable must remove whatever it
    // creates.
    EXPECT_EQ(ChooseDataFolder(program.path(), config.filePath("Kurvex")), program.path());
    // The probe leaves nothing behind.
    EXPECT_TRUE(QDir(program.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    const QString missing = program.filePath("no/such/folder");
    // The configuration folder is used when the program folder does not exist, and it is created
    // if it is missing.
    EXPECT_EQ(ChooseDataFolder(missing, config.filePath("Kurvex")), config.filePath("Kurvex"));
    EXPECT_TRUE(QFileInfo(config.filePath("Kurvex")).isDir());

    // Skipped for root, for whom a read-only folder is still writable.
    if (geteuid() != 0) {
        QFile::setPermissions(program.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(ChooseDataFolder(program.path(), config.filePath("Kurvex")), config.filePath("Kurvex"));
        QFile::setPermissions(program.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Only the last path component is checked, since the rest depends on the user's environment.
    EXPECT_TRUE(UserConfigFolder().endsWith(QStringLiteral("/Kurvex")));
}

TEST(AppPaths, ShippedFilesBesideTheProgramElseInTheSharedFolder)
{
    // All three layouts are built inside one temporary tree, so the checks do not depend on the
    // real install.
    QTemporaryDir top;
    const QDir root(top.path());
    // The build tree and a portable copy: the library lies beside the program.
    ASSERT_TRUE(root.mkpath("build/ui/Library"));
    EXPECT_EQ(ChooseResourceFolder(root.filePath("build/ui")), root.filePath("build/ui"));
    // Installed under a prefix: the programs in bin, the rest in share/kurvex.
    ASSERT_TRUE(root.mkpath("usr/bin") && root.mkpath("usr/share/kurvex/Library"));
    EXPECT_EQ(ChooseResourceFolder(root.filePath("usr/bin")), root.filePath("usr/share/kurvex"));
    // Neither: the program's folder, where the library is simply found empty.
    ASSERT_TRUE(root.mkpath("lone"));
    EXPECT_EQ(ChooseResourceFolder(root.filePath("lone")), root.filePath("lone"));
}
