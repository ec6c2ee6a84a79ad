/*
 * Builds and drives the four-page wizard that adds a delegation: an explanation, a search for the
 * official to delegate, a search for the administrator unit that receives them, and a summary that
 * saves. Each Next goes through a handler that checks the current grid and stores a key before
 * enterPage moves on. enterPage then runs the entry step of the page it shows: entering page 1 or
 * 2 reruns that page's search, and entering page 3 copies the chosen rows into the summary. The
 * official step keeps the agency key in var_induk, which the unit search filters by, and the unit
 * step keeps var_unit; both are sent with the NIP when Finish is confirmed. Every server call goes
 * through Envelope, and a failed call leaves the count labels as they were.
 */
#include "ut_delegasi.h"

#include "readonlyfield.h"

#include "shell/pagecontext.h"
#include "shell/pageheader.h"
#include "shell/wizardframe.h"
#include "api/delegation.h"
#include "ui/keyfilters.h"
#include "ui/stringgrid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The explanation on the first page, one entry per line once joined. An empty entry becomes a
// blank line between paragraphs, and an entry ending in a space is continued by the next entry on
// its own line.
const char* const kMemo[] = {
    "Pendelegasian PNS digunakan untuk mendelegasikan kewenangan pembinaan PNS di sistem Tarvesa untuk pejabat "
    "fungsional ",
    "jenjang Muda, Madya, dan Utama.",
    "",
    "Karena penempatan PNS di sistem Tarvesa mengacu pada data SIMPEG, dan data simpeg mengacu pada Peta Jabatan, maka "
    "secara ",
    "umum PNS fungsional jenjang Muda, Madya dan Utama akan berada di bawah pembinaan langsung Kepala Perangkat Daerah.",
    "",
    "dan karena Kepala Perangkat Daerah di sistem Tarvesa tidak mempunyai kewenangan untuk melakukan penilaian "
    "aktivitas harian, ",
    "maka kewenangan pembinaan PNS di Tarvesa akan didelegasikan kepada pejabat Administrator di Perangkat Daerah yang "
    "sama.",
    "",
    "pendelegasian di sistem Tarvesa diinput oleh Admin SKPD dan atas izin dari Kepala Perangkat Daerah.",
};

// The official list: the key (the agency) in the last column.
std::vector<GridColumn> officialColumns(const StringGrid& g)
{
    // Other code reads these columns by index. 0 is the row number, 1 the NIP, 2 the name and 3
    // the status that the Next check compares with AKTIF. 7 is the induk_id read into var_induk.
    // The summary reads 1 and 2.
    return {
        GridColumn::recNo(),
        GridColumn::field(QStringLiteral("NIP"), g.fitted(120, QStringLiteral("000000000000000000")),
                          QStringLiteral("nip")),
        GridColumn::field(QStringLiteral("Nama Lengkap"), 260, QStringLiteral("nama_lengkap")),
        GridColumn::field(QStringLiteral("Status"), g.fitted(60, QStringLiteral("TIDAK AKTIF")),
                          QStringLiteral("delegasi_status")),
        GridColumn::field(QStringLiteral("Nama Jabatan"), 270, QStringLiteral("nama_jabatan")),
        GridColumn::field(QStringLiteral("Jenjang"), g.fitted(90, QStringLiteral("Ahli Madya")), QStringLiteral("jenjang")),
        GridColumn::field(QStringLiteral("Nama SKPD"), 270, QStringLiteral("nama_induk")),
        GridColumn::field(QStringLiteral("induk_id"), 0, QStringLiteral("induk_id")),
    };
}

// The unit list: two hidden keys before the number.
std::vector<GridColumn> unitColumns()
{
    // With both keys at width 0, the row number is the first visible column. The unit_id at index
    // 1 is read into var_unit, and the position name at index 3 goes into the summary.
    return {
        GridColumn::field(QString(), 0, QStringLiteral("induk_id")),
        GridColumn::field(QString(), 0, QStringLiteral("unit_id")),
        GridColumn::recNo(),
        // Administrator positions have long names; the wizard has the room.
        GridColumn::field(QStringLiteral("Nama Jabatan"), 500, QStringLiteral("nama_unit")),
        GridColumn::field(QStringLiteral("Nama Lengkap"), 370, QStringLiteral("nama_lengkap")),
    };
}

