// The figures a superior's login and review list read are kept when the
// work or the posts change, not computed when they are read: the superior
// map, the counts of subordinates and of waiting work, and the review
// notes. Each case makes one kind of change through the routines that make
// it in use, then compares every kept figure with the same figure computed
// afresh from the base tables, and checks that nothing is left for a
// reader to rebuild.
#include "appcaller.h"
#include "orgfixture.h"

#include <QTest>

namespace {

const QString kSchema = QStringLiteral("t_kept_figures");

QString root(const QString& sql)
{
    return testdb::rootValue(kSchema, sql);
}

QStringList rows(const QString& sql)
{
    QStringList out;
    for (const QStringList& r : testdb::rootQuery(kSchema, sql))
        out << r.join(QLatin1Char('|'));
    return out;
}

QStringList as(const QString& nip, const QString& sql, const db::Params& params = {})
{
    AppCaller c(kSchema, nip);
    return c.call(sql, params);
}

// Every serving servant with the superior the rule finds now, and the
// superior two levels up; the base of every fresh figure below.
const QString kFresh = QStringLiteral(
    "WITH f AS (SELECT nip, kinerja_fn_atasan_nip(nip) AS a1 FROM cache_pns WHERE status_pns = 'aktif'), "
    "g AS (SELECT f.nip, f.a1, IF(f2.a1 = f.nip, NULL, f2.a1) AS a2 FROM f LEFT JOIN f f2 ON f2.nip = f.a1) ");

// Rows where the kept and the fresh figure differ, marked "kept" or "fresh".
QStringList differences(const QString& kept, const QString& fresh)
{
    return rows(kFresh + "SELECT 'kept', k.* FROM (" + kept + " EXCEPT " + fresh + ") k UNION ALL SELECT 'fresh', f.* FROM (" +
                fresh + " EXCEPT " + kept + ") f");
}

QStringList mapDifferences()
{
    return rows(kFresh + "SELECT g.nip, g.a1, m.atasan FROM g LEFT JOIN kinerja_atasan_peta m ON m.nip = g.nip "
                         "WHERE NOT (m.atasan <=> g.a1) "
                         "UNION ALL SELECT m.nip, 'not serving', m.atasan FROM kinerja_atasan_peta m "
                         "WHERE m.nip NOT IN (SELECT nip FROM g)");
}

QStringList countDifferences()
{
    const QString kept = QStringLiteral("SELECT atasan, CAST(langsung AS SIGNED), CAST(dua_tingkat AS SIGNED) FROM kinerja_atasan_jumlah "
                                        "WHERE langsung <> 0 OR dua_tingkat <> 0");
    const QString fresh = QStringLiteral(
        "SELECT atasan, CAST(SUM(l) AS SIGNED), CAST(SUM(d) AS SIGNED) FROM "
        "(SELECT a1 AS atasan, 1 AS l, 0 AS d FROM g WHERE a1 IS NOT NULL "
        " UNION ALL SELECT a2, 0, 1 FROM g WHERE a2 IS NOT NULL) x GROUP BY atasan");
    return differences(kept, fresh);
}

// Unverified work by the day of input for the direct superior; verified,
// unvalidated work by the day of verification for the superior two levels
// up (the days the kept list of such work holds).
QStringList waitingDifferences()
{
    const QString kept = QStringLiteral("SELECT atasan, jenis, hari, CAST(jumlah AS SIGNED) FROM kinerja_atasan_tunggu "
                                        "WHERE jumlah <> 0 AND (jenis = 1 OR hari >= (SELECT sejak FROM "
                                        "kinerja_validasi_tunggu_sejak WHERE id = 1))");
    const QString fresh = QStringLiteral(
        "SELECT atasan, jenis, hari, CAST(COUNT(*) AS SIGNED) FROM "
        "(SELECT g.a1 AS atasan, 1 AS jenis, DATE(a.tanggal_input) AS hari FROM aktivitas a JOIN g ON g.nip = a.nip "
        "  WHERE a.status = '0' AND a.tanggal_status IS NULL AND g.a1 IS NOT NULL "
        " UNION ALL SELECT g.a2, 2, DATE(a.tanggal_status) FROM aktivitas a JOIN g ON g.nip = a.nip "
        "  WHERE a.status IN ('accepted', 'rejected') AND a.tanggal_validasi IS NULL AND a.tanggal_status IS NOT NULL "
        "    AND g.a2 IS NOT NULL "
        "    AND DATE(a.tanggal_status) >= (SELECT sejak FROM kinerja_validasi_tunggu_sejak WHERE id = 1)) x "
        "GROUP BY atasan, jenis, hari");
    return differences(kept, fresh);
}

// The kept notes of a servant's activities against the rules run now on
// the same activities; and whether a mark covers the days the review lists
// show (from the first day of last month through today), so that a list
// reads them without computing.
QStringList noteDifferences(const QString& nip)
{
    return rows(QStringLiteral(
                    "CREATE TEMPORARY TABLE tmp_tinjau (id BIGINT UNSIGNED NOT NULL PRIMARY KEY, nip CHAR(18) NOT NULL, "
                    "  hari DATE NOT NULL, tanggal_input DATETIME NOT NULL, volume INT UNSIGNED NOT NULL, "
                    "  catatan VARCHAR(200) NULL, catatan_ket VARCHAR(2000) NULL); "
                    "INSERT INTO tmp_tinjau (id, nip, hari, tanggal_input, volume) "
                    "  SELECT id, nip, DATE(tanggal_aktivitas), tanggal_input, volume FROM aktivitas "
                    "   WHERE nip = '%1' AND tanggal_aktivitas >= DATE_FORMAT(CURDATE() - INTERVAL 1 MONTH, '%Y-%m-01'); "
                    "CALL kinerja_aktivitas_catatan_hitung(); "
                    "SELECT t.id, COALESCE(t.catatan, ''), COALESCE(s.catatan, 'not kept') FROM tmp_tinjau t "
                    "  LEFT JOIN kinerja_catatan_simpan s ON s.id = t.id "
                    " WHERE NOT (COALESCE(t.catatan, '') <=> s.catatan AND COALESCE(t.catatan_ket, '') <=> s.catatan_ket) "
                    "UNION ALL SELECT 'no mark', '', '' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM kinerja_catatan_tanda "
                    "  WHERE nip = '%1' AND awal <= DATE_FORMAT(CURDATE() - INTERVAL 1 MONTH, '%Y-%m-01') "
                    "    AND akhir >= CURDATE())")
                    .arg(nip));
}

// The executor's work (direct superior: the field head kKabid; two levels
// up: kKepala) and some of others', by the server's clock.
bool seed()
{
    const QString cols = QStringLiteral(
        "INSERT INTO aktivitas (id, nip, jenis_jabatan, kode_rincian, kode_jabatan, deskripsi, volume, satuan, "
        "bobot_skr, tanggal_aktivitas, tanggal_input, status, tanggal_status, tanggal_validasi, nip_atasan1, "
        "nip_atasan2) VALUES ");
    const QString row = QStringLiteral("(%1, '%2', 'Utama', 3, 'JP01', '%3', 1, 'Surat', 10, CURDATE() - INTERVAL %4 "
                                       "DAY + INTERVAL 8 HOUR, CURDATE() - INTERVAL %5 DAY + INTERVAL 10 HOUR, '%6', "
                                       "%7, NULL, '', '')");
    const QString same = QStringLiteral("Mengagendakan surat masuk dari dinas");
    QStringList values{
        row.arg(1).arg(kPelaksana, same).arg(1).arg(1).arg("0", "NULL"),
        row.arg(2).arg(kPelaksana, same).arg(1).arg(1).arg("0", "NULL"),
        row.arg(3).arg(kPelaksana, QStringLiteral("Mengarsipkan surat keluar bulan ini")).arg(7).arg(7).arg("0", "NULL"),
        row.arg(4).arg(kPelaksana, QStringLiteral("Mencatat disposisi surat pimpinan")).arg(2).arg(2).arg("accepted",
                                                                                                          "NOW()"),
        row.arg(5).arg(kPelaksana, QStringLiteral("Menyusun daftar agenda surat"))
            .arg(3)
            .arg(3)
            .arg("rejected", "NOW() - INTERVAL 1 DAY"),
        row.arg(6).arg(kPengelola, same).arg(1).arg(1).arg("0", "NULL"),
        row.arg(7).arg(kAnalis, same).arg(1).arg(1).arg("accepted", "NOW() - INTERVAL 1 DAY"),
        row.arg(8).arg(kGuru, same).arg(2).arg(2).arg("0", "NULL"),
    };
    // What a day's use leaves: figures current, notes of the executor kept.
    return testdb::rootExec(kSchema, cols + values.join(", ") +
                                         "; UPDATE kinerja_setting SET nilai = '5' WHERE nama IN "
                                         "('aktivitas_verifikasi_day_max', 'aktivitas_validasi_day_max', "
                                         "'aktivitas_auto_approve', 'aktivitas_input_day_max'); "
                                         "CALL kinerja_atasan_hitung_segarkan(); "
                                         "CALL kinerja_catatan_perbarui('" +
                                         kPelaksana + "', CURDATE())");
}

} // namespace

