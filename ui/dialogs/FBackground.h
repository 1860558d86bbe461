#pragma once
// The background dialog: the colours behind the graph of one space or of every space.
//
// "Tuy chon mau nen khong gian do thi": one colour or
// a two-colour gradient for the current space or for every space, with the
// axes and numbers optionally turned to the inverse of the background.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;

namespace kurvex {

class ColourButton;
class F_Dothi;
struct SpaceRecord;

class FBackground : public QDialog {
    Q_OBJECT
public:
    explicit FBackground(F_Dothi& window);

    QTabWidget* Tabs() const { return m_tabs; }
    QComboBox* GradientKind() const { return m_kind; }
    ColourButton* Colour1() const { return m_colour1; }
    ColourButton* Colour2() const { return m_colour2; }
    QCheckBox* InvertAxes() const { return m_invert; }

public slots:
    /// "Áp dụng": the current space.
    void Apply();
    /// "Áp dụng tất cả" after the question: every space, one undo step.
    void ApplyToAll(bool ask = true);

private:
    void CopyInto(SpaceRecord& space) const;
    void UpdatePreview();

    F_Dothi& m_window;
    QTabWidget* m_tabs = nullptr;
    QComboBox* m_kind = nullptr;
    ColourButton* m_colour1 = nullptr;
    ColourButton* m_colour2 = nullptr;
    QCheckBox* m_invert = nullptr;
    QLabel* m_preview = nullptr;
};

} // namespace kurvex
