#pragma once
// Fonts for drawing, shared by the graph, the label editor and exported
// pictures, so that a label looks the same wherever it is shown. Documents
// name their fonts (Tahoma by default); a face that is installed is used as
// named, and a missing one is replaced by one fallback: Tahoma when it is
// installed, else a face that covers every Vietnamese letter, so that names
// and labels never lose their diacritics.

#include <QFont>
#include <QString>

namespace kurvex {

/// The face that stands in for a missing one: Tahoma if installed, else the
/// first installed face with full Vietnamese coverage (DejaVu Sans, Noto
/// Sans, Liberation Sans preferred), else the system's general font.
QString FallbackFontFamily();

/// The installed face for a document's face name (the name itself when
/// installed, else the fallback). Looked up once per name.
QString ResolveFontFamily(const QString& name);

/// A font from a document's font fields; size in points (sizes that are not
/// finite or not positive become 8, very large ones 500).
QFont MakeFont(const QString& name, double size, bool bold, bool italic, bool underline,
               bool strikethrough);

/// The Vietnamese letters (both cases, with every diacritic) a fallback face
/// must have.
QString VietnameseLetters();

} // namespace kurvex