// A filter box: caption, edit, search button and count; the grid below.
QGroupBox* searchBox(QWidget* page, const char* caption, QLineEdit*& edit, const char* editName, QPushButton*& run,
                     const char* runName, QLabel*& count, const char* countName)
{
    // The new edit, button and count label reach the caller through the reference parameters, so
    // the caller's members are set once this returns.
    auto* box = new QGroupBox(QStringLiteral("[ Filter Data ]"), page);
    auto* h = new QHBoxLayout(box);
    h->addWidget(new QLabel(QString::fromUtf8(caption), box));
    edit = new QLineEdit(box);
    edit->setObjectName(QString::fromUtf8(editName));
    h->addWidget(edit, 1);
    run = new QPushButton(QStringLiteral("Tampilkan Data"), box);
    run->setObjectName(QString::fromUtf8(runName));
    // Without auto-default, Enter in the edit does not press a dialog button; the onEnter handler
    // runs the search instead.
    run->setAutoDefault(false);
    h->addWidget(run);
    count = new QLabel(QStringLiteral("Jumlah data : 0"), box);
    count->setObjectName(QString::fromUtf8(countName));
    // Wide enough for a five-digit count, so the layout does not shift as the number grows.
    count->setMinimumWidth(count->fontMetrics().horizontalAdvance(QStringLiteral("Jumlah data : 00000")));
    h->addWidget(count);
    return box;
}

// A grey hint shown in place of a value, used on the summary for the two dates that are not
// entered in this wizard.
QLabel* remark(const char* text, QWidget* parent)
{
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setStyleSheet(QStringLiteral("color: #808080;"));
    return l;
}

} // namespace

