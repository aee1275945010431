/*
 * Edits a private copy of one connection and stores it only after the store has tested it
 * successfully. Browser sign-in, pasted token, bridge pairing and typed settings each change
 * m_connection and end in finish(), which runs the test and then either saves and emits
 * dismissed() or shows the error and leaves the sheet open. Slow steps run on connectionWorkers()
 * with copies of their input, and their results are applied back on the sheet. m_working is the
 * gate they share: while it is set, another attempt is not started.
 */
#include "app/connections/connectsheet.h"

#include "app/concurrency/inbackground.h"
#include "app/connections/background.h"
#include "app/connections/kindsymbol.h"
#include "app/store/devicestore.h"
#include "core/connectors/camerabridge/camerabridgeconnector.h"
#include "core/connectors/homeassistant/homeassistantauth.h"
#include "core/connectors/homeassistant/homeassistantsignin.h"
#include "core/connectors/hue/hueconnector.h"
#include "core/connectors/lgthinq/lgthinqconnector.h"
#include "core/connectors/smartthings/smartthingspersonaltoken.h"
#include "core/connectors/smartthings/smartthingssignin.h"
#include "core/model/domilaerror.h"
#include "core/net/weburl.h"
#include "core/oauth/websignin.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace domila {

// What a browser sign-in ended with: the signed-in copy, or the reason it failed; neither when cancelled.
struct ConnectSheet::SignInOutcome {
    std::optional<ConnectionConfig> connection;
    std::optional<QString> failure;
};

namespace {

QString desktopClipboard()
{
    return QGuiApplication::clipboard()->text();
}

// Call this only inside a catch block: it describes the exception being handled at that moment.
QString failureText()
{
    return QString::fromStdString(describeError(std::current_exception()));
}

void openPage(std::string_view address)
{
    // The size is passed along because a string_view need not end in a null character.
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size()))));
}

QVariantMap choice(const QString &text, const QString &value)
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("value"), value}};
}

} // namespace

// An empty clipboard function is replaced by the desktop clipboard, so pastedToken() can call
// m_clipboard without a check.
ConnectSheet::ConnectSheet(DeviceStore &store, ConnectionConfig connection, ClipboardText clipboard, QObject *parent)
    : QObject(parent)
    , m_store(&store)
    , m_connection(std::move(connection))
    , m_clipboard(clipboard ? std::move(clipboard) : desktopClipboard)
    , m_signIn(std::make_shared<WebSignIn>())
    , m_credentials(SmartThingsAuth::appCredentials())
{
    appear();
}

ConnectSheet::~ConnectSheet()
{
    // The discovery callback captures this sheet, so discovery goes before the other members do.
    m_discovery.reset();
    // A sign-in still waiting, or about to, must not keep a browser callback open for a sheet that is gone.
    m_signIn->abandon();
}

// Fills the address field from the stored settings, so a reconnect starts with the address in use.
// The setting is read from url unless the kind keeps it elsewhere: host for Hue, bridgeURL for a
// camera. Kinds that can be found on the network also start their search here.
void ConnectSheet::appear()
{
    m_manualURL = setting(QStringLiteral("url"), {});
    switch (m_connection.kind) {
    case ConnectorKind::homeAssistant:
        m_discovery = std::make_unique<HomeAssistantDiscovery>([this](const std::vector<HomeAssistantDiscovery::Server> &servers) {
            // The callback only queues the list. setServers() then runs on the sheet's own thread,
            // and Qt drops the queued call if the sheet is destroyed first.
            QMetaObject::invokeMethod(this, [this, servers] { setServers(servers); }, Qt::QueuedConnection);
        });
        m_discovery->start();
        break;
    case ConnectorKind::hue:
        m_manualURL = setting(QStringLiteral("host"), {});
        // The search itself captures nothing of the sheet; only the step that takes the bridges
        // touches it.
        inBackground(connectionWorkers(), this, [] { return HueConnector::discover(); }, [this](const std::vector<HueBridge> &bridges) {
            m_bridges = bridges;
            Q_EMIT bridgesChanged();
        });
        break;
    case ConnectorKind::camera:
        m_manualURL = setting(QStringLiteral("bridgeURL"), {});
        break;
    default:
        break;
    }
}

QString ConnectSheet::kind() const
{
    return QString::fromUtf8(rawValue(m_connection.kind));
}

QString ConnectSheet::title() const
{
    return QString::fromStdString(displayName(m_connection.kind));
}

