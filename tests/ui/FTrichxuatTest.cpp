/*
 * Widget tests for the FTrichxuat export dialog over a document with two spaces named Mot and Hai,
 * where space 1 is current, has a black background, and supplies the loaded view. Tests choose the
 * size (current, preset or custom), the format and the space options through named controls. They
 * then call SaveCurrentTo or SaveAllTo, or click Saochep, and read back the written images or the
 * clipboard. Bad sizes and unknown endings must show exactly one message box, counted through
 * OnNextModal, and write no file. Saving the current space must not store the view in it, while
 * saving all spaces must.
 */
#include "ui/FTrichxuat.h"

#include "document/Document.h"
#include "engine/EvaluatorContext.h"
#include "render/SpaceRenderer.h"
#include "QtApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace kurvex;

namespace {

class ExportDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::App();
        ResetDocument(m_doc);
        // After AddSpace the document has spaces 1 and 2, and their names become the file names
        // when all spaces are saved.
        AddSpace(m_doc);
        m_doc.spaces[2].name = QStringLiteral("Hai");
        m_doc.currentSpace = 1;
        m_doc.spaces[1].name = QStringLiteral("Mot");
        m_doc.spaces[1].backColour1 = 0;  // black, to tell the current space's picture
        // The view is read from the current space before the dialog is made, because the dialog
        // takes it as an argument.
        LoadView(m_doc, m_view);
        // 300x200 is the size offered by the "current" option.
        m_dialog = std::make_unique<FTrichxuat>(m_doc, m_context, RenderOptions{}, m_view,
                                                QSize(300, 200));
    }

    template <typename T>
    T* Control(const char* name) const
    {
        T* control = m_dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    void Custom(const QString& width, const QString& height)
    {
        // The custom radio is selected first so that the typed width and height become the size
        // used.
        Control<QRadioButton>("customOption")->setChecked(true);
        Control<QLineEdit>("width")->setText(width);
        Control<QLineEdit>("height")->setText(height);
    }

    Document m_doc;
    EvaluatorContext m_context;
    CurrentView m_view;
    // Files go to a temporary folder that is removed with the fixture.
    QTemporaryDir m_dir;
    std::unique_ptr<FTrichxuat> m_dialog;
};

TEST_F(ExportDialog, OpensWithTheCurrentSizeAndPng)
{
    EXPECT_TRUE(Control<QRadioButton>("currentOption")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>("currentOption")->text().endsWith(QStringLiteral("(300x200)")));
    EXPECT_EQ(Control<QLineEdit>("width")->text(), QStringLiteral("300"));
    EXPECT_EQ(Control<QComboBox>("presets")->currentText(), QStringLiteral("1024 x 768"));
    // Format index 3 is the default, and the save test shows that it appends ".png" to a name
    // without an ending.
    EXPECT_EQ(Control<QComboBox>("formats")->currentIndex(), 3);
    EXPECT_TRUE(Control<QRadioButton>("currentSpaceOption")->isChecked());
    Control<QRadioButton>("allSpacesOption")->setChecked(true);
    // Once all spaces are chosen, Saochep must be disabled.
    EXPECT_FALSE(Control<QPushButton>("Saochep")->isEnabled());
}

TEST_F(ExportDialog, SavesAtThePresetAndCustomSizes)
{
    Control<QRadioButton>("presetOption")->setChecked(true);
    // Preset index 1 must give 640 x 480, as the image size check below confirms.
    Control<QComboBox>("presets")->setCurrentIndex(1);
    const QString png = m_dir.filePath(QStringLiteral("a"));
    // The name has no ending, so the dialog adds one from the chosen format.
    ASSERT_TRUE(m_dialog->SaveCurrentTo(png));
    const QImage image(png + QStringLiteral(".png"));
    EXPECT_EQ(image.size(), QSize(640, 480));
    EXPECT_EQ(qRed(image.pixel(2, 2)), 0);  // the current space's black background

    Custom(QStringLiteral("123"), QStringLiteral("45"));
    // Format index 0 is used with a ".bmp" name, and the custom 123x45 size must be written
    // exactly.
    Control<QComboBox>("formats")->setCurrentIndex(0);
    const QString bmp = m_dir.filePath(QStringLiteral("b.bmp"));
    ASSERT_TRUE(m_dialog->SaveCurrentTo(bmp));
    EXPECT_EQ(QImage(bmp).size(), QSize(123, 45));
}

