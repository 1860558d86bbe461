#pragma once
// The main window: draws the current space and holds every command of the program.
//
// The graph of the current space with the spaces and objects beside it, the
// menus, the toolbars and the status bar.
//
// It owns the one document, the evaluator slots and the working view. Every
// command of the menus, toolbars, context menus and keys is a row of the
// command map (CommandMap.h), named after its menu item ("Taomoi", "Luu"...);
// commands whose windows do not exist yet are shown disabled, never faked.
//
// One class, one file per responsibility:
//   F_Dothi.cpp                construction, layout, the lock, the observer
//   MainWindowCommandMap.cpp   the command map and what is built from it
//   MainWindowDocument.cpp     new, open, save, recent, exit, undo, the backup tick
//   MainWindowSpaces.cpp       the space commands and the space list
//   MainWindowObjects.cpp      the object commands and the editors
//   MainWindowObjectTree.cpp   the object tree and the object information
//   MainWindowView.cpp         the view commands, clicks on the graph, picks
//   MainWindowHelp.cpp         the help menu and the document library
//   MainWindowAnalysis.cpp     the analysis commands that open the study windows
//   MainWindowRegions.cpp      regions and solids, integrals, areas and volumes
//   MainWindowPresent.cpp      the presentation commands and the player bar
//   MainWindowAnalysis2.cpp    the shape studies (domain to convexity)
//   MainWindowGeometry.cpp     plane geometry and the transformations

#include "ui/editors/DefaultColour.h"
#include "ui/window/CommandMap.h"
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
#include <initializer_list>
#include <memory>
#include <span>

class QAction;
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
class Playbox;
class Presenter;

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

    /// Every row of the command map, in the order the window builds them.
    static std::span<const CommandRow> CommandMap();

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
    /// The program folder: the library and the user's guide.
    QString ProgramFolder() const { return m_paths.programFolder; }
    GraphView* Graph() { return m_graph; }
    EvaluatorContext& Evaluator() { return m_evaluator; }
    /// The action of a command by its item name ("Taomoi", "lon", "TTc0"...).
    QAction* Command(const QString& name) const { return m_commands.value(name); }
    /// Every command name, in menu order.
    const QStringList& CommandNames() const { return m_commandOrder; }
    /// The commands shown disabled because their windows come later.
    const QStringList& UnavailableCommands() const { return m_unavailable; }
    /// A menu or toolbar of the command map by its object name ("Tailieu", "popup1", "TCongcu").
    QWidget* CommandPlace(const QString& name) const { return m_places.value(name); }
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
    /// Opens a document file (for open, recent, the samples and the command line).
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

    /// The presentations: the player bar, the effect that runs and its dialog.
    Presenter& Presentation() const { return *m_presenter; }
    /// Shows the player bar for a presentation: the library pane hides, the
    /// window is locked and the bar slides in above the graph.
    void Startplay();
    /// The end of a presentation: the library pane as the settings say, the
    /// window unlocked, the graph back in its place and the bar sliding away.
    void Endplay();
    /// The shape studies, by the argument of their commands.
    enum class ShapeStudy { Domain = 1, Asymptotes, Table, Extrema, MaxMin, Convexity };
    /// Opens the window of a shape study for the selected function and
    /// starts its computation; the window (deleted when it closes), or null
    /// when no function is selected (MainWindowAnalysis2.cpp).
    QDialog* ShapeStudyCommand(int window);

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
    /// Keeps the status bar's panels: Qt's status tips (a toolbar button or
    /// a menu item under the mouse) would cover them with a message.
    bool event(QEvent* event) override;

