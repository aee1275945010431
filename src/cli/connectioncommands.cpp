/*
 * Lists, adds, removes and tries out stored connections from the command line. Both changes go
 * through ConnectionStore::modify and then call requestReload, in that order, so that a reload is
 * asked for only once the list has been changed. Input errors are thrown as CLI::ValidationError,
 * while a well-formed id that matches nothing becomes a DomilaError. Option values live in shared
 * pointers held by the callbacks, because parsing happens after addConnectionCommands has
 * returned; the context is held by reference and must outlive parsing.
 */
#include "cli/connectioncommands.h"

#include "cli/output.h"
#include "core/actions/reloadsignal.h"
#include "core/connections/connectionstore.h"
#include "core/hub/kindregistry.h"
#include "core/hub/makeconnector.h"
#include "core/model/domilaerror.h"

#include <algorithm>
#include <istream>
#include <iterator>
#include <ostream>

namespace domila::cli {

namespace {

struct AddOptions {
    std::string kind;
    std::optional<std::string> name;
    std::vector<std::string> settings;
    bool secretFromStdin = false;
};

// Refuses malformed text as a usage error before the store is read, so "not an id" and "no such
// connection" stay distinct.
Uuid connectionId(const std::string &text)
{
    auto id = Uuid::parse(text);
    if (!id)
        throw CLI::ValidationError("ID", "is not a connection id: " + text);
    return *id;
}

// Returns a copy, since the loaded list ends with this function.
ConnectionConfig findConnection(const Uuid &id)
{
    const auto connections = ConnectionStore::load();
    auto it = std::find_if(connections.begin(), connections.end(), [&](const ConnectionConfig &c) { return c.id == id; });
    if (it == connections.end())
        throw DomilaError::notFound("Connection");
    return *it;
}

// Reads to the end of the stream, not just one line, and then strips trailing line ends: "abc\r\n"
// gives "abc". Spaces and inner line breaks are kept as part of the secret.
std::string readSecret(std::istream &in)
{
    std::string secret{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r'))
        secret.pop_back();
    return secret;
}

ConnectionConfig newConnection(const AddOptions &options, std::istream &in)
{
    ConnectionConfig connection;
    // Dereferenced without a test because the --kind option admits only names from kindNames;
    // another caller would have to check the kind first.
    connection.kind = *connectorKindFromRaw(options.kind);
    connection.name = options.name.value_or(displayName(connection.kind));
    for (const auto &setting : options.settings) {
        // Only the first '=' separates, so "filter=a=b" stores "a=b" under filter. "key=" stores
        // an empty value, "=x" is refused, and a repeated key keeps its last value.
        const auto equals = setting.find('=');
        if (equals == std::string::npos || equals == 0)
            throw CLI::ValidationError("--setting", "must be KEY=VALUE: " + setting);
        connection.settings[setting.substr(0, equals)] = setting.substr(equals + 1);
    }
    // A personal token is pasted text: taken as the connect sheet takes it.
    const auto &personalToken = descriptorOf(connection.kind).personalToken;
    if (options.secretFromStdin && personalToken)
        personalToken->use(connection, readSecret(in));
    else if (options.secretFromStdin)
        connection.secret = readSecret(in);
    return connection;
}

void list(const Context &context)
{
    const auto connections = ConnectionStore::load();
    if (context.json) {
        // An empty list prints as [] in JSON, so a script needs no special case for the plain
        // sentence below.
        nlohmann::json array = nlohmann::json::array();
        for (const auto &connection : connections)
            array.push_back(connectionJson(connection));
        context.out << array.dump() << '\n';
        return;
    }
    if (connections.empty())
        context.out << "No connections.\n";
    for (const auto &connection : connections)
        printConnection(context.out, connection);
}

void add(const Context &context, const AddOptions &options)
{
    // Built before modify is entered, so a bad setting leaves the store alone and waiting for
    // standard input doesn't happen in the middle of a change.
    const ConnectionConfig connection = newConnection(options, context.in);
    ConnectionStore::modify([&](std::vector<ConnectionConfig> &connections) {
        connections.push_back(connection);
        return true;
    });
    requestReload();
    // Only the id is printed, ready to be passed to `connections remove` or `connections test`.
    context.out << connection.id.toString() << '\n';
}

void remove(const std::string &idText)
{
    const Uuid id = connectionId(idText);
    bool removed = false;
    // The callback reports whether it changed the list, and removed carries the same answer out of
    // it.
    ConnectionStore::modify([&](std::vector<ConnectionConfig> &connections) {
        removed = std::erase_if(connections, [&](const ConnectionConfig &c) { return c.id == id; }) > 0;
        return removed;
    });
    // Thrown before requestReload, so an unknown id triggers no reload.
    if (!removed)
        throw DomilaError::notFound("Connection");
    requestReload();
}

void test(const Context &context, const std::string &idText)
{
    // Asks the service itself for its devices, so an error from the connector reaches the caller
    // instead of a count of zero.
    const auto count = makeConnector(findConnection(connectionId(idText)))->devices().size();
    if (context.json)
        context.out << nlohmann::json{{"devices", count}}.dump() << '\n';
    else
        context.out << count << (count == 1 ? " device\n" : " devices\n");
}

// The raw names offered for --kind. They must be ones connectorKindFromRaw accepts, because
// newConnection relies on that.
std::vector<std::string> kindNames()
{
    std::vector<std::string> names;
    for (ConnectorKind kind : allConnectorKinds)
        names.emplace_back(rawValue(kind));
    return names;
}

} // namespace

void addConnectionCommands(CLI::App &app, Context &context)
{
    auto *connections = app.add_subcommand("connections", "Manage the connections to your services");
    connections->require_subcommand(1);

    connections->add_subcommand("list", "List the connections (secrets are never shown)")->callback([&context] { list(context); });

    // Filled in by the parser and read by the callback later; a local variable would be gone by
    // then.
    auto options = std::make_shared<AddOptions>();
    auto *addCommand = connections->add_subcommand("add", "Add a connection and print its id");
    addCommand->add_option("--kind", options->kind, "The service")->required()->check(CLI::IsMember(kindNames()));
    addCommand->add_option("--name", options->name, "Shown name (default: the service's name)");
    addCommand->add_option("--setting", options->settings, "A setting as KEY=VALUE; repeat for more");
    addCommand->add_flag("--secret-stdin", options->secretFromStdin, "Read the token, key or password from standard input");
    addCommand->callback([&context, options] { add(context, *options); });

    auto removeId = std::make_shared<std::string>();
    auto *removeCommand = connections->add_subcommand("remove", "Remove a connection");
    removeCommand->add_option("ID", *removeId, "The connection's id")->required();
    removeCommand->callback([removeId] { remove(*removeId); });

    auto testId = std::make_shared<std::string>();
    auto *testCommand = connections->add_subcommand("test", "Reach a connection and count its devices");
    testCommand->add_option("ID", *testId, "The connection's id")->required();
    testCommand->callback([&context, testId] { test(context, *testId); });
}

} // namespace domila::cli
