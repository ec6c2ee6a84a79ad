/*
 * Functional-ladder and verifier lookups and changes, each a single stored-procedure call with
 * named parameters bound from name/value pairs. Lists come back whole as result sets, and
 * verifierCandidateName takes one column of the first row. verifierInfo builds a full record from
 * the first row or reports that there is none. Adding and removing a verifier position both key on
 * the NIP and the position code.
 */
#include "api/dictionary.h"

#include "db/query.h"

namespace api {

namespace {
QString s(const char* name) { return QString::fromLatin1(name); }
} // namespace

db::ResultSet functionalLadder(db::Query& q, const QString& name)
{
    return q.open(QStringLiteral("CALL `kinerja_jf_ab_master_show`(:var_nama)"), {{s("var_nama"), name}});
}

db::ResultSet ladderCompanions(db::Query& q, const QString& code)
{
    return q.open(QStringLiteral("CALL `kinerja_jf_ab_detail_show`(:var_kode)"), {{s("var_kode"), code}});
}

db::ResultSet verifiers(db::Query& q, const QString& keyword)
{
    return q.open(QStringLiteral("CALL `kinerja_verifikator_show`(:var_keyword)"), {{s("var_keyword"), keyword}});
}

db::ResultSet verifierPositions(db::Query& q, const QString& nip)
{
    return q.open(QStringLiteral("CALL `kinerja_verifikator_jabatan_show`(:var_nip)"), {{s("var_nip"), nip}});
}

// Unlike verifierPositions, this narrows the list by a fragment of the position name, bound as
// var_jabatan.
db::ResultSet verifierPositionChoices(db::Query& q, const QString& nip, const QString& fragment)
{
    return q.open(QStringLiteral("CALL `kinerja_verifikator_jabatan_pilih`(:var_nip, :var_jabatan)"),
                  {{s("var_nip"), nip}, {s("var_jabatan"), fragment}});
}

void addVerifierPosition(db::Query& q, const QString& nip, const QString& code)
{
    q.exec(QStringLiteral("CALL `kinerja_verifikator_jabatan_tambah`(:var_nip, :var_kode)"),
           {{s("var_nip"), nip}, {s("var_kode"), code}});
}

void removeVerifierPosition(db::Query& q, const QString& nip, const QString& code)
{
    q.exec(QStringLiteral("CALL `kinerja_verifikator_jabatan_hapus`(:var_nip, :var_kode)"),
           {{s("var_nip"), nip}, {s("var_kode"), code}});
}

QString verifierCandidateName(db::Query& q, const QString& nip)
{
    return q.open(QStringLiteral("CALL `kinerja_verifikator_calon`(:var_nip)"), {{s("var_nip"), nip}})
        .first(u"nama_lengkap");
}

std::optional<VerifierInfo> verifierInfo(db::Query& q, const QString& nip)
{
    const db::ResultSet rs = q.open(QStringLiteral("CALL `kinerja_verifikator_info`(:var_nip)"), {{s("var_nip"), nip}});
    // No row means no verifier, reported as std::nullopt rather than as an empty record.
    if (rs.recordCount() == 0)
        return std::nullopt;
    // The nine columns fill VerifierInfo by aggregate initialization in declaration order, so this
    // sequence must match the order of its members; every column is read as text from row 0.
    return VerifierInfo{rs.text(0, u"nip"),          rs.text(0, u"nama_lengkap"), rs.text(0, u"golongan"),
                        rs.text(0, u"nama_jabatan"), rs.text(0, u"nama_unit"),    rs.text(0, u"nama_induk"),
                        rs.text(0, u"level_akun"),   rs.text(0, u"jumlah"),       rs.text(0, u"daftar_jabatan")};
}

} // namespace api
