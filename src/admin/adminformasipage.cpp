/*
 * Maintains two announcement lists, one per application key ("tarvesa" and "tpp"), on two tabs of
 * one tab widget. buildTab creates each tab's filter, buttons and grid and returns them in a Tab
 * value, and the named member pointers alias those widgets. The listing, add/change and delete
 * helpers all take a Tab, so both tabs share one code path. A tab is relisted when the page opens,
 * when tabs are switched, when its button or Enter is pressed in its filter, and after any
 * accepted change or successful delete.
 */
#include "adminformasipage.h"

#include "ue_informasi.h"

#include "shell/pagecontext.h"
#include "api/information.h"
#include "ui/stringgrid.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Columns of the grid: the announcement, and out of sight its key and
// order number for a change.
constexpr int kColText = 1;
// The id and order columns get zero width in list, so they stay out of sight but can still be read
// by edit and remove; fillGrid's column order must match these constants.
constexpr int kColId = 2;
constexpr int kColUrutan = 3;

// Creates a named push button at least 100 pixels wide; the parent owns it.
QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setMinimumWidth(100);
    return b;
}

} // namespace

AdmInformasiPage::AdmInformasiPage(PageContext& ctx)
    : Page(ctx, QStringLiteral("xAdmInformasi"), QStringLiteral("xAdmInformasiJudul"))
{
    pgInfoTarvesaTPP = new QTabWidget(this);
    pgInfoTarvesaTPP->setObjectName(QStringLiteral("pgInfoTarvesaTPP"));
    pgInfoTarvesaTPP->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 130px; }"));
    body()->addWidget(pgInfoTarvesaTPP, 1);

    // The first argument is the application key sent to the server; the rest are the visible name
    // and the object names for the tab's widgets.
    tarvesa_ = buildTab(QStringLiteral("tarvesa"), QStringLiteral("Tarvesa"), "xAdmInformasiTarvesa", "Edit6",
                        "xAdmInformasiTampilTarvesa", "Label92", "sg_adm_informasi_tarvesa", "Tarvesa");
    tpp_ = buildTab(QStringLiteral("tpp"), QStringLiteral("TPP"), "xAdmInformasiTPP", "Edit8", "xAdmInformasiTampilTPP",
                    "Label98", "sg_adm_informasi_tpp", "TPP");
    // These members point to the same widgets held in tarvesa_ and tpp_; nothing here owns them
    // separately.
    xAdmInformasiTarvesa = tarvesa_.page;
    Edit6 = tarvesa_.filter;
    xAdmInformasiTampilTarvesa = tarvesa_.show;
    Label92 = tarvesa_.count;
    xAdmInformasiTambahTarvesa = tarvesa_.add;
    xAdmInformasiUbahTarvesa = tarvesa_.change;
    xAdmInformasiHapusTarvesa = tarvesa_.remove;
    sg_adm_informasi_tarvesa = tarvesa_.grid;
    xAdmInformasiTPP = tpp_.page;
    Edit8 = tpp_.filter;
    xAdmInformasiTampilTPP = tpp_.show;
    Label98 = tpp_.count;
    xAdmInformasiTambahTPP = tpp_.add;
    xAdmInformasiUbahTPP = tpp_.change;
    xAdmInformasiHapusTPP = tpp_.remove;
    sg_adm_informasi_tpp = tpp_.grid;

    connect(xAdmInformasiTampilTarvesa, &QPushButton::clicked, this, &AdmInformasiPage::xAdmInformasiTampilTarvesaClick);
    connect(xAdmInformasiTampilTPP, &QPushButton::clicked, this, &AdmInformasiPage::xAdmInformasiTampilTPPClick);
    connect(Edit6, &QLineEdit::returnPressed, this, &AdmInformasiPage::xAdmInformasiTampilTarvesaClick);
    connect(Edit8, &QLineEdit::returnPressed, this, &AdmInformasiPage::xAdmInformasiTampilTPPClick);
    connect(xAdmInformasiTambahTarvesa, &QPushButton::clicked, this, &AdmInformasiPage::xAdmInformasiTambahTarvesaClick);
    connect(xAdmInformasiTambahTPP, &QPushButton::clicked, this, &AdmInformasiPage::xAdmInformasiTambahTPPClick);
    connect(xAdmInformasiUbahTarvesa, &QPushButton::clicked, this, &AdmInformasiPage::xAdmInformasiUbahTarvesaClick);
    connect(xAdmInformasiUbahTPP, &QPushButton::clicked, this, &AdmInformasiPage::xAdmInformasiUbahTPPClick);
    connect(xAdmInformasiHapusTarvesa, &QPushButton::clicked, this, &AdmInformasiPage::xAdmInformasiHapusTarvesaClick);
    connect(xAdmInformasiHapusTPP, &QPushButton::clicked, this, &AdmInformasiPage::xAdmInformasiHapusTPPClick);
    // A double-click does the same as Ubah, so it edits the current row and is refused when there
    // are no data rows.
    connect(sg_adm_informasi_tarvesa, &QAbstractItemView::doubleClicked, this,
            &AdmInformasiPage::xAdmInformasiUbahTarvesaClick);
    connect(sg_adm_informasi_tpp, &QAbstractItemView::doubleClicked, this, &AdmInformasiPage::xAdmInformasiUbahTPPClick);
    // Only two tabs exist, so any index other than 0 means the TPP tab.
    connect(pgInfoTarvesaTPP, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0)
            xAdmInformasiTarvesaShow();
        else
            xAdmInformasiTPPShow();
    });
}

