#include "ui/window/F_Dothi.h"

#include "ui/dialogs/FBackground.h"
#include "ui/dialogs/FChuyenkg.h"
#include "ui/dialogs/FDiden.h"
#include "ui/dialogs/FDoitd.h"
#include "ui/dialogs/FThietlap.h"
#include "ui/dialogs/FThongtindt.h"
#include "ui/dialogs/FTrichxuat.h"
#include "ui/dialogs/FTuychonhttd.h"
#include "ui/editors/FBangts.h"
#include "ui/editors/FThemdiem.h"
#include "ui/editors/FThemhs.h"
#include "ui/editors/FThemnhan.h"
#include "ui/window/Calbox.h"
#include "ui/window/FBanphim.h"
#include "ui/window/FWelcome.h"
#include "ui/window/PickReceiver.h"

#include "document/file/DocumentFile.h"
#include "document/file/LabelText.h"
#include "document/model/UndoStack.h"
#include "document/settings/AppPaths.h"
#include "document/text/Messages.h"
#include "document/text/VniText.h"
#include "engine/calculus/Differentiate.h"
#include "engine/calculus/ExactValue.h"
#include "engine/calculus/InterpolatePolynomial.h"
#include "engine/formula/FormulaCheck.h"
#include "engine/formula/FormulaText.h"
#include "engine/formula/NumberText.h"
#include "engine/formula/Translate.h"
#include "render/base/Background.h"
#include "render/view/DrawContext.h"
#include "render/view/SpaceRenderer.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace kurvex {

namespace {

const char* const FileFilter = "Ta65p tin D9o62 thi5 ha2m so61 (*.dths)";
const char* const FeedbackAddress = "gopy@kurvex.example";
const char* const HomePage = "https://kurvex.example/";

QColor ColourOf(std::int32_t colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QString Plain(double value)
{
    return QString::number(value, 'g', 15);
}

double Round(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double r = std::round(value * scale) / scale;
    return r == 0.0 ? 0.0 : r;
}

ObjectKind KindOf(QChar letter)
{
    if (letter == QLatin1Char('d'))
        return ObjectKind::Point;
    if (letter == QLatin1Char('n'))
        return ObjectKind::Label;
    if (letter == QLatin1Char('g'))
        return ObjectKind::Region;
    return ObjectKind::Function;
}

/// A toolbar icon drawn from a symbol, so that the program needs no icon
/// theme: the symbol in a colour on a transparent square.
QIcon GlyphIcon(const QString& glyph, const QColor& colour, double scale = 1.0)
{
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(int((glyph.size() > 1 ? 20 : 34) * scale));
    p.setFont(font);
    p.setPen(colour);
    p.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    p.end();
    return QIcon(pixmap);
}

// Tree items carry their key in this role.
constexpr int KeyRole = Qt::UserRole + 1;

} // namespace

F_Dothi::F_Dothi(MainWindowPaths paths, QWidget* parent)
    : QMainWindow(parent), m_paths(std::move(paths)),
      m_recent(QDir(m_paths.dataFolder).filePath(QStringLiteral("save.dat")))
{
    setObjectName(QStringLiteral("F_Dothi"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("accessories-calculator")));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    setFont(font);
    LoadSetting(m_settings, SettingsPath());
    m_doc.observer = this;
    chooseFile = [this](bool save, const QString& preset) {
        const QString filter = DisplayText(FileFilter) + QStringLiteral(";;");
        if (save)
            return QFileDialog::getSaveFileName(this, DisplayText("Lu7u ta65p tin d9o62 thi5 ha2m so61..."),
                                                preset, filter);
        return QFileDialog::getOpenFileName(this, DisplayText("Mo73 ta65p tin d9o62 thi5 ha2m so61..."),
                                            preset, filter);
    };
    m_graph = new GraphView(m_doc, m_evaluator, m_settings, this);
    BuildPanes();
    BuildCommands();
    BuildToolbar();
    BuildStatusBar();
    m_recent.Load();
    FillRecentMenu();
    BuildLibraryTree();
    resize(1100, 720);
    m_clock.start();
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &F_Dothi::Tick);
    m_lockable = {menuBar(), m_toolbar, m_spaceToolbar, m_graph, m_tree, m_spaceList, m_calbox,
                  m_library};
}

QString F_Dothi::SettingsPath() const
{
    return QDir(m_paths.dataFolder).filePath(QStringLiteral("Settings.ini"));
}

F_Dothi::~F_Dothi()
{
    m_doc.observer = nullptr;
}

// ---- Building ---------------------------------------------------------------

QAction* F_Dothi::AddCommand(QMenu* menu, const QString& name, const QString& caption,
                             const QString& shortcut, std::function<void()> handler,
                             const QString& tooltip)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut));
    QString tip = tooltip;
    if (tip.isEmpty()) {
        tip = caption;
        tip.remove(QLatin1Char('&'));
        tip = tip.simplified();
    }
    action->setToolTip(tip);
    action->setStatusTip(tip);
    if (handler) {
        connect(action, &QAction::triggered, this, [handler] { handler(); });
    } else {
        // The window of this command is not part of the program yet.
        action->setEnabled(false);
        m_unavailable << name;
    }
    if (menu)
        menu->addAction(action);
    addAction(action);  // shortcuts work while the menus are closed
    m_commands.insert(name, action);
    m_commandOrder << name;
    return action;
}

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
    m_spaceList = new QListWidget(spacePage);
    m_spaceList->setObjectName(QStringLiteral("Danhsachkg"));
    m_spaceList->setViewMode(QListView::IconMode);
    m_spaceList->setIconSize(QSize(135, 135));
    m_spaceList->setResizeMode(QListView::Adjust);
    m_spaceList->setMovement(QListView::Static);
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

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_leftPane);
    splitter->addWidget(m_graph);
    splitter->addWidget(m_rightPane);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({190, 720, 190});
    setCentralWidget(splitter);

    connect(m_spaceList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_rebuildingTree && row >= 0 && row + 1 != m_doc.currentSpace)
            SwitchSpace(row + 1);
    });
    connect(m_spaceList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (m_rebuildingTree)
            return;
        const int s = m_spaceList->row(item) + 1;
        const QString name = item->text().trimmed();
        if (!m_doc.spaces.Valid(s) || name.isEmpty() || name == m_doc.spaces[s].name) {
            if (m_doc.spaces.Valid(s) && name.isEmpty())
                item->setText(m_doc.spaces[s].name);  // Escape or an empty name keeps the old one
            return;
        }
        const int before = m_doc.currentSpace;
        m_doc.currentSpace = s;
        PushUndo(m_doc, 14, -1);
        m_doc.spaces[s].name = name;
        m_doc.currentSpace = before;
        CaptionChanged();
    });
    connect(m_spaceList, &QListWidget::itemDoubleClicked, this,
            [this] { (new FTuychonhttd(*this))->open(); });
    connect(m_spaceList, &QListWidget::customContextMenuRequested, this, [this](const QPoint& p) {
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
        if (item && item->parent()) {
            m_library->setCurrentItem(item);
            m_libraryMenu->exec(m_library->viewport()->mapToGlobal(p));
        }
    });

    connect(m_graph, &GraphView::CoordinatesChanged, this,
            [this](const QString& t) { m_status[2]->setText(t); });
    connect(m_graph, &GraphView::RectangleChanged, this,
            [this](const QString& t) { m_status[3]->setText(t); });
    connect(m_graph, &GraphView::ViewChanged, this, &F_Dothi::RefreshToolStates);
    connect(m_graph, &GraphView::RectangleToolEnded, this, [this] {
        if (QAction* a = Command(QStringLiteral("chon1")))
            a->setChecked(false);
    });
    connect(m_graph, &GraphView::Clicked, this, &F_Dothi::OnGraphClicked);
    connect(m_graph, &GraphView::DoubleClicked, this, [this](QPointF world) {
        // The first click of the pair already selected the object under it.
        if (m_pickMode == 0 && m_graph->selectTool)
            EditObject(HitTest(world));
    });
    m_graph->installEventFilter(this);
    connect(m_graph, &GraphView::NavigationRequested, this, [this](int dx, int dy) {
        NavigationStep(m_graph->View(), dx, dy);
        RedrawSpace();
    });
    connect(m_graph, &GraphView::SpaceStepRequested, this, [this](int step) {
        SwitchSpace(m_doc.currentSpace + step);
        m_graph->UpdateNavigationButtons();
        m_spaceList->setFocus();
    });
    connect(m_graph, &GraphView::Redrawn, this, &F_Dothi::UpdateThumbnail);
}

