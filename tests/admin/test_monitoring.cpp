// The monitoring of superiors: the server's findings on small sets of
// activities around the windows and the rejection threshold, who may ask,
// that it reads an index range, and the page as an administrator uses it.
#include "admin/supervisipage.h"
#include "shell/pageheader.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/resultset.h"
#include "fakecontext.h"
#include "orgfixture.h"
#include "ui/stringgrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Every helper below works in this one schema, which is created once in initTestCase.
const QString kSchema = QStringLiteral("t_monitoring");
// The leading "x" keeps the list from ever being empty. The "nothing ticked" row sends only "x"
// and expects no findings.
const QString kAllKinds = QStringLiteral("x,verifikasi,penolakan,validasi");
// This is the single row that monitor returns when the server refuses the call, as every refusals
// row expects.
const QStringList kRefused{QStringLiteral("refused")};
// The three named parameters are bound by monitor through callAs, and by readsOnlyTheRange
// directly on an application connection.
const QString kMonitoring =
    QStringLiteral("CALL kinerja_supervisi_monitoring(:var_tanggal_awal, :var_tanggal_akhir, :var_jenis)");

// Runs one query as root in the test schema and returns its single value as text.
QString root(const QString& sql)
{
    return testdb::rootValue(kSchema, sql);
}

// Dates come from the server's CURDATE, not the local clock, so the expected dates in the rows
// match what the procedure computes. For example, day(-9) is the ISO date nine server days ago.
QString day(int offset)
{
    return root(QStringLiteral("SELECT CURDATE() + INTERVAL %1 DAY").arg(offset));
}

QDate serverToday()
{
    // The ISO parse works because day returns the server's YYYY-MM-DD text.
    return QDate::fromString(day(0), Qt::ISODate);
}

// n activities of the executor, put in `input` days ago; verified `verif`
// days ago (-1: not yet) by `verifier`, validated today when asked; the
// superiors as recorded at input: the field head and the agency head.
QString activities(int n, const QString& status, int input, int verif = -1, bool validated = false,
                   const QString& verifier = kKabid)
{
    // Each row has its activity at 08:00 and its input at 09:00 on day -input. When verified, the
    // status is stamped at 10:00 on day -verif. For example, activities(1, "accepted_by_system",
    // 8, 2) is input eight days ago and settled two days ago, six days later. The verifier stays
    // NULL when there is no verification or when the system approved the row.
    QStringList values;
    for (int i = 0; i < n; ++i)
        values << QStringLiteral("('%1', 'Utama', 3, 'JP01', 'Kasus pemantauan', 1, 'Surat', 10, "
                                 "CURDATE() - INTERVAL %2 DAY + INTERVAL 8 HOUR, "
                                 "CURDATE() - INTERVAL %2 DAY + INTERVAL 9 HOUR, '%3', %4, %5, %6, '%7', '%8')")
                      .arg(kPelaksana)
                      .arg(input)
                      .arg(status)
                      .arg(verif < 0 ? QStringLiteral("NULL")
                                     : QStringLiteral("CURDATE() - INTERVAL %1 DAY + INTERVAL 10 HOUR").arg(verif))
                      .arg(verif < 0 || status == QLatin1String("accepted_by_system") ? QStringLiteral("NULL")
                                                                                      : "'" + verifier + "'")
                      .arg(validated ? QStringLiteral("CURDATE() + INTERVAL 1 HOUR") : QStringLiteral("NULL"))
                      .arg(kKabid)
                      .arg(kKepala);
    // Sets are joined with the same separator, so replaceActivities can concatenate several calls
    // into one VALUES list.
    return values.join(QStringLiteral(",\n"));
}

// Clears the table first, so each data row is judged only on its own sets.
bool replaceActivities(const QStringList& sets)
{
    QString sql = QStringLiteral("DELETE FROM aktivitas;\n");
    const QString values = sets.join(QStringLiteral(",\n"));
    // With no sets, only the DELETE runs, because an INSERT with an empty VALUES list is not valid
    // SQL.
    if (!values.isEmpty())
        sql += QStringLiteral("INSERT INTO aktivitas (nip, jenis_jabatan, kode_rincian, kode_jabatan, deskripsi, volume, "
                              "satuan, bobot_skr, tanggal_aktivitas, tanggal_input, status, tanggal_status, "
                              "nip_verifikator, tanggal_validasi, nip_atasan1, nip_atasan2) VALUES\n") +
               values + QStringLiteral(";");
    return testdb::rootExec(kSchema, sql);
}

