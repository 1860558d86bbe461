/*
 * Each event becomes one compact JSON line appended to the report file; with an empty path, or a
 * file that fails to open, the event is dropped without a trace.
 */
#include "updater/check/Report.h"

#include <QFile>
#include <QJsonDocument>

namespace kurvex::update {

void Report::Event(const QString& name, const QJsonObject& fields) const
{
    if (m_path.isEmpty())
        return;
    QJsonObject object = fields;
    object.insert(QStringLiteral("event"), name);
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n');
}

} // namespace kurvex::update
