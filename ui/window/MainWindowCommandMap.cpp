// The main window's command map: the table of every command and what is
// built from it (menus, toolbars, context menus, keys), the enabling rules,
// the toolbar icons and the object menu that shows the selected kind's rows.

#include "ui/window/F_Dothi.h"

#include "ui/present/Presenter.h"
#include "ui/window/Calbox.h"
#include "ui/window/MainWindowShared.h"

#include "engine/analysis/AnalysisInput.h"
#include "render/view/ViewTransform.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace kurvex {

namespace {

/// The handler of a row: a member of the window, called with the row's
/// argument when it takes one.
template <auto Method>
void Do(F_Dothi& window, int argument)
{
    // Picks the call at compile time from the member's signature: a member that takes an int gets
    // the row's argument, any other is called bare and the argument is dropped. For example,
    // Do<&F_Dothi::SaveCommand> on the "Luukhac" row calls SaveCommand(1), while
    // Do<&F_Dothi::OpenCommand> calls OpenCommand() whatever argument the row holds. This lets
    // every row store one handler type, CommandHandler, whatever the member looks like.
    if constexpr (std::is_invocable_v<decltype(Method), F_Dothi&, int>)
        (window.*Method)(argument);
    else
        (window.*Method)();
}

// A menu row: its name becomes a place that later rows can name as their parent. Its own parent
// may be MenuBar, ContextMenu, the name of a menu built earlier, or the name of a toolbar button,
// in which case BuildRow makes it that button's drop-down.
constexpr CommandRow Menu(const char* name, const char* parent, const char* title)
{
    // Only kind, name, place and caption are set; every other field keeps CommandRow's default.
    CommandRow s;
    s.kind = RowKind::Menu;
    s.name = name;
    s.place = parent;
    s.caption = title;
    return s;
}

// A separator row has no name and no handler; BuildRow adds it only when its place is a menu or a
// toolbar and drops it otherwise.
constexpr CommandRow Separator(const char* place)
{
    // The kind must be set here, because BuildRow's switch treats separators apart from command
    // rows.
    CommandRow s;
    s.kind = RowKind::Separator;
    s.place = place;
    return s;
}

/// A menu item (or a command that is a key alone, in NoPlace).
constexpr CommandRow Item(const char* name, const char* place, const char* caption,
                           const char* shortcut, CommandHandler handler, int argument = 0)
{
    // The kind is not set, so an item keeps CommandRow's default kind. ApplyEnableRules and
    // ShowObjectMenu both look for RowKind::Command rows, so that default is what makes an item
    // enabled and shown by rule.
    CommandRow s;
    s.name = name;
    s.place = place;
    s.caption = caption;
    s.shortcut = shortcut;
    s.handler = handler;
    s.argument = argument;
    return s;
}

/// A menu item whose window comes later: shown, disabled.
constexpr CommandRow Later(const char* name, const char* place, const char* caption,
                            const char* shortcut = "")
{
    // A null handler means BuildRow connects nothing. EnableRule::Later makes BuildRow disable the
    // action and record its name in m_unavailable, and RuleAllows returns false for it, so no
    // refresh can enable it.
    return Item(name, place, caption, shortcut, nullptr).When(EnableRule::Later);
}

/// A toolbar button: its caption is its tooltip.
constexpr CommandRow Tool(const char* name, const char* place, const char* icon,
                           const char* tooltip, CommandHandler handler, int argument = 0)
{
    // The tooltip also fills the caption, so the button reads the same as its tip wherever the
    // action appears. The shortcut starts empty; a key is added afterwards with Keyed, as the undo
    // and redo rows do.
    CommandRow s = Item(name, place, tooltip, "", handler, argument);
    s.icon = icon;
    s.tooltip = tooltip;
    // A button without a handler behaves like a Later item: it is built, disabled, and never
    // enabled by the rules.
    if (!handler)
        s.enabled = EnableRule::Later;
    return s;
}

/// A key without a command of its own.
constexpr CommandRow Key(const char* key, const char* focus, CommandHandler handler,
                          int argument = 0)
{
    // For a key row the place names the widget whose focus the key needs (TreeFocus,
    // SpaceListFocus, PictureFocus). Any other place, such as WindowKey, makes BuildRow bind the
    // key to the whole window.
    CommandRow s;
    s.kind = RowKind::Key;
    s.place = focus;
    s.shortcut = key;
    s.handler = handler;
    s.argument = argument;
    return s;
}

/// A toolbar icon drawn from a symbol, so that the program needs no icon
/// theme: the symbol in a colour on a transparent square.
QIcon GlyphIcon(const QString& glyph, const QColor& colour, double scale = 1.0)
{
    // A 48 x 48 square that starts fully transparent, so only the symbol's strokes show on the
    // toolbar.
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Symbols longer than one character get a smaller font so they fit the square. For example
    // "f(x)" is drawn at 20 px and "+" at 34 px; with scale 1.5 these would become 30 and 51 px,
    // and int() truncates any fraction.
    font.setPixelSize(int((glyph.size() > 1 ? 20 : 34) * scale));
    p.setFont(font);
    p.setPen(colour);
    p.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    // The painter must be ended before the pixmap is copied into the icon, so that every stroke is
    // already in it.
    p.end();
    return QIcon(pixmap);
}

// Compares the place strings by content, not by pointer, so a row's place matches MenuBar,
// ContextMenu or a focus name wherever the literal is stored.
bool Is(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

// Decides whether an object-menu row shows for the selected object's kind: the last character of
// its key ('h', 'd', 'n' or 'g'), plus whether a function is a data function.
bool ShownFor(unsigned flags, QChar kind, bool dataFunction)
{
    // Each kind bit selects one kind of object; the other flags (Checkable, TreeKey, and so on)
    // play no part here.
    const unsigned kinds = ForFunctions | ForDataFunctions | ForPoints | ForLabels | ForRegions;
    // A row with no kind bit shows for every kind, as "Sua", "Xoa" and "Sapxep" do.
    if (!(flags & kinds))
        return true;  // rows for every kind
    // ForFunctions shows for any 'h' object, data functions included, while ForDataFunctions needs
    // both 'h' and the data flag. For example "Doihamdecac" shows only on a data function, and
    // "Dungduongdong" (Checkable | ForPoints) shows only on a 'd' point.
    return ((flags & ForFunctions) && kind == QLatin1Char('h')) ||
           ((flags & ForDataFunctions) && kind == QLatin1Char('h') && dataFunction) ||
           ((flags & ForPoints) && kind == QLatin1Char('d')) ||
           ((flags & ForLabels) && kind == QLatin1Char('n')) ||
           ((flags & ForRegions) && kind == QLatin1Char('g'));
}

} // namespace

// A static constexpr table, built at compile time, that lives for the whole program. Order
// matters: BuildRow looks up a row's place in m_places as the row is built, so every menu must
// come before its items and the "them" button before "them_menu". Del is bound three times, each
// to a different focus widget; the space menu's Del is part of its caption and has no shortcut of
// its own, so it never competes with them.
std::span<const CommandRow> F_Dothi::CommandMap()
{
    // Menu, item, shortcut, caption and action, as the menus show them.
    static constexpr CommandRow rows[] = {
        // ---- "Tài liệu"
        Menu("Tailieu", MenuBar, "&Tài liệu"),
        Item("Taomoi", "Tailieu", "&Tạo mới...", "Ctrl+N", Do<&F_Dothi::NewDocumentCommand>),
        Item("Mo", "Tailieu", "&Mở...", "Ctrl+O", Do<&F_Dothi::OpenCommand>),
        Item("Luu", "Tailieu", "&Lưu", "Ctrl+S", Do<&F_Dothi::SaveCommand>, 0),
        Item("Luukhac", "Tailieu", "Lưu &khác...", "", Do<&F_Dothi::SaveCommand>, 1),
        Separator("Tailieu"),
        Item("Trichxuat", "Tailieu", "Trích &xuất ảnh đồ thị...", "Ctrl+E",
             Do<&F_Dothi::ExportPictureCommand>),
        Item("Thongtindothi", "Tailieu", "Thuộ&c tính đồ thị", "F3",
             Do<&F_Dothi::DocumentPropertiesCommand>),
        Item("Thietlap", "Tailieu", "Thiết lậ&p tùy chọn...", "F4", Do<&F_Dothi::SettingsCommand>),
        Item("Indothi", "Tailieu", "&In đồ thị...", "Ctrl+P", Do<&F_Dothi::PrintCommand>),
        Separator("Tailieu"),
        Item("TTc0", "Tailieu", "", "", Do<&F_Dothi::OpenRecentCommand>, 0).When(EnableRule::RecentEntry),
        Item("TTc1", "Tailieu", "", "", Do<&F_Dothi::OpenRecentCommand>, 1).When(EnableRule::RecentEntry),
        Item("TTc2", "Tailieu", "", "", Do<&F_Dothi::OpenRecentCommand>, 2).When(EnableRule::RecentEntry),
        Item("TTc3", "Tailieu", "", "", Do<&F_Dothi::OpenRecentCommand>, 3).When(EnableRule::RecentEntry),
        Item("TTc4", "Tailieu", "", "", Do<&F_Dothi::OpenRecentCommand>, 4).When(EnableRule::RecentEntry),
        Separator("Tailieu"),
        Item("Thoat", "Tailieu", "Th&oát", "", Do<&F_Dothi::ExitCommand>),

        // ---- "Không gian"
        Menu("Khonggian", MenuBar, "&Không gian"),
        Item("Themkg", "Khonggian", "&Thêm không gian", "Ctrl+Ins", Do<&F_Dothi::NewSpaceCommand>),
        // Del deletes the space from the space list (a key below).
        Item("Xoakhonggian", "Khonggian", "&Xóa                            Del", "",
             Do<&F_Dothi::DeleteCurrentSpace>),
        Item("Nhandoikg", "Khonggian", "Nhân đôi", "Shift+Ins", Do<&F_Dothi::DuplicateCurrentSpace>),
        Item("Doitenkg", "Khonggian", "Đổi tên", "", Do<&F_Dothi::RenameCurrentSpace>),
        Menu("Httd", "Khonggian", "Mặt &phẳng tọa độ"),
        Item("Hienhttd", "Httd", "Hiện mặt phẳng tọa độ", "", Do<&F_Dothi::TogglePlaneCommand>)
            .With(Checkable),
        Separator("Httd"),
        Item("Loaitructoado0", "Httd", "Tọa độ Đề các", "", Do<&F_Dothi::PlaneKindCommand>, 0)
            .With(Checkable),
        Item("Loaitructoado1", "Httd", "Tọa độ cực", "", Do<&F_Dothi::PlaneKindCommand>, 1)
            .With(Checkable),
        Item("Loaitructoado2", "Httd", "Tọa độ Đề các cố định góc", "",
             Do<&F_Dothi::PlaneKindCommand>, 2).With(Checkable),
        Menu("Luoitoado", "Khonggian", "Lướ&i tọa độ"),
        Item("Hienluoitd", "Luoitoado", "Hiện lưới tọa độ", "", Do<&F_Dothi::ToggleGridCommand>)
            .With(Checkable),
        Separator("Luoitoado"),
        Item("Cobanchitiet0", "Luoitoado", "Cơ bản", "", Do<&F_Dothi::GridDetailCommand>, 0)
            .With(Checkable),
        Item("Cobanchitiet1", "Luoitoado", "Chi tiết", "", Do<&F_Dothi::GridDetailCommand>, 1)
            .With(Checkable),
        Menu("Donvitrucso", "Khonggian", "Đơn &vị trục số"),
        Item("Hien_so", "Donvitrucso", "Hiện số trên t&rục", "",
             Do<&F_Dothi::ToggleAxisNumbersCommand>).With(Checkable),
        Separator("Donvitrucso"),
        Item("Donvix0", "Donvitrucso", "Đơn vị số học trục hoành: 1, 2, 3...", "",
             Do<&F_Dothi::XUnitKindCommand>, 0).With(Checkable),
        Item("Donvix1", "Donvitrucso", "Đơn vị pi trục hoành: 1pi, 2pi, 3pi...", "",
             Do<&F_Dothi::XUnitKindCommand>, 1).With(Checkable),
        Item("Donvix2", "Donvitrucso", "Đơn vị e trục hoành: 1e, 2e, 3e...", "",
             Do<&F_Dothi::XUnitKindCommand>, 2).With(Checkable),
        Separator("Donvitrucso"),
        Item("Donviy0", "Donvitrucso", "Đơn vị số học trục tung: 1, 2, 3...", "",
             Do<&F_Dothi::YUnitKindCommand>, 0).With(Checkable),
        Item("Donviy1", "Donvitrucso", "Đơn vị pi trục tung: 1pi, 2pi, 3pi...", "",
             Do<&F_Dothi::YUnitKindCommand>, 1).With(Checkable),
        Item("Donviy2", "Donvitrucso", "Đơn vị e trục tung: 1e, 2e, 3e...", "",
             Do<&F_Dothi::YUnitKindCommand>, 2).With(Checkable),
        Menu("Apdungmau", "Khonggian", "Áp dụng gam màu nền"),
        Item("Gam0", "Apdungmau", "Nền trắng, chi tiết màu tối", "",
             Do<&F_Dothi::ColourSchemeCommand>, 0),
        Item("Gam1", "Apdungmau", "Nền xám, chi tiết màu tối", "",
             Do<&F_Dothi::ColourSchemeCommand>, 1),
        Item("Gam2", "Apdungmau", "Nền đen, chi tiết màu sáng", "",
             Do<&F_Dothi::ColourSchemeCommand>, 2),
        Item("Gam3", "Apdungmau", "Nền vàng nhạt, chi tiết màu tối", "",
             Do<&F_Dothi::ColourSchemeCommand>, 3),
        Separator("Khonggian"),
        Item("Httdkg", "Khonggian", "Hệ thốn&g tọa độ...", "", Do<&F_Dothi::CoordinateOptionsCommand>),
        Item("Nenkg", "Khonggian", "&Nền đồ thị...", "", Do<&F_Dothi::BackgroundCommand>),
        Item("Daymanhinh", "Khonggian", "Đầ&y &màn hình", "F11", Do<&F_Dothi::FullScreenCommand>)
            .With(Checkable),

        // ---- "Đồ thị"
        Menu("Dothi", MenuBar, "Đồ t&hị"),
        Item("Themhs", "Dothi", "Thêm hàm &số...", "Ctrl+T", Do<&F_Dothi::AddFunctionCommand>, 0),
        Item("Taphopdiem", "Dothi", "Thêm điểm...", "Ctrl+D", Do<&F_Dothi::OpenPointEditor>, 0),
        Item("Mienphang", "Dothi", "Dựng miền phẳng", "", Do<&F_Dothi::AddRegionCommand>, 0),
        Item("Khoitronxoay", "Dothi", "Sinh khối tròn &xoay", "", Do<&F_Dothi::AddRegionCommand>, 1),
        Item("Themnhan", "Dothi", "Chèn nhãn, chú thích", "Ctrl+L", Do<&F_Dothi::OpenLabelEditor>, 0),
        Separator("Dothi"),
        Later("Tieptuyen", "Dothi", "Dựng tiếp t&uyến..."),
        Later("Phaptuyen", "Dothi", "Dựng &pháp tuyến..."),
        Separator("Dothi"),
        Item("Tinhtien", "Dothi", "Tị&nh tiến", "", Do<&F_Dothi::TransformCommand>, 0).When(EnableRule::TransformSelected),
        Item("DXtruc", "Dothi", "Đối xứng t&rục", "", Do<&F_Dothi::TransformCommand>, 1).When(EnableRule::TransformSelected),
        Item("DXtam", "Dothi", "Đối xứng tâ&m", "", Do<&F_Dothi::TransformCommand>, 2).When(EnableRule::TransformSelected),
        Item("Vitu", "Dothi", "&Vị tự", "", Do<&F_Dothi::TransformCommand>, 3).When(EnableRule::TransformSelected),
        Item("Codan", "Dothi", "C&o dãn hàm số", "", Do<&F_Dothi::TransformCommand>, 4).When(EnableRule::CartesianSelected),
        Item("Biendoitrituyetdoi", "Dothi", "&Biến đổi trị tuyệt đối", "", Do<&F_Dothi::TransformCommand>, 5)
            .When(EnableRule::CartesianSelected),
        Separator("Dothi"),
        Item("Doitructoado", "Dothi", "Tịnh tiến hệ tọa độ", "Ctrl+M",
             Do<&F_Dothi::AxisTranslationCommand>),
        Item("Bangthamso", "Dothi", "Bảng định nghĩa &tham số...", "",
             Do<&F_Dothi::ParameterTableCommand>),

        // ---- "Khảo sát"
        Menu("Khaosat", MenuBar, "Khảo &sát"),
        Later("KStongthe", "Khaosat", "&Khảo sát chung...", "Ctrl+K"),
        Item("Gioihan", "Khaosat", "&Lượng giá, giới hạn", "", Do<&F_Dothi::ValuesCommand>)
            .When(EnableRule::CurveSelected),
        Item("Daoham", "Khaosat", "Đạo &hàm", "", Do<&F_Dothi::DerivativesCommand>),
        Item("Tapxacdinh", "Khaosat", "Tập xác định, miền giá trị", "", Do<&F_Dothi::ShapeStudyCommand>, 1)
            .When(EnableRule::CartesianSelected),
        Item("Cuctri", "Khaosat", "&Cực trị, điểm uốn", "", Do<&F_Dothi::ShapeStudyCommand>, 4)
            .When(EnableRule::CartesianSelected),
        Item("Maxmin", "Khaosat", "Giá t&rị lớn nhất, nhỏ nhất", "", Do<&F_Dothi::ShapeStudyCommand>, 5)
            .When(EnableRule::CartesianSelected),
        Item("Tiemcan", "Khaosat", "Các đường tiệ&m cận", "", Do<&F_Dothi::ShapeStudyCommand>, 2)
            .When(EnableRule::CartesianSelected),
        Later("Bangbienthien", "Khaosat", "Bảng &biến thiên"),
        Item("Loilom", "Khaosat", "Tính lồ&i lõm, đồng biến nghịch biến", "", Do<&F_Dothi::ShapeStudyCommand>, 6)
            .When(EnableRule::CartesianSelected),
        Item("Timnghiem", "Khaosat", "Tìm &nghiệm (không điểm)", "", Do<&F_Dothi::RootsCommand>)
            .When(EnableRule::CartesianSelected),
        Item("Tuonggiao", "Khaosat", "Khảo sát tương gia&o", "", Do<&F_Dothi::IntersectionsCommand>)
            .When(EnableRule::SecondCartesian),
        Item("Diemcodinh", "Khaosat", "Tìm điểm cố định", "", Do<&F_Dothi::FixedPointsCommand>)
            .When(EnableRule::FamilySelected),
        Item("Tichphan", "Khaosat", "&Tính tích phân xác định", "", Do<&F_Dothi::IntegralCommand>)
            .When(EnableRule::CartesianSelected),
        Item("Banggiatri", "Khaosat", "Lập bảng &giá trị...", "", Do<&F_Dothi::ShapeStudyCommand>, 3)
            .When(EnableRule::CurveSelected),
        Item("Tapdiemhinhhoc", "Khaosat", "Khảo sát tập điểm hình học...", "", Do<&F_Dothi::GeometryCommand>),

        // ---- "Trình diễn"
        Menu("Trinhdien", MenuBar, "Trình &diễn"),
        // The argument is the effect (EffectKind); each is enabled by the
        // kind of the function selected in the object tree.
        Item("Vehamso", "Trinhdien", "&Vẽ hàm số", "", Do<&F_Dothi::PresentCommand>, 0)
            .When(EnableRule::Presentation),
        Item("Diemchuyendong", "Trinhdien", "Điể&m chuyển động", "", Do<&F_Dothi::PresentCommand>, 1)
            .When(EnableRule::Presentation),
        Item("Tieptuyenchuyendong", "Trinhdien", "&Tiếp tuyến chuyển động", "", Do<&F_Dothi::PresentCommand>, 2)
            .When(EnableRule::Presentation),
        Item("Phaptuyenchuyendong", "Trinhdien", "&Pháp tuyến chuyển động", "", Do<&F_Dothi::PresentCommand>, 3)
            .When(EnableRule::Presentation),
        Item("Hamsochuyendong", "Trinhdien", "&Hàm số chuyển động", "", Do<&F_Dothi::PresentCommand>, 4)
            .When(EnableRule::Presentation),
        Item("Codanhs", "Trinhdien", "&Co dãn hàm số", "", Do<&F_Dothi::PresentCommand>, 5)
            .When(EnableRule::Presentation),
        Item("Biendoihamso", "Trinhdien", "&Biến đổi hàm số", "", Do<&F_Dothi::PresentCommand>, 6)
            .When(EnableRule::Presentation),

        // ---- "Trợ giúp"
        Menu("Trogiup", MenuBar, "Trợ &giúp"),
        Item("HDSD", "Trogiup", "&Hướng dẫn sử dụng", "F1", Do<&F_Dothi::UserGuideCommand>),
        Item("Trangkhoidau", "Trogiup", "Trang hướng dẫn &khởi đầu", "",
             Do<&F_Dothi::StartPageCommand>),
        Item("Mothuvien", "Trogiup", "&Thư viện tư liệu", "F2", Do<&F_Dothi::ToggleLibrary>)
            .With(Checkable),
        Separator("Trogiup"),
        Item("Trangchu", "Trogiup", "Trang &chủ", "", Do<&F_Dothi::HomePageCommand>),
        Item("Gopy", "Trogiup", "Góp ý, &phản hồi...", "", Do<&F_Dothi::FeedbackCommand>),
        Item("Capnhat", "Trogiup", "Cập &nhật phiên bản mới...", "", Do<&F_Dothi::UpdateCommand>),
        Separator("Trogiup"),
        Item("Gioithieu", "Trogiup", "&Giới thiệu về Kurvex", "", Do<&F_Dothi::AboutCommand>),

        // ---- Object menu: right click on a selected object
        Menu("popup1", ContextMenu, ""),
        Item("Sua", "popup1", "&Sửa đổi...", "", Do<&F_Dothi::EditSelectedCommand>),
        // Del, Ctrl+H and Ctrl+C act on the tree's object only while the tree
        // has the focus, once per key press.
        Item("Xoa", "popup1", "&Xóa", "Del", Do<&F_Dothi::DeleteSelectedObject>).With(TreeKey),
        Key("Return", TreeFocus, Do<&F_Dothi::EditSelectedCommand>),
        Key("Enter", TreeFocus, Do<&F_Dothi::EditSelectedCommand>),
        Item("Nhanhs", "popup1", "Đánh nhãn cho hàm số...", "", Do<&F_Dothi::LabelFunction>)
            .With(ForFunctions),
        Item("Saochepct", "popup1", "Sao chép công thức hàm số", "", Do<&F_Dothi::CopyFormulaCommand>)
            .With(ForFunctions),
        Item("Doihamdecac", "popup1", "Chuyển đổi sang hàm đề các y=f(x)", "",
             Do<&F_Dothi::ConvertToCartesianCommand>).With(ForDataFunctions),
        Menu("Dodam", "popup1", "Độ đậ&m nét vẽ").With(ForFunctions),
        Item("dd1", "Dodam", "1", "", Do<&F_Dothi::LineWidthCommand>, 1).With(Checkable),
        Item("dd2", "Dodam", "2", "", Do<&F_Dothi::LineWidthCommand>, 2).With(Checkable),
        Item("dd3", "Dodam", "3", "", Do<&F_Dothi::LineWidthCommand>, 3).With(Checkable),
        Item("dd4", "Dodam", "4", "", Do<&F_Dothi::LineWidthCommand>, 4).With(Checkable),
        Item("dd5", "Dodam", "5", "", Do<&F_Dothi::LineWidthCommand>, 5).With(Checkable),
        Item("dd6", "Dodam", "6", "", Do<&F_Dothi::LineWidthCommand>, 6).With(Checkable),
        Item("dd7", "Dodam", "7", "", Do<&F_Dothi::LineWidthCommand>, 7).With(Checkable),
        Item("dd8", "Dodam", "8", "", Do<&F_Dothi::LineWidthCommand>, 8).With(Checkable),
        Item("dd9", "Dodam", "9", "", Do<&F_Dothi::LineWidthCommand>, 9).With(Checkable),
        Item("dd10", "Dodam", "10", "", Do<&F_Dothi::LineWidthCommand>, 10).With(Checkable),
        Item("Didendiemnay", "popup1", "Đưa tâm đến điểm này", "", Do<&F_Dothi::CentreOnPointCommand>)
            .With(ForPoints),
        Item("Dungduongdong", "popup1", "Hiện đường dón&g", "", Do<&F_Dothi::ProjectionLinesCommand>)
            .With(Checkable | ForPoints),
        Item("Dunggapkhuc", "popup1", "Dựng đường gấp khúc", "", Do<&F_Dothi::BuildFromPoints>, 0)
            .With(ForPoints),
        Item("Dungnoisuy", "popup1", "Dựng hàm nội suy", "", Do<&F_Dothi::BuildFromPoints>, 1)
            .With(ForPoints),
        Item("Dungduongtron", "popup1", "Dựng đường tròn qua tâm", "",
             Do<&F_Dothi::CircleAroundPointCommand>).With(ForPoints),
        Item("PTapdiemhinhhoc", "popup1", "Khảo sát tập điểm hình học", "", Do<&F_Dothi::GeometryCommand>)
            .With(ForPoints),
        Menu("Vitri", "popup1", "&Vị trí nhãn").With(ForLabels),
        Item("Vitri0", "Vitri", "Theo tọa độ", "", Do<&F_Dothi::LabelAnchorCommand>, 0).With(Checkable),
        Item("Vitri1", "Vitri", "Trên trái", "", Do<&F_Dothi::LabelAnchorCommand>, 1).With(Checkable),
        Item("Vitri2", "Vitri", "Dưới trái", "", Do<&F_Dothi::LabelAnchorCommand>, 2).With(Checkable),
        Item("Vitri3", "Vitri", "Trên phải", "", Do<&F_Dothi::LabelAnchorCommand>, 3).With(Checkable),
        Item("Vitri4", "Vitri", "Dưới phải", "", Do<&F_Dothi::LabelAnchorCommand>, 4).With(Checkable),
        Menu("Gocxoay", "popup1", "Góc xoay chữ").With(ForLabels),
        Item("goc0", "Gocxoay", "0° (Không xoay)", "", Do<&F_Dothi::LabelRotationCommand>, 0),
        Item("goc1", "Gocxoay", "45°", "", Do<&F_Dothi::LabelRotationCommand>, 1),
        Item("goc2", "Gocxoay", "90°", "", Do<&F_Dothi::LabelRotationCommand>, 2),
        Item("goc3", "Gocxoay", "-45°", "", Do<&F_Dothi::LabelRotationCommand>, 3),
        Item("goc4", "Gocxoay", "-90°", "", Do<&F_Dothi::LabelRotationCommand>, 4),
        Item("Phugioihan", "popup1", "Phủ đường && bề mặt giới hạn", "", Do<&F_Dothi::RegionChangeCommand>, 2)
            .With(Checkable | ForRegions),
        Item("DTvaTT", "popup1", "Diện tích miền phẳng...", "", Do<&F_Dothi::AreaVolumeCommand>).With(ForRegions),
        Item("Daotruc", "popup1", "Đảo trục quay tròn xoay", "", Do<&F_Dothi::RegionChangeCommand>, 0)
            .With(ForRegions),
        Item("Daomau", "popup1", "Đảo pha màu trong ngoài", "", Do<&F_Dothi::RegionChangeCommand>, 1)
            .With(ForRegions),
        Item("Doikieugh", "popup1", "Chuyển sang khối tròn xoay", "", Do<&F_Dothi::RegionChangeCommand>, 3)
            .With(ForRegions),
        Menu("Sapxep", "popup1", "Sắp xếp thứ tự"),
        Item("Dualentrencung", "Sapxep", "Đưa lên trên cùng", "", Do<&F_Dothi::BringSelectedToFront>),
        Item("Duaxuongduoicung", "Sapxep", "Đưa xuống dưới cùng", "",
             Do<&F_Dothi::SendSelectedToBack>),
        Item("Chuyendenkg", "popup1", "Chu&yển đến...", "Ctrl+H", Do<&F_Dothi::MoveToSpaceCommand>, 0)
            .With(TreeKey),
        Item("Saochepdenkg", "popup1", "Sao chép đến...", "Ctrl+C", Do<&F_Dothi::MoveToSpaceCommand>, 1)
            .With(TreeKey),

        // ---- Plane menu: right click on empty paper
        Menu("Matphang", ContextMenu, ""),
        Item("mThemdiem", "Matphang", "Đặt điể&m", "", Do<&F_Dothi::PlacePointCommand>),
        Item("mThemnhan", "Matphang", "Đặt nhãn, &chú thích", "", Do<&F_Dothi::StartQuickLabel>),
        Item("mKhonggianchuan", "Matphang", "&Không gian chuẩn", "F6",
             Do<&F_Dothi::StandardViewCommand>),
        Item("mChupanh", "Matphang", "&Sao chép hình ảnh", "", Do<&F_Dothi::CopyPictureCommand>)
            .With(KeepWhenLocked),
        Item("mDiden", "Matphang", "Đ&i đến...", "Ctrl+G", Do<&F_Dothi::GoToCommand>),
        Item("mHttd", "Matphang", "&Hệ thống tọa độ...", "", Do<&F_Dothi::CoordinateOptionsCommand>),
        Item("mNendothi", "Matphang", "&Nền đồ thị...", "", Do<&F_Dothi::BackgroundCommand>),
        Item("mDaymanhinh", "Matphang", "&Xem đầy màn hình", "", Do<&F_Dothi::FullScreenCommand>),

        // ---- Group menu (a group node of the tree) and library menu
        Menu("Doituong2", ContextMenu, ""),
        Item("nAnhien", "Doituong2", "Ẩn hiện toàn nhóm", "", Do<&F_Dothi::ToggleSelectedGroup>),
        Item("nXoanhom", "Doituong2", "Xóa nhóm", "", Do<&F_Dothi::DeleteSelectedGroup>),
        Item("nXoahet", "Doituong2", "Xóa hết các nhóm", "Shift+Del", Do<&F_Dothi::DeleteAllGroups>),
        Menu("Thuvienmenu", ContextMenu, ""),
        Item("tvMo", "Thuvienmenu", "Mở", "", Do<&F_Dothi::OpenSampleCommand>, 0),
        Item("tvMokhac", "Thuvienmenu", "Mở trên cửa sổ mới...", "", Do<&F_Dothi::OpenSampleCommand>, 1),

        // ---- Keys of the window, the picture and the space list
        Key("Esc", WindowKey, Do<&F_Dothi::CancelPickKey>).With(Repeats),
        Item("Vekhonggian", NoPlace, "Vẽ lại không gian", "F5", Do<&F_Dothi::RedrawSpace>),
        Item("Kgtruoc", NoPlace, "Không gian trước đó", "F7", Do<&F_Dothi::PreviousSpaceCommand>),
        Item("Kgketiep", NoPlace, "Không gian kế tiếp", "F8", Do<&F_Dothi::NextSpaceCommand>),
        Key("Del", SpaceListFocus, Do<&F_Dothi::DeleteCurrentSpace>),  // once per key press
        // What a click on the graph selected is the tree's selection, also
        // while the tree sits on its hidden tab: Del deletes it.
        Key("Del", PictureFocus, Do<&F_Dothi::DeleteGraphSelection>),
        // Held arrows keep the picture moving.
        Key("Up", PictureFocus, Do<&F_Dothi::NavigationKey>, 0).With(Repeats),
        Key("Down", PictureFocus, Do<&F_Dothi::NavigationKey>, 1).With(Repeats),
        Key("Left", PictureFocus, Do<&F_Dothi::NavigationKey>, 2).With(Repeats),
        Key("Right", PictureFocus, Do<&F_Dothi::NavigationKey>, 3).With(Repeats),

        // ---- Toolbar "TCongcu"
        Tool("moi", "TCongcu", "document-new", "Tạo mới đồ thị hàm số",
             Do<&F_Dothi::NewDocumentCommand>),
        Tool("mo", "TCongcu", "document-open", "Mở tập tin đồ thị hàm số có sẵn từ máy tính",
             Do<&F_Dothi::OpenCommand>),
        Tool("luu", "TCongcu", "document-save", "Lưu đồ thị hàm số lại thành tập tin trong máy tính",
             Do<&F_Dothi::SaveCommand>, 0),
        Tool("in", "TCongcu", "document-print", "In không gian đồ thị ra giấy", Do<&F_Dothi::PrintCommand>),
        Separator("TCongcu"),
        Tool("thongtin", "TCongcu", "document-properties", "Xem, sửa đổi thông tin đồ thị và chế độ vẽ",
             Do<&F_Dothi::DocumentPropertiesCommand>),
        Tool("trichxuat", "TCongcu", "document-export", "Trích xuất ảnh không gian đồ thị",
             Do<&F_Dothi::ExportPictureCommand>),
        Tool("chep", "TCongcu", "edit-copy", "Chụp và sao chép ảnh đồ thị vào clipboard",
             Do<&F_Dothi::CopyPictureCommand>).With(KeepWhenLocked),
        Separator("TCongcu"),
        Tool("them", "TCongcu", "list-add", "Thêm hàm số vào đồ thị", Do<&F_Dothi::AddFunctionCommand>, 0)
            .Captioned("Thêm hàm"),
        // The drop-down of templates; each opens the function editor on its
        // template (numbered 1 to 10 past the separator).
        Menu("them_menu", "them", ""),
        Item("decac", "them_menu", "Hàm Đề-các", "", Do<&F_Dothi::AddFunctionCommand>, 1),
        Item("toadocuc", "them_menu", "Hàm Tọa độ cực", "", Do<&F_Dothi::AddFunctionCommand>, 2),
        Item("thamso", "them_menu", "Hàm tham số", "", Do<&F_Dothi::AddFunctionCommand>, 3),
        Item("thucnghiem", "them_menu", "Hàm thực nghiệm", "", Do<&F_Dothi::AddFunctionCommand>, 4),
        Separator("them_menu"),
        Item("dathuc", "them_menu", "Đa thức", "", Do<&F_Dothi::AddFunctionCommand>, 5),
        Item("duongthang", "them_menu", "Đường thẳng", "", Do<&F_Dothi::AddFunctionCommand>, 6),
        Item("duongtron", "them_menu", "Đường tròn", "", Do<&F_Dothi::AddFunctionCommand>, 7),
        Item("elip", "them_menu", "Elip", "", Do<&F_Dothi::AddFunctionCommand>, 8),
        Item("hyperbol", "them_menu", "Hyperbol", "", Do<&F_Dothi::AddFunctionCommand>, 9),
        Item("huuti", "them_menu", "Hữu tỉ", "", Do<&F_Dothi::AddFunctionCommand>, 10),
        Tool("diem", "TCongcu", "draw-points", "Thêm điểm vào đồ thị", Do<&F_Dothi::OpenPointEditor>, 0),
        Tool("gioihan", "TCongcu", "draw-polygon", "Dựng miền phẳng, tích phân trên đồ thị",
             Do<&F_Dothi::AddRegionCommand>, 0),
        Tool("tronxoay", "TCongcu", "draw-cuboid", "Sinh khối tròn xoay từ miền phẳng trên đồ thị",
             Do<&F_Dothi::AddRegionCommand>, 1),
        Tool("nhan", "TCongcu", "insert-text", "Chèn thêm nhãn, văn bản chú thích lên đồ thị",
             Do<&F_Dothi::OpenLabelEditor>, 0),
        Separator("TCongcu"),
        // Their tooltips name the step they would take back or do again; the
        // keys are those of every program (a text box with the focus keeps
        // them for its own typing).
        Tool("undo", "TCongcu", "edit-undo", "Không thể thực hiện", Do<&F_Dothi::UndoCommand>)
            .When(EnableRule::UndoSteps).Keyed("Ctrl+Z"),
        Tool("redo", "TCongcu", "edit-redo", "Không thể thực hiện", Do<&F_Dothi::RedoCommand>)
            .When(EnableRule::RedoSteps).Keyed("Ctrl+Y; Ctrl+Shift+Z"),
        Separator("TCongcu"),
        // The three mouse modes are independent toggles, all on at the start.
        Tool("chon", "TCongcu", "edit-select", "Bật/tắt chế độ chọn đối tượng",
             Do<&F_Dothi::MouseToolCommand>, 0).With(Checkable | Checked),
        Tool("dichuyen", "TCongcu", "transform-move",
             "Bật/tắt chế độ di chuyển đồ thị - giữ chuột trái và kéo",
             Do<&F_Dothi::MouseToolCommand>, 1).With(Checkable | Checked),
        Tool("phong", "TCongcu", "zoom-fit-best", "Bật/tắt chế độ thu phóng đồ thị - cuộn con lăn",
             Do<&F_Dothi::MouseToolCommand>, 2).With(Checkable | Checked),
        Separator("TCongcu"),
        Tool("lon", "TCongcu", "zoom-in", "Phóng lớn đồ thị", Do<&F_Dothi::ZoomStepCommand>, 1)
            .When(EnableRule::ZoomIn),
        Tool("nho", "TCongcu", "zoom-out", "Thu nhỏ đồ thị", Do<&F_Dothi::ZoomStepCommand>, -1)
            .When(EnableRule::ZoomOut),
        Tool("chon1", "TCongcu", "zoom-select", "Khoanh vùng phóng lớn đồ thị",
             Do<&F_Dothi::RectangleZoomCommand>).With(Checkable),
        Tool("dandoc", "TCongcu", "go-up", "Dãn đơn vị trục Oy", Do<&F_Dothi::UnitStepCommand>, 0)
            .When(EnableRule::StretchY),
        Tool("codoc", "TCongcu", "go-down", "Co đơn vị trục Oy", Do<&F_Dothi::UnitStepCommand>, 1)
            .When(EnableRule::ShrinkY),
        Tool("danngang", "TCongcu", "go-next", "Dãn đơn vị trục Ox", Do<&F_Dothi::UnitStepCommand>, 2)
            .When(EnableRule::StretchX),
        Tool("congang", "TCongcu", "go-previous", "Co đơn vị trục Ox", Do<&F_Dothi::UnitStepCommand>, 3)
            .When(EnableRule::ShrinkX),
        Separator("TCongcu"),

        // ---- The spaces toolbar of the left pane
        Tool("kg_them", "Tkg", "list-add", "Thêm không gian", Do<&F_Dothi::NewSpaceCommand>),
        Tool("kg_xoa", "Tkg", "list-remove", "Xóa không gian", Do<&F_Dothi::DeleteCurrentSpace>),
        Tool("kg_len", "Tkg", "go-up", "Chuyển không gian lên trên", Do<&F_Dothi::MoveCurrentSpace>, -1),
        Tool("kg_xuong", "Tkg", "go-down", "Chuyển không gian xuống dưới",
             Do<&F_Dothi::MoveCurrentSpace>, 1),

        // ---- The quick transformations above the object tree
        Tool("Tdt1", "Tdt", "x-kurvex-tdt", "Tịnh tiến sang trái 1 đơn vị", Do<&F_Dothi::QuickTransformCommand>, 1)
            .When(EnableRule::TransformSelected),
        Tool("Tdt2", "Tdt", "x-kurvex-tdt", "Tịnh tiến sang phải 1 đơn vị", Do<&F_Dothi::QuickTransformCommand>, 2)
            .When(EnableRule::TransformSelected),
        Tool("Tdt3", "Tdt", "x-kurvex-tdt", "Tịnh tiến lên trên 1 đơn vị", Do<&F_Dothi::QuickTransformCommand>, 3)
            .When(EnableRule::TransformSelected),
        Tool("Tdt4", "Tdt", "x-kurvex-tdt", "Tịnh tiến xuống dưới 1 đơn vị", Do<&F_Dothi::QuickTransformCommand>, 4)
            .When(EnableRule::TransformSelected),
        Separator("Tdt"),
        Tool("Tdt5", "Tdt", "x-kurvex-tdt", "Đối xứng qua trục Ox", Do<&F_Dothi::QuickTransformCommand>, 5)
            .When(EnableRule::TransformSelected),
        Tool("Tdt6", "Tdt", "x-kurvex-tdt", "Đối xứng qua trục Oy", Do<&F_Dothi::QuickTransformCommand>, 6)
            .When(EnableRule::TransformSelected),
        Tool("Tdt7", "Tdt", "x-kurvex-tdt", "Đối xứng qua tâm O(0;0)", Do<&F_Dothi::QuickTransformCommand>, 7)
            .When(EnableRule::TransformSelected),
    };
    // The span views the static array, so callers can iterate it at any time without copying it;
    // BuildCommands, ApplyEnableRules and ShowObjectMenu all walk it in table order.
    return rows;
}

// ---- Building -----------------------------------------------------------------

void F_Dothi::BuildCommands()
{
    // Rows are built strictly in table order, which is why a parent has to come before the rows
    // that name it.
    for (const CommandRow& row : CommandMap())
        BuildRow(row);
    // The context menus are created unshown; they are fetched here by name so the Show...Menu
    // methods can exec them. qobject_cast yields null if a name is missing or the widget is not a
    // QMenu.
    m_objectMenu = qobject_cast<QMenu*>(m_places.value(QStringLiteral("popup1")));
    m_planeMenu = qobject_cast<QMenu*>(m_places.value(QStringLiteral("Matphang")));
    m_groupMenu = qobject_cast<QMenu*>(m_places.value(QStringLiteral("Doituong2")));
    m_libraryMenu = qobject_cast<QMenu*>(m_places.value(QStringLiteral("Thuvienmenu")));
}

// Turns one row into Qt objects: menus are registered in m_places, separators are added to their
// menu or toolbar, key rows become text-less actions bound to a focus widget or the window, and
// commands become named actions in m_commands.
void F_Dothi::BuildRow(const CommandRow& row)
{
    // Names and places are ASCII identifiers, so they are read as Latin-1; captions and tooltips
    // hold Vietnamese text and are read as UTF-8 further on.
    const QString name = QString::fromLatin1(row.name);
    const QString place = QString::fromLatin1(row.place);
    // Null when the place is not a registered menu or toolbar, for example MenuBar, ContextMenu,
    // NoPlace or a focus name.
    QWidget* where = m_places.value(place);
    // The slot takes copies of handler and argument, so it does not depend on the row reference
    // once BuildRow returns.
    auto connectHandler = [this, &row](QAction* action) {
        const CommandHandler handler = row.handler;
        const int argument = row.argument;
        // A trigger runs handler(window, argument), which is the Do<Method> instance chosen in the
        // table, so the row's argument reaches the member.
        connect(action, &QAction::triggered, this, [this, handler, argument] { handler(*this, argument); });
    };
    switch (row.kind) {
    // A menu can have four homes, tried in order: the menu bar, a free context menu, a submenu of
    // an earlier menu, or a toolbar button's drop-down.
    case RowKind::Menu: {
        QMenu* menu = nullptr;
        if (Is(row.place, MenuBar)) {
            menu = menuBar()->addMenu(QString::fromUtf8(row.caption));
        } else if (Is(row.place, ContextMenu)) {
            // Parented to the window for ownership only; it is shown only when one of the
            // Show...Menu methods calls exec.
            menu = new QMenu(this);
        } else if (auto* parent = qobject_cast<QMenu*>(where)) {
            menu = parent->addMenu(QString::fromUtf8(row.caption));
        } else if (QAction* button = Command(place)) {
            menu = new QMenu(this);  // a toolbar button's drop-down
            button->setMenu(menu);
        }
        // A menu that finds no home is neither built nor registered; rows naming it then find no
        // place and are not added to any menu.
        if (!menu)
            return;
        menu->setObjectName(name);
        // Registering the menu makes it a place for later rows and lets BuildCommands and
        // ShowObjectMenu find it by name.
        m_places.insert(name, menu);
        return;
    }
    // Separators in any other place are dropped silently.
    case RowKind::Separator:
        if (auto* menu = qobject_cast<QMenu*>(where))
            menu->addSeparator();
        else if (auto* toolbar = qobject_cast<QToolBar*>(where))
            toolbar->addSeparator();
        return;
    // A key row has no caption and no object name and is not stored in m_commands, so Command()
    // cannot reach it.
    case RowKind::Key: {
        auto* key = new QAction(this);
        // A key row holds a single sequence, unlike command rows, whose shortcut strings may list
        // several.
        key->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        // Only Repeats rows keep firing while held (Esc and the four arrows); the Del keys fire
        // once per press.
        key->setAutoRepeat((row.flags & Repeats) != 0);
        connectHandler(key);
        // Maps the focus name to the widget that must hold the focus; a name not listed here
        // yields null, and the key goes to the window.
        QWidget* focus = Is(row.place, TreeFocus)        ? static_cast<QWidget*>(m_tree)
                         : Is(row.place, SpaceListFocus) ? static_cast<QWidget*>(m_spaceList)
                         : Is(row.place, PictureFocus)   ? static_cast<QWidget*>(m_graph)
                                                         : nullptr;
        if (focus) {
            // With WidgetShortcut the key fires only while that widget has the focus, so the Del
            // of the space list, the Del of the picture and the tree's Del don't clash.
            key->setShortcutContext(Qt::WidgetShortcut);
            focus->addAction(key);
        } else {
            // Keys with no focus widget, such as Esc under WindowKey, work anywhere in the window.
            key->setShortcutContext(Qt::WindowShortcut);
            addAction(key);
        }
        return;
    }
    // Command rows leave the switch and are built below.
    case RowKind::Command:
        break;
    }

    // The caption keeps its '&' marks, which Qt reads as menu accelerators.
    const QString caption = QString::fromUtf8(row.caption);
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    // An empty shortcut string leaves the action without keys. Otherwise listFromString splits on
    // "; ", so "Ctrl+Y; Ctrl+Shift+Z" gives redo two keys. The dereference requires shortcut, like
    // icon, never to be null.
    if (*row.shortcut)
        action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(row.shortcut)));
    // Rows without a tooltip of their own take their caption without accelerators or extra spaces.
    // For example "&Xóa                            Del" becomes the tip "Xóa Del".
    QString tip = QString::fromUtf8(row.tooltip);
    if (tip.isEmpty()) {
        tip = caption;
        tip.remove(QLatin1Char('&'));
        tip = tip.simplified();
    }
    action->setToolTip(tip);
    action->setStatusTip(tip);
    // Only Tool rows set an icon, so menu items stay text only; ToolIcon picks the themed icon or
    // draws a symbol.
    if (*row.icon)
        action->setIcon(ToolIcon(name, QString::fromLatin1(row.icon)));
    // Checkable items show a tick; the menus refresh them, for example ShowObjectMenu for line
    // widths, anchors, projection lines and the region cover.
    if (row.flags & Checkable)
        action->setCheckable(true);
    // Only the three mouse-mode buttons start checked, which matches GraphView's selectTool,
    // moveTool and wheelTool all starting true.
    if (row.flags & Checked)
        action->setChecked(true);
    // Later rows have no handler, so nothing is connected and a trigger does nothing.
    if (row.handler)
        connectHandler(action);
    // A command waiting for its window, for a step to take back or for a
    // selected function starts disabled.
    if (row.enabled == EnableRule::Later || row.enabled == EnableRule::UndoSteps ||
        row.enabled == EnableRule::RedoSteps || FollowsSelection(row.enabled))
        action->setEnabled(false);
    // m_unavailable lists the commands whose windows don't exist yet, by name.
    if (row.enabled == EnableRule::Later)
        m_unavailable << name;
    // A command whose place is neither a menu nor a toolbar (NoPlace) is not shown anywhere; it
    // exists only for its key.
    if (auto* menu = qobject_cast<QMenu*>(where))
        menu->addAction(action);
    else if (auto* toolbar = qobject_cast<QToolBar*>(where))
        toolbar->addAction(action);
    // TreeKey actions go to the tree with WidgetShortcut and no autorepeat, so Del, Ctrl+H and
    // Ctrl+C act on the tree's object only while the tree has the focus, once per press. Elsewhere
    // Ctrl+C stays free for other widgets.
    if (row.flags & TreeKey) {
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setAutoRepeat(false);
        m_tree->addAction(action);
    } else {
        // Adding the action to the window makes its key work while no menu is open, including keys
        // of context-menu items and NoPlace rows.
        addAction(action);  // shortcuts work while the menus are closed
    }
    // m_commands maps the name to its action for later lookups; m_commandOrder keeps the names in
    // table order.
    m_commands.insert(name, action);
    m_commandOrder << name;
}

