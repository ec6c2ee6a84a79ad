/*
 * Reads and writes the server's settings by handing one api function to one of two helpers, load
 * and save. Each helper opens its own Envelope on the host, runs that single call on the
 * envelope's query and returns the envelope's outcome. The public methods differ only in which api
 * function they pass on.
 */
#include "settingstore.h"

#include "api/settings.h"

Envelope::Outcome SettingStore::load(Loader loader, const QString& jenis, const QString& nama, QString& out)
{
    Envelope env(host_);
    // out is assigned only after the loader returns, so a call that fails inside the envelope
    // leaves the caller's value untouched.
    env.run([&](db::Query& q) { out = loader(q, jenis, nama); });
    return env.outcome();
}

Envelope::Outcome SettingStore::save(Saver saver, const QString& value, const QString& jenis, const QString& nama)
{
    Envelope env(host_);
    env.run([&](db::Query& q) { saver(q, value, jenis, nama); });
    return env.outcome();
}

Envelope::Outcome SettingStore::LoadSettingValue(const QString& jenis, const QString& nama, QString& value)
{
    return load(api::settingValue, jenis, nama, value);
}

Envelope::Outcome SettingStore::SaveSettingValue(const QString& value, const QString& jenis, const QString& nama)
{
    return save(api::saveSettingValue, value, jenis, nama);
}

Envelope::Outcome SettingStore::LoadSettingStartDate(const QString& jenis, const QString& nama, QString& text)
{
    return load(api::settingStartDate, jenis, nama, text);
}

Envelope::Outcome SettingStore::LoadSettingEndDate(const QString& jenis, const QString& nama, QString& text)
{
    return load(api::settingEndDate, jenis, nama, text);
}

Envelope::Outcome SettingStore::SaveSettingStartDate(const QString& date, const QString& jenis, const QString& nama)
{
    return save(api::saveSettingStartDate, date, jenis, nama);
}

Envelope::Outcome SettingStore::SaveSettingEndDate(const QString& date, const QString& jenis, const QString& nama)
{
    return save(api::saveSettingEndDate, date, jenis, nama);
}
