/*
 * Reads the checker's two version sources: ParseInstalledVersion turns the installed program's
 * version text into a ReleaseVersion, and ReadUpdateInfo walks the downloaded information with a
 * FieldReader, keeping the releases newer than the installed one. Each record is six fields, three
 * numbers then three texts, and records come newest first. Reading stops at the first record that
 * is not newer, at the record cap or at a bad field. UpdateDetailsText lays the result out as the
 * window's text.
 */
#include "updater/info/UpdateInfo.h"

#include <QList>

namespace kurvex::update {

namespace {

const QString CrLf = QStringLiteral("\r\n");

bool IsLineBreak(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }
bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

/// A whole number 0 to 255 written with one to three digits, nothing else.
std::optional<int> SmallNumber(const QString& text)
{
    // Leading zeros are accepted, so "007" is 7; "256", "-1" and "" are refused.
    if (text.isEmpty() || text.size() > 3)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    if (value > 255)
        return std::nullopt;
    return value;
}

/// Reads the fields of the information one by one.
class FieldReader {
public:
    explicit FieldReader(QString text) : m_text(std::move(text)) {}

    enum class Status { Ok, End, Bad };

    /// Skips blank lines; true when nothing but blanks is left.
    bool AtEndOfData()
    {
        // Consumes blank lines between records so that the next Next starts on a field.
        qsizetype p = m_pos;
        while (p < m_text.size() && (IsBlank(m_text[p]) || IsLineBreak(m_text[p])))
            ++p;
        m_pos = p;
        return m_pos >= m_text.size();
    }

    /// The next field and the separator after it (a comma or one line end).
    Status Next(QString& field, QString& problem)
    {
        // Only blanks are skipped here: a line break at this point gives an empty unquoted field,
        // which a number field then refuses, and text running out mid-record gives End, which
        // ReadUpdateInfo treats as a bad record.
        while (m_pos < m_text.size() && IsBlank(m_text[m_pos]))
            ++m_pos;
        if (m_pos >= m_text.size()) {
            problem = QStringLiteral("the record ends early");
            return Status::End;
        }
        if (m_text[m_pos] == QLatin1Char('"')) {
            // A quoted field ends at the very next quote, so it may hold commas and line breaks
            // but no quote of its own; its inner blanks are kept, while an unquoted field is
            // trimmed.
            const qsizetype close = m_text.indexOf(QLatin1Char('"'), m_pos + 1);
            if (close < 0) {
                problem = QStringLiteral("a quoted field is not closed");
                return Status::Bad;
            }
            field = m_text.mid(m_pos + 1, close - m_pos - 1);
            m_pos = close + 1;
            while (m_pos < m_text.size() && IsBlank(m_text[m_pos]))
                ++m_pos;
            // After the closing quote only blanks may come before a comma, a line end or the end
            // of text, so "x" y is refused.
            if (m_pos < m_text.size() && m_text[m_pos] != QLatin1Char(',') && !IsLineBreak(m_text[m_pos])) {
                problem = QStringLiteral("text follows a quoted field");
                return Status::Bad;
            }
        } else {
            const qsizetype start = m_pos;
            while (m_pos < m_text.size() && m_text[m_pos] != QLatin1Char(',') && !IsLineBreak(m_text[m_pos]))
                ++m_pos;
            field = m_text.mid(start, m_pos - start).trimmed();
        }
        // Exactly one separator is consumed, a comma or a line end with CRLF counting as one, so a
        // record's six fields may be split over lines in any mix.
        SkipSeparator();
        for (QChar c : field) {
            // Tabs and line breaks belong in notes; other control characters
            // never come from a real file.
            if (c.category() == QChar::Other_Control && c != QLatin1Char('\t') && !IsLineBreak(c)) {
                problem = QStringLiteral("a field holds a control character");
                return Status::Bad;
            }
        }
        return Status::Ok;
    }

private:
    void SkipSeparator()
    {
        if (m_pos >= m_text.size())
            return;
        if (m_text[m_pos] == QLatin1Char(',')) {
            ++m_pos;
        } else if (m_text[m_pos] == QLatin1Char('\r')) {
            ++m_pos;
            if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('\n'))
                ++m_pos;
        } else if (m_text[m_pos] == QLatin1Char('\n')) {
            ++m_pos;
        }
    }

    QString m_text;
    qsizetype m_pos = 0;
};

} // namespace

