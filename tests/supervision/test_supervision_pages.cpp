// The subordinate list and the review page as superiors use them, on a
// page context without a main window, against the server.
#include "activities/aktivitaspage.h"
#include "activities/uaktivitas_info.h"
#include "shell/pageheader.h"
#include "fakecontext.h"
#include "progresswatch.h"
#include "mainfixture.h"
#include "orgfixture.h"
#include "supervision/bawahanpage.h"
#include "supervision/bwaktivitaspage.h"
#include "supervision/ualasan_tolak.h"
#include "ui/stringgrid.h"

#include <QAction>
#include <QBrush>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Registers DialogEnd with Qt's meta-type system so it can serve as a QTest data column and be
// read back with QFETCH in rejectionReason.
Q_DECLARE_METATYPE(DialogEnd)

namespace {

// Every helper and test works in this one schema. initTestCase creates it once, and init restores
// it before each test function. Several tests rewrite rows, add a trigger or drop procedures, and
// they rely on that restore so their changes do not reach the next test.
const QString kSchema = QStringLiteral("t_supervision_pages");
// The text the pages show when an action finds no current row. Each refused action adds it once to
// the message log, so the tests compare lists made only of this text.
const QString kNotSelected = QString::fromUtf8(stdmsg::TidakAdaDipilih);

// Runs one query as root on the test schema and returns its single result as text. The tests
// compare that text directly: "1" for a true SQL condition, a comma list from GROUP_CONCAT, or a
// number they parse with toInt.
QString rootValue(const QString& sql)
{
    return testdb::rootValue(kSchema, sql);
}

// The server's date, parsed as an ISO date. Every fake clock here starts at 10:11:12 on this date,
// so the seed data's CURDATE() offsets and the page's idea of today name the same days.
QDate serverToday()
{
    return QDate::fromString(rootValue("SELECT CURDATE()"), Qt::ISODate);
}

// The id is pasted into the SQL unquoted, so it must be a numeric id string such as "205". The
// status comes back as stored text, for example "0" while unverified or "accepted".
QString statusOf(const QString& id)
{
    return rootValue("SELECT status FROM aktivitas WHERE id = " + id);
}

// The stored reason of an activity's rejection, as UTF-8 in hex (the
// command-line client's view of it is no proof of the bytes).
QByteArray storedReasonHex(const QString& id)
{
    // HEX gives uppercase digits and COALESCE turns a NULL reason into an empty string. The tests
    // compare the result with typed.toUtf8().toHex().toUpper(), or with an empty QByteArray when
    // no reason must be stored.
    return rootValue("SELECT COALESCE(HEX(alasan), '') FROM kinerja_alasan_tolak WHERE aktivitas_id = " + id)
        .toLatin1();
}

// A superior at the subordinate list, logged in on the server.
struct Superior {
    // ctx is declared before list and review, so it is built first. Both pages take it in their
    // constructors. A failing QVERIFY here returns from the constructor only, and the test then
    // goes on with this superior.
    explicit Superior(const QString& nip, const QString& name)
        : ctx(kSchema, QDateTime(serverToday(), QTime(10, 11, 12))), list(ctx), review(ctx)
    {
        QVERIFY(ctx.actAs(nip, name, QStringLiteral("Supervisor")));
        // Wires the hand-over the pages perform: btbAktivitasHarianClick on the list emits
        // activitiesRequested, and openFor receives it. Without this connection review_ never
        // reaches the review page. The signal's third argument is "B1" for a direct superior and
        // "B2" two levels up.
        QObject::connect(&list, &BawahanPage::activitiesRequested, &review, &BwAktivitasPage::openFor);
    }

    // Row 0 holds the captions, as the tests that read cell(0, …) show, so the search starts at
    // row 1. It returns the first matching row, or -1. On the list, column 1 holds the nip; on the
    // review, column 0 holds the activity id.
    int rowOf(StringGrid* g, int col, const QString& value) const
    {
        for (int r = 1; r < g->rowCount(); ++r)
            if (g->cell(r, col) == value)
                return r;
        return -1;
    }

    // Opens the list and the review of one subordinate.
    bool review_(const QString& nip)
    {
        list.open();
        const int row = rowOf(list.sg_bawahan, 1, nip);
        if (row < 0)
            return false;
        list.sg_bawahan->setCurrentRow(row);
        list.btbAktivitasHarianClick();
        return ctx.activePage() == &review;
    }

    // Widens the review to the last 30 days up to today and reloads.
    void widen()
    {
        // Dates come from the fake clock, not the server. Thirty days back reaches every seeded
        // activity; the oldest unverified one is 10 days old in subordinateList. Setting the dates
        // alone reloads nothing, so xBwAktivitasTampilDataClick follows.
        review.xBwAktivitasTanggalAwal->setDate(ctx.clock().today().addDays(-30));
        review.xBwAktivitasTanggalAkhir->setDate(ctx.clock().today());
        review.xBwAktivitasTampilDataClick();
    }

    bool select(const QString& id)
    {
        // Ids sit in column 0. When the id is absent, -1 is still passed to setCurrentRow and
        // false is returned, so the caller's QVERIFY ends the test before any action runs on the
        // wrong row.
        const int row = rowOf(review.sg_aktivitas_bawahan, 0, id);
        review.sg_aktivitas_bawahan->setCurrentRow(row);
        return row > 0;
    }

    // Must stay the first member, because the list and the review are constructed from it.
    FakeContext ctx;
    BawahanPage list;
    BwAktivitasPage review;
};

// n activities of the executor on one day four days back, ids from 1001:
// put in that day and unverified, or approved by the direct superior that
// day (for the superior two levels up to validate).
bool addActivitiesOfOneDay(int n, bool verified)
{
    // The recursive CTE yields 1..n, and each number copies activity 201 into id 1000 + i. All
    // copies are dated four days back: the activity at 08:00 and the input at 09:00. %2 fills
    // status, tanggal_status and nip_verifikator. Example: n = 3 and verified = false give ids
    // 1001–1003 with '0', NULL, NULL. With verified = true, each is 'accepted' at 10:00 that day
    // by 201's nip_atasan1.
    return testdb::rootExec(
        kSchema,
        QStringLiteral(
            "INSERT INTO aktivitas (id, nip, jenis_jabatan, kode_rincian, kode_jabatan, deskripsi, volume, satuan, "
            "bobot_skr, tanggal_aktivitas, tanggal_input, status, tanggal_status, nip_verifikator, nip_atasan1, "
            "nip_atasan2) "
            "WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "SELECT 1000 + n.i, a.nip, a.jenis_jabatan, a.kode_rincian, a.kode_jabatan, CONCAT('Surat masuk ke-', n.i), "
            "1, a.satuan, a.bobot_skr, CURDATE() - INTERVAL 4 DAY + INTERVAL 8 HOUR, "
            "CURDATE() - INTERVAL 4 DAY + INTERVAL 9 HOUR, %2, a.nip_atasan1, a.nip_atasan2 "
            "FROM aktivitas a JOIN n WHERE a.id = 201")
            .arg(n)
            .arg(verified ? QStringLiteral("'accepted', CURDATE() - INTERVAL 4 DAY + INTERVAL 10 HOUR, a.nip_atasan1")
                          : QStringLiteral("'0', NULL, NULL")));
}

} // namespace

