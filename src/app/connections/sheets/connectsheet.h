#pragma once

#include "core/connections/connectionconfig.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace domila {

class DeviceStore;
class WebSignIn;
struct KindDescriptor;

// The sheet in which one connection, new or existing, is set up; each kind's sheet adds its own
// controls. The controls edit a working copy; every path ends in finish(), which lists the copy's
// devices and saves it only when that works. Long operations run off the main thread; while one runs
// the sheet is `working` and takes no other.
class ConnectSheet : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString symbol READ symbol CONSTANT)
    // The QML file of the kind's own section, from the module's qml folder (it lives beside its sheet).
    Q_PROPERTY(QString section READ section CONSTANT)
    Q_PROPERTY(bool working READ working NOTIFY workingChanged)
    Q_PROPERTY(bool signingIn READ signingIn NOTIFY workingChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(QString manualURL READ manualURL WRITE setManualURL NOTIFY manualURLChanged)
    Q_PROPERTY(bool showAdvanced READ showAdvanced WRITE setShowAdvanced NOTIFY showAdvancedChanged)
    Q_PROPERTY(QString secret READ secret WRITE setSecret NOTIFY connectionChanged)

public:
    // The clipboard's plain text; the program reads the desktop's clipboard.
    using ClipboardText = std::function<QString()>;

    ConnectSheet(DeviceStore &store, ConnectionConfig connection, ClipboardText clipboard = {}, QObject *parent = nullptr);
    // Ends a sign-in that waits for the browser or is about to.
    ~ConnectSheet() override;

    [[nodiscard]] const ConnectionConfig &connection() const { return m_connection; }
    [[nodiscard]] QString kind() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString symbol() const;
    [[nodiscard]] virtual QString section() const = 0;
    [[nodiscard]] bool working() const { return m_working; }
    [[nodiscard]] bool signingIn() const { return m_signingIn; }
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] QString manualURL() const { return m_manualURL; }
    void setManualURL(const QString &url);
    [[nodiscard]] bool showAdvanced() const { return m_showAdvanced; }
    void setShowAdvanced(bool show);

    // The secret, or the empty text; written trimmed, so an emptied field leaves an empty secret.
    [[nodiscard]] QString secret() const;
    void setSecret(const QString &secret);
    // The setting's value, or fallback when the key is absent; written unchanged.
    [[nodiscard]] Q_INVOKABLE QString setting(const QString &key, const QString &fallback) const;
    Q_INVOKABLE void setSetting(const QString &key, const QString &value);

    // Typed text as a web address: trimmed, "http://" assumed; nothing unless http or https with a host.
    [[nodiscard]] static std::optional<std::string> parseURL(const QString &typed);
    // The clipboard's text trimmed; nothing when that is empty or holds a space.
    [[nodiscard]] std::optional<std::string> pastedToken() const;

    // Lists the working copy's devices; saves it and closes the sheet when that works, else shows why.
    // Callers that set `working` themselves pass alreadyWorking and are told when it is over.
    void finish(bool alreadyWorking, std::function<void()> finished = {});

    // The kind's personal token from the clipboard, then finish(); a clipboard without one is refused.
    Q_INVOKABLE void pasteToken();
    // The service's page where the token is made.
    Q_INVOKABLE void openTokenPage();
    // Ends a sign-in that waits for the browser, without a word.
    Q_INVOKABLE void cancelSignIn();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void workingChanged();
    void messageChanged();
    void manualURLChanged();
    void showAdvancedChanged();
    void connectionChanged();
    // The sheet is done: saved, or cancelled.
    void dismissed();

protected:
    using SignInFlow = std::function<ConnectionConfig(ConnectionConfig, WebSignIn &)>;

    [[nodiscard]] const KindDescriptor &descriptor() const;
    // The working copy, for the kind's own controls; they emit connectionChanged() when they change it.
    [[nodiscard]] ConnectionConfig &record() { return m_connection; }
    void setWorking(bool working, bool signingIn = false);
    void setMessage(const QString &message);
    // Signs the working copy in through the browser off the main thread, then finishes with the result.
    void runSignIn(SignInFlow flow);

private:
    struct SignInOutcome;

    void applySignIn(SignInOutcome outcome);

    QPointer<DeviceStore> m_store;
    ConnectionConfig m_connection;
    ClipboardText m_clipboard;
    std::shared_ptr<WebSignIn> m_signIn;
    QString m_manualURL;
    QString m_message;
    bool m_showAdvanced = false;
    bool m_working = false;
    bool m_signingIn = false;
};

// Any error being handled, in the user's words.
[[nodiscard]] QString failureText();

} // namespace domila
