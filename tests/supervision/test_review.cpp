// What a superior sees beside the review: the days left before a window
// closes, the plausibility notes, the unverified work per subordinate and
// the dashboard's line of waiting work. Server cases are small sets of
// activities of the executor (direct superior: the field head; two levels
// up: the agency head), dated by the server's clock.
#include "appcaller.h"
#include "app/profileload.h"
#include "fakecontext.h"
#include "orgfixture.h"
#include "progress/dashboardpage.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Schema every helper and test works in; initTestCase builds it from org.sql, and
// dashboardLineFailureIsReported builds it again after dropping one of its procedures.
const QString kSchema = QStringLiteral("t_review");
// Holds the three jenis_jabatan values that Act::sql writes, so figures() filters out no inserted
// row by type.
const QString kAllTypes = QStringLiteral("x,Utama,Tambahan,Lainnya");
// Names every status the tests write, including "0" for unverified and the two _by_spv states, so
// figures() filters out no inserted row by status.
const QString kAll = QStringLiteral("x,accepted,rejected,0,accepted_by_system,accepted_by_spv,rejected_by_spv");
// The answer refusedToOthers expects from as() for each caller and statement it lists.
const QStringList kRefused{QStringLiteral("refused")};

// Evaluates sql through testdb::rootValue rather than through AppCaller, so the result does not
// depend on which servant is asking.
QString root(const QString& sql)
{
    return testdb::rootValue(kSchema, sql);
}

// The server's day, offset by some days, as "yyyy-mm-dd".
QString day(int offset)
{
    // Takes the date from the server's CURDATE(), not the test machine's clock, so it matches the
    // CURDATE() expressions written into the activity rows. For example, day(-120) is the first
    // day that figures() lists.
    return root(QStringLiteral("SELECT CURDATE() + INTERVAL %1 DAY").arg(offset));
}

// One activity as a VALUES row: the executor's unless another NIP is given;
// task detail 3 ("Surat", 10 minutes), 2 (400 minutes) or 4 (30 minutes);
// the activity's day and its input as SQL expressions.
struct Act {
    // Needed so Act can be a QTest data type through Q_DECLARE_METATYPE and stored in a QList.
    Act() = default;
    // The parameter order (id, day, input, kode, volume, description) is the order the brace lists
    // in the tests use, e.g. {2, d2, {}, 4, 2, "..."}.
    Act(int id_, QString hari_, QString input_ = {}, int kode_ = 3, int volume_ = 1,
        QString deskripsi_ = QStringLiteral("Mengagendakan surat masuk dari dinas"))
        : id(id_), hari(std::move(hari_)), input(std::move(input_)), kode(kode_), volume(volume_),
          deskripsi(std::move(deskripsi_))
    {
    }

    // Written both as the row's id and as the key that field() looks up.
    int id = 0;
    QString hari;  // e.g. "CURDATE() - INTERVAL 2 DAY"
    QString input; // empty: two hours after the activity
    // Selects the jenis, jabatan code and minutes in sql(); any value other than 2 or 4 is treated
    // like 3.
    int kode = 3;
    int volume = 1;
    QString deskripsi;
    // Written quoted into status. "0" is the unverified state, the one the "x,0" filter and "back
    // to unverified" use.
    QString status = QStringLiteral("0");
    // An SQL expression written unquoted into tanggal_status, so "NULL" stays a real NULL.
    QString verif = QStringLiteral("NULL"); // verification moment
    // Written unquoted into tanggal_validasi; the tests set NOW() to mark an activity validated.
    QString validasi = QStringLiteral("NULL");
    // Rows default to the executor; tests switch to kAnalis or kPengelola to give another servant
    // the work.
    QString nip = kPelaksana;

    // Produces one VALUES tuple in the same column order that insert() names.
    QString sql() const
    {
        const QString jenis = kode == 2 ? "Lainnya" : kode == 4 ? "Tambahan" : "Utama";
        const QString jabatan = kode == 2 ? "300000" : kode == 4 ? "JP02" : "JP01";
        // Minutes per unit of the task detail. For example, kode 3 with volume 19 gives 190
        // minutes, and kode 4 with volume 2 gives 60.
        const QString bobot = kode == 2 ? "400" : kode == 4 ? "30" : "10";
        // Every activity starts at 08:00 of its day.
        const QString akt = "(" + hari + ") + INTERVAL 8 HOUR";
        // Both branches land at 10:00. Without an input the time is two hours after the 08:00
        // activity; with one it is 10:00 on the input's day. This way only the day differs between
        // activity and input.
        const QString inp = input.isEmpty() ? akt + " + INTERVAL 2 HOUR" : "(" + input + ") + INTERVAL 10 HOUR";
        // The status is quoted while verif and validasi are not. The satuan is a fixed 'x', and
        // every row carries the same two superior NIPs.
        return QStringLiteral("(%1, '%2', '%3', %4, '%5', '%6', %7, 'x', %8, %9, %10, '%11', %12, %13, "
                              "'198102022006011002', '198001012005011001')")
            .arg(id)
            .arg(nip, jenis)
            .arg(kode)
            .arg(jabatan, deskripsi)
            .arg(volume)
            .arg(bobot, akt, inp, status, verif, validasi);
    }
};

// Clears aktivitas first, so each call leaves exactly the given rows. All rows go in through a
// single multi-row INSERT.
bool insert(const QList<Act>& acts)
{
    QStringList rows;
    for (const Act& a : acts)
        rows << a.sql();
    // The DELETE and INSERT go in one rootExec call separated by ';', so a failure in either shows
    // as false.
    return testdb::rootExec(kSchema, "DELETE FROM aktivitas; INSERT INTO aktivitas (id, nip, jenis_jabatan, "
                                     "kode_rincian, kode_jabatan, deskripsi, volume, satuan, bobot_skr, "
                                     "tanggal_aktivitas, tanggal_input, status, tanggal_status, tanggal_validasi, "
                                     "nip_atasan1, nip_atasan2) VALUES " +
                                         rows.join(", "));
}

