/*
 * Runs the stored procedures of supervision: listing subordinates, checking time windows and
 * activity statuses, the verdicts on activities, quality assessments and additional tasks. Each
 * function binds named parameters to a CALL through the caller's db::Query and holds no state of
 * its own. Calls whose answer is read go through open and read the first row, either with first()
 * or with recordCount() followed by text() or number() on row 0. Calls that only act go through
 * exec and return nothing.
 */
#include "api/supervision.h"

#include "api/progress.h"

#include "db/query.h"

namespace api {

namespace {
// Builds a parameter name from a Latin-1 literal; every name passed here is plain ASCII, such as
// "var_id".
QString s(const char* name) { return QString::fromLatin1(name); }
} // namespace

db::ResultSet subordinates(db::Query& q, const QString& superiorNip, const QString& nameFilter,
                           const QString& positionKinds, const QString& statuses)
{
    // The result set goes back whole for a grid. The name filter and the comma lists are passed as
    // text, and only the server reads them.
    return q.open(QStringLiteral("CALL `kinerja_show_bawahan`(:var_nip, :var_nama, :var_jjab, :var_status)"),
                  {{s("var_nip"), superiorNip},
                   {s("var_nama"), nameFilter},
                   {s("var_jjab"), positionKinds},
                   {s("var_status"), statuses}});
}

TimeWindow timeWindow(db::Query& q, WindowFor which, const QString& date)
{
    // The three verification cases call the same procedure and differ only in the placeholder's
    // name; Validate calls the validation procedure instead.
    QString sql;
    QString param;
    switch (which) {
    case WindowFor::Approve:
        sql = QStringLiteral("CALL `kinerja_cek_waktu_verifikasi`(:var_tanggal_input)");
        param = s("var_tanggal_input");
        break;
    case WindowFor::Reject:
        sql = QStringLiteral("CALL `kinerja_cek_waktu_verifikasi`(:var_tanggal_aktivitas)");
        param = s("var_tanggal_aktivitas");
        break;
    case WindowFor::ApproveAll:
        sql = QStringLiteral("CALL `kinerja_cek_waktu_verifikasi`(:var_tanggal_verifikasi)");
        param = s("var_tanggal_verifikasi");
        break;
    case WindowFor::Validate:
        sql = QStringLiteral("CALL `kinerja_cek_waktu_validasi`(:var_tanggal_verifikasi)");
        param = s("var_tanggal_verifikasi");
        break;
    }
    // The placeholder and the bound name both come from the case chosen above, so they always
    // match.
    const db::ResultSet rs = q.open(sql, {{param, date}});
    // Only a refusal stops: an answer without a row lets the action go on,
    // as it always has.
    return {rs.first(u"hari_diizinkan"), rs.first(u"selisih_hari"), rs.first(u"status_waktu")};
}

QString statusBeforeApproval(db::Query& q, const QString& id)
{
    // Reads the status column of the first row of the answer; statusBeforeRejection below differs
    // only in the procedure it calls.
    return q.open(QStringLiteral("CALL `kinerja_aktivitas_status_verifikasi_cek`(:var_id)"), {{s("var_id"), id}})
        .first(u"status");
}

QString statusBeforeRejection(db::Query& q, const QString& id)
{
    return q.open(QStringLiteral("CALL `kinerja_aktivitas_status_cek`(:var_id)"), {{s("var_id"), id}})
        .first(u"status");
}

bool validated(db::Query& q, const QString& id)
{
    // True only when status_validasi is exactly "S"; any other text gives false.
    return q.open(QStringLiteral("CALL `kinerja_aktivitas_status_validasi_cek`(:var_id)"), {{s("var_id"), id}})
               .first(u"status_validasi") == QLatin1String("S");
}

void approve(db::Query& q, const QString& id, const QString& superiorNip)
{
    // Uses exec because nothing of the answer is read; reject and validate below work the same
    // way.
    q.exec(QStringLiteral("CALL `kinerja_aktivitas_disetujui_atasan`(:var_id, :var_nip)"),
           {{s("var_id"), id}, {s("var_nip"), superiorNip}});
}

void reject(db::Query& q, const QString& id, const QString& superiorNip)
{
    q.exec(QStringLiteral("CALL `kinerja_aktivitas_ditolak_atasan`(:var_id, :var_nip)"),
           {{s("var_id"), id}, {s("var_nip"), superiorNip}});
}

bool approveOfAll(db::Query& q, const QString& id, const QString& superiorNip)
{
    // Uses open rather than exec because the answer's hasil column is read. Only the exact text
    // "dilewati" yields false; any other value counts as done.
    return q.open(QStringLiteral("CALL `kinerja_aktivitas_diverifikasi_atasan`(:var_id, :var_nip)"),
                  {{s("var_id"), id}, {s("var_nip"), superiorNip}})
               .first(u"hasil") != QLatin1String("dilewati");
}

void validate(db::Query& q, const QString& id, const QString& superiorNip)
{
    q.exec(QStringLiteral("CALL `kinerja_aktivitas_divalidasi_atasan`(:var_id, :var_nip)"),
           {{s("var_id"), id}, {s("var_nip"), superiorNip}});
}

void saveRejectionReason(db::Query& q, const QString& id, const QString& superiorNip, const QString& reason)
{
    // The reason is passed as given, with no trimming or length check here.
    q.exec(QStringLiteral("CALL `kinerja_aktivitas_alasan_tolak_simpan`(:var_id, :var_nip, :var_alasan)"),
           {{s("var_id"), id}, {s("var_nip"), superiorNip}, {s("var_alasan"), reason}});
}

db::ResultSet qualityAssessments(db::Query& q, const QString& assessorNip, const QString& subordinateNip)
{
    return q.open(QStringLiteral("CALL `kinerja_show_kualitas_mutu`(:var_nip_penilai, :var_nip_bawahan)"),
                  {{s("var_nip_penilai"), assessorNip}, {s("var_nip_bawahan"), subordinateNip}});
}

std::optional<Assessment> currentAssessment(db::Query& q, const QString& subordinateNip)
{
    const db::ResultSet rs = q.open(QStringLiteral("CALL `kinerja_show_kualitas_mutu_status`(:var_nip)"),
                                    {{s("var_nip"), subordinateNip}});
    // An answer with no rows gives no assessment, so the caller can tell "none yet" apart from an
    // assessment with zero grades.
    if (rs.recordCount() == 0)
        return std::nullopt;
    // Only row 0 is read. ketepatan and kecepatan are each read twice, once as text and once as a
    // number, which fills both the text fields and the value fields of Assessment.
    return Assessment{rs.text(0, u"periode_status"), rs.text(0, u"id"),           rs.text(0, u"ketepatan"),
                      rs.text(0, u"kecepatan"),      rs.number(0, u"ketepatan"), rs.number(0, u"kecepatan")};
}

bool qualityWindowOpen(db::Query& q)
{
    // The window counts as open unless status_kualmutu is exactly "tidak".
    return q.open(QStringLiteral("CALL `kinerja_cek_waktu_kualmutu`()")).first(u"status_kualmutu") !=
           QLatin1String("tidak");
}

QualityPeriod qualityPeriod(db::Query& q)
{
    const db::ResultSet rs = q.open(QStringLiteral("CALL `kinerja_cek_periode_kual_mutu`()"));
    // Maps nilai to key and nilaif to text, in the order of QualityPeriod's fields.
    return {rs.first(u"nilai"), rs.first(u"nilaif")};
}

std::optional<QString> recognisedProgress(db::Query& q, const QString& period, const QString& nip)
{
    // Reuses progress.h's keptProgress, so the figure is the same one the progress pages show. No
    // row gives nullopt; otherwise progress_diakui_x of row 0 is returned.
    const db::ResultSet rs = keptProgress(q, period, nip);
    if (rs.recordCount() == 0)
        return std::nullopt;
    return rs.text(0, u"progress_diakui_x");
}

void insertAssessment(db::Query& q, const QString& nip, const QString& assessorNip, const QString& year,
                      const QString& month, const QString& ketepatan, const QString& kecepatan)
{
    // The year and the month go to the server as separate text values; they are not checked here.
    q.exec(QStringLiteral("CALL `kinerja_kualitas_mutu_insert`(:var_nip,:var_penilai, :var_tahun, "
                          ":var_bulan, :var_ketepatan, :var_kecepatan)"),
           {{s("var_nip"), nip},
            {s("var_penilai"), assessorNip},
            {s("var_tahun"), year},
            {s("var_bulan"), month},
            {s("var_ketepatan"), ketepatan},
            {s("var_kecepatan"), kecepatan}});
}

void updateAssessment(db::Query& q, const QString& assessorNip, const QString& ketepatan, const QString& kecepatan,
                      const QString& id)
{
    // The parameters are in a different order than for insert: the assessor comes first and the
    // row id last.
    q.exec(QStringLiteral("CALL `kinerja_kualitas_mutu_update`(:var_penilai, :var_ketepatan, "
                          ":var_kecepatan, :var_id)"),
           {{s("var_penilai"), assessorNip},
            {s("var_ketepatan"), ketepatan},
            {s("var_kecepatan"), kecepatan},
            {s("var_id"), id}});
}

db::ResultSet additionalTasks(db::Query& q, const QString& nip)
{
    return q.open(QStringLiteral("CALL `kinerja_tugas_tambahan_tampil_data`(:var_nip)"), {{s("var_nip"), nip}});
}

TaskCount additionalTaskCount(db::Query& q, const QString& nip)
{
    const db::ResultSet rs =
        q.open(QStringLiteral("CALL `kinerja_tugas_tambahan_jumlah`(:var_nip)"), {{s("var_nip"), nip}});
    // held and most are passed on as unparsed text. full is true only when status_tambah is
    // exactly "tidak".
    return {rs.first(u"jumlah"), rs.first(u"jumlah_max"), rs.first(u"status_tambah") == QLatin1String("tidak")};
}

db::ResultSet executorPositions(db::Query& q, const QString& fragment)
{
    // The fragment is bound as given; the matching is done by the server.
    return q.open(QStringLiteral("CALL `kinerja_tugas_tambahan_pilih`(:var_jabatan)"), {{s("var_jabatan"), fragment}});
}

void addAdditionalTask(db::Query& q, const QString& nip, const QString& positionCode, const QString& agency,
                       const QString& superiorNip)
{
    q.exec(QStringLiteral("CALL `kinerja_tugas_tambahan_tambah`(:var_nip, :var_kode_jabatan, :var_kode_skpd, "
                          ":var_nip_atasan)"),
           {{s("var_nip"), nip},
            {s("var_kode_jabatan"), positionCode},
            {s("var_kode_skpd"), agency},
            {s("var_nip_atasan"), superiorNip}});
}

void endAdditionalTask(db::Query& q, const QString& id)
{
    // Ends a task by its row id alone, without the superior's NIP.
    q.exec(QStringLiteral("CALL `kinerja_tugas_tambahan_non_aktifkan`(:var_id)"), {{s("var_id"), id}});
}

} // namespace api
