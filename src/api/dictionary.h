#pragma once

// The dictionary's verifiers and the functional ladder (server/procedures/dictionary.sql).

#include "db/resultset.h"

#include <QString>

#include <optional>

namespace db {
class Query;
}

namespace api {

// The functional positions whose name holds the fragment, for a grid whole
// (kode, jabatan, jenjang, jumlah).
db::ResultSet functionalLadder(db::Query& q, const QString& name);
// The positions above and below one functional position, for a grid whole
// (id, kode, jabatan_pendamping, jenjang_pendamping).
db::ResultSet ladderCompanions(db::Query& q, const QString& code);

// The dictionary verifiers found by a keyword, for a grid whole.
db::ResultSet verifiers(db::Query& q, const QString& keyword);
// The positions one verifier verifies, for a grid whole.
db::ResultSet verifierPositions(db::Query& q, const QString& nip);
// The positions a verifier may still be given whose name holds the
// fragment, for a grid whole (kode, jabatan, jenjang).
db::ResultSet verifierPositionChoices(db::Query& q, const QString& nip, const QString& fragment);
void addVerifierPosition(db::Query& q, const QString& nip, const QString& code);
void removeVerifierPosition(db::Query& q, const QString& nip, const QString& code);
// The name of the active servant with the NIP; empty when there is none.
QString verifierCandidateName(db::Query& q, const QString& nip);

// What the server knows of a dictionary verifier.
struct VerifierInfo {
    QString nip;
    QString nama;
    QString golongan;
    QString jabatan;
    QString unit;
    QString induk;
    QString level;
    QString jumlah;
    QString daftar; // the verified positions, one a line
};
// Nothing when the NIP verifies no position (any more).
std::optional<VerifierInfo> verifierInfo(db::Query& q, const QString& nip);

} // namespace api
