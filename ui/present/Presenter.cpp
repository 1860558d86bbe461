// The presentation player: opens an effect's dialog under the player bar
// and runs the effect it makes, one step per timer tick.

#include "ui/present/Presenter.h"

#include "ui/present/EffectCanvas.h"
#include "ui/present/EffectDialog.h"
#include "ui/present/FHUBiendoihs.h"
#include "ui/present/FHUCodanhs.h"
#include "ui/present/FHUDiemcd.h"
#include "ui/present/FHUHamcd.h"
#include "ui/present/FHUTieptuyencd.h"
#include "ui/present/FHUVehs.h"
#include "ui/present/Playbox.h"
#include "ui/window/F_Dothi.h"

#include "engine/present/EffectFormulas.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

#include <algorithm>

namespace kurvex {

namespace {

/// The first step comes 20 ms after "Trình diễn hiệu ứng".
constexpr int FirstInterval = 20;

} // namespace

// The timer is single-shot: each Tick re-arms it with the effect's own Interval, so pausing only
// needs to stop it.
Presenter::Presenter(F_Dothi& window, Playbox& bar) : m_window(window), m_bar(bar)
{
    m_canvas = new EffectCanvas(*window.Graph());
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &Presenter::Tick);
    connect(&m_bar, &Playbox::PauseRequested, this, &Presenter::Pause);
    connect(&m_bar, &Playbox::ResumeRequested, this, &Presenter::Resume);
    connect(&m_bar, &Playbox::StopRequested, this, &Presenter::Stop);
    connect(&m_bar, &Playbox::CloseRequested, this, &Presenter::Close);
    connect(m_canvas, &EffectCanvas::Resized, this, [this] {
        // A new size of the picture: the running effect draws its base again;
        // the picture of an ended run is stale and goes.
        if (m_effect) {
            m_effect->Begin(*m_canvas);
            ShowProgress();
        } else {
            m_canvas->hide();
        }
    });
    // ShowProgress and Endplay block the slider's signals, so only moves made by the user reach
    // this handler. Effects that cannot seek ignore them.
    connect(m_bar.Process(), &QSlider::valueChanged, this, [this](int value) {
        if (m_effect && m_effect->Seekable()) {
            m_effect->Seek(*m_canvas, value);
            ShowProgress();
        }
    });
}

Presenter::~Presenter()
{
    // The window is going: nothing is shown again and nothing unlocked.
    m_timer.stop();
    if (m_effect)
        m_effect->Finish(*m_canvas);
    m_effect.reset();
    if (m_dialog) {
        // Disconnecting first keeps the dialog's signals from reaching DialogFinished, which would
        // call Endplay on the window while it is going away.
        disconnect(m_dialog, nullptr, this, nullptr);
        delete m_dialog;
    }
}

// For example, Drawing also accepts data functions, while the moving function and stretching
// accept only y(x) and x(y). The morph also needs a document parameter used in the formula, or in
// formula2 for a parametric curve.
bool Presenter::Plays(EffectKind kind, const Document& doc, int function)
{
    if (!doc.functions.Valid(function))
        return false;
    const FunctionRecord& f = doc.functions[function];
    const bool cartesian = f.kind == KindYofX || f.kind == KindXofY;
    const bool curve = cartesian || f.kind == KindPolar || f.kind == KindParametric;
    switch (kind) {
    case EffectKind::Drawing:
        return curve || f.kind == KindData;
    case EffectKind::MovingPoint:
    case EffectKind::MovingTangent:
    case EffectKind::MovingNormal:
        return curve;
    case EffectKind::MovingFunction:
    case EffectKind::Stretching:
        return cartesian;
    case EffectKind::Morphing: {
        if (!curve)
            return false;
        const ParameterList parameters = DocumentParameters(doc);
        for (const Parameter& p : parameters)
            if (UsesToken(f.formula.toStdString(), p.name, parameters) ||
                (f.kind == KindParametric && UsesToken(f.formula2.toStdString(), p.name, parameters)))
                return true;
        return false;
    }
    }
    // This is reached only for a value outside the listed kinds.
    return false;
}

void Presenter::Open(EffectKind kind, int function)
{
    // Only one presentation plays at a time; m_shown stays set until Endplay.
    if (m_shown || !Plays(kind, m_window.Doc(), function))
        return;
    m_shown = true;
    m_window.Startplay();
    m_bar.SetClosable(true);
    EffectDialog* dialog = nullptr;
    switch (kind) {
    case EffectKind::Drawing: dialog = new FHUVehs(m_window, *this, function); break;
    case EffectKind::MovingPoint: dialog = new FHUDiemcd(m_window, *this, function); break;
    case EffectKind::MovingTangent: dialog = new FHUTieptuyencd(m_window, *this, function, true); break;
    case EffectKind::MovingNormal: dialog = new FHUTieptuyencd(m_window, *this, function, false); break;
    case EffectKind::MovingFunction: dialog = new FHUHamcd(m_window, *this, function); break;
    case EffectKind::Stretching: dialog = new FHUCodanhs(m_window, *this, function); break;
    case EffectKind::Morphing: dialog = new FHUBiendoihs(m_window, *this, function); break;
    }
    m_dialog = dialog;
    // Both closing the dialog by the user and Close's done() end up in DialogFinished.
    connect(dialog, &QDialog::finished, this, &Presenter::DialogFinished);
    dialog->show();
}

