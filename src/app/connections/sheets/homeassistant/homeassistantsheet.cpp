/*
 * Lists Home Assistant servers found by discovery and connects either through the browser or with
 * a token. Discovery starts with the sheet and stops with it, and its results reach m_servers
 * through setServers(). The typed sign-in and the token path both take their address from
 * typedServerAddress(); the first goes on to runSignIn(), the second writes the record and calls
 * finish().
 */
#include "app/connections/sheets/homeassistant/homeassistantsheet.h"

#include "core/connectors/homeassistant/homeassistantauth.h"
#include "core/connectors/homeassistant/homeassistantsignin.h"

namespace domila {

HomeAssistantSheet::HomeAssistantSheet(DeviceStore &store, ConnectionConfig connection, ClipboardText clipboard, QObject *parent)
    : ConnectSheet(store, std::move(connection), std::move(clipboard), parent)
    , m_discovery(std::make_unique<HomeAssistantDiscovery>([this](const std::vector<HomeAssistantDiscovery::Server> &servers) {
        // Queued with a copy of the list, so setServers() runs in the sheet's own thread whichever
        // thread reports; Qt drops the call if the sheet is destroyed first.
        QMetaObject::invokeMethod(this, [this, servers] { setServers(servers); }, Qt::QueuedConnection);
    }))
{
    m_discovery->start();
}

HomeAssistantSheet::~HomeAssistantSheet()
{
    // Stopped first: its callback reaches this sheet.
    m_discovery.reset();
}

QVariantList HomeAssistantSheet::servers() const
{
    QVariantList list;
    for (const auto &server : m_servers)
        list.append(QVariantMap{{QStringLiteral("name"), QString::fromStdString(server.name)},
                                {QStringLiteral("url"), QString::fromStdString(server.url)}});
    return list;
}

void HomeAssistantSheet::setServers(std::vector<HomeAssistantDiscovery::Server> servers)
{
    if (servers == m_servers)
        return;
    m_servers = std::move(servers);
    Q_EMIT serversChanged();
}

QString HomeAssistantSheet::homeAssistantExample()
{
    return QString::fromUtf8(HomeAssistantAuth::exampleAddress);
}

std::optional<std::string> HomeAssistantSheet::typedServerAddress()
{
    const auto url = parseURL(manualURL());
    if (!url)
        setMessage(QString::fromStdString(HomeAssistantAuth::typedAddressMessage()));
    return url;
}

void HomeAssistantSheet::signInTypedHomeAssistant()
{
    // runSignIn() refuses too, but checking here keeps a bad address from replacing the message
    // during a running operation.
    if (working())
        return;
    if (const auto url = typedServerAddress())
        signInHomeAssistant(QString::fromStdString(*url));
}

void HomeAssistantSheet::signInHomeAssistant(const QString &url)
{
    // base is captured by value because the flow runs on a worker and can outlive this call.
    runSignIn([base = url.toStdString()](ConnectionConfig connection, WebSignIn &signIn) {
        return signInToHomeAssistant(std::move(connection), base, signIn);
    });
}

void HomeAssistantSheet::connectWithToken()
{
    if (working())
        return;
    // A bad address stops here with the record untouched and the message already set.
    const auto url = typedServerAddress();
    if (!url)
        return;
    // A pasted token is used as it is: tokens of an earlier browser sign-in must not renew it away.
    record().settings["url"] = *url;
    for (const char *key : {"refresh_token", "expires_at", "client_id"})
        record().settings.erase(key);
    Q_EMIT connectionChanged();
    finish(false);
}

} // namespace domila
