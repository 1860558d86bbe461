/*
 * FThietlap is tested on a Settings record made unlike the defaults, with its file path in a
 * temporary folder and controls found by object name. "Macdinh" changes only the controls. "Dongy"
 * evaluates the bound boxes as expressions, stores every control into the record with its derived
 * values, and writes the file, which LoadSetting reads back the same. A bound that is refused
 * keeps the dialog open with message 5, and the record and file stay untouched, as they do after
 * "Huybo". A palette colour is stored with red in the low byte.
 */
#include "ui/dialogs/FThietlap.h"

#include "document/settings/Settings.h"
#include "engine/formula/EvaluatorContext.h"
#include "tests/ui/QtApp.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QMenu>
#include <QWidgetAction>

using namespace kurvex;

namespace {

class SettingsDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::App();
        // A record unlike the defaults in every control.
        m_settings.showStartPage = false;
        m_settings.autoUpdate = false;
        m_settings.drawQuality = 3;
        m_settings.precisionStep = 1;
        m_settings.restoreExactValues = false;
        m_settings.roundingDigits = 3;
        m_settings.restoreLevel = 1;
        m_settings.studyInfinityMode = true;
        m_settings.negativeInfinity = -100;
        m_settings.positiveInfinity = 50;
        m_settings.markColour3 = 0;
        m_settings.markLineWidth = 4;
        m_settings.usageReported = true;
        // The derived fields are recomputed from those just set, so the record is consistent
        // before the dialog reads it.
        UpdateDerived(m_settings);
        // The dialog is built only after the record is filled, because it shows the values it is
        // given.
        m_dialog = std::make_unique<FThietlap>(m_settings, Path(), m_context);
    }

    // The file does not exist until a confirm writes it, which lets tests check that nothing was
    // saved.
    QString Path() const { return m_dir.filePath(QStringLiteral("Settings.ini")); }

    template <typename T>
    T* Control(const char* name) const
    {
        // The search covers every descendant; a missing control reports its name and returns null.
        T* control = m_dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    void Click(const char* name) const { Control<QPushButton>(name)->click(); }

    QTemporaryDir m_dir;
    Settings m_settings;
    EvaluatorContext m_context;
    std::unique_ptr<FThietlap> m_dialog;
};

} // namespace

TEST_F(SettingsDialog, OpensWithThreeTabsShowingTheRecord)
{
    m_dialog->show();
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Thiet lap cho Kurvex..."));
    EXPECT_EQ(Control<QTabWidget>("tabs")->count(), 3);
    EXPECT_FALSE(Control<QCheckBox>("showStartPage")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>("autoUpdate")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>("showNavigationButtons")->isChecked());
    EXPECT_EQ(Control<QSlider>("drawQuality")->value(), 3);
    EXPECT_EQ(Control<QSlider>("precisionStep")->value(), 1);
    EXPECT_FALSE(Control<QCheckBox>("restoreExactValues")->isChecked());
    EXPECT_EQ(Control<QComboBox>("roundingDigits")->currentText(), QStringLiteral("3"));
    // Restore level 1 appears at index 0; the level is the index plus 1, as index 2 becoming level
    // 3 shows later.
    EXPECT_EQ(Control<QComboBox>("restoreLevel")->currentIndex(), 0);
    EXPECT_TRUE(Control<QRadioButton>("studyInfinityMode")->isChecked());
    EXPECT_EQ(Control<QLineEdit>("negativeInfinity")->text(), QStringLiteral("-100"));
    EXPECT_EQ(Control<QLineEdit>("positiveInfinity")->text(), QStringLiteral("50"));
    EXPECT_EQ(Control<QSlider>("markLineWidth")->value(), 4);
    EXPECT_TRUE(Control<QPushButton>("HelpButton")->isEnabled());
    EXPECT_EQ(Control<QPushButton>("Dongy")->text(), QString::fromUtf8("Đồng ý"));
    EXPECT_EQ(Control<QPushButton>("Huybo")->text(), QString::fromUtf8("Hủy bỏ"));
    EXPECT_EQ(FThietlap::Palette().size(), 40u);
}

TEST_F(SettingsDialog, DefaultsThenConfirmStoreAndSaveTheResetRecord)
{
    Click("Macdinh");
    EXPECT_TRUE(Control<QCheckBox>("showStartPage")->isChecked());
    EXPECT_EQ(Control<QSlider>("markLineWidth")->value(), 1);
    // Defaults change only the controls; the record keeps drawQuality 3 until confirmed.
    EXPECT_EQ(m_settings.drawQuality, 3);  // nothing stored before "Đồng ý"

    Click("Dongy");
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(m_settings.showStartPage);
    EXPECT_EQ(m_settings.drawQuality, 2);
    // The reset quality 2 gives a sample step of 0.5, while quality 1 gives 0.125.
    EXPECT_EQ(m_settings.sampleStep, 0.5);
    EXPECT_EQ(m_settings.markColour3, 65535);
    EXPECT_EQ(m_settings.markLineWidth, 1);
    EXPECT_EQ(m_settings.negativeInfinity, -255);
    // The reset leaves usageReported as it was, both in the record and in the saved file.
    EXPECT_TRUE(m_settings.usageReported);  // not a setting the user resets

    Settings reloaded;
    // Reading the saved file back gives the same values as the record.
    EXPECT_FALSE(LoadSetting(reloaded, Path()).NeedsMessage());
    EXPECT_EQ(reloaded.markColour3, 65535);
    EXPECT_EQ(reloaded.drawQuality, 2);
    EXPECT_TRUE(reloaded.usageReported);
}

