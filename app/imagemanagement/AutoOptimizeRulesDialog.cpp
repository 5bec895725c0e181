/*
 * Edits, stores and hands out the rules by which imported images are downscaled, converted or
 * asked about, and puts the question when an import needs an answer. Rules live in two settings, a
 * preset and a JSON text used for the custom preset. processRules is the common reader of that
 * text: it fills the table on show, builds the rule objects for getRules and rewrites a rule after
 * a remembered answer. The table's model holds the edited values, which saveRules turns back into
 * JSON. The widgets are built on first use, while askConvert is connected from construction on.
 */
#include "imagemanagement/AutoOptimizeRulesDialog.h"

#include "core/FileUtils.h"
#include "core/Setting.h"
#include "core/SoftAssert.h"
#include "core/TrString.h"
#include "core/Translator.h"
#include "imagemanagement/ConvertRulesTable.h"
#include "images/ImageAreaConvertRule.h"
#include "images/ImageCache.h"
#include "images/ImageFormatConvertRule.h"
#include "images/ImageHeightConvertRule.h"
#include "images/ImageSizeConvertRule.h"
#include "images/ImageWidthConvertRule.h"
#include "images/LoadScheduler.h"
#include "widgets/BaseFrame.h"
#include "widgets/ButtonGroup.h"
#include "widgets/CheckBox.h"
#include "widgets/ComboBox.h"
#include "widgets/ConfirmButton.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/IconButton.h"
#include "widgets/LineEdit.h"
#include "widgets/RichTextLabel.h"
#include "widgets/SpinBox.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPersistentModelIndex>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QUrl>

#include <functional>
#include <typeindex>

namespace {

using ImageUtils::ImageConvertRule;
using ReportValue = std::function<void(const QVariant&)>;

// One kind of rule: how it is stored, shown, edited and built. The position of an entry in
// availableRules is used at run time as combo box index and MetricIndexRole, while the stored text
// carries only the key, so entries can be reordered without touching saved rules.
struct RuleInfo
{
    // Written as "t" in the rule text; rules saved under a key that is no longer listed are
    // dropped by processRules.
    QString key;
    TrString name;
    TrString comparison;
    std::function<std::shared_ptr<ImageConvertRule>(const QVariant& value, ImageConvertRule::ConvertAction action)>
        create;
    // Must call onChanged once while creating the editor, since the model has no other source for
    // the row's value until the user edits it.
    std::function<QWidget*(ReportValue onChanged, const QVariant& value)> createEditor;
    bool downscaleAllowed = true;
    // Lets rememberChoice match a live rule object to its table entry. std::type_index has no
    // default constructor, so each entry has to name its class.
    std::type_index ruleType;
};

// The position in availableActions is the action box's index and ActionIndexRole; the key is what
// the rule text stores as "a".
struct ActionInfo
{
    QString key;
    TrString name;
    ImageConvertRule::ConvertAction action;
};

template <typename Rule>
std::function<std::shared_ptr<ImageConvertRule>(const QVariant&, ImageConvertRule::ConvertAction)> setupCreateFunction()
{
    return [](const QVariant& value, ImageConvertRule::ConvertAction action) -> std::shared_ptr<ImageConvertRule> {
        return std::make_shared<Rule>(value, action);
    };
}

// A whole-number editor. bytes: the value is shown in thousands of bytes and reported in bytes.
std::function<QWidget*(ReportValue, const QVariant&)> spinBoxEditor(double maximum, qint64 fallback, const char* suffix,
                                                                    bool bytes)
{
    return [=](ReportValue onChanged, const QVariant& value) -> QWidget* {
        auto* spinBox = new SpinBox();
        spinBox->setFixedWidth(100);
        spinBox->setDecimals(0);
        spinBox->setRange(10, maximum);
        spinBox->setSuffix(TrString("Setting", suffix).translate());
        // In bytes mode 20000 in the box is reported as 20000 * 1000 = 20000000; the cast to
        // qint64 comes first, so the product is computed in whole numbers.
        auto report = [onChanged, bytes](double number) {
            if (bytes)
                onChanged(QVariant(qint64(number) * 1000));
            else
                onChanged(QVariant(number));
        };
        QObject::connect(spinBox, &SpinBox::valueChanged, spinBox, report);
        // The fallback is already in the unit shown and is not divided. A stored 20000000 bytes
        // shows as 20000; 20000999 also shows as 20000 and is reported back as 20000000, so sizes
        // are kept in whole thousands.
        const qint64 shown = !value.isValid() ? fallback : bytes ? value.toLongLong() / 1000 : value.toLongLong();
        spinBox->setValue(double(shown));
        // A value the box already held emits nothing; a row must hold one all the same.
        report(spinBox->value());
        return spinBox;
    };
}

// Splits at commas, trims each part and drops blanks: "jpg, ,png" gives jpg and png, and an empty
// text gives an empty list.
QStringList parseFormats(const QString& text)
{
    QStringList formats;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            formats.append(trimmed);
    }
    return formats;
}

