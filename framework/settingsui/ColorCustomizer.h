#pragma once

#include "core/TrString.h"

#include <QColor>
#include <QFrame>
#include <QHash>
#include <QList>
#include <QString>
#include <map>
#include <memory>
#include <vector>

class Setting;

// The appearance page's theme: the colour roles, the style-sheet templates whose placeholders
// stand for them, and the rendering of the templates with the active colours.
//
// A placeholder is "%" and a whole decimal number: the role index, or 99 for the window corner
// radius. A role placeholder may be followed by one of " lighter", " darker", " inverted",
// " highlight" and " lowlight", which select a derived shade.
class ColorCustomizer : public QFrame
{
    Q_OBJECT
public:
    struct ColorRole
    {
        TrString name;
        QColor color;
    };

    ColorCustomizer(int, QWidget* window);
    ~ColorCustomizer() override;

    // Registers a role; its colour is the setting "Appearance/Active/Colors"/<name>.
    void addColor(const TrString& name, const QColor& defaultColor, int roleIndex, int position);
    // Registers a template; returns its id.
    int addStyle(const QString& text);
    // The template read from a file (a resource, as text); -1 when it cannot be opened.
    int addStyleFile(const QString& path);
    void removeStyle(int id);

    // Every template rendered with the active colours and the rounded-corners choice.
    QString styleSheet() const;
    QString activeStyleSheet() const { return styleSheet(); }
    // Renders the templates with a colour table of role index to colour.
    QString renderStyleSheet(const QHash<int, QColor>& colors, bool roundedCorners) const;

    double masterOpacity() const;
    QColor activeColor(int roleIndex) const { return active.value(roleIndex).color; }
    // Sets the stored active colour of a registered role, by its name's source text.
    void setActiveColor(const QString& roleName, const QColor& color);

    // Emits a queued style update at once.
    void flushStyle();

Q_SIGNALS:
    void styleUpdated(QString updatedStyle);
    void masterOpacityUpdated(double updatedMasterOpacity);

private:
    struct StyleSegment
    {
        QString text;
        int placeholder = -1;
        int modifier = 0;
    };
    struct StyleEntry
    {
        QString text;
        std::vector<StyleSegment> segments;
        void parse();
    };

    void scheduleStyleUpdate();

    std::vector<StyleEntry> styles;
    QList<int> freeIds;
    QHash<int, ColorRole> roles;
    QHash<int, ColorRole> active;
    std::map<QString, std::unique_ptr<Setting>> colorSettings;
    std::unique_ptr<Setting> roundedCorners;
    std::unique_ptr<Setting> opacity;
    bool styleDirty = false;
};
