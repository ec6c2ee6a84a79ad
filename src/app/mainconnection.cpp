// The main window as the pages' connection host: the session's connection
// from the data module, and the status bar that says whether it answered.
#include "umain.h"

#include "api/udm.h"

#include <QLabel>

void Tfmain::TryConn()
{
    dm_.setSessionToken(session_.token);
    try {
        dm_.take();
    } catch (...) {
        // The status bar must not keep claiming a connection the server
        // just refused; the next success says connected again.
        setConnectionStatus(QStringLiteral("Tidak terhubung ke server : ") + dm_.settings().host);
        throw;
    }
    setConnectionStatus(QStringLiteral("Connected on server : ") + dm_.settings().host);
}

void Tfmain::setConnectionStatus(const QString& text)
{
    // Only when it changes: a relayout of the status bar per connection
    // would cost more than the connection itself in a loop of envelopes.
    if (sb1Panel1->text() != text)
        sb1Panel1->setText(text);
}

void Tfmain::CloseConn() noexcept
{
    dm_.handBack();
}

void Tfmain::DropConn() noexcept
{
    dm_.drop();
}

db::Query& Tfmain::query()
{
    return dm_.fdsq1();
}
