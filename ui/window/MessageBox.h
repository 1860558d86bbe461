#pragma once
// The message box: shows a coded error to the user.
//
// The one way a coded error reaches the user: a modal message box with the
// program's title, the entry's icon and a single OK button. The text itself is
// composed without widgets (document/Messages.h), so it can be tested alone.

#include <QString>

#include <memory>

class QMessageBox;
class QWidget;

namespace kurvex {

/// Builds, without showing it, the box of message `code` over `owner`.
/// `documentHeader` is used by message 29 only (the refused file's header).
std::unique_ptr<QMessageBox> CreateMessageBox(int code, QWidget* owner,
                                              const QString& documentHeader = {});

/// Shows message `code` modally over `owner` and returns when the user has closed it.
void ShowMessage(int code, QWidget* owner, const QString& documentHeader = {});

/// The busy lock of the main window, which the main window implements: while
/// a long computation, a presentation or one of the modeless tables runs, no
/// second command may start and load the evaluator slots in use.
class MainWindowLock {
public:
    virtual ~MainWindowLock() = default;
    /// Disables the menus, toolbars (but copying the picture), the graph, the
    /// object tree, the space list and the quick calculator; shows "Locked".
    virtual void LockMainWindow() = 0;
    /// Undoes LockMainWindow, except that the navigation buttons stay hidden; shows "Ready".
    virtual void UnlockMainWindow() = 0;
};

} // namespace kurvex