QString ConnectSheet::symbol() const
{
    return kindSymbol(m_connection.kind);
}

void ConnectSheet::setManualURL(const QString &url)
{
    if (url == m_manualURL)
        return;
    m_manualURL = url;
    Q_EMIT manualURLChanged();
}

void ConnectSheet::setShowAdvanced(bool show)
{
    if (show == m_showAdvanced)
        return;
    m_showAdvanced = show;
    Q_EMIT showAdvancedChanged();
}

bool ConnectSheet::personalTokenExpanded() const
{
    // Without app credentials signInSmartThings() does nothing, so the token part is open whatever
    // m_showAdvanced says.
    return m_showAdvanced || !m_credentials;
}

QVariantList ConnectSheet::bridges() const
{
    QVariantList list;
    for (const auto &bridge : m_bridges)
        list.append(QVariantMap{{QStringLiteral("host"), QString::fromStdString(bridge.host)}});
    return list;
}

QVariantList ConnectSheet::servers() const
{
    QVariantList list;
    for (const auto &server : m_servers)
        list.append(QVariantMap{{QStringLiteral("name"), QString::fromStdString(server.name)},
                                {QStringLiteral("url"), QString::fromStdString(server.url)}});
    return list;
}

void ConnectSheet::setServers(std::vector<HomeAssistantDiscovery::Server> servers)
{
    // Discovery may report the same list again; leaving early spares the view a rebuild.
    if (servers == m_servers)
        return;
    m_servers = std::move(servers);
    Q_EMIT serversChanged();
}

QString ConnectSheet::secret() const
{
    // A missing secret and an empty one look the same to the view.
    return QString::fromStdString(m_connection.secret.value_or(std::string()));
}

void ConnectSheet::setSecret(const QString &secret)
{
    // Clearing the field stores an empty secret, not a missing one.
    m_connection.secret = secret.trimmed().toStdString();
    Q_EMIT connectionChanged();
}

QString ConnectSheet::setting(const QString &key, const QString &fallback) const
{
    // The fallback stands in only for an absent key; a setting stored as an empty string comes
    // back empty.
    const auto value = m_connection.settings.find(key.toStdString());
    return value == m_connection.settings.end() ? fallback : QString::fromStdString(value->second);
}

void ConnectSheet::setSetting(const QString &key, const QString &value)
{
    m_connection.settings[key.toStdString()] = value.toStdString();
    Q_EMIT connectionChanged();
}

QString ConnectSheet::homeAssistantExample()
{
    return QString::fromUtf8(HomeAssistantAuth::exampleAddress);
}

QString ConnectSheet::cameraBridgeDefault()
{
    return QString::fromUtf8(CameraBridgeConnector::defaultBridgeURL);
}

QVariantList ConnectSheet::countryChoices()
{
    return {choice(QStringLiteral("Brazil"), QStringLiteral("BR")), choice(QStringLiteral("United States"), QStringLiteral("US"))};
}

QVariantList ConnectSheet::dataCenterChoices()
{
    return {choice(QStringLiteral("Americas"), QStringLiteral("us")), choice(QStringLiteral("Europe"), QStringLiteral("eu")),
            choice(QStringLiteral("India"), QStringLiteral("in")), choice(QStringLiteral("China"), QStringLiteral("cn"))};
}

std::optional<std::string> ConnectSheet::parseURL(const QString &typed)
{
    const auto url = parseTypedWebUrl(typed.toStdString());
    return url ? std::optional(url->text) : std::nullopt;
}

std::optional<std::string> ConnectSheet::pastedToken() const
{
    // Surrounding white space is cut, but a space inside means the clipboard holds ordinary text:
    // " abc " gives "abc", while "copy this" gives nullopt.
    const QString token = m_clipboard().trimmed();
    if (token.isEmpty() || token.contains(QLatin1Char(' ')))
        return std::nullopt;
    return token.toStdString();
}

void ConnectSheet::setWorking(bool working, bool signingIn)
{
    // One signal covers both flags, so a change in either must get past this check.
    if (working == m_working && signingIn == m_signingIn)
        return;
    m_working = working;
    m_signingIn = signingIn;
    Q_EMIT workingChanged();
}

void ConnectSheet::setMessage(const QString &message)
{
    if (message == m_message)
        return;
    m_message = message;
    Q_EMIT messageChanged();
}