Tft_delegasi::Tft_delegasi(PageContext& ctx) : QDialog(ctx.dialogParent()), ctx_(ctx)
{
    setObjectName(QStringLiteral("ft_delegasi"));
    setWindowTitle(QString());
    // Wide enough for the official list on the office laptop's 1366 x 768,
    // and never wider than a smaller screen: its lists' free text gives way.
    QSize size(1060, 600);
    // Without a parent window the design size stands. Otherwise the size is capped at the parent
    // screen's available area less 24 by 48 pixels. An area of 1024 x 560 gives 1000 x 512, while
    // 1366 x 728 keeps 1060 x 600.
    if (const QScreen* s = ctx.dialogParent() ? ctx.dialogParent()->screen() : nullptr)
        size = size.boundedTo(s->availableGeometry().size() - QSize(24, 48));
    setFixedSize(size);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    JvWizard1 = new WizardFrame(this);
    JvWizard1->setObjectName(QStringLiteral("JvWizard1"));
    JvWizard1->setTitle(QStringLiteral("Tambah Pendelegasian"));
    JvWizard1->header->setColors(ctx.headerLook().from, ctx.headerLook().to);
    JvWizard1->header->setHeaderHeight(ctx.headerLook().height);
    JvWizard1->header->setFontSize(ctx.headerLook().fontSize);
    // This wizard's own captions, kept as its design gives them.
    JvWizard1->backButton->setText(QStringLiteral("< &Back"));
    JvWizard1->nextButton->setText(QStringLiteral("&Next >"));
    JvWizard1->finishButton->setText(QStringLiteral("&Finish"));
    JvWizard1->cancelButton->setText(QStringLiteral("Cancel"));
    v->addWidget(JvWizard1);
    // The buttons of the two search pages. The first page has no Back, and only the last page has
    // Finish.
    const int middle = WizardFrame::Back | WizardFrame::Next | WizardFrame::Cancel;

    // Page 1: what a delegation is.
    auto* p1 = new QWidget(this);
    p1->setObjectName(QStringLiteral("JvWizardInteriorPage1"));
    auto* l1 = new QVBoxLayout(p1);
    l1->setContentsMargins(16, 12, 16, 12);
    l1->addWidget(new QLabel(QStringLiteral("Sekilas tentang pendelegasian PNS"), p1));
    Memo1 = new QPlainTextEdit(p1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QStringList lines;
    for (const char* line : kMemo)
        lines << QString::fromUtf8(line);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    l1->addWidget(Memo1, 1);
    JvWizard1->addPage(p1, QStringLiteral("Penjelasan pendelegasian PNS"), WizardFrame::Next | WizardFrame::Cancel);

    // Page 2: the official.
    auto* p2 = new QWidget(this);
    p2->setObjectName(QStringLiteral("JvWizardInteriorPage2"));
    auto* l2 = new QVBoxLayout(p2);
    l2->addWidget(searchBox(p2, "Nama PNS", edNama, "edNama", btDelegasiJFTampilData, "btDelegasiJFTampilData",
                            lbJumlahData, "lbJumlahData"));
    sg_jf_list = new StringGrid(p2);
    sg_jf_list->setObjectName(QStringLiteral("sg_jf_list"));
    sg_jf_list->setElasticColumns({2, 4, 6}, 140);
    l2->addWidget(sg_jf_list, 1);
    JvWizard1->addPage(p2, QStringLiteral("Pilih PNS yang akan didelegasikan"), middle);

    // Page 3: the receiving unit.
    auto* p3 = new QWidget(this);
    p3->setObjectName(QStringLiteral("JvWizardInteriorPage3"));
    auto* l3 = new QVBoxLayout(p3);
    l3->addWidget(searchBox(p3, "Nama Unit Administrator", edNamaUnit, "edNamaUnit", btDelegasiUnitTampilData,
                            "btDelegasiUnitTampilData", lbUnitJumlah, "lbUnitJumlah"));
    sg_unit_list = new StringGrid(p3);
    sg_unit_list->setObjectName(QStringLiteral("sg_unit_list"));
    sg_unit_list->setElasticColumns({3, 4}, 200);
    l3->addWidget(sg_unit_list, 1);
    JvWizard1->addPage(p3, QStringLiteral("Pilih Unit Administrator"), middle);

    // Page 4: the summary.
    auto* p4 = new QWidget(this);
    p4->setObjectName(QStringLiteral("JvWizardInteriorPage4"));
    auto* l4 = new QGridLayout(p4);
    l4->setContentsMargins(16, 16, 16, 12);
    l4->setVerticalSpacing(10);
    l4->setColumnStretch(1, 1);
    edsNIP = readOnlyField("edsNIP", p4);
    edsNama = readOnlyField("edsNama", p4);
    edsUnit = readOnlyField("edsUnit", p4);
    l4->addWidget(new QLabel(QStringLiteral("NIP"), p4), 0, 0);
    l4->addWidget(edsNIP, 0, 1);
    l4->addWidget(new QLabel(QStringLiteral("Nama PNS"), p4), 1, 0);
    l4->addWidget(edsNama, 1, 1);
    l4->addWidget(new QLabel(QStringLiteral("Unit Delegasi Baru"), p4), 2, 0);
    l4->addWidget(edsUnit, 2, 1);
    l4->addWidget(new QLabel(QStringLiteral("Tanggal Mulai"), p4), 3, 0);
    l4->addWidget(remark("[ tanggal mulai adalah ketika pendelegasian diinput ke sistem ]", p4), 3, 1);
    l4->addWidget(new QLabel(QStringLiteral("Tanggal Selesai"), p4), 4, 0);
    l4->addWidget(
        remark("[ tanggal selesai bisa diupdate ketika struktur pendelegasian berubah, default kosong ]", p4), 4, 1);
    l4->setRowStretch(5, 1);
    JvWizard1->addPage(p4, QStringLiteral("Summary"), WizardFrame::Back | WizardFrame::Finish | WizardFrame::Cancel);

    connect(btDelegasiJFTampilData, &QPushButton::clicked, this, &Tft_delegasi::btDelegasiJFTampilDataClick);
    connect(btDelegasiUnitTampilData, &QPushButton::clicked, this, &Tft_delegasi::btDelegasiUnitTampilDataClick);
    // nextClicked carries the index of the page being left. Pages 1 and 2 run their checks, which
    // move on only when they pass; page 0 has nothing to check. Page 3 shows Finish instead of
    // Next, so it needs no branch.
    connect(JvWizard1, &WizardFrame::nextClicked, this, [this](int page) {
        if (page == 0)
            enterPage(1);
        else if (page == 1)
            JvWizardInteriorPage2NextButtonClick();
        else if (page == 2)
            JvWizardInteriorPage3NextButtonClick();
    });
    connect(JvWizard1, &WizardFrame::finishClicked, this, [this] { JvWizardInteriorPage4FinishButtonClick(); });
    connect(JvWizard1, &WizardFrame::backClicked, this, &Tft_delegasi::backClick);
    // Cancel closes the dialog as rejected, with nothing saved.
    connect(JvWizard1, &WizardFrame::cancelClicked, this, &QDialog::reject);
    // Enter in a filter searches; the field keeps the key.
    onEnter(edNama, [this] { btDelegasiJFTampilDataClick(); });
    onEnter(edNamaUnit, [this] { btDelegasiUnitTampilDataClick(); });
}

// Every page change goes through here so that the entry step of the new page runs after the page
// is shown. Page 1 and page 2 search again with their filters as they stand, and page 3 refills
// the summary; page 0 has no step.
void Tft_delegasi::enterPage(int page)
{
    JvWizard1->setCurrentPage(page);
    if (page == 1)
        JvWizardInteriorPage2EnterPage();
    else if (page == 2)
        JvWizardInteriorPage3EnterPage();
    else if (page == 3)
        JvWizardInteriorPage4EnterPage();
}

void Tft_delegasi::backClick()
{
    // On page 0, Back does nothing. Going back reruns the entry step, so returning to page 1
    // reloads the official list.
    if (JvWizard1->currentPage() > 0)
        enterPage(JvWizard1->currentPage() - 1);
}

void Tft_delegasi::JvWizardInteriorPage2EnterPage()
{
    btDelegasiJFTampilDataClick();
}

void Tft_delegasi::btDelegasiJFTampilDataClick()
{
    // Admin System sees the senior officials of every agency; any other level sees only those of
    // its own agency, s.kode_induk.
    const Session& s = ctx_.session();
    int rows = 0;
    const bool ok = Envelope(ctx_).run([&](db::Query& q) {
        db::ResultSet rs = s.levelUser == QLatin1String("Admin System")
                               ? api::allSeniorOfficials(q, edNama->text())
                               : api::agencySeniorOfficials(q, edNama->text(), s.kode_induk);
        // The count is read before rs is moved into fillGrid.
        rows = rs.recordCount();
        fillGrid(*sg_jf_list, std::move(rs), officialColumns(*sg_jf_list));
    });
    // After a failed call, the count label keeps its last value.
    if (ok)
        lbJumlahData->setText(QStringLiteral("Jumlah data : ") + QString::number(rows));
}

bool Tft_delegasi::JvWizardInteriorPage2NextButtonClick()
{
    // A grid of one row holds only the captions, so at least one official must be listed before
    // Next goes on.
    if (sg_jf_list->rowCount() <= 1) {
        ctx_.messages().warning(QStringLiteral("Pilih dulu nama PNS yang akan didelegasikan!"));
        return false;
    }
    const int r = sg_jf_list->currentRow();
    // An official whose current delegation is AKTIF cannot get another; column 3 is the status.
    if (sg_jf_list->cell(r, 3) == QLatin1String("AKTIF")) {
        ctx_.messages().warning(QStringLiteral("Gagal memilih PNS karena Status delegasi saat ini AKTIF, \r\r"
                                               "silahkan non-Aktifkan dulu status delegasinya untuk menambahkan "
                                               "status delegasi baru!"));
        return false;
    }
    // The official's agency, hidden column 7, becomes the filter of the unit search on the next
    // page.
    var_induk = sg_jf_list->cell(r, 7);
    enterPage(2);
    return true;
}

void Tft_delegasi::JvWizardInteriorPage3EnterPage()
{
    btDelegasiUnitTampilDataClick();
}

void Tft_delegasi::btDelegasiUnitTampilDataClick()
{
    int rows = 0;
    const bool ok = Envelope(ctx_).run([&](db::Query& q) {
        // Only units of the chosen official's agency, narrowed by the name fragment.
        db::ResultSet rs = api::delegationUnits(q, var_induk, edNamaUnit->text());
        rows = rs.recordCount();
        fillGrid(*sg_unit_list, std::move(rs), unitColumns());
    });
    if (ok)
        lbUnitJumlah->setText(QStringLiteral("Jumlah data : ") + QString::number(rows));
}

bool Tft_delegasi::JvWizardInteriorPage3NextButtonClick()
{
    if (sg_unit_list->rowCount() <= 1) {
        ctx_.messages().warning(QStringLiteral("Pilih dulu unit administrator yang akan menerima delegasi!"));
        return false;
    }
    // The hidden unit_id at column 1 is what gets saved; the visible name at column 3 goes only to
    // the summary.
    var_unit = sg_unit_list->cell(sg_unit_list->currentRow(), 1);
    enterPage(3);
    return true;
}

void Tft_delegasi::JvWizardInteriorPage4EnterPage()
{
    // Filled from the rows current on pages 1 and 2 when page 3 is entered. The fields are
    // read-only, so the NIP saved is the one copied here.
    const int r = sg_jf_list->currentRow();
    edsNIP->setText(sg_jf_list->cell(r, 1));
    edsNama->setText(sg_jf_list->cell(r, 2));
    edsUnit->setText(sg_unit_list->cell(sg_unit_list->currentRow(), 3));
    // Moves each cursor back to the start, so long values show their beginning.
    for (QLineEdit* e : {edsNIP, edsNama, edsUnit})
        e->setCursorPosition(0);
}

bool Tft_delegasi::JvWizardInteriorPage4FinishButtonClick()
{
    // Declining the question closes the whole wizard as rejected, and nothing is saved.
    if (!ctx_.messages().confirm(QStringLiteral("Simpan Pendelegasian?"))) {
        reject();
        return false;
    }
    const bool saved = Envelope(ctx_).run([&](db::Query& q) {
        // The session's NIP is sent along with the agency, the unit and the official's NIP from
        // the summary.
        api::addDelegation(q, var_induk, var_unit, edsNIP->text(), ctx_.session().nip());
    });
    // After a failed save, the wizard stays open on the summary, so Finish can be pressed again.
    if (!saved)
        return false;
    ctx_.messages().information(QStringLiteral("Data delegasi berhasil ditambahkan!\r\rCatatan :\rData delegasi akan "
                                               "berubah di sistem Tarvesa maksimal 60 menit sejak diinputkan."));
    // The dialog ends accepted only after a save the server took. Cancel and a declined
    // confirmation both end it rejected.
    accept();
    return true;
}
