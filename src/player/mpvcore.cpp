#include "player/mpvcore.h"

#include <array>
#include <stdexcept>

namespace domila {

namespace {

void setOption(mpv_handle *handle, const char *name, const char *value)
{
    if (mpv_set_option_string(handle, name, value) < 0)
        throw std::runtime_error(std::string("mpv refused the option ") + name);
}

// A list option set as a node, so a comma inside the header cannot split it into two.
void setHeaderFields(mpv_handle *handle, const std::string &field)
{
    mpv_node entry{};
    entry.format = MPV_FORMAT_STRING;
    entry.u.string = const_cast<char *>(field.c_str());
    mpv_node_list list{1, &entry, nullptr};
    mpv_node fields{};
    fields.format = MPV_FORMAT_NODE_ARRAY;
    fields.u.list = &list;
    if (mpv_set_option(handle, "http-header-fields", MPV_FORMAT_NODE, &fields) < 0)
        throw std::runtime_error("mpv refused the request header");
}

void configure(mpv_handle *handle)
{
    static constexpr std::array<std::array<const char *, 2>, 13> options{{
        {"vo", "libmpv"},
        {"hwdec", "no"},
        // The card never plays sound: the audio track is not even decoded.
        {"mute", "yes"},
        {"aid", "no"},
        // Fill the frame and crop what sticks out, keeping the picture's aspect.
        {"keepaspect", "yes"},
        {"panscan", "1.0"},
        // Nothing of mpv's own reaches the terminal, the request headers included.
        {"terminal", "no"},
        {"msg-level", "all=no"},
        {"load-scripts", "no"},
        {"ytdl", "no"},
        {"input-default-bindings", "no"},
        {"idle", "yes"},
        // A live picture needs no history to seek back in.
        {"demuxer-max-back-bytes", "0"},
    }};
    for (const auto &[name, value] : options)
        setOption(handle, name, value);
}

} // namespace

MpvCore::MpvCore(QUrl url, const std::optional<std::string> &authorization)
    : m_handle(mpv_create())
    , m_url(std::move(url))
{
    if (!m_handle)
        throw std::runtime_error("mpv could not be created");
    try {
        configure(m_handle);
        if (authorization)
            setHeaderFields(m_handle, "Authorization: " + *authorization);
        if (mpv_initialize(m_handle) < 0)
            throw std::runtime_error("mpv could not start");
    } catch (...) {
        mpv_terminate_destroy(m_handle);
        throw;
    }
}

MpvCore::~MpvCore()
{
    mpv_terminate_destroy(m_handle);
}

void MpvCore::load()
{
    std::lock_guard lock(m_mutex);
    if (m_stopped)
        return;
    const QByteArray url = m_url.toEncoded();
    const char *command[] = {"loadfile", url.constData(), nullptr};
    mpv_command_async(m_handle, 0, command);
}

void MpvCore::stop()
{
    std::lock_guard lock(m_mutex);
    if (m_stopped)
        return;
    m_stopped = true;
    const char *command[] = {"stop", nullptr};
    mpv_command(m_handle, command);
}

} // namespace domila
