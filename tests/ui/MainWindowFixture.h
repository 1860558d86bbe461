#pragma once
// The main window's test fixture: a window over a temporary data folder and
// a temporary program folder whose library is the samples of the source
// tree, with the mouse and the wheel sent to its widgets.

#include "tests/ui/QtApp.h"

#include "ui/window/F_Dothi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace kurvex::test {

/// The folder of the sample documents in the source tree.
inline QString SamplesFolder()
{
    return QDir(QStringLiteral(KURVEX_TEST_DATA)).absoluteFilePath(QStringLiteral("../../ui/samples"));
}

/// A sample document of the "Vi du" folder by name, without ".dths".
inline QString Sample(const char* name)
{
    return SamplesFolder() + QStringLiteral("/Vi du/") + QString::fromUtf8(name) + QStringLiteral(".dths");
}

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::App();
        ASSERT_TRUE(m_data.isValid());
        ASSERT_TRUE(m_program.isValid());
        QFile::link(SamplesFolder(), QDir(m_program.path()).filePath(QStringLiteral("Library")));
    }

    std::unique_ptr<F_Dothi> MakeWindow()
    {
        auto w = std::make_unique<F_Dothi>(MainWindowPaths{m_data.path(), m_program.path()});
        w->resize(1000, 700);
        w->show();
        QCoreApplication::processEvents();
        w->chooseFile = [this](bool, const QString&) { return m_nextFile; };
        return w;
    }

    static void Mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, mods);
        QApplication::sendEvent(w, &e);
    }

    static void Wheel(QWidget* w, int delta)
    {
        QWheelEvent e(QPointF(200, 200), w->mapToGlobal(QPointF(200, 200)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }

    QTemporaryDir m_data;
    QTemporaryDir m_program;
    QString m_nextFile;
};

} // namespace kurvex::test
