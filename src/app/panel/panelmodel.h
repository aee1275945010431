#pragma once

#include "app/cards/cardmodel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <map>
#include <string>

namespace domila {

class DeviceStore;

// The floating panel's content: the health line, one card per device, the empty state, the failed
// connections and the last command error. Writes nothing into the store but commands.
class PanelModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(bool healthy READ healthy NOTIFY changed)
    Q_PROPERTY(bool showEmptyState READ showEmptyState NOTIFY changed)
    Q_PROPERTY(QStringList failureLines READ failureLines NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QList<QObject *> cards READ cards NOTIFY cardsChanged)

public:
    explicit PanelModel(DeviceStore &store, QObject *parent = nullptr);

    [[nodiscard]] QString statusText() const;
    [[nodiscard]] bool healthy() const;
    [[nodiscard]] bool showEmptyState() const;
    [[nodiscard]] QStringList failureLines() const;
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] QList<QObject *> cards() const { return m_cards; }

    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void changed();
    // Only when cards come, go or move; a card shows a new record through its own signal.
    void cardsChanged();

private:
    void syncCards();
    [[nodiscard]] CardModel *cardFor(const Device &device, std::map<std::string, CardModel *> &previous);

    QPointer<DeviceStore> m_store;
    QList<QObject *> m_cards;
    std::map<std::string, CardModel *> m_cardsById;
};

} // namespace domila
