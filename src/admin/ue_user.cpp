/*
 * A fixed-size dialog that changes the access level of an existing account. The user types an
 * 18-digit NIP, picks one of three levels, and the Simpan button runs btSimpanClick. That method
 * checks the input locally, then uses api calls wrapped in Envelope to ask the server whether an
 * active servant and an account exist. It refuses the session's own NIP and an unchanged level,
 * asks for confirmation and then saves. The radio buttons' group ids index both kCaptions and
 * kLevels, so the arrays must stay in the same order, and showEvent reapplies the header look and
 * recentres the dialog on every show.
 */
#include "ue_user.h"

#include "adminlists.h"

#include "shell/pagecontext.h"
#include "shell/pageheader.h"
#include "api/admin.h"
#include "ui/keyfilters.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Captions of rgLevel and the stored levels they give.
const char* const kCaptions[] = {"Admin Sektira", "Admin SKPD", "Admin Supervisi"};
// Index 2 shows "Admin Supervisi" but stores "Supervisor"; levelName, and through it the server
// comparison and the save, use this array and never the captions.
const char* const kLevels[] = {"Admin Sektira", "Admin SKPD", "Supervisor"};

} // namespace

Tfe_user::Tfe_user(PageContext& ctx) : QDialog(ctx.dialogParent()), ctx_(ctx)
{
    setObjectName(QStringLiteral("fe_user"));
    setWindowTitle(QStringLiteral("User"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(5, 5, 5, 5);
    fe_userJudul = new PageHeader(this, QStringLiteral("fe_userJudul"));
    fe_userJudul->setColors(ctx.headerLook().from, ctx.headerLook().to);
    outer->addWidget(fe_userJudul);

    auto* form = new QFormLayout;
    form->setContentsMargins(6, 8, 6, 0);
    edNIP = new QLineEdit(this);
    edNIP->setObjectName(QStringLiteral("edNIP"));
    edNIP->setMaxLength(18);
    // The width fits one digit more than the 18 allowed plus 12 pixels, so the whole NIP stays
    // visible.
    edNIP->setMinimumWidth(edNIP->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000000000")) + 12);
    digitsOnly(edNIP);
    form->addRow(QStringLiteral("NIP"), edNIP);
    form->addRow(QString(), adminlists::hint(QStringLiteral("* Ketikkan 18 digit NIP tanpa SPASI"), this));
    outer->addLayout(form);

    rgLevel = new QGroupBox(QStringLiteral("[ hak akses ]"), this);
    rgLevel->setObjectName(QStringLiteral("rgLevel"));
    auto* rl = new QVBoxLayout(rgLevel);
    levels_ = new QButtonGroup(this);
    // Pointers to the three member pointers let one loop create, name and register the buttons;
    // button i gets id i, which is the index levelName reads from kLevels.
    QRadioButton** items[] = {&rgLevelItem0, &rgLevelItem1, &rgLevelItem2};
    for (int i = 0; i < 3; ++i) {
        *items[i] = new QRadioButton(QString::fromUtf8(kCaptions[i]), rgLevel);
        (*items[i])->setObjectName(QStringLiteral("rgLevelItem%1").arg(i));
        levels_->addButton(*items[i], i);
        rl->addWidget(*items[i]);
    }
    outer->addWidget(rgLevel);

    btSimpan = new QPushButton(QStringLiteral("Simpan"), this);
    btSimpan->setObjectName(QStringLiteral("btSimpan"));
    // This keeps the button from becoming the dialog's default, so pressing Enter in the NIP field
    // does not start a save.
    btSimpan->setAutoDefault(false);
    btSimpan->setMinimumWidth(90);
    outer->addWidget(btSimpan, 0, Qt::AlignRight);
    outer->addStretch(1);

    connect(btSimpan, &QPushButton::clicked, this, &Tfe_user::btSimpanClick);
    // A fixed border: the design size, or what the font in use needs.
    setFixedSize(sizeHint().expandedTo(QSize(307, 251)));
}

void Tfe_user::showEvent(QShowEvent* event)
{
    fe_userJudul->setHeaderHeight(ctx_.headerLook().height);
    fe_userJudul->setFontSize(ctx_.headerLook().fontSize);
    // The size is fixed again here because the header height and font set just above can change
    // sizeHint; each dimension is the larger of the hint and 307x251, so a hint of 280x270 gives
    // 307x270.
    setFixedSize(sizeHint().expandedTo(QSize(307, 251)));
    // The dialog centres on the primary screen's available area: with that centre at (960,520) and
    // a 307x251 dialog, rect().center() is (153,125) and the dialog moves to (807,395). Without a
    // primary screen the position is left unchanged.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

int Tfe_user::levelIndex() const
{
    // QButtonGroup gives -1 while no button is checked, otherwise the id 0 to 2 set in the
    // constructor.
    return levels_->checkedId();
}

void Tfe_user::setLevelIndex(int index)
{
    // An index with no button, such as -1, changes nothing.
    if (QAbstractButton* b = levels_->button(index))
        b->setChecked(true);
}

QString Tfe_user::levelName() const
{
    const int i = levelIndex();
    // The result is empty when nothing is checked, and btSimpanClick treats that as no choice
    // made.
    return i < 0 ? QString() : QString::fromUtf8(kLevels[i]);
}

// Returns true only after a save succeeded and the dialog was accepted; every other path returns
// false, after a message or after a failed Envelope run or declined confirmation. The local checks
// come first, so the server is asked only about a full-length NIP and a chosen level.
bool Tfe_user::btSimpanClick()
{
    const QString nip = edNIP->text();
    // Because the field is capped at 18 characters, only a NIP of exactly 18 passes.
    if (nip.size() < 18) {
        ctx_.messages().warning(QStringLiteral("angka NIP kurang dari 18 digit, silahkan periksa kembali!"));
        return false;
    }
    const QString level = levelName();
    if (level.isEmpty()) {
        ctx_.messages().warning(QStringLiteral("Pilih dulu hak akses yang akan diberikan!"));
        return false;
    }

    long long jumlah = 0;
    // A failed run returns false without a message of its own here.
    if (!Envelope(ctx_).run([&](db::Query& q) {
            jumlah = api::activeServantsWithNip(q, nip);
        }))
        return false;
    if (jumlah == 0) {
        ctx_.messages().information(QStringLiteral("Tidak ada PNS aktif dengan NIP ") + nip + QStringLiteral("!"));
        return false;
    }

    api::AccountLevel account;
    if (!Envelope(ctx_).run([&](db::Query& q) { account = api::accountLevel(q, nip); }))
        return false;
    const QString& nama = account.name;
    const QString& current = account.level;
    if (!account.exists) {
        ctx_.messages().warning(QStringLiteral("PNS dengan NIP ") + nip +
                                QStringLiteral(" belum punya akun Tarvesa.\rYang bersangkutan harus registrasi "
                                               "terlebih dahulu!"));
        return false;
    }
    // This is checked only after the account is known to exist, so the own NIP without an account
    // gets the not-registered warning instead.
    if (nip == ctx_.session().nip()) {
        ctx_.messages().warning(QStringLiteral("Hak akses akun sendiri tidak bisa diubah!"));
        return false;
    }
    // The comparison uses the stored level text, such as "Supervisor" for the third button, not
    // its caption.
    if (current == level) {
        ctx_.messages().information(nama + QStringLiteral(" sudah ber-hak akses ") + level + QStringLiteral("."));
        return false;
    }
    if (!ctx_.messages().confirm(QStringLiteral("Ubah hak akses ") + nama + QStringLiteral(" (NIP ") + nip +
                                 QStringLiteral(")\rdari ") + current + QStringLiteral(" menjadi ") + level +
                                 QStringLiteral("?")))
        return false;

    Envelope save(ctx_);
    // Only this save run is given an onFailure text; the two lookups above run without one.
    save.onFailure(QString::fromUtf8(stdmsg::GagalMenyimpan));
    if (!save.run([&](db::Query& q) {
            api::setAccountLevel(q, nip, level);
        }))
        return false;
    ctx_.messages().information(QString::fromUtf8(stdmsg::BerhasilDisimpan));
    // saved is emitted before accept(), so listeners react while the dialog is still open.
    emit saved();
    accept();
    return true;
}
