/*
 * Picks the card class by visiting the device variant, with one overload for each kind that has a
 * card. Other kinds fall to the template and give null, so callers must check the result.
 */
#include "app/cards/makecardmodel.h"

#include "app/cards/airconditionercardmodel.h"
#include "app/cards/cameracardmodel.h"
#include "app/cards/lightcardmodel.h"
#include "app/cards/televisioncardmodel.h"

namespace domila {

namespace {

// At an equal match a plain overload wins over the template, so a new kind shows no card until it
// gets an overload here.
struct CardMaker {
    bool busy;
    CommandHandler send;

    std::unique_ptr<CardModel> operator()(const AirConditioner &ac) const { return std::make_unique<AirConditionerCardModel>(ac, busy, send); }
    std::unique_ptr<CardModel> operator()(const Television &tv) const { return std::make_unique<TelevisionCardModel>(tv, busy, send); }
    std::unique_ptr<CardModel> operator()(const Light &light) const { return std::make_unique<LightCardModel>(light, busy, send); }
    std::unique_ptr<CardModel> operator()(const Camera &camera) const { return std::make_unique<CameraCardModel>(camera); }
    // Switches, covers, sensors and scenes have no card yet.
    template<typename Kind>
    std::unique_ptr<CardModel> operator()(const Kind &) const { return nullptr; }
};

} // namespace

std::unique_ptr<CardModel> makeCardModel(const Device &device, bool busy, CommandHandler send)
{
    return std::visit(CardMaker{busy, std::move(send)}, device);
}

} // namespace domila