// editingFinished comes with Return or loss of focus, so typing alone does not change the row.
// setText does not emit it, which is why the starting value is reported by hand. A stored single
// string such as "*" becomes a list of one entry.
QWidget* formatEditor(ReportValue onChanged, const QVariant& value)
{
    auto* lineEdit = new LineEdit();
    lineEdit->setFixedWidth(100);
    QObject::connect(lineEdit, &QLineEdit::editingFinished, lineEdit,
                     [lineEdit, onChanged] { onChanged(QVariant(parseFormats(lineEdit->text()))); });
    lineEdit->setText(value.toStringList().join(QLatin1Char(',')));
    onChanged(QVariant(parseFormats(lineEdit->text())));
    return lineEdit;
}

// The position of a kind is the metric index of the table rows.
const QList<RuleInfo> availableRules = {
    { QStringLiteral("width"), TrString("ImageConvertRule", "Width"), TrString("ImageConvertRule", ">"),
      setupCreateFunction<ImageUtils::ImageWidthConvertRule>(),
      spinBoxEditor(100000, 2000, QT_TRANSLATE_NOOP("Setting", "px"), false), true,
      typeid(ImageUtils::ImageWidthConvertRule) },
    { QStringLiteral("height"), TrString("ImageConvertRule", "Height"), TrString("ImageConvertRule", ">"),
      setupCreateFunction<ImageUtils::ImageHeightConvertRule>(),
      spinBoxEditor(100000, 2000, QT_TRANSLATE_NOOP("Setting", "px"), false), true,
      typeid(ImageUtils::ImageHeightConvertRule) },
    { QStringLiteral("area"), TrString("ImageConvertRule", "Area"), TrString("ImageConvertRule", ">"),
      setupCreateFunction<ImageUtils::ImageAreaConvertRule>(),
      spinBoxEditor(100000000, 2000000, QT_TRANSLATE_NOOP("Setting", "px"), false), true,
      typeid(ImageUtils::ImageAreaConvertRule) },
    { QStringLiteral("size"), TrString("ImageConvertRule", "File size"), TrString("ImageConvertRule", ">"),
      setupCreateFunction<ImageUtils::ImageSizeConvertRule>(),
      spinBoxEditor(100000000, 20000, QT_TRANSLATE_NOOP("Setting", "kb"), true), false,
      typeid(ImageUtils::ImageSizeConvertRule) },
    { QStringLiteral("format"), TrString("ImageConvertRule", "Format"), TrString("ImageConvertRule", "in"),
      setupCreateFunction<ImageUtils::ImageFormatConvertRule>(), formatEditor, false,
      typeid(ImageUtils::ImageFormatConvertRule) },
};

// The order is the order of the action box; addRuleRow is called with 0 for a new rule, so the
// first entry is its default action.
const QList<ActionInfo> availableActions = {
    { QStringLiteral("scale"), TrString("ImageConvertRule", "Downscale"), ImageConvertRule::Downscale },
    { QStringLiteral("convert"), TrString("ImageConvertRule", "Convert"), ImageConvertRule::Convert },
    { QStringLiteral("ask"), TrString("ImageConvertRule", "Ask"), ImageConvertRule::Ask },
};

// These texts mirror the rules getRules builds for the same presets and must be changed together
// with them. They fill the table for a preset, and saveRules compares its output with them byte
// for byte, so they have to stay compact with the keys in sorted order, as QJsonDocument writes
// them.
const QByteArray warnLargeImagesJson = QByteArrayLiteral(R"([{"a":"ask","t":"size","v":20000000}])");
const QByteArray optimizeLargeImagesJson = QByteArrayLiteral(R"([{"a":"convert","t":"size","v":20000000}])");
const QByteArray alwaysOptimizeJson = QByteArrayLiteral(R"([{"a":"convert","t":"format","v":"*"}])");

using RuleVisitor = std::function<void(QJsonObject& rule, int ruleIndex, const RuleInfo& ruleInfo,
                                       const QVariant& value, int actionIndex, const ActionInfo& actionInfo)>;

// Walks a rule text in order; elements of unknown kind or action, and those the visitor empties,
// are left out of the returned text.
QString processRules(const QByteArray& rulesJson, const RuleVisitor& visitor)
{
    // Text that does not parse gives an empty array, so the visitor is not called and the result
    // is "[]".
    const QJsonArray input = QJsonDocument::fromJson(rulesJson).array();
    QJsonArray output;
    for (const QJsonValue& element : input) {
        QJsonObject rule = element.toObject();
        const QString kind = rule.value(QLatin1String("t")).toString();
        const auto ruleIt = std::find_if(availableRules.cbegin(), availableRules.cend(),
                                         [&kind](const RuleInfo& info) { return info.key == kind; });
        if (ruleIt == availableRules.cend())
            continue;
        const QString actionKey = rule.value(QLatin1String("a")).toString();
        const auto actionIt = std::find_if(availableActions.cbegin(), availableActions.cend(),
                                           [&actionKey](const ActionInfo& info) { return info.key == actionKey; });
        if (actionIt == availableActions.cend())
            continue;
        const QVariant value = rule.value(QLatin1String("v")).toVariant();
        visitor(rule, int(ruleIt - availableRules.cbegin()), *ruleIt, value, int(actionIt - availableActions.cbegin()),
                *actionIt);
        if (!rule.isEmpty())
            output.append(rule);
    }
    return QString::fromUtf8(QJsonDocument(output).toJson(QJsonDocument::Compact));
}

