#pragma once
// The wait window: asks the user to wait while a long computation runs.
//
// A small borderless box above every window while a long computation or an
// export runs.

#include <QWidget>

namespace kurvex {

class FWait : public QWidget {
    Q_OBJECT
public:
    explicit FWait(QWidget* owner);
    /// Shows the box centred on the screen and paints it at once.
    void ShowNow();
};

} // namespace kurvex
