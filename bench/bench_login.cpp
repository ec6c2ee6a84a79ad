// Login at a regency's scale: for each person, the time from the login
// button to a filled dashboard through the client (every statement it sends,
// a connection per operation), the connections and statements that took,
// and as the anchor of the same run the same number of bare connections each
// sending "SELECT 1". Then one month of the activity list (the executor) and
// of the review list (the section head), each list loaded through its page.
// With --kept: the server's time of the same logins against the bare
// connections' time, quiet and under a load of 4; the first login after a
// change of posts and after the day's start against an ordinary one; the
// review list whose notes a change computed against its bare SELECT.
#include "activities/aktivitaspage.h"
#include "shell/theme.h"
#include "app/umain.h"
#include "db/query.h"
#include "api/udm.h"
#include "progress/dashboardpage.h"
#include "session/loginpage.h"
#include "supervision/bawahanpage.h"
#include "supervision/bwaktivitaspage.h"
#include "benchstats.h"
#include "ui/stringgrid.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// One statement as root through the socket, untimed; its rows as text.
QByteArray rootSql(const QString& socket, const QString& schema, const QString& sql)
{
    QProcess p;
    p.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"), QStringLiteral("-uroot"),
                                        QStringLiteral("--socket=") + socket, QStringLiteral("-N"), schema,
                                        QStringLiteral("-e"), sql});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// Connections and statements the server has seen.
struct Counts {
    long connections = 0, questions = 0;
};
Counts serverCounts(const QString& socket, const QString& schema)
{
    Counts c;
    const QByteArray out =
        rootSql(socket, schema, QStringLiteral("SHOW GLOBAL STATUS WHERE Variable_name IN ('Connections', 'Questions')"));
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (f.size() == 2 && f[0] == "Connections")
            c.connections = f[1].toLong();
        else if (f.size() == 2 && f[0] == "Questions")
            c.questions = f[1].toLong();
    }
    return c;
}

struct Person {
    QString label, nip;
};

const QString kPass = QStringLiteral("skala2026");

std::unique_ptr<Tfmain> loggedIn(Tdm& dm, Messages& msgs, const QString& nip, double* ms)
{
    auto w = std::make_unique<Tfmain>(dm, Tfmain::Seams{&msgs, nullptr, nullptr, QStringLiteral(TARVESA_PROGRAM_DIR), {}});
    w->resize(1366, 768);
    w->show();
    QApplication::processEvents();
    w->xLogin->edLoginNIP->setText(nip);
    w->xLogin->edLoginPass->setText(kPass);
    QElapsedTimer t;
    t.start();
    w->xLogin->btLoginClick();
    *ms = double(t.nsecsElapsed()) / 1e6;
    if (w->session().nip() != nip || w->xDashboard->lDsNIP->text() != nip)
        return nullptr;
    return w;
}

// The head's review list of one servant for the given days, opened as a
// user does: the subordinate list, the servant's row, "Aktivitas Harian".
BwAktivitasPage* openReview(Tfmain& w, const QString& servant, const QDate& first, const QDate& last)
{
    w.dxTarvesaItems3Click();
    StringGrid* list = w.xBawahan->sg_bawahan;
    for (int r = 1; r < list->rowCount(); ++r)
        if (list->cell(r, 1) == servant)
            list->setCurrentRow(r);
    w.xBawahan->btbAktivitasHarianClick();
    BwAktivitasPage* page = w.xBwAktivitas;
    page->xBwAktivitasTanggalAwal->setDate(first);
    page->xBwAktivitasTanggalAkhir->setDate(last);
    return page;
}

// The server's own time of the application's statements since the slow
// log (every statement, kept in mysql.slow_log) was last emptied: each
// CALL counts whole, with the statements inside it.
void serverLogOn(const QString& socket, const QString& schema)
{
    rootSql(socket, schema,
            QStringLiteral("SET GLOBAL log_output = 'TABLE'; SET GLOBAL long_query_time = 0; "
                           "SET GLOBAL slow_query_log = 1; TRUNCATE mysql.slow_log"));
}
void serverLogClear(const QString& socket, const QString& schema)
{
    rootSql(socket, schema, QStringLiteral("TRUNCATE mysql.slow_log"));
}
double serverMs(const QString& socket, const QString& schema)
{
    return rootSql(socket, schema,
                   QStringLiteral("SELECT COALESCE(SUM(TIME_TO_SEC(query_time)), 0) * 1000 FROM mysql.slow_log "
                                  "WHERE user_host LIKE 'aplikasi[%'"))
        .trimmed()
        .toDouble();
}

