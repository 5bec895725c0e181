#pragma once

#include "images/ImageConvertRule.h"
#include "images/ImageData.h"
#include "widgets/DialogButtonRow.h"

#include <QByteArray>
#include <QColor>
#include <QDialog>
#include <QMetaObject>
#include <QVariant>

#include <memory>

class BaseFrame;
class ConvertRulesTable;
class ImageCache;
class LoadScheduler;
class QStandardItem;
class QStandardItemModel;
class Setting;

// The automatic convert rules of imported images: owns the preset and custom-rule settings, makes
// the active rule objects from them, edits custom rules as table rows ("If" metric comparison value
// "then" action) and answers the image cache's question for images that an "ask" rule stops.
// Created once by the main window; the settings window runs it modally.
class AutoOptimizeRulesDialog : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QColor disabledColor MEMBER disabledColor)

public:
    enum Preset : int {
        Off = 0,
        WarnLargeImages = 1,
        OptimizeLargeImages = 2,
        AlwaysOptimize = 3,
        Custom = 4,
    };
    Q_ENUM(Preset)

    // Roles of the rows' items, after the kit delegate's own.
    static constexpr int MetricIndexRole = Qt::UserRole + 6;
    static constexpr int ValueRole = Qt::UserRole + 7;
    static constexpr int ActionIndexRole = Qt::UserRole + 8;

    AutoOptimizeRulesDialog(QWidget* parent, QWidget* questionParent, LoadScheduler& scheduler, ImageCache& cache);
    ~AutoOptimizeRulesDialog() override;

    // The rule text of the current preset: empty for Off, the stored text for Custom.
    QByteArray presetRulesJson() const;
    // New rule objects of the current preset, in evaluation order.
    ImageUtils::ImageConvertRuleList getRules() const;
    // Stores the rows as custom rules; false when the user declined and the dialog stays open.
    bool saveRules();

    // The blocking connection of the conversion question, for the window that must cut it before
    // the loader thread ends.
    QMetaObject::Connection questionConnection() const { return question; }
    ConvertRulesTable* rulesTable() const;
    QStandardItemModel* rulesModel() const;
    const DialogButtonRow& buttonRow() const;

    void setVisible(bool visible) override;

Q_SIGNALS:
    void rulesChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // GUI thread, while the loader thread that asks waits.
    void askConvert(ImageData imageData, ImageUtils::ImageConvertRule* contributingRule,
                    ImageUtils::ImageConvertRule::ImageConvertMetrics oldMetrics,
                    ImageUtils::ImageConvertRule::ImageConvertMetrics newMetrics);
    void rememberChoice(const ImageUtils::ImageConvertRule* contributingRule, bool optimize);
    void updateMetricsWidget(QStandardItem* metricItem, const QVariant& value);
    void addRuleRow(int metricIndex, const QVariant& value, int actionIndex);
    void deleteRule(QStandardItem* metricItem);
    void deleteAllRules();
    void retranslateUi();
    void scheduleWidthFit();
    void fitWidthToRules();
    // The window's widgets: made when first needed, since the window itself is made at start for its
    // settings and its question while most users never open it.
    void buildUi();
    Preset preset() const;

    QColor disabledColor;
    LoadScheduler& scheduler;
    ImageCache& cache;
    BaseFrame* frame = nullptr;
    ConvertRulesTable* table = nullptr;
    QStandardItemModel* model = nullptr;
    DialogButtonRow buttons;
    int queueSession = -1;
    bool queueChoice = false;
    bool widthFitQueued = false;
    QWidget* questionParent = nullptr;
    QMetaObject::Connection question;
    std::unique_ptr<Setting> rulesSetting;
    std::unique_ptr<Setting> presetSetting;
};
