/*
 * Both operations go straight to fail(), which throws a DomilaError. Since fail() is declared
 * noreturn, neither needs a return statement, and their arguments are ignored.
 */
#include "core/connections/unavailableconnector.h"

#include "core/model/domilaerror.h"

namespace domila {

UnavailableConnector::UnavailableConnector(std::string connectionName)
    : m_connectionName(std::move(connectionName))
{
}

std::vector<Device> UnavailableConnector::devices()
{
    fail();
}

Device UnavailableConnector::send(const DeviceCommand &, const std::string &)
{
    fail();
}

void UnavailableConnector::fail() const
{
    throw DomilaError::message(m_connectionName + ": this kind of connection is not available yet.");
}

} // namespace domila
