// The message box: shows a coded error to the user.

#include "ui/window/MessageBox.h"

#include "document/text/Messages.h"

#include <QMessageBox>

namespace kurvex {

namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

std::unique_ptr<QMessageBox> CreateMessageBox(int code, QWidget* owner, const QString& documentHeader)
{
    auto box = std::make_unique<QMessageBox>(owner);
    box->setWindowTitle(QString::fromUtf8(ApplicationTitle.data(), qsizetype(ApplicationTitle.size())));
    box->setIcon(BoxIcon(MessageIconOf(code)));
    // Plain text: a file name or a document header quoted in a message is
    // never read as markup.
    box->setTextFormat(Qt::PlainText);
    // The composed text keeps the CR LF pairs of its lines; the box breaks at LF.
    box->setText(ComposeMessage(code, documentHeader).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box->setStandardButtons(QMessageBox::Ok);
    return box;
}

void ShowMessage(int code, QWidget* owner, const QString& documentHeader)
{
    CreateMessageBox(code, owner, documentHeader)->exec();
}

} // namespace kurvex