// The page widget starts without a parent and is owned by the tab widget after addTab. t.name, for
// example "Informasi TPP", is used as the tab title, the group title, the dialog title and in the
// delete question.
AdmInformasiPage::Tab AdmInformasiPage::buildTab(const QString& aplikasi, const QString& name, const char* pageName,
                                                 const char* filterName, const char* showName, const char* countName,
                                                 const char* gridName, const char* suffix)
{
    Tab t;
    t.aplikasi = aplikasi;
    t.name = QStringLiteral("Informasi ") + name;
    t.page = new QWidget;
    t.page->setObjectName(QString::fromUtf8(pageName));
    auto* v = new QVBoxLayout(t.page);

    // The filter group holds the search text, the list button, the result count and a hint on
    // partial matching.
    auto* filter = new QGroupBox(QStringLiteral("[ Filter Data ]"), t.page);
    auto* fl = new QVBoxLayout(filter);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Text Informasi"), filter));
    t.filter = new QLineEdit(filter);
    t.filter->setObjectName(QString::fromUtf8(filterName));
    // The search text is limited to 200 characters before it is sent to the server.
    t.filter->setMaxLength(200);
    t.filter->setMinimumWidth(360);
    row->addWidget(t.filter);
    t.show = button(QString::fromUtf8(showName), QStringLiteral("Tampilkan Data"), filter);
    row->addWidget(t.show);
    row->addSpacing(12);
    t.count = new QLabel(QStringLiteral("Jumlah data : 0"), filter);
    t.count->setObjectName(QString::fromUtf8(countName));
    row->addWidget(t.count);
    row->addStretch(1);
    fl->addLayout(row);
    auto* hint = new QLabel(QStringLiteral("* isikan dengan sebagian teks dari pengumuman ") + name +
                                QStringLiteral(" yang akan dicari "),
                            filter);
    QFont small = hint->font();
    small.setItalic(true);
    hint->setFont(small);
    fl->addWidget(hint);
    v->addWidget(filter);

    auto* data = new QGroupBox(QStringLiteral("[ ") + t.name + QStringLiteral(" ]"), t.page);
    auto* dl = new QVBoxLayout(data);
    auto* bar = new QHBoxLayout;
    const QString s = QString::fromUtf8(suffix);
    t.add = button(QStringLiteral("xAdmInformasiTambah") + s, QStringLiteral("Tambah"), data);
    t.change = button(QStringLiteral("xAdmInformasiUbah") + s, QStringLiteral("Ubah"), data);
    t.remove = button(QStringLiteral("xAdmInformasiHapus") + s, QStringLiteral("Hapus"), data);
    bar->addWidget(t.add);
    bar->addWidget(t.change);
    bar->addWidget(t.remove);
    bar->addStretch(1);
    dl->addLayout(bar);
    t.grid = new StringGrid(data);
    t.grid->setObjectName(QString::fromUtf8(gridName));
    // The text takes the grid's whole width; a longer one shows whole in
    // its tooltip and in the change dialog.
    t.grid->horizontalHeader()->setStretchLastSection(true);
    t.grid->setElasticColumns({1}, 300); // and gives way on a small screen
    dl->addWidget(t.grid, 1);
    v->addWidget(data, 1);

    // Tabs are added in call order, so the Tarvesa tab is index 0, which the currentChanged
    // handler relies on.
    pgInfoTarvesaTPP->addTab(t.page, t.name);
    return t;
}

