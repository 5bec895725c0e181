/*
 * Writes each report of commands that the history executed, undid or redid into the scene database
 * in one transaction. saveCommand first writes the items still owed from earlier failures, then
 * passes each command to the writer registered under its class name, then stores the saved flag
 * and commits. When one of these writes returns an error, the report is remembered and the ids of
 * its items join the backlog, which is cleared only after a successful commit. retry replays the
 * remembered report while the history has not moved, and otherwise falls back to flushBacklog.
 */
#include "files/CommandSaver.h"

#include "commands/ItemBaseCommand.h"
#include "commands/OrderChangeCommand.h"
#include "commands/TextChangeCommand.h"
#include "commands/TextPropertyChangeCommand.h"
#include "core/SoftAssert.h"
#include "files/AddCommandWriter.h"
#include "files/DeleteCommandWriter.h"
#include "files/OrderChangeCommandWriter.h"
#include "files/PropertyCommandWriter.h"
#include "files/SaveLoadHandler.h"
#include "images/GraphicsImageItem.h"
#include "images/SceneSerializer.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "storage/VariantCodec.h"

#include <QColor>
#include <QPainterPath>
#include <QScopeGuard>
#include <QSizeF>
#include <QTransform>

namespace {

using Values = QList<QVariant>;

// Encodes transforms, paths, colours, sizes and strokes as text for their columns; plain values
// such as opacity, name or z go into the value lists as they are.
QString codecText(const QVariant& value)
{
    return variantToString(value);
}

QString transformText(GraphicsItem* item)
{
    return codecText(QVariant(item->transform()));
}

// A value function for the items of one kind; items of any other kind get no values.
template <typename Item>
PropertyCommandWriter::ValueFunction forKind(std::function<Values(Item*, ItemBaseCommand*)> values)
{
    // Callers name Item explicitly, since it cannot be deduced from a lambda or a plain function.
    // qobject_cast gives null for an item of another kind, which then yields an empty list instead
    // of a call on the wrong type.
    return [values = std::move(values)](GraphicsItem* item, ItemBaseCommand* command) {
        auto* typed = qobject_cast<Item*>(item);
        return typed ? values(typed, command) : Values();
    };
}

// The values stand in the order transform, image_transform, image_bounds, as in the column lists
// that buildWriters registers with this function. Columns and values belong together by position,
// so change both or neither.
Values cropValues(GraphicsImageItem* image, ItemBaseCommand*)
{
    return { transformText(image), codecText(QVariant(image->imageTransform())),
             codecText(QVariant::fromValue(image->cropPath())) };
}

Values cropPanValues(GraphicsImageItem* image, ItemBaseCommand*)
{
    return { codecText(QVariant(image->imageTransform())), codecText(QVariant::fromValue(image->cropPath())) };
}

Values transformValues(GraphicsItem* item, ItemBaseCommand*)
{
    return { transformText(item) };
}

Values opacityValues(GraphicsItem* item, ItemBaseCommand*)
{
    return { item->itemOpacity() };
}

} // namespace

// The save and load handler becomes the QObject parent and so deletes this object. The writers are
// built before the signal is connected, so that the first report already finds them.
CommandSaver::CommandSaver(CommandHandler& commandHandler, SceneSerializer& serializer,
                           SaveLoadHandler& saveLoadHandler)
    : QObject(&saveLoadHandler)
    , commandHandler(commandHandler)
    , serializer(serializer)
    , saveLoadHandler(saveLoadHandler)
{
    buildWriters();
    connect(&commandHandler, &CommandHandler::commandsExecuted, this, &CommandSaver::saveCommand);
}

// Defined here because the header only forward-declares CommandWriter, and destroying the map of
// unique_ptr needs the complete type.
CommandSaver::~CommandSaver() = default;

