/*
 * Builds the command palette window, fills it with one row per command text and runs the chosen
 * row's action. open drives the rest in a fixed order: it empties the source rows, rebuildRows
 * fills them from the action handler, and updateQuery scores each row against the typed text.
 * Scores, matched positions, the disabled mark and the action itself travel as item data roles,
 * which the ranking model and triggerIndex read back. The query field takes the focus; eventFilter
 * passes its arrow and Enter keys to the list.
 */
#include "settingsui/CommandPalette.h"

#include "actions/Action.h"
#include "actions/ActionHandler.h"
#include "core/TrString.h"
#include "settingsui/CommandPaletteModel.h"
#include "settingsui/FuzzyMatch.h"
#include "settingsui/FuzzyPattern.h"
#include "widgets/ItemViewDelegate.h"
#include "widgets/LineEdit.h"
#include "widgets/TreeView.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QBoxLayout>

#include <algorithm>

namespace {

// The matcher counts UTF-8 bytes; the delegate marks characters of the shown text, in ascending
// order and once each.
QList<int> characterPositions(const QString& text, const QByteArray& utf8, const QList<int>& bytePositions)
{
    QList<int> positions;
    positions.reserve(bytePositions.size());
    // Equal lengths mean plain ASCII, where byte and character positions agree. Otherwise a table
    // gives each byte its character: "éa" has bytes 0 and 1 for é and byte 2 for a, so byte
    // positions 1 and 2 become characters 0 and 1.
    if (utf8.size() == text.size()) {
        positions = bytePositions;
    } else {
        QList<int> unitOfByte;
        unitOfByte.reserve(utf8.size());
        for (qsizetype unit = 0; unit < text.size(); ++unit) {
            const char32_t code = text.at(unit).unicode();
            int length = code < 0x80 ? 1 : code < 0x800 ? 2 : 3;
            if (QChar::isHighSurrogate(code) && unit + 1 < text.size() && text.at(unit + 1).isLowSurrogate())
                length = 4;
            for (int b = 0; b < length; ++b)
                unitOfByte.append(int(unit));
            // A surrogate pair is four bytes in UTF-8, all mapped to its first unit; the second
            // unit is skipped so that it adds no bytes of its own.
            if (length == 4)
                ++unit;
        }
        for (int byte : bytePositions)
            if (byte >= 0 && byte < unitOfByte.size())
                positions.append(unitOfByte.at(byte));
    }
    // std::unique drops only neighbouring repeats, so the sort must come first. Repeats arise when
    // several bytes of one character matched.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

// Keys are drawn dimmed beside their commands; on the highlighted row the dimmed colour would sit
// on a background of its own kind, so there a key takes the colour of its row's name.
class PaletteDelegate : public ItemViewDelegate
{
public:
    using ItemViewDelegate::ItemViewDelegate;

    QColor textColor(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.column() == 1 && (option.state & QStyle::State_Selected))
            return ItemViewDelegate::textColor(option, index.siblingAtColumn(0));
        return ItemViewDelegate::textColor(option, index);
    }
};

} // namespace

CommandPalette::CommandPalette(QWidget* parent)
    : ToolWindow(parent)
{
    look.columnSpacing = 5;
    setObjectName(QStringLiteral("CommandPalette"));
    windowFrame()->setTitle(Tr("CommandPalette", "Command Palette"));
    hide();
    resize(500, 300);

    QWidget* content = windowFrame()->contentWidget();
    field = new LineEdit(LineEdit::HasClearButton, content);
    field->setObjectName(QStringLiteral("CommandPaletteQuery"));
    // Focus given to the palette or to the list lands in the query field, so typing goes on while
    // the list's selection moves.
    setFocusProxy(field);
    field->installEventFilter(this);

    listView = new TreeView(content, false);
    listView->setObjectName(QStringLiteral("CommandPaletteList"));
    listView->setFocusProxy(field);
    listView->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView->setSelectionMode(QAbstractItemView::SingleSelection);
    listView->setAlternatingRowColors(true);
    listView->setItemsExpandable(false);
    listView->setRootIsDecorated(false);
    listView->setIndentation(0);
    listView->setHeaderHidden(true);
    listView->installEventFilter(this);

    QBoxLayout* layout = windowFrame()->contentBoxLayout();
    layout->addWidget(field);
    layout->addWidget(listView);

    rows = new QStandardItemModel(0, 2, listView);
    ranked = new CommandPaletteModel(this);
    ranked->setSourceModel(rows);
    ranked->sort(0, Qt::DescendingOrder);
    listView->setModel(ranked);

    itemDelegate = new PaletteDelegate(listView, QList<int>{ItemViewDelegate::TextLeft, ItemViewDelegate::TextRight});
    listView->setItemDelegate(itemDelegate);
    listView->header()->setStretchLastSection(false);

    connect(field, &QLineEdit::textChanged, this, &CommandPalette::updateQuery);
    connect(listView, &QAbstractItemView::activated, this, &CommandPalette::triggerIndex);

    // Showing the palette must activate it, so that the query field receives the keys.
    setAttribute(Qt::WA_ShowWithoutActivating, false);
}