class TestKeptFigures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(testdb::createSchema(kSchema, {QStringLiteral("org.sql"), QStringLiteral("delegation.sql")}));
    }

    void init()
    {
        QVERIFY(testdb::restoreSchema(kSchema));
        QVERIFY(seed());
    }

    // The fresh figures are not trivially equal: the seeded work waits for
    // someone at both levels, and the executor's notes say something.
    void seededFiguresAreNotEmpty()
    {
        QCOMPARE(root("SELECT SUM(jumlah) FROM kinerja_atasan_tunggu WHERE atasan = '" + kKabid + "' AND jenis = 1"),
                 QStringLiteral("4"));
        QCOMPARE(root("SELECT SUM(jumlah) FROM kinerja_atasan_tunggu WHERE atasan = '" + kKepala + "' AND jenis = 2"),
                 QStringLiteral("3"));
        QCOMPARE(root("SELECT catatan FROM kinerja_catatan_simpan WHERE id = 1"), QStringLiteral("Deskripsi ganda"));
        QCOMPARE(countDifferences(), QStringList{});
    }

    void keptEqualsFresh_data()
    {
        QTest::addColumn<QString>("caller"); // empty: the server's own jobs (as root)
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("before"); // set-up as root, empty for none
        QTest::addColumn<QString>("moved");  // a kept figure the change must have moved (root query, value)
        QTest::addColumn<QString>("movedTo");

        const QString waitKabid = "SELECT COALESCE(SUM(jumlah), 0) FROM kinerja_atasan_tunggu WHERE atasan = '" +
                                  kKabid + "' AND jenis = 1";
        const QString waitKepala = "SELECT COALESCE(SUM(jumlah), 0) FROM kinerja_atasan_tunggu WHERE atasan = '" +
                                   kKepala + "' AND jenis = 2";
        const QString superiorOf = "SELECT COALESCE(atasan, '-') FROM kinerja_atasan_peta WHERE nip = '%1'";

        QTest::newRow("new activity")
            << kPelaksana
            << "CALL kinerja_aktivitas_insert('" + kPelaksana +
                   "', '3', '0', 'Mengagendakan surat masuk dari dinas', '1', CONCAT(CURDATE(), ' 09:00:00'), '0', "
                   "'', 'Utama', '10', 'Surat', '', '')"
            << QString() << waitKabid << "5";
        QTest::newRow("change of an activity")
            << kPelaksana << "CALL kinerja_aktivitas_update('Mengarsipkan surat keluar bulan ini juga', '3', '2')"
            << QString() << waitKabid << "4";
        QTest::newRow("deletion of an activity")
            << kPelaksana << "CALL kinerja_aktivitas_hapus('2')" << QString() << waitKabid << "3";
        QTest::newRow("verification") << kKabid << "CALL kinerja_aktivitas_disetujui_atasan('1', '" + kKabid + "')"
                                      << QString() << waitKepala << "4";
        QTest::newRow("rejection") << kKabid << "CALL kinerja_aktivitas_ditolak_atasan('2', '" + kKabid + "')"
                                   << QString() << waitKepala << "4";
        QTest::newRow("approval of rejected work")
            << kKabid << "CALL kinerja_aktivitas_disetujui_atasan('5', '" + kKabid + "')"
            << QString() << waitKepala << "3";
        QTest::newRow("validation") << kKepala << "CALL kinerja_aktivitas_divalidasi_atasan('4', '" + kKepala + "')"
                                    << QString() << waitKepala << "2";
        QTest::newRow("automatic approval")
            << QString() << "CALL kinerja_aktivitas_auto_approve()" << QString() << waitKabid << "3";
        QTest::newRow("change of post (import)")
            << QString() << "CALL kinerja_atasan_peta_pastikan()"
            << "UPDATE cache_pns SET kode_jabatan = 'J6', unit_id = 'U1B' WHERE nip = '" + kPelaksana + "'"
            << superiorOf.arg(kPelaksana) << kPlt;
        QTest::newRow("acting assignment begun")
            << kKepala << "CALL kinerja_plt_tambah('" + kAnalis + "', 'J2', 'plh', CURDATE(), '')" << QString()
            << superiorOf.arg(kPelaksana) << kAnalis;
        QTest::newRow("acting assignment ended")
            << kKepala << "CALL kinerja_plt_ubah('1', '', '1')" << QString()
            << superiorOf.arg(kPengelola) << "-";
        QTest::newRow("delegation begun")
            << kKepala << "CALL kinerja_delegasi_tambah('U1', 'U1B', '" + kAnalis + "', '" + kKepala + "')"
            << QString() << superiorOf.arg(kAnalis) << kPlt;
        QTest::newRow("delegation ended")
            << kKepala << "CALL kinerja_delegasi_tanggal_update('" + kAnalis + "', CURDATE() - INTERVAL 1 DAY)"
            << "INSERT INTO delegasi (nip, induk_id, unit_id, date_start, created_by) VALUES ('" + kAnalis +
                   "', 'U1', 'U1B', NOW() - INTERVAL 10 DAY, '" + kKepala + "'); CALL kinerja_atasan_peta_pastikan()"
            << superiorOf.arg(kAnalis) << kKabid;
        // Yesterday's map with an acting head whose assignment ended
        // yesterday: the day's start takes it out.
        QTest::newRow("the day's start")
            << QString() << "CALL kinerja_hari_mulai()"
            << "UPDATE plt SET plt_end = CURDATE() - INTERVAL 1 DAY WHERE nip = '" + kPlt +
                   "' AND kode_jabatan_plt = 'J3'; "
                   "UPDATE kinerja_atasan_peta_versi SET dibangun = ubah, tanggal = CURDATE() - INTERVAL 1 DAY"
            << superiorOf.arg(kPengelola) << "-";
    }

    void keptEqualsFresh()
    {
        QFETCH(QString, caller);
        QFETCH(QString, change);
        QFETCH(QString, before);
        QFETCH(QString, moved);
        QFETCH(QString, movedTo);
        if (!before.isEmpty())
            QVERIFY(testdb::rootExec(kSchema, before));
        if (caller.isEmpty())
            QVERIFY(testdb::rootExec(kSchema, change));
        else
            QVERIFY2(!as(caller, change).contains(QStringLiteral("refused")), qPrintable(change));

        QCOMPARE(root(moved), movedTo);
        // Current for today: no reader rebuilds anything.
        QCOMPARE(root("SELECT dibangun = ubah AND tanggal = CURDATE() FROM kinerja_atasan_peta_versi"),
                 QStringLiteral("1"));
        QCOMPARE(mapDifferences(), QStringList{});
        QCOMPARE(countDifferences(), QStringList{});
        QCOMPARE(waitingDifferences(), QStringList{});
        QCOMPARE(noteDifferences(kPelaksana), QStringList{});
    }

    // What a superior's login reads are the kept figures.
    void loginReadsKeptFigures()
    {
        QCOMPARE(as(kKabid, "CALL kinerja_bawahan_langsung_jumlah('" + kKabid + "')"),
                 QStringList{root("SELECT langsung FROM kinerja_atasan_jumlah WHERE atasan = '" + kKabid + "'")});
        QCOMPARE(as(kKepala, "CALL kinerja_bawahan_2tk_jumlah('" + kKepala + "')"),
                 QStringList{root("SELECT dua_tingkat FROM kinerja_atasan_jumlah WHERE atasan = '" + kKepala + "'")});
        // unverified: three within the window of 5 days, one 7 days old that the system approves
        // next; waiting for validation two levels up: three
        QCOMPARE(as(kKabid, "CALL kinerja_bawahan_menunggu('" + kKabid + "')"), QStringList{"3|0|1"});
        QCOMPARE(as(kKepala, "CALL kinerja_bawahan_menunggu('" + kKepala + "')").value(0).section('|', 1, 1),
                 QStringLiteral("3"));
    }
};

QTEST_GUILESS_MAIN(TestKeptFigures)
#include "test_kept_figures.moc"
