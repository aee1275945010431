#pragma once

#include "app/cards/cardmodel.h"

namespace domila {

// A camera's card shows its name and whether it is live; it takes no commands.
class CameraCardModel : public CardModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Cards are made by the panel")

public:
    explicit CameraCardModel(const Camera &camera, QObject *parent = nullptr);

    [[nodiscard]] QString iconSymbol() const override;
    Q_INVOKABLE void setPower(bool on) override;
};

} // namespace domila
