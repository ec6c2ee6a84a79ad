#include "ut_aktivitas.h"

#include "shell/pagecontext.h"
#include "shell/pageheader.h"
#include "shell/wizardframe.h"
#include "ui/stringgrid.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QString Tft_aktivitas::eligibilityRefusal(int kind, const QString& jenisJabatan, const QString& jmlTugasTambahan,
                                          const QString& statusPlt, const QString& statusSampiran)
{
    switch (kind) {
    case Manajerial:
        if ((jenisJabatan != QLatin1String("fungsional") && jenisJabatan != QLatin1String("pelaksana")) ||
            statusPlt != QLatin1String("Tidak") || statusSampiran != QLatin1String("Tidak"))
            return {};
        return QStringLiteral("Aktivitas manajerial hanya diperuntukkan untuk :\r- Pejabat Struktural\r- Plt/Plh "
                              "Jabatan Struktural/Manajerial\r- Pejabat dengan tugas sampiran manajerial (sebagai "
                              "Kepala Sekolah, Kepala Puskesmas, dll\r\rSilahkan pilih jenis aktivitas lainnya!");
    case FungsionalPelaksana:
        if (jenisJabatan != QLatin1String("struktural"))
            return {};
        return QStringLiteral("Aktivitas fungsional/pelaksana hanya diperuntukkan untuk :\r- Pejabat Fungsional\r- "
                              "Pejabat Pelaksana\r\rSilahkan pilih jenis aktivitas lainnya!");
    case TugasTambahan: {
        // A count that is not a whole number counts as no additional task.
        bool ok = false;
        const int count = jmlTugasTambahan.trimmed().toInt(&ok);
        if (ok && count != 0)
            return {};
        return QStringLiteral("Aktivitas tambahan hanya diperuntukkan untuk :\r- Semua PNS yang diberikan tugas "
                              "tambahan\r\rSilahkan pilih jenis aktivitas lainnya!");
    }
    default:
        return {};
    }
}

QString Tft_aktivitas::discardQuestion()
{
    return QStringLiteral("Deskripsi aktivitas yang sudah diketik belum disimpan.\r\rTutup tanpa menyimpan?");
}

Tft_aktivitas::Tft_aktivitas(PageContext& ctx) : QDialog(ctx.dialogParent()), ctx_(ctx)
{
    setObjectName(QStringLiteral("ft_aktivitas"));
    setWindowTitle(QString());
    setFixedSize(900, 600);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    JvWizard1 = new WizardFrame(this);
    JvWizard1->setObjectName(QStringLiteral("JvWizard1"));
    JvWizard1->setTitle(QStringLiteral("Tambah Aktivitas Harian"));
    JvWizard1->header->setColors(ctx.headerLook().from, ctx.headerLook().to);
    JvWizard1->header->setHeaderHeight(ctx.headerLook().height);
    JvWizard1->header->setFontSize(ctx.headerLook().fontSize);
    JvWizard1->backButton->setText(QStringLiteral("< S&ebelumnya"));
    JvWizard1->nextButton->setText(QStringLiteral("&Berikutnya >"));
    JvWizard1->finishButton->setText(QStringLiteral("&Simpan"));
    JvWizard1->cancelButton->setText(QStringLiteral("Batal"));
    v->addWidget(JvWizard1);
    buildKindStep();
    buildTaskStep();
    buildDetailsStep();

    connect(jenisGroup, &QButtonGroup::idClicked, this, [this] { rgJenisAktivitasClick(); });
    connect(btAktivitasTampilData, &QPushButton::clicked, this, &Tft_aktivitas::btAktivitasTampilDataClick);
    connect(JvWizard1, &WizardFrame::nextClicked, this, [this](int page) {
        if (page == 0)
            JvWizardInteriorPage1NextButtonClick();
        else if (page == 1)
            JvWizardInteriorPage2NextButtonClick();
    });
    connect(JvWizard1, &WizardFrame::finishClicked, this, [this] { JvWizardInteriorPage3FinishButtonClick(); });
    connect(JvWizard1, &WizardFrame::backClicked, this, &Tft_aktivitas::backClick);
    connect(JvWizard1, &WizardFrame::cancelClicked, this, [this] { reject(); });
    // A double-click (or Enter, through the dialog) on a task picks it.
    connect(sg_rincian_cari, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!index.isValid())
            return;
        sg_rincian_cari->setCurrentRow(index.row() + sg_rincian_cari->fixedRows());
        JvWizardInteriorPage2NextButtonClick();
    });
    connect(edProsesTanggal, &QDateTimeEdit::dateChanged, this, [this] {
        if (JvWizard1->currentPage() == 2)
            refreshDayMinutes();
    });
    // Enter in the search field searches (the dialog's key preview); in the
    // description it moves on to the date; arrows in the task list start
    // from the row they show.
    edAktivitas->installEventFilter(this);
    edProsesDeskripsi->installEventFilter(this);
    sg_rincian_cari->installEventFilter(this);
    focusPage(0);
}

