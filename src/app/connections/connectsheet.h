#pragma once

#include "core/connections/connectionconfig.h"
#include "core/connectors/homeassistant/homeassistantdiscovery.h"
#include "core/connectors/hue/huediscovery.h"
#include "core/connectors/smartthings/smartthingsauth.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace domila {

class DeviceStore;
class WebSignIn;

// The sheet in which one connection, new or existing, is set up. The controls edit a working copy; every
// path ends in finish(), which lists the copy's devices and saves it only when that works. Long operations
// run off the main thread; while one runs the sheet is `working` and takes no other.
class ConnectSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The connections window opens the sheet.")
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString symbol READ symbol CONSTANT)
    Q_PROPERTY(bool working READ working NOTIFY workingChanged)
    Q_PROPERTY(bool signingIn READ signingIn NOTIFY workingChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(QString manualURL READ manualURL WRITE setManualURL NOTIFY manualURLChanged)
    Q_PROPERTY(bool showAdvanced READ showAdvanced WRITE setShowAdvanced NOTIFY showAdvancedChanged)
    Q_PROPERTY(bool personalTokenExpanded READ personalTokenExpanded WRITE setPersonalTokenExpanded NOTIFY showAdvancedChanged)
    Q_PROPERTY(bool browserSignInOffered READ browserSignInOffered CONSTANT)
    // Maps {host}, in discovery order.
    Q_PROPERTY(QVariantList bridges READ bridges NOTIFY bridgesChanged)
    // Maps {name, url}, sorted by name.
    Q_PROPERTY(QVariantList servers READ servers NOTIFY serversChanged)
    Q_PROPERTY(QString secret READ secret WRITE setSecret NOTIFY connectionChanged)
    Q_PROPERTY(QString country READ country WRITE setCountry NOTIFY connectionChanged)
    Q_PROPERTY(QString accessId READ accessId WRITE setAccessId NOTIFY connectionChanged)
    Q_PROPERTY(QString region READ region WRITE setRegion NOTIFY connectionChanged)
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY connectionChanged)
    Q_PROPERTY(QString homeAssistantExample READ homeAssistantExample CONSTANT)
    Q_PROPERTY(QString cameraBridgeDefault READ cameraBridgeDefault CONSTANT)
    // Picker choices as maps {text, value}.
    Q_PROPERTY(QVariantList countryChoices READ countryChoices CONSTANT)
    Q_PROPERTY(QVariantList dataCenterChoices READ dataCenterChoices CONSTANT)

