#pragma once
// The print dialog "In do thi...": the printers of the system and a PDF file
// as a target, copies, orientation, which spaces (the current one, a chosen
// one or all), the title text and whether the title and the footer are
// printed. The pages come from the page plan (render/print), so that what is
// printed can be tested without a printer.
//
// "Indt" prints, ends the job and checks it before saying anything: the
// completion box appears only once the job has really ended well, and a
// failure shows message 4 alone. The spaces are drawn from their stored
// views, so the caller stores the working view first; nothing in the main
// window is switched, hidden or resized while printing.

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace kurvex {

struct Document;
struct Settings;
class EvaluatorContext;

class FIndothi : public QDialog {
    Q_OBJECT
public:
    FIndothi(Document& doc, const Settings& settings, EvaluatorContext& evaluator, QWidget* parent = nullptr);
    ~FIndothi() override;

    /// The entry of the printer list that writes a PDF file.
    static QString PdfTarget();

    /// "Indt": prints as the dialog says, then closes it (accepted when the
    /// job ended well). Stays open when no PDF file was chosen.
    void PrintDocument();

    /// Asks for the PDF file to write; empty when cancelled (tests replace it).
    std::function<QString()> choosePdfFile;
    /// The completion box: caption and text (tests replace it).
    std::function<void(const QString& caption, const QString& text)> tell;
    /// A coded message over the dialog (tests replace it).
    std::function<void(int code)> showMessage;

    QPrinter& Printer() { return *m_printer; }
    QComboBox* PrinterList() const { return m_printers; }
    QLineEdit* CopiesBox() const { return m_copies; }
    QComboBox* OrientationList() const { return m_orientation; }
    QRadioButton* Option(int i) const { return m_options[i]; }
    QComboBox* SpaceList() const { return m_spaces; }
    QLineEdit* TitleBox() const { return m_title; }
    QCheckBox* TitleCheck() const { return m_printTitle; }
    QCheckBox* CentreCheck() const { return m_centre; }
    QCheckBox* FooterCheck() const { return m_printFooter; }
    QPushButton* PrintButton() const { return m_print; }

private:
    /// Makes the chosen entry of the printer list the current printer.
    void ChoosePrinter(int index);

    Document& m_doc;
    const Settings& m_settings;
    EvaluatorContext& m_evaluator;
    std::unique_ptr<QPrinter> m_printer;
    QComboBox* m_printers = nullptr;
    QLineEdit* m_copies = nullptr;
    QComboBox* m_orientation = nullptr;
    QRadioButton* m_options[3] = {};
    QComboBox* m_spaces = nullptr;
    QLineEdit* m_title = nullptr;
    QCheckBox* m_printTitle = nullptr;
    QCheckBox* m_centre = nullptr;
    QCheckBox* m_printFooter = nullptr;
    QPushButton* m_print = nullptr;
};

} // namespace kurvex
