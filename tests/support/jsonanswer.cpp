/*
 * Serialises a JSON value into an HTTP response and sets the status code.
 */
#include "support/jsonanswer.h"

namespace domila::test {

void answer(httplib::Response &response, int status, const nlohmann::json &body)
{
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

} // namespace domila::test
