// The export dialog offers SVG and PDF beside the pictures, and an extension
// the user types decides the format, as the command line's render does.

#include "tests/ui/MainWindowFixture.h"

#include "ui/dialogs/FTrichxuat.h"

#include <QComboBox>
#include <QImageReader>
#include <QRadioButton>

using namespace kurvex;

namespace {

class ExportDialog : public test::MainWindowFixture {};

/// What a file holds, by its first bytes: "svg", "pdf" or the picture format.
QString FormatOfFile(const QString& path)
{
    // A file that cannot be opened reports "missing".
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("missing");
    // The first 512 bytes are checked for the PDF signature or an svg tag; anything else is named
    // by QImageReader, which gives an empty name for a format it does not know.
    const QByteArray head = file.read(512);
    if (head.startsWith("%PDF"))
        return QStringLiteral("pdf");
    if (head.contains("<svg"))
        return QStringLiteral("svg");
    // The file is closed before QImageReader opens the same path for itself.
    file.close();
    return QString::fromLatin1(QImageReader(path).format());
}

} // namespace

TEST_F(ExportDialog, OffersSvgAndPdfAndATypedExtensionDecides)
{
    auto w = MakeWindow();
    w->StartUp(test::Sample("Parabol va tiep tuyen"));
    FTrichxuat dialog(*w);
    QStringList told;
    // The message hook must stay silent, since any text sent to it means a save went wrong.
    dialog.tell = [&told](const QString& text) { told << text; };
    QComboBox* formats = dialog.FormatList();
    // Seven formats are listed: PNG at index 3 is the default, SVG at 5 and PDF at 6.
    ASSERT_EQ(formats->count(), 7);
    EXPECT_EQ(formats->currentIndex(), 3);  // PNG, as before
    EXPECT_EQ(formats->itemText(5), QString::fromUtf8("Tập tin ảnh SVG (*.svg)"));
    EXPECT_EQ(formats->itemText(6), QString::fromUtf8("Tập tin PDF (*.pdf)"));

    // A known typed ending wins over the listed format in any case of letters; with no ending, the
    // listed format's ending is added; an ending the export does not know gets the listed ending
    // appended.
    const struct { int listed; const char* typed; const char* written; const char* format; } cases[] = {
        {3, "typed.svg", "typed.svg", "svg"},      // not typed.svg.png
        {3, "typed.PDF", "typed.PDF", "pdf"},
        {5, "listed", "listed.svg", "svg"},
        {6, "listed", "listed.pdf", "pdf"},
        {5, "photo.jpg", "photo.jpg", "jpeg"},
        {3, "bai 1.jpeg", "bai 1.jpeg.png", "png"},  // an ending the export does not know
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        formats->setCurrentIndex(c.listed);
        QString filter;
        const QString typed = QDir(m_data.path()).filePath(QString::fromUtf8(c.typed));
        dialog.chooseImageFile = [&](const QString& f) {
            filter = f;
            return typed;
        };
        told.clear();
        ASSERT_TRUE(dialog.Save());
        EXPECT_TRUE(told.isEmpty());
        // The chooser is given the listed format's text as its filter.
        EXPECT_EQ(filter, formats->itemText(c.listed));
        const QString written = QDir(m_data.path()).filePath(QString::fromUtf8(c.written));
        EXPECT_EQ(FormatOfFile(written), QString::fromLatin1(c.format));
        // A PNG file exists only in the PNG case, which shows no stray picture is written next to
        // another format; each written file is removed afterwards.
        EXPECT_EQ(QDir(m_data.path()).entryList({QStringLiteral("*.png")}, QDir::Files).size(),
                  QString::fromLatin1(c.format) == QLatin1String("png") ? 1 : 0);
        QFile::remove(written);
    }

    // Every space as SVG into a folder.
    w->Command("Themkg")->trigger();
    const QString folder = QDir(m_data.path()).filePath(QStringLiteral("all"));
    QDir().mkpath(folder);
    dialog.chooseFolder = [&folder] { return folder; };
    dialog.AllSpacesOption()->setChecked(true);
    formats->setCurrentIndex(5);
    ASSERT_TRUE(dialog.Save());
    const QStringList files = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 2);
    for (const QString& f : files) {
        EXPECT_TRUE(f.endsWith(QLatin1String(".svg"))) << f.toStdString();
        EXPECT_EQ(FormatOfFile(QDir(folder).filePath(f)), QStringLiteral("svg"));
    }
    // The document, changed by the added space, is marked saved.
    MarkSaved(w->Doc());
}
