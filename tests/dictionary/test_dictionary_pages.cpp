// The position ladder and the dictionary verifiers as an administrator uses
// them, on a page context without a main window, against the server.
#include "shell/pageheader.h"
#include "dictionary/jfatasbawahpage.h"
#include "dictionary/ue_verifikator.h"
#include "dictionary/ut_verifkamus.h"
#include "dictionary/uverifikator_info.h"
#include "dictionary/verifkamuspage.h"
#include "fakecontext.h"
#include "orgfixture.h"
#include "ui/stringgrid.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Schema shared by every test here: initTestCase builds it once from org.sql and dictionary.sql,
// and init restores it before each test, so every test starts from the same rows.
const QString kSchema = QStringLiteral("t_dictionary_pages");
// The standard "nothing selected" text, built from UTF-8 bytes; verifiersFollowTheSelection
// expects it once for each action button clicked while the lists are empty.
const QString kNotSelected = QString::fromUtf8(stdmsg::TidakAdaDipilih);

QString root(const QString& sql)
{
    // Runs the query on the test schema through testdb and gives its value back as text, so counts
    // are compared as strings before and after a change.
    return testdb::rootValue(kSchema, sql);
}

QStringList column(const StringGrid* g, int col)
{
    // Collects one column of the data rows only, because the loop starts at fixedRows. For
    // example, with one caption row and eight rows in all it returns seven entries, as ladderLists
    // expects for the codes.
    QStringList out;
    for (int r = g->fixedRows(); r < g->rowCount(); ++r)
        out << g->cell(r, col);
    return out;
}

int rowOf(const StringGrid* g, int col, const QString& value)
{
    // Scans from row 1, past the one caption row the page grids show, and returns the first row
    // whose cell matches. A result of -1 means no row holds the value, which the tests use to
    // check that a verifier is absent.
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->cell(r, col) == value)
            return r;
    return -1;
}

// Clicks a grid row with the mouse, as a user picks it.
void clickRow(StringGrid* g, int row)
{
    // The model index is the grid row minus fixedRows. For example, grid row 6 with one caption
    // row is model row 5. Column 2 is the name column, so the click lands on visible text.
    const QRect cell = g->visualRect(g->model()->index(row - g->fixedRows(), 2));
    // A real mouse click on the viewport, not a direct handler call. It needs the page shown and
    // exposed so that visualRect has a place on screen.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
}

// A logged-in administrator: constructing it gives a page context on the test schema and signs it
// in before any page is built on it.
struct Admin {
    Admin() : ctx(kSchema)
    {
        // Signs in as kKepala with the "Admin System" level. othersAreRefusedByTheServer later
        // switches this same context to another user while a page stays open.
        QVERIFY(ctx.actAs(kKepala, QStringLiteral("Kepala Satu"), QStringLiteral("Admin System")));
    }
    // Every page under test is built on this context, and the tests read and drive its msgs log,
    // dialogRunner and sessionValue.
    FakeContext ctx;
};

} // namespace

// Qt Test runs each private slot as a test function, calling init before each one.
class TestDictionaryPages : public QObject {
    Q_OBJECT
private slots:
    // Builds the schema once for the whole run.
    void initTestCase() { QVERIFY(testdb::createSchema(kSchema, {QStringLiteral("org.sql"), QStringLiteral("dictionary.sql")})); }
    // Restores the schema so that verifiers added or removed and log rows written by one test do
    // not reach the next.
    void init() { QVERIFY(testdb::restoreSchema(kSchema)); }