void F_Dothi::BuildCommands()
{
    QMenuBar* bar = menuBar();
    auto menu = [bar](const QString& name, const QString& title) {
        QMenu* m = bar->addMenu(title);
        m->setObjectName(name);
        return m;
    };
    auto later = std::function<void()>();
    auto viewChange = [this](std::function<void(SpaceRecord&)> f) {
        return [this, f] { SpaceViewCommand(f); };
    };

    // ---- "Tài liệu"
    QMenu* file = m_fileMenu = menu(QStringLiteral("Tailieu"), QStringLiteral("&Tài liệu"));
    AddCommand(file, "Taomoi", "&Tạo mới...", "Ctrl+N", [this] {
        if (AskToSave())
            ResetDocument(m_doc);
    });
    AddCommand(file, "Mo", "&Mở...", "Ctrl+O", [this] {
        if (!AskToSave())
            return;
        const QString path = chooseFile(false, QString());
        if (!path.isEmpty())
            OpenDocument(path, true);
    });
    AddCommand(file, "Luu", "&Lưu", "Ctrl+S", [this] { SaveCommand(false); });
    AddCommand(file, "Luukhac", "Lưu &khác...", "", [this] { SaveCommand(true); });
    file->addSeparator();
    AddCommand(file, "Trichxuat", "Trích &xuất ảnh đồ thị...", "Ctrl+E",
               [this] { (new FTrichxuat(*this))->open(); });
    AddCommand(file, "Thongtindothi", "Thuộ&c tính đồ thị", "F3",
               [this] { (new FThongtindt(*this))->open(); });
    AddCommand(file, "Thietlap", "Thiết lậ&p tùy chọn...", "F4", [this] {
        FThietlap dialog(m_settings, SettingsPath(),
                         m_evaluator, this);
        if (dialog.exec() == QDialog::Accepted)
            RedrawSpace();
    });
    AddCommand(file, "Indothi", "&In đồ thị...", "Ctrl+P", later);
    m_recentSeparator = file->addSeparator();
    for (int i = 0; i < RecentDocuments::MenuEntries; ++i) {
        AddCommand(file, QStringLiteral("TTc%1").arg(i), QString(), "", [this, i] {
            if (i >= m_recent.Paths().size() || !AskToSave())
                return;
            OpenDocument(m_recent.Paths()[i], false);
        });
    }
    file->addSeparator();
    AddCommand(file, "Thoat", "Th&oát", "", [this] { close(); });

    // ---- "Không gian"
    QMenu* space = menu(QStringLiteral("Khonggian"), QStringLiteral("&Không gian"));
    AddCommand(space, "Themkg", "&Thêm không gian", "Ctrl+Ins", [this] {
        StoreView();
        if (!AddSpace(m_doc))
            ShowMessage(20, this);
        m_spaceList->setFocus();
    });
    AddCommand(space, "Xoakhonggian", "&Xóa                            Del", "", [this] {
        const SpaceRecord& s = m_doc.current();
        if (s.functionCount + s.pointCount + s.labelCount + s.regionCount > 0 &&
            QMessageBox::question(
                this, DisplayText("Xo1a kho6ng gian ?"),
                DisplayText("Ba5n co1 muo61n xo1a kho6ng gian d9o62 thi5 na2y (bao go62m ca3 ca1c "
                            "d9o61i tu7o75ng be6n trong) kho6ng? ")) != QMessageBox::Yes)
            return;
        DeleteSpaceCommand(m_doc);
        RebuildSpaceList();
        LoadView(true);
    });
    AddCommand(space, "Nhandoikg", "Nhân đôi", "Shift+Ins", [this] {
        StoreView();
        if (!DuplicateSpaceCommand(m_doc))
            ShowMessage(20, this);
        RebuildSpaceList();
        LoadView(true);
    });
    AddCommand(space, "Doitenkg", "Đổi tên", "", [this] {
        m_leftPane->setCurrentIndex(0);
        m_spaceList->setFocus();
        if (QListWidgetItem* item = m_spaceList->item(m_doc.currentSpace - 1))
            m_spaceList->editItem(item);
    });
    QMenu* plane = space->addMenu(QStringLiteral("Mặt &phẳng tọa độ"));
    plane->setObjectName(QStringLiteral("Httd"));
    AddCommand(plane, "Hienhttd", "Hiện mặt phẳng tọa độ", "",
               viewChange([](SpaceRecord& s) { s.showPlane = !s.showPlane; }))->setCheckable(true);
    plane->addSeparator();
    const char* planeKinds[] = {"Tọa độ Đề các", "Tọa độ cực", "Tọa độ Đề các cố định góc"};
    for (int i = 0; i < 3; ++i)
        AddCommand(plane, QStringLiteral("Loaitructoado%1").arg(i), planeKinds[i], "", [this, i] {
            SpaceViewCommand([this, i](SpaceRecord& s) {
                s.planeKind = i;
                const QSize size = m_graph->PictureSize();
                CurrentView& v = m_graph->View();
                s.zoomLevel = StandardView(v, i, size.width(), size.height());
                s.shiftX = v.shiftX;
                s.shiftY = v.shiftY;
                s.unitX = v.unitX;
                s.unitY = v.unitY;
            });
        })->setCheckable(true);
    QMenu* grid = space->addMenu(QStringLiteral("Lướ&i tọa độ"));
    grid->setObjectName(QStringLiteral("Luoitoado"));
    AddCommand(grid, "Hienluoitd", "Hiện lưới tọa độ", "",
               viewChange([](SpaceRecord& s) { s.showGrid = !s.showGrid; }))->setCheckable(true);
    grid->addSeparator();
    const char* gridKinds[] = {"Cơ bản", "Chi tiết"};
    for (int i = 0; i < 2; ++i)
        AddCommand(grid, QStringLiteral("Cobanchitiet%1").arg(i), gridKinds[i], "", [this, i] {
            if (m_doc.current().detailedGrid == (i == 1)) {
                RefreshMenuChecks();  // a click on the checked item does nothing
                return;
            }
            SpaceViewCommand([i](SpaceRecord& s) { s.detailedGrid = i == 1; });
        })->setCheckable(true);
    QMenu* units = space->addMenu(QStringLiteral("Đơn &vị trục số"));
    units->setObjectName(QStringLiteral("Donvitrucso"));
    AddCommand(units, "Hien_so", "Hiện số trên t&rục", "",
               viewChange([](SpaceRecord& s) { s.showAxisUnits = !s.showAxisUnits; }))
        ->setCheckable(true);
    units->addSeparator();
    const char* xUnits[] = {"Đơn vị số học trục hoành: 1, 2, 3...",
                            "Đơn vị pi trục hoành: 1pi, 2pi, 3pi...",
                            "Đơn vị e trục hoành: 1e, 2e, 3e..."};
    const char* yUnits[] = {"Đơn vị số học trục tung: 1, 2, 3...",
                            "Đơn vị pi trục tung: 1pi, 2pi, 3pi...",
                            "Đơn vị e trục tung: 1e, 2e, 3e..."};
    for (int i = 0; i < 3; ++i)
        AddCommand(units, QStringLiteral("Donvix%1").arg(i), xUnits[i], "",
                   viewChange([i](SpaceRecord& s) { s.xUnitKind = i; }))->setCheckable(true);
    units->addSeparator();
    for (int i = 0; i < 3; ++i)
        AddCommand(units, QStringLiteral("Donviy%1").arg(i), yUnits[i], "",
                   viewChange([i](SpaceRecord& s) { s.yUnitKind = i; }))->setCheckable(true);
    QMenu* schemes = space->addMenu(QStringLiteral("Áp dụng gam màu nền"));
    schemes->setObjectName(QStringLiteral("Apdungmau"));
    const char* schemeNames[] = {"Nền trắng, chi tiết màu tối", "Nền xám, chi tiết màu tối",
                                 "Nền đen, chi tiết màu sáng", "Nền vàng nhạt, chi tiết màu tối"};
    for (int i = 0; i < 4; ++i)
        AddCommand(schemes, QStringLiteral("Gam%1").arg(i), schemeNames[i], "",
                   viewChange([i](SpaceRecord& s) {
                       const ColourScheme c = ColourSchemeAt(i);
                       s.backgroundKind = 0;
                       s.backColour1 = c.backColour1;
                       s.axisColour = c.axisAndNumberColour;
                       s.numberColour = c.axisAndNumberColour;
                       s.mainGridColour = c.mainGridColour;
                       s.minorGridColour = c.minorGridColour;
                   }));
    space->addSeparator();
    AddCommand(space, "Httdkg", "Hệ thốn&g tọa độ...", "", [this] { (new FTuychonhttd(*this))->open(); });
    AddCommand(space, "Nenkg", "&Nền đồ thị...", "", [this] { (new FBackground(*this))->open(); });
    AddCommand(space, "Daymanhinh", "Đầ&y &màn hình", "F11",
               [this] { SetFullScreen(!m_fullScreen); })->setCheckable(true);

    // ---- "Đồ thị"
    QMenu* graph = menu(QStringLiteral("Dothi"), QStringLiteral("Đồ t&hị"));
    AddCommand(graph, "Themhs", "Thêm hàm &số...", "Ctrl+T", [this] { AddFunctionCommand(0); });
    AddCommand(graph, "Taphopdiem", "Thêm điểm...", "Ctrl+D", [this] { OpenPointEditor(0); });
    AddCommand(graph, "Mienphang", "Dựng miền phẳng", "", later);
    AddCommand(graph, "Khoitronxoay", "Sinh khối tròn &xoay", "", later);
    AddCommand(graph, "Themnhan", "Chèn nhãn, chú thích", "Ctrl+L", [this] { OpenLabelEditor(0); });
    graph->addSeparator();
    AddCommand(graph, "Tieptuyen", "Dựng tiếp t&uyến...", "", later);
    AddCommand(graph, "Phaptuyen", "Dựng &pháp tuyến...", "", later);
    graph->addSeparator();
    const char* transforms[][2] = {{"Tinhtien", "Tị&nh tiến"},   {"DXtruc", "Đối xứng t&rục"},
                                   {"DXtam", "Đối xứng tâ&m"},   {"Vitu", "&Vị tự"},
                                   {"Codan", "C&o dãn hàm số"},
                                   {"Biendoitrituyetdoi", "&Biến đổi trị tuyệt đối"}};
    for (auto& t : transforms)
        AddCommand(graph, t[0], t[1], "", later);
    graph->addSeparator();
    AddCommand(graph, "Doitructoado", "Tịnh tiến hệ tọa độ", "Ctrl+M", [this] { (new FDoitd(*this))->show(); });
    AddCommand(graph, "Bangthamso", "Bảng định nghĩa &tham số...", "", [this] {
        auto* table = new FBangts(m_doc, m_evaluator, m_settings, this);
        table->setAttribute(Qt::WA_DeleteOnClose);
        connect(table, &FBangts::documentChanged, this, [this] {
            RebuildTree();
            RedrawSpace();
        });
        table->open();
    });

    // ---- "Khảo sát"
    QMenu* study = menu(QStringLiteral("Khaosat"), QStringLiteral("Khảo &sát"));
    AddCommand(study, "KStongthe", "&Khảo sát chung...", "Ctrl+K", later);
    const char* studies[][2] = {
        {"Gioihan", "&Lượng giá, giới hạn"},
        {"Daoham", "Đạo &hàm"},
        {"Tapxacdinh", "Tập xác định, miền giá trị"},
        {"Cuctri", "&Cực trị, điểm uốn"},
        {"Maxmin", "Giá t&rị lớn nhất, nhỏ nhất"},
        {"Tiemcan", "Các đường tiệ&m cận"},
        {"Bangbienthien", "Bảng &biến thiên"},
        {"Loilom", "Tính lồ&i lõm, đồng biến nghịch biến"},
        {"Timnghiem", "Tìm &nghiệm (không điểm)"},
        {"Tuonggiao", "Khảo sát tương gia&o"},
        {"Diemcodinh", "Tìm điểm cố định"},
        {"Tichphan", "&Tính tích phân xác định"},
        {"Banggiatri", "Lập bảng &giá trị..."},
        {"Tapdiemhinhhoc", "Khảo sát tập điểm hình học..."}};
    for (auto& s : studies)
        AddCommand(study, s[0], s[1], "", later);

    // ---- "Trình diễn"
    QMenu* show = menu(QStringLiteral("Trinhdien"), QStringLiteral("Trình &diễn"));
    const char* shows[][2] = {{"Vehamso", "&Vẽ hàm số"},
                              {"Diemchuyendong", "Điể&m chuyển động"},
                              {"Tieptuyenchuyendong", "&Tiếp tuyến chuyển động"},
                              {"Phaptuyenchuyendong", "&Pháp tuyến chuyển động"},
                              {"Hamsochuyendong", "&Hàm số chuyển động"},
                              {"Codanhs", "&Co dãn hàm số"},
                              {"Biendoihamso", "&Biến đổi hàm số"}};
    for (auto& s : shows)
        AddCommand(show, s[0], s[1], "", later);

    // ---- "Trợ giúp"
    QMenu* help = menu(QStringLiteral("Trogiup"), QStringLiteral("Trợ &giúp"));
    AddCommand(help, "HDSD", "&Hướng dẫn sử dụng", "F1", [this] {
        const QString guide = QDir(m_paths.programFolder).filePath(QStringLiteral("Kurvex User's Guide.chm"));
        if (!QFileInfo::exists(guide) || !QDesktopServices::openUrl(QUrl::fromLocalFile(guide)))
            ShowMessage(24, this);
    });
    AddCommand(help, "Trangkhoidau", "Trang hướng dẫn &khởi đầu", "",
               [this] { ShowStartPage({}); });
    AddCommand(help, "Mothuvien", "&Thư viện tư liệu", "F2", [this] { ToggleLibrary(); })
        ->setCheckable(true);
    help->addSeparator();
    AddCommand(help, "Trangchu", "Trang &chủ", "",
               [] { QDesktopServices::openUrl(QUrl(QString::fromLatin1(HomePage))); });
    AddCommand(help, "Gopy", "Góp ý, &phản hồi...", "", [] {
        QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + QString::fromLatin1(FeedbackAddress) +
                                       QStringLiteral("?subject=Kurvex%20") + ProgramVersion()));
    });
    AddCommand(help, "Capnhat", "Cập &nhật phiên bản mới...", "", later);
    help->addSeparator();
    AddCommand(help, "Gioithieu", "&Giới thiệu về Kurvex", "", [this] {
        QMessageBox::about(this, QStringLiteral("Giới thiệu về Kurvex"),
                           QStringLiteral("<h3>Kurvex %1</h3><p>Vẽ và khảo sát đồ thị hàm số một biến "
                                          "thực.</p><p>Góp ý: %2</p>")
                               .arg(ProgramVersion(), QString::fromLatin1(FeedbackAddress)));
    });

    // ---- Object menu (context menu of a selected object)
    m_objectMenu = new QMenu(this);
    m_objectMenu->setObjectName(QStringLiteral("popup1"));
    AddCommand(m_objectMenu, "Sua", "&Sửa đổi...", "", [this] { EditObject(SelectedKey()); });
    QAction* del = AddCommand(m_objectMenu, "Xoa", "&Xóa", "Del", [this] { DeleteSelectedObject(); });
    // Del deletes an object only while the tree has the focus, once per key
    // press: the shortcut lives on the tree and does not repeat.
    removeAction(del);
    del->setShortcutContext(Qt::WidgetShortcut);
    del->setAutoRepeat(false);
    m_tree->addAction(del);
    // Enter on a tree node edits it, as a double click does.
    auto* editKey = new QAction(this);
    editKey->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    editKey->setShortcutContext(Qt::WidgetShortcut);
    editKey->setAutoRepeat(false);
    connect(editKey, &QAction::triggered, this, [this] { EditObject(SelectedKey()); });
    m_tree->addAction(editKey);
    AddCommand(m_objectMenu, "Nhanhs", "Đánh nhãn cho hàm số...", "", [this] { LabelFunction(); });
    AddCommand(m_objectMenu, "Saochepct", "Sao chép công thức hàm số", "", [this] {
        const QString key = SelectedKey();
        const int i = SelectedRecordIndex();
        if (!key.endsWith(QLatin1Char('h')) || !m_doc.functions.Valid(i))
            return;
        const FunctionRecord& f = m_doc.functions[i];
        QString text;
        if (f.kind == KindXofY)
            text = QStringLiteral("x = ") + f.formula;
        else if (f.kind == KindPolar)
            text = QStringLiteral("r = ") + f.formula;
        else if (f.kind == KindParametric)
            text = QStringLiteral("x = ") + f.formula + QStringLiteral(" ; y = ") + f.formula2;
        else if (f.kind == KindData)
            text = QStringLiteral("Thuc nghiem: ") + f.formula;
        else
            text = QStringLiteral("y = ") + f.formula;
        QApplication::clipboard()->setText(text);
    });
    AddCommand(m_objectMenu, "Doihamdecac", "Chuyển đổi sang hàm đề các y=f(x)", "", [this] {
        const int i = SelectedRecordIndex();
        if (!SelectedKey().endsWith(QLatin1Char('h')) || !m_doc.functions.Valid(i) ||
            m_doc.functions[i].kind != KindData)
            return;
        const QString p = QString::fromStdString(InterpolatePolynomial(m_doc.functions[i].formula.toStdString(), "x"));
        if (p == QLatin1String("Error")) {
            ShowMessage(10, this);  // refused: no formula "Error" is ever stored
            return;
        }
        FunctionRecord f = m_doc.functions[i];
        f.kind = KindYofX;
        f.formula = p;
        ReplaceFunction(m_doc, i, f, true);
        RebuildTree();
        RedrawSpace();
    });
    QMenu* widthMenu = m_objectMenu->addMenu(QStringLiteral("Độ đậ&m nét vẽ"));
    widthMenu->setObjectName(QStringLiteral("Dodam"));
    for (int w = 1; w <= 10; ++w)
        AddCommand(widthMenu, QStringLiteral("dd%1").arg(w), QString::number(w), "", [this, w] {
            const int i = SelectedRecordIndex();
            if (!SelectedKey().endsWith(QLatin1Char('h')) || !m_doc.functions.Valid(i))
                return;
            FunctionRecord f = m_doc.functions[i];
            f.lineWidth = w;
            ReplaceFunction(m_doc, i, f, true);
            RedrawSpace();
        })->setCheckable(true);
    AddCommand(m_objectMenu, "Didendiemnay", "Đưa tâm đến điểm này", "", [this] {
        const int i = SelectedRecordIndex();
        if (!SelectedKey().endsWith(QLatin1Char('d')) || !m_doc.points.Valid(i))
            return;
        CurrentView& v = m_graph->View();
        CentreViewOn(v, (v.xMin + v.xMax) / 2, (v.yMin + v.yMax) / 2, m_doc.points[i].x,
                     m_doc.points[i].y);
        RedrawSpace();
    });
    AddCommand(m_objectMenu, "Dungduongdong", "Hiện đường dón&g", "", [this] {
        const int i = SelectedRecordIndex();
        if (!SelectedKey().endsWith(QLatin1Char('d')) || !m_doc.points.Valid(i))
            return;
        PointRecord p = m_doc.points[i];
        p.projectionLines = !p.projectionLines;
        ReplacePoint(m_doc, i, p, true);
        RedrawSpace();
    })->setCheckable(true);
    AddCommand(m_objectMenu, "Dunggapkhuc", "Dựng đường gấp khúc", "", [this] { BuildFromPoints(false); });
    AddCommand(m_objectMenu, "Dungnoisuy", "Dựng hàm nội suy", "", [this] { BuildFromPoints(true); });
    AddCommand(m_objectMenu, "Dungduongtron", "Dựng đường tròn qua tâm", "", [this] {
        const int i = SelectedRecordIndex();
        if (!SelectedKey().endsWith(QLatin1Char('d')) || !m_doc.points.Valid(i))
            return;
        if (!CanAddObject(m_doc, ObjectKind::Function, m_doc.currentSpace)) {
            ShowMessage(20, this);
            return;
        }
        const QString r = QInputDialog::getText(this, DisplayText("Du75ng d9u7o72ng tro2n qua ta6m d9u7o75c cho5n..."),
                                                DisplayText("Nha65p ba1n ki1nh d9u7o72ng tro2n...")).trimmed();
        bool ok = false;
        r.toDouble(&ok);
        if (!ok)
            return;  // an empty or non-numeric radius ends the command
        AddCircle(i, r);
    });
    AddCommand(m_objectMenu, "PTapdiemhinhhoc", "Khảo sát tập điểm hình học", "", later);
    QMenu* anchor = m_objectMenu->addMenu(QStringLiteral("&Vị trí nhãn"));
    anchor->setObjectName(QStringLiteral("Vitri"));
    const char* anchors[] = {"Theo tọa độ", "Trên trái", "Dưới trái", "Trên phải", "Dưới phải"};
    for (int a = 0; a < 5; ++a)
        AddCommand(anchor, QStringLiteral("Vitri%1").arg(a), anchors[a], "", [this, a] {
            const int i = SelectedRecordIndex();
            if (!SelectedKey().endsWith(QLatin1Char('n')) || !m_doc.labels.Valid(i))
                return;
            LabelRecord l = m_doc.labels[i];
            l.anchor = a;
            ReplaceLabel(m_doc, i, l, true);
            RedrawSpace();
        })->setCheckable(true);
    QMenu* angle = m_objectMenu->addMenu(QStringLiteral("Góc xoay chữ"));
    angle->setObjectName(QStringLiteral("Gocxoay"));
    const char* angles[] = {"0° (Không xoay)", "45°", "90°", "-45°", "-90°"};
    const int angleValues[] = {0, 45, 90, -45, -90};
    for (int a = 0; a < 5; ++a)
        AddCommand(angle, QStringLiteral("goc%1").arg(a), angles[a], "", [this, a, angleValues] {
            const int i = SelectedRecordIndex();
            if (!SelectedKey().endsWith(QLatin1Char('n')) || !m_doc.labels.Valid(i))
                return;
            LabelRecord l = m_doc.labels[i];
            l.rotation = angleValues[a];
            ReplaceLabel(m_doc, i, l, true);
            RedrawSpace();
        });
    AddCommand(m_objectMenu, "Phugioihan", "Phủ đường && bề mặt giới hạn", "", later);
    AddCommand(m_objectMenu, "DTvaTT", "Diện tích miền phẳng...", "", later);
    AddCommand(m_objectMenu, "Daotruc", "Đảo trục quay tròn xoay", "", later);
    AddCommand(m_objectMenu, "Daomau", "Đảo pha màu trong ngoài", "", later);
    AddCommand(m_objectMenu, "Doikieugh", "Chuyển sang khối tròn xoay", "", later);
    QMenu* order = m_objectMenu->addMenu(QStringLiteral("Sắp xếp thứ tự"));
    order->setObjectName(QStringLiteral("Sapxep"));
    AddCommand(order, "Dualentrencung", "Đưa lên trên cùng", "", [this] {
        const QString key = SelectedKey();
        if (key.size() > 1 && BringToFrontCommand(m_doc, KindOf(key.back()), SelectedRecordIndex())) {
            RebuildTree();
            RedrawSpace();
        }
    });
    AddCommand(order, "Duaxuongduoicung", "Đưa xuống dưới cùng", "", [this] {
        const QString key = SelectedKey();
        if (key.size() > 1 && SendToBackCommand(m_doc, KindOf(key.back()), SelectedRecordIndex())) {
            RebuildTree();
            RedrawSpace();
        }
    });
    for (bool copy : {false, true}) {
        QAction* a = AddCommand(m_objectMenu, copy ? "Saochepdenkg" : "Chuyendenkg",
                                copy ? "Sao chép đến..." : "Chu&yển đến...", copy ? "Ctrl+C" : "Ctrl+H",
                                [this, copy] {
                                    const QString key = SelectedKey();
                                    if (key.size() < 2)
                                        return;
                                    (new FChuyenkg(*this, KindOf(key.back()), SelectedRecordIndex(), copy))->open();
                                });
        // Like Del, these keys act on the tree's object only while the tree has the focus.
        removeAction(a);
        a->setShortcutContext(Qt::WidgetShortcut);
        a->setAutoRepeat(false);
        m_tree->addAction(a);
    }

    // ---- Plane menu (right click on empty paper)
    m_planeMenu = new QMenu(this);
    m_planeMenu->setObjectName(QStringLiteral("Matphang"));
    AddCommand(m_planeMenu, "mThemdiem", "Đặt điể&m", "", [this] {
        // The keys count as they are while the command runs, not at the click.
        PlacePoint(m_planeMenuAt, QGuiApplication::queryKeyboardModifiers(), m_zHeld);
    });
    AddCommand(m_planeMenu, "mThemnhan", "Đặt nhãn, &chú thích", "", [this] { StartQuickLabel(); });
    AddCommand(m_planeMenu, "mKhonggianchuan", "&Không gian chuẩn", "F6", [this] {
        const QSize size = m_graph->PictureSize();
        CurrentView& v = m_graph->View();
        m_doc.current().zoomLevel = StandardView(v, m_doc.current().planeKind, size.width(), size.height());
        RedrawSpace();
        RefreshToolStates();
    });
    AddCommand(m_planeMenu, "mChupanh", "&Sao chép hình ảnh", "", [this] {
        QApplication::clipboard()->clear();
        QApplication::clipboard()->setImage(m_graph->Picture());
    });
    AddCommand(m_planeMenu, "mDiden", "Đ&i đến...", "Ctrl+G", [this] { (new FDiden(*this))->show(); });
    AddCommand(m_planeMenu, "mHttd", "&Hệ thống tọa độ...", "", [this] { Command("Httdkg")->trigger(); });
    AddCommand(m_planeMenu, "mNendothi", "&Nền đồ thị...", "", [this] { Command("Nenkg")->trigger(); });
    AddCommand(m_planeMenu, "mDaymanhinh", "&Xem đầy màn hình", "",
               [this] { SetFullScreen(!m_fullScreen); });

    // ---- Group menu and library menu
    m_groupMenu = new QMenu(this);
    m_groupMenu->setObjectName(QStringLiteral("Doituong2"));
    AddCommand(m_groupMenu, "nAnhien", "Ẩn hiện toàn nhóm", "", [this] {
        const QString key = SelectedKey();
        if (key.size() != 1)
            return;
        const int k = key == QLatin1String("h") ? 0 : key == QLatin1String("d") ? 1
                    : key == QLatin1String("n") ? 2 : 3;
        m_doc.current().showKind[k] = !m_doc.current().showKind[k];
        MarkChanged(m_doc);
        RebuildTree();
        RedrawSpace();
    });
    AddCommand(m_groupMenu, "nXoanhom", "Xóa nhóm", "", [this] {
        const QString key = SelectedKey();
        if (key.size() != 1)
            return;
        DeleteGroupCommand(m_doc, {KindOf(key[0])});
        RebuildTree();
        RedrawSpace();
    });
    AddCommand(m_groupMenu, "nXoahet", "Xóa hết các nhóm", "Shift+Del", [this] {
        if (QMessageBox::question(
                this, DisplayText("Xo1a he61t ?"),
                DisplayText("Ba5n co1 muo61n xo1a he61t ta61t ca3 d9o61i tu7o75ng (ha2m so61, "
                            "d9ie63m, nha4n, mie62n gio71i ha5n) trong kho6ng gian na2y kho6ng ?")) !=
            QMessageBox::Yes)
            return;
        DeleteGroupCommand(m_doc, {ObjectKind::Function, ObjectKind::Point, ObjectKind::Label,
                                   ObjectKind::Region});
        RebuildTree();
        RedrawSpace();
    });
    m_libraryMenu = new QMenu(this);
    m_libraryMenu->setObjectName(QStringLiteral("Thuvienmenu"));
    AddCommand(m_libraryMenu, "tvMo", "Mở", "",
               [this] { OpenSample(m_library->currentItem(), false); });
    AddCommand(m_libraryMenu, "tvMokhac", "Mở trên cửa sổ mới...", "",
               [this] { OpenSample(m_library->currentItem(), true); });

    // ---- Keys of the picture and the space list (each acts once per press)
    auto* cancelPick = new QAction(this);
    cancelPick->setShortcut(QKeySequence(Qt::Key_Escape));
    cancelPick->setShortcutContext(Qt::WindowShortcut);
    connect(cancelPick, &QAction::triggered, this, [this] {
        if (m_pickMode != 0)
            DeliverPick(m_pickMode, 0, 0, true);
    });
    addAction(cancelPick);
    AddCommand(nullptr, "Vekhonggian", "Vẽ lại không gian", "F5", [this] { RedrawSpace(); });
    AddCommand(nullptr, "Kgtruoc", "Không gian trước đó", "F7",
               [this] { SwitchSpace(m_doc.currentSpace - 1); });
    AddCommand(nullptr, "Kgketiep", "Không gian kế tiếp", "F8",
               [this] { SwitchSpace(m_doc.currentSpace + 1); });
    auto* spaceDel = new QAction(this);
    spaceDel->setShortcut(QKeySequence::Delete);
    spaceDel->setShortcutContext(Qt::WidgetShortcut);
    spaceDel->setAutoRepeat(false);
    connect(spaceDel, &QAction::triggered, this, [this] { Command("Xoakhonggian")->trigger(); });
    m_spaceList->addAction(spaceDel);
    const struct { Qt::Key key; int dx, dy; } arrows[] = {
        {Qt::Key_Up, 0, 1}, {Qt::Key_Down, 0, -1}, {Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0}};
    for (const auto& a : arrows) {
        auto* step = new QAction(this);
        step->setShortcut(QKeySequence(a.key));
        step->setShortcutContext(Qt::WidgetShortcut);
        const int dx = a.dx, dy = a.dy;
        connect(step, &QAction::triggered, this, [this, dx, dy] {
            NavigationStep(m_graph->View(), dx, dy);
            RedrawSpace();
        });
        m_graph->addAction(step);
    }
}