TEST_F(ExportDialog, RefusesBadSizesWithAMessage)
{
    // The cases are zero, too large, negative, empty and non-numeric sizes, and each one must be
    // refused.
    const char* const cases[][2] = {{"0", "600"}, {"100000", "600"}, {"800", "-5"}, {"", "600"}, {"8x", "600"}};
    for (const auto& c : cases) {
        Custom(QString::fromLatin1(c[0]), QString::fromLatin1(c[1]));
        int seen = 0;
        // The empty action only lets the helper count and close the message box, so seen must
        // reach 1 in each case.
        test::OnNextModal([](QWidget*) {}, &seen);
        const QString file = m_dir.filePath(QStringLiteral("bad.png"));
        EXPECT_FALSE(m_dialog->SaveCurrentTo(file)) << c[0] << " x " << c[1];
        EXPECT_EQ(seen, 1) << c[0];
        EXPECT_FALSE(QFile::exists(file));
        // The typed text stays for the user to correct.
        EXPECT_EQ(Control<QLineEdit>("width")->text(), QString::fromLatin1(c[0]));
    }
}

TEST_F(ExportDialog, LargerSizeShowsMoreAtTheWindowsCentreAndScale)
{
    // The window's pan (not yet stored in the space): the centre is x = 4.
    m_doc.spaces[1].backColour1 = 16777215;
    m_doc.spaces[1].showGrid = false;
    CentreViewOn(m_view, 0, 0, 4, 0);
    // The dialog is made again so that it is built over the panned view.
    m_dialog = std::make_unique<FTrichxuat>(m_doc, m_context, RenderOptions{}, m_view, QSize(300, 200));
    Control<QRadioButton>("presetOption")->setChecked(true);
    const QString file = m_dir.filePath(QStringLiteral("wide.png"));
    ASSERT_TRUE(m_dialog->SaveCurrentTo(file));
    const QImage image(file);
    ASSERT_EQ(image.size(), QSize(1024, 768));
    // The y axis (x = 0) lies 4 units of 100/3 pixels left of the centre.
    const int axis = qRound(512 - 4 * 100.0 / 3);
    auto dark = [&](int column) { return qGray(image.pixel(column, 100)) < 100; };
    // Any of three neighbouring columns may hold the line, which allows for its width and for
    // rounding.
    EXPECT_TRUE(dark(axis - 1) || dark(axis) || dark(axis + 1)) << axis;
    // The centre shows x = 4, away from the axis, so it must not be dark.
    EXPECT_FALSE(dark(512));
    EXPECT_EQ(m_doc.spaces[1].shiftX, 0);  // saving the current space stores no view
}

TEST_F(ExportDialog, UnknownEndingIsNotSaved)
{
    int seen = 0;
    test::OnNextModal([](QWidget*) {}, &seen);
    const QString file = m_dir.filePath(QStringLiteral("c.jpeg"));
    // ".jpeg" matches no offered format, so the save must give one message and write no file.
    EXPECT_FALSE(m_dialog->SaveCurrentTo(file));
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(ExportDialog, CopiesThePictureToTheClipboard)
{
    Custom(QStringLiteral("64"), QStringLiteral("48"));
    // Saochep copies the custom 64x48 picture and accepts the dialog.
    Control<QPushButton>("Saochep")->click();
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(64, 48));
}

TEST_F(ExportDialog, SavesEverySpaceUnderItsNameKeepingTheView)
{
    CentreViewOn(m_view, 0, 0, 4, 0);  // the window's pan of space 1, not yet stored
    m_dialog = std::make_unique<FTrichxuat>(m_doc, m_context, RenderOptions{}, m_view, QSize(300, 200));
    Control<QRadioButton>("allSpacesOption")->setChecked(true);
    int seen = 0;
    test::OnNextModal([](QWidget*) {}, &seen);  // "Completed"
    // The return value counts the spaces saved, here both of them.
    EXPECT_EQ(m_dialog->SaveAllTo(m_dir.path()), 2);
    EXPECT_EQ(seen, 1);
    // Each file takes its space's name, and the default "current" size of 300x200 applies to every
    // space.
    EXPECT_EQ(QImage(m_dir.filePath(QStringLiteral("Mot.png"))).size(), QSize(300, 200));
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("Hai.png"))));
    // The current space is the same after all spaces are saved.
    EXPECT_EQ(m_doc.currentSpace, 1);
    // Unlike saving one space, saving all stores the window's pan into space 1.
    EXPECT_EQ(m_doc.spaces[1].shiftX, m_view.shiftX);
}

} // namespace
