#pragma once

#include <QList>
#include <QObject>

class QWindow;
class ThumbnailToolButton;

// The buttons under a window's taskbar thumbnail. Linux has no such thumbnails: the toolbar
// keeps its window and buttons and shows nothing.
class ThumbnailToolBar : public QObject
{
    Q_OBJECT
public:
    explicit ThumbnailToolBar(QObject* parent = nullptr);

    void setWindow(QWindow* window) { boundWindow = window; }
    QWindow* window() const { return boundWindow; }
    // Takes the button over as a child.
    void addButton(ThumbnailToolButton* button);
    QList<ThumbnailToolButton*> buttons() const { return buttonList; }

private:
    QWindow* boundWindow = nullptr;
    QList<ThumbnailToolButton*> buttonList;
};
