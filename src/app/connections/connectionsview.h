#pragma once

#include "app/connections/sheets/connectsheet.h"
#include "core/connections/connectionconfig.h"

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QVariantList>

#include <optional>

namespace domila {

class DeviceStore;

// The connections window's content: one row per connection with its status, the catalogue of kinds,
// and the connect sheet for the connection being added or reconnected. Keeps no copy of the
// connections: the rows follow the store.
class ConnectionsView : public QObject {
    Q_OBJECT
    // Maps {id, name, symbol, status, failed, reconnectable}, in stored order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    // Maps {kind, name, summary, symbol}, one per kind.
    Q_PROPERTY(QVariantList catalogue READ catalogue CONSTANT)
    // The open sheet, or null.
    Q_PROPERTY(ConnectSheet *sheet READ sheet NOTIFY sheetChanged)

public:
    // The locale decides the regional defaults of new connections.
    explicit ConnectionsView(DeviceStore &store, QLocale locale = QLocale::system(), QObject *parent = nullptr);

    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] static QVariantList catalogue();
    [[nodiscard]] ConnectSheet *sheet() const { return m_sheet; }
    [[nodiscard]] const std::optional<ConnectorKind> &adding() const { return m_adding; }
    [[nodiscard]] const std::optional<ConnectionConfig> &editing() const { return m_editing; }

    // A new connection of the kind (its raw value), not stored until the sheet saves it.
    Q_INVOKABLE void add(const QString &kind);
    // The stored connection with this id, with its current settings and secret.
    Q_INVOKABLE void reconnect(const QString &id);
    // At once, without asking.
    Q_INVOKABLE void remove(const QString &id);
    // Closes the sheet however it is left (the window closed under it).
    Q_INVOKABLE void dismissSheet();

Q_SIGNALS:
    void rowsChanged();
    void sheetChanged();

private:
    [[nodiscard]] std::optional<ConnectionConfig> stored(const QString &id) const;
    void open(const ConnectionConfig &connection);

    QPointer<DeviceStore> m_store;
    QLocale m_locale;
    std::optional<ConnectorKind> m_adding;
    std::optional<ConnectionConfig> m_editing;
    QPointer<ConnectSheet> m_sheet;
};

} // namespace domila
