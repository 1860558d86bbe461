// The wait window: asks the user to wait while a long computation runs.

#include "ui/window/FWait.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

namespace kurvex {

FWait::FWait(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FWait"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setStyleSheet(QStringLiteral("FWait { background: white; border: 1px solid #8080FF; }"));
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Đang xử lí. Xin vui lòng đợi trong giây lát..."), this));
    setFixedSize(4995 / 15, 645 / 15);
}

void FWait::ShowNow()
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    raise();
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace kurvex