// Fills the table that saveCommand searches by metaObject()->className(). Each key must match that
// name letter for letter, including any namespace; a class without Q_OBJECT would be looked up
// under its base class's name. A new item command needs an entry here, or saveCommand stops at it.
void CommandSaver::buildWriters()
{
    auto property = [this](const char* name, QList<QString> columns, PropertyCommandWriter::ValueFunction values) {
        commandWriters[QString::fromLatin1(name)]
            = std::make_unique<PropertyCommandWriter>(serializer, std::move(columns), std::move(values));
    };
    const QString transform = QStringLiteral("transform");
    const QString imageTransform = QStringLiteral("image_transform");
    const QString imageBounds = QStringLiteral("image_bounds");
    const QString backgroundColor = QStringLiteral("background_color");

    commandWriters[QStringLiteral("AddCommand")] = std::make_unique<AddCommandWriter>(serializer);
    property("CommentCommand", { QStringLiteral("comment") },
             [](GraphicsItem* item, ItemBaseCommand*) { return Values { item->comment() }; });
    property("CropCommand", { transform, imageTransform, imageBounds }, forKind<GraphicsImageItem>(cropValues));
    property("GizmoCropCommand", { transform, imageTransform, imageBounds }, forKind<GraphicsImageItem>(cropValues));
    property("CropPanCommand", { imageTransform, imageBounds }, forKind<GraphicsImageItem>(cropPanValues));
    property("CropZoomCommand", { imageTransform, imageBounds }, forKind<GraphicsImageItem>(cropPanValues));
    commandWriters[QStringLiteral("DeleteCommand")] = std::make_unique<DeleteCommandWriter>(serializer);
    property("DrawCommand", { QStringLiteral("strokes") },
             forKind<GraphicsDrawItem>([](GraphicsDrawItem* drawing, ItemBaseCommand*) {
                 return Values { codecText(QVariant::fromValue(drawing->strokes())) };
             }));
    property("DepthChangeCommand", { QStringLiteral("z") },
             [](GraphicsItem* item, ItemBaseCommand*) { return Values { item->zValue() }; });
    commandWriters[QStringLiteral("OrderChangeCommand")] = std::make_unique<OrderChangeCommandWriter>(
        serializer, QList<QString> { QStringLiteral("parent"), QStringLiteral("sort_order"), transform },
        [](GraphicsItem* item, ItemBaseCommand*) {
            // An item without a parent stores InvalidId, so the parent column gets an id in either
            // case. Parent, order and transform are handed over as one set.
            const GraphicsItem* parent = item->parentGraphicsItem();
            return Values { parent ? parent->getId() : qint64(GraphicsItem::InvalidId),
                            codecText(QVariant::fromValue(item->orderValue())), transformText(item) };
        });
    property("FilterCommand", { QStringLiteral("flags") },
             forKind<GraphicsImageItem>(
                 [](GraphicsImageItem* image, ItemBaseCommand*) { return Values { image->imageFlags() }; }));
    property("LockCommand", { QStringLiteral("locked") },
             [](GraphicsItem* item, ItemBaseCommand*) { return Values { item->isLocked() }; });
    property("OpacityCommand", { QStringLiteral("opacity") }, opacityValues);
    property("OpacityDiscreteCommand", { QStringLiteral("opacity") }, opacityValues);
    property("NameCommand", { QStringLiteral("name") },
             [](GraphicsItem* item, ItemBaseCommand*) { return Values { item->name() }; });
    property("RelinkCommand", { transform, QStringLiteral("image"), imageTransform, imageBounds },
             forKind<GraphicsImageItem>([](GraphicsImageItem* image, ItemBaseCommand*) {
                 return Values { transformText(image), image->imageHandle().resourceId(),
                                 codecText(QVariant(image->imageTransform())),
                                 codecText(QVariant::fromValue(image->cropPath())) };
             }));
    property("ResetCropCommand", { transform, imageTransform, imageBounds }, forKind<GraphicsImageItem>(cropValues));
    property("TextChangeCommand",
             { transform, QStringLiteral("text"), backgroundColor, QStringLiteral("style"),
               QStringLiteral("fixed_size") },
             forKind<GraphicsTextItem>([](GraphicsTextItem* note, ItemBaseCommand* command) {
                 // The text comes from the command, which holds it from before and after the edit.
                 auto* textChange = qobject_cast<TextChangeCommand*>(command);
                 // Should the command be of another class, the note's present HTML is stored
                 // instead. The style goes in as a plain int, so its numbers must keep their
                 // meaning for rows already stored.
                 return Values { transformText(note), textChange ? textChange->currentHtml() : note->toHtml(),
                                 codecText(QVariant(note->backgroundColor())), int(note->noteStyle()),
                                 codecText(QVariant(note->fixedSize())) };
             }));
    property("TextHtmlChangeCommand", { QStringLiteral("text") },
             forKind<GraphicsTextItem>([](GraphicsTextItem* note, ItemBaseCommand* command) {
                 // This has to be dynamic_cast: moc does not support Q_OBJECT in class templates,
                 // so qobject_cast cannot single out this type. The note's present HTML is the
                 // fallback.
                 auto* htmlChange = dynamic_cast<TextPropertyChangeCommand<QString>*>(command);
                 return Values { htmlChange ? htmlChange->valueFor(note) : note->toHtml() };
             }));
    property("TextBackgroundColorChangeCommand", { backgroundColor },
             forKind<GraphicsTextItem>([](GraphicsTextItem* note, ItemBaseCommand*) {
                 return Values { codecText(QVariant(note->backgroundColor())) };
             }));
    property("TextStyleChangeCommand", { QStringLiteral("style") },
             forKind<GraphicsTextItem>(
                 [](GraphicsTextItem* note, ItemBaseCommand*) { return Values { int(note->noteStyle()) }; }));
    property("TransformCommand", { transform }, transformValues);
    property("AlignCommand", { transform }, transformValues);
    property("GroupColorCommand", { backgroundColor },
             forKind<GraphicsGroupItem>([](GraphicsGroupItem* group, ItemBaseCommand*) {
                 return Values { codecText(QVariant(group->color())) };
             }));
    property("GroupLockModeCommand", { QStringLiteral("lock_mode") },
             forKind<GraphicsGroupItem>(
                 [](GraphicsGroupItem* group, ItemBaseCommand*) { return Values { int(group->lockMode()) }; }));
}

