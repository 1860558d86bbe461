// The main window: draws the current space and holds every command of the program.
// This file builds the window and lays it out, locks and unlocks it, and
// answers the document's observer calls that concern the whole window.

#include "ui/window/F_Dothi.h"

#include "ui/dialogs/FTuychonhttd.h"
#include "ui/present/Playbox.h"
#include "ui/present/Presenter.h"
#include "ui/window/Calbox.h"
#include "ui/window/FBanphim.h"
#include "ui/window/MainWindowShared.h"

#include "document/file/DocumentFile.h"
#include "document/model/UndoStack.h"
#include "document/text/Messages.h"
#include "document/text/VniText.h"
#include "render/view/SpaceRenderer.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kurvex {

namespace {

// The filter is kept in the encoding that DisplayText converts, so it is passed through
// DisplayText before use.
const char* const FileFilter = "Ta65p tin D9o62 thi5 ha2m so61 (*.dths)";

} // namespace

// The recent-documents list reads and writes save.dat in the data folder.
F_Dothi::F_Dothi(MainWindowPaths paths, QWidget* parent)
    : QMainWindow(parent), m_paths(std::move(paths)),
      m_recent(QDir(m_paths.dataFolder).filePath(QStringLiteral("save.dat")))
{
    setObjectName(QStringLiteral("F_Dothi"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("accessories-calculator")));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    setFont(font);
    // Settings are loaded before the graph and the commands are built, so they start from the
    // saved values.
    LoadSetting(m_settings, SettingsPath());
    // The document reports its changes to this window through the observer calls below; the
    // destructor clears it.
    m_doc.observer = this;
    // The file dialog is reached through a replaceable function member; saving and opening share
    // the same filter, followed by ";;".
    chooseFile = [this](bool save, const QString& preset) {
        const QString filter = DisplayText(FileFilter) + QStringLiteral(";;");
        if (save)
            return QFileDialog::getSaveFileName(this, DisplayText("Lu7u ta65p tin d9o62 thi5 ha2m so61..."),
                                                preset, filter);
        return QFileDialog::getOpenFileName(this, DisplayText("Mo73 ta65p tin d9o62 thi5 ha2m so61..."),
                                            preset, filter);
    };
    // The graph is created before BuildPanes, which moves it into the graph column under the
    // player bar.
    m_graph = new GraphView(m_doc, m_evaluator, m_settings, this);
    BuildPanes();
    m_toolbar = addToolBar(QStringLiteral("Công cụ"));
    m_toolbar->setObjectName(QStringLiteral("TCongcu"));
    m_toolbar->setIconSize(QSize(20, 20));
    m_toolbar->setMovable(false);
    // Toolbars are registered by object name, as BuildPanes does for the space toolbar, before
    // BuildCommands runs.
    m_places.insert(m_toolbar->objectName(), m_toolbar);
    BuildCommands();
    BuildCalculator();
    BuildStatusBar();
    // The recent list is loaded before FillRecentMenu builds the menu from it.
    m_recent.Load();
    FillRecentMenu();
    BuildLibraryTree();
    resize(1100, 720);
    m_clock.start();
    // Tick runs every 100 ms while the timer is running.
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &F_Dothi::Tick);
    // LockMainWindow disables these widgets together and UnlockMainWindow enables them again; null
    // entries are skipped.
    m_lockable = {menuBar(), m_toolbar, m_spaceToolbar, m_graph, m_tree, m_spaceList, m_calbox,
                  m_library};
    // The presenter comes last because it needs the finished window and the Playbox created in
    // BuildPanes.
    m_presenter = std::make_unique<Presenter>(*this, *m_playbox);
}

QString F_Dothi::SettingsPath() const
{
    return QDir(m_paths.dataFolder).filePath(QStringLiteral("Settings.ini"));
}

F_Dothi::~F_Dothi()
{
    m_presenter.reset();  // a running effect stops before anything it draws on goes
    // No observer call can reach the window while its members are being destroyed.
    m_doc.observer = nullptr;
}

