/*
 * Exercises ParseCommandLine and LoadUpdateSettings: the defaults an empty command line leaves,
 * every option read into UpdateOptions, the inputs refused as usage errors, and a settings file
 * whose [Update] section sets the addresses. Parsing returns a ParseResult whose kind tells Run
 * from UsageError, with a message and any refused address, while the parsed values land in the
 * options passed by reference.
 */
#include "updater/check/UpdateOptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/updater/QStringPrint.h"

#include <gtest/gtest.h>

using namespace kurvex::update;

namespace {

// Forwards to ParseCommandLine; the options object is filled in place, so one object can be reused
// across calls.
ParseResult Parse(const QStringList& args, UpdateOptions& options)
{
    return ParseCommandLine(args, options);
}

} // namespace

TEST(UpdateOptions, ProductionDefaults)
{
    UpdateOptions options;
    // An empty list is a valid run, so the values checked below are the ones UpdateOptions starts
    // with.
    EXPECT_EQ(Parse({}, options).kind, ParseResult::Run);
    EXPECT_FALSE(options.silent);
    EXPECT_EQ(options.retryMs, 60000);
    EXPECT_EQ(options.maxRetries, 20);
    EXPECT_EQ(options.netState, NetState::Auto);
    EXPECT_EQ(options.answer, Answer::None);
    EXPECT_TRUE(options.infoUrl.startsWith("https://"));
    EXPECT_EQ(options.allowedHosts, QStringList{"www.kurvex.example"});
}

TEST(UpdateOptions, EveryOption)
{
    UpdateOptions options;
    // The bare word startup comes last, after every flag pair, and --allow-host is given twice.
    const ParseResult r = Parse({"--info-url", "https://127.0.0.1:9/u.txt", "--program-dir", "/opt/k",
                                 "--retry-ms", "10", "--timeout-ms", "700", "--net-state", "offline",
                                 "--ca-file", "/tmp/ca.pem", "--allow-host", "dl.kurvex.test",
                                 "--allow-host", "Mirror.Kurvex.Test", "--report", "/tmp/r.jsonl",
                                 "--answer", "yes", "startup"},
                                options);
    ASSERT_EQ(r.kind, ParseResult::Run) << r.message.toStdString();
    EXPECT_EQ(options.infoUrl, "https://127.0.0.1:9/u.txt");
    EXPECT_EQ(options.programDir, "/opt/k");
    EXPECT_EQ(options.retryMs, 10);
    EXPECT_EQ(options.timeoutMs, 700);
    EXPECT_EQ(options.netState, NetState::Offline);
    EXPECT_EQ(options.caFile, "/tmp/ca.pem");
    // Hosts given on the command line replace the configured ones.
    EXPECT_EQ(options.allowedHosts, (QStringList{"dl.kurvex.test", "mirror.kurvex.test"}));
    EXPECT_EQ(options.reportFile, "/tmp/r.jsonl");
    EXPECT_EQ(options.answer, Answer::Yes);
    EXPECT_TRUE(options.silent);
}

TEST(UpdateOptions, OnlyStartupSelectsSilentMode)
{
    UpdateOptions options;
    EXPECT_EQ(Parse({"--net-state", "online"}, options).kind, ParseResult::Run);
    EXPECT_FALSE(options.silent);
    // The word startup still counts after "--", which ends the flags.
    EXPECT_EQ(Parse({"--", "startup"}, options).kind, ParseResult::Run);
    EXPECT_TRUE(options.silent);
}

TEST(UpdateOptions, UsageErrors)
{
    // Each row breaks one rule: an http or file address, a retry of zero or below, a timeout that
    // is not a plain number or is 600001, an unknown enum word, a host list with no host, a flag
    // without its value, an unknown flag, a word other than startup, a second word, and a flag
    // with no value after startup.
    const QStringList cases[] = {
        {"--info-url", "http://www.kurvex.example/updateinfo.txt"},
        {"--info-url", "file:///tmp/u.txt"},
        {"--retry-ms", "0"},
        {"--retry-ms", "-5"},
        {"--timeout-ms", "10s"},
        {"--timeout-ms", "600001"},
        {"--net-state", "maybe"},
        {"--answer", "perhaps"},
        {"--allow-host", ","},
        {"--report"},
        {"--unknown", "x"},
        {"now"},
        {"startup", "again"},
        {"startup", "--net-state"},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        UpdateOptions options;
        const ParseResult r = Parse(args, options);
        EXPECT_EQ(r.kind, ParseResult::UsageError);
        EXPECT_FALSE(r.message.isEmpty());
    }
    UpdateOptions options;
    // The http address is refused and recorded in refusedUrl, yet parsing carries on.
    const ParseResult r = Parse({"--info-url", "http://a/u.txt", "--report", "/tmp/r"}, options);
    EXPECT_EQ(r.refusedUrl, "http://a/u.txt");
    // The report option after the refused address is still read.
    EXPECT_EQ(options.reportFile, "/tmp/r");
}

TEST(UpdateOptions, SettingsFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    UpdateOptions options;
    LoadUpdateSettings(dir.path(), options);  // no file: defaults
    EXPECT_EQ(options.infoUrl, QString::fromLatin1(DefaultInfoUrl));

    QFile file(QDir(dir.path()).filePath("UpdateKurvex.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only the [Update] section counts, so the InfoUrl under [Other] is ignored; spaces around "="
    // are trimmed, AllowedHosts is split on commas, trimmed and lowercased, and an unknown empty
    // key does no harm.
    file.write("; the maker's addresses\n[Other]\nInfoUrl=https://wrong/\n[Update]\n"
               "InfoUrl = https://updates.kurvex.test/updateinfo.txt\n"
               "ProductPage=https://kurvex.test/\nHistoryPage=https://kurvex.test/h.html\n"
               "AllowedHosts=kurvex.test, DL.kurvex.test\nEmpty=\n");
    file.close();
    LoadUpdateSettings(dir.path(), options);
    EXPECT_EQ(options.infoUrl, "https://updates.kurvex.test/updateinfo.txt");
    EXPECT_EQ(options.productPage, "https://kurvex.test/");
    EXPECT_EQ(options.historyPage, "https://kurvex.test/h.html");
    EXPECT_EQ(options.allowedHosts, (QStringList{"kurvex.test", "dl.kurvex.test"}));
}