// Returns the icon of a toolbar button: the platform theme's icon named in the row if there is
// one, otherwise a symbol drawn by GlyphIcon and chosen by the button's row name.
QIcon F_Dothi::ToolIcon(const QString& key, const QString& themeName) const
{
    const QIcon themed = QIcon::fromTheme(themeName);
    // A themed icon always wins, so the glyph table below is used only where the theme has no icon
    // of that name.
    if (!themed.isNull())
        return themed;
    // The colours group the buttons: blue for files and mouse modes, green for copying, zooming
    // and adding spaces, red for adding objects, deleting and moving, grey for printing, undo and
    // unit steps.
    const QColor blue(20, 70, 160), green(20, 130, 60), red(190, 40, 40), grey(70, 70, 70);
    struct Glyph { const char* key; const char* glyph; QColor colour; };
    // Each key is a Tool row's name. The seven "Tdt" rows share one theme name, "x-kurvex-tdt",
    // and only these keys tell their icons apart.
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
        {"kg_xuong", "\u25BC", blue},  {"Tdt1", "\u2190", red},     {"Tdt2", "\u2192", red},
        {"Tdt3", "\u2191", red},       {"Tdt4", "\u2193", red},     {"Tdt5", "\u21C5", green},
        {"Tdt6", "\u21C6", green},     {"Tdt7", "\u2299", green}};
    // The table is searched in order, and the first entry whose key matches gives the symbol.
    for (const Glyph& g : glyphs)
        if (key == QLatin1String(g.key))
            return GlyphIcon(QString::fromUtf8(g.glyph), g.colour);
    // A button missing from the table shows the first letter of its name in grey at 34 px; for
    // example a key "abc" would show "a".
    return GlyphIcon(key.left(1), grey);
}

