/*
 * Exercises a menu entry that offers two buttons for one integer setting, where 0 means "Average"
 * and other values mean "From first". Before each test a settings handler on a temporary ini file,
 * the setting and the chooser action are built, and afterwards they are torn down in a fixed
 * order. The tests ask the action for one or more widgets, then click a button or write the
 * setting by another route. The change travels from the setting's changed() signal to
 * updateButtons(), and the highlight is read back from the buttons' object names.
 */
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "tools/NormalizeSourceWidgetAction.h"

#include <QBoxLayout>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// Translates the chooser's two texts into another language.
class ChooserTranslator : public QTranslator
{
public:
    // A null string tells Qt that this translator has no entry, so the lookup goes on and ends at
    // the source text.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "NormalizeSourceWidgetAction") != 0)
            return QString();
        if (qstrcmp(sourceText, "Average") == 0)
            return QStringLiteral("Durchschnitt");
        if (qstrcmp(sourceText, "From first") == 0)
            return QStringLiteral("Vom ersten");
        return QString();
    }
    // QTranslator counts as empty until data is loaded, and Qt sends no language change for an
    // empty one. Without this override installTranslator() would return false.
    bool isEmpty() const override { return false; }
};

// The two buttons of a created widget, "Average" first.
QList<QPushButton*> chooserButtons(QWidget* widget)
{
    // Children come back in the order they were created, which differs from their left-to-right
    // order in the layout.
    return widget->findChildren<QPushButton*>();
}

// Which button is highlighted: "average", "first", or "" when the names are inconsistent.
QString highlighted(QWidget* widget)
{
    const QList<QPushButton*> buttons = chooserButtons(widget);
    const QString active = QStringLiteral("normalizeActive");
    const QString inactive = QStringLiteral("normalizeInactive");
    // Both buttons active, both inactive or a wrong number of buttons gives an empty string, which
    // matches neither expected word and so fails the comparison.
    if (buttons.size() != 2)
        return QString();
    if (buttons[0]->objectName() == active && buttons[1]->objectName() == inactive)
        return QStringLiteral("average");
    if (buttons[0]->objectName() == inactive && buttons[1]->objectName() == active)
        return QStringLiteral("first");
    return QString();
}

} // namespace

class TestNormalizeSource : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void widgetLayout();
    void highlightFollowsSetting_data();
    void highlightFollowsSetting();
    void clickingActiveChangesNothing();
    void retranslates();
    void enteringMovesMenuHighlight();

private:
    // Shared by the whole run, so each test uses the same normalize.ini path.
    // clickingActiveChangesNothing() needs the setting to start at 0, and the last data row run
    // before it ends at 0.
    QTemporaryDir folder;
    std::unique_ptr<SettingsHandler> settings;
    std::unique_ptr<Setting> source;
    std::unique_ptr<QWidget> host;
    NormalizeSourceWidgetAction* chooser = nullptr;
};

void TestNormalizeSource::init()
{
    QVERIFY(folder.isValid());
    // The path is set before the handler is constructed, which keeps the test's values in the
    // temporary folder.
    SettingsHandler::setSettingsFilePath(folder.filePath(QStringLiteral("normalize.ini")));
    settings = std::make_unique<SettingsHandler>(QStringLiteral("1.0.0"));
    // The global pointer is set before the setting is created and cleared only after it is
    // destroyed, so no Setting made here outlives it.
    settingsHandler = settings.get();
    source = Setting::create(QStringLiteral("NormalizeSizeSource"), 0, 2, 0, QStringLiteral("General Settings"));
    host = std::make_unique<QWidget>();
    chooser = new NormalizeSourceWidgetAction(host.get(), source.get());
    // As the view wires it.
    connect(source.get(), &Setting::changed, chooser, &NormalizeSourceWidgetAction::updateButtons);
}

void TestNormalizeSource::cleanup()
{
    // The widgets and the chooser work with the setting, so the host goes first, then the setting,
    // and the handler last.
    host.reset();
    source.reset();
    settingsHandler = nullptr;
    settings.reset();
}

void TestNormalizeSource::widgetLayout()
{
    // requestWidget() is the call a menu makes for a widget action; each call here yields a
    // separate widget.
    QWidget* widget = chooser->requestWidget(host.get());
    auto* frame = qobject_cast<QFrame*>(widget);
    QVERIFY(frame);
    auto* layout = qobject_cast<QBoxLayout*>(frame->layout());
    QVERIFY(layout);
    QCOMPARE(layout->direction(), QBoxLayout::LeftToRight);
    // "From first" stands left of "Average".
    QCOMPARE(qobject_cast<QPushButton*>(layout->itemAt(0)->widget())->text(), QStringLiteral("From first"));
    QCOMPARE(qobject_cast<QPushButton*>(layout->itemAt(1)->widget())->text(), QStringLiteral("Average"));
    QCOMPARE(highlighted(widget), QStringLiteral("average"));
}

// "how" picks the route of the change, "value" is what the setting must hold afterwards and
// "shown" is the button that must be highlighted.
void TestNormalizeSource::highlightFollowsSetting_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");

    QTest::newRow("a click on From first") << "click first" << 1 << "first";
    QTest::newRow("the settings window writes First") << "other setting" << 1 << "first";
    // The stored 5 is not clamped or rewritten to 1: the test expects intValue() to be 5 while the
    // highlight reads "first".
    QTest::newRow("any other value counts as First") << "other setting" << 5 << "first";
    QTest::newRow("a negative value counts as First") << "other setting" << -2 << "first";
    QTest::newRow("a settings file read in") << "import" << 5 << "first";
    QTest::newRow("a reset returns to Average") << "reset" << 0 << "average";
    QTest::newRow("a click on Average") << "click average" << 0 << "average";
}

