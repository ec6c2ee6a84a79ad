/*
 * Account and acting-assignment operations, each a single stored-procedure call with named
 * parameters bound from name/value pairs. List queries return the whole result set for grids,
 * checks return one value from the first row, and changes use exec. The acting-assignment calls
 * share one ActingAssignment struct and send only the fields each procedure takes. flag() encodes
 * endNow as "1" or an empty string.
 */
#include "api/admin.h"

#include "db/query.h"

namespace api {

namespace {
QString s(const char* name) { return QString::fromLatin1(name); }
// false becomes an empty QString rather than "0", so the procedures receive "1" only when endNow
// is set.
QString flag(bool on) { return on ? QStringLiteral("1") : QString(); }
} // namespace

db::ResultSet agencyServants(db::Query& q, const QString& induk, const QString& name, const QString& positionKinds)
{
    return q.open(QStringLiteral("CALL `kinerja_admin_skpd_show_pns_per_skpd`(:var_induk, :var_nama, :var_jjab)"),
                  {{s("var_induk"), induk}, {s("var_nama"), name}, {s("var_jjab"), positionKinds}});
}

void deleteAccount(db::Query& q, const QString& nip)
{
    q.exec(QStringLiteral("CALL `kinerja_user_delete`(:var_nip)"), {{s("var_nip"), nip}});
}

db::ResultSet accounts(db::Query& q, const QString& name, const QString& levels)
{
    return q.open(QStringLiteral("CALL `kinerja_user_show`(:var_nama, :var_access_level)"),
                  {{s("var_nama"), name}, {s("var_access_level"), levels}});
}

void setAccountLevel(db::Query& q, const QString& nip, const QString& level)
{
    q.exec(QStringLiteral("CALL `kinerja_user_level_update`(:var_nip, :var_level)"),
           {{s("var_nip"), nip}, {s("var_level"), level}});
}

long long activeServantsWithNip(db::Query& q, const QString& nip)
{
    // Reads column jumlah of row 0 as a number; ue_user treats 0 as no active servant.
    return q.open(QStringLiteral("CALL `kinerja_pns_cek_jumlah_nip`(:var_kode)"), {{s("var_kode"), nip}})
        .number(0, u"jumlah");
}

AccountLevel accountLevel(db::Query& q, const QString& nip)
{
    const db::ResultSet rs = q.open(QStringLiteral("CALL `kinerja_user_level_cek`(:var_nip)"), {{s("var_nip"), nip}});
    // exists is true when any row came back; name and level are read from the first row.
    return {rs.recordCount() > 0, rs.first(u"nama_lengkap"), rs.first(u"access_level")};
}

db::ResultSet actingAssignments(db::Query& q, const QString& name, const QString& kinds, const QString& states)
{
    return q.open(QStringLiteral("CALL `kinerja_plt_tampil_data`(:var_nama, :var_jenis, :var_status)"),
                  {{s("var_nama"), name}, {s("var_jenis"), kinds}, {s("var_status"), states}});
}

QList<PositionChoice> actingPositionsFound(db::Query& q, const QString& name)
{
    const db::ResultSet rs = q.open(QStringLiteral("CALL `kinerja_plt_jabatan_cari`(:var_nama)"), {{s("var_nama"), name}});
    // The column indices are looked up once before the loop, so each row is read by position
    // rather than by name.
    const int code = rs.requireColumn(u"kode_jabatan");
    const int title = rs.requireColumn(u"nama_jabatan");
    const int unit = rs.requireColumn(u"nama_unit");
    QList<PositionChoice> found;
    // Reserving avoids reallocation, since exactly one PositionChoice is appended per row.
    found.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r)
        found.append({rs.text(r, code), rs.text(r, title), rs.text(r, unit)});
    return found;
}

QString checkActingAssignment(db::Query& q, const ActingAssignment& a)
{
    return q
        .open(QStringLiteral("CALL `kinerja_plt_cek`(:var_id, :var_nip, :var_kode_jabatan, :var_jenis, "
                             ":var_plt_start, :var_plt_end, :var_akhiri)"),
              {{s("var_id"), a.id},
               {s("var_nip"), a.nip},
               {s("var_kode_jabatan"), a.positionCode},
               {s("var_jenis"), a.kind},
               {s("var_plt_start"), a.start},
               {s("var_plt_end"), a.end},
               {s("var_akhiri"), flag(a.endNow)}})
        .first(u"hasil");
}

void addActingAssignment(db::Query& q, const ActingAssignment& a)
{
    // The id and endNow fields are not sent; a new assignment is described only by NIP, position,
    // kind and dates.
    q.exec(QStringLiteral("CALL `kinerja_plt_tambah`(:var_nip, :var_kode_jabatan, :var_jenis, :var_plt_start, "
                          ":var_plt_end)"),
           {{s("var_nip"), a.nip},
            {s("var_kode_jabatan"), a.positionCode},
            {s("var_jenis"), a.kind},
            {s("var_plt_start"), a.start},
            {s("var_plt_end"), a.end}});
}

QString changeActingAssignment(db::Query& q, const ActingAssignment& a)
{
    const db::ResultSet rs = q.open(QStringLiteral("CALL `kinerja_plt_ubah`(:var_id, :var_plt_end, :var_akhiri)"),
                                    {{s("var_id"), a.id}, {s("var_plt_end"), a.end}, {s("var_akhiri"), flag(a.endNow)}});
    // When no hasil column comes back, the answer is an empty string rather than a lookup on a
    // missing column.
    return rs.columnIndex(u"hasil") >= 0 ? rs.first(u"hasil") : QString();
}

} // namespace api
