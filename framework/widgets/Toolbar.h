#pragma once

#include "widgets/OverlayPanel.h"
#include "widgets/PopupWidget.h"
#include "widgets/ToolbarItem.h"

#include <QList>
#include <QPointer>

class Action;
class FlowLayout;
class QBoxLayout;
class QSpacerItem;
class ToolbarButton;
class ToolbarFrame;

// A floating row of buttons. It places itself inside its parent's available area by alignment
// and offsets, fades when idle, and moves the buttons that do not fit into a popup opened by a
// "More" button. Inside an ordinary layout it only redistributes its buttons when resized.
class Toolbar : public OverlayPanel
{
    Q_OBJECT
    Q_PROPERTY(int xOffset MEMBER xOffset)
    Q_PROPERTY(int yOffset MEMBER yOffset)
    Q_PROPERTY(int buttonsMargin READ buttonsMargin WRITE setButtonsMargin)
    Q_PROPERTY(int buttonsSpacing READ buttonsSpacing WRITE setButtonsSpacing)
    Q_PROPERTY(int parentPadding MEMBER parentPadding)
public:
    enum FadeMode
    {
        None = 0,
        OnIdle = 1
    };

    Toolbar(QWidget* parent, QObject* target);
    ~Toolbar() override;

    // A toolbar that starts hidden may build its buttons when first needed instead: before it is
    // first shown, or when something reaches for them. Its actions exist from the start.
    void ensureRow() const;
    void setVisible(bool visible) override;

    ToolbarButton* addAction(Action* action, PopupWidget* popup = nullptr);
    ToolbarButton* addActions(QList<Action*> actions, int mode, PopupWidget* popup = nullptr);
    QWidget* addSeparator();
    void addWidget(QWidget* widget);
    void insertItem(QWidget* widget, int kind);

    void setAlignment(Qt::Alignment alignment) { align = alignment; }
    void setMaxVisibleButtons(int count);
    void setFadeMode(FadeMode mode);
    void setOverflowPosition(int position);
    void setInLayout(bool inLayout) { placedByLayout = inLayout; }
    static void setObjectNameRepolished(QWidget* widget, const QString& name);

    QSize computeSize(bool limitVisible);
    void updateOverflow(int available);
    // Reads the items' widths again, for an item that changed its width without hiding or showing.
    void refreshItemWidths() { refreshWidths(); }

    int buttonsMargin() const { return margin; }
    void setButtonsMargin(int value);
    int buttonsSpacing() const { return spacing; }
    void setButtonsSpacing(int value);

    QRect calculateGeometry(const QRect& rect) override;
    // The row inside the shadow margin, so that a toolbar without alignment keeps its place.
    QRect currentPlacement() const override;
    virtual QRect availableRect();
    virtual QRect anchorRect();

    const QList<ToolbarItem>& toolbarItems() const
    {
        ensureRow();
        return items;
    }
    // The "More" button and its popup, made on the first call.
    ToolbarButton* overflowMoreButton() const
    {
        ensureOverflow();
        return overflowButton;
    }
    PopupWidget* overflowArea() const
    {
        ensureOverflow();
        return overflowPopup;
    }
    QWidget* overflowSeparator() const { return separator; }
    ToolbarFrame* buttonsFrame() const { return frame; }

protected:
    // Adds the buttons and boxes, once, for a toolbar that builds them when first needed.
    virtual void buildRow() {}
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ensureOverflow() const;
    void applyButtonsStyle();
    void refreshWidths();
    void readItemWidths();
    void setLayoutsEnabled(bool enabled);

    int xOffset = 0;
    int yOffset = 0;
    int margin = 0;
    int spacing = 0;
    int parentPadding = 10;

    Qt::Alignment align;
    QPointer<PopupWidget> overflowPopup;
    ToolbarFrame* frame = nullptr;
    QBoxLayout* buttonsLayout = nullptr;
    QList<ToolbarItem> items;
    QWidget* separator = nullptr;
    ToolbarButton* overflowButton = nullptr;
    // Holds the button's place in the row until the button is made.
    QSpacerItem* overflowSlot = nullptr;
    Action* overflowAction = nullptr;
    FlowLayout* overflowLayout = nullptr;
    bool refreshPending = false;
    int maxVisibleButtons = -1;
    int overflowCount = 0;
    int overflowPosition = 1;
    bool placedByLayout = false;
    mutable bool rowBuilt = false;
};
