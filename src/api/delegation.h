#pragma once

// Delegations of the administration to functional officials (server/procedures/delegation.sql).

#include "db/resultset.h"

#include <QString>

namespace db {
class Query;
}

namespace api {

// The text of one of the server's notes (column isi).
QString noteText(db::Query& q, const QString& id);

// The delegations whose NIP or name holds the fragment: of every agency
// (for an "Admin System"), or of one; for a grid whole.
db::ResultSet allDelegations(db::Query& q, const QString& name);
db::ResultSet agencyDelegations(db::Query& q, const QString& induk, const QString& name);

// The functional officials of rank "Muda" and up who may take a
// delegation: of every agency, or of one; for a grid whole.
db::ResultSet allSeniorOfficials(db::Query& q, const QString& name);
db::ResultSet agencySeniorOfficials(db::Query& q, const QString& name, const QString& induk);
// The units of an agency that may delegate, for a grid whole.
db::ResultSet delegationUnits(db::Query& q, const QString& induk, const QString& name);
void addDelegation(db::Query& q, const QString& induk, const QString& unit, const QString& nip, const QString& by);

// The server's word on a new end day (yyyy-MM-dd) of a delegation:
// "VALID", "INVALID", "TIDAK AKTIF" or "SAMA".
QString delegationEndCheck(db::Query& q, const QString& nip, const QString& day);
void setDelegationEnd(db::Query& q, const QString& nip, const QString& day);

} // namespace api
