#pragma once
// The ".dths" document file: writing version 3.6, reading 3.6 and every older
// version (3.5, 3.4, 3.3, 3.2, 3.1 and the oldest, "ent").
//
// Items are separated by commas, lines end in CR LF, and the reader treats
// line ends like commas. Strings stand between double quotes and are written
// in UTF-8; a double quote inside any string is written as "@@@@@" (names
// and the author may hold quotes, not only label texts). Numbers are written
// in the shortest form that reads back to the same value, with a period and a
// capital E exponent ("0.5", "1E-05", "1.5E+20").
//
// Safety: a document is written to a temporary file in the target's folder,
// flushed to disk and renamed over the target, so a failed or interrupted
// save leaves the old file whole. The rename would also replace a
// write-protected file and drop its mode, owner and group, and replace a
// link by a file: the write checks the first and carries the rest over. A document is read into a separate record
// and replaces the open one only when the whole read succeeded.

#include "document/model/Document.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace kurvex {

/// The text the last line of a document of versions 3.4 to 3.6 holds.
inline const QString DocumentSignature = QStringLiteral("Kurvex-dths-signature/2011");

/// What a read gave: on failure the code of the message to show (1, or 29
/// for a newer version) and a reason for people.
struct ReadResult {
    bool ok = false;
    int messageCode = 0;
    QString headerText;   ///< the header read; message 29 quotes its version
    QString reason;
};

/// The whole document as the bytes of a version 3.6 file.
QByteArray DocumentBytes(const Document& doc);

/// Parses the bytes of a file of any version into `out` (a fresh document
/// first). On failure `out` holds no meaningful document.
ReadResult ParseDocument(const QByteArray& bytes, Document& out);

/// Reads the file at `path` into `out` (see ParseDocument).
ReadResult ReadDocumentFile(const QString& path, Document& out);

/// Opens the document at `path`: on success it replaces `doc` whole (file
/// name `path`, empty histories, saved) and the window is told; on failure
/// `doc` is left exactly as it was and the caller shows the message.
ReadResult ReadDocument(Document& doc, const QString& path);

/// Writes the document to `path` (the view is stored first). With
/// `markSaved` the document becomes saved and the caption is refreshed. False
/// when writing failed (message 2 from the caller); then nothing changed.
bool WriteDocument(Document& doc, const QString& path, bool markSaved);

/// Save and save as: writes to `path` and, only when that worked, makes it
/// the document's file name.
bool SaveDocument(Document& doc, const QString& path);

/// Called after each chunk written to the temporary file, with the bytes
/// written so far; tests use it to stop a save half-way.
using WriteProbe = std::function<void(qint64 written)>;

/// Replaces `path` by `data` through a flushed temporary file renamed over
/// it. A chain of links is followed to the file it ends at (the links stay);
/// a file that may not be written (no write permission for the user, or no
/// write bit at all in its mode) is refused; the new file keeps the old one's
/// mode and, where the system allows, its owner and group. False when
/// anything failed; the old file is then untouched.
bool WriteFileAtomically(const QString& path, const QByteArray& data, const WriteProbe& probe = {});

} // namespace kurvex
