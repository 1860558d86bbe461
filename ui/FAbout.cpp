/*
 * Builds the modal about box: the name and version in bold, larger type, a line stating the
 * purpose, and a close button that accepts the dialog.
 */
#include "FAbout.h"

#include "document/Messages.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kurvex {

QString FAbout::NameAndVersion()
{
    return QStringLiteral("Kurvex ") + ProgramVersion();
}

FAbout::FAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FAbout"));
    setWindowTitle(QStringLiteral("Giới thiệu Kurvex"));
    setModal(true);

    auto* name = new QLabel(NameAndVersion(), this);
    name->setObjectName(QStringLiteral("nameAndVersion"));
    QFont big = name->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.6);
    name->setFont(big);
    auto* purpose = new QLabel(
        QStringLiteral("Vẽ và khảo sát đồ thị hàm số một biến thực cho toán học phổ thông và đại học."),
        this);
    purpose->setWordWrap(true);
    auto* close = new QPushButton(QStringLiteral("Đóng"), this);
    close->setObjectName(QStringLiteral("Dong"));
    // As the default button, Close also answers Enter.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Top to bottom: name, purpose, then close, held to the right.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(purpose);
    layout->addWidget(close, 0, Qt::AlignRight);
}

} // namespace kurvex
