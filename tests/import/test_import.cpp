// The import of a regency's CSV files (tools/import, scripts/server.sh
// import): the checks of every row with their places, the formats that read
// the same, the first import and its repetition, what a second import keeps,
// refuses and logs, and an import cut off midway.
#include "importer.h"

#include "db/connection.h"
#include "db/query.h"
#include "testconfig.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <signal.h>

namespace {

// A fresh installation, and one with the demo data that the sample files
// describe.
const QString kEmpty = QStringLiteral("t_import");
// kDemo is loaded with demo.sql, which kSamples' five files describe; Files copies those five
// files.
const QString kDemo = QStringLiteral("t_import_demo");
const QString kSamples = QStringLiteral(TARVESA_SOURCE_DIR "/server/sample-import");
const QStringList kFiles{"unit.csv", "jabatan.csv", "jabatan_kinerja.csv", "pns.csv", "rincian_tugas.csv"};

const QString kRina = QStringLiteral("199209162019032002"); // Pengadministrasi Umum, BKPSDM, with activities
const QString kJoko = QStringLiteral("198807102010011004"); // her colleague under the same head

// The sample files in a folder of their own, to edit.
class Files {
public:
    // Each Files owns a fresh QTemporaryDir, removed with the object, so edits never reach
    // kSamples.
    Files()
    {
        for (const QString& f : kFiles)
            QFile::copy(kSamples + '/' + f, path(f));
    }
    QString dir() const { return tmp_.path(); }
    QString path(const QString& f) const { return tmp_.filePath(f); }

    // An unreadable file reads as empty, so replace on a missing file answers -1.
    QByteArray read(const QString& f) const
    {
        QFile file(path(f));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A failing QVERIFY here only returns from write; the test is marked failed and the caller
    // goes on.
    void write(const QString& f, const QByteArray& bytes) const
    {
        QFile file(path(f));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // Replaces the first occurrence of from; answers the line it stood on.
    int replace(const QString& f, const QByteArray& from, const QByteArray& to) const
    {
        QByteArray bytes = read(f);
        const qsizetype at = bytes.indexOf(from);
        if (at < 0)
            return -1;
        const int line = int(bytes.left(at).count('\n')) + 1;
        bytes.replace(at, from.size(), to);
        write(f, bytes);
        return line;
    }
    // Adds a line at the end; answers its number.
    int append(const QString& f, const QByteArray& line) const
    {
        const QByteArray bytes = read(f);
        write(f, bytes + line + '\n');
        // The new line's number is the old newline count plus one: a header and ten rows, each
        // ending in '\n', answer 12. If the old content lacked a final newline, the addition would
        // join its last line instead.
        return int(bytes.count('\n')) + 1;
    }
    // Leaves out the line that holds text.
    void drop(const QString& f, const QByteArray& text) const
    {
        QList<QByteArray> lines = read(f).split('\n');
        // Every line holding text is removed, not only the first, so dropping a NIP also drops a
        // repeated one.
        lines.removeIf([&](const QByteArray& l) { return l.contains(text); });
        write(f, lines.join('\n'));
    }

private:
    QTemporaryDir tmp_;
};

// Runs the command as scripts/server.sh does, root over TCP.
int runImport(const QString& schema, const QString& dir, QString* output = nullptr, bool checkOnly = false)
{
    // Root settings with a 600-second read timeout allow long imports; yes answers the
    // confirmation in advance, and allDetails asks for every detail in the output.
    impor::Options o;
    o.dir = dir;
    o.connection = testdb::rootSettings(schema);
    o.connection.readTimeoutSec = 600;
    o.yes = true;
    o.checkOnly = checkOnly;
    o.allDetails = true;
    QString text;
    QTextStream out(&text);
    // The tests below expect 0 for an applied or unchanged import and 1 when problems are found.
    const int rc = impor::run(o, out, [] { return false; });
    // The stream is flushed before text is read, so buffered output reaches the string.
    out.flush();
    if (output)
        *output = text;
    return rc;
}

// Everything an import may write, as checksums: a failed or repeated import
// must leave it as it was.
QString digest(const QString& schema)
{
    // CHECKSUM TABLE answers one row per table with the checksum in column 1; joined in listed
    // order, any change to any of these tables changes the digest.
    QStringList sums;
    for (const QStringList& row : testdb::rootQuery(
             schema, QStringLiteral("CHECKSUM TABLE unit, jabatan, jabatan_kinerja, cache_pns, rincian_tugas, "
                                    "kinerja_impor, kinerja_impor_rinci, kinerja_atasan_peta, kinerja_progress_ah2, "
                                    "kinerja_user, aktivitas, plt, delegasi")))
        sums << row.value(1);
    return sums.join(',');
}

QString value(const QString& schema, const QString& sql)
{
    return testdb::rootValue(schema, sql);
}

// Rows of one schema's table that the other lacks, both ways, over the given
// columns.
QString tableDifference(const QString& table, const QString& columns, const QString& where = QStringLiteral("1"))
{
    // a and b are the same query against the two schemas, named by schema so one connection
    // reaches both.
    const QString a = QStringLiteral("SELECT %1 FROM %2.%3 WHERE %4").arg(columns, kEmpty, table, where);
    const QString b = QStringLiteral("SELECT %1 FROM %2.%3 WHERE %4").arg(columns, kDemo, table, where);
    // Answers "x/y": x rows of kEmpty missing from kDemo, y the reverse, counting duplicates
    // through EXCEPT ALL. "0/0" means identical multisets; one extra row in kEmpty gives "1/0".
    return value(kEmpty, QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM (%1 EXCEPT ALL %2) x), '/', "
                                        "(SELECT COUNT(*) FROM (%2 EXCEPT ALL %1) y))").arg(a, b));
}

// The progress figures without their time stamps.
QList<QStringList> figures(const QString& schema)
{
    // Ordering by the first three columns makes the comparison independent of row order; figures
    // before and after a recompute must match exactly.
    return testdb::rootQuery(schema, QStringLiteral(
        "SELECT nip, periode, target_menit, menit_diakui, menit_all, persen_diakui FROM kinerja_progress "
        "UNION ALL SELECT nip, periode, klasifikasi_id, p1, p2, ah2 FROM kinerja_progress_ah2 ORDER BY 1, 2, 3"));
}

} // namespace

