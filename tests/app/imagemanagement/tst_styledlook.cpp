// The look of the kit's item delegate (colours and spacings) as a style sheet gives it: every widget
// that shows rows through the delegate carries the twelve properties, takes them from a style sheet
// and hands them to its delegate, which paints with them.
#include "../tools/helper_FakeCanvasView.h"
#include "../tools/helper_ToolEnvironment.h"
#include "BrimlowVersion.h"
#include "helper_FakeSceneSerializer.h"

#include "core/Setting.h"
#include "imagemanagement/ConvertRulesDelegate.h"
#include "imagemanagement/ConvertRulesTable.h"
#include "imagemanagement/ImageManagementPreview.h"
#include "imagemanagement/ImageManagementPreviewDelegate.h"
#include "imagemanagement/RelinkDialog.h"
#include "imagemanagement/RelinkTableDelegate.h"
#include "settingsui/CommandPalette.h"
#include "settingsui/KeyBinder.h"
#include "settingsui/KeyBinderItemViewDelegate.h"
#include "tools/AutoSaveRecoveryDialog.h"
#include "tools/AutoSaveSelectTableDelegate.h"
#include "tools/GraphicsItemTreeView.h"
#include "tools/GraphicsItemTreeViewDelegate.h"
#include "transfer/ItemStreamLoader.h"
#include "transfer/LocalServer.h"
#include "widgets/ItemViewDelegate.h"
#include "widgets/TableComboBox.h"
#include "widgets/YorlStyle.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

struct LookValue
{
    const char* name;
    const char* sheetValue;
    QVariant expected;
};

// Values that no widget and no delegate has by default, each property's its own, so that a
// delegate that took one property for another would paint the wrong one.
const QList<LookValue>& styledLook()
{
    static const QList<LookValue> values {
        { "buttonColor", "#c81e1e", QColor(0xc8, 0x1e, 0x1e) },
        { "buttonHoverColor", "#14dc14", QColor(0x14, 0xdc, 0x14) },
        { "buttonHoverBackgroundColor", "#1e1eb4", QColor(0x1e, 0x1e, 0xb4) },
        { "hoverColor", "#f0dc3c", QColor(0xf0, 0xdc, 0x3c) },
        { "textHoverColor", "#d214d2", QColor(0xd2, 0x14, 0xd2) },
        { "textSelectedColor", "#14c8d2", QColor(0x14, 0xc8, 0xd2) },
        { "buttonBorderRadius", "9", 9 },
        { "buttonPadding", "11px 8px", QSize(11, 8) },
        { "rowPadding", "17", 17 },
        { "rowMinHeight", "47", 47 },
        { "columnSpacing", "14", 14 },
        { "iconPadding", "4", 4 },
    };
    return values;
}

QString lookSheet(const char* selector)
{
    QString sheet = QString::fromLatin1(selector) + QStringLiteral(" {");
    for (const LookValue& value : styledLook())
        sheet += QStringLiteral(" qproperty-%1: %2;").arg(QLatin1String(value.name), QLatin1String(value.sheetValue));
    return sheet + QStringLiteral(" }");
}

QColor lookColor(const char* name)
{
    for (const LookValue& value : styledLook()) {
        if (qstrcmp(value.name, name) == 0)
            return value.expected.value<QColor>();
    }
    return QColor();
}

// Pixels of about the colour given (antialiased edges fall away).
int pixelsOf(const QImage& image, const QColor& color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (qAbs(pixel.red() - color.red()) + qAbs(pixel.green() - color.green())
                    + qAbs(pixel.blue() - color.blue()) < 60)
                ++count;
        }
    }
    return count;
}

// The box of everything painted on the white background.
QRect inkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).lightness() < 200)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

