/*
 * Holds one device record and a busy flag, and derives from them what a card displays and whether
 * it accepts commands. New records enter through update(), which emits one changed() for the whole
 * card. Commands leave through the handler, gated by interactive() and, for the controls, by power
 * as well.
 */
#include "app/cards/cardmodel.h"

#include "core/model/statusline.h"

#include <array>
#include <type_traits>

namespace domila {

namespace {

constexpr qreal dimmedCard = 0.6;
constexpr qreal dimmedControls = 0.55;

} // namespace

CardModel::CardModel(Device device, bool busy, CommandHandler send, QObject *parent)
    : QObject(parent)
    , m_device(std::move(device))
    , m_busy(busy)
    , m_send(std::move(send))
{
}

QString CardModel::kind() const
{
    return QString::fromLatin1(kindNames(m_device).card);
}

QString CardModel::deviceIdText() const
{
    return QString::fromStdString(deviceId(m_device));
}

QString CardModel::name() const
{
    return QString::fromStdString(deviceName(m_device));
}

QString CardModel::statusLineText() const
{
    return QString::fromStdString(statusLine(m_device));
}

bool CardModel::power() const
{
    return std::visit([](const auto &payload) {
        // Kinds whose state has no power field count as off, which also keeps their controls
        // disabled and dimmed.
        if constexpr (requires { payload.state.power; })
            return payload.state.power;
        else
            return false;
    }, m_device);
}

bool CardModel::interactive() const
{
    return !m_busy && reachable();
}

qreal CardModel::cardOpacity() const
{
    return interactive() ? 1.0 : dimmedCard;
}

qreal CardModel::controlsOpacity() const
{
    return controlsEnabled() ? 1.0 : dimmedControls;
}

void CardModel::update(const Device &device, bool busy)
{
    // The index check keeps the variant on one alternative for the card's whole life; the std::get
    // calls in subclasses rely on that.
    if (device.index() != m_device.index() || (device == m_device && busy == m_busy))
        return;
    // Runs while m_device is still the old record, so an override can compare the two.
    aboutToShow(device);
    m_device = device;
    m_busy = busy;
    notify();
}

void CardModel::sendIfInteractive(const DeviceCommand &command)
{
    if (interactive() && m_send)
        m_send(command);
}

void CardModel::sendFromControls(const DeviceCommand &command)
{
    if (controlsEnabled())
        sendIfInteractive(command);
}

} // namespace domila
