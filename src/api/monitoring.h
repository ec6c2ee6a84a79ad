#pragma once

// The supervision of the superiors (server/procedures/monitoring.sql).

#include "db/resultset.h"

#include <QString>

#include <optional>

namespace db {
class Query;
}

namespace api {

// When a superior counts as not verifying, rejecting often or not
// validating: the server's thresholds, as text.
struct SupervisionThresholds {
    QString verifyDays;    // hari_verifikasi
    QString rejectPercent; // tolak_persen
    QString rejectMinimum; // tolak_minimal
    QString validateDays;  // hari_validasi
};
// Nothing when the server sends no row.
std::optional<SupervisionThresholds> supervisionThresholds(db::Query& q);

// The superiors with findings of the kinds in the list ("x,...") between
// two days (yyyy-MM-dd), for a grid whole.
db::ResultSet supervisionFindings(db::Query& q, const QString& from, const QString& to, const QString& kinds);

} // namespace api
