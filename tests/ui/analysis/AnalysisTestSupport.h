#pragma once
// A main window for the analysis windows' tests: offscreen, in temporary
// folders, with functions added and one of them selected in the tree.

#include "tests/ui/EditorTestSupport.h"

#include "document/model/Document.h"
#include "ui/window/F_Dothi.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace kurvex::test {

class AnalysisWindow {
public:
    AnalysisWindow()
    {
        App();
        window = std::make_unique<F_Dothi>(MainWindowPaths{m_data.path(), m_program.path()});
        window->resize(1000, 700);
        window->show();
        window->StartUp(QString());
        QCoreApplication::processEvents();
    }

    Document& Doc() { return window->Doc(); }

    /// Adds a function to the current space and returns its index.
    int AddFunction(const QString& formula, const QString& kind = KindYofX, bool restricted = false,
                    double from = 0, double to = 0)
    {
        FunctionRecord f;
        f.space = Doc().currentSpace;
        f.kind = kind;
        f.formula = formula;
        f.restricted = restricted;
        f.domainFrom = from;
        f.domainTo = to;
        EXPECT_TRUE(kurvex::AddFunction(Doc(), f, true));
        window->RebuildTree();
        return Doc().functionCount();
    }

    /// Selects the tree node of a key ("2h", "d").
    bool Select(const QString& key)
    {
        QTreeWidget* tree = window->ObjectTree();
        for (int g = 0; g < tree->topLevelItemCount(); ++g) {
            QTreeWidgetItem* group = tree->topLevelItem(g);
            if (group->data(0, Qt::UserRole + 1).toString() == key) {
                tree->setCurrentItem(group);
                return true;
            }
            for (int c = 0; c < group->childCount(); ++c)
                if (group->child(c)->data(0, Qt::UserRole + 1).toString() == key) {
                    tree->setCurrentItem(group->child(c));
                    return true;
                }
        }
        return false;
    }

    /// Runs the event loop until `done` holds (at most `ms`); true when it did.
    static bool WaitFor(const std::function<bool()>& done, int ms = 20000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }

    std::unique_ptr<F_Dothi> window;

private:
    QTemporaryDir m_data;
    QTemporaryDir m_program;
};

} // namespace kurvex::test
