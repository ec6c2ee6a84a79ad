/*
 * Turns the multi-result answers of the report procedures into string tables keyed or ordered by
 * column name. The column lists fix which server columns are read and in what order, so the
 * RecapColumn indices and the positions of MonthlyReport::activities depend on them. rowsOf
 * resolves names to indices once, then copies each row's cells as text. monthlyReport makes a
 * second call to keptProgress so the report carries the dashboard's figures.
 */
#include "api/report.h"

#include "api/progress.h"

#include "db/dberror.h"
#include "db/query.h"
#include "db/resultset.h"

namespace api {

namespace {

QString s(const char* name) { return QString::fromLatin1(name); }

// These fields are copied from the single header row into MonthlyReport::header, keyed by these
// names.
const QStringList kHeaderColumns{
    QStringLiteral("nama_pemda"),      QStringLiteral("tempat"),          QStringLiteral("tanggal_cetak"),
    QStringLiteral("nama_induk"),      QStringLiteral("nama_unit"),       QStringLiteral("nama_lengkap"),
    QStringLiteral("nip"),             QStringLiteral("pangkat"),         QStringLiteral("nama_jabatan"),
    QStringLiteral("periode"),         QStringLiteral("periode_x"),       QStringLiteral("nama_atasan"),
    QStringLiteral("nip_atasan"),      QStringLiteral("jabatan_atasan"),  QStringLiteral("jumlah_utama"),
    QStringLiteral("jumlah_tambahan"), QStringLiteral("jumlah_lainnya"),  QStringLiteral("jumlah_aktivitas"),
    QStringLiteral("target_menit"),    QStringLiteral("menit_diakui"),    QStringLiteral("menit_all"),
    QStringLiteral("menit_utama"),     QStringLiteral("menit_tambahan"),  QStringLiteral("menit_lainnya"),
    QStringLiteral("tanggal_progress"),
};

// In the order of MonthlyReport::activities.
const QStringList kActivityColumns{
    QStringLiteral("tanggal_aktivitas"), QStringLiteral("jenis_jabatan"), QStringLiteral("rincian_tugas"),
    QStringLiteral("deskripsi"),         QStringLiteral("volume"),        QStringLiteral("satuan"),
    QStringLiteral("bobot_skr"),         QStringLiteral("status_deskripsi"),
};

// Only these columns of the kept-progress row are copied into MonthlyReport::progress.
const QStringList kProgressColumns{
    QStringLiteral("progress_diakui_x"), QStringLiteral("progress_all_x"),   QStringLiteral("persen_utama_x"),
    QStringLiteral("persen_tambahan_x"), QStringLiteral("persen_lainnya_x"), QStringLiteral("tanggal_progress"),
};

// In the order of RecapColumn.
const QStringList kRecapColumns{
    QStringLiteral("nip"),             QStringLiteral("nama_lengkap"),     QStringLiteral("nama_jabatan"),
    QStringLiteral("nama_unit"),       QStringLiteral("persen_diakui"),    QStringLiteral("persen_all"),
    QStringLiteral("persen_utama"),    QStringLiteral("persen_tambahan"),  QStringLiteral("persen_lainnya"),
    QStringLiteral("ah2"),             QStringLiteral("ketepatan"),        QStringLiteral("kecepatan"),
    QStringLiteral("jumlah_belum"),    QStringLiteral("jumlah_disetujui"), QStringLiteral("jumlah_sistem"),
    QStringLiteral("jumlah_ditolak"),  QStringLiteral("jumlah_aktivitas"), QStringLiteral("tertua_hari"),
    QStringLiteral("dinilai"),
};

const QStringList kRecapTotals{
    QStringLiteral("jumlah_pns"),       QStringLiteral("jumlah_berprogress"), QStringLiteral("rata_diakui"),
    QStringLiteral("rata_all"),         QStringLiteral("rata_ah2"),           QStringLiteral("jumlah_belum"),
    QStringLiteral("jumlah_disetujui"), QStringLiteral("jumlah_sistem"),      QStringLiteral("jumlah_ditolak"),
    QStringLiteral("jumlah_aktivitas"), QStringLiteral("tertua_hari"),        QStringLiteral("jumlah_dinilai"),
};

// Resolves every requested column before reading any row, then builds one string list per record
// with cells in the order of columns. An empty result gives an empty vector.
QVector<QStringList> rowsOf(const db::ResultSet& rs, const QStringList& columns)
{
    std::vector<int> at;
    for (const QString& c : columns)
        at.push_back(rs.requireColumn(c));
    QVector<QStringList> rows;
    rows.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList cells;
        cells.reserve(qsizetype(at.size()));
        for (int c : at)
            cells << rs.text(r, c);
        rows << cells;
    }
    return rows;
}

} // namespace

