#pragma once

#include "widgets/OverlayPanel.h"

#include <QPointer>

class OverlayLayoutProvider;
class QBoxLayout;
class QFrame;

// A panel in the bottom-right corner of the area the layout provider reports, stacked upwards
// above the notifications constructed before it. Subclasses fill the row layout and show it.
class Notification : public OverlayPanel
{
    Q_OBJECT
    Q_PROPERTY(int margin READ margin WRITE setMargin)
    Q_PROPERTY(int padding READ padding WRITE setPadding)
    Q_PROPERTY(int spacing READ spacing WRITE setSpacing)
public:
    Notification(QWidget* parent, OverlayLayoutProvider* provider);
    ~Notification() override;

    int margin() const { return marginValue; }
    void setMargin(int margin);
    int padding() const { return paddingValue; }
    void setPadding(int padding);
    int spacing() const { return spacingValue; }
    void setSpacing(int spacing);

    QRect calculateGeometry(const QRect& rect) override;
    // Puts padding and spacing into the row layout; subclasses add their own spacings.
    virtual void applyStyle();

    QFrame* rowFrame() const { return frame; }
    QBoxLayout* rowBoxLayout() const { return rowLayout; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // A notification that grows or shrinks, as one reused with another message, moves those
    // stacked above it.
    void resizeEvent(QResizeEvent* event) override;

    QFrame* frame = nullptr;
    QBoxLayout* rowLayout = nullptr;
    QPointer<OverlayLayoutProvider> provider;

private:
    // Every other visible notification takes its place in the stack again.
    void restackOthers();

    int marginValue = 10;
    int paddingValue = 20;
    int spacingValue = 14;
};
