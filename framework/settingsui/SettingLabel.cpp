/*
 * Lets the label of a settings row shrink in its layout, and puts the setting back to its default
 * on Ctrl + left double click.
 */
#include "settingsui/SettingLabel.h"

#include "core/Setting.h"

#include <QMouseEvent>

SettingLabel::SettingLabel(const QString& text, QWidget* parent)
    : RichTextLabel(text, parent)
{
}

SettingLabel::~SettingLabel() = default;

QSize SettingLabel::minimumSizeHint() const
{
    QSize size = RichTextLabel::minimumSizeHint();
    // minimumWidth() is 0 unless set, so a long text does not force the row wide.
    size.setWidth(minimumWidth());
    return size;
}

void SettingLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (resettable && setting && event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        setting->setValue(setting->defaultValue());
        return;
    }
    RichTextLabel::mouseDoubleClickEvent(event);
}

#include "moc_SettingLabel.cpp"