private:
    // Construction and layout (F_Dothi.cpp).
    void BuildPanes();
    void BuildCalculator();
    void BuildStatusBar();

    // The command map (MainWindowCommandMap.cpp).
    void BuildCommands();
    void BuildRow(const CommandRow& row);
    QIcon ToolIcon(const QString& key, const QString& themeName) const;
    /// Whether a command under `rule` is usable now; `argument` is its row's.
    bool RuleAllows(EnableRule rule, int argument) const;
    /// The rules that follow the function selected in the object tree.
    bool SelectionAllows(EnableRule rule) const;
    /// Enables or disables every command under one of `rules`.
    void ApplyEnableRules(std::initializer_list<EnableRule> rules);
    void RefreshToolStates();
    void RefreshFunctionCommands();
    /// Shows the object menu with the rows of the selected object's kind.
    void ShowObjectMenu(const QPoint& globalPos);
    void ShowGroupMenu(QTreeWidgetItem* item, const QPoint& globalPos);

    // Document commands (MainWindowDocument.cpp).
    void NewDocumentCommand();
    void OpenCommand();
    void OpenRecentCommand(int entry);
    void ExportPictureCommand();
    void DocumentPropertiesCommand();
    void SettingsCommand();
    void PrintCommand();
    void ExitCommand();
    void UndoCommand();
    void RedoCommand();
    void FillRecentMenu();

    // Space commands (MainWindowSpaces.cpp).
    void NewSpaceCommand();
    void DeleteCurrentSpace();
    void DuplicateCurrentSpace();
    void RenameCurrentSpace();
    void MoveCurrentSpace(int step);
    void PreviousSpaceCommand();
    void NextSpaceCommand();
    void TogglePlaneCommand();
    void PlaneKindCommand(int kind);
    void ToggleGridCommand();
    void GridDetailCommand(int detailed);
    void ToggleAxisNumbersCommand();
    void XUnitKindCommand(int kind);
    void YUnitKindCommand(int kind);
    void ColourSchemeCommand(int scheme);
    void CoordinateOptionsCommand();
    void BackgroundCommand();
    /// An undo entry of kind 14, the change to the current space, then the view reloaded.
    void SpaceViewCommand(const std::function<void(SpaceRecord&)>& change);
    void SwitchSpace(int space);
    void RefreshMenuChecks();
    void UpdateThumbnail();

    // Object commands (MainWindowObjects.cpp).
    void AxisTranslationCommand();
    void ParameterTableCommand();
    void EditSelectedCommand();
    void DeleteSelectedObject();
    /// Del on the picture: deletes what the last click on the graph selected.
    void DeleteGraphSelection();
    void CopyFormulaCommand();
    void ConvertToCartesianCommand();
    void LineWidthCommand(int width);
    void CentreOnPointCommand();
    void ProjectionLinesCommand();
    void CircleAroundPointCommand();
    void LabelAnchorCommand(int anchor);
    void LabelRotationCommand(int choice);
    void BringSelectedToFront();
    void SendSelectedToBack();
    void MoveToSpaceCommand(int copy);
    void PlacePointCommand();
    void ToggleSelectedGroup();
    void DeleteSelectedGroup();
    void DeleteAllGroups();
    /// Connects an editor's pick, change and keypad signals to this window.
    template <class Editor> void ConnectEditor(Editor* editor);

    // The object tree (MainWindowObjectTree.cpp).
    void OnTreeItemChanged(QTreeWidgetItem* item);
    void OnTreeSelection();
    QIcon ObjectIcon(ObjectKind kind, int index) const;

    // View commands, clicks on the graph and picks (MainWindowView.cpp).
    void StandardViewCommand();
    void CopyPictureCommand();
    void GoToCommand();
    void FullScreenCommand();
    void SetFullScreen(bool on);
    void ZoomStepCommand(int direction);
    void RectangleZoomCommand();
    void UnitStepCommand(int button);
    void MouseToolCommand(int tool);
    void NavigationKey(int step);
    void CancelPickKey();
    void OnGraphClicked(Qt::MouseButton button, QPointF world, Qt::KeyboardModifiers modifiers);
    /// The tree key of the object under a world point ("" for none): points
    /// first, the later one winning, then labels, then functions.
    QString HitTest(QPointF world);

    // The analysis commands (MainWindowAnalysis.cpp).
    void ValuesCommand();
    void DerivativesCommand();
    void RootsCommand();
    void IntersectionsCommand();
    void FixedPointsCommand();
    /// Removes the highlight of an object selected on the graph.
    void ClearGraphSelection();
    // Regions and solids, integrals, areas and volumes (MainWindowRegions.cpp).
    void AddRegionCommand(int solid);
    /// The region editor for adding (index 0) or editing region `index`.
    void OpenRegionEditor(int index, bool solid = false, int selectedFunction = 0);
    /// One of the quick region commands (a RegionChange) on the selected region.
    void RegionChangeCommand(int change);
    void IntegralCommand();
    void AreaVolumeCommand();
    void OpenAreaWindow(const RegionRecord& region);
    // The presentations (MainWindowPresent.cpp).
    /// A command of the "Trình diễn" menu: the effect (EffectKind) on the
    /// function selected in the object tree.
    void PresentCommand(int effect);
    /// The click on the lock panel while a presentation plays: asks whether
    /// to stop it; true when it was stopped (and the window unlocked).
    bool AskToStopPresentation();
    // Plane geometry and the transformations (MainWindowGeometry.cpp).
    void GeometryCommand();
    void TransformCommand(int tab);
    void QuickTransformCommand(int key);
    /// A Cartesian function or a point is selected: the transformations apply.
    bool TransformAllowed() const;
    /// The quick transformations toolbar `Tdt` above the object tree.
    QToolBar* BuildTransformToolbar(QWidget* parent);

    // The help menu and the document library (MainWindowHelp.cpp).
    void UserGuideCommand();
    void StartPageCommand();
    void ToggleLibrary();
    void HomePageCommand();
    void FeedbackCommand();
    void AboutCommand();
    void UpdateCommand();
    void OpenSampleCommand(int newWindow);
    void BuildLibraryTree();
    void OpenSample(QTreeWidgetItem* item, bool newWindow);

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
    Playbox* m_playbox = nullptr;
    std::unique_ptr<Presenter> m_presenter;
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
    QHash<QString, QWidget*> m_places;  ///< the menus and toolbars of the command map
    QHash<QString, QAction*> m_commands;
    QStringList m_commandOrder;
    QStringList m_unavailable;
    QList<QWidget*> m_lockable;
    QStringList m_enabledBeforeLock;
    int m_pickMode = 0;
    int m_selectionState = 0;
    /// The tree key of what the last click on the graph selected; emptied
    /// when the tree is rebuilt (a change may have moved the record).
    QString m_graphSelection;
    QFrame* m_quickLabel = nullptr;
    QLineEdit* m_quickLabelEdit = nullptr;
    QPointF m_quickLabelAt;
    QPointer<QDialog> m_pickDialog;
    std::function<void(double, double)> m_pickDeliver;  ///< set while an editor waits
    DefaultColour m_colours;
    FThemhs* m_functionEditor = nullptr;
    QPointF m_planeMenuAt;
    bool m_zHeld = false;  ///< the Z key is down (placing a point rounds y)
};

} // namespace kurvex
