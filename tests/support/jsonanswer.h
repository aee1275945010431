#pragma once

#include "support/recordingserver.h"

#include <nlohmann/json.hpp>

namespace domila::test {

// A fake service's JSON answer with its status.
void answer(httplib::Response &response, int status, const nlohmann::json &body);

} // namespace domila::test
