// The data module against a real server: binding, reading, draining,
// failures, and servers that are down, slow or silent.
#include "appcaller.h"
#include "db/dberror.h"
#include "db/query.h"
#include "db/resultset.h"
#include "testconfig.h"
#include "testdb.h"
#include "testhost.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// kConnFail and kShowFail are the standard texts the tests expect in the host's message log:
// kConnFail when no connection could be made (wrong password, silent port, stopped server),
// kShowFail when a statement fails on a connection that was made (lost deadlock, read timeout,
// restart noticed mid-operation).
const QString kSchema = QStringLiteral("t_gateway");
const QString kConnFail = QString::fromUtf8(stdmsg::GagalTerhubung);
const QString kShowFail = QString::fromUtf8(stdmsg::GagalMenampilkan);

// A TCP port that accepts connections into its backlog and never answers.
class SilentListener {
public:
    // Binding to loopback and calling listen with a backlog of 8 lets the kernel complete TCP
    // handshakes with no accept, so a client connects but never receives a server greeting and
    // must time out by itself.
    SilentListener()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick any free port; getsockname below reads back the one it
        // chose.
        a.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 8);
        // len must hold the size of the address buffer before getsockname fills it in.
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    // Closing the listening socket drops every queued connection, so the object must outlive the
    // probe that uses port().
    ~SilentListener() { ::close(fd_); }
    unsigned port() const { return port_; }

private:
    int fd_ = -1;
    unsigned port_ = 0;
};

// QProcess::execute answers -2 when bash cannot start and -1 when it crashes, so only a real exit
// status of 0 counts as success.
bool runScript(const QStringList& args)
{
    return QProcess::execute(QStringLiteral("bash"), args) == 0;
}

} // namespace

class TestGateway : public QObject {
    Q_OBJECT
private slots:
    // Every test connects through testdb::appSettings(kSchema), so the schema is built once for
    // the whole suite.
    void initTestCase() { QVERIFY(testdb::createSchema(kSchema, {QStringLiteral("dbcore.sql")})); }

    // Each row is a value that must come back unchanged after binding: quotes and backslashes that
    // text escaping would alter, three kinds of line break, characters outside the Basic
    // Multilingual Plane, text shaped like SQL or like the :name placeholders themselves, an
    // embedded NUL, and a long value.
    void valuesRoundTripVerbatim_data()
    {
        QTest::addColumn<QString>("value");
        // QString treats null and empty as equal, so this row checks the empty value whether the
        // server hands back NULL or ''.
        QTest::newRow("empty") << QString();
        QTest::newRow("quotes") << QStringLiteral("O'Brien said \"hi\" and `ran`");
        QTest::newRow("backslashes") << QStringLiteral("C:\\Tarvesa\\assets\\ and \\' and \\\\");
        QTest::newRow("line breaks") << QStringLiteral("satu\ndua\r\ntiga\rempat\tlima");
        QTest::newRow("emoji") << QStringLiteral("Rapat 😀👍🏽 selesai ✓ 中文 ĳ");
        QTest::newRow("injection") << QStringLiteral("'); DROP TABLE t_store; -- ");
        QTest::newRow("injection 2") << QStringLiteral("x' OR '1'='1");
        // Placeholders inside a value, given in reverse order, show that bound text is not scanned
        // again for parameter names.
        QTest::newRow("parameter-like") << QStringLiteral(":var_b :var_a ?");
        QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
        // 5000 copies of U+00E9 are 5000 characters but 10000 UTF-8 bytes, so len_a equal to 5000
        // shows the server counted characters, not bytes.
        QTest::newRow("long") << QString(5000, QChar(0x00E9));
    }

