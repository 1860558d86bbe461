// Runs the built UpdateKurvex against a local https server (update_server.py,
// with a certificate made by openssl for this run) and reads what it did
// from its --report file: what the user saw, which links were opened, how
// it ended. Every run also checks that nothing was written to the program
// folder.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "tests/updater/QStringPrint.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Creates the QCoreApplication once, or reuses one already made, so every test shares a single
// instance; argc and argv are static because QCoreApplication needs them to stay valid for as long
// as it lives.
QCoreApplication& App()
{
    static int argc = 1;
    static char name[] = "kurvex_updater_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app =
        QCoreApplication::instance() ? QCoreApplication::instance() : new QCoreApplication(argc, argv);
    return *app;
}

// Collects what one checker run left behind: its exit code (-1 when it did not exit normally), the
// JSON objects read line by line from the report, and its stderr. The helpers below filter events
// by their "event" field and keep report order.
struct RunResult {
    int exitCode = -1;
    QList<QJsonObject> events;
    QString standardError;

    QList<QJsonObject> Events(const QString& name) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject& e : events)
            if (e.value("event").toString() == name)
                found << e;
        return found;
    }
    int Count(const QString& name) const { return int(Events(name).size()); }
    QString WindowText() const
    {
        // Only the first window event is used, and an empty string is returned when none was
        // shown.
        const auto w = Events("window");
        return w.isEmpty() ? QString() : w.first().value("text").toString();
    }
    QString BoxText() const
    {
        const auto b = Events("box");
        return b.isEmpty() ? QString() : b.first().value("text").toString();
    }
    QStringList Opened() const
    {
        // The url of each open event in order, so an empty list means no link was opened.
        QStringList urls;
        for (const QJsonObject& e : Events("open"))
            urls << e.value("url").toString();
        return urls;
    }
};

/// Names, sizes, times and link targets of everything in a folder.
QStringList Snapshot(const QString& folder)
{
    QStringList entries;
    // Hidden and System are included so dotfiles and broken links are listed too.
    const QFileInfoList infos =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : infos)
        entries << QStringLiteral("%1 %2 %3 %4")
                       .arg(info.fileName())
                       .arg(info.isSymLink() ? 0 : info.size())
                       .arg(info.isSymLink() ? QString() : info.lastModified().toString(Qt::ISODateWithMs))
                       .arg(info.symLinkTarget());
    return entries;
}

// Exact texts the checker's boxes must carry; CouldNotCheckStart is the shared start of every
// failure box, followed by a reason.
const QString UpToDateBox =
    "Hay ghe tham https://www.kurvex.example/ de biet them thong tin chi tiet\n\n"
    "Xin loi! Hien tai chua co ban cap nhat nao cho Kurvex moi hon!";
const QString NoVersionBox =
    "Xin loi! Khong tim thay tap tin thuc thi ''Kurvex.exe'' cung thu muc voi trinh cap nhat. "
    "Khong the khoi dong tien trinh Update";
const QString CouldNotCheckStart = "Xin loi! Khong the kiem tra ban cap nhat moi cho Kurvex luc nay: ";

class UpdaterEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        App();
        s_dir = new QTemporaryDir;
        ASSERT_TRUE(s_dir->isValid());
        s_cert = s_dir->filePath("cert.pem");
        const QString key = s_dir->filePath("key.pem");
        // A throw-away certificate for 127.0.0.1, valid for a day.
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                  "-nodes", "-keyout", key, "-out", s_cert, "-days", "1", "-subj",
                                  "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        ASSERT_TRUE(openssl.waitForFinished(60000)) << "openssl is needed (scripts/install-deps.sh)";
        ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();

        s_server = new QProcess;
        s_server->setProcessChannelMode(QProcess::SeparateChannels);
        s_server->start("python3", {QStringLiteral(KURVEX_UPDATER_TEST_DIR) + "/e2e/update_server.py",
                                    s_cert, key});
        ASSERT_TRUE(s_server->waitForStarted(30000)) << "python3 is needed (scripts/install-deps.sh)";
        while (!s_server->canReadLine()) {
            ASSERT_TRUE(s_server->waitForReadyRead(30000)) << s_server->readAllStandardError().toStdString();
        }
        // toInt gives 0 for a line that is not a number, so a bad first line fails the suite here
        // instead of every test later.
        s_port = s_server->readLine().trimmed().toInt();
        ASSERT_GT(s_port, 0);
    }

    // The server is killed and reaped before its QProcess is deleted; the shared folder with
    // certificate and key is removed last.
    static void TearDownTestSuite()
    {
        if (s_server) {
            s_server->kill();
            s_server->waitForFinished(10000);
            delete s_server;
            s_server = nullptr;
        }
        delete s_dir;
        s_dir = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_programDir.isValid());
        ASSERT_TRUE(m_work.isValid());
        // Each test starts with a well-formed version file in a fresh program folder; tests that
        // need a different or missing file change it afterwards.
        WriteVersion("3.6.26\n");
    }

    void WriteVersion(const QByteArray& text)
    {
        QFile file(QDir(m_programDir.path()).filePath("Kurvex.version"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    static QString Url(const QString& path) { return QStringLiteral("https://127.0.0.1:%1%2").arg(s_port).arg(path); }

    /// Runs the checker on the server's `path` with the test options before
    /// `extra`; `silent` adds the word "startup".
    RunResult Check(const QString& path, QStringList extra = {}, bool silent = false)
    {
        QStringList args;
        // Each run gets its own report file numbered by m_runs, so several runs in one test never
        // read each other's events.
        const QString report = m_work.filePath(QStringLiteral("report-%1.jsonl").arg(++m_runs));
        // These flags fix the run: the test certificate as CA, dl.kurvex.test as the allowed host,
        // a 20 s timeout, 10 ms between retries and the network forced online. Because extra comes
        // after them, a single-value flag repeated in extra, such as --net-state offline or
        // --timeout-ms 700, takes effect, as the offline and timeout tests show.
        args << "--report" << report << "--program-dir" << m_programDir.path() << "--info-url" << Url(path)
             << "--ca-file" << s_cert << "--allow-host" << "dl.kurvex.test" << "--timeout-ms" << "20000"
             << "--retry-ms" << "10" << "--net-state" << "online";
        args << extra;
        // The word startup is appended after extra so it ends the list.
        if (silent)
            args << "startup";
        return Run(args, report);
    }

    RunResult Run(const QStringList& args, const QString& report)
    {
        // The snapshot is taken before the run and compared after it, whatever the outcome.
        const QStringList before = Snapshot(m_programDir.path());
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // offscreen lets the checker build its windows without a display, and the proxy variables
        // are dropped so no proxy from the environment stands between the checker and the local
        // server.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        for (const char* proxy : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
            env.remove(proxy);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(UPDATEKURVEX_PATH), args);
        RunResult result;
        // If it has not ended after 120 s the test fails, and the process is killed so it does not
        // outlive the test.
        EXPECT_TRUE(process.waitForFinished(120000)) << "UpdateKurvex did not end";
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
        // A crash or kill gives -1, which the final exit event's code is then compared against.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.standardError = QString::fromLocal8Bit(process.readAllStandardError());
        QFile file(report);
        if (file.open(QIODevice::ReadOnly)) {
            // The report holds one JSON object per line; blank lines, such as the one after the
            // final newline, are skipped, and every other line must parse as an object.
            for (const QByteArray& line : file.readAll().split('\n')) {
                if (line.trimmed().isEmpty())
                    continue;
                QJsonParseError error;
                const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
                EXPECT_TRUE(doc.isObject()) << line.toStdString();
                result.events << doc.object();
            }
        }
        // Nothing is ever written to the program folder.
        EXPECT_EQ(Snapshot(m_programDir.path()), before);
        // The last event is always the exit, with the program's status.
        EXPECT_FALSE(result.events.isEmpty());
        if (!result.events.isEmpty()) {
            EXPECT_EQ(result.events.last().value("event").toString(), "exit");
            EXPECT_EQ(result.events.last().value("code").toInt(), result.exitCode);
        }
        return result;
    }

    static QTemporaryDir* s_dir;
    static QString s_cert;
    static QProcess* s_server;
    static int s_port;

    // m_programDir is the program folder the checker reads; m_work holds reports and other files
    // outside it.
    QTemporaryDir m_programDir;
    QTemporaryDir m_work;
    int m_runs = 0;
};

QTemporaryDir* UpdaterEndToEnd::s_dir = nullptr;
QString UpdaterEndToEnd::s_cert;
QProcess* UpdaterEndToEnd::s_server = nullptr;
int UpdaterEndToEnd::s_port = 0;

// The window text for the /newer answer with version 3.6.26 installed: current and new version,
// date and download link, then each release's notes, newest first, each followed by a blank line.
const QString NewerWindow =
    "Phien ban hien tai: \tKurvex 3.6.26\n"
    "Phien ban moi: \tKurvex 3.8.1\n"
    "Ngay phat hanh: \t12/05/2011\n"
    "Link tai:                \thttps://dl.kurvex.test/Kurvex-3.8.1.exe\n"
    "\n"
    "Thong tin cap nhat:\n"
    "3.8.1\nThem ham so, sua loi in\n\n"
    "3.7.5\nCai tien ve do thi\n\n";

} // namespace

