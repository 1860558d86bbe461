#pragma once
// The player bar: slides in above the graph while a presentation plays.
//
// "Chạy", "Tạm dừng" and "Dừng" in one place at the left, the speed, the
// progress of the effect, a box of the current values and a small close
// button at the right end. The bar lives in the graph's column of the main
// window and lays the column out: it slides down from behind the toolbar
// (50 twips every 30 ms), then the rulers and the graph move down under it;
// at the end the graph moves back up and the bar slides away.
//
// The buttons only change their own state and say so with a signal; the
// presentation that runs listens to the signals (it never polls them).

#include <QFrame>
#include <QTimer>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QSlider;

namespace kurvex {

class Playbox : public QFrame {
    Q_OBJECT
public:
    /// The bar of `column` (a widget of its own in the main window), above
    /// `graph`, its other child.
    Playbox(QWidget& column, QWidget& graph);

    /// Play(0) "Chạy", Play(1) "Tạm dừng", Play(2) "Dừng", Play(3) close.
    QPushButton* Button(int i) const { return m_play[i]; }
    /// "Nhanh" (0), "Vừa phải" (1), "Chậm" (2).
    QComboBox* Speed() const { return m_speed; }
    /// The progress of the effect (0 to 100 until an effect sets it).
    QSlider* Process() const { return m_process; }
    /// The current values, one per line.
    QPlainTextEdit* Info() const { return m_info; }

    /// Shows the bar sliding in; the graph moves down once it is in.
    void SlideIn();
    /// Moves the graph back up and slides the bar away.
    void SlideOut();
    /// True while the bar is shown or on its way in.
    bool In() const { return m_in; }
    /// True while the bar moves.
    bool Sliding() const { return m_slide.isActive(); }
    /// Where the graph's top is in its column (the bar's height while the bar is in).
    int GraphTop() const { return m_graphTop; }

    /// The state the buttons carry: paused while "Chạy" shows.
    bool Paused() const;
    /// A run starts: "Tạm dừng" shows and "Dừng" is enabled.
    void Started();
    /// The run ended: "Dừng" is disabled.
    void Ended();
    /// Whether the close button is enabled (an effect's dialog is open).
    void SetClosable(bool on);

    /// The bar's height in pixels (640 twips).
    static int BarHeight();

signals:
    void PauseRequested();
    void ResumeRequested();
    void StopRequested();
    void CloseRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOut();
    void SlideStep();

    QWidget& m_column;
    QWidget& m_graph;
    QPushButton* m_play[4] = {};
    QComboBox* m_speed = nullptr;
    QSlider* m_process = nullptr;
    QPlainTextEdit* m_info = nullptr;
    QTimer m_slide;
    bool m_in = false;
    double m_top = 0.0;  ///< the bar's top in its column, in pixels
    int m_graphTop = 0;
};

} // namespace kurvex
