#pragma once

// Subordinates, verdicts, quality grades, additional tasks (server/procedures/supervision.sql; activities.sql, progress.sql).

#include "api/activities.h"
#include "db/resultset.h"

#include <QString>

#include <optional>

namespace db {
class Query;
}

namespace api {

// ---------------------------------------------------------------------------
// Subordinates
// ---------------------------------------------------------------------------

// The superior's direct and two-level subordinates, shown whole in a grid.
// nameFilter: part of a name or NIP; positionKinds and statuses: "x,..."
// lists of the position kinds and the kinds of leadership.
db::ResultSet subordinates(db::Query& q, const QString& superiorNip, const QString& nameFilter,
                           const QString& positionKinds, const QString& statuses);

// ---------------------------------------------------------------------------
// Verdicts on activities
// ---------------------------------------------------------------------------

// Which time window a verdict checks, on which date of the row. The
// verification window is activities.sql's (the owner's changes obey it
// too); each caller names its date parameter as it always has.
enum class WindowFor {
    Approve,    // verification, by the day of input
    Reject,     // verification, the parameter named after the activity's day
    ApproveAll, // verification, the parameter named after the verification day
    Validate,   // validation, by the day of verification
};
TimeWindow timeWindow(db::Query& q, WindowFor which, const QString& date);

// The status code of an activity before the direct superior's verdict
// (activities.sql's check for approving, supervision.sql's for rejecting);
// empty when there is no such activity.
QString statusBeforeApproval(db::Query& q, const QString& id);
QString statusBeforeRejection(db::Query& q, const QString& id);
// Whether the superior two levels up has validated the activity.
bool validated(db::Query& q, const QString& id);

// The direct superior's verdict on one activity.
void approve(db::Query& q, const QString& id, const QString& superiorNip);
void reject(db::Query& q, const QString& id, const QString& superiorNip);
// One row of "approve all": false when the server left the row as it was
// (verified meanwhile).
bool approveOfAll(db::Query& q, const QString& id, const QString& superiorNip);
// The validation by the superior two levels up (again: a new date).
void validate(db::Query& q, const QString& id, const QString& superiorNip);
// Why the activity just rejected was rejected, for its owner to read.
void saveRejectionReason(db::Query& q, const QString& id, const QString& superiorNip, const QString& reason);

// ---------------------------------------------------------------------------
// Quality assessment
// ---------------------------------------------------------------------------

// The subordinate's assessments by period, shown whole in a grid.
db::ResultSet qualityAssessments(db::Query& q, const QString& assessorNip, const QString& subordinateNip);

// The assessment of the period being assessed, if there is one.
struct Assessment {
    QString period; // the period in words
    QString id;
    QString ketepatan;
    QString kecepatan;
    long long ketepatanValue = 0;
    long long kecepatanValue = 0;
};
std::optional<Assessment> currentAssessment(db::Query& q, const QString& subordinateNip);

// Whether the assessment window is open now.
bool qualityWindowOpen(db::Query& q);

// The period being assessed: its key (yyyymm) and its name.
struct QualityPeriod {
    QString key;
    QString text;
};
QualityPeriod qualityPeriod(db::Query& q);

// The subordinate's recognised progress of a month (progress.sql's figure,
// which the grades must agree with); nothing before the month's first.
std::optional<QString> recognisedProgress(db::Query& q, const QString& period, const QString& nip);

// A new assessment of the period (year yyyy, month MM) and a change of an
// existing one; the server checks the progress rule again.
void insertAssessment(db::Query& q, const QString& nip, const QString& assessorNip, const QString& year,
                      const QString& month, const QString& ketepatan, const QString& kecepatan);
void updateAssessment(db::Query& q, const QString& assessorNip, const QString& ketepatan, const QString& kecepatan,
                      const QString& id);

// ---------------------------------------------------------------------------
// Additional tasks
// ---------------------------------------------------------------------------

// The subordinate's additional tasks, shown whole in a grid.
db::ResultSet additionalTasks(db::Query& q, const QString& nip);

// The tasks in force against the limit.
struct TaskCount {
    QString held;
    QString most;
    bool full = false;
};
TaskCount additionalTaskCount(db::Query& q, const QString& nip);

// Executor positions whose name holds the fragment, shown whole in a grid.
db::ResultSet executorPositions(db::Query& q, const QString& fragment);

void addAdditionalTask(db::Query& q, const QString& nip, const QString& positionCode, const QString& agency,
                       const QString& superiorNip);
void endAdditionalTask(db::Query& q, const QString& id);

} // namespace api