// The question's link: a path becomes a file address, and both the address and the shown name
// are escaped, so that no file name can change the question's markup.
QString sourceLink(const QString& source)
{
    const QUrl given(source, QUrl::StrictMode);
    // One letter before the colon is a drive, not a scheme.
    const bool isAddress = given.isValid() && given.scheme().size() > 1;
    // "C:/a.png" parses with the one-letter scheme c and is treated as a local path, while a file:
    // address keeps its own form.
    const QUrl url = isAddress ? given : QUrl::fromLocalFile(source);
    const QString name = isAddress && !url.isLocalFile() ? url.fileName() : QFileInfo(url.toLocalFile()).fileName();
    // Both values go into a single arg call, which replaces in one pass: percent sequences such as
    // %20 in the encoded address would be read as placeholders by a second, chained call. Where no
    // file name can be cut out, the whole source is shown.
    return QStringLiteral("<a href=\"%0\">%1</a>")
        .arg(QString::fromUtf8(url.toEncoded()).toHtmlEscaped(), (name.isEmpty() ? source : name).toHtmlEscaped());
}

QString sizeText(QSize size)
{
    return QStringLiteral("%0 x %1").arg(size.width()).arg(size.height());
}

} // namespace

AutoOptimizeRulesDialog::AutoOptimizeRulesDialog(QWidget* parent, QWidget* questionParent, LoadScheduler& scheduler,
                                                 ImageCache& cache)
    : QDialog(parent)
    , scheduler(scheduler)
    , cache(cache)
    , questionParent(questionParent)
{
    // The emitting thread waits until askConvert has returned, so the answer is in place when it
    // goes on. A blocking connection deadlocks if the signal is emitted on this dialog's own
    // thread. It is made here, not in buildUi, so questions are asked even if the dialog was not
    // opened.
    question = connect(&cache, &ImageCache::confirmImageConvertRequested, this, &AutoOptimizeRulesDialog::askConvert,
                       Qt::BlockingQueuedConnection);

    QVariantList options;
    for (const auto& [name, label] : std::initializer_list<std::pair<const char*, const char*>> {
             { "Off", QT_TRANSLATE_NOOP("Setting", "Off") },
             { "WarnLargeImages", QT_TRANSLATE_NOOP("Setting", "Large image warning") },
             { "OptimizeLargeImages", QT_TRANSLATE_NOOP("Setting", "Optimize large images") },
             { "AlwaysOptimize", QT_TRANSLATE_NOOP("Setting", "Optimize all images") },
             { "Custom", QT_TRANSLATE_NOOP("Setting", "Custom") } })
        options.append(QVariant(QVariantList { QString::fromLatin1(name), QVariant::fromValue(TrString("Setting", label)) }));
    const QVariantMap presetMetadata {
        { QStringLiteral("label"), QVariant::fromValue(TrString("Setting", "Auto optimize imported images")) },
        { QStringLiteral("description"),
          QVariant::fromValue(TrString(
              "Setting",
              "Automatically downscale or convert images when they are added to a scene to reduce resource usage, "
              "load times and file sizes. Select a preset in the drop down or define custom rules with the "
              "configure button.<br><br><b>Off</b> don't optimize.<br><br><b>Large image warning</b> shows a "
              "warning when an image larger than 20mb is loaded, and asks if it should be converted to "
              "JPG/PNG.<br><br><b>Optimize large images</b> automatically converts images larger than 20mb to "
              "JPG/PNG.<br><br><b>Always optimize</b> automatically converts all images to "
              "JPG/PNG.<br><br><b>Custom</b> uses the rules configured with the configure button.<br><br>Note that "
              "this setting only applies to images added to a scene. Images already in a scene are not affected by "
              "this setting, they can be managed with the manage images dialog instead.")) },
        { QStringLiteral("options"), options },
    };
    const QString group = QStringLiteral("General Settings");
    const auto emitChanged = [this](const QVariant&, const QVariant&) { Q_EMIT rulesChanged(); };
    Setting::createConnected(presetSetting, QStringLiteral("AutoOptimizeRulesPreset"), QVariant::fromValue(WarnLargeImages),
                             2, 0, group, presetMetadata, this, emitChanged);
    Setting::createConnected(rulesSetting, QStringLiteral("AutoOptimizeRules"), QString(), 2, 0, group, QVariantMap(),
                             this, emitChanged);

    new Translator(this, [this] { retranslateUi(); });
}

