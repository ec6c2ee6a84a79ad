// Progress figures: the server's arithmetic, the dashboard, the profile and
// the ratio window.
#include "ui/sidebar.h"
#include "shell/pageheader.h"
#include "app/umain.h"
#include "db/query.h"
#include "db/resultset.h"
#include "ui/stringgrid.h"
#include "appcaller.h"
#include "mainfixture.h"
#include "orgfixture.h"
#include "session/infoaplikasipage.h"
#include "progress/dashboardpage.h"
#include "progress/profilpage.h"
#include "progress/u_rasioAK.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>

namespace {

// Schema shared by most tests in this file; the superior-map and change-mark tests build schemas
// of their own so they cannot disturb it.
const QString kSchema = QStringLiteral("t_progress");
// NIP the tests log in with for a person who has no personnel data in the fixture; every profile
// value and caption is expected to come back empty for it.
const QString kNoProfile = QStringLiteral("199909092020011099");

QString period(int monthsBack)
{
    // The month comes from the server's clock, not the client's, so the expected periods match
    // what the procedures compute. QString::arg fills only %1; %Y and %m are not numbered
    // placeholders and reach DATE_FORMAT unchanged. For example, 1 gives the previous month and 0
    // the current month, as YYYYMM.
    return testdb::rootValue(kSchema, QStringLiteral("SELECT DATE_FORMAT(NOW() - INTERVAL %1 MONTH, '%Y%m')")
                                          .arg(monthsBack));
}

QString gaugeText(const DashboardPage::Gauge& g)
{
    // Puts the bar's integer value and the label text into one string, such as "48|48.00 %", so
    // that one comparison checks both the rounded bar and the two-decimal caption.
    return QString::number(g.bar->value()) + QLatin1Char('|') + g.label->text();
}

} // namespace

// Most tests share the t_progress schema built in initTestCase. Tests that drop a procedure or
// delete kept rows rebuild the schema and rerun the recompute before they assert, so a later test
// still finds the full figures.
class TestProgress : public QObject {
    Q_OBJECT

    // Recomputes both months through the procedure the hourly event calls,
    // as the scheduler does (the application account may not).
    void recompute()
    {
        // An empty result means the scheduler-side call returned nothing and was not refused; a
        // refusal would come back as "refused".
        QCOMPARE(AppCaller(kSchema, AppCaller::Scheduler{}).call(QStringLiteral("CALL kinerja_progress_hitung_semua()")),
                 QStringList());
    }

private slots:
    void initTestCase()
    {
        // org.sql supplies the organisation and progress.sql the activities and procedures. Both
        // are needed before any figure can be computed.
        QVERIFY(testdb::createSchema(kSchema, {QStringLiteral("org.sql"), QStringLiteral("progress.sql")}));
        // Fills the kept progress tables once, so the dashboard and profile tests read computed
        // figures rather than empty tables.
        recompute();
    }

    void ownProgressArithmetic_data()
    {
        QTest::addColumn<QString>("nip");
        QTest::addColumn<int>("monthsBack");
        QTest::addColumn<QString>("expected"); // diakui, all, utama, tambahan, lainnya as r|x
        // The first value of each pair is the whole-number figure and the second is the
        // two-decimal figure, in the order of the pairs read below.
        QTest::newRow("mix, cap, rejections") << kPelaksana << 1 << "48|48.00 53|53.00 42|42.00 3|3.00 3|3.00";
        // The whole-number figure stops at 100 while the two-decimal figure keeps 120.00, so only
        // the bar value is capped.
        QTest::newRow("maximum not capped") << kAnalis << 1 << "100|120.00 100|120.00 100|120.00 0|0.00 0|0.00";
        // 0.50 becomes 1 in the whole-number column, so a half rounds up rather than to even.
        QTest::newRow("half rounds up") << kPlt << 1 << "1|0.50 1|0.50 1|0.50 0|0.00 0|0.00";
        QTest::newRow("current month") << kPelaksana << 0 << "1|1.00 1|1.00 1|1.00 0|0.00 0|0.00";
        // A servant with no activities gets a row of zeros, not a missing row; the test also
        // checks that exactly one record comes back.
        QTest::newRow("nothing recorded") << kGuru << 1 << "0|0.00 0|0.00 0|0.00 0|0.00 0|0.00";
    }

