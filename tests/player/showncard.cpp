/*
 * Builds a CameraCard from inline QML around the given camera's model and puts it in a plain
 * window, whose showing and hiding then drive the card.
 */
#include "showncard.h"

#include "player/mpvplayer.h"

#include <stdexcept>

namespace domila::test {

ShownCard::ShownCard(const Camera &camera)
    : m_model(camera)
{
    m_engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&m_engine);
    component.setData("import Domila.App\nCameraCard { width: 380 }", QUrl());
    m_card.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties({{"model", QVariant::fromValue(&m_model)}})));
    // A QML error and a root that is no QQuickItem both end up as null here.
    if (!m_card)
        throw std::runtime_error(component.errorString().toStdString());
    m_card->setParentItem(m_window.contentItem());
    // Lets the window drop its scene graph once hidden, which releaseResources() in hide() relies
    // on.
    m_window.setPersistentSceneGraph(false);
    m_window.resize(400, 400);
}

double ShownCard::playedSeconds() const
{
    const auto *player = qobject_cast<const MpvPlayer *>(m_model.player());
    return player ? player->position() : 0.0;
}

void ShownCard::show()
{
    m_window.show();
}

void ShownCard::hide()
{
    m_window.hide();
    m_window.releaseResources();
}

} // namespace domila::test