class TestImport : public QObject {
    Q_OBJECT

private slots:
    // The demo's figures are computed before keepClean, and init calls restoreSchema on both
    // schemas before each test function.
    void initTestCase()
    {
        QVERIFY(testdb::createSchema(kEmpty));
        QVERIFY(testdb::createSchema(kDemo, {QStringLiteral("../../server/demo.sql")}));
        QVERIFY(testdb::rootExec(kDemo, QStringLiteral("CALL kinerja_progress_hitung_semua()")));
        QVERIFY(testdb::keepClean(kDemo));
    }

    void init()
    {
        QVERIFY(testdb::restoreSchema(kEmpty));
        QVERIFY(testdb::restoreSchema(kDemo));
    }

    // The demo is the first thing a new user sees: it must keep the rules
    // the server applies to every input, so no day holds more than 480
    // recognised minutes (the operational maximum counts once, rejected
    // work counts nothing) and no activity of several units passes 480.
    void demoKeepsTheDayLimit()
    {
        // No activity with a volume above 1 may exceed 480 minutes in total on its own.
        QCOMPARE(testdb::rootValue(kDemo, QStringLiteral(
                     "SELECT COUNT(*) FROM aktivitas WHERE volume > 1 AND bobot_skr * volume > 480")),
                 QStringLiteral("0"));
        // For each person and day outside the rejected statuses, this sums minutes as the server
        // counts them: an entry above max_skr_operasional counts that maximum once, any other
        // counts bobot_skr × volume. It answers "nip|date" for the largest sum.
        const QString busiest = testdb::rootValue(kDemo, QStringLiteral(
            "SELECT CONCAT(a.nip, '|', DATE(a.tanggal_aktivitas)) FROM aktivitas a "
            "JOIN (SELECT CAST(nilai AS UNSIGNED) AS maks FROM kinerja_setting "
            "WHERE nama = 'max_skr_operasional') m "
            "WHERE a.status NOT IN ('rejected', 'rejected_by_spv') GROUP BY a.nip, DATE(a.tanggal_aktivitas) "
            "ORDER BY SUM(IF(a.bobot_skr > m.maks, m.maks, a.bobot_skr * a.volume)) DESC LIMIT 1"));
        // The separator shows a row was found, since the query gives no row when no day qualifies.
        QVERIFY(busiest.contains('|'));
        // The server's own count of that day, the one its refusal uses.
        const QString minutes = testdb::rootValue(kDemo, QStringLiteral(
            "CALL kinerja_menit_hari_terkunci('%1', '%2', NULL, @m); SELECT ROUND(@m)")
            .arg(busiest.section('|', 0, 0), busiest.section('|', 1, 1)));
        // The count is taken by the server's own procedure through the @m variable, so the limit
        // is checked as the server applies it, not as the query above estimates it.
        QVERIFY2(minutes.toInt() > 0 && minutes.toInt() <= 480, qPrintable(busiest + " " + minutes));
    }

