// The main window's presentations: the commands of the "Trình diễn" menu,
// the player bar shown and hidden around them, and the lock panel's
// question while one plays.

#include "ui/window/F_Dothi.h"

#include "ui/present/Playbox.h"
#include "ui/present/Presenter.h"

#include "document/text/VniText.h"

#include <QMessageBox>
#include <QTabWidget>

namespace kurvex {

void F_Dothi::PresentCommand(int effect)
{
    if (!SelectedKey().endsWith(QLatin1Char('h')))
        return;
    m_presenter->Open(static_cast<EffectKind>(effect), SelectedRecordIndex());
}

void F_Dothi::Startplay()
{
    m_rightPane->hide();
    LockMainWindow();
    m_playbox->SlideIn();
}

void F_Dothi::Endplay()
{
    m_rightPane->setVisible(m_settings.openLibrary && !m_fullScreen);
    UnlockMainWindow();
    m_playbox->SlideOut();
    m_graph->Redraw();
}

bool F_Dothi::AskToStopPresentation()
{
    const auto answer = QMessageBox::question(
        this, QStringLiteral("Locked"),
        DisplayText("Ba5n d9ang o73 che61 d9o65 tri2nh die64n hie65u u71ng d9o62 thi5. "
                    "Ba5n co1 muo61n du72ng qua1 tri2nh na2y kho6ng?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;  // "no" keeps the lock and the presentation
    m_presenter->Close();
    return true;
}

} // namespace kurvex
