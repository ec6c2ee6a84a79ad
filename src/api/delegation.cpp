/*
 * Delegation operations, each a single stored-procedure call with named parameters bound from
 * name/value pairs. Lists are returned whole for grids. noteText and delegationEndCheck each
 * return one column of the first row, and the two changes run through exec without an answer.
 */
#include "api/delegation.h"

#include "db/query.h"

namespace api {

namespace {
QString s(const char* name) { return QString::fromLatin1(name); }
} // namespace

QString noteText(db::Query& q, const QString& id)
{
    return q.open(QStringLiteral("CALL `kinerja_text_get`(:var_id)"), {{s("var_id"), id}}).first(u"isi");
}

db::ResultSet allDelegations(db::Query& q, const QString& name)
{
    return q.open(QStringLiteral("CALL `kinerja_delegasi_tampil_data_all`(:var_nama)"), {{s("var_nama"), name}});
}

db::ResultSet agencyDelegations(db::Query& q, const QString& induk, const QString& name)
{
    return q.open(QStringLiteral("CALL `kinerja_delegasi_tampil_data`(:var_induk, :var_nama)"),
                  {{s("var_induk"), induk}, {s("var_nama"), name}});
}

db::ResultSet allSeniorOfficials(db::Query& q, const QString& name)
{
    return q.open(QStringLiteral("CALL `kinerja_jf_muda_keatas_all`(:var_nama)"), {{s("var_nama"), name}});
}

// This variant differs from allSeniorOfficials only in the induk filter. Its parameters come name
// first, then induk, the reverse of agencyDelegations and delegationUnits, so callers must watch
// the argument order.
db::ResultSet agencySeniorOfficials(db::Query& q, const QString& name, const QString& induk)
{
    return q.open(QStringLiteral("CALL `kinerja_jf_muda_keatas_per_induk`(:var_nama, :var_induk)"),
                  {{s("var_nama"), name}, {s("var_induk"), induk}});
}

db::ResultSet delegationUnits(db::Query& q, const QString& induk, const QString& name)
{
    return q.open(QStringLiteral("CALL `kinerja_delegasi_pilih_unit`(:var_induk, :var_nama)"),
                  {{s("var_induk"), induk}, {s("var_nama"), name}});
}

void addDelegation(db::Query& q, const QString& induk, const QString& unit, const QString& nip, const QString& by)
{
    q.exec(QStringLiteral("CALL `kinerja_delegasi_tambah`(:var_induk, :var_unit, :var_nip, :var_by)"),
           {{s("var_induk"), induk}, {s("var_unit"), unit}, {s("var_nip"), nip}, {s("var_by"), by}});
}

QString delegationEndCheck(db::Query& q, const QString& nip, const QString& day)
{
    return q
        .open(QStringLiteral("CALL `kinerja_delegasi_tanggal_cek`(:var_nip, :var_tanggal)"),
              {{s("var_nip"), nip}, {s("var_tanggal"), day}})
        .first(u"tanggal_status");
}

// The new end day is sent without checking it here; delegationEndCheck is the separate call that
// gives the server's verdict for the same NIP and day.
void setDelegationEnd(db::Query& q, const QString& nip, const QString& day)
{
    q.exec(QStringLiteral("CALL `kinerja_delegasi_tanggal_update`(:var_nip, :var_tanggal)"),
           {{s("var_nip"), nip}, {s("var_tanggal"), day}});
}

} // namespace api
