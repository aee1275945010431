/*
 * Looks for Hue bridges and pairs with one, running both as background work whose outcome is
 * handled by a callback on the sheet. The constructor starts one discovery, and its result is the
 * list bridges() turns into maps for QML. A found host and a typed one both go through pairHue(),
 * which writes the pairing into the connection record and then finishes the sheet.
 */
#include "app/connections/sheets/hue/huesheet.h"

#include "desktop/inbackground.h"
#include "app/connections/sheets/background.h"
#include "core/connectors/hue/hueconnector.h"

namespace domila {

HueSheet::HueSheet(DeviceStore &store, ConnectionConfig connection, ClipboardText clipboard, QObject *parent)
    : ConnectSheet(store, std::move(connection), std::move(clipboard), parent)
{
    setManualURL(setting(QStringLiteral("host"), {}));
    inBackground(connectionWorkers(), this, [] { return HueConnector::discover(); }, [this](const std::vector<HueBridge> &bridges) {
        m_bridges = bridges;
        Q_EMIT bridgesChanged();
    });
}

QVariantList HueSheet::bridges() const
{
    QVariantList list;
    for (const auto &bridge : m_bridges)
        list.append(QVariantMap{{QStringLiteral("host"), QString::fromStdString(bridge.host)}});
    return list;
}

void HueSheet::pairHue(const QString &host)
{
    if (working())
        return;
    setWorking(true);
    setMessage({});
    struct Outcome {
        std::optional<HueConnector::Pairing> pairing;
        QString failure;
    };
    // The host is copied in because the work outlives this call. failureText() takes no argument,
    // so it is called inside the catch block, while the exception is still current.
    auto work = [host = host.toStdString()]() -> Outcome {
        try {
            return {HueConnector::pair(host), {}};
        } catch (...) {
            return {std::nullopt, failureText()};
        }
    };
    inBackground(connectionWorkers(), this, std::move(work), [this, host = host.toStdString()](const Outcome &outcome) {
        if (!outcome.pairing) {
            setMessage(outcome.failure);
            setWorking(false);
            return;
        }
        outcome.pairing->recordIn(record(), host);
        Q_EMIT connectionChanged();
        // Working is cleared only in the callback, so a second pairHue() before that returns at
        // once.
        finish(true, [this] { setWorking(false); });
    });
}

void HueSheet::connectTypedHue()
{
    const QString host = manualURL().trimmed();
    if (!host.isEmpty())
        pairHue(host);
}

} // namespace domila