// ---- Layout ---------------------------------------------------------------------

void F_Dothi::BuildPanes()
{
    m_leftPane = new QTabWidget(this);
    m_leftPane->setObjectName(QStringLiteral("UniTab1"));
    m_leftPane->setMinimumWidth(170);

    auto* spacePage = new QWidget;
    auto* spaceLayout = new QVBoxLayout(spacePage);
    spaceLayout->setContentsMargins(2, 2, 2, 2);
    m_spaceToolbar = new QToolBar(spacePage);
    m_spaceToolbar->setObjectName(QStringLiteral("Tkg"));
    m_spaceToolbar->setIconSize(QSize(16, 16));
    m_places.insert(m_spaceToolbar->objectName(), m_spaceToolbar);
    m_spaceList = new QListWidget(spacePage);
    m_spaceList->setObjectName(QStringLiteral("Danhsachkg"));
    m_spaceList->setViewMode(QListView::IconMode);
    m_spaceList->setIconSize(QSize(135, 135));
    m_spaceList->setResizeMode(QListView::Adjust);
    m_spaceList->setMovement(QListView::Static);
    // Names can be edited only with the edit key; the itemChanged handler below applies the
    // rename.
    m_spaceList->setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_spaceList->setContextMenuPolicy(Qt::CustomContextMenu);
    spaceLayout->addWidget(m_spaceToolbar);
    spaceLayout->addWidget(m_spaceList);
    m_leftPane->addTab(spacePage, QStringLiteral("Không gian"));

    auto* objectPage = new QWidget;
    auto* objectLayout = new QVBoxLayout(objectPage);
    objectLayout->setContentsMargins(2, 2, 2, 2);
    m_tree = new QTreeWidget(objectPage);
    m_tree->setObjectName(QStringLiteral("Doituong"));
    m_tree->setHeaderHidden(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_info = new QPlainTextEdit(objectPage);
    m_info->setObjectName(QStringLiteral("Thongtin"));
    m_info->setReadOnly(true);
    m_info->setMaximumHeight(110);
    objectLayout->addWidget(BuildTransformToolbar(objectPage));
    objectLayout->addWidget(m_tree, 1);
    objectLayout->addWidget(m_info);
    m_leftPane->addTab(objectPage, QStringLiteral("Đối tượng"));

    m_rightPane = new QTabWidget(this);
    m_rightPane->setObjectName(QStringLiteral("UniTab2"));
    m_rightPane->setMinimumWidth(170);
    m_library = new QTreeWidget(m_rightPane);
    m_library->setObjectName(QStringLiteral("Thuvien"));
    m_library->setHeaderHidden(true);
    m_library->setContextMenuPolicy(Qt::CustomContextMenu);
    m_rightPane->addTab(m_library, QStringLiteral("Thư viện"));

    // The graph's column: the player bar slides in above the graph and lays both out.
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("Cotdothi"));
    // The column cannot be made smaller than the graph, so the splitter stops at the graph's
    // minimum size.
    column->setMinimumSize(m_graph->minimumSize());
    m_graph->setParent(column);
    // The Playbox lays out the player bar and the graph inside the column.
    m_playbox = new Playbox(*column, *m_graph);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_leftPane);
    splitter->addWidget(column);
    splitter->addWidget(m_rightPane);
    // Only the middle column takes extra width when the window grows; the panes keep their sizes.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({190, 720, 190});
    setCentralWidget(splitter);

    connect(m_spaceList, &QListWidget::currentRowChanged, this, [this](int row) {
        // Rows count from 0 and spaces from 1, so row 2 selects space 3; changes made while the
        // list is refilled, or a row that is already current, are ignored.
        if (!m_rebuildingTree && row >= 0 && row + 1 != m_doc.currentSpace)
            SwitchSpace(row + 1);
    });
    connect(m_spaceList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (m_rebuildingTree)
            return;
        const int s = m_spaceList->row(item) + 1;
        const QString name = item->text().trimmed();
        // An unknown space, an empty name or an unchanged name is not applied.
        if (!m_doc.spaces.Valid(s) || name.isEmpty() || name == m_doc.spaces[s].name) {
            if (m_doc.spaces.Valid(s) && name.isEmpty())
                item->setText(m_doc.spaces[s].name);  // Escape or an empty name keeps the old one
            return;
        }
        // The current space is switched for the undo entry only, so the entry records the renamed
        // space, and then it is restored; renaming another space does not switch to it.
        const int before = m_doc.currentSpace;
        m_doc.currentSpace = s;
        PushUndo(m_doc, 14, -1);
        m_doc.spaces[s].name = name;
        m_doc.currentSpace = before;
        // CaptionChanged rewrites the item under the m_rebuildingTree guard, so this handler does
        // not run for it again.
        CaptionChanged();
    });
    connect(m_spaceList, &QListWidget::itemDoubleClicked, this,
            [this] { (new FTuychonhttd(*this))->open(); });
    connect(m_spaceList, &QListWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The space menu of the menu bar is found by its object name and reused as the list's
        // context menu; nothing opens if it is missing.
        if (auto* menu = menuBar()->findChild<QMenu*>(QStringLiteral("Khonggian")))
            menu->exec(m_spaceList->viewport()->mapToGlobal(p));
    });
    connect(m_tree, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int) { OnTreeItemChanged(item); });
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &F_Dothi::OnTreeSelection);
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QTreeWidgetItem* item = m_tree->itemAt(p);
        if (!item)
            return;
        m_tree->setCurrentItem(item);
        const QPoint global = m_tree->viewport()->mapToGlobal(p);
        // A one-character key marks a group row, which gets the group menu; any other key gets the
        // object menu.
        if (item->data(0, KeyRole).toString().size() == 1)
            ShowGroupMenu(item, global);
        else
            ShowObjectMenu(global);
    });
    connect(m_library, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { OpenSample(item, false); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item)
            EditObject(item->data(0, KeyRole).toString());
    });
    connect(m_library, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QTreeWidgetItem* item = m_library->itemAt(p);
        // Top-level items of the library have no parent and get no menu.
        if (item && item->parent()) {
            m_library->setCurrentItem(item);
            m_libraryMenu->exec(m_library->viewport()->mapToGlobal(p));
        }
    });

    // The coordinates go to the third status panel and the rectangle to the fourth.
    connect(m_graph, &GraphView::CoordinatesChanged, this,
            [this](const QString& t) { m_status[2]->setText(t); });
    connect(m_graph, &GraphView::RectangleChanged, this,
            [this](const QString& t) { m_status[3]->setText(t); });
    connect(m_graph, &GraphView::ViewChanged, this, &F_Dothi::RefreshToolStates);
    connect(m_graph, &GraphView::RectangleToolEnded, this, [this] {
        // When the rectangle tool ends on the graph, the command "chon1" is unchecked to match.
        if (QAction* a = Command(QStringLiteral("chon1")))
            a->setChecked(false);
    });
    connect(m_graph, &GraphView::Clicked, this, &F_Dothi::OnGraphClicked);
    connect(m_graph, &GraphView::DoubleClicked, this, [this](QPointF world) {
        // The first click of the pair already selected the object under it.
        if (m_pickMode == 0 && m_graph->selectTool)
            EditObject(HitTest(world));
    });
    // The window's event filter sees the graph's key presses, which eventFilter uses for the Z
    // key.
    m_graph->installEventFilter(this);
    connect(m_graph, &GraphView::NavigationRequested, this, [this](int dx, int dy) {
        NavigationStep(m_graph->View(), dx, dy);
        RedrawSpace();
    });
    connect(m_graph, &GraphView::SpaceStepRequested, this, [this](int step) {
        // The step is added to the current space's number, so -1 goes back one space and 1 goes
        // forward one.
        SwitchSpace(m_doc.currentSpace + step);
        m_graph->UpdateNavigationButtons();
        m_spaceList->setFocus();
    });
    // The space's thumbnail in the list is refreshed after each redraw of the graph.
    connect(m_graph, &GraphView::Redrawn, this, &F_Dothi::UpdateThumbnail);
}

