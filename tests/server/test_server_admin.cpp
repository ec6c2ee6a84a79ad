// scripts/server.sh against servers of its own, as a regency's
// administrator runs it: install (twice, and not into a foreign schema),
// upgrade from the first version with every row kept, a step that fails
// halfway and its resumption, no way back, import and the first
// administrator through the command, backup and restore into a fresh
// server. Accounts are server-wide: these servers are private to the suite.
#include "db/connection.h"
#include "db/dberror.h"
#include "db/query.h"
#include "db/resultset.h"
#include "testconfig.h"
#include "testdb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Drives scripts/server.sh and its sibling scripts as child processes, then checks their exit code
// and merged output, and inspects the schemas they touch through a root connection. run launches
// any program and captures its output. serverSh builds the server.sh command line on top of run.
// Root talks to a server over its socket. structure, checksums and appGrants reduce a schema to
// comparable fingerprints, which are taken before and after a command. initTestCase must run
// first, because it starts both servers and creates the TCP administrator that installTwiceOverTcp
// and the refusal rows rely on. Each test uses its own schema names, so the tests do not disturb
// one another on the shared main server.
const QString kAdmin = QStringLiteral("pengelola");
const QString kAdminPassword = QStringLiteral("Kunci Pengelola #1");
const QString kDemoNip = QStringLiteral("199209162019032002"); // a demo account, password kelordan2026

struct Result {
    // Stays -1 when the process timed out or did not exit normally, so a check for 0 fails in
    // those cases.
    int code = -1;
    QString out;
};

// A private server: folder, port, socket.
struct Server {
    QString dir;
    // Each private server gets its own port, offset from testdb::port(), so both can run at once
    // beside the suite's usual server.
    unsigned port;
    // The socket sits inside the server's folder, so the two servers never share one.
    QString socket() const { return dir + QStringLiteral("/s"); }
};

Server mainServer() { return {QStringLiteral(TARVESA_BINARY_DIR "/test-db-admin"), testdb::port() + 3}; }
Server freshServer() { return {QStringLiteral(TARVESA_BINARY_DIR "/test-db-restore"), testdb::port() + 4}; }

Result run(const QString& program, const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    Result r;
    // Waits up to ten minutes (600000 ms). On a timeout the process is killed, code keeps -1 and
    // the output reads "timed out" in place of what was printed.
    if (!p.waitForFinished(600000)) {
        p.kill();
        r.out = QStringLiteral("timed out");
        return r;
    }
    // Stdout and stderr were merged, so this holds both, in the order they were written.
    r.out = QString::fromUtf8(p.readAll());
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

// The command through the server's socket as root, or with more arguments.
Result serverSh(const Server& s, const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QStringList a{QStringLiteral(TARVESA_SOURCE_DIR "/scripts/server.sh")};
    // --build is always passed, pointing the script at this build tree.
    a << args << "--build" << TARVESA_BINARY_DIR;
    // Connection defaults to the server's socket only when the caller chose neither a host nor a
    // socket. A test that passes --host therefore goes over TCP with whatever --user and --port it
    // gives. The match is on whole arguments.
    if (!args.contains("--host") && !args.contains("--socket"))
        a << "--socket" << s.socket();
    return run(QStringLiteral("bash"), a, env);
}

// Root through the server's socket.
class Root {
public:
    explicit Root(const Server& s, const QString& schema = {})
    {
        db::ConnSettings c;
        c.optionFile = writeOptions(s);
        c.schema = schema;
        // A long read timeout (300 s), since some checks run CHECKSUM TABLE across a whole schema.
        c.readTimeoutSec = 300;
        conn_.open(c);
    }
    // Returns every row as text cells, in result order.
    QList<QStringList> rows(const QString& sql)
    {
        db::Query q(conn_);
        const db::ResultSet rs = q.open(sql);
        QList<QStringList> out;
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rs.columnCount(); ++c)
                cells << (rs.isNull(r, c) ? QStringLiteral("NULL") : rs.text(r, c));
            out << cells;
        }
        return out;
    }
    QString value(const QString& sql)
    {
        const QList<QStringList> r = rows(sql);
        // First column of the first row, or an empty string when the query returned no rows.
        return r.isEmpty() ? QString() : r.first().value(0);
    }
    void exec(const QString& sql) { db::Query(conn_).exec(sql); }

