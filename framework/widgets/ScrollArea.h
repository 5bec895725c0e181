#pragma once

#include <QScrollArea>

// A scroll area whose size hint is its whole content.
class ScrollArea : public QScrollArea
{
public:
    explicit ScrollArea(QWidget* parent = nullptr);
    ~ScrollArea() override;

    QSize sizeHint() const override;
};
