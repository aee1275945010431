/*
 * Runs a camera card through idle, playing and failed. start() checks the stream address and opens
 * a player, the player's failed() signal leads to markFailed(), and teardown() returns the card to
 * idle. The texts and symbols follow m_failed, so each change of state ends in notify().
 */
#include "app/cards/cameracardmodel.h"

#include "app/cards/cameraplayer.h"

#include <QUrl>

namespace domila {

namespace {

const QString offlineText = QStringLiteral("Camera offline");

// Only the bridge's own HTTP(S) playlist is played: an address that names a local file or one of mpv's
// other protocols is as unusable as one that does not parse.
std::optional<QUrl> playableURL(const std::string &text)
{
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (!url.isValid() || !web || url.host().isEmpty())
        return std::nullopt;
    return url;
}

} // namespace

CameraCardModel::CameraCardModel(const Camera &camera, QObject *parent)
    : CardModel(camera, false, {}, parent)
{
}

CameraCardModel::~CameraCardModel() = default;

QString CameraCardModel::iconSymbol() const
{
    return QString::fromLatin1(Camera::names.symbol);
}

QString CameraCardModel::statusLineText() const
{
    return m_failed ? offlineText : CardModel::statusLineText();
}

QString CameraCardModel::placeholderSymbol() const
{
    return m_failed ? QStringLiteral("video.slash") : QStringLiteral("video");
}

QString CameraCardModel::placeholderText() const
{
    return m_failed ? offlineText : QStringLiteral("Connecting…");
}

void CameraCardModel::start()
{
    // A player that failed is still held, so start() does nothing after a playback failure until
    // teardown() has released it.
    if (m_player)
        return;
    const std::optional<QUrl> url = playableURL(camera().streamURL);
    if (!url)
        return markFailed();
    try {
        m_player = openCameraPlayer(*url, camera().authHeader);
    } catch (const std::exception &) {
        return markFailed();
    }
    // The player is known here only as a QObject, so the signal is connected by name and looked up
    // at run time.
    connect(m_player.get(), SIGNAL(failed()), this, SLOT(markFailed()));
    m_failed = false;
    notify();
}

void CameraCardModel::teardown()
{
    // Read before both are cleared below; an idle card then notifies nobody.
    const bool changes = m_player || m_failed;
    m_player.reset();
    m_failed = false;
    if (changes)
        notify();
}

// Keeps m_player, since this slot can run inside the player's own signal, where deleting the
// sender would be unsafe.
void CameraCardModel::markFailed()
{
    m_failed = true;
    notify();
}

void CameraCardModel::setPower(bool on)
{
    Q_UNUSED(on)
}

} // namespace domila