// ---- Enabling -----------------------------------------------------------------

bool F_Dothi::RuleAllows(EnableRule rule, int argument) const
{
    // The view's units feed the four stretch rules; the zoom rules read the document's current
    // space instead.
    const CurrentView& v = m_graph->View();
    // Every case returns a yes or no for one rule; argument matters only for RecentEntry (the
    // slot) and Presentation (the effect).
    switch (rule) {
    case EnableRule::Always: return true;
    case EnableRule::Later: return false;
    // Undo and redo are enabled only while the document holds at least one step in that direction.
    case EnableRule::UndoSteps: return m_doc.undoCount() > 0;
    case EnableRule::RedoSteps: return m_doc.redoCount() > 0;
    // The zoom level is clamped before comparing, so an out-of-range stored level still gives a
    // sane answer. Zoom in turns off at level ZoomLevelCount - 1, and zoom out at level 0.
    case EnableRule::ZoomIn: return ClampZoomLevel(m_doc.current().zoomLevel) < ZoomLevelCount - 1;
    case EnableRule::ZoomOut: return ClampZoomLevel(m_doc.current().zoomLevel) > 0;
    // The bounds are strict: at exactly StretchUnitMax, stretching is disabled; at exactly
    // StretchUnitMin, shrinking is.
    case EnableRule::StretchY: return v.unitY < StretchUnitMax;
    case EnableRule::ShrinkY: return v.unitY > StretchUnitMin;
    case EnableRule::StretchX: return v.unitX < StretchUnitMax;
    case EnableRule::ShrinkX: return v.unitX > StretchUnitMin;
    // The row's argument is its slot, 0 to 4. A slot past the end of the list, or one whose path
    // is empty, disables the entry.
    case EnableRule::RecentEntry:
        return argument < m_recent.Paths().size() && !m_recent.Paths()[argument].isEmpty();
    // The selection must be a function (key ending in 'h'); Presenter::Plays then decides whether
    // that effect applies to that record.
    case EnableRule::Presentation:
        return SelectedKey().size() > 1 && SelectedKey().back() == QLatin1Char('h') &&
               Presenter::Plays(static_cast<EffectKind>(argument), m_doc, SelectedRecordIndex());
    // The four selection rules share SelectionAllows, which reads the selected record once.
    case EnableRule::CartesianSelected:
    case EnableRule::CurveSelected:
    case EnableRule::SecondCartesian:
    case EnableRule::FamilySelected:
        return SelectionAllows(rule);
    // The transformation commands have their own test, TransformAllowed.
    case EnableRule::TransformSelected:
        return TransformAllowed();
    }
    // Reached only by a rule value not listed above, which is then treated as disabled.
    return false;
}