    // One value is bound to two parameters, read back by column name and by position, measured,
    // then stored with t_store_put and compared as hex with what another client reads.
    void valuesRoundTripVerbatim()
    {
        QFETCH(QString, value);
        TestHost host(testdb::appSettings(kSchema));
        QString echoed;
        QString id;
        // A failing QCOMPARE inside the lambda only returns from the lambda; the test is still
        // marked failed, and echoed and id, captured by reference, are checked after run.
        QVERIFY(Envelope(host).run([&](db::Query& q) {
            // The backtick-quoted procedure name here and the bare one in readsByNameAndPosition
            // check that both forms are accepted.
            const db::ResultSet rs = q.open(QStringLiteral("CALL `t_echo`(:var_a, :var_b)"),
                                            {{QStringLiteral("var_a"), value}, {QStringLiteral("var_b"), value}});
            echoed = rs.text(0, QStringLiteral("a"));
            QCOMPARE(rs.text(0, 1), value);
            // toUcs4 counts code points, whereas QString::size counts UTF-16 units and would count
            // an emoji such as 😀 twice.
            QCOMPARE(rs.number(0, QStringLiteral("len_a")), value.toUcs4().size());
            id = q.open(QStringLiteral("CALL t_store_put(:var_v)"), {{QStringLiteral("var_v"), value}}).first(0);
        }));
        QCOMPARE(echoed, value);
        // A successful operation must leave the message log empty.
        QVERIFY(host.msgs.log.isEmpty());
        // What the server stored, read back by another client, byte for byte.
        QCOMPARE(testdb::rootValue(kSchema, QStringLiteral("SELECT HEX(v) FROM t_store WHERE id = %1").arg(id)),
                 QString::fromLatin1(value.toUtf8().toHex().toUpper()));
        // t_store still existing after the injection row shows that the DROP text was stored as
        // data, not run.
        QCOMPARE(testdb::rootValue(kSchema, QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                                           "WHERE table_schema = '%1' AND table_name = 't_store'")
                                                .arg(kSchema)),
                 QStringLiteral("1"));
    }

    // The result set is read by index and by case-insensitive name; an existing column that holds
    // NULL or nothing reads as an empty QString, while an unknown column or an absent row throws
    // DbError.
    void readsByNameAndPosition()
    {
        TestHost host(testdb::appSettings(kSchema));
        QVERIFY(Envelope(host).run([&](db::Query& q) {
            const db::ResultSet rs = q.open(QStringLiteral("CALL t_echo(:var_a, :var_b)"),
                                            {{QStringLiteral("var_a"), QStringLiteral("alpha")},
                                             {QStringLiteral("var_b"), QStringLiteral("beta")}});
            QCOMPARE(rs.recordCount(), 1);
            QCOMPARE(rs.columnCount(), 4);
            QCOMPARE(rs.text(0, 0), QStringLiteral("alpha"));
            QCOMPARE(rs.text(0, QStringLiteral("B")), QStringLiteral("beta")); // any case
            QCOMPARE(rs.first(QStringLiteral("len_a")), QStringLiteral("5"));
            QVERIFY(rs.isNull(0, 3));
            QCOMPARE(rs.first(QStringLiteral("nothing")), QString());
            QCOMPARE(rs.columnIndex(QStringLiteral("missing")), -1);
            QVERIFY_THROWS_EXCEPTION(db::DbError, rs.text(0, QStringLiteral("missing")));
            // The set has one row, so row 1 is out of range and throws rather than reading as
            // empty.
            QVERIFY_THROWS_EXCEPTION(db::DbError, rs.text(1, 0));
            // number() on the text "alpha" throws instead of turning it into 0.
            QVERIFY_THROWS_EXCEPTION(db::DbError, rs.number(0, 0));

            const db::ResultSet none = q.open(QStringLiteral("CALL t_no_rows()"));
            QCOMPARE(none.recordCount(), 0);
            QCOMPARE(none.first(QStringLiteral("nilai")), QString()); // no row reads empty
            // An unknown name throws even with zero rows, so names are checked against the
            // result's columns, not against its rows.
            QVERIFY_THROWS_EXCEPTION(db::DbError, none.first(QStringLiteral("missing")));
        }));
    }

    // t_two_results sends two result sets. open keeps the first, and the rest must be read off the
    // connection, or the MySQL protocol would refuse the next statement on it as out of sync.
    void everyResultIsDrained()
    {
        TestHost host(testdb::appSettings(kSchema));
        QVERIFY(Envelope(host).run([&](db::Query& q) {
            const db::ResultSet rs = q.open(QStringLiteral("CALL t_two_results()"));
            QCOMPARE(rs.recordCount(), 1);
            QCOMPARE(rs.first(0), QStringLiteral("first"));
            // The same connection takes the next statement at once.
            q.exec(QStringLiteral("CALL t_two_results()"));
            QCOMPARE(q.open(QStringLiteral("SELECT 'next' AS r")).first(0), QStringLiteral("next"));
        }));
        // connects equal to 1 shows that all three statements shared one connection, with no
        // silent reconnect after an out-of-sync error.
        QCOMPARE(host.connects, 1);
    }

    // A failure shows the operation's fixed text; a refusal our routines
    // raise on purpose (SQLSTATE 45000) adds its sentence on a second line,
    // any other failure keeps its words on the server.
    void failuresShowTheFixedTextAndClose_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("reason"); // the second line; empty: none
        // The procedure sends rows before it raises, so the failure must still be caught after a
        // result has already arrived.
        QTest::newRow("refusal after rows") << "CALL t_signal_after_select()" << "Ditolak sesudah baris pertama.";
        // Every row from here to the end fails with an empty reason: a server fault or a statement
        // the application connection may not run, which shows only the fixed text.
        QTest::newRow("fault of another state") << "CALL t_fault()" << "";
        QTest::newRow("failing procedure") << "CALL t_fail()" << "";
        QTest::newRow("unknown procedure") << "CALL kinerja_no_such_thing()" << "";
        QTest::newRow("a helper of the server") << "CALL kinerja_wajib_login()" << "";
        QTest::newRow("no drop") << "DROP TABLE t_store" << "";
        QTest::newRow("no password digests") << "SELECT pass FROM kinerja_user" << "";
        QTest::newRow("no raw activities") << "SELECT * FROM aktivitas" << "";
        QTest::newRow("no level change") << "UPDATE kinerja_user SET level = '5'" << "";
        QTest::newRow("no log erasing") << "DELETE FROM kinerja_log_proses" << "";
    }

    // open throws, so afterFailure staying false shows that the rest of the body is skipped.
    void failuresShowTheFixedTextAndClose()
    {
        QFETCH(QString, sql);
        QFETCH(QString, reason);
        TestHost host(testdb::appSettings(kSchema));
        bool afterFailure = false;
        QVERIFY(!Envelope(host).onFailure(QStringLiteral("Gagal melakukan sesuatu!")).run([&](db::Query& q) {
            q.open(sql);
            afterFailure = true;
        }));
        QVERIFY(!afterFailure);
        QCOMPARE(host.msgs.log.size(), 1);
        // "\r" separates the fixed text from the refusal's sentence, giving the two-line message.
        QCOMPARE(host.msgs.last(), reason.isEmpty() ? QStringLiteral("Gagal melakukan sesuatu!")
                                                    : QStringLiteral("Gagal melakukan sesuatu!\r") + reason);
        // No kind was passed to onFailure, so the failure is shown as a Warning by default.
        QCOMPARE(host.msgs.lastKind(), Messages::Kind::Warning);
        // chopped(1) drops the last character, so for "Ditolak sesudah baris pertama."
        // host.refusals must hold the sentence without its final full stop.
        QCOMPARE(host.refusals, reason.isEmpty() ? QStringList() : QStringList{reason.chopped(1)});
        // The failed operation leaves no open connection behind.
        QVERIFY(!host.dm.connected());

        // The next operation works.
        host.msgs.clear();
        // A host without a login is not connected after a successful operation either, so each
        // operation opens its own connection.
        QVERIFY(Envelope(host).run([](db::Query& q) { QCOMPARE(q.open("SELECT 1 AS x").first(0), "1"); }));
        QVERIFY(host.msgs.log.isEmpty());
        QVERIFY(!host.dm.connected());
        // t_store surviving shows that the "no drop" row was refused, not run.
        QCOMPARE(testdb::rootValue(kSchema, "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema='" +
                                                kSchema + "' AND table_name='t_store'"),
                 QStringLiteral("1"));
    }

    // onFailure and onConnectFailure each take a message kind along with their text, which
    // replaces the Warning used otherwise.
    void messageKindsFollowTheOperation()
    {
        TestHost host(testdb::appSettings(kSchema));
        QVERIFY(!Envelope(host)
                     .onFailure(Messages::Kind::Information, QString::fromUtf8(stdmsg::GagalMengambil))
                     .run([](db::Query& q) { q.open(QStringLiteral("CALL t_fail()")); }));
        QCOMPARE(host.msgs.lastKind(), Messages::Kind::Information);
        QCOMPARE(host.msgs.last(), QString::fromUtf8(stdmsg::GagalMengambil));

        db::ConnSettings down = testdb::appSettings(kSchema);
        down.port = 1; // nothing listens there
        TestHost off(down);
        bool ran = false;
        QVERIFY(!Envelope(off)
                     .onConnectFailure(Messages::Kind::Information, kConnFail)
                     .run([&](db::Query&) { ran = true; }));
        // When the connection fails the body never runs, and exactly one message is shown.
        QVERIFY(!ran);
        QCOMPARE(off.msgs.log.size(), 1);
        QCOMPARE(off.msgs.lastKind(), Messages::Kind::Information);
        QCOMPARE(off.msgs.last(), kConnFail);
    }

    // A deadlock undoes the whole transaction of the side that loses it:
    // the envelope runs the body again only when the operation asked for
    // that, and then the value is stored once.
    void conflictRunsTheBodyAgainWhenAsked_data()
    {
        QTest::addColumn<bool>("retry");
        QTest::newRow("asked") << true;
        QTest::newRow("not asked") << false;
    }

    // holder, a second client, opens a transaction, inserts 40 ballast rows and locks t_lock row
    // 2. The racer's body locks row 1 and waits for row 2; holder then asks for row 1, creating a
    // deadlock. The ballast makes holder the costlier side to undo, so the server picks the
    // racer's transaction as the one to roll back.
    void conflictRunsTheBodyAgainWhenAsked()
    {
        QFETCH(bool, retry);
        // The data tag makes the value differ between rows, so the count at the end sees only this
        // row's insert.
        const QString value = QStringLiteral("after a conflict, ") + QTest::currentDataTag();
        AppCaller holder(kSchema, AppCaller::Scheduler{});
        // Each holder step expects an empty answer from call.
        QCOMPARE(holder.call(QStringLiteral("START TRANSACTION")), QStringList());
        // Much to undo: the server ends the transaction with less to undo.
        const QStringList ballast(40, QStringLiteral("('ballast')"));
        QCOMPARE(holder.call(QStringLiteral("INSERT INTO t_store (v) VALUES ") + ballast.join(',')), QStringList());
        QCOMPARE(holder.call(QStringLiteral("UPDATE t_lock SET n = n + 1 WHERE id = 2")), QStringList());

        TestHost host(testdb::appSettings(kSchema));
        Envelope envelope(host);
        if (retry)
            envelope.retryOnConflict();
        Racer racer([&] {
            const bool ok = envelope.run([&](db::Query& q) {
                q.exec(QStringLiteral("CALL t_store_locked(:var_v)"), {{"var_v", value}});
            });
            // The racer reports the outcome with envelope.runs(), which must be 2 with retry (the
            // lost run plus the stored one) and 1 without.
            return QStringList{ok ? "stored" : "failed", QString::number(envelope.runs())};
        });
        QVERIFY(racer.blockedOnRowLock(kSchema)); // holds row 1, waits for row 2
        QCOMPARE(holder.call(QStringLiteral("UPDATE t_lock SET n = n + 1 WHERE id = 1")), QStringList());
        // The rollback releases row 2 so a retried body can finish, and it also removes holder's
        // ballast.
        QCOMPARE(holder.call(QStringLiteral("ROLLBACK")), QStringList());

        QCOMPARE(racer.result(), retry ? QStringList({"stored", "2"}) : QStringList({"failed", "1"}));
        QCOMPARE(host.msgs.texts(), retry ? QStringList() : QStringList{kShowFail});
        // A count of 1 shows the retry stored the value once, not twice; 0 shows the lost run was
        // undone entirely.
        QCOMPARE(testdb::rootValue(kSchema, "SELECT COUNT(*) FROM t_store WHERE v = '" + value + "'"),
                 retry ? QStringLiteral("1") : QStringLiteral("0"));
        QVERIFY(!host.dm.connected());
    }

    // A refused login must be reported with the same kConnFail text as an unreachable server.
    void wrongPasswordIsAConnectionFailure()
    {
        db::ConnSettings s = testdb::appSettings(kSchema);
        s.password = QStringLiteral("wrong-password-1234");
        TestHost host(s);
        QVERIFY(!probeConnection(host));
        QCOMPARE(host.msgs.texts(), QStringList{kConnFail});
    }

    // The listener completes the TCP connect but never sends a greeting, so the probe must give up
    // on its own well within 15 seconds.
    void silentServerTimesOut()
    {
        SilentListener silent;
        db::ConnSettings s = testdb::appSettings(kSchema);
        s.port = silent.port();
        TestHost host(s);
        QElapsedTimer t;
        t.start();
        QVERIFY(!probeConnection(host));
        // On failure QVERIFY2 prints the elapsed milliseconds.
        QVERIFY2(t.elapsed() < 15000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(host.msgs.texts(), QStringList{kConnFail});
    }

    // With a 2-second read timeout, t_sleep('30') must be cut off long before it finishes; the
    // connection was made, so kShowFail is expected rather than kConnFail.
    void slowStatementTimesOut()
    {
        db::ConnSettings s = testdb::appSettings(kSchema);
        s.readTimeoutSec = 2;
        TestHost host(s);
        QElapsedTimer t;
        t.start();
        QVERIFY(!Envelope(host).run([](db::Query& q) { q.open(QStringLiteral("CALL t_sleep('30')")); }));
        QVERIFY2(t.elapsed() < 15000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(host.msgs.texts(), QStringList{kShowFail});
        QVERIFY(!host.dm.connected());
    }

    void serverStoppedBetweenOperations()
    {
        // A server of its own, so stopping it disturbs no other suite; work
        // trees test on ports ten apart, so +5 meets none of theirs.
        const QString dir = QStringLiteral(TARVESA_BINARY_DIR "/test-db-restart");
        const QString port = QString::number(testdb::port() + 5);
        const QString script = QStringLiteral(TARVESA_SOURCE_DIR "/scripts/dbserver.sh");
        // "fresh" starts a new server in dir on port; dbload.sh then loads kSchema and the
        // application account into it through the socket dir + "/s".
        QVERIFY(runScript({script, QStringLiteral("fresh"), dir, port}));
        QVERIFY(runScript({QStringLiteral(TARVESA_SOURCE_DIR "/scripts/dbload.sh"), dir + QStringLiteral("/s"),
                           kSchema, QStringLiteral("fresh"),
                           QStringLiteral(TARVESA_BINARY_DIR "/server/app-account.sql")}));
        db::ConnSettings s = testdb::appSettings(kSchema);
        s.port = port.toUInt();
        TestHost host(s);
        // One body is reused by every operation below, so each outcome depends only on the
        // server's state.
        const auto select = [](db::Query& q) { QCOMPARE(q.open("SELECT 'up' AS r").first(0), "up"); };

        QVERIFY(Envelope(host).run(select));
        QVERIFY(runScript({script, QStringLiteral("stop"), dir}));
        // With the server stopped, the same host must report kConnFail, not kShowFail.
        QVERIFY(!Envelope(host).run(select));
        QCOMPARE(host.msgs.texts(), QStringList{kConnFail});
        // Restarting on the same dir and port must let the same host object work again with no
        // reset of its own.
        QVERIFY(runScript({script, QStringLiteral("start"), dir, port}));
        host.msgs.clear();
        QVERIFY(Envelope(host).run(select));
        QVERIFY(host.msgs.log.isEmpty());

        // A logged-in host keeps its connection warm between operations: a
        // restart between two of them is noticed before the next one (after
        // a pause) or fails it with the standard message, and the one after
        // works again on a new connection.
        QVERIFY(runScript({QStringLiteral("-c"),
                           QStringLiteral("mariadb --no-defaults --default-character-set=utf8mb4 -uroot --socket=%1/s "
                                          "%2 < %3/tests/fixtures/org.sql")
                               .arg(dir, kSchema, QStringLiteral(TARVESA_SOURCE_DIR))}));
        // Passing an id makes the host log in; a non-empty session token confirms the login before
        // the warm checks.
        TestHost user(s, QStringLiteral("199104042016011004"));
        QVERIFY(!user.dm.sessionToken().isEmpty());
        QVERIFY(Envelope(user).run(select));
        // warm() reports the connection that a logged-in host keeps open after an operation, which
        // the restart below breaks.
        QVERIFY(user.dm.warm());
        QVERIFY(runScript({script, QStringLiteral("stop"), dir}));
        QVERIFY(runScript({script, QStringLiteral("start"), dir, port}));
        QElapsedTimer t;
        t.start();
        // Right after the restart the first operation may succeed, if the broken connection is
        // noticed first, or fail with kShowFail; either outcome is accepted.
        if (!Envelope(user).run(select))
            QCOMPARE(user.msgs.texts(), QStringList{kShowFail});
        // The next operation must succeed on a new connection, and the whole sequence must finish
        // within 15 seconds.
        QVERIFY(Envelope(user).run(select));
        QVERIFY(t.elapsed() < 15000);
        // Stopping the private server keeps it from running on after the suite.
        QVERIFY(runScript({script, QStringLiteral("stop"), dir}));
    }
};

// QTEST_GUILESS_MAIN builds main on a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestGateway)
#include "test_gateway.moc"
