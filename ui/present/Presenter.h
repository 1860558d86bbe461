#pragma once
// The presentation player: opens an effect's dialog under the player bar,
// runs the effect the dialog makes, one step per tick of its timer, and
// answers the bar's buttons.
//
// Protocol: the command calls Startplay (the bar slides in, the main window
// is locked) and shows the dialog, modal. "Trình diễn hiệu ứng" makes the
// effect; the dialog hides and the effect runs on the graph. "Tạm dừng"
// stops the timer (nothing runs while paused), "Chạy" starts it again,
// "Dừng" ends the run and brings the dialog back; the bar's close button
// ends the run, closes the dialog and calls Endplay. Closing the dialog
// calls Endplay too.
//
// Nothing here waits or lets events run inside a step. Before every step
// the effect's copies of its function, space and parameters are compared
// with the document, so a document closed or changed under a running
// effect ends the presentation instead of being read.

#include "ui/present/Effect.h"
#include "ui/present/EffectDialog.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace kurvex {

class EffectCanvas;
class EffectDialog;
class F_Dothi;
class Playbox;

/// The effects of the "Trình diễn" menu, numbered as the command map's rows.
enum class EffectKind {
    Drawing = 0,         ///< "Vẽ hàm số"
    MovingPoint = 1,     ///< "Điểm chuyển động"
    MovingTangent = 2,   ///< "Tiếp tuyến chuyển động"
    MovingNormal = 3,    ///< "Pháp tuyến chuyển động"
    MovingFunction = 4,  ///< "Hàm số chuyển động"
    Stretching = 5,      ///< "Co dãn hàm số"
    Morphing = 6,        ///< "Biến đổi hàm số"
};

class Presenter : public QObject {
    Q_OBJECT
public:
    Presenter(F_Dothi& window, Playbox& bar);
    ~Presenter() override;

    /// Whether an effect plays on function `function` of the document: by
    /// the function's kind, and for the morph only when it uses a parameter.
    static bool Plays(EffectKind kind, const Document& doc, int function);

    /// The command: Startplay, then the effect's dialog for the function.
    void Open(EffectKind kind, int function);
    /// "Trình diễn hiệu ứng" of a dialog: runs the effect its settings make.
    void Play(EffectDialog& dialog);
    /// "Dừng": ends the run; the dialog comes back.
    void Stop();
    /// The close button: ends the run, closes the dialog and the player.
    /// Also when the main window closes or the document is gone.
    void Close();

    /// The player is shown (a dialog is open or an effect runs).
    bool Shown() const { return m_shown; }
    /// An effect runs (paused or not).
    bool Running() const { return m_effect != nullptr; }
    /// The step timer is active: false while paused and between runs.
    bool Ticking() const { return m_timer.isActive(); }
    EffectDialog* Dialog() const { return m_dialog; }
    Effect* Current() const { return m_effect.get(); }
    EffectCanvas& Canvas() const { return *m_canvas; }
    Playbox& Bar() const { return m_bar; }

    /// One step of the running effect now, as the timer would take it
    /// (tests and the benchmark); false when there is none or it ended.
    bool StepNow();

private:
    void Tick();
    void Pause();
    void Resume();
    /// Ends the run; `again` brings the dialog back.
    void EndRun(bool again);
    void DialogFinished();
    void Endplay();
    void ShowProgress();
    int Speed() const;

    F_Dothi& m_window;
    Playbox& m_bar;
    EffectCanvas* m_canvas = nullptr;
    QPointer<EffectDialog> m_dialog;
    std::unique_ptr<Effect> m_effect;
    QTimer m_timer;
    bool m_shown = false;
};

} // namespace kurvex