CommandPalette::~CommandPalette() = default;

void CommandPalette::open(const QString& query)
{
    // Noted before the rows go, as a position in the ranked list and not as an action: after a
    // rebuild the same row may hold another command.
    const int noted = listView->currentIndex().row();
    rows->setRowCount(0);
    field->selectAll();
    field->setFocus(Qt::OtherFocusReason);
    rebuildRows();
    if (!query.isEmpty()) {
        // A changed text reaches updateQuery through textChanged; setting an equal text emits
        // nothing, so the new rows would stay without scores.
        if (field->text() != query)
            field->setText(query);
        else
            updateQuery(query);
    } else {
        updateQuery(field->text());
        if (noted >= 0 && noted < ranked->rowCount())
            listView->setCurrentIndex(ranked->index(noted, 0));
    }
    listView->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    listView->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);

    if (QWidget* over = parentWidget()) {
        // A window's geometry is in screen coordinates already, while a child widget's has to be
        // mapped to them.
        const QRect area = over->isWindow() ? over->geometry() : QRect(over->mapToGlobal(QPoint()), over->size());
        QRect placed(QPoint(), size());
        placed.moveCenter(area.center());
        move(placed.topLeft());
    }
    show();
    activateWindow();
}

// Appends to whatever rows are there, so open clears the model first; a second call without that
// would list the commands twice. Without a handler nothing is added.
void CommandPalette::rebuildRows()
{
    ActionHandler* handler = ActionHandler::instance();
    if (!handler)
        return;
    // Continuous bindings and bindings of no kind have nothing to run once.
    const auto runnable = [](const Action* action) {
        return action->isEnabled() && action->bindingCount() > 0 && action->binding(0).type() == TriggerAction;
    };
    // One row per command the user reads: actions that show the same text (the same toggle of
    // one note and of several notes) share a row, which runs the one that can run now and
    // otherwise shows the one with a key. The row shows the command's key even while the action
    // that runs has none (the toggles of selected notes have none, the edited note's have keys).
    QList<Action*> listed;
    QStringList keysOfRow;
    QHash<QString, qsizetype> rowOfText;
    const QMap<QString, QList<QAction*>> actions = handler->actionMap();
    for (auto it = actions.cbegin(); it != actions.cend(); ++it) {
        if (it->isEmpty())
            continue;
        // Only the first action in the list under each name is considered.
        auto* action = qobject_cast<Action*>(it->first());
        if (!action || !(action->flags() & Action::Customizable) || (action->flags() & Action::Hover) ||
            action->name() == QLatin1String("Command Palette"))
            continue;
        const QString text = action->descriptionOrText().translate();
        const auto same = rowOfText.constFind(text);
        if (same == rowOfText.cend()) {
            rowOfText.insert(text, listed.size());
            listed.append(action);
            keysOfRow.append(action->bindingText());
            continue;
        }
        if (keysOfRow.at(*same).isEmpty())
            keysOfRow[*same] = action->bindingText();
        Action*& kept = listed[*same];
        // A runnable action counts 2 and one with a key 1, so a runnable one without a key (2)
        // beats one that has a key but cannot run (1). On a tie the earlier action stays.
        const auto rank = [&runnable](const Action* a) {
            return (runnable(a) ? 2 : 0) + (a->bindingText().isEmpty() ? 0 : 1);
        };
        if (rank(action) > rank(kept))
            kept = action;
    }
    for (qsizetype i = 0; i < listed.size(); ++i) {
        Action* action = listed.at(i);
        const bool off = !runnable(action);
        const QString text = action->descriptionOrText().translate();
        auto* name = new QStandardItem(text);
        // The guarded pointer turns null if the action is destroyed while its row is still listed,
        // and triggerIndex then does nothing.
        name->setData(QVariant::fromValue(QPointer<Action>(action)), ActionRole);
        const TrString help = action->helpText();
        if (!help.isEmpty())
            name->setToolTip(QStringLiteral("<b>") + text + QStringLiteral("</b><p>") + help.translate() +
                             QStringLiteral("</p>"));
        const QString keys = action->bindingText();
        auto* binding = new QStandardItem(keys.isEmpty() ? keysOfRow.at(i) : keys);
        // The item flags stay enabled even for a command that cannot run, so its row can still be
        // selected; DisabledRole is what stops the run.
        for (QStandardItem* item : {name, binding})
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // The colour is fixed in the items here, so a later setDisabledColor shows after the next
        // rebuild.
        if (disabled.isValid())
            binding->setForeground(disabled);
        if (off) {
            if (disabled.isValid())
                name->setForeground(disabled);
            name->setData(true, DisabledRole);
            binding->setData(true, DisabledRole);
        }
        rows->appendRow({name, binding});
    }
}