// The first argument says who owns the working flag. With false, finish() sets it and clears it
// after the test. With true the caller has set it already and must clear it in finished, as
// applySignIn() and pairHue() do.
void ConnectSheet::finish(bool alreadyWorking, std::function<void()> finished)
{
    if (!alreadyWorking)
        setWorking(true);
    setMessage({});
    // The answer may come after the sheet is gone. The callback then stops before finished, which
    // captures the sheet as a plain pointer in both places that pass one.
    QPointer<ConnectSheet> self(this);
    auto tested = [self, alreadyWorking, finished = std::move(finished)](const DeviceStore::TestResult &result) {
        if (!self)
            return;
        if (result.error) {
            self->setMessage(*result.error);
        } else {
            // The store may have been destroyed while the test ran, hence the second check.
            if (self->m_store)
                self->m_store->save(self->m_connection);
            // A receiver must not delete the sheet on the spot, because the lines below still use
            // it; deleteLater() is the way.
            Q_EMIT self->dismissed();
        }
        if (!alreadyWorking)
            self->setWorking(false);
        if (finished)
            finished();
    };
    if (m_store)
        m_store->test(m_connection, std::move(tested));
}

void ConnectSheet::addDemo()
{
    if (!m_working)
        finish(false);
}

// Shows the message for an unreadable address itself, so callers simply stop on nullopt.
std::optional<std::string> ConnectSheet::typedServerAddress()
{
    const auto url = parseURL(m_manualURL);
    if (!url)
        setMessage(QStringLiteral("Enter an address like ") + homeAssistantExample());
    return url;
}

void ConnectSheet::signInTypedHomeAssistant()
{
    // Checked before the address is read, so a press during a running attempt cannot replace that
    // attempt's message.
    if (m_working)
        return;
    if (const auto url = typedServerAddress())
        signInHomeAssistant(QString::fromStdString(*url));
}

void ConnectSheet::signInHomeAssistant(const QString &url)
{
    // The address is captured as a string of its own, because the flow runs on a worker and must
    // not reach into the sheet.
    runSignIn([base = url.toStdString()](ConnectionConfig connection, WebSignIn &signIn) {
        return signInToHomeAssistant(std::move(connection), base, signIn);
    });
}

void ConnectSheet::connectWithToken()
{
    if (m_working)
        return;
    const auto url = typedServerAddress();
    if (!url)
        return;
    // A pasted token is used as it is: tokens of an earlier browser sign-in must not renew it away.
    m_connection.settings["url"] = *url;
    for (const char *key : {"refresh_token", "expires_at", "client_id"})
        m_connection.settings.erase(key);
    Q_EMIT connectionChanged();
    finish(false);
}

void ConnectSheet::signInSmartThings()
{
    if (!m_credentials)
        return;
    runSignIn([credentials = *m_credentials](ConnectionConfig connection, WebSignIn &signIn) {
        return signInToSmartThings(std::move(connection), credentials, signIn);
    });
}

// Runs any browser flow the same way: the flow gets a copy of the connection and returns the
// signed-in one, or throws. The sheet's own connection stays unchanged until applySignIn().
void ConnectSheet::runSignIn(SignInFlow flow)
{
    if (m_working)
        return;
    setWorking(true, true);
    setMessage({});
    // The shared pointer keeps the WebSignIn alive for the worker even if the sheet is destroyed
    // while the browser is open; the destructor then abandons the wait through the same object.
    auto work = [flow = std::move(flow), connection = m_connection, signIn = m_signIn]() -> SignInOutcome {
        try {
            return {flow(connection, *signIn), std::nullopt};
        } catch (const SignInCancelled &) {
            // Cancelling is no failure: both fields stay empty and applySignIn() shows no message.
            return {};
        } catch (...) {
            return {std::nullopt, failureText()};
        }
    };
    inBackground(connectionWorkers(), this, std::move(work), [this](SignInOutcome outcome) { applySignIn(std::move(outcome)); });
}

void ConnectSheet::applySignIn(SignInOutcome outcome)
{
    // The flag stays set from the browser phase into the test, so no second attempt can start
    // between them.
    setWorking(true);
    if (!outcome.connection) {
        if (outcome.failure)
            setMessage(*outcome.failure);
        setWorking(false);
        return;
    }
    m_connection = std::move(*outcome.connection);
    Q_EMIT connectionChanged();
    // The flag was set in runSignIn(), so it is cleared here, once the test has answered.
    finish(true, [this] { setWorking(false); });
}