    // Opening the ladder page as an administrator should list all seven positions, with fixed
    // widths and captions, and show an empty companion grid.
    void ladderLists()
    {
        Admin a;
        JFAtasBawahPage p(a.ctx);
        p.open();
        QCOMPARE(a.ctx.activePage(), static_cast<QWidget*>(&p));
        QCOMPARE(p.header()->caption(), QStringLiteral("Halaman Admin - Setting Jenjang JF Atas Bawah"));
        // Seven positions with no filter, matching the seven codes checked below.
        QCOMPARE(p.xJFAtasBawahJumlah->text(), QStringLiteral("Jumlah data : 7"));
        StringGrid* m = p.sgJFAtasBawahM;
        QCOMPARE(m->colCount(), 5);
        QList<int> widths;
        QStringList captions;
        for (int c = 0; c < 5; ++c) {
            widths << m->colWidth(c);
            captions << m->cell(0, c);
        }
        // Column 0 has width 30, and the name column gets the most room.
        QCOMPARE(widths, (QList<int>{30, 60, 330, 100, 50}));
        QCOMPARE(captions, (QStringList{"No.", "Kode", "Nama Jabatan", "Jenjang", "Jumlah"}));
        QCOMPARE(column(m, 1), (QStringList{"JF01", "JF02", "JF21", "JF22", "JF13", "JF12", "JF11"}));
        QCOMPARE(column(m, 0), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
        // Row 6 is the sixth data row, JF12. Its Jumlah of 2 is the number of companions a click
        // on it shows.
        QCOMPARE(m->cell(6, 3), QStringLiteral("Ahli Muda"));
        QCOMPARE(m->cell(6, 4), QStringLiteral("2"));
        // The first position has no ladder: the companion grid holds only
        // its captions, the last one "Jenjang".
        StringGrid* d = p.sgJFAtasBawahD;
        QCOMPARE(d->rowCount(), 1);
        QCOMPARE(d->cell(0, 4), QStringLiteral("Jenjang"));
        QCOMPARE(d->colWidth(4), 110);
        // A width of 0 hides the first column of the companion grid.
        QCOMPARE(d->colWidth(0), 0);
        QVERIFY(a.ctx.msgs.log.isEmpty());
        // The ladder is kept on the server.
        QVERIFY(!p.SpeedButton11->isEnabled());
        QVERIFY(!p.SpeedButton15->isEnabled());
        QVERIFY(p.pJFAtasBawahMAction->isHidden());
    }

    void clickShowsCompanionsAndCaptionChanges()
    {
        Admin a;
        JFAtasBawahPage p(a.ctx);
        // Sized and shown before the clicks, because clickRow needs on-screen cell rectangles.
        p.resize(1100, 700);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.open();
        StringGrid* d = p.sgJFAtasBawahD;
        // JF12 has two companions, JF13 above and JF11 below, and the caption and width of column
        // 4 change to name them.
        clickRow(p.sgJFAtasBawahM, 6); // JF12
        QCOMPARE(d->cell(0, 4), QStringLiteral("Nama Jenjang Atas/Bawah"));
        QCOMPARE(d->colWidth(4), 100);
        QCOMPARE(d->cell(0, 3), QStringLiteral("Nama Jabatan Atas/Bawah"));
        QCOMPARE(column(d, 2), (QStringList{"JF13", "JF11"}));
        QCOMPARE(column(d, 4), (QStringList{"Ahli Madya", "Ahli Pertama"}));
        QCOMPARE(column(d, 0), (QStringList{"3", "2"}));

        // "Tampilkan Data" brings the first caption back.
        p.xJFAtasBawahTampil->click();
        QCOMPARE(d->cell(0, 4), QStringLiteral("Jenjang"));
        QCOMPARE(d->colWidth(4), 110);
        QVERIFY(a.ctx.msgs.log.isEmpty());
    }

    // Pressing Return or Enter in the name filter reloads the list and then the companions of the
    // new current row.
    void enterInTheFilterRefreshesBothLists()
    {
        Admin a;
        JFAtasBawahPage p(a.ctx);
        p.open();
        // The page is not shown here, so the row is set and the click handler is called directly.
        p.sgJFAtasBawahM->setCurrentRow(6);
        p.sgJFAtasBawahMClick(6);
        QCOMPARE(p.sgJFAtasBawahD->cell(0, 4), QStringLiteral("Nama Jenjang Atas/Bawah"));

        QTest::keyClicks(p.xJFAtasBawahNama, QStringLiteral("penguji mutu"));
        QTest::keyClick(p.xJFAtasBawahNama, Qt::Key_Return);
        // "penguji mutu" matches the three positions JF13, JF12 and JF11.
        QCOMPARE(p.xJFAtasBawahJumlah->text(), QStringLiteral("Jumlah data : 3"));
        QCOMPARE(column(p.sgJFAtasBawahM, 1), (QStringList{"JF13", "JF12", "JF11"}));
        // The companions follow the current row of the new list.
        const QString current = p.sgJFAtasBawahM->cell(p.sgJFAtasBawahM->currentRow(), 1);
        // After the reload the current row is the first one, JF13. Its only companion is JF12, and
        // the caption goes back to "Jenjang".
        QCOMPARE(current, QStringLiteral("JF13"));
        QCOMPARE(column(p.sgJFAtasBawahD, 2), QStringList{"JF12"});
        QCOMPARE(p.sgJFAtasBawahD->cell(0, 4), QStringLiteral("Jenjang"));
        QCOMPARE(p.sgJFAtasBawahD->colWidth(4), 110);
        QCOMPARE(p.xJFAtasBawahNama->text(), QStringLiteral("penguji mutu"));

        // Nothing matches: both lists empty, no message.
        p.xJFAtasBawahNama->setText(QStringLiteral("50%"));
        QTest::keyClick(p.xJFAtasBawahNama, Qt::Key_Enter);
        QCOMPARE(p.xJFAtasBawahJumlah->text(), QStringLiteral("Jumlah data : 0"));
        // A row count of 1 in each grid means only the caption row is left.
        QCOMPARE(p.sgJFAtasBawahM->rowCount(), 1);
        QCOMPARE(p.sgJFAtasBawahD->rowCount(), 1);
        QVERIFY(a.ctx.msgs.log.isEmpty());
    }

    // Two sessions the server rejects: an empty token and one it does not know. Each must produce
    // exactly one warning text.
    void ladderFailuresKeepTheLists_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("message");
        QTest::newRow("logged out: refused") << "" << "Gagal menampilkan informasi!\rBelum login.";
        QTest::newRow("session gone: no connection") << "bukan-token"
                                                     << "Gagal terhubung ke database kinerja!\rSesi tidak berlaku.";
    }

