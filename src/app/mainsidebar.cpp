/*
 * Builds the main window's side bar from six groups of items and keeps it within the height of the
 * viewport it follows. It folds the least used groups until the bar fits, but never one that the
 * user has toggled (chosen_). Only groups it folded itself (folded_) are reopened before the next
 * fit. Login, logout, the access level and the identity change which groups and items are visible
 * and then refit at the last known height. admin_ and leads_ together decide whether the monthly
 * unit item is shown.
 */
#include "mainsidebar.h"

#include "ui/sidebar.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

MainSideBar::MainSideBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sbxWinXPBarContent"));
    setAutoFillBackground(true);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, 8, 8, 8);
    v->setSpacing(10);

    // The three items are left blank and disabled; showIdentity fills them with the name, the NIP
    // and the position.
    dxPNS = new SideBarGroup(QStringLiteral("dxPNS"), QStringLiteral("Data PNS"), this);
    for (int i = 0; i < 3; ++i)
        dxPNS->addItem(QString())->setEnabled(false);

    dxTarvesa = new SideBarGroup(QStringLiteral("dxTarvesa"), QStringLiteral("Tarvesa"), this);
    dxTarvesa->addItem(QStringLiteral("Dashboard"));
    dxTarvesa->addItem(QStringLiteral("Profil"));
    // The item positions matter because the main window wires its handlers by index, so this
    // disabled item keeps index 2.
    dxTarvesa->addItem(QStringLiteral("Sasaran Kerja"))->setEnabled(false);
    dxTarvesa->addItem(QStringLiteral("Aktivitas Harian"));
    dxTarvesa->addItem(QStringLiteral("Bawahan"))->setEnabled(false);
    // For the administrators of an agency and for heads (below).
    dxTarvesa->addItem(QStringLiteral("Rekap Bulanan Unit"))->setVisible(false);

    dxInformasi = new SideBarGroup(QStringLiteral("dxInformasi"), QStringLiteral("Informasi"), this);
    dxInformasi->addItem(QStringLiteral("Info Tarvesa"))->setObjectName(QStringLiteral("mnInfoTarvesa"));
    dxInformasi->addItem(QStringLiteral("Info TPP"));

    dxAdmin = new SideBarGroup(QStringLiteral("dxAdmin"), QStringLiteral("Halaman Admin"), this);
    for (const char* caption : {"Admin SKPD", "Delegasi", "Log Monitoring", "Supervisi"})
        dxAdmin->addItem(QString::fromUtf8(caption));

    dxSetting = new SideBarGroup(QStringLiteral("dxSetting"), QStringLiteral("Setting"), this);
    for (const char* caption : {"Aplikasi", "User", "Informasi", "Plt/Plh/KS/Kapus", "JF - Jenjang Atas Bawah",
                                "Verifikator Kamus"})
        dxSetting->addItem(QString::fromUtf8(caption));

    dxAplikasi = new SideBarGroup(QStringLiteral("dxAplikasi"), QStringLiteral("Aplikasi"), this);
    dxAplikasi->addItem(QStringLiteral("Login"));
    dxAplikasi->addItem(QStringLiteral("Register"));
    // The manual item is hidden rather than left out, so that the two version captions stay at
    // items 3 and 4 and Info Aplikasi stays at item 5.
    dxAplikasi->addItem(QStringLiteral("Manual book"))->setVisible(false);
    dxAplikasi->addItem(QString())->setEnabled(false);
    dxAplikasi->addItem(QString())->setEnabled(false);
    dxAplikasi->addItem(QStringLiteral("Info Aplikasi"));

    for (SideBarGroup* g : {dxPNS, dxTarvesa, dxInformasi, dxAdmin, dxSetting, dxAplikasi})
        v->addWidget(g);
    v->addStretch(1);

    // These groups stay hidden until a login makes them visible.
    dxPNS->setVisible(false);
    dxTarvesa->setVisible(false);
    dxAdmin->setVisible(false);
    dxSetting->setVisible(false);

    for (SideBarGroup* g : {dxPNS, dxTarvesa, dxInformasi, dxAdmin, dxSetting, dxAplikasi})
        connect(g, &SideBarGroup::toggledByUser, this, [this, g] {
            folded_.erase(std::remove(folded_.begin(), folded_.end(), g), folded_.end());
            if (std::find(chosen_.begin(), chosen_.end(), g) == chosen_.end())
                chosen_.push_back(g);
        });
}

int MainSideBar::neededHeight() const
{
    // Measured now, not when the layouts next run: a group's size hint is
    // cached by the bar's layout until the group asks for a new geometry.
    for (SideBarGroup* g : {dxPNS, dxTarvesa, dxInformasi, dxAdmin, dxSetting, dxAplikasi}) {
        // Each group's layout is invalidated and the group asks for a new geometry before the
        // bar's own layout is measured.
        g->layout()->invalidate();
        g->updateGeometry();
    }
    layout()->invalidate();
    return layout()->sizeHint().height();
}

