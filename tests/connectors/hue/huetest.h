#pragma once

#include "support/errortext.h"
#include "core/connections/connectionconfig.h"
#include "core/connectors/hue/hueconnector.h"
#include "core/model/domilaerror.h"
#include "connectors/hue/fakehuebridge.h"
#include "support/samples.h"
#include "support/scopedenvironment.h"
#include "support/tempcontainer.h"
#include "support/testcertificates.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace domila::test {

// A fake bridge reached as "bridge.local" (a local name, so its certificate is trusted on first use)
// through a connect-to override, and a fresh shared container.
class HueBridgeTest : public ::testing::Test {
protected:
    static constexpr const char *host = "bridge.local";

    // The pin of a certificate set's server key as the "cert_sha256" setting holds it.
    [[nodiscard]] static std::string keyOf(const TestCertificates &set) { return set.serverKeyPin().substr(8); }

    [[nodiscard]] static nlohmann::json fixture(const std::string &name)
    {
        std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "fixtures" / name);
        return nlohmann::json::parse(in);
    }

    // A connection paired with the fake bridge before bridge keys were recorded.
    [[nodiscard]] static ConnectionConfig pairedWithoutKey()
    {
        return connection(ConnectorKind::hue, "Hall", {{"host", host}}, FakeHueBridge::appKey);
    }

    // A connection paired with the fake bridge, its key recorded.
    [[nodiscard]] ConnectionConfig paired() const
    {
        ConnectionConfig paired = pairedWithoutKey();
        paired.settings[HueConnector::certificateSetting] = keyOf(certificates);
        return paired;
    }

    // The text of the DomilaError the operation throws; a test failure when it throws none.
    [[nodiscard]] static std::string failureOf(const std::function<void()> &operation)
    {
        const std::string text = test::errorText(operation);
        if (text != "no error")
            return text;
        ADD_FAILURE() << "the operation did not fail";
        return {};
    }

    // The header's value; no value when the request did not carry it.
    [[nodiscard]] static std::optional<std::string> header(const RecordedRequest &request, const std::string &name)
    {
        const auto it = request.headers.find(name);
        return it == request.headers.end() ? std::nullopt : std::optional(it->second);
    }

    // "METHOD /path" of every request the bridge received, in order.
    [[nodiscard]] static std::vector<std::string> lines(const std::vector<RecordedRequest> &requests)
    {
        std::vector<std::string> all;
        for (const auto &request : requests)
            all.push_back(request.method + " " + request.path);
        return all;
    }

    // "METHOD /path" of the requests of one listing, before lines: lights, connectivity, rooms and zones, the
    // sensors' devices and readings, scenes.
    [[nodiscard]] static std::vector<std::string> listing(std::vector<std::string> before = {})
    {
        for (const char *resource : {"light", "zigbee_connectivity", "room", "zone", "device", "temperature", "motion", "contact",
                                     "device_power", "scene"})
            before.push_back(std::string("GET /clip/v2/resource/") + resource);
        return before;
    }

    TempContainer container;
    TestCertificates certificates{{host}};
    FakeHueBridge bridge{certificates};
    ScopedEnvironment route{"DOMILA_HUE_CONNECT_TO", bridge.connectTo(host)};
};

} // namespace domila::test
