/*
 * Lists, reads and changes the devices of one account over HTTP. The operations devices, device
 * and send each build one client, so a single token and base address serve all requests of that
 * operation, and pass it to static helpers that keep nothing between calls. Listing gathers the
 * descriptions page by page and then reads the statuses on worker threads. A change reads the
 * description and status, posts the translated commands and reads the status once more to return
 * the device as it then is.
 */
#include "core/connectors/smartthings/smartthingsconnector.h"

#include "core/connectors/smartthings/smartthingscommands.h"
#include "core/connectors/smartthings/smartthingsdescription.h"
#include "core/connectors/smartthings/smartthingsdevicereader.h"
#include "core/connectors/smartthings/smartthingsstatus.h"
#include "core/model/domilaerror.h"
#include "core/model/jsonlenient.h"
#include "core/net/programsetting.h"
#include "core/net/urlcoding.h"
#include "core/net/weburl.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <set>
#include <thread>

namespace domila {

namespace {

using Json = nlohmann::json;

std::optional<std::string> nextPage(const Json &answer)
{
    return lenient::text(answer, {"_links", "next", "href"});
}

// An answer without an "items" array adds nothing and raises no error, and entries that are not
// objects are passed over, so later steps can rely on getting objects.
void appendItems(const Json &answer, std::vector<Json> &items)
{
    const Json *listed = lenient::member(answer, "items");
    if (!listed || !listed->is_array())
        return;
    for (const Json &item : *listed) {
        if (item.is_object())
            items.push_back(item);
    }
}

// Translated whole before anything is posted: a field the device cannot take sends nothing at all.
void translateAndPost(const DeviceCommand &command, const Device &device, const Json &main, const HttpClient &client)
{
    const auto commands = smartthings::commandsFor(command, device, main);
    // An empty list comes from a command with no field set, or from a lone brightness for a light
    // that does not dim; no request is made then.
    if (!commands.empty())
        (void)client.request("POST", "devices/" + deviceId(device) + "/commands", Json{{"commands", commands}}.dump());
}

} // namespace

SmartThingsConnector::SmartThingsConnector(TokenProvider token)
    : m_token(std::move(token))
{
}

std::string SmartThingsConnector::apiURL()
{
    return programSetting("DOMILA_SMARTTHINGS_API_URL").value_or(std::string(defaultApiURL));
}

HttpClient SmartThingsConnector::http() const
{
    // The token provider is called here, so an exception it throws ends the operation before any
    // request goes out.
    return {.baseURL = apiURL(), .headers = {{"Authorization", "Bearer " + m_token()}}, .serviceName = "SmartThings"};
}

// Further pages are followed only on the API's own server, which is the only one the token goes to,
// and each page once, so a list that points back at itself still ends; a list that goes on too long is
// cut short.
std::vector<Json> SmartThingsConnector::listedItems(const HttpClient &client)
{
    std::vector<Json> items;
    // Each item then carries its health, so no device needs a request of its own to tell it is offline.
    HttpClient listing = client;
    // The query must follow the path, so the complete address goes into baseURL and the request's
    // own path stays empty. Where the address already has a query, "&" joins the new parameter to
    // it instead of "?".
    const std::string devices = urlquery::appendingPath(client.baseURL, "devices").value_or(client.baseURL + "/devices");
    listing.baseURL = devices + (devices.find('?') == std::string::npos ? "?" : "&") + "includeHealth=true";
    Json answer = listing.request("GET", "");
    appendItems(answer, items);
    // Without an origin for the base address there is nothing to compare a link with, and the
    // listing ends after its first page.
    const auto origin = webOrigin(client.baseURL);
    std::set<std::string> visited;
    // The + 1 counts the first page, which is not in visited: with a limit of 3, two more pages
    // are followed. The insert stands last because it changes the set, so only a page about to be
    // fetched is recorded.
    for (auto next = nextPage(answer); next && origin && webOrigin(*next) == origin && visited.size() + 1 < maxListingPages
                                       && visited.insert(*next).second;
         next = nextPage(answer)) {
        HttpClient page = client;
        page.baseURL = *next;
        answer = page.request("GET", "");
        appendItems(answer, items);
    }
    return items;
}

Json SmartThingsConnector::status(const std::string &deviceId, const HttpClient &client)
{
    Json answer = client.request("GET", "devices/" + deviceId + "/status");
    // An answer that is not an object becomes an empty one, from which readDevice builds a device
    // with default values.
    return answer.is_object() ? answer : Json::object();
}

std::optional<Device> SmartThingsConnector::load(const Json &description, const HttpClient &client)
{
    const auto id = lenient::text(description, "deviceId");
    // These checks come before the status request: the id becomes part of its path and so must be
    // a single segment, and a device of no known kind costs no request.
    if (!id || !isPathSegment(*id) || !smartthings::kind(description))
        return std::nullopt;
    return smartthings::readDevice(description, status(*id, client));
}

// Loads run side by side, each into its item's place, so the order never depends on which status
// answers first. The first failure cancels the loads still running or waiting and is what the listing reports.
std::vector<Device> SmartThingsConnector::loadAll(const std::vector<Json> &items, HttpClient client)
{
    // Holds the positions of the items worth a request. If item 1 of four has no kind, this is {0,
    // 2, 3}, and the third task fills place 3 of loaded.
    std::vector<std::size_t> accepted;
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (smartthings::kind(items[index]))
            accepted.push_back(index);
    }
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    // client is this function's own copy, so the caller's client gets no cancel flag, while the
    // workers' requests share this one.
    client.cancelled = cancelled;
    std::vector<std::optional<Device>> loaded(items.size());
    std::atomic<std::size_t> nextTask{0};
    std::mutex failureMutex;
    std::exception_ptr failure;
    const auto work = [&] {
        // The atomic increment gives each task to exactly one worker, so no two threads write the
        // same element of loaded and it needs no lock.
        for (std::size_t task = nextTask++; task < accepted.size() && !*cancelled; task = nextTask++) {
            try {
                loaded[accepted[task]] = load(items[accepted[task]], client);
            } catch (...) {
                // The failure is stored before the flag is raised, both under the lock. A load
                // that breaks off because of the flag therefore finds the real cause already in
                // place and cannot replace it.
                const std::lock_guard lock(failureMutex);
                if (!failure)
                    failure = std::current_exception();
                *cancelled = true;
            }
        }
    };
    {
        // The jthreads join when this block ends. Only after that may failure and loaded be read
        // without a lock.
        std::vector<std::jthread> workers;
        for (std::size_t count = 0; count < std::min(accepted.size(), concurrentLoads); ++count)
            workers.emplace_back(work);
    }
    if (failure)
        std::rethrow_exception(failure);
    std::vector<Device> devices;
    // Places left empty, by items without a kind or without a usable id, are dropped; the rest
    // keep the order of the list.
    for (auto &device : loaded) {
        if (device)
            devices.push_back(std::move(*device));
    }
    return devices;
}

