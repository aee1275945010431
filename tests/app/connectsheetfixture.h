#pragma once

#include "app/connections/sheets/camerabridge/camerasheet.h"
#include "app/connections/sheets/simulated/demosheet.h"
#include "app/connections/sheets/homeassistant/homeassistantsheet.h"
#include "app/connections/sheets/hue/huesheet.h"
#include "app/connections/sheets/lgthinq/lgthinqsheet.h"
#include "app/connections/sheetregistry.h"
#include "app/connections/sheets/smartthings/smartthingssheet.h"
#include "app/connections/sheets/tuya/tuyasheet.h"
#include "app/storefixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace domila::test {

// A started store with one connection of a fake service, and the sheet a test opens on it. The
// developer's own program settings (a SmartThings registration, LG keys) stay out.
class ConnectSheetFixture : public StoreFixture {
protected:
    ConnectSheetFixture()
    {
        storeConnections({"Home"});
        startStore();
        before = store->connections();
    }

    // The connection's own sheet, as the connections window opens it, seen as Sheet.
    template<typename Sheet = ConnectSheet>
    Sheet &openSheet(ConnectionConfig connection)
    {
        opened = makeConnectSheet(*store, std::move(connection));
        dismissals = 0;
        QObject::connect(opened.get(), &ConnectSheet::dismissed, [this] { ++dismissals; });
        auto *sheet = qobject_cast<Sheet *>(opened.get());
        if (!sheet)
            throw std::logic_error("the connection's sheet is of another kind");
        return *sheet;
    }

    // Runs the event loop until the sheet's operation is over.
    void waitIdle()
    {
        ASSERT_TRUE(waitUntil([&] { return !opened->working(); }));
    }

    // Waits for the operation, which must have closed the sheet without a message; then the saved copy.
    std::optional<ConnectionConfig> waitSaved()
    {
        waitIdle();
        EXPECT_EQ(opened->message(), QString());
        EXPECT_EQ(dismissals, 1);
        return savedCopy();
    }

    // The stored connection with the sheet's id, once the store has written it.
    std::optional<ConnectionConfig> savedCopy()
    {
        std::optional<ConnectionConfig> found;
        waitUntil([&] {
            for (const auto &stored : ConnectionStore::load())
                if (stored.id == opened->connection().id)
                    found = stored;
            return found.has_value();
        }, std::chrono::seconds(5));
        return found;
    }

    static void putOnClipboard(const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
    }

    // A browser that runs the script body with the page's address as $1.
    void useBrowser(const std::string &body)
    {
        const auto script = container.path() / ("browser-" + std::to_string(++scripts));
        std::ofstream(script) << "#!/bin/sh\n" << body << '\n';
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        browser.emplace("BROWSER", script.string());
    }

    ScopedEnvironment configHome{"XDG_CONFIG_HOME", container.path().string()};
    ScopedEnvironment smartThingsClient{"DOMILA_SMARTTHINGS_CLIENT_ID", std::nullopt};
    std::optional<ScopedEnvironment> browser;
    int scripts = 0;
    std::vector<ConnectionConfig> before;
    std::unique_ptr<ConnectSheet> opened;
    int dismissals = 0;
};

} // namespace domila::test