// A SQL step as root, timed on the server: its milliseconds.
double rootTimed(const QString& socket, const QString& schema, const QString& sql)
{
    return rootSql(socket, schema,
                   QStringLiteral("SET @t = NOW(6); %1; SELECT TIMESTAMPDIFF(MICROSECOND, @t, NOW(6)) / 1000").arg(sql))
        .trimmed()
        .split('\n')
        .last()
        .toDouble();
}

// Busy processes that keep the machine's load near their number.
struct Load {
    std::vector<std::unique_ptr<QProcess>> busy;
    explicit Load(int n)
    {
        for (int i = 0; i < n; ++i) {
            busy.push_back(std::make_unique<QProcess>());
            busy.back()->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
            busy.back()->waitForStarted();
        }
        QThread::sleep(2);
    }
    ~Load()
    {
        for (auto& p : busy) {
            p->kill();
            p->waitForFinished();
        }
    }
};

struct LoginTime {
    double server = 0, bare = 0;
    double rows = 0; // rows the server examined: the work, free of the machine's noise
    long connections = 0, statements = 0;
};

// One login through the client: the server's time of its statements, and
// as the anchor the same connections and statements sent bare (SELECT 1).
LoginTime timedLogin(const db::ConnSettings& s, Messages& msgs, const QString& socket, const QString& schema,
                     const QString& nip, long ownConnections, long ownQuestions)
{
    LoginTime r;
    Tdm dm(s);
    const Counts before = serverCounts(socket, schema);
    serverLogClear(socket, schema);
    double ms = 0;
    auto w = loggedIn(dm, msgs, nip, &ms);
    if (!w)
        return r;
    r.server = serverMs(socket, schema);
    r.rows = rootSql(socket, schema,
                     QStringLiteral("SELECT COALESCE(SUM(rows_examined), 0) FROM mysql.slow_log "
                                    "WHERE user_host LIKE 'aplikasi[%'"))
                 .trimmed()
                 .toDouble();
    if (qEnvironmentVariableIsSet("BENCH_LOGIN_DETAIL"))
        std::printf("%s", rootSql(socket, schema,
                                  QStringLiteral("SELECT TIME_TO_SEC(query_time) * 1000, LEFT(sql_text, 90) FROM "
                                                 "mysql.slow_log WHERE user_host LIKE 'aplikasi[%' "
                                                 "ORDER BY query_time DESC LIMIT 8"))
                              .constData());
    const Counts after = serverCounts(socket, schema);
    // less the log's TRUNCATE, one connection and one statement
    r.connections = std::max(1L, after.connections - before.connections - ownConnections - 1);
    r.statements = after.questions - before.questions - ownQuestions - 1;
    QElapsedTimer t;
    t.start();
    for (long k = 0; k < r.connections; ++k) {
        db::Connection c;
        c.open(s);
        db::Query q(c);
        const long each = r.statements / r.connections + (k == 0 ? r.statements % r.connections : 0);
        for (long n = 0; n < each; ++n)
            q.open(QStringLiteral("SELECT 1"), {});
    }
    r.bare = double(t.nsecsElapsed()) / 1e6;
    return r;
}

