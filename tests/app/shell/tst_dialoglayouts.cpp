// Every dialog, settings page and tool window of the program, opened in each of its languages as a
// user would open it: each must lay out to fit its texts, so that no label, box, button or field
// is cut off by its parent or squeezed below what it needs to show.
#include "helper_LayoutFaults.h"
#include "helper_MainWindowSettingsFixture.h"

#include "editors/ColorSelector.h"
#include "export/ImageExporter.h"
#include "imagemanagement/AutoOptimizeRulesDialog.h"
#include "imagemanagement/ConvertRulesTable.h"
#include "imagemanagement/ImageManagementDialog.h"
#include "imagemanagement/ImageManagementHandler.h"
#include "imagemanagement/RelinkDialog.h"
#include "online/AutoUpdater.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "settingsui/ColorCustomizer.h"
#include "settingsui/CommandPalette.h"
#include "settingsui/CustomizeWindow.h"
#include "settingsui/KeyBinder.h"
#include "settingsui/MainFrame.h"
#include "settingsui/SettingLabel.h"
#include "core/Setting.h"
#include "shell/MainWindow.h"
#include "tools/ColorPickerDialog.h"
#include "tools/CommentDialog.h"
#include "tools/CoordinatePickerDialog.h"
#include "tools/LogDialog.h"
#include "view/GraphicsView.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/ItemViewDelegate.h"
#include "widgets/TreeView.h"
#include "widgets/ModalAnswerHook.h"
#include "widgets/Slider.h"
#include "widgets/SliderInternal.h"
#include "widgets/SliderSpinBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <limits>

// Most tests gather instead of stopping: check(), checkCells() and checkModal() append to faults,
// and the test prints the list and fails once at the end, so one run names every part that does
// not fit. check() takes windows that stay open by themselves; checkModal() takes dialogs whose
// opening call returns only after they are closed, and so has to look at them from inside the
// answering hook.
class TestDialogLayouts : public QObject
{
    Q_OBJECT

    MainWindowSettingsFixture fixture;
    // Set by each test from the fixture, which makes the window and tears it down. Being a
    // QPointer, it turns null when the window is deleted.
    QPointer<MainWindow> window;
    // One line per fault, starting with the name of the window it was found in. Emptied in
    // cleanup(), so each language starts with none.
    QStringList faults;

    // Shows one window, notes what does not fit in it and hides it again; whileShown looks further
    // before it goes.
    // The main window, shown, in the language.
    bool showWindowIn(const QString& language)
    {
        // The language is in the settings before the window is made, so all texts are built in it
        // from the start. Changing it in a living window is left to
        // settingsFitAfterLanguageChanges().
        if (!fixture.setUp(QStringLiteral("dialoglayouts.ini"), {{QStringLiteral("Appearance/Language"), language}}))
            return false;
        window = fixture.createWindow();
        window->show();
        return QTest::qWaitForWindowExposed(window);
    }

    void check(QWidget* shown, const QString& name, const std::function<void()>& whileShown = {})
    {
        // A window that was never made counts as a fault, so the remaining windows are still
        // checked.
        if (!shown) {
            faults << QStringLiteral("%1: not made").arg(name);
            return;
        }
        for (const QString& fault : shownLayoutFaults(shown))
            faults << QStringLiteral("%1: %2").arg(name, fault);
        // Must run before the hide, since checkCells() accepts only a visible view and the
        // settings test asks whether the key binder is visible.
        if (whileShown)
            whileShown();
        // Hidden, not destroyed: the settings window comes back through here once per page.
        shown->hide();
    }