void CommandPalette::updateQuery(const QString& text)
{
    ranked->invalidate();
    // Scored all at once and ranked once, rather than every row moving as its score is set.
    ranked->setDynamicSortFilter(false);
    FuzzyPattern pattern(text.toUtf8());
    for (int r = 0; r < rows->rowCount(); ++r) {
        QStandardItem* item = rows->item(r, 0);
        // Without a score the filter lets each row pass and lessThan falls back to the text, so
        // the whole list shows, ordered by text.
        if (text.isEmpty()) {
            item->setData(QVariant(), ScoreRole);
            item->setData(QVariant(), MatchPositionsRole);
            continue;
        }
        const QString shown = item->text();
        const QByteArray utf8 = shown.toUtf8();
        const FuzzyMatch match = fuzzyMatch(pattern, utf8);
        item->setData(match.score, ScoreRole);
        item->setData(QVariant::fromValue(characterPositions(shown, utf8, match.positions)), MatchPositionsRole);
    }
    ranked->setDynamicSortFilter(true);
    // Filters and sorts on the new scores, so that row 0 below is the best match.
    ranked->invalidate();
    if (ranked->rowCount() > 0)
        listView->setCurrentIndex(ranked->index(0, 0));
    // Hides a row's tool tip that no longer belongs to the row under it.
    QHelpEvent hide(QEvent::ToolTip, QPoint(0, 0), QPoint(0, 0));
    QApplication::sendEvent(this, &hide);
}

void CommandPalette::triggerIndex(const QModelIndex& index)
{
    // The index may lie in the key column, but the action and the disabled mark are read from the
    // name column.
    const QModelIndex first = index.siblingAtColumn(0);
    const QPointer<Action> action = first.data(ActionRole).value<QPointer<Action>>();
    if (!action || first.data(DisabledRole).toBool())
        return;
    action->triggerWithType(2);
    hide();
}

bool CommandPalette::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    // The three types let through above are all QKeyEvents, which the cast depends on.
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == listView && enter) {
        // One key stroke brings an override, a press and a release: the action runs once.
        if (type == QEvent::KeyPress)
            triggerIndex(listView->currentIndex());
        return true;
    }
    if (watched == field && (enter || key == Qt::Key_Up || key == Qt::Key_Down)) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        // Enter in the field takes two steps: the copy sent to the list comes back to this filter
        // with the list as the watched object, and the branch above runs the current row. Copies
        // of the arrow keys pass the filter and reach the list itself.
        QKeyEvent copy(keyEvent->type(), keyEvent->key(), keyEvent->modifiers(), keyEvent->text(),
                       keyEvent->isAutoRepeat(), ushort(keyEvent->count()));
        QApplication::sendEvent(listView, &copy);
        return true;
    }
    return false;
}

void CommandPalette::updateDelegate()
{
    itemDelegate->setLook(look);
    update();
    listView->viewport()->update();
}


void CommandPalette::setDisabledColor(const QColor& value)
{
    disabled = value;
    updateDelegate();
}

#include "moc_CommandPalette.cpp"
