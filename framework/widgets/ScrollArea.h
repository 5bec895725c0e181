#pragma once

#include <QScrollArea>

// A scroll area whose size hint is its whole content. One that never scrolls sideways is at
// least as wide as its content needs.
class ScrollArea : public QScrollArea
{
public:
    explicit ScrollArea(QWidget* parent = nullptr);
    ~ScrollArea() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