QIcon F_Dothi::ToolIcon(const QString& key, const QString& themeName) const
{
    const QIcon themed = QIcon::fromTheme(themeName);
    if (!themed.isNull())
        return themed;
    const QColor blue(20, 70, 160), green(20, 130, 60), red(190, 40, 40), grey(70, 70, 70);
    struct Glyph { const char* key; const char* glyph; QColor colour; };
    const Glyph glyphs[] = {
        {"moi", "\u25A2", blue},       {"mo", "\u21A5", blue},      {"luu", "\u21A7", blue},
        {"in", "P", grey},        {"thongtin", "i", blue},      {"trichxuat", "\u21EA", green},
        {"chep", "\u25A3", green},     {"them", "f(x)", red},        {"diem", "\u2022", red},
        {"gioihan", "\u222B", red},    {"tronxoay", "\u27F2", red}, {"nhan", "A", red},
        {"undo", "\u21B6", grey},      {"redo", "\u21B7", grey},    {"chon", "\u2197", blue},
        {"dichuyen", "\u2725", blue},  {"phong", "\u25CE", blue},   {"lon", "+", green},
        {"nho", "\u2212", green},      {"chon1", "\u2B1A", green},  {"dandoc", "\u21D5", grey},
        {"codoc", "\u2195", grey},     {"danngang", "\u21D4", grey}, {"congang", "\u2194", grey},
        {"kg_them", "+", green},        {"kg_xoa", "\u2715", red},    {"kg_len", "\u25B2", blue},
        {"kg_xuong", "\u25BC", blue}};
    for (const Glyph& g : glyphs)
        if (key == QLatin1String(g.key))
            return GlyphIcon(QString::fromUtf8(g.glyph), g.colour);
    return GlyphIcon(key.left(1), grey);
}

