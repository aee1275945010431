/*
 * Declares builders of model values for tests: one for each of four device kinds, which needs an
 * id and has a default name, and one for a connection, whose settings default to empty and whose
 * secret defaults to none.
 */
#pragma once

#include "core/connections/connectionconfig.h"
#include "core/model/device.h"

#include <map>
#include <string>

namespace domila::test {

[[nodiscard]] AirConditioner sampleAc(const std::string &id, const std::string &name = "AC");
[[nodiscard]] Television sampleTv(const std::string &id, const std::string &name = "TV");
[[nodiscard]] Light sampleLight(const std::string &id, const std::string &name = "Lamp");
[[nodiscard]] Camera sampleCamera(const std::string &id, const std::string &name = "Door");

[[nodiscard]] ConnectionConfig connection(ConnectorKind kind, const std::string &name,
                                          std::map<std::string, std::string> settings = {},
                                          std::optional<std::string> secret = std::nullopt);

} // namespace domila::test
