// The window monkey. Actions go to the widget under a random point of the
// window on top: the main window, a modal dialog, a popup menu, or one of
// the windows that leave the main window usable. Events are sent straight to
// the widgets (the way Qt Test does), so keys pass through the shortcuts and
// the focus as a user's keys do.
//
// What a monkey must not do on the machine it runs on is taken away from it:
// file dialogs and the print dialog are closed at once (a random name could
// overwrite a file anywhere), the window's own file chooser answers with
// files of the work folder or a sample, addresses are not handed to the
// desktop, and closing the main window is refused.

#include "fuzz/WindowMonkey.h"

#include "document/file/DocumentFile.h"
#include "document/model/Document.h"
#include "ui/window/F_Dothi.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace kurvex {

namespace {

/// Keys a user presses, with the modifiers that make the window's shortcuts.
struct MonkeyKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const MonkeyKey Keys[] = {
    {Qt::Key_Return, Qt::NoModifier},    {Qt::Key_Enter, Qt::NoModifier},
    {Qt::Key_Escape, Qt::NoModifier},    {Qt::Key_Delete, Qt::NoModifier},
    {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Tab, Qt::NoModifier},
    {Qt::Key_Up, Qt::NoModifier},        {Qt::Key_Down, Qt::NoModifier},
    {Qt::Key_Left, Qt::NoModifier},      {Qt::Key_Right, Qt::NoModifier},
    {Qt::Key_Space, Qt::NoModifier},     {Qt::Key_F5, Qt::NoModifier},
    {Qt::Key_F6, Qt::NoModifier},        {Qt::Key_F7, Qt::NoModifier},
    {Qt::Key_F8, Qt::NoModifier},        {Qt::Key_F3, Qt::NoModifier},
    {Qt::Key_Z, Qt::ControlModifier},    {Qt::Key_Y, Qt::ControlModifier},
    {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
    {Qt::Key_T, Qt::ControlModifier},    {Qt::Key_L, Qt::ControlModifier},
    {Qt::Key_D, Qt::ControlModifier},    {Qt::Key_G, Qt::ControlModifier},
    {Qt::Key_N, Qt::ControlModifier},    {Qt::Key_S, Qt::ControlModifier},
    {Qt::Key_C, Qt::ControlModifier},    {Qt::Key_H, Qt::ControlModifier},
    {Qt::Key_Delete, Qt::ShiftModifier}, {Qt::Key_A, Qt::ControlModifier},
};

/// Pieces of what a user types into a formula or a number box.
const char* const Typed[] = {
    "x", "2", "^", "(", ")", "+", "-", "*", "/", "sin(x)", "x^2-4", "1/(x-1)", "tan(x)", "pi",
    "e", "0.5", ",", "t", "y", "abs(x)", "sqrt(", "|x|", "a", "ln(x)", "1e308", "-", "9999999",
    "exp(2x)", " ", "đ", "Đồ thị",
};

bool IsFileOrPrintDialog(QWidget* w)
{
    if (qobject_cast<QFileDialog*>(w))
        return true;
    // The print dialogs are not linked here; they are known by their class name.
    const QByteArray name = w->metaObject()->className();
    return name.contains("Print") || name.contains("PageSetup");
}

} // namespace

// ---- The watchdog ------------------------------------------------------------------

struct HangWatch::State {
    QString logFile;
    std::mutex mutex;
    std::condition_variable stop;
    bool stopping = false;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    std::thread thread;
};

HangWatch::HangWatch(QString logFile) : m_state(std::make_unique<State>())
{
    m_state->logFile = std::move(logFile);
    State* s = m_state.get();
    s->thread = std::thread([s] {
        std::unique_lock lock(s->mutex);
        while (!s->stopping) {
            s->stop.wait_for(lock, std::chrono::milliseconds(250));
            const auto quiet = std::chrono::steady_clock::now() - s->last;
            if (!s->stopping && quiet > std::chrono::milliseconds(WindowMonkey::HangLimitMs)) {
                std::fprintf(stderr, "kurvex-fuzz-window: HANG: no window event for %lld ms; last actions:\n%s\n",
                             static_cast<long long>(
                                 std::chrono::duration_cast<std::chrono::milliseconds>(quiet).count()),
                             LogTail(s->logFile, 25).toLocal8Bit().constData());
                std::fflush(stderr);
                std::_Exit(3);
            }
        }
    });
}

HangWatch::~HangWatch()
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stopping = true;
    }
    m_state->stop.notify_all();
    m_state->thread.join();
}

