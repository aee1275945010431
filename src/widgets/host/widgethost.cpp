/*
 * Turns the saved configuration into desktop windows and tray toggles and keeps them in step. The
 * shown widgets run parallel to the configured ones, index by index, and so do the toggles, so
 * adding and removing must touch both lists at the same position. Menu actions carry a raw pointer
 * as a key, which indexOf turns into the current index when they fire; the change then goes into
 * the configuration, to disk and on to the widget or toggle. Full reloads come from the stamp
 * watcher, pushed changes or reconnect().
 */
#include "widgets/host/widgethost.h"

#include "core/actions/deviceentities.h"
#include "core/actions/reloadsignal.h"
#include "core/model/domilaerror.h"
#include "desktop/desktopnotice.h"
#include "desktop/sway/swayipc.h"
#include "desktop/inbackground.h"
#include "ui/shell/qmlwindow.h"
#include "widgets/configuration/widgetsfile.h"
#include "widgets/timeline/widgetprovider.h"

#include <QActionGroup>
#include <QCursor>
#include <QPointer>
#include <QQmlEngine>

#include <algorithm>
#include <array>

namespace domila {

namespace {

constexpr auto windowUrl = "qrc:/Domila/Widgets/qml/WidgetWindow.qml";
constexpr std::array kinds{WidgetKind::airConditioner, WidgetKind::television};
constexpr std::array families{WidgetFamily::small, WidgetFamily::medium, WidgetFamily::large};
// New widgets, which start small, line up from the top left corner until the user moves them.
constexpr int firstPlace = 40;
constexpr int placeStep = 190;

QString familyTitle(WidgetFamily family)
{
    switch (family) {
    case WidgetFamily::small: return QStringLiteral("Small");
    case WidgetFamily::medium: return QStringLiteral("Medium");
    case WidgetFamily::large: return QStringLiteral("Large");
    }
    return {};
}

template<typename Entity>
std::vector<ChosenDevice> chosenDevices(const std::vector<Entity> &entities)
{
    std::vector<ChosenDevice> devices;
    for (const Entity &entity : entities)
        devices.push_back({entity.id, entity.name});
    return devices;
}

std::map<WidgetKind, std::vector<ChosenDevice>> listSuggestions(const DeviceHub &hub)
{
    return {{WidgetKind::airConditioner, chosenDevices(AirConditionerQuery(hub).suggestedEntities())},
            {WidgetKind::television, chosenDevices(TelevisionQuery(hub).suggestedEntities())}};
}

// Menus are refilled each time they open; clear() keeps the submenus, which would pile up.
void resetMenu(QMenu &menu)
{
    menu.clear();
    // Direct children are enough, since deleting a submenu deletes the menus nested in it.
    qDeleteAll(menu.findChildren<QMenu *>(Qt::FindDirectChildrenOnly));
}

QAction *addChoice(QMenu &menu, const QString &title, bool checked)
{
    QAction *action = menu.addAction(title);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

} // namespace

// The hub parameter is not moved from, because m_actions is initialised from it after m_hub.
WidgetHost::WidgetHost(std::filesystem::path configurationPath, QQmlEngine &engine, DeviceHub hub, QObject *parent)
    : QObject(parent)
    , m_path(std::move(configurationPath))
    , m_engine(engine)
    , m_hub(hub.sharingListings(listingFreshness).following([this](const LiveChange &) {
        // The queued call starts the timer in this object's own thread, and not before the event
        // loop runs, by which time m_liveReload, declared after m_hub, exists. Starting a running
        // timer begins its 100 ms anew: changes at 0, 60 and 120 ms cause one reload at about 220
        // ms.
        QMetaObject::invokeMethod(this, [this] { m_liveReload.start(); }, Qt::QueuedConnection);
    }))
    , m_configuration(WidgetsFile::load(m_path))
    , m_actions(hub)
    , m_watcher(QString::fromStdString(reloadStampPath().string()))
{
    connect(&m_actions, &ActionRunner::failed, this, [](const QString &text) { showDesktopNotice(QStringLiteral("Domila"), text); });
    connect(&m_watcher, &ReloadWatcher::reloadRequested, this, &WidgetHost::reloadAll);
    m_liveReload.setSingleShot(true);
    m_liveReload.setInterval(std::chrono::milliseconds(100));
    connect(&m_liveReload, &QTimer::timeout, this, &WidgetHost::reloadAll);
    // Widgets keep their own timeline schedule; toggles and the device choices follow this one.
    m_schedule.setInterval(std::chrono::duration_cast<std::chrono::milliseconds>(ACProvider::reloadInterval));
    connect(&m_schedule, &QTimer::timeout, this, [this] {
        m_hub.renewListings();
        for (auto &control : m_controls)
            control->toggle->reload();
    });
}

WidgetHost::~WidgetHost()
{
    // The callback captures this, so following ends before any member is destroyed.
    m_hub.stopFollowing();
    // Tasks of the widgets, toggles and suggestion lists share this pool, and they finish while
    // their owners still exist.
    m_pool.waitForDone();
}

// Shows everything in configuration order, which gives each shown item the index of its placement.
// Meant to be called once, as a second call would append it all again.
void WidgetHost::start()
{
    for (const auto &placement : m_configuration.widgets)
        showWidget(placement);
    for (const auto &placement : m_configuration.controls)
        showControl(placement);
    m_schedule.start();
}

void WidgetHost::reloadAll()
{
    // Renewed before the reloads, which could otherwise share a listing made up to ten seconds
    // ago.
    m_hub.renewListings();
    for (auto &shown : m_widgets)
        shown->widget->reload();
    for (auto &control : m_controls)
        control->toggle->reload();
}

void WidgetHost::reconnect()
{
    m_hub.reconnectStreams();
    reloadAll();
}

void WidgetHost::addWidget(WidgetKind kind)
{
    WidgetPlacement placement{kind, WidgetFamily::small, std::nullopt, defaultPosition()};
    // Appended here and again at the end of m_widgets by showWidget, so both get the same index.
    m_configuration.widgets.push_back(placement);
    save();
    showWidget(placement);
}

void WidgetHost::addControl(WidgetKind kind)
{
    ControlPlacement placement{kind, std::nullopt};
    m_configuration.controls.push_back(placement);
    save();
    showControl(placement);
    // A new toggle asks at once which device it switches; left alone it follows the first of its kind.
    const ShownControl *added = m_controls.back().get();
    // Lists in the background, so the menu opens with the choices known so far and is refilled
    // when the new ones arrive.
    refreshSuggestions();
    resetMenu(m_chooser);
    // The Edit submenu is popped up by itself; m_chooser is never shown and serves as its owner.
    addEditMenu(m_chooser, kind, std::nullopt, [this, added](const std::optional<ChosenDevice> &device) {
        chooseControlDevice(added, device);
    })->popup(QCursor::pos());
}

void WidgetHost::showWidget(const WidgetPlacement &placement)
{
    // Members are destroyed in reverse order: the window first, then the frame it draws from, then
    // the widget that owns the model.
    auto shown = std::make_unique<ShownWidget>();
    shown->widget = std::make_unique<LiveWidget>(placement, m_hub, m_actions.handler(), m_pool);
    shown->frame = std::make_unique<WidgetFrame>(placement.kind, shown->widget->model());
    // A default position is used for this window without being written to the placement here; the
    // moved signal records one.
    const DesktopPosition position = placement.position.value_or(defaultPosition());
    shown->window.reset(createQmlWindow(m_engine, QString::fromLatin1(windowUrl),
                                        {{QStringLiteral("frame"), QVariant::fromValue(shown->frame.get())},
                                         {QStringLiteral("x"), position.x},
                                         {QStringLiteral("y"), position.y}}));
    // The key is compared and never dereferenced, so an action that fires after the widget is gone
    // finds no match.
    const ShownWidget *key = shown.get();
    connect(shown->frame.get(), &WidgetFrame::menuRequested, this, [this, key] { openWidgetMenu(key); });
    connect(shown->frame.get(), &WidgetFrame::moved, this, [this, key](QPoint point) {
        changeWidget(key, [point](WidgetPlacement &changed) { changed.position = DesktopPosition{point.x(), point.y()}; });
    });
    // Without a window the widget still joins the list below, which keeps the indexes aligned with
    // the configuration.
    if (shown->window) {
        shown->window->show();
        sway::keepPlace(*shown->window, QPoint(position.x, position.y));
    }
    shown->widget->reload();
    m_widgets.push_back(std::move(shown));
}

void WidgetHost::showControl(const ControlPlacement &placement)
{
    // The menu is declared before the toggle in ShownControl, so the toggle that uses it is
    // destroyed first.
    auto shown = std::make_unique<ShownControl>();
    shown->menu = std::make_unique<QMenu>();
    shown->toggle = std::make_unique<PowerToggle>(placement, m_hub, m_actions.handler(), m_pool);
    shown->toggle->setMenu(shown->menu.get());
    const ShownControl *key = shown.get();
    QMenu *menu = shown->menu.get();
    // Filled at each opening, so the check marks and device choices follow the current
    // configuration.
    connect(menu, &QMenu::aboutToShow, this, [this, menu, key] { fillControlMenu(*menu, key); });
    shown->toggle->reload();
    m_controls.push_back(std::move(shown));
}

DesktopPosition WidgetHost::defaultPosition() const
{
    // Counts the widgets already shown: the first goes to x = 40, the fourth to 40 + 190 * 3 =
    // 610, all at y = 40. Callers must ask before the new widget joins m_widgets.
    return {firstPlace + placeStep * static_cast<int>(m_widgets.size()), firstPlace};
}

void WidgetHost::openWidgetMenu(const ShownWidget *shown)
{
    refreshSuggestions();
    resetMenu(m_widgetMenu);
    const WidgetPlacement placement = m_configuration.widgets.at(indexOf(m_widgets, shown));
    addEditMenu(m_widgetMenu, placement.kind, placement.device, [this, shown](const std::optional<ChosenDevice> &device) {
        // Capturing device by reference is enough, as changeWidget calls the function before it
        // returns.
        changeWidget(shown, [&device](WidgetPlacement &changed) { changed.device = device; });
    });
    QMenu *sizes = m_widgetMenu.addMenu(QStringLiteral("Size"));
    for (WidgetFamily family : families) {
        // The sizes need no action group: the menu is rebuilt at its next opening, which sets the
        // check mark from the placement.
        connect(addChoice(*sizes, familyTitle(family), family == placement.family), &QAction::triggered, this, [this, shown, family] {
            changeWidget(shown, [family](WidgetPlacement &changed) { changed.family = family; });
        });
    }
    connect(m_widgetMenu.addAction(QStringLiteral("Remove")), &QAction::triggered, this, [this, shown] { removeWidget(shown); });
    addAddMenus(m_widgetMenu);
    m_widgetMenu.popup(QCursor::pos());
}

void WidgetHost::fillControlMenu(QMenu &menu, const ShownControl *shown)
{
    refreshSuggestions();
    resetMenu(menu);
    const ControlPlacement placement = m_configuration.controls.at(indexOf(m_controls, shown));
    addEditMenu(menu, placement.kind, placement.device, [this, shown](const std::optional<ChosenDevice> &device) {
        chooseControlDevice(shown, device);
    });
    connect(menu.addAction(QStringLiteral("Remove")), &QAction::triggered, this, [this, shown] { removeControl(shown); });
    addAddMenus(menu);
}

void WidgetHost::chooseControlDevice(const ShownControl *shown, const std::optional<ChosenDevice> &device)
{
    const std::size_t index = indexOf(m_controls, shown);
    // The chooser menu is separate from the toggle and may outlast it; a choice for a removed
    // toggle is dropped before either list is touched.
    if (index >= m_controls.size())
        return;
    ControlPlacement &changed = m_configuration.controls.at(index);
    changed.device = device;
    save();
    m_controls.at(index)->toggle->setPlacement(changed);
}

// Fills the submenu at once, so that it can be popped up directly, and registers a refill for as
// long as it is open.
QMenu *WidgetHost::addEditMenu(QMenu &menu, WidgetKind kind, const std::optional<ChosenDevice> &current, Choose choose)
{
    QMenu *edit = menu.addMenu(QStringLiteral("Edit"));
    fillEditMenu(*edit, kind, current, choose);
    // The guarded pointer turns null when resetMenu deletes this submenu, so a refill that comes
    // late does nothing.
    connect(edit, &QMenu::aboutToShow, this, [this, edit = QPointer<QMenu>(edit), kind, current, choose] {
        m_refillOpenEdit = [this, edit, kind, current, choose] {
            if (edit)
                fillEditMenu(*edit, kind, current, choose);
        };
    });
    connect(edit, &QMenu::aboutToHide, this, [this] { m_refillOpenEdit = nullptr; });
    return edit;
}

void WidgetHost::fillEditMenu(QMenu &edit, WidgetKind kind, const std::optional<ChosenDevice> &current, const Choose &choose)
{
    resetMenu(edit);
    // clear() leaves action groups alone, and each refill would add another to the submenu.
    qDeleteAll(edit.findChildren<QActionGroup *>(Qt::FindDirectChildrenOnly));
    // A group is exclusive by default, so one choice at a time carries the check mark.
    auto *group = new QActionGroup(&edit);
    group->addAction(addChoice(edit, QStringLiteral("First of its kind"), !current));
    connect(group->actions().back(), &QAction::triggered, this, [choose] { choose(std::nullopt); });
    edit.addSeparator();
    // Before the first listing arrives this creates an empty list, and the menu offers just "First
    // of its kind".
    for (const ChosenDevice &device : m_suggestions[kind]) {
        // Matched by id, so a device renamed since it was chosen stays checked.
        QAction *action = addChoice(edit, QString::fromStdString(device.name), current && current->id == device.id);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [choose, device] { choose(device); });
    }
}

void WidgetHost::addAddMenus(QMenu &menu)
{
    menu.addSeparator();
    QMenu *widgets = menu.addMenu(QStringLiteral("Add widget"));
    QMenu *controls = menu.addMenu(QStringLiteral("Add control"));
    // Menus do not show the tooltips of their actions unless told to.
    for (QMenu *each : {widgets, controls})
        each->setToolTipsVisible(true);
    for (WidgetKind kind : kinds) {
        const QString title = QString::fromStdString(kindDisplayName(kind));
        QAction *widget = widgets->addAction(title);
        widget->setToolTip(QString::fromStdString(widgetDescription(kind)));
        connect(widget, &QAction::triggered, this, [this, kind] { addWidget(kind); });
        QAction *control = controls->addAction(title);
        control->setToolTip(QString::fromStdString(controlDescription(kind)));
        connect(control, &QAction::triggered, this, [this, kind] { addControl(kind); });
    }
}

// Applies the change to the configured placement, saves, then hands the result to the live widget,
// which rebuilds only for another device. Moves, sizes and device choices all pass through here.
void WidgetHost::changeWidget(const ShownWidget *shown, const std::function<void(WidgetPlacement &)> &change)
{
    const std::size_t index = indexOf(m_widgets, shown);
    if (index >= m_widgets.size())
        return;
    WidgetPlacement &placement = m_configuration.widgets.at(index);
    change(placement);
    save();
    m_widgets.at(index)->widget->setPlacement(placement);
}

void WidgetHost::removeWidget(const ShownWidget *shown)
{
    (void)removeShown(m_widgets, m_configuration.widgets, shown);
}

void WidgetHost::removeControl(const ShownControl *shown)
{
    // The removal runs from this toggle's own menu, which must outlive the click.
    if (auto removed = removeShown(m_controls, m_configuration.controls, shown)) {
        // The toggle goes first, while the menu it was given still exists; the menu follows from
        // the event loop.
        removed->toggle.reset();
        removed->menu.release()->deleteLater();
    }
}

// Erases the same index from both lists. With three items, removing index 1 moves the last from 2
// to 1 in each, so the keys still lead to the right placements.
template<typename Shown, typename Placement>
std::unique_ptr<Shown> WidgetHost::removeShown(std::vector<std::unique_ptr<Shown>> &shownList, std::vector<Placement> &placements,
                                               const Shown *shown)
{
    const std::size_t index = indexOf(shownList, shown);
    if (index >= shownList.size())
        return nullptr;
    placements.erase(placements.begin() + static_cast<std::ptrdiff_t>(index));
    save();
    // Moved out before the erase, which then drops an empty pointer and leaves the object alive
    // for the caller.
    auto removed = std::move(shownList.at(index));
    shownList.erase(shownList.begin() + static_cast<std::ptrdiff_t>(index));
    return removed;
}

void WidgetHost::refreshSuggestions()
{
    // The task gets its own copy of the hub; m_suggestions is replaced as a whole in the callback,
    // and an open Edit menu is then refilled from it.
    inBackground(m_pool, this, [hub = m_hub] { return listSuggestions(hub); },
                 [this](std::map<WidgetKind, std::vector<ChosenDevice>> suggestions) {
                     m_suggestions = std::move(suggestions);
                     if (m_refillOpenEdit)
                         m_refillOpenEdit();
                 });
}

void WidgetHost::save()
{
    // A failed write is shown as a notice and goes no further, so callers still apply the change
    // on screen. It stays in m_configuration and is written by the next save that succeeds.
    try {
        WidgetsFile::save(m_path, m_configuration);
    } catch (...) {
        showDesktopNotice(QStringLiteral("Domila"), QStringLiteral("The widgets could not be saved: ") +
                                                        QString::fromStdString(describeError(std::current_exception())));
    }
}

} // namespace domila
