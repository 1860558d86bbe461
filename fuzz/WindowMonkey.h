#pragma once
// The window monkey: random clicks, double clicks, drags, wheel turns, keys
// and menu commands on the main window and whatever it opens, for a set
// time, with a document open. It fails on a crash (the process dies), on a
// hang (the window answers no event for more than five seconds: a watchdog
// thread ends the process), and on a document that cannot then be saved and
// opened again to the same file. Every action is logged with the seed, so
// that a failure can be replayed.

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

class QTimer;
class QUrl;
class QWidget;

namespace kurvex {

class F_Dothi;

struct MonkeyOptions {
    double seconds = 30;
    std::uint64_t seed = 0;
    QString document;      ///< the document opened first
    QString library;       ///< the sample folders ("Vi du" ...), offered to Open
    QString workFolder;    ///< the data and program folders and the saved files
    QString logFile;       ///< every action, one a line, written before it is done
};

class WindowMonkey : public QObject {
    Q_OBJECT
public:
    WindowMonkey(F_Dothi& window, MonkeyOptions options);
    ~WindowMonkey() override;

    /// Starts the actions; the application quits once the time is up and
    /// every dialog is closed again.
    void Start();
    /// After the run: saves the document, opens it again and saves that
    /// again. Empty when both files are alike, else what failed.
    QString CheckSaveAndReopen();
    /// Actions done.
    long Actions() const { return m_actions; }

    /// Window events may not stop for longer than this (milliseconds).
    static constexpr int HangLimitMs = 5000;

public slots:
    /// Takes the addresses the window would hand to the desktop, and drops them.
    void IgnoreUrl(const QUrl& url);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// One action. `level` counts the dialogs opened by the steps below it.
    void Step(int level);
    void ActOnModal(QWidget* modal);
    void ActOnPopup(QWidget* popup);
    void ActOnWindow(QWidget* top);
    void Click(QWidget* target, bool twice);
    void Drag(QWidget* target);
    void Wheel(QWidget* target);
    void Key(QWidget* target);
    void Type(QWidget* target);
    void Command();
    void Log(const QString& what);
    int Roll(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(m_random)); }
    QWidget* RandomChild(QWidget* top);

    F_Dothi& m_window;
    MonkeyOptions m_options;
    std::mt19937_64 m_random;
    /// A timer per nesting level: Qt never runs a timer's slot again while
    /// it is still running, and an action may open a dialog with its own loop.
    std::vector<QTimer*> m_timers;
    qint64 m_endMs = 0;
    long m_actions = 0;
    bool m_finishing = false;
    std::FILE* m_log = nullptr;
    const QWidget* m_lastClosed = nullptr;
    int m_refusedCloses = 0;
};

/// The watchdog: a thread that ends the process (status 3, after printing
/// the end of the log) when Beat has not been called for HangLimitMs. The
/// window's thread beats from a timer, so a beat comes whenever its events
/// are handled, inside dialogs and long work too.
class HangWatch {
public:
    explicit HangWatch(QString logFile);
    ~HangWatch();
    void Beat();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

/// The last `lines` lines of a log file, for a failure report.
QString LogTail(const QString& logFile, int lines);

} // namespace kurvex
