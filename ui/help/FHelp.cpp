/*
 * Shows the guide's HTML pages in a browser next to a contents list of page titles, and keeps the
 * list, the browser and the back and forward actions in step. The constructor builds the widgets,
 * wires the signals and fills the list once through LoadContents; each item stores its page's file
 * name under PageRole. Every navigation from the list, the search box, Home or OpenHelpTopic goes
 * through ShowPage, which checks that the file exists. After any change of source, FollowSource
 * marks the matching item. OpenHelpTopic reuses an open window over the same folder or creates
 * one.
 */
#include "ui/help/FHelp.h"

#include "ui/help/HelpTopics.h"
#include "ui/window/MessageBox.h"

#include "document/settings/AppPaths.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace kurvex {

namespace {

// Item data role holding a page's file name relative to the guide folder, in the form ShowPage
// takes.
constexpr int PageRole = Qt::UserRole;

// Gives an empty string when the file cannot be opened, so PageTitle falls back to the file name
// and LoadContents finds no links.
QString ReadUtf8(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The text of a page's <title>, or its file name when it has none.
QString PageTitle(const QString& path)
{
    // The lazy group takes only the first title, and dot-matches-everything lets a title span
    // lines. Example: with no title, "nen do thi.html" gives "nen do thi".
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = title.match(ReadUtf8(path));
    return m.hasMatch() ? m.captured(1).simplified() : QFileInfo(path).completeBaseName();
}

} // namespace

FHelp::FHelp(const QString& guideFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), m_folder(QDir(guideFolder).absolutePath())
{
    setObjectName(QStringLiteral("FHelp"));
    setWindowTitle(QStringLiteral("Hướng dẫn sử dụng Kurvex"));
    // Closing destroys the window, so the next OpenHelpTopic call finds none to reuse and creates
    // a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1120, 720);

    auto* tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_back = tools->addAction(QIcon::fromTheme(QStringLiteral("go-previous")), QStringLiteral("Trở lại"));
    m_back->setObjectName(QStringLiteral("Trolai"));
    m_back->setShortcut(QKeySequence::Back);
    m_forward = tools->addAction(QIcon::fromTheme(QStringLiteral("go-next")), QStringLiteral("Tiếp"));
    m_forward->setObjectName(QStringLiteral("Tiep"));
    m_forward->setShortcut(QKeySequence::Forward);
    QAction* home = tools->addAction(QIcon::fromTheme(QStringLiteral("go-home")), QStringLiteral("Trang đầu"));
    home->setObjectName(QStringLiteral("Trangdau"));

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("Timkiem"));
    m_search->setPlaceholderText(QStringLiteral("Tìm theo tiêu đề..."));
    m_search->setClearButtonEnabled(true);
    m_contents = new QListWidget(this);
    m_contents->setObjectName(QStringLiteral("Mucluc"));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("Trang"));
    m_browser->setOpenExternalLinks(true);
    // Relative links and images in the pages resolve against the guide folder.
    m_browser->setSearchPaths({m_folder});

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(new QLabel(QStringLiteral("Mục lục"), side));
    sideLayout->addWidget(m_search);
    sideLayout->addWidget(m_contents);
    auto* split = new QSplitter(this);
    split->addWidget(side);
    split->addWidget(m_browser);
    split->setStretchFactor(1, 1);
    split->setSizes({260, 860});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(split, 1);

    // The actions start disabled; after that, the browser's backwardAvailable and forwardAvailable
    // signals keep them in step.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(home, &QAction::triggered, this, [this] { ShowPage(QString::fromLatin1(help::StartPage)); });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &FHelp::FollowSource);
    connect(m_search, &QLineEdit::textChanged, this, &FHelp::FilterContents);
    connect(m_search, &QLineEdit::returnPressed, this, &FHelp::OpenFirstMatch);
    // Both signals open the page; calling ShowPage twice is harmless because setSource is skipped
    // when the URL is already shown.
    connect(m_contents, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ShowPage(item->data(PageRole).toString()); });
    connect(m_contents, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShowPage(item->data(PageRole).toString()); });
    LoadContents();
}

bool FHelp::ShowPage(const QString& page)
{
    const QString path = QDir(m_folder).filePath(page);
    // On refusal nothing changes: neither the browser nor the list selection.
    if (page.isEmpty() || !QFileInfo(path).isFile())
        return false;
    const QUrl url = QUrl::fromLocalFile(path);
    if (m_browser->source() != url)
        m_browser->setSource(url);
    // The first page of a new window is shown without a change signal.
    FollowSource();
    return true;
}

QString FHelp::CurrentPage() const
{
    return QFileInfo(m_browser->source().toLocalFile()).fileName();
}

