// The main window's view commands (zoom and unit steps, the mouse tools, the
// standard view, go to, copying the picture, full screen, the navigation
// keys), what a click on the graph selects, and the picks that dialogs ask
// for on the graph.

#include "ui/window/F_Dothi.h"

#include "ui/dialogs/FDiden.h"
#include "ui/window/MainWindowShared.h"
#include "ui/window/PickReceiver.h"

#include "document/file/LabelText.h"
#include "engine/calculus/InterpolatePolynomial.h"
#include "engine/formula/FormulaCheck.h"
#include "engine/formula/Translate.h"
#include "render/objects/FontChoice.h"
#include "render/objects/ObjectPainter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>
#include <numbers>

namespace kurvex {

// ---- The view commands -------------------------------------------------------------

void F_Dothi::StandardViewCommand()
{
    // StandardView resets the live view for the current space's plane kind and the picture's size
    // and returns the zoom level, which is kept in the space record; the redraw and tool-state
    // refresh then show the new view.
    const QSize size = m_graph->PictureSize();
    CurrentView& v = m_graph->View();
    m_doc.current().zoomLevel = StandardView(v, m_doc.current().planeKind, size.width(), size.height());
    RedrawSpace();
    RefreshToolStates();
}

void F_Dothi::CopyPictureCommand()
{
    // The clipboard is cleared first, so it holds only the picture afterwards.
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setImage(m_graph->Picture());
}

void F_Dothi::GoToCommand()
{
    (new FDiden(*this))->show();
}

void F_Dothi::ZoomStepCommand(int direction)
{
    m_graph->ZoomStep(direction);
}

void F_Dothi::RectangleZoomCommand()
{
    m_graph->SetRectangleTool(Command("chon1")->isChecked());
}

// The button's number selects both the axis and the direction, e.g. button 3 gives yAxis false (3
// ≥ 2) and grow false (3 % 2 = 1), so the x unit shrinks.
void F_Dothi::UnitStepCommand(int button)
{
    // "dandoc", "codoc", "danngang", "congang": stretch or shrink y, then x.
    const bool yAxis = button < 2, grow = button % 2 == 0;
    CurrentView& v = m_graph->View();
    // The unit is a reference into the live view, so StretchUnit changes the view itself, and
    // StoreView runs only after that change.
    int& unit = yAxis ? v.unitY : v.unitX;
    unit = StretchUnit(unit, grow);
    StoreView();
    RedrawSpace();
    RefreshToolStates();
}

void F_Dothi::MouseToolCommand(int tool)
{
    // "chon", "dichuyen", "phong": three independent toggles.
    if (tool == 0)
        m_graph->selectTool = Command("chon")->isChecked();
    else if (tool == 1)
        m_graph->moveTool = Command("dichuyen")->isChecked();
    else
        m_graph->wheelTool = Command("phong")->isChecked();
}

// `step` indexes a four-row table, so it must be 0 to 3; e.g. step 2 moves by (-1, 0).
void F_Dothi::NavigationKey(int step)
{
    // Up, down, left, right: the navigation steps 0 to 3.
    static constexpr int Steps[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    NavigationStep(m_graph->View(), Steps[step][0], Steps[step][1]);
    RedrawSpace();
}

void F_Dothi::FullScreenCommand()
{
    SetFullScreen(!m_fullScreen);
}

// The same routine enters and leaves full screen, and it keeps m_fullScreen and the "Daymanhinh"
// check in step with the state. The right pane comes back only if the library setting asks for it.
void F_Dothi::SetFullScreen(bool on)
{
    m_fullScreen = on;
    Command("Daymanhinh")->setChecked(on);
    m_leftPane->setVisible(!on);
    m_rightPane->setVisible(!on && m_settings.openLibrary);
    m_toolbar->setVisible(!on);
    statusBar()->setVisible(!on);
    menuBar()->setVisible(!on);
    if (on) {
        // The exit button is made on the first entry only and is then kept, hidden and shown
        // again, with the window as its parent.
        if (!m_fullScreenExit) {
            m_fullScreenExit = new QToolButton(this);
            m_fullScreenExit->setText(QStringLiteral("Thoát đầy màn hình"));
            m_fullScreenExit->setCursor(Qt::PointingHandCursor);
            connect(m_fullScreenExit, &QToolButton::clicked, this, [this] { SetFullScreen(false); });
        }
        showFullScreen();
        m_fullScreenExit->adjustSize();
        // The button is placed after showFullScreen, 4 pixels from the right edge and 2 from the
        // top.
        m_fullScreenExit->move(width() - m_fullScreenExit->width() - 4, 2);
        m_fullScreenExit->show();
        m_fullScreenExit->raise();
    } else {
        if (m_fullScreenExit)
            m_fullScreenExit->hide();
        // Leaving full screen always maximizes the window.
        showMaximized();
    }
}

// ---- Picks and clicks on the graph ---------------------------------------------------

void F_Dothi::CancelPickKey()
{
    // A cancelled pick goes through the same delivery path, with 0, 0 as its unused coordinates.
    if (m_pickMode != 0)
        DeliverPick(m_pickMode, 0, 0, true);
}

// A non-zero m_pickMode is what makes a later graph click a pick. The dialog is hidden so that the
// graph can be seen, and focus moves to the graph.
void F_Dothi::StartPick(int mode, QDialog* dialog)
{
    m_pickMode = mode;
    m_pickDialog = dialog;
    if (dialog)
        dialog->hide();
    m_graph->SetPicking(true);
    m_graph->setFocus();
}

// When a pick has a callback, the callback takes the place of the dialog's ReceivePick.
void F_Dothi::StartEditorPick(kurvex::PickMode mode, QDialog* editor,
                              std::function<void(double, double)> deliver)
{
    StartPick(PickCode(mode), editor);
    m_pickDeliver = std::move(deliver);
}

void F_Dothi::DeliverPick(int mode, double x, double y, bool cancelled)
{
    // All pick state is cleared before anything is delivered, so a callback or receiver can start
    // a new pick without it being overwritten afterwards.
    m_graph->SetPicking(false);
    m_pickMode = 0;
    // The QPointer turns null if the dialog was deleted while it was hidden.
    QPointer<QDialog> dialog = m_pickDialog;
    m_pickDialog = nullptr;
    const auto deliver = std::move(m_pickDeliver);
    m_pickDeliver = nullptr;
    if (deliver && dialog) {
        // The editor fills its boxes and shows itself again.
        if (cancelled)
            dialog->show();
        else
            deliver(x, y);
        return;
    }
    // Without a callback, the dialog must be a PickReceiver. A null or other dialog gets message
    // 21, and so does a callback whose dialog is gone.
    auto* receiver = dynamic_cast<PickReceiver*>(dialog.data());
    if (!receiver) {
        ShowMessage(21, this);
        return;
    }
    if (!cancelled)
        receiver->ReceivePick(mode, x, y);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

// In pick mode any button delivers the point. Ctrl rounds both coordinates and Shift rounds x
// only; e.g. (2.6, -1.4) becomes (3, -1) with Ctrl and (3, -1.4) with Shift.
void F_Dothi::OnGraphClicked(Qt::MouseButton button, QPointF world, Qt::KeyboardModifiers modifiers)
{
    if (m_pickMode != 0) {
        double x = world.x(), y = world.y();
        if (modifiers & Qt::ControlModifier) {
            x = std::round(x);
            y = std::round(y);
        } else if (modifiers & Qt::ShiftModifier) {
            x = std::round(x);
        }
        DeliverPick(m_pickMode, x, y, false);
        return;
    }
    // The right-click position is stored before any menu opens, whether or not an object is hit.
    if (button == Qt::RightButton)
        m_planeMenuAt = world;
    // Without the select tool, a click selects nothing and only a right click opens the plane
    // menu.
    if (!m_graph->selectTool) {
        if (button == Qt::RightButton)
            m_planeMenu->exec(QCursor::pos());
        return;
    }
    // The highlight of an earlier selection lives only in the picture.
    if (m_selectionState != 0) {
        m_selectionState = 0;
        m_graph->highlightFunction = 0;
        m_graph->Redraw();
    }
    const QString key = HitTest(world);
    m_graphSelection = key;
    if (!key.isEmpty()) {
        // A key such as "12d" splits into index 12 and kind 'd'. HitTest only returns keys ending
        // in 'h', 'd' or 'n', so state 3 means a label here.
        const QChar kind = key.back();
        const int i = key.left(key.size() - 1).toInt();
        m_selectionState = kind == QLatin1Char('h') ? 1 : kind == QLatin1Char('d') ? 2 : 3;
        if (m_selectionState == 1) {
            m_graph->highlightFunction = i;
            m_graph->Redraw();
        } else if (m_selectionState == 2) {
            m_graph->MarkPoint(m_doc.points[i].x, m_doc.points[i].y, m_settings.markColour1);
        } else {
            m_graph->MarkPoint(m_doc.labels[i].x, m_doc.labels[i].y, m_settings.markColour1);
        }
        // Only the children of top-level groups are searched, and each matching child becomes
        // current.
        for (int g = 0; g < m_tree->topLevelItemCount(); ++g)
            for (int c = 0; c < m_tree->topLevelItem(g)->childCount(); ++c)
                if (m_tree->topLevelItem(g)->child(c)->data(0, KeyRole).toString() == key)
                    m_tree->setCurrentItem(m_tree->topLevelItem(g)->child(c));
    } else if (m_tree->topLevelItemCount()) {
        // A click on empty space selects the first top-level item.
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
    }
    if (button == Qt::RightButton) {
        if (m_selectionState != 0)
            ShowObjectMenu(QCursor::pos());
        else
            m_planeMenu->exec(QCursor::pos());
    }
}

// The return value is an object's key, or an empty string when nothing is hit. Points are tested
// first, then labels, then functions, each from the highest index down, so the highest-indexed
// object wins within a kind. The tolerance is in world units, e.g. 0.2 when zoomFactor is 2.
QString F_Dothi::HitTest(QPointF world)
{
    const double mx = world.x(), my = world.y();
    const double tol = 0.4 / m_graph->View().zoomFactor;
    const SpaceRecord& space = m_doc.current();
    const int current = m_doc.currentSpace;
    // The showKind layer switches are tested: point layer 1 here, label layer 2, function layer 0.
    if (space.showKind[1])
        for (int i = m_doc.pointCount(); i >= 1; --i) {
            const PointRecord& p = m_doc.points[i];
            if (p.space == current && p.visible && std::fabs(mx - p.x) <= tol && std::fabs(my - p.y) <= tol)
                return QString::number(i) + QLatin1Char('d');
        }
    if (space.showKind[2]) {
        // A label is picked by its anchor or anywhere on its text, where
        // the drawing writes it.
        const QPointF pixel = WorldToPixel(m_graph->View(), mx, my);
        for (int i = m_doc.labelCount(); i >= 1; --i) {
            const LabelRecord& l = m_doc.labels[i];
            if (l.space != current || !l.visible)
                continue;
            const bool onAnchor = std::fabs(mx - l.x) <= tol && std::fabs(my - l.y) <= tol;
            const QFont font = MakeFont(l.font.name, l.font.size, l.font.bold, l.font.italic,
                                        l.font.underline, l.font.strikethrough);
            if (onAnchor
                || LabelOutline(m_graph->View(), l.x, l.y, LoadLabelText(l.text), l.anchor, font,
                                l.rotation)
                       .containsPoint(pixel, Qt::OddEvenFill))
                return QString::number(i) + QLatin1Char('n');
        }
    }
    if (!space.showKind[0])
        return {};
    const CurrentView& view = m_graph->View();
    // A formula is translated, checked against the variables its kind may use, and then loaded
    // into an evaluator slot; a failure at any step skips that function.
    auto load = [this](const QString& formula, bool x, bool y, bool t, int slot) {
        std::string text = TranslateFormula(formula.toStdString(), false, m_evaluator.parameters);
        if (!CheckFormula(text, x, y, t, m_evaluator.parameters))
            return false;
        m_evaluator.LoadEvaluator(text, slot);
        return m_evaluator.Slot(slot).loaded;
    };
    // A value counts when its evaluation did not fail; values are compared
    // after rounding both to 2 decimals.
    auto value = [this](double x, double y, double t, int slot, double& out) {
        const double v = m_evaluator.EvaluateSlot(x, y, t, slot, true);
        if (v == ErrorValue || !std::isfinite(v))
            return false;
        out = Round(v, 2);
        return true;
    };
    // Both values are rounded before they are compared; e.g. with tol 0.2, 1.234 and 1.4 give
    // |1.23 − 1.4| = 0.17, which is a hit.
    auto close = [tol](double a, double b) { return std::fabs(Round(a, 2) - Round(b, 2)) <= tol; };
    for (int i = m_doc.functionCount(); i >= 1; --i) {
        const FunctionRecord& f = m_doc.functions[i];
        if (f.space != current || !f.visible)
            continue;
        const QString hit = QString::number(i) + QLatin1Char('h');
        double v = 0;
        // A restricted function is tested only inside its domain, which is in x for y(x) and in y
        // for x(y).
        if (f.kind == KindYofX) {
            if (f.restricted && (mx < f.domainFrom || mx > f.domainTo))
                continue;
            if (load(f.formula, true, false, false, 0) && value(mx, 0, 0, 0, v) && close(v, my))
                return hit;
        } else if (f.kind == KindXofY) {
            if (f.restricted && (my < f.domainFrom || my > f.domainTo))
                continue;
            if (load(f.formula, false, true, false, 0) && value(0, my, 0, 0, v) && close(v, mx))
                return hit;
        } else if (f.kind == KindPolar) {
            if (!load(f.formula, false, false, true, 0))
                continue;
            const double pi = std::numbers::pi;
            const double r = std::hypot(mx, my);
            // atan lies in (−π/2, π/2). Shifting by π when mx < 0 and by 2π in the fourth quadrant
            // gives an angle in [0, 2π) off the y axis; e.g. (−1, 1) gives −π/4 + π = 3π/4.
            double phi = mx == 0 ? (my >= 0 ? pi / 2 : -pi / 2) : std::atan(my / mx);
            if (mx < 0)
                phi += pi;
            else if (mx > 0 && my < 0)
                phi += 2 * pi;
            bool found = false;
            // Every turn of the angle, first upward to the view's xMax and then downward to xMin,
            // is tried. The radius is compared by its absolute value.
            for (double a = phi; a < view.xMax && !found; a += 2 * pi)
                found = value(0, 0, a, 0, v) && close(std::fabs(v), r);
            for (double a = phi - 2 * pi; a > view.xMin && !found; a -= 2 * pi)
                found = value(0, 0, a, 0, v) && close(std::fabs(v), r);
            if (found)
                return hit;
        } else if (f.kind == KindParametric) {
            if (!load(f.formula, false, false, true, 0) || !load(f.formula2, false, false, true, 1))
                continue;
            // The t range is split into 200 × SampleStepOf parts; e.g. −10 to 10 with a factor of
            // 1 gives steps of 0.1. The step > 0 test stops the loop when the range is empty or
            // reversed.
            const double step = (view.xMax - view.xMin) / (200 * SampleStepOf(m_settings.drawQuality));
            double x = 0, y = 0;
            for (double t = view.xMin; t <= view.xMax && step > 0; t += step)
                if (value(0, 0, t, 0, x) && value(0, 0, t, 1, y) && close(x, mx) && close(y, my))
                    return hit;
        } else if (f.kind == KindData) {
            // A dataJoin of 2 or more interpolates one polynomial: 2 in x, and higher values in y.
            // An "Error" result skips the function.
            if (f.dataJoin >= 2) {
                const bool inX = f.dataJoin == 2;
                const QString p = QString::fromStdString(
                    InterpolatePolynomial(f.formula.toStdString(), inX ? "x" : "y"));
                if (p == QLatin1String("Error") || !load(p, inX, !inX, false, 0))
                    continue;
                if (inX ? (value(mx, 0, 0, 0, v) && close(v, my)) : (value(0, my, 0, 0, v) && close(v, mx)))
                    return hit;
                continue;
            }
            QList<QPointF> nodes;
            // Otherwise the formula is read as "x_y_x_y…" pairs, and an odd last part is dropped.
            // A dataJoin of 1 closes the polygon by repeating the first node.
            const QStringList parts = f.formula.split(QLatin1Char('_'), Qt::SkipEmptyParts);
            for (int k = 0; k + 1 < parts.size(); k += 2)
                nodes << QPointF(parts[k].toDouble(), parts[k + 1].toDouble());
            if (f.dataJoin == 1 && !nodes.isEmpty())
                nodes << nodes.first();
            for (int k = 0; k + 1 < nodes.size(); ++k) {
                const QPointF a = nodes[k], b = nodes[k + 1];
                if (mx < std::min(a.x(), b.x()) || mx > std::max(a.x(), b.x()))
                    continue;
                // `span` equals b.x − a.x, and y is interpolated linearly; e.g. a(0,0), b(2,4) and
                // mx 1 give (4·1 + 0·1)/2 = 2. A vertical segment (span 0) uses a.y. Unlike the
                // curves, this y is compared without rounding.
                const double span = (b.x() - mx) + (mx - a.x());
                const double y = span == 0 ? a.y() : (b.y() * (mx - a.x()) + a.y() * (b.x() - mx)) / span;
                if (std::fabs(y - my) <= tol)
                    return hit;
            }
        }
    }
    return {};
}

} // namespace kurvex
