/*
 * Dialog that sets the end date of a delegation in force, for the NIP and name passed in. Saving
 * first asks the server to check the chosen day for that NIP. Only when the check passes does a
 * second call store the day. A failure of either call shows the message stdmsg::GagalTerhubung
 * through Envelope.
 */
#include "uu_delegasi.h"

#include "readonlyfield.h"

#include "shell/pagecontext.h"
#include "api/delegation.h"
#include "ui/controls.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfu_delegasi::Tfu_delegasi(PageContext& ctx, const QString& nip, const QString& nama)
    : QDialog(ctx.dialogParent()), ctx_(ctx)
{
    setObjectName(QStringLiteral("fu_delegasi"));
    setWindowTitle(QStringLiteral("Update data pendelegasian"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 14, 16, 12);
    auto* title = new QLabel(QStringLiteral("Update tanggal selesai pendelegasian"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    v->addWidget(title);
    v->addSpacing(6);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->setColumnStretch(1, 1);
    // The NIP and name are shown read-only; the NIP is the key that both server calls use.
    edNIP = readOnlyField("edNIP", this);
    edNIP->setMaxLength(18);
    edNIP->setText(nip);
    edNama = readOnlyField("edNama", this);
    edNama->setText(nama);
    edNama->setCursorPosition(0);
    edTanggal = datePicker("edTanggal", this, ctx.clock().today(), 5);
    // The picker starts on today's date.
    edTanggal->setDate(ctx.clock().today());
    g->addWidget(new QLabel(QStringLiteral("NIP"), this), 0, 0);
    g->addWidget(edNIP, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Nama"), this), 1, 0);
    g->addWidget(edNama, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Tanggal selesai"), this), 2, 0);
    g->addWidget(edTanggal, 2, 1, Qt::AlignLeft);
    btSimpan = new QPushButton(QStringLiteral("Simpan"), this);
    btSimpan->setObjectName(QStringLiteral("btSimpan"));
    btSimpan->setAutoDefault(false);
    btSimpan->setMinimumWidth(100);
    g->addWidget(btSimpan, 3, 1, Qt::AlignRight);
    v->addLayout(g);
    v->addStretch(1);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    v->addWidget(rule);
    v->addWidget(new QLabel(QStringLiteral("Catatan :"), this));
    auto* text = new QLabel(QStringLiteral("Tanggal selesai delegasi tidak boleh lebih awal dari tanggal mulai"), this);
    text->setWordWrap(true);
    v->addWidget(text);

    // The design's 370 x 264, or what the font in use needs.
    setFixedSize(sizeHint().expandedTo(QSize(370, 264)));
    connect(btSimpan, &QPushButton::clicked, this, &Tfu_delegasi::btSimpanClick);
}

bool Tfu_delegasi::btSimpanClick()
{
    // Only the date part, year first, whatever the user's date settings.
    const QString nip = edNIP->text();
    const QString day = edTanggal->date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString gagal = QString::fromUtf8(stdmsg::GagalTerhubung);
    bool valid = false;
    // The check's answer chooses the outcome. The warnings show INVALID for a day before the
    // delegation's start, TIDAK AKTIF for a delegation that has already ended, and SAMA for the
    // end date it already has. Each of these returns with valid still false; any other answer lets
    // the save go on.
    if (!Envelope(ctx_).onFailure(gagal).run([&](db::Query& q) {
            const QString status = api::delegationEndCheck(q, nip, day);
            if (status == QLatin1String("INVALID")) {
                ctx_.messages().warning(QStringLiteral("Tanggal tidak valid !\r\rpastikan tanggal selesai delegasi "
                                                       "tidak lebih awal dari tanggal awal delegasi."));
                edNIP->setFocus();
                return;
            }
            if (status == QLatin1String("TIDAK AKTIF")) {
                ctx_.messages().warning(QStringLiteral("Delegasi ini sudah tidak aktif!\r\rtanggal selesai delegasi "
                                                       "yang sudah berakhir tidak bisa diubah."));
                return;
            }
            if (status == QLatin1String("SAMA")) {
                ctx_.messages().warning(QStringLiteral("Tanggal selesai tidak berubah!\r\rpilih tanggal selesai yang "
                                                       "lain, atau tutup jendela ini."));
                edTanggal->setFocus();
                return;
            }
            valid = true;
        }) ||
        !valid)
        return false;
    // The date is written in a separate call that runs only after the check.
    if (!Envelope(ctx_).onFailure(gagal).run([&](db::Query& q) {
            api::setDelegationEnd(q, nip, day);
        }))
        return false;
    ctx_.messages().information(QStringLiteral("Data berhasil diubah."));
    // The dialog is not closed here; the result only tells the caller that the date was stored.
    return true;
}