// Calls the procedure as the given NIP and returns its rows as pipe-joined strings, or kRefused.
QStringList monitor(const QString& caller, const QString& from, const QString& to, const QString& kinds = kAllKinds)
{
    return testdb::callAs(kSchema, caller, kMonitoring,
                          {{"var_tanggal_awal", from}, {"var_tanggal_akhir", to}, {"var_jenis", kinds}});
}

// This is the prefix of an expected row: NIP, name, position and unit. The finding, count, "of",
// percent and oldest date follow.
const QString kKabidRow = kKabid + QStringLiteral("|Kabid Dua|Kepala Bidang Satu|Bidang Satu - Dinas Uji Coba|");
const QString kKepalaRow = kKepala + QStringLiteral("|Kepala Satu|Kepala Dinas Uji Coba|Dinas Uji Coba|");

} // namespace

class TestMonitoring : public QObject {
    Q_OBJECT
private slots:
    // Only org.sql is loaded, and every test replaces the activities itself, so no restore between
    // tests is needed.
    void initTestCase() { QVERIFY(testdb::createSchema(kSchema, {QStringLiteral("org.sql")})); }

    // The windows are 5 days (verification from input, validation from
    // verification); a share of 30 % rejected counts from 10 verified.
    void findings_data()
    {
        // from and to are day offsets from the server's today. rows are the expected pipe-joined
        // results in order.
        QTest::addColumn<QStringList>("sets");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QStringList>("rows");
        // The default range runs from 30 days back to today.
        const int last = -30;
        // Inputs six and nine days ago are overdue and make a count of 2 + 1 = 3, with the oldest
        // on day -9. The one input exactly five days ago is not counted. The finding goes to
        // nip_atasan1.
        QTest::newRow("unverified past the window")
            << QStringList{activities(2, "0", 6), activities(1, "0", 9), activities(1, "0", 5)} << last << 0
            << kAllKinds << QStringList{kKabidRow + "Tidak memverifikasi|3|||" + day(-9)};
        // Exactly five days old and input today both stay inside the window.
        QTest::newRow("unverified inside the window")
            << QStringList{activities(3, "0", 5), activities(1, "0", 0)} << last << 0 << kAllKinds << QStringList{};
        // Approved by the system six days after input, 8 - 2, so the verification was late. It is
        // reported like an unverified row.
        QTest::newRow("approved by the system after the window")
            << QStringList{activities(1, "accepted_by_system", 8, 2)} << last << 0 << kAllKinds
            << QStringList{kKabidRow + "Tidak memverifikasi|1|||" + day(-8)};
        // Approved five days after input, 8 - 3, so the verification is still in time.
        QTest::newRow("approved by the system inside the window")
            << QStringList{activities(1, "accepted_by_system", 8, 3)} << last << 0 << kAllKinds << QStringList{};
        // Rows with a validation date give no validation finding. One rejection in five verdicts
        // is below the minimum of 10.
        QTest::newRow("verified and validated in time")
            << QStringList{activities(4, "accepted", 8, 7, true), activities(1, "rejected", 8, 7, true)} << last << 0
            << kAllKinds << QStringList{};
        // 3 rejected of 10 verdicts is exactly 30 %, and that counts. The share is shown with a
        // decimal comma. Verification two days ago keeps the rows out of the validation finding.
        QTest::newRow("rejection share at the threshold")
            << QStringList{activities(3, "rejected", 3, 2), activities(7, "accepted", 3, 2)} << last << 0
            << kAllKinds << QStringList{kKabidRow + "Sering menolak|3|10|30,0|"};
        // 10 of 34 is about 29.4 %, just under the threshold.
        QTest::newRow("rejection share just below")
            << QStringList{activities(10, "rejected", 3, 2), activities(24, "accepted", 3, 2)} << last << 0
            << kAllKinds << QStringList{};
        // 9 of 9 rejected is 100 %, but 9 is below the minimum of 10 verdicts.
        QTest::newRow("rejecting all of too few")
            << QStringList{activities(9, "rejected", 3, 2)} << last << 0 << kAllKinds << QStringList{};
        // The share is of the verifier's own verdicts, not of the superior
        // recorded at input.
        QTest::newRow("rejections by another verifier")
            << QStringList{activities(10, "rejected", 3, 2, false, kPlt)} << last << 0 << kAllKinds
            << QStringList{kPlt + "|Analis Lima|Analis Uji Ahli Muda|Bidang Satu - Dinas Uji Coba|Sering menolak|10|10|"
                                  "100,0|"};
        // Verified six and seven days ago gives 2 + 1 = 3, with the rejected row counted too.
        // Verified five days ago is not counted. The oldest date is the verification day, -7, not
        // the input day, and the finding goes to nip_atasan2.
        QTest::newRow("unvalidated past the window")
            << QStringList{activities(2, "accepted", 8, 6), activities(1, "rejected", 9, 7),
                           activities(1, "accepted", 8, 5)}
            << last << 0 << kAllKinds << QStringList{kKepalaRow + "Tidak memvalidasi|3|||" + day(-7)};
        // Verified exactly five days ago is still inside the validation window.
        QTest::newRow("unvalidated inside the window")
            << QStringList{activities(2, "accepted", 8, 5)} << last << 0 << kAllKinds << QStringList{};
        // The range filters on the input date. Rows input 40 days ago are skipped even though they
        // are long overdue.
        QTest::newRow("input before the range")
            << QStringList{activities(1, "0", 40), activities(1, "accepted", 40, 38)} << last << 0 << kAllKinds
            << QStringList{};
        // With from = to = -7, only the row input on day -7 at 09:00 is counted, so the range end
        // covers that whole day.
        QTest::newRow("a one-day range holds its day")
            << QStringList{activities(1, "0", 7), activities(1, "0", 6), activities(1, "0", 8)} << -7 << -7
            << kAllKinds << QStringList{kKabidRow + "Tidak memverifikasi|1|||" + day(-7)};
        // One late verification, 3 rejections in 10 verdicts, and 7 verifications six days old
        // that are still unvalidated.
        const QStringList all{activities(1, "0", 9), activities(3, "rejected", 3, 2), activities(7, "accepted", 8, 6)};
        // Findings come in the order: not verifying, rejecting, not validating.
        QTest::newRow("every finding, in order")
            << all << last << 0 << kAllKinds
            << QStringList{kKabidRow + "Tidak memverifikasi|1|||" + day(-9), kKabidRow + "Sering menolak|3|10|30,0|",
                           kKepalaRow + "Tidak memvalidasi|7|||" + day(-6)};
        // Only "penolakan" is listed, so only the rejection finding comes back.
        QTest::newRow("only the ticked finding")
            << all << last << 0 << "x,penolakan" << QStringList{kKabidRow + "Sering menolak|3|10|30,0|"};
        QTest::newRow("nothing ticked") << all << last << 0 << "x" << QStringList{};
    }

