#pragma once
// The event report of --report FILE: one JSON object per line, appended, for
// everything the user would see and everything that happens (requests,
// windows, boxes, links opened or refused, the exit). Tests and
// administrators read it; without the option nothing is written anywhere.

#include <QJsonObject>
#include <QString>

namespace kurvex::update {

class Report {
public:
    /// Appends to `path`; an empty path reports nothing.
    explicit Report(QString path = QString()) : m_path(std::move(path)) {}

    /// Appends one event: {"event": name, ...fields}. Each line is written
    /// and flushed at once, so the report is complete even after a crash.
    void Event(const QString& name, const QJsonObject& fields = {}) const;

private:
    QString m_path;
};

} // namespace kurvex::update