// The figures kept at write time, each beside its anchor of the same run.
int keptFigures(const db::ConnSettings& s, const QString& socket, const QString& schema, int runs,
                const std::vector<Person>& people, long ownConnections, long ownQuestions)
{
    SilentMessages msgs;
    serverLogOn(socket, schema);
    const auto loginTimes = [&](const char* how) {
        for (const Person& p : people) {
            std::vector<double> server, bare, rows;
            LoginTime last;
            for (int i = 0; i < runs + 1; ++i) {
                last = timedLogin(s, msgs, socket, schema, p.nip, ownConnections, ownQuestions);
                if (last.server <= 0) {
                    std::fprintf(stderr, "login of %s failed\n", qPrintable(p.nip));
                    return false;
                }
                if (i > 0) {
                    server.push_back(last.server);
                    bare.push_back(last.bare);
                    rows.push_back(last.rows);
                }
            }
            std::printf("%-6s login %-13s server %6.2f ms   bare %6.2f ms (%ld connections, %ld statements)   "
                        "ratio %.2f (target <= 2)   rows examined %.0f\n",
                        how, qPrintable(p.label), median(server), median(bare), last.connections, last.statements,
                        median(server) / std::max(0.001, median(bare)), median(rows));
        }
        return true;
    };
    if (!loginTimes("quiet"))
        return 1;
    {
        Load load(4);
        if (!loginTimes("load 4"))
            return 1;
    }

    // The first login after a change of posts and after the day's start,
    // against an ordinary one, of the person with the most people below.
    const Person& head = people.back();
    const Person& section = people.size() > 1 ? people[1] : people.front();
    const QString post =
        QString::fromUtf8(rootSql(socket, schema,
                                  QStringLiteral("SELECT kode_jabatan FROM cache_pns WHERE nip = '%1'").arg(section.nip)))
            .trimmed();
    const QString deputy = people.front().nip;
    std::vector<double> ordinary, afterPosts, afterDay, writer, dayJob, rowsOrdinary, rowsPosts, rowsDay;
    for (int i = 0; i < runs + 1; ++i) {
        const LoginTime lo = timedLogin(s, msgs, socket, schema, head.nip, ownConnections, ownQuestions);
        const double o = lo.server;
        // A deputy for the section head's post, or its end: what
        // kinerja_plt_tambah and kinerja_plt_ubah write, and the map's
        // upkeep they run after it.
        const QString change =
            i % 2 == 0 ? QStringLiteral("INSERT INTO plt (nip, kode_jabatan_plt, jenis, plt_start, plt_end, keterangan) "
                                        "VALUES ('%1', '%2', 'plh', CURDATE(), NULL, 'bench'); "
                                        "CALL kinerja_atasan_peta_pastikan()")
                             .arg(deputy, post)
                       : QStringLiteral("DELETE FROM plt WHERE keterangan = 'bench'; CALL kinerja_atasan_peta_pastikan()");
        const double w = rootTimed(socket, schema, change);
        const LoginTime lp = timedLogin(s, msgs, socket, schema, head.nip, ownConnections, ownQuestions);
        const double p = lp.server;
        const double d = rootTimed(socket, schema,
                                   QStringLiteral("UPDATE kinerja_atasan_peta_versi SET tanggal = CURDATE() - INTERVAL 1 "
                                                  "DAY; CALL kinerja_hari_mulai()"));
        const LoginTime ln = timedLogin(s, msgs, socket, schema, head.nip, ownConnections, ownQuestions);
        const double n = ln.server;
        if (i == 0)
            continue;
        ordinary.push_back(o);
        afterPosts.push_back(p);
        afterDay.push_back(n);
        writer.push_back(w);
        dayJob.push_back(d);
        rowsOrdinary.push_back(lo.rows);
        rowsPosts.push_back(lp.rows);
        rowsDay.push_back(ln.rows);
    }
    rootSql(socket, schema, QStringLiteral("DELETE FROM plt WHERE keterangan = 'bench'; CALL kinerja_atasan_peta_pastikan()"));
    const double base = median(ordinary);
    std::printf("login %-13s ordinary             server %6.2f ms   rows examined %.0f\n", qPrintable(head.label), base,
                median(rowsOrdinary));
    std::printf("  rows examined: first after a change of posts %.0f, first after the day's start %.0f\n",
                median(rowsPosts), median(rowsDay));
    std::printf("  first after a change of posts      server %6.2f ms   %+.0f %% (target within 10 %%); the change's "
                "own upkeep of the map %.1f ms\n",
                median(afterPosts), (median(afterPosts) / std::max(0.001, base) - 1) * 100, median(writer));
    std::printf("  first after the day's start        server %6.2f ms   %+.0f %% (target within 10 %%); the day's "
                "job %.1f ms\n",
                median(afterDay), (median(afterDay) / std::max(0.001, base) - 1) * 100, median(dayJob));

    // The review list of one month after a change of the servant's work:
    // its notes were computed by the change (as kinerja_aktivitas_insert
    // does), against the bare SELECT of the same rows; and, for comparison,
    // the list that must compute them.
    if (people.size() < 2)
        return 0;
    const QString servant = people[0].nip;
    const QDate from = QDate::currentDate().addMonths(-1);
    const QDate first(from.year(), from.month(), 1), last = first.addMonths(1).addDays(-1);
    Tdm dm(s);
    double ms = 0;
    auto w = loggedIn(dm, msgs, people[1].nip, &ms);
    if (!w)
        return 1;
    BwAktivitasPage* page = openReview(*w, servant, first, last);
    const QString bareSelect =
        QStringLiteral("SELECT 'bare' AS bench, a.* FROM aktivitas a WHERE a.nip = '%1' AND a.tanggal_input >= '%2' "
                       "AND a.tanggal_input < '%3' + INTERVAL 1 DAY ORDER BY a.tanggal_aktivitas DESC, a.id DESC")
            .arg(servant, first.toString(Qt::ISODate), last.toString(Qt::ISODate));
    const QString work =
        QStringLiteral("INSERT INTO aktivitas (nip, jenis_jabatan, kode_rincian, rincian_tugas, kode_jabatan, deskripsi, "
                       "volume, satuan, bobot_skr, tanggal_aktivitas, tanggal_input, status, nip_atasan1, nip_atasan2) "
                       "SELECT nip, jenis_jabatan, kode_rincian, rincian_tugas, kode_jabatan, 'Pekerjaan tambahan bench', 1, "
                       "satuan, bobot_skr, '%2 09:00:00', '%2 15:00:00', '0', nip_atasan1, nip_atasan2 FROM aktivitas "
                       "WHERE nip = '%1' LIMIT 1; CALL kinerja_catatan_perbarui('%1', '%2')")
            .arg(servant, last.toString(Qt::ISODate));
    std::vector<double> kept, computed, bare;
    int rows = 0;
    for (int i = 0; i < runs + 1; ++i) {
        rootSql(socket, schema, work);
        serverLogClear(socket, schema);
        page->xBwAktivitasTampilDataClick();
        const double k = serverMs(socket, schema);
        if (qEnvironmentVariableIsSet("BENCH_LOGIN_DETAIL"))
            std::printf("%s", rootSql(socket, schema,
                                      QStringLiteral("SELECT TIME_TO_SEC(query_time) * 1000, rows_examined, "
                                                     "LEFT(sql_text, 120) FROM mysql.slow_log "
                                                     "WHERE user_host LIKE 'aplikasi[%' ORDER BY query_time DESC"))
                                  .constData());
        rootSql(socket, schema, QStringLiteral("DELETE FROM kinerja_catatan_tanda WHERE nip = '%1'").arg(servant));
        serverLogClear(socket, schema);
        page->xBwAktivitasTampilDataClick();
        const double c = serverMs(socket, schema);
        serverLogClear(socket, schema);
        rootSql(socket, schema, bareSelect);
        const double b = rootSql(socket, schema,
                                 QStringLiteral("SELECT COALESCE(SUM(TIME_TO_SEC(query_time)), 0) * 1000 FROM "
                                                "mysql.slow_log WHERE sql_text LIKE 'SELECT ''bare''%'"))
                             .trimmed()
                             .toDouble();
        rows = page->sg_aktivitas_bawahan->rowCount() - 1;
        if (i == 0)
            continue;
        kept.push_back(k);
        computed.push_back(c);
        bare.push_back(b);
    }
    rootSql(socket, schema,
            QStringLiteral("DELETE FROM aktivitas WHERE nip = '%1' AND deskripsi = 'Pekerjaan tambahan bench'").arg(servant));
    std::printf("review list, one month (%d rows), notes computed at the change   server %6.2f ms   bare SELECT %6.2f ms"
                "   ratio %.2f (target <= 2)\n",
                rows, median(kept), median(bare), median(kept) / std::max(0.001, median(bare)));
    std::printf("  the same list computing its notes (a change outside the routines)   server %6.2f ms\n",
                median(computed));
    rootSql(socket, schema, QStringLiteral("SET GLOBAL slow_query_log = 0"));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    applyLightTheme(app);
    if (argc < 7) {
        std::fprintf(stderr, "usage: bench_login PORT SCHEMA PASSWORD RUNS SOCKET LABEL=NIP...\n");
        return 2;
    }
    const db::ConnSettings s = benchServer(argv);
    const int runs = QString::fromLocal8Bit(argv[4]).toInt();
    const QString socket = QString::fromLocal8Bit(argv[5]);
    const QString schema = QString::fromLocal8Bit(argv[2]);
    std::vector<Person> people;
    bool kept = false;
    for (int i = 6; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--kept"))
            kept = true;
        else
            people.push_back({a.section(QLatin1Char('='), 0, 0), a.section(QLatin1Char('='), 1)});
    }

    SilentMessages msgs;
    // The status query itself counts one connection and a few statements.
    const Counts c0 = serverCounts(socket, schema), c1 = serverCounts(socket, schema);
    const long ownConnections = c1.connections - c0.connections, ownQuestions = c1.questions - c0.questions;
    if (kept)
        return keptFigures(s, socket, schema, runs, people, ownConnections, ownQuestions);

    for (const Person& p : people) {
        std::vector<double> ours, anchor;
        long connections = 0, statements = 0;
        for (int i = 0; i < runs + 1; ++i) {
            Tdm dm(s);
            const Counts before = serverCounts(socket, schema);
            double ms = 0;
            auto w = loggedIn(dm, msgs, p.nip, &ms);
            if (!w) {
                std::fprintf(stderr, "login of %s (%s) did not fill the dashboard\n", qPrintable(p.label),
                             qPrintable(p.nip));
                return 1;
            }
            const Counts after = serverCounts(socket, schema);
            connections = after.connections - before.connections - ownConnections;
            statements = after.questions - before.questions - ownQuestions;

            // The anchor: as many bare connections, each with one statement.
            QElapsedTimer t;
            t.start();
            for (long k = 0; k < connections; ++k) {
                db::Connection c;
                c.open(s);
                db::Query q(c);
                q.open(QStringLiteral("SELECT 1"), {});
            }
            const double ams = double(t.nsecsElapsed()) / 1e6;
            if (i == 0)
                continue; // warm-up
            ours.push_back(ms);
            anchor.push_back(ams);
        }
        std::printf("login %-13s %s   median %6.1f ms   max %6.1f ms   (%ld connections, %ld statements; "
                    "target <= 50 ms)\n",
                    qPrintable(p.label), qPrintable(p.nip), median(ours), *std::max_element(ours.begin(), ours.end()),
                    connections, statements);
        std::printf("  anchor: %ld bare connections with SELECT 1   median %6.1f ms\n", connections, median(anchor));
    }

    // One month's lists: the executor's own, then the section head's review
    // of the same month.
    if (people.size() >= 2) {
        const QDate from = QDate::currentDate().addMonths(-1);
        const QDate first(from.year(), from.month(), 1), last = first.addMonths(1).addDays(-1);
        std::vector<double> own, review, reviewComputed;
        int ownRows = 0, reviewRows = 0;
        {
            Tdm dm(s);
            double ms = 0;
            auto w = loggedIn(dm, msgs, people[0].nip, &ms);
            if (!w)
                return 1;
            AktivitasPage* page = w->xAktivitas;
            page->xAktivitasTanggalAwal->setDate(first);
            page->xAktivitasTanggalAkhir->setDate(last);
            for (int i = 0; i < runs + 1; ++i) {
                QElapsedTimer t;
                t.start();
                page->xAktivitasTampilDataClick();
                if (i > 0)
                    own.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            ownRows = page->sg_aktivitas->rowCount() - 1;
        }
        {
            Tdm dm(s);
            double ms = 0;
            auto w = loggedIn(dm, msgs, people[1].nip, &ms);
            if (!w)
                return 1;
            BwAktivitasPage* page = openReview(*w, people[0].nip, first, last);
            for (int i = 0; i < runs + 1; ++i) {
                QElapsedTimer t;
                t.start();
                page->xBwAktivitasTampilDataClick();
                if (i > 0)
                    review.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            reviewRows = page->sg_aktivitas_bawahan->rowCount() - 1;
            // The same list when its notes must be computed: the first list
            // after a change of the servant's work.
            for (int i = 0; i < runs; ++i) {
                rootSql(socket, schema, QStringLiteral("DELETE FROM kinerja_catatan_tanda WHERE nip = '%1'")
                                             .arg(people[0].nip));
                QElapsedTimer t;
                t.start();
                page->xBwAktivitasTampilDataClick();
                reviewComputed.push_back(double(t.nsecsElapsed()) / 1e6);
            }
        }
        std::vector<double> anchor;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            db::Connection c;
            c.open(s);
            db::Query q(c);
            q.open(QStringLiteral("SELECT 1"), {});
            anchor.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        std::printf("activity list, one month (%d rows)   median %6.1f ms   (page: connection, CALL, grid)\n", ownRows,
                    median(own));
        std::printf("review list, one month (%d rows)     median %6.1f ms   (notes kept from the list before)\n",
                    reviewRows, median(review));
        std::printf("  the same, notes computed          median %6.1f ms   (first list after a change)\n",
                    median(reviewComputed));
        std::printf("  anchor: one bare connection with SELECT 1   median %6.1f ms\n", median(anchor));
    }
    return 0;
}