// An interactive check answered yes makes exactly one request to the given address, shows the
// window and opens only the download link, with no box.
TEST_F(UpdaterEndToEnd, NewerVersionShowsTheWindowAndOpensTheLinkOnYes)
{
    const RunResult r = Check("/newer", {"--answer", "yes"});
    EXPECT_EQ(r.exitCode, 0) << r.standardError.toStdString();
    EXPECT_EQ(r.Count("request"), 1);
    EXPECT_EQ(r.Events("request").value(0).value("url").toString(), Url("/newer"));
    EXPECT_EQ(r.WindowText(), NewerWindow);
    EXPECT_EQ(r.Opened(), QStringList{"https://dl.kurvex.test/Kurvex-3.8.1.exe"});
    EXPECT_EQ(r.Count("box"), 0);
}

TEST_F(UpdaterEndToEnd, NoThanksOpensNothing)
{
    const RunResult r = Check("/newer", {"--answer", "no"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.WindowText(), NewerWindow);
    EXPECT_TRUE(r.Opened().isEmpty());
}

// In silent mode a newer version still shows the window, while an up-to-date answer ends with code
// 0 and no window, box or retry.
TEST_F(UpdaterEndToEnd, SilentModeShowsTheWindowOnlyForANewerVersion)
{
    const RunResult newer = Check("/newer", {"--answer", "no"}, true);
    EXPECT_EQ(newer.exitCode, 0);
    EXPECT_EQ(newer.WindowText(), NewerWindow);

    // Up to date: nothing is shown and the program ends at once.
    const RunResult upToDate = Check("/uptodate", {"--answer", "no"}, true);
    EXPECT_EQ(upToDate.exitCode, 0);
    EXPECT_EQ(upToDate.Count("window"), 0);
    EXPECT_EQ(upToDate.Count("box"), 0);
    EXPECT_EQ(upToDate.Count("retry"), 0);
}

TEST_F(UpdaterEndToEnd, UpToDateSaysSoOnlyAfterASuccessfulCheck)
{
    // The second version has four parts and no final newline, yet the same up-to-date box follows,
    // so both forms read as the current version.
    for (const QByteArray& version : {QByteArray("3.6.26\n"), QByteArray("3.6.0.26")}) {
        SCOPED_TRACE(version.toStdString());
        WriteVersion(version);
        const RunResult r = Check("/uptodate", {"--answer", "no"});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.Count("window"), 0);
        ASSERT_EQ(r.Count("box"), 1);
        const QJsonObject box = r.Events("box").first();
        EXPECT_EQ(box.value("kind").toString(), "information");
        EXPECT_EQ(box.value("caption").toString(), "Cap nhat Kurvex");
        EXPECT_EQ(box.value("text").toString(), UpToDateBox);
    }
}