// A command deleted since the failure appears as a null entry and is not dropped, which lets retry
// see that the report is no longer whole.
QList<BaseCommand*> CommandSaver::failedReport() const
{
    QList<BaseCommand*> commands;
    for (const QPointer<BaseCommand>& command : failedCommands)
        commands.append(command.data());
    return commands;
}

// Replaces the command list, the execute type and the history position together, so just the
// newest failed report can be replayed. Earlier ones live on as ids in the backlog, which grows
// here and is not reset.
void CommandSaver::recordFailure(const QList<BaseCommand*>& commands, CommandHandler::ExecuteType type)
{
    failedCommands.clear();
    for (BaseCommand* command : commands)
        failedCommands.append(command);
    failedExecuteType = type;
    failedCursorId = commandHandler.cursorId();
    addToBacklog(commands);
}

// Collects the ids of the touched items, once each and in the order first met: the set finds
// duplicates, the list keeps the order. Ids are kept instead of pointers because an item may be
// gone when the backlog is written. Negative ids are not queued.
void CommandSaver::addToBacklog(const QList<BaseCommand*>& commands)
{
    auto add = [this](GraphicsItem* item) {
        const qint64 id = item->getId();
        if (id >= 0 && !backlogSet.contains(id)) {
            backlogSet.insert(id);
            backlogIds.append(id);
        }
    };
    for (BaseCommand* command : commands) {
        auto* itemCommand = qobject_cast<ItemBaseCommand*>(command);
        if (!itemCommand)
            continue;
        // writeBacklog treats each listed id by itself, as a row or a deletion mark, so
        // descendants are queued under their own ids.
        for (GraphicsItem* item : CommandWriter::itemsWithDescendants(itemCommand->items()))
            add(item);
        // These had their own transform changed as a side effect, so their descendants are not
        // queued.
        for (GraphicsItem* item : itemCommand->changedItems())
            add(item);
        if (auto* orderChange = qobject_cast<OrderChangeCommand*>(itemCommand)) {
            for (GraphicsItem* item : CommandWriter::itemsWithDescendants(orderChange->affectedItems()))
                add(item);
        }
    }
}

// Must run inside a transaction that the caller has opened. It leaves the backlog as it is, even
// on success, because the writes count only after the commit; the caller clears the ids then, and
// a rollback loses none of them.
Result<EmptyResultType> CommandSaver::writeBacklog()
{
    if (backlogIds.isEmpty())
        return EmptyResultType();
    // Items are matched by id and not by position, since ids that left the scene have no item.
    // With 4, 7 and 9 owed and 7 gone, 4 and 9 are updated and 7 is marked deleted.
    QHash<qint64, GraphicsItem*> present;
    for (GraphicsItem* item : saveLoadHandler.scene().itemsByIds(backlogIds))
        present.insert(item->getId(), item);
    for (qint64 id : std::as_const(backlogIds)) {
        GraphicsItem* item = present.value(id);
        const Result<EmptyResultType> result = item ? serializer.updateItems(item) : serializer.setItemIdDeleted(id);
        if (result.hasError())
            return result;
    }
    return EmptyResultType();
}

