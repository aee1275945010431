/*
 * Gathers the descriptors of the connector kinds into one list and answers lookups by kind from
 * it, so a new kind has to be added to the array.
 */
#include "core/hub/kindregistry.h"

#include "core/connectors/camerabridge/camerabridgekind.h"
#include "core/connectors/homeassistant/homeassistantkind.h"
#include "core/connectors/hue/huekind.h"
#include "core/connectors/lgthinq/lgthinqkind.h"
#include "core/connectors/simulated/simulatedkind.h"
#include "core/connectors/smartthings/smartthingskind.h"
#include "core/connectors/tuya/tuyakind.h"

#include <algorithm>
#include <array>

namespace domila {

std::span<const KindDescriptor *const> kindDescriptors()
{
    // Built at the first call and kept until the program ends, so the returned span stays valid.
    static const std::array registry{&simulatedKind(), &lgThinQKind(), &homeAssistantKind(), &smartThingsKind(),
                                     &hueKind(),       &tuyaKind(),    &cameraKind()};
    return registry;
}

// find yields an iterator to a pointer: one star gives the pointer, the other the descriptor.
const KindDescriptor &descriptorOf(ConnectorKind kind)
{
    const auto all = kindDescriptors();
    // Every kind a record can hold has its descriptor here.
    return **std::ranges::find(all, kind, &KindDescriptor::kind);
}

std::string displayName(ConnectorKind kind)
{
    return std::string(descriptorOf(kind).displayName);
}

std::string summary(ConnectorKind kind)
{
    return std::string(descriptorOf(kind).summary);
}

} // namespace domila