UnitRecap unitRecap(db::Query& q, const QString& periode, const QString& induk)
{
    // Ties the enum to the 19 names in kRecapColumns. Changing RecapColumn's size stops
    // compilation here until the assertion is updated, but the list's own length is not counted by
    // it.
    static_assert(RecapColumnCount == 19, "one name per recap column");
    const std::vector<db::ResultSet> parts =
        q.openAll(QStringLiteral("CALL `kinerja_rekap_unit`(:var_periode, :var_induk)"),
                  {{s("var_periode"), periode}, {s("var_induk"), induk}});
    // The answer needs at least three result sets (rows, exactly one totals row, and bands);
    // otherwise a Result error is thrown before anything is read. Result sets beyond the third are
    // ignored.
    if (parts.size() < 3 || parts[1].recordCount() != 1)
        throw db::DbError(db::DbError::Kind::Result, "recap without its rows, totals or bands");
    UnitRecap recap;
    recap.rows = rowsOf(parts[0], kRecapColumns);
    for (const QString& c : kRecapTotals)
        recap.totals.insert(c, parts[1].text(0, c));
    // Each band's count is parsed with toInt, so a count that is not a number becomes 0.
    for (const QStringList& band : rowsOf(parts[2], {QStringLiteral("label"), QStringLiteral("jumlah")}))
        recap.bands.push_back({band[0], band[1].toInt()});
    return recap;
}

QVector<std::pair<QString, QString>> recapAgencies(db::Query& q)
{
    QVector<std::pair<QString, QString>> out;
    // Each agency row becomes an (id, name) pair, kept in the server's order.
    for (const QStringList& a : rowsOf(q.open(QStringLiteral("CALL `kinerja_rekap_unit_skpd`()")),
                                       {QStringLiteral("induk_id"), QStringLiteral("nama_induk")}))
        out.push_back({a[0], a[1]});
    return out;
}

MonthlyReport monthlyReport(db::Query& q, const QString& nip, const QString& periode)
{
    MonthlyReport report;
    const std::vector<db::ResultSet> parts =
        q.openAll(QStringLiteral("CALL `kinerja_laporan_bulanan`(:var_nip, :var_periode)"),
                  {{s("var_nip"), nip}, {s("var_periode"), periode}});
    // The header set must hold exactly one row. Zero or several rows throw before anything is
    // copied, and so does an answer with fewer than two result sets.
    if (parts.size() < 2 || parts[0].recordCount() != 1)
        throw db::DbError(db::DbError::Kind::Result, "report without its header or activities");
    for (const QString& c : kHeaderColumns)
        report.header.insert(c, parts[0].text(0, c));
    const db::ResultSet& rows = parts[1];
    std::vector<int> at;
    for (const QString& c : kActivityColumns)
        at.push_back(rows.requireColumn(c));
    report.activities.reserve(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r) {
        QStringList cells;
        for (int c : at)
            cells << rows.text(r, c);
        report.activities << cells;
    }
    // The same figures as the dashboard's.
    const db::ResultSet p = keptProgress(q, periode, nip);
    if (p.recordCount() > 0)
        for (const QString& c : kProgressColumns)
            report.progress.insert(c, p.text(0, c));
    return report;
}

} // namespace api