void HangWatch::Beat()
{
    std::lock_guard lock(m_state->mutex);
    m_state->last = std::chrono::steady_clock::now();
}

QString LogTail(const QString& logFile, int lines)
{
    QFile file(logFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList all = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (all.size() > lines)
        all = all.mid(all.size() - lines);
    return all.join(QLatin1Char('\n'));
}

// ---- The monkey --------------------------------------------------------------------

WindowMonkey::WindowMonkey(F_Dothi& window, MonkeyOptions options)
    : m_window(window), m_options(std::move(options)), m_random(m_options.seed)
{
    m_log = std::fopen(QFile::encodeName(m_options.logFile).constData(), "w");
    // The window's own file chooser: saving goes to the work folder, opening
    // takes a sample or the last file saved, or is cancelled.
    m_window.chooseFile = [this](bool save, const QString&) -> QString {
        const QString saved = QDir(m_options.workFolder).filePath(QStringLiteral("monkey-saved.dths"));
        if (save)
            return Roll(4) == 0 ? QString() : saved;
        QStringList samples;
        QDirIterator it(m_options.library, {QStringLiteral("*.dths")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            samples << it.next();
        samples << saved << QString();
        return samples[Roll(int(samples.size()))];
    };
    // No browser, mail program or help viewer is started.
    for (const char* scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "IgnoreUrl");
    m_window.installEventFilter(this);
}

WindowMonkey::~WindowMonkey()
{
    for (const char* scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    if (m_log)
        std::fclose(m_log);
}

void WindowMonkey::IgnoreUrl(const QUrl& url)
{
    Log(QStringLiteral("address not opened: ") + url.toString());
}

bool WindowMonkey::eventFilter(QObject* watched, QEvent* event)
{
    // The main window stays for the whole run: "Thoát" and the close box
    // would end it.
    if (watched == &m_window && event->type() == QEvent::Close && !m_finishing) {
        Log(QStringLiteral("close of the main window refused"));
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void WindowMonkey::Start()
{
    m_endMs = QDateTime::currentMSecsSinceEpoch() + qint64(m_options.seconds * 1000);
    for (int level = 0; level < 6; ++level) {
        auto* timer = new QTimer(this);
        timer->setInterval(5);
        connect(timer, &QTimer::timeout, this, [this, level] { Step(level); });
        m_timers.push_back(timer);
    }
    m_timers[0]->start();
}

void WindowMonkey::Log(const QString& what)
{
    if (!m_log)
        return;
    std::fprintf(m_log, "%ld %s\n", m_actions, what.toUtf8().constData());
    std::fflush(m_log);
}

void WindowMonkey::Step(int level)
{
    // A step may open a dialog whose own loop runs the steps of the next
    // level: those act on the dialog; this one returns when it has closed.
    const bool deeper = level + 1 < int(m_timers.size());
    if (deeper)
        m_timers[std::size_t(level + 1)]->start();
    const bool timeUp = QDateTime::currentMSecsSinceEpoch() >= m_endMs;
    if (QWidget* popup = QApplication::activePopupWidget()) {
        if (timeUp)
            popup->close();
        else
            ActOnPopup(popup);
    } else if (QWidget* modal = QApplication::activeModalWidget()) {
        if (timeUp || IsFileOrPrintDialog(modal)) {
            Log(QStringLiteral("close %1").arg(QString::fromLatin1(modal->metaObject()->className())));
            auto* dialog = qobject_cast<QDialog*>(modal);
            // A dialog may refuse to close while it holds something it
            // cannot keep (a parameter without a symbol): the run is over,
            // so after a few tries it is closed past its own check.
            if (!qobject_cast<QMessageBox*>(modal)) {  // the refusal's message comes between
                m_refusedCloses = modal == m_lastClosed ? m_refusedCloses + 1 : 0;
                m_lastClosed = modal;
            }
            if (dialog && m_refusedCloses > 10) {
                Log(QStringLiteral("closed past its check"));
                dialog->QDialog::done(QDialog::Rejected);
            } else if (dialog) {
                dialog->reject();
            } else {
                modal->close();
            }
        } else {
            ActOnModal(modal);
        }
    } else if (timeUp) {
        // Windows that leave the main window usable are closed too, then the run ends.
        bool closed = false;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &m_window && top->isVisible() && top->isWindow()) {
                top->close();
                closed = true;
            }
        if (!closed && level == 0 && QThread::currentThread()->loopLevel() <= 1) {
            for (QTimer* timer : m_timers)
                timer->stop();
            m_finishing = true;
            Log(QStringLiteral("time is up"));
            // exit(), not quit(): quit() first closes the windows, and the
            // main window would ask about the unsaved document with no one
            // left to answer; the document is saved and reopened after the loop.
            QCoreApplication::exit(0);
        }
    } else {
        // Mostly the main window; now and then another window of the program.
        QWidget* top = &m_window;
        QList<QWidget*> others;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &m_window && w->isVisible() && w->isWindow() && !qobject_cast<QMenu*>(w))
                others << w;
        if (!others.isEmpty() && Roll(4) == 0)
            top = others[Roll(int(others.size()))];
        if (IsFileOrPrintDialog(top)) {
            Log(QStringLiteral("close a file dialog"));
            top->close();
        } else {
            ActOnWindow(top);
        }
    }
    if (deeper && !m_finishing)
        m_timers[std::size_t(level + 1)]->stop();
}

QWidget* WindowMonkey::RandomChild(QWidget* top)
{
    if (top->width() < 2 || top->height() < 2)
        return top;
    const QPoint at(Roll(top->width()), Roll(top->height()));
    QWidget* child = top->childAt(at);
    return child ? child : top;
}

void WindowMonkey::ActOnWindow(QWidget* top)
{
    ++m_actions;
    const int what = Roll(100);
    QWidget* target = RandomChild(top);
    if (what < 30)
        Click(target, false);
    else if (what < 36)
        Click(target, true);
    else if (what < 46)
        Drag(target);
    else if (what < 54)
        Wheel(target);
    else if (what < 70)
        Key(QApplication::focusWidget() ? QApplication::focusWidget() : target);
    else if (what < 80)
        Type(QApplication::focusWidget() ? QApplication::focusWidget() : target);
    else if (top == &m_window)
        Command();
    else
        Click(target, false);
}

void WindowMonkey::ActOnModal(QWidget* modal)
{
    ++m_actions;
    const int what = Roll(100);
    if (what < 6) {
        Log(QStringLiteral("reject %1").arg(QString::fromLatin1(modal->metaObject()->className())));
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        const QList<QAbstractButton*> buttons = box->buttons();
        if (!buttons.isEmpty()) {
            QAbstractButton* b = buttons[Roll(int(buttons.size()))];
            Log(QStringLiteral("message box: %1").arg(b->text()));
            b->click();
            return;
        }
    }
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !modal->isAncestorOf(focus))
        focus = modal;
    if (what < 50)
        Click(RandomChild(modal), Roll(10) == 0);
    else if (what < 70)
        Type(focus);
    else
        Key(focus);
}

void WindowMonkey::ActOnPopup(QWidget* popup)
{
    ++m_actions;
    auto* menu = qobject_cast<QMenu*>(popup);
    if (!menu || Roll(3) == 0) {
        Log(QStringLiteral("close the popup"));
        popup->close();
        return;
    }
    QList<QAction*> usable;
    for (QAction* a : menu->actions())
        if (a->isEnabled() && a->isVisible() && !a->isSeparator() && !a->menu())
            usable << a;
    menu->close();
    if (usable.isEmpty())
        return;
    QAction* a = usable[Roll(int(usable.size()))];
    Log(QStringLiteral("popup menu: %1 (%2)").arg(a->text(), a->objectName()));
    a->trigger();
}

void WindowMonkey::Click(QWidget* target, bool twice)
{
    const QPoint at(Roll(std::max(1, target->width())), Roll(std::max(1, target->height())));
    const Qt::MouseButton button = Roll(5) == 0 ? Qt::RightButton : Qt::LeftButton;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    if (Roll(8) == 0)
        mods = Roll(2) ? Qt::ControlModifier : Qt::ShiftModifier;
    Log(QStringLiteral("%1 %2 at %3,%4 of %5 (%6)")
            .arg(twice ? QStringLiteral("double click") : QStringLiteral("click"))
            .arg(button == Qt::RightButton ? QStringLiteral("right") : QStringLiteral("left"))
            .arg(at.x())
            .arg(at.y())
            .arg(QString::fromLatin1(target->metaObject()->className()), target->objectName()));
    QPointer<QWidget> guard(target);
    if (twice)
        QTest::mouseDClick(target, button, mods, at);
    else
        QTest::mouseClick(target, button, mods, at);
    (void)guard;
}

void WindowMonkey::Drag(QWidget* target)
{
    QPoint at(Roll(std::max(1, target->width())), Roll(std::max(1, target->height())));
    Log(QStringLiteral("drag from %1,%2 of %3 (%4)")
            .arg(at.x())
            .arg(at.y())
            .arg(QString::fromLatin1(target->metaObject()->className()), target->objectName()));
    QPointer<QWidget> guard(target);
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, at);
    const int moves = 1 + Roll(8);
    for (int i = 0; i < moves && guard; ++i) {
        at += QPoint(Roll(81) - 40, Roll(81) - 40);
        QMouseEvent move(QEvent::MouseMove, QPointF(at), guard->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(guard, &move);
    }
    if (guard)
        QTest::mouseRelease(guard, Qt::LeftButton, Qt::NoModifier, at);
}

void WindowMonkey::Wheel(QWidget* target)
{
    const QPoint at(Roll(std::max(1, target->width())), Roll(std::max(1, target->height())));
    const int delta = (Roll(2) ? 120 : -120) * (1 + Roll(2));
    Log(QStringLiteral("wheel %1 at %2,%3 of %4").arg(delta).arg(at.x()).arg(at.y())
            .arg(QString::fromLatin1(target->metaObject()->className())));
    QWheelEvent e(QPointF(at), target->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Roll(6) == 0 ? Qt::ControlModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
}

void WindowMonkey::Key(QWidget* target)
{
    const MonkeyKey& k = Keys[Roll(int(std::size(Keys)))];
    Log(QStringLiteral("key %1 with %2 to %3 (%4)")
            .arg(QKeySequence(k.key).toString())
            .arg(int(k.modifiers))
            .arg(QString::fromLatin1(target->metaObject()->className()), target->objectName()));
    QTest::keyClick(target, k.key, k.modifiers);
}

void WindowMonkey::Type(QWidget* target)
{
    const QString text = QString::fromUtf8(Typed[Roll(int(std::size(Typed)))]);
    Log(QStringLiteral("type \"%1\" to %2 (%3)")
            .arg(text, QString::fromLatin1(target->metaObject()->className()), target->objectName()));
    QPointer<QWidget> guard(target);
    for (const QChar c : text) {
        if (!guard)
            return;
        if (c.unicode() < 128) {
            QTest::keyClick(guard, char(c.unicode()));
        } else {
            // Qt Test types only ASCII; a Vietnamese letter comes as its text.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(guard, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            if (guard)
                QApplication::sendEvent(guard, &release);
        }
    }
}

void WindowMonkey::Command()
{
    QList<QAction*> usable;
    for (QAction* a : m_window.findChildren<QAction*>())
        if (a->isEnabled() && !a->isSeparator() && !a->menu() && !a->objectName().isEmpty())
            usable << a;
    if (usable.isEmpty())
        return;
    QAction* a = usable[Roll(int(usable.size()))];
    Log(QStringLiteral("command %1 (%2)").arg(a->objectName(), a->text()));
    a->trigger();
}

QString WindowMonkey::CheckSaveAndReopen()
{
    Document& doc = m_window.Doc();
    const QDir work(m_options.workFolder);
    const QString first = work.filePath(QStringLiteral("monkey-final.dths"));
    const QString second = work.filePath(QStringLiteral("monkey-final-again.dths"));
    if (!WriteDocument(doc, first, false))
        return QStringLiteral("the document could not be saved");
    Document reopened;
    const ReadResult read = ReadDocumentFile(first, reopened);
    if (!read.ok)
        return QStringLiteral("the saved document could not be opened again: ") + read.reason;
    if (reopened.spaceCount() != doc.spaceCount() || reopened.functionCount() != doc.functionCount()
        || reopened.pointCount() != doc.pointCount() || reopened.labelCount() != doc.labelCount()
        || reopened.regionCount() != doc.regionCount())
        return QStringLiteral("the document opened again holds other objects");
    if (!WriteDocument(reopened, second, false))
        return QStringLiteral("the document opened again could not be saved");
    QFile a(first), b(second);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll())
        return QStringLiteral("saving the document opened again gives another file");
    return {};
}

} // namespace kurvex
