/*
 * Wraps the announcement and process-log stored procedures. Each function binds its arguments to
 * named parameters, then either opens a result set for a grid or executes a change without reading
 * rows. The announcement search, add, change and delete calls serve the administrators, while the
 * two reading calls take no arguments.
 */
#include "api/information.h"

#include "db/query.h"

namespace api {

namespace {
// Builds a parameter name from a Latin-1 literal, so each binding names its placeholder exactly as
// the SQL text spells it.
QString s(const char* name) { return QString::fromLatin1(name); }
} // namespace

db::ResultSet announcementsFound(db::Query& q, const QString& aplikasi, const QString& fragment)
{
    // aplikasi picks which announcement list is searched, and the fragment is bound as var_teks.
    return q.open(QStringLiteral("CALL `kinerja_informasi_cari`(:var_aplikasi, :var_teks)"),
                  {{s("var_aplikasi"), aplikasi}, {s("var_teks"), fragment}});
}

void addAnnouncement(db::Query& q, const QString& aplikasi, const QString& text, const QString& urutan)
{
    q.exec(QStringLiteral("CALL `kinerja_informasi_tambah`(:var_aplikasi, :var_pengumuman, :var_urutan)"),
           {{s("var_aplikasi"), aplikasi}, {s("var_pengumuman"), text}, {s("var_urutan"), urutan}});
}

void changeAnnouncement(db::Query& q, const QString& id, const QString& text, const QString& urutan)
{
    q.exec(QStringLiteral("CALL `kinerja_informasi_ubah`(:var_id, :var_pengumuman, :var_urutan)"),
           {{s("var_id"), id}, {s("var_pengumuman"), text}, {s("var_urutan"), urutan}});
}

void deleteAnnouncement(db::Query& q, const QString& id)
{
    q.exec(QStringLiteral("CALL `kinerja_informasi_hapus`(:var_id)"), {{s("var_id"), id}});
}

db::ResultSet tarvesaAnnouncements(db::Query& q)
{
    return q.open(QStringLiteral("CALL `kinerja_informasi`() "));
}

db::ResultSet tppAnnouncements(db::Query& q)
{
    return q.open(QStringLiteral("CALL `tpp_informasi`() "));
}

// from and to are bound as the start and end dates, and kinds is passed on as the comma list the
// caller built.
db::ResultSet processLog(db::Query& q, const QString& from, const QString& to, const QString& kinds)
{
    return q.open(QStringLiteral("CALL `kinerja_log_show`(:var_tanggal_awal, :var_tanggal_akhir, :var_jenis)"),
                  {{s("var_tanggal_awal"), from}, {s("var_tanggal_akhir"), to}, {s("var_jenis"), kinds}});
}

} // namespace api
