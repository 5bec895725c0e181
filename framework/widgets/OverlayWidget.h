#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

// A widget floating over another one (its target, else its parent) that recomputes its geometry
// whenever the target or the target's window moves or is resized: one computation per pass of
// the event loop, none while hidden.
class OverlayWidget : public QWidget
{
    Q_OBJECT
public:
    OverlayWidget(QWidget* parent, QObject* target);
    ~OverlayWidget() override;

    // The geometry to take for the current one; a null rectangle keeps it.
    virtual QRect calculateGeometry(const QRect& rect);
    // The rectangle the widget's own updates pass to calculateGeometry: its geometry, unless a
    // panel places something else by that rectangle (a toolbar its row, inside the shadow).
    virtual QRect currentPlacement() const { return geometry(); }

    void applyGeometry();
    // Queues one geometry update; returns whether the widget was visible.
    bool scheduleGeometryUpdate();
    void setAdjustSizeOnLayoutRequest(bool adjust) { adjustSizeOnLayoutRequest = adjust; }
    QWidget* targetWidget() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setupWatch();
    void unwatch(QPointer<QObject>& watched, QMetaObject::Connection& connection);
    void watch(QObject* object, QPointer<QObject>& watched, QMetaObject::Connection& connection);

    QPointer<QObject> target;
    bool hasTarget = false;
    bool geometryUpdatePending = false;
    QPointer<QObject> watchedWidget;
    QPointer<QObject> watchedWindow;
    QMetaObject::Connection widgetConnection;
    QMetaObject::Connection windowConnection;
    bool adjustSizeOnLayoutRequest = true;
};
