/*
 * Keeps one colour set in step with its settings and with the button that previews it. The
 * constructor connects opacity, font and each colour to a setting; a changed colour goes into the
 * colors table, and a change of colour or font asks scheduleUpdate for a restyle. That request is
 * queued, so many changes in one go cost one style sheet. The sheet itself comes from the owner,
 * rendered with this set's colorTable, and waits for the Show event in eventFilter while the
 * button is hidden.
 */
#include "settingsui/ColorPreset.h"

#include "core/Setting.h"
#include "settingsui/ColorCustomizer.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QMetaObject>
#include <QPushButton>

ColorPreset::ColorPreset(ColorCustomizer* owner, const TrString& name, bool custom,
                         const QHash<int, ColorRole>* roles)
    : QObject(owner)
    , name(name)
    , custom(custom)
    , owner(owner)
{
    // The empty handler means that a changed opacity does not restyle the button.
    Setting::createConnected(masterOpacity, QStringLiteral("MasterOpacity"), 1.0f, 2, 0, settingsGroup(), {}, this,
                             [] {});
    Setting::createConnected(font, QStringLiteral("Font"), QApplication::font(), 2, 0, settingsGroup(), {}, this,
                             [this] { scheduleUpdate(); });
    if (roles) {
        for (auto it = roles->cbegin(); it != roles->cend(); ++it)
            addColor(it.value(), it.key());
    }
}

ColorPreset::~ColorPreset() = default;

QString ColorPreset::settingsGroup() const
{
    return QStringLiteral("Appearance/") + name.sourceText;
}

QString ColorPreset::colorsGroup() const
{
    return settingsGroup() + QStringLiteral("/Colors");
}

void ColorPreset::addColor(const ColorRole& record, int role)
{
    colors[role] = record;
    std::unique_ptr<Setting> setting;
    // The default is written as alpha, red, green, blue, so half-clear red reads #80ff0000 and
    // keeps its alpha through the stored text. The handler finds its entry by role, so it changes
    // the colour and leaves the name.
    Setting::createConnected(setting, record.name.sourceText, record.color.name(QColor::HexArgb), 2, 0, colorsGroup(),
                             {}, this, [this, role](const QVariant&, const QVariant& newValue) {
                                 colors[role].color = colorFromSetting(newValue);
                                 scheduleUpdate();
                             });
    // Assigning over an older entry of the same name destroys the earlier setting.
    colorSettings[record.name.sourceText] = std::move(setting);
    scheduleUpdate();
}

void ColorPreset::copyTo(ColorPreset* target) const
{
    target->colors = colors;
    // The copy goes through the target's settings, so their handlers restyle what shows them.
    const QHash<int, ColorRole> copied = target->colors;
    // Setting a value can run the target's handler, which writes target->colors, so the loop walks
    // its own copy. A role without a setting in the target has its colour from the assignment
    // above alone.
    for (const ColorRole& entry : copied) {
        auto it = target->colorSettings.find(entry.name.sourceText);
        if (it != target->colorSettings.end())
            it->second->setValue(entry.color.name(QColor::HexArgb));
    }
    target->font->setValue(QVariant::fromValue(font->value<QFont>()));
    target->masterOpacity->setValue(masterOpacity->value<float>());
}

QColor ColorPreset::colorFromSetting(const QVariant& value)
{
    if (value.typeId() == QMetaType::QColor)
        return value.value<QColor>();
    return QColor::fromString(value.toString());
}

bool ColorPreset::isDefault() const
{
    if (!masterOpacity->isDefault() || !font->isDefault())
        return false;
    for (const auto& [key, setting] : colorSettings) {
        if (!setting->isDefault())
            return false;
    }
    return true;
}

QHash<int, QColor> ColorPreset::colorTable() const
{
    QHash<int, QColor> table;
    for (auto it = colors.cbegin(); it != colors.cend(); ++it)
        table.insert(it.key(), it.value().color);
    return table;
}

QString ColorPreset::buttonStyleSheet() const
{
    return owner->renderStyleSheet(colorTable(), true);
}

QPushButton* ColorPreset::createButton()
{
    auto* created = new QPushButton(name.translate());
    created->setObjectName(QStringLiteral("presetButton"));
    created->setFont(font->value<QFont>());
    if (!button) {
        button = created;
        button->installEventFilter(this);
        // Shown before the update below runs (a page made as it opens), it takes its sheet then.
        sheetPending = true;
        scheduleUpdate();
    } else {
        created->setStyleSheet(buttonStyleSheet());
    }
    return created;
}

void ColorPreset::scheduleUpdate()
{
    if (!button || updatePending)
        return;
    updatePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the work, so a change made during the restyle queues a new pass
            // instead of being lost.
            updatePending = false;
            // The button may have been deleted between the request and this pass.
            if (!button)
                return;
            button->setFont(font->value<QFont>());
            // Each button's sheet is the whole theme in the set's colours, costly to parse: a
            // hidden button (the settings window is closed most of the time) takes it when shown.
            sheetPending = !button->isVisible();
            if (!sheetPending)
                button->setStyleSheet(buttonStyleSheet());
            Q_EMIT updated();
        },
        Qt::QueuedConnection);
}

bool ColorPreset::eventFilter(QObject* watched, QEvent* event)
{
    if (sheetPending && watched == button && event->type() == QEvent::Show) {
        sheetPending = false;
        button->setStyleSheet(buttonStyleSheet());
    }
    return QObject::eventFilter(watched, event);
}

#include "moc_ColorPreset.cpp"
