#pragma once
// The wait window: asks the user to wait while a long computation runs.
//
// A small borderless box above every window while a long computation or an
// export runs. A computation that can be stopped shows the stop button
// "Dừng"; its click only asks the computation to stop (stopRequested), so
// the box answers at once whatever the computation is doing.

#include <QWidget>

class QPushButton;

namespace kurvex {

class FWait : public QWidget {
    Q_OBJECT
public:
    explicit FWait(QWidget* owner);
    /// Shows the box centred on the screen and paints it at once.
    void ShowNow();
    /// Shows the box centred on the screen without waiting for it to be painted.
    void ShowCentred();
    /// Shows or hides the stop button.
    void SetStoppable(bool on);
    QPushButton* StopButton() const { return m_stop; }

signals:
    /// The stop button was clicked.
    void stopRequested();

private:
    QPushButton* m_stop = nullptr;
};

} // namespace kurvex
