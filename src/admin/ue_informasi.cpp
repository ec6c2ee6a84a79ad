/*
 * A fixed-size dialog to add or change one announcement of a list: the text in a plain-text edit
 * with a live counter against MaxLength, and a display order from 1 to 999. It starts in add mode;
 * setAnnouncement switches to change mode by storing the id and the old values and renaming the
 * caption. Saving trims the text, checks it is not empty and not too long, and when changing that
 * something differs, then adds under aplikasi_ or changes by id; the dialog is accepted only after
 * the server call succeeds.
 */
#include "ue_informasi.h"

#include "shell/pagecontext.h"
#include "shell/pageheader.h"
#include "api/information.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Characters as the server counts them (an emoji is one).
int length(const QString& text)
{
    // Counts code points, so "a😀" is 2 here while QString::size gives 3; a sequence joined from
    // several emoji still counts each part.
    return int(text.toUcs4().size());
}

} // namespace

Tfe_informasi::Tfe_informasi(PageContext& ctx, const QString& aplikasi, const QString& listName)
    : QDialog(ctx.dialogParent()), ctx_(ctx), aplikasi_(aplikasi), listName_(listName)
{
    setObjectName(QStringLiteral("fe_informasi"));
    setWindowTitle(QString());
    setFixedSize(560, 360);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 10);
    fe_informasiJudul = new PageHeader(this, QStringLiteral("fe_informasiJudul"));
    ctx.styleHeader(fe_informasiJudul, QStringLiteral("Tambah ") + listName);
    v->addWidget(fe_informasiJudul);

    auto* g = new QGridLayout;
    g->setContentsMargins(14, 8, 14, 0);
    g->setVerticalSpacing(8);
    g->addWidget(new QLabel(QStringLiteral("Pengumuman"), this), 0, 0, Qt::AlignTop);
    edPengumuman = new QPlainTextEdit(this);
    edPengumuman->setObjectName(QStringLiteral("edPengumuman"));
    // Tab moves to the next control instead of typing a tab character into the text.
    edPengumuman->setTabChangesFocus(true);
    g->addWidget(edPengumuman, 0, 1);
    lbPanjang = new QLabel(this);
    lbPanjang->setObjectName(QStringLiteral("lbPanjang"));
    g->addWidget(lbPanjang, 1, 1, Qt::AlignRight);
    g->addWidget(new QLabel(QStringLiteral("Urutan"), this), 2, 0);
    edUrutan = new QSpinBox(this);
    edUrutan->setObjectName(QStringLiteral("edUrutan"));
    edUrutan->setRange(1, 999);
    edUrutan->setValue(1);
    edUrutan->setToolTip(QStringLiteral("Urutan tampil: 1 paling atas"));
    auto* order = new QHBoxLayout;
    order->addWidget(edUrutan);
    order->addSpacing(6);
    order->addWidget(new QLabel(QStringLiteral("(1 tampil paling atas)"), this));
    order->addStretch(1);
    g->addLayout(order, 2, 1);
    g->setColumnStretch(1, 1);
    g->setRowStretch(0, 1);
    v->addLayout(g, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(14, 0, 14, 0);
    buttons->addStretch(1);
    btSimpan = new QPushButton(QStringLiteral("Simpan"), this);
    btSimpan->setObjectName(QStringLiteral("btSimpan"));
    // With autoDefault off neither button becomes the default, so Enter is never turned into a
    // save or cancel by the dialog.
    btSimpan->setAutoDefault(false);
    btSimpan->setMinimumWidth(100);
    btBatal = new QPushButton(QStringLiteral("Batal"), this);
    btBatal->setObjectName(QStringLiteral("btBatal"));
    btBatal->setAutoDefault(false);
    btBatal->setMinimumWidth(100);
    buttons->addWidget(btSimpan);
    buttons->addWidget(btBatal);
    v->addLayout(buttons);

    connect(edPengumuman, &QPlainTextEdit::textChanged, this, &Tfe_informasi::edPengumumanChange);
    connect(btSimpan, &QPushButton::clicked, this, &Tfe_informasi::btSimpanClick);
    connect(btBatal, &QPushButton::clicked, this, &QDialog::reject);
    // Called once so the counter reads "0 / MaxLength karakter" before any typing.
    edPengumumanChange();
}

void Tfe_informasi::setAnnouncement(const QString& id, const QString& text, int urutan)
{
    // A non-empty id puts the dialog in change mode for btSimpanClick; an empty id keeps add mode.
    id_ = id;
    oldText_ = text;
    oldUrutan_ = urutan;
    // setPlainText fires textChanged, which refreshes the counter.
    edPengumuman->setPlainText(text);
    edUrutan->setValue(urutan);
    fe_informasiJudul->setCaption(QStringLiteral("Ubah ") + listName_);
}

void Tfe_informasi::edPengumumanChange()
{
    // Measures the trimmed text, the same text the save checks, so the counter and the limit
    // agree.
    const int n = length(edPengumuman->toPlainText().trimmed());
    lbPanjang->setText(QString::number(n) + QStringLiteral(" / ") + QString::number(MaxLength) +
                       QStringLiteral(" karakter"));
}

bool Tfe_informasi::btSimpanClick()
{
    const QString text = edPengumuman->toPlainText().trimmed();
    if (text.isEmpty()) {
        ctx_.messages().warning(QStringLiteral("Pengumuman belum diisi!"));
        return false;
    }
    if (length(text) > MaxLength) {
        ctx_.messages().warning(QStringLiteral("Pengumuman paling banyak ") + QString::number(MaxLength) +
                                QStringLiteral(" karakter!"));
        return false;
    }
    // The old text is stored as given, untrimmed, while the new one is trimmed; an old text with
    // outer spaces therefore always counts as changed.
    if (!id_.isEmpty() && text == oldText_ && edUrutan->value() == oldUrutan_) {
        ctx_.messages().warning(QStringLiteral("Tidak ada perubahan yang disimpan!"));
        return false;
    }
    // The order goes to the server as text, for example "1".
    const QString urutan = QString::number(edUrutan->value());
    Envelope save(ctx_);
    save.onFailure(QString::fromUtf8(stdmsg::GagalMenyimpan));
    const bool ok = save.run([&](db::Query& q) {
        // Add or change is chosen by id_, the same test as the no-change check.
        if (id_.isEmpty())
            api::addAnnouncement(q, aplikasi_, text, urutan);
        else
            api::changeAnnouncement(q, id_, text, urutan);
    });
    if (!ok)
        return false;
    ctx_.messages().information(QString::fromUtf8(stdmsg::BerhasilDisimpan));
    // Reached only on success; the bool return lets a caller learn the outcome without the dialog
    // result.
    accept();
    return true;
}
