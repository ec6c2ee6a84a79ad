/*
 * Reads the supervision thresholds and findings from their stored procedures. The thresholds come
 * back as text fields of one row, and the findings as a result set for a grid.
 */
#include "api/monitoring.h"

#include "db/query.h"

namespace api {

namespace {
QString s(const char* name) { return QString::fromLatin1(name); }
} // namespace

std::optional<SupervisionThresholds> supervisionThresholds(db::Query& q)
{
    const db::ResultSet rs = q.open(QStringLiteral("CALL `kinerja_supervisi_ambang`()"));
    // An empty answer yields no thresholds rather than a struct of empty strings.
    if (rs.recordCount() == 0)
        return std::nullopt;
    return SupervisionThresholds{rs.text(0, u"hari_verifikasi"), rs.text(0, u"tolak_persen"),
                                 rs.text(0, u"tolak_minimal"), rs.text(0, u"hari_validasi")};
}

db::ResultSet supervisionFindings(db::Query& q, const QString& from, const QString& to, const QString& kinds)
{
    return q.open(
        QStringLiteral("CALL `kinerja_supervisi_monitoring`(:var_tanggal_awal, :var_tanggal_akhir, :var_jenis)"),
        {{s("var_tanggal_awal"), from}, {s("var_tanggal_akhir"), to}, {s("var_jenis"), kinds}});
}

} // namespace api