// Builds the widgets once; later calls return at the frame test. Code that needs table, model or
// buttons comes through here first: setVisible for the user, the accessors and saveRules for
// callers.
void AutoOptimizeRulesDialog::buildUi()
{
    if (frame)
        return;
    frame = new BaseFrame();
    QFrame* content = frame->setupDialog(this, TrString("Setting", "Auto optimize imported images"));

    auto* dialogLayout = qobject_cast<QBoxLayout*>(layout());
    if (dialogLayout)
        dialogLayout->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QFrame(content);
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(grid);
    title->setObjectName(QStringLiteral("rulesTitle"));
    title->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    gridLayout->addWidget(title, 0, 0);
    auto* info = new IconButton(QStringLiteral(":/icons/info.svg"), grid);
    info->setObjectName(QStringLiteral("rulesInfo"));
    info->setEnabled(false);
    gridLayout->addWidget(info, 0, 1);
    gridLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    auto* add = new IconButton(QStringLiteral(":/icons/add.svg"), grid);
    add->setObjectName(QStringLiteral("rulesButton"));
    // A new row starts as the first kind and the first action; the invalid QVariant makes the
    // editor use its fallback, giving If Width > 2000 px then Downscale.
    connect(add, &QAbstractButton::clicked, this, [this] { addRuleRow(0, QVariant(), 0); });
    gridLayout->addWidget(add, 0, 3);
    auto* clear = new IconButton(QStringLiteral(":/icons/delete.svg"), grid);
    clear->setObjectName(QStringLiteral("clearRulesButton"));
    connect(clear, &QAbstractButton::clicked, this, &AutoOptimizeRulesDialog::deleteAllRules);
    gridLayout->addWidget(clear, 0, 4);

    auto* rulesFrame = new QFrame(grid);
    rulesFrame->setObjectName(QStringLiteral("rulesFrame"));
    auto* rulesLayout = new QVBoxLayout(rulesFrame);
    table = new ConvertRulesTable();
    rulesLayout->addWidget(table);
    gridLayout->addWidget(rulesFrame, 1, 0, 1, 5);

    // Save has result 1 and Cancel 0. When saveRules returns false, because the user declined to
    // overwrite, neither accept nor reject is called and the dialog stays open with its rows.
    buttons = createDialogButtons(
        this,
        { ConfirmButton(TrString("AutoOptimizeRulesDialog", "Save"), 1, ConfirmButton::Primary),
          ConfirmButton(TrString("AutoOptimizeRulesDialog", "Cancel"), 0, ConfirmButton::Plain) },
        [this](DialogButton*, int result) {
            if (result != 1)
                reject();
            else if (saveRules())
                accept();
        },
        0);
    gridLayout->addWidget(buttons.frame, 2, 0, 1, 5);
    content->layout()->addWidget(grid);

    // The seven columns are If, kind, comparison, value editor, then, action and delete button.
    // The kind item in column 1 carries MetricIndexRole and ValueRole, the action item in column 5
    // ActionIndexRole; the widgets on top only write into them.
    model = new QStandardItemModel(0, 7, table);
    table->setModel(model);
    for (int column = 0; column < 6; ++column)
        table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(6, QHeaderView::Stretch);
    connect(model, &QAbstractItemModel::rowsInserted, this, &AutoOptimizeRulesDialog::scheduleWidthFit);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &AutoOptimizeRulesDialog::scheduleWidthFit);
    // A changed scroll range can make the vertical bar appear or vanish, which alters the room
    // left for the rows.
    connect(table->verticalScrollBar(), &QScrollBar::rangeChanged, this, &AutoOptimizeRulesDialog::scheduleWidthFit);

    retranslateUi();
    resize(500, 400);
}

ConvertRulesTable* AutoOptimizeRulesDialog::rulesTable() const
{
    const_cast<AutoOptimizeRulesDialog*>(this)->buildUi();
    return table;
}

QStandardItemModel* AutoOptimizeRulesDialog::rulesModel() const
{
    const_cast<AutoOptimizeRulesDialog*>(this)->buildUi();
    return model;
}

const DialogButtonRow& AutoOptimizeRulesDialog::buttonRow() const
{
    const_cast<AutoOptimizeRulesDialog*>(this)->buildUi();
    return buttons;
}

void AutoOptimizeRulesDialog::setVisible(bool visible)
{
    // Has to precede the base call: that delivers the show event, and showEvent adds rows to the
    // model made here.
    if (visible)
        buildUi();
    QDialog::setVisible(visible);
}

AutoOptimizeRulesDialog::~AutoOptimizeRulesDialog()
{
    // Ends the connection first, so no further question is queued for this dialog while its
    // members are being destroyed.
    disconnect(question);
}

AutoOptimizeRulesDialog::Preset AutoOptimizeRulesDialog::preset() const
{
    return Preset(presetSetting->intValue());
}

QByteArray AutoOptimizeRulesDialog::presetRulesJson() const
{
    switch (preset()) {
    case WarnLargeImages:
        return warnLargeImagesJson;
    case OptimizeLargeImages:
        return optimizeLargeImagesJson;
    case AlwaysOptimize:
        return alwaysOptimizeJson;
    case Custom:
        return rulesSetting->stringValue().toUtf8();
    case Off:
        break;
    }
    return QByteArray();
}