class TestStyledLook : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir temporary;
    std::unique_ptr<ToolEnvironment> environment;
    QThreadPool pool;
    std::unique_ptr<LocalServer> server;
    FakeSceneSerializer serializer;
    FakeCanvasView canvas;
    ItemStreamLoader itemStream;

    using Styled = std::pair<std::unique_ptr<QWidget>, ItemViewDelegate*>;

    template <typename Widget, typename Delegate>
    static Styled styled(std::unique_ptr<Widget> widget, Delegate* (Widget::*delegateOf)() const)
    {
        ItemViewDelegate* delegate = (widget.get()->*delegateOf)();
        return { std::move(widget), delegate };
    }

    // One of the widgets that carry the look, and the delegate it hands the look to.
    Styled makeStyled(const QString& className)
    {
        if (className == QLatin1String("AutoSaveRecoveryDialog")) {
            // The dialog builds its table only when it has an autosave to offer, here one that an
            // instance which is gone left behind.
            QFile left(server->tempDirectory() + QStringLiteral("/0123456789abcdef0123456789abcdef_AutoSave.brw"));
            if (!left.open(QIODevice::WriteOnly) || left.write("not a database") <= 0)
                return { nullptr, nullptr };
            left.close();
            return styled(std::make_unique<AutoSaveRecoveryDialog>(*server, serializer), &AutoSaveRecoveryDialog::delegate);
        }
        if (className == QLatin1String("RelinkDialog"))
            return styled(std::make_unique<RelinkDialog>(nullptr), &RelinkDialog::delegate);
        if (className == QLatin1String("ImageManagementPreview"))
            return styled(std::make_unique<ImageManagementPreview>(nullptr), &ImageManagementPreview::delegate);
        if (className == QLatin1String("GraphicsItemTreeView")) {
            return styled(std::make_unique<GraphicsItemTreeView>(nullptr, &canvas, environment->scene.get(),
                                                                 environment->history.get(), &itemStream,
                                                                 &serializer, nullptr),
                          &GraphicsItemTreeView::itemDelegate);
        }
        if (className == QLatin1String("ConvertRulesTable"))
            return styled(std::make_unique<ConvertRulesTable>(), &ConvertRulesTable::delegate);
        if (className == QLatin1String("CommandPalette"))
            return styled(std::make_unique<CommandPalette>(nullptr), &CommandPalette::delegate);
        if (className == QLatin1String("KeyBinder"))
            return styled(std::make_unique<KeyBinder>(), &KeyBinder::delegate);
        if (className == QLatin1String("TableComboBox"))
            return styled(std::make_unique<TableComboBox>(), &TableComboBox::itemDelegate);
        return { nullptr, nullptr };
    }

    // One cell of the model painted by the delegate as the widget's view paints its rows, on white.
    static QImage paintCell(ItemViewDelegate* delegate, QWidget* widget, const QModelIndex& index, QStyle::State state,
                            bool rowPanel = false)
    {
        QStyleOptionViewItem option;
        option.initFrom(widget);
        option.widget = widget;
        option.rect = QRect(0, 0, 160, 60);
        option.state = state | QStyle::State_Enabled;
        option.showDecorationSelected = widget->style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, widget);
        option.palette.setColor(QPalette::WindowText, Qt::black);
        option.palette.setColor(QPalette::Highlight, Qt::white);
        QImage image(option.rect.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QFont big = painter.font();
        big.setPixelSize(26);
        big.setBold(true);
        painter.setFont(big);
        if (rowPanel)
            widget->style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, widget);
        delegate->paint(&painter, option, index);
        painter.end();
        return image;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QApplication::setStyle(new YorlStyle());
        QVERIFY(temporary.isValid());
        environment = std::make_unique<ToolEnvironment>(QStringLiteral("settings.ini"), ToolEnvironment::Board::Scene,
                                                        QString::fromLatin1(brimlowVersion));
        QVERIFY(environment->isValid());
        Setting(QStringLiteral("TemporaryDirectory"), QString(), 2, 1, QStringLiteral("General Settings"))
            .setValue(temporary.path());
        server = std::make_unique<LocalServer>(pool);
    }

    void cleanupTestCase()
    {
        server.reset();
        pool.waitForDone();
        environment.reset();
    }

    void everyStyledWidgetTakesTheLook_data()
    {
        QTest::addColumn<QString>("className");
        for (const char* name : { "AutoSaveRecoveryDialog", "RelinkDialog", "ImageManagementPreview", "GraphicsItemTreeView",
                                  "ConvertRulesTable", "CommandPalette", "KeyBinder", "TableComboBox" })
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // The style sheet sets each property on the widget, and the widget's delegate (an
    // ItemViewDelegate, whose own properties are read here) holds the same value.
    void everyStyledWidgetTakesTheLook()
    {
        QFETCH(QString, className);
        auto [widget, delegate] = makeStyled(className);
        QVERIFY(widget);
        QVERIFY(delegate);
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
        widget->setStyleSheet(lookSheet(widget->metaObject()->className()));
        widget->ensurePolished();
        for (const LookValue& value : styledLook()) {
            QVERIFY2(widget->property(value.name) == value.expected,
                     qPrintable(QStringLiteral("%1 of the widget: %2").arg(QLatin1String(value.name),
                                                                            widget->property(value.name).toString())));
            QVERIFY2(delegate->property(value.name) == value.expected,
                     qPrintable(QStringLiteral("%1 of the delegate: %2")
                                    .arg(QLatin1String(value.name), delegate->property(value.name).toString())));
        }
    }

    // Each property a style sheet sets on the hierarchy panel shows in what its rows paint: the
    // hovered row's band, which the style draws from the panel's own property, and the cells its
    // delegate draws. A button column is laid on the delegate here to see the buttons' look.
    void eachPropertyIsPainted()
    {
        auto [widget, delegate] = makeStyled(QStringLiteral("GraphicsItemTreeView"));
        widget->setStyleSheet(lookSheet("GraphicsItemTreeView"));
        widget->ensurePolished();
        delegate->setColumnTypes({ ItemViewDelegate::TextLeft, ItemViewDelegate::Button, ItemViewDelegate::TextLeft });
        delegate->setButtonFill(1, true);
        QStandardItemModel model(2, 3);
        QFont big;
        big.setPixelSize(26);
        big.setBold(true);
        for (int column : { 0, 2 }) {
            model.setData(model.index(0, column), QStringLiteral("H"));
            model.setData(model.index(0, column), big, Qt::FontRole);
        }
        model.setData(model.index(0, 1), QStringLiteral("H"));
        model.setData(model.index(1, 0), QStringLiteral(":/yf/icons/maximize.svg"), ItemViewDelegate::IconRole);
        const QModelIndex text = model.index(0, 0);
        const QModelIndex button = model.index(0, 1);
        const QModelIndex last = model.index(0, 2);
        const QModelIndex icon = model.index(1, 0);

        // The band of the hovered row.
        const QImage band = paintCell(delegate, widget.get(), model.index(1, 2), QStyle::State_MouseOver, true);
        QCOMPARE(band.pixelColor(80, 30), lookColor("hoverColor"));

        // Text in the hovered and the selected row.
        QVERIFY2(pixelsOf(paintCell(delegate, widget.get(), text, QStyle::State_MouseOver), lookColor("textHoverColor")) > 20,
                 "textHoverColor");
        QVERIFY2(pixelsOf(paintCell(delegate, widget.get(), text, QStyle::State_Selected), lookColor("textSelectedColor")) > 20,
                 "textSelectedColor");

        // The first column starts after the row's padding, a later one after half the column spacing.
        const QRect first = inkBox(paintCell(delegate, widget.get(), text, QStyle::State_None));
        QVERIFY2(first.left() >= 17 && first.left() <= 20, qPrintable(QString::number(first.left())));
        const QRect later = inkBox(paintCell(delegate, widget.get(), last, QStyle::State_None));
        QVERIFY2(later.left() >= 7 && later.left() <= 10, qPrintable(QString::number(later.left())));

        // The icon fills the row's height less its padding above and below (the icon's own margin
        // is 4 of its 24 units on each side).
        const QRect drawn = inkBox(paintCell(delegate, widget.get(), icon, QStyle::State_None));
        const int iconSide = 60 - 2 * 4;
        QVERIFY2(qAbs(drawn.height() - iconSide * 16 / 24) <= 3, qPrintable(QString::number(drawn.height())));
        QVERIFY2(qAbs(drawn.center().y() - 30) <= 2, qPrintable(QString::number(drawn.center().y())));

        // The button, filling its cell less the padding, with rounded corners; hovered, its
        // background and text change colour.
        const QImage plain = paintCell(delegate, widget.get(), button, QStyle::State_None);
        const QColor buttonColor = lookColor("buttonColor");
        // The cell spans x 7 to 152 between the half column spacings, the button 18 to 141 and 8 to 51.
        QCOMPARE(plain.pixelColor(80, 8), buttonColor);
        QCOMPARE(plain.pixelColor(80, 51), buttonColor);
        QCOMPARE(plain.pixelColor(18, 30), buttonColor);
        QVERIFY(plain.pixelColor(80, 6) != buttonColor);
        QVERIFY(plain.pixelColor(80, 53) != buttonColor);
        QVERIFY(plain.pixelColor(16, 30) != buttonColor);
        QVERIFY2(plain.pixelColor(18, 8) != buttonColor, "buttonBorderRadius");
        QCOMPARE(plain.pixelColor(18 + 9, 8), buttonColor);
        const QImage hovered = paintCell(delegate, widget.get(), button, QStyle::State_MouseOver);
        QCOMPARE(hovered.pixelColor(80, 8), lookColor("buttonHoverBackgroundColor"));
        QVERIFY2(pixelsOf(hovered, lookColor("buttonHoverColor")) > 20, "buttonHoverColor");

        // Rows stand at least as high as the minimum.
        QStyleOptionViewItem measure;
        measure.initFrom(widget.get());
        QCOMPARE(delegate->sizeHint(measure, model.index(1, 2)).height(), 47);
    }
};

QTEST_MAIN(TestStyledLook)
#include "tst_styledlook.moc"
