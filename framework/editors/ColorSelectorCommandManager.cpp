/*
 * Connects a toolbar to a live colour selector. showSelector opens it with the host's colour; from
 * then on a change by the user goes out as colorUpdated, and a finished gesture or the closing of
 * the selector as colorCommitted. Three flags steer this: updating mutes signals caused by the
 * manager itself, changed marks previews not yet committed, and pending marks a choice that
 * acceptSelection may still add to the recent colours. A shortcut filter is in place while the
 * selector is open.
 */
#include "editors/ColorSelectorCommandManager.h"

#include "actions/ActionHandler.h"
#include "editors/ColorSelector.h"
#include "editors/ColorUtils.h"
#include "widgets/BaseFrame.h"

#include <QEvent>
#include <QWidget>

ColorSelectorCommandManager::ColorSelectorCommandManager(QWidget* parent)
    : QObject(parent)
    , colorSelector(new ColorSelector(parent))
{
    colorSelector->setClearButtonVisible(true);
    colorSelector->setButtonsVisible(false);
    colorSelector->installEventFilter(this);
    colorSelector->setProperty("shortcutProxy", QVariant::fromValue(static_cast<QObject*>(parent)));

    connect(colorSelector, &ColorSelector::selectedColorChanged, this, [this](const QColor& color) {
        if (updating)
            return;
        // Once something was previewed, going back to the host's colour must go out too: if the
        // host stays red, blue and then red again gives two updates.
        if (colorsDiffer(color, hostColor) || changed) {
            Q_EMIT colorUpdated(color);
            changed = true;
            pending = true;
        }
    });
    connect(colorSelector, &ColorSelector::colorCommitted, this, &ColorSelectorCommandManager::commitColor);
    connect(colorSelector, &ColorSelector::finishedSelectingColor, this, [this] {
        commitColor();
        pending = false;
        removeShortcutFilter();
        Q_EMIT selectorClosed();
    });
}

ColorSelectorCommandManager::~ColorSelectorCommandManager()
{
    removeShortcutFilter();
    if (colorSelector) {
        colorSelector->removeEventFilter(this);
        // Cut before the delete, so that nothing the dying dialog emits reaches the manager.
        disconnect(colorSelector, nullptr, this, nullptr);
        delete colorSelector;
    }
}

void ColorSelectorCommandManager::removeShortcutFilter()
{
    if (!filterInstalled)
        return;
    filterInstalled = false;
    if (ActionHandler* handler = ActionHandler::instance())
        handler->removeShortcutFilter(this);
}

void ColorSelectorCommandManager::commitColor()
{
    if (updating || !isSelectorVisible() || !changed)
        return;
    updating = true;
    // Cleared before the signal, so a commit raised by the owner's reaction, or the one that comes
    // on closing, finds nothing left to send.
    changed = false;
    Q_EMIT colorCommitted(colorSelector->selectedColor());
    updating = false;
}

void ColorSelectorCommandManager::showSelector(const TrString& title, QWidget* target)
{
    if (!colorSelector)
        return;
    if (colorSelector->isVisible()) {
        // The same title again acts as a toggle and just closes; another title closes this session
        // and opens a new one.
        const QString shownTitle = colorSelector->frame()->title().sourceText;
        colorSelector->applyAndClose();
        if (shownTitle == title.sourceText)
            return;
    }
    if (ActionHandler* handler = ActionHandler::instance()) {
        ActionHandler::ShortcutFilters filters;
        filters.keyFilter = [](Qt::KeyboardModifiers, Qt::Key key) {
            return key == Qt::Key_Escape || key == Qt::Key_Return ? ActionHandler::BlockActions : ActionHandler::Pass;
        };
        // Added after applyAndClose, which takes the previous session's filter off.
        handler->addShortcutFilter(this, parent(), filters);
        filterInstalled = true;
    }
    colorSelector->showForColor(hostColor, title, target);
}

void ColorSelectorCommandManager::setColor(const QColor& color)
{
    // Kept even while the selector is hidden, as the next showSelector starts from it.
    hostColor = color;
    if (!isSelectorVisible())
        return;
    updating = true;
    colorSelector->setSelectedColor(color);
    updating = false;
}

void ColorSelectorCommandManager::acceptSelection()
{
    if (isSelectorVisible() && pending)
        colorSelector->addRecentColor();
    pending = false;
}

void ColorSelectorCommandManager::closeSelector()
{
    if (isSelectorVisible())
        colorSelector->close();
}

bool ColorSelectorCommandManager::isSelectorVisible() const
{
    return colorSelector && colorSelector->isVisible();
}

bool ColorSelectorCommandManager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == colorSelector) {
        if (event->type() == QEvent::WindowDeactivate && closeOnDeactivate && colorSelector->isVisible())
            colorSelector->close();
        // However the selector went away (clear button, Escape, its owner hiding it), the owner's
        // Escape and Return must work again.
        else if (event->type() == QEvent::Hide)
            removeShortcutFilter();
    }
    return QObject::eventFilter(watched, event);
}

#include "moc_ColorSelectorCommandManager.cpp"