// Builds new rule objects on each call, in the order of the rule text. The fixed presets are built
// directly and repeat the values of the JSON constants; a value changed in one place only would
// make the dialog show something other than what is applied.
ImageUtils::ImageConvertRuleList AutoOptimizeRulesDialog::getRules() const
{
    ImageUtils::ImageConvertRuleList rules;
    switch (preset()) {
    case WarnLargeImages:
        rules.append(std::make_shared<ImageUtils::ImageSizeConvertRule>(qint64(20000000), ImageConvertRule::Ask));
        break;
    case OptimizeLargeImages:
        rules.append(std::make_shared<ImageUtils::ImageSizeConvertRule>(qint64(20000000), ImageConvertRule::Convert));
        break;
    case AlwaysOptimize:
        rules.append(std::make_shared<ImageUtils::ImageFormatConvertRule>(QStringLiteral("*"), ImageConvertRule::Convert));
        break;
    case Custom:
        processRules(rulesSetting->stringValue().toUtf8(),
                     [&rules](QJsonObject&, int, const RuleInfo& ruleInfo, const QVariant& value, int,
                              const ActionInfo& actionInfo) { rules.append(ruleInfo.create(value, actionInfo.action)); });
        break;
    case Off:
        break;
    }
    return rules;
}

// Finds the widgets by the object names given in buildUi; a name changed there and not here leaves
// that widget without its text, with no error.
void AutoOptimizeRulesDialog::retranslateUi()
{
    if (!frame)
        return;
    if (auto* title = findChild<QLabel*>(QStringLiteral("rulesTitle")))
        title->setText(tr("Rules"));
    if (auto* add = findChild<IconButton*>(QStringLiteral("rulesButton")))
        add->setToolTip(tr("Add rule"));
    if (auto* clear = findChild<IconButton*>(QStringLiteral("clearRulesButton")))
        clear->setToolTip(tr("Delete all rules"));
    if (auto* info = findChild<IconButton*>(QStringLiteral("rulesInfo")))
        info->setToolTip(tr(
            "<p>Configure rules to apply optimizations to imported images. Select a rule, its limit, and an action to "
            "take when the limit is exceeded.</p><p>Available actions:</p><ul><li><strong>Downscale</strong>: When "
            "imported, an image will be scaled down to the given size. The original image will be stored in the save "
            "file. This reduces runtime resource use, but can increase loading times.</li><li><strong>Convert</strong>: "
            "If the given limit is exceeded, the image will be converted to either JPG or PNG depending on if it has an "
            "alpha channel. This saves disk space and reduces loading times if the original images are large. Combine "
            "with size limits to apply downscaling to the stored image data, reducing resource usage further. "
            "<strong>Does not apply to linked images.</strong></li><li><strong>Ask</strong>: Display a prompt that "
            "asks to convert the imported image if it exceeds the given limit.</li></ul><p>Available "
            "rules:</p><ul><li><strong>Width/Height/Area</strong>:If the imported image exceeds the given limit, it "
            "will be downscaled to that limit, preserving its aspect ratio. If the action following the rule is set "
            "to Downscale, the original image, in its original size, will be stored in the save "
            "file.</li><li><strong>File size</strong>: Converts the image to JPG or PNG if it exceeds the given file "
            "size limit.</li><li><strong>Format</strong>: A comma-separated list of format extensions that should "
            "always be converted to JPG or PNG on import. Use '*' to convert all formats.</li></ul>"));
    buttons.retranslate();
    scheduleWidthFit();
}

void AutoOptimizeRulesDialog::scheduleWidthFit()
{
    // Inserting several rows sends a signal for each; the flag folds them into one queued
    // measurement after the current event is handled.
    if (widthFitQueued)
        return;
    widthFitQueued = true;
    QMetaObject::invokeMethod(this, [this] { fitWidthToRules(); }, Qt::QueuedConnection);
}

void AutoOptimizeRulesDialog::fitWidthToRules()
{
    // Cleared before measuring, so a change caused by the new width can queue another pass.
    widthFitQueued = false;
    if (!table)
        return;
    // The rows never scroll sideways: the table is as wide as its widest cells in the current
    // language (their boxes and fields included), and the window grows with it.
    table->setMinimumWidth(table->rowsWidth());
}

void AutoOptimizeRulesDialog::showEvent(QShowEvent* event)
{
    // Rows come from the rules of the chosen preset, so a fixed preset appears as its rule: Large
    // image warning gives If File size > 20000 kb then Ask. hideEvent removes the rows again,
    // which lets the next show start from an empty table.
    processRules(presetRulesJson(), [this](QJsonObject&, int ruleIndex, const RuleInfo&, const QVariant& value,
                                           int actionIndex, const ActionInfo&) { addRuleRow(ruleIndex, value, actionIndex); });
    QDialog::showEvent(event);
}

void AutoOptimizeRulesDialog::hideEvent(QHideEvent* event)
{
    // Drops unsaved edits as well, since showEvent reads the settings anew. The model is null
    // while buildUi has not run.
    if (model)
        model->removeRows(0, model->rowCount());
    QDialog::hideEvent(event);
}

void AutoOptimizeRulesDialog::keyPressEvent(QKeyEvent* event)
{
    // QDialog's own handler is not called, so Return does not press a default button through it;
    // Escape with a modifier does nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        reject();
    event->accept();
}

