// The user's guide and the help window: every topic the windows open exists,
// the guide hangs together (every page reached from the start page, every
// link and picture found), and OpenHelpTopic opens the right page, or shows
// message 24 when the guide is not there.

#include "tests/ui/EditorTestSupport.h"

#include "ui/help/FHelp.h"
#include "ui/help/HelpTopics.h"
#include "ui/dialogs/FBackground.h"
#include "ui/dialogs/FIndothi.h"
#include "ui/dialogs/FThietlap.h"
#include "ui/dialogs/FThongtindt.h"
#include "ui/dialogs/FTrichxuat.h"
#include "ui/editors/FBangts.h"
#include "ui/editors/FThemdiem.h"
#include "ui/editors/FThemhs.h"
#include "ui/editors/FThemnhan.h"
#include "ui/window/F_Dothi.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kurvex {
namespace {

// Resolves a folder named relative to two levels above the test data folder; cleanPath folds the
// "/../../" away, so "guide" becomes one plain absolute path that the guide checks and the help
// window fixture share.
QString SourceFolder(const char* name)
{
    return QDir::cleanPath(QStringLiteral(KURVEX_TEST_DATA "/../../") + QString::fromLatin1(name));
}

QString GuideSource() { return SourceFolder("guide"); }

// Gives an empty string when the file cannot be opened, so an unreadable page fails the later
// contains() checks instead of stopping the test.
QString ReadUtf8(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Every page that some window asks for: the table, and any topic written as a
// string literal in the windows' sources (a window that names its page
// without the table is still checked).
QStringList TopicsOfTheWindows()
{
    QStringList topics = help::KnownTopics();
    // Matches a double-quoted C++ string literal whose text ends in ".html": inside the quotes any
    // character but a quote, backslash or newline, or any backslash escape; group 1 is the text
    // without its quotes.
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*\\.html)\""));
    QDirIterator it(SourceFolder("ui"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString text = ReadUtf8(it.next());
        for (auto m = literal.globalMatch(text); m.hasNext();) {
            // The source spells a folder separator as two backslashes, as in "HTML\\tim
            // nghiem.html"; folding them to one gives the string the window passes at run time,
            // which is what TopicPage is tested with.
            const QString topic = m.next().captured(1).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
            if (!topic.contains(QLatin1Char('*')))  // a file mask, not a page
                topics << topic;
        }
    }
    // The table and the literals in the sources often name the same page, so each page is checked
    // once.
    topics.removeDuplicates();
    return topics;
}

