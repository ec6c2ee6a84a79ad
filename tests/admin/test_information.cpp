// Announcements: the server's rules for reading and changing them, the
// reading pages before and after login, and the administrators' page as an
// administrator uses it.
#include "admin/adminformasipage.h"
#include "admin/infopage.h"
#include "admin/ue_informasi.h"
#include "shell/pageheader.h"
#include "caller.h"
#include "fakecontext.h"
#include "orgfixture.h"
#include "ui/stringgrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

Q_DECLARE_METATYPE(InfoPage::List)
Q_DECLARE_METATYPE(db::Params)

namespace {

// Every test of this file works on this schema, both as root and through callers with a NIP.
const QString kSchema = QStringLiteral("t_information");
const QString kGagalMenampilkan = QString::fromUtf8(stdmsg::GagalMenampilkan);
const QString kGagalMenyimpan = QString::fromUtf8(stdmsg::GagalMenyimpan);
// 20 + 15 × 40 = 620 characters: inside the limit of 1000 that badValuesAreRefused and
// limitsAreAccepted probe, yet long enough that readingPages expects it to wrap.
const QString kLong = QStringLiteral("Pengumuman panjang: ") + QStringLiteral("kata demi kata ").repeated(40);

// Reads one value as root, so that checks of the stored rows do not depend on the rights of the
// caller under test.
QString root(const QString& sql)
{
    return testdb::rootValue(kSchema, sql);
}

// Runs one statement as the given NIP through a fresh Caller; the answer is compared with kRefused
// or with the rows it lists.
QStringList as(const QString& nip, const QString& sql, const db::Params& params = {})
{
    Caller c(kSchema, nip);
    return c.call(sql, params);
}

// Announcements of both lists: order numbers, dates and one unpublished.
bool seed()
{
    // Ids 2 and 3 share order 1, so only their dates decide which comes first. Id 4 is inactive
    // and newest of all, so it would lead if it were listed. Ids 5 and 6 carry a literal % and _
    // and "kode" in two cases for the filter tests. Id 7 is kLong, at order 3.
    return testdb::rootExec(
        kSchema,
        "INSERT INTO informasi (id, aplikasi, pengumuman, tanggal, aktif, urutan) VALUES "
        "(1, 'tarvesa', 'Kedua menurut urutan', '2024-01-05 08:00:00', 1, 2), "
        "(2, 'tarvesa', 'Pertama, yang lebih baru', '2024-01-04 08:00:00', 1, 1), "
        "(3, 'tarvesa', 'Pertama, yang lebih lama', '2024-01-03 08:00:00', 1, 1), "
        "(4, 'tarvesa', 'Ditarik dan tidak tampil', '2024-01-06 08:00:00', 0, 1), "
        "(5, 'tpp', 'Diskon 50% untuk kode A_B', '2024-01-02 08:00:00', 1, 1), "
        "(6, 'tpp', 'Kode AxB berlaku 50 hari', '2024-01-01 08:00:00', 1, 2), "
        "(7, 'tpp', '" + kLong + "', '2024-01-01 07:00:00', 1, 3);");
}

// The cells of a column below the captions.
QStringList column(const StringGrid* g, int col)
{
    // Row 0 holds the captions, so the loop starts at 1. A grid with only its captions gives an
    // empty list.
    QStringList out;
    for (int r = 1; r < g->rowCount(); ++r)
        out << g->cell(r, col);
    return out;
}

QString logRows()
{
    // Only actions starting with "Informasi" count, so other log kinds cannot disturb the
    // comparisons. COALESCE turns an empty log into "" instead of NULL. Entries are
    // "nip|aksi|keterangan", joined by '#' in id order.
    return root("SELECT COALESCE(GROUP_CONCAT(CONCAT(nip, '|', aksi, '|', keterangan) ORDER BY id SEPARATOR '#'), '') "
                "FROM kinerja_log_proses WHERE aksi LIKE 'Informasi%'");
}

QString state()
{
    // A fingerprint of every announcement and of the announcement log. Tests take it before and
    // after a refused call to prove that nothing was stored or logged.
    return root("SELECT COALESCE(GROUP_CONCAT(CONCAT(id, aplikasi, aktif, urutan, pengumuman) ORDER BY id), '') "
                "FROM informasi") +
           "#" + logRows();
}

// An administrator's page on a fake context, logged in on the server.
struct Admin {
    // The page is built from ctx in the initializer list, so ctx must stay declared before page.
    // The login passes "Admin System" as the third argument, the kind of user the administrators'
    // page is for.
    explicit Admin(const QString& nip = kKepala) : ctx(kSchema), page(ctx)
    {
        QVERIFY(ctx.actAs(nip, QStringLiteral("Kepala Satu"), QStringLiteral("Admin System")));
    }
    // Queues a script for the next dialog: fills it and presses "Simpan".
    void expectSave(const QString& text, int urutan, bool* accepted = nullptr)
    {
        // [=] copies the text, the order number and the pointer, so the script stays valid when
        // the page's handler runs it later. The bool behind accepted must still exist at that
        // point.
        ctx.dialogRunner.expect([=](QDialog& d) {
            auto& dlg = static_cast<Tfe_informasi&>(d);
            dlg.edPengumuman->setPlainText(text);
            dlg.edUrutan->setValue(urutan);
            // btSimpanClick returns whether the dialog accepted the input. The script reports that
            // back only when a pointer was given.
            const bool ok = dlg.btSimpanClick();
            if (accepted)
                *accepted = ok;
        });
    }
    // Declared before page on purpose, because page takes it in the constructor.
    FakeContext ctx;
    AdmInformasiPage page;
};

} // namespace

