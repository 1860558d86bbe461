// The main window offscreen: start-up, the command map, documents, the mouse
// on the graph, undo and redo, the quick calculator and object information.

#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/QtApp.h"

#include "document/file/BackupCopy.h"
#include "document/file/DocumentFile.h"
#include "document/file/LabelText.h"
#include "document/text/VniText.h"
#include "engine/formula/Translate.h"
#include "render/base/GridAndAxes.h"
#include "ui/dialogs/FBackground.h"
#include "ui/dialogs/FChuyenkg.h"
#include "ui/dialogs/FDiden.h"
#include "ui/dialogs/FDoitd.h"
#include "ui/dialogs/FThongtindt.h"
#include "ui/dialogs/FTrichxuat.h"
#include "ui/dialogs/FTuychonhttd.h"
#include "ui/editors/ColourButton.h"
#include "ui/editors/FBangts.h"
#include "ui/editors/FThemdiem.h"
#include "ui/editors/FThemhs.h"
#include "ui/editors/FThemnhan.h"
#include "ui/editors/FormulaField.h"
#include "ui/window/Calbox.h"
#include "ui/window/FBanphim.h"
#include "ui/window/FWelcome.h"
#include "ui/window/F_Dothi.h"
#include "ui/window/RecentDocuments.h"

#include <QToolBar>
#include <QEnterEvent>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QDir>
#include <QImageReader>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QMouseEvent>
#include <QTableWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QLineEdit>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <cmath>
#include <memory>

using namespace kurvex;

namespace {

using MainWindowTest = test::MainWindowFixture;
using test::Sample;
using test::SamplesFolder;

// Flattens the object tree into one list of captions: each group's caption, then its children's
// captions indented by two spaces, so a whole tree compares with a single QStringList. Only two
// levels are read; anything below a child is left out.
QStringList TreeTexts(QTreeWidget* tree)
{
    QStringList out;
    // Groups are walked in tree order and each group's children follow it directly, e.g. "Ham so
    // (2)", "  y=x^2-2*x-1", "  y=2*x-5" for the two-function sample.
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        out << tree->topLevelItem(g)->text(0);
        for (int c = 0; c < tree->topLevelItem(g)->childCount(); ++c)
            out << QStringLiteral("  ") + tree->topLevelItem(g)->child(c)->text(0);
    }
    return out;
}

} // namespace

TEST_F(MainWindowTest, StartsWithANewDocumentOrTheOneNamed)
{
    // A window started with an empty path works on a fresh, unnamed document.
    auto fresh = MakeWindow();
    // StartUp returns the backups it found for recovery, the list the next test passes to
    // ShowStartPage; a fresh data folder holds none.
    EXPECT_TRUE(fresh->StartUp(QString()).isEmpty());
    EXPECT_EQ(fresh->Doc().fileName, UnnamedDocument);
    EXPECT_EQ(fresh->StatusText(1), QStringLiteral("Ready"));
    EXPECT_EQ(fresh->StatusText(2), QStringLiteral("Đã lưu"));
    EXPECT_EQ(fresh->SpaceList()->count(), 1);
    // An empty document shows its four groups, each with its object count in brackets and no
    // children under it.
    EXPECT_EQ(TreeTexts(fresh->ObjectTree()),
              (QStringList{"Ham so (0)", "Tap hop diem (0)", "Mien gioi han (0)", "Nhan, van ban (0)"}));
    // Right after start-up the library tree has one root with four entries.
    EXPECT_EQ(fresh->LibraryTree()->topLevelItemCount(), 1);
    EXPECT_EQ(fresh->LibraryTree()->topLevelItem(0)->childCount(), 4);
    // Nothing has been done yet, so undo has no step to take back.
    EXPECT_FALSE(fresh->Command("undo")->isEnabled());
    // The library command's check mark follows the openLibrary setting rather than a fixed value.
    EXPECT_EQ(fresh->Command("Mothuvien")->isChecked(), fresh->Config().openLibrary);
    // The document is counted as saved before the window goes, so tearing it down finds no unsaved
    // changes.
    MarkSaved(fresh->Doc());
    // The first window is gone before the second is made on the same data folder.
    fresh.reset();

    auto named = MakeWindow();
    const QString path = Sample("Parabol va tiep tuyen");
    // Opening by path also returns an empty backup list.
    EXPECT_TRUE(named->StartUp(path).isEmpty());
    EXPECT_EQ(named->Doc().fileName, path);
    // The sample holds two functions, and the tree lists them in document order under the first
    // group.
    EXPECT_EQ(named->Doc().functionCount(), 2);
    EXPECT_TRUE(named->windowTitle().contains(QStringLiteral("Parabol va tiep tuyen")));
    EXPECT_EQ(TreeTexts(named->ObjectTree()).mid(0, 3),
              (QStringList{"Ham so (2)", "  y=x^2-2*x-1", "  y=2*x-5"}));
    // Opening a named document puts its path at the head of the recent list.
    ASSERT_FALSE(named->Recent().Paths().isEmpty());
    EXPECT_EQ(named->Recent().Paths().first(), path);
    // The recent entries TTc0, TTc1, ... are shown only up to the number of stored paths: one path
    // shows TTc0 and hides TTc1.
    EXPECT_TRUE(named->Command("TTc0")->isVisible());
    EXPECT_FALSE(named->Command("TTc1")->isVisible());
}

TEST_F(MainWindowTest, OffersTheBackupOfAnEarlierRunAndRecoversIt)
{
    {
        // An earlier run that ended without removing its backup.
        Document doc;
        ResetDocument(doc);
        FunctionRecord f;
        f.formula = QStringLiteral("x^3");
        ASSERT_TRUE(AddFunction(doc, f, true));
        BackupCopy earlier(m_data.path(), 0);
        // A tick one step past BackupInterval returns Written, so a backup file stands in the data
        // folder when this block ends.
        ASSERT_EQ(earlier.Tick(doc, BackupInterval + 1, true), BackupTick::Written);
    }
    auto w = MakeWindow();
    // StartUp finds that leftover copy and hands it back instead of acting on it; exactly one is
    // expected.
    const QStringList backups = w->StartUp(QString());
    ASSERT_EQ(backups.size(), 1);

    int seen = 0;
    // OnNextModal runs the handler on the next modal widget and counts the runs in seen, so a
    // start page that never appears fails the count below.
    test::OnNextModal(
        [](QWidget* page) {
            auto* welcome = qobject_cast<FWelcome*>(page);
            ASSERT_NE(welcome, nullptr);
            EXPECT_TRUE(welcome->RecoveryPanel()->isVisible());
            // The button at index 5 is the one this test expects to take the backup; the checks
            // after ShowStartPage show its effect.
            welcome->Button(5)->click();
        },
        &seen);
    w->ShowStartPage(backups);
    EXPECT_EQ(seen, 1);
    // Document objects are numbered from 1, so the recovered function is functions[1].
    ASSERT_EQ(w->Doc().functionCount(), 1);
    EXPECT_EQ(w->Doc().functions[1].formula, QStringLiteral("x^3"));
    EXPECT_FALSE(w->Doc().saved());  // the recovered work still has to be saved
    // Recovery uses the backup up: nothing recoverable remains in the data folder.
    EXPECT_TRUE(BackupCopy::FindRecoverable(m_data.path()).isEmpty());
    MarkSaved(w->Doc());
}

