/*
 * Carries one working copy of a connection from editing to a tested, saved record. Setters change
 * m_connection and emit signals; pasteToken() and runSignIn() put credentials into it, and both
 * lead to finish(), which has the store test the copy and saves it on success. A browser sign-in
 * runs on a worker with its own copy and comes back through applySignIn(). m_working spans the
 * sign-in and the test after it, and turns a second sign-in or paste away.
 */
#include "app/connections/sheets/connectsheet.h"

#include "desktop/inbackground.h"
#include "app/connections/sheets/background.h"
#include "app/store/devicestore.h"
#include "core/hub/kindregistry.h"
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

} // namespace

// Must be called from within a catch block, since it reads the exception being handled.
QString failureText()
{
    return QString::fromStdString(describeError(std::current_exception()));
}

// m_manualURL is filled through setting(), which reads m_connection, so m_connection has to stay
// declared before it. An empty clipboard function is replaced by the desktop's clipboard.
ConnectSheet::ConnectSheet(DeviceStore &store, ConnectionConfig connection, ClipboardText clipboard, QObject *parent)
    : QObject(parent)
    , m_store(&store)
    , m_connection(std::move(connection))
    , m_clipboard(clipboard ? std::move(clipboard) : desktopClipboard)
    , m_signIn(std::make_shared<WebSignIn>())
    , m_manualURL(setting(QStringLiteral("url"), {}))
{
}

ConnectSheet::~ConnectSheet()
{
    // A sign-in still waiting, or about to, must not keep a browser callback open for a sheet that is gone.
    m_signIn->abandon();
}

const KindDescriptor &ConnectSheet::descriptor() const
{
    return descriptorOf(m_connection.kind);
}

QString ConnectSheet::kind() const
{
    return QString::fromUtf8(rawValue(m_connection.kind));
}

QString ConnectSheet::title() const
{
    return QString::fromUtf8(descriptor().displayName);
}

QString ConnectSheet::symbol() const
{
    return QString::fromUtf8(descriptor().symbol);
}

void ConnectSheet::setManualURL(const QString &url)
{
    // An unchanged value emits nothing, so a field bound both ways doesn't set off another round.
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

QString ConnectSheet::secret() const
{
    return QString::fromStdString(m_connection.secret.value_or(std::string()));
}

void ConnectSheet::setSecret(const QString &secret)
{
    m_connection.secret = secret.trimmed().toStdString();
    Q_EMIT connectionChanged();
}

QString ConnectSheet::setting(const QString &key, const QString &fallback) const
{
    const auto value = m_connection.settings.find(key.toStdString());
    return value == m_connection.settings.end() ? fallback : QString::fromStdString(value->second);
}

void ConnectSheet::setSetting(const QString &key, const QString &value)
{
    m_connection.settings[key.toStdString()] = value.toStdString();
    Q_EMIT connectionChanged();
}

std::optional<std::string> ConnectSheet::parseURL(const QString &typed)
{
    const auto url = parseTypedWebUrl(typed.toStdString());
    return url ? std::optional(url->text) : std::nullopt;
}

std::optional<std::string> ConnectSheet::pastedToken() const
{
    const QString token = m_clipboard().trimmed();
    // For example, " abc " gives "abc", while "abc def" gives nothing, as copied prose would.
    if (token.isEmpty() || token.contains(QLatin1Char(' ')))
        return std::nullopt;
    return token.toStdString();
}

void ConnectSheet::setWorking(bool working, bool signingIn)
{
    // Both flags share one signal, so a change of either must emit it.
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

void ConnectSheet::finish(bool alreadyWorking, std::function<void()> finished)
{
    if (!alreadyWorking)
        setWorking(true);
    setMessage({});
    // If the sheet is gone when the result arrives, the callback returns at once: nothing is saved
    // and finished isn't called.
    QPointer<ConnectSheet> self(this);
    auto tested = [self, alreadyWorking, finished = std::move(finished)](const DeviceStore::TestResult &result) {
        if (!self)
            return;
        if (result.error) {
            self->setMessage(*result.error);
        } else {
            if (self->m_store)
                self->m_store->save(self->m_connection);
            Q_EMIT self->dismissed();
        }
        // A caller that passed alreadyWorking clears the flag itself, in finished.
        if (!alreadyWorking)
            self->setWorking(false);
        if (finished)
            finished();
    };
    if (m_store)
        m_store->test(m_connection, std::move(tested));
}

void ConnectSheet::runSignIn(SignInFlow flow)
{
    if (m_working)
        return;
    setWorking(true, true);
    setMessage({});
    // The worker gets copies of the flow and the record and a share of the WebSignIn, not the
    // sheet itself, so the work can outlast the sheet without touching a dead object.
    auto work = [flow = std::move(flow), connection = m_connection, signIn = m_signIn]() -> SignInOutcome {
        try {
            return {flow(connection, *signIn), std::nullopt};
        } catch (const SignInCancelled &) {
            // Neither field is set, so applySignIn() ends the work with no message.
            return {};
        } catch (...) {
            return {std::nullopt, failureText()};
        }
    };
    inBackground(connectionWorkers(), this, std::move(work), [this](SignInOutcome outcome) { applySignIn(std::move(outcome)); });
}

void ConnectSheet::applySignIn(SignInOutcome outcome)
{
    // Turns signingIn off but keeps working on, as the browser part is over while the device test
    // is still to come.
    setWorking(true);
    if (!outcome.connection) {
        if (outcome.failure)
            setMessage(*outcome.failure);
        setWorking(false);
        return;
    }
    m_connection = std::move(*outcome.connection);
    Q_EMIT connectionChanged();
    finish(true, [this] { setWorking(false); });
}

void ConnectSheet::cancelSignIn()
{
    m_signIn->cancel();
}

void ConnectSheet::pasteToken()
{
    const auto &personalToken = descriptor().personalToken;
    // Kinds without a personal token have none in their descriptor, so nothing happens for them.
    if (m_working || !personalToken)
        return;
    const auto token = pastedToken();
    if (!token) {
        setMessage(QString::fromUtf8(personalToken->missing));
        return;
    }
    personalToken->use(m_connection, *token);
    Q_EMIT connectionChanged();
    finish(false);
}

void ConnectSheet::openTokenPage()
{
    if (const auto &personalToken = descriptor().personalToken)
        QDesktopServices::openUrl(QUrl(QString::fromUtf8(personalToken->page)));
}

void ConnectSheet::cancel()
{
    // Ignored while an operation runs; cancelSignIn() is the way out of a waiting browser.
    if (!m_working)
        Q_EMIT dismissed();
}

} // namespace domila