void ConnectSheet::cancelSignIn()
{
    // The working flag is left alone; it clears when the worker's outcome reaches applySignIn().
    m_signIn->cancel();
}

// Takes a token from the clipboard for the kinds that use one. The use callback writes it into
// m_connection and runs before the signal and the test, so both see the new token. When the
// clipboard has no usable token, refusal is shown and the connection stays as it was.
void ConnectSheet::connectWithPastedToken(const QString &refusal, const std::function<void(const std::string &)> &use)
{
    if (m_working)
        return;
    const auto token = pastedToken();
    if (!token) {
        setMessage(refusal);
        return;
    }
    use(*token);
    Q_EMIT connectionChanged();
    finish(false);
}

void ConnectSheet::pasteLGToken()
{
    connectWithPastedToken(QStringLiteral("Copy the token on LG's page first."), [this](const std::string &token) { m_connection.secret = token; });
}

void ConnectSheet::pasteSmartThingsToken()
{
    connectWithPastedToken(QStringLiteral("Copy the token on the SmartThings page first."),
                           [this](const std::string &token) { usePersonalToken(m_connection, token); });
}

void ConnectSheet::pairHue(const QString &host)
{
    if (m_working)
        return;
    setWorking(true);
    setMessage({});
    struct Outcome {
        std::optional<HueConnector::Pairing> pairing;
        QString failure;
    };
    // Errors are turned into text on the worker, inside the catch block that failureText() needs.
    auto work = [host = host.toStdString()]() -> Outcome {
        try {
            return {HueConnector::pair(host), {}};
        } catch (...) {
            return {std::nullopt, failureText()};
        }
    };
    // The host is captured again so that the stored one is the bridge that was paired, even if the
    // address field has changed meanwhile.
    inBackground(connectionWorkers(), this, std::move(work), [this, host = host.toStdString()](const Outcome &outcome) {
        if (!outcome.pairing) {
            setMessage(outcome.failure);
            setWorking(false);
            return;
        }
        // Key and host are replaced together and only after a successful pairing; a failed one
        // leaves the earlier pair in place.
        m_connection.secret = outcome.pairing->appKey;
        m_connection.settings["host"] = host;
        // The pin belongs to the bridge just paired; one recorded for an earlier bridge would lock it out.
        if (outcome.pairing->certSha256)
            m_connection.settings[HueConnector::certificateSetting] = *outcome.pairing->certSha256;
        else
            m_connection.settings.erase(HueConnector::certificateSetting);
        Q_EMIT connectionChanged();
        finish(true, [this] { setWorking(false); });
    });
}

void ConnectSheet::connectTypedHue()
{
    // An empty field is ignored without a message; pairHue() does the working check.
    const QString host = m_manualURL.trimmed();
    if (!host.isEmpty())
        pairHue(host);
}

void ConnectSheet::connectTuya()
{
    if (m_working)
        return;
    // Looked up with find() because operator[] would add an empty entry when no id has been typed.
    // An id typed as " abc " is stored as "abc".
    const auto accessId = m_connection.settings.find("accessId");
    if (accessId != m_connection.settings.end())
        accessId->second = QString::fromStdString(accessId->second).trimmed().toStdString();
    Q_EMIT connectionChanged();
    finish(false);
}

void ConnectSheet::connectCamera()
{
    if (m_working)
        return;
    // A blank address means the default bridge. A blank user name removes the setting, so an
    // earlier name does not survive a cleared field.
    const QString address = m_manualURL.trimmed();
    m_connection.settings["bridgeURL"] = address.isEmpty() ? std::string(CameraBridgeConnector::defaultBridgeURL) : address.toStdString();
    const std::string user = username().trimmed().toStdString();
    if (user.empty())
        m_connection.settings.erase("username");
    else
        m_connection.settings["username"] = user;
    Q_EMIT connectionChanged();
    finish(false);
}

void ConnectSheet::openLGTokenPage()
{
    openPage(lgPersonalTokenPage);
}

void ConnectSheet::openSmartThingsTokenPage()
{
    openPage(SmartThingsAuth::tokenPage);
}

void ConnectSheet::openTuyaPlatform()
{
    openPage(tuyaPlatformPage);
}

void ConnectSheet::cancel()
{
    // Does nothing during an attempt; a browser sign-in has to be ended through cancelSignIn()
    // first.
    if (!m_working)
        Q_EMIT dismissed();
}

} // namespace domila
