/*
 * Builds the read-only page of the functional-position ladder. It has a name filter, the matching
 * positions in the left grid and, in the right grid, the companion positions of one of them. A
 * search refills the left list and then the right list for the left list's current row. A click on
 * the left list refills only the right list, whose last column then gets a different caption and
 * width. Both grids are filled through Envelope, and the right list is not reloaded when the left
 * search fails.
 */
#include "jfatasbawahpage.h"

#include "shell/pagecontext.h"
#include "api/dictionary.h"
#include "ui/controls.h"
#include "ui/keyfilters.h"
#include "ui/stringgrid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A null name leaves the button unnamed.
QPushButton* barButton(const char* name, const char* caption, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    if (name)
        b->setObjectName(QString::fromUtf8(name));
    b->setMinimumWidth(85);
    return b;
}

} // namespace

JFAtasBawahPage::JFAtasBawahPage(PageContext& ctx)
    : Page(ctx, QStringLiteral("xJFAtasBawah"), QStringLiteral("xJFAtasBawahJudul"))
{
    body()->addWidget(textFilterBox(xJFAtasBawahNama, xJFAtasBawahTampil, xJFAtasBawahJumlah, "Nama Jabatan",
                                    "xJFAtasBawahNama",
                                    "* isikan dengan sebagian teks dari nama jabatan yang akan dicari ",
                                    "xJFAtasBawahTampil", "xJFAtasBawahJumlah", this));

    auto* lists = new QHBoxLayout;
    auto* master = new QGroupBox(QStringLiteral("[ Nama Jabatan fungsional ]"), this);
    // 612 pixels where there is room; on a small screen both lists share it.
    master->setMaximumWidth(612);
    auto* ml = new QVBoxLayout(master);
    pJFAtasBawahMAction = new QWidget(master);
    pJFAtasBawahMAction->setObjectName(QStringLiteral("pJFAtasBawahMAction"));
    auto* mbar = new QHBoxLayout(pJFAtasBawahMAction);
    mbar->setContentsMargins(0, 0, 0, 0);
    mbar->addWidget(barButton(nullptr, "Tambah", pJFAtasBawahMAction));
    mbar->addWidget(barButton(nullptr, "Hapus", pJFAtasBawahMAction));
    mbar->addStretch(1);
    pJFAtasBawahMAction->hide();
    ml->addWidget(pJFAtasBawahMAction);
    sgJFAtasBawahM = new StringGrid(master);
    sgJFAtasBawahM->setObjectName(QStringLiteral("sgJFAtasBawahM"));
    sgJFAtasBawahM->setElasticColumns({2}, 150);
    ml->addWidget(sgJFAtasBawahM, 1);
    lists->addWidget(master, 3);

    auto* detail = new QGroupBox(QStringLiteral("[ Nama Jabatan Pendamping ]"), this);
    auto* dl = new QVBoxLayout(detail);
    sgJFAtasBawahD = new StringGrid(detail);
    sgJFAtasBawahD->setObjectName(QStringLiteral("sgJFAtasBawahD"));
    sgJFAtasBawahD->setElasticColumns({3}, 150);
    dl->addWidget(sgJFAtasBawahD, 1);
    auto* dbar = new QHBoxLayout;
    SpeedButton11 = barButton("SpeedButton11", "Tambah", detail);
    SpeedButton15 = barButton("SpeedButton15", "Hapus", detail);
    // The ladder is kept on the server: the buttons show, but act on nothing.
    for (QPushButton* b : {SpeedButton11, SpeedButton15}) {
        b->setEnabled(false);
        b->setToolTip(QStringLiteral("Jenjang jabatan dikelola di server"));
        dbar->addWidget(b);
    }
    dbar->addStretch(1);
    dl->addLayout(dbar);
    // The two lists share the width 3 to 2, with the left one capped by its maximum width.
    lists->addWidget(detail, 2);
    body()->addLayout(lists, 1);

    // Enter refreshes both lists; the edit still gets the key.
    onEnter(xJFAtasBawahNama, [this] { xJFAtasBawahTampilClick(); });
    connect(xJFAtasBawahTampil, &QPushButton::clicked, this, &JFAtasBawahPage::xJFAtasBawahTampilClick);
    // The view's model row is shifted by the grid's fixed caption rows to give the grid row. With
    // one caption row, the first position is row 1, as kodeOfRow expects.
    connect(sgJFAtasBawahM, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { sgJFAtasBawahMClick(index.row() + sgJFAtasBawahM->fixedRows()); });
}

// Shows the page and lists the positions at once, with the filter as it stands.
void JFAtasBawahPage::open()
{
    ctx_.styleHeader(header(), QStringLiteral("Halaman Admin - Setting Jenjang JF Atas Bawah"));
    ctx_.showPage(this);
    xJFAtasBawahTampilClick();
}

QString JFAtasBawahPage::kodeOfRow(int row) const
{
    // Without positions the only row holds the captions, which name nothing.
    if (sgJFAtasBawahM->rowCount() < 2 || row < 1)
        return {};
    // Column 1 of the position list is the code.
    return sgJFAtasBawahM->cell(row, 1);
}

void JFAtasBawahPage::xJFAtasBawahTampilClick()
{
    const bool listed = Envelope(ctx_).run([&](db::Query& q) {
        db::ResultSet rs = api::functionalLadder(q, xJFAtasBawahNama->text());
        // The count is set from rs before rs is moved into the grid.
        xJFAtasBawahJumlah->setText(QStringLiteral("Jumlah data : ") + QString::number(rs.recordCount()));
        fillGrid(*sgJFAtasBawahM, std::move(rs),
                 {GridColumn::recNo(QStringLiteral("No."), 30),
                  GridColumn::field(QStringLiteral("Kode"), 60, QStringLiteral("kode")),
                  GridColumn::field(QStringLiteral("Nama Jabatan"), 330, QStringLiteral("jabatan")),
                  GridColumn::field(QStringLiteral("Jenjang"), 100, QStringLiteral("jenjang")),
                  GridColumn::field(QStringLiteral("Jumlah"), 50, QStringLiteral("jumlah"))});
    });
    // A failed search leaves the companion list as it was.
    if (!listed)
        return;
    // After a search, the companions follow the grid's current row, with the last column 110 wide
    // and captioned Jenjang.
    showCompanions(kodeOfRow(sgJFAtasBawahM->currentRow()), 110, QStringLiteral("Jenjang"));
}

void JFAtasBawahPage::sgJFAtasBawahMClick(int row)
{
    showCompanions(kodeOfRow(row), 100, QStringLiteral("Nama Jenjang Atas/Bawah"));
}

// Returns false when the call fails. Column 0 holds the id at width 0, column 1 the row number and
// column 3 the companion name.
bool JFAtasBawahPage::showCompanions(const QString& kode, int lastWidth, const QString& lastCaption)
{
    return Envelope(ctx_).run([&](db::Query& q) {
        fillGrid(*sgJFAtasBawahD, api::ladderCompanions(q, kode),
                 {GridColumn::field(QStringLiteral("id"), 0, QStringLiteral("id")),
                  GridColumn::recNo(QStringLiteral("No."), 30),
                  GridColumn::field(QStringLiteral("Kode"), 60, QStringLiteral("kode")),
                  GridColumn::field(QStringLiteral("Nama Jabatan Atas/Bawah"), 330,
                                    QStringLiteral("jabatan_pendamping")),
                  GridColumn::field(lastCaption, lastWidth, QStringLiteral("jenjang_pendamping"))});
    });
}