void Presenter::Play(EffectDialog& dialog)
{
    // A second Play while an effect runs, or a Play from a dialog that is not the current one, is
    // ignored.
    if (m_effect || &dialog != m_dialog)
        return;
    std::unique_ptr<Effect> effect = dialog.MakeEffect();
    if (!effect)
        return;  // its message was shown; the dialog stays
    dialog.PlayButton()->setEnabled(false);
    m_bar.Started();
    // An effect without a speed box gets a disabled speed box on the bar; EndRun enables it again.
    if (QComboBox* speed = dialog.SpeedBox())
        m_bar.Speed()->setCurrentIndex(speed->currentIndex());
    else
        m_bar.Speed()->setEnabled(false);  // the step is the speed
    dialog.hide();
    m_effect = std::move(effect);
    m_canvas->show();
    m_canvas->raise();
    // Begin runs before the slider is enabled and the progress shown, because an effect may set
    // progressMax only in Begin (the moving point does).
    m_effect->Begin(*m_canvas);
    m_bar.Process()->setEnabled(m_effect->Seekable());
    ShowProgress();
    // The first step is delayed by 20 ms, so it runs after the dialog has hidden.
    m_timer.start(FirstInterval);
}

int Presenter::Speed() const
{
    // Index 0 is "Nhanh"; effects turn the index into their own interval.
    return m_bar.Speed()->currentIndex();
}

void Presenter::Tick()
{
    if (!m_effect)
        return;
    // The copies are checked before every step, so an effect never draws from a document changed
    // under it; the whole player closes instead.
    if (!m_effect->StillValid()) {
        Close();
        return;
    }
    const bool more = m_effect->Step(*m_canvas);
    ShowProgress();
    // An effect that reports no more steps ends its run as "Dừng" does, bringing the dialog back.
    if (!more) {
        EndRun(true);
        return;
    }
    // While paused the timer is not re-armed; Resume re-arms it.
    if (!m_bar.Paused())
        m_timer.start(m_effect->Interval(Speed()));
}

bool Presenter::StepNow()
{
    if (!m_effect)
        return false;
    // Stopping the timer first keeps a pending tick from running a second step. Tick re-arms it
    // unless the run is paused or has ended.
    m_timer.stop();
    Tick();
    // This is false when the step ended the run or closed the player.
    return m_effect != nullptr;
}

void Presenter::Pause()
{
    m_timer.stop();
}

void Presenter::Resume()
{
    // A speed chosen on the bar is used from the next interval on.
    if (m_effect)
        m_timer.start(m_effect->Interval(Speed()));
}

void Presenter::Stop()
{
    if (m_effect)
        EndRun(true);
}

// Finish runs before the effect is released, so its overlay is cleared. The dialog's speed box
// then takes the bar's speed, so a change made during the run carries over.
void Presenter::EndRun(bool again)
{
    m_timer.stop();
    if (m_effect) {
        m_effect->Finish(*m_canvas);
        m_effect.reset();
    }
    m_bar.Ended();
    m_bar.Speed()->setEnabled(true);
    m_bar.Process()->setEnabled(false);
    if (!m_dialog)
        return;
    m_dialog->PlayButton()->setEnabled(true);
    if (QComboBox* speed = m_dialog->SpeedBox())
        speed->setCurrentIndex(m_bar.Speed()->currentIndex());
    // When closing, again is false: the dialog is about to finish, so it is not shown again.
    if (again)
        m_dialog->show();
}

void Presenter::Close()
{
    // Close is a no-op when nothing is shown, so a second call or a call from the window's closing
    // does no harm.
    if (!m_shown)
        return;
    if (m_effect)
        EndRun(false);
    if (m_dialog)
        m_dialog->done(QDialog::Rejected);  // DialogFinished follows
    // When there is a dialog, DialogFinished has already run Endplay through done(), and this call
    // returns at its guard. Without a dialog, this call does the work.
    Endplay();
}

void Presenter::DialogFinished()
{
    if (m_effect)
        EndRun(false);
    if (m_dialog) {
        // deleteLater is used because this runs inside the dialog's own finished signal.
        m_dialog->deleteLater();
        m_dialog = nullptr;
    }
    Endplay();
}

void Presenter::Endplay()
{
    // The guard makes Endplay run once per presentation, even though Close and DialogFinished can
    // both reach it.
    if (!m_shown)
        return;
    m_shown = false;
    m_canvas->ClearOverlay();
    m_canvas->hide();
    m_bar.SetClosable(false);
    m_bar.Ended();
    m_bar.Info()->clear();
    // The next presentation starts from an empty progress bar, not from
    // where the last run left it.
    const QSignalBlocker blocker(m_bar.Process());
    m_bar.Process()->setRange(0, 100);
    m_bar.Process()->setValue(0);
    m_window.Endplay();
}

void Presenter::ShowProgress()
{
    if (!m_effect)
        return;
    QSlider* process = m_bar.Process();
    const QSignalBlocker blocker(process);
    // The range is at least 0..1; a moving function with no passes has progressMax 1, for
    // instance.
    process->setRange(0, std::max(1, m_effect->progressMax));
    process->setValue(m_effect->progress);
    const QString text = m_effect->info.join(QLatin1Char('\n'));
    // The text is replaced only when it differs, so an unchanged box is not rewritten on every
    // tick.
    if (m_bar.Info()->toPlainText() != text)
        m_bar.Info()->setPlainText(text);
}

} // namespace kurvex
