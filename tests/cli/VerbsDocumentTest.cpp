/*
 * Checks the info and convert verbs against stored .dths fixtures. Info runs "info" on a path,
 * expects exit 0 and parses standard output as a JSON object, which the first test probes field by
 * field. The convert test rewrites each fixture as version 3.6 and checks the new header. It then
 * compares info of the source and of the result after dropping the fields that may differ. The
 * last test makes an unreadable file by editing only the version in a fixture's header, and checks
 * the messages and exit codes of the refusals.
 */
#include "tests/cli/CliRun.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using kurvex::test::RunCli;

namespace {

std::string Fixture(const char* name)
{
    return std::string(KURVEX_TEST_DATA "/documents/") + name;
}

QJsonObject Info(const std::string& path)
{
    const auto r = RunCli({"info", path});
    EXPECT_EQ(r.status, 0) << r.err;
    // If the output is not JSON, fromJson gives a null document and object() an empty object, so
    // the field checks fail rather than crash.
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
}

} // namespace

TEST(CliDocument, InfoPrintsTheRecordsAsJson)
{
    const QJsonObject o = Info(Fixture("v36.dths"));
    EXPECT_EQ(o["spaceCount"].toInt(), 2);
    EXPECT_EQ(o["currentSpace"].toInt(), 2);
    EXPECT_TRUE(o["saved"].toBool());
    EXPECT_EQ(o["info"]["author"].toString(), QStringLiteral("Tác giả \"A\""));
    const QJsonObject space = o["spaces"][1].toObject();
    EXPECT_EQ(space["name"].toString(), QStringLiteral("Khong gian 2"));
    EXPECT_EQ(space["showKind"].toArray().size(), 4);
    EXPECT_EQ(space["numberFont"]["name"].toString(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(o["functions"].toArray().size(), 2);
    EXPECT_EQ(o["functions"][1]["formula"].toString(), QStringLiteral("1_2_3_4_"));
    EXPECT_EQ(o["points"][0]["name"].toString(), QStringLiteral("Điểm A"));
    EXPECT_EQ(o["points"][0]["x"].toDouble(), 1.5);
    EXPECT_EQ(o["labels"][0]["text"].toString(), QStringLiteral("Hello\r\nworld"));
    EXPECT_EQ(o["labels"][0]["font"]["size"].toDouble(), 12.75);
    EXPECT_EQ(o["regions"][0]["functionKind"].toString(), QStringLiteral("x=f(y)"));
    EXPECT_EQ(o["parameters"][1]["rangeFrom"].toDouble(), -1);
    // Field names in record order.
    EXPECT_EQ(o["points"][0].toObject().keys().size(), 8);
}

TEST(CliDocument, ConvertWritesVersion36)
{
    QTemporaryDir dir;
    const std::string out = dir.filePath("out.dths").toStdString();
    // All five fixtures share one output path, so convert must also succeed when the target
    // already exists.
    for (const char* name : {"oldest.dths", "v33.dths", "v34.dths", "v35.dths", "v36.dths"}) {
        SCOPED_TRACE(name);
        const auto r = RunCli({"convert", Fixture(name), out});
        ASSERT_EQ(r.status, 0) << r.err;
        QFile file(QString::fromStdString(out));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith("\"Kurvex 2011's Document - 3.6\""));
        QJsonObject before = Info(Fixture(name));
        QJsonObject after = Info(out);
        // The info block is removed from both sides, so only the remaining records must match
        // exactly.
        before.remove("info");
        after.remove("info");
        // 3.6 does not store the oldest formats' spare byte.
        auto dropSpare = [](QJsonObject& o) {
            QJsonArray functions = o["functions"].toArray();
            // Iterating a non-const QJsonArray yields QJsonValueRef, so assigning the edited
            // record to f writes it back into functions, which is then stored into o again.
            for (auto f : functions) {
                QJsonObject record = f.toObject();
                record.remove("legacySpare");
                f = record;
            }
            o["functions"] = functions;
        };
        dropSpare(before);
        dropSpare(after);
        EXPECT_EQ(before, after);
    }
}

TEST(CliDocument, UnreadableDocumentsAreRefused)
{
    QTemporaryDir dir;
    const QString newer = dir.filePath("newer.dths");
    {
        QFile in(QString::fromStdString(Fixture("v36.dths")));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QFile out(newer);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(in.readAll().replace("Document - 3.6", "Document - 3.7"));
    }
    auto r = RunCli({"info", newer.toStdString()});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("Lỗi 29"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("3.7"), std::string::npos);
    // The refusal must be a single line on standard error.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);

    r = RunCli({"info", dir.filePath("missing.dths").toStdString()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Lỗi 1:"), std::string::npos) << r.err;

    const std::string target = dir.filePath("no/such/folder/out.dths").toStdString();
    r = RunCli({"convert", Fixture("v36.dths"), target});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Lỗi 2:"), std::string::npos) << r.err;
    // A failed convert must leave no file, not even a partial one, at the target.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(target)));

    // Convert with no output path is a usage error.
    EXPECT_EQ(RunCli({"convert", Fixture("v36.dths")}).status, 2);
}
