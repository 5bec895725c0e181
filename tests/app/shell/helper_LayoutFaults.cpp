#include "helper_LayoutFaults.h"

#include "widgets/SpinBox.h"
#include "widgets/TruncatedLabel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTest>

namespace {

QString shownText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    return QString();
}

QString describe(const QWidget* widget)
{
    QString path;
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        QString name = QString::fromLatin1(w->metaObject()->className());
        if (!w->objectName().isEmpty())
            name += QLatin1Char('#') + w->objectName();
        path = path.isEmpty() ? name : name + QLatin1String(" > ") + path;
    }
    const QString text = shownText(widget).left(60);
    return text.isEmpty() ? path : QStringLiteral("%1 \"%2\"").arg(path, text);
}

QString sizeText(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Whether a layout of the parent places the widget; a widget its parent places by hand (a line
// edit's clear button) has the size its parent gives it.
bool isLaidOut(const QLayout* layout, const QWidget* widget)
{
    if (!layout)
        return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget || isLaidOut(item->layout(), widget))
            return true;
    }
    return false;
}

// The width a line edit has for its text, as QLineEdit lays it out.
int textRoom(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    // QLineEdit keeps two pixels free on either side of its text.
    return contents.width() - margins.left() - margins.right() - 4;
}

// The least height a widget whose height follows its width (wrapped text) needs at its width.
int minimumHeightForWidth(const QWidget* widget)
{
    if (const QLayout* layout = widget->layout())
        return layout->totalMinimumHeightForWidth(widget->width());
    return widget->heightForWidth(widget->width());
}

// The width a combo box has for the text of its current choice, as the style lays out its label;
// measured afresh, since the box's own size hints are kept from the texts it measured first.
int textRoom(const QComboBox* combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.currentText = combo->currentText();
    option.currentIcon = combo->itemIcon(combo->currentIndex());
    option.iconSize = combo->iconSize();
    option.subControls = QStyle::SC_All;
    int room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
    // The label keeps a pixel free on either side, and an icon's width and gap.
    room -= 2;
    if (!option.currentIcon.isNull())
        room -= option.iconSize.width() + 4;
    return room;
}

bool isViewportOf(const QWidget* widget, const QAbstractScrollArea* area)
{
    return area && area->viewport() == widget;
}

void visit(QWidget* widget, QStringList& faults)
{
    // An item view's insides are its items, laid out by the view; its scroll bars are its own.
    if (qobject_cast<QAbstractItemView*>(widget))
        return;
    // Eliding its text is what this label is for.
    if (qobject_cast<TruncatedLabel*>(widget))
        return;

    QWidget* parent = widget->parentWidget();
    const bool inViewport =
        parent && isViewportOf(parent, qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()));

    if (!widget->isWindow()) {
        const QRect inside(QPoint(0, 0), parent->size());
        // What a scroll area holds may reach beyond its viewport: that is what it scrolls.
        if (!inViewport && !inside.contains(widget->geometry()))
            faults << QStringLiteral("%1 at %2,%3 %4 reaches outside its parent of %5")
                          .arg(describe(widget))
                          .arg(widget->x())
                          .arg(widget->y())
                          .arg(sizeText(widget->size()), sizeText(inside.size()));
    }

    const bool laidOut = parent && isLaidOut(parent->layout(), widget);
    const QSize minimum = laidOut || widget->isWindow() ? widget->minimumSizeHint() : QSize();
    const QSizePolicy policy = widget->sizePolicy();
    const bool narrow = minimum.width() > 0 && policy.horizontalPolicy() != QSizePolicy::Ignored
                        && widget->width() < minimum.width();
    bool low = false;
    if (policy.verticalPolicy() != QSizePolicy::Ignored) {
        if (widget->hasHeightForWidth())
            low = widget->height() < minimumHeightForWidth(widget);
        else
            low = minimum.height() > 0 && widget->height() < minimum.height();
    }
    if (narrow || low) {
        const QSize needed(minimum.width(),
                           widget->hasHeightForWidth() ? minimumHeightForWidth(widget) : minimum.height());
        faults << QStringLiteral("%1 is %2, smaller than its minimum %3")
                      .arg(describe(widget), sizeText(widget->size()), sizeText(needed));
    }

    // A number field scrolls its text instead of showing that it does not fit.
    const QLineEdit* edit = nullptr;
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        edit = spin->findChild<QLineEdit*>();
    else if (const auto* spin = qobject_cast<const SpinBox*>(widget))
        edit = spin->lineEdit();
    if (edit) {
        const int needed = edit ? edit->fontMetrics().horizontalAdvance(edit->text()) : 0;
        if (edit && needed > textRoom(edit))
            faults << QStringLiteral("%1 has %2 pixels for a value of %3").arg(describe(widget)).arg(textRoom(edit)).arg(needed);
    }

    // A drop-down list clips the text of its choice where it does not fit.
    if (const auto* combo = qobject_cast<const QComboBox*>(widget); combo && !combo->isEditable()) {
        const int needed = combo->fontMetrics().boundingRect(combo->currentText()).width();
        const int room = textRoom(combo);
        if (needed > 0 && needed > room)
            faults << QStringLiteral("%1 has %2 pixels for a choice of %3").arg(describe(widget)).arg(room).arg(needed);
    }

    // A page that scrolls down must not need scrolling sideways to be read, nor hide what does
    // not fit across.
    if (const auto* scroll = qobject_cast<const QScrollArea*>(widget)) {
        if (scroll->horizontalScrollBar()->isVisible())
            faults << QStringLiteral("%1 shows a horizontal scroll bar").arg(describe(widget));
        else if (scroll->widget() && scroll->widget()->minimumSizeHint().width() > scroll->viewport()->width())
            faults << QStringLiteral("%1 is %2 wide, its content needs %3")
                          .arg(describe(widget))
                          .arg(scroll->viewport()->width())
                          .arg(scroll->widget()->minimumSizeHint().width());
    }

    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || !child->isVisible())
            continue;
        visit(child, faults);
    }
}

} // namespace

QStringList layoutFaults(QWidget* window)
{
    QStringList faults;
    if (window->isVisible())
        visit(window, faults);
    return faults;
}

QStringList shownLayoutFaults(QWidget* window)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return {QStringLiteral("%1 was not shown").arg(describe(window))};
    // Layout requests and the pages' queued width passes run from the event loop; a window that
    // grows to fit them asks again once.
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    if (QLayout* layout = window->layout())
        layout->activate();
    QCoreApplication::processEvents();
    return layoutFaults(window);
}
