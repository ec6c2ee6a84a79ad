/*
 * Dialog that takes an optional reason after an activity has already been rejected, and saves it
 * against the activity id given at construction. The counter below the editor follows every edit.
 * Simpan closes without saving when the text is blank, refuses text longer than MaxLength counted
 * in Unicode code points, and otherwise saves and accepts. Lewati goes through reject, which asks
 * before dropping text that is not blank.
 */
#include "ualasan_tolak.h"

#include "api/supervision.h"
#include "shell/pagecontext.h"
#include "shell/pageheader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfalasan_tolak::Tfalasan_tolak(PageContext& ctx, const QString& activityId)
    : QDialog(ctx.dialogParent()), ctx_(ctx), id_(activityId)
{
    setObjectName(QStringLiteral("falasan_tolak"));
    setWindowTitle(QStringLiteral("Alasan Penolakan"));
    setFixedSize(480, 300);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 8);
    falasan_tolakJudul = new PageHeader(this, QStringLiteral("falasan_tolakJudul"));
    falasan_tolakJudul->setCaption(QStringLiteral("Alasan Penolakan"));
    falasan_tolakJudul->setColors(ctx.headerLook().from, ctx.headerLook().to);
    falasan_tolakJudul->setHeaderHeight(ctx.headerLook().height);
    falasan_tolakJudul->setFontSize(ctx.headerLook().fontSize);
    v->addWidget(falasan_tolakJudul);

    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(12, 4, 12, 0);
    auto* prompt = new QLabel(QStringLiteral("Aktivitas sudah ditolak. Tuliskan alasannya agar dapat dibaca pemilik "
                                             "aktivitas (boleh dikosongkan, paling banyak 500 karakter):"),
                              this);
    prompt->setWordWrap(true);
    inner->addWidget(prompt);
    edAlasan = new QPlainTextEdit(this);
    edAlasan->setObjectName(QStringLiteral("edAlasan"));
    // Tab moves focus on to the buttons instead of typing a tab into the reason.
    edAlasan->setTabChangesFocus(true);
    inner->addWidget(edAlasan, 1);
    lbAlasanJumlah = new QLabel(this);
    lbAlasanJumlah->setObjectName(QStringLiteral("lbAlasanJumlah"));
    lbAlasanJumlah->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    inner->addWidget(lbAlasanJumlah);

    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    btSimpan = new QPushButton(QStringLiteral("Simpan"), this);
    btSimpan->setObjectName(QStringLiteral("btSimpan"));
    btLewati = new QPushButton(QStringLiteral("Lewati"), this);
    btLewati->setObjectName(QStringLiteral("btLewati"));
    for (QPushButton* b : {btSimpan, btLewati}) {
        b->setMinimumWidth(85);
        // No button becomes default through focus, so Enter is never taken as Simpan or Lewati.
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    inner->addLayout(bar);
    v->addLayout(inner, 1);

    connect(edAlasan, &QPlainTextEdit::textChanged, this, &Tfalasan_tolak::showCount);
    connect(btSimpan, &QPushButton::clicked, this, &Tfalasan_tolak::btSimpanClick);
    connect(btLewati, &QPushButton::clicked, this, &Tfalasan_tolak::reject);
    // Run once so the label reads "0 / MaxLength" before the first edit.
    showCount();
    edAlasan->setFocus();
}

QString Tfalasan_tolak::discardQuestion()
{
    return QStringLiteral("Alasan penolakan yang sudah diketik belum disimpan (aktivitas tetap ditolak).\r\r"
                          "Tutup tanpa menyimpan alasan?");
}

int Tfalasan_tolak::characters(const QString& text)
{
    // Counts code points, not UTF-16 units. A character outside the Basic Multilingual Plane
    // counts 1 here, where QString::size gives 2.
    return int(text.toUcs4().size());
}

void Tfalasan_tolak::showCount()
{
    const int n = characters(edAlasan->toPlainText());
    lbAlasanJumlah->setText(QString::number(n) + QStringLiteral(" / ") + QString::number(MaxLength));
    // Over the limit the count turns red; the limit itself is enforced in btSimpanClick.
    lbAlasanJumlah->setStyleSheet(n > MaxLength ? QStringLiteral("color: #C00000;") : QString());
}

void Tfalasan_tolak::btSimpanClick()
{
    const QString reason = edAlasan->toPlainText();
    if (reason.trimmed().isEmpty()) {
        // QDialog::reject is called directly, skipping this class's confirmation, since text that
        // is only whitespace has nothing to lose.
        QDialog::reject(); // no reason: the rejection stands alone
        return;
    }
    const int n = characters(reason);
    // For example, 501 code points: the warning names the count, and the dialog stays open with
    // the text.
    if (n > MaxLength) {
        ctx_.messages().warning(QStringLiteral("Alasan penolakan paling banyak 500 karakter, yang diketik ") +
                                QString::number(n) + QStringLiteral(" karakter."));
        return;
    }
    // Stored verbatim: what the superior typed is what the owner reads.
    if (!Envelope(ctx_)
             .onFailure(QStringLiteral("Alasan penolakan gagal disimpan!"))
             .run([&](db::Query& q) { api::saveRejectionReason(q, id_, ctx_.session().nip(), reason); }))
        return;
    // Reached only after the save went through; on failure the dialog stayed open with the text
    // intact.
    accept();
}

void Tfalasan_tolak::reject()
{
    // Declining the question keeps the dialog open; blank text closes without asking.
    if (!edAlasan->toPlainText().trimmed().isEmpty() && !ctx_.messages().confirm(discardQuestion()))
        return;
    QDialog::reject();
}
