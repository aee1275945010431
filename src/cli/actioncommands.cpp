/*
 * Turns the program's device actions into subcommands of the command line, and adds one more that
 * lists the devices those actions can name. Names and options are derived from each action's
 * definition, so a new action needs no code here. Registration merely sets up storage and
 * callbacks; the option texts are converted and the action performed when the parser runs the
 * chosen callback. Values that do not convert end as the parser's validation errors, which carry
 * the option's name.
 */
#include "cli/actioncommands.h"

#include "core/actions/deviceactions.h"
#include "core/actions/deviceentities.h"

#include <cctype>
#include <ostream>
#include <type_traits>
#include <variant>

namespace domila::cli {

namespace {

// "AdjustTemperature" -> "adjust-temperature"
std::string kebab(const std::string &camel)
{
    std::string text;
    for (char c : camel) {
        // The cast matters: a negative char passed to isupper or tolower is undefined behaviour.
        // Each capital starts a word, the first without a dash, so "ABTest" would give "a-b-test".
        if (std::isupper(static_cast<unsigned char>(c))) {
            if (!text.empty())
                text += '-';
            text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            text += c;
        }
    }
    return text;
}

std::string commandName(const ActionDefinition &definition)
{
    // Expects typeName to end in "Intent", whose six characters are cut by length:
    // "AdjustTemperatureIntent" gives "adjust-temperature".
    return kebab(definition.typeName.substr(0, definition.typeName.size() - std::string("Intent").size()));
}

std::string optionName(const ActionParameter &parameter)
{
    // Registration, the lookup in the callback and error messages all take the name from here, so
    // they cannot drift apart. The field deviceId becomes --device, not --device-id.
    return "--" + (parameter.field == "deviceId" ? std::string("device") : kebab(parameter.field));
}

ParameterValue parseBoolean(const ActionParameter &parameter, const std::string &text)
{
    // A power switch reads naturally as on/off as well.
    if (text == "true" || (parameter.field == "value" && text == "on"))
        return true;
    if (text == "false" || (parameter.field == "value" && text == "off"))
        return false;
    throw CLI::ValidationError(optionName(parameter), "must be true or false" +
                                                          std::string(parameter.field == "value" ? " (or on or off)" : "") + ", not " + text);
}

ParameterValue parse(const ActionParameter &parameter, const std::string &text)
{
    switch (parameter.type) {
    case ParameterType::boolean: return parseBoolean(parameter, text);
    case ParameterType::integer:
        try {
            std::size_t used = 0;
            const long long number = std::stoll(text, &used);
            // stoll stops at the first character that is no digit: for "12abc" used is 2 and the
            // size 5, so the text is refused. Text without a number or out of range throws and
            // reaches the same error.
            if (used == text.size())
                return static_cast<std::int64_t>(number);
        } catch (const std::exception &) {
        }
        throw CLI::ValidationError(optionName(parameter), "must be a whole number, not " + text);
    case ParameterType::text: return text;
    }
    return text;
}

std::string optionHelp(const ActionParameter &parameter)
{
    std::string help = parameter.title;
    if (parameter.type == ParameterType::boolean)
        help += parameter.field == "value" ? " (on or off)" : " (true or false)";
    if (parameter.defaultValue)
        help += " (default " + std::to_string(*parameter.defaultValue) + ")";
    return help;
}

void addAction(CLI::App &app, const DeviceAction &action)
{
    const auto &definition = action.definition;
    auto *command = app.add_subcommand(commandName(definition), definition.title);
    // The parser writes into these strings after this function has returned, so the callback
    // shares ownership of them. A map keeps its strings in place while more are added, which the
    // references given to add_option rely on.
    auto texts = std::make_shared<std::map<std::string, std::string>>();
    for (const auto &parameter : definition.parameters) {
        auto *option = command->add_option(optionName(parameter), (*texts)[parameter.field], optionHelp(parameter));
        if (!parameter.defaultValue)
            option->required();
    }
    // Holds action by reference, so the definitions must live until parsing is done.
    command->callback([&action, texts, command] {
        ParameterValues values;
        for (const auto &parameter : action.definition.parameters) {
            // An omitted option stays out of values; parsing its empty text would fail for a
            // boolean or an integer.
            if (command->count(optionName(parameter)) > 0)
                values[parameter.field] = parse(parameter, texts->at(parameter.field));
        }
        action.perform(values, DeviceHub());
    });
}

template<typename Entity>
void printEntities(const Context &context, const EntityQuery<Entity> &query, const std::vector<std::string> &ids, bool onlyDefault)
{
    const auto toJson = [](const Entity &entity) {
        nlohmann::json object{{"id", entity.id}, {"name", entity.name}};
        if (entity.room)
            object["room"] = *entity.room;
        return object;
    };
    const auto printOne = [&](const Entity &entity) { context.out << entity.name << "\n  " << entity.id << '\n'; };
    // The default takes precedence over any ids given. When there is none, JSON output is null and
    // plain output stays empty.
    if (onlyDefault) {
        const auto entity = query.defaultResult();
        if (context.json)
            context.out << (entity ? toJson(*entity) : nlohmann::json()).dump() << '\n';
        else if (entity)
            printOne(*entity);
        return;
    }
    // Without ids the query's suggestions are listed. JSON is collected and written as one array,
    // [] when nothing is found, while plain text is written entity by entity.
    const auto entities = ids.empty() ? query.suggestedEntities() : query.entities(ids);
    nlohmann::json list = nlohmann::json::array();
    for (const auto &entity : entities) {
        list.push_back(toJson(entity));
        if (!context.json)
            printOne(entity);
    }
    if (context.json)
        context.out << list.dump() << '\n';
}

struct EntityOptions {
    std::string kind;
    std::vector<std::string> ids;
    bool onlyDefault = false;
};

// The words of the kinds that actions and widgets name, in the order of Device.
std::vector<std::string> entityWords()
{
    // Unpacks the alternatives of the Device variant into Kinds, so a kind added there appears
    // here by itself. A kind with an empty word is left out.
    return []<typename... Kinds>(std::type_identity<std::variant<Kinds...>>) {
        std::vector<std::string> words;
        for (const char *word : {Kinds::names.entitiesWord...}) {
            if (*word)
                words.emplace_back(word);
        }
        return words;
    }(std::type_identity<Device>());
}

// Lists the entities of the kind the word names.
void printEntitiesOf(const Context &context, const EntityOptions &options)
{
    // The fold tries the kinds in order and stops at the first whose word matches; the comma
    // expression supplies the true that printEntities, returning nothing, cannot.
    [&]<typename... Kinds>(std::type_identity<std::variant<Kinds...>>) {
        (void)((options.kind == Kinds::names.entitiesWord
                    ? (printEntities(context, EntityQuery<DeviceEntity<Kinds>>(), options.ids, options.onlyDefault), true)
                    : false) || ...);
    }(std::type_identity<Device>());
}

void addEntities(CLI::App &app, Context &context)
{
    auto options = std::make_shared<EntityOptions>();
    const auto words = entityWords();
    std::string listed;
    for (const auto &word : words)
        listed += (listed.empty() ? "" : ", ") + word;
    auto *command = app.add_subcommand("entities", "List the devices of one kind that widgets and actions can name");
    command->add_option("KIND", options->kind, listed)->required()->check(CLI::IsMember(words));
    // The delimiter splits one argument: "--ids a,b" gives the two ids a and b.
    command->add_option("--ids", options->ids, "Only these device ids, comma-separated")->delimiter(',');
    command->add_flag("--default", options->onlyDefault, "Only the device chosen when none is set");
    // Context is read when the callback runs, not at registration, so it must outlive parsing.
    command->callback([&context, options] { printEntitiesOf(context, *options); });
}

} // namespace

void addActionCommands(CLI::App &app, Context &context)
{
    for (const auto &action : deviceActions())
        addAction(app, action);
    addEntities(app, context);
}

} // namespace domila::cli
