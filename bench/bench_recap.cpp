// "Rekap Bulanan Unit" at a regency's scale: the recap of one agency's month
// as the client asks for it (the application account bound to an
// administrator's session, every result read), and as the anchor of the same
// run a bare SELECT of the same figures (the agency's serving servants with
// their kept progress, second-level figure, quality grades and the month's
// activities by status) read through the same library, runs interleaved.
//   bench_recap PORT SCHEMA PASSWORD RUNS PERIOD AGENCY TOKEN
#include "api/report.h"
#include "benchstats.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/resultset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <cstdio>
#include <vector>

namespace {

QString bareSelect(const QString& periode, const QString& induk)
{
    const QString from = periode.left(4) + QLatin1Char('-') + periode.mid(4, 2) + QStringLiteral("-01");
    return QStringLiteral(
               "SELECT p.nip, p.nama_lengkap, p.nama_jabatan, p.nama_unit, g.persen_diakui, g.persen_all, "
               "g.persen_utama, g.persen_tambahan, g.persen_lainnya, h.ah2, k.ketepatan, k.kecepatan, n.belum, "
               "n.setuju, n.sistem, n.tolak, n.semua, DATEDIFF(CURDATE(), n.tertua) AS tertua "
               "FROM cache_pns p "
               "LEFT JOIN kinerja_progress g ON g.nip = p.nip AND g.periode = '%1' "
               "LEFT JOIN kinerja_progress_ah2 h ON h.nip = p.nip AND h.periode = '%1' "
               "LEFT JOIN kualitas_mutu k ON k.nip = p.nip AND k.periode = '%1' "
               "LEFT JOIN (SELECT a.nip, SUM(a.status = '0') AS belum, "
               "SUM(a.status IN ('accepted', 'accepted_by_spv')) AS setuju, "
               "SUM(a.status = 'accepted_by_system') AS sistem, SUM(a.status IN ('rejected', 'rejected_by_spv')) AS tolak, "
               "COUNT(*) AS semua, MIN(IF(a.status = '0', a.tanggal_input, NULL)) AS tertua "
               "FROM cache_pns q JOIN aktivitas a ON a.nip = q.nip AND a.tanggal_aktivitas >= '%2' "
               "AND a.tanggal_aktivitas < '%2' + INTERVAL 1 MONTH "
               "WHERE q.induk_id = '%3' AND q.status_pns = 'aktif' GROUP BY a.nip) n ON n.nip = p.nip "
               "WHERE p.induk_id = '%3' AND p.status_pns = 'aktif' ORDER BY p.nama_lengkap, p.nip")
        .arg(periode, from, induk);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 8) {
        std::fprintf(stderr, "usage: bench_recap PORT SCHEMA PASSWORD RUNS PERIOD AGENCY TOKEN\n");
        return 2;
    }
    const int runs = QString::fromLocal8Bit(argv[4]).toInt();
    const QString periode = QString::fromLocal8Bit(argv[5]);
    const QString induk = QString::fromLocal8Bit(argv[6]);
    const QString token = QString::fromLocal8Bit(argv[7]);
    // The anchor's text is put together here: only a month and an agency's
    // code get into it.
    static const QRegularExpression month(QStringLiteral("^[0-9]{6}$")), code(QStringLiteral("^[A-Za-z0-9-]+$"));
    if (!month.match(periode).hasMatch() || !code.match(induk).hasMatch()) {
        std::fprintf(stderr, "PERIOD is yyyymm, AGENCY a unit code\n");
        return 2;
    }

    db::Connection client;
    client.open(benchServer(argv));
    db::Query q(client);
    q.exec(QStringLiteral("CALL kinerja_sesi_ikat(:var_token)"), {{QStringLiteral("var_token"), token}});
    // The anchor reads the tables themselves: root over TCP, which the
    // private server allows without a password.
    db::ConnSettings rootSettings = benchServer(argv);
    rootSettings.user = QStringLiteral("root");
    rootSettings.password.clear();
    rootSettings.readTimeoutSec = 600;
    db::Connection root;
    root.open(rootSettings);
    db::Query bare(root);
    const QString sql = bareSelect(periode, induk);

    std::vector<double> recapMs, bareMs;
    int rows = 0, bareRows = 0;
    long long activities = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const api::UnitRecap recap = api::unitRecap(q, periode, induk);
        recapMs.push_back(double(t.nsecsElapsed()) / 1e6);
        rows = int(recap.rows.size());
        activities = recap.totals.value(QStringLiteral("jumlah_aktivitas")).toLongLong();
        t.restart();
        const db::ResultSet rs = bare.open(sql);
        bareMs.push_back(double(t.nsecsElapsed()) / 1e6);
        bareRows = rs.recordCount();
    }
    auto list = [](const std::vector<double>& v) {
        QString s;
        for (double x : v)
            s += QString::number(x, 'f', 0) + QLatin1Char(' ');
        return s.trimmed();
    };
    std::printf("agency %s, month %s: %d servants (bare: %d rows), %lld activities in the month\n", qPrintable(induk),
                qPrintable(periode), rows, bareRows, activities);
    std::printf("recap through the client (kinerja_rekap_unit)  median %7.0f ms   (%s)\n", median(recapMs),
                qPrintable(list(recapMs)));
    std::printf("bare SELECT of the same figures, same run      median %7.0f ms   (%s)\n", median(bareMs),
                qPrintable(list(bareMs)));
    std::printf("ratio recap / bare SELECT                        %.2f   (target <= 2)\n",
                median(recapMs) / std::max(1.0, median(bareMs)));
    return rows == bareRows ? 0 : 1;
}
