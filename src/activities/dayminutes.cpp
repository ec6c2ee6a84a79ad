/*
 * Asks the server for the minutes recorded by one person on one day and the day's limit, and shows
 * them on a label as "minutes / limit". fetch runs its query through an Envelope around QuietHost,
 * which forwards the connection and query to the caller's host but swallows every message, so a
 * failure leaves the result unknown without a dialog.
 */
#include "dayminutes.h"

#include "api/activities.h"
#include "ui/envelope.h"

#include <QLabel>

namespace {

class SilentMessages : public Messages {
public:
    void show(Kind, const QString&) override {}
    // Any question asked during a quiet fetch is answered no.
    bool confirm(const QString&) override { return false; }
};

// The caller's connection and query with messages that go nowhere.
class QuietHost : public OperationHost {
public:
    explicit QuietHost(OperationHost& inner) : inner_(inner) {}
    void TryConn() override { inner_.TryConn(); }
    void CloseConn() noexcept override { inner_.CloseConn(); }
    db::Query& query() override { return inner_.query(); }
    Messages& messages() override { return silent_; }

private:
    OperationHost& inner_;
    SilentMessages silent_;
};

} // namespace

QString DayMinutes::text() const
{
    return (known ? QString::number(minutes) : QStringLiteral("-")) + QStringLiteral(" / ") + QString::number(limit);
}

DayMinutes DayMinutes::fetch(OperationHost& host, const QString& nip, const QDate& day)
{
    DayMinutes result;
    // An invalid day returns an unknown result without asking the server.
    if (!day.isValid())
        return result;
    QuietHost quiet(host);
    Envelope(quiet).run([&](db::Query& q) {
        const api::DayMinutesAnswer answer = api::dayMinutes(q, nip, day.toString(QStringLiteral("yyyy-MM-dd")));
        bool minutesOk = false;
        bool limitOk = false;
        const int minutes = answer.minutes.toInt(&minutesOk);
        const int limit = answer.limit.toInt(&limitOk);
        // Both numbers must parse; minutes "120" with an empty limit leaves the result unknown,
        // shown as "-".
        if (!minutesOk || !limitOk)
            return;
        result.known = true;
        result.minutes = minutes;
        result.limit = limit;
    });
    return result;
}

void showDayMinutes(QLabel* label, const QString& prefix, const DayMinutes& minutes)
{
    label->setText(prefix + minutes.text());
    // An empty style sheet clears the red left by an earlier full day.
    label->setStyleSheet(minutes.full() ? QStringLiteral("color: #B00020; font-weight: bold;") : QString());
}
