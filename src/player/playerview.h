#pragma once

#include "player/mpvplayer.h"

#include <QPointer>
#include <QQuickFramebufferObject>
#include <QtQml/qqmlregistration.h>

namespace domila {

// The surface a camera's live picture is drawn on, through mpv's OpenGL render API. Given another
// player it switches to it; given the same one it does nothing.
class PlayerView : public QQuickFramebufferObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(domila::MpvPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)

public:
    explicit PlayerView(QQuickItem *parent = nullptr);

    [[nodiscard]] MpvPlayer *player() const { return m_player; }
    void setPlayer(MpvPlayer *player);
    // The core the renderer draws; none without a player.
    [[nodiscard]] std::shared_ptr<MpvCore> core() const;

    [[nodiscard]] Renderer *createRenderer() const override;

Q_SIGNALS:
    void playerChanged();

private:
    QPointer<MpvPlayer> m_player;
};

} // namespace domila
