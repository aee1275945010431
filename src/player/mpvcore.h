#pragma once

#include <mpv/client.h>

#include <QUrl>

#include <mutex>
#include <optional>
#include <string>

namespace domila {

// One live stream's mpv core, shared by the card's player and the view that draws it: whichever lets go
// last destroys it, after the view has freed its render context. Thread-safe.
class MpvCore {
public:
    // Muted, without controls, scripts or terminal output; the header goes with every HTTP request.
    MpvCore(QUrl url, const std::optional<std::string> &authorization);
    ~MpvCore();
    MpvCore(const MpvCore &) = delete;
    MpvCore &operator=(const MpvCore &) = delete;

    [[nodiscard]] mpv_handle *handle() const { return m_handle; }

    // Opens the stream, once the view can draw it; does nothing after stop().
    void load();
    // Closes the stream for good.
    void stop();

private:
    mpv_handle *m_handle;
    QUrl m_url;
    std::mutex m_mutex;
    bool m_stopped = false;
};

} // namespace domila
