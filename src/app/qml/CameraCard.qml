import QtQuick
import Domila.App

// A camera: for now only its header; the live picture joins it with the player.
DeviceCard {
    spacing: 12
    hasSwitch: false
}
