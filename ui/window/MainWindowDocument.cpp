// The main window's document commands: new, open, save and save as, the
// recent documents, export, properties, settings and printing, undo and redo,
// exit, the start-up (with the silent update check) and the 100 ms tick that
// writes the backup copy.

#include "ui/window/F_Dothi.h"

#include "ui/dialogs/FIndothi.h"
#include "ui/dialogs/FThietlap.h"
#include "ui/dialogs/FThongtindt.h"
#include "ui/dialogs/FTrichxuat.h"
#include "ui/present/Presenter.h"
#include "ui/window/FWelcome.h"
#include "ui/window/UpdateLauncher.h"

#include "document/file/DocumentFile.h"
#include "document/model/UndoStack.h"
#include "document/text/VniText.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>

namespace kurvex {

// ---- Start-up and the tick ------------------------------------------------------

QStringList F_Dothi::StartUp(const QString& documentPath)
{
    QStringList backups;
    if (!documentPath.isEmpty()) {
        if (OpenDocument(documentPath, true))
            m_doc.fileName = documentPath;
    } else {
        ResetDocument(m_doc);
        backups = BackupCopy::FindRecoverable(m_paths.dataFolder);
    }
    LoadView(true);
    RebuildSpaceList();
    // The backup object is created only after the document has been opened or reset, and it is
    // given the current elapsed time.
    m_backup = std::make_unique<BackupCopy>(m_paths.dataFolder, m_clock.elapsed());
    m_timer.start();
    // The first tick runs now rather than waiting for the timer, so the status text, undo and redo
    // state and the first backup step are ready at once.
    Tick();
    // The first running instance asks the update checker, in the background
    // and silently, whether a newer release exists.
    if (ShouldCheckAtStartUp(m_settings, m_backup->OtherInstanceRunning()))
        StartUpdateChecker(m_paths.programFolder, true);
    return backups;
}

void F_Dothi::ShowStartPage(const QStringList& backups)
{
    FWelcome page(*this, backups, this);
    page.exec();
}

// The backup step runs even while the window is minimized. Only the status label, the enable rules
// and the tooltips are skipped then.
void F_Dothi::Tick()
{
    if (m_backup) {
        const BackupTick tick =
            m_backup->Tick(m_doc, m_clock.elapsed(), Command("luu")->isEnabled() && !m_locked);
        if (tick == BackupTick::Failed)
            ShowMessage(2, this);
    }
    if (isMinimized())
        return;
    m_status[1]->setText(DisplayText(m_doc.saved() ? "D9a4 lu7u" : "Chu7a lu7u"));
    if (!m_locked)
        ApplyEnableRules({EnableRule::UndoSteps, EnableRule::RedoSteps});
    Command("undo")->setToolTip(UndoTooltip(m_doc));
    Command("redo")->setToolTip(RedoTooltip(m_doc));
}

// Returns true when the caller may go on: the document is already saved, the user answered No, or
// the user answered Yes and the save succeeded. It returns false on Cancel or on a failed or
// cancelled save. When the askSave hook is set, it replaces the message box.
bool F_Dothi::AskToSave(bool exitForm)
{
    if (m_doc.saved())
        return true;
    QMessageBox::StandardButton answer;
    if (askSave) {
        answer = askSave(exitForm);
    } else {
        QString text = DisplayText("Ba5n co1 muo61n lu7u ta65p tin d9o62 thi5 ha2m so61 na2y kho6ng ?");
        if (!exitForm)
            text += QStringLiteral("\r\n") + DisplayText("D9o62 thi5 ha2m so61 na2y chu7a d9u7o75c lu7u");
        answer = QMessageBox::question(this, DisplayText("Lu7u d9o62 thi5 ha2m so61 ?"), text,
                                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Yes)
        return SaveCommand(false);  // a cancelled or failed save keeps the document open
    return true;
}

bool F_Dothi::OpenDocument(const QString& path, bool pushRecent)
{
    const ReadResult result = ReadDocument(m_doc, path);
    if (!result.ok) {
        // A message code of 0 falls back to code 1, so every failed read shows some message.
        ShowMessage(result.messageCode ? result.messageCode : 1, this, result.headerText);
        return false;
    }
    if (pushRecent) {
        m_recent.Push(path);
        FillRecentMenu();
    }
    return true;
}

// A name is asked for on Save As or when the document is still unnamed. Save As presets the
// current name; an unnamed document gets a fixed default. A cancelled dialog gives an empty path,
// and the method returns false without a message.
bool F_Dothi::SaveCommand(bool askName)
{
    QAction* button = Command("luu");
    button->setEnabled(false);
    QString path = m_doc.fileName;
    bool named = false;
    if (askName || m_doc.fileName == UnnamedDocument) {
        QString preset = askName ? m_doc.fileName : QStringLiteral("Do thi moi");
        path = chooseFile(true, preset);
        named = true;
    }
    bool ok = false;
    if (!path.isEmpty()) {
        // The suffix check ignores case, so "plot" becomes "plot.dths" while "a.DTHS" is kept as
        // it is.
        if (!path.endsWith(QStringLiteral(".dths"), Qt::CaseInsensitive))
            path += QStringLiteral(".dths");
        ok = SaveDocument(m_doc, path);
        if (!ok)
            ShowMessage(2, this);
        else if (named) {
            // Only a newly chosen name is pushed into the recent list. A plain save to the
            // existing name leaves the list's order alone.
            m_recent.Push(path);
            FillRecentMenu();
        }
    }
    button->setEnabled(true);
    // The tick refreshes the saved or unsaved status text right after the save.
    Tick();
    return ok;
}

// ---- The commands ---------------------------------------------------------------

void F_Dothi::NewDocumentCommand()
{
    if (AskToSave())
        ResetDocument(m_doc);
}

void F_Dothi::OpenCommand()
{
    if (!AskToSave())
        return;
    const QString path = chooseFile(false, QString());
    if (!path.isEmpty())
        OpenDocument(path, true);
}

void F_Dothi::OpenRecentCommand(int entry)
{
    // The index is checked against the list before the save prompt, so an entry past the end is
    // ignored without asking anything.
    if (entry >= m_recent.Paths().size() || !AskToSave())
        return;
    // Passing false keeps the recent list unchanged when a document is opened from it.
    OpenDocument(m_recent.Paths()[entry], false);
}

void F_Dothi::ExportPictureCommand()
{
    (new FTrichxuat(*this))->open();
}

void F_Dothi::DocumentPropertiesCommand()
{
    (new FThongtindt(*this))->open();
}

void F_Dothi::PrintCommand()
{
    // Every space prints from its stored view; the current one as it is shown.
    StoreView();
    FIndothi dialog(m_doc, m_settings, m_evaluator, this);
    dialog.exec();
}

void F_Dothi::SettingsCommand()
{
    FThietlap dialog(m_settings, SettingsPath(), m_evaluator, this);
    if (dialog.exec() == QDialog::Accepted)
        RedrawSpace();
}

void F_Dothi::UndoCommand()
{
    // Undo can change the set of spaces, so the list and the view are rebuilt before the tick
    // updates the undo and redo state.
    Undo(m_doc);
    RebuildSpaceList();
    LoadView(true);
    Tick();
}

void F_Dothi::RedoCommand()
{
    Redo(m_doc);
    RebuildSpaceList();
    LoadView(true);
    Tick();
}

void F_Dothi::ExitCommand()
{
    close();
}

void F_Dothi::FillRecentMenu()
{
    const QStringList& paths = m_recent.Paths();
    // Only rows tied to the RecentEntry rule are touched. Each row's argument indexes into the
    // recent paths, and RuleAllows decides whether that slot is shown.
    for (const CommandRow& row : CommandMap()) {
        if (row.kind != RowKind::Command || row.enabled != EnableRule::RecentEntry)
            continue;
        QAction* a = Command(QString::fromLatin1(row.name));
        const bool shown = RuleAllows(row.enabled, row.argument);
        a->setVisible(shown);
        a->setEnabled(shown);
        a->setText(shown ? RecentDocuments::MenuCaption(paths[row.argument]) : QString());
        a->setToolTip(shown ? paths[row.argument] : QString());
    }
}

// ---- Shutdown -------------------------------------------------------------------

void F_Dothi::closeEvent(QCloseEvent* event)
{
    // The timer is stopped so no backup tick runs while the save prompt is open. It restarts if
    // the close is cancelled.
    m_timer.stop();
    if (!AskToSave(true)) {
        event->ignore();
        m_timer.start();
        return;
    }
    // The backup copy is removed only after the user has agreed to close.
    if (m_backup)
        m_backup->Remove();
    m_closing = true;
    m_presenter->Close();  // a running effect stops before the window goes
    event->accept();
}

} // namespace kurvex
