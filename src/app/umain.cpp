// The main window's frame: side bar beside the page stack, status bar,
// window size, and the side-bar switches of the page context.
#include "umain.h"

#include "installsettings.h"
#include "mainsidebar.h"
#include "session/loginpage.h"
#include "shell/page.h"
#include "ui/designfont.h"
#include "ui/sidebar.h"
#include "ui/stringgrid.h"
#include "api/udm.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shown in the status bar's left panel, whose width is fixed at 255 below.
const char* const kStatusText = ".: Mawaru - Tarvesa Kelordan :.";

} // namespace

// Uses default Seams: their null pointers and empty strings make the other constructor create its
// own message box, dialog runner and system clock, and use the program's folder and the installed
// download site.
Tfmain::Tfmain(Tdm& dm) : Tfmain(dm, Seams{}) {}

Tfmain::Tfmain(Tdm& dm, Seams seams) : QMainWindow(nullptr), dm_(dm)
{
    setObjectName(QStringLiteral("fmain"));
    // Own objects are made only for seams left null; the unique_ptrs keep them for the window's
    // lifetime, while messages_, dialogs_ and clock_ point either at them or at the caller's
    // objects, which the caller must keep alive.
    if (!seams.messages)
        ownMessages_ = std::make_unique<BoxMessages>(this);
    if (!seams.dialogs)
        ownDialogs_ = std::make_unique<ModalDialogRunner>();
    if (!seams.clock)
        ownClock_ = std::make_unique<SystemClock>();
    messages_ = seams.messages ? seams.messages : ownMessages_.get();
    dialogs_ = seams.dialogs ? seams.dialogs : ownDialogs_.get();
    clock_ = seams.clock ? seams.clock : ownClock_.get();
    programDir_ = seams.programDir.isEmpty() ? QCoreApplication::applicationDirPath() : seams.programDir;
    downloadSite_ = seams.downloadSite.isEmpty() ? QString::fromUtf8(install::DownloadSite) : seams.downloadSite;

    // The wait cursor shows while a statement is with the server.
    dm_.fdsq1().setBusyHook([](bool busy) {
        // Qt stacks override cursors, so every busy=true call must be matched by a busy=false
        // call, or the wait cursor stays.
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });

    setWindowTitle(QStringLiteral("Tarvesa Kelordan"));
    registerDesignFont();
    setFont(designFont());

    cntWinXPBar = new QFrame;
    cntWinXPBar->setObjectName(QStringLiteral("cntWinXPBar"));
    cntWinXPBar->setAutoFillBackground(true);
    QPalette barPal = cntWinXPBar->palette();
    barPal.setColor(QPalette::Window, QColor(0x7E, 0xA7, 0xE4));
    cntWinXPBar->setPalette(barPal);
    auto* barLayout = new QVBoxLayout(cntWinXPBar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    // The scroll area fills the bar, resizes its widget and never scrolls sideways, so a tall side
    // bar scrolls only vertically.
    sbxWinXPBar = new QScrollArea(cntWinXPBar);
    sbxWinXPBar->setObjectName(QStringLiteral("sbxWinXPBar"));
    sbxWinXPBar->setFrameShape(QFrame::NoFrame);
    sbxWinXPBar->setWidgetResizable(true);
    sbxWinXPBar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    barLayout->addWidget(sbxWinXPBar);

    pg = new QStackedWidget;
    pg->setObjectName(QStringLiteral("pg"));
    // Pages may be wider than the space left; they are clipped rather than
    // forcing the side bar narrower than its minimum.
    pg->setMinimumSize(200, 200);

    // Neither pane can be collapsed, and stretch factor 1 gives all extra width to the page stack;
    // the start sizes 250 + 650 add up to the 900-pixel width that FormCreate sets.
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(cntWinXPBar);
    Splitter1->addWidget(pg);
    Splitter1->setCollapsible(0, false);
    Splitter1->setCollapsible(1, false);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({250, 650});
    setCentralWidget(Splitter1);
    connect(Splitter1, &QSplitter::splitterMoved, this, [this] { Splitter1Moved(); });

    sb1Panel0 = new QLabel(QString::fromUtf8(kStatusText));
    sb1Panel0->setObjectName(QStringLiteral("sb1Panel0"));
    sb1Panel0->setFixedWidth(255);
    sb1Panel0->setAlignment(Qt::AlignCenter);
    sb1Panel1 = new QLabel;
    sb1Panel1->setObjectName(QStringLiteral("sb1Panel1"));
    sb1Panel1->setMinimumWidth(50);
    sbMaintenance = new QLabel(QStringLiteral("Sistem sedang maintenance: data tidak bisa disimpan"));
    sbMaintenance->setObjectName(QStringLiteral("sbMaintenance"));
    sbMaintenance->setStyleSheet(QStringLiteral("QLabel { color: white; background: #B22222; padding: 0 8px; }"));
    sbMaintenance->setVisible(false);
    statusBar()->setObjectName(QStringLiteral("sb1"));
    statusBar()->addWidget(sb1Panel0);
    // The middle panel stretches over the free width, and the maintenance label sits at the right
    // as a permanent widget, hidden until showMaintenance(true).
    statusBar()->addWidget(sb1Panel1, 1);
    statusBar()->addPermanentWidget(sbMaintenance);

    buildSideBar();
    buildPages();

    // Ctrl+1 leaves the maximized state with showNormal before resizing to 1366x768; Ctrl+0
    // maximizes again.
    auto* small = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_1), this);
    connect(small, &QShortcut::activated, this, [this] {
        showNormal();
        resize(1366, 768);
    });
    auto* big = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this);
    connect(big, &QShortcut::activated, this, [this] { showMaximized(); });

    // Runs last because it uses the dxAplikasi items and xLogin, which exist only after
    // buildSideBar and buildPages.
    FormCreate();
}

