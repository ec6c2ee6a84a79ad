/*
 * Reads and writes application settings identified by a jenis and nama pair through stored
 * procedures. load and save hold the shared binding. load returns the nilai column of the answer,
 * and save binds the new value, under the parameter name each procedure expects, ahead of the
 * pair.
 */
#include "api/settings.h"

#include "db/query.h"
#include "db/resultset.h"

namespace api {

namespace {

QString s(const char* name) { return QString::fromLatin1(name); }

// Every loader returns the column nilai, whether the procedure reads the value, the start date or
// the end date.
QString load(db::Query& q, const QString& sql, const QString& jenis, const QString& nama)
{
    return q.open(sql, {{s("var_jenis"), jenis}, {s("var_nama"), nama}}).first(u"nilai");
}

// valueParam differs per procedure: var_nilai for the value and var_date for both dates. It must
// match the placeholder in sql, or the value is not bound where the procedure expects it.
void save(db::Query& q, const QString& sql, const char* valueParam, const QString& value, const QString& jenis,
          const QString& nama)
{
    q.exec(sql, {{s(valueParam), value}, {s("var_jenis"), jenis}, {s("var_nama"), nama}});
}

} // namespace

QString settingValue(db::Query& q, const QString& jenis, const QString& nama)
{
    return load(q, QStringLiteral("CALL `kinerja_app_setting_load_value` (:var_jenis, :var_nama)"), jenis, nama);
}

QString settingStartDate(db::Query& q, const QString& jenis, const QString& nama)
{
    return load(q, QStringLiteral("CALL `kinerja_app_setting_load_tanggal_awal` (:var_jenis, :var_nama) "), jenis,
                nama);
}

QString settingEndDate(db::Query& q, const QString& jenis, const QString& nama)
{
    return load(q, QStringLiteral("CALL `kinerja_app_setting_load_tanggal_akhir` (:var_jenis, :var_nama) "), jenis,
                nama);
}

void saveSettingValue(db::Query& q, const QString& value, const QString& jenis, const QString& nama)
{
    save(q, QStringLiteral("CALL `kinerja_app_setting_save_value` (:var_nilai, :var_jenis, :var_nama)"), "var_nilai",
         value, jenis, nama);
}

void saveSettingStartDate(db::Query& q, const QString& date, const QString& jenis, const QString& nama)
{
    save(q, QStringLiteral("CALL `kinerja_app_setting_save_tanggal_awal` (:var_date, :var_jenis, :var_nama) "),
         "var_date", date, jenis, nama);
}

void saveSettingEndDate(db::Query& q, const QString& date, const QString& jenis, const QString& nama)
{
    save(q, QStringLiteral("CALL `kinerja_app_setting_save_tanggal_akhir` (:var_date, :var_jenis, :var_nama) "),
         "var_date", date, jenis, nama);
}

} // namespace api
