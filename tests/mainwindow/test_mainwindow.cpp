// The main window frame: start-up state, version check, side bar, pages,
// headers, splitter and login panel.
#include "activities/aktivitaspage.h"
#include "admin/infopage.h"
#include "admin/adminskpdpage.h"
#include "admin/admpltpage.h"
#include "session/infoaplikasipage.h"
#include "app/mainsidebar.h"
#include "shell/page.h"
#include "shell/pageheader.h"
#include "ui/sidebar.h"
#include "app/umain.h"
#include "ui/stringgrid.h"
#include "api/udm.h"
#include "session/loginpage.h"
#include "supervision/bawahanpage.h"
#include "supervision/bwaktivitaspage.h"
#include "mainfixture.h"
#include "testconfig.h"
#include "testdb.h"
#include "scripted.h"

#include <QApplication>
#include <QDateEdit>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QLineEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Schema for the tests that use Fixture. versionCheck rewrites its kinerja_versi table, and
// versionCheckWithNonsenseAnswer swaps one of its procedures and then rebuilds the schema.
const QString kSchema = QStringLiteral("t_mainwindow");
// Passed to the window through Seams; it appears verbatim as the download address in the expected
// update messages of versionCheck_data.
const QString kSite = QStringLiteral("https://unduh.contoh.test");

// Members are built in declaration order. msgs and dialogs come before w, and dm comes before w,
// so every address and reference handed to the Tfmain constructor points at an object that already
// exists.
struct Fixture {
    // programDir defaults to the source tree. missingLoginPictureIsReportedAndTheProgramGoesOn
    // passes an empty temporary directory so that the login picture cannot be found.
    explicit Fixture(const db::ConnSettings& s, const QString& programDir = QStringLiteral(TARVESA_SOURCE_DIR))
        : dm(s), w(dm, Tfmain::Seams{&msgs, &dialogs, nullptr, programDir, kSite})
    {
    }
    // Records every message the window raises instead of showing it; tests read log, texts(),
    // last() and lastKind().
    ScriptedMessages msgs;
    ScriptedDialogs dialogs;
    Tdm dm;
    Tfmain w;
};

// A civil servant of the small organisation with activities of the last days.
const QString kFitSchema = QStringLiteral("t_mainwindow_fit");
// The servant Laptop logs in as by default; reviewListFitsTheLaptop finds this value in column 1
// of the superior's subordinate list.
const QString kPelaksana = QStringLiteral("199104042016011004");

const QString kKabid = QStringLiteral("198102022006011002"); // kPelaksana's direct superior

// The main window as the office laptop shows it, logged in as kPelaksana
// (or another servant).
struct Laptop : MainFixture {
    // The fixture clock is set to the database server's CURDATE() at 10:11:12, so "today" in the
    // window matches the server's date for the activities loaded into kFitSchema.
    explicit Laptop(const QString& nip = kPelaksana, QSize screen = QSize(1366, 768))
        : MainFixture(kFitSchema,
                      QDateTime(QDate::fromString(testdb::rootValue(kFitSchema, QStringLiteral("SELECT CURDATE()")),
                                                  Qt::ISODate),
                                QTime(10, 11, 12))),
          size(screen)
    {
        // The window has to be shown before login because the first show runs the version check
        // and opens the login page.
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            QFAIL("the main window was never shown");
        QApplication::processEvents(); // the first show's version check and login page
        // login() belongs to MainFixture; the servant's NIP selects whose data the lists show.
        login(nip);
        // Must come after login: logging in maximises the window, which would undo an earlier
        // resize.
        atLaptopSize();
    }
    // Leaves the maximised state, resizes to the fixture's screen size and flushes events so that
    // layouts and column widths are settled before anything is measured. It is called again after
    // every fresh login.
    void atLaptopSize()
    {
        w.setWindowState(Qt::WindowNoState); // logging in maximises
        w.resize(size);
        QApplication::processEvents();
    }
    // Target window size: 1366 x 768 unless a test passes another screen, as noPageScrolls does
    // with 1024 x 768.
    QSize size;
    // Opens the activity list over the last 30 days.
    StringGrid& openActivities()
    {
        w.dxTarvesaItems2Click();
        // The start date comes from the fixture clock, not the system date, so the 30-day window
        // follows the server's date.
        w.xAktivitas->xAktivitasTanggalAwal->setDate(clock.today().addDays(-30));
        w.xAktivitas->xAktivitasTampilDataClick();
        // Lets the grid finish its layout before the caller reads column widths or scroll
        // positions.
        QApplication::processEvents();
        return *w.xAktivitas->sg_aktivitas;
    }
};