// Writes the four values into aktivitas_verifikasi_day_max, aktivitas_validasi_day_max,
// aktivitas_auto_approve and aktivitas_input_day_max. The ELSE branch leaves every other setting
// as it was. init() calls settings(5, 5, 5), so each test starts from five-day values.
bool settings(int verif, int valid, int otomatis, int input = 5)
{
    return testdb::rootExec(kSchema, QStringLiteral("UPDATE kinerja_setting SET nilai = CASE nama "
                                                    "WHEN 'aktivitas_verifikasi_day_max' THEN '%1' "
                                                    "WHEN 'aktivitas_validasi_day_max' THEN '%2' "
                                                    "WHEN 'aktivitas_auto_approve' THEN '%3' "
                                                    "WHEN 'aktivitas_input_day_max' THEN '%4' ELSE nilai END")
                                         .arg(verif)
                                         .arg(valid)
                                         .arg(otomatis)
                                         .arg(input));
}

// Runs sql as the servant nip, where an empty nip means anonymous, and returns the rows as
// AppCaller formats them. The tests compare them as '|'-joined fields.
QStringList as(const QString& nip, const QString& sql, const db::Params& params = {})
{
    AppCaller c(kSchema, nip);
    return c.call(sql, params);
}

// The review figures as the superior's list carries them, one row per
// activity: "id|sisa_hari|sisa_harix|sisa_hari_ket|segera|catatan|catatan_ket";
// the direct superior's list for an empty var_nip_atasan2, else the list two
// levels up. {"refused"} or {"denied"} as AppCaller answers.
QStringList listFigures(const QString& caller, const db::Params& params)
{
    // Only a non-empty var_nip_atasan2 selects the two-level procedure. A missing or empty
    // parameter keeps the direct superior's list.
    bool twoLevel = false;
    for (const auto& [name, value] : params)
        if (name == QLatin1String("var_nip_atasan2"))
            twoLevel = !value.isEmpty();
    try {
        AppCaller c(kSchema, caller);
        // Both procedures take the same seven parameters in the same order, so only the name
        // differs.
        const db::ResultSet rs = c.query().open(
            QStringLiteral("CALL %1(:var_nip, :var_tanggal_awal, :var_tanggal_akhir, :var_jenis_jabatan, :var_status, "
                           ":var_aktivitas, :var_nip_atasan2)")
                .arg(twoLevel ? QStringLiteral("kinerja_aktivitas_tampil_data_2tk")
                              : QStringLiteral("kinerja_aktivitas_tampil_data")),
            params);
        QStringList out;
        // Keeps seven columns per row in a fixed order. field() indexes them as 0 id, 1 sisa_hari,
        // 2 sisa_harix, 3 sisa_hari_ket, 4 segera, 5 catatan and 6 catatan_ket.
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList cells;
            for (const char* col : {"id", "sisa_hari", "sisa_harix", "sisa_hari_ket", "segera", "catatan", "catatan_ket"})
                cells << rs.text(r, QString::fromLatin1(col));
            out << cells.join('|');
        }
        return out;
    } catch (const db::DbError& e) {
        // SQLSTATE 45000 is the state a MySQL SIGNAL raises for user-defined errors; it is mapped
        // to the same {"refused"} that kRefused holds.
        if (e.sqlState() == "45000")
            return {QStringLiteral("refused")};
        // Any other failure carries its message, so an unexpected error appears in the failing
        // comparison instead of passing as an empty list.
        return {AppCaller::isDenied(e) ? QStringLiteral("denied") : QStringLiteral("error: ") + e.what()};
    }
}

// The review figures of the executor over the last 120 days, as the direct
// superior (empty atasan2) or the superior two levels up.
QStringList figures(const QString& caller, const QString& atasan2 = QString(), const QString& nip = kPelaksana)
{
    // Lists 120 days back to today, with every type and status and an empty activity filter, so
    // every row that insert() dates within that span comes back.
    return listFigures(caller, {{"var_nip", nip},
                                {"var_tanggal_awal", day(-120)},
                                {"var_tanggal_akhir", day(0)},
                                {"var_jenis_jabatan", kAllTypes},
                                {"var_status", kAll},
                                {"var_aktivitas", ""},
                                {"var_nip_atasan2", atasan2}});
}

// One field of the figures of one activity.
QString field(const QStringList& rows, int id, int col)
{
    // Matches on the first field only and takes the first row with that id.
    for (const QString& r : rows)
        if (r.section('|', 0, 0) == QString::number(id))
            return r.section('|', col, col);
    // Returned instead of an empty string, so a missing row cannot pass a check that expects an
    // empty note or deadline.
    return QStringLiteral("<no row>");
}

// Gives the day n days after the first of the previous month. The largest n used, 23, still stays
// inside that month, since every month has at least 28 days.
QString previousMonthDay(int n)
{
    return QStringLiteral("DATE_FORMAT(CURDATE() - INTERVAL 1 MONTH, '%Y-%m-01') + INTERVAL %1 DAY").arg(n);
}

} // namespace

// Lets QList<Act> serve as a column type in plausibilityNotes_data.
Q_DECLARE_METATYPE(Act)

class TestReview : public QObject {
    Q_OBJECT
private slots:
    // Runs once. The activities themselves are replaced by insert() in each test.
    void initTestCase() { QVERIFY(testdb::createSchema(kSchema, {QStringLiteral("org.sql")})); }

    // QtTest calls init before every data row. Tests that change windows through settings() or a
    // direct UPDATE therefore do not leak into the next row.
    void init() { QVERIFY(settings(5, 5, 5)); }

    // ------------------------------------------------------------ notes

