#pragma once
// The background dialog "Tuy chon mau nen khong gian do thi": one colour or a
// two-colour gradient for the current space or every space, optionally
// re-colouring the axes and numbers so that they stay readable.

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;

namespace kurvex {

struct Document;
struct SpaceRecord;
class ColourButton;

class FBackground : public QDialog {
    Q_OBJECT
public:
    explicit FBackground(Document& doc, QWidget* parent = nullptr);

    /// The background kind the controls describe: 0 one colour, 1 top to bottom, 2 left to right.
    int ChosenKind() const;

public slots:
    /// "Áp dụng": into the current space (one undo entry), redraw, close.
    void Apply();
    /// "Áp dụng tất cả": after a yes, into every space as one undo entry, close.
    void ApplyToAll();

private:
    void CopyInto(SpaceRecord& space) const;
    void UpdatePreview();
    void AfterChange();

    Document& m_doc;
    QTabWidget* m_tabs = nullptr;
    QComboBox* m_direction = nullptr;
    ColourButton* m_colour1 = nullptr;
    ColourButton* m_colour2 = nullptr;
    QLabel* m_preview = nullptr;
    QCheckBox* m_contrast = nullptr;
};

} // namespace kurvex