// Every column of the list in view without scrolling (up to column
// `lastInView`, or all), every caption whole, and every cell whole but those
// of the free-text columns that give way (a column in `figures` must show
// its text up to the first comma).
void expectFits(const StringGrid& g, const QList<int>& giving, const QList<int>& figures = {}, int lastInView = -1)
{
    // Row 0 holds the captions, so this demands at least two data rows for the cell checks to have
    // something to measure.
    QVERIFY(g.rowCount() > 2);
    const QHeaderView* h = g.horizontalHeader();
    // With lastInView below zero, end is the full header length; otherwise it is the right edge of
    // that column. For example, a column at x 700 that is 80 px wide gives 780, which must not
    // exceed the viewport width.
    const int end = lastInView < 0 ? h->length() : h->sectionViewportPosition(lastInView) + h->sectionSize(lastInView);
    QVERIFY2(end <= g.viewport()->width(),
             qPrintable(QStringLiteral("%1 px of columns in %2").arg(end).arg(g.viewport()->width())));
    const QFontMetrics fm(g.font());
    // A caption needs the header margin on both its left and right sides.
    const int margins = 2 * g.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    // Column 0 is never checked.
    for (int c = 1; c < g.colCount(); ++c) {
        if (g.colWidth(c) == 0)
            continue; // hidden, as the reasons of rejections behind the status
        // Captions are measured in the header's own font, which may differ from the grid font used
        // for cells.
        QVERIFY2(QFontMetrics(h->font()).horizontalAdvance(g.cell(0, c)) + margins <= h->sectionSize(c),
                 qPrintable(g.cell(0, c)));
        // Only the captions of giving columns are checked; their cells are skipped unless the
        // column is also listed in figures.
        if (giving.contains(c) && !figures.contains(c))
            continue; // free text gives way; its text may end cut
        for (int r = 1; r < g.rowCount(); ++r) {
            // For a figure column, only the text before the first comma must fit; a cell "3, sisa"
            // is checked as "3".
            const QString text = figures.contains(c) ? g.cell(r, c).section(QLatin1Char(','), 0, 0) : g.cell(r, c);
            // Each cell needs its text width plus 5 pixels within the section.
            QVERIFY2(fm.horizontalAdvance(text) + 5 <= h->sectionSize(c),
                     qPrintable(QStringLiteral("%1 of row %2 is cut").arg(g.cell(0, c)).arg(r)));
        }
    }
}

// Simulates a user resizing a column: it presses on the column's right boundary, moves
// horizontally by dx and releases there. A positive dx widens the column, so dx 45 should add 45
// px to the section.
void dragColumnEdge(StringGrid& g, int col, int dx)
{
    QHeaderView* h = g.horizontalHeader();
    // Minus one puts the point on the last pixel inside the column, where the header offers its
    // resize handle; the y value is half the header's height.
    const QPoint edge(h->sectionViewportPosition(col) + h->sectionSize(col) - 1, h->height() / 2);
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, edge);
    QTest::mouseMove(h->viewport(), edge + QPoint(dx, 0));
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, edge + QPoint(dx, 0));
}

// Same settings as kSchema, but on port 1, where the tests expect no server to answer. Every
// connection attempt then fails with GagalTerhubung and the status reads "Tidak terhubung".
db::ConnSettings downSettings()
{
    db::ConnSettings s = testdb::appSettings(kSchema);
    s.port = 1;
    return s;
}

// Replaces all rows of kinerja_versi in one root statement. rows is raw SQL value tuples of
// (versi, tanggal_rilis, wajib), and the result is whatever rootExec reports.
bool setVersions(const QString& rows)
{
    return testdb::rootExec(kSchema, QStringLiteral("DELETE FROM kinerja_versi; INSERT INTO kinerja_versi "
                                                    "(versi, tanggal_rilis, wajib) VALUES ") +
                                         rows + QStringLiteral(";"));
}

} // namespace

