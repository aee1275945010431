/*
 * Gives a widget's QML window its kind, model and size, and turns the window's calls into signals
 * for the host.
 */
#include "widgets/host/widgetframe.h"

namespace domila {

WidgetFrame::WidgetFrame(WidgetKind kind, WidgetViewModel *model, QObject *parent)
    : QObject(parent), m_kind(kind), m_model(model)
{
    // Any change of the model is passed on as a size change, even if the family stayed the same.
    connect(model, &WidgetViewModel::changed, this, &WidgetFrame::sizeChanged);
}

QSize WidgetFrame::sizeOf(WidgetFamily family)
{
    switch (family) {
    case WidgetFamily::small: return {170, 170};
    case WidgetFamily::medium: return {364, 170};
    case WidgetFamily::large: return {364, 382};
    }
    return {364, 382};
}

QString WidgetFrame::kind() const
{
    return QString::fromStdString(kindName(m_kind));
}

QSize WidgetFrame::size() const
{
    // The QPointer turns null once the model is deleted, and the small size is used then.
    return m_model ? sizeOf(m_model->family()) : sizeOf(WidgetFamily::small);
}

void WidgetFrame::requestMenu()
{
    Q_EMIT menuRequested();
}

void WidgetFrame::remember(int x, int y)
{
    Q_EMIT moved(QPoint(x, y));
}

} // namespace domila
