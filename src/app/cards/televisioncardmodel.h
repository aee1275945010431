#pragma once

#include "app/cards/cardmodel.h"

#include <QVariantList>

namespace domila {

// The television card: volume in steps of two kept inside 0…maxVolume, mute, channel steps where the
// set has them, and one chip per input.
class TelevisionCardModel : public CardModel {
    Q_OBJECT
    Q_PROPERTY(QString volumeText READ volumeText NOTIFY changed)
    Q_PROPERTY(bool muted READ muted NOTIFY changed)
    Q_PROPERTY(bool showChannels READ showChannels NOTIFY changed)
    Q_PROPERTY(QVariantList inputChips READ inputChips NOTIFY changed)

public:
    TelevisionCardModel(const Television &tv, bool busy, CommandHandler send, QObject *parent = nullptr);

    [[nodiscard]] QString iconSymbol() const override;
    [[nodiscard]] QString volumeText() const;
    [[nodiscard]] bool muted() const { return tv().state.muted; }
    [[nodiscard]] bool showChannels() const { return tv().capabilities.channels; }
    [[nodiscard]] QVariantList inputChips() const;

    Q_INVOKABLE void setPower(bool on) override;
    Q_INVOKABLE void decreaseVolume();
    Q_INVOKABLE void increaseVolume();
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void channelDown();
    Q_INVOKABLE void channelUp();
    Q_INVOKABLE void chooseInput(int index);

private:
    [[nodiscard]] const Television &tv() const { return std::get<Television>(device()); }
    void stepVolume(std::int64_t step);
    void stepChannel(TvChannel channel);
};

} // namespace domila