class TestSupervisionPages : public QObject {
    Q_OBJECT
private slots:
    // The schema is built once from the two scripts. Each test then starts from init's restored
    // copy.
    void initTestCase() { QVERIFY(testdb::createSchema(kSchema, {QStringLiteral("org.sql"), QStringLiteral("activities.sql")})); }
    void init() { QVERIFY(testdb::restoreSchema(kSchema)); }

    // A direct superior's list: caption, filters, the unverified counts, then an empty result and
    // the refusals on it.
    void subordinateList()
    {
        Superior s(kKabid, QStringLiteral("Kabid Dua"));
        s.list.open();
        // open alone makes the list the active page, with no message shown.
        QCOMPARE(s.ctx.activePage(), static_cast<QWidget*>(&s.list));
        QCOMPARE(s.list.header()->caption(), QStringLiteral("Data Bawahan"));
        QVERIFY(s.ctx.msgs.log.isEmpty());
        // No acting post: the acting box is cleared and greyed.
        QVERIFY(!s.list.cbBawahanJBP->isChecked());
        QVERIFY(!s.list.cbBawahanJBP->isEnabled());
        // The leading "x" stays even when nothing is ticked, as positionKindList shows below. The
        // filter string is therefore never empty, and a query built from just "x" matches nobody.
        QCOMPARE(s.list.statusList(), QStringLiteral("x,Definitif"));
        StringGrid* g = s.list.sg_bawahan;
        QCOMPARE(g->colCount(), 11);
        // The count is rowCount minus the caption row.
        QCOMPARE(s.list.lbBawahanJumlah->text(), "Jumlah bawahan : " + QString::number(g->rowCount() - 1));
        const int row = s.rowOf(g, 1, kPelaksana);
        QVERIFY(row > 0);
        QCOMPARE(g->cell(row, 2), QStringLiteral("Pelaksana Empat"));
        QCOMPARE(g->cell(row, 6), QStringLiteral("0.00 %")); // no figure of the month yet
        QCOMPARE(g->cell(row, 8), QStringLiteral("Bawahan Langsung"));
        // The unverified work and the age of the oldest, in days since input.
        QCOMPARE(g->cell(0, 9), QStringLiteral("Blm. Verif."));
        QCOMPARE(g->cell(0, 10), QStringLiteral("Tertua (hari)"));
        // Column 9 holds the number of unverified activities and column 10 the age in days of the
        // oldest. For this subordinate that is 3 and 10; for the analyst, 1 and 1.
        QCOMPARE(g->cell(row, 9), QStringLiteral("3"));
        QCOMPARE(g->cell(row, 10), QStringLiteral("10"));
        const int analyst = s.rowOf(g, 1, kAnalis);
        QCOMPARE(g->cell(analyst, 9), QStringLiteral("1"));
        QCOMPARE(g->cell(analyst, 10), QStringLiteral("1"));

        // Nothing ticked in a group: the list is still asked for, and empty.
        for (QCheckBox* c : {s.list.cbBawahanJJabS, s.list.cbBawahanJJabF, s.list.cbBawahanJJabP})
            c->setChecked(false);
        QCOMPARE(s.list.positionKindList(), QStringLiteral("x"));
        // The list is fetched again with only "x" as kinds. It returns nothing, so the grid keeps
        // only its caption row.
        s.list.btBawahanTampilDataClick();
        QCOMPARE(s.list.lbBawahanJumlah->text(), QStringLiteral("Jumlah bawahan : 0"));
        QCOMPARE(g->rowCount(), 1);

        // Every action on an empty list refuses.
        s.list.btbAktivitasHarianClick();
        s.list.btbKualitasMutuClick();
        s.list.btbTugasTambahanClick();
        QCOMPARE(s.ctx.msgs.texts(), (QStringList{kNotSelected, kNotSelected, kNotSelected}));
        QCOMPARE(s.ctx.activePage(), static_cast<QWidget*>(&s.list));
    }

    // Four profile rows. In them, the acting box is ticked and enabled when field 9 or field 11 is
    // "Ya", or when field 16 is "6". Otherwise it is cleared and disabled.
    void actingBoxFollowsTheProfile_data()
    {
        QTest::addColumn<QString>("plt");
        QTest::addColumn<QString>("sampiran");
        QTest::addColumn<QString>("klasifikasi");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("none") << "Tidak" << "Tidak" << "2" << false;
        QTest::newRow("acting") << "Ya" << "Tidak" << "5" << true;
        QTest::newRow("side assignment") << "Tidak" << "Ya" << "4" << true;
        QTest::newRow("classification 6") << "Tidak" << "Tidak" << "6" << true;
    }

    void actingBoxFollowsTheProfile()
    {
        QFETCH(QString, plt);
        QFETCH(QString, sampiran);
        QFETCH(QString, klasifikasi);
        QFETCH(bool, enabled);
        Superior s(kKabid, QStringLiteral("Kabid Dua"));
        s.ctx.setProfile(9, plt);
        s.ctx.setProfile(11, sampiran);
        s.ctx.setProfile(16, klasifikasi);
        // The box is first set opposite to the expected result, so the test proves that open sets
        // it rather than leaving the state it found.
        s.list.cbBawahanJBP->setChecked(!enabled); // an earlier tick is overwritten
        s.list.open();
        QCOMPARE(s.list.cbBawahanJBP->isChecked(), enabled);
        QCOMPARE(s.list.cbBawahanJBP->isEnabled(), enabled);
        // An enabled box adds "Plt" and "Tugas Sampiran" to the status filter after "x,Definitif".
        QCOMPARE(s.list.statusList(), enabled ? QStringLiteral("x,Definitif,Plt,Tugas Sampiran")
                                              : QStringLiteral("x,Definitif"));
    }

    // With profile field 9 set to "Ya", kPlt's list includes kPengelola. That row shows "Plt" in
    // column 7 and is still a direct subordinate in column 8.
    void actingHeadSeesTheVacantFieldsStaff()
    {
        Superior s(kPlt, QStringLiteral("Analis Lima"));
        s.ctx.setProfile(9, QStringLiteral("Ya"));
        s.list.open();
        const int row = s.rowOf(s.list.sg_bawahan, 1, kPengelola);
        QVERIFY(row > 0);
        QCOMPARE(s.list.sg_bawahan->cell(row, 7), QStringLiteral("Plt"));
        QCOMPARE(s.list.sg_bawahan->cell(row, 8), QStringLiteral("Bawahan Langsung"));
    }