    void ladderFailuresKeepTheLists()
    {
        QFETCH(QString, token);
        QFETCH(QString, message);
        Admin a;
        JFAtasBawahPage p(a.ctx);
        p.open();
        // JF12 is selected first, so the companion grid holds JF13 and JF11 before the refresh
        // fails.
        p.sgJFAtasBawahMClick(6);
        // Changing the token after open makes only the later server calls fail.
        a.ctx.sessionValue.token = token;
        p.xJFAtasBawahNama->setText(QStringLiteral("Guru"));
        p.xJFAtasBawahTampilClick();
        // One message: the companions are not asked for after the list failed.
        QCOMPARE(a.ctx.msgs.texts(), QStringList{message});
        // Failures are reported as warnings.
        QCOMPARE(a.ctx.msgs.lastKind(), Messages::Kind::Warning);
        // The count and the eight rows (the caption row plus seven) are what open showed.
        QCOMPARE(p.xJFAtasBawahJumlah->text(), QStringLiteral("Jumlah data : 7"));
        QCOMPARE(p.sgJFAtasBawahM->rowCount(), 8);
        QCOMPARE(column(p.sgJFAtasBawahD, 2), (QStringList{"JF13", "JF11"}));
        QCOMPARE(p.sgJFAtasBawahD->cell(0, 4), QStringLiteral("Nama Jenjang Atas/Bawah"));
    }

