#pragma once

// A servant's own daily activities: the list, the entry, changes and
// deletion, and the checks around them (server/procedures/activities.sql).

#include "db/resultset.h"

#include <QString>

namespace db {
class Query;
}

namespace api {

// The answer of a time-window check: the days the setting allows, the
// days the date lies back, and the verdict ("F" refuses).
struct TimeWindow {
    QString allowedDays;
    QString daysBack;
    QString verdict;
    bool refused() const { return verdict == QLatin1String("F"); }
};
// Whether an activity of the day (text as the server reads it) may be entered.
TimeWindow inputWindow(db::Query& q, const QString& day);
// Whether an activity of the day may still be changed, deleted or verified.
TimeWindow verificationWindow(db::Query& q, const QString& day);

// The servant's activities over a date range, for the list's grid whole.
struct ActivityFilter {
    QString nip;
    QString from; // "yyyy-MM-dd 00:00:00"
    QString to;
    QString types;    // filter list of the type boxes
    QString statuses; // filter list of the status boxes
    QString task;     // a fragment of the task's name
};
db::ResultSet activities(db::Query& q, const ActivityFilter& filter);

// One activity as the change dialog needs it; found is false when it does
// not exist.
struct Activity {
    bool found = false;
    QString id;
    QString status; // "0" while unverified
    QString task;
    QString description;
    QString volume;
    QString unit;
    QString standardMinutes;
};
Activity activity(db::Query& q, const QString& id);
// The status code of an activity; empty when it does not exist.
QString activityStatus(db::Query& q, const QString& id);

// The minutes of today still free of the 480-minute day ("0" when full).
QString minutesLeftToday(db::Query& q, const QString& nip);
// The minutes recorded for one day ("yyyy-MM-dd") and the day's limit, as
// the server sends them.
struct DayMinutesAnswer {
    QString minutes;
    QString limit;
};
DayMinutesAnswer dayMinutes(db::Query& q, const QString& nip, const QString& day);

// The performance position (dictionary code) of a position code.
QString dictionaryPosition(db::Query& q, const QString& positionCode);
// Task details whose name contains the fragment, for the wizard's grid
// whole: those of a dictionary code, or those of the servant's additional
// tasks.
db::ResultSet tasksOfPosition(db::Query& q, const QString& dictionaryCode, const QString& fragment);
db::ResultSet additionalTasks(db::Query& q, const QString& nip, const QString& fragment);

// The direct superior and the superior's own superior; found is false
// when there is no direct superior.
struct Superiors {
    bool found = false;
    QString first;
    QString second;
};
Superiors superiors(db::Query& q, const QString& nip);

struct NewActivity {
    QString nip;
    QString task; // dictionary code of the task detail
    QString description;
    QString volume;
    QString moment; // "yyyy-MM-dd HH:mm:ss"
    QString positionCode;
    QString type; // "Utama", "Tambahan" or "Lainnya"
    QString standardMinutes;
    QString unit;
    QString superior1;
    QString superior2;
};
void insertActivity(db::Query& q, const NewActivity& a);
void updateActivity(db::Query& q, const QString& id, const QString& description, const QString& volume);
void deleteActivity(db::Query& q, const QString& id);

} // namespace api
