#pragma once

// The profile and the progress figures of the dashboard
// (server/procedures/progress.sql; the waiting-work count from review.sql).

#include "db/resultset.h"

#include <QString>
#include <QVector>

namespace db {
class Query;
}

namespace api {

// The profile of a servant; found is false when the personnel data has no
// such NIP (every field empty then).
struct Profile {
    bool found = false;
    QString name;
    QString nip;
    QString positionType; // "struktural", "fungsional" or "pelaksana"
    QString position;
    QString agency;
    QString unit;
    QString superiorName;
    QString additionalTasks; // count
    QString acting;          // "Ya" or "Tidak"
    QString actingPosition;
    QString sideAssignment;  // "Ya" or "Tidak"
    QString sideAssignmentPosition;
    QString classification;
    QString classificationCode;
    bool maintenance = false; // an older server sends no such column: false
};
Profile profile(db::Query& q, const QString& nip);
// How many direct and two-level subordinates the servant has.
QString directSubordinateCount(db::Query& q, const QString& nip);
QString twoLevelSubordinateCount(db::Query& q, const QString& nip);

// A superior's subordinates' work waiting for verification or validation,
// and how much of it the system approves within a day.
struct WaitingWork {
    QString verification;
    QString validation;
    QString approvedSoon;
};
WaitingWork waitingWork(db::Query& q, const QString& nip);

// One progress figure: the bar's value (whole, 0..100) and its text.
struct Figure {
    long long bar = 0;
    QString text;
};
// A servant's own progress of this month (previous false) or the last,
// the periods as the server's clock has them; found is false when none is
// computed.
struct MonthProgress {
    bool found = false;
    Figure recognised, all, main, additional, other;
    QString computedAt;
};
MonthProgress monthProgress(db::Query& q, const QString& nip, bool previous);
// The kept figures of one servant and period (yyyymm) as the server sends
// them (no row when none is computed): the one statement of the dashboard,
// the monthly report and the quality page.
db::ResultSet keptProgress(db::Query& q, const QString& periode, const QString& nip);
// The second-level progress of this month: the own share, the direct and
// the two-level subordinates' averages, the total.
struct SecondLevelProgress {
    bool found = false;
    Figure own, direct, twoLevel, total;
};
SecondLevelProgress secondLevelProgress(db::Query& q, const QString& nip);

// The caller's own kept figures of one of the last twelve months (the
// server's clock): the recognised share, its parts per type and the
// second-level figure, each as the server's text ("48.00"); kept is false
// for a month without figures (every value empty then).
struct YearMonth {
    QString periode; // yyyymm
    QString label;   // "Jan 2026"
    bool kept = false;
    QString recognised, main, additional, other, secondLevel;
};
// Twelve months, oldest first, the current one last; one call.
QVector<YearMonth> yearProgress(db::Query& q, const QString& nip);

// A whole recompute of one period (yyyymm) that an Admin System starts:
// how many servants' figures the period holds afterwards, and when.
struct Recompute {
    QString periode;
    QString servants;
    QString computedAt;
};
Recompute recomputePeriod(db::Query& q, const QString& periode);

// The tables of the ratio window, for its grids whole.
db::ResultSet sourceRatios(db::Query& q);
db::ResultSet positionClassifications(db::Query& q);

} // namespace api
