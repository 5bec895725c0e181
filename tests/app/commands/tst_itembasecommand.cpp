#include "commands/ItemBaseCommand.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsItem.h"

#include <QPointer>
#include <QTest>

namespace {

class PlainItem : public GraphicsItem
{
public:
    QRectF boundingRect() const override { return QRectF(0, 0, 1, 1); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

// A command class without a meta-object of its own, as several transform commands are: it reports
// its nearest base's class name. Redo records a side-effect item, as re-centring a group does.
class SideEffectCommand : public ItemBaseCommand
{
public:
    SideEffectCommand(const QList<GraphicsItem*>& items, GraphicsItem* sideEffect)
        : ItemBaseCommand(items)
        , m_sideEffect(sideEffect)
    {
    }
    void redo() override
    {
        m_changed.insert(m_sideEffect);
        setDone(true);
    }
    void undo() override
    {
        m_changed.insert(m_sideEffect);
        setDone(false);
    }

private:
    GraphicsItem* m_sideEffect;
};

} // namespace

class TestItemBaseCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void constructionHasNoOtherEffect()
    {
        PlainItem a;
        PlainItem b;
        QList<GraphicsItem*> list{&a, &b};
        ItemBaseCommand command(list);
        list.clear();
        QCOMPARE(command.items(), (QList<GraphicsItem*>{&a, &b}));
        QVERIFY(command.changedItems().isEmpty());
        QVERIFY(!command.parent());
        QVERIFY(!command.isDone());
        QVERIFY(command.isUndone());
        QVERIFY(!command.uuid().isNull());
        QCOMPARE(QString::fromLatin1(command.metaObject()->className()), QStringLiteral("ItemBaseCommand"));
        QCOMPARE(QString::fromLatin1(command.metaObject()->superClass()->className()), QStringLiteral("BaseCommand"));
    }

    void sideEffectsThroughTheHistory()
    {
        PlainItem item;
        PlainItem group;
        CommandHandler handler;
        QList<BaseCommand*> executed;
        connect(&handler, &CommandHandler::commandsExecuted, this,
                [&executed](const QList<BaseCommand*>& commands) { executed = commands; });
        QPointer<SideEffectCommand> command = new SideEffectCommand({&item}, &group);
        QCOMPARE(QString::fromLatin1(command->metaObject()->className()), QStringLiteral("ItemBaseCommand"));
        handler.execute(command);
        QVERIFY(command);
        QCOMPARE(executed, QList<BaseCommand*>{command.data()});
        auto* recorded = qobject_cast<ItemBaseCommand*>(executed.first());
        QVERIFY(recorded);
        QCOMPARE(recorded->items(), QList<GraphicsItem*>{&item});
        QCOMPARE(recorded->changedItems(), QList<GraphicsItem*>{&group});
        handler.undo();
        // A set: the same item changed again is listed once.
        QCOMPARE(recorded->changedItems(), QList<GraphicsItem*>{&group});
        QVERIFY(recorded->isUndone());
    }
};

QTEST_MAIN(TestItemBaseCommand)
#include "tst_itembasecommand.moc"