TEST_F(UpdaterEndToEnd, OfflineInteractiveSaysTheCheckCouldNotBeDone)
{
    // Forced offline, nothing is requested, and the interactive run ends with code 3 and one error
    // box whose reason is the offline text, never the up-to-date text.
    const RunResult r = Check("/newer", {"--answer", "no", "--net-state", "offline"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.Count("request"), 0);
    ASSERT_EQ(r.Count("box"), 1);
    EXPECT_EQ(r.Events("box").first().value("kind").toString(), "error");
    EXPECT_TRUE(r.BoxText().startsWith(CouldNotCheckStart + "may tinh chua ket noi Internet.")) << r.BoxText().toStdString();
    EXPECT_FALSE(r.BoxText().contains("chua co ban cap nhat"));
}

TEST_F(UpdaterEndToEnd, OfflineSilentGivesUpAfterTwentyRetriesShowingNothing)
{
    // Silent and offline, the checker retries instead of showing a box: 20 retry events, the last
    // numbered 20, which matches the maxRetries default, then code 3 with nothing shown;
    // --retry-ms 10 keeps this short.
    const RunResult r = Check("/newer", {"--answer", "no", "--net-state", "offline"}, true);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.Count("request"), 0);
    EXPECT_EQ(r.Count("box"), 0);
    EXPECT_EQ(r.Count("window"), 0);
    const auto retries = r.Events("retry");
    ASSERT_EQ(retries.size(), 20);
    EXPECT_EQ(retries.last().value("count").toInt(), 20);
}

TEST_F(UpdaterEndToEnd, SilentRetriesAfterServerErrorsUntilTheCheckSucceeds)
{
    // Three requests with two failures, each followed by a retry, show that silent mode keeps
    // trying after a server error and shows the window once a request succeeds.
    const RunResult r = Check("/flaky/silent", {"--answer", "no"}, true);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.Count("request"), 3);
    EXPECT_EQ(r.Count("failed"), 2);
    EXPECT_EQ(r.Count("retry"), 2);
    EXPECT_EQ(r.WindowText(), NewerWindow);
}

