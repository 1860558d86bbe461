#pragma once
// The document properties dialog: the document's details and how its points are labelled.
//
// "Thuoc tinh tai lieu...": the document's
// name, version, place, author and counts, and the display options of its
// points.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace kurvex {

class F_Dothi;

class FThongtindt : public QDialog {
    Q_OBJECT
public:
    explicit FThongtindt(F_Dothi& window);

    QLineEdit* Author() const { return m_author; }
    QPlainTextEdit* Details() const { return m_details; }
    QCheckBox* ShowPointCoordinates() const { return m_showCoordinates; }
    QCheckBox* RestoreExact() const { return m_restoreExact; }
    QComboBox* Decimals() const { return m_decimals; }

    /// The name shown for a file name: without folders and ".dths".
    static QString DocumentName(const QString& fileName);

public slots:
    /// "Đồng ý": the properties into the document with one undo entry.
    void Confirm();

private:
    void UpdateEnabled();

    F_Dothi& m_window;
    QLineEdit* m_author = nullptr;
    QPlainTextEdit* m_details = nullptr;
    QCheckBox* m_showNames = nullptr;
    QCheckBox* m_fillLabels = nullptr;
    QCheckBox* m_showCoordinates = nullptr;
    QCheckBox* m_axisCoordinates = nullptr;
    QCheckBox* m_nodeCoordinates = nullptr;
    QCheckBox* m_restoreExact = nullptr;
    QComboBox* m_decimals = nullptr;
};

} // namespace kurvex
