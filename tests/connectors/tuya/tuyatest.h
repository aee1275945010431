#pragma once

#include "support/errortext.h"
#include "connectors/tuya/tuyafakeopenapi.h"
#include "core/connectors/tuya/tuyaconnector.h"
#include "core/model/devicejson.h"
#include "core/model/domilaerror.h"
#include "support/tempcontainer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace domila::test {

// A fresh shared container and a fake Tuya OpenAPI with the fixture devices a test adds.
class TuyaTest : public ::testing::Test {
protected:
    using Json = nlohmann::json;

    // The file store in the fresh container, never the user's keyring, however the test is started.
    TuyaTest() { setenv("DOMILA_SECRET_STORE", "file", 1); }

    [[nodiscard]] std::unique_ptr<TuyaConnector> connector(const std::string &secret = TuyaFakeOpenApi::accessSecret) const
    {
        return std::make_unique<TuyaConnector>(TuyaFakeOpenApi::accessId, secret, m_fake.baseURL());
    }

    // Adds every device of the fixture file with its description; returns the file's cases.
    Json addFixtureDevices(const std::string &file)
    {
        Json cases = tuyaFixture(file);
        for (const auto &entry : cases)
            m_fake.addDevice(entry["device"], entry.value("description", Json::object()));
        return cases;
    }

    // The value of a header as received; empty when it was not sent.
    static std::string header(const RecordedRequest &request, const std::string &name)
    {
        const auto found = request.headers.find(name);
        return found == request.headers.end() ? std::string() : found->second;
    }

    [[nodiscard]] size_t count(const std::string &prefix, const std::string &method = {}) const
    {
        return m_fake.requests(prefix, method).size();
    }

    TempContainer m_container;
    TuyaFakeOpenApi m_fake;
};

} // namespace domila::test