class TestInformation : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Only org.sql is loaded. The announcements come from seed below.
        QVERIFY(testdb::createSchema(kSchema, {QStringLiteral("org.sql")}));
        // Clears both tables so that the seeded ids are the only rows. Sets kKepala to level '5'.
        // levelTakenAwayCountsAtOnce and failedAdminListKeepsTheGrid lower that level to 4 and 3
        // and expect refusals.
        QVERIFY(testdb::rootExec(kSchema, "DELETE FROM informasi; DELETE FROM kinerja_log_proses; "
                                          "UPDATE kinerja_user SET level = '5' WHERE nip = '" + kKepala + "';"));
        QVERIFY(seed());
        QVERIFY(testdb::keepClean(kSchema));
    }
    // Most tests add, change or delete rows, or lower a level, so each starts from restoreSchema.
    void init() { QVERIFY(testdb::restoreSchema(kSchema)); }

    // ---- server rules -------------------------------------------------

    void readingListsAreForEverybody_data()
    {
        QTest::addColumn<QString>("nip");
        // An empty NIP is the caller before login.
        QTest::newRow("anonymous") << QString();
        QTest::newRow("basic user") << kPelaksana;
        QTest::newRow("admin system") << kKepala;
    }

    void readingListsAreForEverybody()
    {
        QFETCH(QString, nip);
        Caller c(kSchema, nip);
        QStringList texts;
        // Field 1 of each returned row is the announcement's text.
        for (const QString& row : c.call("CALL kinerja_informasi()"))
            texts << row.section('|', 1, 1);
        // by order number, the newer first among equals; unpublished left out
        QCOMPARE(texts, (QStringList{"Pertama, yang lebih baru", "Pertama, yang lebih lama", "Kedua menurut urutan"}));
        // Ids 5, 6 and 7 are the published announcements of the tpp list.
        QCOMPARE(c.call("CALL tpp_informasi()").size(), 3);
    }

    // Only "Admin System" lists for administration and changes; nothing of
    // a refused call is stored or logged.
    void onlyAdminSystemChanges_data() { adminSystemOnlyRows(); }

    // The data rows come from adminSystemOnlyRows, which supplies a NIP and whether it is allowed.
    void onlyAdminSystemChanges()
    {
        QFETCH(QString, nip);
        QFETCH(bool, allowed);
        Caller c(kSchema, nip);
        // Taken before any call, so a refused caller must leave the announcements and the log
        // exactly as they were.
        const QString before = state();
        // All four calls run whatever the row says, so the refused branch covers every one of
        // them.
        const QStringList list = c.call("CALL kinerja_informasi_cari('tpp', '')");
        const QStringList added =
            c.call("CALL kinerja_informasi_tambah('tarvesa', 'Pengumuman baru', '4')");
        const QStringList changed = c.call("CALL kinerja_informasi_ubah('2', 'Teks diubah', '1')");
        const QStringList deleted = c.call("CALL kinerja_informasi_hapus('3')");
        if (!allowed) {
            for (const QStringList& answer : {list, added, changed, deleted})
                QCOMPARE(answer, kRefused);
            QCOMPARE(state(), before);
            return;
        }
        // For an allowed caller, the search on tpp with an empty fragment lists ids 5, 6 and 7.
        QCOMPARE(list.size(), 3);
        // Successful changes answer with no rows at all.
        QVERIFY(added.isEmpty() && changed.isEmpty() && deleted.isEmpty());
        // The new key is not known in advance, so it is found by the row's content, which also
        // checks the stored order number and the active flag.
        const QString id = root("SELECT id FROM informasi WHERE pengumuman = 'Pengumuman baru' AND aplikasi = 'tarvesa' "
                                "AND urutan = 4 AND aktif = 1");
        QVERIFY(!id.isEmpty());
        QCOMPARE(root("SELECT pengumuman FROM informasi WHERE id = 2"), QStringLiteral("Teks diubah"));
        QCOMPARE(root("SELECT COUNT(*) FROM informasi WHERE id = 3"), QStringLiteral("0"));
        // Three entries under the caller's NIP in call order: the add with the new id, then the
        // change of 2, then the deletion of 3.
        QCOMPARE(logRows(), nip + "|Informasi - Ubah|Tambah informasi " + id + "#" + nip +
                                "|Informasi - Ubah|Ubah informasi 2#" + nip + "|Informasi - Ubah|Hapus informasi 3");
    }

    void levelTakenAwayCountsAtOnce()
    {
        // The Caller exists before the level drops to 4. Its next call is still refused, and id 1
        // stays.
        Caller c(kSchema, kKepala);
        QVERIFY(testdb::rootExec(kSchema, "UPDATE kinerja_user SET level = '4' WHERE nip = '" + kKepala + "'"));
        QCOMPARE(c.call("CALL kinerja_informasi_hapus('1')"), kRefused);
        QCOMPARE(root("SELECT COUNT(*) FROM informasi WHERE id = 1"), QStringLiteral("1"));
    }

    void badValuesAreRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<db::Params>("params");
        // Values are bound as named parameters, so inputs like "2 OR 1=1" reach the procedure as
        // plain text.
        const QString add = QStringLiteral("CALL kinerja_informasi_tambah(:a, :t, :u)");
        const QString change = QStringLiteral("CALL kinerja_informasi_ubah(:id, :t, :u)");
        auto adding = [&](const QString& a, const QString& t, const QString& u) {
            return db::Params{{"a", a}, {"t", t}, {"u", u}};
        };
        auto changing = [&](const QString& id, const QString& t, const QString& u) {
            return db::Params{{"id", id}, {"t", t}, {"u", u}};
        };
        // List names are matched case-sensitively: "tpp" is accepted elsewhere, "TPP" is not.
        QTest::newRow("list name in capitals") << add << adding("TPP", "Teks", "1");
        QTest::newRow("unknown list") << add << adding("lain", "Teks", "1");
        QTest::newRow("empty text") << add << adding("tpp", "", "1");
        QTest::newRow("blank text") << add << adding("tpp", " \n\t ", "1");
        // 1001 characters is one more than the longest accepted text (see limitsAreAccepted).
        QTest::newRow("text too long") << add << adding("tpp", QString(1001, 'a'), "1");
        // Order numbers are accepted only from 1 through 999. 0, 1000, negative, non-numeric and
        // empty values are refused.
        QTest::newRow("order 0") << add << adding("tpp", "Teks", "0");
        QTest::newRow("order 1000") << add << adding("tpp", "Teks", "1000");
        QTest::newRow("order negative") << add << adding("tpp", "Teks", "-1");
        QTest::newRow("order not a number") << add << adding("tpp", "Teks", "satu");
        QTest::newRow("order empty") << add << adding("tpp", "Teks", "");
        QTest::newRow("change unknown key") << change << changing("999", "Teks", "1");
        QTest::newRow("change key not a number") << change << changing("2 OR 1=1", "Teks", "1");
        // Id 4 is inactive. Changing or deleting it is refused just like an unknown key.
        QTest::newRow("change unpublished") << change << changing("4", "Teks", "1");
        // Same text and same order as stored: a change that changes nothing is refused.
        QTest::newRow("change without change") << change << changing("2", "Pertama, yang lebih baru", "1");
        QTest::newRow("change to empty") << change << changing("2", "", "1");
        QTest::newRow("delete unknown key") << QStringLiteral("CALL kinerja_informasi_hapus(:id)")
                                            << db::Params{{"id", "999"}};
        QTest::newRow("delete unpublished") << QStringLiteral("CALL kinerja_informasi_hapus(:id)")
                                            << db::Params{{"id", "4"}};
    }

    void badValuesAreRefused()
    {
        QFETCH(QString, sql);
        QFETCH(db::Params, params);
        const QString before = state();
        // Each row must be refused, and state must be unchanged, so neither the table nor the log
        // may be touched.
        QCOMPARE(as(kKepala, sql, params), kRefused);
        QCOMPARE(state(), before);
    }

    // The edges that are accepted: the longest text (counted in characters,
    // an emoji being one), the last order number, blanks around the text.
    void limitsAreAccepted()
    {
        // The emoji takes two UTF-16 units, so the QString has length 1001. The server counts
        // characters, so CHAR_LENGTH gives 999 + 1 = 1000, which is still accepted. The blanks in
        // ' 999 ' are ignored, and 999 is stored.
        const QString longest = QString(999, 'a') + QStringLiteral("😀");
        QVERIFY(as(kKepala, "CALL kinerja_informasi_tambah('tpp', :t, ' 999 ')", {{"t", longest}}).isEmpty());
        QCOMPARE(root("SELECT CONCAT(CHAR_LENGTH(pengumuman), '/', urutan) FROM informasi ORDER BY id DESC LIMIT 1"),
                 QStringLiteral("1000/999"));
        // In C++, \\r becomes \r in the SQL text, and the SQL string literal turns it into a
        // carriage return. The blanks and line breaks around the text are trimmed, the inner
        // newline is kept, and "Teks\nbaru" is stored.
        QVERIFY(as(kKepala, "CALL kinerja_informasi_ubah('2', ' \\r\\n Teks\\nbaru\\t ', '1')").isEmpty());
        QCOMPARE(root("SELECT pengumuman FROM informasi WHERE id = 2"), QStringLiteral("Teks\nbaru"));
    }

    // The fragment is a literal text: % and _ match only themselves, case
    // does not count, blanks around it are ignored, the other list is not
    // searched.
    void filterIsLiteral_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<QStringList>("ids");
        // An empty fragment lists the whole tpp list in its order: ids 5, 6, 7.
        QTest::newRow("empty") << "tpp" << "" << QStringList{"5", "6", "7"};
        // Only id 5 contains a literal %, so "%" does not act as a wildcard matching every row.
        QTest::newRow("percent sign") << "tpp" << "%" << QStringList{"5"};
        QTest::newRow("number with percent") << "tpp" << "50%" << QStringList{"5"};
        QTest::newRow("underscore") << "tpp" << "_" << QStringList{"5"};
        // "a_b" finds "A_B" in id 5 because case does not count. "AxB" in id 6 is not found,
        // because _ does not match any single character.
        QTest::newRow("underscore in word") << "tpp" << "a_b" << QStringList{"5"};
        // After trimming, "KODE" matches "kode" in id 5 and "Kode" in id 6.
        QTest::newRow("plain word") << "tpp" << "  KODE " << QStringList{"5", "6"};
        // A quote gives an empty list rather than a refusal or an error.
        QTest::newRow("quote") << "tpp" << "'" << QStringList{};
        QTest::newRow("other list not searched") << "tarvesa" << "kode" << QStringList{};
        // "Ditarik" is in inactive id 4 of the tarvesa list, which the search leaves out.
        QTest::newRow("unpublished not listed") << "tarvesa" << "Ditarik" << QStringList{};
    }

    void filterIsLiteral()
    {
        QFETCH(QString, list);
        QFETCH(QString, fragment);
        QFETCH(QStringList, ids);
        QStringList got;
        // Field 0 of each returned row is the announcement's id.
        for (const QString& row : as(kKepala, "CALL kinerja_informasi_cari(:a, :t)", {{"a", list}, {"t", fragment}}))
            got << row.section('|', 0, 0);
        QCOMPARE(got, ids);
    }

    // ---- reading pages --------------------------------------------------

    void readingPages_data()
    {
        QTest::addColumn<InfoPage::List>("list");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("empty");
        QTest::newRow("tarvesa before login") << InfoPage::List::Tarvesa << false << false;
        QTest::newRow("tpp before login") << InfoPage::List::TPP << false << false;
        QTest::newRow("tarvesa logged in") << InfoPage::List::Tarvesa << true << false;
        QTest::newRow("tarvesa without announcements") << InfoPage::List::Tarvesa << false << true;
        QTest::newRow("tpp without announcements") << InfoPage::List::TPP << true << true;
    }

    void readingPages()
    {
        QFETCH(InfoPage::List, list);
        QFETCH(bool, loggedIn);
        QFETCH(bool, empty);
        // Rows are removed before the page is built, so the page opens on an empty list.
        if (empty)
            QVERIFY(testdb::rootExec(kSchema, "DELETE FROM informasi"));
        // Without actAs the context is the state before login. The loggedIn rows log in a basic
        // user.
        FakeContext ctx(kSchema);
        if (loggedIn)
            QVERIFY(ctx.actAs(kPelaksana, QStringLiteral("Pelaksana Empat")));
        InfoPage page(ctx, list);
        const bool tarvesa = list == InfoPage::List::Tarvesa;
        // Object names, captions and grid names differ only by list. Tarvesa selects whole rows,
        // while tpp selects single cells.
        QCOMPARE(page.objectName(), tarvesa ? QStringLiteral("xInfoTarvesa") : QStringLiteral("xInfoTPP"));
        QVERIFY(page.open());
        QVERIFY(ctx.msgs.log.isEmpty());
        QCOMPARE(ctx.activePage(), static_cast<QWidget*>(&page));
        QCOMPARE(page.header()->caption(), tarvesa ? QStringLiteral("Informasi Tarvesa") : QStringLiteral("Informasi TPP"));
        QCOMPARE(page.header()->startColor(), ctx.headerLook().from);
        StringGrid* g = page.sg_informasi;
        QCOMPARE(g->objectName(), tarvesa ? QStringLiteral("sg_informasi_tarvesa") : QStringLiteral("sg_informasi_tpp"));
        QCOMPARE(g->selectionBehavior(),
                 tarvesa ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
        QCOMPARE(g->colCount(), 2);
        QCOMPARE(g->colWidth(0), 40);
        QCOMPARE(g->colWidth(1), 1000);
        // With no announcements, the captions stay as an ordinary row (fixedRows 0, rowCount 1),
        // and the page still opens without a message.
        if (empty) {
            // the captions as an ordinary row, and the page still shown
            QCOMPARE(g->rowCount(), 1);
            QCOMPARE(g->fixedRows(), 0);
            QCOMPARE(g->cell(0, 0), QStringLiteral("No."));
            QCOMPARE(g->cell(0, 1), QStringLiteral("Pengumuman"));
            return;
        }
        // Three announcements plus the caption row, which is now fixed. Every list shown has three
        // rows (ids 2, 3 and 1, or ids 5, 6 and 7), numbered 1 to 3.
        QCOMPARE(g->fixedRows(), 1);
        QCOMPARE(g->rowCount(), 4);
        QCOMPARE(column(g, 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(g->rowHeight(0), 25);
        QCOMPARE(g->rowHeight(1), 25);
        if (tarvesa)
            return;
        // a long text wraps in a taller row, also when the page narrows,
        // and shows whole in its tooltip
        QCOMPARE(g->cell(3, 1), kLong);
        // The page must be shown and exposed for the grid to lay out real row heights.
        page.resize(1100, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const int wide = g->rowHeight(2);
        const int lineHeight = g->fontMetrics().lineSpacing();
        // At 1100 pixels wide, kLong's row must be at least one line spacing taller than the
        // standard 25.
        QVERIFY2(wide >= 25 + lineHeight, qPrintable(QString::number(wide)));
        // Narrowing to 600 wraps kLong onto more lines. QTRY_VERIFY waits for the relayout instead
        // of expecting it at once.
        page.resize(600, 600);
        QTRY_VERIFY(g->rowHeight(2) > wide);
        // A short text keeps the standard height of 25 after the resize.
        QCOMPARE(g->rowHeight(1), 25);
        QCOMPARE(g->model()->index(2, 1).data(Qt::ToolTipRole).toString(), kLong);
    }

    void failedListKeepsThePreviousPage_data()
    {
        QTest::addColumn<InfoPage::List>("list");
        QTest::addColumn<QString>("drop"); // the procedure to drop; none: no database to reach
        QTest::addColumn<QString>("message");
        QTest::newRow("tarvesa, no database") << InfoPage::List::Tarvesa << "" << QString::fromUtf8(stdmsg::GagalTerhubung);
        QTest::newRow("tpp, no database") << InfoPage::List::TPP << "" << QString::fromUtf8(stdmsg::GagalTerhubung);
        QTest::newRow("tarvesa, statement fails") << InfoPage::List::Tarvesa << "kinerja_informasi" << kGagalMenampilkan;
        QTest::newRow("tpp, statement fails") << InfoPage::List::TPP << "tpp_informasi" << kGagalMenampilkan;
    }

    void failedListKeepsThePreviousPage()
    {
        QFETCH(InfoPage::List, list);
        QFETCH(QString, drop);
        QFETCH(QString, message);
        // An empty drop points the context at a schema that testdb never creates, so the
        // connection fails. Otherwise the real schema is used, and the procedure is dropped after
        // the page is built, so only the statement fails.
        FakeContext ctx(drop.isEmpty() ? QStringLiteral("t_information_missing") : kSchema);
        InfoPage page(ctx, list);
        QWidget previous;
        // Another page is made active first, so the test can see that a failed open does not
        // switch pages.
        ctx.showPage(&previous);
        if (!drop.isEmpty())
            QVERIFY(testdb::rootExec(kSchema, "DROP PROCEDURE " + drop));
        // open returns false. The previous page stays active, exactly one message is shown, and
        // the header caption is never set.
        QVERIFY(!page.open());
        QCOMPARE(ctx.activePage(), &previous);
        QCOMPARE(ctx.msgs.texts(), QStringList{message});
        QVERIFY(page.header()->caption().isEmpty());
    }

    // ---- administrators' page ------------------------------------------

    void openingListsTheFirstTab()
    {
        Admin a;
        a.page.pgInfoTarvesaTPP->setCurrentIndex(1); // left on the second tab
        // Cleared so that only messages from open are checked.
        a.ctx.msgs.clear();
        // open switches back to the first tab and lists it, even though the second tab was
        // current.
        a.page.open();
        QCOMPARE(a.ctx.activePage(), static_cast<QWidget*>(&a.page));
        QCOMPARE(a.page.header()->caption(), QStringLiteral("Halaman Admin - Setting Informasi Tarvesa dan TPP"));
        // Without this reset, the tarvesa grid would be filled while the tpp tab showed.
        QCOMPARE(a.page.pgInfoTarvesaTPP->currentIndex(), 0);
        QVERIFY(a.ctx.msgs.log.isEmpty());
        // Column 1 shows the texts in the server's order: by order number, then newer first.
        QCOMPARE(column(a.page.sg_adm_informasi_tarvesa, 1),
                 (QStringList{"Pertama, yang lebih baru", "Pertama, yang lebih lama", "Kedua menurut urutan"}));
        QCOMPARE(a.page.sg_adm_informasi_tarvesa->colWidth(0), 30);
        QCOMPARE(a.page.sg_adm_informasi_tarvesa->colWidth(1), 700);
        QCOMPARE(a.page.Label92->text(), QStringLiteral("Jumlah data : 3"));
        QVERIFY(!a.ctx.dm.connected());

        // Showing the other tab lists it.
        a.page.pgInfoTarvesaTPP->setCurrentIndex(1);
        QCOMPARE(a.page.Label98->text(), QStringLiteral("Jumlah data : 3"));
    }

    void filterEditsSelectRows_data()
    {
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<int>("rows");
        // "50%" and "_" each match only id 5, "kode" matches ids 5 and 6, and "tidak ada" matches
        // nothing, with a count of 0.
        QTest::newRow("percent") << "50%" << 1;
        QTest::newRow("underscore") << "_" << 1;
        QTest::newRow("word") << "kode" << 2;
        QTest::newRow("nothing") << "tidak ada" << 0;
    }

    void filterEditsSelectRows()
    {
        QFETCH(QString, fragment);
        QFETCH(int, rows);
        Admin a;
        a.page.Edit8->setText(fragment);
        // Pressing Return in the tpp filter edit runs the listing. No button is clicked.
        QTest::keyClick(a.page.Edit8, Qt::Key_Return);
        QCOMPARE(a.page.Label98->text(), "Jumlah data : " + QString::number(rows));
        QCOMPARE(column(a.page.sg_adm_informasi_tpp, 1).size(), rows);
        // Each listed text contains the fragment, ignoring case, so "_" was matched literally and
        // not as a wildcard.
        for (const QString& text : column(a.page.sg_adm_informasi_tpp, 1))
            QVERIFY(text.contains(fragment, Qt::CaseInsensitive));
        QVERIFY(a.ctx.msgs.log.isEmpty());
    }

    // A refused list leaves the grid and the count as they were.
    void failedAdminListKeepsTheGrid()
    {
        Admin a;
        // The first listing fills three rows below the captions and sets the count to 3.
        a.page.xAdmInformasiTampilTarvesaClick();
        QVERIFY(testdb::rootExec(kSchema, "UPDATE kinerja_user SET level = '3' WHERE nip = '" + kKepala + "'"));
        // A different filter, so that a listing that succeeded would visibly change the grid.
        a.page.Edit6->setText(QStringLiteral("Kedua"));
        a.page.xAdmInformasiTampilTarvesaClick();
        // The page joins the standard display error and the server's reason with \r into one
        // message.
        QCOMPARE(a.ctx.msgs.texts(), QStringList{kGagalMenampilkan + "\rHak akses tidak cukup."});
        QCOMPARE(a.page.Label92->text(), QStringLiteral("Jumlah data : 3"));
        QCOMPARE(a.page.sg_adm_informasi_tarvesa->rowCount(), 4);
    }

    void addChangeDelete()
    {
        Admin a;
        // Switches to the tpp tab, which also lists it.
        a.page.pgInfoTarvesaTPP->setCurrentIndex(1);
        StringGrid* g = a.page.sg_adm_informasi_tpp;

        // add
        bool saved = false;
        // Blanks around the text are dropped before saving, as the grid cell and the stored row
        // show.
        a.expectSave(QStringLiteral("  TPP bulan ini cair tanggal 15  "), 1, &saved);
        a.page.xAdmInformasiTambahTPPClick();
        QVERIFY(saved);
        QCOMPARE(a.ctx.dialogRunner.opened, QStringList{"Tfe_informasi"});
        QCOMPARE(a.ctx.msgs.texts(), QStringList{QString::fromUtf8(stdmsg::BerhasilDisimpan)});
        QCOMPARE(a.page.Label98->text(), QStringLiteral("Jumlah data : 4"));
        // The new row has order 1, like id 5, and is newer, so it comes first.
        QCOMPARE(g->cell(1, 1), QStringLiteral("TPP bulan ini cair tanggal 15")); // the newest of order 1
        // The newest tpp row is the one just added.
        const QString id = root("SELECT MAX(id) FROM informasi WHERE aplikasi = 'tpp'");
        QCOMPARE(root("SELECT pengumuman FROM informasi WHERE id = " + id), g->cell(1, 1));

        // change: the dialog shows the row's text and order number
        g->setCurrentRow(2);
        a.ctx.dialogRunner.expect([&](QDialog& d) {
            auto& dlg = static_cast<Tfe_informasi&>(d);
            QCOMPARE(dlg.fe_informasiJudul->caption(), QStringLiteral("Ubah Informasi TPP"));
            QCOMPARE(dlg.edPengumuman->toPlainText(), QStringLiteral("Diskon 50% untuk kode A_B"));
            QCOMPARE(dlg.edUrutan->value(), 1);
            // Order 9 sorts id 5 after ids 6 and 7 (orders 2 and 3), so it ends up in row 4.
            dlg.edUrutan->setValue(9);
            QVERIFY(dlg.btSimpanClick());
        });
        a.page.xAdmInformasiUbahTPPClick();
        QCOMPARE(root("SELECT urutan FROM informasi WHERE id = 5"), QStringLiteral("9"));
        QCOMPARE(g->cell(4, 1), QStringLiteral("Diskon 50% untuk kode A_B")); // now last

        // delete: asked first; "No" keeps it
        a.ctx.msgs.clear();
        g->setCurrentRow(4);
        // The queued answer false stands for "No". The question names the list and quotes the
        // row's text after \r\r.
        a.ctx.msgs.answers = {false};
        a.page.xAdmInformasiHapusTPPClick();
        QCOMPARE(root("SELECT COUNT(*) FROM informasi WHERE id = 5"), QStringLiteral("1"));
        QCOMPARE(a.ctx.msgs.texts(),
                 QStringList{"Hapus pengumuman terpilih dari Informasi TPP?\r\rDiskon 50% untuk kode A_B"});
        // The queued answer true confirms the deletion. Id 5 is removed, success is reported, and
        // the count drops back to 3.
        a.ctx.msgs.answers = {true};
        a.page.xAdmInformasiHapusTPPClick();
        QCOMPARE(root("SELECT COUNT(*) FROM informasi WHERE id = 5"), QStringLiteral("0"));
        QCOMPARE(a.ctx.msgs.last(), QString::fromUtf8(stdmsg::BerhasilDihapus));
        QCOMPARE(a.page.Label98->text(), QStringLiteral("Jumlah data : 3"));

        // The change and the deletion both log id 5, and the add logs the new id. All three
        // entries go under kKepala.
        QCOMPARE(logRows(), kKepala + "|Informasi - Ubah|Tambah informasi " + id + "#" + kKepala +
                                "|Informasi - Ubah|Ubah informasi 5#" + kKepala + "|Informasi - Ubah|Hapus informasi 5");
    }

    // The dialog's own checks, and a refusal of the server, keep it open
    // with the input; nothing is sent for the first ones.
    void dialogKeepsInputOnFailure_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("urutan");
        QTest::addColumn<bool>("goneMeanwhile");
        QTest::addColumn<QString>("message");
        // Three blanks count as an empty text. This and the next two rows are stopped by the
        // dialog itself.
        QTest::newRow("empty") << "   " << 1 << false << "Pengumuman belum diisi!";
        QTest::newRow("too long") << QString(1001, 'a') << 1 << false << "Pengumuman paling banyak 1000 karakter!";
        // The same text and order number as the chosen row, id 1, so there is nothing to save.
        QTest::newRow("unchanged") << "Kedua menurut urutan" << 2 << false << "Tidak ada perubahan yang disimpan!";
        // The row disappears between listing and saving, so only the server can notice. Its reason
        // follows the standard save error after \r.
        QTest::newRow("deleted meanwhile") << "Teks baru" << 2 << true
                                           << kGagalMenyimpan + "\rInformasi tidak ditemukan.";
    }

    void dialogKeepsInputOnFailure()
    {
        QFETCH(QString, text);
        QFETCH(int, urutan);
        QFETCH(bool, goneMeanwhile);
        QFETCH(QString, message);
        Admin a;
        a.page.open();
        // open lists tarvesa, and row 3 is id 1, at order 2.
        a.page.sg_adm_informasi_tarvesa->setCurrentRow(3); // "Kedua menurut urutan", order 2
        // The deletion comes after the listing, so the grid still shows the row while the server
        // no longer has it.
        if (goneMeanwhile)
            QVERIFY(testdb::rootExec(kSchema, "DELETE FROM informasi WHERE id = 1"));
        // Taken after any deletion, so the comparison covers only the failed save.
        const QString before = state();
        bool saved = true;
        // [&] is usable here because the script runs inside xAdmInformasiUbahTarvesaClick below.
        a.ctx.dialogRunner.expect([&](QDialog& d) {
            auto& dlg = static_cast<Tfe_informasi&>(d);
            dlg.edPengumuman->setPlainText(text);
            dlg.edUrutan->setValue(urutan);
            saved = dlg.btSimpanClick();
            // The dialog stays open and keeps the text as typed, so the user can correct it.
            QCOMPARE(a.ctx.dialogRunner.state(), DialogEnd::StillOpen);
            QCOMPARE(dlg.edPengumuman->toPlainText(), text);
        });
        a.page.xAdmInformasiUbahTarvesaClick();
        QVERIFY(!saved);
        QCOMPARE(a.ctx.msgs.texts(), QStringList{message});
        QCOMPARE(state(), before);
    }

    void actionsNeedARow()
    {
        Admin a;
        // A filter that matches nothing leaves the grid empty.
        a.page.Edit6->setText(QStringLiteral("tidak ada"));
        a.page.xAdmInformasiTampilTarvesaClick();
        a.page.xAdmInformasiUbahTarvesaClick();
        a.page.xAdmInformasiHapusTarvesaClick();
        const QString none = QString::fromUtf8(stdmsg::TidakAdaDipilih);
        // The listing itself shows no message. The change and the deletion each report
        // TidakAdaDipilih, and the change never opens its dialog.
        QCOMPARE(a.ctx.msgs.texts(), (QStringList{none, none}));
        QVERIFY(a.ctx.dialogRunner.opened.isEmpty());
    }
};

QTEST_MAIN(TestInformation)
#include "test_information.moc"