TEST_F(UpdaterEndToEnd, FailedChecksAreNeverReportedAsUpToDate)
{
    // reason is the code written to the report's failed event; userReason is the text that follows
    // CouldNotCheckStart in the box.
    struct Case {
        const char* path;
        const char* reason;      // in the report
        const char* userReason;  // in the box
        QStringList extra;
    };
    // The slow and drip-fed rows carry short timeouts so the limit is reached quickly; the others
    // use the 20 s default.
    const Case cases[] = {
        {"/error500", "http-status", "may chu cap nhat bao loi", {}},
        {"/notfound", "http-status", "may chu cap nhat bao loi", {}},
        {"/slow", "timeout", "may chu khong tra loi trong thoi gian cho phep", {"--timeout-ms", "700"}},
        {"/drip", "timeout", "may chu khong tra loi trong thoi gian cho phep", {"--timeout-ms", "1500"}},
        {"/oversized", "too-large", "thong tin cap nhat nhan ve khong hop le", {}},
        {"/oversized-stream", "too-large", "thong tin cap nhat nhan ve khong hop le", {}},
        {"/empty", "malformed", "thong tin cap nhat nhan ve khong hop le", {}},
        {"/garbage", "malformed", "thong tin cap nhat nhan ve khong hop le", {}},
        {"/bignumber", "malformed", "thong tin cap nhat nhan ve khong hop le", {}},
        {"/shortrecord", "malformed", "thong tin cap nhat nhan ve khong hop le", {}},
        {"/unclosed", "malformed", "thong tin cap nhat nhan ve khong hop le", {}},
        {"/redirect-http", "refused-redirect", "may chu chuyen huong den mot dia chi khong an toan", {}},
        {"/redirect-file", "refused-redirect", "may chu chuyen huong den mot dia chi khong an toan", {}},
        {"/redirect-loop", "refused-redirect", "may chu chuyen huong den mot dia chi khong an toan", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The row's extra flags follow --answer no, so its timeout replaces the default.
        const RunResult r = Check(c.path, QStringList{"--answer", "no"} + c.extra);
        EXPECT_EQ(r.exitCode, 3) << r.standardError.toStdString();
        EXPECT_EQ(r.Count("window"), 0);
        EXPECT_TRUE(r.Opened().isEmpty());
        ASSERT_EQ(r.Count("failed"), 1);
        EXPECT_EQ(r.Events("failed").first().value("reason").toString(), c.reason)
            << r.Events("failed").first().value("detail").toString().toStdString();
        ASSERT_EQ(r.Count("box"), 1);
        // Every failure box is the shared start, the reason, then the same closing advice that
        // names the product page.
        EXPECT_EQ(r.BoxText(), CouldNotCheckStart + c.userReason +
                                   ".\n\nVui long kiem tra ket noi Internet roi thu lai sau, hoac ghe tham "
                                   "https://www.kurvex.example/ de biet them thong tin chi tiet");
    }
}

TEST_F(UpdaterEndToEnd, RedirectsAreFollowedOnlyToHttps)
{
    // A redirect to https is followed and logged once; one to http or file is not followed and is
    // logged as refused with its target.
    const RunResult ok = Check("/redirect-https", {"--answer", "no"});
    EXPECT_EQ(ok.exitCode, 0);
    EXPECT_EQ(ok.Count("redirect"), 1);
    EXPECT_EQ(ok.WindowText(), NewerWindow);

    for (const char* path : {"/redirect-http", "/redirect-file"}) {
        SCOPED_TRACE(path);
        const RunResult r = Check(path, {"--answer", "no"});
        EXPECT_EQ(r.Count("redirect"), 0);
        ASSERT_EQ(r.Count("refused"), 1);
        const QString target = r.Events("refused").first().value("url").toString();
        EXPECT_TRUE(target.startsWith("http://") || target.startsWith("file:")) << target.toStdString();
    }
}

// Run is called directly, so none of Check's flags apply: no --ca-file, no allowed host, and the
// default timeout and retry delay.
TEST_F(UpdaterEndToEnd, UntrustedCertificateFails)
{
    // Without the test authority the server's certificate cannot be verified.
    const RunResult tls =
        Run({"--report", m_work.filePath("tls.jsonl"), "--program-dir", m_programDir.path(), "--info-url",
             Url("/newer"), "--net-state", "online", "--answer", "yes"},
            m_work.filePath("tls.jsonl"));
    EXPECT_EQ(tls.exitCode, 3);
    EXPECT_EQ(tls.Count("window"), 0);
    ASSERT_EQ(tls.Count("failed"), 1);
    EXPECT_EQ(tls.Events("failed").first().value("reason").toString(), "tls");
    EXPECT_TRUE(tls.BoxText().contains("chung chi bao mat cua may chu khong hop le"));
}

TEST_F(UpdaterEndToEnd, HostileDownloadLinksAreShownAndRefused)
{
    // Each pair is a server path and the download link it announces; the links fail in different
    // ways: another scheme, a host off the list, plain http, a real host of evil.test after a
    // userinfo part, or a bare local path.
    const char* cases[][2] = {
        {"/link-file", "file:///etc/passwd"},
        {"/link-javascript", "javascript:alert(1)"},
        {"/link-otherhost", "https://evil.test/Kurvex-3.9.0.exe"},
        {"/link-http", "http://dl.kurvex.test/Kurvex-3.9.0.exe"},
        {"/link-userinfo", "https://dl.kurvex.test@evil.test/Kurvex.exe"},
        {"/link-program", "/usr/bin/xterm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        // With --answer yes the link would be opened; here it appears unchanged in the window, is
        // logged as refused and named on its own line in an error box, and the run still ends with
        // code 0.
        const RunResult r = Check(c[0], {"--answer", "yes"});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.WindowText().contains(QString("Link tai:                \t") + c[1]));
        EXPECT_TRUE(r.Opened().isEmpty()) << r.Opened().join(' ').toStdString();
        ASSERT_EQ(r.Count("refused"), 1);
        EXPECT_EQ(r.Events("refused").first().value("url").toString(), c[1]);
        ASSERT_EQ(r.Count("box"), 1);
        EXPECT_EQ(r.Events("box").first().value("kind").toString(), "error");
        EXPECT_TRUE(r.BoxText().contains(QString("\n") + c[1] + "\n")) << r.BoxText().toStdString();
    }
    // An https link on the allowed host is opened by the same flow.
    const RunResult allowed = Check("/link-allowed", {"--answer", "yes"});
    EXPECT_EQ(allowed.Opened(), QStringList{"https://dl.kurvex.test/Kurvex-3.9.0.exe"});
    EXPECT_EQ(allowed.Count("refused"), 0);

    // The allow-list comes from the settings: without dl.kurvex.test in it,
    // the same link is refused.
    const QString report = m_work.filePath("hosts.jsonl");
    const RunResult otherList =
        Run({"--report", report, "--program-dir", m_programDir.path(), "--info-url", Url("/link-allowed"),
             "--ca-file", s_cert, "--net-state", "online", "--allow-host", "www.kurvex.example", "--answer", "yes"},
            report);
    EXPECT_TRUE(otherList.Opened().isEmpty());
    EXPECT_EQ(otherList.Count("refused"), 1);
}

TEST_F(UpdaterEndToEnd, NotesAreShownAsPlainText)
{
    // The markup in the notes reaches the window text unchanged, entity included, so none of it is
    // treated as rich text.
    const RunResult r = Check("/markup", {"--answer", "no"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.WindowText().contains(
        "<b>dam</b> <a href='file:///etc/passwd'>bam</a> <script>alert(1)</script> &amp;"))
        << r.WindowText().toStdString();
}

TEST_F(UpdaterEndToEnd, ReadingStopsAtABadRecordAndAtTheRecordCap)
{
    // A bad record ends reading but keeps what came before it, so only 3.9.0 and its note are
    // shown; in /many note 99 is shown and note 100 is not, so reading stops at the cap.
    const RunResult bad = Check("/badlater", {"--answer", "no"});
    EXPECT_EQ(bad.exitCode, 0);
    EXPECT_TRUE(bad.WindowText().contains("Kurvex 3.9.0"));
    EXPECT_TRUE(bad.WindowText().endsWith("Thong tin cap nhat:\n3.9.0\nfirst\n\n")) << bad.WindowText().toStdString();

    const RunResult many = Check("/many", {"--answer", "no"});
    EXPECT_EQ(many.exitCode, 0);
    EXPECT_TRUE(many.WindowText().contains("Phien ban moi: \tKurvex 4.200.200\n"));
    EXPECT_TRUE(many.WindowText().contains("\nnote 99\n"));
    EXPECT_FALSE(many.WindowText().contains("note 100"));
}

TEST_F(UpdaterEndToEnd, MissingVersionSourceEndsWithTheErrorBox)
{
    // Without a version file the run ends with code 1 before any request and shows the box in both
    // modes, silent included.
    QFile::remove(QDir(m_programDir.path()).filePath("Kurvex.version"));
    for (const bool silent : {false, true}) {
        const RunResult r = Check("/newer", {"--answer", "no"}, silent);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.Count("request"), 0);
        ASSERT_EQ(r.Count("box"), 1);
        EXPECT_EQ(r.Events("box").first().value("caption").toString(), "Cap nhat Kurvex");
        EXPECT_EQ(r.BoxText(), NoVersionBox);
    }
    // A version file that does not hold a version counts as missing, and so
    // does a folder in its place.
    WriteVersion("3.6\n");
    EXPECT_EQ(Check("/newer", {"--answer", "no"}).exitCode, 1);
    QFile::remove(QDir(m_programDir.path()).filePath("Kurvex.version"));
    ASSERT_TRUE(QDir(m_programDir.path()).mkdir("Kurvex.version"));
    EXPECT_EQ(Check("/newer", {"--answer", "no"}).exitCode, 1);
}

TEST_F(UpdaterEndToEnd, PlantedSymlinkInTheProgramFolderIsNeverWritten)
{
    // The link updateinfo.txt in the program folder points at a file outside it; after each
    // outcome that file keeps its content, and Run's snapshot shows the link itself is untouched.
    const QString victim = m_work.filePath("victim.txt");
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("precious\n");
    }
    ASSERT_TRUE(QFile::link(victim, QDir(m_programDir.path()).filePath("updateinfo.txt")));
    for (const char* path : {"/newer", "/uptodate", "/garbage"}) {
        SCOPED_TRACE(path);
        Check(path, {"--answer", "yes"});  // Run checks the folder itself
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "precious\n");
    }
}

