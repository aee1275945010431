/*
 * Adds `connections sign-in`, which signs a new or stored connection in through the browser and
 * prints its id. The options yield a connection, the sign-in flow of its kind returns a signed-in
 * copy, and that copy must list its devices before it reaches the store. While the flow and the
 * test run, a QuietInterrupt handles the signals; a cancelled sign-in leaves as an exception that
 * the callback turns into an exit code.
 */
#include "cli/signincommand.h"

#include "cli/quietinterrupt.h"
#include "core/actions/reloadsignal.h"
#include "core/connections/connectionstore.h"
#include "core/hub/kindregistry.h"
#include "core/hub/makeconnector.h"
#include "core/model/domilaerror.h"
#include "core/oauth/websignin.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace domila::cli {

namespace {

struct SignInOptions {
    std::optional<std::string> id;
    std::optional<std::string> kind;
    std::optional<std::string> url;
    std::optional<std::string> name;
};

// Needs options.id to be set. A malformed id or a different kind counts as wrong usage, while a
// well-formed id that is not in the store gives a not-found error.
ConnectionConfig storedConnection(const SignInOptions &options)
{
    const auto id = Uuid::parse(*options.id);
    if (!id)
        throw CLI::ValidationError("ID", "is not a connection id: " + *options.id);
    const auto connections = ConnectionStore::load();
    const auto it = std::ranges::find(connections, *id, &ConnectionConfig::id);
    if (it == connections.end())
        throw DomilaError::notFound("Connection");
    // For a stored connection `--kind` is only a cross-check; it cannot change the kind.
    if (options.kind && *options.kind != rawValue(it->kind))
        throw CLI::ValidationError("--kind", "does not match the connection's kind " + std::string(rawValue(it->kind)));
    // A copy, so a new name reaches the store only when the finished connection is saved.
    ConnectionConfig connection = *it;
    connection.name = options.name.value_or(connection.name);
    return connection;
}

ConnectionConfig newConnection(const SignInOptions &options)
{
    if (!options.kind)
        throw CLI::ValidationError("--kind", "is needed for a new connection (or give a connection's ID)");
    ConnectionConfig connection;
    // Dereferenced without a test because the check on `--kind` has already refused unknown kinds
    // during parsing.
    connection.kind = *connectorKindFromRaw(*options.kind);
    connection.name = options.name.value_or(displayName(connection.kind));
    return connection;
}

void tellAddress(const std::string &address)
{
    // Goes to standard error, so standard output holds nothing but the result that a script reads.
    std::cerr << "Sign in in your browser. If it does not open, open this address:\n  " << address << "\n" << std::flush;
}

void save(const ConnectionConfig &connection)
{
    ConnectionStore::modify([&](std::vector<ConnectionConfig> &connections) {
        // Matched by id within the list as it is at this moment: a known connection is replaced in
        // place, an unknown one appended. One removed while the browser was open is therefore
        // added again.
        const auto it = std::ranges::find(connections, connection.id, &ConnectionConfig::id);
        if (it == connections.end())
            connections.push_back(connection);
        else
            *it = connection;
        return true;
    });
    requestReload();
}

void signIn(const Context &context, const SignInOptions &options)
{
    const ConnectionConfig connection = options.id ? storedConnection(options) : newConnection(options);
    const auto flow = descriptorOf(connection.kind).signIn;
    if (!flow)
        throw DomilaError::message(displayName(connection.kind) + " connections do not sign in through the browser.");
    WebSignIn webSignIn;
    // Declared outside the block because the results are needed after the interrupt watcher has
    // gone.
    ConnectionConfig signedIn;
    std::size_t count = 0;
    {
        // Lives just as long as this block, so the earlier signal mask is back before the
        // connection is saved.
        const QuietInterrupt interrupt(webSignIn);
        signedIn = flow({connection, options.url, webSignIn, tellAddress});
        // As the connect sheet does: only a connection that lists its devices is kept.
        count = makeConnector(signedIn)->devices().size();
    }
    save(signedIn);
    if (context.json)
        context.out << nlohmann::json{{"id", signedIn.id.toString()}, {"name", signedIn.name}, {"devices", count}}.dump() << '\n';
    else
        context.out << signedIn.id.toString() << '\n';
}

} // namespace

void addSignInCommand(CLI::App &app, Context &context)
{
    auto *connections = app.get_subcommand("connections");
    auto options = std::make_shared<SignInOptions>();
    auto *command = connections->add_subcommand("sign-in", "Sign a connection in through your browser, test it and save it");
    command->add_option("ID", options->id, "An existing connection to sign in again");
    // CLI11 takes an empty string as valid and other text as the error message. Kinds without a
    // browser flow are refused here, before the callback runs.
    command->add_option("--kind", options->kind, "The service of a new connection")->check([](const std::string &kind) {
        const auto parsed = connectorKindFromRaw(kind);
        return parsed && descriptorOf(*parsed).signIn ? std::string() : "this kind does not sign in through the browser: " + kind;
    });
    command->add_option("--url", options->url, "The server's address, for services you run yourself");
    command->add_option("--name", options->name, "Shown name (default: the service's name)");
    command->callback([&context, options] {
        try {
            signIn(context, *options);
        } catch (const SignInCancelled &) {
            // Exits with 130, the same code the interrupt watcher uses, and prints no message.
            std::exit(QuietInterrupt::exitCode);
        }
    });
}

} // namespace domila::cli
