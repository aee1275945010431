#pragma once

#include "app/cards/cameracardmodel.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

namespace domila::test {

// A camera card in a window of its own, shown and closed the way the panel is.
class ShownCard {
public:
    explicit ShownCard(const Camera &camera);

    [[nodiscard]] CameraCardModel &model() { return m_model; }
    // Seconds of the stream the card's player has played; 0 without a player.
    [[nodiscard]] double playedSeconds() const;
    void show();
    // Hides the window and drops its drawing resources, as the panel does when it closes.
    void hide();

private:
    CameraCardModel m_model;
    QQmlEngine m_engine;
    QQuickWindow m_window;
    std::unique_ptr<QQuickItem> m_card;
};

} // namespace domila::test
