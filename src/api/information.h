#pragma once

// Announcements and the process log (server/procedures/information.sql).

#include "db/resultset.h"

#include <QString>

namespace db {
class Query;
}

namespace api {

// The announcements of one list ("tarvesa" or "tpp") whose text holds the
// fragment, for the administrators' grid as the server sends them
// (pengumuman, id, urutan).
db::ResultSet announcementsFound(db::Query& q, const QString& aplikasi, const QString& fragment);
void addAnnouncement(db::Query& q, const QString& aplikasi, const QString& text, const QString& urutan);
void changeAnnouncement(db::Query& q, const QString& id, const QString& text, const QString& urutan);
void deleteAnnouncement(db::Query& q, const QString& id);

// The reading pages' announcements, open to everybody, for a grid whole
// (column pengumuman).
db::ResultSet tarvesaAnnouncements(db::Query& q);
db::ResultSet tppAnnouncements(db::Query& q);

// The process log between two days (yyyy-MM-dd) of the kinds in the list
// ("x,..."), for a grid whole.
db::ResultSet processLog(db::Query& q, const QString& from, const QString& to, const QString& kinds);

} // namespace api