private:
    // Rewrites root.cnf in the server folder each time a Root is made, and returns its path
    // whether or not the write succeeded.
    static QString writeOptions(const Server& s)
    {
        const QString path = s.dir + QStringLiteral("/root.cnf");
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(QStringLiteral("[client]\nuser=root\nsocket=%1\nprotocol=SOCKET\n").arg(s.socket()).toUtf8());
        return path;
    }
    db::Connection conn_;
};

// The application account on a private server.
db::ConnSettings app(const Server& s, const QString& schema)
{
    // Same account settings as the suite's usual server, only the port moved to this private
    // server.
    db::ConnSettings c = testdb::appSettings(schema);
    c.port = s.port;
    return c;
}

// Returns the token the application login yields. An empty string means the login was refused.
QString login(const Server& s, const QString& schema, const QString& nip, const QString& pass)
{
    return testdb::loginToken(app(s, schema), nip, pass);
}

// Highest version among the migration files, read from the first four characters of each name:
// "0099-uji-langkah.sql" gives 99. Names not starting with digits give 0 and leave the default of
// 1 in place.
int latestVersion()
{
    int latest = 1;
    for (const QString& f : QDir(QStringLiteral(TARVESA_SOURCE_DIR "/server/migrations")).entryList({"*.sql"}))
        latest = std::max(latest, f.left(4).toInt());
    return latest;
}

// Columns, indexes, routines, triggers and events of a schema, for
// comparing two of them.
QString structure(Root& r, const QString& schema)
{
    // Five parts joined by '/': hashes of the columns, indexes, routines with their definer and
    // body, and triggers, then the plain list of events with definers. CONCAT_WS skips NULL parts,
    // so a schema with no triggers yields a shorter string rather than an empty slot.
    return r.value(QStringLiteral(
        "SELECT CONCAT_WS('/', "
        " (SELECT MD5(GROUP_CONCAT(TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COALESCE(COLUMN_DEFAULT, '') "
        "   ORDER BY TABLE_NAME, ORDINAL_POSITION)) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '%1'), "
        " (SELECT MD5(GROUP_CONCAT(TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX, COLUMN_NAME ORDER BY 1, 2, 3)) "
        "   FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = '%1'), "
        " (SELECT MD5(GROUP_CONCAT(ROUTINE_NAME, ROUTINE_TYPE, DEFINER, SECURITY_TYPE, MD5(ROUTINE_DEFINITION) "
        "   ORDER BY 1, 2)) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = '%1'), "
        " (SELECT MD5(GROUP_CONCAT(TRIGGER_NAME, DEFINER, MD5(ACTION_STATEMENT) ORDER BY 1)) "
        "   FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = '%1'), "
        " (SELECT GROUP_CONCAT(EVENT_NAME, DEFINER ORDER BY 1) FROM information_schema.EVENTS WHERE EVENT_SCHEMA = '%1'))")
                       .arg(schema));
}

// Every table's checksum.
QStringList checksums(Root& r, const QString& schema)
{
    QStringList tables;
    // Table names are sorted, so the resulting list has a stable order and two schemas compare
    // element by element.
    for (const QStringList& t : r.rows(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE "
                                                      "TABLE_SCHEMA = '%1' ORDER BY 1").arg(schema)))
        tables << QStringLiteral("`%1`.`%2`").arg(schema, t.value(0));
    QStringList out;
    // A single CHECKSUM TABLE over all tables. Its first column reads schema.table, and section
    // strips the schema, so "kab_a.unit" becomes "unit=<checksum>" and lists from different
    // servers match.
    for (const QStringList& row : r.rows(QStringLiteral("CHECKSUM TABLE ") + tables.join(',')))
        out << row.value(0).section('.', 1) + '=' + row.value(1);
    return out;
}