// Appends a row and fills its cells in a fixed order: item data and the action box must be in
// place before updateMetricsWidget runs at the end, because it reads MetricIndexRole and looks for
// the action box in column 5.
void AutoOptimizeRulesDialog::addRuleRow(int metricIndex, const QVariant& value, int actionIndex)
{
    auto* metricItem = new QStandardItem();
    auto* actionItem = new QStandardItem();
    QList<QStandardItem*> row { new QStandardItem(tr("If")), metricItem, new QStandardItem(), new QStandardItem(),
                                new QStandardItem(tr("then")), actionItem, new QStandardItem() };
    for (QStandardItem* item : row)
        item->setEditable(false);
    model->appendRow(row);
    const int rowIndex = metricItem->row();
    // The widgets hold the row through persistent indexes: rows above may go while they live.
    const QPersistentModelIndex metricIndexOfRow(metricItem->index());
    const QPersistentModelIndex actionIndexOfRow(actionItem->index());

    auto* metricBox = new ComboBox();
    for (int i = 0; i < availableRules.size(); ++i)
        metricBox->addItem(availableRules.at(i).name.translate(), i);
    metricBox->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // Set before the signal is connected, so the first choice does not build an editor with an
    // empty value while the row is unfinished.
    metricBox->setCurrentIndex(metricIndex);
    connect(metricBox, &QComboBox::currentIndexChanged, this, [this, metricIndexOfRow](int index) {
        if (!metricIndexOfRow.isValid())
            return;
        QStandardItem* item = model->itemFromIndex(metricIndexOfRow);
        item->setData(index, MetricIndexRole);
        // The old limit means nothing for another kind, 2000 px is no file size, so the editor
        // starts from the fallback.
        updateMetricsWidget(item, QVariant());
    });
    metricItem->setData(metricIndex, MetricIndexRole);
    table->setIndexWidget(model->index(rowIndex, 1), metricBox);

    auto* actionBox = new ComboBox();
    for (int i = 0; i < availableActions.size(); ++i)
        actionBox->addItem(availableActions.at(i).name.translate(), i);
    actionBox->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    actionBox->setCurrentIndex(actionIndex);
    connect(actionBox, &QComboBox::currentIndexChanged, this, [this, actionIndexOfRow](int index) {
        if (actionIndexOfRow.isValid())
            model->setData(actionIndexOfRow, index, ActionIndexRole);
    });
    actionItem->setData(actionIndex, ActionIndexRole);
    table->setIndexWidget(model->index(rowIndex, 5), actionBox);

    auto* deleteFrame = new QFrame();
    auto* deleteLayout = new QHBoxLayout(deleteFrame);
    deleteLayout->setContentsMargins(0, 0, 10, 0);
    deleteLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* deleteButton = new IconButton(QStringLiteral(":/icons/delete.svg"), deleteFrame);
    deleteButton->setObjectName(QStringLiteral("closeButton"));
    deleteButton->setToolTip(tr("Delete rule"));
    connect(deleteButton, &QAbstractButton::clicked, this, [this, metricIndexOfRow] {
        if (metricIndexOfRow.isValid())
            deleteRule(model->itemFromIndex(metricIndexOfRow));
    });
    deleteLayout->addWidget(deleteButton);
    table->setIndexWidget(model->index(rowIndex, 6), deleteFrame);

    updateMetricsWidget(metricItem, value);
}

// Replaces value editor and comparison text to match the row's kind. Runs when the row is created
// and each time another kind is picked.
void AutoOptimizeRulesDialog::updateMetricsWidget(QStandardItem* metricItem, const QVariant& value)
{
    const int metricIndex = metricItem->data(MetricIndexRole).toInt();
    if (!(metricIndex >= 0 && metricIndex < availableRules.count())) {
        SOFT_ASSERT(metricIndex >= 0 && metricIndex < availableRules.count(), "Invalid metric index");
        return;
    }
    const RuleInfo& ruleInfo = availableRules.at(metricIndex);
    const int row = metricItem->row();
    const QPersistentModelIndex metricIndexOfRow(metricItem->index());
    // The editor reports its starting value while it is being created, so ValueRole is filled
    // before the widget is even placed in the table. The callback holds a persistent index and
    // does nothing once the row has been removed.
    QWidget* editor = ruleInfo.createEditor(
        [this, metricIndexOfRow](const QVariant& reported) {
            if (metricIndexOfRow.isValid())
                model->setData(metricIndexOfRow, reported, ValueRole);
        },
        value);
    table->setIndexWidget(model->index(row, 3), editor);
    model->setData(model->index(row, 2), ruleInfo.comparison.translate(), Qt::DisplayRole);

    auto* actionComboBox = dynamic_cast<ComboBox*>(table->indexWidget(model->index(row, 5)));
    if (!actionComboBox) {
        SOFT_ASSERT(actionComboBox, "Action combo box missing");
        return;
    }
    const auto downscale = std::find_if(availableActions.cbegin(), availableActions.cend(),
                                        [](const ActionInfo& info) { return info.action == ImageConvertRule::Downscale; });
    const int downscaleIndex = downscale == availableActions.cend() ? -1 : int(downscale - availableActions.cbegin());
    if (!(downscaleIndex >= 0)) {
        SOFT_ASSERT(downscaleIndex >= 0, "Downscale action missing");
        return;
    }
    // The entry is hidden, not removed, so that the indexes in the box still match the positions
    // in availableActions.
    if (auto* list = qobject_cast<QListView*>(actionComboBox->view()))
        list->setRowHidden(downscaleIndex, !ruleInfo.downscaleAllowed);
    scheduleWidthFit();
}