    // The cells of a view drawn by the kit's delegate, which the window check leaves to the view:
    // the view never scrolls sideways, a row's widgets lie whole in it and fit, and the texts and
    // text buttons of the given columns are as wide as their cells leave room for.
    void checkCells(QAbstractItemView* view, const QString& name, const QList<int>& textColumns,
                    const QList<int>& buttonColumns)
    {
        // A hidden view would leave nothing to measure and so seem to fit; it is noted as a fault
        // instead.
        if (!view || !view->isVisible()) {
            faults << QStringLiteral("%1: not shown").arg(name);
            return;
        }
        if (view->horizontalScrollBar()->isVisible())
            faults << QStringLiteral("%1: scrolls sideways").arg(name);
        const auto* delegate = qobject_cast<const ItemViewDelegate*>(view->itemDelegate());
        const QAbstractItemModel* model = view->model();
        const QFontMetrics metrics = view->fontMetrics();
        // Held in a std::function so that it can call itself for the children of a row.
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            const int last = model->columnCount(parent) - 1;
            for (int row = 0; row < model->rowCount(parent); ++row) {
                for (int column = 0; column <= last; ++column) {
                    const QModelIndex index = model->index(row, column, parent);
                    const QRect cell = view->visualRect(index);
                    // Rows under a collapsed parent and hidden cells have an empty rectangle, and
                    // nothing of them is on screen to be cut off.
                    if (cell.isEmpty())
                        continue;
                    if (QWidget* widget = view->indexWidget(index)) {
                        // A widget set on an index is a child of the viewport, so its geometry and
                        // the viewport's rectangle share the same coordinates.
                        if (!view->viewport()->rect().contains(widget->geometry()))
                            faults << QStringLiteral("%1: the widget of row %2, column %3 reaches outside the view")
                                          .arg(name).arg(row).arg(column);
                        if (widget->width() < widget->minimumSizeHint().width())
                            faults << QStringLiteral("%1: the widget of row %2, column %3 is %4 wide, needs %5")
                                          .arg(name).arg(row).arg(column).arg(widget->width())
                                          .arg(widget->minimumSizeHint().width());
                        for (const QString& fault : layoutFaults(widget))
                            faults << QStringLiteral("%1, row %2: %3").arg(name).arg(row).arg(fault);
                        // The widget stands in for the cell's contents, so the item's own text is
                        // not measured as well.
                        continue;
                    }
                    const bool button = buttonColumns.contains(column);
                    if (!button && !textColumns.contains(column))
                        continue;
                    const QString text = index.data().toString();
                    // The room is worked out from the kit delegate's paddings; with another
                    // delegate they are unknown and the text is passed over.
                    if (text.isEmpty() || !delegate)
                        continue;
                    // The delegate keeps the row's padding at its ends, half the column spacing
                    // between cells, and pads a button around its text.
                    int room = cell.width();
                    // In a view of one column the first cell is also the last, and the padding
                    // comes off once.
                    if (column == 0 || column == last)
                        room -= delegate->rowPadding();
                    if (column != 0)
                        room -= delegate->columnSpacing() / 2;
                    if (column != last)
                        room -= delegate->columnSpacing() / 2;
                    // Suppose a row padding of 8, a column spacing of 10 and a button padding of
                    // 6. A 100 pixel button cell in the middle keeps 100 - 5 - 5 - 12 = 78 pixels
                    // for its text, while a plain text cell in the first column keeps 100 - 8 - 5
                    // = 87.
                    if (button)
                        room -= 2 * delegate->buttonPadding().width();
                    const int needed = metrics.horizontalAdvance(text);
                    // A text exactly as wide as its room still fits.
                    if (needed > room)
                        faults << QStringLiteral("%1: \"%2\" has %3 pixels, needs %4").arg(name, text).arg(room).arg(needed);
                }
                // By Qt's convention children hang from the first column. A row without children
                // has a row count of zero there, which ends the descent.
                walk(model->index(row, 0, parent));
            }
        };
        walk(QModelIndex());
    }

    // Runs a modal dialog's opening and checks it where the answering hook meets it.
    void checkModal(const QString& name, const std::function<void()>& open)
    {
        bool met = false;
        ModalAnswerHook::set([&](QDialog* dialog) {
            // Only the first dialog is looked at and closed; a later one is reported as not
            // handled.
            if (met)
                return false;
            met = true;
            check(dialog, name);
            // Ends the dialog as a cancel would, which lets open() return.
            dialog->reject();
            return true;
        });
        open();
        // The hook refers to local variables of this call, so it must not outlive it.
        ModalAnswerHook::set({});
        // Without this, an action that opened nothing would pass as a dialog that fits.
        if (!met)
            faults << QStringLiteral("%1: not opened").arg(name);
    }

    bool openPicture()
    {
        // Any small picture will do: the comment, relink and export checks need an item in the
        // scene, not a particular image.
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString path = fixture.settings.dir->filePath(QStringLiteral("picture.png"));
        if (!picture.save(path))
            return false;
        window->handleOpenFileRequest({QUrl::fromLocalFile(path)});
        // Loading goes on after the request returns, so this keeps the event loop running for up
        // to 30 seconds until there is an item and the window has finished loading. It returns
        // false when the time runs out.
        return QTest::qWaitFor([this] { return !MainWindowTestAccess::scene(*window)->graphicsItems().isEmpty() && !window->isLoading(); },
                               30000);
    }