void Tft_aktivitas::reject()
{
    if (!edProsesDeskripsi->toPlainText().trimmed().isEmpty() && !ctx_.messages().confirm(discardQuestion()))
        return;
    QDialog::reject();
}

void Tft_aktivitas::closeUnsaved()
{
    QDialog::reject();
}

void Tft_aktivitas::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Enter on a focused push button presses that button, not the page's.
    auto* button = qobject_cast<QAbstractButton*>(focusWidget());
    if (button && !qobject_cast<QRadioButton*>(button)) {
        button->click();
        return;
    }
    enterPressed();
}

void Tft_aktivitas::enterPressed()
{
    // On the last page Enter walks the fields first and saves from the last.
    if (JvWizard1->currentPage() == 2 && edProsesTanggal->hasFocus()) {
        edProsesVolume->setFocus();
        return;
    }
    JvWizard1->moveOn();
}

void Tft_aktivitas::focusPage(int page)
{
    switch (page) {
    case 0:
        if (QAbstractButton* b = jenisGroup->checkedButton())
            b->setFocus();
        break;
    case 1:
        // Typing searches, also with the last task picked; the arrows move
        // through the list from the field (eventFilter).
        edAktivitas->setFocus();
        edAktivitas->selectAll();
        break;
    default:
        edProsesDeskripsi->setFocus();
        break;
    }
}

int Tft_aktivitas::pickedRow() const
{
    const QModelIndexList picked = sg_rincian_cari->selectionModel()->selectedIndexes();
    if (picked.isEmpty())
        return -1;
    return picked.first().row() + sg_rincian_cari->fixedRows();
}

bool Tft_aktivitas::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == edAktivitas && enter) {
        // A new text searches; the list of this very text moves on with
        // the task picked in it (or says to pick one).
        if (edAktivitas->text() != searchedText_)
            btAktivitasTampilDataClick();
        else
            JvWizard1->moveOn();
        return true; // the dialog would otherwise take Enter as moving on
    }
    if (watched == edAktivitas && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up ||
                                   key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp)) {
        // The list moves while the field keeps the focus.
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
        QCoreApplication::sendEvent(sg_rincian_cari, &copy);
        return true;
    }
    if (watched == edProsesDeskripsi && enter && !(key->modifiers() & Qt::ShiftModifier)) {
        edProsesTanggal->setFocus();
        return true; // Shift+Enter still breaks the line
    }
    if (watched == sg_rincian_cari && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) &&
        pickedRow() < 0 && sg_rincian_cari->rowCount() > 1) {
        // Nothing picked yet: the first arrow picks the row the focus shows
        // rather than jumping past it.
        const QModelIndex current = sg_rincian_cari->currentIndex();
        sg_rincian_cari->setCurrentRow(current.isValid() ? current.row() + sg_rincian_cari->fixedRows()
                                                         : sg_rincian_cari->fixedRows());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

int Tft_aktivitas::selectedKind() const
{
    return jenisGroup->checkedId();
}

void Tft_aktivitas::selectKind(int kind)
{
    if (QAbstractButton* b = jenisGroup->button(kind)) {
        b->setChecked(true);
        rgJenisAktivitasClick();
    }
}

void Tft_aktivitas::rgJenisAktivitasClick()
{
    const int kind = selectedKind();
    if (kind >= 0 && kind < 4)
        lbHintAktivitas->setText(kindHint(kind));
}

void Tft_aktivitas::backClick()
{
    JvWizard1->setCurrentPage(JvWizard1->currentPage() - 1);
    focusPage(JvWizard1->currentPage());
}