// The grants of the application account on a schema.
QStringList appGrants(Root& r, const QString& schema)
{
    QStringList out;
    // Covers only routine-level and column-level privileges of the aplikasi account, one line per
    // grant, sorted so that two snapshots compare directly.
    for (const QStringList& row : r.rows(QStringLiteral(
             "SELECT CONCAT_WS('|', Host, Routine_name, Proc_priv) FROM mysql.procs_priv WHERE Db = '%1' AND User = 'aplikasi' "
             "UNION ALL SELECT CONCAT_WS('|', Host, Table_name, Column_name, Column_priv) FROM mysql.columns_priv "
             "WHERE Db = '%1' AND User = 'aplikasi' ORDER BY 1").arg(schema)))
        out << row.value(0);
    return out;
}

bool loadDemo(const Server& s, const QString& schema)
{
    // Passes dbload.sh the socket, the target schema, the word demo and the application-account
    // script from the build tree. Success is judged only by its exit code.
    return run(QStringLiteral("bash"), {QStringLiteral(TARVESA_SOURCE_DIR "/scripts/dbload.sh"), s.socket(), schema,
                                        "demo", QStringLiteral(TARVESA_BINARY_DIR "/server/app-account.sql")})
               .code == 0;
}

} // namespace

class TestServerAdmin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Both servers start fresh with events enabled, and any failure stops the whole suite
        // before a test runs.
        for (const Server& s : {mainServer(), freshServer()}) {
            const Result r = run(QStringLiteral("bash"), {QStringLiteral(TARVESA_SOURCE_DIR "/scripts/dbserver.sh"),
                                                          "fresh", s.dir, QString::number(s.port), "--events"});
            QVERIFY2(r.code == 0, qPrintable(r.out));
        }
        // An administrator who logs in over TCP with a password.
        Root root(mainServer());
        root.exec(QStringLiteral("CREATE USER '%1'@'127.0.0.1' IDENTIFIED BY '%2'").arg(kAdmin, kAdminPassword));
        root.exec(QStringLiteral("GRANT ALL PRIVILEGES ON *.* TO '%1'@'127.0.0.1' WITH GRANT OPTION").arg(kAdmin));
    }

    void cleanupTestCase()
    {
        // Exit codes are ignored, since a server that never started has nothing to stop.
        for (const Server& s : {mainServer(), freshServer()})
            run(QStringLiteral("bash"), {QStringLiteral(TARVESA_SOURCE_DIR "/scripts/dbserver.sh"), "stop", s.dir});
    }

    // An administrator over TCP, the password from the environment: the
    // schema at the latest version, the accounts, routines and events, no
    // demo data. A second run changes nothing.
    void installTwiceOverTcp()
    {
        const Server s = mainServer();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The administrator's password reaches the script only through the environment, never as
        // an argument.
        env.insert(QStringLiteral("TARVESA_ADMIN_PASSWORD"), kAdminPassword);
        const QStringList args{"install", "--schema", "kab_a", "--host", "127.0.0.1", "--port", QString::number(s.port),
                               "--user", kAdmin};
        Result r = serverSh(s, args, env);
        QVERIFY2(r.code == 0, qPrintable(r.out));
        Root root(s, "kab_a");
        // The highest finished migration must equal the highest file number.
        QCOMPARE(root.value("SELECT MAX(nomor) FROM kinerja_migrasi WHERE selesai IS NOT NULL").toInt(), latestVersion());
        QCOMPARE(root.value("SELECT (SELECT COUNT(*) FROM cache_pns) + (SELECT COUNT(*) FROM unit) "
                            "+ (SELECT COUNT(*) FROM aktivitas) + (SELECT COUNT(*) FROM kinerja_user)"),
                 QStringLiteral("0"));
        // Only a lower bound is checked, so adding routines never breaks this test.
        QVERIFY(root.value("SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = 'kab_a'").toInt() > 50);
        // Every event in the schema must have the definer account as its definer: the two counts
        // agree only if none has another definer.
        QCOMPARE(root.value("SELECT COUNT(*) FROM information_schema.EVENTS WHERE EVENT_SCHEMA = 'kab_a' "
                            "AND DEFINER = 'kinerja_definer@localhost'"),
                 root.value("SELECT COUNT(*) FROM information_schema.EVENTS WHERE EVENT_SCHEMA = 'kab_a'"));
        QVERIFY(!appGrants(root, "kab_a").isEmpty());
        // The application account answers: an unknown NIP finds no account.
        QVERIFY(login(s, "kab_a", "199001012015011001", "salah").isEmpty());

        // Fingerprints taken before the second run, which must leave the layout, every table's
        // rows and the grants exactly as they were.
        const QString shape = structure(root, "kab_a");
        const QStringList rows = checksums(root, "kab_a");
        const QStringList grants = appGrants(root, "kab_a");
        r = serverSh(s, args, env);
        QVERIFY2(r.code == 0 && r.out.contains("is installed (version"), qPrintable(r.out));
        QCOMPARE(structure(root, "kab_a"), shape);
        QCOMPARE(checksums(root, "kab_a"), rows);
        QCOMPARE(appGrants(root, "kab_a"), grants);
    }

    // What install refuses, each with its reason and nothing created.
    void installRefuses_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        // The wrong-password message includes the port, so it is computed once and shared between
        // the argument list and the expected text.
        const QString port = QString::number(mainServer().port);
        QTest::newRow("a schema of something else") << QStringList{"install", "--schema", "lain"} << QString()
                                                     << "Schema 'lain' holds something else: barang";
        QTest::newRow("a wrong password") << QStringList{"install", "--schema", "kab_x", "--host", "127.0.0.1", "--port", port,
                                                         "--user", kAdmin}
                                          << "salah" << "Cannot reach the database server as pengelola on 127.0.0.1:" + port;
        // A port 100 above the main server's has nothing listening, so the connection fails.
        QTest::newRow("nobody listening") << QStringList{"install", "--schema", "kab_x", "--host", "127.0.0.1", "--port",
                                                         QString::number(mainServer().port + 100)}
                                          << QString() << "Cannot reach the database server";
        // No --host here, so the script uses the socket but logs in as the application account.
        QTest::newRow("the application account") << QStringList{"install", "--schema", "kab_x", "--user", "aplikasi"}
                                                 << QString() << "The application account cannot do this";
        QTest::newRow("a schema name with a quote") << QStringList{"install", "--schema", "kab'x"} << QString()
                                                    << "Schema name 'kab'x' is not allowed";
    }

    void installRefuses()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, password);
        QFETCH(QString, message);
        const Server s = mainServer();
        // The foreign schema is created on every row. IF NOT EXISTS keeps repeated rows from
        // failing.
        Root root(s);
        root.exec("CREATE DATABASE IF NOT EXISTS lain");
        root.exec("CREATE TABLE IF NOT EXISTS lain.barang (id INT PRIMARY KEY)");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Rows without a password leave the variable unset, so the script sees only what the test
        // means it to see.
        if (!password.isEmpty())
            env.insert(QStringLiteral("TARVESA_ADMIN_PASSWORD"), password);
        QElapsedTimer clock;
        clock.start();
        const Result r = serverSh(s, args, env);
        QVERIFY2(r.code != 0 && r.out.contains(message), qPrintable(r.out));
        // A refusal must arrive within a minute, so a hang or a long retry loop fails the row.
        QVERIFY(clock.elapsed() < 60000);
        // Whatever the refusal, lain still holds only its one table and kab_x was never created.
        QCOMPARE(root.value("SELECT GROUP_CONCAT(TABLE_NAME) FROM information_schema.TABLES WHERE TABLE_SCHEMA = 'lain'"),
                 QStringLiteral("barang"));
        QCOMPARE(root.value("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = 'kab_x'"), QStringLiteral("0"));
    }

    // Version 1 filled with a regency's rows (the demo's), upgraded to the
    // latest: every row of every table of version 1 is still there, the
    // routines work, and every migration may run a second time.
    void upgradeFromTheFirstVersionKeepsEveryRow()
    {
        const Server s = mainServer();
        // --to 1 stops the install after the first migration, giving a version-1 schema.
        Result r = serverSh(s, {"install", "--schema", "kab_v1", "--to", "1"});
        QVERIFY2(r.code == 0 && r.out.contains("Stopped at version 1"), qPrintable(r.out));
        // The demo goes into a separate schema at the current version, and only its rows are
        // copied into version 1.
        QVERIFY(loadDemo(s, "kab_sumber"));
        Root root(s, "kab_v1");
        // One row per table: its name and its backquoted non-generated columns at version 1.
        // Generated columns cannot be inserted into. The version table is left out so its records
        // stay those of the install.
        const QList<QStringList> tables = root.rows(
            "SELECT TABLE_NAME, GROUP_CONCAT(CONCAT('`', COLUMN_NAME, '`') ORDER BY ORDINAL_POSITION) "
            "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = 'kab_v1' AND EXTRA NOT LIKE '%GENERATED%' "
            "AND TABLE_NAME <> 'kinerja_migrasi' GROUP BY TABLE_NAME");
        QVERIFY(tables.size() > 30);
        root.exec("DROP DATABASE IF EXISTS kab_v1_salinan");
        root.exec("CREATE DATABASE kab_v1_salinan");
        // Counts tables that ended up holding at least one row, so the check below proves the copy
        // was not mostly empty.
        int filled = 0;
        for (const QStringList& t : tables) {
            // Root was opened on kab_v1, so the unqualified names here refer to the version-1
            // tables.
            root.exec(QStringLiteral("DELETE FROM %1").arg(t[0]));
            root.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM kab_sumber.%1").arg(t[0], t[1]));
            // A copy of each table as it stood at version 1, kept aside in kab_v1_salinan for the
            // comparison after the upgrade.
            root.exec(QStringLiteral("CREATE TABLE kab_v1_salinan.%1 AS SELECT %2 FROM %1").arg(t[0], t[1]));
            filled += root.value(QStringLiteral("SELECT COUNT(*) > 0 FROM %1").arg(t[0])).toInt();
        }
        QVERIFY(filled > 20);

        r = serverSh(s, {"upgrade", "--schema", "kab_v1"});
        QVERIFY2(r.code == 0 && r.out.contains(QStringLiteral("version 1 -> %1").arg(latestVersion())), qPrintable(r.out));
        QCOMPARE(root.value("SELECT MAX(nomor) FROM kinerja_migrasi WHERE selesai IS NOT NULL").toInt(), latestVersion());
        // Once more: nothing to apply, and it says so.
        r = serverSh(s, {"upgrade", "--schema", "kab_v1"});
        QVERIFY2(r.code == 0 && r.out.contains("no version to apply"), qPrintable(r.out));
        for (const QStringList& t : tables) {
            const QString before = QStringLiteral("SELECT %2 FROM kab_v1_salinan.%1").arg(t[0], t[1]);
            const QString after = QStringLiteral("SELECT %2 FROM kab_v1.%1").arg(t[0], t[1]);
            // EXCEPT ALL counts duplicates, so each side counts rows present in one set and not
            // the other. For example, a row lost in the upgrade reads "unit 1/0", and only "0/0"
            // means the same rows in the same numbers. Only version-1 columns are compared, so
            // columns added later do not matter.
            QCOMPARE(t[0] + ' ' + root.value(QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM (%1 EXCEPT ALL %2) a), '/', "
                                                         "(SELECT COUNT(*) FROM (%2 EXCEPT ALL %1) b))").arg(before, after)),
                     t[0] + QStringLiteral(" 0/0"));
        }
        // The routines of the release came with the upgrade.
        QVERIFY(!login(s, "kab_v1", kDemoNip, "kelordan2026").isEmpty());

        // Each migration once more: no error, no change.
        const QString shape = structure(root, "kab_v1");
        const QStringList rows = checksums(root, "kab_v1");
        // Each file is fed straight to the mariadb client as root, skipping server.sh and its
        // bookkeeping, so every migration's own statements are rerun against the finished schema.
        for (const QString& f : QDir(QStringLiteral(TARVESA_SOURCE_DIR "/server/migrations")).entryList({"*.sql"})) {
            const Result again = run(QStringLiteral("bash"),
                                     {"-c", QStringLiteral("mariadb --no-defaults -uroot --socket='%1' kab_v1 < '%2'")
                                                .arg(s.socket(), QStringLiteral(TARVESA_SOURCE_DIR "/server/migrations/") + f)});
            QVERIFY2(again.code == 0, qPrintable(f + ": " + again.out));
        }
        QCOMPARE(structure(root, "kab_v1"), shape);
        QCOMPARE(checksums(root, "kab_v1"), rows);
    }

    // A migration whose second statement fails: its row stays unfinished,
    // the next upgrade refuses until told to resume, the resumed run
    // finishes it; a release without it refuses to go back.
    void failedStepIsDetectedAndResumed()
    {
        const Server s = mainServer();
        QTemporaryDir dir;
        // The release's migrations are copied into a temporary folder with one extra version, and
        // TARVESA_MIGRATIONS points the command there. Runs without env still see only the
        // release's files.
        for (const QString& f : QDir(QStringLiteral(TARVESA_SOURCE_DIR "/server/migrations")).entryList({"*.sql"}))
            QVERIFY(QFile::copy(QStringLiteral(TARVESA_SOURCE_DIR "/server/migrations/") + f, dir.filePath(f)));
        QFile step(dir.filePath("0099-uji-langkah.sql"));
        QVERIFY(step.open(QIODevice::WriteOnly));
        // The first statement succeeds. The second reads uji_sumber, which does not exist yet, so
        // the migration fails after creating its table.
        step.write("CREATE TABLE IF NOT EXISTS uji_langkah (id INT NOT NULL, PRIMARY KEY (id)) ENGINE=InnoDB;\n"
                   "INSERT IGNORE INTO uji_langkah (id) SELECT id FROM uji_sumber;\n");
        step.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TARVESA_MIGRATIONS"), dir.path());

        // The install uses the release's files, so the schema reaches the latest version and the
        // upgrade below has only version 99 left to apply.
        Result r = serverSh(s, {"install", "--schema", "kab_langkah"});
        QVERIFY2(r.code == 0, qPrintable(r.out));
        r = serverSh(s, {"upgrade", "--schema", "kab_langkah"}, env);
        QVERIFY2(r.code != 0 && r.out.contains("Version 99 (0099-uji-langkah.sql) failed halfway"), qPrintable(r.out));
        Root root(s, "kab_langkah");
        // "99/1": the version was recorded as begun, with selesai still NULL.
        QCOMPARE(root.value("SELECT CONCAT(nomor, '/', selesai IS NULL) FROM kinerja_migrasi WHERE nomor = 99"),
                 QStringLiteral("99/1"));
        QCOMPARE(root.value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = 'kab_langkah' "
                            "AND TABLE_NAME = 'uji_langkah'"),
                 QStringLiteral("1"));

        r = serverSh(s, {"upgrade", "--schema", "kab_langkah"}, env);
        QVERIFY2(r.code != 0 && r.out.contains("Version 99 of schema 'kab_langkah' began and did not finish"), qPrintable(r.out));

        // Creating the missing source table with one row lets the second statement succeed when
        // the step is resumed.
        root.exec("CREATE TABLE uji_sumber (id INT NOT NULL PRIMARY KEY) ENGINE=InnoDB");
        root.exec("INSERT INTO uji_sumber VALUES (7)");
        r = serverSh(s, {"upgrade", "--schema", "kab_langkah", "--resume"}, env);
        QVERIFY2(r.code == 0, qPrintable(r.out));
        // "99/0" means the resumed run marked version 99 finished, and the one source row, 7, was
        // copied.
        QCOMPARE(root.value("SELECT CONCAT(nomor, '/', selesai IS NULL) FROM kinerja_migrasi WHERE nomor = 99"),
                 QStringLiteral("99/0"));
        QCOMPARE(root.value("SELECT GROUP_CONCAT(id) FROM uji_langkah"), QStringLiteral("7"));

        // Without env the command knows only the release's versions, and a schema already past
        // them is refused.
        r = serverSh(s, {"upgrade", "--schema", "kab_langkah"});
        QVERIFY2(r.code != 0 && r.out.contains("has version 99, which this release does not know"), qPrintable(r.out));
        // One record per known version plus version 99, so the refused run neither removed nor
        // added a record.
        QCOMPARE(root.value("SELECT COUNT(*) FROM kinerja_migrasi"), QString::number(latestVersion() + 1));
    }

    // The sample files through the command into a new installation, then
    // what the client does first: a servant registers, the command makes
    // the account Admin System, and it logs in as such.
    void importAndFirstAdministrator()
    {
        const Server s = mainServer();
        Result r = serverSh(s, {"install", "--schema", "kab_impor"});
        QVERIFY2(r.code == 0, qPrintable(r.out));
        // The check lists ten of each kind and says how to see them all.
        r = serverSh(s, {"import", QStringLiteral(TARVESA_SOURCE_DIR "/server/sample-import"), "--schema", "kab_impor", "--check"});
        // Without --rinci the check ends its shortened lists with this hint.
        QVERIFY2(r.code == 0 && r.out.contains("lagi (semuanya: --rinci)"), qPrintable(r.out));
        r = serverSh(s, {"import", QStringLiteral(TARVESA_SOURCE_DIR "/server/sample-import"), "--schema", "kab_impor", "--check",
                         "--rinci"});
        // With --rinci the hint is gone and full lists are printed, including a NIP that the
        // shortened output does not show.
        QVERIFY2(r.code == 0 && !r.out.contains("lagi (semuanya") && r.out.contains("199608082022032001"), qPrintable(r.out));
        r = serverSh(s, {"import", QStringLiteral(TARVESA_SOURCE_DIR "/server/sample-import"), "--schema", "kab_impor", "--yes"});
        QVERIFY2(r.code == 0 && r.out.contains("Diterapkan"), qPrintable(r.out));
        Root root(s, "kab_impor");
        QCOMPARE(root.value("SELECT COUNT(*) FROM cache_pns"), QStringLiteral("66"));

        // The command refuses before the servant has registered.
        r = serverSh(s, {"admin", kDemoNip, "--schema", "kab_impor"});
        QVERIFY2(r.code != 0 && r.out.contains("has no account"), qPrintable(r.out));
        {
            // The account is inserted the way the client registers, through the application
            // account. The block closes that connection before the command runs.
            db::Connection c;
            c.open(app(s, "kab_impor"));
            db::Query(c).exec(QStringLiteral("insert into kinerja_user (nip, pass, level) values (:var_nip, md5(:var_pass), '1')"),
                              {{"var_nip", kDemoNip}, {"var_pass", "rahasia2026"}});
        }
        r = serverSh(s, {"admin", kDemoNip, "--schema", "kab_impor"});
        QVERIFY2(r.code == 0 && r.out.contains("is Admin System now"), qPrintable(r.out));
        db::Connection c;
        c.open(app(s, "kab_impor"));
        const db::ResultSet rs = db::Query(c).open(QStringLiteral("CALL `kinerja_cek_hak_akses`(:var_nip, :var_pass)"),
                                                   {{"var_nip", kDemoNip}, {"var_pass", "rahasia2026"}});
        // The access check now reports the promoted level for the same NIP and password.
        QCOMPARE(rs.first(QStringLiteral("access_level")), QStringLiteral("Admin System"));
        // The promotion left exactly one log entry for this NIP.
        QCOMPARE(root.value("SELECT COUNT(*) FROM kinerja_log_proses WHERE aksi = 'User - Update' AND target = '" + kDemoNip + "'"),
                 QStringLiteral("1"));
    }

    // A backup of the demo restored into a fresh server: the same tables,
    // routines, triggers, events and grants, and the application account
    // logs in there. A damaged backup, or a schema that is not empty, is
    // refused.
    void backupRestoresIntoAFreshServer()
    {
        const Server from = mainServer();
        const Server to = freshServer();
        QVERIFY(loadDemo(from, "kab_cadang"));
        QTemporaryDir dir;
        const QString backup = dir.filePath("cadangan");
        Result r = serverSh(from, {"backup", backup, "--schema", "kab_cadang"});
        QVERIFY2(r.code == 0, qPrintable(r.out));
        // It holds the accounts' password digests: nobody else reads it.
        QCOMPARE(QFile::permissions(backup) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther),
                 QFileDevice::Permissions{});
        // Each file inside must also be unreadable by group and others.
        for (const QString& file : QDir(backup).entryList(QDir::Files))
            QVERIFY2(!(QFile::permissions(backup + "/" + file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther)),
                     qPrintable(file));
        r = serverSh(to, {"restore", backup, "--schema", "kab_cadang"});
        QVERIFY2(r.code == 0, qPrintable(r.out));

        Root a(from), b(to);
        // Row checksums, structure and grants of the restored schema must match the source
        // server's.
        QCOMPARE(checksums(b, "kab_cadang"), checksums(a, "kab_cadang"));
        QCOMPARE(structure(b, "kab_cadang"), structure(a, "kab_cadang"));
        QCOMPARE(appGrants(b, "kab_cadang"), appGrants(a, "kab_cadang"));
        QVERIFY(checksums(b, "kab_cadang").size() > 30);
        QVERIFY(!login(to, "kab_cadang", kDemoNip, "kelordan2026").isEmpty());

        // A second restore onto the same schema is refused because the schema now holds tables.
        r = serverSh(to, {"restore", backup, "--schema", "kab_cadang"});
        QVERIFY2(r.code != 0 && r.out.contains("is not empty"), qPrintable(r.out));

        QFile gz(backup + "/schema.sql.gz");
        QVERIFY(gz.open(QIODevice::ReadWrite));
        // peek reads the middle byte without moving the position, so the write replaces that same
        // byte. XOR with a nonzero value always changes it.
        gz.seek(gz.size() / 2);
        const char c = gz.peek(1).at(0);
        gz.write(QByteArray(1, char(c ^ 0x5a)));
        gz.close();
        // The damaged backup targets a new schema name, and the check below shows nothing was
        // created for it.
        r = serverSh(to, {"restore", backup, "--schema", "kab_rusak"});
        QVERIFY2(r.code != 0 && r.out.contains("is damaged"), qPrintable(r.out));
        QCOMPARE(b.value("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = 'kab_rusak'"), QStringLiteral("0"));
    }
};

// Runs the tests without a GUI. The moc include below is needed because the Q_OBJECT class is
// defined in this .cpp file.
QTEST_GUILESS_MAIN(TestServerAdmin)
#include "test_server_admin.moc"
