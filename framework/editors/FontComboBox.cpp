#include "editors/FontComboBox.h"

#include "editors/FontFamilyDelegate.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QListView>
#include <QSignalBlocker>
#include <QStringListModel>

FontComboBox::FontComboBox(QWidget* parent)
    : ComboBox(parent)
{
    font = ComboBox::font();
    setEditable(true);
    setModel(new QStringListModel(this));
    setItemDelegate(new FontFamilyDelegate(this));
    // Hundreds of rows, each in its own face: measuring one row must do for all.
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(true);
    refreshFamilies();
    connect(this, &QComboBox::currentTextChanged, this, &FontComboBox::onCurrentTextChanged);
    connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, this, &FontComboBox::refreshFamilies);
}

FontComboBox::~FontComboBox() = default;

void FontComboBox::onCurrentTextChanged(const QString& text)
{
    if (refilling)
        return;
    const QStringList families = font.families();
    if (!families.isEmpty() && families.first() == text)
        return;
    font.setFamilies({text});
    Q_EMIT currentFontChanged(font);
}

void FontComboBox::refreshFamilies()
{
    if (QCoreApplication::closingDown())
        return;
    auto* list = qobject_cast<QStringListModel*>(model());
    if (!list)
        return;

    const QString current = QFontInfo(font).family();
    const QString qualified = current + QStringLiteral(" [");
    QStringList kept;
    int wanted = 0;
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        if (family == current || family.startsWith(qualified))
            wanted = int(kept.size());
        kept.append(family);
    }

    // The view and the box must see the reset, or a removed family would leave a stale row and a
    // current index past the end; only the box's own signals of the passing states are held back.
    {
        const QSignalBlocker blocker(this);
        refilling = true;
        list->setStringList(kept);
        refilling = false;
    }

    if (!kept.isEmpty()) {
        setCurrentIndex(wanted);
    } else if (font != QFont()) {
        font = QFont();
        Q_EMIT currentFontChanged(font);
    }
    view()->setMinimumWidth(view()->sizeHint().width());
}

QSize FontComboBox::sizeHint() const
{
    QSize size = QComboBox::sizeHint();
    size.setWidth(100);
    return size;
}

QSize FontComboBox::minimumSizeHint() const
{
    QSize size = QComboBox::sizeHint();
    size.setWidth(20);
    return size;
}

#include "moc_FontComboBox.cpp"