void F_Dothi::BuildToolbar()
{
    m_toolbar = addToolBar(QStringLiteral("Công cụ"));
    m_toolbar->setObjectName(QStringLiteral("TCongcu"));
    m_toolbar->setIconSize(QSize(20, 20));
    m_toolbar->setMovable(false);
    auto button = [this](const QString& key, const QString& icon, const QString& tooltip,
                         std::function<void()> handler) {
        QAction* a = AddCommand(nullptr, key, tooltip, "", std::move(handler), tooltip);
        a->setIcon(ToolIcon(key, icon));
        m_toolbar->addAction(a);
        return a;
    };
    auto same = [this](const char* name) { return [this, name] { Command(name)->trigger(); }; };
    std::function<void()> later;
    button("moi", "document-new", "Tạo mới đồ thị hàm số", same("Taomoi"));
    button("mo", "document-open", "Mở tập tin đồ thị hàm số có sẵn từ máy tính", same("Mo"));
    button("luu", "document-save", "Lưu đồ thị hàm số lại thành tập tin trong máy tính", same("Luu"));
    button("in", "document-print", "In không gian đồ thị ra giấy", later);
    m_toolbar->addSeparator();
    button("thongtin", "document-properties", "Xem, sửa đổi thông tin đồ thị và chế độ vẽ",
           same("Thongtindothi"));
    button("trichxuat", "document-export", "Trích xuất ảnh không gian đồ thị", same("Trichxuat"));
    button("chep", "edit-copy", "Chụp và sao chép ảnh đồ thị vào clipboard", same("mChupanh"));
    m_toolbar->addSeparator();
    QAction* add = button("them", "list-add", "Thêm hàm số vào đồ thị", same("Themhs"));
    add->setText(QStringLiteral("Thêm hàm"));
    {
        // The drop-down of templates; each opens the function editor on its
        // template (numbered 1 to 10 past the separator).
        auto* templates = new QMenu(this);
        templates->setObjectName(QStringLiteral("them_menu"));
        const char* entries[][2] = {{"decac", "Hàm Đề-các"},       {"toadocuc", "Hàm Tọa độ cực"},
                                    {"thamso", "Hàm tham số"},     {"thucnghiem", "Hàm thực nghiệm"},
                                    {nullptr, nullptr},            {"dathuc", "Đa thức"},
                                    {"duongthang", "Đường thẳng"}, {"duongtron", "Đường tròn"},
                                    {"elip", "Elip"},              {"hyperbol", "Hyperbol"},
                                    {"huuti", "Hữu tỉ"}};
        int key = 0;
        for (auto& e : entries) {
            if (!e[0]) {
                templates->addSeparator();
                continue;
            }
            ++key;
            AddCommand(templates, QString::fromLatin1(e[0]), QString::fromUtf8(e[1]), "",
                       [this, key] { AddFunctionCommand(key); });
        }
        add->setMenu(templates);
    }
    button("diem", "draw-points", "Thêm điểm vào đồ thị", same("Taphopdiem"));
    button("gioihan", "draw-polygon", "Dựng miền phẳng, tích phân trên đồ thị", later);
    button("tronxoay", "draw-cuboid", "Sinh khối tròn xoay từ miền phẳng trên đồ thị", later);
    button("nhan", "insert-text", "Chèn thêm nhãn, văn bản chú thích lên đồ thị", same("Themnhan"));
    m_toolbar->addSeparator();
    QAction* undo = button("undo", "edit-undo", DisplayText("Kho6ng the63 thu75c hie65n"), [this] {
        Undo(m_doc);
        RebuildSpaceList();
        LoadView(true);
        Tick();
    });
    QAction* redo = button("redo", "edit-redo", DisplayText("Kho6ng the63 thu75c hie65n"), [this] {
        Redo(m_doc);
        RebuildSpaceList();
        LoadView(true);
        Tick();
    });
    undo->setEnabled(false);
    redo->setEnabled(false);
    m_unavailable.removeAll(QStringLiteral("undo"));
    m_toolbar->addSeparator();
    QAction* select = button("chon", "edit-select", "Bật/tắt chế độ chọn đối tượng",
                             [this] { m_graph->selectTool = Command("chon")->isChecked(); });
    QAction* move = button("dichuyen", "transform-move",
                           "Bật/tắt chế độ di chuyển đồ thị - giữ chuột trái và kéo",
                           [this] { m_graph->moveTool = Command("dichuyen")->isChecked(); });
    QAction* wheel = button("phong", "zoom-fit-best", "Bật/tắt chế độ thu phóng đồ thị - cuộn con lăn",
                            [this] { m_graph->wheelTool = Command("phong")->isChecked(); });
    for (QAction* a : {select, move, wheel}) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    m_toolbar->addSeparator();
    button("lon", "zoom-in", "Phóng lớn đồ thị", [this] { m_graph->ZoomStep(1); });
    button("nho", "zoom-out", "Thu nhỏ đồ thị", [this] { m_graph->ZoomStep(-1); });
    QAction* rect = button("chon1", "zoom-select", "Khoanh vùng phóng lớn đồ thị",
                           [this] { m_graph->SetRectangleTool(Command("chon1")->isChecked()); });
    rect->setCheckable(true);
    auto stretch = [this](bool yAxis, bool grow) {
        return [this, yAxis, grow] {
            CurrentView& v = m_graph->View();
            int& unit = yAxis ? v.unitY : v.unitX;
            unit = StretchUnit(unit, grow);
            StoreView();
            RedrawSpace();
            RefreshToolStates();
        };
    };
    button("dandoc", "go-up", "Dãn đơn vị trục Oy", stretch(true, true));
    button("codoc", "go-down", "Co đơn vị trục Oy", stretch(true, false));
    button("danngang", "go-next", "Dãn đơn vị trục Ox", stretch(false, true));
    button("congang", "go-previous", "Co đơn vị trục Ox", stretch(false, false));
    m_toolbar->addSeparator();

    // The quick calculator sits at the toolbar's right end.
    auto* spacer = new QWidget(m_toolbar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolbar->addWidget(spacer);
    m_calbox = new Calbox(m_evaluator, m_toolbar);
    m_toolbar->addWidget(m_calbox);
    connect(m_calbox, &Calbox::KeypadRequested, this, [this] {
        FBanphim keypad(m_evaluator, m_doc, this);
        ConnectKeypadParameters(keypad);
        keypad.Prepare(13, m_calbox->Input()->text());
        if (keypad.exec() == QDialog::Accepted)
            m_calbox->Input()->setText(keypad.Formula());
    });

    // The spaces toolbar of the left pane.
    auto spaceButton = [this](const QString& key, const QString& icon, const QString& tip,
                              std::function<void()> handler) {
        QAction* a = AddCommand(nullptr, QStringLiteral("kg_") + key, tip, "", std::move(handler), tip);
        a->setIcon(ToolIcon(QStringLiteral("kg_") + key, icon));
        m_spaceToolbar->addAction(a);
    };
    spaceButton("them", "list-add", "Thêm không gian", same("Themkg"));
    spaceButton("xoa", "list-remove", "Xóa không gian", same("Xoakhonggian"));
    auto moveSpace = [this](int d) {
        return [this, d] {
            StoreView();
            if (MoveSpaceCommand(m_doc, d)) {
                RebuildSpaceList();
                CaptionChanged();
            }
            m_spaceList->setFocus();
        };
    };
    spaceButton("len", "go-up", "Chuyển không gian lên trên", moveSpace(-1));
    spaceButton("xuong", "go-down", "Chuyển không gian xuống dưới", moveSpace(1));
}

void F_Dothi::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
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
    m_status[0]->installEventFilter(this);
    m_status[1]->setText(DisplayText("D9a4 lu7u"));
}

QString F_Dothi::StatusText(int panel) const
{
    return panel >= 1 && panel <= 5 ? m_status[panel - 1]->text() : QString();
}

// ---- Start-up, timers, shutdown ----------------------------------------------

QStringList F_Dothi::StartUp(const QString& documentPath)
{
    QStringList backups;
    if (!documentPath.isEmpty()) {
        if (OpenDocument(documentPath, true))
            m_doc.fileName = documentPath;
    } else {
        ResetDocument(m_doc);
        backups = BackupCopy::FindRecoverable(m_paths.dataFolder);
    }
    LoadView(true);
    RebuildSpaceList();
    m_backup = std::make_unique<BackupCopy>(m_paths.dataFolder, m_clock.elapsed());
    m_timer.start();
    Tick();
    return backups;
}

