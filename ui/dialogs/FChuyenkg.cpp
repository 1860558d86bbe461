// The move-to-space dialog: moves or copies the selected object to another space.

#include "ui/dialogs/FChuyenkg.h"

#include "ui/window/F_Dothi.h"
#include "ui/window/MessageBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace kurvex {

// Rows list spaces 1 to spaceCount in order, so row r stands for space r + 1; the first row starts
// selected even when it is the current space.
FChuyenkg::FChuyenkg(F_Dothi& window, ObjectKind kind, int index, bool copy)
    : QDialog(&window), m_window(window), m_kind(kind), m_index(index), m_copy(copy)
{
    setObjectName(QStringLiteral("FChuyenkg"));
    setWindowTitle(copy ? QStringLiteral("Sao chep doi tuong den khong gian khac...")
                        : QStringLiteral("Chuyen doi tuong den khong gian khac..."));
    setAttribute(Qt::WA_DeleteOnClose);
    const Document& doc = m_window.Doc();
    m_spaces = new QListWidget(this);
    for (int s = 1; s <= doc.spaceCount(); ++s)
        m_spaces->addItem(QString::number(s) + QStringLiteral(" : ") + doc.spaces[s].name);
    m_spaces->setCurrentRow(0);
    m_goThere = new QCheckBox(QStringLiteral("Đi đến không gian được chọn"), this);
    m_goThere->setChecked(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Đồng ý"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Hủy bỏ"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &FChuyenkg::Confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Chọn không gian..."), this));
    layout->addWidget(m_spaces);
    layout->addWidget(m_goThere);
    layout->addWidget(buttons);
}

void FChuyenkg::Confirm()
{
    Document& doc = m_window.Doc();
    // Copying or moving is chosen by the constructor's flag. When the call returns false, message
    // 20 is shown and the dialog closes as rejected without touching the window.
    const int target = m_spaces->currentRow() + 1;
    const bool done = m_copy ? CopyObjectToSpace(doc, m_kind, m_index, target)
                             : MoveObjectToSpace(doc, m_kind, m_index, target);
    if (!done) {
        ShowMessage(20, this);
        reject();
        return;
    }
    // The tree and the picture are refreshed at once, so that a moved object
    // never stays shown where it no longer is.
    if (m_goThere->isChecked() && target != doc.currentSpace)
        m_window.GoToSpace(target);
    else {
        // When the box is unchecked or the target is already the current space, the window stays
        // where it is and only its tree and picture are rebuilt.
        m_window.RebuildTree();
        m_window.RedrawSpace();
    }
    accept();
}

} // namespace kurvex
