/*
 * Takes the app credentials once, at construction, and runs the browser sign-in with them.
 */
#include "app/connections/sheets/smartthings/smartthingssheet.h"

#include "core/connectors/smartthings/smartthingssignin.h"

namespace domila {

SmartThingsSheet::SmartThingsSheet(DeviceStore &store, ConnectionConfig connection, ClipboardText clipboard, QObject *parent)
    : ConnectSheet(store, std::move(connection), std::move(clipboard), parent)
    , m_credentials(SmartThingsAuth::appCredentials())
{
}

void SmartThingsSheet::signInSmartThings()
{
    if (!m_credentials)
        return;
    // The lambda carries its own copy of the credentials, so the sign-in never reads them from the
    // sheet while it runs.
    runSignIn([credentials = *m_credentials](ConnectionConfig connection, WebSignIn &signIn) {
        return signInToSmartThings(std::move(connection), credentials, signIn);
    });
}

} // namespace domila