void F_Dothi::ShowStartPage(const QStringList& backups)
{
    FWelcome page(*this, backups, this);
    page.exec();
}

void F_Dothi::Tick()
{
    if (m_backup) {
        const BackupTick tick =
            m_backup->Tick(m_doc, m_clock.elapsed(), Command("luu")->isEnabled() && !m_locked);
        if (tick == BackupTick::Failed)
            ShowMessage(2, this);
    }
    if (isMinimized())
        return;
    m_status[1]->setText(DisplayText(m_doc.saved() ? "D9a4 lu7u" : "Chu7a lu7u"));
    if (!m_locked) {
        Command("undo")->setEnabled(m_doc.undoCount() > 0);
        Command("redo")->setEnabled(m_doc.redoCount() > 0);
    }
    Command("undo")->setToolTip(UndoTooltip(m_doc));
    Command("redo")->setToolTip(RedoTooltip(m_doc));
}

bool F_Dothi::AskToSave(bool exitForm)
{
    if (m_doc.saved())
        return true;
    QMessageBox::StandardButton answer;
    if (askSave) {
        answer = askSave(exitForm);
    } else {
        QString text = DisplayText("Ba5n co1 muo61n lu7u ta65p tin d9o62 thi5 ha2m so61 na2y kho6ng ?");
        if (!exitForm)
            text += QStringLiteral("\r\n") + DisplayText("D9o62 thi5 ha2m so61 na2y chu7a d9u7o75c lu7u");
        answer = QMessageBox::question(this, DisplayText("Lu7u d9o62 thi5 ha2m so61 ?"), text,
                                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Yes)
        return SaveCommand(false);  // a cancelled or failed save keeps the document open
    return true;
}

bool F_Dothi::OpenDocument(const QString& path, bool pushRecent)
{
    const ReadResult result = ReadDocument(m_doc, path);
    if (!result.ok) {
        ShowMessage(result.messageCode ? result.messageCode : 1, this, result.headerText);
        return false;
    }
    if (pushRecent) {
        m_recent.Push(path);
        FillRecentMenu();
    }
    return true;
}

bool F_Dothi::SaveCommand(bool askName)
{
    QAction* button = Command("luu");
    button->setEnabled(false);
    QString path = m_doc.fileName;
    bool named = false;
    if (askName || m_doc.fileName == UnnamedDocument) {
        QString preset = askName ? m_doc.fileName : QStringLiteral("Do thi moi");
        path = chooseFile(true, preset);
        named = true;
    }
    bool ok = false;
    if (!path.isEmpty()) {
        if (!path.endsWith(QStringLiteral(".dths"), Qt::CaseInsensitive))
            path += QStringLiteral(".dths");
        ok = SaveDocument(m_doc, path);
        if (!ok)
            ShowMessage(2, this);
        else if (named) {
            m_recent.Push(path);
            FillRecentMenu();
        }
    }
    button->setEnabled(true);
    Tick();
    return ok;
}

void F_Dothi::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Below 11880 twips (792 pixels) the toolbar has no room for the calculator.
    if (m_calbox)
        m_calbox->setVisible(width() >= 11880 / TwipsPerPixel);
}

void F_Dothi::closeEvent(QCloseEvent* event)
{
    m_timer.stop();
    if (!AskToSave(true)) {
        event->ignore();
        m_timer.start();
        return;
    }
    if (m_backup)
        m_backup->Remove();
    m_closing = true;
    event->accept();
}

