#pragma once
// The start page: what to do first, the recent documents and the recovery of a backup.
//
// "Ban muon lam gi voi Kurvex?": the first steps, the recent
// documents, and the offer to recover the backup copy of an earlier run
// that did not end normally.

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QListWidget;
class QPushButton;
class QWidget;

namespace kurvex {

class F_Dothi;

class FWelcome : public QDialog {
    Q_OBJECT
public:
    /// The page over the main window; `backups` are the recoverable backup
    /// files (the recovery panel is shown when there is one).
    FWelcome(F_Dothi& window, QStringList backups, QWidget* parent = nullptr);

    /// The buttons lamgi(0) to lamgi(7).
    QPushButton* Button(int index) const { return m_buttons[index]; }
    QWidget* RecoveryPanel() const { return m_recovery; }
    QListWidget* RecentList() const { return m_recent; }

private:
    void Act(int index);

    F_Dothi& m_window;
    QStringList m_backups;
    QPushButton* m_buttons[8] = {};
    QWidget* m_recovery = nullptr;
    QListWidget* m_recent = nullptr;
    QCheckBox* m_showAgain = nullptr;
};

} // namespace kurvex