// Tests the selected function against a selection rule; anything but a valid function record
// disables every rule.
bool F_Dothi::SelectionAllows(EnableRule rule) const
{
    // The key's last character gives the kind; the record index is read once for all the tests.
    const QString key = SelectedKey();
    const int i = SelectedRecordIndex();
    // A key shorter than two characters, a kind other than 'h' or an invalid record index all give
    // false.
    if (key.size() < 2 || key.back() != QLatin1Char('h') || !m_doc.functions.Valid(i))
        return false;
    // Only functions written as y = f(x) or x = f(y) count as Cartesian; polar, parametric and
    // data functions do not.
    const FunctionRecord& f = m_doc.functions[i];
    const bool cartesian = f.kind == KindYofX || f.kind == KindXofY;
    switch (rule) {
    // Every function but a data function counts as a curve for the value and table windows.
    case EnableRule::CurveSelected: return f.kind != KindData;
    case EnableRule::CartesianSelected: return cartesian;
    // True only if a second Cartesian function lies in the same space. For example, with function
    // 2 (y of x) selected in space 1 and function 3 (x of y) also in space 1, the loop finds j = 3
    // and returns true; a lone Cartesian function gives false.
    case EnableRule::SecondCartesian:
        if (!cartesian)
            return false;
        // Function records are numbered from 1 to functionCount, and the selected index is
        // skipped.
        for (int j = 1; j <= m_doc.functionCount(); ++j) {
            const FunctionRecord& g = m_doc.functions[j];
            if (j != i && g.space == f.space && (g.kind == KindYofX || g.kind == KindXofY))
                return true;
        }
        return false;
    // The selected formula counts as a family when ParametersIn, given the formula and the
    // document's parameter table, returns at least one entry.
    case EnableRule::FamilySelected: {
        if (!cartesian)
            return false;
        ParameterList parameters;
        // The table is rebuilt from the document on every call, so the test follows any parameter
        // just added or removed.
        for (const ParameterRecord& p : m_doc.parameters)
            parameters.push_back({p.symbol.toStdString(), p.value});
        return !ParametersIn(f.formula.toStdString(), parameters).empty();
    }
    // Rules outside the four selection rules never enable anything here.
    default: break;
    }
    return false;
}

