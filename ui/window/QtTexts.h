#pragma once
// The texts of Qt's own dialogs and buttons in Vietnamese: the file dialogs,
// the Yes/No/Cancel buttons of questions, the colour, font and input
// dialogs and the edit menu of text boxes.

#include <QString>
#include <QTranslator>

namespace kurvex {

/// Our own Vietnamese for the texts Qt's dialogs and standard buttons show,
/// by Qt's context and English source text. Anything else is left alone
/// (empty), so the program's own texts pass through unchanged.
class QtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

/// Installs Vietnamese for Qt's dialogs on the application: Qt's own translation
/// ("qtbase_vi") from Qt's translations folder or the "translations" folder
/// of `programFolder` when one is there, and our texts beneath it for
/// whatever it lacks (every text when it is missing, as on a plain Debian).
/// Returns whether Qt's own translation was found.
/// Safe to call again (the translators are installed once).
bool InstallQtTexts(const QString& programFolder);

} // namespace kurvex
