#pragma once
// Reads a PDF file back with poppler's pdfinfo and pdftotext (poppler-utils,
// installed by scripts/install-deps.sh): its page count, each page's size in
// points and each page's text.

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace kurvex::test {

struct PdfProbe {
    bool ok = false;
    QString error;
    std::vector<QSizeF> pageSizes;  ///< points, one per page
    QStringList pageTexts;          ///< one per page

    int Pages() const { return int(pageSizes.size()); }
};

inline QString RunTool(const QString& program, const QStringList& args, bool& ok)
{
    QProcess process;
    process.start(program, args);
    ok = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromUtf8(ok ? process.readAllStandardOutput() : process.readAllStandardError());
}

inline PdfProbe ProbePdf(const QString& path)
{
    PdfProbe probe;
    bool ok = false;
    const QString info = RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-l"), QStringLiteral("9999"), path}, ok);
    if (!ok) {
        probe.error = QStringLiteral("pdfinfo: ") + info;
        return probe;
    }
    static const QRegularExpression size(QStringLiteral(R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)"));
    for (auto it = size.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        probe.pageSizes.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    const QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}, ok);
    if (!ok) {
        probe.error = QStringLiteral("pdftotext: ") + text;
        return probe;
    }
    // pdftotext ends every page with a form feed.
    probe.pageTexts = text.split(QChar(u'\f'));
    if (!probe.pageTexts.isEmpty() && probe.pageTexts.last().trimmed().isEmpty())
        probe.pageTexts.removeLast();
    probe.ok = true;
    return probe;
}

/// A4 in points, portrait.
inline const QSizeF A4Points(595.276, 841.89);

} // namespace kurvex::test
