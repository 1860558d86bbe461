// Qt's dialogs speak English unless a translation is installed, and Debian
// ships none for Vietnamese: a teacher would meet "Look in", "File name" and
// "&Yes" in an otherwise Vietnamese program. The table below gives the
// texts by Qt's context and source text; Qt's own translation, where one is
// installed, goes first.

#include "ui/window/QtTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

#include <cstring>

namespace kurvex {

namespace {

// One row of the table: Qt's translation context (the class name Qt passes to translate), the
// English source text exactly as Qt passes it, access-key ampersand included, and the Vietnamese
// replacement.
struct QtText {
    const char* context;
    const char* source;
    // UTF-8 bytes; translate decodes them with fromUtf8.
    const char* vietnamese;
};

// Access keys follow the Vietnamese words; where two would meet in one
// dialog, one moves to another letter.
constexpr QtText Texts[] = {
    // Standard buttons (message boxes, button boxes, the file dialog).
    {"QPlatformTheme", "OK", "Đồng ý"},
    {"QPlatformTheme", "Cancel", "Hủy bỏ"},
    {"QPlatformTheme", "&Yes", "&Có"},
    {"QPlatformTheme", "&No", "&Không"},
    {"QPlatformTheme", "Yes to &All", "Có tất &cả"},
    {"QPlatformTheme", "N&o to All", "Không &tất cả"},
    {"QPlatformTheme", "Save", "Lưu"},
    {"QPlatformTheme", "Save All", "Lưu tất cả"},
    {"QPlatformTheme", "Open", "Mở"},
    {"QPlatformTheme", "Close", "Đóng"},
    {"QPlatformTheme", "Discard", "Không lưu"},
    {"QPlatformTheme", "Don't Save", "Không lưu"},
    {"QPlatformTheme", "Close without Saving", "Đóng không lưu"},
    {"QPlatformTheme", "Apply", "Áp dụng"},
    {"QPlatformTheme", "Reset", "Đặt lại"},
    {"QPlatformTheme", "Restore Defaults", "Mặc định"},
    {"QPlatformTheme", "Help", "Trợ giúp"},
    {"QPlatformTheme", "Abort", "Hủy"},
    {"QPlatformTheme", "Retry", "Thử lại"},
    {"QPlatformTheme", "Ignore", "Bỏ qua"},
    {"QMessageBox", "Show Details...", "Xem chi tiết..."},
    {"QMessageBox", "Hide Details...", "Ẩn chi tiết..."},
    {"QMessageBox", "OK", "Đồng ý"},
    // The file dialog.
    {"QFileDialog", "Look in:", "Tìm trong:"},
    {"QFileDialog", "File &name:", "&Tên tập tin:"},
    {"QFileDialog", "Files of type:", "Kiểu tập tin:"},
    {"QFileDialog", "Directory:", "Thư mục:"},
    {"QFileDialog", "&Open", "&Mở"},
    {"QFileDialog", "&Save", "&Lưu"},
    {"QFileDialog", "&Choose", "&Chọn"},
    {"QFileDialog", "Open", "Mở"},
    {"QFileDialog", "Save As", "Lưu thành"},
    {"QFileDialog", "Find Directory", "Chọn thư mục"},
    {"QFileDialog", "Back", "Quay lại"},
    {"QFileDialog", "Go back", "Quay lại"},
    {"QFileDialog", "Forward", "Tiến tới"},
    {"QFileDialog", "Go forward", "Tiến tới"},
    {"QFileDialog", "Parent Directory", "Thư mục cha"},
    {"QFileDialog", "Go to the parent directory", "Lên thư mục cha"},
    {"QFileDialog", "Create New Folder", "Tạo thư mục mới"},
    {"QFileDialog", "Create a New Folder", "Tạo một thư mục mới"},
    {"QFileDialog", "List View", "Dạng danh sách"},
    {"QFileDialog", "Change to list view mode", "Xem dạng danh sách"},
    {"QFileDialog", "Detail View", "Dạng chi tiết"},
    {"QFileDialog", "Change to detail view mode", "Xem dạng chi tiết"},
    {"QFileDialog", "Sidebar", "Thanh bên"},
    {"QFileDialog", "List of places and bookmarks", "Các nơi và dấu trang"},
    {"QFileDialog", "Files", "Tập tin"},
    {"QFileDialog", "Directories", "Thư mục"},
    {"QFileDialog", "All Files (*)", "Mọi tập tin (*)"},
    {"QFileDialog", "Show ", "Hiện "},
    {"QFileDialog", "&Rename", "Đổi &tên"},
    {"QFileDialog", "&Delete", "&Xóa"},
    {"QFileDialog", "Show &hidden files", "Hiện tập tin ẩ&n"},
    {"QFileDialog", "&New Folder", "Thư mục &mới"},
    {"QFileDialog", "New Folder", "Thư mục mới"},
    {"QFileDialog", "Recent Places", "Nơi mở gần đây"},
    {"QFileDialog", "My Computer", "Máy tính"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Bạn có chắc muốn xóa '%1' không?"},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     "'%1' được bảo vệ chống ghi.\nBạn vẫn muốn xóa?"},
    {"QFileDialog", "Could not delete directory.", "Không thể xóa thư mục."},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?",
     "%1 đã có.\nBạn có muốn thay thế không?"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nKhông tìm thấy tập tin.\nVui lòng kiểm tra lại tên tập tin."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nKhông tìm thấy thư mục.\nVui lòng kiểm tra lại tên thư mục."},
    {"QFileSystemModel", "Computer", "Máy tính"},
    {"QFileSystemModel", "My Computer", "Máy tính"},
    {"QFileSystemModel", "Name", "Tên"},
    {"QFileSystemModel", "Size", "Kích thước"},
    {"QFileSystemModel", "Type", "Kiểu"},
    {"QFileSystemModel", "Date Modified", "Ngày sửa"},
    {"QFileSystemModel", "Invalid filename", "Tên tập tin không hợp lệ"},
    {"QAbstractFileIconProvider", "Drive", "Ổ đĩa"},
    {"QAbstractFileIconProvider", "Folder", "Thư mục"},
    {"QAbstractFileIconProvider", "File", "Tập tin"},
    {"QAbstractFileIconProvider", "%1 File", "Tập tin %1"},
    // The input, colour and font dialogs.
    {"QInputDialog", "Enter a value:", "Nhập giá trị:"},
    {"QColorDialog", "Select Color", "Chọn màu"},
    {"QColorDialog", "Hu&e:", "Sắc &độ:"},
    {"QColorDialog", "&Sat:", "Độ &bão hòa:"},
    {"QColorDialog", "&Val:", "Độ sán&g:"},
    {"QColorDialog", "&Red:", "Đ&ỏ:"},
    {"QColorDialog", "&Green:", "Xanh &lục:"},
    {"QColorDialog", "Bl&ue:", "Xanh l&am:"},
    {"QColorDialog", "A&lpha channel:", "Độ &trong:"},
    {"QColorDialog", "&HTML:", "&HTML:"},
    {"QColorDialog", "&Basic colors", "Màu &cơ bản"},
    {"QColorDialog", "&Custom colors", "Màu tự &chọn"},
    {"QColorDialog", "&Add to Custom Colors", "T&hêm vào màu tự chọn"},
    {"QColorDialog", "&Pick Screen Color", "Lấy màu trên màn hì&nh"},
    {"QColorDialog", "Cursor at %1, %2\nPress ESC to cancel", "Con trỏ tại %1, %2\nNhấn Esc để hủy"},
    {"QFontDialog", "Select Font", "Chọn phông chữ"},
    {"QFontDialog", "&Font", "&Phông chữ"},
    {"QFontDialog", "Font st&yle", "&Kiểu chữ"},
    {"QFontDialog", "&Size", "&Cỡ chữ"},
    {"QFontDialog", "Effects", "Hiệu ứng"},
    {"QFontDialog", "Stri&keout", "&Gạch ngang"},
    {"QFontDialog", "&Underline", "Gạch &dưới"},
    {"QFontDialog", "Sample", "Mẫu"},
    {"QFontDialog", "Wr&iting System", "&Hệ chữ viết"},
    {"QFontDatabase", "Normal", "Thường"},
    {"QFontDatabase", "Regular", "Thường"},
    {"QFontDatabase", "Bold", "Đậm"},
    {"QFontDatabase", "Italic", "Nghiêng"},
    {"QFontDatabase", "Bold Italic", "Đậm nghiêng"},
    {"QFontDatabase", "Oblique", "Xiên"},
    {"QFontDatabase", "Any", "Bất kỳ"},
    {"QFontDatabase", "Latin", "Latinh"},
    {"QFontDatabase", "Vietnamese", "Tiếng Việt"},
    // The edit menu of text boxes (right button in a formula box).
    {"QLineEdit", "&Undo", "&Hoàn tác"},
    {"QLineEdit", "&Redo", "&Làm lại"},
    {"QLineEdit", "Cu&t", "&Cắt"},
    {"QLineEdit", "&Copy", "Sao c&hép"},
    {"QLineEdit", "&Paste", "&Dán"},
    {"QLineEdit", "Delete", "Xóa"},
    {"QLineEdit", "Select All", "Chọn tất cả"},
    {"QWidgetTextControl", "&Undo", "&Hoàn tác"},
    {"QWidgetTextControl", "&Redo", "&Làm lại"},
    {"QWidgetTextControl", "Cu&t", "&Cắt"},
    {"QWidgetTextControl", "&Copy", "Sao c&hép"},
    {"QWidgetTextControl", "&Paste", "&Dán"},
    {"QWidgetTextControl", "Delete", "Xóa"},
    {"QWidgetTextControl", "Select All", "Chọn tất cả"},
    {"QAbstractSpinBox", "&Select All", "Chọn &tất cả"},
    {"QAbstractSpinBox", "&Step up", "&Tăng"},
    {"QAbstractSpinBox", "Step &down", "&Giảm"},
};

} // namespace

// Finds the exact pair of context and source text by a linear scan of Texts, and the first
// matching row wins. The disambiguation and the plural count are ignored, so one row serves every
// variant of a text. For example, context "QFileDialog" with "&Open" gives "&Mở", while "Open" in
// the same context matches a different row and gives "Mở"; "OK" has rows under both
// "QPlatformTheme" and "QMessageBox".
QString QtTexts::translate(const char* context, const char* sourceText, const char*, int) const
{
    // strcmp on a null pointer is undefined, so a null context or source gets the empty answer at
    // once.
    if (!context || !sourceText)
        return {};
    for (const QtText& t : Texts)
        if (std::strcmp(t.context, context) == 0 && std::strcmp(t.source, sourceText) == 0)
            return QString::fromUtf8(t.vietnamese);
    // An empty result tells Qt that this translator has nothing, so Qt asks the next translator or
    // keeps the English source; the program's own texts pass through this way.
    return {};
}

// Our table is installed in every case; the result is true only when qtbase_vi was loaded from one
// of the two folders.
bool InstallQtTexts(const QString& programFolder)
{
    // Function statics: QCoreApplication keeps only pointers to installed translators, so both
    // objects must outlive every lookup; they last until program exit and are shared by every
    // call.
    static QtTexts ours;
    static QTranslator qts;
    // Taking both out first means a repeated call rebuilds the same order, with our table at the
    // bottom and Qt's file above it if it loads; when the new load fails, qts stays uninstalled.
    QCoreApplication::removeTranslator(&qts);
    QCoreApplication::removeTranslator(&ours);
    // Installed first, asked last: Qt's own translation answers before it.
    QCoreApplication::installTranslator(&ours);
    // The program's own "translations" folder comes first, so a file shipped with the program is
    // preferred over the one in Qt's installation.
    const QStringList folders{QDir(programFolder).filePath(QStringLiteral("translations")),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    // load also tries the name with Qt's usual ".qm" suffix in the given folder; the first folder
    // that yields a file wins, and the loop stops there.
    for (const QString& folder : folders)
        if (qts.load(QStringLiteral("qtbase_vi"), folder)) {
            // Installed after our table, so Qt asks it first, and texts it lacks fall through to
            // QtTexts.
            QCoreApplication::installTranslator(&qts);
            return true;
        }
    // Neither folder had the file: only our table answers, so only the texts listed in Texts
    // appear in Vietnamese.
    return false;
}

} // namespace kurvex
