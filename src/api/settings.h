#pragma once

// The application's settings, by group (`jenis`) and name (`nama`); values
// and window moments travel as text both ways (server/procedures/settings.sql).

#include <QString>

namespace db {
class Query;
}

namespace api {

// A load reads no row as an empty value; an answer without the column
// fails.
QString settingValue(db::Query& q, const QString& jenis, const QString& nama);
QString settingStartDate(db::Query& q, const QString& jenis, const QString& nama);
QString settingEndDate(db::Query& q, const QString& jenis, const QString& nama);

void saveSettingValue(db::Query& q, const QString& value, const QString& jenis, const QString& nama);
void saveSettingStartDate(db::Query& q, const QString& date, const QString& jenis, const QString& nama);
void saveSettingEndDate(db::Query& q, const QString& date, const QString& jenis, const QString& nama);

} // namespace api