void MainSideBar::fitHeight(int available)
{
    // The height is kept even when it is zero or less so that refit can reuse it; nothing is
    // folded until the height is positive.
    available_ = available;
    if (available <= 0)
        return;
    // Every fit starts from full heights. For example, after the window grows, groups folded
    // earlier open again and are folded anew only if the bar still does not fit.
    for (SideBarGroup* g : folded_)
        g->setCollapsed(false);
    folded_.clear();
    // Least used first; "Tarvesa" with the daily pages and "Aplikasi" with
    // Logout stay open.
    for (SideBarGroup* g : {dxInformasi, dxSetting, dxAdmin, dxPNS}) {
        if (neededHeight() <= available)
            break;
        // Hidden groups, groups that are already collapsed and groups the user chose are skipped,
        // so dxTarvesa and dxAplikasi, which are not in the list, are never folded.
        if (g->isHidden() || g->isCollapsed() || std::find(chosen_.begin(), chosen_.end(), g) != chosen_.end())
            continue;
        g->setCollapsed(true);
        folded_.push_back(g);
    }
}

void MainSideBar::refit()
{
    fitHeight(available_);
}

void MainSideBar::followHeightOf(QWidget* viewport)
{
    viewport_ = viewport;
    // The bar filters the viewport's events to follow its resizes without subclassing it.
    viewport->installEventFilter(this);
    fitHeight(viewport->height());
}

bool MainSideBar::eventFilter(QObject* watched, QEvent* event)
{
    // Only a change of height: the width changes when the scroll bar comes
    // and goes, which folding itself may cause.
    if (watched == viewport_ && event->type() == QEvent::Resize && viewport_->height() != available_)
        fitHeight(viewport_->height());
    // The filter never consumes an event; the viewport still handles every resize itself.
    return QWidget::eventFilter(watched, event);
}

void MainSideBar::showLoggedIn(bool loggedIn)
{
    // Each session starts with the groups open, as far as room allows.
    for (SideBarGroup* g : {dxPNS, dxTarvesa, dxInformasi, dxAdmin, dxSetting, dxAplikasi})
        g->setCollapsed(false);
    folded_.clear();
    chosen_.clear();
    // All groups are hidden first, so dxAdmin and dxSetting stay hidden until applyAccessLevel
    // shows them.
    for (SideBarGroup* g : {dxPNS, dxTarvesa, dxInformasi, dxAdmin, dxSetting, dxAplikasi})
        g->setVisible(false);
    dxPNS->setVisible(loggedIn);
    dxTarvesa->setVisible(loggedIn);
    dxInformasi->setVisible(true);
    dxAplikasi->setVisible(true);
    dxAplikasi->item(0)->setCaption(loggedIn ? QStringLiteral("Logout") : QStringLiteral("Login"));
    dxAplikasi->item(0)->setVisible(true);
    dxAplikasi->item(1)->setVisible(!loggedIn);
    if (!loggedIn) {
        // Both flags are reset at logout, so the next user's unit recap item starts hidden.
        admin_ = leads_ = false;
        dxTarvesa->item(5)->setVisible(false);
    }
    refit();
}

void MainSideBar::applyAccessLevel(const QString& level)
{
    // Admin System counts as an admin too. For example, "Admin SKPD" shows the admin group with
    // items 0 and 1 only and keeps the Setting group hidden.
    const bool system = level == QLatin1String("Admin System");
    const bool admin = system || level == QLatin1String("Admin SKPD") || level == QLatin1String("Admin Sektira");
    for (SideBarGroup* g : {dxPNS, dxTarvesa, dxInformasi, dxAplikasi})
        g->setVisible(true);
    dxAdmin->setVisible(admin);
    dxAdmin->item(0)->setVisible(true);
    dxAdmin->item(1)->setVisible(true);
    dxAdmin->item(2)->setVisible(system);
    dxAdmin->item(3)->setVisible(system);
    dxSetting->setVisible(system);
    dxSetting->item(0)->setEnabled(system);
    admin_ = admin;
    // The recap item shows when either flag is set; setSubordinatesEnabled sets the other flag and
    // repeats this rule.
    dxTarvesa->item(5)->setVisible(admin_ || leads_);
    refit();
}

void MainSideBar::showIdentity(const QString& name, const QString& nip, const QString& position)
{
    dxPNS->setVisible(true);
    dxPNS->item(0)->setCaption(name);
    dxPNS->item(1)->setCaption(nip);
    dxPNS->item(2)->setCaption(position);
    refit();
}

void MainSideBar::setSubordinatesEnabled(bool enabled)
{
    // Leading subordinates both enables the Bawahan item and counts toward showing the unit recap.
    dxTarvesa->item(4)->setEnabled(enabled);
    leads_ = enabled;
    dxTarvesa->item(5)->setVisible(admin_ || leads_);
}