    // Opening the review as the direct superior: the mode, the default range, which panels show,
    // and how the range and the type boxes change the rows.
    void directReviewOpens()
    {
        Superior s(kKabid, QStringLiteral("Kabid Dua"));
        QSignalSpy asked(&s.list, &BawahanPage::activitiesRequested);
        QVERIFY(s.review_(kPelaksana));
        QCOMPARE(asked.size(), 1);
        // The third argument of the signal picks the review mode. "B1" gives the one-level panel
        // and the input-date label checked below.
        QCOMPARE(asked.at(0).at(2).toString(), QStringLiteral("B1"));
        QCOMPARE(s.review.header()->caption(), QStringLiteral("Aktivitas Harian Bawahan a.n. Pelaksana Empat"));
        QCOMPARE(s.review.xBwAktivitasLbTanggal->text(), QStringLiteral("Tanggal Input"));
        const QDate today = s.ctx.clock().today();
        // The default range runs from the first of the clock's month to today. widen then replaces
        // it.
        QCOMPARE(s.review.xBwAktivitasTanggalAwal->date(), QDate(today.year(), today.month(), 1));
        QCOMPARE(s.review.xBwAktivitasTanggalAkhir->date(), today);
        QVERIFY(!s.review.pBwAktivitasAction1tk->isHidden());
        QVERIFY(s.review.pBwAktivitasAction2tk->isHidden());
        QVERIFY(s.review.Setujui2->isEnabled());
        // Column 12 is hidden at width 0 in this mode. twoLevelReviewValidates shows it widened
        // two levels up.
        QCOMPARE(s.review.sg_aktivitas_bawahan->colWidth(12), 0);
        QVERIFY(s.ctx.msgs.log.isEmpty());

        s.widen();
        QCOMPARE(s.review.lbBwAktivitasJumlah->text(), QStringLiteral("Jumlah aktivitas : 5"));
        // A range of several days hides "Setujui Semua", while the single approve stays. Setting
        // from and to to one day shows it again, as the next step checks.
        QVERIFY(s.review.xBwAktivitasSetujuiAll->isHidden()); // a range of many days
        QVERIFY(!s.review.xBwAktivitasSetujui->isHidden());

        // One day: the "all" actions are offered.
        const QDate day = today.addDays(-2);
        s.review.xBwAktivitasTanggalAwal->setDate(day);
        s.review.xBwAktivitasTanggalAkhir->setDate(day);
        s.review.xBwAktivitasTampilDataClick();
        QVERIFY(!s.review.xBwAktivitasSetujuiAll->isHidden());
        QCOMPARE(s.review.lbBwAktivitasJumlah->text(), QStringLiteral("Jumlah aktivitas : 1"));

        // Only one type ticked.
        s.widen();
        s.review.cbBwJJab1->setChecked(false);
        s.review.cbBwJJab2->setChecked(false);
        // Clearing the first two type boxes leaves only "x,Lainnya", and 1 of the 5 activities
        // matches.
        QCOMPARE(s.review.typeList(), QStringLiteral("x,Lainnya"));
        s.review.xBwAktivitasTampilDataClick();
        QCOMPARE(s.review.lbBwAktivitasJumlah->text(), QStringLiteral("Jumlah aktivitas : 1"));
    }

