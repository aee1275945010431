/*
 * Turns mpv's events into a position and at most one failed signal. The wakeup callback only
 * queues handleEvents on the player's thread, where the waiting events are drained. Each new
 * position restarts the watchdog; its timeout, or a stream that ends in error, leads to fail.
 */
#include "player/mpvplayer.h"

namespace domila {

namespace {

// Called on one of mpv's threads.
void wakeUp(void *player)
{
    QMetaObject::invokeMethod(static_cast<QObject *>(player), "handleEvents", Qt::QueuedConnection);
}

} // namespace

MpvPlayer::MpvPlayer(const QUrl &url, const std::optional<std::string> &authorization, QObject *parent)
    : QObject(parent)
    , m_core(std::make_shared<MpvCore>(url, authorization))
{
    m_watchdog.setSingleShot(true);
    m_watchdog.setInterval(frameTimeout);
    connect(&m_watchdog, &QTimer::timeout, this, &MpvPlayer::fail);
    // Started at once, so a stream that never delivers a position also fails after 15 seconds.
    m_watchdog.start();
    mpv_observe_property(m_core->handle(), 0, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_set_wakeup_callback(m_core->handle(), wakeUp, this);
}

MpvPlayer::~MpvPlayer()
{
    // mpv holds its wakeup lock while calling back: once this returns no call is under way.
    mpv_set_wakeup_callback(m_core->handle(), nullptr, nullptr);
    // The view may still share the core, so the stream is closed here without waiting for the
    // core's destruction.
    m_core->stop();
}

void MpvPlayer::stop()
{
    m_watchdog.stop();
    m_core->stop();
}

void MpvPlayer::handleEvents()
{
    // One wakeup can stand for several events, so all are taken; the timeout of 0 keeps the wait
    // from blocking.
    while (true) {
        const mpv_event *event = mpv_wait_event(m_core->handle(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            return;
        handle(*event);
    }
}

void MpvPlayer::handle(const mpv_event &event)
{
    if (event.event_id == MPV_EVENT_END_FILE) {
        const auto *end = static_cast<const mpv_event_end_file *>(event.data);
        if (end->reason == MPV_END_FILE_REASON_ERROR)
            fail();
    } else if (event.event_id == MPV_EVENT_PROPERTY_CHANGE) {
        const auto *property = static_cast<const mpv_event_property *>(event.data);
        // While time-pos is unavailable the format is not a double and there is no value to read.
        // After a failure, a late position must not start the watchdog again.
        if (property->format == MPV_FORMAT_DOUBLE && !m_failed) {
            m_position = *static_cast<const double *>(property->data);
            m_watchdog.start();
        }
    }
}

void MpvPlayer::fail()
{
    if (m_failed)
        return;
    m_failed = true;
    stop();
    Q_EMIT failed();
}

} // namespace domila