void AutoOptimizeRulesDialog::deleteRule(QStandardItem* metricItem)
{
    ConfirmDialog dialog(this, TrString("AutoOptimizeRulesDialog", "Delete rule warning"),
                         { ConfirmButton(TrString("AutoOptimizeRulesDialog", "Delete"), 1, ConfirmButton::Dangerous),
                           ConfirmButton(TrString("AutoOptimizeRulesDialog", "Cancel"), 0, ConfirmButton::Plain) });
    // Rows can change while the dialog waits for an answer; the persistent index follows the row
    // or turns invalid, and is tested only after the answer.
    const QPersistentModelIndex rowIndex(metricItem->index());
    if (dialog.runWithText(tr("Are you sure you want to delete the selected rule?"), nullptr, 1) == 1 && rowIndex.isValid())
        model->removeRow(rowIndex.row());
}

void AutoOptimizeRulesDialog::deleteAllRules()
{
    ConfirmDialog dialog(this, TrString("AutoOptimizeRulesDialog", "Delete rules warning"),
                         { ConfirmButton(TrString("AutoOptimizeRulesDialog", "Delete"), 1, ConfirmButton::Dangerous),
                           ConfirmButton(TrString("AutoOptimizeRulesDialog", "Cancel"), 0, ConfirmButton::Plain) });
    if (dialog.runWithText(tr("Are you sure you want to delete all rules?"), nullptr, 1) == 1)
        model->removeRows(0, model->rowCount());
}

// Turns the rows into rule text and stores it as the custom preset. Returns false only when the
// user declines to overwrite earlier custom rules; true also covers the case with nothing to
// write.
bool AutoOptimizeRulesDialog::saveRules()
{
    buildUi();
    QJsonArray rules;
    for (int row = 0; row < model->rowCount(); ++row) {
        const int metricIndex = model->index(row, 1).data(MetricIndexRole).toInt();
        const int actionIndex = model->index(row, 5).data(ActionIndexRole).toInt();
        if (!(metricIndex >= 0 && metricIndex < availableRules.count())) {
            SOFT_ASSERT(metricIndex >= 0 && metricIndex < availableRules.count(), "Invalid metric index");
            break;
        }
        if (!(actionIndex >= 0 && actionIndex < availableActions.count())) {
            SOFT_ASSERT(actionIndex >= 0 && actionIndex < availableActions.count(), "Invalid action index");
            break;
        }
        QJsonObject rule;
        // The order of insertion does not matter: QJsonObject sorts its keys, so the text has a,
        // t, v like the preset constants.
        rule.insert(QStringLiteral("t"), availableRules.at(metricIndex).key);
        rule.insert(QStringLiteral("a"), availableActions.at(actionIndex).key);
        // The value lives on the kind item in column 1, not in the editor's column 3.
        rule.insert(QStringLiteral("v"), QJsonValue::fromVariant(model->index(row, 1).data(ValueRole)));
        rules.append(rule);
    }
    const QByteArray text = QJsonDocument(rules).toJson(QJsonDocument::Compact);
    // Unchanged rules keep the preset they came from. With Large image warning shown and saved
    // untouched, the text equals the constant and the preset does not turn into Custom.
    if (text == presetRulesJson())
        return true;
    // Under Custom the user has been editing these very rules, so only a switch from another
    // preset can overwrite rules that were not on screen.
    if (preset() != Custom && !rulesSetting->stringValue().isEmpty()) {
        ConfirmDialog dialog(
            this, TrString("AutoOptimizeRulesDialog", "Overwrite auto optimize rules"),
            { ConfirmButton(TrString("AutoOptimizeRulesDialog", "Overwrite"), 1, ConfirmButton::Primary),
              ConfirmButton(TrString("AutoOptimizeRulesDialog", "Cancel"), 0, ConfirmButton::Plain) });
        if (dialog.runWithText(tr("This will overwrite any previously configured custom auto optimize rules.<br><br>Do "
                                  "you want to continue?"),
                               nullptr, 1)
            == 0)
            return false;
    }
    // The text is written before the preset, so that getRules finds the new rules as soon as the
    // preset is Custom.
    rulesSetting->setValue(QString::fromUtf8(text));
    presetSetting->setValue(QVariant::fromValue(Custom));
    return true;
}

