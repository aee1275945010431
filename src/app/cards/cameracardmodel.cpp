#include "app/cards/cameracardmodel.h"

namespace domila {

CameraCardModel::CameraCardModel(const Camera &camera, QObject *parent)
    : CardModel(camera, false, {}, parent)
{
}

QString CameraCardModel::iconSymbol() const
{
    return QStringLiteral("video");
}

void CameraCardModel::setPower(bool on)
{
    Q_UNUSED(on)
}

} // namespace domila
