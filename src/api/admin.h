#pragma once

// Accounts, their levels and the acting assignments (server/procedures/admin.sql).

#include "db/resultset.h"

#include <QList>
#include <QString>

namespace db {
class Query;
}

namespace api {

// The servants of an agency whose NIP or name holds the fragment, of the
// position kinds in the list ("x,..."), for a grid whole.
db::ResultSet agencyServants(db::Query& q, const QString& induk, const QString& name, const QString& positionKinds);
// Deletes an account (the server logs it).
void deleteAccount(db::Query& q, const QString& nip);

// The accounts whose NIP or name holds the fragment, of the levels in the
// list ("x,..."), for a grid whole.
db::ResultSet accounts(db::Query& q, const QString& name, const QString& levels);
// Gives an account a level, or takes it back to "Basic User".
void setAccountLevel(db::Query& q, const QString& nip, const QString& level);
// How many active servants carry the NIP (0 or 1).
long long activeServantsWithNip(db::Query& q, const QString& nip);
// The account of a NIP: whether there is one, the holder's name and the
// current level.
struct AccountLevel {
    bool exists = false;
    QString name;
    QString level;
};
AccountLevel accountLevel(db::Query& q, const QString& nip);

// The acting assignments whose NIP or name holds the fragment, of the kinds
// and states in the lists ("x,..."), for a grid whole.
db::ResultSet actingAssignments(db::Query& q, const QString& name, const QString& kinds, const QString& states);

// A position an acting assignment may fill.
struct PositionChoice {
    QString code; // kode_jabatan
    QString name; // nama_jabatan
    QString unit; // nama_unit
};
QList<PositionChoice> actingPositionsFound(db::Query& q, const QString& name);

// An acting assignment as the dialog sends it; end is empty for none, and
// `endNow` ends a running one today.
struct ActingAssignment {
    QString id; // empty for a new one
    QString nip;
    QString positionCode;
    QString kind;
    QString start; // yyyy-MM-dd
    QString end;
    bool endNow = false;
};
// The server's verdict on an assignment before it is saved: "OK", or the
// word of what stands against it ("PNS", "JABATAN", "BENTROK", ...).
QString checkActingAssignment(db::Query& q, const ActingAssignment& a);
void addActingAssignment(db::Query& q, const ActingAssignment& a);
// Changes the end of an assignment (or ends it now); what the change did,
// in the server's words (empty from an older server, which answers nothing).
QString changeActingAssignment(db::Query& q, const ActingAssignment& a);

} // namespace api
