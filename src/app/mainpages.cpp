// The main window's pages: their assembly, the signals between them, and
// the side bar's items that open them.
#include "umain.h"

#include "mainsidebar.h"
#include "activities/aktivitaspage.h"
#include "admin/adminformasipage.h"
#include "admin/adminskpdpage.h"
#include "admin/admpltpage.h"
#include "admin/admuserpage.h"
#include "admin/infopage.h"
#include "admin/logpage.h"
#include "admin/supervisipage.h"
#include "report/rekapunitpage.h"
#include "delegation/delegasipage.h"
#include "dictionary/jfatasbawahpage.h"
#include "dictionary/verifkamuspage.h"
#include "progress/dashboardpage.h"
#include "progress/profilpage.h"
#include "session/infoaplikasipage.h"
#include "session/loginpage.h"
#include "session/regispage.h"
#include "settings/admaplikasipage.h"
#include "supervision/bawahanpage.h"
#include "supervision/bwaktivitaspage.h"
#include "supervision/bwkualmutupage.h"
#include "supervision/bwtugastambahanpage.h"
#include "ui/sidebar.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>

// Appends the page to the stack pg and returns it with its own type, so a page can be built, added
// and stored in one assignment.
template <class P> P* Tfmain::addPage(P* page)
{
    pg->addWidget(page);
    return page;
}

void Tfmain::buildSideBar()
{
    sideBar_ = new MainSideBar;
    sbxWinXPBar->setWidget(sideBar_);
    // The side bar folds its groups to fit this viewport's height and refits whenever that height
    // changes.
    sideBar_->followHeightOf(sbxWinXPBar->viewport());
    // The window keeps its own pointers to the groups so that its handlers and the session code
    // can reach the items directly.
    dxPNS = sideBar_->dxPNS;
    dxTarvesa = sideBar_->dxTarvesa;
    dxInformasi = sideBar_->dxInformasi;
    dxAdmin = sideBar_->dxAdmin;
    dxSetting = sideBar_->dxSetting;
    dxAplikasi = sideBar_->dxAplikasi;

    using Handler = void (Tfmain::*)();
    // The indices are item positions, not handler numbers. dxTarvesa item 2 is skipped, so
    // Items2Click is wired to item 3 and Items3Click to item 4. dxAplikasi item 0 is handled in
    // the session code, and items 2 to 4 are either hidden or disabled captions.
    const std::pair<SideBarItem*, Handler> wiring[] = {
        {dxTarvesa->item(0), &Tfmain::dxTarvesaItems0Click}, {dxTarvesa->item(1), &Tfmain::dxTarvesaItems1Click},
        {dxTarvesa->item(3), &Tfmain::dxTarvesaItems2Click}, {dxTarvesa->item(4), &Tfmain::dxTarvesaItems3Click},
        {dxTarvesa->item(5), &Tfmain::dxTarvesaItems5Click},
        {dxInformasi->item(0), &Tfmain::JvXPBar5Items0Click}, {dxInformasi->item(1), &Tfmain::JvXPBar5Items1Click},
        {dxAdmin->item(0), &Tfmain::dxAdminItems0Click},       {dxAdmin->item(1), &Tfmain::dxAdminItems1Click},
        {dxAdmin->item(2), &Tfmain::dxAdminItems2Click},       {dxAdmin->item(3), &Tfmain::dxAdminItems3Click},
        {dxSetting->item(0), &Tfmain::dxSettingItems0Click},   {dxSetting->item(1), &Tfmain::dxSettingItems1Click},
        {dxSetting->item(2), &Tfmain::dxSettingItems2Click},   {dxSetting->item(3), &Tfmain::dxSettingItems3Click},
        {dxSetting->item(4), &Tfmain::dxSettingItems4Click},   {dxSetting->item(5), &Tfmain::dxSettingItems5Click},
        {dxAplikasi->item(0), &Tfmain::dxAplikasiItems0Click}, {dxAplikasi->item(1), &Tfmain::dxAplikasiItems1Click},
        {dxAplikasi->item(5), &Tfmain::dxAplikasiItems5Click},
    };
    // Each item's clicked signal calls its member handler on this window.
    for (const auto& [item, handler] : wiring)
        connect(item, &QPushButton::clicked, this, handler);
}

