#pragma once

#include "widgets/timeline/widgetentry.h"
#include "widgets/views/widgetviewmodel.h"

#include <QVariantList>

namespace domila {

// The television widget in its three sizes: the volume readout, the power chip and TV tile, the volume
// buttons with mute, the channel block and the input chips. Shows only the last entry it was given.
class TVWidgetModel : public WidgetViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Widgets are made by the host")
    Q_PROPERTY(QString volumeText READ volumeText NOTIFY changed)
    Q_PROPERTY(QString speakerSymbol READ speakerSymbol NOTIFY changed)
    Q_PROPERTY(bool muted READ muted NOTIFY changed)
    Q_PROPERTY(QString muteSymbol READ muteSymbol NOTIFY changed)
    Q_PROPERTY(QString muteLabel READ muteLabel NOTIFY changed)
    Q_PROPERTY(QString powerChipLabel READ powerChipLabel NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(bool showChannels READ showChannels NOTIFY changed)
    Q_PROPERTY(QVariantList inputChips READ inputChips NOTIFY changed)

public:
    // Inputs beyond these are not offered: the row has room for four chips.
    static constexpr int shownInputs = 4;

    TVWidgetModel(TVEntry entry, WidgetFamily family, ActionHandler run, QObject *parent = nullptr);

    void show(TVEntry entry);

    // The volume, or "—" while muted.
    [[nodiscard]] QString volumeText() const;
    [[nodiscard]] QString speakerSymbol() const;
    [[nodiscard]] bool muted() const;
    [[nodiscard]] QString muteSymbol() const;
    [[nodiscard]] QString muteLabel() const;
    [[nodiscard]] QString powerChipLabel() const;
    // The small layout's last line: the input while on, else "Off".
    [[nodiscard]] QString summary() const;
    [[nodiscard]] bool showChannels() const;
    [[nodiscard]] QVariantList inputChips() const;

    Q_INVOKABLE void decreaseVolume();
    Q_INVOKABLE void increaseVolume();
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void previousChannel();
    Q_INVOKABLE void nextChannel();
    Q_INVOKABLE void chooseInput(int index);

private:
    [[nodiscard]] std::vector<std::string> offeredInputs() const;
    void adjustVolume(std::int64_t delta);
    void changeChannel(bool up);

    TVEntry m_entry;
};

} // namespace domila
