#pragma once

#include "core/hub/devicehub.h"
#include "widgets/controls/powertoggle.h"
#include "widgets/host/actionrunner.h"
#include "widgets/host/livewidget.h"
#include "widgets/host/reloadwatcher.h"
#include "widgets/host/widgetframe.h"
#include "widgets/configuration/widgetsconfiguration.h"

#include <QMenu>
#include <QObject>
#include <QQuickWindow>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QQmlEngine;

namespace domila {

// Stands in for a desktop's widget and control service: one frameless window per configured widget and one
// tray toggle per configured power control, all rebuilt whenever any program asks for a reload and every
// 900 seconds. Every change made through their menus is saved to widgets.json at once.
class WidgetHost : public QObject {
    Q_OBJECT
public:
    WidgetHost(std::filesystem::path configurationPath, QQmlEngine &engine, DeviceHub hub = DeviceHub(), QObject *parent = nullptr);
    ~WidgetHost() override;

    [[nodiscard]] const WidgetsConfiguration &configuration() const { return m_configuration; }
    // Shows what widgets.json holds and starts following reload requests.
    void start();
    void addWidget(WidgetKind kind);
    void addControl(WidgetKind kind);
    void reloadAll();
    // After sleep or when the network is back: streams open afresh and every widget reloads.
    void reconnect();

private:
    struct ShownWidget {
        std::unique_ptr<LiveWidget> widget;
        std::unique_ptr<WidgetFrame> frame;
        std::unique_ptr<QQuickWindow> window;
    };
    struct ShownControl {
        std::unique_ptr<QMenu> menu;
        std::unique_ptr<PowerToggle> toggle;
    };
    using Choose = std::function<void(const std::optional<ChosenDevice> &device)>;

    void showWidget(const WidgetPlacement &placement);
    void showControl(const ControlPlacement &placement);
    [[nodiscard]] DesktopPosition defaultPosition() const;
    void openWidgetMenu(const ShownWidget *shown);
    void fillControlMenu(QMenu &menu, const ShownControl *shown);
    // Adds the Edit submenu of device choices and returns it.
    QMenu *addEditMenu(QMenu &menu, WidgetKind kind, const std::optional<ChosenDevice> &current, Choose choose);
    void fillEditMenu(QMenu &edit, WidgetKind kind, const std::optional<ChosenDevice> &current, const Choose &choose);
    void chooseControlDevice(const ShownControl *shown, const std::optional<ChosenDevice> &device);
    void addAddMenus(QMenu &menu);
    // Where shown stands in its list, or the list's size when it is gone.
    template<typename Shown>
    [[nodiscard]] static std::size_t indexOf(const std::vector<std::unique_ptr<Shown>> &shownList, const Shown *shown)
    {
        const auto it = std::find_if(shownList.begin(), shownList.end(), [shown](const auto &each) { return each.get() == shown; });
        return static_cast<std::size_t>(it - shownList.begin());
    }
    // Takes the widget or toggle and its placement out, saves, and hands it back for the caller to end.
    template<typename Shown, typename Placement>
    std::unique_ptr<Shown> removeShown(std::vector<std::unique_ptr<Shown>> &shownList, std::vector<Placement> &placements,
                                       const Shown *shown);
    void changeWidget(const ShownWidget *shown, const std::function<void(WidgetPlacement &)> &change);
    void removeWidget(const ShownWidget *shown);
    void removeControl(const ShownControl *shown);
    // Lists the device choices in the background, when a menu opens.
    void refreshSuggestions();
    void save();

    std::filesystem::path m_path;
    QQmlEngine &m_engine;
    // Every widget, toggle and list of choices of one reload shares one listing; a widget that reloads
    // on its own schedule lists afresh once this has passed.
    static constexpr std::chrono::seconds listingFreshness{10};

    DeviceHub m_hub;
    WidgetsConfiguration m_configuration;
    QThreadPool m_pool;
    ActionRunner m_actions;
    ReloadWatcher m_watcher;
    QTimer m_schedule;
    // A burst of pushed changes reloads the widgets once.
    QTimer m_liveReload;
    std::map<WidgetKind, std::vector<ChosenDevice>> m_suggestions;
    // Fills the Edit menu that is open now again, for choices that arrive while it is shown.
    std::function<void()> m_refillOpenEdit;
    QMenu m_widgetMenu;
    QMenu m_chooser;
    std::vector<std::unique_ptr<ShownWidget>> m_widgets;
    std::vector<std::unique_ptr<ShownControl>> m_controls;
};

} // namespace domila
