/*
 * Shows the hint for an empty scene: icon, browse button and recent files panel, centred in the
 * part of the parent that overlays leave free. updateLayout decides which parts fit and then sets
 * the geometry; it runs on show and, while visible, when the parent, the free area, the panel's
 * size or the language changes. Mouse presses are passed on to the parent, and a request to hide
 * during a press waits until the last button is released.
 */
#include "files/EmptySceneWidget.h"

#include "core/Translator.h"
#include "files/EmptySceneIcon.h"
#include "files/EmptySceneSpacer.h"
#include "files/RecentFilesWidget.h"
#include "widgets/OverlayLayoutProvider.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

EmptySceneWidget::EmptySceneWidget(QWidget* parent, RecentFilesHandler* recentFilesHandler,
                                   OverlayLayoutProvider* layoutProvider)
    : QFrame(parent)
    , overlayLayout(layoutProvider)
{
    setObjectName(QStringLiteral("emptySceneWidget"));
    boxLayout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    boxLayout->setSpacing(0);
    boxLayout->setContentsMargins(20, 20, 20, 20);

    upperGap = new EmptySceneSpacer(this, QSize(10, 100), QSize(10, 20));
    boxLayout->addWidget(upperGap, 1);
    icon = new EmptySceneIcon(this);
    boxLayout->addWidget(icon, 0);
    browse = new QPushButton(this);
    browse->setObjectName(QStringLiteral("primary"));
    boxLayout->addWidget(browse, 0, Qt::AlignHCenter);
    middleGap = new EmptySceneSpacer(this, QSize(10, 100), QSize(10, 20));
    boxLayout->addWidget(middleGap, 1);
    // Shown only beside the panel when the free height is 400 or less. Its hint of 1000 then
    // exceeds the room, placeFor cuts the widget to the full free height, and the gap pushes the
    // panel to the bottom.
    lowerGap = new EmptySceneSpacer(this, QSize(0, 1000), QSize(0, 0));
    boxLayout->addWidget(lowerGap, 1);
    recentPanel = new RecentFilesWidget(this, recentFilesHandler);
    boxLayout->addWidget(recentPanel, 0, Qt::AlignHCenter);

    connect(browse, &QPushButton::clicked, this, &EmptySceneWidget::browseRequested);
    connect(recentPanel, &RecentFilesWidget::browseRequested, this, &EmptySceneWidget::browseRequested);
    connect(recentPanel, &RecentFilesWidget::loadRequested, this, &EmptySceneWidget::loadRequested);
    connect(recentPanel, &RecentFilesWidget::recentSettingsRequested, this,
            &EmptySceneWidget::recentSettingsRequested);
    connect(recentPanel, &RecentFilesWidget::adjustSizeRequested, this, [this] {
        if (isVisible())
            updateLayout();
    });

    new Translator(this, [this] { retranslate(); });
    retranslate();
    // The widget is in no layout of its parent, so it must watch the parent's events to follow its
    // size.
    if (parent)
        parent->installEventFilter(this);
    if (overlayLayout)
        connect(overlayLayout, &OverlayLayoutProvider::availableRectChanged, this, [this] {
            if (isVisible())
                updateLayout();
        });
}

bool EmptySceneWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && isVisible()
        && (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show))
        updateLayout();
    return QFrame::eventFilter(watched, event);
}

bool EmptySceneWidget::recentPanelContains(const QPoint& globalPosition) const
{
    return isVisible() && recentPanel->isVisible()
           && recentPanel->rect().contains(recentPanel->mapFromGlobal(globalPosition));
}

void EmptySceneWidget::setHintShown(bool shown)
{
    // Presses on the hint pass through to the canvas below, but the widget under the pointer keeps
    // the press's grab: hidden under a drag (the first stroke of a drawing makes the scene non-empty)
    // it would take the drag's moves and its release with it.
    if (!shown && pressHeld && isVisible()) {
        hidePending = true;
        return;
    }
    hidePending = false;
    setVisible(shown);
}

// Any postponed hide is settled once the widget is hidden; a flag left set could hide a hint that
// has been shown again.
void EmptySceneWidget::hideEvent(QHideEvent* event)
{
    hidePending = false;
    QFrame::hideEvent(event);
}

