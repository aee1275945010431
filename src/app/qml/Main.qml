import QtQuick
import QtQuick.Window

Window {
    visible: true
    width: 360
    height: 200
    title: "Domila"
}
