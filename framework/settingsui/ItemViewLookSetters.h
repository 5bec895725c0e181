#pragma once

// The twelve setters of a widget that carries the kit delegate's look as Qt properties (a style
// sheet cannot reach the delegate itself): each stores its value in the member `look` and then
// calls the class's `apply` function, which hands the look to the delegate.
#define ITEM_VIEW_LOOK_SETTER(Class, apply, Setter, member, Type)                                                      \
    void Class::Setter(Type value)                                                                                     \
    {                                                                                                                  \
        look.member = value;                                                                                           \
        apply();                                                                                                       \
    }

#define ITEM_VIEW_LOOK_SETTERS(Class, apply)                                                                           \
    ITEM_VIEW_LOOK_SETTER(Class, apply, setButtonColor, buttonColor, const QColor&)                                    \
    ITEM_VIEW_LOOK_SETTER(Class, apply, setButtonHoverColor, buttonHoverColor, const QColor&)                          \
    ITEM_VIEW_LOOK_SETTER(Class, apply, setButtonHoverBackgroundColor, buttonHoverBackgroundColor, const QColor&)      \
    ITEM_VIEW_LOOK_SETTER(Class, apply, setHoverColor, hoverColor, const QColor&)                                      \
    ITEM_VIEW_LOOK_SETTER(Class, apply, setTextHoverColor, textHoverColor, const QColor&)                              \
    ITEM_VIEW_LOOK_SETTER(Class, apply, setTextSelectedColor, textSelectedColor, const QColor&)                        \
    ITEM_VIEW_LOOK_SETTER(Class, apply, setButtonBorderRadius, buttonBorderRadius, int)                                \
    ITEM_VIEW_LOOK_SETTER(Class, apply, setButtonPadding, buttonPadding, const QSize&)                                 \
    ITEM_VIEW_LOOK_SETTER(Class, apply, setRowPadding, rowPadding, int)                                                \
    ITEM_VIEW_LOOK_SETTER(Class, apply, setRowMinHeight, rowMinHeight, int)                                            \
    ITEM_VIEW_LOOK_SETTER(Class, apply, setColumnSpacing, columnSpacing, int)                                          \
    ITEM_VIEW_LOOK_SETTER(Class, apply, setIconPadding, iconPadding, int)
