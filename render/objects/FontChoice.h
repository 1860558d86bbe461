#pragma once
// Fonts for drawing. Documents name their fonts (Tahoma by default); when a
// face is not installed, a font with full Vietnamese coverage stands in, so
// that names and labels never lose their diacritics.

#include <QFont>
#include <QString>

namespace kurvex {

/// The face that stands in for a missing one.
QString FallbackFontFamily();

/// The installed face for a document's face name (the name itself when
/// installed, else the fallback). Looked up once per name.
QString ResolveFontFamily(const QString& name);

/// A font from a document's font fields; size in points (sizes that are not
/// finite or not positive become 8, very large ones 500).
QFont MakeFont(const QString& name, double size, bool bold, bool italic, bool underline,
               bool strikethrough);

} // namespace kurvex
