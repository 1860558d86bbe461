#pragma once
// Helpers of the editor tests: run an action that may show coded message
// boxes and collect the codes shown.

#include "tests/ui/QtApp.h"

#include "document/text/Messages.h"

#include <QMessageBox>

#include <functional>
#include <memory>
#include <vector>

namespace kurvex::test {

namespace detail {

struct Watch {
    bool running = true;
    std::vector<int> codes;
};

inline void Poll(std::shared_ptr<Watch> watch)
{
    QTimer::singleShot(0, [watch] {
        if (!watch->running)
            return;
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            int code = -1;  // a box that is not a coded message
            for (int c = 1; c <= 30; ++c)
                if (box->text()
                    == ComposeMessage(c).replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
                    code = c;
            watch->codes.push_back(code);
            box->close();
        }
        Poll(watch);
    });
}

} // namespace detail

/// The codes of the message boxes `action` showed, in order (each is closed
/// at once; -1 for a box that is not a coded message).
inline std::vector<int> MessagesOf(const std::function<void()>& action)
{
    auto watch = std::make_shared<detail::Watch>();
    detail::Poll(watch);
    action();
    watch->running = false;
    QApplication::processEvents();
    return watch->codes;
}

} // namespace kurvex::test
