#include "core/model/jsontext.h"

namespace domila {

namespace {

struct TooDeep {};

} // namespace

nlohmann::json parseJson(std::string_view text)
{
    using Event = nlohmann::json::parse_event_t;
    // The callback sees each object or array as it opens, with the number of values around it.
    const auto refuseDeep = [](int depth, Event event, nlohmann::json &) {
        if ((event == Event::object_start || event == Event::array_start) && depth >= maxJsonDepth)
            throw TooDeep{};
        return true;
    };
    try {
        return nlohmann::json::parse(text, refuseDeep, false);
    } catch (const TooDeep &) {
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
}

} // namespace domila
