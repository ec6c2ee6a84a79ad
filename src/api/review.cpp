/*
 * Reads the superiors' review data: the backlog of each subordinate and the review list of
 * activities. Each list row gets a ReviewMark derived from the server's review columns, so the
 * grid can show the raw rows together with flags and a combined note.
 */
#include "api/review.h"

#include "api/activities.h"

#include "db/query.h"

namespace api {

namespace {
QString s(const char* name) { return QString::fromLatin1(name); }
} // namespace

std::vector<Backlog> subordinateBacklog(db::Query& q, const QString& superiorNip)
{
    const db::ResultSet rs =
        q.open(QStringLiteral("CALL `kinerja_bawahan_belum_verifikasi`(:var_nip)"), {{s("var_nip"), superiorNip}});
    const int nip = rs.requireColumn(u"nip");
    const int unverified = rs.requireColumn(u"belum_verifikasi");
    const int oldest = rs.requireColumn(u"umur_tertua");
    std::vector<Backlog> all;
    all.reserve(size_t(rs.recordCount()));
    for (int r = 0; r < rs.recordCount(); ++r)
        all.push_back({rs.text(r, nip), rs.text(r, unverified), rs.text(r, oldest)});
    return all;
}

ReviewList reviewList(db::Query& q, bool direct, const ReviewFilter& f, const QString& secondSuperior)
{
    ReviewList list;
    // The direct superior's list is the owner's statement: the same rows,
    // with the review figures the server adds for a superior.
    list.rows = direct ? activities(q, {f.nip, f.from, f.to, f.types, f.statuses, f.text})
                       : q.open(QStringLiteral("CALL `kinerja_aktivitas_tampil_data_2tk`(:var_nip, :var_tanggal_awal, "
                                               ":var_tanggal_akhir, :var_jenis_jabatan, :var_status, :var_aktivitas, "
                                               ":var_nip_atasan2)"),
                                {{s("var_nip"), f.nip},
                                 {s("var_tanggal_awal"), f.from},
                                 {s("var_tanggal_akhir"), f.to},
                                 {s("var_jenis_jabatan"), f.types},
                                 {s("var_status"), f.statuses},
                                 {s("var_aktivitas"), f.text},
                                 {s("var_nip_atasan2"), secondSuperior}});
    // Both branches must return segera, catatan, sisa_hari_ket and catatan_ket. The direct branch
    // reuses the activities call and depends on the server adding these columns for a superior.
    const db::ResultSet& rs = list.rows;
    const int segera = rs.requireColumn(u"segera");
    const int catatan = rs.requireColumn(u"catatan");
    const int texts[] = {rs.requireColumn(u"sisa_hari_ket"), rs.requireColumn(u"catatan_ket")};
    // marks gets one entry per row, so marks[r] always belongs to row r of rows.
    list.marks.resize(size_t(rs.recordCount()));
    for (int r = 0; r < rs.recordCount(); ++r) {
        ReviewMark& m = list.marks[size_t(r)];
        m.due = rs.text(r, segera) == QLatin1String("1");
        // noted tests the raw cell for emptiness rather than its text, so any stored value marks
        // the row.
        m.noted = !rs.raw(r, catatan).empty();
        QStringList note;
        for (int col : texts)
            if (const QString t = rs.text(r, col); !t.isEmpty())
                note << t;
        // Joins the non-empty texts of the two explanation columns with a newline. Only the
        // remaining-days text gives that single line, both give two lines, and neither gives an
        // empty note.
        m.note = note.join(QLatin1Char('\n'));
    }
    return list;
}

} // namespace api
