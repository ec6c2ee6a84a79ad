/*
 * Loads the dashboard's profile and progress figures from stored procedures and copies the first
 * row's columns into plain structs. The period helper asks the database clock for the yyyymm of
 * this or last month, so monthProgress and secondLevelProgress follow the server's calendar, not
 * the client's. keptProgress is the shared call behind monthProgress and report.cpp's
 * monthlyReport. Each Figure pairs a numeric bar value with the server's display text.
 */
#include "api/progress.h"

#include "db/query.h"

namespace api {

namespace {

QString s(const char* name) { return QString::fromLatin1(name); }

// The period (yyyymm) of this month or the previous one, on the server's clock.
QString period(db::Query& q, bool previous)
{
    // The month is subtracted on the date before formatting. A server day in January therefore
    // yields the previous year's December, not a month number of zero. The single column x is read
    // through first.
    return q.open(previous ? QStringLiteral("SELECT DATE_FORMAT(date_sub(NOW(), interval 1 month),'%Y%m') x ")
                           : QStringLiteral("SELECT DATE_FORMAT(NOW(),'%Y%m') x "))
        .first(u"x");
}

// Reads the bar as a number and the caption as text from row zero. Both callers check that a row
// exists before calling.
Figure figure(const db::ResultSet& rs, QStringView barColumn, QStringView textColumn)
{
    return {rs.number(0, barColumn), rs.text(0, textColumn)};
}

} // namespace

Profile profile(db::Query& q, const QString& nip)
{
    const db::ResultSet rs =
        q.open(QStringLiteral("CALL `kinerja_load_profil`(:var_nip)"), {{s("var_nip"), nip}});
    Profile p;
    // found records whether any row came back. The fields are still read through first either way.
    p.found = rs.recordCount() > 0;
    p.name = rs.first(u"nama_lengkap");
    p.nip = rs.first(u"nip");
    p.positionType = rs.first(u"jenis_jabatan_id");
    p.position = rs.first(u"nama_jabatan");
    p.agency = rs.first(u"nama_induk");
    p.unit = rs.first(u"nama_unit");
    p.superiorName = rs.first(u"nama_lengkap_atasan");
    p.additionalTasks = rs.first(u"jml_tugas_tambahan");
    p.acting = rs.first(u"jenis_plt");
    p.actingPosition = rs.first(u"nama_jabatan_plt");
    p.sideAssignment = rs.first(u"jenis_sampiran");
    p.sideAssignmentPosition = rs.first(u"nama_jabatan_sampiran");
    p.classification = rs.first(u"klasifikasi_jabatan");
    p.classificationCode = rs.first(u"kode_klasifikasi_jabatan");
    // When the answer has no maintenance column, the name lookup is skipped and the flag stays
    // false. Only the exact text "1" turns it on.
    p.maintenance = rs.columnIndex(u"maintenance") >= 0 && rs.first(u"maintenance") == QLatin1String("1");
    return p;
}

QString directSubordinateCount(db::Query& q, const QString& nip)
{
    return q.open(QStringLiteral("CALL `kinerja_bawahan_langsung_jumlah`(:var_nip)"), {{s("var_nip"), nip}})
        .first(u"jumlah");
}

QString twoLevelSubordinateCount(db::Query& q, const QString& nip)
{
    return q.open(QStringLiteral("CALL `kinerja_bawahan_2tk_jumlah`(:var_nip)"), {{s("var_nip"), nip}})
        .first(u"jumlah");
}

WaitingWork waitingWork(db::Query& q, const QString& nip)
{
    const db::ResultSet rs =
        q.open(QStringLiteral("CALL `kinerja_bawahan_menunggu`(:var_nip)"), {{s("var_nip"), nip}});
    // The brace order follows WaitingWork's fields: verification, validation, then the count
    // approved within a day.
    return {rs.first(u"menunggu_verifikasi"), rs.first(u"menunggu_validasi"), rs.first(u"otomatis_sehari")};
}

db::ResultSet keptProgress(db::Query& q, const QString& periode, const QString& nip)
{
    return q.open(QStringLiteral("CALL `kinerja_progress_get`(:var_periode, :var_nip)"),
                  {{s("var_periode"), periode}, {s("var_nip"), nip}});
}

MonthProgress monthProgress(db::Query& q, const QString& nip, bool previous)
{
    // Makes two round trips: first the server's period, then the kept figures for that period.
    const db::ResultSet rs = keptProgress(q, period(q, previous), nip);
    MonthProgress m;
    if (rs.recordCount() == 0)
        return m;
    m.found = true;
    // recognised and all take their captions from progress_*_x, while the other three take
    // persen_*_x. Every bar reads a persen_*_r column.
    m.recognised = figure(rs, u"persen_diakui_r", u"progress_diakui_x");
    m.all = figure(rs, u"persen_all_r", u"progress_all_x");
    m.main = figure(rs, u"persen_utama_r", u"persen_utama_x");
    m.additional = figure(rs, u"persen_tambahan_r", u"persen_tambahan_x");
    m.other = figure(rs, u"persen_lainnya_r", u"persen_lainnya_x");
    m.computedAt = rs.text(0, u"tanggal_progress");
    return m;
}

SecondLevelProgress secondLevelProgress(db::Query& q, const QString& nip)
{
    const QString periode = period(q, false);
    const db::ResultSet rs = q.open(QStringLiteral("CALL `kinerja_progress_ah2`(:var_periode, :var_nip)"),
                                    {{s("var_periode"), periode}, {s("var_nip"), nip}});
    SecondLevelProgress p;
    if (rs.recordCount() == 0)
        return p;
    p.found = true;
    // The server sends one column per figure here, so the same column serves as both the bar and
    // its text.
    p.own = figure(rs, u"p1", u"p1");
    p.direct = figure(rs, u"p2", u"p2");
    p.twoLevel = figure(rs, u"p3", u"p3");
    p.total = figure(rs, u"ah2", u"ah2");
    return p;
}

QVector<YearMonth> yearProgress(db::Query& q, const QString& nip)
{
    const db::ResultSet rs =
        q.open(QStringLiteral("CALL `kinerja_progress_tahun`(:var_nip)"), {{s("var_nip"), nip}});
    // Resolves each column once before the loop, so every row is read by index.
    const int periode = rs.requireColumn(u"periode"), label = rs.requireColumn(u"bulan_x"),
              kept = rs.requireColumn(u"ada"), recognised = rs.requireColumn(u"persen_diakui"),
              main = rs.requireColumn(u"persen_utama"), additional = rs.requireColumn(u"persen_tambahan"),
              other = rs.requireColumn(u"persen_lainnya"), second = rs.requireColumn(u"ah2");
    QVector<YearMonth> months;
    months.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r)
        months.push_back({rs.text(r, periode), rs.text(r, label), rs.text(r, kept) == QLatin1String("1"),
                          rs.text(r, recognised), rs.text(r, main), rs.text(r, additional), rs.text(r, other),
                          rs.text(r, second)});
    return months;
}

Recompute recomputePeriod(db::Query& q, const QString& periode)
{
    const db::ResultSet rs = q.open(QStringLiteral("CALL `kinerja_progress_hitung_ulang`(:var_periode)"),
                                    {{s("var_periode"), periode}});
    // Takes the period, the servant count and the computation time from the first row of the
    // answer.
    return {rs.first(u"periode"), rs.first(u"jumlah"), rs.first(u"tanggal_progress")};
}

db::ResultSet sourceRatios(db::Query& q)
{
    return q.open(QStringLiteral("CALL `kinerja_rasioAK_show`()"));
}

db::ResultSet positionClassifications(db::Query& q)
{
    return q.open(QStringLiteral("CALL `kinerja_klasifikasi_jabatan_show`()"));
}

} // namespace api