TEST_F(UpdaterEndToEnd, CommandLineAndSettingsErrors)
{
    // An http information address is refused before anything is fetched.
    const RunResult http = Check("/newer", {"--info-url", "http://127.0.0.1:1/updateinfo.txt"});
    EXPECT_EQ(http.exitCode, 2);
    EXPECT_EQ(http.Count("request"), 0);
    ASSERT_EQ(http.Count("refused"), 1);
    EXPECT_EQ(http.Events("refused").first().value("url").toString(), "http://127.0.0.1:1/updateinfo.txt");
    EXPECT_FALSE(http.standardError.isEmpty());

    // The word now and a CA file that does not exist are usage errors too.
    EXPECT_EQ(Check("/newer", {"now"}).exitCode, 2);
    EXPECT_EQ(Check("/newer", {"--ca-file", m_work.filePath("missing.pem")}).exitCode, 2);
}

TEST_F(UpdaterEndToEnd, PlaceholderAddressSaysTheCheckIsNotSetUp)
{
    // Without settings the address is the documented placeholder: nothing is
    // fetched and the silent mode does not linger.
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent);
        // No --info-url and no settings file, so the default address is used; it is logged as
        // refused, nothing is requested and no retry happens in either mode.
        QStringList args = {"--report", m_work.filePath(QStringLiteral("p%1.jsonl").arg(silent)), "--program-dir",
                            m_programDir.path(), "--net-state", "online", "--answer", "no"};
        if (silent)
            args << "startup";
        // args[1] is the report path, which Run reads back.
        const RunResult r = Run(args, args[1]);
        EXPECT_EQ(r.exitCode, 3);
        EXPECT_EQ(r.Count("request"), 0);
        EXPECT_EQ(r.Count("retry"), 0);
        EXPECT_EQ(r.Events("refused").value(0).value("url").toString(), "https://www.kurvex.example/updateinfo.txt");
        if (silent) {
            EXPECT_EQ(r.Count("box"), 0);
        } else {
            EXPECT_TRUE(r.BoxText().startsWith(CouldNotCheckStart + "dia chi thong tin cap nhat chua duoc thiet lap."))
                << r.BoxText().toStdString();
        }
    }
}

