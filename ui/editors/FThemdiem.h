#pragma once
// The point editor: adds and edits the points of a space.
//
// "Them diem..." / "Sua doi diem...": name, coordinates
// (constant expressions, decimal comma accepted), projection lines, and the
// colour, which by default is the contrast of the graph's background.
// Created at each opening; while a pick is in progress it is hidden.

#include "ui/window/PickMode.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace kurvex {

struct Document;
class ColourButton;
class DefaultColour;
class EvaluatorContext;

/// The first of "A" to "Z" that no point of the current space is named
/// (case counts), or "" when all 26 are taken.
QString NextPointName(const Document& doc);

class FThemdiem : public QDialog {
    Q_OBJECT
public:
    /// An editor for adding a point to the current space.
    FThemdiem(Document& doc, EvaluatorContext& context, DefaultColour& colours,
              QWidget* parent = nullptr);

    /// Fills the editor from point `index` and switches it to editing.
    bool OpenForEditing(int index);
    int EditedIndex() const { return m_editIndex; }

signals:
    /// Hide and let the user click a point on the graph.
    void pickRequested(kurvex::PickMode mode);
    /// The document changed: the main window redraws the current space.
    void documentChanged();

public slots:
    /// "Đồng ý".
    void Confirm();
    /// The picked world point: fills both coordinate boxes and shows the editor again.
    void DeliverPick(double x, double y);

private:
    Document& m_doc;
    EvaluatorContext& m_context;
    DefaultColour& m_colours;
    int m_editIndex = 0;

    QComboBox* m_name = nullptr;
    QLineEdit* m_x = nullptr;
    QLineEdit* m_y = nullptr;
    QCheckBox* m_projection = nullptr;
    QCheckBox* m_contrast = nullptr;
    ColourButton* m_colour = nullptr;
    QCheckBox* m_addMore = nullptr;
};

} // namespace kurvex