void F_Dothi::BuildCalculator()
{
    // The quick calculator sits at the toolbar's right end.
    auto* spacer = new QWidget(m_toolbar);
    // The expanding spacer pushes the calculator to the toolbar's right end.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolbar->addWidget(spacer);
    m_calbox = new Calbox(m_evaluator, m_toolbar);
    m_toolbar->addWidget(m_calbox);
    connect(m_calbox, &Calbox::KeypadRequested, this, [this] {
        // The keypad lives only for this call; the calculator's text changes only when the keypad
        // is accepted.
        FBanphim keypad(m_evaluator, m_doc, this);
        ConnectKeypadParameters(keypad);
        // 13 is the same caller code the keypad holds before any Prepare.
        keypad.Prepare(13, m_calbox->Input()->text());
        if (keypad.exec() == QDialog::Accepted)
            m_calbox->Input()->setText(keypad.Formula());
    });
}

void F_Dothi::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    // The last panel has no minimum width; it is added as a permanent widget with stretch 1 and
    // shows the version right-aligned.
    const int widths[5] = {70, 90, 420, 200, 0};
    for (int i = 0; i < 5; ++i) {
        m_status[i] = new QLabel(bar);
        m_status[i]->setMinimumWidth(widths[i]);
        if (i == 4) {
            m_status[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_status[i]->setText(QStringLiteral("Kurvex ") + ProgramVersion());
            bar->addPermanentWidget(m_status[i], 1);
        } else {
            bar->addWidget(m_status[i]);
        }
    }
    m_status[0]->setText(QStringLiteral("Ready"));
    m_status[0]->setToolTip(QStringLiteral("Nhan vao day de bat/tat che do khoa bao ve tai lieu"));
    m_status[0]->setObjectName(QStringLiteral("Khoa"));
    // Clicks on the first panel reach eventFilter, which locks or unlocks the window.
    m_status[0]->installEventFilter(this);
    m_status[1]->setText(DisplayText("D9a4 lu7u"));
}

