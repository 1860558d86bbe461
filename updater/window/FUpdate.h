#pragma once
// The window "Update for Kurvex": shown only when a newer release exists,
// with the details as plain text (notes from the network are never read as
// markup), two links to the maker's pages and the two answers. Fixed size,
// no maximise button. What the buttons do is the checker's.

#include <QLabel>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace kurvex::update {

/// A line of plain text that acts as a link: hand cursor, a click signal.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& text, QWidget* parent);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class FUpdate : public QWidget {
    Q_OBJECT
public:
    /// `ownVersion`: the checker's own major and minor version, "a.b".
    explicit FUpdate(const QString& ownVersion, QWidget* parent = nullptr);

    /// Fills the details box (plain text).
    void SetDetails(const QString& details);

    QPushButton* DownloadButton() const { return m_download; }
    QPushButton* DeclineButton() const { return m_decline; }
    QPlainTextEdit* DetailsBox() const { return m_details; }

signals:
    void downloadClicked();
    void declineClicked();
    void historyClicked();
    void productClicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPlainTextEdit* m_details = nullptr;
    QPushButton* m_download = nullptr;
    QPushButton* m_decline = nullptr;
    bool m_answered = false;
};

} // namespace kurvex::update
