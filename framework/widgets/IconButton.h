#pragma once

#include "widgets/SvgIcon.h"

#include <QColor>
#include <QPushButton>
#include <QSize>

// A push button showing nothing but a recoloured SVG icon: the button's text colour, or the hover
// colour when hovered, focused or checked.
class IconButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QColor hoverColor READ hoverColor WRITE setHoverColor)
    Q_PROPERTY(int padding MEMBER padding)
public:
    IconButton(const QString& iconPath, QWidget* parent);

    void setIconPath(const QString& path);
    QString iconPath() const { return icon.path(); }
    void setIconColor(int index, const QColor& color);
    QColor iconColor(int index) const { return icon.color(index); }
    void setSquare(bool square);
    bool isSquare() const { return square; }
    QColor hoverColor() const { return hover; }
    void setHoverColor(const QColor& color) { hover = color; }
    int iconPadding() const { return padding; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

    int padding = 0;
    mutable SvgIcon icon;
    mutable QSize naturalIconSize;
    mutable bool naturalSizeKnown = false;
    QColor hover;
    bool square = true;
};