TEST_F(SettingsDialog, ConfirmReadsBoundsAsConstantExpressions)
{
    // The bounds are evaluated as constant expressions: -10*pi is about -31.4159 and 2^8 is 256.
    Control<QLineEdit>("negativeInfinity")->setText(QStringLiteral("-10*pi"));
    Control<QLineEdit>("positiveInfinity")->setText(QStringLiteral("2^8"));
    Control<QComboBox>("restoreLevel")->setCurrentIndex(2);
    Control<QSlider>("drawQuality")->setValue(1);
    Click("Dongy");
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_NEAR(m_settings.negativeInfinity, -31.4159265358979, 1e-12);
    EXPECT_EQ(m_settings.positiveInfinity, 256);
    EXPECT_EQ(m_settings.restoreLevel, 3);
    EXPECT_EQ(m_settings.restoreTolerance, 50);
    EXPECT_EQ(m_settings.sampleStep, 0.125);
    Settings reloaded;
    LoadSetting(reloaded, Path());
    EXPECT_EQ(reloaded.negativeInfinity, m_settings.negativeInfinity);
}

TEST_F(SettingsDialog, BadBoundKeepsTheDialogOpenWithMessage5)
{
    // Each pair is refused: text that is not a number, a division by zero, equal bounds, and a
    // very large negative bound.
    const struct { const char* negative; const char* positive; } cases[] = {
        {"abc", "10"}, {"-1", "1/0"}, {"5", "5"}, {"-1e300", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.negative);
        m_dialog->show();
        Control<QLineEdit>("negativeInfinity")->setText(QString::fromLatin1(c.negative));
        Control<QLineEdit>("positiveInfinity")->setText(QString::fromLatin1(c.positive));
        // The slider is moved so that an unchanged drawQuality of 3 proves nothing was stored.
        Control<QSlider>("drawQuality")->setValue(1);
        QString text;
        int seen = 0;
        // The next modal box is caught and its text read before the click, since the click opens
        // that box.
        test::OnNextModal([&](QWidget* modal) { text = static_cast<QMessageBox*>(modal)->text(); }, &seen);
        Click("Dongy");
        EXPECT_EQ(seen, 1);
        EXPECT_TRUE(text.startsWith(QString::fromUtf8("Lỗi 5: "))) << text.toStdString();
        EXPECT_TRUE(m_dialog->isVisible());
        EXPECT_EQ(m_settings.drawQuality, 3);
        EXPECT_EQ(m_settings.negativeInfinity, -100);
        EXPECT_FALSE(QFile::exists(Path()));
    }
}

TEST_F(SettingsDialog, CancelAfterDefaultsChangesNothing)
{
    // Cancel rejects the dialog even after defaults, leaving the record and the file as they were.
    Click("Macdinh");
    Click("Huybo");
    EXPECT_EQ(m_dialog->result(), QDialog::Rejected);
    EXPECT_EQ(m_settings.drawQuality, 3);
    EXPECT_EQ(m_settings.markColour3, 0);
    EXPECT_FALSE(QFile::exists(Path()));
}

TEST_F(SettingsDialog, PaletteColourGoesIntoTheRecordWithRedInTheLowByte)
{
    auto* button = Control<QToolButton>("Chonmau2");
    // The button's menu holds a pick action and a group of palette buttons.
    ASSERT_NE(button->menu(), nullptr);
    EXPECT_NE(button->menu()->findChild<QAction*>(QStringLiteral("pickcolor")), nullptr);
    EXPECT_NE(button->menu()->findChild<QWidgetAction*>(QStringLiteral("colorgroup")), nullptr);
    // Palette entry 17 is orange, #FF9900.
    auto* orange = button->menu()->findChild<QToolButton*>(QStringLiteral("colour17"));
    ASSERT_NE(orange, nullptr);
    orange->click();
    Click("Dongy");
    // #FF9900 is stored as 0x0099FF: red FF in the low byte, then green 99, then blue 00.
    EXPECT_EQ(m_settings.markColour2, 0x0099FF);
    // Only the colour of this button changes; markColour1 keeps 255.
    EXPECT_EQ(m_settings.markColour1, 255);
}
