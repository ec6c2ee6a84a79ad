/*
 * Thin wrappers that turn each activity operation into a call of one stored procedure, binding
 * named :var_ parameters from a list of name/value pairs. Reads go through q.open and return
 * either the whole result set or values picked from its first row. Inserts, updates and deletes go
 * through q.exec and return nothing. Every value travels as text, so dates, minutes and status
 * codes reach the caller exactly as the server sends them.
 */
#include "api/activities.h"

#include "db/query.h"

namespace api {

namespace {

// Turns a Latin-1 literal into the QString key used for a bound parameter name.
QString s(const char* name) { return QString::fromLatin1(name); }

// Both window checks share this because they return the same three columns; each column is read
// with first(), so only the first row counts.
TimeWindow window(const db::ResultSet& rs)
{
    return {rs.first(u"hari_diizinkan"), rs.first(u"selisih_hari"), rs.first(u"status_waktu")};
}

} // namespace

TimeWindow inputWindow(db::Query& q, const QString& day)
{
    return window(q.open(QStringLiteral("CALL `kinerja_cek_waktu_input_aktivitas`(:var_tanggal_aktivitas)"),
                         {{s("var_tanggal_aktivitas"), day}}));
}

TimeWindow verificationWindow(db::Query& q, const QString& day)
{
    return window(q.open(QStringLiteral("CALL `kinerja_cek_waktu_verifikasi`(:var_tanggal_aktivitas)"),
                         {{s("var_tanggal_aktivitas"), day}}));
}

db::ResultSet activities(db::Query& q, const ActivityFilter& f)
{
    // var_nip_atasan2 is always bound to an empty QString; ActivityFilter has no field that sets
    // it.
    return q.open(QStringLiteral("CALL `kinerja_aktivitas_tampil_data`(:var_nip, :var_tanggal_awal, :var_tanggal_akhir, "
                                 ":var_jenis_jabatan, :var_status, :var_aktivitas, :var_nip_atasan2)"),
                  {{s("var_nip"), f.nip},
                   {s("var_tanggal_awal"), f.from},
                   {s("var_tanggal_akhir"), f.to},
                   {s("var_jenis_jabatan"), f.types},
                   {s("var_status"), f.statuses},
                   {s("var_aktivitas"), f.task},
                   {s("var_nip_atasan2"), QString()}});
}

Activity activity(db::Query& q, const QString& id)
{
    const db::ResultSet rs =
        q.open(QStringLiteral("CALL `kinerja_aktivitas_tampil_data_by_id`(:var_id)"), {{s("var_id"), id}});
    Activity a;
    // With no row, found stays false and every other field stays empty, which is how a missing
    // activity is told apart.
    if (rs.recordCount() == 0)
        return a;
    a.found = true;
    // Only row 0 is read, even if the procedure returned more rows.
    a.id = rs.text(0, u"id");
    a.status = rs.text(0, u"status");
    a.task = rs.text(0, u"rincian_tugas");
    a.description = rs.text(0, u"deskripsi");
    a.volume = rs.text(0, u"volume");
    a.unit = rs.text(0, u"satuan");
    a.standardMinutes = rs.text(0, u"bobot_skr");
    return a;
}

QString activityStatus(db::Query& q, const QString& id)
{
    return q.open(QStringLiteral("CALL `kinerja_aktivitas_status_verifikasi_cek`(:var_id)"), {{s("var_id"), id}})
        .first(u"status");
}

QString minutesLeftToday(db::Query& q, const QString& nip)
{
    return q.open(QStringLiteral("CALL `kinerja_aktivitas_skr_hari_ini`(:var_nip)"), {{s("var_nip"), nip}})
        .first(u"sisa_menit");
}

DayMinutesAnswer dayMinutes(db::Query& q, const QString& nip, const QString& day)
{
    const db::ResultSet rs = q.open(QStringLiteral("CALL `kinerja_aktivitas_menit_hari`(:var_nip, :var_tanggal)"),
                                    {{s("var_nip"), nip}, {s("var_tanggal"), day}});
    // Both values stay text, so callers must convert them before comparing the recorded minutes
    // with the limit.
    return {rs.first(u"menit_tercatat"), rs.first(u"batas_menit")};
}

QString dictionaryPosition(db::Query& q, const QString& positionCode)
{
    return q.open(QStringLiteral("CALL `kinerja_get_kodejab_kinerja`(:var_kode_jab)"),
                  {{s("var_kode_jab"), positionCode}})
        .first(u"kode_jabatan_kinerja");
}

db::ResultSet tasksOfPosition(db::Query& q, const QString& dictionaryCode, const QString& fragment)
{
    return q.open(QStringLiteral("CALL `kinerja_rincian_tugas_cari`(:var_kode_jab, :var_nama_rincian)"),
                  {{s("var_kode_jab"), dictionaryCode}, {s("var_nama_rincian"), fragment}});
}

db::ResultSet additionalTasks(db::Query& q, const QString& nip, const QString& fragment)
{
    return q.open(QStringLiteral("CALL `kinerja_rincian_tugas_cari_tambahan`(:var_nip, :var_nama_rincian)"),
                  {{s("var_nip"), nip}, {s("var_nama_rincian"), fragment}});
}

Superiors superiors(db::Query& q, const QString& nip)
{
    const db::ResultSet rs =
        q.open(QStringLiteral("CALL `kinerja_atasan_nip_get`(:var_nip)"), {{s("var_nip"), nip}});
    // With no row, found is false and both NIPs are empty.
    if (rs.recordCount() == 0)
        return {};
    return {true, rs.text(0, u"nip_atasan1"), rs.text(0, u"nip_atasan2")};
}

void insertActivity(db::Query& q, const NewActivity& a)
{
    // Two parameters do not come from NewActivity: var_sasaran and var_status are both always "0",
    // so a new activity always starts with status "0".
    q.exec(QStringLiteral("CALL `kinerja_aktivitas_insert`(:var_nip, :var_aktivitas, :var_sasaran, :var_deskripsi, "
                          ":var_volume, :var_tanggal_aktivitas, :var_status, :var_kode_jabatan, "
                          ":var_jenis_jabatan, :var_skr, :var_satuan, :var_atasan1, :var_atasan2)"),
           {{s("var_nip"), a.nip},
            {s("var_aktivitas"), a.task},
            {s("var_sasaran"), QStringLiteral("0")},
            {s("var_deskripsi"), a.description},
            {s("var_volume"), a.volume},
            {s("var_tanggal_aktivitas"), a.moment},
            {s("var_status"), QStringLiteral("0")},
            {s("var_kode_jabatan"), a.positionCode},
            {s("var_jenis_jabatan"), a.type},
            {s("var_skr"), a.standardMinutes},
            {s("var_satuan"), a.unit},
            {s("var_atasan1"), a.superior1},
            {s("var_atasan2"), a.superior2}});
}

void updateActivity(db::Query& q, const QString& id, const QString& description, const QString& volume)
{
    // Only the description and volume can change; the id is bound last, matching the procedure's
    // parameter order.
    q.exec(QStringLiteral("CALL `kinerja_aktivitas_update`(:var_deskripsi, :var_volume, :var_id)"),
           {{s("var_deskripsi"), description}, {s("var_volume"), volume}, {s("var_id"), id}});
}

void deleteActivity(db::Query& q, const QString& id)
{
    // Only the id is sent; nothing here checks the time window or the status.
    q.exec(QStringLiteral("CALL `kinerja_aktivitas_hapus`(:var_id)"), {{s("var_id"), id}});
}

} // namespace api
