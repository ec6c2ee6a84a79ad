#pragma once

// Reviewing subordinates' work (server/procedures/review.sql; the lists of activities.sql, supervision.sql).

#include "db/resultset.h"

#include <QString>

#include <vector>

namespace db {
class Query;
}

namespace api {

// A subordinate's unverified activities and the age in days of the oldest
// since its input (empty when there is none).
struct Backlog {
    QString nip;
    QString unverified;
    QString oldestDays;
};
// Every direct and two-level subordinate of the superior.
std::vector<Backlog> subordinateBacklog(db::Query& q, const QString& superiorNip);

// What the review list shows: one subordinate's activities of a date range
// (of input for the direct superior, of verification two levels up).
struct ReviewFilter {
    QString nip;
    QString from; // yyyy-MM-dd
    QString to;
    QString types;    // "x,..." of Utama, Tambahan, Lainnya
    QString statuses; // "x,..." of the status codes
    QString text;     // part of the task's name
};

// The review figures of a row: due within a day (the window closes, or the
// system approves), a plausibility note, and the dates and reasons in words.
struct ReviewMark {
    bool due = false;
    bool noted = false;
    QString note;
};

// The rows (shown whole in the grid) and, in the same order, their marks.
struct ReviewList {
    db::ResultSet rows;
    std::vector<ReviewMark> marks;
};
// direct: the direct superior's list (kinerja_aktivitas_tampil_data);
// otherwise the list of the superior two levels up, secondSuperior
// (kinerja_aktivitas_tampil_data_2tk).
ReviewList reviewList(db::Query& q, bool direct, const ReviewFilter& filter, const QString& secondSuperior);

} // namespace api
