#pragma once
// The main window: it owns the one document, the evaluator slots and the
// working view, and holds the picture, the side panes, the menus, the
// toolbars and the status bar. Every command of the menus and toolbars has
// its action here, named after its menu item ("Taomoi", "Luu"...); commands
// whose windows do not exist yet are shown disabled, never faked.

#include "ui/editors/DefaultColour.h"
#include "ui/window/GraphView.h"
#include "ui/window/MessageBox.h"
#include "ui/window/PickMode.h"
#include "ui/window/RecentDocuments.h"

#include "document/file/BackupCopy.h"
#include "document/model/Document.h"
#include "document/model/DocumentObserver.h"
#include "document/settings/Settings.h"
#include "engine/formula/EvaluatorContext.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMainWindow>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kurvex {

class FBanphim;

class Calbox;
class FThemhs;

/// Where the main window keeps and finds its files; tests point it at a
/// temporary folder.
struct MainWindowPaths {
    QString dataFolder;      ///< Settings.ini, save.dat, the backup copies
    QString programFolder;   ///< the library, the user's guide, the executable
};

class F_Dothi : public QMainWindow, public DocumentObserver, public MainWindowLock {
    Q_OBJECT
public:
    explicit F_Dothi(MainWindowPaths paths, QWidget* parent = nullptr);
    ~F_Dothi() override;

    /// Start-up steps after the window is built: opens `documentPath` when
    /// given, otherwise a new document. Returns the backups that may be
    /// recovered (empty when a document was given); the caller shows the
    /// start page when these exist or when the settings ask for it.
    QStringList StartUp(const QString& documentPath);
    /// Shows the start page FWelcome, with the recovery panel when `backups`
    /// is not empty.
    void ShowStartPage(const QStringList& backups);

    Document& Doc() { return m_doc; }
    Settings& Config() { return m_settings; }
    /// The Settings.ini this window reads and writes.
    QString SettingsPath() const;
    GraphView* Graph() { return m_graph; }
    EvaluatorContext& Evaluator() { return m_evaluator; }
    /// The action of a command by its item name ("Taomoi", "lon", "TTc0"...).
    QAction* Command(const QString& name) const { return m_commands.value(name); }
    /// Every command name, in menu order.
    const QStringList& CommandNames() const { return m_commandOrder; }
    /// The commands shown disabled because their windows come later.
    const QStringList& UnavailableCommands() const { return m_unavailable; }
    QTreeWidget* ObjectTree() const { return m_tree; }
    QListWidget* SpaceList() const { return m_spaceList; }
    QTreeWidget* LibraryTree() const { return m_library; }
    QString StatusText(int panel) const;
    Calbox* Calculator() const { return m_calbox; }
    const RecentDocuments& Recent() const { return m_recent; }

    /// Replaces the file dialogs (tests): (save?, title, preset) -> path or empty.
    std::function<QString(bool save, const QString& preset)> chooseFile;
    /// Replaces the save question (tests): returns Yes, No or Cancel.
    std::function<QMessageBox::StandardButton(bool exitForm)> askSave;

    /// The save question; true when the calling command may go on. After
    /// "yes" it goes on only when the document really was saved.
    bool AskToSave(bool exitForm = false);
    /// Opens a document file (Part of open, recent, sample and command line).
    bool OpenDocument(const QString& path, bool pushRecent);
    /// Save and save as; false when nothing was saved (cancelled or failed).
    bool SaveCommand(bool askName);
    /// One tick of the 100 ms timer (backup copy, saved indicator, undo buttons).
    void Tick();
    /// The object information text of a tree record (group letter, index).
    QString ObjectInfoText(QChar group, int index);

    /// Starts a pick for `dialog` (a PickReceiver): the dialog hides and the
    /// next click on the graph, or Esc, is delivered to it.
    void StartPick(int mode, QDialog* dialog);
    /// The same for an editor that takes the point through its own slot:
    /// `deliver` gets the clicked point; a cancelled pick only shows the
    /// editor again.
    void StartEditorPick(kurvex::PickMode mode, QDialog* editor,
                         std::function<void(double, double)> deliver);
    /// Delivers a picked point (or the cancellation) to the waiting dialog
    /// and shows it again; a mode no dialog uses shows message 21.
    void DeliverPick(int mode, double x, double y, bool cancelled);
    int PickMode() const { return m_pickMode; }
    /// The quick label: a one-line box over the picture; Enter adds the
    /// label at the last mouse position.
    void StartQuickLabel();
    /// The object commands that build from the visible points of the space:
    /// a polyline, or the interpolating y=f(x) function.
    void BuildFromPoints(bool interpolate);
    /// The circle of radius `radius` (as typed) around point `point`.
    void AddCircle(int point, const QString& radius);
    /// A label with the selected function's formula at the last mouse position,
    /// turned along the curve.
    void LabelFunction();
    /// The visible points of the current space as a data text "x_y_x_y_".
    QString PointsData() const;
    void FinishQuickLabel();
    QLineEdit* QuickLabelBox() const { return m_quickLabelEdit; }
    /// What a click on the graph selected: 0 nothing, 1 a function, 2 a point, 3 a label.
    int SelectionState() const { return m_selectionState; }
    /// The tree key of the selected node ("1h", "d"...).
    QString SelectedKey() const;
    /// The colour the next new object gets; the editors share it.
    DefaultColour& Colours() { return m_colours; }
    /// The function editor, made on first use and kept for the whole run so
    /// that its template and ticks survive between openings.
    FThemhs* FunctionEditor();
    /// Opens the function editor for adding, on template `templateKey` (1 to
    /// 10) or on the last one used (0); message 20 when the document is full.
    void AddFunctionCommand(int templateKey);
    /// Lets the keypad's "Sửa đổi tham số..." open the parameter table.
    void ConnectKeypadParameters(FBanphim& keypad);
    /// Opens the editor of the object's kind for the tree key ("3h", "1d",
    /// "2n"); a group key or an unknown kind does nothing.
    void EditObject(const QString& key);
    /// Opens the point editor for adding (0) or editing point `index`.
    void OpenPointEditor(int index);
    /// Opens the label editor for adding (0) or editing label `index`.
    void OpenLabelEditor(int index);
    /// Places a point at world position `at`; Ctrl rounds both coordinates,
    /// Shift only x, the Z key held only y.
    void PlacePoint(QPointF at, Qt::KeyboardModifiers modifiers, bool zHeld = false);
    /// The world position of the last right click on the picture.
    QPointF PlaneMenuPosition() const { return m_planeMenuAt; }
    /// Makes space `space` current (the view of the space left is kept).
    void GoToSpace(int space) { SwitchSpace(space); }