bool F_Dothi::eventFilter(QObject* watched, QEvent* event)
{
    // The Z key held while a point is placed rounds its y; the picture sees
    // the key while it has the focus.
    if (watched == m_graph && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Z && !key->isAutoRepeat())
            m_zHeld = event->type() == QEvent::KeyPress;
    }
    // A click on the first panel switches the document protection.
    if (watched == m_status[0] && event->type() == QEvent::MouseButtonPress) {
        if (m_locked)
            UnlockMainWindow();
        else
            LockMainWindow();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void F_Dothi::LockMainWindow()
{
    if (m_locked)
        return;
    m_locked = true;
    for (int i = 0; i < 6; ++i)
        m_graph->NavigationButton(i)->hide();
    for (QWidget* w : m_lockable)
        if (w)
            w->setEnabled(false);
    // Shortcuts act without the menus: every command but copying the
    // picture is disabled too, and given back its state at the unlock.
    m_enabledBeforeLock.clear();
    for (const QString& name : m_commandOrder) {
        QAction* a = m_commands.value(name);
        if (name == QLatin1String("chep") || name == QLatin1String("mChupanh") || !a->isEnabled())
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
    for (const QString& name : m_enabledBeforeLock)
        m_commands.value(name)->setEnabled(true);
    m_enabledBeforeLock.clear();
    RefreshToolStates();  // the navigation buttons stay hidden until the mouse moves
    m_status[0]->setText(QStringLiteral("Ready"));
    Tick();
}

// ---- Observer ----------------------------------------------------------------

void F_Dothi::LoadView(bool rebuildTree)
{
    kurvex::LoadView(m_doc, m_graph->View());
    CaptionChanged();
    RefreshMenuChecks();
    RefreshToolStates();
    m_graph->highlightFunction = 0;
    m_graph->Redraw();
    if (rebuildTree)
        RebuildTree();
}

void F_Dothi::StoreView()
{
    kurvex::StoreView(m_graph->View(), m_doc);
}

void F_Dothi::RedrawSpace()
{
    m_graph->Redraw();
}

void F_Dothi::CaptionChanged()
{
    const QString space = m_doc.spaces.Valid(m_doc.currentSpace) ? m_doc.current().name : QString();
    setWindowTitle(QStringLiteral("Kurvex - [") + m_doc.fileName + QStringLiteral("] - ") + space);
    if (QListWidgetItem* item = m_spaceList->item(m_doc.currentSpace - 1)) {
        m_rebuildingTree = true;
        item->setText(space);
        m_rebuildingTree = false;
    }
}

QSizeF F_Dothi::PictureScaleSize() const
{
    const QSize size = m_graph->PictureSize();
    return QSizeF(size.width() * double(TwipsPerPixel) / 1000.0,
                  size.height() * double(TwipsPerPixel) / 1000.0);
}

QIcon F_Dothi::ObjectIcon(ObjectKind kind, int index) const
{
    QImage icon(16, 16, QImage::Format_RGB32);
    std::int32_t colour = 0;
    std::int32_t colour2 = -1;
    switch (kind) {
    case ObjectKind::Function: colour = m_doc.functions[index].colour; break;
    case ObjectKind::Point: {
        const PointRecord& p = m_doc.points[index];
        colour = p.contrastColour && m_doc.spaces.Valid(p.space)
                     ? ContrastColour(m_doc.spaces[p.space].backColour1)
                     : p.colour;
        break;
    }
    case ObjectKind::Label: colour = m_doc.labels[index].textColour; break;
    case ObjectKind::Region: {
        const RegionRecord& r = m_doc.regions[index];
        colour = r.colour;
        if (r.solid == 1 && r.boundKind == 1)
            colour2 = r.colour2;
        break;
    }
    }
    icon.fill(ColourOf(colour));
    QPainter p(&icon);
    if (colour2 >= 0) {
        p.setPen(QPen(ColourOf(colour2), 5));
        p.drawLine(0, 15, 15, 0);
    }
    p.setPen(QColor(0, 0, 64));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, 15, 15);
    p.setPen(Qt::white);
    p.drawLine(1, 1, 14, 1);
    const QColor grey = ColourOf(12632256);
    for (QPoint c : {QPoint(0, 0), QPoint(15, 0), QPoint(0, 15), QPoint(15, 15)}) {
        p.setPen(grey);
        p.drawPoint(c);
    }
    p.end();
    return QIcon(QPixmap::fromImage(icon));
}

void F_Dothi::RebuildTree()
{
    m_rebuildingTree = true;
    RecountObjects(m_doc);
    m_tree->clear();
    const SpaceRecord& space = m_doc.current();
    const struct { const char* key; const char* text; int show; ObjectKind kind; int count; } groups[] = {
        {"h", "Ham so (", 0, ObjectKind::Function, space.functionCount},
        {"d", "Tap hop diem (", 1, ObjectKind::Point, space.pointCount},
        {"g", "Mien gioi han (", 3, ObjectKind::Region, space.regionCount},
        {"n", "Nhan, van ban (", 2, ObjectKind::Label, space.labelCount}};
    QTreeWidgetItem* second = nullptr;
    for (const auto& g : groups) {
        auto* group = new QTreeWidgetItem(m_tree);
        group->setText(0, QString::fromLatin1(g.text) + QString::number(g.count) + QLatin1Char(')'));
        group->setData(0, KeyRole, QString::fromLatin1(g.key));
        group->setCheckState(0, space.showKind[static_cast<std::size_t>(g.show)] ? Qt::Checked : Qt::Unchecked);
        QFont bold = group->font(0);
        bold.setBold(true);
        group->setFont(0, bold);
        const int n = ObjectCount(m_doc, g.kind);
        for (int i = 1; i <= n; ++i) {
            QString text;
            bool visible = true;
            int objectSpace = 0;
            switch (g.kind) {
            case ObjectKind::Function: {
                const FunctionRecord& f = m_doc.functions[i];
                objectSpace = f.space;
                visible = f.visible;
                if (f.kind == KindXofY)
                    text = QStringLiteral("x=") + f.formula;
                else if (f.kind == KindParametric)
                    text = QStringLiteral("x=") + f.formula + QStringLiteral(", y=") + f.formula2;
                else if (f.kind == KindPolar)
                    text = QStringLiteral("r=") + f.formula;
                else if (f.kind == KindData)
                    text = QStringLiteral("Thuc nghiem: ") + QString(f.formula).replace(QLatin1Char('_'), QLatin1Char(' '));
                else
                    text = QStringLiteral("y=") + f.formula;
                break;
            }
            case ObjectKind::Point: {
                const PointRecord& p = m_doc.points[i];
                objectSpace = p.space;
                visible = p.visible;
                const bool exact = m_doc.info.restoreExact;
                text = p.name + QStringLiteral(" (") +
                       QString::fromStdString(RestoreExactValue(Significant15(p.x), exact, m_settings.restoreTolerance, m_doc.info.decimals)) +
                       QLatin1Char(';') +
                       QString::fromStdString(RestoreExactValue(Significant15(p.y), exact, m_settings.restoreTolerance, m_doc.info.decimals)) +
                       QLatin1Char(')');
                break;
            }
            case ObjectKind::Label: {
                const LabelRecord& l = m_doc.labels[i];
                objectSpace = l.space;
                visible = l.visible;
                text = FoldDiacritics(LoadLabelText(l.text)).left(50);
                break;
            }
            case ObjectKind::Region: {
                const RegionRecord& r = m_doc.regions[i];
                objectSpace = r.space;
                visible = r.visible;
                text = QString::fromLatin1(r.solid == 1 ? "Khoi tron xoay: " : "Mien phang: ");
                const QString v = r.functionKind == KindYofX ? QStringLiteral("y=") : QStringLiteral("x=");
                text += v + r.formula1 + QStringLiteral(" va ") + v + r.formula2;
                break;
            }
            }
            if (objectSpace != m_doc.currentSpace)
                continue;
            auto* child = new QTreeWidgetItem(group);
            child->setText(0, text);
            child->setData(0, KeyRole, QString::number(i) + QLatin1String(g.key));
            child->setCheckState(0, visible ? Qt::Checked : Qt::Unchecked);
            child->setIcon(0, ObjectIcon(g.kind, i));
        }
        group->setExpanded(true);
    }
    // The second node: the first function, or the points group.
    QTreeWidgetItem* first = m_tree->topLevelItem(0);
    second = first && first->childCount() ? first->child(0) : m_tree->topLevelItem(1);
    m_tree->setCurrentItem(second);
    m_rebuildingTree = false;
    OnTreeSelection();
}

void F_Dothi::ObjectAdded(ObjectKind, int)
{
    RebuildTree();
}

void F_Dothi::ObjectsChanged(ObjectKind)
{
    // A tick on the tree changes a record from inside the tree's own signal:
    // rebuilding then would delete the item being ticked. The tree already
    // shows the change.
    if (!m_inTreeEdit)
        RebuildTree();
}

QString F_Dothi::SelectedKey() const
{
    QTreeWidgetItem* item = m_tree->currentItem();
    return item ? item->data(0, KeyRole).toString() : QString();
}

int F_Dothi::SelectedRecordIndex() const
{
    const QString key = SelectedKey();
    return key.size() > 1 ? key.left(key.size() - 1).toInt() : 0;
}

void F_Dothi::OnTreeItemChanged(QTreeWidgetItem* item)
{
    if (m_rebuildingTree || !item)
        return;
    const QString key = item->data(0, KeyRole).toString();
    const bool on = item->checkState(0) == Qt::Checked;
    m_inTreeEdit = true;
    if (key.size() == 1) {
        const int k = key == QLatin1String("h") ? 0 : key == QLatin1String("d") ? 1
                    : key == QLatin1String("n") ? 2 : 3;
        if (m_doc.current().showKind[static_cast<std::size_t>(k)] == on) {
            m_inTreeEdit = false;
            return;
        }
        PushUndo(m_doc, 14, -1);
        m_doc.current().showKind[static_cast<std::size_t>(k)] = on;
    } else {
        const int i = key.left(key.size() - 1).toInt();
        switch (KindOf(key.back())) {
        case ObjectKind::Function: {
            FunctionRecord f = m_doc.functions[i];
            f.visible = on;
            ReplaceFunction(m_doc, i, f, true);
            break;
        }
        case ObjectKind::Point: {
            PointRecord p = m_doc.points[i];
            p.visible = on;
            ReplacePoint(m_doc, i, p, true);
            break;
        }
        case ObjectKind::Label: {
            LabelRecord l = m_doc.labels[i];
            l.visible = on;
            ReplaceLabel(m_doc, i, l, true);
            break;
        }
        case ObjectKind::Region: {
            RegionRecord r = m_doc.regions[i];
            r.visible = on;
            ReplaceRegion(m_doc, i, r, true);
            break;
        }
        }
    }
    m_inTreeEdit = false;
    RedrawSpace();
}

void F_Dothi::OnTreeSelection()
{
    if (m_rebuildingTree)
        return;
    const QString key = SelectedKey();
    if (key.size() <= 1)
        m_info->setPlainText(DisplayText("<Cho5n mo65t d9o61i tu7o75ng d9e63 xem") + QLatin1Char('\n') +
                             DisplayText("tho6ng tin lie6n quan...>"));
    else
        m_info->setPlainText(ObjectInfoText(key.back(), SelectedRecordIndex()));
    RefreshFunctionCommands();
}

QString F_Dothi::ObjectInfoText(QChar group, int index)
{
    // The program's own texts are typed and converted line by line; names
    // the user typed (a point "A1") are joined in as they are.
    const double pi = std::numbers::pi;
    QStringList lines;
    auto quadrant = [&](double x, double y) {
        const char* q = x > 0 ? (y > 0 ? "I" : "IV") : (y > 0 ? "II" : "III");
        return DisplayText("Go1c pha62n tu7 thu71 ") + QString::fromLatin1(q);
    };
    if (group == QLatin1Char('d') && m_doc.points.Valid(index)) {
        const PointRecord& p = m_doc.points[index];
        lines << quadrant(p.x, p.y);
        if (p.x != 0) {
            double a = std::atan(p.y / p.x) * 180 / pi;
            if (p.x < 0 && p.y > 0)
                a += 180;
            else if (p.x < 0 && p.y < 0)
                a -= 180;
            lines << DisplayText("Go1c ho75p vo71i go61c to5a d9o65 ") + QStringLiteral("α=") +
                         Plain(Round(a, 2)) + QStringLiteral("°");
        } else if (p.y != 0) {
            lines << DisplayText("Go1c ho75p vo71i go61c to5a d9o65 ") + QStringLiteral("α=") +
                         (p.y > 0 ? QStringLiteral("90°") : QStringLiteral("-90°"));
        }
        lines << DisplayText("Ba1n ki1nh O") + p.name + QLatin1Char('=') +
                     QString::fromStdString(RestoreExactValue(Significant15(std::hypot(p.x, p.y)), true,
                                                              m_settings.restoreTolerance));
    } else if (group == QLatin1Char('n') && m_doc.labels.Valid(index)) {
        const LabelRecord& l = m_doc.labels[index];
        lines << quadrant(l.x, l.y);
        lines << DisplayText("Go1c xoay chu74 = ") + QString::number(l.rotation) + QStringLiteral("°");
    } else if (group == QLatin1Char('g') && m_doc.regions.Valid(index)) {
        lines << DisplayText(m_doc.regions[index].solid == 1 ? "Kho61i tro2n xoay" : "Mie62n pha83ng");
    } else if (group == QLatin1Char('h') && m_doc.functions.Valid(index)) {
        const FunctionRecord& f = m_doc.functions[index];
        if (f.kind == KindParametric) {
            lines << DisplayText("Ha2m tham so61");
        } else if (f.kind == KindPolar) {
            lines << DisplayText("Ha2m to5a d9o65 cu75c");
        } else if (f.kind == KindData) {
            lines << DisplayText(f.dataJoin <= 1 ? "Ha2m thu75c nghie65m ga61p khu1c"
                                                 : "Ha2m thu75c nghie65m no65i suy");
            lines << DisplayText("So61 d9ie63m thu75c nghie65m: ") +
                         QString::number(f.formula.count(QLatin1Char('_')) / 2);
        } else {
            lines << DisplayText("Ha2m d9e62 ca1c ") + f.kind;
            QString formula = f.formula;
            if (f.kind == KindXofY)
                formula = QString::fromStdString(SubstituteSymbol(formula.toStdString(), "y", "x"));
            std::string text = TranslateFormula(formula.toStdString(), false, m_evaluator.parameters);
            if (CheckFormula(text, true, false, false, m_evaluator.parameters)) {
                m_evaluator.LoadEvaluator(text, 0);
                // Parity and straightness are judged at several fixed points
                // with a relative tolerance, so that the answer is right and
                // the same at every click.
                const double samples[] = {0.37, 0.81, 1.29, 2.03, 3.17};
                bool even = true, odd = true, anyDefined = false;
                for (double s : samples) {
                    const double fp = m_evaluator.EvaluateSlot(s, 0, 0, 0, true);
                    const double fm = m_evaluator.EvaluateSlot(-s, 0, 0, 0, true);
                    if (fp == ErrorValue || fm == ErrorValue || !std::isfinite(fp) || !std::isfinite(fm))
                        continue;
                    anyDefined = true;
                    const double tol = 1e-9 * std::max({1.0, std::fabs(fp), std::fabs(fm)});
                    even = even && std::fabs(fp - fm) <= tol;
                    odd = odd && std::fabs(fp + fm) <= tol;
                }
                if (anyDefined && even)
                    lines << DisplayText("Ha2m cha84n, d9o61i xu71ng qua tru5c O") + f.kind.left(1);
                else if (anyDefined && odd)
                    lines << DisplayText("Ha2m le3, d9o61i xu71ng qua ta6m O");
                // A straight line: equal slopes between every pair of samples.
                const double xs[] = {-2.3, -0.7, 0.4, 1.6, 3.1};
                double ys[5];
                bool defined = true;
                for (int k = 0; k < 5; ++k) {
                    ys[k] = m_evaluator.EvaluateSlot(xs[k], 0, 0, 0, true);
                    defined = defined && ys[k] != ErrorValue && std::isfinite(ys[k]);
                }
                if (defined) {
                    const double slope = (ys[4] - ys[0]) / (xs[4] - xs[0]);
                    bool straight = true;
                    for (int k = 1; k < 5; ++k) {
                        const double s = (ys[k] - ys[k - 1]) / (xs[k] - xs[k - 1]);
                        straight = straight && std::fabs(s - slope) <= 1e-9 * std::max(1.0, std::fabs(slope));
                    }
                    if (straight) {
                        lines << DisplayText("La2 ha2m d9u7o72ng tha83ng");
                        double b = std::atan(slope) * 180 / pi;
                        if (b < 0)
                            b += 180;
                        lines << DisplayText("Go1c ho75p vo71i tru5c ") + QStringLiteral("α=") +
                                     Plain(Round(b, 2)) + QStringLiteral("°");
                        lines << DisplayText("He65 so61 go1c a=") +
                                     QString::fromStdString(RestoreExactValue(
                                         Significant15(slope), m_settings.restoreExactValues,
                                         m_settings.restoreTolerance, m_settings.roundingDigits));
                    }
                }
            }
        }
    }
    return lines.join(QStringLiteral("\r\n"));
}

void F_Dothi::RebuildSpaceList()
{
    m_rebuildingTree = true;
    m_spaceList->clear();
    RenderOptions options;
    options.settings.drawQuality = 1;  // thumbnails are drawn quickly
    for (int s = 1; s <= m_doc.spaceCount(); ++s) {
        auto* item = new QListWidgetItem(m_doc.spaces[s].name, m_spaceList);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        // A thumbnail that cannot be drawn is skipped; the entry keeps its name.
        QImage thumb = RenderSpaceImage(m_doc, s, QSize(270, 270), m_evaluator, options);
        if (!thumb.isNull()) {
            QImage small = thumb.scaled(135, 135, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QPainter p(&small);
            p.setPen(ColourOf(14990496));
            p.drawRect(0, 0, 134, 134);
            p.end();
            item->setIcon(QIcon(QPixmap::fromImage(small)));
        }
    }
    m_spaceList->setCurrentRow(m_doc.currentSpace - 1);
    m_rebuildingTree = false;
}

void F_Dothi::UpdateThumbnail()
{
    QListWidgetItem* item = m_spaceList->item(m_doc.currentSpace - 1);
    const QImage& picture = m_graph->Picture();
    if (!item || picture.isNull())
        return;  // never rebuild from here: a failing thumbnail is skipped
    QImage small = picture.scaled(135, 135, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter p(&small);
    p.setPen(ColourOf(14990496));
    p.drawRect(0, 0, 134, 134);
    p.end();
    item->setIcon(QIcon(QPixmap::fromImage(small)));
}

// ---- Commands ----------------------------------------------------------------

void F_Dothi::SpaceViewCommand(const std::function<void(SpaceRecord&)>& change)
{
    StoreView();
    PushUndo(m_doc, 14, -1);
    change(m_doc.current());
    LoadView(false);
}

void F_Dothi::SwitchSpace(int space)
{
    if (!m_doc.spaces.Valid(space) || space == m_doc.currentSpace)
        return;
    StoreView();
    m_doc.currentSpace = space;
    LoadView(true);
    m_rebuildingTree = true;
    m_spaceList->setCurrentRow(space - 1);
    m_rebuildingTree = false;
}

void F_Dothi::RefreshMenuChecks()
{
    if (!m_doc.spaces.Valid(m_doc.currentSpace))
        return;
    const SpaceRecord& s = m_doc.current();
    Command("Hienhttd")->setChecked(s.showPlane);
    Command("Hienluoitd")->setChecked(s.showGrid);
    Command("Hien_so")->setChecked(s.showAxisUnits);
    for (int i = 0; i < 3; ++i) {
        Command(QStringLiteral("Loaitructoado%1").arg(i))->setChecked(s.planeKind == i);
        Command(QStringLiteral("Donvix%1").arg(i))->setChecked(s.xUnitKind == i);
        Command(QStringLiteral("Donviy%1").arg(i))->setChecked(s.yUnitKind == i);
    }
    Command("Cobanchitiet0")->setChecked(!s.detailedGrid);
    Command("Cobanchitiet1")->setChecked(s.detailedGrid);
    RefreshFunctionCommands();
}

void F_Dothi::RefreshToolStates()
{
    if (m_locked || !m_doc.spaces.Valid(m_doc.currentSpace))
        return;
    const CurrentView& v = m_graph->View();
    const int level = ClampZoomLevel(m_doc.current().zoomLevel);
    Command("lon")->setEnabled(level < ZoomLevelCount - 1);
    Command("nho")->setEnabled(level > 0);
    Command("dandoc")->setEnabled(v.unitY < StretchUnitMax);
    Command("codoc")->setEnabled(v.unitY > StretchUnitMin);
    Command("danngang")->setEnabled(v.unitX < StretchUnitMax);
    Command("congang")->setEnabled(v.unitX > StretchUnitMin);
}

void F_Dothi::RefreshFunctionCommands()
{
    // The study, transformation and presentation commands wait for their
    // windows; they stay disabled whatever is selected.
}

void F_Dothi::FillRecentMenu()
{
    const QStringList& paths = m_recent.Paths();
    for (int i = 0; i < RecentDocuments::MenuEntries; ++i) {
        QAction* a = Command(QStringLiteral("TTc%1").arg(i));
        if (!a)
            continue;
        const bool shown = i < paths.size() && !paths[i].isEmpty();
        a->setVisible(shown);
        a->setEnabled(shown);
        a->setText(shown ? RecentDocuments::MenuCaption(paths[i]) : QString());
        a->setToolTip(shown ? paths[i] : QString());
    }
    m_unavailable.removeIf([](const QString& n) { return n.startsWith(QLatin1String("TTc")); });
}

void F_Dothi::BuildLibraryTree()
{
    m_library->clear();
    const struct { const char* folder; const char* text; const char* suffix; } rows[] = {
        {"Vi du", "Ca1c vi1 du5 ma64u", "vd"},
        {"Bai tap", "Ba2i ta65p va65n du5ng", "bt"},
        {"Bai giang", "Ba2i gia3ng ma84u", "bg"},
        {"Huong dan", "Gio71i thie65u", "hd"}};
    const QDir library(QDir(m_paths.programFolder).filePath(QStringLiteral("Library")));
    for (const auto& row : rows) {
        const QDir folder(library.filePath(QString::fromLatin1(row.folder)));
        if (!folder.exists())
            continue;
        auto* node = new QTreeWidgetItem(m_library);
        node->setText(0, DisplayText(row.text));
        node->setData(0, KeyRole, QString::fromLatin1(row.folder));
        node->setIcon(0, QIcon::fromTheme(QStringLiteral("folder")));
        const QStringList files =
            folder.entryList({QStringLiteral("*.dths")}, QDir::Files, QDir::Name);
        for (const QString& f : files) {
            auto* child = new QTreeWidgetItem(node);
            child->setText(0, QString(f).remove(QStringLiteral(".dths")));
            child->setData(0, KeyRole, folder.filePath(f));
            child->setIcon(0, QIcon::fromTheme(QStringLiteral("x-office-document")));
        }
        node->setExpanded(true);
    }
    if (m_library->topLevelItemCount())
        m_library->setCurrentItem(m_library->topLevelItem(0));
    m_rightPane->setVisible(m_settings.openLibrary);
    if (QAction* a = Command(QStringLiteral("Mothuvien")))
        a->setChecked(m_settings.openLibrary);
}

void F_Dothi::ToggleLibrary()
{
    if (m_fullScreen) {
        Command("Mothuvien")->setChecked(m_settings.openLibrary);
        return;
    }
    m_settings.openLibrary = !m_settings.openLibrary;
    m_rightPane->setVisible(m_settings.openLibrary);
    Command("Mothuvien")->setChecked(m_settings.openLibrary);
    SaveSetting(m_settings, SettingsPath());
}

void F_Dothi::OpenSample(QTreeWidgetItem* item, bool newWindow)
{
    if (!item || !item->parent())
        return;
    const QString path = item->data(0, KeyRole).toString();
    if (newWindow) {
        // A second run of the program with the sample as its only argument;
        // no shell is involved, so no character of the path is interpreted.
        QProcess::startDetached(QCoreApplication::applicationFilePath(), {path});
        return;
    }
    if (!AskToSave())
        return;
    if (OpenDocument(path, false)) {
        // A sample opens unnamed, so that saving asks where to put the copy.
        m_doc.fileName = UnnamedDocument;
        CaptionChanged();
    }
}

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
        if (!m_fullScreenExit) {
            m_fullScreenExit = new QToolButton(this);
            m_fullScreenExit->setText(QStringLiteral("Thoát đầy màn hình"));
            m_fullScreenExit->setCursor(Qt::PointingHandCursor);
            connect(m_fullScreenExit, &QToolButton::clicked, this, [this] { SetFullScreen(false); });
        }
        showFullScreen();
        m_fullScreenExit->adjustSize();
        m_fullScreenExit->move(width() - m_fullScreenExit->width() - 4, 2);
        m_fullScreenExit->show();
        m_fullScreenExit->raise();
    } else {
        if (m_fullScreenExit)
            m_fullScreenExit->hide();
        showMaximized();
    }
}

void F_Dothi::ShowObjectMenu(const QPoint& globalPos)
{
    const QString key = SelectedKey();
    if (key.size() < 2)
        return;
    const QChar k = key.back();
    const int i = SelectedRecordIndex();
    const bool f = k == QLatin1Char('h'), d = k == QLatin1Char('d'), n = k == QLatin1Char('n'),
               g = k == QLatin1Char('g');
    for (const char* name : {"Nhanhs", "Saochepct", "Dodam"})
        if (QAction* a = Command(name))
            a->setVisible(f);
    m_objectMenu->findChild<QMenu*>(QStringLiteral("Dodam"))->menuAction()->setVisible(f);
    Command("Doihamdecac")->setVisible(f && m_doc.functions.Valid(i) && m_doc.functions[i].kind == KindData);
    for (const char* name : {"Didendiemnay", "Dungduongdong", "Dunggapkhuc", "Dungnoisuy",
                             "Dungduongtron", "PTapdiemhinhhoc"})
        Command(name)->setVisible(d);
    m_objectMenu->findChild<QMenu*>(QStringLiteral("Vitri"))->menuAction()->setVisible(n);
    m_objectMenu->findChild<QMenu*>(QStringLiteral("Gocxoay"))->menuAction()->setVisible(n);
    for (const char* name : {"Phugioihan", "DTvaTT", "Daotruc", "Daomau", "Doikieugh"})
        Command(name)->setVisible(g);
    if (f && m_doc.functions.Valid(i))
        for (int w = 1; w <= 10; ++w)
            Command(QStringLiteral("dd%1").arg(w))->setChecked(m_doc.functions[i].lineWidth == w);
    if (d && m_doc.points.Valid(i))
        Command("Dungduongdong")->setChecked(m_doc.points[i].projectionLines);
    if (n && m_doc.labels.Valid(i))
        for (int a = 0; a < 5; ++a)
            Command(QStringLiteral("Vitri%1").arg(a))->setChecked(m_doc.labels[i].anchor == a);
    if (g && m_doc.regions.Valid(i)) {
        const bool solid = m_doc.regions[i].solid == 1;
        Command("DTvaTT")->setText(solid ? QStringLiteral("Thể tích khối tròn xoay...")
                                         : QStringLiteral("Diện tích miền phẳng..."));
        Command("Doikieugh")->setText(solid ? QStringLiteral("Chuyển sang miền phẳng")
                                            : QStringLiteral("Chuyển sang khối tròn xoay"));
    }
    m_objectMenu->exec(globalPos);
}

void F_Dothi::ShowGroupMenu(QTreeWidgetItem* item, const QPoint& globalPos)
{
    Command("nAnhien")->setText(item->checkState(0) == Qt::Checked ? QStringLiteral("Ẩn toàn bộ nhóm")
                                                                   : QStringLiteral("Hiện toàn bộ nhóm"));
    m_groupMenu->exec(globalPos);
}

void F_Dothi::DeleteSelectedObject()
{
    const QString key = SelectedKey();
    if (key.size() < 2)
        return;
    if (DeleteObjectCommand(m_doc, KindOf(key.back()), SelectedRecordIndex())) {
        RebuildTree();
        RedrawSpace();
    }
}

QString F_Dothi::PointsData() const
{
    QString data;
    for (const PointRecord& p : m_doc.points)
        if (p.space == m_doc.currentSpace && p.visible)
            data += Plain(p.x) + QLatin1Char('_') + Plain(p.y) + QLatin1Char('_');
    return data;
}

void F_Dothi::BuildFromPoints(bool interpolate)
{
    if (!CanAddObject(m_doc, ObjectKind::Function, m_doc.currentSpace)) {
        ShowMessage(20, this);
        return;
    }
    FunctionRecord f;
    f.space = m_doc.currentSpace;
    f.colour = m_settings.markColour1;
    f.lineWidth = m_settings.markLineWidth;
    if (interpolate) {
        const QString p = QString::fromStdString(InterpolatePolynomial(PointsData().toStdString(), "x"));
        if (p == QLatin1String("Error")) {
            ShowMessage(3, this);
            return;
        }
        f.kind = KindYofX;
        f.formula = p;
    } else {
        f.kind = KindData;
        f.formula = PointsData();
        f.dataJoin = 0;
    }
    AddFunction(m_doc, f, true);
    RedrawSpace();
}

void F_Dothi::AddCircle(int point, const QString& radius)
{
    const PointRecord& p = m_doc.points[point];
    FunctionRecord f;
    f.space = m_doc.currentSpace;
    f.kind = KindParametric;
    f.formula = radius + QStringLiteral("*cos(t)+") + Plain(p.x);
    f.formula2 = radius + QStringLiteral("*sin(t)+") + Plain(p.y);
    f.restricted = false;
    f.domainFrom = m_graph->View().xMin;
    f.domainTo = m_graph->View().xMax;
    f.colour = m_settings.markColour1;
    f.lineWidth = m_settings.markLineWidth;
    f.dataJoin = 1;
    AddFunction(m_doc, f, true);
    RedrawSpace();
}

void F_Dothi::LabelFunction()
{
    const int i = SelectedRecordIndex();
    if (!SelectedKey().endsWith(QLatin1Char('h')) || !m_doc.functions.Valid(i))
        return;
    if (!CanAddObject(m_doc, ObjectKind::Label, m_doc.currentSpace)) {
        ShowMessage(20, this);
        return;
    }
    const FunctionRecord& f = m_doc.functions[i];
    const QPointF at = m_graph->MouseWorld();
    LabelRecord l;
    l.space = m_doc.currentSpace;
    l.x = Round(at.x(), 6);
    l.y = Round(at.y(), 6);
    l.textColour = f.colour;
    l.font = FontSpec{};
    auto slopeAngle = [this](const QString& formula, double x) {
        const std::string d = Differentiate(formula.toStdString(), m_evaluator.parameters);
        std::string text = TranslateFormula(d, false, m_evaluator.parameters);
        if (d.empty() || !CheckFormula(text, true, false, false, m_evaluator.parameters))
            return 0.0;
        m_evaluator.LoadEvaluator(text, 1);
        const double v = m_evaluator.EvaluateSlot(x, 0, 0, 1, true);
        return v == ErrorValue || !std::isfinite(v) ? 0.0 : std::round(std::atan(v) * 180 / std::numbers::pi);
    };
    if (f.kind == KindYofX) {
        l.text = StoreLabelText(QStringLiteral("y = ") + f.formula);
        l.rotation = int(slopeAngle(f.formula, at.x()));
    } else if (f.kind == KindXofY) {
        l.text = StoreLabelText(QStringLiteral("x = ") + f.formula);
        const QString inX = QString::fromStdString(SubstituteSymbol(f.formula.toStdString(), "y", "x"));
        const int b = int(slopeAngle(inX, at.y()));
        l.rotation = b < 0 ? 270 - b : 90 - b;
    } else if (f.kind == KindPolar) {
        l.text = StoreLabelText(QStringLiteral("Toa do cuc: r = ") + f.formula);
    } else if (f.kind == KindParametric) {
        l.text = StoreLabelText(QStringLiteral("Tham so: x = ") + f.formula + QStringLiteral(" ; y = ") + f.formula2);
    } else {
        l.text = StoreLabelText(QStringLiteral("Ham thuc nghiem: ") + QString(f.formula).replace(QLatin1Char('_'), QLatin1Char(' ')));
    }
    AddLabel(m_doc, l, true);
    RedrawSpace();
}

void F_Dothi::StartQuickLabel()
{
    if (!m_quickLabel) {
        m_quickLabel = new QFrame(m_graph);
        m_quickLabel->setObjectName(QStringLiteral("Nhannhanh"));
        m_quickLabel->setFrameShape(QFrame::StyledPanel);
        m_quickLabel->setAutoFillBackground(true);
        auto* layout = new QHBoxLayout(m_quickLabel);
        layout->setContentsMargins(4, 2, 4, 2);
        layout->addWidget(new QLabel(QStringLiteral("Nội dung"), m_quickLabel));
        m_quickLabelEdit = new QLineEdit(m_quickLabel);
        QFont font(QStringLiteral("Times New Roman"));
        font.setPointSizeF(12.75);
        m_quickLabelEdit->setFont(font);
        m_quickLabelEdit->setMinimumWidth(260);
        layout->addWidget(m_quickLabelEdit);
        connect(m_quickLabelEdit, &QLineEdit::returnPressed, this, &F_Dothi::FinishQuickLabel);
        connect(m_quickLabelEdit, &QLineEdit::editingFinished, this, &F_Dothi::FinishQuickLabel);
    }
    m_quickLabelAt = m_graph->MouseWorld();
    m_quickLabelEdit->clear();
    m_quickLabel->adjustSize();
    m_quickLabel->move((m_graph->width() - m_quickLabel->width()) / 2,
                       (m_graph->height() - m_quickLabel->height()) / 2);
    m_quickLabel->show();
    m_quickLabelEdit->setFocus();
}

void F_Dothi::FinishQuickLabel()
{
    if (!m_quickLabel || !m_quickLabel->isVisible())
        return;
    const QString text = m_quickLabelEdit->text();
    m_quickLabel->hide();
    if (text.trimmed().isEmpty())
        return;  // an empty label adds nothing
    LabelRecord label;
    label.space = m_doc.currentSpace;
    label.x = Round(m_quickLabelAt.x(), 6);
    label.y = Round(m_quickLabelAt.y(), 6);
    label.text = StoreLabelText(text);
    label.anchor = 0;
    label.rotation = 0;
    label.font = FontSpec{};
    label.font.name = QStringLiteral("Times New Roman");
    label.font.size = 13;
    const std::int32_t inverse = ContrastColour(m_doc.current().backColour1);
    label.textColour = inverse;
    label.backColour = inverse;
    label.fillBackground = false;
    label.visible = true;
    if (!AddLabel(m_doc, label, true)) {
        ShowMessage(20, this);
        return;
    }
    RedrawSpace();
}

void F_Dothi::StartPick(int mode, QDialog* dialog)
{
    m_pickMode = mode;
    m_pickDialog = dialog;
    if (dialog)
        dialog->hide();
    m_graph->SetPicking(true);
    m_graph->setFocus();
}

void F_Dothi::StartEditorPick(kurvex::PickMode mode, QDialog* editor,
                              std::function<void(double, double)> deliver)
{
    StartPick(PickCode(mode), editor);
    m_pickDeliver = std::move(deliver);
}

void F_Dothi::DeliverPick(int mode, double x, double y, bool cancelled)
{
    m_graph->SetPicking(false);
    m_pickMode = 0;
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
    if (button == Qt::RightButton)
        m_planeMenuAt = world;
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
    if (!key.isEmpty()) {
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
        for (int g = 0; g < m_tree->topLevelItemCount(); ++g)
            for (int c = 0; c < m_tree->topLevelItem(g)->childCount(); ++c)
                if (m_tree->topLevelItem(g)->child(c)->data(0, KeyRole).toString() == key)
                    m_tree->setCurrentItem(m_tree->topLevelItem(g)->child(c));
    } else if (m_tree->topLevelItemCount()) {
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
    }
    if (button == Qt::RightButton) {
        if (m_selectionState != 0)
            ShowObjectMenu(QCursor::pos());
        else
            m_planeMenu->exec(QCursor::pos());
    }
}

QString F_Dothi::HitTest(QPointF world)
{
    const double mx = world.x(), my = world.y();
    const double tol = 0.4 / m_graph->View().zoomFactor;
    const SpaceRecord& space = m_doc.current();
    const int current = m_doc.currentSpace;
    if (space.showKind[1])
        for (int i = m_doc.pointCount(); i >= 1; --i) {
            const PointRecord& p = m_doc.points[i];
            if (p.space == current && p.visible && std::fabs(mx - p.x) <= tol && std::fabs(my - p.y) <= tol)
                return QString::number(i) + QLatin1Char('d');
        }
    if (space.showKind[2])
        for (int i = m_doc.labelCount(); i >= 1; --i) {
            const LabelRecord& l = m_doc.labels[i];
            if (l.space == current && l.visible && std::fabs(mx - l.x) <= tol && std::fabs(my - l.y) <= tol)
                return QString::number(i) + QLatin1Char('n');
        }
    if (!space.showKind[0])
        return {};
    const CurrentView& view = m_graph->View();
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
    auto close = [tol](double a, double b) { return std::fabs(Round(a, 2) - Round(b, 2)) <= tol; };
    for (int i = m_doc.functionCount(); i >= 1; --i) {
        const FunctionRecord& f = m_doc.functions[i];
        if (f.space != current || !f.visible)
            continue;
        const QString hit = QString::number(i) + QLatin1Char('h');
        double v = 0;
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
            double phi = mx == 0 ? (my >= 0 ? pi / 2 : -pi / 2) : std::atan(my / mx);
            if (mx < 0)
                phi += pi;
            else if (mx > 0 && my < 0)
                phi += 2 * pi;
            bool found = false;
            for (double a = phi; a < view.xMax && !found; a += 2 * pi)
                found = value(0, 0, a, 0, v) && close(std::fabs(v), r);
            for (double a = phi - 2 * pi; a > view.xMin && !found; a -= 2 * pi)
                found = value(0, 0, a, 0, v) && close(std::fabs(v), r);
            if (found)
                return hit;
        } else if (f.kind == KindParametric) {
            if (!load(f.formula, false, false, true, 0) || !load(f.formula2, false, false, true, 1))
                continue;
            const double step = (view.xMax - view.xMin) / (200 * SampleStepOf(m_settings.drawQuality));
            double x = 0, y = 0;
            for (double t = view.xMin; t <= view.xMax && step > 0; t += step)
                if (value(0, 0, t, 0, x) && value(0, 0, t, 1, y) && close(x, mx) && close(y, my))
                    return hit;
        } else if (f.kind == KindData) {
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
            const QStringList parts = f.formula.split(QLatin1Char('_'), Qt::SkipEmptyParts);
            for (int k = 0; k + 1 < parts.size(); k += 2)
                nodes << QPointF(parts[k].toDouble(), parts[k + 1].toDouble());
            if (f.dataJoin == 1 && !nodes.isEmpty())
                nodes << nodes.first();
            for (int k = 0; k + 1 < nodes.size(); ++k) {
                const QPointF a = nodes[k], b = nodes[k + 1];
                if (mx < std::min(a.x(), b.x()) || mx > std::max(a.x(), b.x()))
                    continue;
                const double span = (b.x() - mx) + (mx - a.x());
                const double y = span == 0 ? a.y() : (b.y() * (mx - a.x()) + a.y() * (b.x() - mx)) / span;
                if (std::fabs(y - my) <= tol)
                    return hit;
            }
        }
    }
    return {};
}