    void plausibilityNotes_data()
    {
        QTest::addColumn<QList<Act>>("acts");
        QTest::addColumn<QString>("catatan"); // of activity 1
        QTest::addColumn<QString>("reason");  // a piece of its tooltip

        // Two days back lies inside every window at the default settings, so only the rule under
        // test can raise a note.
        const QString d2 = QStringLiteral("CURDATE() - INTERVAL 2 DAY");
        // Totals 10 + 60 = 70 minutes, with two different descriptions and no history: nothing to
        // note.
        QTest::newRow("an ordinary day") << QList<Act>{{1, d2}, {2, d2, {}, 4, 2, "Mengelola arsip aktif bidang"}}
                                         << "" << "";

        // The 400-minute training counts the operational maximum, 300.
        QTest::newRow("day above 480 minutes")
            << QList<Act>{{1, d2, {}, 2, 1, "Pelatihan teknis di provinsi"}, {2, d2, {}, 3, 19}} << "Hari > 480 menit"
            << ": 490 menit, melebihi 480 menit sehari.";
        // Totals 300 + 18 × 10 = 480. The note needs more than 480, so the equal case stays
        // silent.
        QTest::newRow("480 minutes exactly") << QList<Act>{{1, d2, {}, 2, 1, "Pelatihan teknis di provinsi"},
                                                           {2, d2, {}, 3, 18}}
                                             << "" << "";
        // Same 19 × 10 minutes as the case above, but rejected. The day then counts only the 300
        // of the training.
        Act rejected{2, d2, {}, 3, 19};
        rejected.status = "rejected";
        QTest::newRow("a rejected activity adds no minutes")
            << QList<Act>{{1, d2, {}, 2, 1, "Pelatihan teknis di provinsi"}, rejected} << "" << "";
        // The day still totals 300 + 300 + 190 = 790 from the other rows, yet the rejected
        // activity 1 gets no note of its own.
        Act rejectedTarget{1, d2, {}, 2, 1, "Pelatihan teknis di provinsi"};
        rejectedTarget.status = "rejected";
        QTest::newRow("a rejected activity carries no note")
            << QList<Act>{rejectedTarget, {2, d2, {}, 2, 1, "Pelatihan teknis di provinsi"}, {3, d2, {}, 3, 19}} << ""
            << "";

        QTest::newRow("same description twice on the day")
            << QList<Act>{{1, d2}, {2, d2}} << "Deskripsi ganda" << "tercatat 2 kali pada hari yang sama";
        // The second description differs only in case and in blanks at its ends, and its task
        // detail differs too. It still counts as the same text.
        QTest::newRow("same description in other case and blanks")
            << QList<Act>{{1, d2}, {2, d2, {}, 4, 1, "  MENGAGENDAKAN surat masuk dari dinas "}} << "Deskripsi ganda"
            << "2 kali";
        QTest::newRow("same description on another day")
            << QList<Act>{{1, d2}, {2, "CURDATE() - INTERVAL 3 DAY"}} << "" << "";

        // Day offsets n*2 + n%2 run 0, 3, 4, 7, 8, 11, 12, 15, 16, 19, 20, 23: twelve distinct
        // days of the previous month.
        QList<Act> twelve;
        for (int n = 0; n < 12; ++n)
            twelve << Act{n + 1, previousMonthDay(n * 2 + n % 2)};
        // Twelve days reaches the limit of 12 named in the reason, so the note applies at the
        // limit and not only above it.
        QTest::newRow("same description on 12 days of the month")
            << twelve << "Deskripsi berulang" << "pada 12 hari berbeda dalam bulan ini (batas 12 hari)";
        QTest::newRow("on 11 days of the month") << twelve.mid(0, 11) << "" << "";
        QList<Act> split = twelve.mid(0, 11);
        // Three days before the first of the previous month lies in the month before that. Only
        // eleven days then share a month.
        split << Act{12, "DATE_FORMAT(CURDATE() - INTERVAL 1 MONTH, '%Y-%m-01') - INTERVAL 3 DAY"};
        QTest::newRow("the twelfth day in another month") << split << "" << "";

        // The activity is 8 days back and the input 2 days back, so the input is 6 days after the
        // work. That is over the limit of 5 that init sets.
        QTest::newRow("input 6 days after the work")
            << QList<Act>{{1, "CURDATE() - INTERVAL 8 DAY", "CURDATE() - INTERVAL 2 DAY"}} << "Input terlambat"
            << "Dicatat 6 hari setelah dikerjakan; batas input 5 hari.";
        QTest::newRow("input 5 days after the work")
            << QList<Act>{{1, "CURDATE() - INTERVAL 7 DAY", "CURDATE() - INTERVAL 2 DAY"}} << "" << "";

        // Builds count earlier kode-3 activities, with ids from 10, every third day from
        // firstDayBack, each with its own description so no duplicate note arises. For example,
        // history(5, 5, 2) has volume 2 on days 5, 8, 11, 14 and 17 back, a mean of 2.
        auto history = [](int count, int firstDayBack, int volume) {
            QList<Act> h;
            for (int n = 0; n < count; ++n)
                h << Act{n + 10, QStringLiteral("CURDATE() - INTERVAL %1 DAY").arg(firstDayBack + n * 3), {}, 3,
                         volume, QStringLiteral("Surat masuk nomor %1").arg(n)};
            return h;
        };
        // 7 is more than 3 × 2 = 6, so the volume is flagged.
        QTest::newRow("volume above 3 times the mean of 5 earlier")
            << (history(5, 5, 2) << Act{1, d2, {}, 3, 7, "Surat masuk hari ini"}) << "Volume tidak biasa"
            << "Volume 7 lebih dari 3 kali rata-rata 2 untuk rincian tugas ini (5 aktivitas dalam 90 hari";
        // 6 equals 3 × 2 and is not more, so there is no note.
        QTest::newRow("volume at 3 times the mean")
            << (history(5, 5, 2) << Act{1, d2, {}, 3, 6, "Surat masuk hari ini"}) << "" << "";
        // Four earlier activities give a mean of 2 as well, yet there is no note, so five earlier
        // ones are needed.
        QTest::newRow("only 4 earlier activities")
            << (history(4, 5, 2) << Act{1, d2, {}, 3, 7, "Surat masuk hari ini"}) << "" << "";
        // Days 95 to 107 back are still inside figures()' 120-day span, but they are outside the
        // 90 days the rule looks at.
        QTest::newRow("earlier activities older than 90 days")
            << (history(5, 95, 2) << Act{1, d2, {}, 3, 7, "Surat masuk hari ini"}) << "" << "";
        // The history is kode 3 and today's activity is kode 4, so the mean is taken per task
        // detail.
        QTest::newRow("another task detail's history")
            << (history(5, 5, 2) << Act{1, d2, {}, 4, 7, "Arsip hari ini"}) << "" << "";

        // Two trainings of 300 minutes each make 600 and share a description. Both notes appear,
        // joined by ", ", in the order shown.
        QTest::newRow("two rules at once")
            << QList<Act>{{1, d2, {}, 2, 1, "Pelatihan teknis di provinsi"},
                          {2, d2, {}, 2, 1, "Pelatihan teknis di provinsi"}}
            << "Hari > 480 menit, Deskripsi ganda" << ": 600 menit";
    }

