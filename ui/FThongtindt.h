#pragma once
// The document properties dialog "Thuoc tinh tai lieu...": what the document
// is (name, version, place, author, object counts, a thumbnail of the current
// space) and how its points are drawn. It is built afresh at each opening,
// so its controls always start from the document's present state.

#include <QDialog>
#include <QSize>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace kurvex {

struct Document;
class EvaluatorContext;

class FThongtindt : public QDialog {
    Q_OBJECT
public:
    /// The dialog over `doc`; `pictureSize` is the graph picture's size in
    /// pixels, written on the thumbnail.
    FThongtindt(Document& doc, EvaluatorContext& evaluator, QSize pictureSize,
                QWidget* parent = nullptr);

    /// The name shown in large letters: the file name without its folder and
    /// extension, or "Do thi moi" for a document never saved.
    static QString DocumentName(const QString& fileName);
    /// The five lines of object counts of the whole document.
    static QString DetailText(const Document& doc);

public slots:
    /// "Đồng ý": one undo entry, the author and display options into the
    /// document, redraw, close.
    void Confirm();

private:
    void UpdateCoordinateControls();

    Document& m_doc;
    QLineEdit* m_author = nullptr;
    QCheckBox* m_showPointNames = nullptr;
    QCheckBox* m_fillPointLabels = nullptr;
    QCheckBox* m_showPointCoordinates = nullptr;
    QCheckBox* m_showAxisCoordinates = nullptr;
    QCheckBox* m_showNodeCoordinates = nullptr;
    QCheckBox* m_restoreExact = nullptr;
    QComboBox* m_decimals = nullptr;
};

} // namespace kurvex
