#pragma once

#include "app/cards/cardmodel.h"

#include <memory>

namespace domila {

// The card for the device's kind; none for a kind without one. Cameras take no commands and are never shown
// busy.
[[nodiscard]] std::unique_ptr<CardModel> makeCardModel(const Device &device, bool busy, CommandHandler send);

} // namespace domila
