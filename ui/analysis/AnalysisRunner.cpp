// Long analysis computations on a worker thread, with the wait window and its stop button.

#include "ui/analysis/AnalysisRunner.h"

#include "ui/window/FWait.h"

#include <QThread>
#include <QWidget>

#include <algorithm>

namespace kurvex {

AnalysisRunner::AnalysisRunner(QWidget* owner) : QObject(owner), m_owner(owner)
{
    m_waitDelay.setSingleShot(true);
    m_waitDelay.setInterval(150);
    connect(&m_waitDelay, &QTimer::timeout, this, [this] {
        if (m_running)
            WaitWindow()->ShowCentred();
    });
}

AnalysisRunner::~AnalysisRunner()
{
    // The window is going away: no result may reach it, and no worker may
    // outlive the objects it was given.
    ++m_generation;
    for (Worker& w : m_workers)
        w.stop->store(true);
    for (Worker& w : m_workers) {
        w.thread->wait();
        delete w.thread;
    }
}

FWait* AnalysisRunner::WaitWindow()
{
    if (!m_wait) {
        m_wait = new FWait(m_owner);
        m_wait->SetStoppable(true);
        connect(m_wait, &FWait::stopRequested, this, &AnalysisRunner::Stop);
    }
    return m_wait;
}

void AnalysisRunner::WaitForWorkers()
{
    // Results are delivered by the event loop once the workers have ended.
    for (Worker& w : m_workers)
        w.thread->wait();
}

void AnalysisRunner::SetRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    if (running) {
        m_waitDelay.start();
    } else {
        m_waitDelay.stop();
        if (m_wait)
            m_wait->hide();
    }
    emit runningChanged(running);
}

void AnalysisRunner::Stop()
{
    if (!m_running)
        return;
    ++m_generation;  // the result of the run given up is dropped
    for (Worker& w : m_workers)
        w.stop->store(true);
    SetRunning(false);
}

void AnalysisRunner::StartErased(const ParameterList& parameters,
                                 std::function<void(EvaluatorContext&, const Progress&)> work,
                                 std::function<void()> done)
{
    // One run at a time: a new run gives up the one before.
    for (Worker& w : m_workers)
        w.stop->store(true);
    const unsigned generation = ++m_generation;
    auto stop = std::make_shared<std::atomic<bool>>(false);
    QThread* thread = QThread::create([parameters, work = std::move(work), stop] {
        EvaluatorContext context;
        context.parameters = parameters;
        const Progress progress = [stop](double) { return !stop->load(std::memory_order_relaxed); };
        work(context, progress);
    });
    m_workers.push_back({thread, stop});
    connect(thread, &QThread::finished, this,
            [this, thread, generation, done = std::move(done)] { Finished(thread, generation, done); });
    SetRunning(true);
    thread->start();
}

void AnalysisRunner::Finished(QThread* thread, unsigned generation, const std::function<void()>& done)
{
    auto it = std::find_if(m_workers.begin(), m_workers.end(), [thread](const Worker& w) { return w.thread == thread; });
    if (it != m_workers.end()) {
        m_workers.erase(it);
        thread->deleteLater();
    }
    if (generation != m_generation || !m_owner)
        return;  // stopped, replaced by a newer run, or the window is gone
    SetRunning(false);
    done();
}

} // namespace kurvex
