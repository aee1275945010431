#include "cli/handleurlcommand.h"

#include "core/oauth/schemecallback.h"

namespace domila::cli {

void addHandleUrlCommand(CLI::App &app)
{
    auto address = std::make_shared<std::string>();
    auto *command = app.add_subcommand("handle-url", "Hand a domila: address to the sign-in that waits for it");
    command->add_option("ADDRESS", *address, "The address the browser was sent to")->required();
    // Started by the desktop, not by people: kept out of the help. With no sign-in waiting the address
    // is dropped, which is not a failure.
    command->group("");
    command->callback([address] { (void)SchemeCallback::deliver(*address); });
}

} // namespace domila::cli
