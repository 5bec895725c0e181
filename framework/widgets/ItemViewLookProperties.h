#pragma once

#include "widgets/ItemViewLook.h"

#include <QColor>
#include <QSize>

// The twelve Qt properties of the kit delegate's look, declared once for the delegate and for every
// widget that carries them on to its delegate (a style sheet reaches widgets only, so a view's look
// is set on the view or the dialog around it). Written in the class body after Q_OBJECT, it leaves
// the class in its public section; moc reads the properties through it. The class holds the values
// in a member `look` (ItemViewLook), and each setter stores its value and then runs the statement
// given (the class's hand-over to its delegate), or nothing when it is left empty.
#define ITEM_VIEW_LOOK_PROPERTIES(afterWrite)                                                                          \
    Q_PROPERTY(QColor buttonColor READ buttonColor WRITE setButtonColor)                                               \
    Q_PROPERTY(QColor buttonHoverColor READ buttonHoverColor WRITE setButtonHoverColor)                                \
    Q_PROPERTY(QColor buttonHoverBackgroundColor READ buttonHoverBackgroundColor WRITE setButtonHoverBackgroundColor)  \
    Q_PROPERTY(QColor hoverColor READ hoverColor WRITE setHoverColor)                                                  \
    Q_PROPERTY(QColor textHoverColor READ textHoverColor WRITE setTextHoverColor)                                      \
    Q_PROPERTY(QColor textSelectedColor READ textSelectedColor WRITE setTextSelectedColor)                             \
    Q_PROPERTY(int buttonBorderRadius READ buttonBorderRadius WRITE setButtonBorderRadius)                             \
    Q_PROPERTY(QSize buttonPadding READ buttonPadding WRITE setButtonPadding)                                          \
    Q_PROPERTY(int rowPadding READ rowPadding WRITE setRowPadding)                                                     \
    Q_PROPERTY(int rowMinHeight READ rowMinHeight WRITE setRowMinHeight)                                               \
    Q_PROPERTY(int columnSpacing READ columnSpacing WRITE setColumnSpacing)                                            \
    Q_PROPERTY(int iconPadding READ iconPadding WRITE setIconPadding)                                                  \
                                                                                                                       \
public:                                                                                                                \
    ITEM_VIEW_LOOK_ACCESSOR(QColor, const QColor&, buttonColor, setButtonColor, afterWrite)                            \
    ITEM_VIEW_LOOK_ACCESSOR(QColor, const QColor&, buttonHoverColor, setButtonHoverColor, afterWrite)                  \
    ITEM_VIEW_LOOK_ACCESSOR(QColor, const QColor&, buttonHoverBackgroundColor, setButtonHoverBackgroundColor,          \
                            afterWrite)                                                                                \
    ITEM_VIEW_LOOK_ACCESSOR(QColor, const QColor&, hoverColor, setHoverColor, afterWrite)                              \
    ITEM_VIEW_LOOK_ACCESSOR(QColor, const QColor&, textHoverColor, setTextHoverColor, afterWrite)                      \
    ITEM_VIEW_LOOK_ACCESSOR(QColor, const QColor&, textSelectedColor, setTextSelectedColor, afterWrite)                \
    ITEM_VIEW_LOOK_ACCESSOR(int, int, buttonBorderRadius, setButtonBorderRadius, afterWrite)                           \
    ITEM_VIEW_LOOK_ACCESSOR(QSize, const QSize&, buttonPadding, setButtonPadding, afterWrite)                          \
    ITEM_VIEW_LOOK_ACCESSOR(int, int, rowPadding, setRowPadding, afterWrite)                                           \
    ITEM_VIEW_LOOK_ACCESSOR(int, int, rowMinHeight, setRowMinHeight, afterWrite)                                       \
    ITEM_VIEW_LOOK_ACCESSOR(int, int, columnSpacing, setColumnSpacing, afterWrite)                                     \
    ITEM_VIEW_LOOK_ACCESSOR(int, int, iconPadding, setIconPadding, afterWrite)

#define ITEM_VIEW_LOOK_ACCESSOR(Type, Argument, name, setter, afterWrite)                                              \
    Type name() const { return look.name; }                                                                            \
    void setter(Argument value)                                                                                        \
    {                                                                                                                  \
        look.name = value;                                                                                             \
        afterWrite;                                                                                                    \
    }