std::vector<Device> SmartThingsConnector::devices()
{
    const HttpClient client = http();
    return loadAll(listedItems(client), client);
}

Json SmartThingsConnector::description(const std::string &nativeId, const HttpClient &client)
{
    if (!isPathSegment(nativeId))
        throw DomilaError::notFound("Device");
    Json description = client.request("GET", "devices/" + nativeId);
    if (!description.is_object())
        throw DomilaError::notFound("Device");
    return description;
}

Device SmartThingsConnector::device(const std::string &nativeId)
{
    const HttpClient client = http();
    auto device = load(description(nativeId, client), client);
    if (!device)
        throw DomilaError::notFound("Device");
    return std::move(*device);
}

Device SmartThingsConnector::send(const DeviceCommand &command, const std::string &nativeId)
{
    const HttpClient client = http();
    const Json description = SmartThingsConnector::description(nativeId, client);
    const auto device = load(description, client);
    if (!device)
        throw DomilaError::notFound("Device");
    // load does not hand out the status it read, so the raw lists that the translation needs take
    // a request of their own. The id was already checked by description above.
    const Json current = status(nativeId, client);
    translateAndPost(command, *device, smartthings::mainStatus(current), client);
    // The same description serves again, only the status is fetched anew. The result shows what
    // the device reports right after the post, which need not be the requested values yet.
    auto afterwards = load(description, client);
    if (!afterwards)
        throw DomilaError::notFound("Device");
    return std::move(*afterwards);
}

} // namespace domila