TEST(HelpTopics, TheFolderATopicIsWrittenWithIsDropped)
{
    // The cases show the rule: everything up to the last slash or backslash is dropped, a "::/"
    // prefix included, whatever case the folder is written in, and an empty topic means the start
    // page.
    const struct { const char* topic; const char* page; } cases[] = {
        {"HTML\\tim nghiem.html", "tim nghiem.html"},
        {"html\\ham co chua tham so.html", "ham co chua tham so.html"},
        {"nen do thi.html", "nen do thi.html"},
        {"\\Kurvex User's Guide.chm::/HTML\\thiet lap.html", "thiet lap.html"},
        {"HTML/nhan, van ban.html", "nhan, van ban.html"},
        {"", "index.html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(help::TopicPage(QString::fromUtf8(c.topic)), QString::fromUtf8(c.page)) << c.topic;
}

TEST(HelpTopics, EveryTopicTheWindowsOpenIsAPageOfTheGuide)
{
    const QStringList topics = TopicsOfTheWindows();
    // The table alone names the thirty pages of the windows and the start page.
    ASSERT_GE(topics.size(), 31);
    // isFile, not exists, so a folder that happens to carry a page's name does not pass.
    const QDir guide(GuideSource());
    for (const QString& topic : topics)
        EXPECT_TRUE(QFileInfo(guide.filePath(help::TopicPage(topic))).isFile()) << topic.toStdString();
}

TEST(UserGuide, EveryPageIsReachedFromTheStartPageAndEveryLinkResolves)
{
    const QDir guide(GuideSource());
    // Only the guide's top-level pages are listed; without index.html the reachability check below
    // would have nothing to start from.
    const QStringList pages = guide.entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_TRUE(pages.contains(QStringLiteral("index.html")));
    // Catches href and src values in double quotes, so links and pictures are checked by the same
    // loop.
    static const QRegularExpression ref(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
    QSet<QString> fromIndex;
    for (const QString& page : pages) {
        const QString text = ReadUtf8(guide.filePath(page));
        SCOPED_TRACE(page.toStdString());
        EXPECT_TRUE(text.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        EXPECT_TRUE(text.contains(QStringLiteral("<title>")));
        EXPECT_TRUE(text.contains(QStringLiteral("href=\"kurvex.css\"")));
        if (page != QStringLiteral("index.html")) {
            EXPECT_TRUE(text.contains(QStringLiteral("href=\"index.html\""))) << "no way back to the start page";
        }
        for (auto m = ref.globalMatch(text); m.hasNext();) {
            const QString target = m.next().captured(1);
            // Web and mail links point outside the guide and have no file to find.
            if (target.startsWith(QStringLiteral("http")) || target.startsWith(QStringLiteral("mailto:")))
                continue;
            // Drops the "#anchor" part and decodes percent escapes: "tich%20phan.html#a" becomes
            // "tich phan.html", the name on disk.
            const QString file = QUrl::fromPercentEncoding(target.section(QLatin1Char('#'), 0, 0).toUtf8());
            EXPECT_TRUE(QFileInfo(guide.filePath(file)).isFile()) << target.toStdString();
            // Only links written on the start page itself count, so each page must be linked from
            // index.html directly, not through another page.
            if (page == QStringLiteral("index.html"))
                fromIndex.insert(file);
        }
    }
    for (const QString& page : pages)
        if (page != QStringLiteral("index.html")) {
            EXPECT_TRUE(fromIndex.contains(page)) << page.toStdString() << " is not linked from index.html";
        }
}

TEST(UserGuide, EveryPictureIsUsed)
{
    // A picture no page shows is a leftover: the guide's README tells how
    // each is made, so a stale one would mislead.
    const QDir guide(GuideSource());
    // A picture counts as used when "images/<name>" appears anywhere in the joined text of all
    // pages.
    QString all;
    for (const QString& page : guide.entryList({QStringLiteral("*.html")}, QDir::Files))
        all += ReadUtf8(guide.filePath(page));
    for (const QString& image : QDir(guide.filePath(QStringLiteral("images"))).entryList(QDir::Files))
        EXPECT_TRUE(all.contains(QStringLiteral("images/") + image)) << image.toStdString();
}

// A program folder with the guide beside the executable, as in the build tree.
class HelpWindow : public ::testing::Test {
protected:
    // The temporary folder plays the program folder; the source guide is linked into it as
    // "guide", where OpenHelpTopic looks. m_owner is the parent the help windows are made under.
    void SetUp() override
    {
        test::App();
        ASSERT_TRUE(m_program.isValid());
        ASSERT_TRUE(QFile::link(GuideSource(), QDir(m_program.path()).filePath(QStringLiteral("guide"))));
        m_owner = std::make_unique<QWidget>();
    }
    QString Program() const { return m_program.path(); }

    // Members are destroyed in reverse order, so m_owner and its help windows go before the
    // temporary folder is removed.
    QTemporaryDir m_program;
    std::unique_ptr<QWidget> m_owner;
};

TEST_F(HelpWindow, OpensTheTopicNamedAsTheWindowsNameIt)
{
    // Each case checks the page name, the browser's document title and the selected contents entry
    // together, so a page opened with the wrong title or the wrong list row fails.
    const struct { const char* topic; const char* page; const char* title; } cases[] = {
        {"HTML\\tim nghiem.html", "tim nghiem.html", "Tìm nghiệm (không điểm)"},
        {"html\\ham co chua tham so.html", "ham co chua tham so.html", "Hàm số chứa tham số"},
        {"nen do thi.html", "nen do thi.html", "Nền đồ thị"},
        {"HTML\\nhan, van ban.html", "nhan, van ban.html", "Nhãn và chú thích"},
        {"", "index.html", "Hướng dẫn sử dụng Kurvex"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topic);
        std::vector<int> messages;
        FHelp* help = nullptr;
        // The messages raised while the topic opens are collected; a found page raises none.
        messages = test::MessagesOf([&] { help = OpenHelpTopic(m_owner.get(), QString::fromUtf8(c.topic), Program()); });
        EXPECT_TRUE(messages.empty());
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->CurrentPage(), QString::fromUtf8(c.page));
        EXPECT_EQ(help->Browser()->documentTitle(), QString::fromUtf8(c.title));
        ASSERT_NE(help->Contents()->currentItem(), nullptr);
        EXPECT_EQ(help->Contents()->currentItem()->text(), QString::fromUtf8(c.title));
        EXPECT_TRUE(help->isVisible());
    }
    // One help window serves the owner's window throughout.
    EXPECT_EQ(m_owner->findChildren<FHelp*>().size(), 1);
}

TEST_F(HelpWindow, AMissingGuideOrPageIsMessage24)
{
    QTemporaryDir empty;
    // A non-null starting value proves that OpenHelpTopic itself returns nullptr on failure; the
    // pointer is never dereferenced.
    FHelp* help = reinterpret_cast<FHelp*>(1);
    // A program folder with no guide in it.
    EXPECT_EQ(test::MessagesOf([&] { help = OpenHelpTopic(m_owner.get(), QStringLiteral("HTML\\tim nghiem.html"), empty.path()); }),
              std::vector<int>{24});
    EXPECT_EQ(help, nullptr);
    // The guide is there but the page is not: the same message 24.
    EXPECT_EQ(test::MessagesOf([&] { help = OpenHelpTopic(m_owner.get(), QStringLiteral("HTML\\khong co.html"), Program()); }),
              std::vector<int>{24});
    EXPECT_EQ(help, nullptr);
    // Neither failure leaves a help window behind under the owner.
    EXPECT_TRUE(m_owner->findChildren<FHelp*>().isEmpty());
}

TEST_F(HelpWindow, BackForwardLinksAndTheContentsList)
{
    // An empty topic opens the start page.
    FHelp* help = OpenHelpTopic(m_owner.get(), QString(), Program());
    ASSERT_NE(help, nullptr);
    // The contents follow the start page: it first, then its links in order.
    ASSERT_GE(help->Contents()->count(), 32);
    EXPECT_EQ(help->Contents()->item(0)->text(), QStringLiteral("Hướng dẫn sử dụng Kurvex"));
    EXPECT_EQ(help->Contents()->item(1)->text(), QStringLiteral("Cửa sổ chính"));
    // A window just opened has no history to go back to.
    EXPECT_FALSE(help->BackAction()->isEnabled());

    // A link of the page is followed inside the window.
    help->Browser()->setSource(help->Browser()->source().resolved(QUrl(QStringLiteral("tich%20phan.html"))));
    EXPECT_EQ(help->CurrentPage(), QStringLiteral("tich phan.html"));
    help->Contents()->setCurrentRow(2);
    // Emitting itemActivated stands for the user activating row 2, the third entry of the
    // contents.
    emit help->Contents()->itemActivated(help->Contents()->item(2));
    const QString third = help->CurrentPage();
    EXPECT_NE(third, QStringLiteral("tich phan.html"));
    ASSERT_TRUE(help->BackAction()->isEnabled());
    // History is index, "tich phan", third page: two steps back reach the start page and disable
    // Back, and Forward returns to "tich phan" with the contents selection following it.
    help->BackAction()->trigger();
    EXPECT_EQ(help->CurrentPage(), QStringLiteral("tich phan.html"));
    help->BackAction()->trigger();
    EXPECT_EQ(help->CurrentPage(), QStringLiteral("index.html"));
    EXPECT_FALSE(help->BackAction()->isEnabled());
    ASSERT_TRUE(help->ForwardAction()->isEnabled());
    help->ForwardAction()->trigger();
    EXPECT_EQ(help->CurrentPage(), QStringLiteral("tich phan.html"));
    EXPECT_EQ(help->Contents()->currentItem()->text(), QStringLiteral("Tích phân xác định"));
}

TEST_F(HelpWindow, TheSearchFindsTitlesTypedWithOrWithoutDiacritics)
{
    FHelp* help = OpenHelpTopic(m_owner.get(), QString(), Program());
    ASSERT_NE(help, nullptr);
    // The search hides the rows that do not match, so the visible titles are the rows not hidden.
    const auto visible = [help] {
        QStringList titles;
        for (int i = 0; i < help->Contents()->count(); ++i)
            if (!help->Contents()->item(i)->isHidden())
                titles << help->Contents()->item(i)->text();
        return titles;
    };
    // Unaccented lower case and accented upper case must find the same title, and fewer than five
    // rows may stay visible for each.
    const struct { const char* typed; const char* expected; } cases[] = {
        {"tiep tuyen", "Tiếp tuyến và pháp tuyến"},
        {"TIẾP TUYẾN", "Tiếp tuyến và pháp tuyến"},
        {"dao ham", "Đạo hàm"},
        {"bang bien", "Bảng biến thiên"},
    };
    for (const auto& c : cases) {
        help->SearchBox()->setText(QString::fromUtf8(c.typed));
        EXPECT_TRUE(visible().contains(QString::fromUtf8(c.expected))) << c.typed;
        EXPECT_LT(visible().size(), 5) << c.typed;
    }
    help->SearchBox()->setText(QStringLiteral("tiep tuyen"));
    // Return in the search box opens the page of the match.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(help->SearchBox(), &enter);
    EXPECT_EQ(help->CurrentPage(), QStringLiteral("tiep tuyen.html"));
    help->SearchBox()->setText(QStringLiteral("khong co trang nay"));
    EXPECT_TRUE(visible().isEmpty());
    // An empty search shows every row again.
    help->SearchBox()->clear();
    EXPECT_EQ(visible().size(), help->Contents()->count());
    // Folding lowers the case, strips diacritics, turns "Đ" into "d" and collapses the double
    // space: "Đường  Tròn Ỗ" becomes "duong tron o".
    EXPECT_EQ(FHelp::FoldForSearch(QStringLiteral("Đường  Tròn Ỗ")), QStringLiteral("duong tron o"));
}

TEST_F(HelpWindow, F1OpensTheStartPageOfTheGuideInTheProgramFolder)
{
    QTemporaryDir data;
    // The program folder is the fixture's, so the linked guide is found beside the main window.
    auto w = std::make_unique<F_Dothi>(MainWindowPaths{data.path(), Program()});
    w->show();
    w->StartUp(QString());
    // Lets the pending show and start-up events run before the command is triggered.
    QCoreApplication::processEvents();
    EXPECT_TRUE(test::MessagesOf([&] { w->Command(QStringLiteral("HDSD"))->trigger(); }).empty());
    // The help window opened by the command is a child of the main window.
    auto* help = w->findChild<FHelp*>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->CurrentPage(), QStringLiteral("index.html"));
    EXPECT_EQ(w->Command(QStringLiteral("HDSD"))->shortcut(), QKeySequence(QStringLiteral("F1")));
}

TEST(HelpButtons, EveryHelpButtonOfTheWindowsIsEnabledAndReachesTheGuide)
{
    // The test program has no guide beside it, so a button that opens the
    // guide shows message 24: what counts is that every window has its help
    // button, enabled and connected.
    test::App();
    // Both folders are empty, so every help click ends in message 24, which shows that the click
    // reached the guide lookup.
    QTemporaryDir data, program;
    auto w = std::make_unique<F_Dothi>(MainWindowPaths{data.path(), program.path()});
    w->StartUp(QString());
    Document& doc = w->Doc();
    EvaluatorContext& ev = w->Evaluator();
    // Each window is made as a child of the main window and is deleted by its unique_ptr at the
    // end of its pass, while the main window is still alive.
    const struct { const char* name; std::function<QWidget*()> make; } windows[] = {
        {"FThemhs", [&] { return new FThemhs(doc, ev, w->Config(), w->Colours(), w.get()); }},
        {"FThemdiem", [&] { return new FThemdiem(doc, ev, w->Colours(), w.get()); }},
        {"FThemnhan", [&] { return new FThemnhan(doc, ev, w.get()); }},
        {"FBangts", [&] { return new FBangts(doc, ev, w->Config(), w.get()); }},
        {"FThietlap", [&] { return new FThietlap(w->Config(), data.filePath("Settings.ini"), ev, w.get()); }},
        {"FIndothi", [&] { return new FIndothi(doc, w->Config(), ev, w.get()); }},
        {"FBackground", [&] { return new FBackground(*w); }},
        {"FTrichxuat", [&] { return new FTrichxuat(*w); }},
        {"FThongtindt", [&] { return new FThongtindt(*w); }},
    };
    for (const auto& entry : windows) {
        SCOPED_TRACE(entry.name);
        std::unique_ptr<QWidget> dialog(entry.make());
        std::function<void()> click;
        // A window may offer help as a button named "HelpButton" or as an action named "giup"; the
        // first one found is used.
        if (auto* button = dialog->findChild<QPushButton*>(QStringLiteral("HelpButton"))) {
            EXPECT_TRUE(button->isEnabled());
            click = [button] { button->click(); };
        } else if (auto* action = dialog->findChild<QAction*>(QStringLiteral("giup"))) {
            EXPECT_TRUE(action->isEnabled());
            click = [action] { action->trigger(); };
        }
        // A window with neither stops the test here, before the click is tried.
        ASSERT_TRUE(click) << "no help button";
        EXPECT_EQ(test::MessagesOf(click), std::vector<int>{24});
    }
    // And the analysis windows and F1 look in the main window's program folder.
    EXPECT_EQ(test::MessagesOf([&] { w->Command(QStringLiteral("HDSD"))->trigger(); }), std::vector<int>{24});
}

} // namespace
} // namespace kurvex
