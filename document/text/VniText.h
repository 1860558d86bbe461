#pragma once
// Vietnamese text for display. The program stores its own Vietnamese texts
// (messages, report lines, captions of the older windows) in the VNI typing
// convention: plain 7-bit text in which digits after a letter stand for the
// diacritics ("d9u7o75c" is "được"). Every such text goes through
// VniToUnicode, through DisplayText, before it reaches the screen.
//
// Names the user typed (points, parameters, spaces, label texts, file names)
// are NOT typed text in this sense and must never be converted: a point named
// "A1" would otherwise be shown as "Á".

#include <QString>

#include <string_view>

namespace kurvex {

/// Converts VNI-typed text to Unicode with precomposed letters.
///
/// After a vowel letter (a ă â e ê i o ô ơ u ư y, either case) one shape digit
/// may come first (6: â ê ô, 7: ơ ư, 8: ă), then one tone digit (1 acute,
/// 2 grave, 3 hook above, 4 tilde, 5 dot below); 9 after d or D gives đ or Đ.
/// Every other digit stays a digit. Unusual sequences are resolved the same
/// way every time:
///  - a digit after a consonant (other than 9 after d/D) stays: "x1" is "x1";
///  - a shape digit that does not fit the vowel stays: "i6" is "i6";
///  - a shape digit after the tone stays: "a16" is "á6" (shape comes first);
///  - a second shape or tone digit stays: "a651" is "ậ1", "a12" is "á2";
///  - a vowel that already carries the tone takes no other: "á1" stays.
QString VniToUnicode(const QString& text);

/// The display form of a text the program itself holds in typed form:
/// `text` is read as UTF-8 (typed texts are plain ASCII) and converted.
/// This is the one way the windows turn a stored typed text into a caption.
QString DisplayText(std::string_view typed);

/// Replaces each of the 134 precomposed Vietnamese letters (the vowels with
/// their shapes and tones, and đ, in both cases) by its base letter; every
/// other character stays. "Đồ thị hàm số" becomes "Do thi ham so".
QString FoldDiacritics(const QString& text);

} // namespace kurvex
