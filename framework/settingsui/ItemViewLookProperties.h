/*
 * Generates the repeated part of a widget that exposes its look as properties.
 * ITEM_VIEW_LOOK_ACCESSORS belongs in the class body and gives inline getters and setter
 * declarations; ITEM_VIEW_LOOK_SETTERS belongs at namespace scope in one source file and gives the
 * matching definitions. A value set through a property is stored in `look` and then passed on by
 * the apply function, while a getter reads `look` directly. A new property needs a line in both
 * lists, a member of the same name in `look` and a Q_PROPERTY line in the widget.
 */
#pragma once

// The twelve accessors of a widget that carries the kit delegate's look as Qt properties (a style
// sheet cannot reach the delegate itself). The widget declares the Q_PROPERTY lines itself, for moc;
// its member `look` holds the values, and each setter calls the class's `apply` function, which
// hands the look to the delegate.

#define ITEM_VIEW_LOOK_ACCESSORS                                                                                       \
    QColor buttonColor() const { return look.buttonColor; }                                                            \
    void setButtonColor(const QColor& value);                                                                          \
    QColor buttonHoverColor() const { return look.buttonHoverColor; }                                                  \
    void setButtonHoverColor(const QColor& value);                                                                     \
    QColor buttonHoverBackgroundColor() const { return look.buttonHoverBackgroundColor; }                              \
    void setButtonHoverBackgroundColor(const QColor& value);                                                           \
    QColor hoverColor() const { return look.hoverColor; }                                                              \
    void setHoverColor(const QColor& value);                                                                           \
    QColor textHoverColor() const { return look.textHoverColor; }                                                      \
    void setTextHoverColor(const QColor& value);                                                                       \
    QColor textSelectedColor() const { return look.textSelectedColor; }                                                \
    void setTextSelectedColor(const QColor& value);                                                                    \
    int buttonBorderRadius() const { return look.buttonBorderRadius; }                                                 \
    void setButtonBorderRadius(int value);                                                                             \
    QSize buttonPadding() const { return look.buttonPadding; }                                                         \
    void setButtonPadding(const QSize& value);                                                                         \
    int rowPadding() const { return look.rowPadding; }                                                                 \
    void setRowPadding(int value);                                                                                     \
    int rowMinHeight() const { return look.rowMinHeight; }                                                             \
    void setRowMinHeight(int value);                                                                                   \
    int columnSpacing() const { return look.columnSpacing; }                                                           \
    void setColumnSpacing(int value);                                                                                  \
    int iconPadding() const { return look.iconPadding; }                                                               \
    void setIconPadding(int value);
// Defines one setter. With the arguments Tree, applyLook, setRowPadding, rowPadding and int it
// expands to void Tree::setRowPadding(int value), which assigns look.rowPadding and then calls
// applyLook(). The assignment has to come first, because the apply function hands on what `look`
// holds at that moment. The new value is not compared with the old one, so setting three
// properties runs the apply function three times, even if nothing changed. Type must be spelled as
// in the declaration: const QColor& and const QSize& for the classes, plain int for the numbers.
#define ITEM_VIEW_LOOK_SETTER(Class, apply, Setter, member, Type)                                                      \
    void Class::Setter(Type value)                                                                                     \
    {                                                                                                                  \
        look.member = value;                                                                                           \
        apply();                                                                                                       \
    }

// Each line must agree with a declaration in ITEM_VIEW_LOOK_ACCESSORS: a setter listed only here
// fails to compile, and one listed only there fails to link once it is used. The macros expand to
// complete functions, so no semicolon is needed after the use. ItemViewLookSetters.h defines this
// macro and ITEM_VIEW_LOOK_SETTER with the same text; a source file can include both headers only
// as long as the definitions stay identical, so a change here has to be made there too.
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
