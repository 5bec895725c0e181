#pragma once

#include "scene/GraphicsGroupItem.h"
#include "tools/ViewToolbar.h"

#include <QColor>
#include <QList>
#include <QMetaObject>
#include <memory>

class Action;
class ColorSelectorCommandManager;
class CommandHandler;
class PopupWidget;
class Setting;
class ToolbarButton;

// The toolbar over selected groups: their fill colour, previewed live while the colour selector is
// open and recorded once when it is committed, and their lock mode. It remembers the colour and
// lock mode the user last worked with, which a new group takes.
class GroupToolbar : public ViewToolbar
{
    Q_OBJECT
    // What a group without a colour of its own shows, from the application style sheet.
    Q_PROPERTY(QColor groupBackgroundColor READ groupBackgroundColor WRITE setGroupBackgroundColor)

public:
    GroupToolbar(QWidget* parent, CommandHandler* commandHandler, OverlayLayoutProvider* provider);
    ~GroupToolbar() override;

    // Invalid while no colour was remembered, or when the last group had none of its own.
    QColor lastBackgroundColor() const;
    GraphicsGroupItem::LockMode lastLockMode() const;

    // The selected groups the toolbar serves; shown while it has some. A colour still previewed on
    // the groups held so far is committed to them first.
    void setItems(const QList<GraphicsGroupItem*>& groups);
    QList<GraphicsGroupItem*> items() const { return m_items; }
    // Forgets the groups and hides.
    void hideToolbar();
    QColor groupBackgroundColor() const { return m_groupBackgroundColor; }
    void setGroupBackgroundColor(const QColor& color);

    ColorSelectorCommandManager* colorSelector() const { return m_colorSelector; }
    ToolbarButton* backgroundColorButton() const
    {
        ensureRow();
        return m_backgroundColorButton;
    }
    Action* colorAction() const { return m_colorAction; }
    Action* lockAction() const { return m_lockAction; }
    PopupWidget* settingsPopup() const
    {
        ensureRow();
        return m_settingsPopup;
    }
    // The groups' colours before the preview under way; empty when there is none.
    QList<QColor> previousColors() const { return m_previousColors; }

protected:
    void buildRow() override;

private:
    void openColorSelector();
    void previewColor(const QColor& color);
    void commitColor();
    void changeLockMode();
    void forgetItems();
    void refresh();
    void showColorOnButton(const QColor& color);

    QColor m_groupBackgroundColor = QColor(0, 0, 0);
    QList<QColor> m_previousColors;
    CommandHandler* m_commandHandler = nullptr;
    QList<GraphicsGroupItem*> m_items;
    ColorSelectorCommandManager* m_colorSelector = nullptr;
    ToolbarButton* m_backgroundColorButton = nullptr;
    Action* m_colorAction = nullptr;
    Action* m_lockAction = nullptr;
    Action* m_settingsAction = nullptr;
    PopupWidget* m_settingsPopup = nullptr;
    std::unique_ptr<Setting> m_lastBackgroundColor;
    std::unique_ptr<Setting> m_lastLockMode;
    std::unique_ptr<Setting> m_dragDropIntoGroup;
    QMetaObject::Connection m_commitBeforeCommands;
    QMetaObject::Connection m_refreshAfterCommands;
};
