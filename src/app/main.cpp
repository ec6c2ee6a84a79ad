/*
 * Starts the application: it sets the names, the language and the light theme, builds the data
 * module from the installed connection settings, and shows the main window until the event loop
 * ends.
 */
#include "shell/indonesian.h"
#include "installsettings.h"
#include "shell/theme.h"
#include "umain.h"

#include "api/udm.h"

#include <QApplication>

namespace {

// Copies the install-time constants into connection settings, turning the byte strings into
// QString as UTF-8.
db::ConnSettings installedConnection()
{
    db::ConnSettings s;
    s.host = QString::fromUtf8(install::DbHost);
    s.port = install::DbPort;
    s.schema = QString::fromUtf8(install::DbSchema);
    s.user = QString::fromUtf8(install::DbUser);
    s.password = QString::fromUtf8(install::DbPassword);
    s.requireTls = install::DbRequireTls;
    s.tlsCa = QString::fromUtf8(install::DbTlsCa);
    return s;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvesa Kelordan"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tarvesa Kelordan"));
    applyIndonesian(app);
    applyLightTheme(app);

    // dm is declared before fmain, so the window, which holds a reference to it, is destroyed
    // first.
    Tdm dm(installedConnection());
    Tfmain fmain(dm);
    fmain.show();
    return app.exec();
}