    void plausibilityNotes()
    {
        QFETCH(QList<Act>, acts);
        QFETCH(QString, catatan);
        QFETCH(QString, reason);
        QVERIFY(insert(acts));
        // Listed by the field head, the executor's direct superior.
        const QStringList rows = figures(kKabid);
        // One row per inserted activity: all are the executor's and inside the 120-day span.
        QCOMPARE(rows.size(), acts.size());
        QCOMPARE(field(rows, 1, 5), catatan);
        const QString ket = field(rows, 1, 6);
        // contains() below accepts an empty reason in any text, so this line is what checks that
        // the tooltip is empty whenever no note is expected.
        QCOMPARE(ket.isEmpty(), reason.isEmpty());
        QVERIFY2(ket.contains(reason), qPrintable(ket));
        // One reason per note.
        QCOMPARE(ket.isEmpty() ? 0 : ket.count('\n') + 1, catatan.isEmpty() ? 0 : catatan.count(", ") + 1);
    }

    // The notes are kept between lists. A change that can move a note
    // computes them again; one that cannot (an approval, another servant's
    // work) finds them kept, which a kept text changed here shows.
    void keptNotesFollowChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("catatan");

        // Planted into the stored notes by the test before the change. Reading it back shows the
        // note was not computed again.
        const QString kept = QStringLiteral("kept");
        QTest::newRow("nothing") << "" << 1 << kept;
        // Approving activity 3 changes nothing that activity 1's note rests on.
        QTest::newRow("an approval") << "UPDATE aktivitas SET status = 'accepted', tanggal_status = NOW(), "
                                        "nip_verifikator = '198102022006011002' WHERE id = 3"
                                     << 1 << kept;
        // Activity 5 belongs to kAnalis, not to the executor whose list is read.
        QTest::newRow("another servant's work")
            << "DELETE FROM aktivitas WHERE id = 5" << 1 << kept;
        // Copies activity 3 as activity 4 on the same day with the same description. Activity 3,
        // which had no note, must now get the duplicate note.
        QTest::newRow("a new duplicate") << "INSERT INTO aktivitas (id, nip, jenis_jabatan, kode_rincian, kode_jabatan, "
                                            "deskripsi, volume, satuan, bobot_skr, tanggal_aktivitas, tanggal_input, "
                                            "status, nip_atasan1, nip_atasan2) SELECT 4, nip, jenis_jabatan, "
                                            "kode_rincian, kode_jabatan, deskripsi, 1, satuan, bobot_skr, "
                                            "tanggal_aktivitas, tanggal_input, '0', nip_atasan1, nip_atasan2 "
                                            "FROM aktivitas WHERE id = 3"
                                         << 3 << "Deskripsi ganda";
        // Activity 1's duplicate is activity 2; each of the four changes that follow takes 2 out
        // of the comparison in a different way, and each must clear the planted note.
        QTest::newRow("the duplicate rejected") << "UPDATE aktivitas SET status = 'rejected' WHERE id = 2" << 1 << "";
        QTest::newRow("the duplicate told otherwise")
            << "UPDATE aktivitas SET deskripsi = 'Menyusun laporan' WHERE id = 2" << 1 << "";
        QTest::newRow("the duplicate moved a day")
            << "UPDATE aktivitas SET tanggal_aktivitas = tanggal_aktivitas - INTERVAL 1 DAY WHERE id = 2" << 1 << "";
        QTest::newRow("the duplicate deleted") << "DELETE FROM aktivitas WHERE id = 2" << 1 << "";
        // Activity 3 was entered three days after its work. A one-day input limit makes it late,
        // and init restores the limit afterwards.
        QTest::newRow("a shorter input window")
            << "UPDATE kinerja_setting SET nilai = '1' WHERE nama = 'aktivitas_input_day_max'" << 3
            << "Input terlambat";
        // Ages both stored tables by eight days before kinerja_catatan_bersihkan runs. The real
        // note comes back instead of "kept", so the entries were dropped and computed afresh.
        QTest::newRow("a week unread") << "UPDATE kinerja_catatan_tanda SET dihitung = NOW() - INTERVAL 8 DAY; "
                                          "UPDATE kinerja_catatan_simpan SET dihitung = NOW() - INTERVAL 8 DAY; "
                                          "CALL kinerja_catatan_bersihkan()"
                                       << 1 << "Deskripsi ganda";
    }

    void keptNotesFollowChanges()
    {
        QFETCH(QString, change);
        QFETCH(int, id);
        QFETCH(QString, catatan);
        const QString d2 = QStringLiteral("CURDATE() - INTERVAL 2 DAY");
        // Same day and description as activities 1 and 2, but owned by kAnalis. It gives "another
        // servant's work" a row to delete.
        Act other{5, d2};
        other.nip = kAnalis;
        // 1 and 2 the same on one day; 3 recorded three days late.
        QVERIFY(insert({{1, d2}, {2, d2}, {3, "CURDATE() - INTERVAL 4 DAY", "CURDATE() - INTERVAL 1 DAY", 4, 1,
                                           "Mengelola arsip aktif bidang"},
                        other}));
        // The first listing computes and stores the notes that the planted text then replaces.
        QStringList rows = figures(kKabid);
        QCOMPARE(field(rows, 1, 5), QStringLiteral("Deskripsi ganda"));
        QCOMPARE(field(rows, 3, 5), QString());
        // Overwrites every non-empty stored note. Activity 1's note becomes "kept", and activity
        // 3, with no note, is left as it was.
        QVERIFY(testdb::rootExec(kSchema, "UPDATE kinerja_catatan_simpan SET catatan = 'kept' WHERE catatan <> ''"));
        if (!change.isEmpty())
            QVERIFY(testdb::rootExec(kSchema, change));
        rows = figures(kKabid);
        QCOMPARE(field(rows, id, 5), catatan);
    }

    // --------------------------------------------------------- deadlines

    void deadlines_data()
    {
        QTest::addColumn<int>("verif");
        QTest::addColumn<int>("otomatis");
        QTest::addColumn<bool>("twoLevel");
        QTest::addColumn<QString>("status");
        // The activity itself is dated one day before its input.
        QTest::addColumn<int>("inputBack");  // days since the input
        QTest::addColumn<int>("verifBack");  // days since the verification, -1: none
        QTest::addColumn<bool>("validated");
        QTest::addColumn<QString>("sisa");   // sisa_hari
        QTest::addColumn<QString>("shown");  // sisa_harix; "@n" stands for the day n days from today
        QTest::addColumn<QString>("segera");

        // With a 5-day window and input today, 5 days remain. In these rows the automatic approval
        // falls on the input day plus otomatis plus one: @6 here, and @2 when the input was 4 days
        // ago.
        QTest::newRow("put in today") << 5 << 5 << false << "0" << 0 << -1 << false << "5" << "5 hari, otomatis @6"
                                      << "0";
        QTest::newRow("second to last day") << 5 << 5 << false << "0" << 4 << -1 << false << "1"
                                            << "1 hari, otomatis @2" << "0";
        // Input 5 days ago with a 5-day window: the last day is today, so 0 remains, "hari ini" is
        // shown and segera is 1.
        QTest::newRow("last day") << 5 << 5 << false << "0" << 5 << -1 << false << "0" << "hari ini, otomatis @1"
                                  << "1";
        // Input 7 days ago: the window closed 2 days ago, giving -2. The approval would fall on
        // day -1 but is shown as today, @0.
        QTest::newRow("window closed, approval due") << 5 << 5 << false << "0" << 7 << -1 << false << "-2"
                                                     << "lewat batas, otomatis @0" << "0";
        // The approval comes on @1, before the window's last day on @2. Today is therefore the
        // last day to act, and 0 remains.
        QTest::newRow("system approves before the window closes")
            << 5 << 3 << false << "0" << 3 << -1 << false << "0" << "hari ini, otomatis @1" << "1";
        // The approval would fall on day -3 + 2 + 1 = 0, and it is shown as today, @0.
        QTest::newRow("approval overdue in an open window")
            << 5 << 2 << false << "0" << 3 << -1 << false << "0" << "hari ini, otomatis @0" << "1";
        // The 2-day window ends today, earlier than the approval on @4, so 0 remains.
        QTest::newRow("window closes before the approval")
            << 2 << 5 << false << "0" << 2 << -1 << false << "0" << "hari ini, otomatis @4" << "1";
        QTest::newRow("verified: nothing waits for the direct superior")
            << 5 << 5 << false << "accepted" << 1 << 0 << false << "" << "" << "0";
        // For the superior two levels up, the validation window of 5 runs from the verification
        // day. Verified 2 days ago leaves 3, and no approval date is shown.
        QTest::newRow("validation, verified two days ago")
            << 5 << 5 << true << "accepted" << 3 << 2 << false << "3" << "3 hari" << "0";
        // Verified 5 days ago, and a rejected activity waits for validation as an accepted one
        // does.
        QTest::newRow("validation, last day") << 5 << 5 << true << "rejected" << 6 << 5 << false << "0" << "hari ini"
                                              << "1";
        QTest::newRow("validation window closed") << 5 << 5 << true << "accepted" << 7 << 6 << false << "-1"
                                                  << "lewat batas" << "0";
        // The same activity as in the row above, but validated, so sisa_hari and sisa_harix are
        // empty.
        QTest::newRow("validated: nothing waits") << 5 << 5 << true << "accepted" << 3 << 2 << true << "" << "" << "0";
    }

    void deadlines()
    {
        QFETCH(int, verif);
        QFETCH(int, otomatis);
        QFETCH(bool, twoLevel);
        QFETCH(QString, status);
        QFETCH(int, inputBack);
        QFETCH(int, verifBack);
        QFETCH(bool, validated);
        QFETCH(QString, sisa);
        QFETCH(QString, shown);
        QFETCH(QString, segera);
        // Only the verification and approval windows vary here; validation stays at 5, which the
        // tooltip check below relies on.
        QVERIFY(settings(verif, 5, otomatis));
        Act a{1, QStringLiteral("CURDATE() - INTERVAL %1 DAY").arg(inputBack + 1),
              QStringLiteral("CURDATE() - INTERVAL %1 DAY").arg(inputBack)};
        a.status = status;
        // Verified at 11:00, inside the verification day.
        if (verifBack >= 0)
            a.verif = QStringLiteral("CURDATE() - INTERVAL %1 DAY + INTERVAL 11 HOUR").arg(verifBack);
        if (validated)
            a.validasi = QStringLiteral("NOW()");
        QVERIFY(insert({a}));
        // Turns each "@n" into a real date; the largest token used is @6.
        for (int n = 0; n <= 7; ++n)
            shown.replace("@" + QString::number(n), day(n));
        // The agency head is both the caller and var_nip_atasan2. refusedToOthers shows that
        // listing in another's name is refused.
        const QStringList rows = twoLevel ? figures(kKepala, kKepala) : figures(kKabid);
        QCOMPARE(field(rows, 1, 1), sisa);
        QCOMPARE(field(rows, 1, 2), shown);
        QCOMPARE(field(rows, 1, 4), segera);
        // The tooltip names the window's last day.
        if (!sisa.isEmpty())
            QVERIFY(field(rows, 1, 3).contains(twoLevel ? "Batas validasi " + day(5 - verifBack)
                                                        : "Batas verifikasi " + day(verif - inputBack)));
    }

    // The list's filters select the same rows as the list.
    void followsTheListsSelection()
    {
        // The activity 40 days back falls before the 30-day start.
        Act old{1, "CURDATE() - INTERVAL 40 DAY", "CURDATE() - INTERVAL 40 DAY"};
        // Excluded twice: its jenis is Tambahan, not Utama, and its description lacks "surat".
        Act other{2, "CURDATE() - INTERVAL 2 DAY", {}, 4, 1, "Mengelola arsip aktif"};
        QVERIFY(insert({old, other, {3, "CURDATE() - INTERVAL 2 DAY"}}));
        // The end date comes with a time part, and the activity two days back must still fall
        // inside the span.
        const QStringList rows = listFigures(kKabid, {{"var_nip", kPelaksana},
                                                      {"var_tanggal_awal", day(-30)},
                                                      {"var_tanggal_akhir", day(0) + " 00:00:00"},
                                                      {"var_jenis_jabatan", "x,Utama"},
                                                      {"var_status", "x,0"},
                                                      {"var_aktivitas", "surat"},
                                                      {"var_nip_atasan2", ""}});
        // Only activity 3 passes every filter.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].section('|', 0, 0), QStringLiteral("3"));
    }

    // ------------------------------------------------------------ trust

    void refusedToOthers_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("nip");
        QTest::addColumn<QString>("atasan2");
        // The date span and filters admit the one activity that refusedToOthers inserts, so a
        // refusal cannot be mistaken for an empty list.
        const QString direct = QStringLiteral("CALL kinerja_aktivitas_tampil_data(:nip, '2000-01-01', '2100-01-01', "
                                              "'x,Utama,Tambahan,Lainnya', 'x,0,accepted,rejected', '', :atasan2)");
        const QString twoLevel = QString(direct).replace("tampil_data(", "tampil_data_2tk(");
        QTest::newRow("figures, anonymous") << "" << direct << kPelaksana << "";
        // The executor names themself as var_nip_atasan2 for their own work.
        QTest::newRow("figures, the owner two levels up") << kPelaksana << twoLevel << kPelaksana << kPelaksana;
        QTest::newRow("figures, a colleague") << kAnalis << direct << kPelaksana << "";
        QTest::newRow("figures, two levels up as direct") << kKepala << direct << kPelaksana << "";
        // The field head is the direct superior, and the two-level procedure does not accept that.
        QTest::newRow("figures, direct as two levels up") << kKabid << twoLevel << kPelaksana << kKabid;
        // The field head asks for the two-level list in the agency head's name.
        QTest::newRow("figures, in another's name") << kKabid << twoLevel << kPelaksana << kKepala;
        const QString open = QStringLiteral("CALL kinerja_bawahan_belum_verifikasi(:nip)");
        QTest::newRow("unverified counts, anonymous") << "" << open << kKabid << "";
        QTest::newRow("unverified counts, of another") << kAnalis << open << kKabid << "";
        const QString waiting = QStringLiteral("CALL kinerja_bawahan_menunggu(:nip)");
        QTest::newRow("waiting work, anonymous") << "" << waiting << kKabid << "";
        QTest::newRow("waiting work, of another") << kPelaksana << waiting << kKabid << "";
    }

    void refusedToOthers()
    {
        QFETCH(QString, caller);
        QFETCH(QString, sql);
        QFETCH(QString, nip);
        QFETCH(QString, atasan2);
        // One activity exists, so the call has data it could return.
        QVERIFY(insert({{1, "CURDATE() - INTERVAL 2 DAY"}}));
        db::Params params{{"nip", nip}};
        // The parameter is bound only when the statement names it; the other procedures take just
        // :nip.
        if (sql.contains(":atasan2"))
            params.push_back({"atasan2", atasan2});
        QCOMPARE(as(caller, sql, params), kRefused);
    }

    // ------------------------------------------------- waiting work

    void unverifiedPerSubordinate()
    {
        // Already verified, so it is not counted among the executor's open work.
        Act acceptedOne{4, "CURDATE() - INTERVAL 9 DAY", "CURDATE() - INTERVAL 9 DAY"};
        acceptedOne.status = "accepted";
        acceptedOne.verif = "CURDATE() - INTERVAL 8 DAY";
        Act twoLevel{5, "CURDATE() - INTERVAL 3 DAY", "CURDATE() - INTERVAL 2 DAY"};
        twoLevel.nip = kPengelola;
        // The executor's open inputs are today, 6 days ago and 3 days ago. That gives the count 3
        // and, from the oldest input (not the 7-day-old work), the age 6.
        QVERIFY(insert({{1, "CURDATE() - INTERVAL 1 DAY", "CURDATE()"},
                        {2, "CURDATE() - INTERVAL 7 DAY", "CURDATE() - INTERVAL 6 DAY"},
                        {3, "CURDATE() - INTERVAL 3 DAY", "CURDATE() - INTERVAL 3 DAY"},
                        acceptedOne,
                        twoLevel}));
        const QStringList rows = as(kKabid, "CALL kinerja_bawahan_belum_verifikasi(:n)", {{"n", kKabid}});
        QVERIFY(rows.contains(kPelaksana + "|3|6"));
        // kPengelola's one activity was entered 2 days ago.
        QVERIFY(rows.contains(kPengelola + "|1|2")); // two levels down
        // A subordinate with nothing open still gets a row, with the age left empty.
        QVERIFY(rows.contains(kAnalis + "|0|"));     // nothing open: no age
        // One row per subordinate, the same number that kinerja_show_bawahan lists for the field
        // head.
        QCOMPARE(as(kKabid, "CALL kinerja_show_bawahan(:n, '', 'x,struktural,fungsional,pelaksana', "
                            "'x,Definitif,Plt,Tugas Sampiran')",
                    {{"n", kKabid}})
                     .size(),
                 rows.size());
    }

    void waitingWorkOfASuperior()
    {
        // The work falls two days and the input one day before the verification, which comes at
        // 11:00 verifBack days ago.
        auto verified = [](int id, const QString& nip, const QString& status, int verifBack, bool validated) {
            Act a{id, QStringLiteral("CURDATE() - INTERVAL %1 DAY").arg(verifBack + 2),
                  QStringLiteral("CURDATE() - INTERVAL %1 DAY").arg(verifBack + 1)};
            a.nip = nip;
            a.status = status;
            a.verif = QStringLiteral("CURDATE() - INTERVAL %1 DAY + INTERVAL 11 HOUR").arg(verifBack);
            if (validated)
                a.validasi = QStringLiteral("NOW()");
            return a;
        };
        QVERIFY(insert({
            {1, "CURDATE() - INTERVAL 1 DAY", "CURDATE()"},                          // to verify
            {2, "CURDATE() - INTERVAL 6 DAY", "CURDATE() - INTERVAL 5 DAY"},         // to verify, approved tonight
            {3, "CURDATE() - INTERVAL 7 DAY", "CURDATE() - INTERVAL 6 DAY"},         // too late, approved next hour
            verified(4, kPelaksana, "accepted", 1, false),                           // verified already
            verified(5, kPengelola, "accepted", 1, false),                           // to validate
            verified(6, kPengelola, "rejected", 5, false),                           // to validate, last day
            verified(7, kPengelola, "rejected", 6, false),                           // validation window closed
            verified(8, kPengelola, "accepted", 1, true),                            // validated
        }));
        // For the field head: 2 to verify (ids 1 and 2; id 3's window has closed), 2 to validate
        // (kPengelola's 5 and 6), and 2 approved by the system within a day (ids 2 and 3). The
        // dashboard line labels the fields in that order.
        QCOMPARE(as(kKabid, "CALL kinerja_bawahan_menunggu(:n)", {{"n", kKabid}}), QStringList{"2|2|2"});
        // The agency head verifies none of these and validates the executor's.
        QCOMPARE(as(kKepala, "CALL kinerja_bawahan_menunggu(:n)", {{"n", kKepala}}), QStringList{"0|1|0"});
    }

    // The count of work waiting for validation reads a kept list of the
    // verified, unvalidated activities. After each change, one after
    // another, the list holds exactly those activities, and the count
    // equals the one read from the activities themselves.
    void waitingForValidationFollowsEveryChange_data()
    {
        // Each row's change applies to the state the row before left, so the rows only mean
        // something when run in the order given.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("waiting"); // the agency head's count afterwards
        QTest::newRow("verify") << "UPDATE aktivitas SET status = 'accepted', tanggal_status = NOW() WHERE id = 1"
                                << "2";
        QTest::newRow("reject instead") << "UPDATE aktivitas SET status = 'rejected' WHERE id = 1" << "2";
        QTest::newRow("validate") << "UPDATE aktivitas SET tanggal_validasi = NOW() WHERE id = 2" << "1";
        QTest::newRow("validation undone") << "UPDATE aktivitas SET tanggal_validasi = NULL WHERE id = 2" << "2";
        // rejected_by_spv is neither accepted nor rejected, so only activity 2 leaves the count.
        QTest::newRow("rejected by the supervisor")
            << "UPDATE aktivitas SET status = 'rejected_by_spv' WHERE id = 2" << "1";
        // Activity 1 is now verified two days back, still inside the 5-day window. The count stays
        // at 1, and the kept row's day must follow.
        QTest::newRow("verified on another day")
            << "UPDATE aktivitas SET tanggal_status = tanggal_status - INTERVAL 2 DAY WHERE id = 1" << "1";
        // Verified 11 days back, so outside the window. It stays in the kept list (the truth query
        // has no window) but drops from the count.
        QTest::newRow("out of the window")
            << "UPDATE aktivitas SET tanggal_status = tanggal_status - INTERVAL 9 DAY WHERE id = 1" << "0";
        QTest::newRow("back to unverified")
            << "UPDATE aktivitas SET status = '0', tanggal_status = NULL WHERE id = 1" << "0";
        // Both return to a fresh verification with no validation, giving 2 again.
        QTest::newRow("verified anew") << "UPDATE aktivitas SET status = 'accepted', tanggal_status = NOW(), "
                                          "tanggal_validasi = NULL WHERE id IN (1, 2)"
                                       << "2";
        // the field head's own work is validated by nobody
        QTest::newRow("another servant's") << "UPDATE aktivitas SET nip = '" + kKabid + "' WHERE id = 2" << "1";
        QTest::newRow("deleted") << "DELETE FROM aktivitas WHERE id = 1" << "0";
    }

    void waitingForValidationFollowsEveryChange()
    {
        QFETCH(QString, change);
        QFETCH(QString, waiting);
        // Only the first row seeds the activities, with one unverified, one verified an hour ago
        // and one validated. Every later row builds on the data that the earlier rows changed.
        if (QByteArray(QTest::currentDataTag()) == "verify") {
            Act unverified{1, "CURDATE() - INTERVAL 1 DAY", "CURDATE()"};
            Act verified{2, "CURDATE() - INTERVAL 2 DAY", "CURDATE() - INTERVAL 1 DAY"};
            verified.status = QStringLiteral("accepted");
            verified.verif = QStringLiteral("NOW() - INTERVAL 1 HOUR");
            Act validated = verified;
            validated.id = 3;
            validated.validasi = QStringLiteral("NOW()");
            QVERIFY(insert({unverified, verified, validated}));
        }
        QVERIFY(testdb::rootExec(kSchema, change));
        // Reads the waiting set straight from aktivitas: accepted or rejected, verified and not
        // validated, with no window applied.
        const QString truth = root("SELECT COALESCE(GROUP_CONCAT(id ORDER BY id), '') FROM aktivitas "
                                   "WHERE status IN ('accepted', 'rejected') AND tanggal_validasi IS NULL "
                                   "AND tanggal_status IS NOT NULL");
        // The kept list must hold exactly the same ids in the same order.
        QCOMPARE(root("SELECT COALESCE(GROUP_CONCAT(id ORDER BY id), '') FROM kinerja_validasi_tunggu"), truth);
        // Each kept row must also carry its activity's current owner and verification day.
        QCOMPARE(root("SELECT COUNT(*) FROM kinerja_validasi_tunggu t JOIN aktivitas a ON a.id = t.id "
                      "WHERE t.nip <> a.nip OR t.hari <> DATE(a.tanggal_status)"),
                 QStringLiteral("0"));
        // The second field of the agency head's row is the count waiting for validation.
        QCOMPARE(as(kKepala, "CALL kinerja_bawahan_menunggu(:n)", {{"n", kKepala}}).value(0).section('|', 1, 1),
                 waiting);
    }

    // The nightly purge drops what the window left behind; a window raised
    // later still counts those from the activities until the kept list
    // holds it whole again.
    void waitingForValidationAfterThePurge()
    {
        // Verified at 11:00 back days ago, with work and input two and one days earlier.
        auto verified = [](int id, int back) {
            Act a{id, QStringLiteral("CURDATE() - INTERVAL %1 DAY").arg(back + 2),
                  QStringLiteral("CURDATE() - INTERVAL %1 DAY").arg(back + 1)};
            a.status = QStringLiteral("accepted");
            a.verif = QStringLiteral("CURDATE() - INTERVAL %1 DAY + INTERVAL 11 HOUR").arg(back);
            return a;
        };
        QVERIFY(insert({verified(1, 1), verified(2, 5), verified(3, 8)}));
        const QString waiting = QStringLiteral("CALL kinerja_bawahan_menunggu(:n)");
        // With a 5-day window, the activities verified 1 and 5 days back count and the one 8 days
        // back does not.
        QCOMPARE(as(kKepala, waiting, {{"n", kKepala}}).value(0).section('|', 1, 1), QStringLiteral("2"));

        // The purge drops activity 3, which falls outside the window, and records in sejak the
        // first day the list still holds.
        QVERIFY(testdb::rootExec(kSchema, "CALL kinerja_validasi_tunggu_bersihkan()"));
        QCOMPARE(root("SELECT GROUP_CONCAT(id ORDER BY id) FROM kinerja_validasi_tunggu"), QStringLiteral("1,2"));
        QCOMPARE(root("SELECT sejak = CURDATE() - INTERVAL 5 DAY FROM kinerja_validasi_tunggu_sejak"),
                 QStringLiteral("1"));
        QCOMPARE(as(kKepala, waiting, {{"n", kKepala}}).value(0).section('|', 1, 1), QStringLiteral("2"));

        // Raising the validation window to 10 brings activity 3 back into the count, even though
        // the kept list no longer holds it.
        QVERIFY(settings(5, 10, 5));
        QCOMPARE(as(kKepala, waiting, {{"n", kKepala}}).value(0).section('|', 1, 1), QStringLiteral("3"));
        // A purge under the longer window keeps the list's first day.
        QVERIFY(testdb::rootExec(kSchema, "CALL kinerja_validasi_tunggu_bersihkan()"));
        QCOMPARE(root("SELECT sejak = CURDATE() - INTERVAL 5 DAY FROM kinerja_validasi_tunggu_sejak"),
                 QStringLiteral("1"));
        QCOMPARE(as(kKepala, waiting, {{"n", kKepala}}).value(0).section('|', 1, 1), QStringLiteral("3"));
        // Runs after the last check. It only changes the state left to later tests, and init
        // resets the windows again anyway.
        QVERIFY(settings(5, 5, 5));
        QVERIFY(testdb::rootExec(kSchema, "UPDATE kinerja_validasi_tunggu_sejak SET sejak = CURDATE() - "
                                          "INTERVAL 31 DAY"));
    }

    // The dashboard of a superior shows the line, anybody else's does not;
    // a click asks for the subordinate list.
    void dashboardLine_data()
    {
        QTest::addColumn<QString>("nip");
        QTest::addColumn<QString>("line"); // empty: hidden
        // One activity whose input was 5 days ago, under 5-day windows: 1 waiting for
        // verification, 0 for validation and 1 approved by the system within a day.
        QTest::newRow("superior") << kKabid
                                  << "Aktivitas bawahan menunggu verifikasi: 1  \u00B7  menunggu validasi: 0  \u00B7  "
                                     "disetujui sistem dalam sehari: 1   \u203A Data Bawahan";
        // The executor supervises nobody, so the line stays hidden.
        QTest::newRow("executor") << kPelaksana << "";
    }

    void dashboardLine()
    {
        QFETCH(QString, nip);
        QFETCH(QString, line);
        // The same single activity serves both rows.
        QVERIFY(insert({{1, "CURDATE() - INTERVAL 6 DAY", "CURDATE() - INTERVAL 5 DAY"}}));
        FakeContext ctx(kSchema);
        DashboardPage page(ctx);
        // Acts as nip with "-" as the display name. The profile must then load completely before
        // the page opens.
        QVERIFY(ctx.actAs(nip, QStringLiteral("-")));
        QVERIFY(loadProfile(ctx, [](const QString&) {}).complete);
        page.open();
        // No message may have been shown while the counts were read.
        QVERIFY(ctx.msgs.log.isEmpty());
        // The line is visible exactly when a text is expected.
        QCOMPARE(!page.btDsBawahanMenunggu->isHidden(), !line.isEmpty());
        if (line.isEmpty())
            return;
        QCOMPARE(page.btDsBawahanMenunggu->text(), line);
        // Polishing applies the style before its font is read.
        page.btDsBawahanMenunggu->ensurePolished();
        QVERIFY(page.btDsBawahanMenunggu->font().bold()); // one is approved by the system tonight
        // A click must emit subordinatesRequested exactly once.
        QSignalSpy open(&page, &DashboardPage::subordinatesRequested);
        page.btDsBawahanMenunggu->click();
        QCOMPARE(open.count(), 1);

        // "Refresh progress" counts again: the subordinate's work was
        // verified meanwhile.
        QVERIFY(testdb::rootExec(kSchema, "UPDATE aktivitas SET status = 'accepted', tanggal_status = NOW()"));
        page.SpeedButton23->click();
        QVERIFY(ctx.msgs.log.isEmpty());
        QVERIFY(!page.btDsBawahanMenunggu->isHidden());
        // All counts are now zero, yet the superior's line stays visible and is recounted instead
        // of keeping the old numbers.
        QCOMPARE(page.btDsBawahanMenunggu->text(),
                 QStringLiteral("Aktivitas bawahan menunggu verifikasi: 0  \u00B7  menunggu validasi: 0  \u00B7  "
                                "disetujui sistem dalam sehari: 0   \u203A Data Bawahan"));
    }

    void dashboardLineFailureIsReported()
    {
        // Makes the count's procedure fail for the field head, who would otherwise see the line.
        QVERIFY(testdb::rootExec(kSchema, "DROP PROCEDURE kinerja_bawahan_menunggu"));
        FakeContext ctx(kSchema);
        DashboardPage page(ctx);
        QVERIFY(ctx.actAs(kKabid, QStringLiteral("Kabid Dua")));
        QVERIFY(loadProfile(ctx, [](const QString&) {}).complete);
        page.open();
        // Exactly one message, the standard GagalMengambil text.
        QCOMPARE(ctx.msgs.texts(), QStringList{QString::fromUtf8(stdmsg::GagalMengambil)});
        // After the failure the line is hidden, not shown with stale or zero counts.
        QVERIFY(page.btDsBawahanMenunggu->isHidden());
        // The profile itself loaded and the dashboard shows.
        QCOMPARE(ctx.activePage(), static_cast<QWidget*>(&page));
        // Rebuilds the schema so the dropped procedure exists again.
        QVERIFY(testdb::createSchema(kSchema, {QStringLiteral("org.sql")}));
    }
};

// Creates the application QTEST_MAIN needs, since DashboardPage builds widgets, and runs each
// private slot with its data rows.
QTEST_MAIN(TestReview)
#include "test_review.moc"