void Tfmain::buildPages()
{
    // The profile and dashboard pages are built first because sg_profil and the login handler need
    // them. They are added to the stack only after the login page, which, as the first page added,
    // is the one the stack shows at start.
    xProfil = new ProfilPage(*this);
    sg_profil = xProfil->sg_profil;
    xDashboard = new DashboardPage(*this);
    xLogin = addPage(new LoginPage(*this));
    xRegis = addPage(new RegisPage(*this));
    xInfoAplikasi = addPage(new InfoAplikasiPage(*this));
    addPage(xDashboard);
    addPage(xProfil);
    xAktivitas = addPage(new AktivitasPage(*this));
    xBawahan = addPage(new BawahanPage(*this));
    xBwAktivitas = addPage(new BwAktivitasPage(*this));
    xBwKualMutu = addPage(new BwKualMutuPage(*this));
    xBwTugasTambahan = addPage(new BwTugasTambahanPage(*this));
    xInfoTarvesa = addPage(new InfoPage(*this, InfoPage::List::Tarvesa));
    xInfoTPP = addPage(new InfoPage(*this, InfoPage::List::TPP));
    xAdminSKPD = addPage(new AdminSKPDPage(*this));
    xDelegasi = addPage(new DelegasiPage(*this));
    xLog = addPage(new LogPage(*this));
    xSupervisi = addPage(new SupervisiPage(*this));
    xRekapUnit = addPage(new RekapUnitPage(*this));
    xAdmAplikasi = addPage(new AdmAplikasiPage(*this));
    xAdmUser = addPage(new AdmUserPage(*this));
    xAdmInformasi = addPage(new AdmInformasiPage(*this));
    xAdmPlt = addPage(new AdmPltPage(*this));
    xJFAtasBawah = addPage(new JFAtasBawahPage(*this));
    xVerifKamus = addPage(new VerifKamusPage(*this));

    // The order matters: SuksesLogin loads the profile and applies the access level, and only
    // after that are the gauges reset and the progress loaded for the new user.
    connect(xLogin, &LoginPage::loginSucceeded, this, [this] {
        SuksesLogin();
        xDashboard->ResetProgressGauges();
        xDashboard->LoadProgress();
    });
    // The login page's button opens registration, the same as the side bar's Register item.
    connect(xLogin->BitBtn13, &QPushButton::clicked, this, &Tfmain::dxAplikasiItems1Click);
    // The back buttons of the quality and task pages, and the activities page's back request
    // below, all return to the subordinates page.
    connect(xBwKualMutu->SpeedButton6, &QPushButton::clicked, this, &Tfmain::SpeedButton6Click);
    connect(xBwTugasTambahan->SpeedButton1, &QPushButton::clicked, this, &Tfmain::SpeedButton6Click);
    // After a registration the login page is shown with the new NIP filled in.
    connect(xRegis, &RegisPage::registered, this, [this](const QString& nip) {
        showPage(xLogin);
        xLogin->offerNip(nip);
    });
    // The subordinates page's requests go straight to the target page's openFor, without passing
    // through the main window.
    connect(xBawahan, &BawahanPage::activitiesRequested, xBwAktivitas, &BwAktivitasPage::openFor);
    connect(xBwAktivitas, &BwAktivitasPage::backRequested, this, &Tfmain::SpeedButton6Click);
    connect(xBawahan, &BawahanPage::qualityRequested, xBwKualMutu, &BwKualMutuPage::openFor);
    connect(xBawahan, &BawahanPage::tasksRequested, xBwTugasTambahan, &BwTugasTambahanPage::openFor);
    connect(xAdmAplikasi, &AdmAplikasiPage::saved, this, [this] { showPage(xDashboard); });
    // The dashboard's request runs the same handler as the side bar's Bawahan item.
    connect(xDashboard, &DashboardPage::subordinatesRequested, this, &Tfmain::dxTarvesaItems3Click);
}

void Tfmain::dxAplikasiItems1Click()
{
    xRegis->open();
}

void Tfmain::dxAplikasiItems5Click()
{
    // The caption is rebuilt from app_version and a fixed suffix each time the page is shown.
    xInfoAplikasi->Label18->setText(QStringLiteral("Versi ") + app_version + QStringLiteral(" - Oktober 2020"));
    showPage(xInfoAplikasi);
}

void Tfmain::dxTarvesaItems0Click()
{
    openDashboard();
}

void Tfmain::dxTarvesaItems1Click()
{
    xProfil->open();
}

void Tfmain::dxTarvesaItems2Click()
{
    xAktivitas->open();
}

void Tfmain::dxTarvesaItems3Click()
{
    xBawahan->open();
}

void Tfmain::JvXPBar5Items0Click()
{
    xInfoTarvesa->open();
}

void Tfmain::JvXPBar5Items1Click()
{
    xInfoTPP->open();
}

void Tfmain::dxAdminItems0Click()
{
    xAdminSKPD->open();
}

void Tfmain::dxAdminItems1Click()
{
    xDelegasi->open();
}

void Tfmain::dxAdminItems2Click()
{
    xLog->open();
}

void Tfmain::dxAdminItems3Click()
{
    xSupervisi->open();
}

void Tfmain::dxTarvesaItems5Click()
{
    // The page is told whether the logged-in user leads anybody, as DashboardPage judges it from
    // the session.
    xRekapUnit->open(DashboardPage::leadsAnybody(session()));
}

void Tfmain::dxSettingItems0Click()
{
    xAdmAplikasi->open();
}

void Tfmain::dxSettingItems1Click()
{
    xAdmUser->open();
}

void Tfmain::dxSettingItems2Click()
{
    xAdmInformasi->open();
}

void Tfmain::dxSettingItems3Click()
{
    xAdmPlt->open();
}

void Tfmain::dxSettingItems4Click()
{
    xJFAtasBawah->open();
}

void Tfmain::dxSettingItems5Click()
{
    xVerifKamus->open();
}

// Shows the subordinates page as it stands, without calling its open().
void Tfmain::SpeedButton6Click()
{
    showPage(xBawahan);
}
