#pragma once
// The about box: the program's name, version and purpose.

#include <QDialog>

namespace kurvex {

class FAbout : public QDialog {
    Q_OBJECT
public:
    explicit FAbout(QWidget* parent = nullptr);

    /// "Kurvex" and the version, as the box's first line shows them.
    static QString NameAndVersion();
};

} // namespace kurvex