// The command map: every item with its caption and shortcut, and which
// commands are usable right after start-up.
TEST_F(MainWindowTest, CommandMapIsComplete)
{
    auto w = MakeWindow();
    w->StartUp(QString());
    // One expected command: its name, its caption with its & mnemonic, its shortcut text ("" for
    // none), and whether it is usable at all (false for the commands listed as waiting for their
    // window).
    struct Row { const char* name; const char* caption; const char* shortcut; bool enabled; };
    // Captions are compared exactly, spaces included: the row for Xoakhonggian carries its key
    // name inside the caption while its shortcut stays empty, and "&&" in a caption is Qt's way of
    // showing one literal ampersand.
    const Row rows[] = {
        {"Taomoi", "&Tạo mới...", "Ctrl+N", true},
        {"Mo", "&Mở...", "Ctrl+O", true},
        {"Luu", "&Lưu", "Ctrl+S", true},
        {"Luukhac", "Lưu &khác...", "", true},
        {"Trichxuat", "Trích &xuất ảnh đồ thị...", "Ctrl+E", true},
        {"Thongtindothi", "Thuộ&c tính đồ thị", "F3", true},
        {"Thietlap", "Thiết lậ&p tùy chọn...", "F4", true},
        {"Indothi", "&In đồ thị...", "Ctrl+P", true},
        {"Thoat", "Th&oát", "", true},
        {"Themkg", "&Thêm không gian", "Ctrl+Ins", true},
        {"Xoakhonggian", "&Xóa                            Del", "", true},
        {"Nhandoikg", "Nhân đôi", "Shift+Ins", true},
        {"Doitenkg", "Đổi tên", "", true},
        {"Hienhttd", "Hiện mặt phẳng tọa độ", "", true},
        {"Loaitructoado0", "Tọa độ Đề các", "", true},
        {"Loaitructoado1", "Tọa độ cực", "", true},
        {"Loaitructoado2", "Tọa độ Đề các cố định góc", "", true},
        {"Hienluoitd", "Hiện lưới tọa độ", "", true},
        {"Cobanchitiet0", "Cơ bản", "", true},
        {"Cobanchitiet1", "Chi tiết", "", true},
        {"Hien_so", "Hiện số trên t&rục", "", true},
        {"Donvix0", "Đơn vị số học trục hoành: 1, 2, 3...", "", true},
        {"Donvix1", "Đơn vị pi trục hoành: 1pi, 2pi, 3pi...", "", true},
        {"Donvix2", "Đơn vị e trục hoành: 1e, 2e, 3e...", "", true},
        {"Donviy0", "Đơn vị số học trục tung: 1, 2, 3...", "", true},
        {"Donviy1", "Đơn vị pi trục tung: 1pi, 2pi, 3pi...", "", true},
        {"Donviy2", "Đơn vị e trục tung: 1e, 2e, 3e...", "", true},
        {"Gam0", "Nền trắng, chi tiết màu tối", "", true},
        {"Gam1", "Nền xám, chi tiết màu tối", "", true},
        {"Gam2", "Nền đen, chi tiết màu sáng", "", true},
        {"Gam3", "Nền vàng nhạt, chi tiết màu tối", "", true},
        {"Httdkg", "Hệ thốn&g tọa độ...", "", true},
        {"Nenkg", "&Nền đồ thị...", "", true},
        {"Daymanhinh", "Đầ&y &màn hình", "F11", true},
        {"Themhs", "Thêm hàm &số...", "Ctrl+T", true},
        {"Taphopdiem", "Thêm điểm...", "Ctrl+D", true},
        {"Mienphang", "Dựng miền phẳng", "", true},
        {"Khoitronxoay", "Sinh khối tròn &xoay", "", true},
        {"Themnhan", "Chèn nhãn, chú thích", "Ctrl+L", true},
        {"Tieptuyen", "Dựng tiếp t&uyến...", "", false},
        {"Phaptuyen", "Dựng &pháp tuyến...", "", false},
        {"Tinhtien", "Tị&nh tiến", "", true},
        {"DXtruc", "Đối xứng t&rục", "", true},
        {"DXtam", "Đối xứng tâ&m", "", true},
        {"Vitu", "&Vị tự", "", true},
        {"Codan", "C&o dãn hàm số", "", true},
        {"Biendoitrituyetdoi", "&Biến đổi trị tuyệt đối", "", true},
        {"Doitructoado", "Tịnh tiến hệ tọa độ", "Ctrl+M", true},
        {"Bangthamso", "Bảng định nghĩa &tham số...", "", true},
        {"KStongthe", "&Khảo sát chung...", "Ctrl+K", false},
        {"Gioihan", "&Lượng giá, giới hạn", "", true},
        {"Daoham", "Đạo &hàm", "", true},
        {"Tapxacdinh", "Tập xác định, miền giá trị", "", true},
        {"Cuctri", "&Cực trị, điểm uốn", "", true},
        {"Maxmin", "Giá t&rị lớn nhất, nhỏ nhất", "", true},
        {"Tiemcan", "Các đường tiệ&m cận", "", true},
        {"Bangbienthien", "Bảng &biến thiên", "", false},
        {"Loilom", "Tính lồ&i lõm, đồng biến nghịch biến", "", true},
        {"Timnghiem", "Tìm &nghiệm (không điểm)", "", true},
        {"Tuonggiao", "Khảo sát tương gia&o", "", true},
        {"Diemcodinh", "Tìm điểm cố định", "", true},
        {"Tichphan", "&Tính tích phân xác định", "", true},
        {"Banggiatri", "Lập bảng &giá trị...", "", true},
        {"Tapdiemhinhhoc", "Khảo sát tập điểm hình học...", "", true},
        {"Vehamso", "&Vẽ hàm số", "", true},
        {"Diemchuyendong", "Điể&m chuyển động", "", true},
        {"Tieptuyenchuyendong", "&Tiếp tuyến chuyển động", "", true},
        {"Phaptuyenchuyendong", "&Pháp tuyến chuyển động", "", true},
        {"Hamsochuyendong", "&Hàm số chuyển động", "", true},
        {"Codanhs", "&Co dãn hàm số", "", true},
        {"Biendoihamso", "&Biến đổi hàm số", "", true},
        {"HDSD", "&Hướng dẫn sử dụng", "F1", true},
        {"Trangkhoidau", "Trang hướng dẫn &khởi đầu", "", true},
        {"Mothuvien", "&Thư viện tư liệu", "F2", true},
        {"Trangchu", "Trang &chủ", "", true},
        {"Gopy", "Góp ý, &phản hồi...", "", true},
        {"Capnhat", "Cập &nhật phiên bản mới...", "", true},
        {"Gioithieu", "&Giới thiệu về Kurvex", "", true},
        {"Sua", "&Sửa đổi...", "", true},
        {"Xoa", "&Xóa", "Del", true},
        {"Nhanhs", "Đánh nhãn cho hàm số...", "", true},
        {"Saochepct", "Sao chép công thức hàm số", "", true},
        {"Doihamdecac", "Chuyển đổi sang hàm đề các y=f(x)", "", true},
        {"dd1", "1", "", true},
        {"dd10", "10", "", true},
        {"Didendiemnay", "Đưa tâm đến điểm này", "", true},
        {"Dungduongdong", "Hiện đường dón&g", "", true},
        {"Dunggapkhuc", "Dựng đường gấp khúc", "", true},
        {"Dungnoisuy", "Dựng hàm nội suy", "", true},
        {"Dungduongtron", "Dựng đường tròn qua tâm", "", true},
        {"PTapdiemhinhhoc", "Khảo sát tập điểm hình học", "", true},
        {"Vitri0", "Theo tọa độ", "", true},
        {"Vitri4", "Dưới phải", "", true},
        {"goc0", "0° (Không xoay)", "", true},
        {"goc4", "-90°", "", true},
        {"Phugioihan", "Phủ đường && bề mặt giới hạn", "", true},
        {"Daotruc", "Đảo trục quay tròn xoay", "", true},
        {"Daomau", "Đảo pha màu trong ngoài", "", true},
        {"Dualentrencung", "Đưa lên trên cùng", "", true},
        {"Duaxuongduoicung", "Đưa xuống dưới cùng", "", true},
        {"Chuyendenkg", "Chu&yển đến...", "Ctrl+H", true},
        {"Saochepdenkg", "Sao chép đến...", "Ctrl+C", true},
        {"mThemdiem", "Đặt điể&m", "", true},
        {"mThemnhan", "Đặt nhãn, &chú thích", "", true},
        {"mKhonggianchuan", "&Không gian chuẩn", "F6", true},
        {"mChupanh", "&Sao chép hình ảnh", "", true},
        {"mDiden", "Đ&i đến...", "Ctrl+G", true},
        {"mHttd", "&Hệ thống tọa độ...", "", true},
        {"mNendothi", "&Nền đồ thị...", "", true},
        {"mDaymanhinh", "&Xem đầy màn hình", "", true},
        {"nAnhien", "Ẩn hiện toàn nhóm", "", true},
        {"nXoanhom", "Xóa nhóm", "", true},
        {"nXoahet", "Xóa hết các nhóm", "Shift+Del", true},
        {"tvMo", "Mở", "", true},
        {"tvMokhac", "Mở trên cửa sổ mới...", "", true},
        {"Vekhonggian", "Vẽ lại không gian", "F5", true},
        {"Kgtruoc", "Không gian trước đó", "F7", true},
        {"Kgketiep", "Không gian kế tiếp", "F8", true},
        {"decac", "Hàm Đề-các", "", true},
        {"huuti", "Hữu tỉ", "", true},
    };
    // The study commands that follow the selected function are disabled
    // while no function is selected, as after start-up.
    auto followsSelection = [](const char* name) {
        // Looks the name up among the map's command rows and asks whether its enabling rule
        // follows the selection; a name missing from the map counts as not following it.
        for (const CommandRow& r : F_Dothi::CommandMap())
            if (r.kind == RowKind::Command && std::strcmp(r.name, name) == 0)
                return FollowsSelection(r.enabled);
        return false;
    };
    // Each expected row is checked against the action the window built for it.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QAction* a = w->Command(QString::fromLatin1(row.name));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromUtf8(row.caption));
        // A QKeySequence made from an empty string is the empty sequence, so a row with "" matches
        // an action that has no shortcut.
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(row.shortcut)));
        // A usable command is enabled after start-up unless it waits for a selection. Tieptuyen
        // (false) is disabled and listed as unavailable; a command that follows the selection is
        // disabled but not listed.
        EXPECT_EQ(a->isEnabled(), row.enabled && !followsSelection(row.name));
        // UnavailableCommands holds exactly the rows marked false in the table.
        EXPECT_EQ(w->UnavailableCommands().contains(QString::fromLatin1(row.name)), !row.enabled);
    }
    // The integral window follows the selected function: built, disabled
    // while no Cartesian function is selected.
    EXPECT_EQ(w->Command("Tichphan")->text(), QString::fromUtf8("&Tính tích phân xác định"));
    // Disabled only because nothing is selected: unlike Tieptuyen it is absent from the
    // unavailable list.
    EXPECT_FALSE(w->Command("Tichphan")->isEnabled());
    EXPECT_FALSE(w->UnavailableCommands().contains(QStringLiteral("Tichphan")));

    // One toolbar entry: its key, its tooltip, and whether it is enabled and checked right after
    // start-up.
    struct Tool { const char* key; const char* tooltip; bool enabled; bool checked; };
    const Tool tools[] = {
        {"moi", "Tạo mới đồ thị hàm số", true, false},
        {"mo", "Mở tập tin đồ thị hàm số có sẵn từ máy tính", true, false},
        {"luu", "Lưu đồ thị hàm số lại thành tập tin trong máy tính", true, false},
        {"in", "In không gian đồ thị ra giấy", true, false},
        {"thongtin", "Xem, sửa đổi thông tin đồ thị và chế độ vẽ", true, false},
        {"trichxuat", "Trích xuất ảnh không gian đồ thị", true, false},
        {"chep", "Chụp và sao chép ảnh đồ thị vào clipboard", true, false},
        {"them", "Thêm hàm số vào đồ thị", true, false},
        {"diem", "Thêm điểm vào đồ thị", true, false},
        {"gioihan", "Dựng miền phẳng, tích phân trên đồ thị", true, false},
        {"tronxoay", "Sinh khối tròn xoay từ miền phẳng trên đồ thị", true, false},
        {"nhan", "Chèn thêm nhãn, văn bản chú thích lên đồ thị", true, false},
        {"undo", "Không thể thực hiện", false, false},
        {"redo", "Không thể thực hiện", false, false},
        {"chon", "Bật/tắt chế độ chọn đối tượng", true, true},
        {"dichuyen", "Bật/tắt chế độ di chuyển đồ thị - giữ chuột trái và kéo", true, true},
        {"phong", "Bật/tắt chế độ thu phóng đồ thị - cuộn con lăn", true, true},
        {"lon", "Phóng lớn đồ thị", true, false},
        {"nho", "Thu nhỏ đồ thị", true, false},
        {"chon1", "Khoanh vùng phóng lớn đồ thị", true, false},
        {"dandoc", "Dãn đơn vị trục Oy", true, false},
        {"codoc", "Co đơn vị trục Oy", true, false},
        {"danngang", "Dãn đơn vị trục Ox", true, false},
        {"congang", "Co đơn vị trục Ox", true, false},
    };
    // The toolbar keys are commands too: the three mode toggles chon, dichuyen and phong start
    // checked, and undo and redo start disabled with one fixed tooltip.
    for (const Tool& t : tools) {
        SCOPED_TRACE(t.key);
        QAction* a = w->Command(QString::fromLatin1(t.key));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->toolTip(), QString::fromUtf8(t.tooltip));
        EXPECT_EQ(a->isEnabled(), t.enabled);
        EXPECT_EQ(a->isChecked(), t.checked);
    }
    // The recent documents are hidden while the list is empty.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(w->Command(QStringLiteral("TTc%1").arg(i))->isVisible());
    // Every other command is either usable or listed as waiting for its window
    // (undo and redo follow their stacks, the integral the selected function).
    const QStringList stateful{"TTc0", "TTc1", "TTc2", "TTc3", "TTc4", "undo", "redo", "Tichphan"};
    // Outside the stateful names and the selection followers, being enabled and being listed as
    // unavailable are exact opposites for each command the window names.
    for (const QString& name : w->CommandNames()) {
        if (!stateful.contains(name) && !followsSelection(name.toLatin1().constData())) {
            EXPECT_EQ(w->Command(name)->isEnabled(), !w->UnavailableCommands().contains(name))
                << name.toStdString();
        }
    }

    // The expected rows above are rows of the command map.
    QHash<QString, const CommandRow*> map;
    // Indexes the map's command rows by name, so the expected tables are checked against the map
    // itself and not only against the built actions.
    for (const CommandRow& row : F_Dothi::CommandMap())
        if (row.kind == RowKind::Command)
            map.insert(QString::fromLatin1(row.name), &row);
    // The presentations wait for a selected function of a kind they play.
    const QStringList presentations{"Vehamso", "Diemchuyendong", "Tieptuyenchuyendong", "Phaptuyenchuyendong",
                                    "Hamsochuyendong", "Codanhs", "Biendoihamso"};
    // Each expected row must be a map row with the same caption and shortcut; its Later rule
    // matches a false flag, and the Presentation rule belongs to the seven names above and to no
    // other row.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CommandRow* entry = map.value(QString::fromLatin1(row.name));
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->caption, row.caption);
        EXPECT_STREQ(entry->shortcut, row.shortcut);
        EXPECT_EQ(entry->enabled == EnableRule::Later, !row.enabled);
        EXPECT_EQ(entry->enabled == EnableRule::Presentation, presentations.contains(QString::fromLatin1(row.name)));
    }
    // Each toolbar key is a map row placed on the TCongcu toolbar with the same tooltip.
    for (const Tool& t : tools) {
        SCOPED_TRACE(t.key);
        const CommandRow* entry = map.value(QString::fromLatin1(t.key));
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->tooltip, t.tooltip);
        EXPECT_STREQ(entry->place, "TCongcu");
    }
}

