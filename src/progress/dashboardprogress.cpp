// The dashboard's figures: the own progress of two months, the
// second-level progress and a superior's line of waiting work.
#include "dashboardpage.h"

#include "dashboardchart.h"
#include "u_rasioAK.h"

#include "api/progress.h"
#include "shell/pagecontext.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace {

// Clamps the server's bar value to 0..100 before narrowing it to int, so 140 fills the bar and -5
// empties it, while the label keeps the server's own text with the suffix appended (" %" unless
// the caller passes another).
void setGauge(const DashboardPage::Gauge& g, const api::Figure& figure, const QString& suffix = QStringLiteral(" %"))
{
    g.bar->setValue(int(std::clamp<long long>(figure.bar, 0, 100)));
    g.label->setText(figure.text + suffix);
}

// The default "0 %" matches the labels that setGauge gives a percentage; gaiAKTotal is zeroed with
// a bare "0" because LoadProgress gives its label no suffix.
void zeroGauge(const DashboardPage::Gauge& g, const QString& label = QStringLiteral("0 %"))
{
    g.bar->setValue(0);
    g.label->setText(label);
}

} // namespace

// LoadProgress returns nothing, so the line of waiting work is refreshed even when one of the
// figure steps stopped early.
void DashboardPage::SpeedButton23Click()
{
    LoadProgress();
    // The line counts work that the same hour's approvals change.
    loadWaitingWork();
}

// A user who leads nobody gets true without any query, so callers never count that case as a
// failure. Otherwise the result is the envelope's, and false comes after its information message.
// The button is shown only after a successful read.
bool DashboardPage::loadWaitingWork()
{
    if (!leadsAnybody(ctx_.session()))
        return true;
    return Envelope(ctx_)
        .onConnectFailure(Messages::Kind::Information, QString::fromUtf8(stdmsg::GagalTerhubung))
        .onFailure(Messages::Kind::Information, QString::fromUtf8(stdmsg::GagalMengambil))
        .run([&](db::Query& q) {
            const api::WaitingWork work = api::waitingWork(q, ctx_.session().nipLogin);
            const QString soon = work.approvedSoon;
            btDsBawahanMenunggu->setText(
                QStringLiteral("Aktivitas bawahan menunggu verifikasi: ") + work.verification +
                QStringLiteral("  \u00B7  menunggu validasi: ") + work.validation +
                QStringLiteral("  \u00B7  disetujui sistem dalam sehari: ") + soon +
                QStringLiteral("   \u203A Data Bawahan"));
            // Bold and red while the system is about to take work out of the
            // superior's hands (a style sheet overrides setFont, so the weight
            // is the style sheet's own).
            const bool due = soon != QLatin1String("0") && !soon.isEmpty();
            // For approvedSoon "3", %1 becomes #B0301E and %2 becomes bold; "0" or an empty text
            // gives #9932CC and normal.
            btDsBawahanMenunggu->setStyleSheet(
                QStringLiteral("QPushButton { text-align: left; color: %1; padding: 4px 6px; border: 1px solid "
                               "#D8C4E6; border-radius: 3px; background: #F7F1FA; font-weight: %2; }"
                               "QPushButton:hover { background: #EFE3F6; }")
                    .arg(due ? QStringLiteral("#B0301E") : QStringLiteral("#9932CC"),
                         due ? QStringLiteral("bold") : QStringLiteral("normal")));
            // The tooltip copies the text just set, so it must stay after setText.
            btDsBawahanMenunggu->setToolTip(btDsBawahanMenunggu->text() + QStringLiteral("\nBuka Data Bawahan"));
            btDsBawahanMenunggu->setVisible(true);
        });
}

// Thirteen gauges read "0 %" and the total reads "0". The chart is emptied too, so no figure of an
// earlier load stays on screen.
void DashboardPage::ResetProgressGauges()
{
    for (const Gauge* g : {&gaiDiakui, &gaiBulanan, &gaiUtama, &gaiTambahan, &gaiLainnya, &gaiDiakui2, &gaiBulanan2,
                           &gaiUtama2, &gaiTambahan2, &gaiLainnya2, &gaiAKI, &gaiAKB, &gaiAKB2})
        zeroGauge(*g);
    zeroGauge(gaiAKTotal, QStringLiteral("0"));
    chDsTahun->clear();
}

// One envelope per month; previous selects last month. The caller's array must list the gauges as
// recognised, all, main, additional, other, because a found month fills them in that order. Only
// the current month touches gaiAKI and the time label. A month the server has no row for zeroes
// the five gauges and, for the current month, gaiAKI.
bool DashboardPage::loadMonth(bool previous, const std::array<Gauge*, 5>& gauges)
{
    return Envelope(ctx_).run([&](db::Query& q) {
        const api::MonthProgress m = api::monthProgress(q, ctx_.session().nipLogin, previous);
        if (m.found) {
            setGauge(*gauges[0], m.recognised);
            setGauge(*gauges[1], m.all);
            setGauge(*gauges[2], m.main);
            setGauge(*gauges[3], m.additional);
            setGauge(*gauges[4], m.other);
            if (!previous) {
                // Until the second-level step replaces it.
                setGauge(gaiAKI, m.recognised);
                lDsProgressTime->setText(QStringLiteral("Waktu ambil data progress terakhir : ") + m.computedAt +
                                         QStringLiteral(" WIB"));
            }
        } else {
            for (const Gauge* g : gauges)
                zeroGauge(*g);
            if (!previous)
                zeroGauge(gaiAKI);
        }
    });
}

// Each step runs only after the one before it succeeded, and its trace line is written only on
// success. A failed previous-month read leaves the second-level gauges and the chart as they were.
// The second-level step overwrites the gaiAKI value that the current-month step set.
void DashboardPage::LoadProgress()
{
    if (!loadMonth(false, {&gaiDiakui, &gaiBulanan, &gaiUtama, &gaiTambahan, &gaiLainnya}))
        return;
    trace(QStringLiteral(" progress bulan ini ok "));
    if (!loadMonth(true, {&gaiDiakui2, &gaiBulanan2, &gaiUtama2, &gaiTambahan2, &gaiLainnya2}))
        return;
    trace(QStringLiteral(" progress bulan lalu ok "));
    const bool ah2 = Envelope(ctx_).run([&](db::Query& q) {
        const api::SecondLevelProgress p = api::secondLevelProgress(q, ctx_.session().nipLogin);
        if (p.found) {
            setGauge(gaiAKI, p.own);
            setGauge(gaiAKB, p.direct);
            setGauge(gaiAKB2, p.twoLevel);
            // The total is shown as the server's text alone, without the percent suffix.
            setGauge(gaiAKTotal, p.total, QString());
        } else {
            zeroGauge(gaiAKI);
            zeroGauge(gaiAKB);
            zeroGauge(gaiAKB2);
            zeroGauge(gaiAKTotal, QStringLiteral("0"));
        }
    });
    if (!ah2)
        return;
    trace(QStringLiteral(" progress ah2 ok "));
    // The year of kept figures, one call.
    if (Envelope(ctx_).run([&](db::Query& q) { chDsTahun->setYear(api::yearProgress(q, ctx_.session().nipLogin)); }))
        trace(QStringLiteral(" progress tahun ok "));
}

void DashboardPage::btDashRasioClick()
{
    // The ratio dialog builds, fills and runs itself; the dashboard keeps nothing of it.
    Tf_rasioAK::open(ctx_);
}