    void ownProgressArithmetic()
    {
        QFETCH(QString, nip);
        QFETCH(int, monthsBack);
        QFETCH(QString, expected);
        MainFixture f(kSchema);
        // Binds the main window to this NIP so the procedure runs as that servant.
        f.bind(nip);
        QString got;
        // Envelope runs the lambda against the window's query and returns whether it succeeded. A
        // QCOMPARE that fails inside the lambda only leaves the lambda, so got stays empty and the
        // comparison after it fails as well.
        QVERIFY(Envelope(f.w).run([&](db::Query& q) {
            const db::ResultSet rs = q.open(QStringLiteral("CALL kinerja_progress_get(:var_periode, :var_nip)"),
                                            {{"var_periode", period(monthsBack)}, {"var_nip", nip}});
            QCOMPARE(rs.recordCount(), 1);
            // Each pair names the whole-number column and its two-decimal column, read from row 0
            // in the same order as the expected string.
            const char* pairs[][2] = {{"persen_diakui_r", "progress_diakui_x"},
                                      {"persen_all_r", "progress_all_x"},
                                      {"persen_utama_r", "persen_utama_x"},
                                      {"persen_tambahan_r", "persen_tambahan_x"},
                                      {"persen_lainnya_r", "persen_lainnya_x"}};
            QStringList parts;
            for (const auto& p : pairs)
                parts << rs.text(0, QString::fromUtf8(p[0])) + "|" + rs.text(0, QString::fromUtf8(p[1]));
            // Pairs are joined with single spaces to match the data rows.
            got = parts.join(' ');
        }));
        QCOMPARE(got, expected);
    }

    void secondLevelMix_data()
    {
        QTest::addColumn<QString>("nip");
        QTest::addColumn<QString>("expected"); // p1 p2 p3 ah2
        // Administrator (50/30/20): subordinates 120, 0.5, 48, 0 -> 42.125; two levels down 0.
        QTest::newRow("administrator") << kKabid << "0.00 42.13 0.00 12.64";
        // Head (40/30/30): one subordinate at 0; two levels down average 42.125.
        QTest::newRow("head") << kKepala << "0.00 0.00 42.13 12.64";
        // Executor (100/0/0): own progress only.
        QTest::newRow("executor") << kPelaksana << "48.00 0.00 0.00 48.00";
        // Acting official, functional class (100/0/0) with one subordinate.
        QTest::newRow("acting") << kPlt << "0.50 0.00 0.00 0.50";
    }

    void secondLevelMix()
    {
        QFETCH(QString, nip);
        QFETCH(QString, expected);
        MainFixture f(kSchema);
        f.bind(nip);
        QString got;
        QVERIFY(Envelope(f.w).run([&](db::Query& q) {
            const db::ResultSet rs = q.open(QStringLiteral("CALL kinerja_progress_ah2(:var_periode, :var_nip)"),
                                            {{"var_periode", period(1)}, {"var_nip", nip}});
            got = QStringList{rs.first(QStringLiteral("p1")), rs.first(QStringLiteral("p2")), rs.first(QStringLiteral("p3")),
                              rs.first(QStringLiteral("ah2"))}
                      .join(' ');
        }));
        QCOMPARE(got, expected);
    }