public:
    // The clipboard's plain text; the program reads the desktop's clipboard.
    using ClipboardText = std::function<QString()>;

    static constexpr const char *tuyaPlatformPage = "https://platform.tuya.com/cloud";

    // Starts what the sheet does on appearing: Home Assistant discovery, or the search for Hue bridges.
    ConnectSheet(DeviceStore &store, ConnectionConfig connection, ClipboardText clipboard = {}, QObject *parent = nullptr);
    // Stops discovery and ends a sign-in that waits for the browser or is about to.
    ~ConnectSheet() override;

    [[nodiscard]] const ConnectionConfig &connection() const { return m_connection; }
    [[nodiscard]] QString kind() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString symbol() const;
    [[nodiscard]] bool working() const { return m_working; }
    [[nodiscard]] bool signingIn() const { return m_signingIn; }
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] QString manualURL() const { return m_manualURL; }
    void setManualURL(const QString &url);
    [[nodiscard]] bool showAdvanced() const { return m_showAdvanced; }
    void setShowAdvanced(bool show);
    [[nodiscard]] bool personalTokenExpanded() const;
    void setPersonalTokenExpanded(bool expanded) { setShowAdvanced(expanded); }
    [[nodiscard]] bool browserSignInOffered() const { return m_credentials.has_value(); }
    [[nodiscard]] QVariantList bridges() const;
    [[nodiscard]] QVariantList servers() const;

    // The secret, or the empty text; written trimmed, so an emptied field leaves an empty secret.
    [[nodiscard]] QString secret() const;
    void setSecret(const QString &secret);
    // The setting's value, or fallback when the key is absent; written unchanged.
    [[nodiscard]] Q_INVOKABLE QString setting(const QString &key, const QString &fallback) const;
    Q_INVOKABLE void setSetting(const QString &key, const QString &value);
    [[nodiscard]] QString country() const { return setting(QStringLiteral("country"), QStringLiteral("BR")); }
    void setCountry(const QString &country) { setSetting(QStringLiteral("country"), country); }
    [[nodiscard]] QString accessId() const { return setting(QStringLiteral("accessId"), {}); }
    void setAccessId(const QString &id) { setSetting(QStringLiteral("accessId"), id); }
    [[nodiscard]] QString region() const { return setting(QStringLiteral("region"), QStringLiteral("us")); }
    void setRegion(const QString &region) { setSetting(QStringLiteral("region"), region); }
    [[nodiscard]] QString username() const { return setting(QStringLiteral("username"), {}); }
    void setUsername(const QString &name) { setSetting(QStringLiteral("username"), name); }

    [[nodiscard]] static QString homeAssistantExample();
    [[nodiscard]] static QString cameraBridgeDefault();
    [[nodiscard]] static QVariantList countryChoices();
    [[nodiscard]] static QVariantList dataCenterChoices();

    // Typed text as a web address: trimmed, "http://" assumed; nothing unless http or https with a host.
    [[nodiscard]] static std::optional<std::string> parseURL(const QString &typed);
    // The clipboard's text trimmed; nothing when that is empty or holds a space.
    [[nodiscard]] std::optional<std::string> pastedToken() const;

    // Lists the working copy's devices; saves it and closes the sheet when that works, else shows why.
    // Callers that set `working` themselves pass alreadyWorking and are told when it is over.
    void finish(bool alreadyWorking, std::function<void()> finished = {});

    Q_INVOKABLE void addDemo();
    Q_INVOKABLE void signInHomeAssistant(const QString &url);
    Q_INVOKABLE void signInTypedHomeAssistant();
    Q_INVOKABLE void connectWithToken();
    Q_INVOKABLE void signInSmartThings();
    Q_INVOKABLE void pasteSmartThingsToken();
    Q_INVOKABLE void pasteLGToken();
    Q_INVOKABLE void pairHue(const QString &host);
    Q_INVOKABLE void connectTypedHue();
    Q_INVOKABLE void connectTuya();
    Q_INVOKABLE void connectCamera();
    Q_INVOKABLE void openLGTokenPage();
    Q_INVOKABLE void openSmartThingsTokenPage();
    Q_INVOKABLE void openTuyaPlatform();
    // Ends a sign-in that waits for the browser, without a word.
    Q_INVOKABLE void cancelSignIn();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void workingChanged();
    void messageChanged();
    void manualURLChanged();
    void showAdvancedChanged();
    void bridgesChanged();
    void serversChanged();
    void connectionChanged();
    // The sheet is done: saved, or cancelled.
    void dismissed();

private:
    struct SignInOutcome;
    using SignInFlow = std::function<ConnectionConfig(ConnectionConfig, WebSignIn &)>;

    void appear();
    // manualURL as a server address; when it is none, the message says what to type.
    [[nodiscard]] std::optional<std::string> typedServerAddress();
    void runSignIn(SignInFlow flow);
    void applySignIn(SignInOutcome outcome);
    void setWorking(bool working, bool signingIn = false);
    void setMessage(const QString &message);
    void setServers(std::vector<HomeAssistantDiscovery::Server> servers);
    void connectWithPastedToken(const QString &refusal, const std::function<void(const std::string &)> &use);

    QPointer<DeviceStore> m_store;
    ConnectionConfig m_connection;
    ClipboardText m_clipboard;
    std::shared_ptr<WebSignIn> m_signIn;
    // The program's SmartThings registration; without one only a personal token can be used.
    std::optional<SmartThingsAuth::AppCredentials> m_credentials;
    std::unique_ptr<HomeAssistantDiscovery> m_discovery;
    std::vector<HomeAssistantDiscovery::Server> m_servers;
    std::vector<HueBridge> m_bridges;
    QString m_manualURL;
    QString m_message;
    bool m_showAdvanced = false;
    bool m_working = false;
    bool m_signingIn = false;
    // Last: it closes first as the sheet goes.
};

} // namespace domila
