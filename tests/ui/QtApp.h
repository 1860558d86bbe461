#pragma once
// The widget tests share one QApplication, made on first use (the test
// program's main is GoogleTest's own). Run with QT_QPA_PLATFORM=offscreen.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <ostream>

namespace kurvex::test {

inline QApplication& App()
{
    static int argc = 1;
    static char name[] = "kurvex_ui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = QApplication::instance()
        ? static_cast<QApplication*>(QApplication::instance())
        : new QApplication(argc, argv);
    return *app;
}

/// Runs `action` on the modal window that opens next (a message box), then
/// closes it, so that a test can go through code that shows one.
inline void OnNextModal(std::function<void(QWidget*)> action, int* seen = nullptr)
{
    QTimer::singleShot(0, [action, seen] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            OnNextModal(action, seen);
            return;
        }
        if (seen)
            ++*seen;
        action(modal);
        modal->close();
    });
}

} // namespace kurvex::test

/// Failures print texts as text, not as arrays of UTF-16 units.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
