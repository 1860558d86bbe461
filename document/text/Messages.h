#pragma once
// The thirty coded messages through which errors reach the user, as data, and
// their composition into the text of a message box. Showing the box is the
// widget layer's (ShowMessage); everything here is testable without a screen.

#include <QString>

#include <string_view>
#include <vector>

namespace kurvex {

/// The icon of a message box; None only for codes outside the table.
enum class MessageIcon { None, Error, Warning, Information };

/// One coded message: heading and detail lines in typed (VNI) form.
struct MessageEntry {
    int code;
    MessageIcon icon;
    std::string_view heading;               ///< may be empty (code 24)
    std::vector<std::string_view> detail;   ///< lines, joined by CR LF; may be none
};

/// The name shown as the caption of every message box.
inline constexpr std::string_view ApplicationTitle = "Kurvex";

/// The newest document version this program reads, quoted by message 29.
inline constexpr std::string_view SupportedDocumentVersion = "3.6";

/// The whole table, codes 1 to 30 in order.
const std::vector<MessageEntry>& MessageTable();

/// The entry of a code, or nullptr for a code outside 1 to 30.
const MessageEntry* FindMessage(int code);

/// The icon of a code's entry; None outside the table.
MessageIcon MessageIconOf(int code);

/// The program's version as major.minor.revision.
QString ProgramVersion();

/// The message text in typed form: "Lo64i " + code + ": " + heading, two CR LF
/// and the detail lines joined by CR LF. For code 29 the version lines end
/// with the program's version, the supported document version and the last
/// three characters of `documentHeader` (the header text of the refused file).
/// A code outside 1 to 30 gives the prefix with an empty heading and detail.
QString ComposeTypedMessage(int code, const QString& documentHeader = {});

/// The text a message box shows: ComposeTypedMessage converted as a whole.
QString ComposeMessage(int code, const QString& documentHeader = {});

} // namespace kurvex
