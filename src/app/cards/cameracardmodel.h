#pragma once

#include "app/cards/cardmodel.h"

#include <memory>

namespace domila {

// A camera's card: its name, whether it is live, and its live picture. Playback starts when the card comes
// into view and is torn down when it leaves it, so a closed panel keeps no stream open. A stream that
// cannot be played leaves the card failed until it is shown again.
class CameraCardModel : public CardModel {
    Q_OBJECT
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QObject *player READ player NOTIFY changed)
    Q_PROPERTY(bool showsVideo READ showsVideo NOTIFY changed)
    Q_PROPERTY(bool showsLiveBadge READ showsLiveBadge NOTIFY changed)
    Q_PROPERTY(QString placeholderSymbol READ placeholderSymbol NOTIFY changed)
    Q_PROPERTY(QString placeholderText READ placeholderText NOTIFY changed)

public:
    explicit CameraCardModel(const Camera &camera, QObject *parent = nullptr);
    ~CameraCardModel() override;

    [[nodiscard]] QString iconSymbol() const override;
    [[nodiscard]] bool iconLit() const override { return camera().online; }
    [[nodiscard]] QString statusLineText() const override;
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] QObject *player() const { return m_player.get(); }
    [[nodiscard]] bool showsVideo() const { return m_player && !m_failed; }
    [[nodiscard]] bool showsLiveBadge() const { return camera().online && !m_failed; }
    [[nodiscard]] QString placeholderSymbol() const;
    [[nodiscard]] QString placeholderText() const;

    // Makes the player, once: a second call while it exists does nothing.
    Q_INVOKABLE void start();
    // Closes the stream and lets the player go; the card is idle again.
    Q_INVOKABLE void teardown();
    Q_INVOKABLE void setPower(bool on) override;

private:
    [[nodiscard]] const Camera &camera() const { return std::get<Camera>(device()); }
    Q_SLOT void markFailed();

    // The camera player's MpvPlayer, which lives in a library opened on demand.
    std::unique_ptr<QObject> m_player;
    bool m_failed = false;
};

} // namespace domila