// Runs on the dialog's thread while the emitting thread waits. Calling acceptImageConvert means
// convert; returning without it keeps the original. contributingRule is a bare pointer and is used
// only before the return, while the emitter is held.
void AutoOptimizeRulesDialog::askConvert(ImageData imageData, ImageUtils::ImageConvertRule* contributingRule,
                                         ImageUtils::ImageConvertRule::ImageConvertMetrics oldMetrics,
                                         ImageUtils::ImageConvertRule::ImageConvertMetrics newMetrics)
{
    // The stored choice holds for as long as the scheduler's session count is the one it was made
    // in; a new session asks again.
    if (scheduler.loadSessionCount() == queueSession) {
        if (queueChoice)
            cache.acceptImageConvert();
        return;
    }

    ConfirmDialog dialog(
        questionParent, TrString("AutoOptimizeRulesDialog", "Image exceeds auto optimize limit"),
        { ConfirmButton(TrString("AutoOptimizeRulesDialog", "Optimize image"), 1, ConfirmButton::Dangerous),
          ConfirmButton(TrString("AutoOptimizeRulesDialog", "Keep original"), 0, ConfirmButton::Plain) });
    auto* applyToQueue = new CheckBox(&dialog);
    auto* remember = new CheckBox(&dialog);
    auto* group = new ButtonGroup(&dialog);
    group->addButton(applyToQueue);
    group->addButton(remember);
    dialog.setCheckBoxes({ { tr("Apply choice to this queue"), applyToQueue },
                           { tr("Remember choice for future files"), remember } });
    dialog.setProperty("labelMaxWidth", 400);

    auto* content = new QFrame();
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(16);
    auto* message = new RichTextLabel(
        tr("%0 exceeds the set auto optimize limits, optimize to apply the following changes:").arg(sourceLink(imageData.source)),
        content);
    message->setWordWrap(true);
    // With external links off the label emits linkActivated, so the click can go through openLink
    // with a local path in place of a file address.
    message->setOpenExternalLinks(false);
    message->setLinkToolTipsEnabled(true);
    connect(message, &QLabel::linkActivated, message, [](const QString& link) {
        const QUrl url(link);
        openLink(url.isLocalFile() ? url.toLocalFile() : link);
    });
    contentLayout->addWidget(message);

    const QString span = QStringLiteral("<span style=\"color: %0;\">%1</span>");
    const QString color = disabledColor.name(QColor::HexArgb);
    // Only what differs is listed: a PNG of 4000 x 3000 turned into a JPG of the same size gives
    // just the Format line.
    QStringList changes;
    if (oldMetrics.format != newMetrics.format)
        changes.append(tr("Format:") + QStringLiteral(" %0 → %1").arg(span.arg(color, oldMetrics.format.toHtmlEscaped()),
                                                                        newMetrics.format.toHtmlEscaped()));
    if (oldMetrics.size != newMetrics.size)
        changes.append(tr("Dimensions:")
                       + QStringLiteral(" %0 → %1").arg(span.arg(color, sizeText(oldMetrics.size)), sizeText(newMetrics.size)));
    auto* diffLabel = new RichTextLabel(changes.join(QStringLiteral("<br/>")), content);
    diffLabel->setObjectName(QStringLiteral("diffLabel"));
    contentLayout->addWidget(diffLabel);
    auto* note = new RichTextLabel(tr("By converting, the original image data is not saved in the save file."), content);
    note->setWordWrap(true);
    contentLayout->addWidget(note);

    const bool optimize = dialog.runWithWidget(content, nullptr, nullptr, 1) == 1;
    // Remembering wins over the queue choice and changes the settings instead. Either applies to a
    // refusal as well as to a consent.
    if (remember->isChecked())
        rememberChoice(contributingRule, optimize);
    else if (applyToQueue->isChecked()) {
        queueChoice = optimize;
        queueSession = scheduler.loadSessionCount();
    }
    if (optimize)
        cache.acceptImageConvert();
}

// Turns the answer into a lasting setting. For the warning preset, yes becomes OptimizeLargeImages
// and no becomes Off; for Custom only the rule that raised the question is changed; other presets
// stay as they are.
void AutoOptimizeRulesDialog::rememberChoice(const ImageUtils::ImageConvertRule* contributingRule, bool optimize)
{
    switch (preset()) {
    case WarnLargeImages:
        presetSetting->setValue(QVariant::fromValue(optimize ? OptimizeLargeImages : Off));
        break;
    case Custom: {
        if (!contributingRule)
            break;
        // Dereferencing gives the class of the actual object, not of the base pointer, and so can
        // be compared with RuleInfo::ruleType.
        const std::type_index ruleType(typeid(*contributingRule));
        const QString text = processRules(
            rulesSetting->stringValue().toUtf8(),
            [&](QJsonObject& rule, int, const RuleInfo& ruleInfo, const QVariant& value, int, const ActionInfo& actionInfo) {
                // Class, value and action must all agree; a duplicate of the rule matches too and
                // gets the same change.
                if (ruleInfo.ruleType != ruleType || value != contributingRule->value
                    || actionInfo.action != contributingRule->action)
                    return;
                // Yes turns the action "ask" into "convert", so the rule acts without asking; no
                // empties the object, which makes processRules leave it out.
                if (optimize)
                    rule.insert(QStringLiteral("a"), QStringLiteral("convert"));
                else
                    rule = QJsonObject();
            });
        rulesSetting->setValue(text);
        break;
    }
    default:
        break;
    }
}

#include "moc_AutoOptimizeRulesDialog.cpp"
