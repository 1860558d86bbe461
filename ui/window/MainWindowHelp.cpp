// The main window's help menu (the user's guide, the start page, the home
// page, feedback, the update checker, about) and the document library of the
// right pane, whose samples open unnamed.

#include "ui/window/F_Dothi.h"

#include "ui/window/MainWindowShared.h"
#include "ui/window/UpdateLauncher.h"
#include "ui/help/FHelp.h"

#include "document/file/DocumentFile.h"
#include "document/settings/AppPaths.h"
#include "document/text/Messages.h"
#include "document/text/VniText.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>

namespace kurvex {

namespace {

// The same constant feeds both the mail link and the about box, so the two show the same address.
const char* const FeedbackAddress = "gopy@kurvex.example";
const char* const HomePage = "https://kurvex.example/";

} // namespace

// ---- The help menu ----------------------------------------------------------------

void F_Dothi::UserGuideCommand()
{
    OpenHelpTopic(this, {}, m_paths.programFolder);
}

void F_Dothi::StartPageCommand()
{
    ShowStartPage({});
}

void F_Dothi::HomePageCommand()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(HomePage)));
}

void F_Dothi::FeedbackCommand()
{
    // The subject is "Kurvex" followed by a percent-encoded space and the program version, so the
    // mail client opens with the subject already filled in.
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + QString::fromLatin1(FeedbackAddress) +
                                   QStringLiteral("?subject=Kurvex%20") + ProgramVersion()));
}

// If the checker cannot be started, the warning ends with the checker's expected path under the
// program folder.
void F_Dothi::UpdateCommand()
{
    // The checker is its own program, shown as an ordinary window.
    if (!StartUpdateChecker(m_paths.programFolder, false))
        QMessageBox::warning(this, QStringLiteral("Kurvex"),
                             DisplayText("Kho6ng kho73i d9o65ng d9u7o75c chu7o7ng tri2nh ca65p nha65t ") +
                                 UpdateCheckerPath(m_paths.programFolder));
}

void F_Dothi::AboutCommand()
{
    // The HTML tags make the about box show rich text; %1 is the version and %2 is the feedback
    // address.
    QMessageBox::about(this, QStringLiteral("Giới thiệu về Kurvex"),
                       QStringLiteral("<h3>Kurvex %1</h3><p>Vẽ và khảo sát đồ thị hàm số một biến "
                                      "thực.</p><p>Góp ý: %2</p>")
                           .arg(ProgramVersion(), QString::fromLatin1(FeedbackAddress)));
}

// ---- The document library ----------------------------------------------------------

void F_Dothi::OpenSampleCommand(int newWindow)
{
    // Any nonzero argument opens the sample in a second process rather than in this window.
    OpenSample(m_library->currentItem(), newWindow != 0);
}

void F_Dothi::BuildLibraryTree()
{
    // Clearing first lets the tree be rebuilt repeatedly without duplicating nodes.
    m_library->clear();
    // Each row pairs a folder name under Library with the caption shown for its group node.
    const struct { const char* folder; const char* text; const char* suffix; } rows[] = {
        {"Vi du", "Ca1c vi1 du5 ma64u", "vd"},
        {"Bai tap", "Ba2i ta65p va65n du5ng", "bt"},
        {"Bai giang", "Ba2i gia3ng ma84u", "bg"},
        {"Huong dan", "Gio71i thie65u", "hd"}};
    const QDir library(
        QDir(ChooseResourceFolder(m_paths.programFolder)).filePath(QStringLiteral("Library")));
    for (const auto& row : rows) {
        const QDir folder(library.filePath(QString::fromLatin1(row.folder)));
        // A folder missing on disk gets no group node; an existing folder with no samples still
        // gets an empty one.
        if (!folder.exists())
            continue;
        auto* node = new QTreeWidgetItem(m_library);
        node->setText(0, DisplayText(row.text));
        // A group node stores only its folder name, while each sample node stores the full file
        // path; OpenSample uses the parent link to tell the two apart.
        node->setData(0, KeyRole, QString::fromLatin1(row.folder));
        node->setIcon(0, QIcon::fromTheme(QStringLiteral("folder")));
        const QStringList files =
            folder.entryList({QStringLiteral("*.dths")}, QDir::Files, QDir::Name);
        for (const QString& f : files) {
            auto* child = new QTreeWidgetItem(node);
            // Every ".dths" in the name is removed, so "Bai 1.dths" shows as "Bai 1".
            child->setText(0, QString(f).remove(QStringLiteral(".dths")));
            child->setData(0, KeyRole, folder.filePath(f));
            child->setIcon(0, QIcon::fromTheme(QStringLiteral("x-office-document")));
        }
        node->setExpanded(true);
    }
    // The first group becomes current; opening it does nothing until a sample under it is chosen.
    if (m_library->topLevelItemCount())
        m_library->setCurrentItem(m_library->topLevelItem(0));
    m_rightPane->setVisible(m_settings.openLibrary);
    if (QAction* a = Command(QStringLiteral("Mothuvien")))
        a->setChecked(m_settings.openLibrary);
}

void F_Dothi::ToggleLibrary()
{
    // In full screen the toggle is refused: setting the check again undoes the tick the checkable
    // action has already flipped.
    if (m_fullScreen) {
        Command("Mothuvien")->setChecked(m_settings.openLibrary);
        return;
    }
    m_settings.openLibrary = !m_settings.openLibrary;
    m_rightPane->setVisible(m_settings.openLibrary);
    Command("Mothuvien")->setChecked(m_settings.openLibrary);
    // The choice is written to the settings file at once.
    SaveSetting(m_settings, SettingsPath());
}

void F_Dothi::OpenSample(QTreeWidgetItem* item, bool newWindow)
{
    // A null item or a top-level folder node opens nothing.
    if (!item || !item->parent())
        return;
    const QString path = item->data(0, KeyRole).toString();
    if (newWindow) {
        // A second run of the program with the sample as its only argument;
        // no shell is involved, so no character of the path is interpreted.
        QProcess::startDetached(QCoreApplication::applicationFilePath(), {path});
        return;
    }
    // If the user cancels the save question, the current document stays.
    if (!AskToSave())
        return;
    // The name is cleared only after a successful open, so a failed open leaves the old caption.
    if (OpenDocument(path, false)) {
        // A sample opens unnamed, so that saving asks where to put the copy.
        m_doc.fileName = UnnamedDocument;
        CaptionChanged();
    }
}

} // namespace kurvex