    // answers feeds the fake message box in order, one answer per question. messages is every text
    // shown. Example "approve again": 203 is already approved, so a warning question comes first
    // (yes), then the confirmation (yes), then success — two answers for two questions. With
    // "reject the approved", a no at the warning ends the step with 203 still accepted. reask
    // starts with \r, so it continues the warning's first line.
    void approveAndReject_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("approve");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("reasonAsked");
        const QString reask = QStringLiteral("\rproses verifikasi kedua dan seterusnya juga akan merubah tanggal "
                                             "verifikasi di sistem.\rLanjut proses?");
        QTest::newRow("approve unverified")
            << "201" << true << QList<bool>{true}
            << QStringList{"Setujui aktivitas terpilih?", "Data berhasil disetujui!"} << "accepted" << false;
        QTest::newRow("reject unverified")
            << "205" << false << QList<bool>{true}
            << QStringList{"Tolak aktivitas terpilih?", "Data berhasil ditolak!"} << "rejected" << true;
        QTest::newRow("approve, then say no") << "201" << true << QList<bool>{false}
                                              << QStringList{"Setujui aktivitas terpilih?"} << "0" << false;
        QTest::newRow("approve again: asked first")
            << "203" << true << QList<bool>{true, true}
            << QStringList{"Aktivitas sudah disetujui oleh atasan!" + reask, "Setujui aktivitas terpilih?",
                           "Data berhasil disetujui!"}
            << "accepted" << false;
        QTest::newRow("reject the approved: no at the first question")
            << "203" << false << QList<bool>{false} << QStringList{"Aktivitas sudah diverifikasi oleh atasan!" + reask}
            << "accepted" << false;
        QTest::newRow("rejected one is approved without the question")
            << "202" << true << QList<bool>{true}
            << QStringList{"Setujui aktivitas terpilih?", "Data berhasil disetujui!"} << "accepted" << false;
    }

    // Approves or rejects one seeded activity and checks messages, stored status and whether the
    // reason dialog opened.
    void approveAndReject()
    {
        QFETCH(QString, id);
        QFETCH(bool, approve);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, messages);
        QFETCH(QString, status);
        QFETCH(bool, reasonAsked);
        Superior s(kKabid, QStringLiteral("Kabid Dua"));
        QVERIFY(s.review_(kPelaksana));
        s.widen();
        QVERIFY(s.select(id));
        s.ctx.msgs.answers = answers;
        // Only a rejection that goes through opens the reason dialog. The expectation closes it
        // with reject, so no reason is typed.
        if (reasonAsked)
            s.ctx.dialogRunner.expect([](QDialog& d) { d.reject(); });
        if (approve)
            s.review.xBwAktivitasSetujuiClick();
        else
            s.review.xBwAktivitasTolakClick();
        QCOMPARE(s.ctx.msgs.texts(), messages);
        QCOMPARE(statusOf(id), status);
        // The runner records each dialog it opened. A completed rejection opens exactly one reason
        // dialog; every other path opens none.
        QCOMPARE(s.ctx.dialogRunner.opened, reasonAsked ? QStringList{"Tfalasan_tolak"} : QStringList{});
    }

    // The reason asked after "Tolak": whatever happens to it, the rejection
    // stands; only a text of 1 to 500 characters saved with "Simpan" is
    // stored, and a text not stored is never lost without a question.
    void rejectionReason_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("save"); // Simpan, else Lewati
        QTest::addColumn<QList<bool>>("answers"); // after "Tolak aktivitas terpilih?"
        QTest::addColumn<QStringList>("between"); // messages while the dialog is open
        QTest::addColumn<DialogEnd>("end");
        QTest::addColumn<bool>("stored");
        const QString reason = QStringLiteral("Volume \"10 surat\" tidak sesuai bukti; mohon diperbaiki \U0001F4C4");
        QString tooLong = QStringLiteral("\U0001F4C4");
        // Grows one emoji plus 'a's until the dialog's own counter reports 501. The limit is thus
        // tested exactly one past 500, in the dialog's own measure of characters.
        while (Tfalasan_tolak::characters(tooLong) < 501)
            tooLong += QStringLiteral("a");
        const QString discard = Tfalasan_tolak::discardQuestion();
        QTest::newRow("saved") << reason << true << QList<bool>{} << QStringList{} << DialogEnd::Accepted << true;
        QTest::newRow("nothing typed, Simpan") << "" << true << QList<bool>{} << QStringList{} << DialogEnd::Rejected
                                               << false;
        QTest::newRow("spaces only, Simpan") << "  \n " << true << QList<bool>{} << QStringList{}
                                             << DialogEnd::Rejected << false;
        QTest::newRow("nothing typed, Lewati") << "" << false << QList<bool>{} << QStringList{}
                                               << DialogEnd::Rejected << false;
        QTest::newRow("typed, Lewati, yes") << reason << false << QList<bool>{true} << QStringList{discard}
                                            << DialogEnd::Rejected << false;
        QTest::newRow("typed, Lewati, no: stays open") << reason << false << QList<bool>{false}
                                                       << QStringList{discard} << DialogEnd::StillOpen << false;
        QTest::newRow("501 characters: stays open")
            << tooLong << true << QList<bool>{} << QStringList{"Alasan penolakan paling banyak 500 karakter, yang "
                                                               "diketik 501 karakter."}
            << DialogEnd::StillOpen << false;
    }

    // Rejects 205, then drives the reason dialog from inside the runner's callback.
    void rejectionReason()
    {
        QFETCH(QString, typed);
        QFETCH(bool, save);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, between);
        QFETCH(DialogEnd, end);
        QFETCH(bool, stored);
        Superior s(kKabid, QStringLiteral("Kabid Dua"));
        QVERIFY(s.review_(kPelaksana));
        s.widen();
        QVERIFY(s.select("205"));
        // The first true answers "Tolak aktivitas terpilih?". The row's own answers follow for the
        // questions the dialog asks.
        s.ctx.msgs.answers = QList<bool>{true} + answers;
        QString statusWhileOpen;
        // The callback runs while the dialog is open. The status read here proves the rejection
        // was committed before any reason was asked.
        s.ctx.dialogRunner.expect([&](QDialog& d) {
            auto* dialog = qobject_cast<Tfalasan_tolak*>(&d);
            QVERIFY(dialog);
            // Asked after the rejection went through.
            statusWhileOpen = statusOf("205");
            dialog->edAlasan->setPlainText(typed);
            (save ? dialog->btSimpan : dialog->btLewati)->click();
            // In every row, the typed text is still in the box after the button, whether the
            // dialog closed or stayed open.
            QCOMPARE(dialog->edAlasan->toPlainText(), typed);
        });
        s.review.xBwAktivitasTolakClick();
        QCOMPARE(statusWhileOpen, QStringLiteral("rejected"));
        QCOMPARE(s.ctx.dialogRunner.lastEnd(), end);
        QCOMPARE(s.ctx.msgs.texts(),
                 QStringList{"Tolak aktivitas terpilih?"} + between + QStringList{"Data berhasil ditolak!"});
        QCOMPARE(statusOf("205"), QStringLiteral("rejected"));
        // The stored bytes must equal the UTF-8 of the typed text, emoji and quotes included. Rows
        // that store nothing must leave no reason at all.
        QCOMPARE(storedReasonHex("205"), stored ? typed.toUtf8().toHex().toUpper() : QByteArray());
    }

    // A reason the server refuses (the activity approved meanwhile on
    // another computer) stays in the dialog, which stays open.
    void refusedReasonStaysTyped()
    {
        Superior s(kKabid, QStringLiteral("Kabid Dua"));
        QVERIFY(s.review_(kPelaksana));
        s.widen();
        QVERIFY(s.select("205"));
        s.ctx.msgs.answers = {true};
        s.ctx.dialogRunner.expect([&](QDialog& d) {
            auto* dialog = qobject_cast<Tfalasan_tolak*>(&d);
            QVERIFY(dialog);
            // Runs while the dialog is open, so by the time Simpan is pressed the activity is
            // already accepted and the server refuses the reason.
            QVERIFY(testdb::rootExec(kSchema, "UPDATE aktivitas SET status = 'accepted' WHERE id = 205"));
            dialog->edAlasan->setPlainText(QStringLiteral("alasan yang terlambat"));
            dialog->btSimpan->click();
            QCOMPARE(dialog->edAlasan->toPlainText(), QStringLiteral("alasan yang terlambat"));
        });
        s.review.xBwAktivitasTolakClick();
        QCOMPARE(s.ctx.dialogRunner.lastEnd(), DialogEnd::StillOpen);
        // The failure message shows inside the dialog's run, and the rejection's success message
        // still follows it.
        QCOMPARE(s.ctx.msgs.texts(), (QStringList{"Tolak aktivitas terpilih?",
                                                  "Alasan penolakan gagal disimpan!\rAktivitas tidak ditolak atasan.",
                                                  "Data berhasil ditolak!"}));
        QCOMPARE(storedReasonHex("205"), QByteArray());
    }

    // The owner reads the reason on the status of the own list and in the
    // details; an activity rejected without one shows no such row.
    void ownerReadsTheReason()
    {
        const QString reason = QStringLiteral("Bukti \"daftar hadir\" belum dilampirkan \U0001F4CE");
        {
            Superior s(kKabid, QStringLiteral("Kabid Dua"));
            QVERIFY(s.review_(kPelaksana));
            s.widen();
            QVERIFY(s.select("205"));
            s.ctx.msgs.answers = {true};
            s.ctx.dialogRunner.expect([&](QDialog& d) {
                auto* dialog = qobject_cast<Tfalasan_tolak*>(&d);
                QVERIFY(dialog);
                dialog->edAlasan->setPlainText(reason);
                dialog->btSimpan->click();
            });
            s.review.xBwAktivitasTolakClick();
            QCOMPARE(s.ctx.dialogRunner.lastEnd(), DialogEnd::Accepted);
        }

        FakeContext ctx(kSchema, QDateTime(serverToday(), QTime(10, 11, 12)));
        QVERIFY(ctx.actAs(kPelaksana, QStringLiteral("Pelaksana Empat")));
        // The owner's own activity page on a separate fake context, logged in as kPelaksana.
        AktivitasPage page(ctx);
        page.xAktivitasTanggalAwal->setDate(serverToday().addDays(-30));
        page.xAktivitasTanggalAkhir->setDate(serverToday());
        page.xAktivitasTampilDataClick();
        StringGrid* g = page.sg_aktivitas;
        auto rowOf = [g](const QString& id) {
            for (int r = 1; r < g->rowCount(); ++r)
                if (g->cell(r, 0) == id)
                    return r;
            return -1;
        };
        const int withReason = rowOf("205");
        // 202 is a rejected activity with no stored reason.
        const int without = rowOf("202");
        QVERIFY(withReason > 0 && without > 0);
        QCOMPARE(g->cell(withReason, 8), QStringLiteral("Ditolak Atasan"));
        // Column 13 is hidden, so the reason appears only as a note on the status cell.
        QCOMPARE(g->colWidth(13), 0); // the reason is no column of its own
        // The model has no caption row, so model row = grid row - 1.
        const QModelIndex status = g->model()->index(withReason - 1, 8);
        // The note role carries two entries: a title and the reason text.
        QCOMPARE(status.data(GridModel::ColumnNoteRole).toStringList(), (QStringList{"Alasan Penolakan", reason}));
        // A rejection without a reason has no note value at all, not merely an empty one.
        QVERIFY(!g->model()->index(without - 1, 8).data(GridModel::ColumnNoteRole).isValid());

        // Opens the details dialog for each row. The reason field shows only for 205 and holds its
        // exact text; for 202 it is hidden and empty.
        for (int row : {withReason, without}) {
            g->setCurrentRow(row);
            bool shown = false;
            QString text;
            ctx.dialogRunner.expect([&](QDialog& d) {
                auto* info = qobject_cast<Tfaktivitas_info*>(&d);
                QVERIFY(info);
                shown = !info->fAktAlasanTolak->isHidden();
                text = info->fAktAlasanTolak->toPlainText();
                // Closes the details dialog so xAktivitasInfoClick returns.
                d.accept();
            });
            page.xAktivitasInfoClick();
            QCOMPARE(shown, row == withReason);
            QCOMPARE(text, row == withReason ? reason : QString());
        }
        QVERIFY(ctx.msgs.log.isEmpty());
    }

    // Refusals before anything is written. An input older than the verification day limit blocks
    // approval, and an activity accepted by the system can be neither rejected nor approved. No
    // answers are queued, so none of these paths may ask a confirmation question first.
    void refusalsChangeNothing()
    {
        Superior s(kKabid, QStringLiteral("Kabid Dua"));
        // The limit is set to 3 days and 201's input to 5 days ago. The refusal message states
        // both numbers: 5 days old and 3 allowed.
        QVERIFY(testdb::rootExec(kSchema, "UPDATE kinerja_setting SET nilai = '3' "
                                          "WHERE nama = 'aktivitas_verifikasi_day_max';"
                                          "UPDATE aktivitas SET tanggal_input = NOW() - INTERVAL 5 DAY WHERE id = 201;"
                                          "UPDATE aktivitas SET status = 'accepted_by_system' WHERE id = 205"));
        QVERIFY(s.review_(kPelaksana));
        s.widen();
        QVERIFY(s.select("201"));
        s.review.xBwAktivitasSetujuiClick();
        QVERIFY(s.select("205"));
        s.review.xBwAktivitasTolakClick();
        QVERIFY(s.select("205"));
        s.review.xBwAktivitasSetujuiClick();
        const QString bySystem = QStringLiteral("Aktivitas sudah disetujui sistem!\r\raktivitas yang sudah disetujui "
                                                "sistem tidak bisa diubah status verifikasinya oleh atasan.");
        QCOMPARE(s.ctx.msgs.texts(),
                 (QStringList{"Gagal memverifikasi aktivitas terpilih !\r\rAlasan :\rSelisih tgl input aktivitas "
                              "dengan saat ini 5 hari,\rSelisih tgl diperbolehkan verifikasi 3 hari.",
                              bySystem, bySystem}));
        // Both activities keep their earlier statuses.
        QCOMPARE(statusOf("201"), QStringLiteral("0"));
        QCOMPARE(statusOf("205"), QStringLiteral("accepted_by_system"));
    }

    // "Setujui Semua" for one day with four unverified activities: one confirmation, then one
    // approval per row.
    void approveAllOfOneDay()
    {
        // Four unverified activities put in on the same day.
        QVERIFY(testdb::rootExec(
            kSchema, "UPDATE aktivitas SET tanggal_input = CURDATE() - INTERVAL 1 DAY + INTERVAL 9 HOUR, status = '0' "
                     "WHERE id IN (201, 202, 203, 205)"));
        Superior s(kKabid, QStringLiteral("Kabid Dua"));
        QVERIFY(s.review_(kPelaksana));
        const QDate day = s.ctx.clock().today().addDays(-1);
        s.review.xBwAktivitasTanggalAwal->setDate(day);
        s.review.xBwAktivitasTanggalAkhir->setDate(day);
        s.review.xBwAktivitasTampilDataClick();
        QCOMPARE(s.review.lbBwAktivitasJumlah->text(), QStringLiteral("Jumlah aktivitas : 4"));
        // Counts approval log rows before the run. Afterwards there must be exactly 4 more, one
        // per activity approved.
        const QString logs = rootValue("SELECT COUNT(*) FROM kinerja_log_proses WHERE aksi = 'Verifikasi - Approve'");
        s.ctx.msgs.answers << true;
        s.review.xBwAktivitasSetujuiAllClick();
        QCOMPARE(s.ctx.msgs.texts(),
                 (QStringList{"Ada 4 yang siap diverifikasi, lanjutkan?\r\rCatatan :\rDengan memvalidasi aktivitas "
                              "bawahan dua tingkat, atasan dua tingkat dianggap sudah membaca semua aktivitas "
                              "bawahan, dan mengetahui aktifitas kinerja bawahan sehingga dapat digunakan untuk "
                              "melaksanakan pembinaan.",
                              "Data berhasil disetujui!\r4 aktivitas disetujui."}));
        QCOMPARE(rootValue("SELECT GROUP_CONCAT(status ORDER BY id) FROM aktivitas WHERE id IN (201, 202, 203, 205)"),
                 QStringLiteral("accepted,accepted,accepted,accepted"));
        QCOMPARE(rootValue("SELECT COUNT(*) FROM kinerja_log_proses WHERE aksi = 'Verifikasi - Approve'").toInt(),
                 logs.toInt() + 4);
        // The reload shows the new status.
        QCOMPARE(s.review.sg_aktivitas_bawahan->cell(1, 7), QStringLiteral("Disetujui Atasan"));
    }

    // Rows verified meanwhile (by the superior on another window) are left
    // as they are, and the message counts them apart.
    void approveAllCountsWhatItSkipped()
    {
        QVERIFY(testdb::rootExec(
            kSchema, "UPDATE aktivitas SET tanggal_input = CURDATE() - INTERVAL 1 DAY + INTERVAL 9 HOUR, status = '0' "
                     "WHERE id IN (201, 202, 203, 205)"));
        Superior s(kKabid, QStringLiteral("Kabid Dua"));
        QVERIFY(s.review_(kPelaksana));
        const QDate day = s.ctx.clock().today().addDays(-1);
        s.review.xBwAktivitasTanggalAwal->setDate(day);
        s.review.xBwAktivitasTanggalAkhir->setDate(day);
        s.review.xBwAktivitasTampilDataClick();
        // Changes 202 after the page loaded, so the page still lists it as unverified. The run
        // leaves it rejected and counts it as skipped: 3 approved, 1 skipped.
        QVERIFY(testdb::rootExec(kSchema, "UPDATE aktivitas SET status = 'rejected', tanggal_status = NOW(), "
                                          "nip_verifikator = '" + kKabid + "' WHERE id = 202"));
        s.ctx.msgs.answers << true;
        s.review.xBwAktivitasSetujuiAllClick();
        QCOMPARE(s.ctx.msgs.texts().value(1),
                 QStringLiteral("Data berhasil disetujui!\r3 aktivitas disetujui, 1 dilewati karena sudah "
                                "diverifikasi sebelumnya."));
        QCOMPARE(rootValue("SELECT GROUP_CONCAT(status ORDER BY id) FROM aktivitas WHERE id IN (201, 202, 203, 205)"),
                 QStringLiteral("accepted,rejected,accepted,accepted"));
    }

    // A row the server refuses stops the run: the rows before it stay
    // approved, the rest are not sent, and neither a success nor a reload
    // follows.
    void approveAllStopsAtAFailure()
    {
        QVERIFY(testdb::rootExec(
            kSchema, "UPDATE aktivitas SET tanggal_input = CURDATE() - INTERVAL 1 DAY + INTERVAL 9 HOUR, status = '0' "
                     "WHERE id IN (201, 202, 203, 205)"));
        Superior s(kKabid, QStringLiteral("Kabid Dua"));
        QVERIFY(s.review_(kPelaksana));
        const QDate day = s.ctx.clock().today().addDays(-1);
        s.review.xBwAktivitasTanggalAwal->setDate(day);
        s.review.xBwAktivitasTanggalAkhir->setDate(day);
        s.review.xBwAktivitasTampilDataClick();
        // newest first: 205, 203, 202, 201; the third one fails
        QStringList order;
        for (int r = 1; r < s.review.sg_aktivitas_bawahan->rowCount(); ++r)
            order << s.review.sg_aktivitas_bawahan->cell(r, 0);
        QCOMPARE(order, (QStringList{"205", "203", "202", "201"}));
        // The trigger makes any update of 202 fail with its own message. It lasts until init
        // restores the schema.
        QVERIFY(testdb::rootExec(kSchema, "CREATE TRIGGER uji_gagal BEFORE UPDATE ON aktivitas FOR EACH ROW "
                                          "IF NEW.id = 202 THEN SIGNAL SQLSTATE '45000' "
                                          "SET MESSAGE_TEXT = 'Aktivitas dikunci uji'; END IF"));
        s.ctx.msgs.answers << true;
        s.review.xBwAktivitasSetujuiAllClick();
        // mid(1) drops the confirmation. The single message left is the failure text with the
        // server's message appended; there is no success message.
        QCOMPARE(s.ctx.msgs.texts().mid(1),
                 QStringList{QString::fromUtf8(stdmsg::GagalMenampilkan) + "\rAktivitas dikunci uji."});
        // In id order: 201 was never sent and 202 failed, so both stay "0". 203 and 205, processed
        // first, are accepted.
        QCOMPARE(rootValue("SELECT GROUP_CONCAT(status ORDER BY id) FROM aktivitas WHERE id IN (201, 202, 203, 205)"),
                 QStringLiteral("0,0,accepted,accepted"));
        // not reloaded: the rows still show what they showed
        QCOMPARE(s.review.sg_aktivitas_bawahan->cell(1, 7), QStringLiteral("Belum Diverifikasi"));
    }

    // "Setujui Semua" and "Validasi Semua" on a long list: more than 50 rows
    // show a window-modal progress dialog; "Batal" stops between two rows,
    // the rows done stay done, the rest stay as they were, and the message
    // counts both. 50 rows or fewer run without the dialog.
    void actOnAllWithProgress_data()
    {
        QTest::addColumn<bool>("validate");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cancelAfter"); // -1: never
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QString>("counts");
        QTest::newRow("approve 50: no dialog") << false << 50 << -1 << false << "50 aktivitas disetujui.";
        QTest::newRow("approve 51: dialog to the end") << false << 51 << -1 << true << "51 aktivitas disetujui.";
        QTest::newRow("approve 60: Batal after 20")
            << false << 60 << 20 << true << "20 aktivitas disetujui, 40 tidak diproses karena dibatalkan.";
        QTest::newRow("validate 50: no dialog") << true << 50 << -1 << false << "50 aktivitas divalidasi.";
        QTest::newRow("validate 51: dialog to the end") << true << 51 << -1 << true << "51 aktivitas divalidasi.";
        QTest::newRow("validate 60: Batal after 25")
            << true << 60 << 25 << true << "25 aktivitas divalidasi, 35 tidak diproses karena dibatalkan.";
        QTest::newRow("validate 60: Batal after the last row")
            << true << 60 << 60 << true << "60 aktivitas divalidasi.";
    }

    // Runs "Setujui Semua" or "Validasi Semua" over generated rows and checks the progress dialog,
    // the messages and exactly which rows were done.
    void actOnAllWithProgress()
    {
        QFETCH(bool, validate);
        QFETCH(int, rows);
        QFETCH(int, cancelAfter);
        QFETCH(bool, dialog);
        QFETCH(QString, counts);
        // Validation works on rows the direct superior approved, and approval works on unverified
        // rows. The flag passed here picks which kind is generated.
        QVERIFY(addActivitiesOfOneDay(rows, validate));
        // Validation runs as kKepala two levels up; approval runs as kKabid, the direct superior.
        Superior s(validate ? kKepala : kKabid, validate ? QStringLiteral("Kepala Satu") : QStringLiteral("Kabid Dua"));
        QVERIFY(s.review_(kPelaksana));
        // Four days back is the day addActivitiesOfOneDay puts its rows on. The count check that
        // follows shows only the generated rows are listed.
        const QDate day = s.ctx.clock().today().addDays(-4);
        s.review.xBwAktivitasTanggalAwal->setDate(day);
        s.review.xBwAktivitasTanggalAkhir->setDate(day);
        s.review.xBwAktivitasTampilDataClick();
        QCOMPARE(s.review.lbBwAktivitasJumlah->text(), "Jumlah aktivitas : " + QString::number(rows));
        QStringList order; // the rows are sent in the list's order
        for (int r = 1; r < s.review.sg_aktivitas_bawahan->rowCount(); ++r)
            order << s.review.sg_aktivitas_bawahan->cell(r, 0);

        // Watches for the progress dialog with this object name and presses its cancel after
        // cancelAfter rows.
        ProgressWatch watch(s.review, QStringLiteral("pdBwAktivitasSemua"), cancelAfter);
        s.ctx.msgs.answers << true;
        if (validate)
            s.review.xBwAktivitasValidasiSemuaClick();
        else
            s.review.xBwAktivitasSetujuiAllClick();

        QCOMPARE(watch.shown, dialog);
        // No progress dialog is left as a child of the page once the run has ended.
        QVERIFY(!s.review.findChild<QProgressDialog*>()); // gone when the message shows
        // Rows processed: cancelAfter when Batal was pressed, otherwise all rows. Example: 60 rows
        // with cancelAfter 25 gives 25.
        const int done = cancelAfter >= 0 ? cancelAfter : rows;
        if (dialog) {
            QCOMPARE(watch.modality, Qt::WindowModal);
            QCOMPARE(watch.title, validate ? QStringLiteral("Validasi Semua") : QStringLiteral("Setujui Semua"));
            QCOMPARE(watch.cancelText, QStringLiteral("Batal"));
            QCOMPARE(watch.maximum, rows);
            QCOMPARE(watch.done, done);
            // The label counts rows done against the total, e.g. "Memvalidasi aktivitas 25 dari 60
            // ..." at the moment of Batal.
            QCOMPARE(watch.label, (validate ? QStringLiteral("Memvalidasi aktivitas ")
                                            : QStringLiteral("Menyetujui aktivitas ")) +
                                      QString::number(done) + " dari " + QString::number(rows) + " ...");
        }
        // Exactly two messages: the confirmation and the result. The result starts with "Data
        // berhasil disetujui!" for validation too.
        QCOMPARE(s.ctx.msgs.texts().size(), 2);
        QCOMPARE(s.ctx.msgs.texts().value(1), "Data berhasil disetujui!\r" + counts);

        // Exactly the first rows of the list are done, the rest untouched.
        const QString doneOf = validate ? QStringLiteral("tanggal_validasi IS NOT NULL AND nip_validator = '%1'").arg(kKepala)
                                        : QStringLiteral("status = 'accepted' AND nip_verifikator = '%1'").arg(kKabid);
        const QString list = order.join(',');
        // The total done must equal done, and the first done ids of the list must account for all
        // of them. Together the two counts show the processed rows are exactly the list's prefix.
        QCOMPARE(rootValue("SELECT COUNT(*) FROM aktivitas WHERE id IN (" + list + ") AND " + doneOf).toInt(), done);
        QCOMPARE(rootValue("SELECT COUNT(*) FROM aktivitas WHERE id IN (" + order.mid(0, done).join(',') + ") AND " +
                           doneOf)
                     .toInt(),
                 done);
        // The rest must keep their earlier state. Example with 60 and 20: ids order.mid(20), 40 in
        // all, still have status '0' and no tanggal_status.
        if (done < rows)
            QCOMPARE(rootValue("SELECT COUNT(*) FROM aktivitas WHERE id IN (" + order.mid(done).join(',') + ") AND " +
                               (validate ? QStringLiteral("status = 'accepted' AND tanggal_validasi IS NULL")
                                         : QStringLiteral("status = '0' AND tanggal_status IS NULL")))
                         .toInt(),
                     rows - done);
        // Reloaded: the list shows what was done.
        QCOMPARE(s.review.lbBwAktivitasJumlah->text(), "Jumlah aktivitas : " + QString::number(rows));
        // Only approval changes the status text in column 7. The first sent row must show it after
        // the reload.
        if (!validate) {
            const int first = s.rowOf(s.review.sg_aktivitas_bawahan, 0, order.first());
            QCOMPARE(s.review.sg_aktivitas_bawahan->cell(first, 7), QStringLiteral("Disetujui Atasan"));
        }
    }

    // A search text that matches nothing leaves only the caption row. Each of the five actions
    // then adds kNotSelected once.
    void emptyListActionsRefuse()
    {
        Superior s(kKabid, QStringLiteral("Kabid Dua"));
        QVERIFY(s.review_(kPelaksana));
        s.review.xBwAktivitasEdAktivitas->setText(QStringLiteral("tidak ada yang seperti ini"));
        s.review.xBwAktivitasTampilDataClick();
        QCOMPARE(s.review.sg_aktivitas_bawahan->rowCount(), 1);
        s.review.xBwAktivitasSetujuiClick();
        s.review.xBwAktivitasTolakClick();
        s.review.xBwAktivitasValidasiClick();
        s.review.xBwAktivitasSetujuiAllClick();
        s.review.xBwAktivitasValidasiSemuaClick();
        QCOMPARE(s.ctx.msgs.texts(), QStringList(5, kNotSelected));
    }

    // Two levels up: the "B2" mode, validation of a verified row, and a second validation answered
    // with no.
    void twoLevelReviewValidates()
    {
        Superior s(kKepala, QStringLiteral("Kepala Satu"));
        QSignalSpy asked(&s.list, &BawahanPage::activitiesRequested);
        QVERIFY(s.review_(kPelaksana));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).at(2).toString(), QStringLiteral("B2"));
        QCOMPARE(s.review.xBwAktivitasLbTanggal->text(), QStringLiteral("Tanggal Verifikasi"));
        QVERIFY(s.review.pBwAktivitasAction1tk->isHidden());
        QVERIFY(!s.review.pBwAktivitasAction2tk->isHidden());
        // The popup does not offer what this superior may not do.
        QVERIFY(!s.review.Setujui2->isEnabled());
        QVERIFY(!s.review.olak2->isEnabled());
        s.widen();
        // "Wajib Validasi?" shows in this mode only, as wide as its caption.
        QVERIFY(s.review.sg_aktivitas_bawahan->colWidth(12) > 0);
        // Verified ones only: the approved 203 and the rejected 202.
        QCOMPARE(s.review.lbBwAktivitasJumlah->text(), QStringLiteral("Jumlah aktivitas : 2"));
        QVERIFY(s.select("203"));
        s.ctx.msgs.answers << true;
        s.review.xBwAktivitasValidasiClick();
        QCOMPARE(s.ctx.msgs.texts(), (QStringList{"Validasi aktivitas terpilih?", "Data berhasil disetujui!"}));
        // The SQL condition comes back as "1" when tanggal_validasi is set.
        QVERIFY(rootValue("SELECT tanggal_validasi IS NOT NULL FROM aktivitas WHERE id = 203") == "1");
        QCOMPARE(rootValue("SELECT nip_validator FROM aktivitas WHERE id = 203"), kKepala);

        // Validating again asks first; No changes nothing.
        s.ctx.msgs.clear();
        const QString stamp = rootValue("SELECT tanggal_validasi FROM aktivitas WHERE id = 203");
        QVERIFY(s.select("203"));
        s.ctx.msgs.answers << false;
        s.review.xBwAktivitasValidasiClick();
        QCOMPARE(s.ctx.msgs.texts(), (QStringList{"Aktivitas sudah divalidasi!\rproses validasi kedua dan seterusnya "
                                                  "juga akan merubah tanggal validasi di sistem.\rLanjut proses?"}));
        // Answering no keeps the earlier validation stamp unchanged.
        QCOMPARE(rootValue("SELECT tanggal_validasi FROM aktivitas WHERE id = 203"), stamp);
    }

    // "Validasi Semua" validates every verified row of the list.
    void validateAll()
    {
        // The two verified rows are validated in one run, one message counts them, and both get
        // this superior as validator.
        Superior s(kKepala, QStringLiteral("Kepala Satu"));
        QVERIFY(s.review_(kPelaksana));
        s.widen();
        QCOMPARE(s.review.lbBwAktivitasJumlah->text(), QStringLiteral("Jumlah aktivitas : 2"));
        s.ctx.msgs.answers << true;
        s.review.xBwAktivitasValidasiSemuaClick();
        QCOMPARE(s.ctx.msgs.texts().value(1), QStringLiteral("Data berhasil disetujui!\r2 aktivitas divalidasi."));
        QCOMPARE(rootValue("SELECT GROUP_CONCAT(CONCAT(id, ':', nip_validator) ORDER BY id) FROM aktivitas "
                           "WHERE tanggal_validasi IS NOT NULL"),
                 "202:" + kKepala + ",203:" + kKepala);
    }

    // The two last columns: days left (and the day of the automatic
    // approval) of the work that waits, and the notes, with a tint for rows
    // due within a day, another for rows with a note, the reasons on hover.
    void reviewShowsDeadlinesAndNotes()
    {
        QVERIFY(testdb::rootExec(
            kSchema, "UPDATE aktivitas SET tanggal_input = CURDATE() - INTERVAL 5 DAY + INTERVAL 11 HOUR WHERE id = 205;"
                     "INSERT INTO aktivitas (id, nip, jenis_jabatan, kode_rincian, kode_jabatan, deskripsi, volume, "
                     "satuan, bobot_skr, tanggal_aktivitas, tanggal_input, status, nip_atasan1, nip_atasan2) "
                     "SELECT 207, nip, jenis_jabatan, kode_rincian, kode_jabatan, deskripsi, 1, satuan, bobot_skr, "
                     "tanggal_aktivitas + INTERVAL 1 HOUR, tanggal_input, '0', nip_atasan1, nip_atasan2 "
                     "FROM aktivitas WHERE id = 201"));
        Superior s(kKabid, QStringLiteral("Kabid Dua"));
        QVERIFY(s.review_(kPelaksana));
        s.widen();
        QVERIFY(s.ctx.msgs.log.isEmpty());
        StringGrid* g = s.review.sg_aktivitas_bawahan;
        // Sixteen columns; column 15 is hidden at width 0.
        QCOMPARE(g->colCount(), 16); // and the rejection reason behind the status
        QCOMPARE(g->cell(0, 13), QStringLiteral("Sisa Hari"));
        QCOMPARE(g->cell(0, 14), QStringLiteral("Catatan"));
        QCOMPARE(g->colWidth(15), 0);
        // Formats the server date n days ahead the way the days-left cell shows it.
        auto day = [](int n) { return rootValue(QStringLiteral("SELECT CURDATE() + INTERVAL %1 DAY").arg(n)); };

        const int twice = s.rowOf(g, 0, QStringLiteral("201"));
        // 201 waits with 3 days left and automatic approval on day 4. Its note names the deadline
        // on day 3 and the 2 entries caused by 207.
        QCOMPARE(g->cell(twice, 13), "3 hari, otomatis " + day(4));
        QCOMPARE(g->cell(twice, 14), QStringLiteral("Deskripsi ganda"));
        const QString note = g->cells().rowNote(twice);
        QVERIFY2(note.contains("Batas verifikasi " + day(3)) && note.contains("tercatat 2 kali"), qPrintable(note));

        const int due = s.rowOf(g, 0, QStringLiteral("205"));
        // 205, input 5 days back, is due today and automatically approved tomorrow. It has no
        // note, since its description appears once.
        QCOMPARE(g->cell(due, 13), "hari ini, otomatis " + day(1));
        QCOMPARE(g->cell(due, 14), QString());

        const int verified = s.rowOf(g, 0, QStringLiteral("203"));
        // A verified row waits for nothing: no days left, no note, no tint.
        QCOMPARE(g->cell(verified, 13), QString());
        QCOMPARE(g->cell(verified, 14), QString());

        QVERIFY(g->cells().rowTint(twice).isValid());
        QVERIFY(g->cells().rowTint(due).isValid());
        // Rows due within a day and rows with a note get different tints.
        QVERIFY(g->cells().rowTint(due) != g->cells().rowTint(twice));
        QVERIFY(!g->cells().rowTint(verified).isValid());
        QVERIFY(g->cells().rowNote(verified).isEmpty());
        // The tint is what the row's cells paint with.
        const QModelIndex cell = g->model()->index(due - 1, 4);
        QCOMPARE(cell.data(Qt::BackgroundRole).value<QBrush>().color(), g->cells().rowTint(due));

        // A reload with a narrower filter keeps no mark of earlier rows.
        s.review.cbBwStat3->setChecked(false);
        s.review.xBwAktivitasTampilDataClick();
        for (int r = 1; r < g->rowCount(); ++r) {
            QVERIFY(!g->cells().rowTint(r).isValid());
            QCOMPARE(g->cell(r, 13), QString());
        }

        // Two levels up: the days left of the validation.
        Superior head(kKepala, QStringLiteral("Kepala Satu"));
        QVERIFY(head.review_(kPelaksana));
        head.widen();
        const int toValidate = head.rowOf(head.review.sg_aktivitas_bawahan, 0, QStringLiteral("203"));
        QCOMPARE(head.review.sg_aktivitas_bawahan->cell(toValidate, 13), QStringLiteral("3 hari"));
    }

    // The lists stand when their figures fail: no message, no notes; the
    // days left need none of what failed.
    void figuresFailureLeavesTheLists()
    {
        QVERIFY(testdb::rootExec(
            kSchema, "INSERT INTO aktivitas (id, nip, jenis_jabatan, kode_rincian, kode_jabatan, deskripsi, volume, "
                     "satuan, bobot_skr, tanggal_aktivitas, tanggal_input, status, nip_atasan1, nip_atasan2) "
                     "SELECT 207, nip, jenis_jabatan, kode_rincian, kode_jabatan, deskripsi, 1, satuan, bobot_skr, "
                     "tanggal_aktivitas + INTERVAL 1 HOUR, tanggal_input, '0', nip_atasan1, nip_atasan2 "
                     "FROM aktivitas WHERE id = 201;"
                     "DROP PROCEDURE kinerja_aktivitas_catatan_hitung;"
                     "DROP PROCEDURE kinerja_bawahan_belum_verifikasi"));
        Superior s(kKabid, QStringLiteral("Kabid Dua"));
        QVERIFY(s.review_(kPelaksana));
        s.widen();
        QVERIFY(s.ctx.msgs.log.isEmpty());
        // Six rows: the five seeded ones plus 207.
        QCOMPARE(s.review.lbBwAktivitasJumlah->text(), QStringLiteral("Jumlah aktivitas : 6"));
        StringGrid* g = s.review.sg_aktivitas_bawahan;
        QCOMPARE(g->colCount(), 16);
        const int twice = s.rowOf(g, 0, QStringLiteral("201"));
        QCOMPARE(g->cell(twice, 14), QString());
        QVERIFY(g->cell(twice, 13).startsWith(QStringLiteral("3 hari")));
        // The list was opened by review_, so its count column for this subordinate is already
        // loaded, and empty.
        const int row = s.rowOf(s.list.sg_bawahan, 1, kPelaksana);
        QCOMPARE(s.list.sg_bawahan->cell(row, 9), QString());
    }

    // "Back" on the review returns to the subordinate list as it was: the
    // same row current, the list not fetched again (a name changed on the
    // server meanwhile still shows the old one).
    void backReturnsToTheListAsItWas()
    {
        MainFixture f(kSchema, QDateTime(serverToday(), QTime(10, 11, 12)));
        f.login(kKabid);
        f.msgs.clear();
        f.w.xBawahan->open();
        StringGrid* list = f.w.xBawahan->sg_bawahan;
        int row = -1;
        for (int r = 1; r < list->rowCount(); ++r)
            if (list->cell(r, 1) == kPelaksana)
                row = r;
        // A row other than the first is required, so that landing back on the first row cannot
        // pass the test by chance.
        QVERIFY2(row > 1, "the test needs a row other than the first");
        list->setCurrentRow(row);
        const QString name = list->cell(row, 2);
        f.w.xBawahan->btbAktivitasHarianClick();
        QCOMPARE(f.w.activePage(), static_cast<QWidget*>(f.w.xBwAktivitas));
        // Renames the subordinate on the server while the review is open. A refetch on return
        // would show the new name.
        QVERIFY(testdb::rootExec(kSchema, "UPDATE cache_pns SET nama_lengkap = 'Nama Baru Di Server' WHERE nip = '" +
                                              kPelaksana + "'"));
        // SpeedButton33 on the review page returns to the list.
        f.w.xBwAktivitas->SpeedButton33->click();
        QCOMPARE(f.w.activePage(), static_cast<QWidget*>(f.w.xBawahan));
        QCOMPARE(list->currentRow(), row);
        QCOMPARE(list->cell(row, 2), name);
        // No message may appear on the way there and back; on failure, the messages are joined
        // into the report.
        QVERIFY2(f.msgs.log.isEmpty(), qPrintable(f.msgs.texts().join('|')));
    }
};

// QTEST_MAIN provides main and the application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestSupervisionPages)
#include "test_supervision_pages.moc"