    // The recompute finds every servant's superior over sets; it must agree
    // with the one rule (kinerja_fn_atasan_nip) for every servant, under each
    // kind of assignment. Each case is applied and rolled back.
    void superiorsOverSetsFollowTheRule_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("nip");
        QTest::addColumn<QString>("superior");
        // Arguments are the acting NIP, the post code, and how many days ago the assignment began.
        // It ends three days ahead, so it is in force today.
        const QString plh = QStringLiteral("INSERT INTO plt (nip, kode_jabatan_plt, jenis, plt_start, plt_end) VALUES "
                                           "('%1', '%2', 'plh', CURDATE() - INTERVAL %3 DAY, CURDATE() + INTERVAL 3 DAY);");
        // Arguments are the delegated NIP, the unit, and an end expression; NULL leaves the
        // delegation open-ended.
        const QString delegation = QStringLiteral(
            "INSERT INTO delegasi (nip, induk_id, unit_id, date_start, date_end, created_by) VALUES "
            "('%1', 'U1', '%2', NOW() - INTERVAL 2 DAY, %3, '198001012005011001');");
        // An empty change checks the fixture as it stands.
        QTest::newRow("fixture: acting head of a vacant field") << "" << kPengelola << kPlt;
        QTest::newRow("Plh over a serving holder") << plh.arg(kAnalis, "J2", "1") << kPelaksana << kAnalis;
        QTest::newRow("the Plh's own work stays with the holder") << plh.arg(kAnalis, "J2", "1") << kAnalis << kKabid;
        // Two Plh on the same post. The one that began five days ago outranks the one that began
        // one day ago, so the later one's own work goes to the earlier one.
        QTest::newRow("the latest Plh's own work goes to the earlier Plh")
            << plh.arg(kAnalis, "J2", "5") + plh.arg(kPelaksana, "J2", "1") << kPelaksana << kAnalis;
        QTest::newRow("delegation in force") << delegation.arg(kGuru, "U1A", "NULL") << kGuru << kKabid;
        QTest::newRow("ended delegation") << delegation.arg(kGuru, "U1A", "NOW() - INTERVAL 1 DAY") << kGuru << kKabid;
        // The delegation's unit also loses its head post, so the servant's superior has to fall
        // back to kKabid.
        QTest::newRow("delegation to a unit without a head post")
            << delegation.arg(kAnalis, "U1", "NULL") + "UPDATE unit SET kode_jabatan_kepala = NULL WHERE id = 'U1';"
            << kAnalis << kKabid;
        // Removes the fixture's acting assignment on J3, which leaves kPengelola with no superior
        // at all.
        QTest::newRow("vacant post without assignment") << "DELETE FROM plt WHERE kode_jabatan_plt = 'J3';"
                                                        << kPengelola << "NULL";
        QTest::newRow("retired holder leaves the post vacant")
            << "UPDATE cache_pns SET status_pns = 'pensiun' WHERE nip = '198102022006011002';" << kPelaksana << "NULL";
        // A second acting holder on J3, starting today and with no end, still leaves kPengelola
        // without a superior above.
        QTest::newRow("acting head of the own field supervises nobody above")
            << "INSERT INTO plt (nip, kode_jabatan_plt, jenis, plt_start) VALUES ('199207072018011007', 'J3', 'plt', CURDATE());"
            << kPengelola << "NULL";
    }

    void superiorsOverSetsFollowTheRule()
    {
        QFETCH(QString, change);
        QFETCH(QString, nip);
        QFETCH(QString, superior);
        // The change, the set-based build and the checks run in one transaction. ROLLBACK undoes
        // each case, so the data rows do not build on each other.
        const QList<QStringList> rows = testdb::rootQuery(
            kSchema, "START TRANSACTION;" + change +
                         "CALL kinerja_atasan_semua_susun();"
                         "SELECT COUNT(*) = (SELECT COUNT(*) FROM cache_pns WHERE status_pns = 'aktif'),"
                         "       SUM(NOT (t.atasan <=> kinerja_fn_atasan_nip(t.nip))),"
                         "       (SELECT COALESCE(atasan, 'NULL') FROM tmp_atasan_a WHERE nip = '" + nip + "')"
                         "  FROM tmp_atasan_a t;"
                         "ROLLBACK;");
        QCOMPARE(rows.size(), 1);
        // 1 means the built table has exactly as many rows as there are active servants.
        QCOMPARE(rows[0][0], QStringLiteral("1")); // every serving servant, once
        QCOMPARE(rows[0][1], QStringLiteral("0")); // differences from the rule
        QCOMPARE(rows[0][2], superior);
    }

    // Lists and counts of subordinates read a kept map of superiors; every
    // change of what the rule reads, and a new day, must show at once. The
    // cases build on each other in a schema of their own.
    void subordinatesFollowChangesAtOnce_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("superior");
        QTest::addColumn<int>("direct");
        // Expected direct subordinates of the named superior after this and every earlier change;
        // the rows depend on running in this order.
        QTest::newRow("fixture") << "" << kKabid << 4;
        // kAnalis acting on J2 takes over kKabid's direct staff except kAnalis itself, which stays
        // with the holder: 3.
        QTest::newRow("Plh over the serving holder")
            << "INSERT INTO plt (nip, kode_jabatan_plt, jenis, plt_start) VALUES ('" + kAnalis + "', 'J2', 'plh', CURDATE())"
            << kAnalis << 3;
        // Delegating kPengelola to the field adds one more under the acting head: 4.
        QTest::newRow("delegation to the field") << "INSERT INTO delegasi (nip, induk_id, unit_id, date_start, created_by) "
                                                    "VALUES ('" + kPengelola + "', 'U1', 'U1A', NOW(), '" + kKepala + "')"
                                                 << kAnalis << 4;
        // Ending the Plh returns the staff and the delegated servant to kKabid: 5.
        QTest::newRow("Plh ended") << "UPDATE plt SET plt_end = CURDATE() - INTERVAL 1 DAY WHERE kode_jabatan_plt = 'J2'"
                                   << kKabid << 5;
        // A retired servant is no longer anybody's subordinate: 4.
        QTest::newRow("subordinate retired") << "UPDATE cache_pns SET status_pns = 'pensiun' WHERE nip = '" + kPelaksana + "'"
                                             << kKabid << 4;
        QTest::newRow("position moved under another post")
            << "UPDATE jabatan SET atasan_kode_jabatan = 'J3' WHERE kode_jabatan = 'J4'" << kKabid << 2;
        // Nulls every kept superior and dates the map to yesterday. The expected count for kPlt
        // can only come out right if the procedure rebuilds the map for the new day instead of
        // reading it as kept.
        QTest::newRow("map built on another day") << "UPDATE kinerja_atasan_peta SET atasan = NULL; "
                                                     "UPDATE kinerja_atasan_peta_versi SET tanggal = CURDATE() - INTERVAL 1 DAY"
                                                  << kPlt << 1;
    }

    void subordinatesFollowChangesAtOnce()
    {
        QFETCH(QString, change);
        QFETCH(QString, superior);
        QFETCH(int, direct);
        const QString s = QStringLiteral("t_progress_peta");
        // The schema is built only on the first row. Each later row needs the changes of the rows
        // before it, so a single later row run alone has no schema to work on.
        if (QByteArray(QTest::currentDataTag()) == "fixture")
            QVERIFY(testdb::createSchema(s, {QStringLiteral("org.sql")}));
        if (!change.isEmpty())
            QVERIFY(testdb::rootExec(s, change));
        // Builds the list of direct subordinates, then compares its sorted NIPs against the rule
        // applied to every active servant. COALESCE to '' lets an empty list match an empty rule
        // result.
        const QList<QStringList> rows = testdb::rootQuery(
            s, "CALL kinerja_bawahan_susun('" + superior + "');"
               "SELECT (SELECT COALESCE(GROUP_CONCAT(nip ORDER BY nip), '') FROM tmp_bawahan_1) ="
               "       (SELECT COALESCE(GROUP_CONCAT(nip ORDER BY nip), '') FROM cache_pns"
               "         WHERE status_pns = 'aktif' AND kinerja_fn_atasan_nip(nip) = '" + superior + "'),"
               "       (SELECT COUNT(*) FROM tmp_bawahan_1)");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0], (QStringList{QStringLiteral("1"), QString::number(direct)}));
    }

    // The hourly run recomputes a month whole once a day and when the
    // settings it counted with change; in between only the servants whose
    // activities changed. Both must give the same figures.
    void changesAloneGiveTheWholeFigures()
    {
        const QString s = QStringLiteral("t_progress_ubah");
        QVERIFY(testdb::createSchema(s, {QStringLiteral("org.sql"), QStringLiteral("progress.sql")}));
        // A first full run; afterwards no change marks may be left.
        QVERIFY(testdb::rootExec(s, "CALL kinerja_progress_hitung_semua()"));
        QCOMPARE(testdb::rootValue(s, "SELECT COUNT(*) FROM kinerja_progress_ubah"), QStringLiteral("0"));
        // Stamps the last full run at one second past today's start. If a later hourly run leaves
        // this stamp unchanged, it only counted the marked changes; if the stamp moves on, it
        // recomputed the whole month.
        const QString marker = QStringLiteral("UPDATE kinerja_progress_jalan SET penuh = CURDATE() + INTERVAL 1 SECOND");
        QVERIFY(testdb::rootExec(s, marker));

        // A new activity, an approval, a deletion, a move to another month,
        // and a stamp the figures do not count.
        QVERIFY(testdb::rootExec(
            s, "INSERT INTO aktivitas (nip, jenis_jabatan, kode_rincian, kode_jabatan, deskripsi, volume, satuan,"
               " bobot_skr, tanggal_aktivitas, tanggal_input, status, nip_atasan1, nip_atasan2) VALUES"
               " ('199104042016011004', 'Utama', 3, 'JP01', 'Baru hari ini', 3, 'Surat', 20, NOW(), NOW(), 'accepted',"
               "  '198102022006011002', '198001012005011001');"
               "UPDATE aktivitas SET status = 'accepted' WHERE deskripsi = 'Belum diverifikasi oleh atasan';"
               "DELETE FROM aktivitas WHERE deskripsi = 'Lainnya disetujui supervisi';"
               "UPDATE aktivitas SET tanggal_aktivitas = DATE_FORMAT(NOW(), '%Y-%m-01 08:00:00')"
               " WHERE deskripsi = 'Lima menit saja untuk uji bulat';"
               "UPDATE aktivitas SET tanggal_validasi = NOW() WHERE deskripsi = 'Tepat pada batas operasional';"));
        const QString prev = period(1), cur = period(0);
        // Both changed servants are marked in both months. The move into the current month touches
        // the previous month as well as the current one. The validation stamp adds no mark of its
        // own.
        QCOMPARE(testdb::rootQuery(s, "SELECT CONCAT(periode, ' ', nip) FROM kinerja_progress_ubah ORDER BY 1"),
                 (QList<QStringList>{{prev + " " + kPlt}, {prev + " " + kPelaksana},
                                     {cur + " " + kPlt}, {cur + " " + kPelaksana}}));

        // One line per kept row with minutes, percentages and second-level figures. The LEFT JOIN
        // keeps rows that have no second-level figures.
        const QString figures = QStringLiteral(
            "SELECT CONCAT_WS(' ', g.periode, g.nip, g.menit_diakui, g.menit_all, g.menit_utama, g.menit_tambahan,"
            "                 g.menit_lainnya, g.persen_diakui, h.p1, h.p2, h.p3, h.ah2, h.klasifikasi_id)"
            "  FROM kinerja_progress g LEFT JOIN kinerja_progress_ah2 h ON h.nip = g.nip AND h.periode = g.periode"
            " ORDER BY g.periode, g.nip");
        const QList<QStringList> before = testdb::rootQuery(s, figures);
        QVERIFY(testdb::rootExec(s, "CALL kinerja_progress_hitung_semua()"));
        // Only the changes were counted, and their marks are gone.
        const QString months = " AND periode IN ('" + prev + "', '" + cur + "')";
        // The full-run stamp of both months still holds the marker, so this run only counted the
        // changes.
        QCOMPARE(testdb::rootValue(s, "SELECT COUNT(*) FROM kinerja_progress_jalan WHERE penuh = CURDATE() + INTERVAL 1 SECOND" + months),
                 QStringLiteral("2"));
        QCOMPARE(testdb::rootValue(s, "SELECT COUNT(*) FROM kinerja_progress_ubah"), QStringLiteral("0"));
        const QList<QStringList> changed = testdb::rootQuery(s, figures);
        // The changes must have altered something, or the comparison with a whole recompute below
        // would prove nothing.
        QVERIFY(changed != before);
        // Recomputing both months whole must give exactly the figures that the changes-only run
        // gave.
        QVERIFY(testdb::rootExec(s, "CALL kinerja_progress_hitung('" + prev + "'); CALL kinerja_progress_hitung('" + cur + "')"));
        QCOMPARE(changed, testdb::rootQuery(s, figures));

        // A new target counts at the next run for everybody.
        QVERIFY(testdb::rootExec(s, marker + "; UPDATE kinerja_setting SET nilai = '2000' WHERE nama = 'target_skr_bulanan'"));
        QVERIFY(testdb::rootExec(s, "CALL kinerja_progress_hitung_semua()"));
        // Every active servant now has a row in each of the two months, all with the new target:
        // twice the servant count, with a minimum target of 2000.
        QCOMPARE(testdb::rootValue(s, "SELECT CONCAT(COUNT(*), ' ', MIN(target_menit)) FROM kinerja_progress"
                                        " WHERE periode IN ('" + prev + "', '" + cur + "')"),
                 testdb::rootValue(s, "SELECT CONCAT(COUNT(*) * 2, ' 2000') FROM cache_pns WHERE status_pns = 'aktif'"));
        // Both months' full-run stamps moved past the marker, which proves a whole recompute
        // happened.
        QCOMPARE(testdb::rootValue(s, "SELECT COUNT(*) FROM kinerja_progress_jalan WHERE penuh > CURDATE() + INTERVAL 1 SECOND" + months),
                 QStringLiteral("2"));
    }

    void badPeriodIsRefused()
    {
        AppCaller job(kSchema, AppCaller::Scheduler{});
        // The period must be YYYYMM with a real month. Both a dashed form and month 13 are
        // refused, even for the scheduler.
        QCOMPARE(job.call("CALL kinerja_progress_hitung('2026-1')"), QStringList{"refused"});
        QCOMPARE(job.call("CALL kinerja_progress_hitung('202613')"), QStringList{"refused"});
    }

    void recomputedHourlyAtMinuteOne()
    {
        const QList<QStringList> rows = testdb::rootQuery(
            kSchema, "SELECT INTERVAL_VALUE, INTERVAL_FIELD, MINUTE(STARTS), EVENT_DEFINITION FROM "
                     "information_schema.EVENTS WHERE EVENT_SCHEMA = '" + kSchema +
                         "' AND EVENT_NAME = 'kinerja_progress_tiap_jam'");
        QCOMPARE(rows.size(), 1);
        // The event must run every hour, starting at minute 1.
        QCOMPARE(rows[0].mid(0, 3), (QStringList{"1", "HOUR", "1"}));
        // The event body must call the same procedure that recompute() uses.
        QVERIFY(rows[0][3].contains("kinerja_progress_hitung_semua"));
    }

    void profileLoadFillsTheGrid()
    {
        MainFixture f(kSchema);
        // Logging in loads the profile, so the grid is filled without opening the profile page.
        f.login(kKabid);
        QVERIFY(f.msgs.log.isEmpty());
        StringGrid* g = f.w.sg_profil;
        // Seventeen rows: one fixed caption row and sixteen profile rows.
        QCOMPARE(g->rowCount(), 17);
        QCOMPARE(g->colCount(), 2);
        QCOMPARE(g->fixedRows(), 1);
        QCOMPARE(g->fixedCols(), 1);
        QCOMPARE(g->colWidth(0), 200);
        QCOMPARE(g->colWidth(1), 650);
        const QStringList captions{"",
                                   "Nama Lengkap",
                                   "NIP",
                                   "Jenis Jabatan",
                                   "Nama Jabatan",
                                   "Nama SKPD",
                                   "Nama Unit",
                                   "Nama Atasan",
                                   "Jml. Tugas Tambahan",
                                   "Status PLT/PLH",
                                   "Nama Jabatan PLT/PLH",
                                   "Status Tugas Sampiran",
                                   "Nama Tugas Sampiran",
                                   "Jml. Bawahan Langsung",
                                   "Jml. Bawahan 2 Tingkat",
                                   "Klasifikasi Jabatan",
                                   "Kode Klasifikasi Jabatan"};
        for (int r = 0; r < 17; ++r)
            QCOMPARE(g->cell(r, 0), captions[r]);
        // Values for rows 1 to 16; index r - 1 lines them up with the captions above. "Nama
        // Atasan" is empty here because the acting head is not what kKabid reports to.
        const QStringList values{"Kabid Dua", kKabid, "struktural", "Kepala Bidang Satu", "Dinas Uji Coba",
                                 "Bidang Satu", "Kepala Satu", "0", "Tidak", "-", "Tidak", "-", "4", "1",
                                 "Jabatan Administrator", "2"};
        for (int r = 1; r < 17; ++r)
            QCOMPARE(g->cell(r, 1), values[r - 1]);
        QCOMPARE(f.w.dxPNS->item(0)->caption(), QStringLiteral("Kabid Dua"));
        QCOMPARE(f.w.dxPNS->item(1)->caption(), kKabid);
        QCOMPARE(f.w.dxPNS->item(2)->caption(), QStringLiteral("Kepala Bidang Satu"));
        QCOMPARE(f.w.xDashboard->lDsNIP->text(), kKabid);
        QCOMPARE(f.w.xDashboard->lDsNama->text(), QStringLiteral("Kabid Dua"));
        QCOMPARE(f.w.xDashboard->lDsJabatan->text(), QStringLiteral("Kepala Bidang Satu"));
        QCOMPARE(f.w.xDashboard->lDsJJabaatan->text(), QStringLiteral("struktural"));
        QCOMPARE(f.w.xDashboard->Memo3->toPlainText().count(QLatin1Char('\n')), 7); // eight trace lines
        QVERIFY(f.w.xDashboard->Memo3->toPlainText().contains(QStringLiteral(" load profil")));

        // Opening the profile from the menu switches pages; it does not reload.
        f.w.dxTarvesaItems1Click();
        QCOMPARE(f.w.activePage(), static_cast<QWidget*>(f.w.xProfil));
        QCOMPARE(f.w.xProfil->header()->caption(), QStringLiteral("Profil Saya"));
    }

    void subordinatesItemFollowsTheProfile_data()
    {
        QTest::addColumn<QString>("nip");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("plt");
        QTest::addColumn<QString>("sampiran");
        // Structural posts, acting assignments and side assignments each enable the subordinates
        // item, while a plain functional post or an executor does not.
        QTest::newRow("structural") << kKabid << true << "Tidak" << "Tidak";
        QTest::newRow("functional acting") << kPlt << true << "Ya" << "Tidak";
        QTest::newRow("functional side assignment") << kGuru << true << "Tidak" << "Ya";
        QTest::newRow("functional") << kAnalis << false << "Tidak" << "Tidak";
        QTest::newRow("executor") << kPelaksana << false << "Tidak" << "Tidak";
        QTest::newRow("no personnel data") << kNoProfile << false << "" << "";
    }

    void subordinatesItemFollowsTheProfile()
    {
        QFETCH(QString, nip);
        QFETCH(bool, enabled);
        QFETCH(QString, plt);
        QFETCH(QString, sampiran);
        MainFixture f(kSchema);
        f.login(nip);
        QVERIFY(f.msgs.log.isEmpty());
        // The fifth item of the menu is the subordinates item whose state these rows check.
        QCOMPARE(f.w.dxTarvesa->item(4)->isEnabled(), enabled);
        // Row 9 is "Status PLT/PLH" and row 11 "Status Tugas Sampiran", following the captions of
        // the profile grid.
        QCOMPARE(f.w.profileValue(9), plt);
        QCOMPARE(f.w.profileValue(11), sampiran);
    }

    void personWithoutProfileGetsEmptyValues()
    {
        MainFixture f(kSchema);
        f.login(kNoProfile);
        QVERIFY(f.msgs.log.isEmpty());
        // Row 2 is the NIP row. Even that stays empty, and no failure message is shown.
        QCOMPARE(f.w.profileValue(2), QString());
        QCOMPARE(f.w.dxPNS->item(0)->caption(), QString());
        QCOMPARE(f.w.xDashboard->lDsNama->text(), QString());
        QCOMPARE(f.w.session().kode_jabatan, QString());
    }

    void dashboardShowsTheServersMonths()
    {
        // The client's clock says 2001; the periods come from the server.
        MainFixture f(kSchema);
        f.login(kPelaksana);
        QVERIFY(f.msgs.log.isEmpty());
        DashboardPage* d = f.w.xDashboard;
        // The current month's gauges: 1 % recognised and 1 % overall.
        QCOMPARE(gaugeText(d->gaiDiakui), QStringLiteral("1|1.00 %"));
        QCOMPARE(gaugeText(d->gaiBulanan), QStringLiteral("1|1.00 %"));
        // The previous month's figures, the same ones that ownProgressArithmetic reads from the
        // server.
        QCOMPARE(gaugeText(d->gaiDiakui2), QStringLiteral("48|48.00 %"));
        QCOMPARE(gaugeText(d->gaiBulanan2), QStringLiteral("53|53.00 %"));
        QCOMPARE(gaugeText(d->gaiUtama2), QStringLiteral("42|42.00 %"));
        QCOMPARE(gaugeText(d->gaiTambahan2), QStringLiteral("3|3.00 %"));
        QCOMPARE(gaugeText(d->gaiLainnya2), QStringLiteral("3|3.00 %"));
        QCOMPARE(gaugeText(d->gaiAKI), QStringLiteral("1|1.00 %"));
        QCOMPARE(gaugeText(d->gaiAKB), QStringLiteral("0|0.00 %"));
        // The total gauge carries no percent sign in its caption.
        QCOMPARE(gaugeText(d->gaiAKTotal), QStringLiteral("1|1.00"));
        const QString stamp = testdb::rootValue(
            kSchema, "SELECT DATE_FORMAT(tanggal_progress, '%Y-%m-%d %H:%i:%s') FROM kinerja_progress WHERE nip = '" +
                         kPelaksana + "' AND periode = DATE_FORMAT(NOW(), '%Y%m')");
        // The shown time is the kept row's computation stamp, written with the WIB suffix.
        QCOMPARE(d->lDsProgressTime->text(), "Waktu ambil data progress terakhir : " + stamp + " WIB");
        QVERIFY(d->Memo3->toPlainText().contains(QStringLiteral(" progress ah2 ok ")));
        // Trace lines start with the client clock's time in the locale's short format, while the
        // figures follow the server's months.
        QVERIFY(d->Memo3->toPlainText().startsWith(QLocale().toString(f.clock.now(), QLocale::ShortFormat)));
    }

    void missingRowsShowZeros()
    {
        MainFixture f(kSchema);
        f.login(kPelaksana);
        // Removes the previous month's row and every second-level row of kPelaksana, so the reload
        // finds nothing for them.
        QVERIFY(testdb::rootExec(kSchema, "DELETE FROM kinerja_progress WHERE nip = '" + kPelaksana +
                                              "' AND periode = DATE_FORMAT(NOW() - INTERVAL 1 MONTH, '%Y%m');"
                                              "DELETE FROM kinerja_progress_ah2 WHERE nip = '" + kPelaksana + "'"));
        f.w.xDashboard->SpeedButton23Click();
        // Restores the deleted rows for later tests. This happens after the reload, which has
        // already read the gaps.
        recompute();
        DashboardPage* d = f.w.xDashboard;
        QVERIFY(f.msgs.log.isEmpty());
        // The current month's row was not deleted, so its gauge keeps its figure.
        QCOMPARE(gaugeText(d->gaiDiakui), QStringLiteral("1|1.00 %")); // current month still there
        for (const auto* g : {&d->gaiDiakui2, &d->gaiBulanan2, &d->gaiUtama2, &d->gaiTambahan2, &d->gaiLainnya2,
                              &d->gaiAKI, &d->gaiAKB, &d->gaiAKB2})
            QCOMPARE(gaugeText(*g), QStringLiteral("0|0 %"));
        QCOMPARE(gaugeText(d->gaiAKTotal), QStringLiteral("0|0"));
    }

    void failedSecondLevelKeepsTheOwnShare()
    {
        MainFixture f(kSchema);
        f.login(kPelaksana);
        // Without the second-level procedure, the load fails partway through.
        QVERIFY(testdb::rootExec(kSchema, "DROP PROCEDURE kinerja_progress_ah2"));
        f.w.xDashboard->ResetProgressGauges();
        f.w.xDashboard->LoadProgress();
        // Rebuilds the schema before asserting, so a failed comparison cannot leave the shared
        // schema without the procedure.
        QVERIFY(testdb::createSchema(kSchema, {QStringLiteral("org.sql"), QStringLiteral("progress.sql")}));
        recompute();
        // Exactly one failure message, even though several gauges stay unfilled.
        QCOMPARE(f.msgs.texts(), QStringList{QString::fromUtf8(stdmsg::GagalMenampilkan)});
        // The own-share gauge was filled before the failing call and keeps its value.
        QCOMPARE(gaugeText(f.w.xDashboard->gaiAKI), QStringLiteral("1|1.00 %"));
        QCOMPARE(gaugeText(f.w.xDashboard->gaiAKTotal), QStringLiteral("0|0"));
    }

    void failedProfileLoadStops()
    {
        MainFixture f(kSchema);
        // Sets the login NIP and the bound caller directly instead of logging in, so the profile
        // load happens only on the click below.
        f.w.session().nipLogin = kKabid;
        f.bind(kKabid);
        // Opens the application info page first, so the test can tell whether the failed load
        // switched pages.
        f.w.dxAplikasiItems5Click();
        // The direct-subordinate count is read after earlier profile rows are filled, so the load
        // fails in the middle.
        QVERIFY(testdb::rootExec(kSchema, "DROP PROCEDURE kinerja_bawahan_langsung_jumlah"));
        f.w.dxTarvesaItems0Click();
        QVERIFY(testdb::createSchema(kSchema, {QStringLiteral("org.sql"), QStringLiteral("progress.sql")}));
        recompute();
        QCOMPARE(f.msgs.texts(), QStringList{QString::fromUtf8(stdmsg::GagalMengambil)});
        QCOMPARE(f.msgs.lastKind(), Messages::Kind::Information);
        QCOMPARE(f.w.activePage(), static_cast<QWidget*>(f.w.xInfoAplikasi)); // not switched
        // Row 2 (NIP) was filled before the failure and row 13 (direct subordinates) was not; the
        // filled part is kept.
        QCOMPARE(f.w.profileValue(2), kKabid);                               // filled before the failure
        QCOMPARE(f.w.profileValue(13), QString());
    }

    void profileWithServerDown()
    {
        db::ConnSettings s = testdb::appSettings(kSchema);
        // Port 1 makes every connection attempt fail.
        s.port = 1;
        ScriptedMessages msgs;
        Tdm dm(s);
        // Message output goes to msgs; the other seams are left empty.
        Tfmain w(dm, Tfmain::Seams{&msgs, nullptr, nullptr, {}, {}});
        w.dxTarvesaItems0Click();
        QCOMPARE(msgs.texts(), QStringList{QString::fromUtf8(stdmsg::GagalTerhubung)});
        QCOMPARE(msgs.lastKind(), Messages::Kind::Information);
        // With the load failed, opening the profile still switches pages, but the grid has no
        // rows.
        w.dxTarvesaItems1Click(); // before any load: an empty grid
        QCOMPARE(w.activePage(), static_cast<QWidget*>(w.xProfil));
        QCOMPARE(w.sg_profil->rowCount(), 0);
    }

    void ratioWindow()
    {
        MainFixture f(kSchema);
        QStringList first;
        // The window opens twice. Matching contents prove that a second opening fills it afresh
        // rather than appending.
        for (int round = 0; round < 2; ++round) {
            QStringList seen;
            f.dialogs.expect([&](QDialog& d) {
                auto& w = static_cast<Tf_rasioAK&>(d);
                StringGrid* r = w.sg_rasioAK;
                StringGrid* k = w.sg_keteranganKJ;
                // Samples corners and a few cells of both grids: sizes, a caption, the first and
                // last ratio rows, and the last note.
                seen << QString::number(r->rowCount()) << QString::number(r->colCount())
                     << QString::number(r->fixedRows()) << r->cell(0, 0) << r->cell(0, 8) << r->cell(1, 0)
                     << r->cell(1, 1) << r->cell(1, 2) << r->cell(1, 3) << r->cell(8, 0) << r->cell(8, 1)
                     << QString::number(r->colWidth(0)) << QString::number(k->rowCount()) << k->cell(0, 1)
                     << k->cell(6, 0) << k->cell(6, 1);
                return;
            });
            f.w.xDashboard->btDashRasioClick();
            QCOMPARE(f.dialogs.opened.size(), round + 1);
            if (round == 0)
                first = seen;
            QCOMPARE(seen, first);
        }
        // A 9 by 9 ratio grid with one caption row; row 1 holds the 40/30/30 split and row 8 holds
        // 100.
        QCOMPARE(first, (QStringList{"9", "9", "1", "Kode Klasifikasi Jabatan.", "8", "1", "40", "30", "30", "8",
                                     "100", "370", "9", "Klasifikasi Jabatan.", "6",
                                     "Kepala Sekolah, Kepala Puskesmas dan Koordinator Wilayah"}));
        QVERIFY(f.msgs.log.isEmpty());
    }

    void emptyRatioTableShowsNoWindow()
    {
        // Keeps the ratio rows aside and empties the table, so the button finds nothing to show.
        QVERIFY(testdb::rootExec(kSchema, "CREATE TABLE rasio_simpan AS SELECT * FROM rasio_ak; DELETE FROM rasio_ak"));
        MainFixture f(kSchema);
        f.w.xDashboard->btDashRasioClick();
        // Puts the rows back before asserting, so a failing comparison leaves the shared table
        // intact.
        QVERIFY(testdb::rootExec(kSchema, "INSERT INTO rasio_ak SELECT * FROM rasio_simpan; DROP TABLE rasio_simpan"));
        QCOMPARE(f.msgs.texts(), QStringList{QString::fromUtf8(stdmsg::GagalMenampilkan)});
        // An empty table gives a failure message instead of an empty window.
        QVERIFY(f.dialogs.opened.isEmpty());
    }
};

// QTEST_MAIN supplies main and runs every private slot in declaration order, which the cumulative
// data rows above depend on.
QTEST_MAIN(TestProgress)
#include "test_progress.moc"