void CommandSaver::saveCommand(const QList<BaseCommand*>& commands, CommandHandler::ExecuteType type)
{
    const Result<EmptyResultType> opened = serializer.transaction();
    if (opened.hasError()) {
        recordFailure(commands, type);
        Q_EMIT saveFailed(opened.error());
        return;
    }
    bool open = true;
    // An exception after the transaction was opened must not leave it open.
    auto guard = qScopeGuard([this, &open]() {
        if (open)
            serializer.revert();
    });
    // Records and reports, but does not roll back: before the commit, that is the guard's work on
    // return.
    auto fail = [&](const Error& error) {
        recordFailure(commands, type);
        Q_EMIT saveFailed(error);
    };

    // Items of earlier failed reports first, so that the report's own writes come last.
    const Result<EmptyResultType> backlogWritten = writeBacklog();
    if (backlogWritten.hasError()) {
        fail(backlogWritten.error());
        return;
    }

    for (BaseCommand* command : commands) {
        auto* itemCommand = qobject_cast<ItemBaseCommand*>(command);
        SOFT_ASSERT(itemCommand,
                    QStringLiteral("The command writer only supports writing item commands, not '%0'")
                        .arg(QLatin1String(command ? command->metaObject()->className() : "null")));
        if (!itemCommand)
            return;
        const QString className = QString::fromLatin1(itemCommand->metaObject()->className());
        const auto writerIt = commandWriters.find(className);
        SOFT_ASSERT(writerIt != commandWriters.end(),
                    QStringLiteral("No database writer function was found for command type '%0'").arg(className));
        if (writerIt == commandWriters.end())
            return;
        CommandWriter& writer = *writerIt->second;
        Result<EmptyResultType> written;
        // A first execution may be written differently from a redo, as a writer can override
        // firstExecuted, which otherwise forwards to executed. Every other type is written as an
        // undo.
        switch (type) {
        case CommandHandler::Executed:
            written = writer.firstExecuted(itemCommand);
            break;
        case CommandHandler::Redone:
            written = writer.executed(itemCommand);
            break;
        default:
            written = writer.undone(itemCommand);
            break;
        }
        // One failing command fails the whole report: the guard also reverts the commands written
        // before it, so half a report is not committed.
        if (written.hasError()) {
            fail(written.error());
            return;
        }
    }

    // The backlog is part of this transaction: once it commits, the database holds the scene as it
    // stands, and the flag may say saved when the history stands at the saved position.
    const Result<EmptyResultType> marked = serializer.markSavedWithVersion(!saveLoadHandler.hasUnsavedChanges());
    if (marked.hasError()) {
        fail(marked.error());
        return;
    }

    // Cleared before the commit, so that the guard does not revert after it.
    open = false;
    const Result<EmptyResultType> committed = serializer.commit();
    if (committed.hasError()) {
        fail(committed.error());
        return;
    }
    // Clearing any earlier would lose the owed ids if the commit failed.
    backlogIds.clear();
    backlogSet.clear();
}

void CommandSaver::retry()
{
    // A separate list, because a new failure in saveCommand clears failedCommands while these
    // commands are still being recorded.
    QList<BaseCommand*> commands = failedReport();
    // A replay needs the whole report, so an empty one or one with a deleted command does not
    // qualify.
    const bool held = !commands.isEmpty() && !commands.contains(nullptr);
    // Writers read the items' present state, so the recorded execute type fits only at the same
    // history position. A failed undo replayed after a redo would write the undone direction for a
    // redone scene.
    const bool unmoved = held && commandHandler.cursorId() == failedCursorId;
    if (unmoved) {
        saveCommand(commands, failedExecuteType);
        return;
    }
    SOFT_ASSERT(unmoved, "Retrying failed save of command data but the command history has changed since the failure.");
    // What the failed report touched is still owed to the database.
    const Result<EmptyResultType> flushed = flushBacklog();
    if (flushed.hasError())
        Q_EMIT saveFailed(flushed.error());
}

// Errors are returned and not emitted, so the caller decides how to report them; retry turns them
// into saveFailed. Each failing exit keeps the backlog, so the call can be repeated.
Result<EmptyResultType> CommandSaver::flushBacklog()
{
    if (backlogIds.isEmpty())
        return EmptyResultType();
    const Result<EmptyResultType> opened = serializer.transaction();
    if (opened.hasError())
        return opened;
    Result<EmptyResultType> result = writeBacklog();
    if (result.isOk())
        result = serializer.markSavedWithVersion(!saveLoadHandler.hasUnsavedChanges());
    if (result.hasError()) {
        serializer.revert();
        return result;
    }
    result = serializer.commit();
    if (result.isOk()) {
        backlogIds.clear();
        backlogSet.clear();
    }
    return result;
}

#include "moc_CommandSaver.cpp"