// ---- The editors -----------------------------------------------------------

template <class Editor>
void F_Dothi::ConnectEditor(Editor* editor)
{
    connect(editor, &Editor::pickRequested, this, [this, editor](kurvex::PickMode mode) {
        QPointer<Editor> guard(editor);
        StartEditorPick(mode, editor, [guard](double x, double y) {
            if (guard)
                guard->DeliverPick(x, y);
        });
    });
    connect(editor, &Editor::documentChanged, this, [this] {
        RebuildTree();
        RedrawSpace();
    });
}

FThemhs* F_Dothi::FunctionEditor()
{
    if (!m_functionEditor) {
        m_functionEditor = new FThemhs(m_doc, m_evaluator, m_settings, m_colours, this);
        ConnectEditor(m_functionEditor);
        // A limit is read along the function's variable: only that pick line
        // shows (the one following y for an x=f(y) function).
        connect(m_functionEditor, &FThemhs::pickRequested, this, [this](kurvex::PickMode mode) {
            if (mode == kurvex::PickMode::LimitFrom || mode == kurvex::PickMode::LimitTo) {
                const bool alongY = m_functionEditor->PickAlongY();
                m_graph->SetPickLines(!alongY, alongY);
            }
        });
        connect(m_functionEditor, &FThemhs::keypadRequested, this, [this](int box, const QString& text) {
            FBanphim keypad(m_evaluator, m_doc, m_functionEditor);
            ConnectKeypadParameters(keypad);
            keypad.Prepare(box, text);  // the editor's box numbers are the keypad's caller codes
            if (keypad.exec() == QDialog::Accepted)
                m_functionEditor->SetKeypadText(box, keypad.Formula());
        });
    }
    return m_functionEditor;
}

