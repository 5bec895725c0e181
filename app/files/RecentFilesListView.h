#pragma once

#include <QListView>
#include <QModelIndex>

class RecentFilesWidget;

// The wrapping grid of recent scene cards. A press on a card's pin button is kept from the normal
// click handling: only a left release on a pin button again toggles the pin, and such a press
// never loads the scene.
class RecentFilesListView : public QListView
{
    Q_OBJECT

public:
    RecentFilesListView(RecentFilesWidget* panel, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The room the cards are laid out in: the largest viewport, less a vertical scroll bar's
    // width, so that the cards keep their size whether the bar shows or not.
    QSize availableSize() const;
    // Lays the cards out again once control returns to the event loop.
    void relayoutItems();
    // Whether the viewport point lies on the pin button of the card there.
    bool isOnPinButton(const QPoint& position) const;

Q_SIGNALS:
    void pinClicked(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    RecentFilesWidget* panel = nullptr;
    bool pressOnPin = false;
};