// Re-evaluates only the command rows whose rule is in the given list, passing each its own
// argument, so each recent slot and each effect is judged apart. Rows whose action cannot be found
// are skipped, and Later rows change only if Later is in the list.
void F_Dothi::ApplyEnableRules(std::initializer_list<EnableRule> rules)
{
    for (const CommandRow& row : CommandMap())
        if (row.kind == RowKind::Command && std::find(rules.begin(), rules.end(), row.enabled) != rules.end())
            if (QAction* a = Command(QString::fromLatin1(row.name)))
                a->setEnabled(RuleAllows(row.enabled, row.argument));
}

// Nothing changes while the window is locked or the current space index is invalid, so the buttons
// keep their last state.
void F_Dothi::RefreshToolStates()
{
    if (m_locked || !m_doc.spaces.Valid(m_doc.currentSpace))
        return;
    using enum EnableRule;
    // Only the zoom and unit-step buttons are refreshed; these follow the view, not the selection.
    ApplyEnableRules({ZoomIn, ZoomOut, StretchY, ShrinkY, StretchX, ShrinkX});
}

// Uses the same early return as RefreshToolStates, for a locked window or an invalid space.
void F_Dothi::RefreshFunctionCommands()
{
    // The study commands and the presentations follow the selected
    // function; those whose windows come later stay disabled whatever is selected.
    if (m_locked || !m_doc.spaces.Valid(m_doc.currentSpace))
        return;
    using enum EnableRule;
    // Later is not in the list, so rows that wait for their window are never enabled here.
    ApplyEnableRules({CartesianSelected, CurveSelected, SecondCartesian, FamilySelected, Presentation,
                      TransformSelected});
}