// QTEST_MAIN runs these slots in declaration order, with initTestCase first and each data function
// feeding the slot of the same name.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Both schemas are created once. kFitSchema also loads the organisation and activities scripts
    // so that the laptop tests have a hierarchy and recent activities.
    void initTestCase()
    {
        QVERIFY(testdb::createSchema(kSchema));
        QVERIFY(testdb::createSchema(kFitSchema, {QStringLiteral("org.sql"), QStringLiteral("activities.sql")}));
    }

    // The window is constructed but neither shown nor FormShow-ed, so no version check runs. That
    // is why the message log is empty and the data module is not connected.
    void startsLoggedOutOnTheLoginPage()
    {
        Fixture f(testdb::appSettings(kSchema));
        Tfmain& w = f.w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Tarvesa Kelordan"));
        QCOMPARE(w.activePage(), static_cast<QWidget*>(w.xLogin));
        QCOMPARE(w.app_version, QStringLiteral("0.32"));
        QCOMPARE(w.warna1, QColor(0xD3, 0xD3, 0xD3));
        QCOMPARE(w.warna2, QColor(0x99, 0x32, 0xCC));
        QCOMPARE(w.headerHeight, 32);
        QCOMPARE(w.headerFontSize, 14);
        QVERIFY(w.windowState() & Qt::WindowMaximized);

        // Before login, only Informasi and Aplikasi are visible.
        const QList<SideBarGroup*> hidden{w.dxPNS, w.dxTarvesa, w.dxAdmin, w.dxSetting};
        for (SideBarGroup* g : hidden)
            QVERIFY2(g->isHidden(), qPrintable(g->objectName()));
        QVERIFY(!w.dxInformasi->isHidden());
        QVERIFY(!w.dxAplikasi->isHidden());

        const QStringList captions{QStringLiteral("Data PNS"), QStringLiteral("Tarvesa"), QStringLiteral("Informasi"),
                                   QStringLiteral("Halaman Admin"), QStringLiteral("Setting"),
                                   QStringLiteral("Aplikasi")};
        const QList<SideBarGroup*> groups{w.dxPNS, w.dxTarvesa, w.dxInformasi, w.dxAdmin, w.dxSetting, w.dxAplikasi};
        for (int i = 0; i < groups.size(); ++i)
            QCOMPARE(groups[i]->caption(), captions[i]);

        // Item 4 stays empty until a version check writes its result there, as versionCheck_data's
        // item4 column shows.
        QCOMPARE(w.dxAplikasi->item(0)->caption(), QStringLiteral("Login"));
        QCOMPARE(w.dxAplikasi->item(1)->caption(), QStringLiteral("Register"));
        QVERIFY(w.dxAplikasi->item(2)->isHidden());
        QCOMPARE(w.dxAplikasi->item(3)->caption(), QStringLiteral("Tarvesa v 0.32"));
        QVERIFY(!w.dxAplikasi->item(3)->isEnabled());
        QCOMPARE(w.dxAplikasi->item(4)->caption(), QString());
        QCOMPARE(w.dxAplikasi->item(5)->caption(), QStringLiteral("Info Aplikasi"));
        QStringList tarvesa;
        for (int i = 0; i < w.dxTarvesa->itemCount(); ++i)
            tarvesa << w.dxTarvesa->item(i)->caption();
        QCOMPARE(tarvesa, (QStringList{"Dashboard", "Profil", "Sasaran Kerja", "Aktivitas Harian", "Bawahan",
                                       "Rekap Bulanan Unit"}));
        // "Rekap Bulanan Unit" is hidden and two items are disabled before anyone logs in.
        QVERIFY(w.dxTarvesa->item(5)->isHidden());
        QVERIFY(!w.dxTarvesa->item(2)->isEnabled());
        QVERIFY(!w.dxTarvesa->item(4)->isEnabled());
        QCOMPARE(w.dxSetting->itemCount(), 6);
        QCOMPARE(w.dxAdmin->itemCount(), 4);

        QCOMPARE(w.sb1Panel0->text(), QStringLiteral(".: Mawaru - Tarvesa Kelordan :."));
        QCOMPARE(w.sb1Panel0->width(), 255);
        // The panel size 370 x 413 gives the half-sizes 185 and 206.5 used by
        // loginPanelIsCentredOnlyOnTheLoginPage.
        QCOMPARE(w.xLogin->pLogin->size(), QSize(370, 413));
        QCOMPARE(w.xLogin->pLogin->palette().color(QPalette::Window), w.warna2);
        QVERIFY(f.msgs.log.isEmpty());
        QCOMPARE(w.dm().connected(), false);
    }

    // Each listed name must be a direct child Page of the stack with a header named after it plus
    // "Judul". The count check then rules out any stack widget beyond these 23.
    void everyPageIsInTheStack()
    {
        Fixture f(testdb::appSettings(kSchema));
        const QStringList pages{
            "xLogin",     "xRegis",       "xInfoAplikasi", "xDashboard",   "xProfil",     "xAktivitas",
            "xBawahan",   "xBwAktivitas", "xBwKualMutu",   "xBwTugasTambahan", "xInfoTarvesa", "xInfoTPP",
            "xAdminSKPD", "xDelegasi",    "xLog",          "xSupervisi",   "xAdmAplikasi", "xAdmUser",
            "xAdmInformasi", "xAdmPlt",   "xJFAtasBawah",  "xVerifKamus",  "xRekapUnit"};
        for (const QString& name : pages) {
            // Only direct children count, so a page nested inside another page would not satisfy
            // this.
            auto* page = f.w.pg->findChild<Page*>(name, Qt::FindDirectChildrenOnly);
            QVERIFY2(page, qPrintable(name));
            QVERIFY2(page->header() && page->header()->objectName() == name + "Judul", qPrintable(name));
        }
        QCOMPARE(f.w.pg->count(), pages.size());
    }

    void versionCheck_data()
    {
        QTest::addColumn<QString>("versions");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("terminates");
        QTest::addColumn<QString>("item4");
        // The wajib flag of the newest version decides. Here 0.33 is marked 1, so the window asks
        // to terminate; in "optional" the current 0.32 is marked 1 but the newer 0.40 is marked 0,
        // so it only informs.
        QTest::newRow("mandatory") << "('0.32', CURDATE() - INTERVAL 9 DAY, 0), ('0.33', CURDATE(), 1)"
                                   << "Ada update aplikasi versi 0.33 yang WAJIB diinstall!\r\rCatatan :\r"
                                      "Silahkan download installer aplikasi versi 0.33 di alamat website "
                                      "https://unduh.contoh.test."
                                   << true << "Tersedia versi 0.33";
        QTest::newRow("optional") << "('0.32', CURDATE() - INTERVAL 9 DAY, 1), ('0.40', CURDATE(), 0)"
                                  << "Ada update aplikasi versi 0.40 yang bisa diinstall.\r\rCatatan :\r"
                                     "Update versi ini tidak wajib diinstall tapi mungkin ada fitur baru yang "
                                     "bermanfaat.\r\rSilahkan lihat perubahan di bagian 'change log-pada website "
                                     "kinerja' download installer aplikasi versi 0.40 di alamat website "
                                     "https://unduh.contoh.test."
                                  << false << "Tersedia versi 0.40";
        // 0.4 is older than 0.32: parts compare as numbers.
        QTest::newRow("up to date") << "('0.32', CURDATE(), 0), ('0.4', CURDATE() - INTERVAL 99 DAY, 1)" << ""
                                    << false << "Versi terbaru";
    }

    // FormShow is called directly on an unshown window. Afterwards the login page is still active,
    // item 3 shows the program's own version and item 4 the check's result. The data module is
    // disconnected again even though the status panel reports the server.
    void versionCheck()
    {
        QFETCH(QString, versions);
        QFETCH(QString, message);
        QFETCH(bool, terminates);
        QFETCH(QString, item4);
        QVERIFY(setVersions(versions));
        Fixture f(testdb::appSettings(kSchema));
        f.w.FormShow();
        if (message.isEmpty()) {
            QVERIFY(f.msgs.log.isEmpty());
        } else {
            QCOMPARE(f.msgs.log.size(), 1);
            QCOMPARE(f.msgs.lastKind(), Messages::Kind::Information);
            QCOMPARE(f.msgs.last(), message);
        }
        QCOMPARE(f.w.terminateRequested(), terminates);
        QCOMPARE(f.w.activePage(), static_cast<QWidget*>(f.w.xLogin));
        QCOMPARE(f.w.dxAplikasi->item(3)->caption(), QStringLiteral("Tarvesa v 0.32"));
        QCOMPARE(f.w.dxAplikasi->item(4)->caption(), item4);
        QVERIFY(!f.w.dxAplikasi->item(4)->isEnabled());
        QVERIFY(!f.w.dm().connected());
        // Only the prefix is compared; the panel text goes on after the server address.
        QVERIFY(f.w.sb1Panel1->text().startsWith(QStringLiteral("Connected on server : 127.0.0.1")));
        // The busy cursor set during the check must be restored on every path.
        QVERIFY(!QApplication::overrideCursor());
    }

    // With the server down, the check raises one warning and does not ask to terminate; item 4
    // keeps its empty caption.
    void versionCheckWithoutServerGoesOn()
    {
        Fixture f(downSettings());
        f.w.FormShow();
        QCOMPARE(f.msgs.texts(), QStringList{QString::fromUtf8(stdmsg::GagalTerhubung)});
        QCOMPARE(f.msgs.lastKind(), Messages::Kind::Warning);
        QVERIFY(!f.w.terminateRequested());
        QCOMPARE(f.w.activePage(), static_cast<QWidget*>(f.w.xLogin));
        QCOMPARE(f.w.dxAplikasi->item(4)->caption(), QString());
        QCOMPARE(f.w.sb1Panel1->text(), QStringLiteral("Tidak terhubung ke server : 127.0.0.1"));
    }

    // The procedure is replaced by one returning a single column. The window must report
    // GagalMenampilkan rather than act on the answer, and must not terminate.
    void versionCheckWithNonsenseAnswer()
    {
        // A server whose procedure answers with too few columns.
        QVERIFY(testdb::rootExec(kSchema, "DROP PROCEDURE kinerja_version_check_trial; "
                                          "CREATE PROCEDURE kinerja_version_check_trial(IN var_app TEXT) "
                                          "SELECT 'Up-Wajib' AS a;"));
        Fixture f(testdb::appSettings(kSchema));
        f.w.FormShow();
        QCOMPARE(f.msgs.texts(), QStringList{QString::fromUtf8(stdmsg::GagalMenampilkan)});
        QVERIFY(!f.w.terminateRequested());
        // Rebuilds kSchema so that later tests get the original procedure back.
        QVERIFY(testdb::createSchema(kSchema));
    }

    // Opens the info page, then the login page, with a program directory lacking the login
    // picture. The load fails with one message and the info page stays active. A second window
    // using the source tree loads the picture without any message.
    void missingLoginPictureIsReportedAndTheProgramGoesOn()
    {
        QTemporaryDir empty;
        Fixture f(downSettings(), empty.path());
        f.w.dxAplikasiItems5Click();
        f.w.dxAplikasiItems0Click();
        QCOMPARE(f.msgs.texts(),
                 QStringList{QStringLiteral("Gagal terhubung ke database kinerja!\r\rNote : Error load system.")});
        QCOMPARE(f.w.activePage(), static_cast<QWidget*>(f.w.xInfoAplikasi)); // stays where it was
        QVERIFY(f.w.xLogin->bg_image->picture().isNull());

        Fixture ok(downSettings());
        ok.w.dxAplikasiItems0Click();
        QVERIFY(ok.msgs.log.isEmpty());
        QVERIFY(!ok.w.xLogin->bg_image->picture().isNull());
    }

    // Runs on downSettings, so the version label must not depend on a server connection.
    void infoPageShowsTheVersion()
    {
        Fixture f(downSettings());
        f.w.dxAplikasiItems5Click();
        QCOMPARE(f.w.activePage(), static_cast<QWidget*>(f.w.xInfoAplikasi));
        QCOMPARE(f.w.xInfoAplikasi->Label18->text(), QStringLiteral("Versi 0.32 - Oktober 2020"));
        QVERIFY(f.msgs.log.isEmpty());
    }

    void pageOpenersStyleTheHeader()
    {
        Fixture f(testdb::appSettings(kSchema));
        f.w.headerHeight = 40; // the openers take the window's values
        f.w.headerFontSize = 16;
        f.w.JvXPBar5Items0Click(); // lists the announcements first
        QCOMPARE(f.w.activePage(), static_cast<QWidget*>(f.w.xInfoTarvesa));
        PageHeader* h = f.w.xInfoTarvesa->header();
        QCOMPARE(h->caption(), QStringLiteral("Informasi Tarvesa"));
        // The header's gradient runs from warna2 to warna1.
        QCOMPARE(h->startColor(), f.w.warna2);
        QCOMPARE(h->endColor(), f.w.warna1);
        QCOMPARE(h->headerHeight(), 40);
        QCOMPARE(h->fontSize(), 16);

        f.w.dxAdminItems0Click(); // probes the server first
        QCOMPARE(f.w.activePage(), static_cast<QWidget*>(f.w.xAdminSKPD));
        // The page opens with its list, which the server keeps from nobody.
        QCOMPARE(f.msgs.texts(), QStringList{QString::fromUtf8(stdmsg::GagalMenampilkan) + "\rBelum login."});
        QVERIFY(!f.w.dm().connected());

        // No message check follows; only the page switch is verified.
        f.w.SpeedButton6Click();
        QCOMPARE(f.w.activePage(), static_cast<QWidget*>(f.w.xBawahan));
    }

    // The first click opens xAdmPlt, whose list fails to connect. The second click's probe also
    // fails, so the log holds two identical warnings and xAdmPlt stays active.
    void failedProbeKeepsThePreviousPage()
    {
        Fixture f(downSettings());
        f.w.dxSettingItems3Click(); // no probe: the page opens, its list cannot connect
        f.w.dxSettingItems0Click();
        QCOMPARE(f.msgs.texts(),
                 (QStringList{QString::fromUtf8(stdmsg::GagalTerhubung), QString::fromUtf8(stdmsg::GagalTerhubung)}));
        QCOMPARE(f.w.activePage(), static_cast<QWidget*>(f.w.xAdmPlt));
    }

    // The side bar width is clamped to 200..300 px: a drag to 150 yields 200, one to 400 yields
    // 300, and 260 stays as it is.
    void splitterClampsTheSideBar_data()
    {
        QTest::addColumn<int>("dragTo");
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 150 << 200;
        QTest::newRow("wide") << 400 << 300;
        QTest::newRow("inside") << 260 << 260;
    }

    void splitterClampsTheSideBar()
    {
        QFETCH(int, dragTo);
        QFETCH(int, width);
        Fixture f(downSettings());
        f.w.setWindowState(Qt::WindowNoState);
        f.w.resize(1000, 700);
        f.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        // QSplitter::setSizes does not emit splitterMoved, so the handler is called by hand to
        // apply the clamp.
        f.w.Splitter1->setSizes({dragTo, 1000 - dragTo});
        f.w.Splitter1Moved();
        QCOMPARE(f.w.Splitter1->sizes().first(), width);
    }

    // The window is never shown; centreLoginPanel is called directly after a resize. The x
    // position uses the stack's width and the y position the window's height. For example, a stack
    // width of 800 and a height of 700 give (215, 144), since 350 - 206.5 = 143.5 rounds to 144.
    void loginPanelIsCentredOnlyOnTheLoginPage()
    {
        Fixture f(downSettings());
        f.w.setWindowState(Qt::WindowNoState);
        f.w.resize(1000, 700);
        f.w.centreLoginPanel();
        const int pgWidth = f.w.pg->width();
        QCOMPARE(f.w.xLogin->pLogin->pos(),
                 QPoint(qRound(pgWidth / 2.0 - 185), qRound(f.w.height() / 2.0 - 206.5)));

        // Once another page is active, resizing and calling centreLoginPanel must leave the panel
        // where it was.
        f.w.dxAplikasiItems5Click();
        const QPoint before = f.w.xLogin->pLogin->pos();
        f.w.resize(1300, 900);
        f.w.centreLoginPanel();
        QCOMPARE(f.w.xLogin->pLogin->pos(), before);
    }

    // The list a civil servant checks every day, at 1366 x 768 in the design
    // font and in Debian's wider fallback: "Status" in view without
    // scrolling, every date, caption and type whole.
    void activityListFitsTheLaptop_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("design font") << "Tahoma";
        QTest::newRow("Debian's fallback") << "DejaVu Sans";
    }

    void activityListFitsTheLaptop()
    {
        QFETCH(QString, family);
        Laptop f;
        QFont font(family);
        // Pixel size 13 fixes the glyph size regardless of the screen's DPI.
        font.setPixelSize(13);
        // Fails early if the font is not installed, since the measurements would otherwise be
        // taken in a substitute.
        QCOMPARE(QFontInfo(font).family(), family);
        f.w.setFont(font);
        StringGrid& g = f.openActivities();
        QVERIFY2(f.msgs.log.isEmpty(), qPrintable(f.msgs.texts().join(QLatin1Char('|'))));
        QVERIFY(g.rowCount() > 4);
        // The list must open scrolled fully to the left.
        QCOMPARE(g.horizontalScrollBar()->value(), 0);
        QCOMPARE(g.cell(0, 12), QStringLiteral("Tgl. Validasi")); // the last column
        // Task and description give way. In the design font every column
        // is in view; Debian's wider fallback keeps the status in view and
        // scrolls to the dates of verification and validation.
        const int status = 8;
        QCOMPARE(g.cell(0, status), QStringLiteral("Status"));
        // Columns 3 and 4 may cut their text. With Tahoma every column must be in view; with
        // DejaVu Sans only columns up to Status need be.
        expectFits(g, {3, 4}, {}, family == QLatin1String("Tahoma") ? -1 : status);
    }

    // The superior's review of a subordinate's month, in the design font:
    // "Sisa Hari" keeps its figure, the notes are in view.
    void reviewListFitsTheLaptop()
    {
        // Logged in as the superior, the test selects the row whose NIP column matches kPelaksana
        // and then opens that subordinate's activities.
        Laptop f(kKabid);
        f.w.dxTarvesaItems3Click();
        StringGrid* list = f.w.xBawahan->sg_bawahan;
        for (int r = 1; r < list->rowCount(); ++r)
            if (list->cell(r, 1) == kPelaksana)
                list->setCurrentRow(r);
        f.w.xBawahan->btbAktivitasHarianClick();
        BwAktivitasPage* review = f.w.xBwAktivitas;
        QCOMPARE(f.w.activePage(), static_cast<QWidget*>(review));
        review->xBwAktivitasTanggalAwal->setDate(f.clock.today().addDays(-30));
        review->xBwAktivitasTampilDataClick();
        QApplication::processEvents();
        QVERIFY2(f.msgs.log.isEmpty(), qPrintable(f.msgs.texts().join(QLatin1Char('|'))));
        StringGrid& g = *review->sg_aktivitas_bawahan;
        QCOMPARE(g.cell(0, 13), QStringLiteral("Sisa Hari"));
        QCOMPARE(g.cell(0, 14), QStringLiteral("Catatan"));
        // Columns 13 and 14 may cut their text, but column 13 must still show everything before
        // its first comma.
        expectFits(g, {3, 4, 13, 14}, {13});
    }

    // No page needs a scroll bar of its own, on the laptop or on a 1024 x
    // 768 screen: filters and button bars wrap, lists give way or scroll
    // inside themselves, every control stays in reach.
    void noPageScrolls_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1366 x 768") << QSize(1366, 768);
        QTest::newRow("1024 x 768") << QSize(1024, 768);
    }

    // Every page of the stack is shown in turn at the given screen size.
    void noPageScrolls()
    {
        QFETCH(QSize, screen);
        Laptop f(kPelaksana, screen);
        for (int i = 0; i < f.w.pg->count(); ++i) {
            QWidget* page = f.w.pg->widget(i);
            f.w.showPage(page);
            QApplication::processEvents();
            // Only a scroll area that is a direct child of the page is checked; pages without one
            // are skipped.
            auto* area = page->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
            if (!area)
                continue; // the login page draws its own background
            // minimumSizeHint is the least width the content can take, so content that cannot
            // shrink to the viewport fails even if it is currently laid out narrower.
            const QSize needed = area->widget()->minimumSizeHint();
            QVERIFY2(needed.width() <= area->viewport()->width() && !area->horizontalScrollBar()->isVisible(),
                     qPrintable(QStringLiteral("%1 needs %2 px of %3")
                                    .arg(page->objectName())
                                    .arg(needed.width())
                                    .arg(area->viewport()->width())));
            QVERIFY2(!area->verticalScrollBar()->isVisible(), qPrintable(page->objectName()));
        }
    }

    // A dragged width must survive reloading the list, reopening the page and the refresh action,
    // and must return to the designed width after logging out and back in.
    void draggedColumnWidthLastsUntilLogout()
    {
        Laptop f;
        StringGrid& g = f.openActivities();
        QHeaderView* h = g.horizontalHeader();
        const int status = 8;
        const int designed = h->sectionSize(status);
        dragColumnEdge(g, status, 45);
        QCOMPARE(h->sectionSize(status), designed + 45);

        // Reloading the list must not reset the column widths.
        f.w.xAktivitas->xAktivitasTampilDataClick(); // as after adding, changing or deleting
        f.w.dxTarvesaItems2Click();
        f.w.xAktivitas->Refresh1Click();
        QCOMPARE(h->sectionSize(status), designed + 45);
        QVERIFY(f.msgs.log.isEmpty());

        f.w.dxAplikasiItems0Click(); // logout
        QCOMPARE(f.w.dxAplikasi->item(0)->caption(), QStringLiteral("Login"));
        // The window is maximised again by login, so the laptop size is restored before the list
        // is reopened.
        f.login(kPelaksana);
        f.atLaptopSize();
        f.openActivities();
        QCOMPARE(h->sectionSize(status), designed);
    }

    // A long name and position title end in "..." with the whole text as
    // the tooltip; the bar needs no width it does not have, and at 768
    // pixels every group of the Admin System, "Logout" included, is in view.
    void sideBarFitsTheLaptop()
    {
        // No server is involved; the logged-in state, access level and identity are set directly
        // through the window's methods.
        Fixture f(downSettings());
        f.w.setWindowState(Qt::WindowNoState);
        f.w.resize(1366, 768);
        f.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        const QString name = QStringLiteral("Raden Mas Bagus Wicaksono Adiningrat Kusumawardhana, S.Kom., M.T.");
        const QString position = QStringLiteral("Pranata Komputer Ahli Muda pada Bidang Aplikasi Informatika");
        f.w.showLoggedIn(true);
        f.w.applyAccessLevel(QStringLiteral("Admin System"));
        f.w.showIdentity(name, QStringLiteral("198608182010011001"), position);
        QApplication::processEvents();

        const SideBarItem* nameItem = f.w.dxPNS->item(0);
        QCOMPARE(nameItem->caption(), name);
        QVERIFY(nameItem->isElided());
        // U+2026 is the single-character ellipsis that eliding appends.
        QVERIFY(nameItem->text().endsWith(QChar(0x2026)));
        QCOMPARE(nameItem->toolTip(), name);
        QCOMPARE(f.w.dxPNS->item(2)->toolTip(), position);
        QVERIFY(!f.w.dxPNS->item(1)->isElided()); // the NIP fits
        QCOMPARE(f.w.dxPNS->item(1)->toolTip(), QString());

        QWidget* viewport = f.w.sbxWinXPBar->viewport();
        // The bar's content must be no wider than its viewport, so it never needs to scroll
        // horizontally.
        QVERIFY(f.w.sbxWinXPBar->widget()->width() <= viewport->width());
        const QList<SideBarGroup*> groups{f.w.dxPNS, f.w.dxTarvesa, f.w.dxInformasi, f.w.dxAdmin, f.w.dxSetting,
                                          f.w.dxAplikasi};
        for (SideBarGroup* g : groups) {
            QVERIFY2(!g->isHidden(), qPrintable(g->objectName()));
            const QRect r(g->mapTo(viewport, QPoint(0, 0)), g->size());
            QVERIFY2(r.left() >= 0 && r.right() < viewport->width(), qPrintable(g->objectName()));
            // Only each group's header must be reachable; a group body may extend below the
            // viewport.
            QVERIFY2(r.top() + SideBarGroup::HeaderHeight <= viewport->height(), qPrintable(g->objectName()));
        }
        const SideBarItem* logout = f.w.dxAplikasi->item(0);
        QCOMPARE(logout->caption(), QStringLiteral("Logout"));
        QVERIFY(logout->isVisibleTo(&f.w));
        // The bottom edge of the Logout item must lie within the viewport.
        QVERIFY(logout->mapTo(viewport, QPoint(0, logout->height())).y() <= viewport->height());
        QVERIFY(f.w.dxTarvesa->item(3)->isVisibleTo(&f.w)); // "Aktivitas Harian" stays open

        // No group folds without need: the last one folded (the least used
        // fold first) would not have fitted.
        SideBarGroup* folded = nullptr;
        // In this order the last group found collapsed is the one kept, matching the fold order
        // described above.
        for (SideBarGroup* g : {f.w.dxInformasi, f.w.dxSetting, f.w.dxAdmin, f.w.dxPNS})
            if (g->isCollapsed())
                folded = g;
        QVERIFY(folded);
        auto* bar = qobject_cast<MainSideBar*>(f.w.sbxWinXPBar->widget());
        // With the groups folded as they are, the bar fits; unfolding that one group must make it
        // overflow, and it is folded back for the next step.
        QVERIFY(bar->neededHeight() <= viewport->height());
        folded->setCollapsed(false);
        QVERIFY(bar->neededHeight() > viewport->height());
        folded->setCollapsed(true);

        // A group folded for room that the user opens stays open.
        QTest::mouseClick(folded, Qt::LeftButton, {}, QPoint(20, SideBarGroup::HeaderHeight / 2));
        QVERIFY(!folded->isCollapsed());
        // Showing the identity again refits the bar, and that refit must not fold a group the user
        // opened.
        f.w.showIdentity(name, QStringLiteral("198608182010011001"), position);
        QVERIFY(!folded->isCollapsed());

        // The next session starts afresh.
        f.w.showLoggedIn(false);
        for (SideBarGroup* g : groups)
            QVERIFY2(!g->isCollapsed(), qPrintable(g->objectName()));
    }

    // Showing the window runs the version check, which without a server logs a warning, so the log
    // is cleared first. Ctrl+1 sets the laptop size and Ctrl+0 maximises.
    void shortcutsResizeTheWindow()
    {
        Fixture f(downSettings());
        f.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        f.msgs.log.clear();
        QTest::keyClick(&f.w, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(f.w.size(), QSize(1366, 768));
        QTest::keyClick(&f.w, Qt::Key_0, Qt::ControlModifier);
        QVERIFY(f.w.windowState() & Qt::WindowMaximized);
    }
};

// QTEST_MAIN creates the QApplication and runs the slots; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
