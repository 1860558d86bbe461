#pragma once
// The help window: the user's guide, HTML pages in the folder "guide" of the
// program's resources, shown in a browser with a contents list (the page
// titles in the order of the start page), back and forward, and a search
// over the titles that ignores case and Vietnamese diacritics.

#include "ui/help/HelpTopics.h"

#include <QString>
#include <QWidget>

class QAction;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;

namespace kurvex {

class FHelp : public QWidget {
    Q_OBJECT
public:
    /// A help window over the guide in `guideFolder`, at no page yet.
    explicit FHelp(const QString& guideFolder, QWidget* parent = nullptr);

    /// Shows the page `page` (a file name of the guide); false, with nothing
    /// changed, when the guide has no such page.
    bool ShowPage(const QString& page);
    /// The file name of the page shown ("index.html").
    QString CurrentPage() const;
    const QString& GuideFolder() const { return m_folder; }

    QTextBrowser* Browser() const { return m_browser; }
    QListWidget* Contents() const { return m_contents; }
    QLineEdit* SearchBox() const { return m_search; }
    QAction* BackAction() const { return m_back; }
    QAction* ForwardAction() const { return m_forward; }

    /// `text` in lower case without diacritics ("Tiếp tuyến" → "tiep tuyen"),
    /// so that a title is found however the user types it.
    static QString FoldForSearch(const QString& text);

private:
    void LoadContents();
    void FilterContents(const QString& text);
    void OpenFirstMatch();
    void FollowSource();

    QString m_folder;
    QTextBrowser* m_browser = nullptr;
    QListWidget* m_contents = nullptr;
    QLineEdit* m_search = nullptr;
    QAction* m_back = nullptr;
    QAction* m_forward = nullptr;
};

/// The folder of the user's guide of a program in `programFolder`.
QString UserGuideFolder(const QString& programFolder);

/// Opens the help window at `topic`, named as the windows name it
/// ("HTML\\tim nghiem.html", "nen do thi.html"; empty for the start page),
/// from the guide of the program in `programFolder` (the running program's
/// folder when empty). The window belongs to `parent`'s window, so that it
/// can be used while a modal dialog is open, and one help window is reused.
/// A missing guide or page shows message 24 and returns nullptr.
FHelp* OpenHelpTopic(QWidget* parent, const QString& topic, const QString& programFolder = {});

/// The help button "Trợ giúp" of `dialog` (object name "HelpButton"), which
/// opens `topic` of the running program's guide.
QPushButton* MakeHelpButton(QWidget* dialog, const char* topic);

} // namespace kurvex
