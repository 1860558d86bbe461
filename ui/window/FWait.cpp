// The wait window: asks the user to wait while a long computation runs.

#include "ui/window/FWait.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace kurvex {

FWait::FWait(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FWait"));
    // Showing the box does not take the focus from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setStyleSheet(QStringLiteral("FWait { background: white; border: 1px solid #8080FF; }"));
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Đang xử lí. Xin vui lòng đợi trong giây lát..."), this), 1);
    m_stop = new QPushButton(QStringLiteral("Dừng"), this);
    m_stop->setObjectName(QStringLiteral("Dung"));
    m_stop->setToolTip(QStringLiteral("Dừng tính toán"));
    m_stop->hide();
    layout->addWidget(m_stop);
    connect(m_stop, &QPushButton::clicked, this, &FWait::stopRequested);
    // Sizes are written in twips and divided by 15 to give pixels: 4995 / 15 = 333 pixels wide and
    // 645 / 15 = 43 pixels high.
    setFixedSize(4995 / 15, 645 / 15);
}

void FWait::SetStoppable(bool on)
{
    // With the button shown the width becomes 6000 / 15 = 400 pixels; hidden, it goes back to 333.
    m_stop->setVisible(on);
    // The stop button needs a little more room than the text alone.
    setFixedSize((on ? 6000 : 4995) / 15, 645 / 15);
}

void FWait::ShowCentred()
{
    // The box's own rectangle is centred on the primary screen; with no primary screen it shows
    // where it already is.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    raise();
}

void FWait::ShowNow()
{
    ShowCentred();
    repaint();
    // Input events are excluded, so clicks made during the wait are not handled here while the
    // computation holds the thread.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace kurvex