    // The position list of the verifier page follows the current verifier, whether it moves by
    // keyboard or through a new listing. Actions with nothing selected are refused.
    void verifiersFollowTheSelection()
    {
        Admin a;
        VerifKamusPage p(a.ctx);
        p.open();
        QCOMPARE(a.ctx.activePage(), static_cast<QWidget*>(&p));
        QCOMPARE(p.header()->caption(), QStringLiteral("Halaman Admin - Setting Verifikator Kamus Aktivitas"));
        QCOMPARE(p.xVerifKamusJumlah->text(), QStringLiteral("Jumlah data : 3"));
        QCOMPARE(column(p.StringGrid4, 2), (QStringList{"Analis Lima", "Analis Tiga", "Guru Enam"}));
        // Column 4 counts the positions each verifier checks. kAnalis has 3, which matches the
        // three rows shown after moving down.
        QCOMPARE(column(p.StringGrid4, 4), (QStringList{"1", "3", "1"}));
        // The first verifier is current after open, so its single position is listed.
        QCOMPARE(column(p.StringGrid5, 3), QStringList{"Penguji Mutu Ahli Madya"});
        QVERIFY(!p.SpeedButton20->isHidden());
        QVERIFY(!p.SpeedButton18->isHidden()); // a new verifier, by NIP
        QVERIFY(p.SpeedButton19->isHidden());

        p.StringGrid4->setFocus();
        // The Down arrow moves to the second verifier, kAnalis, and the position list reloads
        // without a click.
        QTest::keyClick(p.StringGrid4, Qt::Key_Down);
        QCOMPARE(p.verifierNip(), kAnalis);
        QCOMPARE(column(p.StringGrid5, 3),
                 (QStringList{"Pengawas_Benih Terampil", "Penguji Mutu Ahli Muda", "Penguji Mutu Ahli Pertama"}));
        QCOMPARE(column(p.StringGrid5, 2), (QStringList{"JF22", "JF12", "JF11"}));

        // The keyword is a literal fragment: "%" finds the one position
        // holding it; Enter lists.
        QTest::keyClicks(p.xVerifKamusKeyword, QStringLiteral("%"));
        QTest::keyClick(p.xVerifKamusKeyword, Qt::Key_Return);
        // Only the verifier of "Pengawas 100% Lapangan" matches, so "%" is searched as a
        // character. Used as a wildcard it would match all three verifiers.
        QCOMPARE(p.xVerifKamusJumlah->text(), QStringLiteral("Jumlah data : 1"));
        QCOMPARE(p.verifierNip(), kGuru);
        QCOMPARE(column(p.StringGrid5, 3), QStringList{"Pengawas 100% Lapangan"});

        // No verifier matches "Kepala", so both grids keep only their caption row.
        p.xVerifKamusKeyword->setText(QStringLiteral("Kepala"));
        p.xVerifKamusTampilData->click();
        QCOMPARE(p.StringGrid4->rowCount(), 1);
        QCOMPARE(p.StringGrid5->rowCount(), 1);
        // Nothing to act on.
        p.SpeedButton20->click();
        p.SpeedButton22->click();
        p.SpeedButton34->click();
        p.SpeedButton35->click();
        // Four clicks give four refusals, and no dialog is opened.
        QCOMPARE(a.ctx.msgs.texts(), (QStringList{kNotSelected, kNotSelected, kNotSelected, kNotSelected}));
        QVERIFY(a.ctx.dialogRunner.opened.isEmpty());
    }

    void infoOfVerifierAndPosition()
    {
        Admin a;
        VerifKamusPage p(a.ctx);
        p.open();
        // Selects the kGuru row by the NIP in column 1.
        p.StringGrid4->setCurrentRow(rowOf(p.StringGrid4, 1, kGuru));
        bool drove = false;
        // expect queues a handler for the next dialog the page opens. This one checks the
        // read-only fields and closes with btTutup, and drove proves that it ran.
        a.ctx.dialogRunner.expect([&](QDialog& d) {
            auto& dlg = static_cast<Tfverifikator_info&>(d);
            QCOMPARE(dlg.fverifikator_infoJudul->caption(), QStringLiteral("Info Verifikator Kamus"));
            QCOMPARE(dlg.edNip->text(), kGuru);
            QCOMPARE(dlg.edNama->text(), QStringLiteral("Guru Enam"));
            QCOMPARE(dlg.edGolongan->text(), QStringLiteral("IV/a - Pembina"));
            QCOMPARE(dlg.edUnit->text(), QStringLiteral("SD Negeri Uji"));
            QCOMPARE(dlg.edLevel->text(), QStringLiteral("Basic User"));
            QCOMPARE(dlg.edJumlah->text(), QStringLiteral("1"));
            QCOMPARE(dlg.mmJabatan->toPlainText(), QStringLiteral("Pengawas 100% Lapangan"));
            QVERIFY(dlg.edNama->isReadOnly());
            dlg.btTutup->click();
            drove = true;
        });
        p.SpeedButton20->click();
        QVERIFY(drove);
        // opened records the class name of each dialog shown, in order.
        QCOMPARE(a.ctx.dialogRunner.opened, QStringList{"Tfverifikator_info"});

        // The position info is a single information message whose lines are joined with \r: name,
        // code, level, active tasks and verifier.
        p.InfoAktivitas1->trigger();
        QCOMPARE(a.ctx.msgs.lastKind(), Messages::Kind::Information);
        QCOMPARE(a.ctx.msgs.last(), QStringLiteral("Jabatan : Pengawas 100% Lapangan\rKode : JF21\rJenjang : Terampil\r"
                                                   "Rincian tugas aktif : 0\rVerifikator : Guru Enam"));
    }