    // MainWindowLock
    void LockMainWindow() override;
    void UnlockMainWindow() override;

    // DocumentObserver
    void LoadView(bool rebuildTree) override;
    void StoreView() override;
    void RedrawSpace() override;
    void RebuildTree() override;
    void RebuildSpaceList() override;
    void ObjectAdded(ObjectKind kind, int index) override;
    void ObjectsChanged(ObjectKind kind) override;
    void CaptionChanged() override;
    int SelectedRecordIndex() const override;
    QSizeF PictureScaleSize() const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildCommands();
    void BuildToolbar();
    void BuildPanes();
    void BuildStatusBar();
    QAction* AddCommand(QMenu* menu, const QString& name, const QString& caption,
                        const QString& shortcut, std::function<void()> handler,
                        const QString& tooltip = {});
    void FillRecentMenu();
    void BuildLibraryTree();
    void RefreshToolStates();
    void RefreshMenuChecks();
    void RefreshFunctionCommands();
    void SpaceViewCommand(const std::function<void(SpaceRecord&)>& change);
    void SwitchSpace(int space);
    void SetFullScreen(bool on);
    void ToggleLibrary();
    void ShowObjectMenu(const QPoint& globalPos);
    void ShowGroupMenu(QTreeWidgetItem* item, const QPoint& globalPos);
    void OnTreeItemChanged(QTreeWidgetItem* item);
    void OnTreeSelection();
    void OnGraphClicked(Qt::MouseButton button, QPointF world, Qt::KeyboardModifiers modifiers);
    void DeleteSelectedObject();
    /// The tree key of the object under a world point ("" for none): points
    /// first, the later one winning, then labels, then functions.
    QString HitTest(QPointF world);
    void OpenSample(QTreeWidgetItem* item, bool newWindow);
    void UpdateThumbnail();
    QIcon ObjectIcon(ObjectKind kind, int index) const;
    QIcon ToolIcon(const QString& key, const QString& themeName) const;
    /// Connects an editor's pick, change and keypad signals to this window.
    template <class Editor> void ConnectEditor(Editor* editor);

    MainWindowPaths m_paths;
    Settings m_settings;
    Document m_doc;
    EvaluatorContext m_evaluator;
    RecentDocuments m_recent;
    std::unique_ptr<BackupCopy> m_backup;
    QElapsedTimer m_clock;
    QTimer m_timer;
    bool m_fullScreen = false;
    bool m_locked = false;
    bool m_closing = false;
    bool m_rebuildingTree = false;
    bool m_inTreeEdit = false;

    GraphView* m_graph = nullptr;
    QTabWidget* m_leftPane = nullptr;
    QTabWidget* m_rightPane = nullptr;
    QListWidget* m_spaceList = nullptr;
    QTreeWidget* m_tree = nullptr;
    QPlainTextEdit* m_info = nullptr;
    QTreeWidget* m_library = nullptr;
    QToolBar* m_toolbar = nullptr;
    QToolBar* m_spaceToolbar = nullptr;
    QToolButton* m_fullScreenExit = nullptr;
    Calbox* m_calbox = nullptr;
    QLabel* m_status[5] = {};
    QMenu* m_objectMenu = nullptr;
    QMenu* m_planeMenu = nullptr;
    QMenu* m_groupMenu = nullptr;
    QMenu* m_libraryMenu = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentSeparator = nullptr;
    QHash<QString, QAction*> m_commands;
    QStringList m_commandOrder;
    QStringList m_unavailable;
    QList<QWidget*> m_lockable;
    QStringList m_enabledBeforeLock;
    int m_pickMode = 0;
    int m_selectionState = 0;
    QFrame* m_quickLabel = nullptr;
    QLineEdit* m_quickLabelEdit = nullptr;
    QPointF m_quickLabelAt;  ///< 0 none, 1 function, 2 point, 3 label
    QPointer<QDialog> m_pickDialog;
    std::function<void(double, double)> m_pickDeliver;  ///< set while an editor waits
    DefaultColour m_colours;
    FThemhs* m_functionEditor = nullptr;
    QPointF m_planeMenuAt;
    bool m_zHeld = false;  ///< the Z key is down (placing a point rounds y)
};

} // namespace kurvex
