// What the programs keep in the shared container and read back: the connection records, the demo world,
// the secrets file, Tuya's cached token and device descriptions, the queued usage events and the
// configuration file. Each input is written where the program keeps it and read by the program's own
// loading function; its first byte picks which.

#include "fuzzing.h"

#include "core/connections/connectionstore.h"
#include "core/connectors/simulated/simulatedconnector.h"
#include "core/connectors/tuya/tuyadescriptioncache.h"
#include "core/connectors/tuya/tuyatokencache.h"
#include "core/hub/makeconnector.h"
#include "core/model/domilaerror.h"
#include "core/net/programsetting.h"
#include "core/oauth/oauthtokens.h"
#include "core/storage/opensecretstore.h"
#include "core/storage/settingssuite.h"
#include "core/storage/sharedcontainer.h"
#include "core/usage/usagelog.h"

#include <array>

using namespace domila;
using nlohmann::json;

namespace {

namespace fs = std::filesystem;

const Uuid demoConnection = *Uuid::parse("6F9619FF-8B86-D011-B42D-00CF4FC964FF");
constexpr const char *tuyaDevice = "vdevo-ac-sala";
constexpr const char *tuyaAccessId = "fuzz";

fs::path secretsFile()
{
    return sharedContainer() / "secrets.json";
}

void storeSetting(const std::string &key, std::string_view bytes)
{
    SettingsSuite suite;
    suite.setValue(key, std::string(bytes));
}

// Parts: the stored list, then the secrets file when there is one.
void connectionRecords(const std::vector<std::string_view> &texts)
{
    storeSetting(ConnectionStore::key, fuzzing::part(texts, 0));
    if (texts.size() > 1)
        fuzzing::writeFile(secretsFile(), texts[1]);
    else
        fs::remove(secretsFile());
    const auto connections = ConnectionStore::load();
    for (const auto &connection : connections) {
        fuzzing::requireUtf8(connection.name, "connection name");
        (void)tokensDue(connection);
        try {
            (void)makeConnector(connection);
        } catch (const DomilaError &error) {
            fuzzing::checkError(error);
        }
    }
    const std::string stored = json(connections).dump();
    if (parseJson(stored).get<std::vector<ConnectionConfig>>() != connections)
        fuzzing::fail("connection records do not read back as stored", stored);
}

void demoWorld(const std::vector<std::string_view> &texts)
{
    SimulatedConnector connector(demoConnection);
    storeSetting(connector.storageKey(), fuzzing::part(texts, 0));
    const auto devices = connector.devices();
    for (const auto &device : devices)
        fuzzing::checkDevice(device);
    // Stored again as a command stores it, the world reads back unchanged.
    const Snapshot snapshot{std::get<AirConditioner>(devices.at(0)), std::get<Television>(devices.at(1))};
    storeSetting(connector.storageKey(), json(snapshot).dump());
    if (connector.devices() != devices)
        fuzzing::fail("the demo world does not read back as stored");
}

void secretsFileContents(const std::vector<std::string_view> &texts)
{
    fuzzing::writeFile(secretsFile(), fuzzing::part(texts, 0));
    (void)TuyaTokenCache(tuyaAccessId).usableToken(0);
    const auto store = openSecretStore();
    std::map<Uuid, SecretFields> secrets;
    try {
        secrets = store->loadAll();
    } catch (const DomilaError &) {
        return; // a file that cannot be read is never written
    }
    // A new secret is written into the file beside what it held, which reads back unchanged.
    store->storeNamed(std::string("tuya.token.") + tuyaAccessId, R"({"token":"t","expires":0})");
    if (store->loadAll() != secrets)
        fuzzing::fail("storing a secret changes the others");
}

// The token's own text, stored as the token cache stores it.
void tuyaToken(const std::vector<std::string_view> &texts)
{
    const std::string text(fuzzing::part(texts, 0));
    // The secret store keeps text; the cache only ever hands it its own JSON.
    if (!fuzzing::isUtf8(text))
        return;
    fs::remove(secretsFile());
    openSecretStore()->storeNamed(std::string("tuya.token.") + tuyaAccessId, text);
    (void)TuyaTokenCache(tuyaAccessId).usableToken(0);
}

void tuyaDescription(const std::vector<std::string_view> &texts)
{
    storeSetting(TuyaDescriptionCache::key(tuyaDevice), fuzzing::part(texts, 0));
    const auto description = TuyaDescriptionCache::load(tuyaDevice, "kt");
    if (!description)
        return;
    for (const auto &[code, values] : description->values) {
        (void)description->options(code);
        (void)description->factor(code);
        (void)description->range(code);
    }
    TuyaDescriptionCache::store(tuyaDevice, "kt", *description);
    if (TuyaDescriptionCache::load(tuyaDevice, "kt") != description)
        fuzzing::fail("a Tuya description does not read back as cached");
}

void usageEvents(const std::vector<std::string_view> &texts)
{
    const fs::path queue = sharedContainer() / "usage";
    fs::create_directories(queue);
    fuzzing::writeFile(queue / "1700000000.0-fuzz.json", fuzzing::part(texts, 0));
    for (const auto &event : UsageLog::takeQueued()) {
        fuzzing::requireUtf8(event.name, "usage event name");
        UsageLog::record(event.name, event.params);
        if (UsageLog::takeQueued() != std::vector{event})
            fuzzing::fail("a usage event does not read back as recorded", event.name);
    }
}

void configurationFileContents(const std::vector<std::string_view> &texts)
{
    fuzzing::writeFile(domila::configurationFile(), fuzzing::part(texts, 0));
    (void)programSetting("DOMILA_LG_API_URL");
}

using Reader = void (*)(const std::vector<std::string_view> &);
constexpr std::array<Reader, 7> readers{connectionRecords, demoWorld, secretsFileContents, tuyaToken,
                                         tuyaDescription,   usageEvents, configurationFileContents};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    (void)fuzzing::usePrivateHome();
    unsetenv("DOMILA_LG_API_URL");
    return 0;
}

// The first byte picks the reader; the rest are its parts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    readers[data[0] % readers.size()](fuzzing::parts(data + 1, size - 1));
    return 0;
}