// The window is built from the command map and from nothing else: each row's
// action sits where the row says, with the row's caption, shortcut, tooltip,
// check box and enabling rule; each menu hangs where its row says.
TEST_F(MainWindowTest, TheWindowIsBuiltFromTheCommandMap)
{
    auto w = MakeWindow();
    w->StartUp(QString());
    // Resolves a place name to the widget that holds it, or null when the name is no widget; a
    // menu's place is then a toolbar command whose drop-down it is.
    auto widgetAt = [&w](const char* place) { return w->CommandPlace(QString::fromLatin1(place)); };
    QStringList commands;
    int keys = 0;
    // Each map row is a menu, a separator, a key or a command, and each kind is checked in its own
    // branch below.
    for (const CommandRow& row : F_Dothi::CommandMap()) {
        const QString name = QString::fromLatin1(row.name);
        // Key rows are traced by their shortcut, the others by their name.
        SCOPED_TRACE(row.kind == RowKind::Key ? row.shortcut : row.name);
        if (row.kind == RowKind::Menu) {
            auto* menu = qobject_cast<QMenu*>(w->CommandPlace(name));
            ASSERT_NE(menu, nullptr);
            // A menu's place says where it hangs: on the menu bar, on the window as a context
            // menu, in a widget that holds its menu action, or else as a toolbar command's
            // drop-down.
            if (std::strcmp(row.place, MenuBar) == 0) {
                EXPECT_TRUE(w->menuBar()->actions().contains(menu->menuAction()));
            } else if (std::strcmp(row.place, ContextMenu) == 0) {
                EXPECT_EQ(menu->parent(), w.get());
            } else if (QWidget* parent = widgetAt(row.place)) {
                EXPECT_TRUE(parent->actions().contains(menu->menuAction()));
            } else {
                // A toolbar button's drop-down.
                EXPECT_EQ(w->Command(QString::fromLatin1(row.place))->menu(), menu);
                // A drop-down's title is not compared, so its branch ends the loop step here.
                continue;
            }
            EXPECT_EQ(menu->title(), QString::fromUtf8(row.caption));
            continue;
        }
        // A separator only needs its place to exist.
        if (row.kind == RowKind::Separator) {
            EXPECT_NE(widgetAt(row.place), nullptr);
            continue;
        }
        if (row.kind == RowKind::Key) {
            // A key is an action of the window or of the widget it acts in.
            ++keys;
            // The place constant picks the widget the key acts in; any other place means the
            // window itself.
            QWidget* focus = std::strcmp(row.place, TreeFocus) == 0 ? static_cast<QWidget*>(w->ObjectTree())
                           : std::strcmp(row.place, SpaceListFocus) == 0 ? static_cast<QWidget*>(w->SpaceList())
                           : std::strcmp(row.place, PictureFocus) == 0 ? static_cast<QWidget*>(w->Graph())
                                                                     : static_cast<QWidget*>(w.get());
            const QKeySequence key(QString::fromLatin1(row.shortcut));
            const QList<QAction*> actions = focus->actions();
            // The key must be an action of that widget carrying exactly the row's shortcut.
            const auto found = std::find_if(actions.begin(), actions.end(),
                                            [&key](QAction* a) { return a->shortcut() == key; });
            ASSERT_NE(found, actions.end());
            // Held arrows repeat; a held Del deletes one space, Enter opens one editor.
            EXPECT_EQ((*found)->autoRepeat(), (row.flags & Repeats) != 0);
            // Every key row has a handler.
            EXPECT_NE(row.handler, nullptr);
            continue;
        }
        // Command names are collected in map order and must equal CommandNames after the loop.
        commands << name;
        QAction* a = w->Command(name);
        ASSERT_NE(a, nullptr);
        // Several keys of one command stand separated by "; ".
        const QList<QKeySequence> keys =
            *row.shortcut ? QKeySequence::listFromString(QString::fromLatin1(row.shortcut))
                          : QList<QKeySequence>{};
        // A row with no shortcut text gives an empty list, so its action must carry no shortcut at
        // all; "a; b" gives two.
        EXPECT_EQ(a->shortcuts(), keys);
        // Recent-entry rows are skipped here: their text comes from the recent list and not from
        // the map.
        if (row.enabled != EnableRule::RecentEntry) {
            EXPECT_EQ(a->text(), QString::fromUtf8(row.caption));
            // A row without a tooltip uses its caption with every '&' removed and whitespace
            // folded, so "&Xóa                            Del" gives "Xóa Del".
            QString tip = QString::fromUtf8(*row.tooltip ? row.tooltip : row.caption);
            if (!*row.tooltip)
                tip = tip.remove(QLatin1Char('&')).simplified();
            EXPECT_EQ(a->toolTip(), tip);
        }
        EXPECT_EQ(a->isCheckable(), (row.flags & Checkable) != 0);
        // Right after start-up: a fresh document with nothing to take back,
        // no recent documents, the standard view.
        const bool waits = row.enabled == EnableRule::Later || row.enabled == EnableRule::UndoSteps ||
                           row.enabled == EnableRule::RedoSteps || row.enabled == EnableRule::RecentEntry ||
                           FollowsSelection(row.enabled);
        // A command that waits (for its window, for undo or redo steps, for a recent path or for a
        // selection) is disabled after start-up; every other command is enabled.
        EXPECT_EQ(a->isEnabled(), !waits);
        // Only Later rows are listed as unavailable, and exactly those rows have no handler.
        EXPECT_EQ(w->UnavailableCommands().contains(name), row.enabled == EnableRule::Later);
        EXPECT_EQ(row.handler == nullptr, row.enabled == EnableRule::Later);
        // A row with a place has its action added to that widget; an empty place adds it to no
        // widget beyond the window.
        if (*row.place) {
            EXPECT_TRUE(widgetAt(row.place)->actions().contains(a)) << row.place;
        }
        // A tree key acts in the tree only; every other shortcut in the whole window.
        EXPECT_EQ(w->ObjectTree()->actions().contains(a), (row.flags & TreeKey) != 0);
        // Tree keys stay out of the window's actions, so their shortcuts fire only in the tree.
        EXPECT_EQ(w->actions().contains(a), (row.flags & TreeKey) == 0);
    }
    // The window's command list holds the map's command rows, in map order, and nothing else.
    EXPECT_EQ(w->CommandNames(), commands);
    EXPECT_EQ(keys, 9);  // Del also on the picture, for what a click there selected

    // The lock leaves only the rows kept usable, and the unlock gives back the rest.
    w->LockMainWindow();
    // While locked, a command stays enabled exactly when its row carries KeepWhenLocked.
    for (const CommandRow& row : F_Dothi::CommandMap()) {
        if (row.kind == RowKind::Command) {
            EXPECT_EQ(w->Command(QString::fromLatin1(row.name))->isEnabled(),
                      (row.flags & KeepWhenLocked) != 0)
                << row.name;
        }
    }
    w->UnlockMainWindow();
    // Unlocking brings back the start-up states: Taomoi usable again, Tieptuyen still disabled as
    // a Later command.
    EXPECT_TRUE(w->Command("Taomoi")->isEnabled());
    EXPECT_FALSE(w->Command("Tieptuyen")->isEnabled());
}

// The object menu shows the rows of the selected object's kind, as the map's
// flags say.
TEST_F(MainWindowTest, ObjectMenuShowsTheRowsOfTheSelectedKind)
{
    auto w = MakeWindow();
    w->StartUp(QString());
    FunctionRecord f;
    f.kind = KindData;
    // A data function holds x and y values, each followed by '_': here the points (0, 1) and (1,
    // 2).
    f.formula = QStringLiteral("0_1_1_2_");
    ASSERT_TRUE(AddFunction(w->Doc(), f, true));
    PointRecord p;
    p.name = QStringLiteral("A");
    ASSERT_TRUE(AddPoint(w->Doc(), p, true));
    // The objects were added to the document directly, so the tree is rebuilt to show them.
    w->RebuildTree();
    auto* menu = qobject_cast<QMenu*>(w->CommandPlace(QStringLiteral("popup1")));
    ASSERT_NE(menu, nullptr);
    // A key is the object's index followed by its kind letter: "1h" is the first function, "1d"
    // the first point.
    for (const char* key : {"1h", "1d"}) {
        SCOPED_TRACE(key);
        QTreeWidget* tree = w->ObjectTree();
        // The tree node whose UserRole+1 data equals the key is made current, which selects that
        // object.
        for (int g = 0; g < tree->topLevelItemCount(); ++g)
            for (int c = 0; c < tree->topLevelItem(g)->childCount(); ++c)
                if (tree->topLevelItem(g)->child(c)->data(0, Qt::UserRole + 1).toString() == QLatin1String(key))
                    tree->setCurrentItem(tree->topLevelItem(g)->child(c));
        ASSERT_EQ(w->SelectedKey(), QLatin1String(key));
        // The menu closes itself as soon as it is shown.
        QTimer::singleShot(0, menu, [menu] { menu->close(); });
        // Emits the tree's context-menu signal at the centre of the current node, as a right-click
        // there would.
        QMetaObject::invokeMethod(w.get(), [&w] {
            w->ObjectTree()->customContextMenuRequested(
                w->ObjectTree()->visualItemRect(w->ObjectTree()->currentItem()).center());
        });
        // Runs pending events, among them the timer that closes the menu.
        QCoreApplication::processEvents();
        const bool function = key[1] == 'h';
        for (const CommandRow& row : F_Dothi::CommandMap()) {
            // Only popup1's rows are compared; separators have no action of their own to show or
            // hide.
            if (std::strcmp(row.place, "popup1") != 0 || row.kind == RowKind::Separator)
                continue;
            const QString name = QString::fromLatin1(row.name);
            // A submenu is shown or hidden through its menu action.
            const QAction* a = row.kind == RowKind::Menu
                                   ? qobject_cast<QMenu*>(w->CommandPlace(name))->menuAction()
                                   : w->Command(name);
            // ForDataFunctions counts as a function row here, since the selected function is a
            // data function.
            const bool forFunctions = row.flags & (ForFunctions | ForDataFunctions);
            const bool forPoints = row.flags & ForPoints;
            // A row with no kind flag is for every object; label and region rows must stay hidden
            // for both a function and a point.
            const bool forAll = !(row.flags & (ForFunctions | ForDataFunctions | ForPoints | ForLabels | ForRegions));
            // E.g. with "1d" selected a ForPoints row shows and a ForFunctions row hides.
            EXPECT_EQ(a->isVisible(), forAll || (function ? forFunctions : forPoints)) << row.name;
        }
    }
}

TEST_F(MainWindowTest, WheelStepsAccumulateAndRedrawOnce)
{
    auto w = MakeWindow();
    w->StartUp(QString());
    GraphView* g = w->Graph();
    const int redraws = g->RedrawCount();
    Wheel(g, 60);  // half a notch (a touchpad): nothing yet
    // A document starts at zoom level 8.
    EXPECT_EQ(w->Doc().current().zoomLevel, 8);
    Wheel(g, 60);
    // The two halves add up to one notch of 120: one level up to 9, where the factor is 1.5, and a
    // single redraw for both events.
    EXPECT_EQ(w->Doc().current().zoomLevel, 9);
    EXPECT_DOUBLE_EQ(g->View().zoomFactor, 1.5);
    EXPECT_EQ(g->RedrawCount(), redraws + 1);
    Wheel(g, -240);  // two notches at once
    // -240 is two notches in one event, so level 9 drops to 7.
    EXPECT_EQ(w->Doc().current().zoomLevel, 7);
    // With the wheel tool off a notch changes nothing.
    g->wheelTool = false;
    Wheel(g, 120);
    EXPECT_EQ(w->Doc().current().zoomLevel, 7);
}