void EmptySceneWidget::mousePressEvent(QMouseEvent* event)
{
    pressHeld = true;
    event->ignore();
}

void EmptySceneWidget::mouseReleaseEvent(QMouseEvent* event)
{
    event->ignore();
    // buttons() lists what is still down after this release: with left and right pressed,
    // releasing left does not end the press.
    if (event->buttons() != Qt::NoButton)
        return;
    pressHeld = false;
    // After the canvas below has had the release.
    if (hidePending)
        QMetaObject::invokeMethod(this, [this] {
            // Checked again because this runs later: the hint may have been asked for again, or a
            // new press begun, whose release then queues another call.
            if (hidePending && !pressHeld) {
                hidePending = false;
                hide();
            }
        }, Qt::QueuedConnection);
}

// Layout changes are skipped while hidden, so the geometry has to catch up here.
void EmptySceneWidget::showEvent(QShowEvent* event)
{
    updateLayout();
    QFrame::showEvent(event);
}

void EmptySceneWidget::updateLayout()
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    // Visibility is settled before the size is computed, because the layout's size hint leaves out
    // hidden widgets. With the panel shown, 500 by 500 gives icon, button and panel, 800 by 500
    // drops the button, and 800 by 300 drops the icon too.
    const QRect available = availableArea();
    const bool panelShown = recentPanel->updateVisibility(available);
    const bool tall = available.height() > 400;
    icon->setVisible(!panelShown || tall);

    const bool roomForBrowse = available.width() >= 171 && available.height() >= 271;
    bool browseShown = false;
    if (!panelShown) {
        upperGap->hide();
        middleGap->hide();
        lowerGap->hide();
        browseShown = roomForBrowse;
    } else if (tall) {
        upperGap->show();
        middleGap->show();
        lowerGap->hide();
        // Wider, the panel shows a Browse button of its own.
        browseShown = roomForBrowse && available.width() <= 560;
    } else {
        upperGap->hide();
        middleGap->hide();
        lowerGap->show();
    }
    browse->setVisible(browseShown);
    icon->setSecondLine(browseShown || panelShown ? QCoreApplication::translate("EmptySceneWidget", "or")
                                                  : QString());

    // The margins follow the width the widget gets, which follows the margins: a second pass
    // settles a change across 200 pixels.
    QRect place = placeFor(available, width());
    if (place.width() != width())
        place = placeFor(available, place.width());
    setGeometry(place);

    if (panelShown)
        recentPanel->relayout();
}

QRect EmptySceneWidget::availableArea() const
{
    const QRect whole = parentWidget() ? parentWidget()->rect() : QRect();
    if (!overlayLayout)
        return whole;
    const QRect free = overlayLayout->availableRect().intersected(whole);
    // If overlays leave nothing free inside the parent, the hint uses the whole parent and does
    // not collapse to an empty place.
    return free.isEmpty() ? whole : free;
}

QRect EmptySceneWidget::placeFor(const QRect& available, int forWidth)
{
    // A tenth of the width, at most 20: a width of 150 gives 15, and 250 gives 20.
    const int margin = std::min(int(0.1 * forWidth), 20);
    boxLayout->setContentsMargins(margin, margin, margin, margin);
    // Drops cached sizes, so that sizeHint() counts the new margins and the widgets just shown or
    // hidden.
    boxLayout->invalidate();
    QSize size = sizeHint();
    size.setWidth(std::min(size.width(), available.width()));
    size.setHeight(std::min(size.height(), available.height()));
    QRect place(QPoint(0, 0), size);
    place.moveCenter(available.center());
    return place;
}

void EmptySceneWidget::retranslate()
{
    icon->setFirstLine(QCoreApplication::translate("EmptySceneWidget", "Drag and drop images here"));
    // Provisional: updateLayout clears this line when neither the button nor the panel is shown,
    // and showEvent runs it for a hidden widget.
    icon->setSecondLine(QCoreApplication::translate("EmptySceneWidget", "or"));
    browse->setText(QCoreApplication::translate("EmptySceneWidget", "Browse"));
    if (isVisible())
        updateLayout();
}

#include "moc_EmptySceneWidget.cpp"
