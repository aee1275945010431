/*
 * Draws a player's stream into a Qt Quick item through mpv's OpenGL render API. The item passes
 * the player's core to its renderer in synchronize, and render switches to it, creating the render
 * context and then loading the stream. For later frames mpv's callback emits frameReady, which
 * queues an update of the item and so leads to the next render.
 */
#include "player/playerview.h"

#include "player/framenotifier.h"

#include <mpv/render_gl.h>

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QQuickOpenGLUtils>

namespace domila {

namespace {

// mpv looks up its OpenGL functions through this, which works only while a context is current on
// the calling thread.
void *procAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}

// Called on one of mpv's threads.
void frameReady(void *notifier)
{
    Q_EMIT static_cast<FrameNotifier *>(notifier)->frameReady();
}

// Runs on the scene graph's thread with its OpenGL context current. The render context is freed
// before the core is let go, as mpv requires.
class MpvRenderer : public QQuickFramebufferObject::Renderer {
public:
    explicit MpvRenderer(const PlayerView *view)
    {
        QObject::connect(&m_notifier, &FrameNotifier::frameReady, view, &QQuickItem::update, Qt::QueuedConnection);
    }
    // Releasing here, before the members are destroyed, ends mpv's callbacks while m_notifier
    // still exists.
    ~MpvRenderer() override { release(); }
    MpvRenderer(const MpvRenderer &) = delete;
    MpvRenderer &operator=(const MpvRenderer &) = delete;

    // Qt blocks the GUI thread during this call, so the item can be read. The shared pointer keeps
    // the core alive until render takes it, even if the player is deleted in between.
    void synchronize(QQuickFramebufferObject *item) override { m_next = static_cast<PlayerView *>(item)->core(); }

    void render() override
    {
        // A null m_next also counts as a change: the old core is released and nothing more is
        // drawn.
        if (m_next != m_core)
            switchTo(m_next);
        if (!m_context)
            return;
        QOpenGLFramebufferObject *target = framebufferObject();
        mpv_opengl_fbo fbo{static_cast<int>(target->handle()), target->width(), target->height(), 0};
        int flip = 0;
        mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &fbo}, {MPV_RENDER_PARAM_FLIP_Y, &flip}, {MPV_RENDER_PARAM_INVALID, nullptr}};
        mpv_render_context_render(m_context, params);
        // mpv leaves OpenGL state changed, which would disturb what the scene graph draws next.
        QQuickOpenGLUtils::resetOpenGLState();
    }

private:
    void switchTo(std::shared_ptr<MpvCore> core)
    {
        release();
        m_core = std::move(core);
        if (!m_core)
            return;
        mpv_opengl_init_params gl{procAddress, nullptr};
        const char *api = MPV_RENDER_API_TYPE_OPENGL;
        mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(api)},
                                     {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        // m_core stays set after a failure, so later frames find it equal to m_next and do not try
        // again.
        if (mpv_render_context_create(&m_context, m_core->handle(), params) < 0) {
            m_context = nullptr;
            return;
        }
        mpv_render_context_set_update_callback(m_context, frameReady, &m_notifier);
        // Loading comes last because the video output needs a render context to draw into, and the
        // callback must be ready for the first frame.
        m_core->load();
    }

    void release()
    {
        if (m_context)
            mpv_render_context_free(m_context);
        m_context = nullptr;
        m_core.reset();
    }

    FrameNotifier m_notifier;
    std::shared_ptr<MpvCore> m_core;
    std::shared_ptr<MpvCore> m_next;
    mpv_render_context *m_context = nullptr;
};

} // namespace

PlayerView::PlayerView(QQuickItem *parent)
    : QQuickFramebufferObject(parent)
{
}

void PlayerView::setPlayer(MpvPlayer *player)
{
    if (player == m_player)
        return;
    m_player = player;
    // Needed for a null player too, since the renderer lets go of the old core only when it next
    // draws.
    update();
    Q_EMIT playerChanged();
}

std::shared_ptr<MpvCore> PlayerView::core() const
{
    return m_player ? m_player->core() : nullptr;
}

QQuickFramebufferObject::Renderer *PlayerView::createRenderer() const
{
    return new MpvRenderer(this);
}

} // namespace domila
