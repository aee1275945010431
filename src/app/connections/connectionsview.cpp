/*
 * Feeds the connections window from the device store and holds the one connect sheet that can be
 * open at a time. Rows are rebuilt from the store on each read, and a change to its connections,
 * devices or failures tells the window to read again. add() and reconnect() do nothing while a
 * sheet is open; otherwise they lead through open(), and dismissSheet() undoes what they set.
 */
#include "app/connections/connectionsview.h"

#include "app/connections/connectiondefaults.h"
#include "app/connections/connectionstatus.h"
#include "app/connections/sheetregistry.h"
#include "app/store/devicestore.h"
#include "core/hub/kindregistry.h"

#include <algorithm>

namespace domila {

ConnectionsView::ConnectionsView(DeviceStore &store, QLocale locale, QObject *parent)
    : QObject(parent)
    , m_store(&store)
    , m_locale(std::move(locale))
{
    // A row's status is worked out from failures and devices too, so all three signals make the
    // rows stale.
    connect(&store, &DeviceStore::connectionsChanged, this, &ConnectionsView::rowsChanged);
    connect(&store, &DeviceStore::devicesChanged, this, &ConnectionsView::rowsChanged);
    connect(&store, &DeviceStore::failuresChanged, this, &ConnectionsView::rowsChanged);
}

QVariantList ConnectionsView::rows() const
{
    QVariantList rows;
    // The store is held by a QPointer; once it is destroyed the list is empty.
    if (!m_store)
        return rows;
    for (const auto &connection : m_store->connections()) {
        const auto status = connectionStatus(connection, m_store->failures(), m_store->devices());
        rows.append(QVariantMap{{QStringLiteral("id"), QString::fromStdString(connection.id.toString())},
                                {QStringLiteral("name"), QString::fromStdString(connection.name)},
                                {QStringLiteral("symbol"), QString::fromUtf8(descriptorOf(connection.kind).symbol)},
                                {QStringLiteral("status"), QString::fromStdString(status.text)},
                                {QStringLiteral("failed"), status.failed},
                                {QStringLiteral("reconnectable"), descriptorOf(connection.kind).reconnectable}});
    }
    return rows;
}

QVariantList ConnectionsView::catalogue()
{
    QVariantList entries;
    for (const KindDescriptor *kind : kindDescriptors())
        entries.append(QVariantMap{{QStringLiteral("kind"), QString::fromUtf8(rawValue(kind->kind))},
                                   {QStringLiteral("name"), QString::fromUtf8(kind->displayName)},
                                   {QStringLiteral("summary"), QString::fromUtf8(kind->summary)},
                                   {QStringLiteral("symbol"), QString::fromUtf8(kind->symbol)}});
    return entries;
}

void ConnectionsView::add(const QString &kind)
{
    const auto parsed = connectorKindFromRaw(kind.toStdString());
    if (!parsed || m_sheet)
        return;
    // Set before open(), so whoever reacts to sheetChanged already sees what the sheet is for.
    // reconnect() does the same with m_editing.
    m_adding = *parsed;
    open({.kind = *parsed, .name = displayName(*parsed), .settings = connectionDefaults(*parsed, m_locale)});
}

void ConnectionsView::reconnect(const QString &id)
{
    const auto connection = stored(id);
    if (!connection || m_sheet)
        return;
    m_editing = *connection;
    open(*connection);
}

void ConnectionsView::remove(const QString &id)
{
    if (const auto connection = stored(id); connection && m_store)
        m_store->remove(*connection);
}

// Gives a copy, so the result stays valid when the store changes its list. An id that is no UUID,
// or is not in the list, gives nullopt.
std::optional<ConnectionConfig> ConnectionsView::stored(const QString &id) const
{
    const auto uuid = Uuid::parse(id.toStdString());
    if (!uuid || !m_store)
        return std::nullopt;
    const auto &connections = m_store->connections();
    const auto it = std::ranges::find(connections, *uuid, &ConnectionConfig::id);
    return it == connections.end() ? std::nullopt : std::optional(*it);
}

void ConnectionsView::open(const ConnectionConfig &connection)
{
    // Ownership passes from the unique_ptr to the Qt parent set next, which deletes the sheet with
    // the view if it was not dismissed before.
    m_sheet = makeConnectSheet(*m_store, connection).release();
    m_sheet->setParent(this);
    connect(m_sheet, &ConnectSheet::dismissed, this, &ConnectionsView::dismissSheet);
    Q_EMIT sheetChanged();
}

void ConnectionsView::dismissSheet()
{
    m_adding.reset();
    m_editing.reset();
    if (!m_sheet)
        return;
    // The sheet may be the one asking, from inside its own call.
    m_sheet->deleteLater();
    // Cleared now rather than on deletion, so a new sheet can open before the event loop has
    // removed the old one.
    m_sheet = nullptr;
    Q_EMIT sheetChanged();
}

} // namespace domila