void TestNormalizeSource::highlightFollowsSetting()
{
    QFETCH(QString, how);
    QFETCH(int, value);
    QFETCH(QString, shown);

    // Two menus show the chooser at once; the starting state is the other choice.
    QWidget* one = chooser->requestWidget(host.get());
    QWidget* two = chooser->requestWidget(host.get());
    const QString exported = folder.filePath(QStringLiteral("exported.ini"));
    // The export has to happen while the row's value is set. The next step overwrites it, so the
    // import has something to bring back.
    if (how == QLatin1String("import")) {
        source->setValue(value);
        settings->exportSettings(exported);
    }
    // Starting from the opposite choice keeps the final checks from passing when nothing happened.
    // A row that ends on "first" starts at 0, one that ends on "average" starts at 1.
    source->setValue(shown == QLatin1String("first") ? 0 : 1);
    QCOMPARE(highlighted(one), shown == QLatin1String("first") ? QStringLiteral("average") : QStringLiteral("first"));

    if (how == QLatin1String("click first")) {
        // The click goes to the second widget, yet the first is checked as well, which proves that
        // the state travels through the setting.
        chooserButtons(two)[1]->click();
    } else if (how == QLatin1String("click average")) {
        chooserButtons(two)[0]->click();
    } else if (how == QLatin1String("other setting")) {
        // A second Setting object with the same key and group stands for the same stored value, so
        // writing it must also update "source".
        const std::unique_ptr<Setting> window =
            Setting::create(QStringLiteral("NormalizeSizeSource"), 0, 2, 0, QStringLiteral("General Settings"));
        window->setValue(value);
    } else if (how == QLatin1String("import")) {
        settings->importSettings(exported);
    } else {
        settings->resetValue(QStringLiteral("General Settings/NormalizeSizeSource"));
    }
    QCOMPARE(source->intValue(), value);
    QCOMPARE(highlighted(one), shown);
    QCOMPARE(highlighted(two), shown);
    // A widget made afterwards starts in the same state.
    QCOMPARE(highlighted(chooser->requestWidget(host.get())), shown);
}

void TestNormalizeSource::clickingActiveChangesNothing()
{
    QWidget* widget = chooser->requestWidget(host.get());
    QSignalSpy changed(source.get(), &Setting::changed);
    // The setting is already 0, so clicking "Average" must not emit changed().
    chooserButtons(widget)[0]->click();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(highlighted(widget), QStringLiteral("average"));

    chooserButtons(widget)[1]->click();
    QCOMPARE(changed.count(), 1);
    chooserButtons(widget)[1]->click();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(source->intValue(), 1);
    QCOMPARE(highlighted(widget), QStringLiteral("first"));
    // The file holds the number of the choice.
    settings->sync();
    QFile file(folder.filePath(QStringLiteral("normalize.ini")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Anchored to a whole line, so "=10" would not match. The optional carriage return allows for
    // Windows line ends.
    QVERIFY2(QRegularExpression(QStringLiteral("(^|\\n)NormalizeSizeSource=1\\r?(\\n|$)")).match(text).hasMatch(),
             qPrintable(text));
}

void TestNormalizeSource::retranslates()
{
    QWidget* one = chooser->requestWidget(host.get());
    QWidget* two = chooser->requestWidget(host.get());
    ChooserTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // Widgets learn of a language change through posted events, so the event loop runs a few
    // rounds before the texts are read.
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    for (QWidget* widget : {one, two}) {
        QCOMPARE(chooserButtons(widget)[0]->text(), QStringLiteral("Durchschnitt"));
        QCOMPARE(chooserButtons(widget)[1]->text(), QStringLiteral("Vom ersten"));
    }
    QCoreApplication::removeTranslator(&translator);
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(chooserButtons(one)[0]->text(), QStringLiteral("Average"));
    QCOMPARE(chooserButtons(one)[1]->text(), QStringLiteral("From first"));
}

void TestNormalizeSource::enteringMovesMenuHighlight()
{
    QMenu menu;
    QAction* before = menu.addAction(QStringLiteral("Height"));
    menu.addAction(chooser);
    menu.addAction(QStringLiteral("Width"));
    menu.popup(QPoint(100, 100));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QWidget* widget = nullptr;
    // The menu requests the chooser's widget itself, so it is found by its shape: a direct child
    // frame that contains a button.
    for (auto* frame : menu.findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
        if (frame->findChild<QPushButton*>())
            widget = frame;
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget(), &menu);
    // With another entry active first, the last comparison can hold only if the enter event moved
    // the highlight.
    menu.setActiveAction(before);
    QCOMPARE(menu.activeAction(), before);

    // The pointer arrives on the chooser's frame: the menu sees it there too.
    const QPoint local = widget->rect().center();
    // The event is built by hand with local, menu and global positions, so the real pointer need
    // not move.
    QEnterEvent enter(local, widget->mapTo(&menu, local), widget->mapToGlobal(local));
    QCoreApplication::sendEvent(widget, &enter);
    QCOMPARE(menu.activeAction(), chooser);
}

QTEST_MAIN(TestNormalizeSource)
#include "tst_normalizesource.moc"
