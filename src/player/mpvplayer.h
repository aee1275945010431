#pragma once

#include "player/mpvcore.h"

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>

namespace domila {

// A camera's live player: its mpv core, and the watch that calls the stream failed when mpv gives up on
// it or no new frame has come for a while. mpv's events arrive on its own thread and are handled here on
// the thread that owns the player.
class MpvPlayer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A camera card makes its player")

public:
    static constexpr std::chrono::seconds frameTimeout{15};

    MpvPlayer(const QUrl &url, const std::optional<std::string> &authorization, QObject *parent = nullptr);
    ~MpvPlayer() override;

    [[nodiscard]] std::shared_ptr<MpvCore> core() const { return m_core; }
    // Seconds of the stream played so far; 0 before the first frame.
    [[nodiscard]] double position() const { return m_position; }
    // Closes the stream and stops watching it.
    void stop();

Q_SIGNALS:
    void failed();

private:
    Q_INVOKABLE void handleEvents();
    void handle(const mpv_event &event);
    void fail();

    std::shared_ptr<MpvCore> m_core;
    QTimer m_watchdog;
    double m_position = 0;
    bool m_failed = false;
};

} // namespace domila
