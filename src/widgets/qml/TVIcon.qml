// The small television's tile.
SymbolTile {
    property bool on: false

    symbol: "tv"
    lit: on
}
