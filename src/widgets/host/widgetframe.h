#pragma once

#include "widgets/configuration/widgetsconfiguration.h"
#include "widgets/views/widgetviewmodel.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QtQml/qqmlregistration.h>

namespace domila {

// The desktop window around one widget as QML sees it: which view to draw, its size for the family,
// and the two things the window tells the host (the menu was asked for, the widget was moved).
class WidgetFrame : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Frames are made by the host")
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(QObject *model READ model CONSTANT)
    Q_PROPERTY(QSize size READ size NOTIFY sizeChanged)

public:
    WidgetFrame(WidgetKind kind, WidgetViewModel *model, QObject *parent = nullptr);

    // The window's size in each family.
    [[nodiscard]] static QSize sizeOf(WidgetFamily family);

    [[nodiscard]] QString kind() const;
    [[nodiscard]] QObject *model() const { return m_model; }
    [[nodiscard]] QSize size() const;

    Q_INVOKABLE void requestMenu();
    Q_INVOKABLE void remember(int x, int y);

Q_SIGNALS:
    void sizeChanged();
    void menuRequested();
    void moved(QPoint position);

private:
    WidgetKind m_kind;
    QPointer<WidgetViewModel> m_model;
};

} // namespace domila