Tfmain::~Tfmain()
{
    // Clears the hook set in the constructor so the data module no longer calls it once the window
    // is gone.
    dm_.fdsq1().setBusyHook(nullptr);
}

void Tfmain::FormCreate()
{
    pg->setCurrentWidget(xLogin);
    app_version = QStringLiteral("0.32");
    // Item 3 shows e.g. "Tarvesa v 0.32"; item 4's caption is emptied.
    dxAplikasi->item(3)->setCaption(QStringLiteral("Tarvesa v ") + app_version);
    dxAplikasi->item(4)->setCaption(QString());
    warna1 = QColor(0xD3, 0xD3, 0xD3);
    warna2 = QColor(0x99, 0x32, 0xCC);
    QPalette sbx = sbxWinXPBar->widget()->palette();
    sbx.setColor(QPalette::Window, Qt::white);
    sbxWinXPBar->widget()->setPalette(sbx);
    QPalette panel = xLogin->pLogin->palette();
    panel.setColor(QPalette::Window, warna2);
    xLogin->pLogin->setPalette(panel);
    headerHeight = 32;
    headerFontSize = 14;

    // The normal geometry is 900x600, centred on the primary screen's free area by subtracting
    // half the size (450, 300) from its centre; this is the size restored when the window leaves
    // the maximized state it is given next.
    resize(900, 600);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        move(r.center() - QPoint(450, 300));
    }
    setWindowState(windowState() | Qt::WindowMaximized);
}

void Tfmain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // showEvent fires each time the window is shown again, e.g. after restoring it from minimized;
    // formShown_ makes FormShow run only on the first show, and queuing it lets the show finish
    // first.
    if (!formShown_) {
        formShown_ = true;
        // After the window is on screen, like the form's OnShow.
        QMetaObject::invokeMethod(this, [this] { FormShow(); }, Qt::QueuedConnection);
    }
}

void Tfmain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    centreLoginPanel();
}

void Tfmain::showPage(QWidget* page)
{
    // Choosing the page that is already current does nothing, so shown() is not emitted twice;
    // only Page subclasses get the signal.
    if (pg->currentWidget() == page)
        return;
    pg->setCurrentWidget(page);
    if (auto* p = qobject_cast<Page*>(page))
        emit p->shown();
}

QWidget* Tfmain::activePage() const
{
    return pg->currentWidget();
}

void Tfmain::showMaintenance(bool on)
{
    sbMaintenance->setVisible(on);
}

void Tfmain::refusedByServer(const QString& reason)
{
    // Only a maintenance refusal turns the notice on; any other reason leaves the status bar as it
    // is.
    if (isMaintenanceRefusal(reason))
        showMaintenance(true);
}

void Tfmain::showLoggedIn(bool loggedIn)
{
    sideBar_->showLoggedIn(loggedIn);
    // On logout the notice is hidden; the next profile load sets it again from the server's
    // maintenance flag.
    if (!loggedIn)
        showMaintenance(false);
    // Column widths the user dragged are the user's for one session only.
    if (!loggedIn)
        for (StringGrid* g : findChildren<StringGrid*>())
            g->forgetUserWidths();
}

void Tfmain::applyAccessLevel(const QString& level)
{
    sideBar_->applyAccessLevel(level);
}

void Tfmain::showIdentity(const QString& name, const QString& nip, const QString& position)
{
    sideBar_->showIdentity(name, nip, position);
}

void Tfmain::setSubordinatesEnabled(bool enabled)
{
    sideBar_->setSubordinatesEnabled(enabled);
}

void Tfmain::maximize()
{
    setWindowState(windowState() | Qt::WindowMaximized);
}

void Tfmain::Splitter1Moved()
{
    // Keeps the side bar between 200 and 300 pixels: dragged to 350 of a total of 900, the sizes
    // become 300 and 600, so the page stack takes up the difference and the total stays the same.
    QList<int> sizes = Splitter1->sizes();
    if (sizes.size() == 2) {
        const int total = sizes[0] + sizes[1];
        const int clamped = std::clamp(sizes[0], 200, 300);
        if (clamped != sizes[0])
            Splitter1->setSizes({clamped, total - clamped});
    }
    centreLoginPanel();
}

void Tfmain::centreLoginPanel()
{
    // Only while the login page is current; it gets the window's height and the page stack's
    // width.
    if (pg->currentWidget() == xLogin)
        xLogin->centrePanel(height(), pg->width());
}