void F_Dothi::ConnectKeypadParameters(FBanphim& keypad)
{
    connect(&keypad, &FBanphim::EditParametersRequested, this, [this, &keypad] {
        FBangts table(m_doc, m_evaluator, m_settings, &keypad);
        connect(&table, &FBangts::documentChanged, this, [this] {
            RebuildTree();
            RedrawSpace();
        });
        table.exec();
        keypad.Prepare(keypad.CallerCode(), keypad.Formula());
    });
}

void F_Dothi::AddFunctionCommand(int templateKey)
{
    FThemhs* editor = FunctionEditor();
    editor->SetViewRange(m_graph->View().xMin, m_graph->View().xMax);
    if (!editor->OpenForAdding())
        return;
    if (templateKey >= 1 && templateKey <= 10)
        editor->SetTemplate(templateKey);
    // Shown, not exec'd: a pick hides the editor, which would end a nested loop.
    editor->show();
    editor->raise();
}

void F_Dothi::EditObject(const QString& key)
{
    if (key.size() < 2)
        return;  // a group node, or nothing selected
    bool ok = false;
    const int index = key.left(key.size() - 1).toInt(&ok);
    if (!ok)
        return;
    const QChar kind = key.back();
    if (kind == QLatin1Char('h')) {
        FThemhs* editor = FunctionEditor();
        editor->SetViewRange(m_graph->View().xMin, m_graph->View().xMax);
        if (editor->OpenForEditing(index)) {
            editor->show();
            editor->raise();
        }
    } else if (kind == QLatin1Char('d')) {
        OpenPointEditor(index);
    } else if (kind == QLatin1Char('n')) {
        OpenLabelEditor(index);
    }
    // Regions get their editor in a later version.
}

void F_Dothi::OpenPointEditor(int index)
{
    if (index == 0 && !CanAddObject(m_doc, ObjectKind::Point, m_doc.currentSpace)) {
        ShowMessage(20, this);
        return;
    }
    auto* editor = new FThemdiem(m_doc, m_evaluator, m_colours, this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    if (index != 0 && !editor->OpenForEditing(index)) {
        delete editor;
        return;
    }
    ConnectEditor(editor);
    editor->show();
}

void F_Dothi::OpenLabelEditor(int index)
{
    if (index == 0 && !CanAddObject(m_doc, ObjectKind::Label, m_doc.currentSpace)) {
        ShowMessage(20, this);
        return;
    }
    auto* editor = new FThemnhan(m_doc, m_evaluator, this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    if (index != 0 && !editor->OpenForEditing(index)) {
        delete editor;
        return;
    }
    ConnectEditor(editor);
    editor->show();
}

void F_Dothi::PlacePoint(QPointF at, Qt::KeyboardModifiers modifiers, bool zHeld)
{
    if (!CanAddObject(m_doc, ObjectKind::Point, m_doc.currentSpace)) {
        ShowMessage(20, this);
        return;
    }
    PointRecord p;
    p.space = m_doc.currentSpace;
    p.name = NextPointName(m_doc);
    p.contrastColour = true;
    p.colour = m_doc.current().backColour1;
    p.visible = true;
    p.projectionLines = true;
    p.x = at.x();
    p.y = at.y();
    if (modifiers & Qt::ControlModifier) {
        p.x = std::round(p.x);
        p.y = std::round(p.y);
    } else if (modifiers & Qt::ShiftModifier) {
        p.x = std::round(p.x);
    } else if (zHeld) {
        p.y = std::round(p.y);
    }
    if (!AddPoint(m_doc, p, true)) {
        ShowMessage(20, this);
        return;
    }
    RedrawSpace();
}

} // namespace kurvex
