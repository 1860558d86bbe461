#pragma once
// What the settings dialogs of the presentation effects share: the buttons
// "Trình diễn hiệu ứng", "Đóng" and the help button below the settings,
// the function the dialog was opened on, and the speed choice the player
// takes over while the effect runs.

#include "ui/present/Effect.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLayout;
class QPushButton;

namespace kurvex {

class F_Dothi;
class Presenter;

class EffectDialog : public QDialog {
    Q_OBJECT
public:
    /// "Trình diễn hiệu ứng".
    QPushButton* PlayButton() const { return m_play; }
    /// "Đóng".
    QPushButton* CloseButton() const { return m_close; }
    /// The speed the player takes over, or null (the moving function's step is its speed).
    QComboBox* SpeedBox() const { return m_speed; }
    /// The function the dialog works on (its index in the document).
    int Function() const { return m_function; }

    /// The effect of the settings, or null after showing the message that
    /// refuses them (message 5 for a step or a count that is not usable).
    virtual std::unique_ptr<Effect> MakeEffect() = 0;

protected:
    EffectDialog(F_Dothi& window, Presenter& presenter, int function, const QString& title,
                 const QString& objectName);
    /// Puts the settings above the buttons.
    void Finish(QLayout* settings);
    /// The list "Nhanh", "Vừa phải", "Chậm" (first entry chosen).
    QComboBox* NewSpeedBox();
    /// A step typed or chosen in an editable list: a constant greater than
    /// 0, else message 5 and false.
    bool ReadStep(QComboBox* box, double& step);
    /// A count: a whole number from 1 up, else message 5 and false.
    bool ReadCount(const QString& text, long long& count);
    EffectTarget Target();

    F_Dothi& m_window;
    Presenter& m_presenter;
    int m_function = 0;
    QComboBox* m_speed = nullptr;

private:
    QPushButton* m_play = nullptr;
    QPushButton* m_close = nullptr;
};

/// A list with the given entries, the first one chosen; typed (VNI) entries
/// are converted for display.
QComboBox* NewChoiceBox(QWidget* parent, const QString& objectName, std::initializer_list<const char*> entries,
                        bool typed = false);
/// The six steps "0.1" … "5" in an editable list showing `text`.
QComboBox* NewStepBox(QWidget* parent, const QString& text);

} // namespace kurvex
