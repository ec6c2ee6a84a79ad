#pragma once

// The monthly report and the unit recap (server/procedures/report.sql), with
// the dashboard's figures of the month (kinerja_progress_get of
// progress.sql).

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <utility>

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

// "Rekap Bulanan Unit": one row per servant of the scope, its cells in the
// order of RecapColumn, each as the server's text (a figure not kept, a
// grade not given or no unverified work: empty).
enum RecapColumn {
    RecapNip, RecapName, RecapPosition, RecapUnit,
    RecapRecognised, RecapAll, RecapMain, RecapAdditional, RecapOther, RecapSecondLevel,
    RecapPunctuality, RecapSpeed,
    RecapUnverified, RecapApproved, RecapApprovedBySystem, RecapRejected, RecapActivities, RecapOldestDays,
    RecapGraded, // "Sudah" or "Belum"
    RecapColumnCount
};
struct UnitRecap {
    QVector<QStringList> rows;
    // The totals by column name: jumlah_pns, jumlah_berprogress, rata_diakui,
    // rata_all, rata_ah2, jumlah_belum, jumlah_disetujui, jumlah_sistem,
    // jumlah_ditolak, jumlah_aktivitas, tertua_hari, jumlah_dinilai.
    QHash<QString, QString> totals;
    // The bands of the recognised share, in order: caption and count.
    QVector<std::pair<QString, int>> bands;
};
// periode "yyyymm"; induk an agency's id, or empty for everybody below the
// caller. The server decides whether the caller may see that scope.
UnitRecap unitRecap(db::Query& q, const QString& periode, const QString& induk);
// The agencies the caller may recap (id, name); empty for a caller who may
// recap only the own subordinates.
QVector<std::pair<QString, QString>> recapAgencies(db::Query& q);

} // namespace api