private Q_SLOTS:
    void initTestCase() { fixture.initTestCase(); }
    void cleanup()
    {
        ModalAnswerHook::set({});
        fixture.tearDown();
        faults.clear();
    }
    void cleanupTestCase() { fixture.cleanupTestCase(); }

    void everyWindowFits_data()
    {
        QTest::addColumn<QString>("language");
        // The data functions of the export label and slider tests forward here, so a language
        // added to this list reaches all three tests.
        for (const char* language : {"english", "chinese_simplified", "chinese_traditional", "french", "japanese",
                                     "korean", "spanish_latam"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }

    void everyWindowFits()
    {
        QFETCH(QString, language);
        QVERIFY(showWindowIn(language));
        QVERIFY(openPicture());

        CustomizeWindow* settings = MainWindowTestAccess::frame(*window)->settingsWindow();
        QVERIFY(settings);
        // A binding with three modifiers, spelled out in the language, is the widest a key shows.
        auto* binder = settings->findChild<KeyBinder*>();
        QVERIFY(binder);
        KeyBinder::ActionData* onTopOf = binder->record(QStringLiteral("Always On Top Of..."));
        QVERIFY(onTopOf && !onTopOf->rows.isEmpty());
        KeyBinder::BindingData* row = onTopOf->rows.first();
        // Works on a copy; the row changes only through setBinding(). This has to happen before
        // the pages are walked, because the key column is measured there.
        ActionBinding binding = row->binding;
        binding.setMouseButtons(Qt::NoButton);
        binding.setKeySequence(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_F12));
        QCOMPARE(binder->setBinding(row, binding, false), 2);
        // One window shows all the pages in turn. The cells are checked only on the page where the
        // binder is visible, which can be told only while the window is up.
        for (int i = 0; i < settings->count(); ++i) {
            settings->setCurrentIndex(i);
            const QString page = QStringLiteral("settings page \"%1\"").arg(settings->tabInfo(i).title.sourceText);
            check(settings, page, [&] {
                if (binder->isVisible())
                    checkCells(binder->view(), page, {}, {2});
            });
        }

        // Each window is opened first and fetched afterwards. If the opening made none, the null
        // pointer reaches check(), which notes it under the window's name.
        MainWindowTestAccess::toggleHelpDialog(*window);
        check(MainWindowTestAccess::helpDialog(*window), QStringLiteral("help"));
        MainWindowTestAccess::toggleAboutDialog(*window);
        check(MainWindowTestAccess::aboutDialog(*window), QStringLiteral("about"));
        MainWindowTestAccess::openInfoLink(*window, QUrl(QStringLiteral(":/licenses")));
        check(MainWindowTestAccess::licenseDialog(*window), QStringLiteral("licences"));
        MainWindowTestAccess::openCommandPalette(*window);
        check(MainWindowTestAccess::commandPalette(*window), QStringLiteral("command palette"));

        auto* log = new LogDialog(window, &MainWindowTestAccess::loggingHandler(*window), MainWindowTestAccess::platformHandler(*window));
        log->showLog();
        check(log, QStringLiteral("log"));

        // openPicture() has succeeded, so the scene has at least one item for the comment, relink
        // and selection export below.
        GraphicsItem* picture = MainWindowTestAccess::scene(*window)->graphicsItems().first();
        MainWindowTestAccess::view(*window)->commentDialog()->showComment(picture);
        check(MainWindowTestAccess::view(*window)->commentDialog(), QStringLiteral("comment"));
        check(MainWindowTestAccess::view(*window)->colorPicker(), QStringLiteral("colour picker"));
        check(MainWindowTestAccess::view(*window)->coordinatePicker(), QStringLiteral("coordinate picker"));

        ColorSelector selector(window);
        selector.showForColor(QColor(10, 200, 30), TrString("Group", "Group background color"), nullptr);
        check(&selector, QStringLiteral("colour dialog"));

        // The preset in use shows as a row of the rules.
        AutoOptimizeRulesDialog* rules = MainWindowTestAccess::autoOptimizeRulesDialog(*window);
        check(rules, QStringLiteral("convert rules"), [&] {
            // A failed comparison leaves only this lambda: checkCells() is skipped and the test
            // marked as failed, but the windows after it are still checked.
            QCOMPARE(rules->rulesModel()->rowCount(), 1);
            // "If", the comparison and "then" are its texts.
            checkCells(rules->rulesTable(), QStringLiteral("convert rules"), {0, 2, 4}, {});
        });
        // Goes through the handler's own action first, so that the dialog fetched on the next line
        // is there and filled.
        MainWindowTestAccess::imageManagementHandler(*window)->modifyImages();
        check(MainWindowTestAccess::imageManagementHandler(*window)->dialog(), QStringLiteral("image management"));
        // Stops with a message that explains the gap, where check() would note no more than a
        // window not made.
        QVERIFY2(MainWindowTestAccess::updater(*window), "the window has no updater, so the updates window went unchecked");
        check(MainWindowTestAccess::updater(*window), QStringLiteral("updates"));
        RelinkDialog relink(window);
        // One entry that ties a path to the picture's id gives the dialog something to lay out.
        relink.exec({{Error(), QStringLiteral("/missing/folder/picture.png"), {picture->getId()}}});
        check(&relink, QStringLiteral("relink"));

        checkModal(QStringLiteral("scene export"), [this] { MainWindowTestAccess::exportScene(*window, false); });
        // Selected only after the scene export has been checked, so that the selection export has
        // an item to offer.
        picture->setSelected(true);
        checkModal(QStringLiteral("selection export"), [this] { MainWindowTestAccess::exportScene(*window, true); });
        checkModal(QStringLiteral("image export"), [this] { MainWindowTestAccess::exportImages(*window, false); });

        // The test log cuts long messages: each fault goes on a line of its own.
        for (const QString& fault : std::as_const(faults))
            qInfo().noquote() << fault;
        // Fails only now, after every window has been visited and each fault printed.
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 parts do not fit").arg(faults.size())));
    }

    // The labels of the export dialogs keep a gap before their fields in every language: the
    // location label once touched its path field in French, Japanese and Korean.
    void exportLabelsKeepAGap_data() { everyWindowFits_data(); }

    void exportLabelsKeepAGap()
    {
        QFETCH(QString, language);
        QVERIFY(showWindowIn(language));
        QVERIFY(openPicture());
        constexpr int leastGap = 4;
        // Built like checkModal(), but it measures the space between each label's text and the
        // nearest field of its row, which a check for cut-off parts would not notice.
        const auto measure = [this](const QString& name, const std::function<void()>& open) {
            bool met = false;
            int rows = 0;
            ModalAnswerHook::set([&](QDialog* dialog) {
                if (met)
                    return false;
                met = true;
                dialog->show();
                // Layout work is queued as events and handling one may queue more, so a few rounds
                // let the positions settle before they are read.
                for (int i = 0; i < 4; ++i)
                    QCoreApplication::processEvents();
                for (SettingLabel* label : dialog->findChildren<SettingLabel*>()) {
                    QWidget* row = label->parentWidget();
                    if (!label->isVisible() || !row)
                        continue;
                    // Takes the end of the text and not the label's right edge, since a label may
                    // be stretched well past its words. With contents starting at 10 and a text 80
                    // wide the end is 90: a field at 96 leaves 6 pixels and passes, one at 92
                    // leaves 2 and is a fault.
                    const int textEnd = label->mapTo(row, QPoint(label->contentsRect().left(), 0)).x()
                                        + label->fontMetrics().horizontalAdvance(label->rawText());
                    // Stays at the maximum when the row has no field, which is tested for below.
                    int fieldStart = std::numeric_limits<int>::max();
                    // The search goes down through nested widgets, so positions are mapped to the
                    // row before they are compared.
                    for (QWidget* child : row->findChildren<QWidget*>()) {
                        const bool field = qobject_cast<QLineEdit*>(child) || qobject_cast<QAbstractSpinBox*>(child)
                                           || qobject_cast<QComboBox*>(child) || qobject_cast<QAbstractButton*>(child);
                        // Leaves out anything inside the label itself, such as a button of its
                        // own, which is no field to keep away from.
                        if (field && child->isVisible() && !label->isAncestorOf(child))
                            fieldStart = std::min(fieldStart, child->mapTo(row, QPoint(0, 0)).x());
                    }
                    if (fieldStart == std::numeric_limits<int>::max())
                        continue;
                    // Counts only labels that have a field beside them, so that a dialog where
                    // nothing could be compared is reported and does not pass.
                    ++rows;
                    if (fieldStart - textEnd < leastGap)
                        faults << QStringLiteral("%1: \"%2\" ends %3 pixels before its field")
                                      .arg(name, label->rawText())
                                      .arg(fieldStart - textEnd);
                }
                dialog->reject();
                return true;
            });
            open();
            ModalAnswerHook::set({});
            if (!met || rows == 0)
                faults << QStringLiteral("%1: no row measured").arg(name);
        };
        measure(QStringLiteral("scene export"), [this] { MainWindowTestAccess::exportScene(*window, false); });
        measure(QStringLiteral("image export"), [this] { MainWindowTestAccess::exportImages(*window, false); });
        for (const QString& fault : std::as_const(faults))
            qInfo().noquote() << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 labels touch their fields").arg(faults.size())));
    }

    // Every slider of the settings pages keeps room to move its handle in every language: a row of
    // short texts (the Chinese ones) once left the CPU-core slider its handle's width, next to a
    // value field as wide as any text field.
    void slidersKeepTheirRoom_data() { everyWindowFits_data(); }

    void slidersKeepTheirRoom()
    {
        QFETCH(QString, language);
        QVERIFY(showWindowIn(language));
        CustomizeWindow* settings = MainWindowTestAccess::frame(*window)->settingsWindow();
        QVERIFY(settings);
        int seen = 0;
        for (int i = 0; i < settings->count(); ++i) {
            settings->setCurrentIndex(i);
            // Comes before the sliders are looked at, because it has the page shown and laid out,
            // and only visible sliders are measured. The result is held back until after the loop,
            // so a cramped slider is reported as such first.
            const QStringList pageFaults = shownLayoutFaults(settings);
            for (Slider* slider : settings->findChildren<Slider*>()) {
                if (!slider->isVisible())
                    continue;
                ++seen;
                SliderInternal* part = slider->sliderPart();
                QStyleOptionSlider option;
                option.initFrom(part);
                // The handle's length comes from the slider's own style, so the limit follows the
                // look in use and is not a fixed number of pixels.
                const int handle = part->style()->pixelMetric(QStyle::PM_SliderLength, &option, part);
                const QString where = QStringLiteral("page \"%1\"").arg(settings->tabInfo(i).title.sourceText);
                // The slider must be at least five handles long: with a handle of 16 pixels, 80
                // passes and 79 fails. Unlike the gathered faults, this ends the test for the
                // language at once.
                QVERIFY2(part->width() >= 5 * handle,
                         qPrintable(QStringLiteral("%1: a slider of %2 pixels for a handle of %3")
                                        .arg(where)
                                        .arg(part->width())
                                        .arg(handle)));
                QLineEdit* field = slider->valueField()->lineEdit();
                // The value field may be narrow, but not narrower than the value it shows now.
                QVERIFY2(field->width() >= field->fontMetrics().horizontalAdvance(field->text()),
                         qPrintable(where));
            }
            QVERIFY2(pageFaults.isEmpty(), qPrintable(pageFaults.join(QLatin1Char('\n'))));
        }
        // The CPU-core slider of the performance page at least.
        QVERIFY(seen > 0);
    }

    // The settings window stays open while the user changes the language back and forth: its
    // pages lay out again in each, and every row names its setting rather than showing its key.
    void settingsFitAfterLanguageChanges()
    {
        QVERIFY(fixture.setUp(QStringLiteral("dialoglayouts.ini")));
        window = fixture.createWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        CustomizeWindow* settings = MainWindowTestAccess::frame(*window)->settingsWindow();
        QVERIFY(settings);
        // Open before the first change, so that the pages have to lay out again and are not simply
        // built in the new language. check() later hides the window but never destroys it.
        settings->show();
        QVERIFY(QTest::qWaitForWindowExposed(settings));
        Setting* language = MainWindowTestAccess::frame(*window)->appearancePage()->languageSetting();
        // English follows each of the other languages, so the way back is checked as well as the
        // way there.
        for (const char* chosen : {"french", "english", "spanish_latam", "english"}) {
            language->setValue(QString::fromLatin1(chosen));
            // Lets the events that the new language sets off, and those they post in turn, be
            // handled before anything is measured.
            for (int i = 0; i < 4; ++i)
                QCoreApplication::processEvents();
            for (int i = 0; i < settings->count(); ++i) {
                settings->setCurrentIndex(i);
                check(settings, QStringLiteral("%1, settings page \"%2\"")
                                    .arg(QString::fromLatin1(chosen), settings->tabInfo(i).title.sourceText));
            }
        }
        // Looks at every page's labels at once, in the language set last. Labels tied to no
        // setting are passed over.
        for (const SettingLabel* label : settings->findChildren<SettingLabel*>()) {
            if (label->setting && label->text() == label->setting->name())
                faults << QStringLiteral("the row of \"%1\" shows its key").arg(label->setting->key());
        }
        for (const QString& fault : std::as_const(faults))
            qInfo().noquote() << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 parts do not fit").arg(faults.size())));
    }
};

QTEST_MAIN(TestDialogLayouts)
#include "tst_dialoglayouts.moc"