TEST_F(UpdaterEndToEnd, SettingsFileNamesTheMakersAddresses)
{
    const QString ini = QDir(m_programDir.path()).filePath("UpdateKurvex.ini");
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The settings file names InfoUrl, ProductPage and AllowedHosts, and no --info-url is
        // passed, so the request goes to the address from the file and the up-to-date box names
        // the product page from it.
        file.write(QStringLiteral("[Update]\nInfoUrl=%1\nProductPage=https://kurvex.test/\n"
                                  "AllowedHosts=dl.kurvex.test\n")
                       .arg(Url("/uptodate"))
                       .toUtf8());
    }
    const RunResult r = Run({"--report", m_work.filePath("ini.jsonl"), "--program-dir", m_programDir.path(),
                             "--ca-file", s_cert, "--net-state", "online", "--answer", "no"},
                            m_work.filePath("ini.jsonl"));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.Events("request").value(0).value("url").toString(), Url("/uptodate"));
    EXPECT_TRUE(r.BoxText().startsWith("Hay ghe tham https://kurvex.test/ de biet")) << r.BoxText().toStdString();

    // An http address in the settings is refused: no request, no retries.
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Update]\nInfoUrl=http://127.0.0.1:1/updateinfo.txt\n");
    }
    // An http address from the settings ends with code 3, not the code 2 an http address on the
    // command line gives, and silent mode does not retry it.
    const RunResult http = Run({"--report", m_work.filePath("ini2.jsonl"), "--program-dir", m_programDir.path(),
                                "--net-state", "online", "--retry-ms", "10", "startup"},
                               m_work.filePath("ini2.jsonl"));
    EXPECT_EQ(http.exitCode, 3);
    EXPECT_EQ(http.Count("request"), 0);
    EXPECT_EQ(http.Count("retry"), 0);
    EXPECT_EQ(http.Count("refused"), 1);
}
