import QtQuick
import Domila.Player

// A camera card's live picture; the card loads it by address once its player exists.
PlayerView {
    objectName: "playerView"
}
