#pragma once

#include "core/TrString.h"
#include "settingsui/ColorRole.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <map>
#include <memory>

class ColorCustomizer;
class QPushButton;
class Setting;

// One named colour set of the appearance page: a colour per role, an opacity and a font, each a
// persistent setting under "Appearance/<name>", so every preset keeps the user's edits. The
// active set that the program shows is one of these too.
class ColorPreset : public QObject
{
    Q_OBJECT
public:
    ColorPreset(ColorCustomizer* owner, const TrString& name, bool custom, const QHash<int, ColorRole>* roles);
    ~ColorPreset() override;

    // Gives the set a role with its own colour setting, replacing one of the same name.
    void addColor(const ColorRole& record, int role);
    // Writes this set's colours, font and opacity into the target's settings.
    void copyTo(ColorPreset* target) const;
    bool isDefault() const;
    // The set's button: the first one made becomes the set's own and follows its colours.
    QPushButton* createButton();
    // Restyles the set's button once, on the next pass of the event loop.
    void scheduleUpdate();

    // The settings group of this set's colours.
    QString colorsGroup() const;
    QString settingsGroup() const;
    // Every colour of the set by role index.
    QHash<int, QColor> colorTable() const;
    // A colour setting's value as a colour: the stored text or a colour.
    static QColor colorFromSetting(const QVariant& value);

    TrString name;
    QHash<int, ColorRole> colors;
    std::map<QString, std::unique_ptr<Setting>> colorSettings;
    std::unique_ptr<Setting> font;
    std::unique_ptr<Setting> masterOpacity;
    bool custom = false;
    ColorCustomizer* owner = nullptr;
    QPointer<QPushButton> button;
    bool updatePending = false;
    // The button's sheet is out of date and waits for the button to be shown.
    bool sheetPending = false;

Q_SIGNALS:
    void updated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString buttonStyleSheet() const;
};
