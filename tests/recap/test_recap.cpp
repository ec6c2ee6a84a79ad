// The unit recap ("Rekap Bulanan Unit") and the year of progress: what the
// server answers for a hand-set month, whom it refuses and why, the
// dashboard's chart against the kept figures, and a recompute an Admin
// System starts from the client, cut off midway.
#include "api/progress.h"
#include "api/report.h"
#include "appcaller.h"
#include "fakecontext.h"
#include "orgfixture.h"
#include "testconfig.h"

#include <QTest>

namespace {

const QString kSchema = QStringLiteral("t_recap");

QString rootValue(const QString& sql)
{
    return testdb::rootValue(kSchema, sql);
}

QString period(int monthsBack)
{
    return rootValue(QStringLiteral("SELECT DATE_FORMAT(NOW() - INTERVAL %1 MONTH, '%Y%m')").arg(monthsBack));
}

// Days since the given day of the previous month, by the server's clock.
QString ageOfDay(int day)
{
    return rootValue(
        QStringLiteral("SELECT DATEDIFF(CURDATE(), DATE_FORMAT(NOW() - INTERVAL 1 MONTH, '%Y-%m-%1'))").arg(day, 2, 10,
                                                                                                           QLatin1Char('0')));
}

// The recap as a caller bound to the NIP gets it (anonymous for an empty
// NIP), or the server's reason for refusing it.
struct Answer {
    api::UnitRecap recap;
    QString refusal;
};
Answer recapAs(const QString& nip, const QString& periode, const QString& induk)
{
    Answer a;
    try {
        AppCaller caller(kSchema, nip);
        a.recap = api::unitRecap(caller.query(), periode, induk);
    } catch (const db::DbError& e) {
        a.refusal = e.isRefusal() ? QString::fromUtf8(e.what()).trimmed() : QStringLiteral("error: ") + e.what();
    }
    return a;
}

} // namespace

class TestRecap : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(testdb::createSchema(kSchema, {QStringLiteral("org.sql"), QStringLiteral("progress.sql"),
                                               QStringLiteral("recap.sql")}));
        QCOMPARE(AppCaller(kSchema, AppCaller::Scheduler{}).call(QStringLiteral("CALL kinerja_progress_hitung_semua()")),
                 QStringList());
        // The previous month's kept figures, set by hand where the
        // activities alone would not reach every band.
        const QString p = period(1);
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
        QTest::newRow("Admin Sektira, own agency, blanks around the id")
            << kAnalis << " U1 "
            << "Analis Lima,Analis Tiga,Guru Enam,Kabid Dua,Kepala Satu,Pelaksana Empat,Pengelola Tujuh";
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
        QTest::newRow("a level spelt like Admin System") << kPengelola << prev << "U1" << "Hak akses tidak cukup";
        QTest::newRow("Admin SKPD, another agency") << kKabid << prev << "U2" << "Bukan SKPD pengguna ini";
        QTest::newRow("Admin Sektira, another agency") << kAnalis << prev << "U3" << "Bukan SKPD pengguna ini";
        QTest::newRow("Admin System, unknown agency") << kKepala << prev << "UX" << "SKPD tidak dikenal";
        QTest::newRow("Admin System, a field is no agency") << kKepala << prev << "U1A" << "SKPD tidak dikenal";
        QTest::newRow("Admin SKPD, own field is no agency") << kKabid << prev << "U1A" << "SKPD tidak dikenal";
        QTest::newRow("month 13") << kKabid << "202613" << "U1" << "Periode tidak valid";
        QTest::newRow("not a month") << kKabid << "2026-1" << "U1" << "Periode tidak valid";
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
        QCOMPARE(AppCaller(kSchema).call(QStringLiteral("CALL kinerja_rekap_unit_skpd()")), QStringList{"refused"});
    }

    // Twelve months, the current one last; a month without kept figures is
    // empty, never zero; only the caller's own.
    void yearOfFigures()
    {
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
            got = r.periode == periode && r.servants == "8" && !r.computedAt.isEmpty() ? QStringLiteral("ok")
                                                                                       : r.periode + '|' + r.servants;
        } catch (const db::DbError& e) {
            got = QString::fromUtf8(e.what()).trimmed();
        }
        QCOMPARE(got, outcome);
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
        QVERIFY(testdb::rootExec(kSchema, "UPDATE kinerja_setting SET nilai = '1' WHERE nama = 'is_maintenance'"));
        QCOMPARE(AppCaller(kSchema, kKepala).call("CALL kinerja_progress_hitung_ulang(:p)", {{"p", period(1)}}),
                 QStringList{"refused"});
        QCOMPARE(rootValue("SELECT COUNT(*) FROM kinerja_progress WHERE nip = '" + kPengelola + "' AND periode = '" +
                           period(1) + "'"),
                 QStringLiteral("0"));
    }

    // The recompute opens the scheduled work's guard for its own call only:
    // a session that ran it, had it been granted a scheduled routine by
    // mistake, is still refused there afterwards.
    void recomputeLeavesTheGuardShut()
    {
        const QString grant = QStringLiteral("EXECUTE ON PROCEDURE kinerja_progress_hitung_semua %1 'aplikasi'@'%2'");
        const QString host = QStringLiteral(TARVESA_TEST_ACCOUNT_HOST);
        QVERIFY(testdb::rootExec(kSchema, QStringLiteral("GRANT ") + grant.arg("TO", host)));
        AppCaller admin(kSchema, kKepala);
        const QStringList first = admin.call("CALL kinerja_progress_hitung_semua()");
        const QStringList recompute = admin.call("CALL kinerja_progress_hitung_ulang(:p)", {{"p", period(1)}});
        const QStringList after = admin.call("CALL kinerja_progress_hitung_semua()");
        QVERIFY(testdb::rootExec(kSchema, QStringLiteral("REVOKE ") + grant.arg("FROM", host)));
        QCOMPARE(first, QStringList{"refused"});
        QCOMPARE(recompute.size(), 1);
        QVERIFY(recompute.first().startsWith(period(1) + "|8|"));
        QCOMPARE(after, QStringList{"refused"});
    }
};

QTEST_MAIN(TestRecap)
#include "test_recap.moc"