// ---- Context menus --------------------------------------------------------------

void F_Dothi::ShowObjectMenu(const QPoint& globalPos)
{
    // A key shorter than two characters names no object, and no menu opens.
    const QString key = SelectedKey();
    if (key.size() < 2)
        return;
    // The key's last character is the object's kind: 'h' function, 'd' point, 'n' label, 'g'
    // region.
    const QChar k = key.back();
    const int i = SelectedRecordIndex();
    // A function record is needed before its kind can be read, so an invalid index counts as not a
    // data function.
    const bool data = k == QLatin1Char('h') && m_doc.functions.Valid(i) &&
                      m_doc.functions[i].kind == KindData;
    // The rows of the selected object's kind are shown, the others hidden.
    for (const CommandRow& row : CommandMap()) {
        // Only rows placed directly in the object menu are toggled. Submenu rows such as "dd1" to
        // "dd10" show or hide with their submenu, and separators and key rows are skipped.
        if (QLatin1String(row.place) != QLatin1String("popup1"))
            continue;
        const QString name = QString::fromLatin1(row.name);
        // ShownFor applies the row's kind bits to the selected kind and the data flag.
        const bool shown = ShownFor(row.flags, k, data);
        // A submenu is hidden through its menu action, which hides all its entries with it.
        if (row.kind == RowKind::Menu)
            qobject_cast<QMenu*>(m_places.value(name))->menuAction()->setVisible(shown);
        else if (row.kind == RowKind::Command)
            Command(name)->setVisible(shown);
    }
    // Ticks only the width equal to the function's lineWidth; for example width 3 ticks "dd3" and
    // clears the nine others. A width outside 1 to 10 leaves all ten unticked.
    if (k == QLatin1Char('h') && m_doc.functions.Valid(i))
        for (int w = 1; w <= 10; ++w)
            Command(QStringLiteral("dd%1").arg(w))->setChecked(m_doc.functions[i].lineWidth == w);
    // The tick mirrors the point's projectionLines flag.
    if (k == QLatin1Char('d') && m_doc.points.Valid(i))
        Command("Dungduongdong")->setChecked(m_doc.points[i].projectionLines);
    // The five anchor items are numbered 0 to 4, and only the one equal to the label's anchor is
    // ticked.
    if (k == QLatin1Char('n') && m_doc.labels.Valid(i))
        for (int a = 0; a < 5; ++a)
            Command(QStringLiteral("Vitri%1").arg(a))->setChecked(m_doc.labels[i].anchor == a);
    // Regions with solid == 1 are solids of revolution: the area item is renamed to volume, and
    // the convert item offers a plane region instead.
    if (k == QLatin1Char('g') && m_doc.regions.Valid(i)) {
        const bool solid = m_doc.regions[i].solid == 1;
        Command("DTvaTT")->setText(solid ? QStringLiteral("Thể tích khối tròn xoay...")
                                         : QStringLiteral("Diện tích miền phẳng..."));
        // The tick reads coverBoundary == 0, so a stored 0 shows as checked.
        Command("Phugioihan")->setChecked(m_doc.regions[i].coverBoundary == 0);
        Command("Doikieugh")->setText(solid ? QStringLiteral("Chuyển sang miền phẳng")
                                            : QStringLiteral("Chuyển sang khối tròn xoay"));
    }
    // exec blocks until the menu closes; a chosen item then runs its handler through the
    // connection made in BuildRow.
    m_objectMenu->exec(globalPos);
}

// The caption follows the group node's check state: a checked group offers to hide the whole
// group, any other state to show it. The item must not be null.
void F_Dothi::ShowGroupMenu(QTreeWidgetItem* item, const QPoint& globalPos)
{
    Command("nAnhien")->setText(item->checkState(0) == Qt::Checked ? QStringLiteral("Ẩn toàn bộ nhóm")
                                                                   : QStringLiteral("Hiện toàn bộ nhóm"));
    m_groupMenu->exec(globalPos);
}

} // namespace kurvex
