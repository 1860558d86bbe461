#pragma once
// The move-to-space dialog: moves or copies the selected object to another space.
//
// "Chuyen doi tuong den khong gian khac..." and its copying twin: moves or
// copies the selected object to a space chosen from the list.

#include "document/model/DocumentRecords.h"

#include <QDialog>

class QCheckBox;
class QListWidget;

namespace kurvex {

class F_Dothi;

class FChuyenkg : public QDialog {
    Q_OBJECT
public:
    /// The dialog for object `index` of `kind`; `copy` copies instead of moving.
    FChuyenkg(F_Dothi& window, ObjectKind kind, int index, bool copy);

    QListWidget* Spaces() const { return m_spaces; }
    QCheckBox* GoThere() const { return m_goThere; }

public slots:
    /// "Đồng ý".
    void Confirm();

private:
    F_Dothi& m_window;
    ObjectKind m_kind;
    int m_index;
    bool m_copy;
    QListWidget* m_spaces = nullptr;
    QCheckBox* m_goThere = nullptr;
};

} // namespace kurvex
