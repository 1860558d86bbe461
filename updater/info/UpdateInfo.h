#pragma once
// The update information that the maker publishes ("updateinfo.txt") and the
// installed version it is compared with. Everything here is plain data and
// text: the file is read from memory, never from disk, and nothing is shown.
//
// The file is a list of records, newest release first. Each record has six
// fields: major, minor and revision (whole numbers 0 to 255), then the release
// date, the download link and the change notes of that release. Fields are
// separated by commas or line breaks; a field between double quotes keeps its
// commas and line breaks and loses the quotes.

#include <QByteArray>
#include <QString>

#include <compare>
#include <optional>

namespace kurvex::update {

/// The largest update information accepted, in bytes. The real file is a
/// few kilobytes; anything bigger is not ours and is refused whole.
inline constexpr qsizetype MaxInfoBytes = 64 * 1024;
/// The most records read from one file; the rest are ignored.
inline constexpr int MaxInfoRecords = 100;

/// A release: three numbers from 0 to 255, compared in order.
struct ReleaseVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;

    auto operator<=>(const ReleaseVersion&) const = default;
    /// "major.minor.revision".
    QString ToText() const;
};

/// Reads the installed version as Kurvex publishes it: "a.b.c" (the project
/// version: major a, minor b, revision c) or the four-number file-version
/// form "a.b.c.d" (major a, minor b, revision d; the third number is not part
/// of the release number). Surrounding blanks and one line end are allowed;
/// anything else, or a number outside 0 to 255, gives nothing.
std::optional<ReleaseVersion> ParseInstalledVersion(const QByteArray& text);

/// The newest release found in the information.
struct OfferedRelease {
    ReleaseVersion version;
    QString releaseDate;
    QString downloadLink;
};

/// Why the reading of the information ended.
enum class InfoEnd {
    OlderRecord,   ///< a record not newer than the installed version: the rest is older still
    EndOfData,     ///< every record was read
    BadRecord,     ///< a record was malformed: reading stopped there
    RecordCap,     ///< MaxInfoRecords were read
    TooLarge,      ///< the information is bigger than MaxInfoBytes: nothing was read
};

struct UpdateInfo {
    InfoEnd end = InfoEnd::EndOfData;
    int newerRecords = 0;                  ///< records newer than the installed version
    std::optional<OfferedRelease> newest;  ///< the first of them
    /// For each newer record: its version, CR LF, its notes, CR LF, CR LF.
    QString notes;
    /// What was wrong with the record that stopped the reading.
    QString problem;

    /// Whether the information says anything: a newer release was found, or
    /// the reading reached a release that is not newer. An empty file, or one
    /// whose first record is malformed, decides nothing: the check failed.
    bool Decided() const { return newest.has_value() || end == InfoEnd::OlderRecord; }
};

/// Reads the information record by record against the installed version,
/// as the check does: a record not newer than `installed` ends the reading,
/// and so does the first malformed record (what was read before it stays).
UpdateInfo ReadUpdateInfo(const QByteArray& data, ReleaseVersion installed);

/// The details shown in the window when a newer release exists: the current
/// and new versions, the release date, the link, then the change notes.
/// Lines end with CR LF.
QString UpdateDetailsText(ReleaseVersion installed, const OfferedRelease& newest,
                          const QString& notes);

} // namespace kurvex::update
