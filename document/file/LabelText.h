#pragma once
// The stored form of label texts: 7-bit text that holds no double quote and
// no "@" (the file protects double quotes with "@@@@@"), and converts back to
// exactly the same Unicode text, line breaks and lone surrogates included.
//
// Printable ASCII other than the backslash, the double quote and "@" stands
// for itself; every other UTF-16 unit is a backslash and four capital hex
// digits ("Đồ" is "\0110\1ED3", a line break "\000D\000A").

#include <QString>

namespace kurvex {

/// Text to its stored form.
QString StoreLabelText(const QString& text);

/// Stored form back to text. A backslash not followed by four hex digits
/// stands for itself, so texts stored by other means still load.
QString LoadLabelText(const QString& stored);

} // namespace kurvex