    // Adding a position to kAnalis through the picker: a No answer changes nothing, a Yes answer
    // writes it and reloads both lists.
    void assignAPosition()
    {
        Admin a;
        VerifKamusPage p(a.ctx);
        p.open();
        p.StringGrid4->setCurrentRow(rowOf(p.StringGrid4, 1, kAnalis));
        // The log count is taken before the No answer so the test can show that it wrote nothing.
        const QString logs = root("SELECT COUNT(*) FROM kinerja_log_proses");
        bool drove = false;
        a.ctx.dialogRunner.expect([&](QDialog& d) {
            auto& dlg = static_cast<Tft_verifkamus&>(d);
            // kAnalis already verifies JF22, JF12 and JF11, so the picker offers the other four of
            // the seven positions.
            dlg.show(); // lists what the verifier does not verify yet
            QCOMPARE(column(dlg.sg_jabatan, 1), (QStringList{"JF01", "JF02", "JF21", "JF13"}));
            QCOMPARE(dlg.lbJumlah->text(), QStringLiteral("Jumlah data : 4"));
            dlg.edCari->setText(QStringLiteral("madya"));
            dlg.btCari->click();
            QCOMPARE(column(dlg.sg_jabatan, 2), QStringList{"Penguji Mutu Ahli Madya"});

            // The question names the position and the verifier; No keeps all.
            a.ctx.msgs.answers = {false};
            // btPilihClick returns false on No, and the dialog stays open.
            QVERIFY(!dlg.btPilihClick());
            QCOMPARE(a.ctx.msgs.last(), QStringLiteral("Tambahkan jabatan Penguji Mutu Ahli Madya ke daftar jabatan "
                                                       "yang diverifikasi Analis Tiga?"));
            QVERIFY(dlg.isVisible());
            QCOMPARE(root("SELECT COUNT(*) FROM kinerja_log_proses"), logs);

            a.ctx.msgs.answers = {true};
            // On Yes it returns true, confirms, and closes the dialog.
            QVERIFY(dlg.btPilihClick());
            QCOMPARE(a.ctx.msgs.last(), QStringLiteral("Data berhasil ditambahkan!"));
            QVERIFY(!dlg.isVisible());
            drove = true;
        });
        p.SpeedButton22->click();
        QVERIFY(drove);
        // Both lists reloaded, the verifier still selected.
        QCOMPARE(p.verifierNip(), kAnalis);
        // The position count of kAnalis goes from 3 to 4.
        QCOMPARE(p.StringGrid4->cell(p.StringGrid4->currentRow(), 4), QStringLiteral("4"));
        QVERIFY(column(p.StringGrid5, 2).contains(QStringLiteral("JF13")));
        // The newest log row records the action, the verifier NIP as target, and the position with
        // its code.
        QCOMPARE(testdb::rootQuery(kSchema, "SELECT aksi, target, keterangan FROM kinerja_log_proses "
                                            "ORDER BY id DESC LIMIT 1"),
                 (QList<QStringList>{
                     {"Verifikator Kamus - Tambah", kAnalis, "Verifikator kamus: Penguji Mutu Ahli Madya (JF13)"}}));

        // From the popup menu, the picker opens the same way; closing it
        // changes nothing.
        a.ctx.dialogRunner.expect([](QDialog& d) { d.reject(); });
        // ambah1 opens the same picker. Rejecting it leaves the count at 4.
        p.ambah1->trigger();
        QCOMPARE(a.ctx.dialogRunner.opened, (QStringList{"Tft_verifkamus", "Tft_verifkamus"}));
        QCOMPARE(p.StringGrid4->cell(p.StringGrid4->currentRow(), 4), QStringLiteral("4"));
    }