    void findings()
    {
        QFETCH(QStringList, sets);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, kinds);
        QFETCH(QStringList, rows);
        QVERIFY(replaceActivities(sets));
        // kKepala is the caller allowed to see findings here.
        QCOMPARE(monitor(kKepala, day(from), day(to), kinds), rows);
    }

    void refusals_data()
    {
        // An empty date is replaced by refusals with a valid date for callers other than kKepala.
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("anonymous") << QString() << "" << "";
        QTest::newRow("basic user") << kPelaksana << "" << "";
        QTest::newRow("admin skpd") << kKabid << "" << "";
        QTest::newRow("admin sektira") << kAnalis << "" << "";
        QTest::newRow("look-alike level") << kPengelola << "" << "";
        // February has no 30th, so the start date is not a real day.
        QTest::newRow("impossible day") << kKepala << "2026-02-30" << "2026-03-02";
        QTest::newRow("no date") << kKepala << "" << "2026-03-02";
        QTest::newRow("not a date") << kKepala << "2026-03-01" << "kemarin";
        QTest::newRow("end before start") << kKepala << "2026-03-02" << "2026-03-01";
    }

    void refusals()
    {
        QFETCH(QString, caller);
        QFETCH(QString, from);
        QFETCH(QString, to);
        // One overdue activity would be a finding, so an empty answer could not pass for a
        // refusal.
        QVERIFY(replaceActivities({activities(1, "0", 9)}));
        // For the refused callers a valid 30-day range is sent, so they are refused because of who
        // they are. For kKepala the strings go as given, including the empty start in "no date".
        QCOMPARE(monitor(caller, from.isEmpty() && caller != kKepala ? day(-30) : from,
                          to.isEmpty() && caller != kKepala ? day(0) : to),
                 kRefused);
    }

    // Many activities outside the range: the findings read only the rows
    // of the range, through the index, not the table.
    void readsOnlyTheRange()
    {
        // Exactly one activity lies in range, so the call must return one row.
        QVERIFY(replaceActivities({activities(1, "0", 9)}));
        // Adds 6000 rows 200 days back, far outside the range. i % 4 cycles the status through
        // unverified, accepted, rejected and system-approved, with a verifier only on accepted and
        // rejected rows. ANALYZE TABLE refreshes the statistics the optimizer uses to choose an
        // index.
        QVERIFY(testdb::rootExec(
            kSchema, QStringLiteral(
                         "SET SESSION max_recursive_iterations = 10000; "
                         "INSERT INTO aktivitas (nip, jenis_jabatan, kode_rincian, kode_jabatan, deskripsi, volume, "
                         "satuan, bobot_skr, tanggal_aktivitas, tanggal_input, status, tanggal_status, nip_verifikator, "
                         "nip_atasan1, nip_atasan2) "
                         "WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
                         "SELECT '%1', 'Utama', 3, 'JP01', 'Aktivitas lama', 1, 'Surat', 10, "
                         "CURDATE() - INTERVAL 200 DAY + INTERVAL i SECOND, CURDATE() - INTERVAL 200 DAY + INTERVAL i "
                         "SECOND, ELT(1 + i % 4, '0', 'accepted', 'rejected', 'accepted_by_system'), "
                         "IF(i % 4 = 0, NULL, CURDATE() - INTERVAL 199 DAY), IF(i % 4 IN (1, 2), '%2', NULL), '%2', "
                         "'%3' FROM n; ANALYZE TABLE aktivitas;")
                         .arg(kPelaksana, kKabid, kKepala)));
        // Uses an application connection, not root, bound to kKepala's session token, so the
        // procedure passes its access check.
        db::Connection c;
        c.open(testdb::appSettings(kSchema));
        db::Query q(c);
        q.exec(QStringLiteral("CALL kinerja_sesi_ikat(:var_token)"),
               {{QStringLiteral("var_token"), testdb::sessionToken(kSchema, kKepala)}});
        // Sums the handler counters for forward and backward index reads and table-scan reads in
        // this session.
        auto rowsRead = [&] {
            const db::ResultSet rs = q.open(QStringLiteral(
                "SHOW SESSION STATUS WHERE Variable_name IN ('Handler_read_next', 'Handler_read_rnd_next', "
                "'Handler_read_prev')"));
            long long sum = 0;
            for (int r = 0; r < rs.recordCount(); ++r)
                sum += rs.number(r, 1);
            return sum;
        };
        // What asking costs by itself, to take away below.
        const long long first = rowsRead();
        // SHOW STATUS reads rows itself, so two asks in a row measure what one ask costs.
        const long long asking = rowsRead() - first;
        const long long before = rowsRead();
        const db::ResultSet rs = q.open(kMonitoring, {{"var_tanggal_awal", day(-30)},
                                                     {"var_tanggal_akhir", day(0)},
                                                     {"var_jenis", kAllKinds}});
        // Takes away the cost of the ask after the call. For example, before 100, after 190 and
        // asking 20 leave 70 rows read by the procedure.
        const long long read = rowsRead() - before - asking;
        QCOMPARE(rs.recordCount(), 1);
        // A full scan over the 6000 old rows would go well past 500.
        QVERIFY2(read < 500, qPrintable(QStringLiteral("%1 rows read").arg(read)));
    }

    // The page as the administrator uses it.
    void page()
    {
        // The same data as "every finding, in order", so three findings are expected.
        QVERIFY(replaceActivities({activities(1, "0", 9), activities(3, "rejected", 3, 2),
                                   activities(7, "accepted", 8, 6)}));
        const QDate today = serverToday();
        // The fake clock is set to the server's date, so the page's default range matches the
        // server.
        FakeContext ctx(kSchema, QDateTime(today, QTime(9, 0)));
        QVERIFY(ctx.actAs(kKepala, QStringLiteral("Kepala Satu"), QStringLiteral("Admin System")));
        SupervisiPage p(ctx);
        p.open();
        QCOMPARE(ctx.activePage(), static_cast<QWidget*>(&p));
        QCOMPARE(p.header()->caption(), QStringLiteral("Halaman Supervisi - Monitoring user`s Abnormal Behavior"));
        // By default the range runs from one month back to today.
        QCOMPARE(p.DateTimePicker2->date(), today.addMonths(-1));
        QCOMPARE(p.DateTimePicker3->date(), today);
        // The rules come from the server.
        QVERIFY2(p.xSupervisiCatatan->text().contains(QStringLiteral("menolak sedikitnya 30% dari minimal 10 aktivitas")),
                 qPrintable(p.xSupervisiCatatan->text()));
        QVERIFY(p.xSupervisiCatatan->text().contains(QStringLiteral("lebih dari 5 hari setelah diinput")));
        QVERIFY(!p.xSupervisiTambah->isEnabled());
        QVERIFY(!p.xSupervisiHapus->isEnabled());
        // Before the first load the count is 0 and nothing has been shown.
        QCOMPARE(p.xSupervisiJumlah->text(), QStringLiteral("Jumlah data : 0"));
        QVERIFY(ctx.msgs.log.isEmpty());

        p.BitBtn14->click();
        StringGrid* g = p.StringGrid1;
        QCOMPARE(p.xSupervisiJumlah->text(), QStringLiteral("Jumlah data : 3"));
        // The header plus three findings.
        QCOMPARE(g->rowCount(), 4);
        QStringList captions;
        for (int c = 0; c < g->colCount(); ++c)
            captions << g->cell(0, c);
        QCOMPARE(captions, (QStringList{"No.", "NIP", "Nama", "Jabatan", "Unit Kerja", "Temuan", "Jumlah", "Dari",
                                        "% Tolak", "Terlama"}));
        // Row 2 is the rejection finding, following the server's order.
        QCOMPARE(g->cell(2, 1), kKabid);
        QCOMPARE(g->cell(2, 5), QStringLiteral("Sering menolak"));
        QCOMPARE(g->cell(2, 8), QStringLiteral("30,0"));
        QCOMPARE(g->cell(3, 2), QStringLiteral("Kepala Satu"));
        // "Terlama" carries the oldest date, here the verification day of the seven rows.
        QCOMPARE(g->cell(3, 9), day(-6));

        // The two validation boxes are one behaviour.
        p.CheckBox19->setChecked(false);
        // Unticking box 19 also unticks box 20.
        QVERIFY(!p.CheckBox20->isChecked());
        // With both validation boxes off, "validasi" leaves the list.
        QCOMPARE(p.findingList(), QStringLiteral("x,verifikasi,penolakan"));
        p.CheckBox20->setChecked(true);
        // Ticking box 20 ticks box 19 back on.
        QVERIFY(p.CheckBox19->isChecked());
        p.CheckBox17->setChecked(false);
        p.CheckBox18->setChecked(false);
        QCOMPARE(p.findingList(), QStringLiteral("x,validasi"));
        p.BitBtn14->click();
        QCOMPARE(p.xSupervisiJumlah->text(), QStringLiteral("Jumlah data : 1"));
        QCOMPARE(g->cell(1, 5), QStringLiteral("Tidak memvalidasi"));

        // A range that ends before it starts is not sent; the list stays.
        p.DateTimePicker3->setDate(p.DateTimePicker2->date().addDays(-1));
        p.BitBtn14->click();
        QCOMPARE(ctx.msgs.texts(), QStringList{"Tanggal akhir tidak boleh sebelum tanggal awal!"});
        QCOMPARE(ctx.msgs.lastKind(), Messages::Kind::Warning);
        // The header and the single row from the previous load are still shown.
        QCOMPARE(g->rowCount(), 2);
        QCOMPARE(p.xSupervisiJumlah->text(), QStringLiteral("Jumlah data : 1"));

        // Opened again: the user's range stays.
        const QDate chosen = p.DateTimePicker2->date().addDays(-3);
        p.DateTimePicker2->setDate(chosen);
        p.open();
        QCOMPARE(p.DateTimePicker2->date(), chosen);
    }

    void pageRefusedToOthers()
    {
        FakeContext ctx(kSchema, QDateTime(serverToday(), QTime(9, 0)));
        // An Admin SKPD may not use the monitoring.
        QVERIFY(ctx.actAs(kKabid, QStringLiteral("Kabid Dua"), QStringLiteral("Admin SKPD")));
        SupervisiPage p(ctx);
        p.open();
        p.BitBtn14Click();
        // Two identical refusals are shown across the open and the click.
        QCOMPARE(ctx.msgs.texts(), QStringList(2, "Gagal menampilkan informasi!\rHak akses tidak cukup."));
        QCOMPARE(p.xSupervisiJumlah->text(), QStringLiteral("Jumlah data : 0"));
        // the plain note: no thresholds were read, none are claimed
        QCOMPARE(p.xSupervisiCatatan->text(),
                 QStringLiteral("* Dihitung dari aktivitas yang diinput pada rentang tanggal."));
    }
};

QTEST_MAIN(TestMonitoring)
#include "test_monitoring.moc"
