#pragma once
// The one way the analysis windows run a long computation.
//
// The computation runs on a worker thread with an evaluator of its own (the
// engine has no shared state; the document's parameters are copied in), so
// the window stays responsive without ever pumping events inside a loop.
// While it runs the wait window FWait shows with its stop button, and the
// runner reports `runningChanged` so that the window disables its controls.
//
// The stop button answers at once: the run is given up on the spot (its
// result will be dropped, the window is usable again) and the computation
// is asked to stop at its next progress report. When the window goes away
// (it is closed and deleted), its runner asks every computation to stop and
// waits for it: a result never reaches a closed window.

#include "engine/formula/EvaluatorContext.h"
#include "engine/numeric/Progress.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QThread;
class QWidget;

namespace kurvex {

class FWait;

class AnalysisRunner : public QObject {
    Q_OBJECT
public:
    /// `owner`: the window the wait window belongs to.
    explicit AnalysisRunner(QWidget* owner);
    ~AnalysisRunner() override;

    /// Runs `work` on a worker thread with its own evaluator (parameters
    /// copied from `parameters`) and a progress callback that turns false
    /// once the run is stopped; `done` gets its result on the window's
    /// thread, unless the run was stopped or the owner is gone.
    template <class Result>
    void Start(const ParameterList& parameters, std::function<Result(EvaluatorContext&, const Progress&)> work,
               std::function<void(Result&)> done)
    {
        auto slot = std::make_shared<Result>();
        StartErased(
            parameters,
            [slot, work = std::move(work)](EvaluatorContext& context, const Progress& progress) {
                *slot = work(context, progress);
            },
            [slot, done = std::move(done)] { done(*slot); });
    }

    /// True from Start until the result is delivered or the run is stopped.
    bool Running() const { return m_running; }
    /// Gives up the present run: the window is usable again at once.
    void Stop();
    /// Blocks until every worker of this runner has ended; their results
    /// arrive with the next events (tests).
    void WaitForWorkers();
    /// The wait window (made on first use).
    FWait* WaitWindow();
    /// How long a run goes before the wait window shows (ms): quick runs
    /// never flash it.
    void SetWaitDelay(int ms) { m_waitDelay.setInterval(ms); }

signals:
    /// A run started (true) or ended, delivered or stopped (false).
    void runningChanged(bool running);

private:
    struct Worker {
        QThread* thread = nullptr;
        std::shared_ptr<std::atomic<bool>> stop;
    };

    void StartErased(const ParameterList& parameters,
                     std::function<void(EvaluatorContext&, const Progress&)> work, std::function<void()> done);
    void Finished(QThread* thread, unsigned generation, const std::function<void()>& done);
    void SetRunning(bool running);

    QPointer<QWidget> m_owner;
    FWait* m_wait = nullptr;
    QTimer m_waitDelay;
    std::vector<Worker> m_workers;
    unsigned m_generation = 0;  ///< the run whose result is still wanted
    bool m_running = false;
};

} // namespace kurvex