    // "Tambah" beside the verifiers takes a NIP and gives the first
    // position: the new verifier joins the list, selected.
    void addANewVerifier()
    {
        // The two expect handlers run in order: the NIP entry first, then the picker it leads to.
        Admin a;
        VerifKamusPage p(a.ctx);
        p.open();
        QVERIFY(!p.SpeedButton18->isHidden());
        // kPelaksana is not listed yet.
        QVERIFY(rowOf(p.StringGrid4, 1, kPelaksana) < 0);
        bool entered = false;
        bool picked = false;
        a.ctx.dialogRunner.expect([&](QDialog& d) {
            auto& e = static_cast<Tfe_verifikator&>(d);
            e.show();
            // A four-digit NIP is refused for being shorter than 18 digits. The 18-digit NIP below
            // is refused because no active PNS has it. The entry stays open both times.
            e.edNIP->setText(QStringLiteral("1991"));
            QVERIFY(!e.btLanjutClick());
            QCOMPARE(a.ctx.msgs.last(), QStringLiteral("angka NIP kurang dari 18 digit, silahkan periksa kembali!"));
            e.edNIP->setText(QStringLiteral("199999999999999999"));
            QVERIFY(!e.btLanjutClick());
            QCOMPARE(a.ctx.msgs.last(), QStringLiteral("Tidak ada PNS aktif dengan NIP 199999999999999999!"));
            QVERIFY(e.isVisible());
            e.edNIP->setText(kPelaksana);
            QVERIFY(e.btLanjutClick());
            entered = true;
        });
        a.ctx.dialogRunner.expect([&](QDialog& d) {
            auto& dlg = static_cast<Tft_verifkamus&>(d);
            dlg.show();
            dlg.sg_jabatan->setCurrentRow(rowOf(dlg.sg_jabatan, 1, QStringLiteral("JF13")));
            a.ctx.msgs.answers = {true};
            QVERIFY(dlg.btPilihClick());
            // The question is the second-to-last message, because the success message follows it.
            QCOMPARE(a.ctx.msgs.log.value(a.ctx.msgs.log.size() - 2).text,
                     QStringLiteral("Tambahkan jabatan Penguji Mutu Ahli Madya ke daftar jabatan yang diverifikasi "
                                    "Pelaksana Empat?"));
            picked = true;
        });
        p.SpeedButton18->click();
        QVERIFY(entered);
        QVERIFY(picked);
        QCOMPARE(p.verifierNip(), kPelaksana);
        // The new verifier is current, with JF13 as its only position.
        QCOMPARE(column(p.StringGrid5, 2), QStringList{"JF13"});
        QCOMPARE(root("SELECT CONCAT(aksi, '/', target) FROM kinerja_log_proses ORDER BY id DESC LIMIT 1"),
                 "Verifikator Kamus - Tambah/" + kPelaksana);

        // Closing the NIP entry opens no picker and changes nothing.
        a.ctx.dialogRunner.expect([](QDialog& d) { d.reject(); });
        // Rejecting the NIP entry opens no picker, so the third dialog opened is Tfe_verifikator
        // alone.
        p.SpeedButton18->click();
        QCOMPARE(a.ctx.dialogRunner.opened, (QStringList{"Tfe_verifikator", "Tft_verifkamus", "Tfe_verifikator"}));
    }

