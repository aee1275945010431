/*
 * Turns the store's devices, failures and last error into what the panel shows. Store signals
 * drive it: syncCards() rebuilds the card list, reusing cards by device id, and changed() makes
 * QML read the texts again. Commands travel the other way, from a card through the function
 * cardFor() gave it to the store.
 */
#include "app/panel/panelmodel.h"

#include "app/cards/makecardmodel.h"
#include "app/store/devicestore.h"

namespace domila {

PanelModel::PanelModel(DeviceStore &store, QObject *parent)
    : QObject(parent)
    , m_store(&store)
{
    // Slots run in the order they were connected, so the cards are already in step when changed()
    // follows for the same signal.
    connect(&store, &DeviceStore::devicesChanged, this, &PanelModel::syncCards);
    connect(&store, &DeviceStore::busyChanged, this, &PanelModel::syncCards);
    connect(&store, &DeviceStore::devicesChanged, this, &PanelModel::changed);
    connect(&store, &DeviceStore::failuresChanged, this, &PanelModel::changed);
    connect(&store, &DeviceStore::errorChanged, this, &PanelModel::changed);
    syncCards();
}

QString PanelModel::statusText() const
{
    if (!m_store)
        return {};
    // Failures win over the device count: with five devices and one failed connection the line
    // tells only of the failure.
    if (!m_store->failures().empty())
        return tr("%1 connections failed").arg(m_store->failures().size());
    return tr("%1 devices").arg(m_store->devices().size());
}

bool PanelModel::healthy() const
{
    return !m_store || m_store->failures().empty();
}

bool PanelModel::showEmptyState() const
{
    return m_store && m_store->devices().empty() && m_store->failures().empty();
}

QStringList PanelModel::failureLines() const
{
    QStringList lines;
    if (!m_store)
        return lines;
    for (const auto &failure : m_store->failures())
        lines.append(QString::fromStdString(failureLine(failure)));
    return lines;
}

QString PanelModel::errorText() const
{
    return m_store ? m_store->errorText() : QString();
}

void PanelModel::refresh()
{
    if (m_store)
        m_store->refresh();
}

void PanelModel::syncCards()
{
    if (!m_store)
        return;
    // cardFor() takes each card it reuses out of previous, so what is left there after the loop
    // belongs to devices that are gone or changed kind.
    auto previous = std::move(m_cardsById);
    m_cardsById.clear();
    QList<QObject *> cards;
    for (const auto &device : m_store->devices()) {
        if (CardModel *card = cardFor(device, previous))
            cards.append(card);
    }
    // Whatever the view still holds of a removed card stays valid until the event loop runs again.
    for (const auto &[id, card] : previous)
        card->deleteLater();
    // This compares pointers in order, so a pass that only updated existing cards emits nothing.
    if (cards != m_cards) {
        m_cards = cards;
        Q_EMIT cardsChanged();
    }
}

CardModel *PanelModel::cardFor(const Device &device, std::map<std::string, CardModel *> &previous)
{
    const std::string &id = deviceId(device);
    // Cameras take no commands, so they are never in flight.
    const bool busy = !std::holds_alternative<Camera>(device) && m_store->isBusy(id);
    auto kept = previous.find(id);
    // The variant index tells the kind of device. If an id comes back as another kind, its old
    // card stays in previous for deletion and a new one is made.
    if (kept != previous.end() && kept->second->device().index() == device.index()) {
        CardModel *card = kept->second;
        previous.erase(kept);
        card->update(device, busy);
        return m_cardsById[id] = card;
    }
    // The lambda copies the QPointer, so a command sent after the store is gone is dropped.
    auto send = [store = m_store, id](const DeviceCommand &command) {
        if (store)
            store->send(command, id);
    };
    CardModel *card = makeCardModel(device, busy, std::move(send)).release();
    if (!card)
        return nullptr;
    // release() gave up the unique_ptr's ownership, so the parent now deletes the card if
    // syncCards() does not do so earlier.
    card->setParent(this);
    return m_cardsById[id] = card;
}

} // namespace domila
