/*
 * Shows the session's profile rows in a two-column grid inside a group box. The constructor builds
 * the widgets once, and open() styles the header, refills the grid from the session and then asks
 * the context to show the page. Each open therefore reflects the profile as it is at that moment.
 */
#include "profilpage.h"

#include "shell/pagecontext.h"
#include "ui/stringgrid.h"

#include <QGroupBox>
#include <QVBoxLayout>

ProfilPage::ProfilPage(PageContext& ctx) : Page(ctx, QStringLiteral("xProfil"), QStringLiteral("xProfilJudul"))
{
    auto* box = new QGroupBox(QStringLiteral("[ Profil PNS ]"), this);
    auto* v = new QVBoxLayout(box);
    sg_profil = new StringGrid(box);
    sg_profil->setObjectName(QStringLiteral("sg_profil"));
    sg_profil->setElasticColumns({1}, 300); // the values give way on a small screen
    v->addWidget(sg_profil);
    body()->addWidget(box);
}

void ProfilPage::showProfile()
{
    const QVector<QStringList>& rows = ctx_.session().profile;
    {
        StringGrid::Batch batch(*sg_profil);
        sg_profil->setColCount(2);
        sg_profil->setRowCount(int(rows.size()));
        // The first row and column are frozen as captions only when a row exists; an empty profile
        // leaves a grid with no rows.
        if (!rows.isEmpty()) {
            sg_profil->setFixedCols(1);
            sg_profil->setFixedRows(1);
        }
        sg_profil->setColWidth(0, 200);
        sg_profil->setColWidth(1, 650);
        // At most two cells per row are copied, so longer rows are cut and shorter rows fill only
        // the cells they have.
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 2 && c < rows[r].size(); ++c)
                sg_profil->setCell(r, c, rows[r][c]);
    }
    if (!rows.isEmpty())
        sg_profil->setHeaderRowHeight(30);
}

void ProfilPage::open()
{
    ctx_.styleHeader(header(), QStringLiteral("Profil Saya"));
    showProfile();
    ctx_.showPage(this);
}
