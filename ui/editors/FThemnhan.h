#pragma once
// The label editor: adds and edits the text labels of a space.
//
// "Chen nhan, van ban, chu thich..." / "Sua doi nhan...":
// a multi-line content box with its font, text and background colours,
// special characters, rotation, anchor and position. The content is kept in
// the record in its stored form (StoreLabelText), so any Unicode text and
// its line breaks come back exactly.

#include "ui/window/PickMode.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace kurvex {

struct Document;
class ColourButton;
class EvaluatorContext;

class FThemnhan : public QDialog {
    Q_OBJECT
public:
    /// An editor for adding a label to the current space.
    FThemnhan(Document& doc, EvaluatorContext& context, QWidget* parent = nullptr);

    /// Fills the editor from label `index` and switches it to editing.
    bool OpenForEditing(int index);
    int EditedIndex() const { return m_editIndex; }
    QPlainTextEdit* Content() const { return m_content; }
    /// The special characters offered, by group (group captions first).
    static const std::vector<std::pair<QString, QString>>& SpecialCharacters();

signals:
    void pickRequested(kurvex::PickMode mode);
    void documentChanged();

public slots:
    /// "Đồng ý" (also Escape in the content box).
    void Confirm();
    /// The picked world point: fills x and y and shows the editor again.
    void DeliverPick(double x, double y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyStyles();
    void ApplySize();
    bool CheckRotation();

    Document& m_doc;
    EvaluatorContext& m_context;
    int m_editIndex = 0;
    bool m_checkingRotation = false;
    /// The face the label names; the content box shows it as the graph
    /// draws it (the shared fallback when it is not installed).
    QString m_fontName = QStringLiteral("Times New Roman");

    QPlainTextEdit* m_content = nullptr;
    QComboBox* m_size = nullptr;
    QAction* m_bold = nullptr;
    QAction* m_italic = nullptr;
    QAction* m_underline = nullptr;
    QAction* m_strike = nullptr;
    ColourButton* m_textColour = nullptr;
    ColourButton* m_backColour = nullptr;
    QCheckBox* m_fill = nullptr;
    QComboBox* m_rotation = nullptr;
    QComboBox* m_anchor = nullptr;
    QLineEdit* m_x = nullptr;
    QLineEdit* m_y = nullptr;
};

} // namespace kurvex
