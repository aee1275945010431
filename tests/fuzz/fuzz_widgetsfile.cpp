// The widget host's widgets.json, as it is loaded at start and after every change.

#include "fuzzing.h"

#include "widgets/configuration/widgetsfile.h"

using namespace domila;

namespace {

std::filesystem::path folder;

void checkDevice(const std::optional<ChosenDevice> &device)
{
    if (!device)
        return;
    fuzzing::requireUtf8(device->id, "chosen device id");
    fuzzing::requireUtf8(device->name, "chosen device name");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    folder = fuzzing::usePrivateHome();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto file = folder / "widgets.json";
    fuzzing::writeFile(file, std::string_view(reinterpret_cast<const char *>(data), size));
    const WidgetsConfiguration configuration = WidgetsFile::load(file);
    for (const auto &widget : configuration.widgets)
        checkDevice(widget.device);
    for (const auto &control : configuration.controls)
        checkDevice(control.device);
    // Saved as the host saves it after a change, the configuration loads back unchanged.
    const auto saved = folder / "saved.json";
    std::filesystem::remove(saved);
    WidgetsFile::save(saved, configuration);
    if (WidgetsFile::load(saved) != configuration)
        fuzzing::fail("a widgets file does not load back as saved");
    return 0;
}
