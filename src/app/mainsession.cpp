// The main window's session: the login page at start-up and the version
// check, what follows a login (the profile load, position codes, access
// level, log entry) and the logout.
#include "umain.h"

#include "profileload.h"
#include "progress/dashboardpage.h"
#include "progress/profilpage.h"
#include "session/loginpage.h"
#include "session/versioncheck.h"
#include "shell/pageheader.h"
#include "ui/sidebar.h"
#include "api/udm.h"

#include <QCoreApplication>
#include <QLineEdit>

void Tfmain::FormShow()
{
    dxAplikasiItems0Click();
    versionCheck();
    if (terminate_) {
        hide();
        QCoreApplication::exit(0);
    }
}

void Tfmain::versionCheck()
{
    VersionCheck check;
    if (!check.run(*this, app_version, downloadSite_))
        return;
    terminate_ = check.mandatoryUpdate;
    dxAplikasi->item(3)->setCaption(QStringLiteral("Tarvesa v ") + app_version);
    dxAplikasi->item(4)->setCaption(check.caption);
    dxAplikasi->item(4)->setEnabled(false);
}

void Tfmain::dxAplikasiItems0Click()
{
    if (dxAplikasi->item(0)->caption() == QLatin1String("Login")) {
        styleHeader(xLogin->header(), xLogin->header()->caption());
        if (!xLogin->loadBackground()) {
            messages().warning(QString::fromUtf8(stdmsg::GagalTerhubung) +
                               QStringLiteral("\r\rNote : Error load system."));
            return;
        }
        showPage(xLogin);
        centreLoginPanel();
        xLogin->edLoginNIP->setFocus();
        return;
    }
    SuksesLogout();
    xDashboard->ResetProgressGauges();
}

void Tfmain::SuksesLogin()
{
    showLoggedIn(true);
    // the profile, the dashboard and the dashboard page
    openDashboard();
    if (!xLogin->loadPositionCodes())
        return;
    applyAccessLevel(session_.levelUser);
    maximize();
    showPage(xDashboard);
    xLogin->writeLogEntry(QStringLiteral("Sukses LogIn"));
}

void Tfmain::SuksesLogout()
{
    showLoggedIn(false);
    showPage(xLogin);
    xLogin->writeLogEntry(QStringLiteral("Sukses LogOut"));
    xLogin->revokeSession();
    session_.clear();
    // the session's warm connection goes with it
    DropConn();
    // The next user starts typing at once.
    xLogin->edLoginNIP->setFocus();
}

void Tfmain::openDashboard()
{
    xDashboard->beginLoad();
    const ProfileLoad load = loadProfile(*this, [this](const QString& step) { xDashboard->trace(step); });
    if (load.profile)
        xDashboard->showIdentity();
    if (load.complete)
        xDashboard->open();
    // The profile page follows every load, also one that failed.
    xProfil->showProfile();
}