    void removePositions()
    {
        Admin a;
        VerifKamusPage p(a.ctx);
        p.open();
        p.StringGrid4->setCurrentRow(rowOf(p.StringGrid4, 1, kAnalis));
        // Selects JF12 among the three positions of kAnalis.
        p.StringGrid5->setCurrentRow(rowOf(p.StringGrid5, 2, QStringLiteral("JF12")));
        a.ctx.msgs.answers = {true};
        // Yes gives the question and then the confirmation, and JF22 and JF11 remain.
        p.SpeedButton34->click();
        QCOMPARE(a.ctx.msgs.texts(), (QStringList{"Hapus jabatan Penguji Mutu Ahli Muda dari daftar jabatan yang "
                                                  "diverifikasi Analis Tiga?",
                                                  "Data berhasil dihapus!"}));
        QCOMPARE(column(p.StringGrid5, 2), (QStringList{"JF22", "JF11"}));
        QCOMPARE(p.verifierNip(), kAnalis);
        QCOMPARE(root("SELECT CONCAT(aksi, '/', target) FROM kinerja_log_proses ORDER BY id DESC LIMIT 1"),
                 "Verifikator Kamus - Hapus/" + kAnalis);

        // The last position of a verifier: the question says so, and the
        // verifier leaves the list.
        a.ctx.msgs.clear();
        // kPlt verifies one position, so removing it is its last one.
        p.StringGrid4->setCurrentRow(rowOf(p.StringGrid4, 1, kPlt));
        a.ctx.msgs.answers = {true};
        p.Hapus1->trigger();
        QCOMPARE(a.ctx.msgs.log.first().text,
                 QStringLiteral("Hapus jabatan Penguji Mutu Ahli Madya dari daftar jabatan yang diverifikasi Analis "
                                "Lima?\r\rIni jabatan terakhirnya: Analis Lima tidak lagi tercatat sebagai verifikator "
                                "kamus."));
        // With the last position gone, kPlt leaves the list and the count goes from 3 to 2.
        QCOMPARE(p.xVerifKamusJumlah->text(), QStringLiteral("Jumlah data : 2"));
        QCOMPARE(rowOf(p.StringGrid4, 1, kPlt), -1);
        QCOMPARE(column(p.StringGrid5, 2), (QStringList{"JF22", "JF11"})); // the first verifier's now

        // No: nothing goes.
        a.ctx.msgs.clear();
        // With No, only the question is logged and the list is unchanged.
        a.ctx.msgs.answers = {false};
        p.SpeedButton34->click();
        QCOMPARE(a.ctx.msgs.log.size(), 1);
        QCOMPARE(column(p.StringGrid5, 2), (QStringList{"JF22", "JF11"}));
    }

    // The page offers its actions to whoever reaches it; the server decides.
    void othersAreRefusedByTheServer()
    {
        // The page is opened as the administrator first, so its buttons and lists are in place
        // before the user changes.
        Admin a;
        VerifKamusPage p(a.ctx);
        p.open();
        p.StringGrid4->setCurrentRow(rowOf(p.StringGrid4, 1, kAnalis));
        // Switches the same context to kKabid with the "Admin SKPD" level while the page stays
        // open.
        QVERIFY(a.ctx.actAs(kKabid, QStringLiteral("Kabid Dua"), QStringLiteral("Admin SKPD")));
        // The number of verifier_kamus rows before the delete, to show that the server removed
        // nothing.
        const QString before = root("SELECT COUNT(*) FROM verifikator_kamus");
        a.ctx.msgs.answers = {true};
        p.SpeedButton34->click();
        QCOMPARE(a.ctx.msgs.last(), QStringLiteral("Gagal menghapus data!\rHak akses tidak cukup."));
        QCOMPARE(root("SELECT COUNT(*) FROM verifikator_kamus"), before);
        // The lists stay as they were shown.
        QCOMPARE(p.StringGrid5->rowCount(), 4);

        a.ctx.msgs.clear();
        // Listing is refused too, and the count keeps its earlier 3.
        p.xVerifKamusTampilData->click();
        QCOMPARE(a.ctx.msgs.texts(), QStringList{"Gagal menampilkan informasi!\rHak akses tidak cukup."});
        QCOMPARE(p.xVerifKamusJumlah->text(), QStringLiteral("Jumlah data : 3"));
    }
};

// Creates the application and runs every test slot of TestDictionaryPages.
QTEST_MAIN(TestDictionaryPages)
#include "test_dictionary_pages.moc"
