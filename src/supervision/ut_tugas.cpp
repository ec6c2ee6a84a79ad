/*
 * Picker that searches executor positions by name and adds the chosen one as an additional task of
 * the subordinate given at construction. The first search runs once, on the first show; later ones
 * run on Cari Data or on Enter in the search field. Pilih Jabatan or a double-click asks for
 * confirmation and sends the position code from the grid's zero-width first column. It then emits
 * added and accepts.
 */
#include "ut_tugas.h"

#include "api/supervision.h"
#include "shell/pagecontext.h"
#include "shell/pageheader.h"
#include "ui/stringgrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The design widths; where the font in use needs more room for the count's
// caption, the position name gives it up, so the picker needs no scrolling.
std::vector<GridColumn> searchColumns(const StringGrid& g)
{
    // Extra width for the count comes out of the name column. If fitted gives 90, the name gets
    // 315 - 15 = 300, keeping 40 + 300 + 90 at the design total of 430.
    const int count = g.fitted(75, QStringLiteral("Jml. Rincian"));
    return {
        GridColumn::field(QStringLiteral("Kode"), 0, QStringLiteral("kode")),
        GridColumn::recNo(QStringLiteral("No."), 40),
        GridColumn::field(QStringLiteral("Nama Jabatan"), 315 - (count - 75), QStringLiteral("jabatan")),
        GridColumn::field(QStringLiteral("Jml. Rincian"), count, QStringLiteral("jumlah")),
    };
}

} // namespace

Tft_tugas::Tft_tugas(PageContext& ctx, const QString& nip, const QString& nama)
    : QDialog(ctx.dialogParent()), ctx_(ctx), nip_(nip), nama_(nama)
{
    setObjectName(QStringLiteral("ft_tugas"));
    setWindowTitle(QString());
    QFont f = font();
    f.setPixelSize(13);
    setFont(f);
    setFixedSize(485, 463);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 8);
    ft_tugasJudul = new PageHeader(this, QStringLiteral("ft_tugasJudul"));
    ctx.styleHeader(ft_tugasJudul, QStringLiteral("Pilih Jabatan Pelaksana sebagai Tugas Tambahan"));
    v->addWidget(ft_tugasJudul);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 0);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Nama Jabatan"), this));
    edCari = new QLineEdit(this);
    edCari->setObjectName(QStringLiteral("edCari"));
    search->addWidget(edCari, 1);
    btCari = new QPushButton(QStringLiteral("Cari Data"), this);
    btCari->setObjectName(QStringLiteral("btCari"));
    // Not auto-default, so Enter in the search field is left to eventFilter rather than pressing a
    // button.
    btCari->setAutoDefault(false);
    search->addWidget(btCari);
    body->addLayout(search);

    sg_jabatan = new StringGrid(this);
    sg_jabatan->setObjectName(QStringLiteral("sg_jabatan"));
    // The grid's defaults: cells selected one by one, columns not sized.
    sg_jabatan->setSelectionBehavior(QAbstractItemView::SelectItems);
    sg_jabatan->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    body->addWidget(sg_jabatan, 1);

    auto* foot = new QHBoxLayout;
    lbJumlah = new QLabel(QStringLiteral("Jumlah Data : 0"), this);
    lbJumlah->setObjectName(QStringLiteral("lbJumlah"));
    foot->addWidget(lbJumlah, 1);
    btPilih = new QPushButton(QStringLiteral("Pilih Jabatan"), this);
    btPilih->setObjectName(QStringLiteral("btPilih"));
    btPilih->setAutoDefault(false);
    btPilih->setMinimumWidth(110);
    foot->addWidget(btPilih);
    body->addLayout(foot);
    v->addLayout(body, 1);

    connect(btCari, &QPushButton::clicked, this, &Tft_tugas::btCariClick);
    connect(btPilih, &QPushButton::clicked, this, &Tft_tugas::btPilihClick);
    // The lambda drops the clicked index and btPilihClick's result.
    connect(sg_jabatan, &QAbstractItemView::doubleClicked, this, [this] { btPilihClick(); });
    // Enter in the search field searches instead of pressing a button.
    edCari->installEventFilter(this);
}

void Tft_tugas::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent fires on every show, including after the dialog is restored, so searched_ keeps
    // the initial search to one.
    if (!searched_) {
        searched_ = true;
        FormShow();
    }
}

bool Tft_tugas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edCari && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the main Return key and the keypad Enter search; returning true stops the key from
        // reaching the dialog.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btCariClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tft_tugas::FormShow()
{
    btCariClick();
}

void Tft_tugas::btCariClick()
{
    Envelope(ctx_).run([&](db::Query& q) {
        db::ResultSet rs = api::executorPositions(q, edCari->text());
        // Label and grid change together inside the envelope; the record count is taken before rs
        // is moved.
        lbJumlah->setText(QStringLiteral("Jumlah data ditemukan : ") + QString::number(rs.recordCount()));
        fillGrid(*sg_jabatan, std::move(rs), searchColumns(*sg_jabatan));
    });
}

bool Tft_tugas::btPilihClick()
{
    if (!requireDataRows(*sg_jabatan, ctx_.messages()))
        return false;
    // One row index serves both the name in the question and the code sent, so they cannot
    // disagree.
    const int r = sg_jabatan->currentRow();
    if (!ctx_.messages().confirm(QStringLiteral("Tambahkan jabatan ") + sg_jabatan->cell(r, 2) +
                                 QStringLiteral(" sebagai tugas tamabahan PNS a.n. ") + nama_))
        return false;
    Envelope add(ctx_);
    add.onFailure(QString::fromUtf8(stdmsg::GagalMenyimpan));
    if (!add.run([&](db::Query& q) {
            // Sends the position code from column 0 together with the session's kode_induk and
            // login nip.
            api::addAdditionalTask(q, nip_, sg_jabatan->cell(r, 0), ctx_.session().kode_induk, ctx_.session().nip());
        }))
        return false;
    ctx_.messages().information(QStringLiteral("Data berhasil ditambahkan!"));
    // added is emitted before accept, so a connected reload runs while the dialog is still open.
    // Every path that stops early returns false without emitting.
    emit added();
    accept();
    return true;
}
