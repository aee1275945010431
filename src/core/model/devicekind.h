#pragma once

namespace domila {

// Every name the system gives one kind of device; each kind's record holds its own (device.h), so a new
// kind is named in one place.
struct DeviceKindNames {
    // "kind" in the device JSON that domilactl prints and the widgets read.
    const char *json;
    // What the panel's cards call the kind, which picks the card that draws it.
    const char *card;
    // How `domilactl devices` names the kind after a device's name.
    const char *label;
    // The kind as a title, in menus and in what a device of the kind cannot do.
    const char *title;
    // The symbol its card shows.
    const char *symbol;
    // The kind of its commands in `domilactl send` and the usage events; empty where it takes none.
    const char *commandWord;
    // The word `domilactl entities` lists the kind by; empty for a kind that no action names.
    const char *entitiesWord;
};

} // namespace domila
