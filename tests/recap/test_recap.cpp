// The unit recap ("Rekap Bulanan Unit") and the year of progress: what the
// server answers for a hand-set month, whom it refuses and why, the
// dashboard's chart against the kept figures, and a recompute an Admin
// System starts from the client, cut off midway.
#include "api/progress.h"
#include "api/report.h"
#include "appcaller.h"
#include "fakecontext.h"
#include "orgfixture.h"
#include "pdftext.h"
#include "testconfig.h"

#include "progress/dashboardchart.h"
#include "progress/dashboardpage.h"
#include "progresswatch.h"
#include "report/rekapunitpage.h"
#include "ui/stringgrid.h"

#include <QBarSet>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLineSeries>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Schema for the recap tests; cleanup restores it after every test function.
const QString kSchema = QStringLiteral("t_recap");

QString rootValue(const QString& sql)
{
    return testdb::rootValue(kSchema, sql);
}

QString period(int monthsBack)
{
    // Negative values give future months, which the refusal and recompute rows use; for example,
    // -1 is next month.
    return rootValue(QStringLiteral("SELECT DATE_FORMAT(NOW() - INTERVAL %1 MONTH, '%Y%m')").arg(monthsBack));
}

// Days since the given day of the previous month, by the server's clock.
QString ageOfDay(int day)
{
    // The day is zero-padded to two digits (7 becomes "07") so the built date is valid. The result
    // is how many days that day of last month lies before today on the server.
    return rootValue(
        QStringLiteral("SELECT DATEDIFF(CURDATE(), DATE_FORMAT(NOW() - INTERVAL 1 MONTH, '%Y-%m-%1'))").arg(day, 2, 10,
                                                                                                           QLatin1Char('0')));
}

// The recap as a caller bound to the NIP gets it (anonymous for an empty
// NIP), or the server's reason for refusing it.
struct Answer {
    api::UnitRecap recap;
    // Empty when the server answered; otherwise it holds the server's reason.
    QString refusal;
};
Answer recapAs(const QString& nip, const QString& periode, const QString& induk)
{
    Answer a;
    try {
        AppCaller caller(kSchema, nip);
        // An empty NIP gives an anonymous caller, which the refusal rows use.
        a.recap = api::unitRecap(caller.query(), periode, induk);
    } catch (const db::DbError& e) {
        // Refusals keep their trimmed text. Any other database error gets an "error: " prefix, so
        // it can never equal an expected reason.
        a.refusal = e.isRefusal() ? QString::fromUtf8(e.what()).trimmed() : QStringLiteral("error: ") + e.what();
    }
    return a;
}

QDate serverToday()
{
    // The page's month choices are set from the server's day, not the machine's.
    return QDate::fromString(rootValue(QStringLiteral("SELECT CURDATE()")), Qt::ISODate);
}

// Answers the next save dialog with a path.
void expectSaveAs(FakeContext& ctx, const QString& path)
{
    ctx.dialogRunner.expect([path](QDialog& d) {
        static_cast<QFileDialog&>(d).selectFile(path);
        // Picks the path and accepts, so the page saves without a person at the dialog.
        d.accept();
    });
}

// A recap page of a user, showing the month `monthsBack` back for a scope
// (an agency's id, or empty for the user's subordinates).
struct RecapPage {
    RecapPage(const QString& nip, const QString& name, const QString& level)
        : ctx(kSchema, QDateTime(serverToday(), QTime(9, 0))), page(ctx)
    {
        QVERIFY(ctx.actAs(nip, name, level));
    }
    // Returns false when the scope is not offered or when any message was shown, such as a
    // refusal.
    bool show(int monthsBack, const QString& scope, bool leads = true)
    {
        page.open(leads);
        const QDate month = serverToday().addMonths(-monthsBack);
        // The month box is zero-based: January is index 0.
        page.cbRekapBulan->setCurrentIndex(month.month() - 1);
        page.seRekapTahun->setValue(month.year());
        const int at = page.cbRekapLingkup->findData(scope);
        if (at < 0)
            return false;
        page.cbRekapLingkup->setCurrentIndex(at);
        page.btRekapTampilClick();
        return ctx.msgs.log.isEmpty();
    }
    // Starts at row 1 because row 0 holds the captions.
    QStringList column(int gridColumn) const
    {
        QStringList out;
        for (int r = 1; r < page.sg_rekap->rowCount(); ++r)
            out << page.sg_rekap->cell(r, gridColumn);
        return out;
    }
    FakeContext ctx;
    RekapUnitPage page;
};

} // namespace