    // One wrong cell or row each: the problem names its file, line and
    // column, and the import changes nothing.
    void badRows_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("from"); // empty: "to" is a line added at the end
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        // Expected texts are matched with contains, so part of a message is enough.
        auto row = [](const char* name, const char* file, const char* from, const char* to, const char* column,
                      const char* text) {
            QTest::newRow(name) << QString::fromLatin1(file) << QByteArray(from) << QByteArray(to)
                                << QString::fromLatin1(column) << QString::fromUtf8(text);
        };
        // pns.csv
        row("NIP of 17 digits", "pns.csv", "199209162019032002,", "19920916201903200,", "nip", "NIP harus 18 angka");
        row("NIP with a letter", "pns.csv", "199209162019032002,", "19920916201903200O,", "nip", "NIP harus 18 angka");
        // A NIP turned into scientific notation by a spreadsheet is refused like any malformed
        // NIP.
        row("NIP a spreadsheet made a number", "pns.csv", "199209162019032002,", "1.99209E+17,", "nip", "NIP harus 18 angka");
        // The appended duplicate is reported with the line of the row already there, 11 in the
        // shipped pns.csv.
        row("NIP twice", "pns.csv", "", "199209162019032002,Rina Kembar,P,1992-09-16,22,J-BKPSDM-04,aktif", "nip",
            "kunci ganda: \"199209162019032002\" sudah ada di baris 11");
        row("unknown rank", "pns.csv", "Rina Marlina,P,1992-09-16,22,", "Rina Marlina,P,1992-09-16,29,", "golongan_id",
            "golongan \"29\" tidak dikenal");
        row("unknown position", "pns.csv", "22,J-BKPSDM-04,aktif", "22,J-BKPSDM-99,aktif", "kode_jabatan",
            "jabatan \"J-BKPSDM-99\" tidak ada di jabatan.csv");
        row("status in another case", "pns.csv", "J-BKPSDM-04,aktif", "J-BKPSDM-04,Aktif", "status_pns",
            "status \"Aktif\" tidak dikenal");
        row("sex neither L nor P", "pns.csv", "Rina Marlina,P,", "Rina Marlina,W,", "jenis_kelamin",
            "jenis kelamin harus L atau P");
        row("no such day", "pns.csv", "1992-09-16", "1992-02-30", "tanggal_lahir", "tanggal tidak terbaca");
        // A day-first date whose year lies in the future is reported as unreadable, not taken as a
        // valid date.
        row("born in the future", "pns.csv", "1992-09-16", "16/09/2192", "tanggal_lahir", "tanggal tidak terbaca");
        row("name missing", "pns.csv", "Rina Marlina", "", "nama_lengkap", "wajib diisi");
        row("name as a formula", "pns.csv", "Rina Marlina", "=1+1", "nama_lengkap",
            "sel tampak seperti rumus spreadsheet (diawali \"=\")");
        row("name starting with @", "pns.csv", "Rina Marlina", "@SUM(A1)", "nama_lengkap", "diawali \"@\"");
        // 151 characters is one past the 150 limit.
        row("name too long", "pns.csv", "Rina Marlina", QByteArray(151, 'a').constData(), "nama_lengkap",
            "lebih dari 150 karakter");
        // jabatan.csv
        row("unit unknown", "jabatan.csv", "J-DPUPR-06,Pengawas Lapangan Pekerjaan Jalan,pelaksana,6,,,DPUPR-BM-JJ,",
            "J-DPUPR-06,Pengawas Lapangan Pekerjaan Jalan,pelaksana,6,,,DPUPR-XX,", "unit_id",
            "unit \"DPUPR-XX\" tidak ada di unit.csv");
        row("superior unknown", "jabatan.csv", "DPUPR-BM-JJ,J-DPUPR-04,JP0205", "DPUPR-BM-JJ,J-DPUPR-44,JP0205",
            "atasan_kode_jabatan", "jabatan atasan \"J-DPUPR-44\" tidak ada di jabatan.csv");
        row("own superior", "jabatan.csv", "DPUPR-BM-JJ,J-DPUPR-04,JP0205", "DPUPR-BM-JJ,J-DPUPR-06,JP0205",
            "atasan_kode_jabatan", "jabatan tidak boleh menjadi atasannya sendiri");
        row("superiors in a circle", "jabatan.csv", "Pembangunan Daerah,struktural,14,II.b,,BAPPEDA,J-SETDA-01,",
            "Pembangunan Daerah,struktural,14,II.b,,BAPPEDA,J-BAPPEDA-03,", "atasan_kode_jabatan",
            "rantai atasan berputar: J-BAPPEDA-01 -> J-BAPPEDA-03 -> J-BAPPEDA-01");
        row("class not a number", "jabatan.csv", "pelaksana,6,,,DPUPR-BM-JJ", "pelaksana,enam,,,DPUPR-BM-JJ",
            "kelas_jabatan", "kelas jabatan harus bilangan bulat 0 sampai 17");
        row("class above 17", "jabatan.csv", "pelaksana,6,,,DPUPR-BM-JJ", "pelaksana,18,,,DPUPR-BM-JJ", "kelas_jabatan",
            "kelas jabatan harus bilangan bulat 0 sampai 17");
        row("unknown echelon", "jabatan.csv", "Sekretaris Daerah,struktural,15,II.a,", "Sekretaris Daerah,struktural,15,II.c,",
            "eselon", "eselon \"II.c\" tidak dikenal");
        row("unknown kind", "jabatan.csv", "Pengawas Lapangan Pekerjaan Jalan,pelaksana,", "Pengawas Lapangan Pekerjaan Jalan,honorer,",
            "jenis_jabatan_id", "jenis jabatan \"honorer\" tidak dikenal");
        row("unknown performance position", "jabatan.csv", "J-DPUPR-04,JP0205", "J-DPUPR-04,JP9999",
            "kode_jabatan_kinerja", "jabatan kinerja \"JP9999\" tidak ada di jabatan_kinerja.csv");
        row("position twice", "jabatan.csv", "", "J-DPUPR-06,Pengawas Kedua,pelaksana,6,,,DPUPR-BM-JJ,J-DPUPR-04,JP0205",
            "kode_jabatan", "kunci ganda: \"J-DPUPR-06\" sudah ada di baris 47");
        // The quoted code is read as one cell containing a comma, and then fails the rule on
        // allowed characters.
        row("code with a comma", "jabatan.csv", "", "\"J-DPUPR,07\",Juru Ukur,pelaksana,5,,,DPUPR-BM-JJ,J-DPUPR-04,JP0205",
            "kode_jabatan", "kode hanya boleh berisi huruf, angka");
        row("code with a blank", "jabatan.csv", "", "J-DPUPR 07,Juru Ukur,pelaksana,5,,,DPUPR-BM-JJ,J-DPUPR-04,JP0205",
            "kode_jabatan", "kode hanya boleh berisi huruf, angka");
        // unit.csv
        row("parent unknown", "unit.csv", "BAPPEDA-EKO,Bidang Perencanaan Perekonomian dan Sumber Daya Alam,BAPPEDA,",
            "BAPPEDA-EKO,Bidang Perencanaan Perekonomian dan Sumber Daya Alam,BAPEDA,", "parent_id",
            "unit induk \"BAPEDA\" tidak ada di unit.csv");
        row("units in a circle", "unit.csv", "BAPPEDA,Badan Perencanaan Pembangunan Daerah,,",
            "BAPPEDA,Badan Perencanaan Pembangunan Daerah,BAPPEDA-EKO,", "parent_id",
            "rantai atasan berputar: BAPPEDA -> BAPPEDA-EKO -> BAPPEDA");
        row("head position unknown", "unit.csv", "BAPPEDA,J-BAPPEDA-03", "BAPPEDA,J-BAPPEDA-33", "kode_jabatan_kepala",
            "jabatan kepala \"J-BAPPEDA-33\" tidak ada di jabatan.csv");
        row("unit twice, in another case", "unit.csv", "", "bappeda,Badan Lain,,", "id",
            "kunci ganda: \"bappeda\" sudah ada di baris 2");
        // 201 characters is one past the 200 limit.
        row("unit name too long", "unit.csv", "Badan Perencanaan Pembangunan Daerah", QByteArray(201, 'x').constData(),
            "nama_unit", "lebih dari 200 karakter");
        // jabatan_kinerja.csv
        row("unknown level", "jabatan_kinerja.csv", "JF0101,Analis Kepegawaian Ahli Pertama,fungsional,K1",
            "JF0101,Analis Kepegawaian Ahli Pertama,fungsional,K9", "jenjang_id", "jenjang \"K9\" tidak dikenal");
        row("performance position twice", "jabatan_kinerja.csv", "", "JF0101,Lagi,fungsional,K1", "kode",
            "kunci ganda: \"JF0101\" sudah ada di baris 2");
        // rincian_tugas.csv
        row("no minutes", "rincian_tugas.csv", "Melayani tamu dinas,Orang,15,1", "Melayani tamu dinas,Orang,0,1",
            "bobot_skr", "menit standar harus bilangan bulat 1 sampai 1440");
        row("more than a day", "rincian_tugas.csv", "Melayani tamu dinas,Orang,15,1", "Melayani tamu dinas,Orang,1441,1",
            "bobot_skr", "menit standar harus bilangan bulat 1 sampai 1440");
        // "-15" is reported under the spreadsheet formula rule, not under the range rule of the
        // row above.
        row("negative minutes", "rincian_tugas.csv", "Melayani tamu dinas,Orang,15,1", "Melayani tamu dinas,Orang,-15,1",
            "bobot_skr", "rumus spreadsheet");
        // The quoted "15,5" stays one cell holding a decimal comma, which fails the integer rule.
        row("minutes with a decimal", "rincian_tugas.csv", "Melayani tamu dinas,Orang,15,1",
            "Melayani tamu dinas,Orang,\"15,5\",1", "bobot_skr", "menit standar harus bilangan bulat");
        row("active neither 1 nor 0", "rincian_tugas.csv", "Melayani tamu dinas,Orang,15,1", "Melayani tamu dinas,Orang,15,ya",
            "aktif", "aktif harus 1 atau 0");
        row("unknown performance position of a task", "rincian_tugas.csv", "JP0201,Melayani tamu dinas",
            "JP0299,Melayani tamu dinas", "kode_jabatan", "jabatan kinerja \"JP0299\" tidak ada");
        // The task differs from an existing one only in case, and is reported as a duplicate key.
        row("task twice in another case", "rincian_tugas.csv", "", "JP0201,MELAYANI TAMU DINAS,Orang,20,1",
            "rincian_tugas", "kunci ganda");
    }

    // Each row applies one edit to a copy of the samples and imports it into kDemo, expecting exit
    // code 1, the place and text of the problem, the one-problem summary, and an unchanged digest.
    void badRows()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, column);
        QFETCH(QString, text);
        Files f;
        const int line = from.isEmpty() ? f.append(file, to) : f.replace(file, from, to);
        // -1 means the text to replace is missing from the sample files, so the row would test
        // nothing.
        QVERIFY2(line > 0, "the sample files lack the text to replace");
        const QString before = digest(kDemo);
        QString out;
        QCOMPARE(runImport(kDemo, f.dir(), &out), 1);
        // The place is built in the importer's own format, "file, baris N, kolom C: ".
        const QString place = QStringLiteral("%1, baris %2, kolom %3: ").arg(file).arg(line).arg(column);
        QVERIFY2(out.contains(place) && out.contains(text), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("Ditemukan 1 kesalahan; tidak ada yang diubah")), qPrintable(out));
        QCOMPARE(digest(kDemo), before);
    }

    // Files that cannot be read as CSV of our columns: one clear problem at
    // its place, nothing changed.
    void badFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Latin-1 byte") << "pns.csv" << "latin1" << "pns.csv, baris 2, kolom nama_lengkap: bukan teks UTF-8";
        QTest::newRow("UTF-16") << "unit.csv" << "utf16" << "unit.csv, baris 1: berkas berenkode UTF-16";
        QTest::newRow("column missing") << "pns.csv" << "nostatus"
                                        << "pns.csv, baris 1, kolom status_pns: kolom tidak ada di baris judul";
        QTest::newRow("column unknown") << "jabatan.csv" << "extra" << "jabatan.csv, baris 1, kolom keterangan: kolom tidak dikenal";
        QTest::newRow("quote left open") << "pns.csv" << "openquote"
                                         << "pns.csv, baris 2, kolom nama_lengkap: tanda kutip yang dibuka di sini tidak ditutup";
        QTest::newRow("quote left open at the end") << "rincian_tugas.csv" << "openlast"
                                                    << "rincian_tugas.csv, baris 318, kolom rincian_tugas: tanda kutip yang dibuka di sini tidak ditutup";
        QTest::newRow("quote inside a cell") << "pns.csv" << "innerquote"
                                             << "pns.csv, baris 10, kolom nama_lengkap: tanda kutip di tengah sel";
        // 80 MB is far beyond the 65536-byte limit the line is expected to be refused at.
        QTest::newRow("80 MB line") << "rincian_tugas.csv" << "longline"
                                    << "rincian_tugas.csv, baris 318: baris lebih panjang dari 65536 byte";
        // The short row has 2 cells against the header's 4.
        QTest::newRow("cells missing") << "unit.csv" << "short" << "unit.csv, baris 40: baris ini punya 2 sel, baris judul 4";
        QTest::newRow("file missing") << "rincian_tugas.csv" << "missing" << "rincian_tugas.csv: berkas tidak ada";
        QTest::newRow("file empty") << "jabatan_kinerja.csv" << "empty" << "jabatan_kinerja.csv: berkas kosong";
    }

    void badFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        Files f;
        if (kind == "latin1")
            f.replace(file, "Gunawan", "Gun\xE2wan");
        else if (kind == "utf16") {
            const QString text = QString::fromUtf8(f.read(file));
            // "\xFF\xFE" is the UTF-16 little-endian byte order mark; the raw UTF-16 code units of
            // the text follow it.
            f.write(file, QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
        }
        else if (kind == "nostatus")
            f.write(file, f.read(file).replace(",status_pns\n", "\n").replace(",aktif\n", "\n"));
        else if (kind == "extra")
            f.write(file, f.read(file).replace("kode_jabatan_kinerja\n", "kode_jabatan_kinerja,keterangan\n"));
        else if (kind == "openquote")
            f.replace(file, "\"Ir. Gunawan Setiadi, M.Sc.\"", "\"Ir. Gunawan Setiadi, M.Sc.");
        else if (kind == "openlast")
            f.append(file, "JP0201,\"Menyusun laporan,Dokumen,30,1");
        else if (kind == "innerquote")
            f.replace(file, "Joko Susanto", "Joko \"JS\" Susanto");
        else if (kind == "longline")
            f.append(file, "JP0201," + QByteArray(80 * 1024 * 1024, 'x') + ",Dokumen,30,1");
        else if (kind == "short")
            f.append(file, "X-1,Unit Pendek");
        else if (kind == "missing")
            QFile::remove(f.path(file));
        else if (kind == "empty")
            f.write(file, {});
        // The digest is taken after the edits, so only the import's writes could change it.
        const QString before = digest(kDemo);
        QString out;
        QCOMPARE(runImport(kDemo, f.dir(), &out), 1);
        QVERIFY2(out.contains(expected), qPrintable(out));
        QCOMPARE(digest(kDemo), before);
    }

    // What spreadsheets write differently reads the same: a byte order mark,
    // CRLF, ";" between cells, columns in another order, days as 16/09/1992,
    // blank lines and lines of empty cells. The sample files describe the
    // demo exactly, so importing them changes nothing.
    void formatsThatReadTheSame_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("as shipped") << "";
        QTest::newRow("BOM and CRLF") << "bomcrlf";
        QTest::newRow("semicolons") << "semicolon";
        QTest::newRow("columns reordered") << "reorder";
        QTest::newRow("day first") << "dayfirst";
        QTest::newRow("empty rows") << "emptyrows";
    }

    void formatsThatReadTheSame()
    {
        QFETCH(QString, kind);
        Files f;
        if (kind == "bomcrlf") {
            for (const QString& file : kFiles)
                f.write(file, "\xEF\xBB\xBF" + f.read(file).replace("\n", "\r\n"));
        } else if (kind == "semicolon") {
            // No cell of the unit file holds a comma or a semicolon.
            f.write("unit.csv", f.read("unit.csv").replace(',', ';'));
        } else if (kind == "reorder") {
            QList<QByteArray> lines = f.read("unit.csv").split('\n');
            for (QByteArray& l : lines) {
                const QList<QByteArray> c = l.split(',');
                // Only lines of exactly 4 cells, the header among them, are rewritten as columns
                // 3, 1, 0, 2, so the header still names each column; other lines stay as they are.
                if (c.size() == 4)
                    l = c[3] + ',' + c[1] + ',' + c[0] + ',' + c[2];
            }
            f.write("unit.csv", lines.join('\n'));
        } else if (kind == "dayfirst") {
            // The pattern turns every yyyy-mm-dd between commas into dd/mm/yyyy; the check below
            // confirms a known date was converted.
            const QString text = QString::fromUtf8(f.read("pns.csv"))
                                     .replace(QRegularExpression(QStringLiteral(",(\\d{4})-(\\d{2})-(\\d{2}),")),
                                              QStringLiteral(",\\3/\\2/\\1,"));
            QVERIFY(text.contains(QStringLiteral(",16/09/1992,")));
            f.write("pns.csv", text.toUtf8());
        } else if (kind == "emptyrows") {
            // A line holding only separators and two blank lines are added at the end, and must be
            // skipped.
            f.write("jabatan.csv", f.read("jabatan.csv") + "\n,,,,,,,,\n\n");
        }
        const QString before = digest(kDemo);
        QString out;
        // Exit code 0 with the no-change report shows the altered files read exactly like the
        // shipped ones.
        QCOMPARE(runImport(kDemo, f.dir(), &out), 0);
        QVERIFY2(out.contains(QStringLiteral("Tidak ada perubahan")), qPrintable(out));
        QCOMPARE(digest(kDemo), before);
    }

    // Into a new installation: every row of the files, with the derived
    // columns (top units, classifications, the names of the personnel
    // cache) as the demo has them, logged; the same files again change
    // nothing and log nothing.
    void firstImportThenTheSameAgain()
    {
        QString out;
        // kSamples is imported directly, with no copy, since nothing is edited.
        QCOMPARE(runImport(kEmpty, kSamples, &out), 0);
        QVERIFY2(out.contains(QStringLiteral("Diterapkan")), qPrintable(out));
        // Each table is compared with the demo over its imported and derived columns; "0/0" means
        // the same rows both ways.
        QCOMPARE(tableDifference("unit", "id, nama_unit, induk_id, parent_id, kode_jabatan_kepala"), QStringLiteral("0/0"));
        QCOMPARE(tableDifference("jabatan", "kode_jabatan, nama_jabatan, jenis_jabatan_id, kelas_jabatan, eselon, jenjang_id, "
                                            "unit_id, induk_id, atasan_kode_jabatan, kode_jabatan_kinerja, kode_klasifikasi"),
                 QStringLiteral("0/0"));
        QCOMPARE(tableDifference("jabatan_kinerja", "kode, nama_jabatan, jenis_jabatan_id, jenjang_id"), QStringLiteral("0/0"));
        QCOMPARE(tableDifference("cache_pns", "nip, nama_lengkap, jenis_kelamin, tanggal_lahir, golongan_id, kode_jabatan, "
                                              "jenis_jabatan_id, nama_jabatan, kelas_jabatan, unit_id, nama_unit, induk_id, "
                                              "nama_induk, status_pns"),
                 QStringLiteral("0/0"));
        QCOMPARE(tableDifference("rincian_tugas", "kode_jabatan, rincian_tugas, satuan, bobot_skr, aktif"), QStringLiteral("0/0"));
        // One import writes one kinerja_impor row.
        QCOMPARE(value(kEmpty, "SELECT COUNT(*) FROM kinerja_impor"), QStringLiteral("1"));
        // The detail log needs one row for each row of the five tables, less two for
        // jabatan_kinerja.
        QCOMPARE(value(kEmpty, "SELECT COUNT(*) FROM kinerja_impor_rinci"),
                 value(kEmpty, "SELECT (SELECT COUNT(*) FROM unit) + (SELECT COUNT(*) FROM jabatan) "
                               "+ (SELECT COUNT(*) - 2 FROM jabatan_kinerja) + (SELECT COUNT(*) FROM cache_pns) "
                               "+ (SELECT COUNT(*) FROM rincian_tugas)"));
        // The superior map was built for the new people.
        QCOMPARE(value(kEmpty, "SELECT atasan FROM kinerja_atasan_peta WHERE nip = '" + kRina + "'"),
                 QStringLiteral("198702032011011001"));

        // A second import of the same files must leave every checksum as it was after the first.
        const QString after = digest(kEmpty);
        QCOMPARE(runImport(kEmpty, kSamples, &out), 0);
        QVERIFY2(out.contains(QStringLiteral("Tidak ada perubahan")), qPrintable(out));
        QCOMPARE(digest(kEmpty), after);
    }

    // A second import into years of work: who left keeps their rows, account
    // and activities; a task entry left out is deactivated, not deleted; a
    // unit or position still referred to stays, one nobody refers to goes;
    // moves reach the personnel cache, the superior map and the figures.
    void secondImportKeepsHistory()
    {
        Files f;
        // kRina leaves, so her row is removed from pns.csv.
        f.drop("pns.csv", kRina.toLatin1());
        // Joko moves to the Setda as its clerk.
        f.replace("pns.csv", "198807102010011004,Joko Susanto,L,1988-07-10,24,J-BKPSDM-04",
                  "198807102010011004,Joko Susanto,L,1988-07-10,24,J-SETDA-05");
        f.drop("rincian_tugas.csv", "JP0201,Melayani tamu dinas,");
        // Raising the minutes from 60 to 75 is a change to an existing task, logged below as
        // "Kamus - Ubah".
        f.replace("rincian_tugas.csv", "JP0201,Membuat notulen rapat,Dokumen,60,1", "JP0201,Membuat notulen rapat,Dokumen,75,1");
        // Nobody holds, assigns or leads through this new position: it goes
        // again below.
        f.append("jabatan.csv", "J-DPUPR-07,Juru Ukur,pelaksana,5,,,DPUPR-BM-JJ,J-DPUPR-04,JP0205");
        // A functional position renamed: a change of the ladder.
        f.replace("jabatan_kinerja.csv", "JF0101,Analis Kepegawaian Ahli Pertama,fungsional,K1",
                  "JF0101,Analis SDM Aparatur Ahli Pertama,fungsional,K1");
        // This first import applies the edits so far; the second, below, adds the unit and
        // position removals to the same edited folder.
        QCOMPARE(runImport(kDemo, f.dir()), 0);
        // The dictionary's changes reach the process log under the kinds of
        // the log page's "Kamus" boxes, as the server's rows.
        const auto logged = [](const QString& aksi, const QString& entry) {
            // The count is restricted to rows from the server whose description starts with
            // "Impor: " and ends with the entry.
            return value(kDemo, "SELECT COUNT(*) FROM kinerja_log_proses WHERE aksi = '" + aksi +
                                    "' AND sumber = 'server' AND keterangan LIKE 'Impor: %" + entry + "'");
        };
        QCOMPARE(logged("Kamus - Hapus", "JP0201 / Melayani tamu dinas"), QStringLiteral("1"));
        QCOMPARE(logged("Kamus - Ubah", "JP0201 / Membuat notulen rapat"), QStringLiteral("1"));
        QCOMPARE(logged("JF Atas Bawah - Ubah", "JF0101"), QStringLiteral("1"));
        // The edits add no task, so no "Kamus - Tambah" row may appear within the last hour.
        QCOMPARE(value(kDemo, "SELECT COUNT(*) FROM kinerja_log_proses WHERE aksi = 'Kamus - Tambah' AND "
                              "tanggal_aksi > NOW() - INTERVAL 1 HOUR"),
                 QStringLiteral("0"));
        // A delegation leads through the Sekretariat of Bappeda: it stays
        // when the file drops it.
        f.drop("unit.csv", "BAPPEDA-SEK,");
        // The top unit is renamed; the name must reach nama_induk of the active people under it.
        f.replace("unit.csv", "BAPPEDA,Badan Perencanaan Pembangunan Daerah,,", "BAPPEDA,Bappeda Kelordan,,");
        // The position and everyone holding it go, as does the unreferenced J-DPUPR-07 added
        // earlier.
        f.drop("jabatan.csv", "J-BAPPEDA-02,");
        f.drop("pns.csv", ",J-BAPPEDA-02,");
        f.drop("jabatan.csv", "J-DPUPR-07,");
        // These are counted before the second import so that one can be checked to keep kRina's
        // activities.
        const QString activities = value(kDemo, "SELECT COUNT(*) FROM aktivitas WHERE nip = '" + kRina + "'");
        const QString task = value(kDemo, "SELECT kode FROM rincian_tugas WHERE kode_jabatan = 'JP0201' "
                                          "AND rincian_tugas = 'Melayani tamu dinas'");
        QString out;
        QCOMPARE(runImport(kDemo, f.dir(), &out), 0);

        // The person who left is marked nonaktif while her activities and her account remain.
        QCOMPARE(value(kDemo, "SELECT status_pns FROM cache_pns WHERE nip = '" + kRina + "'"), QStringLiteral("nonaktif"));
        QCOMPARE(value(kDemo, "SELECT COUNT(*) FROM aktivitas WHERE nip = '" + kRina + "'"), activities);
        QCOMPARE(value(kDemo, "SELECT COUNT(*) FROM kinerja_user WHERE nip = '" + kRina + "'"), QStringLiteral("1"));
        // task was read before the import, so this checks the same task row, now inactive rather
        // than deleted.
        QCOMPARE(value(kDemo, "SELECT aktif FROM rincian_tugas WHERE kode = " + task), QStringLiteral("0"));
        QCOMPARE(value(kDemo, "SELECT bobot_skr FROM rincian_tugas WHERE kode_jabatan = 'JP0201' "
                              "AND rincian_tugas = 'Membuat notulen rapat'"),
                 QStringLiteral("75"));
        // BAPPEDA-SEK stays because a delegation leads through it, and the output reports such
        // entries; J-DPUPR-07, referred to by nobody, is removed.
        QCOMPARE(value(kDemo, "SELECT COUNT(*) FROM unit WHERE id = 'BAPPEDA-SEK'"), QStringLiteral("1"));
        QCOMPARE(value(kDemo, "SELECT COUNT(*) FROM jabatan WHERE kode_jabatan IN ('J-DPUPR-07')"), QStringLiteral("0"));
        QVERIFY2(out.contains(QStringLiteral("tidak ada di berkas tetapi masih dirujuk")), qPrintable(out));
        // Moved: the cache's names, the top unit's renamed name, the map.
        QCOMPARE(value(kDemo, "SELECT CONCAT_WS('|', kode_jabatan, nama_unit, induk_id) FROM cache_pns WHERE nip = '" + kJoko + "'"),
                 QStringLiteral("J-SETDA-05|Sub Bagian Kelembagaan dan Analisis Jabatan|SETDA"));
        // (who left keeps the names of the last placement)
        QCOMPARE(value(kDemo, "SELECT GROUP_CONCAT(DISTINCT nama_induk) FROM cache_pns WHERE induk_id = 'BAPPEDA' "
                              "AND status_pns = 'aktif'"),
                 QStringLiteral("Bappeda Kelordan"));
        // kJoko's superior must be whoever holds J-SETDA-03.
        QCOMPARE(value(kDemo, "SELECT atasan FROM kinerja_atasan_peta WHERE nip = '" + kJoko + "'"),
                 value(kDemo, "SELECT nip FROM cache_pns WHERE kode_jabatan = 'J-SETDA-03'"));
        QCOMPARE(value(kDemo, "SELECT COUNT(*) FROM kinerja_atasan_peta WHERE nip = '" + kRina + "'"), QStringLiteral("0"));
        // The map's two version columns must be equal once the import has rebuilt it.
        QCOMPARE(value(kDemo, "SELECT dibangun = ubah FROM kinerja_atasan_peta_versi"), QStringLiteral("1"));
        // The figures are what a recompute now gives.
        const QList<QStringList> figuresAfter = figures(kDemo);
        QVERIFY(testdb::rootExec(kDemo, "CALL kinerja_progress_hitung(DATE_FORMAT(NOW() - INTERVAL 1 MONTH, '%Y%m')); "
                                        "CALL kinerja_progress_hitung(DATE_FORMAT(NOW(), '%Y%m'));"));
        QCOMPARE(figures(kDemo), figuresAfter);
        QCOMPARE(value(kDemo, "SELECT COUNT(*) FROM kinerja_progress WHERE nip = '" + kRina + "'"), QStringLiteral("0"));
        // Logged, row by row.
        QCOMPARE(value(kDemo, "SELECT COUNT(*) FROM kinerja_impor"), QStringLiteral("2"));
        // CONCAT_WS skips NULL, so "jabatan|hapus" with no third part means perubahan is NULL for
        // a deletion.
        QCOMPARE(value(kDemo, "SELECT CONCAT_WS('|', tabel, aksi, perubahan) FROM kinerja_impor_rinci "
                              "WHERE impor_id = (SELECT MAX(id) FROM kinerja_impor) AND kunci = 'J-DPUPR-07'"),
                 QStringLiteral("jabatan|hapus"));

        // Importing the same edited files again must change nothing.
        const QString after = digest(kDemo);
        QCOMPARE(runImport(kDemo, f.dir(), &out), 0);
        QVERIFY2(out.contains(QStringLiteral("Tidak ada perubahan")), qPrintable(out));
        QCOMPARE(digest(kDemo), after);
    }

    // --periksa shows the difference and writes nothing.
    void checkOnlyWritesNothing()
    {
        Files f;
        f.drop("pns.csv", kRina.toLatin1());
        const QString before = digest(kDemo);
        QString out;
        // The last argument sets checkOnly; the output must name kRina's departure and the
        // check-only notice, yet nothing is written.
        QCOMPARE(runImport(kDemo, f.dir(), &out, true), 0);
        QVERIFY2(out.contains(kRina) && out.contains(QStringLiteral("Hanya pemeriksaan")), qPrintable(out));
        QCOMPARE(digest(kDemo), before);
    }

    // The schema changed between the check and the apply: nothing is
    // applied.
    void changedMeanwhileIsRefused()
    {
        Files f;
        f.drop("pns.csv", kRina.toLatin1());
        db::Connection conn;
        conn.open(testdb::rootSettings(kDemo));
        impor::Importer importer(conn);
        QVERIFY(importer.read(f.dir()));
        const impor::Plan plan = importer.plan();
        // The plan holds one write, the departure of kRina.
        QCOMPARE(plan.writes(), 1);
        QVERIFY(testdb::rootExec(kDemo, "UPDATE cache_pns SET nama_lengkap = 'Joko S.' WHERE nip = '" + kJoko + "'"));
        // The digest is taken after the outside UPDATE, so it checks only that apply wrote
        // nothing.
        const QString before = digest(kDemo);
        // apply must notice that the data changed after plan() and throw Stale before writing
        // anything.
        QVERIFY_THROWS_EXCEPTION(impor::Importer::Stale, importer.apply(plan, f.dir()));
        QCOMPARE(digest(kDemo), before);
    }

    // The command killed while it writes: the server rolls its transaction
    // back, and the data is as it was.
    void interruptedImportChangesNothing()
    {
        Files f;
        f.drop("pns.csv", kRina.toLatin1());
        f.replace("rincian_tugas.csv", "JP0201,Membuat notulen rapat,Dokumen,60,1", "JP0201,Membuat notulen rapat,Dokumen,75,1");
        const QString before = digest(kDemo);
        // The log comes last: a lock on the end of its table holds the
        // import after every other write.
        db::Connection holder;
        holder.open(testdb::rootSettings(kDemo));
        db::Query q(holder);
        q.exec("START TRANSACTION");
        q.exec("SELECT * FROM kinerja_impor FOR UPDATE");

        // The defaults file gives the tool root over TCP to the test server's port.
        QFile cnf(f.path("client.cnf"));
        QVERIFY(cnf.open(QIODevice::WriteOnly));
        cnf.write(QStringLiteral("[client]\nuser=root\nhost=127.0.0.1\nport=%1\nprotocol=TCP\n").arg(testdb::port()).toUtf8());
        cnf.close();
        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(QStringLiteral(TARVESA_BINARY_DIR "/tarvesa-impor"),
                   {"--defaults-file", cnf.fileName(), "--schema", kDemo, "--ya", f.dir()});
        QVERIFY(tool.waitForStarted());
        bool waiting = false;
        // Polls every 100 ms for up to 60 seconds until the server reports a lock wait on kDemo,
        // and stops early if the tool exits.
        for (int i = 0; i < 600 && !waiting && tool.state() == QProcess::Running; ++i) {
            QThread::msleep(100);
            waiting = testdb::lockWaits(kDemo) > 0;
        }
        // On failure the tool's merged output is printed.
        QVERIFY2(waiting, tool.readAll().constData());
        ::kill(pid_t(tool.processId()), SIGKILL);
        QVERIFY(tool.waitForFinished());
        // The rollback releases the lock, letting the blocked insert proceed on a connection whose
        // client is gone.
        q.exec("ROLLBACK");
        holder.close();
        // The server finds its client gone when the insert goes through.
        for (int i = 0; i < 300; ++i) {
            // This query names no schema, so its own connection is not counted; a count of 0 means
            // the tool's session has ended and its transaction is rolled back.
            if (value(QString(), "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = '" + kDemo + "'") == "0")
                break;
            QThread::msleep(100);
        }
        // The data matches the digest taken before the edits were imported, and kRina is still
        // active.
        QCOMPARE(digest(kDemo), before);
        QCOMPARE(value(kDemo, "SELECT status_pns FROM cache_pns WHERE nip = '" + kRina + "'"), QStringLiteral("aktif"));
    }
};

// QTEST_GUILESS_MAIN builds main on a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestImport)
#include "test_import.moc"
