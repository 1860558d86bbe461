// The display text of analysis result lines.

#include "document/analysis/ResultText.h"

#include "document/text/Messages.h"
#include "document/text/VniText.h"

namespace kurvex {

QString CaptionText(const ResultLine& line)
{
    // simplified() would also drop a blank at the end, which some captions
    // keep before their value ("Tim nghiem ham so "): only runs are joined.
    const QString converted = DisplayText(line.caption);
    QString out;
    out.reserve(converted.size());
    for (QChar c : converted) {
        if (c == QLatin1Char(' ') && out.endsWith(QLatin1Char(' ')))
            continue;
        out += c;
    }
    return out;
}

QString LineText(const ResultLine& line)
{
    QString text = QString::fromStdString(line.lead) + CaptionText(line) + QString::fromStdString(line.value);
    if (!line.below.empty())
        text += QStringLiteral(" (") + QString::fromStdString(line.below) + QLatin1Char(')');
    return text;
}

QStringList LineTexts(const std::vector<ResultLine>& lines)
{
    QStringList out;
    for (const ResultLine& line : lines)
        out << LineText(line);
    return out;
}

QString MessageLine(int code)
{
    QString text = ComposeMessage(code);
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return text.simplified();
}

} // namespace kurvex