QString F_Dothi::StatusText(int panel) const
{
    // Panels count from 1, so panel 1 is m_status[0]; a number outside 1 to 5 gives an empty
    // string.
    return panel >= 1 && panel <= 5 ? m_status[panel - 1]->text() : QString();
}

// ---- Resizing, keys, the lock -----------------------------------------------

void F_Dothi::resizeEvent(QResizeEvent* event)
{
    // The calculator is checked for null because a resize can come before BuildCalculator creates
    // it.
    QMainWindow::resizeEvent(event);
    // Below 11880 twips (792 pixels) the toolbar has no room for the calculator.
    if (m_calbox)
        m_calbox->setVisible(width() >= 11880 / TwipsPerPixel);
}

bool F_Dothi::event(QEvent* event)
{
    // The five panels are the status bar's whole content; a status tip
    // would hide them (even an empty one while the mouse crosses the
    // toolbar), and the tooltips already say what a button does.
    if (event->type() == QEvent::StatusTip)
        return true;
    return QMainWindow::event(event);
}

bool F_Dothi::eventFilter(QObject* watched, QEvent* event)
{
    // The Z key held while a point is placed rounds its y; the picture sees
    // the key while it has the focus.
    if (watched == m_graph && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        // Auto-repeated presses are ignored, so m_zHeld is true from the first press until the
        // release.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Z && !key->isAutoRepeat())
            m_zHeld = event->type() == QEvent::KeyPress;
    }
    // A click on the first panel switches the document protection; while a
    // presentation plays, it asks first whether to stop it.
    if (watched == m_status[0] && event->type() == QEvent::MouseButtonPress) {
        if (m_locked && m_presenter && m_presenter->Shown())
            AskToStopPresentation();
        else if (m_locked)
            UnlockMainWindow();
        else
            LockMainWindow();
        // The click is consumed, so the panel itself does not handle it.
        return true;
    }
    // Z key events are only observed, not consumed, so the graph still receives them.
    return QMainWindow::eventFilter(watched, event);
}

