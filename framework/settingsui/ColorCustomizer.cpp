#include "settingsui/ColorCustomizer.h"

#include "core/Setting.h"
#include "editors/ColorUtils.h"

#include <QFile>
#include <QTextStream>
#include <QTimer>

#include <limits>

namespace {
const QString activeColorsGroup = QStringLiteral("Appearance/Active/Colors");

QString colorToStyleText(QColor color)
{
    if (color.alpha() < 2)
        color.setAlpha(2);
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

QColor modified(const QColor& color, int modifier)
{
    switch (modifier) {
    case 1:
        return color.lighter(150);
    case 2:
        return color.darker(200);
    case 3:
        return contrastTextColor(color);
    case 4:
        return highlightColor(color);
    case 5:
        return lowlightColor(color);
    default:
        return color;
    }
}
} // namespace

ColorCustomizer::ColorCustomizer(int, QWidget* window)
    : QFrame(nullptr)
{
    Q_UNUSED(window);
    Setting::createConnected(roundedCorners, QStringLiteral("RoundedCorners"), true, 2, 0,
                             QStringLiteral("Appearance/"), {}, this, [this] { scheduleStyleUpdate(); });
    Setting::createConnected(opacity, QStringLiteral("MasterOpacity"), 1.0f, 2, 0, QStringLiteral("Appearance/Active"),
                             {}, this, [this] { Q_EMIT masterOpacityUpdated(masterOpacity()); });
}

ColorCustomizer::~ColorCustomizer() = default;

void ColorCustomizer::addColor(const TrString& name, const QColor& defaultColor, int roleIndex, int position)
{
    Q_UNUSED(position);
    roles[roleIndex] = ColorRole{name, defaultColor};
    active[roleIndex] = ColorRole{name, defaultColor};
    // Connected before the setting registers, so a stored colour that differs from the default
    // arrives through the same handler.
    std::unique_ptr<Setting> setting;
    Setting::createConnected(
        setting, name.sourceText, defaultColor.name(QColor::HexArgb), 2, 0, activeColorsGroup, {}, this,
        [this, roleIndex](const QVariant&, const QVariant& newValue) {
            active[roleIndex].color = newValue.typeId() == QMetaType::QColor ? newValue.value<QColor>()
                                                                              : QColor::fromString(newValue.toString());
            scheduleStyleUpdate();
        });
    colorSettings[name.sourceText] = std::move(setting);
}

void ColorCustomizer::setActiveColor(const QString& roleName, const QColor& color)
{
    auto it = colorSettings.find(roleName);
    if (it != colorSettings.end())
        it->second->setValue(color.name(QColor::HexArgb));
}

int ColorCustomizer::addStyle(const QString& text)
{
    int id;
    if (!freeIds.isEmpty()) {
        id = freeIds.takeFirst();
        styles[size_t(id)] = StyleEntry{text, {}};
    } else {
        id = int(styles.size());
        styles.push_back(StyleEntry{text, {}});
    }
    styles[size_t(id)].parse();
    scheduleStyleUpdate();
    return id;
}

int ColorCustomizer::addStyleFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    QTextStream stream(&file);
    return addStyle(stream.readAll());
}

void ColorCustomizer::removeStyle(int id)
{
    if (id < 0 || size_t(id) >= styles.size())
        return;
    styles[size_t(id)] = StyleEntry();
    freeIds.append(id);
    scheduleStyleUpdate();
}

void ColorCustomizer::StyleEntry::parse()
{
    static const struct
    {
        QLatin1String word;
        int modifier;
    } modifiers[] = {{QLatin1String(" lighter"), 1},
                     {QLatin1String(" darker"), 2},
                     {QLatin1String(" inverted"), 3},
                     {QLatin1String(" highlight"), 4},
                     {QLatin1String(" lowlight"), 5}};
    segments.clear();
    qsizetype position = 0;
    while (position < text.size()) {
        const qsizetype percent = text.indexOf(QLatin1Char('%'), position);
        if (percent < 0 || percent == text.size() - 1) {
            segments.push_back({text.mid(position), -1, 0});
            return;
        }
        // Only the digits right after the "%" count, and at most ten of them; a number that does
        // not fit is no placeholder. The "%" itself is dropped then.
        qsizetype digitsEnd = percent + 1;
        while (digitsEnd < text.size() && digitsEnd - percent - 1 < 10 && text.at(digitsEnd).isDigit()
               && text.at(digitsEnd).unicode() < 128)
            ++digitsEnd;
        bool ok = digitsEnd > percent + 1;
        int number = 0;
        if (ok) {
            const qlonglong value = QStringView(text).mid(percent + 1, digitsEnd - percent - 1).toLongLong(&ok);
            ok = ok && value <= std::numeric_limits<int>::max();
            number = int(value);
        }
        if (!ok) {
            segments.push_back({text.mid(position, percent - position), -1, 0});
            position = percent + 1;
            continue;
        }
        StyleSegment segment{text.mid(position, percent - position), number, 0};
        position = digitsEnd;
        for (const auto& m : modifiers) {
            if (QStringView(text).mid(position).startsWith(m.word)) {
                segment.modifier = m.modifier;
                position += m.word.size();
                break;
            }
        }
        segments.push_back(segment);
    }
}

QString ColorCustomizer::renderStyleSheet(const QHash<int, QColor>& colors, bool rounded) const
{
    QString result;
    for (const StyleEntry& entry : styles) {
        for (const StyleSegment& segment : entry.segments) {
            result += segment.text;
            if (segment.placeholder == 99)
                result += rounded ? QStringLiteral("8") : QStringLiteral("0");
            else if (segment.placeholder >= 0) {
                // A role nobody registered renders as opaque black.
                QColor color = colors.value(segment.placeholder);
                if (!color.isValid())
                    color = QColor(0, 0, 0);
                result += colorToStyleText(modified(color, segment.modifier));
            }
        }
    }
    return result;
}

QString ColorCustomizer::styleSheet() const
{
    QHash<int, QColor> colors;
    for (auto it = active.cbegin(); it != active.cend(); ++it)
        colors.insert(it.key(), it.value().color);
    return renderStyleSheet(colors, roundedCorners->boolValue());
}

double ColorCustomizer::masterOpacity() const
{
    return double(opacity->value<float>());
}

void ColorCustomizer::scheduleStyleUpdate()
{
    if (styleDirty)
        return;
    styleDirty = true;
    QMetaObject::invokeMethod(this, [this] {
        if (!styleDirty)
            return;
        styleDirty = false;
        Q_EMIT styleUpdated(styleSheet());
    }, Qt::QueuedConnection);
}

void ColorCustomizer::flushStyle()
{
    if (!styleDirty)
        return;
    styleDirty = false;
    Q_EMIT styleUpdated(styleSheet());
}
