/*
 * Stores secrets as separate items in the desktop keyring through libsecret's blocking calls. Two
 * schemas keep connection fields and named secrets apart, and the attributes of an item, not its
 * label, are what finds it again. libsecret reports failures through a GError, which check turns
 * into a DomilaError. Since check throws, whatever libsecret handed out must be released before it
 * is called.
 */
#include "core/storage/keyringsecretstore.h"

#include "core/model/domilaerror.h"

#include <libsecret/secret.h>

namespace domila {

namespace {

// SECRET_SCHEMA_NONE makes the schema name part of each match, so a search here does not return
// items of namedSchema. Changing the name or the attributes would leave items already stored
// unfound. The entry with a null name ends the attribute list.
const SecretSchema *schema()
{
    static const SecretSchema domilaSchema = {
        "local.domila.ConnectionSecret",
        SECRET_SCHEMA_NONE,
        {{"connection", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"field", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &domilaSchema;
}

const SecretSchema *namedSchema()
{
    static const SecretSchema domilaSchema = {
        "local.domila.NamedSecret",
        SECRET_SCHEMA_NONE,
        {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &domilaSchema;
}

// store and erase walk this list and nothing else: a field not named here is neither saved nor
// removed, so a new kind of secret has to be added.
constexpr const char *knownFields[] = {"secret", "refresh_token", "client_secret"};

// Takes ownership of the error. The message is copied before g_error_free, which releases it; a
// null error means success.
void check(GError *error)
{
    if (!error)
        return;
    const std::string reason = error->message ? error->message : "unknown error";
    g_error_free(error);
    throw DomilaError::message("The desktop keyring is not available (" + reason +
                               "). Start a Secret Service such as GNOME Keyring or KWallet, "
                               "or set DOMILA_SECRET_STORE=file to keep secrets in a private file instead.");
}

// Clearing an item that does not exist sets no error, so this may be called for fields that were
// never stored. The final nullptr ends the attribute arguments.
void clearField(const std::string &connection, const char *field)
{
    GError *error = nullptr;
    secret_password_clear_sync(schema(), nullptr, &error, "connection", connection.c_str(), "field", field, nullptr);
    check(error);
}

// Every item of ours; nullptr with error set when the search failed. Secrets are read item by item
// afterwards, so one removed meanwhile is only missing instead of failing the whole search.
GList *searchAll(GError **error)
{
    // An empty attribute table puts no condition on connection or field, which leaves the schema
    // name as the only filter.
    GHashTable *any = g_hash_table_new(g_str_hash, g_str_equal);
    GList *items = secret_password_searchv_sync(schema(), any, static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK),
                                                nullptr, error);
    g_hash_table_unref(any);
    return items;
}

} // namespace

std::map<Uuid, SecretFields> KeyringSecretStore::loadAll()
{
    // An item that another program removes while the search reads it fails the whole search; a new
    // one, a moment later, sees the keyring as it is now.
    constexpr int attempts = 10;
    GError *error = nullptr;
    GList *items = searchAll(&error);
    for (int attempt = 1; error && attempt < attempts; ++attempt) {
        g_clear_error(&error);
        // g_usleep counts microseconds, so the pauses grow from 10 ms to 90 ms: nine retries and
        // 450 ms of waiting at most before the error is reported.
        g_usleep(static_cast<gulong>(attempt) * 10000);
        items = searchAll(&error);
    }
    check(error);

    std::map<Uuid, SecretFields> all;
    for (GList *node = items; node; node = node->next) {
        auto *item = static_cast<SecretRetrievable *>(node->data);
        GHashTable *attributes = secret_retrievable_get_attributes(item);
        const auto *connection = static_cast<const char *>(g_hash_table_lookup(attributes, "connection"));
        const auto *field = static_cast<const char *>(g_hash_table_lookup(attributes, "field"));
        // Errors are not asked for: an item removed since the search gives a null value and is
        // skipped below.
        SecretValue *value = secret_retrievable_retrieve_secret_sync(item, nullptr, nullptr);
        auto id = connection ? Uuid::parse(connection) : std::nullopt;
        if (id && field && value) {
            gsize length = 0;
            const gchar *bytes = secret_value_get(value, &length);
            // The length is passed along because a secret may contain zero bytes.
            all[*id][field] = std::string(bytes, length);
        }
        if (value)
            secret_value_unref(value);
        g_hash_table_unref(attributes);
    }
    g_list_free_full(items, g_object_unref);
    return all;
}

void KeyringSecretStore::store(const Uuid &connection, const SecretFields &fields)
{
    const std::string id = connection.toString();
    for (const char *field : knownFields) {
        auto it = fields.find(field);
        if (it == fields.end()) {
            // store replaces the whole set, so a known field missing from fields must lose its old
            // item.
            clearField(id, field);
            continue;
        }
        const std::string label = std::string("Domila ") + field + " of connection " + id;
        SecretValue *value = secret_value_new(it->second.data(), static_cast<gssize>(it->second.size()), "text/plain");
        GError *error = nullptr;
        // Storing with the same schema and attributes replaces the existing item instead of adding
        // a second one.
        secret_password_store_binary_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value, nullptr, &error,
                                          "connection", id.c_str(), "field", field, nullptr);
        secret_value_unref(value);
        check(error);
    }
}

void KeyringSecretStore::erase(const Uuid &connection)
{
    for (const char *field : knownFields)
        clearField(connection.toString(), field);
}

std::optional<std::string> KeyringSecretStore::named(const std::string &name)
{
    GError *error = nullptr;
    SecretValue *value = secret_password_lookup_binary_sync(namedSchema(), nullptr, &error, "name", name.c_str(), nullptr);
    check(error);
    // No value and no error means that nothing is stored under this name.
    if (!value)
        return std::nullopt;
    gsize length = 0;
    const gchar *bytes = secret_value_get(value, &length);
    std::string text(bytes, length);
    secret_value_unref(value);
    return text;
}

void KeyringSecretStore::storeNamed(const std::string &name, const std::string &value)
{
    SecretValue *secret = secret_value_new(value.data(), static_cast<gssize>(value.size()), "text/plain");
    const std::string label = "Domila " + name;
    GError *error = nullptr;
    secret_password_store_binary_sync(namedSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret, nullptr, &error, "name",
                                      name.c_str(), nullptr);
    secret_value_unref(secret);
    check(error);
}

void KeyringSecretStore::eraseNamed(const std::string &name)
{
    GError *error = nullptr;
    secret_password_clear_sync(namedSchema(), nullptr, &error, "name", name.c_str(), nullptr);
    check(error);
}

} // namespace domila