void F_Dothi::LockMainWindow()
{
    // A second lock does nothing, so the saved command states are not overwritten with disabled
    // ones.
    if (m_locked)
        return;
    m_locked = true;
    // The graph's six navigation buttons are hidden while the window is locked.
    for (int i = 0; i < 6; ++i)
        m_graph->NavigationButton(i)->hide();
    for (QWidget* w : m_lockable)
        if (w)
            w->setEnabled(false);
    // Shortcuts act without the menus: every command but copying the
    // picture is disabled too, and given back its state at the unlock.
    m_enabledBeforeLock.clear();
    // Only command rows without KeepWhenLocked are disabled, and only those enabled now are
    // recorded, so commands that were disabled before the lock stay disabled after the unlock.
    for (const CommandRow& row : CommandMap()) {
        if (row.kind != RowKind::Command || (row.flags & KeepWhenLocked))
            continue;
        const QString name = QString::fromLatin1(row.name);
        QAction* a = m_commands.value(name);
        if (!a->isEnabled())
            continue;
        m_enabledBeforeLock << name;
        a->setEnabled(false);
    }
    m_status[0]->setText(QStringLiteral("Locked"));
}

void F_Dothi::UnlockMainWindow()
{
    if (!m_locked)
        return;
    m_locked = false;
    for (QWidget* w : m_lockable)
        if (w)
            w->setEnabled(true);
    // Exactly the commands recorded at the lock are enabled again, and the list is cleared for the
    // next lock.
    for (const QString& name : m_enabledBeforeLock)
        m_commands.value(name)->setEnabled(true);
    m_enabledBeforeLock.clear();
    RefreshToolStates();  // the navigation buttons stay hidden until the mouse moves
    // Tools and function commands are set from the current state, and Tick runs at once instead of
    // waiting for the timer.
    RefreshFunctionCommands();
    m_status[0]->setText(QStringLiteral("Ready"));
    Tick();
}

// ---- Observer -------------------------------------------------------------------

void F_Dothi::LoadView(bool rebuildTree)
{
    // The namespace function is called by its qualified name, so the document's stored view is
    // copied into the graph rather than this member calling itself.
    kurvex::LoadView(m_doc, m_graph->View());
    CaptionChanged();
    RefreshMenuChecks();
    RefreshToolStates();
    // Any highlighted function is cleared before the new view is drawn.
    m_graph->highlightFunction = 0;
    m_graph->Redraw();
    // The object tree is rebuilt only when the caller asks for it.
    if (rebuildTree)
        RebuildTree();
}

void F_Dothi::StoreView()
{
    // This copies the graph's view back into the document, the reverse of LoadView.
    kurvex::StoreView(m_graph->View(), m_doc);
}

void F_Dothi::RedrawSpace()
{
    m_graph->Redraw();
}

void F_Dothi::CaptionChanged()
{
    // With no valid current space the title ends with an empty name, for example "Kurvex -
    // [bai1.dths] - ".
    const QString space = m_doc.spaces.Valid(m_doc.currentSpace) ? m_doc.current().name : QString();
    setWindowTitle(QStringLiteral("Kurvex - [") + m_doc.fileName + QStringLiteral("] - ") + space);
    // The list row is one less than the space number; m_rebuildingTree keeps the rename handler
    // from treating this text change as a user rename.
    if (QListWidgetItem* item = m_spaceList->item(m_doc.currentSpace - 1)) {
        m_rebuildingTree = true;
        item->setText(space);
        m_rebuildingTree = false;
    }
}

QSizeF F_Dothi::PictureScaleSize() const
{
    const QSize size = m_graph->PictureSize();
    // The picture size is converted from pixels to twips and divided by 1000: at 15 twips per
    // pixel, an 800-pixel width gives 12000 twips, or 12.0.
    return QSizeF(size.width() * double(TwipsPerPixel) / 1000.0,
                  size.height() * double(TwipsPerPixel) / 1000.0);
}

} // namespace kurvex
