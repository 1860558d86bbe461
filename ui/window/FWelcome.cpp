// The start page: what to do first, the recent documents and the recovery of a backup.

#include "ui/window/FWelcome.h"

#include "ui/window/F_Dothi.h"
#include "ui/window/MessageBox.h"

#include "document/file/BackupCopy.h"
#include "document/file/DocumentFile.h"
#include "document/settings/AppPaths.h"
#include "document/text/VniText.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kurvex {

FWelcome::FWelcome(F_Dothi& window, QStringList backups, QWidget* parent)
    : QDialog(parent), m_window(window), m_backups(std::move(backups))
{
    setObjectName(QStringLiteral("FWelcome"));
    setWindowTitle(QStringLiteral("Ban muon lam gi voi Kurvex?"));
    // The page stays above the main window it is shown over.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setStyleSheet(QStringLiteral("QDialog { background: #BFDBFF; }"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("<h2>Bạn muốn làm gì với Kurvex?</h2>"), this);
    layout->addWidget(title);
    // The captions' order is the index that Act switches on: 0 to 4 are the first steps and 5 to 7
    // belong to the recovery panel.
    const char* captions[] = {"Tạo mới một tài liệu để bắt đầu làm việc",
                              "Mở một tài liệu có sẵn trong máy...",
                              "Mở thư viện để xem các ví dụ, bài tập, bài giảng",
                              "Tìm hiểu hướng dẫn sử dụng Kurvex",
                              "Góp ý && Phản hồi ý kiến",  // "&&": an ampersand, not an access key
                              "Mở ngay tài liệu được phục hồi để tiếp tục làm việc",
                              "Lưu lại bản sao lưu cho tài liệu này",
                              "Không, cảm ơn! Huỷ bỏ bản sao lưu và tiếp tục"};
    for (int i = 0; i < 8; ++i) {
        m_buttons[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        m_buttons[i]->setObjectName(QStringLiteral("lamgi%1").arg(i));
        m_buttons[i]->setStyleSheet(QStringLiteral("text-align: left; padding: 6px;"));
        // Each lambda captures its own index, so a click on button i runs Act(i).
        connect(m_buttons[i], &QPushButton::clicked, this, [this, i] { Act(i); });
    }
    m_recovery = new QWidget(this);
    m_recovery->setObjectName(QStringLiteral("Phuchoi"));
    auto* recoveryLayout = new QVBoxLayout(m_recovery);
    auto* explain = new QLabel(
        QStringLiteral("Kurvex đã không kết thúc bình thường ở lần chạy trước. Một bản sao lưu "
                       "của tài liệu chưa được lưu vẫn còn và có thể được phục hồi."),
        m_recovery);
    explain->setWordWrap(true);
    recoveryLayout->addWidget(explain);
    // Buttons 5 to 7 are moved into the recovery panel, which is laid out above the first five
    // buttons.
    for (int i = 5; i < 8; ++i)
        recoveryLayout->addWidget(m_buttons[i]);
    layout->addWidget(m_recovery);
    // The panel is hidden when no backup was passed in, and button 7 hides it again after
    // discarding.
    m_recovery->setVisible(!m_backups.isEmpty());

    for (int i = 0; i < 5; ++i)
        layout->addWidget(m_buttons[i]);
    layout->addWidget(new QLabel(QStringLiteral("Tài liệu gần đây:"), this));
    m_recent = new QListWidget(this);
    m_recent->setMaximumHeight(110);
    for (const QString& path : m_window.Recent().Paths()) {
        // Only ".../" and the file name are shown, so "C:/bai/bai1.dths" appears as
        // ".../bai1.dths"; the full path is kept in the tooltip and under Qt::UserRole for the
        // click handler.
        auto* item = new QListWidgetItem(QStringLiteral(".../") + QFileInfo(path).fileName(), m_recent);
        item->setToolTip(path);
        item->setData(Qt::UserRole, path);
    }
    connect(m_recent, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const QString path = item->data(Qt::UserRole).toString();
        // The page closes first; the document then opens only if AskToSave returns true, otherwise
        // nothing opens and the page stays closed.
        accept();
        if (m_window.AskToSave())
            m_window.OpenDocument(path, false);
    });
    layout->addWidget(m_recent);
    m_showAgain = new QCheckBox(
        QStringLiteral("Hiện trang hướng dẫn khởi đầu này mỗi khi khởi động chương trình"), this);
    m_showAgain->setChecked(m_window.Config().showStartPage);
    connect(m_showAgain, &QCheckBox::toggled, this, [this](bool on) {
        // Each toggle writes the setting and saves the settings file at once, so closing the page
        // needs no further save.
        m_window.Config().showStartPage = on;
        SaveSetting(m_window.Config(), m_window.SettingsPath());
    });
    layout->addWidget(m_showAgain);
}

void FWelcome::Act(int index)
{
    // Recovery and saving act on the last backup in the list; with no backups this is an empty
    // path.
    const QString backup = m_backups.isEmpty() ? QString() : m_backups.last();
    switch (index) {
    case 0:
        accept();
        m_window.Command(QStringLiteral("Taomoi"))->trigger();
        break;
    case 1:
        accept();
        m_window.Command(QStringLiteral("Mo"))->trigger();
        break;
    case 2:
        accept();
        // The library command is triggered only when the openLibrary setting is off.
        if (!m_window.Config().openLibrary)
            m_window.Command(QStringLiteral("Mothuvien"))->trigger();
        break;
    case 3:
        accept();
        m_window.Command(QStringLiteral("HDSD"))->trigger();
        break;
    case 4:
        accept();
        m_window.Command(QStringLiteral("Gopy"))->trigger();
        break;
    case 5: {
        // The backup opens as an unnamed document with unsaved changes, so
        // that nothing is lost and saving asks where to keep it.
        const ReadResult result = BackupCopy::Recover(m_window.Doc(), backup);
        if (!result.ok) {
            // A result without a message code shows message 1, with the header text the recovery
            // returned.
            ShowMessage(result.messageCode ? result.messageCode : 1, this, result.headerText);
            return;
        }
        // The recovered backup leaves the list only after a successful recovery; on failure the
        // page stays open with it.
        m_backups.removeAll(backup);
        accept();
        break;
    }
    case 6: {
        // Cancelling the file dialog returns an empty path and leaves the page open.
        QString path = m_window.chooseFile(true, QStringLiteral("Do thi moi"));
        if (path.isEmpty())
            return;
        // The extension is added when missing: "bai1" becomes "bai1.dths", while "BAI1.DTHS" is
        // left as it is.
        if (!path.endsWith(QStringLiteral(".dths"), Qt::CaseInsensitive))
            path += QStringLiteral(".dths");
        // Written as a save writes: a write-protected document is refused,
        // a link keeps pointing at the document that receives the copy, and
        // a failed write leaves the old file whole. The backup is kept until
        // its copy is safe.
        QFile source(backup);
        // A backup that cannot be read, or a copy that cannot be written, shows message 2 and
        // keeps both the backup and the page.
        if (!source.open(QIODevice::ReadOnly) || !WriteFileAtomically(path, source.readAll())) {
            ShowMessage(2, this);
            return;
        }
        source.close();
        // The backup is discarded only after its bytes were written to the chosen file.
        BackupCopy::Discard(backup);
        accept();
        break;
    }
    case 7:
        // Every listed backup is discarded, not only the last one; the page itself stays open for
        // the other choices.
        for (const QString& b : m_backups)
            BackupCopy::Discard(b);
        m_backups.clear();
        m_recovery->hide();
        break;
    default:
        break;
    }
}

} // namespace kurvex
