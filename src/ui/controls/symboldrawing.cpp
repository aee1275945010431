/*
 * Draws a bundled SVG symbol in a single colour inside a Qt Quick item. The setters store a new
 * name or colour, emit the change and call update(), which makes Qt call paint() later. paint()
 * renders the SVG into an image of its own, tints it there and copies the result to the item's
 * painter.
 */
#include "ui/controls/symboldrawing.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSvgRenderer>

#include <cmath>

SymbolDrawing::SymbolDrawing(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void SymbolDrawing::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
    update();
}

void SymbolDrawing::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void SymbolDrawing::paint(QPainter *painter)
{
    if (m_name.isEmpty() || width() <= 0 || height() <= 0)
        return;
    const QString file = QStringLiteral(":/Domila/Ui/icons/%1.svg").arg(m_name);
    if (!QFile::exists(file))
        return;
    QSvgRenderer drawing(file);
    if (!drawing.isValid())
        return;
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Sized in device pixels and rounded up so that no edge is cut off: 24.5 wide at ratio 1.5 is
    // 36.75, which becomes 37.
    QImage layer(QSize(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    QPainter recolour(&layer);
    // Keeps the drawing's proportions and centres it: a 20x10 symbol in a 40x40 item becomes 40x20
    // and starts at y = 10.
    const QSizeF fitted = drawing.defaultSize().toSizeF().scaled(size(), Qt::KeepAspectRatio);
    drawing.render(&recolour, QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted));
    // Every pixel drawn keeps its coverage and takes the colour.
    recolour.setCompositionMode(QPainter::CompositionMode_SourceIn);
    recolour.fillRect(QRectF(QPointF(0, 0), size()), m_color);
    recolour.end();
    painter->drawImage(QRectF(QPointF(0, 0), size()), layer);
}