TEST_F(MainWindowTest, DragPansTheViewLive)
{
    auto w = MakeWindow();
    w->StartUp(QString());
    GraphView* g = w->Graph();
    const QPoint press(300, 300);
    const QPointF worldAtPress = g->WorldAt(press);
    const int redraws = g->RedrawCount();
    Mouse(g, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    Mouse(g, QEvent::MouseMove, press + QPoint(40, 25), Qt::NoButton, Qt::LeftButton);
    // While the mouse is held the space is drawn afresh for the moved view
    // (the first move at once); the release finds it drawn.
    EXPECT_EQ(g->DragOffset(), QPoint());
    // The first move has redrawn once and left no offset.
    EXPECT_EQ(g->RedrawCount(), redraws + 1);
    Mouse(g, QEvent::MouseButtonRelease, press + QPoint(40, 25), Qt::LeftButton, Qt::NoButton);
    // The release finds the view already drawn and does not redraw.
    EXPECT_EQ(g->RedrawCount(), redraws + 1);
    EXPECT_EQ(g->DragOffset(), QPoint());
    // The paper followed the mouse: the pressed point is under the release.
    const QPointF after = g->WorldAt(press + QPoint(40, 25));
    EXPECT_NEAR(after.x(), worldAtPress.x(), 1e-9);
    EXPECT_NEAR(after.y(), worldAtPress.y(), 1e-9);

    // With Ctrl held the view moves horizontally only.
    const double yMin = g->View().yMin;
    Mouse(g, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    Mouse(g, QEvent::MouseMove, press + QPoint(30, 30), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(g->DragOffset().y(), 0);  // moved (or already drawn) along x only
    Mouse(g, QEvent::MouseButtonRelease, press + QPoint(30, 30), Qt::LeftButton, Qt::NoButton,
          Qt::ControlModifier);
    // A Ctrl drag of 30 pixels down leaves yMin exactly as it was.
    EXPECT_DOUBLE_EQ(g->View().yMin, yMin);
}

TEST_F(MainWindowTest, RectangleZoomOverATenthMultipliesTheFactorByTen)
{
    auto w = MakeWindow();
    w->StartUp(QString());
    GraphView* g = w->Graph();
    // chon1 arms the rectangle tool for one drag.
    w->Command("chon1")->trigger();
    ASSERT_TRUE(g->RectangleTool());
    const CurrentView before = g->View();
    const double width = before.xMax - before.xMin;
    // A rectangle a tenth of the visible width, from world (1, 1).
    const QPoint a = g->WidgetAt(1.0, 1.0).toPoint();
    // The rectangle spans a tenth of the visible width across and one unit down; with a width of
    // 20 it runs from x = 1 to x = 3.
    const QPoint b = g->WidgetAt(1.0 + width / 10, 0.0).toPoint();
    Mouse(g, QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
    Mouse(g, QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton);
    // While the rectangle is drawn, status panel 4 shows its area in the form RectangleText gives
    // below.
    EXPECT_TRUE(w->StatusText(4).startsWith(QStringLiteral("S = ")));
    Mouse(g, QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
    // The view starts at factor 1 (level 8), so fitting a tenth of the width into the whole view
    // brings the factor to about 10.
    EXPECT_NEAR(g->View().zoomFactor, 10.0, 0.3);
    const double cx = (g->View().xMin + g->View().xMax) / 2;
    // The new view is centred on the rectangle's middle, 1 + width/20: 2 for a width of 20.
    EXPECT_NEAR(cx, 1.0 + width / 20, 0.05);
    EXPECT_FALSE(g->RectangleTool());  // it acts once
    EXPECT_FALSE(w->Command("chon1")->isChecked());
    EXPECT_TRUE(w->StatusText(4).isEmpty());
    EXPECT_EQ(w->Doc().current().zoomLevel, 8);  // the level stays
}

TEST_F(MainWindowTest, ViewChangesSurviveSaveAndReopen)
{
    const QString path = QDir(m_data.path()).filePath(QStringLiteral("view.dths"));
    {
        auto w = MakeWindow();
        w->StartUp(Sample("Ham luong giac"));
        // One notch: level 8 to 9.
        Wheel(w->Graph(), 120);
        // danngang widens the x unit, which the reopened space shows as unitX 2000.
        w->Command("danngang")->trigger();
        // A 50-pixel drag to the right leaves a nonzero shiftX.
        Mouse(w->Graph(), QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton, Qt::LeftButton);
        Mouse(w->Graph(), QEvent::MouseMove, {350, 300}, Qt::NoButton, Qt::LeftButton);
        Mouse(w->Graph(), QEvent::MouseButtonRelease, {350, 300}, Qt::LeftButton, Qt::NoButton);
        // m_nextFile is the answer the save dialog gives, as clearing it below cancels the save.
        m_nextFile = path;
        ASSERT_TRUE(w->SaveCommand(true));
        EXPECT_TRUE(w->Doc().saved());
        EXPECT_EQ(w->Doc().fileName, path);
        EXPECT_EQ(w->Recent().Paths().first(), path);
    }
    auto again = MakeWindow();
    again->StartUp(path);
    const SpaceRecord& s = again->Doc().current();
    // These values are read back from the file by a second window, not kept from the first.
    EXPECT_EQ(s.zoomLevel, 9);
    EXPECT_EQ(s.unitX, 2000);
    EXPECT_NE(s.shiftX, 0.0);
    EXPECT_EQ(s.xUnitKind, 1);  // the sample's pi numbering came through
    EXPECT_EQ(again->Doc().functionCount(), 3);
}

TEST_F(MainWindowTest, ExitStaysOpenWhenTheSaveWasCancelled)
{
    auto w = MakeWindow();
    w->StartUp(QString());
    // Adding a space makes the document unsaved.
    w->Command("Themkg")->trigger();
    ASSERT_FALSE(w->Doc().saved());
    // Runs the window's timer step once before closing.
    w->Tick();
    // The question is asked for closing the window (exitForm true) and answered Yes.
    w->askSave = [](bool exitForm) {
        EXPECT_TRUE(exitForm);
        return QMessageBox::Yes;
    };
    m_nextFile.clear();  // the user cancels the save dialog
    // Yes followed by a cancelled save dialog keeps the window open and the document as it was.
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Doc().spaceCount(), 2);

    // Cancel keeps the window open too.
    w->askSave = [](bool) { return QMessageBox::Cancel; };
    EXPECT_FALSE(w->close());

    m_nextFile = QDir(m_data.path()).filePath(QStringLiteral("kept.dths"));
    w->askSave = [](bool) { return QMessageBox::Yes; };
    // Yes with a file to save to writes it and lets the window close.
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(QFile::exists(m_nextFile));
    // A normal close leaves no backup to recover.
    EXPECT_TRUE(BackupCopy::FindRecoverable(m_data.path()).isEmpty());
}

TEST_F(MainWindowTest, NewAsksOnlyForUnsavedChanges)
{
    auto w = MakeWindow();
    w->StartUp(Sample("Parabol va tiep tuyen"));
    int asked = 0;
    // Counts how often the save question comes.
    w->askSave = [&asked](bool) {
        ++asked;
        return QMessageBox::Cancel;
    };
    // A change makes the document unsaved.
    w->Command("Themkg")->trigger();
    w->Command("Taomoi")->trigger();
    // One question for one New; Cancel leaves both spaces.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(w->Doc().spaceCount(), 2);  // Cancel left everything as it was
    w->askSave = [&asked](bool) {
        ++asked;
        return QMessageBox::No;
    };
    // No discards the changes: the new document has one space and no name.
    w->Command("Taomoi")->trigger();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(w->Doc().spaceCount(), 1);
    EXPECT_EQ(w->Doc().fileName, UnnamedDocument);
    w->Command("Taomoi")->trigger();
    EXPECT_EQ(asked, 2);  // saved: nothing asked
}

TEST_F(MainWindowTest, UndoAndRedoFromTheToolbar)
{
    auto w = MakeWindow();
    w->StartUp(QString());
    w->Command("Themkg")->trigger();
    EXPECT_EQ(w->Doc().spaceCount(), 2);
    EXPECT_EQ(w->SpaceList()->count(), 2);
    // The undo button follows the stack on the timer, so one Tick is needed before it is enabled.
    w->Tick();
    ASSERT_TRUE(w->Command("undo")->isEnabled());
    // With a step to take back, the tooltip no longer reads the fixed text of a disabled button.
    EXPECT_NE(w->Command("undo")->toolTip(), QStringLiteral("Không thể thực hiện"));
    w->Command("undo")->trigger();
    EXPECT_EQ(w->Doc().spaceCount(), 1);
    EXPECT_EQ(w->SpaceList()->count(), 1);
    // After the trigger the buttons are already up to date without another Tick: undo has nothing
    // left, redo is ready.
    EXPECT_FALSE(w->Command("undo")->isEnabled());
    ASSERT_TRUE(w->Command("redo")->isEnabled());
    w->Command("redo")->trigger();
    EXPECT_EQ(w->Doc().spaceCount(), 2);
    MarkSaved(w->Doc());
}

TEST_F(MainWindowTest, TreeTicksSwitchLayersAndObjectsWithUndo)
{
    auto w = MakeWindow();
    w->StartUp(Sample("Parabol va tiep tuyen"));
    QTreeWidget* tree = w->ObjectTree();
    // The second group holds the points.
    QTreeWidgetItem* points = tree->topLevelItem(1);
    ASSERT_EQ(points->text(0), QStringLiteral("Tap hop diem (1)"));
    // Unticking a group hides that kind in the current space and records a step of kind 14, the
    // kind the space rename and the coordinate options below record as well.
    points->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(w->Doc().current().showKind[1]);
    // The undo stack is indexed from 1, so undoStack[undoCount()] is the newest step.
    EXPECT_EQ(w->Doc().undoStack[w->Doc().undoCount()].kind, 14);
    QTreeWidgetItem* tangent = tree->topLevelItem(0)->child(1);
    // Unticking one function hides that function only and records kind 2.
    tangent->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(w->Doc().functions[2].visible);
    EXPECT_EQ(w->Doc().undoStack[w->Doc().undoCount()].kind, 2);
    MarkSaved(w->Doc());
}

TEST_F(MainWindowTest, DeleteActsOncePerKeyPressOnTheTree)
{
    auto w = MakeWindow();
    w->StartUp(Sample("Parabol va tiep tuyen"));
    QAction* del = w->Command("Xoa");
    // Not auto-repeating and a widget shortcut on the tree: a held Del removes one object, and Del
    // pressed elsewhere does not reach it.
    EXPECT_FALSE(del->autoRepeat());
    EXPECT_EQ(del->shortcutContext(), Qt::WidgetShortcut);
    EXPECT_TRUE(w->ObjectTree()->actions().contains(del));
    // The first function is selected after a rebuild; one trigger removes one.
    del->trigger();
    // Removing function 1 renumbers the rest: the former function 2 is now functions[1].
    EXPECT_EQ(w->Doc().functionCount(), 1);
    EXPECT_EQ(w->Doc().functions[1].formula, QStringLiteral("2*x-5"));
    EXPECT_EQ(w->ObjectTree()->topLevelItem(0)->text(0), QStringLiteral("Ham so (1)"));
    MarkSaved(w->Doc());
}

TEST_F(MainWindowTest, ObjectInformation)
{
    auto w = MakeWindow();
    w->StartUp(QString());
    Document& doc = w->Doc();
    // Functions 1 to 5 are even, odd, a straight line, odd, and neither; they are looked up by
    // these numbers below.
    const char* formulas[] = {"x^2", "x^3", "2*x+1", "x^9", "x^2+x"};
    for (const char* f : formulas) {
        FunctionRecord r;
        r.formula = QString::fromLatin1(f);
        ASSERT_TRUE(AddFunction(doc, r, false));
    }
    PointRecord p;
    p.x = -1;
    p.y = -1;
    p.name = QStringLiteral("A1");
    ASSERT_TRUE(AddPoint(doc, p, false));

    // The expected phrases are built through DisplayText, so the checks follow whatever it renders
    // from the stored text.
    const QString even = DisplayText("Ha2m cha84n, d9o61i xu71ng qua tru5c O") + QLatin1Char('y');
    const QString odd = DisplayText("Ha2m le3, d9o61i xu71ng qua ta6m O");
    const QString line = DisplayText("La2 ha2m d9u7o72ng tha83ng");
    // The same answer at every call (the parity test never depends on chance).
    for (int round = 0; round < 5; ++round) {
        EXPECT_TRUE(w->ObjectInfoText(QLatin1Char('h'), 1).contains(even));
        EXPECT_TRUE(w->ObjectInfoText(QLatin1Char('h'), 2).contains(odd));
        EXPECT_TRUE(w->ObjectInfoText(QLatin1Char('h'), 4).contains(odd));
        // x^2+x is neither even nor odd nor a line, so none of the three phrases may appear.
        const QString neither = w->ObjectInfoText(QLatin1Char('h'), 5);
        EXPECT_FALSE(neither.contains(even) || neither.contains(odd) || neither.contains(line));
    }
    const QString straight = w->ObjectInfoText(QLatin1Char('h'), 3);
    EXPECT_TRUE(straight.contains(line));
    // For 2*x+1 the slope is 2 and atan(2) = 63.4349°, shown as 63.43; a=2 is the slope itself.
    EXPECT_TRUE(straight.contains(QStringLiteral("α=63.43°")));
    EXPECT_TRUE(straight.contains(QStringLiteral("a=2")));

    // A1 at (-1, -1) lies in quadrant III, and its angle from the origin is -135°.
    const QString point = w->ObjectInfoText(QLatin1Char('d'), 1);
    EXPECT_TRUE(point.contains(DisplayText("Go1c pha62n tu7 thu71 ") + QStringLiteral("III")));
    EXPECT_TRUE(point.contains(QStringLiteral("α=-135°")));
    // The user's name stays as typed: "A1", never the converted "Á".
    EXPECT_TRUE(point.contains(QStringLiteral("OA1=")));
}

TEST_F(MainWindowTest, RecentDocumentsKeepTenAndShowFive)
{
    const QString file = QDir(m_data.path()).filePath(QStringLiteral("save.dat"));
    RecentDocuments recent(file);
    recent.Load();  // missing: written anew, empty
    EXPECT_TRUE(recent.Paths().isEmpty());
    EXPECT_TRUE(QFile::exists(file));
    // Eleven paths are pushed; each goes to the head and the oldest falls off past ten.
    for (int i = 1; i <= 11; ++i)
        ASSERT_TRUE(recent.Push(QStringLiteral("/home/u/doc %1 \"q\".dths").arg(i)));
    RecentDocuments again(file);
    again.Load();
    // Reloading proves the list was written: doc 11 first, doc 2 last, doc 1 dropped.
    ASSERT_EQ(again.Paths().size(), 10);
    EXPECT_EQ(again.Paths().first(), QStringLiteral("/home/u/doc 11 \"q\".dths"));
    EXPECT_EQ(again.Paths().last(), QStringLiteral("/home/u/doc 2 \"q\".dths"));
    // A menu caption keeps the path's first characters, then "...", then the last separator and
    // the name without its extension.
    EXPECT_EQ(RecentDocuments::MenuCaption(QStringLiteral("/home/u/Bai 1.dths")),
              QStringLiteral("/ho.../Bai 1"));

    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The file's first line is the entry count, then one quoted path per line; this one promises 7
    // and holds one.
    damaged.write("7\r\n\"only one\"\r\n");
    damaged.close();
    again.Load();
    // A file promising more entries than it holds loads as an empty list.
    EXPECT_TRUE(again.Paths().isEmpty());
}

// A document opened again moves to the head of the recent list instead of
// standing there twice; a list that holds a path twice shows it once.
TEST_F(MainWindowTest, RecentDocumentsListEachDocumentOnce)
{
    const QString file = QDir(m_data.path()).filePath(QStringLiteral("save.dat"));
    {
        RecentDocuments recent(file);
        recent.Load();
        // Trace: a gives [a]; b gives [b, a]; x/../a names a again and replaces it at the head,
        // kept as typed: [x/../a, b]; b again moves to the head: [b, x/../a].
        for (const char* p : {"/home/u/a.dths", "/home/u/b.dths", "/home/u/x/../a.dths", "/home/u/b.dths"})
            ASSERT_TRUE(recent.Push(QString::fromLatin1(p)));
        EXPECT_EQ(recent.Paths(), QStringList({"/home/u/b.dths", "/home/u/x/../a.dths"}));
    }
    QFile older(file);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    // A stored list with duplicates: c, c, d, c.
    older.write("4\r\n\"/home/u/c.dths\"\r\n\"/home/u/c.dths\"\r\n\"/home/u/d.dths\"\r\n\"/home/u/c.dths\"\r\n");
    older.close();
    RecentDocuments read(file);
    read.Load();
    // Reading keeps the first of each path: c, then d.
    EXPECT_EQ(read.Paths(), QStringList({"/home/u/c.dths", "/home/u/d.dths"}));

    // Through the window's open command: two samples, the first one again.
    QFile::remove(file);
    // The window starts with no recent file, so only the three opens below fill its list.
    auto w = MakeWindow();
    w->StartUp(QString());
    for (const char* name : {"Parabol va tiep tuyen", "Ham luong giac", "Parabol va tiep tuyen"}) {
        m_nextFile = test::Sample(name);
        if (!QFile::exists(m_nextFile))
            GTEST_SKIP() << "sample missing: " << name;
        // Mo takes m_nextFile as the chosen file.
        w->Command("Mo")->trigger();
    }
    QStringList shown;
    // Only visible entries are counted; a null or hidden entry is skipped.
    for (int i = 0; i < RecentDocuments::MenuEntries; ++i) {
        QAction* entry = w->Command(QStringLiteral("TTc%1").arg(i));
        if (entry && entry->isVisible())
            shown << entry->text();
    }
    EXPECT_EQ(shown.size(), 2) << shown.join(QStringLiteral(" | ")).toStdString();
    // Two opens of the same sample make one entry, so no caption appears twice.
    EXPECT_EQ(shown.removeDuplicates(), 0);
}

// The mouse over a toolbar button leaves the status bar's panels in place
// (its status tip used to cover them with a message).
TEST_F(MainWindowTest, StatusPanelsStayWhileTheMouseIsOverTheToolbar)
{
    auto w = MakeWindow();
    w->StartUp(QString());
    QStatusBar* bar = w->statusBar();
    const QList<QLabel*> panels = bar->findChildren<QLabel*>();
    // The status bar holds five label panels.
    ASSERT_EQ(panels.size(), 5);
    auto* toolbar = w->findChild<QToolBar*>(QStringLiteral("TCongcu"));
    ASSERT_NE(toolbar, nullptr);
    QWidget* button = nullptr;  // a toolbar button with a status tip
    for (QAction* a : toolbar->actions())
        if (QWidget* b = toolbar->widgetForAction(a); b && !b->statusTip().isEmpty() && !button)
            button = b;
    ASSERT_NE(button, nullptr);
    // An enter event is what makes Qt show a widget's status tip.
    QEnterEvent enter(QPointF(3, 3), button->mapToGlobal(QPointF(3, 3)), button->mapToGlobal(QPointF(3, 3)));
    QApplication::sendEvent(button, &enter);
    QApplication::processEvents();
    EXPECT_TRUE(bar->currentMessage().isEmpty()) << bar->currentMessage().toStdString();
    for (QLabel* panel : panels)
        EXPECT_TRUE(panel->isVisible()) << panel->text().toStdString();
    // The save panel still shows its text.
    EXPECT_EQ(w->StatusText(2), QStringLiteral("Đã lưu"));
}

TEST(CalboxTest, ResultsOfTheQuickCalculator)
{
    test::App();
    EvaluatorContext evaluator;
    struct Case { const char* text; const char* result; };
    // x without a value counts as 0 (x+3 gives 3), results with no value read "= #", an incomplete
    // formula gives the syntax message and empty input gives empty output.
    const Case cases[] = {
        {"2^10", "= 1024"}, {"sqr(-1)", "= #"}, {"1/0", "= #"}, {"2+", "Sai cú pháp!"},
        {"x+3", "= 3"},     {"", ""},           {"pi", "= 3.14159265359"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Calbox::Result(QString::fromUtf8(c.text), evaluator), QString::fromUtf8(c.result))
            << c.text;

    Calbox box(evaluator);
    // Setting the text alone updates the result.
    box.Input()->setText(QStringLiteral("3*4"));
    EXPECT_TRUE(box.ResultShown());
    EXPECT_EQ(box.ResultText(), QStringLiteral("= 12"));
    box.Input()->clear();
    // Clearing the input hides the result line.
    EXPECT_FALSE(box.ResultShown());
}

TEST(GraphViewTextTest, CoordinateAndRectangleReadOuts)
{
    // R = √2 = 1.414 shows as 1.41, and -135° is -3π/4 = -2.356, shown as -2.36 rad.
    EXPECT_EQ(GraphView::CoordinateText(-1, -1),
              QStringLiteral("Tọa độ: ( -1 ; -1 ) , R = 1.41 , góc = -135° ; -2.36 rad"));
    // Straight down: R = 2 and -90° = -1.57 rad.
    EXPECT_EQ(GraphView::CoordinateText(0, -2),
              QStringLiteral("Tọa độ: ( 0 ; -2 ) , R = 2 , góc = -90° ; -1.57 rad"));
    // Along the negative x axis the angle is 180° (3.14 rad), not -180°.
    EXPECT_EQ(GraphView::CoordinateText(-3, 0),
              QStringLiteral("Tọa độ: ( -3 ; 0 ) , R = 3 , góc = 180° ; 3.14 rad"));
    // The area line puts the second argument first: 1.25 × 2.5 = 3.125.
    EXPECT_EQ(GraphView::RectangleText(2.5, 1.25), QStringLiteral("S = 1.25 × 2.5 = 3.125"));
}

TEST_F(MainWindowTest, APickIsDeliveredToTheGoToDialog)
{
    auto w = MakeWindow();
    w->StartUp(QString());
    // mDiden opens the go-to dialog as a child of the window, not as a modal.
    w->Command("mDiden")->trigger();
    auto* dialog = w->findChild<FDiden*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->CoordinateOption()->isChecked());  // no points in the space
    // Picking hides the dialog and leaves the window waiting for a click on the graph in pick mode
    // 3.
    dialog->PickPoint();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(w->PickMode(), 3);
    GraphView* g = w->Graph();
    ASSERT_TRUE(g->Picking());

    // A click with Ctrl held delivers whole numbers; the view does not pan.
    const QPoint at = g->WidgetAt(2.3, -4.4).toPoint();
    const double xMin = g->View().xMin;
    // With Ctrl the pick rounds to whole numbers, (2.3, -4.4) giving (2, -4); releasing 5 pixels
    // to the right shows that a pick does not pan.
    Mouse(g, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    Mouse(g, QEvent::MouseButtonRelease, at + QPoint(5, 0), Qt::LeftButton, Qt::NoButton,
          Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(g->View().xMin, xMin);
    EXPECT_FALSE(g->Picking());
    EXPECT_EQ(w->PickMode(), 0);
    EXPECT_TRUE(dialog->isVisible());
    // A positive number gets a leading space where a minus would stand: " 2" beside "-4".
    EXPECT_EQ(dialog->XBox()->text(), QStringLiteral(" 2"));
    EXPECT_EQ(dialog->YBox()->text(), QStringLiteral("-4"));

    // Confirming centres the view on the point.
    dialog->Confirm();
    EXPECT_NEAR((g->View().xMin + g->View().xMax) / 2, 2.0, 1e-9);
    EXPECT_NEAR((g->View().yMin + g->View().yMax) / 2, -4.0, 1e-9);
}

TEST_F(MainWindowTest, APickWithNoWaitingDialogShowsMessage21)
{
    auto w = MakeWindow();
    w->StartUp(QString());
    int seen = 0;
    test::OnNextModal(
        [](QWidget* box) {
            EXPECT_TRUE(qobject_cast<QMessageBox*>(box)->text().contains(QStringLiteral("21")));
        },
        &seen);
    // A pick for mode 13 with no dialog waiting for it ends in one message box whose text carries
    // 21.
    w->DeliverPick(13, 1, 1, false);
    EXPECT_EQ(seen, 1);
}

TEST_F(MainWindowTest, ExportRefusesBadSizesAndKeepsTheView)
{
    auto w = MakeWindow();
    w->StartUp(Sample("Parabol va tiep tuyen"));
    w->Command("Themkg")->trigger();  // a second space
    w->GoToSpace(1);
    // The first space is zoomed one notch, so the checks at the end can tell its view was kept.
    Wheel(w->Graph(), 120);
    const CurrentView before = w->Graph()->View();

    // The dialog's tell, chooseImageFile and chooseFolder hooks are set here, so Save reports and
    // chooses files without any modal.
    FTrichxuat dialog(*w);
    QStringList told;
    dialog.tell = [&told](const QString& text) { told << text; };
    const QString file = QDir(m_data.path()).filePath(QStringLiteral("out.png"));
    dialog.chooseImageFile = [&file](const QString&) { return file; };
    dialog.CustomOption()->setChecked(true);
    // Zero, a width too large and a non-number are each refused with exactly one message and no
    // file written.
    for (const char* bad : {"0", "100000", "abc"}) {
        dialog.WidthBox()->setText(QString::fromLatin1(bad));
        dialog.HeightBox()->setText(QStringLiteral("480"));
        told.clear();
        EXPECT_FALSE(dialog.Save()) << bad;
        EXPECT_EQ(told.size(), 1) << bad;
        EXPECT_FALSE(QFile::exists(file));
    }
    dialog.WidthBox()->setText(QStringLiteral("640"));
    ASSERT_TRUE(dialog.Save());
    // A valid size is written at exactly that size.
    EXPECT_EQ(QImageReader(file).size(), QSize(640, 480));

    // Every space into a folder; the current space and its view stay.
    const QString folder = QDir(m_data.path()).filePath(QStringLiteral("all"));
    QDir().mkpath(folder);
    dialog.chooseFolder = [&folder] { return folder; };
    dialog.AllSpacesOption()->setChecked(true);
    dialog.FormatList()->setCurrentIndex(0);  // bmp
    told.clear();
    ASSERT_TRUE(dialog.Save());
    // One file per space: two.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.last(), QStringLiteral("Đã trích xuất 2 không gian"));
    // Space 1 stays current and its zoomed view is unchanged after every space is exported.
    EXPECT_EQ(w->Doc().currentSpace, 1);
    EXPECT_DOUBLE_EQ(w->Graph()->View().zoomFactor, before.zoomFactor);
    EXPECT_DOUBLE_EQ(w->Graph()->View().xMin, before.xMin);
    MarkSaved(w->Doc());
}

TEST_F(MainWindowTest, BackgroundForOneOrEverySpaceWithOneUndo)
{
    auto w = MakeWindow();
    w->StartUp(QString());
    w->Command("Themkg")->trigger();
    Document& doc = w->Doc();
    // The new space is the current one.
    ASSERT_EQ(doc.currentSpace, 2);
    {
        auto* dialog = new FBackground(*w);
        dialog->Tabs()->setCurrentIndex(0);
        dialog->Colour1()->SetColour(0);  // black, axes turn white
        dialog->Apply();
    }
    // Applying changes the current space only; space 1 keeps its white paper.
    EXPECT_EQ(doc.spaces[2].backColour1, 0);
    EXPECT_EQ(doc.spaces[2].axisColour, 0xFFFFFF);
    EXPECT_EQ(doc.spaces[1].backColour1, 0xFFFFFF);
    {
        auto* dialog = new FBackground(*w);
        dialog->Tabs()->setCurrentIndex(1);
        dialog->GradientKind()->setCurrentIndex(1);
        dialog->Colour1()->SetColour(0x00FFFF);
        dialog->Colour2()->SetColour(0xFF0000);
        dialog->InvertAxes()->setChecked(false);
        dialog->ApplyToAll(false);
    }
    for (int s = 1; s <= 2; ++s) {
        // Both spaces take the gradient, kind 2.
        EXPECT_EQ(doc.spaces[s].backgroundKind, 2);
        EXPECT_EQ(doc.spaces[s].backColour2, 0xFF0000);
    }
    EXPECT_EQ(doc.spaces[2].axisColour, 0xFFFFFF);  // not inverted this time
    w->Tick();
    w->Command("undo")->trigger();  // one step takes back both spaces
    EXPECT_EQ(doc.spaces[1].backgroundKind, 0);
    EXPECT_EQ(doc.spaces[2].backgroundKind, 0);
    // The first Apply was its own step, so space 2 keeps the black it set.
    EXPECT_EQ(doc.spaces[2].backColour1, 0);
    MarkSaved(doc);
}

TEST_F(MainWindowTest, DocumentPropertiesWithOneUndoEntry)
{
    auto w = MakeWindow();
    w->StartUp(Sample("Parabol va tiep tuyen"));
    // DocumentName strips folder and extension; the unnamed document gets a fixed name.
    EXPECT_EQ(FThongtindt::DocumentName(w->Doc().fileName), QStringLiteral("Parabol va tiep tuyen"));
    EXPECT_EQ(FThongtindt::DocumentName(UnnamedDocument), QStringLiteral("Do thi moi"));
    auto* dialog = new FThongtindt(*w);
    EXPECT_TRUE(dialog->Details()->toPlainText().contains(QStringLiteral("Số lượng hàm số: 2")));
    dialog->ShowPointCoordinates()->setChecked(false);
    // Unticking point coordinates disables the two boxes that depend on it.
    EXPECT_FALSE(dialog->RestoreExact()->isEnabled());
    EXPECT_FALSE(dialog->Decimals()->isEnabled());
    dialog->Author()->setText(QStringLiteral("Cô Lan"));
    // Confirm writes the fields and records them as a single step of kind 19.
    dialog->Confirm();
    EXPECT_EQ(w->Doc().info.author, QStringLiteral("Cô Lan"));
    EXPECT_FALSE(w->Doc().info.showPointCoordinates);
    ASSERT_EQ(w->Doc().undoCount(), 1);
    EXPECT_EQ(w->Doc().undoStack[1].kind, 19);
    MarkSaved(w->Doc());
}

TEST_F(MainWindowTest, AxisTranslationMovesTheObjectsOfTheSpace)
{
    // The variable is replaced by (x+2) and the other shift is subtracted as text, so -1 yields
    // "--1".
    EXPECT_EQ(FDoitd::TranslateFormulaText(QStringLiteral("x^2"), QLatin1Char('x'), 2, -1),
              QStringLiteral("(x+2)^2--1"));
    // Every x is replaced, even inside a call: exp(x) becomes exp((x+1)).
    EXPECT_EQ(FDoitd::TranslateFormulaText(QStringLiteral("exp(x)+x"), QLatin1Char('x'), 1, 3),
              QStringLiteral("exp((x+1))+(x+1)-3"));
    // For the variable y the second shift goes into the variable and the first is subtracted:
    // "(y+-1)^2-2".
    EXPECT_EQ(FDoitd::TranslateFormulaText(QStringLiteral("y^2"), QLatin1Char('y'), 2, -1),
              QStringLiteral("(y+-1)^2-2"));

    auto w = MakeWindow();
    w->StartUp(QString());
    Document& doc = w->Doc();
    FunctionRecord parabola;
    parabola.formula = QStringLiteral("x^2");
    AddFunction(doc, parabola, false);
    FunctionRecord rose;
    // A polar function, which the translation does not carry over.
    rose.kind = KindPolar;
    rose.formula = QStringLiteral("sin(2t)");
    AddFunction(doc, rose, false);
    PointRecord p;
    p.x = 2;
    p.y = -1;
    p.name = QStringLiteral("A");
    AddPoint(doc, p, false);
    // The objects were added directly, so the tree is rebuilt first.
    w->RebuildTree();

    auto* dialog = new FDoitd(*w);
    dialog->PointOption()->setChecked(true);  // the point A(2; -1) becomes the origin
    // The preview shows both shifts, the sign of -1 kept after "+".
    EXPECT_EQ(dialog->Preview()->text(), QStringLiteral("x = x + 2 ; y = y + -1"));
    int asked = 0;
    // Answers the question about functions that cannot be translated: asked once, answered yes,
    // delete them.
    dialog->askDeleteUnsupported = [&asked] {
        ++asked;
        return true;
    };
    dialog->Confirm();
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(doc.functionCount(), 1);  // the polar function was deleted
    EXPECT_EQ(doc.functions[1].formula, QStringLiteral("(x+2)^2--1"));
    // A, the new origin, moves to (0, 0).
    EXPECT_EQ(doc.points[1].x, 0.0);
    EXPECT_EQ(doc.points[1].y, 0.0);
    w->Tick();
    w->Command("undo")->trigger();  // one step takes the whole translation back
    EXPECT_EQ(doc.functionCount(), 2);
    EXPECT_EQ(doc.points[1].x, 2.0);
    // The parabola is looked up by formula rather than by index.
    bool parabolaBack = false;
    for (const FunctionRecord& f : doc.functions)
        parabolaBack = parabolaBack || f.formula == QStringLiteral("x^2");
    EXPECT_TRUE(parabolaBack);
    MarkSaved(doc);
}

TEST_F(MainWindowTest, CoordinateOptionsDefaultsAndCancelChangeNothing)
{
    auto w = MakeWindow();
    w->StartUp(Sample("Ham luong giac"));
    Document& doc = w->Doc();
    // A copy of the space to compare with after the cancel.
    const SpaceRecord before = doc.current();
    {
        auto* dialog = new FTuychonhttd(*w);
        EXPECT_EQ(dialog->XUnits()->currentIndex(), 1);  // the sample numbers x in pi
        // Defaults resets the dialog's boxes only; reject then leaves the space unchanged.
        dialog->Defaults(false);
        EXPECT_EQ(dialog->XUnits()->currentIndex(), 0);
        dialog->reject();
    }
    // SpaceRecord's == compares the whole record.
    EXPECT_TRUE(doc.current() == before);
    {
        auto* dialog = new FTuychonhttd(*w);
        // Plane kind 1, with a limited frame whose first box holds the formula 2*pi.
        dialog->PlaneKind(1)->setChecked(true);
        dialog->LimitFrame()->setChecked(true);
        dialog->FrameBox(0)->setText(QStringLiteral("2*pi"));
        dialog->Confirm();
    }
    EXPECT_EQ(doc.current().planeKind, 1);
    EXPECT_TRUE(doc.current().limitFrame);
    // 2π = 6.2831853… is stored as 6.283185, six decimals.
    EXPECT_DOUBLE_EQ(doc.current().frameTop, 6.283185);
    // The x numbering that came with the sample survives.
    EXPECT_EQ(doc.current().xUnitKind, 1);
    // The menu's radio item follows the new plane kind.
    EXPECT_TRUE(w->Command("Loaitructoado1")->isChecked());
    EXPECT_EQ(doc.undoStack[doc.undoCount()].kind, 14);
    MarkSaved(doc);
}

TEST_F(MainWindowTest, AClickSelectsPointsBeforeFunctions)
{
    auto w = MakeWindow();
    w->StartUp(Sample("Parabol va tiep tuyen"));  // y=x^2-2x-1, y=2x-5, M(2; -1)
    GraphView* g = w->Graph();
    // Press and release at one world point, with no Ctrl held.
    auto click = [&](double x, double y) {
        const QPoint at = g->WidgetAt(x, y).toPoint();
        Mouse(g, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Mouse(g, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    };
    // At x = 0 the parabola gives -1, 0.05 away; the line gives -5.
    click(0.0, -1.05);
    EXPECT_EQ(w->SelectionState(), 1);
    EXPECT_EQ(w->SelectedKey(), QStringLiteral("1h"));
    EXPECT_EQ(g->highlightFunction, 1);
    // At x = 5 the line gives 5, the parabola 14.
    click(5.0, 5.1);
    EXPECT_EQ(w->SelectedKey(), QStringLiteral("2h"));
    click(2.0, -1.0);  // both curves pass through M: the point wins
    EXPECT_EQ(w->SelectionState(), 2);
    EXPECT_EQ(w->SelectedKey(), QStringLiteral("1d"));
    EXPECT_EQ(g->highlightFunction, 0);
    // At x = -5 the parabola gives 34 and the line -15: nothing is near, and the key is the kind
    // letter with no index.
    click(-5.0, -5.0);
    EXPECT_EQ(w->SelectionState(), 0);
    EXPECT_EQ(w->SelectedKey(), QStringLiteral("h"));

    // A function restricted to 0..1 is not hit outside its domain.
    FunctionRecord f = w->Doc().functions[1];
    f.restricted = true;
    f.domainFrom = 0;
    f.domainTo = 1;
    ReplaceFunction(w->Doc(), 1, f, false);
    // At x = 3 the parabola passes through 2, but 3 is outside its domain, and the line at 1 is
    // too far away.
    click(3.0, 2.0);
    EXPECT_EQ(w->SelectionState(), 0);
    w->Command("chon")->trigger();  // select mode off
    // (0, -1) is on the parabola, yet with select mode off nothing is selected.
    click(0.0, -1.0);
    EXPECT_EQ(w->SelectionState(), 0);
    MarkSaved(w->Doc());
}

TEST_F(MainWindowTest, LockFullScreenAndSpaceSwitching)
{
    auto w = MakeWindow();
    w->StartUp(QString());
    w->LockMainWindow();
    // The first status panel shows the lock.
    EXPECT_EQ(w->StatusText(1), QStringLiteral("Locked"));
    EXPECT_FALSE(w->Graph()->isEnabled());
    EXPECT_FALSE(w->ObjectTree()->isEnabled());
    EXPECT_FALSE(w->Calculator()->isEnabled());
    EXPECT_FALSE(w->Command("Taomoi")->isEnabled());  // no shortcut gets through
    EXPECT_FALSE(w->Command("Xoa")->isEnabled());
    EXPECT_TRUE(w->Command("chep")->isEnabled());     // copying the picture stays
    w->UnlockMainWindow();
    EXPECT_EQ(w->StatusText(1), QStringLiteral("Ready"));
    EXPECT_TRUE(w->Graph()->isEnabled());
    EXPECT_TRUE(w->Command("Taomoi")->isEnabled());
    EXPECT_FALSE(w->Command("Tieptuyen")->isEnabled());  // still waiting for its window
    // The first status panel switches the protection on each click.
    auto* panel = w->statusBar()->findChild<QLabel*>(QStringLiteral("Khoa"));
    ASSERT_NE(panel, nullptr);
    Mouse(panel, QEvent::MouseButtonPress, {2, 2}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(w->StatusText(1), QStringLiteral("Locked"));
    Mouse(panel, QEvent::MouseButtonPress, {2, 2}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(w->StatusText(1), QStringLiteral("Ready"));

    // Full-screen mode hides the space list.
    w->Command("Daymanhinh")->trigger();
    EXPECT_TRUE(w->Command("Daymanhinh")->isChecked());
    EXPECT_FALSE(w->SpaceList()->isVisible());
    const bool library = w->Config().openLibrary;
    w->Command("Mothuvien")->trigger();  // ignored in full-screen mode
    EXPECT_EQ(w->Config().openLibrary, library);
    w->Command("Daymanhinh")->trigger();
    EXPECT_FALSE(w->Command("Daymanhinh")->isChecked());
    EXPECT_TRUE(w->SpaceList()->isVisible());

    // Each space keeps its own view when the user switches between them.
    w->Command("Themkg")->trigger();
    EXPECT_EQ(w->Doc().currentSpace, 2);
    // Two notches on space 2: level 8 to 10, factor 2.0 (level 9 is 1.5).
    Wheel(w->Graph(), 240);
    w->Command("Kgtruoc")->trigger();  // F7
    EXPECT_EQ(w->Doc().currentSpace, 1);
    // The list's rows count from 0, the spaces from 1.
    EXPECT_EQ(w->SpaceList()->currentRow(), 0);
    EXPECT_DOUBLE_EQ(w->Graph()->View().zoomFactor, 1.0);
    w->Command("Kgtruoc")->trigger();  // nothing before the first
    EXPECT_EQ(w->Doc().currentSpace, 1);
    // Choosing row 1 switches to space 2, which brings back its own zoom.
    w->SpaceList()->setCurrentRow(1);
    EXPECT_EQ(w->Doc().currentSpace, 2);
    EXPECT_DOUBLE_EQ(w->Graph()->View().zoomFactor, 2.0);
    MarkSaved(w->Doc());
}

TEST_F(MainWindowTest, StartPageNewDocumentAndTheShowAgainBox)
{
    auto w = MakeWindow();
    w->StartUp(Sample("Parabol va tiep tuyen"));
    test::OnNextModal([](QWidget* page) {
        auto* welcome = qobject_cast<FWelcome*>(page);
        ASSERT_NE(welcome, nullptr);
        // No backups were passed, so the recovery panel is hidden; the recent list shows the
        // sample just opened.
        EXPECT_FALSE(welcome->RecoveryPanel()->isVisible());
        EXPECT_EQ(welcome->RecentList()->count(), 1);
        // Unticking the box turns the start page off for later start-ups.
        welcome->findChild<QCheckBox*>()->setChecked(false);
        welcome->Button(0)->click();  // new document
    });
    w->ShowStartPage({});
    EXPECT_EQ(w->Doc().fileName, UnnamedDocument);
    EXPECT_EQ(w->Doc().functionCount(), 0);
    // The setting changes in memory and in the settings file at once.
    EXPECT_FALSE(w->Config().showStartPage);
    Settings stored;
    LoadSetting(stored, w->SettingsPath());
    EXPECT_FALSE(stored.showStartPage);
}

TEST(FBanphimTest, GuidanceFollowsTheCharacterBeforeTheCaret)
{
    test::App();
    EvaluatorContext evaluator;
    Document doc;
    ResetDocument(doc);  // has the parameter m
    FBanphim keypad(evaluator, doc);
    keypad.Prepare(0, QString());
    auto enabled = [&keypad](int i) { return keypad.Button(i)->isEnabled(); };
    // At the start: no "+", "×", "÷", "^" or ")".
    EXPECT_FALSE(enabled(3));
    EXPECT_TRUE(enabled(7));
    EXPECT_FALSE(enabled(17));
    for (int i : {31, 14})  // "sin(", then x
        keypad.Press(i);
    // The two presses build "sin(x" in the formula box.
    EXPECT_EQ(keypad.Formula(), QStringLiteral("sin(x"));
    EXPECT_TRUE(enabled(17));   // ")" closes the bracket
    EXPECT_FALSE(enabled(0));   // no digit right after x
    EXPECT_TRUE(enabled(3));
    // After text is set directly, UpdateGuidance recomputes the buttons from the character before
    // the caret.
    keypad.FormulaBox()->setText(QStringLiteral("sin("));
    keypad.UpdateGuidance();
    for (int i : {3, 11, 15, 18, 17})
        EXPECT_FALSE(enabled(i)) << i;
    EXPECT_FALSE(enabled(26));  // the cube and n-th roots are never offered
    // A formula ending in an open bracket is reported as wrong.
    EXPECT_EQ(keypad.Guidance()->text(), QStringLiteral("Sai công thức !"));
    keypad.FormulaBox()->setText(QStringLiteral("2*m"));
    keypad.UpdateGuidance();
    EXPECT_TRUE(enabled(3));    // m is a parameter: an operator may follow
    EXPECT_FALSE(enabled(0));
    EXPECT_TRUE(keypad.Guidance()->text().startsWith(QStringLiteral("Gõ hoặc chọn")));
    // The calculator has no variable and no parameters button.
    keypad.Prepare(13, QStringLiteral("2+"));
    EXPECT_FALSE(enabled(14));
    EXPECT_FALSE(enabled(22));
}

TEST(FBanphimTest, ParameterMenuOffersTheParameterTable)
{
    test::App();
    EvaluatorContext evaluator;
    Document doc;
    ResetDocument(doc);
    FBanphim keypad(evaluator, doc);
    keypad.Prepare(0, QStringLiteral("2*"));
    // The keypad's parameter menu holds an editParameters action.
    auto* edit = keypad.findChild<QAction*>(QStringLiteral("editParameters"));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isEnabled());
    int requests = 0;
    // Counts the requests the keypad sends out.
    QObject::connect(&keypad, &FBanphim::EditParametersRequested, [&requests] { ++requests; });
    edit->trigger();
    EXPECT_EQ(requests, 1);
    // The request leaves the caller code and the formula as they were.
    EXPECT_EQ(keypad.CallerCode(), 0);
    EXPECT_EQ(keypad.Formula(), QStringLiteral("2*"));
}

TEST_F(MainWindowTest, QuickLabelAndNavigationButtons)
{
    auto w = MakeWindow();
    w->StartUp(QString());
    GraphView* g = w->Graph();
    const QPoint at = g->WidgetAt(3.0, 2.0).toPoint();
    // The label goes to the last mouse position, here (3, 2).
    Mouse(g, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    w->Command("mThemnhan")->trigger();
    w->QuickLabelBox()->setText(QStringLiteral("Đỉnh A1"));
    // Emitting returnPressed does what Enter in the box does.
    emit w->QuickLabelBox()->returnPressed();
    ASSERT_EQ(w->Doc().labelCount(), 1);
    const LabelRecord& l = w->Doc().labels[1];
    EXPECT_NEAR(l.x, 3.0, 0.05);
    EXPECT_NEAR(l.y, 2.0, 0.05);
    // A quick label uses Times New Roman.
    EXPECT_EQ(l.font.name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(l.textColour, 0);  // the inverse of the white paper
    // The label group's count follows at once.
    EXPECT_EQ(w->ObjectTree()->topLevelItem(3)->text(0), QStringLiteral("Nhan, van ban (1)"));
    w->Command("mThemnhan")->trigger();
    emit w->QuickLabelBox()->returnPressed();  // empty: nothing added
    EXPECT_EQ(w->Doc().labelCount(), 1);

    // Near the right edge its button appears; a click steps the view right.
    const CurrentView& v = g->View();
    // 0.2 units from the right edge the right-hand button (index 3) shows and index 2 does not.
    Mouse(g, QEvent::MouseMove, g->WidgetAt(v.xMax - 0.2, 0).toPoint(), Qt::NoButton, Qt::NoButton);
    ASSERT_TRUE(g->NavigationButton(3)->isVisibleTo(g));
    EXPECT_FALSE(g->NavigationButton(2)->isVisibleTo(g));
    const double xMin = v.xMin;
    g->NavigationButton(3)->click();
    // One click steps the view one unit to the right.
    EXPECT_NEAR(g->View().xMin, xMin + 1.0, 1e-9);
    MarkSaved(w->Doc());
}

TEST_F(MainWindowTest, ObjectCommandsOnPointsAndFunctions)
{
    auto w = MakeWindow();
    w->StartUp(QString());
    Document& doc = w->Doc();
    // These three points lie on y = x^2 + 1.
    for (auto [x, y] : {std::pair{0.0, 1.0}, {1.0, 2.0}, {2.0, 5.0}}) {
        PointRecord p;
        p.x = x;
        p.y = y;
        AddPoint(doc, p, false);
    }
    // false builds a data function from the points: x and y of each, each followed by '_'.
    w->BuildFromPoints(false);
    ASSERT_EQ(doc.functionCount(), 1);
    EXPECT_EQ(doc.functions[1].kind, KindData);
    EXPECT_EQ(doc.functions[1].formula, QStringLiteral("0_1_1_2_2_5_"));
    // true builds a y=f(x) function through the same points.
    w->BuildFromPoints(true);
    ASSERT_EQ(doc.functionCount(), 2);
    EXPECT_EQ(doc.functions[2].kind, KindYofX);
    // The new formula is translated and loaded into slot 0; at 3 it gives 3^2 + 1 = 10.
    w->Evaluator().LoadEvaluator(TranslateFormula(doc.functions[2].formula.toStdString(), false), 0);
    EXPECT_NEAR(w->Evaluator().EvaluateSlot(3, 0, 0, 0), 10.0, 1e-6);  // x^2+1

    // A circle about point 2, at (1, 2), with radius "2": x = 2cos(t)+1, y = 2sin(t)+2.
    w->AddCircle(2, QStringLiteral("2"));
    EXPECT_EQ(doc.functions[3].formula, QStringLiteral("2*cos(t)+1"));
    EXPECT_EQ(doc.functions[3].formula2, QStringLiteral("2*sin(t)+2"));

    // Labelling y = x runs along the line at 45 degrees; x = -y (kind
    // x=f(y), slope -1) gives 270 - (-45) = 315.
    FunctionRecord line;
    line.formula = QStringLiteral("x");
    AddFunction(doc, line, false);
    FunctionRecord across;
    across.kind = KindXofY;
    across.formula = QStringLiteral("-y");
    AddFunction(doc, across, false);
    w->RebuildTree();
    Mouse(w->Graph(), QEvent::MouseMove, w->Graph()->WidgetAt(1, 1).toPoint(), Qt::NoButton, Qt::NoButton);
    // child(3) is the fourth function, the line y = x, selected under key 4h.
    w->ObjectTree()->setCurrentItem(w->ObjectTree()->topLevelItem(0)->child(3));
    ASSERT_EQ(w->SelectedKey(), QStringLiteral("4h"));
    w->LabelFunction();
    // child(4) is the fifth function, x = -y.
    w->ObjectTree()->setCurrentItem(w->ObjectTree()->topLevelItem(0)->child(4));
    w->LabelFunction();
    ASSERT_EQ(doc.labelCount(), 2);
    EXPECT_EQ(doc.labels[1].rotation, 45);
    EXPECT_EQ(doc.labels[2].rotation, 315);
    // The label text writes the formula as y = x.
    EXPECT_EQ(LoadLabelText(doc.labels[1].text), QStringLiteral("y = x"));

    // Copy the selected function to a new space, and go there.
    w->Command("Themkg")->trigger();
    // Back to space 1 before copying.
    w->GoToSpace(1);
    w->ObjectTree()->setCurrentItem(w->ObjectTree()->topLevelItem(0)->child(0));
    // Copies function 1 to another space; the dialog's row 1 is space 2.
    auto* dialog = new FChuyenkg(*w, ObjectKind::Function, 1, true);
    dialog->Spaces()->setCurrentRow(1);
    dialog->Confirm();
    EXPECT_EQ(doc.currentSpace, 2);
    // The copy is appended as function 6 and belongs to space 2.
    EXPECT_EQ(doc.functionCount(), 6);
    EXPECT_EQ(doc.functions[6].space, 2);
    // The tree shows the current space only: one function.
    EXPECT_EQ(w->ObjectTree()->topLevelItem(0)->text(0), QStringLiteral("Ham so (1)"));
    MarkSaved(doc);
}

TEST_F(MainWindowTest, SpaceRenameAndDeleteAskOnlyWhenObjectsWouldGo)
{
    auto w = MakeWindow();
    w->StartUp(QString());
    Document& doc = w->Doc();
    w->Command("Themkg")->trigger();
    QListWidgetItem* item = w->SpaceList()->item(1);
    item->setText(QStringLiteral("Đồ thị A1"));  // the edit in place ends
    EXPECT_EQ(doc.spaces[2].name, QStringLiteral("Đồ thị A1"));
    // The rename records a kind-14 step.
    EXPECT_EQ(doc.undoStack[doc.undoCount()].kind, 14);
    // The title ends with the current space's name.
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("Đồ thị A1")));
    item->setText(QString());  // an empty name keeps the old one
    EXPECT_EQ(doc.spaces[2].name, QStringLiteral("Đồ thị A1"));

    // An empty space goes without a question.
    w->Command("Xoakhonggian")->trigger();
    EXPECT_EQ(doc.spaceCount(), 1);
    // A space with objects asks first; "No" keeps it.
    PointRecord p;
    // A point goes into the current space.
    AddPoint(doc, p, false);
    // Counts are refreshed, so the delete below sees the point.
    RecountObjects(doc);
    int asked = 0;
    test::OnNextModal(
        [](QWidget* box) {
            auto* question = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(question, nullptr);
            // No is clicked.
            question->button(QMessageBox::No)->click();
        },
        &asked);
    w->Command("Xoakhonggian")->trigger();
    EXPECT_EQ(asked, 1);
    // The point, and with it its space, are still there.
    EXPECT_EQ(doc.pointCount(), 1);
    MarkSaved(doc);
}

TEST_F(MainWindowTest, FunctionEditorAddsFromTheCommandAndTheTemplateDropDown)
{
    auto w = MakeWindow();
    w->StartUp(QString());
    // Themhs opens the function editor as a child of the window.
    w->Command("Themhs")->trigger();
    auto* editor = w->findChild<FThemhs*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    // Index 0 means a new function.
    EXPECT_EQ(editor->EditedIndex(), 0);
    // With addMore off the editor closes after one function.
    editor->findChild<QCheckBox*>(QStringLiteral("addMore"))->setChecked(false);
    editor->findChild<FormulaField*>(QStringLiteral("cartesianFormula"))->setText(QStringLiteral("x^2-1"));
    const int redraws = w->Graph()->RedrawCount();
    editor->Confirm();
    EXPECT_FALSE(editor->isVisible());
    ASSERT_EQ(w->Doc().functionCount(), 1);
    EXPECT_EQ(w->Doc().functions[1].formula, QStringLiteral("x^2-1"));
    // The function was drawn.
    EXPECT_GT(w->Graph()->RedrawCount(), redraws);
    const QStringList tree = TreeTexts(w->ObjectTree());
    // The tree lists the new function by its formula.
    EXPECT_TRUE(std::any_of(tree.begin(), tree.end(),
                            [](const QString& t) { return t.contains(QStringLiteral("x^2-1")); }))
        << tree.join(QLatin1Char('|')).toStdString();

    // The drop-down opens the same editor on the template of its entry.
    w->Command("duongtron")->trigger();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->CurrentTemplate(), FThemhs::Circle);
    editor->reject();
    w->Command("them")->trigger();  // the button keeps the last template
    EXPECT_EQ(editor->CurrentTemplate(), FThemhs::Circle);
    editor->reject();
    MarkSaved(w->Doc());
}

TEST_F(MainWindowTest, APickOfThePointEditorIsDeliveredByAClickOnTheGraph)
{
    auto w = MakeWindow();
    w->StartUp(QString());
    // The diem button opens the point editor.
    w->Command("diem")->trigger();
    auto* editor = w->findChild<FThemdiem*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    // Pick hides the editor and puts the window in pick mode 2.
    editor->findChild<QPushButton*>(QStringLiteral("pick"))->click();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(w->PickMode(), 2);
    GraphView* g = w->Graph();
    ASSERT_TRUE(g->Picking());

    const QPoint at = g->WidgetAt(3.2, -1.8).toPoint();
    // Ctrl rounds (3.2, -1.8) to (3, -2).
    Mouse(g, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    Mouse(g, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    EXPECT_FALSE(g->Picking());
    EXPECT_EQ(w->PickMode(), 0);
    // The editor returns holding the picked values.
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->findChild<QLineEdit*>(QStringLiteral("x"))->text().trimmed(), QStringLiteral("3"));
    EXPECT_EQ(editor->findChild<QLineEdit*>(QStringLiteral("y"))->text().trimmed(), QStringLiteral("-2"));
    editor->Confirm();
    ASSERT_EQ(w->Doc().pointCount(), 1);
    EXPECT_EQ(w->Doc().points[1].x, 3.0);
    EXPECT_EQ(w->Doc().points[1].y, -2.0);
    EXPECT_EQ(w->ObjectTree()->topLevelItem(1)->text(0), QStringLiteral("Tap hop diem (1)"));
    EXPECT_EQ(w->ObjectTree()->topLevelItem(1)->childCount(), 1);

    // Esc cancels a pick: the editor comes back with its boxes unchanged.
    w->Command("diem")->trigger();
    editor = nullptr;
    // Takes the visible point editor, whichever instance it is.
    for (FThemdiem* e : w->findChildren<FThemdiem*>())
        if (e->isVisible())
            editor = e;
    ASSERT_NE(editor, nullptr);
    editor->findChild<QPushButton*>(QStringLiteral("pick"))->click();
    // The last argument true cancels the pick; the coordinates 7, 7 are not used.
    w->DeliverPick(w->PickMode(), 7, 7, true);
    EXPECT_TRUE(editor->isVisible());
    // The x box keeps its "0".
    EXPECT_EQ(editor->findChild<QLineEdit*>(QStringLiteral("x"))->text().trimmed(), QStringLiteral("0"));
    editor->reject();
    MarkSaved(w->Doc());
}

TEST_F(MainWindowTest, EditOpensTheSelectedPointFilledAndDoubleClickToo)
{
    auto w = MakeWindow();
    w->StartUp(Sample("Parabol va tiep tuyen"));  // y=x^2-2x-1, y=2x-5, M(2; -1)
    GraphView* g = w->Graph();
    // M(2, -1) lies on both curves, but the click selects the point.
    const QPoint at = g->WidgetAt(2.0, -1.0).toPoint();
    Mouse(g, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    Mouse(g, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(w->SelectedKey(), QStringLiteral("1d"));
    // Sua opens the editor of the selected kind on the selected point.
    w->Command("Sua")->trigger();
    auto* editor = w->findChild<FThemdiem*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->EditedIndex(), 1);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Sua doi diem..."));
    EXPECT_EQ(editor->findChild<QComboBox*>(QStringLiteral("name"))->currentText(), w->Doc().points[1].name);
    EXPECT_EQ(editor->findChild<QLineEdit*>(QStringLiteral("x"))->text().trimmed(), QStringLiteral("2"));
    EXPECT_EQ(editor->findChild<QLineEdit*>(QStringLiteral("y"))->text().trimmed(), QStringLiteral("-1"));
    // Confirming a change replaces the point instead of adding one.
    editor->findChild<QLineEdit*>(QStringLiteral("x"))->setText(QStringLiteral("2,5"));
    editor->Confirm();
    EXPECT_EQ(w->Doc().pointCount(), 1);
    EXPECT_EQ(w->Doc().points[1].x, 2.5);

    // A double click on a function's tree node opens the function editor on it.
    QTreeWidgetItem* node = w->ObjectTree()->topLevelItem(0)->child(1);
    ASSERT_NE(node, nullptr);
    emit w->ObjectTree()->itemDoubleClicked(node, 0);
    auto* functions = w->findChild<FThemhs*>();
    ASSERT_NE(functions, nullptr);
    EXPECT_TRUE(functions->isVisible());
    EXPECT_EQ(functions->EditedIndex(), 2);
    functions->reject();
    // A group node edits nothing.
    emit w->ObjectTree()->itemDoubleClicked(w->ObjectTree()->topLevelItem(0), 0);
    EXPECT_FALSE(functions->isVisible());
    MarkSaved(w->Doc());
}

TEST_F(MainWindowTest, PlacePointAtTheRightClickWithItsRounding)
{
    auto w = MakeWindow();
    w->StartUp(QString());
    GraphView* g = w->Graph();
    // Matphang is the menu a right-click on the paper opens.
    auto* menu = w->findChild<QMenu*>(QStringLiteral("Matphang"));
    ASSERT_NE(menu, nullptr);
    bool shown = false;
    // Runs once the menu is up: records that it is shown, places a point through mThemdiem and
    // closes the menu.
    QTimer::singleShot(0, [&] {
        shown = menu->isVisible();
        w->Command("mThemdiem")->trigger();
        menu->close();
    });
    const QPoint at = g->WidgetAt(1.3, 2.6).toPoint();
    Mouse(g, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    Mouse(g, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    EXPECT_TRUE(shown);
    ASSERT_EQ(w->Doc().pointCount(), 1);
    const PointRecord& p = w->Doc().points[1];
    EXPECT_NEAR(p.x, 1.3, 0.05);
    EXPECT_NEAR(p.y, 2.6, 0.05);
    // The point lands exactly on the world position the menu remembers.
    EXPECT_EQ(QPointF(p.x, p.y), w->PlaneMenuPosition());
    EXPECT_EQ(p.name, QStringLiteral("A"));
    EXPECT_TRUE(p.contrastColour);
    EXPECT_TRUE(p.projectionLines);
    // The point takes the paper's colour.
    EXPECT_EQ(p.colour, w->Doc().current().backColour1);

    // Ctrl rounds both coordinates, with or without Shift; with z set, Shift alone rounds x only
    // and no modifier rounds y only: 1.3 → 1, 2.6 → 3.
    struct Case { Qt::KeyboardModifiers mods; bool z; double x, y; };
    const Case cases[] = {
        {Qt::ControlModifier, false, 1, 3},
        {Qt::ControlModifier | Qt::ShiftModifier, true, 1, 3},
        {Qt::ShiftModifier, true, 1, 2.6},
        {Qt::NoModifier, true, 1.3, 3},
    };
    for (const Case& c : cases) {
        w->PlacePoint(QPointF(1.3, 2.6), c.mods, c.z);
        // The newest point is the last one.
        const PointRecord& q = w->Doc().points[w->Doc().pointCount()];
        EXPECT_EQ(q.x, c.x);
        EXPECT_EQ(q.y, c.y);
    }
    // Names run A, B, ...: the first point and four more make E.
    EXPECT_EQ(w->Doc().points[w->Doc().pointCount()].name, QStringLiteral("E"));
    MarkSaved(w->Doc());
}

TEST_F(MainWindowTest, RulerMarksFollowTheMouseWithoutARedraw)
{
    auto w = MakeWindow();
    w->StartUp(QString());
    GraphView* g = w->Graph();
    const int redraws = g->RedrawCount();
    // The colour the ruler marks are drawn in.
    const QColor mark(0xD0, 0, 0);
    Mouse(g, QEvent::MouseMove, {200, 150}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(g->RulerMarks(), QPoint(200, 150));
    // Grabs the widget as shown, marks included.
    QImage shot = g->grab().toImage();
    // The top ruler marks x = 200 and the left ruler y = 150, both 4 pixels in.
    EXPECT_EQ(shot.pixelColor(200, 4), mark);
    EXPECT_EQ(shot.pixelColor(4, 150), mark);

    Mouse(g, QEvent::MouseMove, {260, 220}, Qt::NoButton, Qt::NoButton);
    shot = g->grab().toImage();
    EXPECT_NE(shot.pixelColor(200, 4), mark);  // the old marks are gone
    EXPECT_NE(shot.pixelColor(4, 150), mark);
    EXPECT_EQ(shot.pixelColor(260, 4), mark);
    EXPECT_EQ(shot.pixelColor(4, 220), mark);
    // Over a ruler, or off the widget, the marks are hidden.
    Mouse(g, QEvent::MouseMove, {5, 220}, Qt::NoButton, Qt::NoButton);
    // Over the left ruler the marks hide, stored as (-1, -1).
    EXPECT_EQ(g->RulerMarks(), QPoint(-1, -1));
    Mouse(g, QEvent::MouseMove, {260, 220}, Qt::NoButton, Qt::NoButton);
    // Leaving the widget hides them too.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(g, &leave);
    EXPECT_EQ(g->RulerMarks(), QPoint(-1, -1));
    // The marks never caused a redraw of the picture.
    EXPECT_EQ(g->RedrawCount(), redraws);
}

TEST_F(MainWindowTest, FunctionEditorLimitPicksAndKeypadGoThroughTheWindow)
{
    auto w = MakeWindow();
    w->StartUp(QString());
    // decac opens the function editor on a Cartesian function.
    w->Command("decac")->trigger();
    auto* editor = w->findChild<FThemhs*>();
    ASSERT_NE(editor, nullptr);
    editor->findChild<FormulaField*>(QStringLiteral("cartesianFormula"))->setText(QStringLiteral("x+1"));
    editor->findChild<QCheckBox*>(QStringLiteral("restricted"))->setChecked(true);
    GraphView* g = w->Graph();
    // One pick: click the button, see the editor hide in pick mode 1, Ctrl-click the point, see
    // the editor back.
    auto pickAt = [&](const char* button, double x, double y) {
        editor->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(w->PickMode(), 1);
        const QPoint at = g->WidgetAt(x, y).toPoint();
        Mouse(g, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
        Mouse(g, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
        EXPECT_TRUE(editor->isVisible());
    };
    // y=f(x): only the line following x shows, and the limit takes x.
    editor->findChild<QPushButton*>(QStringLiteral("pickFrom"))->click();
    // For y=f(x) only the guide line for x shows.
    EXPECT_TRUE(g->PickLineForX());
    EXPECT_FALSE(g->PickLineForY());
    // Cancels this first pick, so pickAt can start a fresh one with the same button.
    w->DeliverPick(w->PickMode(), 0, 0, true);
    pickAt("pickFrom", -2, 3);
    // The limit takes x, rounded: -2.
    EXPECT_EQ(editor->findChild<QLineEdit*>(QStringLiteral("from"))->text().trimmed(), QStringLiteral("-2"));
    // x=f(y): the line following y, and the limit takes y.
    editor->findChild<QComboBox*>(QStringLiteral("cartesianKind"))->setCurrentIndex(1);
    editor->findChild<QPushButton*>(QStringLiteral("pickTo"))->click();
    EXPECT_FALSE(g->PickLineForX());
    EXPECT_TRUE(g->PickLineForY());
    w->DeliverPick(w->PickMode(), 0, 0, true);
    pickAt("pickTo", -2, 3);
    // The limit takes y: 3.
    EXPECT_EQ(editor->findChild<QLineEdit*>(QStringLiteral("to"))->text().trimmed(), QStringLiteral("3"));

    // The keypad opens on the box's text and writes its result back.
    QString opened;
    test::OnNextModal([&](QWidget* keypad) {
        ASSERT_NE(qobject_cast<FBanphim*>(keypad), nullptr);
        auto* box = keypad->findChild<QLineEdit*>();
        opened = box->text();
        box->setText(QStringLiteral("sin(y)"));
        qobject_cast<QDialog*>(keypad)->accept();
    });
    // keypad0 opens the keypad on the formula box's text.
    editor->findChild<QPushButton*>(QStringLiteral("keypad0"))->click();
    EXPECT_EQ(opened, QStringLiteral("y+1"));  // the kind switch renamed the variable
    EXPECT_EQ(editor->findChild<FormulaField*>(QStringLiteral("cartesianFormula"))->text(),
              QStringLiteral("sin(y)"));
    editor->reject();
}

TEST_F(MainWindowTest, LabelEditorParameterTableAndEditingByKeyAndDoubleClick)
{
    auto w = MakeWindow();
    w->StartUp(QString());
    // nhan opens the label editor.
    w->Command("nhan")->trigger();
    auto* editor = w->findChild<FThemnhan*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    editor->Content()->setPlainText(QStringLiteral("Đỉnh"));
    editor->findChild<QPushButton*>(QStringLiteral("pick"))->click();
    // Pick mode 4 belongs to the label editor.
    EXPECT_EQ(w->PickMode(), 4);
    GraphView* g = w->Graph();
    const QPoint at = g->WidgetAt(1.2, 2.1).toPoint();
    // Ctrl rounds (1.2, 2.1) to (1, 2).
    Mouse(g, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    Mouse(g, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    ASSERT_TRUE(editor->isVisible());
    editor->Confirm();
    ASSERT_EQ(w->Doc().labelCount(), 1);
    EXPECT_EQ(w->Doc().labels[1].x, 1.0);
    EXPECT_EQ(w->Doc().labels[1].y, 2.0);
    QTreeWidgetItem* labels = w->ObjectTree()->topLevelItem(3);
    ASSERT_EQ(labels->childCount(), 1);

    // Enter on the label's node opens it for editing.
    w->ObjectTree()->setCurrentItem(labels->child(0));
    // Finds the tree's Return action.
    QAction* enter = nullptr;
    for (QAction* a : w->ObjectTree()->actions())
        if (a->shortcut() == QKeySequence(Qt::Key_Return))
            enter = a;
    ASSERT_NE(enter, nullptr);
    // A widget shortcut: Enter acts only while the tree has focus.
    EXPECT_EQ(enter->shortcutContext(), Qt::WidgetShortcut);
    enter->trigger();
    FThemnhan* edit = nullptr;
    for (FThemnhan* e : w->findChildren<FThemnhan*>())
        if (e->isVisible())
            edit = e;
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->EditedIndex(), 1);
    EXPECT_EQ(edit->Content()->toPlainText(), QStringLiteral("Đỉnh"));
    edit->close();

    // A double click on the label in the picture does the same.
    Mouse(g, QEvent::MouseButtonPress, g->WidgetAt(1, 2).toPoint(), Qt::LeftButton, Qt::LeftButton);
    Mouse(g, QEvent::MouseButtonRelease, g->WidgetAt(1, 2).toPoint(), Qt::LeftButton, Qt::NoButton);
    Mouse(g, QEvent::MouseButtonDblClick, g->WidgetAt(1, 2).toPoint(), Qt::LeftButton, Qt::LeftButton);
    edit = nullptr;
    for (FThemnhan* e : w->findChildren<FThemnhan*>())
        if (e->isVisible())
            edit = e;
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->EditedIndex(), 1);
    edit->close();

    // The parameter table opens over the window.
    w->Command("Bangthamso")->trigger();
    // The table opens as a child of the window.
    auto* table = w->findChild<FBangts*>();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    table->reject();
    MarkSaved(w->Doc());
}
