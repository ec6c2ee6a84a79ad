#pragma once

// The monthly report (server/procedures/report.sql), with the dashboard's
// figures of the month (kinerja_progress_get of progress.sql).

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class Query;
}

namespace api {

// The report of one servant's month, as the server answered it.
struct MonthlyReport {
    // The header's fields by column name: who, which month, the superior,
    // the counts and minutes per type.
    QHash<QString, QString> header;
    // Each activity: date, type, task, description, volume, unit, standard
    // minutes, status.
    QVector<QStringList> activities;
    // The month's progress figures by column name (the percentages and
    // tanggal_progress); empty while the server has not computed them.
    QHash<QString, QString> progress;
};
// A month is "yyyymm". An answer without its header row or its activities
// is a db::DbError.
MonthlyReport monthlyReport(db::Query& q, const QString& nip, const QString& periode);

} // namespace api