// NFD splits accented letters into a base letter and combining marks, and the marks are dropped.
// Example: "  Đường  TRÒN " becomes "duong tron".
QString FHelp::FoldForSearch(const QString& text)
{
    QString folded;
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // "đ" has no decomposition: it is its own letter, typed as "d".
        folded += (c == QChar(0x0111) || c == QChar(0x0110)) ? QLatin1Char('d') : c.toLower();
    }
    return folded.simplified();
}

// Order: start page first, then the pages it links to in link order, then the other .html files
// sorted by name. Duplicates and missing files are skipped.
void FHelp::LoadContents()
{
    // The start page's links give the order; pages it does not name follow.
    QStringList pages{QString::fromLatin1(help::StartPage)};
    // Links containing '#' or ':' (fragments, or URLs with a scheme) are not taken.
    static const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+\\.html)\""));
    const QString index = ReadUtf8(QDir(m_folder).filePath(QString::fromLatin1(help::StartPage)));
    for (auto it = link.globalMatch(index); it.hasNext();) {
        // Percent-decoding makes "nen%20do%20thi.html" match the file name "nen do thi.html".
        const QString page = QUrl::fromPercentEncoding(it.next().captured(1).toUtf8());
        if (!pages.contains(page))
            pages << page;
    }
    for (const QString& page : QDir(m_folder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name))
        if (!pages.contains(page))
            pages << page;
    for (const QString& page : pages) {
        const QString path = QDir(m_folder).filePath(page);
        // Pages linked from the start page but absent from the folder get no item.
        if (!QFileInfo(path).isFile())
            continue;
        auto* item = new QListWidgetItem(PageTitle(path), m_contents);
        item->setData(PageRole, page);
    }
}

void FHelp::FilterContents(const QString& text)
{
    const QString wanted = FoldForSearch(text);
    for (int i = 0; i < m_contents->count(); ++i) {
        QListWidgetItem* item = m_contents->item(i);
        // An empty query shows every item. Otherwise the match is a substring test on folded text,
        // so "tiep" finds "Tiếp tuyến".
        item->setHidden(!wanted.isEmpty() && !FoldForSearch(item->text()).contains(wanted));
    }
}

void FHelp::OpenFirstMatch()
{
    // Uses the hidden state left by FilterContents; when every item is hidden, nothing opens.
    for (int i = 0; i < m_contents->count(); ++i) {
        QListWidgetItem* item = m_contents->item(i);
        if (!item->isHidden()) {
            ShowPage(item->data(PageRole).toString());
            return;
        }
    }
}

void FHelp::FollowSource()
{
    // The contents list marks the page shown, however it was reached.
    const QString page = CurrentPage();
    for (int i = 0; i < m_contents->count(); ++i) {
        QListWidgetItem* item = m_contents->item(i);
        if (item->data(PageRole).toString() == page) {
            m_contents->setCurrentItem(item);
            return;
        }
    }
    // The selection is cleared when the shown page has no item.
    m_contents->setCurrentItem(nullptr);
}

QString UserGuideFolder(const QString& programFolder)
{
    return QDir(ChooseResourceFolder(programFolder)).filePath(QStringLiteral("guide"));
}

FHelp* OpenHelpTopic(QWidget* parent, const QString& topic, const QString& programFolder)
{
    // An empty programFolder means the running program's folder.
    const QString folder = UserGuideFolder(programFolder.isEmpty() ? ProgramFolder() : programFolder);
    const QString page = help::TopicPage(topic);
    const QDir guide(folder);
    // Both the start page and the topic's page must exist, or no window is opened or reused.
    if (!guide.exists(QString::fromLatin1(help::StartPage)) || !QFileInfo(guide.filePath(page)).isFile()) {
        ShowMessage(24, parent);
        return nullptr;
    }
    // The window is parented to parent's top-level window. Only that window's direct FHelp
    // children over the same absolute folder are reused; if several match, the last one found
    // wins.
    QWidget* owner = parent ? parent->window() : nullptr;
    FHelp* window = nullptr;
    if (owner) {
        for (FHelp* open : owner->findChildren<FHelp*>(QString(), Qt::FindDirectChildrenOnly))
            if (open->GuideFolder() == guide.absolutePath())
                window = open;
    }
    if (!window)
        window = new FHelp(folder, owner);
    // The result is not checked because the page was checked above.
    window->ShowPage(page);
    window->show();
    // Raising and activating bring a reused window to the front even if it is behind others.
    window->raise();
    window->activateWindow();
    return window;
}

QPushButton* MakeHelpButton(QWidget* dialog, const char* topic)
{
    auto* button = new QPushButton(QStringLiteral("Trợ giúp"), dialog);
    button->setObjectName(QStringLiteral("HelpButton"));
    const QString t = QString::fromUtf8(topic);
    // The topic is copied into `t` and captured by value. With `dialog` as the context, the
    // connection ends when the dialog is destroyed.
    QObject::connect(button, &QPushButton::clicked, dialog, [dialog, t] { OpenHelpTopic(dialog, t); });
    return button;
}

} // namespace kurvex