class TestRecap : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(testdb::createSchema(kSchema, {QStringLiteral("org.sql"), QStringLiteral("progress.sql"),
                                               QStringLiteral("recap.sql")}));
        // Runs the full computation as the scheduler before the hand edits below, so the edits are
        // not overwritten.
        QCOMPARE(AppCaller(kSchema, AppCaller::Scheduler{}).call(QStringLiteral("CALL kinerja_progress_hitung_semua()")),
                 QStringList());
        // The previous month's kept figures, set by hand where the
        // activities alone would not reach every band.
        const QString p = period(1);
        // kKepala at 99.99 stays below the 100 band; kKabid is at 60; kPengelola has no row, which
        // makes the "Belum dihitung" case. The second-level figures are replaced by exactly three
        // rows.
        QVERIFY(testdb::rootExec(
            kSchema,
            QStringLiteral("UPDATE kinerja_progress SET persen_diakui = 99.99 WHERE nip = '%2' AND periode = '%1';"
                           "UPDATE kinerja_progress SET persen_diakui = 60.00 WHERE nip = '%3' AND periode = '%1';"
                           "DELETE FROM kinerja_progress WHERE nip = '%4' AND periode = '%1';"
                           "DELETE FROM kinerja_progress_ah2 WHERE periode = '%1';"
                           "INSERT INTO kinerja_progress_ah2 (nip, periode, p1, p2, p3, ah2, tanggal_progress) VALUES "
                           "('%2', '%1', 0, 0, 0, 10.00, NOW()), ('%3', '%1', 0, 0, 0, 20.00, NOW()),"
                           "('%5', '%1', 0, 0, 0, 48.00, NOW());")
                .arg(p, kKepala, kKabid, kPengelola, kPelaksana)));
        // The state after these edits is what restoreSchema brings back in cleanup, so every test
        // starts from it.
        QVERIFY(testdb::keepClean(kSchema));
    }

    void cleanup() { QVERIFY(testdb::restoreSchema(kSchema)); }

    // The agency of the fixture as its Admin SKPD sees the previous month,
    // every cell against figures worked out by hand.
    void rowsTotalsAndBands()
    {
        const Answer a = recapAs(kKabid, period(1), QStringLiteral("U1"));
        QCOMPARE(a.refusal, QString());
        QStringList rows;
        for (const QStringList& r : a.recap.rows)
            rows << r.mid(api::RecapName, 1).join(QString()) + QLatin1Char('|') +
                        r.mid(api::RecapRecognised).join(QLatin1Char('|'));
        // The ages depend on today's date, so they are computed on the server rather than written
        // in. Day 10 is older than day 12, so it is the oldest age.
        const QString d10 = ageOfDay(10), d12 = ageOfDay(12);
        QCOMPARE(rows, (QStringList{
                           "Analis Lima|0.50|0.50|0.50|0.00|0.00||||0|1|0|0|1||Belum",
                           "Analis Tiga|120.00|120.00|120.00|0.00|0.00||70|75|0|1|0|0|1||Sudah",
                           "Guru Enam|0.00|2.00|0.00|0.00|0.00||||2|0|0|0|2|" + d12 + "|Belum",
                           "Kabid Dua|60.00|0.00|0.00|0.00|0.00|20.00|||0|0|0|0|0||Belum",
                           "Kepala Satu|99.99|0.00|0.00|0.00|0.00|10.00|||0|0|0|0|0||Belum",
                           "Pelaksana Empat|48.00|53.00|42.00|3.00|3.00|48.00|85|90|1|3|1|2|7|" + d10 + "|Sudah",
                           "Pengelola Tujuh|||||||||0|0|0|0|0||Belum",
                       }));
        // The first row is kPlt's, although its name is not first in the expected list.
        QCOMPARE(a.recap.rows.first().value(api::RecapNip), kPlt);
        QCOMPARE(a.recap.rows.first().value(api::RecapUnit), QStringLiteral("Bidang Satu"));

        const QHash<QString, QString>& t = a.recap.totals;
        const QStringList totals{t["jumlah_pns"],       t["jumlah_berprogress"], t["rata_diakui"],
                                 t["rata_all"],         t["rata_ah2"],           t["jumlah_belum"],
                                 t["jumlah_disetujui"], t["jumlah_sistem"],      t["jumlah_ditolak"],
                                 t["jumlah_aktivitas"], t["tertua_hari"],        t["jumlah_dinilai"]};
        // (0.50 + 120 + 0 + 60 + 99.99 + 48) / 6, (0.50 + 120 + 2 + 53) / 6,
        // (20 + 10 + 48) / 3: averages over the servants with figures.
        QCOMPARE(totals.join(' '), "7 6 54.75 29.25 26.00 3 5 1 2 11 " + d10 + " 2");

        QStringList bands;
        for (const auto& [label, count] : a.recap.bands)
            bands << label + '=' + QString::number(count);
        // Worked: 0.50 and 0 fall in < 25, 48 in 25-50, 60 in 50-75, 99.99 in 75-100, and 120 in
        // >= 100. The servant without a kept row counts as not yet computed.
        QCOMPARE(bands, (QStringList{"< 25 %=2", "25 - < 50 %=1", "50 - < 75 %=1", "75 - < 100 %=1", ">= 100 %=1",
                                     "Belum dihitung=1"}));
    }

    // Who gets which servants: the agency for its administrators and for
    // an Admin System, everybody below for a head (down to the end).
    void scopes_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("induk");
        QTest::addColumn<QString>("names");
        QTest::newRow("Admin System, another agency") << kKepala << "U2" << "Calon Delapan";
        QTest::newRow("Admin System, an agency without servants") << kKepala << "U3" << "";
        QTest::newRow("Admin SKPD, own agency")
            << kKabid << "U1"
            << "Analis Lima,Analis Tiga,Guru Enam,Kabid Dua,Kepala Satu,Pelaksana Empat,Pengelola Tujuh";
        // Spaces around the agency id are trimmed before it is checked.
        QTest::newRow("Admin Sektira, own agency, blanks around the id")
            << kAnalis << " U1 "
            << "Analis Lima,Analis Tiga,Guru Enam,Kabid Dua,Kepala Satu,Pelaksana Empat,Pengelola Tujuh";
        // An empty agency asks for the caller's own subordinates, every level down, without the
        // caller.
        QTest::newRow("head of the agency: everybody below")
            << kKepala << "" << "Analis Lima,Analis Tiga,Guru Enam,Kabid Dua,Pelaksana Empat,Pengelola Tujuh";
        QTest::newRow("field head: the field and the acting head's staff")
            << kKabid << "" << "Analis Lima,Analis Tiga,Guru Enam,Pelaksana Empat,Pengelola Tujuh";
        QTest::newRow("acting head, a Supervisor") << kPlt << "" << "Pengelola Tujuh";
    }
    void scopes()
    {
        QFETCH(QString, caller);
        QFETCH(QString, induk);
        QFETCH(QString, names);
        const Answer a = recapAs(caller, period(1), induk);
        QCOMPARE(a.refusal, QString());
        QStringList got;
        for (const QStringList& r : a.recap.rows)
            got << r.value(api::RecapName);
        QCOMPARE(got.join(','), names);
        // The servant total agrees with the number of rows returned.
        QCOMPARE(a.recap.totals.value("jumlah_pns"), QString::number(got.size()));
    }

    // Every refusal with its own reason (shown on the message's second
    // line); the server decides, whatever the client asks for.
    void refusals_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("periode");
        QTest::addColumn<QString>("induk");
        QTest::addColumn<QString>("reason");
        const QString prev = period(1);
        QTest::newRow("anonymous") << QString() << prev << "U1" << "Belum login";
        QTest::newRow("anonymous, own subordinates") << QString() << prev << "" << "Belum login";
        QTest::newRow("Basic User without subordinates") << kPelaksana << prev << "" << "Tidak ada bawahan untuk direkap";
        QTest::newRow("Basic User asking for an agency") << kPelaksana << prev << "U1" << "Hak akses tidak cukup";
        QTest::newRow("Supervisor asking for an agency") << kPlt << prev << "U1" << "Hak akses tidak cukup";
        // kPengelola's level text is only spelt like Admin System, so it grants nothing.
        QTest::newRow("a level spelt like Admin System") << kPengelola << prev << "U1" << "Hak akses tidak cukup";
        QTest::newRow("Admin SKPD, another agency") << kKabid << prev << "U2" << "Bukan SKPD pengguna ini";
        QTest::newRow("Admin Sektira, another agency") << kAnalis << prev << "U3" << "Bukan SKPD pengguna ini";
        QTest::newRow("Admin System, unknown agency") << kKepala << prev << "UX" << "SKPD tidak dikenal";
        // U1A is a field under U1, not an agency, so it is unknown as an agency even to an Admin
        // System.
        QTest::newRow("Admin System, a field is no agency") << kKepala << prev << "U1A" << "SKPD tidak dikenal";
        QTest::newRow("Admin SKPD, own field is no agency") << kKabid << prev << "U1A" << "SKPD tidak dikenal";
        QTest::newRow("month 13") << kKabid << "202613" << "U1" << "Periode tidak valid";
        QTest::newRow("not a month") << kKabid << "2026-1" << "U1" << "Periode tidak valid";
        // The next month has not begun, so it is refused.
        QTest::newRow("next month") << kKabid << period(-1) << "U1" << "Periode belum berjalan";
    }
    void refusals()
    {
        QFETCH(QString, caller);
        QFETCH(QString, periode);
        QFETCH(QString, induk);
        QFETCH(QString, reason);
        QCOMPARE(recapAs(caller, periode, induk).refusal, reason);
    }

    // The agencies each level may pick.
    void agencies_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("agencies");
        // Ordered by name, not by id.
        QTest::newRow("Admin System: all, by name") << kKepala << "U3 Arsip Daerah,U2 Badan Contoh,U1 Dinas Uji Coba";
        QTest::newRow("Admin SKPD: own") << kKabid << "U1 Dinas Uji Coba";
        QTest::newRow("Admin Sektira: own") << kAnalis << "U1 Dinas Uji Coba";
        QTest::newRow("Supervisor: none") << kPlt << "";
        QTest::newRow("odd level text: none") << kPengelola << "";
    }
    void agencies()
    {
        QFETCH(QString, caller);
        QFETCH(QString, agencies);
        AppCaller c(kSchema, caller);
        QStringList got;
        for (const auto& [id, name] : api::recapAgencies(c.query()))
            got << id + ' ' + name;
        QCOMPARE(got.join(','), agencies);
        // An anonymous caller may not list agencies at all.
        QCOMPARE(AppCaller(kSchema).call(QStringLiteral("CALL kinerja_rekap_unit_skpd()")), QStringList{"refused"});
    }

    // Twelve months, the current one last; a month without kept figures is
    // empty, never zero; only the caller's own.
    void yearOfFigures()
    {
        // A row eleven months back with no second-level row, so its last value must come out
        // empty.
        QVERIFY(testdb::rootExec(kSchema, QStringLiteral("INSERT INTO kinerja_progress (nip, periode, target_menit, "
                                                         "persen_diakui, persen_utama, persen_tambahan, persen_lainnya, "
                                                         "tanggal_progress) VALUES ('%1', '%2', 1000, 12.5, 10, 2, 0.5, "
                                                         "NOW())")
                                              .arg(kPelaksana, period(11))));
        AppCaller c(kSchema, kPelaksana);
        const QVector<api::YearMonth> year = api::yearProgress(c.query(), kPelaksana);
        QCOMPARE(year.size(), 12);
        QStringList got;
        for (const api::YearMonth& m : year)
            got << QStringList{m.periode, m.kept ? "1" : "0", m.recognised, m.main, m.additional, m.other,
                               m.secondLevel}
                       .join('|');
        // An executor's second-level figure is the own share (100/0/0).
        const auto ah2 = [](int back) {
            return rootValue("SELECT ah2 FROM kinerja_progress_ah2 WHERE nip = '" + kPelaksana + "' AND periode = '" +
                             period(back) + "'");
        };
        QStringList expected;
        // Oldest first, so the current month comes last.
        for (int back = 11; back >= 0; --back) {
            if (back == 11)
                expected << period(back) + "|1|12.50|10.00|2.00|0.50|";
            else if (back == 1)
                expected << period(back) + "|1|48.00|42.00|3.00|3.00|48.00";
            else if (back == 2) // five accepted of 100 minutes
                expected << period(back) + "|1|50.00|50.00|0.00|0.00|" + ah2(back);
            else if (back == 0)
                expected << period(back) + "|1|1.00|1.00|0.00|0.00|" + ah2(back);
            else
                expected << period(back) + "|0|||||";
        }
        QCOMPARE(got, expected);
        // The first four characters of the period are its year, and the last month's label ends
        // with them.
        QVERIFY(year.last().label.endsWith(period(0).left(4)));
        // Another servant's year is refused, as is an anonymous caller.
        QCOMPARE(AppCaller(kSchema, kKabid).call(QStringLiteral("CALL kinerja_progress_tahun(:n)"), {{"n", kPelaksana}}),
                 QStringList{"refused"});
        QCOMPARE(AppCaller(kSchema).call(QStringLiteral("CALL kinerja_progress_tahun(:n)"), {{"n", kPelaksana}}),
                 QStringList{"refused"});
    }

    // The recompute a client may start: an Admin System only, a month that
    // has begun and is at most two years back; it gives back the figures
    // that were dropped, and logs the run.
    void recomputeRules_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("periode");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("Admin System, last month") << kKepala << period(1) << "ok";
        QTest::newRow("Admin SKPD") << kKabid << period(1) << "Hak akses tidak cukup";
        QTest::newRow("Basic User") << kPelaksana << period(1) << "Hak akses tidak cukup";
        QTest::newRow("odd level text") << kPengelola << period(1) << "Hak akses tidak cukup";
        QTest::newRow("anonymous") << QString() << period(1) << "Belum login";
        QTest::newRow("next month") << kKepala << period(-1) << "Periode belum berjalan";
        // 25 months back is refused while 24 is accepted: the limit is two years.
        QTest::newRow("25 months back") << kKepala << period(25) << "Periode terlalu lama";
        QTest::newRow("24 months back") << kKepala << period(24) << "ok";
        QTest::newRow("month 13") << kKepala << "202613" << "Periode tidak valid";
    }
    void recomputeRules()
    {
        QFETCH(QString, caller);
        QFETCH(QString, periode);
        QFETCH(QString, outcome);
        QString got;
        try {
            AppCaller c(kSchema, caller);
            const api::Recompute r = api::recomputePeriod(c.query(), periode);
            // A success must echo the asked period, report 8 servants, and carry a computation
            // time. Anything else is shown as period|servants, so it differs from "ok".
            got = r.periode == periode && r.servants == "8" && !r.computedAt.isEmpty() ? QStringLiteral("ok")
                                                                                       : r.periode + '|' + r.servants;
        } catch (const db::DbError& e) {
            got = QString::fromUtf8(e.what()).trimmed();
        }
        QCOMPARE(got, outcome);
        // Exactly one log row for a run that went through, and none for a refused one.
        const QString logged = rootValue("SELECT COUNT(*) FROM kinerja_log_proses WHERE aksi = 'Progress - Hitung "
                                         "Ulang' AND keterangan = 'Periode " + periode + "'");
        QCOMPARE(logged, outcome == "ok" ? QStringLiteral("1") : QStringLiteral("0"));
        if (outcome == "ok" && periode == period(1)) {
            // The servant whose figures were dropped has them again.
            QCOMPARE(rootValue("SELECT COUNT(*) FROM kinerja_progress WHERE nip = '" + kPengelola +
                               "' AND periode = '" + periode + "'"),
                     QStringLiteral("1"));
        }
    }

    // In maintenance the recompute is refused too.
    void recomputeInMaintenance()
    {
        // Maintenance mode is on; cleanup restores the setting after the test.
        QVERIFY(testdb::rootExec(kSchema, "UPDATE kinerja_setting SET nilai = '1' WHERE nama = 'is_maintenance'"));
        QCOMPARE(AppCaller(kSchema, kKepala).call("CALL kinerja_progress_hitung_ulang(:p)", {{"p", period(1)}}),
                 QStringList{"refused"});
        // The missing row stays missing, so the refused call changed nothing.
        QCOMPARE(rootValue("SELECT COUNT(*) FROM kinerja_progress WHERE nip = '" + kPengelola + "' AND periode = '" +
                           period(1) + "'"),
                 QStringLiteral("0"));
    }

    // The recompute opens the scheduled work's guard for its own call only:
    // a session that ran it, had it been granted a scheduled routine by
    // mistake, is still refused there afterwards.
    void recomputeLeavesTheGuardShut()
    {
        // The same text serves both GRANT ... TO and REVOKE ... FROM.
        const QString grant = QStringLiteral("EXECUTE ON PROCEDURE kinerja_progress_hitung_semua %1 'aplikasi'@'%2'");
        const QString host = QStringLiteral(TARVESA_TEST_ACCOUNT_HOST);
        QVERIFY(testdb::rootExec(kSchema, QStringLiteral("GRANT ") + grant.arg("TO", host)));
        AppCaller admin(kSchema, kKepala);
        // Refused even with the grant, because the scheduled routine has its own guard.
        const QStringList first = admin.call("CALL kinerja_progress_hitung_semua()");
        // One line beginning with the period and the count of 8 servants.
        const QStringList recompute = admin.call("CALL kinerja_progress_hitung_ulang(:p)", {{"p", period(1)}});
        const QStringList after = admin.call("CALL kinerja_progress_hitung_semua()");
        // Revokes before asserting, so a failed comparison cannot leave the application account
        // with the grant.
        QVERIFY(testdb::rootExec(kSchema, QStringLiteral("REVOKE ") + grant.arg("FROM", host)));
        QCOMPARE(first, QStringList{"refused"});
        QCOMPARE(recompute.size(), 1);
        QVERIFY(recompute.first().startsWith(period(1) + "|8|"));
        // Still refused after the recompute, which shows the recompute did not leave its guard
        // open for this session.
        QCOMPARE(after, QStringList{"refused"});
    }

    // The dashboard's chart shows exactly the kept figures of the user's
    // twelve months: a point for every month kept, none for the others; a
    // hovered point names its month, line and value.
    void chartIsTheKeptFigures()
    {
        FakeContext ctx(kSchema, QDateTime(serverToday(), QTime(9, 0)));
        QVERIFY(ctx.actAs(kPelaksana, QStringLiteral("Pelaksana Empat")));
        DashboardPage page(ctx);
        page.LoadProgress();
        QVERIFY(ctx.msgs.log.isEmpty());
        QVERIFY(page.Memo3->toPlainText().contains(QStringLiteral(" progress tahun ok")));
        const DashboardChart& chart = *page.chDsTahun;
        QCOMPARE(chart.monthLabels().size(), 12);
        // Same order as the chart's series: recognised, main, additional, other, second-level.
        const char* columns[] = {"g.persen_diakui", "g.persen_utama", "g.persen_tambahan", "g.persen_lainnya",
                                 "h.ah2"};
        for (int i = 0; i < 5; ++i) {
            QStringList shown;
            for (const QPointF& p : chart.series()[i]->points())
                shown << QString::number(int(p.x())) + '=' + QString::number(p.y(), 'f', 2);
            QStringList kept;
            for (int back = 11; back >= 0; --back) {
                const QString v = rootValue(QStringLiteral("SELECT %1 FROM kinerja_progress g LEFT JOIN "
                                                           "kinerja_progress_ah2 h ON h.nip = g.nip AND h.periode = "
                                                           "g.periode WHERE g.nip = '%2' AND g.periode = '%3'")
                                                .arg(QString::fromUtf8(columns[i]), kPelaksana, period(back)));
                // A month with no kept row, or no second-level row through the LEFT JOIN, must
                // have no point at all.
                if (!v.isEmpty() && v != "NULL")
                    kept << QString::number(11 - back) + '=' + v;
            }
            QCOMPARE(shown, kept);
            QCOMPARE(chart.series()[i]->name(), DashboardChart::seriesNames()[i]);
        }
        // Last month: 48 % recognised, 42 % of it main work.
        emit chart.series()[1]->hovered(QPointF(10.2, 40), true);
        QCOMPARE(chart.hoverText(), chart.monthLabels()[10] + QStringLiteral(" \u00B7 Utama: 42.00 %"));
        QVERIFY(chart.monthLabels()[10].endsWith(period(1).left(4)));
        // Leaving the point clears the text.
        emit chart.series()[1]->hovered(QPointF(10, 42), false);
        QCOMPARE(chart.hoverText(), QString());
        // A reset empties the lines.
        page.ResetProgressGauges();
        for (QLineSeries* line : chart.series())
            QCOMPARE(line->count(), 0);
    }

    // The page shows the server's rows, totals and bands; every column
    // sorts, the same column again turns the order round, and a refill
    // keeps the order.
    void pageSortsEveryColumn_data()
    {
        // Grid column numbers are one above the recap fields, because column 0 is "No.".
        QTest::addColumn<int>("column"); // grid column
        QTest::addColumn<QString>("ascending");
        QTest::newRow("No.: the server's order") << 0 << "Lima,Tiga,Enam,Dua,Satu,Empat,Tujuh";
        // Ascending puts the servant without kept figures before every number.
        QTest::newRow("Diakui %: nothing kept first")
            << 1 + int(api::RecapRecognised) << "Tujuh,Enam,Lima,Empat,Dua,Satu,Tiga";
        QTest::newRow("Keseluruhan %: ties by name")
            << 1 + int(api::RecapAll) << "Tujuh,Dua,Satu,Lima,Enam,Empat,Tiga";
        QTest::newRow("Ketepatan") << 1 + int(api::RecapPunctuality) << "Lima,Enam,Dua,Satu,Tujuh,Tiga,Empat";
        QTest::newRow("Blm. Verif.") << 1 + int(api::RecapUnverified) << "Lima,Tiga,Dua,Satu,Tujuh,Empat,Enam";
        QTest::newRow("Jabatan, as text") << 1 + int(api::RecapPosition) << "Lima,Tiga,Enam,Dua,Satu,Empat,Tujuh";
        QTest::newRow("Dinilai Atasan") << 1 + int(api::RecapGraded) << "Lima,Enam,Dua,Satu,Tujuh,Tiga,Empat";
    }
    void pageSortsEveryColumn()
    {
        QFETCH(int, column);
        QFETCH(QString, ascending);
        RecapPage r(kKabid, QStringLiteral("Kabid Dua"), QStringLiteral("Admin SKPD"));
        QVERIFY(r.show(1, QStringLiteral("U1")));
        // The same seven servants that rowsTotalsAndBands checked.
        QCOMPARE(r.page.lbRekapJumlah->text(), QStringLiteral("Jumlah PNS : 7"));
        QVERIFY(r.page.lbRekapTotal->text().startsWith(QStringLiteral("Total 7 PNS (6 dengan progress) \u00B7 "
                                                                      "rata-rata diakui 54.75 %")));
        QList<qreal> bands;
        for (int i = 0; i < r.page.bsRekapPita->count(); ++i)
            bands << r.page.bsRekapPita->at(i);
        // The bar set holds the server's six band counts in order.
        QCOMPARE(bands, (QList<qreal>{2, 1, 1, 1, 1, 1}));

        // Reduces each name to its last word, for short expected strings.
        const auto names = [&] {
            QStringList out;
            for (const QString& n : r.column(1 + api::RecapName))
                out << n.section(' ', -1);
            return out.join(',');
        };
        // Column 0 is not clicked first, because the list already starts in the server's order.
        if (column != 0) // "No." is the order the list starts in
            emit r.page.sg_rekap->horizontalHeader()->sectionClicked(column);
        QCOMPARE(names(), ascending);
        // "No." is renumbered 1 to 7 after a sort, so it never follows the rows.
        QCOMPARE(r.column(0), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
        emit r.page.sg_rekap->horizontalHeader()->sectionClicked(column);
        QStringList reversed = ascending.split(',');
        std::reverse(reversed.begin(), reversed.end());
        // Only "No." and "Diakui %" have no ties, so only for them is the second click an exact
        // reverse; with ties the names keep their order within each tie.
        if (column == 0 || column == 1 + int(api::RecapRecognised))
            QCOMPARE(names(), reversed.join(',')); // no ties: exactly the reverse
        else
            QVERIFY(names() != ascending);
        // Shown again: the same order.
        const QString before = names();
        // Showing again fetches afresh but keeps the chosen column and direction.
        r.page.btRekapTampilClick();
        QCOMPARE(names(), before);
    }

    // A refusal shows the server's reason on the second line, and the list
    // stays as it was.
    void pageShowsTheRefusal()
    {
        RecapPage r(kPelaksana, QStringLiteral("Pelaksana Empat"), QStringLiteral("Basic User"));
        // A Basic User without subordinates is refused; show reports this through the message it
        // produced.
        QVERIFY(!r.show(1, QString()));
        QCOMPARE(r.ctx.msgs.texts().size(), 1);
        // The server's reason comes after the first '\r', ending with a full stop.
        QCOMPARE(r.ctx.msgs.texts().first().section('\r', 1), QStringLiteral("Tidak ada bawahan untuk direkap."));
        // Only the caption row: no rows were filled.
        QCOMPARE(r.page.sg_rekap->rowCount(), 1);
        // Nobody to recap for a user without agency or subordinates: no
        // scope offered, nothing asked.
        r.ctx.msgs.clear();
        // Opened without subordinates and without an agency level, so no scope is offered.
        r.page.open(false);
        QCOMPARE(r.page.cbRekapLingkup->count(), 0);
        r.page.btRekapTampilClick();
        // The page stops on its own without calling the server.
        QCOMPARE(r.ctx.msgs.texts(), QStringList{"Tidak ada lingkup rekap untuk pengguna ini!"});
    }

    // The CSV holds the list as shown (sorted), the NIPs kept whole; the
    // PDF the scope, the month, the rows, the totals and the bands.
    void csvAndPdf()
    {
        QTemporaryDir dir;
        RecapPage r(kKabid, QStringLiteral("Kabid Dua"), QStringLiteral("Admin SKPD"));
        QVERIFY(r.show(1, QStringLiteral("U1")));
        emit r.page.sg_rekap->horizontalHeader()->sectionClicked(1 + api::RecapRecognised);
        // The second click on the same column turns the order to descending.
        emit r.page.sg_rekap->horizontalHeader()->sectionClicked(1 + api::RecapRecognised); // highest first

        const QString csv = dir.filePath(QStringLiteral("rekap.csv"));
        expectSaveAs(r.ctx, csv);
        r.page.sg_rekap->exportAction()->trigger();
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Lines end in CRLF.
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(0), QStringLiteral("No.;NIP;Nama;Jabatan;Unit Kerja;Diakui %;Keseluruhan %;Utama %;"
                                                "Tambahan %;Lainnya %;AH 2 %;Ketepatan;Kecepatan;Blm. Verif.;Disetujui;"
                                                "Disetujui Sistem;Ditolak;Jml. Aktivitas;Tertua (hari);Dinilai Atasan"));
        // The NIP is written as ="…" inside quotes, so a spreadsheet keeps it as text and does not
        // shorten the number.
        QCOMPARE(lines.value(1), "1;\"=\"\"" + kAnalis + "\"\"\";Analis Tiga;Analis Uji Ahli Muda;Bidang Satu;120.00;120.00;"
                                                      "120.00;0.00;0.00;;70;75;0;1;0;0;1;;Sudah");
        // Descending by recognised share: 120, 99.99, 60, then 48 in the fourth row.
        QCOMPARE(lines.value(4), "4;\"=\"\"" + kPelaksana + "\"\"\";Pelaksana Empat;Pengadministrasi Uji;Bidang Satu;48.00;"
                                                         "53.00;42.00;3.00;3.00;48.00;85;90;1;3;1;2;7;" +
                                     ageOfDay(10) + ";Sudah");
        // The split leaves an empty string after the final CRLF.
        QCOMPARE(lines.size(), 9); // captions, seven rows, the end of the last line

        const QString pdf = dir.filePath(QStringLiteral("rekap.pdf"));
        expectSaveAs(r.ctx, pdf);
        r.page.btRekapSimpanPdfClick();
        QVERIFY(r.ctx.msgs.last().startsWith(QStringLiteral("Rekap bulanan unit tersimpan di ")));
        const QString text = pdfText(pdf);
        // The PDF names last month in Indonesian, so the expected text uses the same locale.
        const QDate month = serverToday().addMonths(-1);
        for (const QString& e :
             {QStringLiteral("REKAP BULANAN UNIT"), QStringLiteral("DINAS UJI COBA"),
              QStringLiteral("Bulan ") + QLocale(QLocale::Indonesian).standaloneMonthName(month.month()) + ' ' +
                  QString::number(month.year()),
              kAnalis, QStringLiteral("Total 7 PNS (6 dengan progress)"),
              QStringLiteral("rata-rata diakui 54.75 %"), QStringLiteral("< 25 % 2"),
              QStringLiteral("Belum dihitung 1"), QStringLiteral("Halaman 1 dari 1")})
            QVERIFY2(text.contains(e), qPrintable("missing \"" + e + "\" in: " + text));
        // Highest first, as sorted on the page.
        QVERIFY(text.indexOf(kAnalis) < text.indexOf(kKepala));
        // kPengelola has no kept figure and comes last in descending order.
        QVERIFY(text.indexOf(kKepala) < text.indexOf(kPengelola));
    }

    // A long recap prints page by page; "Batal" while saving the PDF stops
    // between two pages and saves nothing.
    void pdfCancelledMidway()
    {
        // 400 servants in the agency of the archive.
        QVERIFY(testdb::rootExec(
            kSchema, QStringLiteral(
                         "INSERT INTO cache_pns (nip, nama_lengkap, golongan_id, kode_jabatan, jenis_jabatan_id, "
                         "nama_jabatan, unit_id, nama_unit, induk_id, nama_induk) "
                         "WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                         "SELECT CONCAT('199001012020', LPAD(i, 6, '0')), "
                         "CONCAT('Arsiparis ', LPAD(i, 3, '0')), '31', 'J9', 'fungsional', 'Arsiparis', "
                         "'U3', 'Arsip Daerah', 'U3', 'Arsip Daerah' FROM n")));
        // Four hundred servants make the PDF longer than three pages.
        QCOMPARE(rootValue("SELECT COUNT(*) FROM cache_pns WHERE induk_id = 'U3'"), QStringLiteral("400"));
        QTemporaryDir dir;
        RecapPage r(kKepala, QStringLiteral("Kepala Satu"), QStringLiteral("Admin System"));
        QVERIFY(r.show(1, QStringLiteral("U3")));
        QCOMPARE(r.page.lbRekapJumlah->text(), QStringLiteral("Jumlah PNS : 400"));
        const QString pdf = dir.filePath(QStringLiteral("rekap.pdf"));
        expectSaveAs(r.ctx, pdf);
        // (the watch finds the dialog while it paints the second page)
        ProgressWatch watch(r.page, QStringLiteral("pdCetakLaporan"), 3);
        r.page.btRekapSimpanPdfClick();
        QVERIFY(watch.shown);
        QCOMPARE(watch.title, QStringLiteral("Simpan PDF"));
        QCOMPARE(watch.cancelText, QStringLiteral("Batal"));
        // More than five pages were planned, so the cancel came partway through.
        QVERIFY(watch.maximum > 5);
        QCOMPARE(watch.done, 3);
        // The message gives the pages done and the planned total.
        QCOMPARE(r.ctx.msgs.texts(), QStringList{QStringLiteral("Penyimpanan PDF dibatalkan!\r3 dari %1 halaman sudah "
                                                                "disusun; file tidak disimpan.")
                                                     .arg(watch.maximum)});
        // Cancelling leaves neither the file nor any partial file in the folder.
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    // An Admin System recomputes from the picked month to this one, oldest
    // first, one month per call; "Batal" stops between two months: exactly
    // the months before it are recomputed (and logged), the rest untouched.
    void recomputeCancelledMidway_data()
    {
        QTest::addColumn<int>("cancelAfter"); // -1: never
        QTest::addColumn<QString>("counts");
        QTest::newRow("to the end") << -1 << "4 bulan dihitung ulang.";
        QTest::newRow("Batal after three months") << 3 << "3 bulan dihitung ulang, 1 bulan tidak diproses karena dibatalkan.";
    }
    void recomputeCancelledMidway()
    {
        QFETCH(int, cancelAfter);
        QFETCH(QString, counts);
        // Puts every full-run stamp far in the past, so months touched by this run stand out by a
        // newer stamp.
        QVERIFY(testdb::rootExec(kSchema, "UPDATE kinerja_progress_jalan SET penuh = '2000-01-01'"));
        RecapPage r(kKepala, QStringLiteral("Kepala Satu"), QStringLiteral("Admin System"));
        r.page.open(true);
        QVERIFY(r.page.btRekapHitungUlang->isVisibleTo(&r.page));
        // Starting three months back gives four months including the current one.
        const QDate first = serverToday().addMonths(-3);
        r.page.cbRekapBulan->setCurrentIndex(first.month() - 1);
        r.page.seRekapTahun->setValue(first.year());
        // Answers yes to the confirmation that the page asks first.
        r.ctx.msgs.answers << true;
        // -1 never cancels; any other value presses "Batal" after that many months.
        ProgressWatch watch(r.page, QStringLiteral("pdRekapHitungUlang"), cancelAfter);
        r.page.btRekapHitungUlangClick();

        QVERIFY(watch.shown);
        QCOMPARE(watch.title, QStringLiteral("Hitung Ulang Progress"));
        QCOMPARE(watch.maximum, 4);
        const int done = cancelAfter >= 0 ? cancelAfter : 4;
        QCOMPARE(watch.done, done);
        QCOMPARE(r.ctx.msgs.texts().size(), 2);
        QVERIFY(r.ctx.msgs.texts()[0].startsWith(QStringLiteral("Hitung ulang progress semua PNS untuk 4 bulan (")));
        QVERIFY2(r.ctx.msgs.texts()[1].startsWith("Hitung ulang progress selesai!\r" + counts),
                 qPrintable(r.ctx.msgs.texts()[1]));
        QStringList recomputed, logged;
        // Months run oldest first. With 3 done, these are 3, 2 and 1 months back, and the current
        // month is left.
        for (int back = 3; back >= 3 - done + 1; --back) {
            recomputed << period(back);
            logged << "Periode " + period(back);
        }
        // Only the processed months carry a new stamp, in period order.
        QCOMPARE(rootValue("SELECT COALESCE(GROUP_CONCAT(periode ORDER BY periode), '') FROM kinerja_progress_jalan "
                           "WHERE penuh > '2000-01-01'"),
                 recomputed.join(','));
        // One log entry per processed month, in the order they were run.
        QCOMPARE(rootValue("SELECT COALESCE(GROUP_CONCAT(keterangan ORDER BY id), '') FROM kinerja_log_proses "
                           "WHERE aksi = 'Progress - Hitung Ulang'"),
                 logged.join(','));
    }

    // Nobody but an Admin System sees the recompute.
    void recomputeOnlyForAdminSystem()
    {
        RecapPage r(kKabid, QStringLiteral("Kabid Dua"), QStringLiteral("Admin SKPD"));
        r.page.open(true);
        // isVisibleTo checks against the page, so it works even though the page is never shown on
        // screen.
        QVERIFY(!r.page.btRekapHitungUlang->isVisibleTo(&r.page));
    }
};

QTEST_MAIN(TestRecap)
#include "test_recap.moc"