// The page is shown first, then the Tarvesa tab is selected and listed.
void AdmInformasiPage::open()
{
    ctx_.styleHeader(header(), QStringLiteral("Halaman Admin - Setting Informasi Tarvesa dan TPP"));
    ctx_.showPage(this);
    {
        // The first tab is listed once, below, not also by its showing.
        const QSignalBlocker quiet(pgInfoTarvesaTPP);
        // Without the blocker, a change of index would emit currentChanged and list Tarvesa a
        // second time.
        pgInfoTarvesaTPP->setCurrentIndex(0);
    }
    xAdmInformasiTampilTarvesaClick();
}

// Lists the tab's announcements matching its filter text. The count label changes only on success,
// so after a failure it still shows the previous number.
void AdmInformasiPage::list(Tab& tab)
{
    int rows = 0;
    const bool ok = Envelope(ctx_).run([&](db::Query& q) {
        db::ResultSet rs = api::announcementsFound(q, tab.aplikasi, tab.filter->text());
        rows = rs.recordCount();
        fillGrid(*tab.grid, std::move(rs),
                 {GridColumn::recNo(QStringLiteral("No."), 30),
                  GridColumn::field(QStringLiteral("Pengumuman"), 700, QStringLiteral("pengumuman")),
                  GridColumn::field(QStringLiteral("id"), 0, QStringLiteral("id")),
                  GridColumn::field(QStringLiteral("Urutan"), 0, QStringLiteral("urutan"))});
    });
    // rows is read after run, which has returned, so the count matches the rows put into the grid.
    if (ok)
        tab.count->setText(QStringLiteral("Jumlah data : ") + QString::number(rows));
}

// With selected false this adds: the dialog opens empty and needs no row. With true, the current
// row's id, text and order fill it first, but only if requireDataRows lets it continue.
void AdmInformasiPage::edit(Tab& tab, bool selected)
{
    if (selected && !requireDataRows(*tab.grid, ctx_.messages()))
        return;
    Tfe_informasi dialog(ctx_, tab.aplikasi, tab.name);
    if (selected) {
        const int r = tab.grid->currentRow();
        // An order cell that does not parse as a number gives 0.
        dialog.setAnnouncement(tab.grid->cell(r, kColId), tab.grid->cell(r, kColText),
                               tab.grid->cell(r, kColUrutan).toInt());
    }
    // The list is reloaded only when the dialog was accepted, so a cancelled edit keeps the
    // current rows and selection.
    if (ctx_.dialogs().exec(dialog) == QDialog::Accepted)
        list(tab);
}

void AdmInformasiPage::remove(Tab& tab)
{
    if (!requireDataRows(*tab.grid, ctx_.messages()))
        return;
    // The row is read before the confirmation, and the delete below uses the id from that same
    // row.
    const int r = tab.grid->currentRow();
    // The question names the announcement, shortened to a line or two.
    QString text = tab.grid->cell(r, kColText);
    // For example, a 200-character text becomes its first 117 characters plus "...", 120 in all; a
    // text of exactly 120 characters is shown whole.
    if (text.size() > 120)
        text = text.left(117) + QStringLiteral("...");
    if (!ctx_.messages().confirm(QStringLiteral("Hapus pengumuman terpilih dari ") + tab.name +
                                 QStringLiteral("?\r\r") + text))
        return;
    Envelope del(ctx_);
    del.onFailure(QStringLiteral("Gagal menghapus data!"));
    // The delete reports its own failure message through onFailure; the success message and the
    // reload happen only after it succeeds.
    if (!del.run([&](db::Query& q) {
            api::deleteAnnouncement(q, tab.grid->cell(r, kColId));
        }))
        return;
    ctx_.messages().information(QString::fromUtf8(stdmsg::BerhasilDihapus));
    list(tab);
}

// These slots only pick a tab and a helper; the Tampil and Show pairs both just relist.
void AdmInformasiPage::xAdmInformasiTampilTarvesaClick() { list(tarvesa_); }
void AdmInformasiPage::xAdmInformasiTampilTPPClick() { list(tpp_); }
void AdmInformasiPage::xAdmInformasiTarvesaShow() { list(tarvesa_); }
void AdmInformasiPage::xAdmInformasiTPPShow() { list(tpp_); }
void AdmInformasiPage::xAdmInformasiTambahTarvesaClick() { edit(tarvesa_, false); }
void AdmInformasiPage::xAdmInformasiTambahTPPClick() { edit(tpp_, false); }
void AdmInformasiPage::xAdmInformasiUbahTarvesaClick() { edit(tarvesa_, true); }
void AdmInformasiPage::xAdmInformasiUbahTPPClick() { edit(tpp_, true); }
void AdmInformasiPage::xAdmInformasiHapusTarvesaClick() { remove(tarvesa_); }
void AdmInformasiPage::xAdmInformasiHapusTPPClick() { remove(tpp_); }
