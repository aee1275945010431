#pragma once

#include "core/net/httpsession.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace domila {

// A vendor's JSON web API at one base address. An immutable value: any number of requests may run at
// once from several threads. Failures are thrown as DomilaError with the text the user sees.
struct HttpClient {
    std::string baseURL;
    // Sent with every request; an entry named Content-Type replaces the default application/json.
    std::map<std::string, std::string> headers;
    // Names the service in every error text.
    std::string serviceName;
    std::shared_ptr<HttpSession> session = HttpSession::shared();
    std::chrono::milliseconds timeout{15000};
    // Shared by the requests of one batch: once it turns true, those still running or yet to start fail.
    std::shared_ptr<const std::atomic<bool>> cancelled;

    // Sends method to baseURL with path appended as path segments (never as a query) and returns the
    // JSON object or array of a 2xx answer, or an empty object when the answer carries neither.
    nlohmann::json request(const std::string &method, const std::string &path,
                           const std::optional<std::string> &body = std::nullopt) const;
};

} // namespace domila