QString ReleaseVersion::ToText() const
{
    // Three numbers only: the build number of the four-number form is never shown.
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

std::optional<ReleaseVersion> ParseInstalledVersion(const QByteArray& text)
{
    QByteArray trimmed = text;
    if (trimmed.endsWith("\r\n"))
        trimmed.chop(2);
    else if (trimmed.endsWith('\n'))
        trimmed.chop(1);
    trimmed = trimmed.trimmed();
    // A line break left inside after trimming, as in "1.2.3\n4", means more than one line and is
    // refused.
    if (trimmed.contains('\n') || trimmed.contains('\r'))
        return std::nullopt;
    const QList<QByteArray> parts = trimmed.split('.');
    if (parts.size() != 3 && parts.size() != 4)
        return std::nullopt;
    int numbers[4] = {};
    for (int i = 0; i < parts.size(); ++i) {
        const auto n = SmallNumber(QString::fromLatin1(parts[i]));
        if (!n)
            return std::nullopt;
        numbers[i] = *n;
    }
    // In the four-number form the release number is the first, second and
    // fourth: the third is a build number that releases do not count.
    return ReleaseVersion{numbers[0], numbers[1], parts.size() == 4 ? numbers[3] : numbers[2]};
}

UpdateInfo ReadUpdateInfo(const QByteArray& data, ReleaseVersion installed)
{
    UpdateInfo info;
    // The size is tested on the raw bytes before any decoding.
    if (data.size() > MaxInfoBytes) {
        info.end = InfoEnd::TooLarge;
        info.problem = QStringLiteral("the information is larger than %1 bytes").arg(MaxInfoBytes);
        return info;
    }
    QString text = QString::fromUtf8(data);
    // A byte order mark left at the start would make SmallNumber refuse the first field.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    FieldReader reader(text);

    // Returns a copy of info marked BadRecord, still holding the records collected so far.
    const auto bad = [&info](const QString& problem) {
        info.end = InfoEnd::BadRecord;
        info.problem = problem;
        return info;
    };

    while (!reader.AtEndOfData()) {
        // The cap is tested only while data remains, so exactly MaxInfoRecords newer records
        // followed by nothing end as EndOfData.
        if (info.newerRecords == MaxInfoRecords) {
            info.end = InfoEnd::RecordCap;
            return info;
        }
        const int record = info.newerRecords + 1;
        int numbers[3] = {};
        for (int i = 0; i < 3; ++i) {
            QString field, problem;
            if (reader.Next(field, problem) != FieldReader::Status::Ok)
                return bad(QStringLiteral("record %1: %2").arg(record).arg(problem));
            const auto n = SmallNumber(field);
            if (!n)
                return bad(QStringLiteral("record %1: \"%2\" is not a number from 0 to 255")
                               .arg(record)
                               .arg(field.left(40)));
            numbers[i] = *n;
        }
        // With 2.1.5 installed and records 2.2.0, 2.1.9 and 2.1.5, two records are kept, newest is
        // 2.2.0 and reading ends as OlderRecord, since an equal version is not newer.
        const ReleaseVersion version{numbers[0], numbers[1], numbers[2]};
        // Releases are listed newest first: the first one that is not newer
        // than the installed program ends the reading.
        if (installed >= version) {
            info.end = InfoEnd::OlderRecord;
            return info;
        }
        // The texts are read only for newer records: the fourth and fifth fields make the offered
        // release, kept from the first record alone, and the sixth joins the notes.
        QString strings[3];
        for (QString& s : strings) {
            QString problem;
            if (reader.Next(s, problem) != FieldReader::Status::Ok)
                return bad(QStringLiteral("record %1: %2").arg(record).arg(problem));
        }
        if (!info.newest)
            info.newest = OfferedRelease{version, strings[0], strings[1]};
        info.notes += version.ToText() + CrLf + strings[2] + CrLf + CrLf;
        ++info.newerRecords;
    }
    info.end = InfoEnd::EndOfData;
    return info;
}

// Four label lines, each split from its value by a tab, then a blank line, a heading and the notes
// as ReadUpdateInfo built them.
QString UpdateDetailsText(ReleaseVersion installed, const OfferedRelease& newest, const QString& notes)
{
    const QString tab = QStringLiteral("\t");
    QString text;
    text += QStringLiteral("Phien ban hien tai: ") + tab + QStringLiteral("Kurvex ") + installed.ToText() + CrLf;
    text += QStringLiteral("Phien ban moi: ") + tab + QStringLiteral("Kurvex ") + newest.version.ToText() + CrLf;
    text += QStringLiteral("Ngay phat hanh: ") + tab + newest.releaseDate + CrLf;
    text += QStringLiteral("Link tai:                ") + tab + newest.downloadLink + CrLf;
    text += CrLf;
    text += QStringLiteral("Thong tin cap nhat:") + CrLf;
    text += notes;
    return text;
}

} // namespace kurvex::update
