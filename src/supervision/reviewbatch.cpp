/*
 * Sends one approve or validate call per id in list order and tallies the results in an Outcome,
 * which report turns into the closing message. Each call has its own Envelope, so a failure ends
 * the loop with failed set while earlier rows keep their effect. Cancellation is checked only at
 * the top of each iteration, after setValue has let the dialog's events through.
 */
#include "reviewbatch.h"

#include "api/supervision.h"
#include "shell/pagecontext.h"

#include <QProgressDialog>

#include <memory>

namespace reviewbatch {

namespace {

std::unique_ptr<QProgressDialog> progressDialog(QWidget* parent, Kind kind, int rows)
{
    auto dialog = std::make_unique<QProgressDialog>(parent);
    dialog->setObjectName(QStringLiteral("pdBwAktivitasSemua"));
    dialog->setWindowTitle(kind == Kind::Validate ? QStringLiteral("Validasi Semua") : QStringLiteral("Setujui Semua"));
    dialog->setCancelButtonText(QStringLiteral("Batal"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setRange(0, rows);
    // Shown at once, closed by the run: a cancelled dialog must not come
    // back, a finished one must not vanish before the last row is counted.
    dialog->setMinimumDuration(0);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    // The width scales with the dialog's font: 28 advances of the letter M.
    dialog->setMinimumWidth(dialog->fontMetrics().horizontalAdvance(QStringLiteral("M")) * 28);
    return dialog;
}

QString rowText(Kind kind, int row, int rows)
{
    // Positions are 1-based: the third of 120 rows being validated reads "Memvalidasi aktivitas 3
    // dari 120 ...".
    return (kind == Kind::Validate ? QStringLiteral("Memvalidasi aktivitas ") : QStringLiteral("Menyetujui aktivitas ")) +
           QString::number(row) + QStringLiteral(" dari ") + QString::number(rows) + QStringLiteral(" ...");
}

} // namespace

Outcome run(PageContext& ctx, QWidget* parent, Kind kind, const QStringList& ids)
{
    const int rows = int(ids.size());
    std::unique_ptr<QProgressDialog> dialog;
    // The test is strictly above, so a list of exactly DialogAbove rows runs without a dialog.
    if (rows > DialogAbove) {
        dialog = progressDialog(parent, kind, rows);
        dialog->setLabelText(rowText(kind, 1, rows));
        dialog->show();
        dialog->setValue(0); // paints it, and lets "Batal" through from now on
    }
    const QString self = ctx.session().nip();
    Outcome out;
    for (int i = 0; i < rows; ++i) {
        if (dialog && dialog->wasCanceled()) {
            // left counts this row and all after it: cancelling before i = 40 of 100 rows leaves
            // 60.
            out.left = rows - i;
            break;
        }
        if (dialog)
            dialog->setLabelText(rowText(kind, i + 1, rows));
        const bool sent = Envelope(ctx).run([&](db::Query& q) {
            if (kind == Kind::Validate) {
                api::validate(q, ids[i], self);
                ++out.done;
            } else if (api::approveOfAll(q, ids[i], self)) {
                ++out.done;
            } else {
                // A false result from approveOfAll is a skip, not a failure, and the run goes on.
                ++out.skipped;
            }
        });
        if (!sent) {
            out.failed = true; // the rows sent so far stay done
            break;
        }
        if (dialog)
            dialog->setValue(i + 1); // the events between rows: "Batal" counts here
    }
    return out;
}

QString report(Kind kind, const Outcome& out)
{
    QString counts = QString::number(out.done) + (kind == Kind::Validate ? QStringLiteral(" aktivitas divalidasi")
                                                                         : QStringLiteral(" aktivitas disetujui"));
    // Skipped and left parts are appended only when non-zero. For example, 8 done and 2 skipped
    // gives "8 aktivitas disetujui, 2 dilewati ...".
    if (out.skipped > 0)
        counts += QStringLiteral(", ") + QString::number(out.skipped) +
                  QStringLiteral(" dilewati karena sudah diverifikasi sebelumnya");
    if (out.left > 0)
        counts += QStringLiteral(", ") + QString::number(out.left) + QStringLiteral(" tidak diproses karena dibatalkan");
    return QStringLiteral("Data berhasil disetujui!\r") + counts + QLatin1Char('.');
}

} // namespace reviewbatch
