/*
 * Shows queued messages one after another in a fading panel. showMessage adds to the queue or
 * updates an entry, and showNext moves one entry into the content widget and starts its fade; the
 * fader's end signal calls showNext again until the queue is empty and the panel hides. The
 * content's category also marks what is on screen, and suspended, set by setSuspended or by the
 * window's show and hide events, holds the queue back.
 */
#include "widgets/PopupLabel.h"

#include "widgets/PopupLabelContent.h"
#include "widgets/WidgetFader.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>

namespace {
// The last part of a timed message during which it fades out.
constexpr int FadeOutMs = 300;
}

PopupLabel::PopupLabel(QWidget* parent)
    : OverlayPanel(parent, nullptr)
{
    content = new PopupLabelContent(this);
    contentLayout->addWidget(content);
    connect(fader, &WidgetFader::finishedFading, this, [this](WidgetFader::FadeDirection direction) {
        if (direction == WidgetFader::FadeOut)
            showNext();
    });
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // An explicit hide keeps the empty label from appearing together with its parent.
    hide();
}

PopupLabel::~PopupLabel() = default;

QString PopupLabel::shownCategory() const
{
    return content->category;
}

QString PopupLabel::shownText() const
{
    return content->text;
}

QString PopupLabel::shownDetail() const
{
    return content->detail;
}

QString PopupLabel::shownIconPath() const
{
    return content->icon.path();
}

void PopupLabel::showMessage(const QString& category, const QString& text, const QString& detail,
                             const QString& iconPath, int durationMs)
{
    const PopupMessage message{category, text, detail, iconPath, durationMs};
    bool replaced = false;
    // A waiting message with the same text and detail is overwritten in its place, so it keeps its
    // turn but takes the new category, icon and duration. The message on screen has left the queue
    // and is not compared.
    for (PopupMessage& queued : queue) {
        if (queued.text == text && queued.detail == detail) {
            queued = message;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        queue.append(message);
    showNext();
}

void PopupLabel::clear()
{
    fader->resetOpacity();
    queue.clear();
    hide();
}

// Suspending alone leaves the current message up; the next showNext hides it.
void PopupLabel::setSuspended(bool value)
{
    suspended = value;
    if (!suspended)
        showNext();
}

void PopupLabel::showNext()
{
    const QString shown = content->category;
    content->category.clear();
    if (suspended || queue.isEmpty()) {
        hide();
        return;
    }
    PopupMessage candidate = queue.takeFirst();
    // An untimed message gives way to whatever waits behind it: durations -1, -1, 2000 show only
    // the last, while a lone -1 is shown.
    while (candidate.durationMs < 0 && !queue.isEmpty())
        candidate = queue.takeFirst();
    // Only a timed candidate waits. One of the same category, or an untimed one, takes over even
    // in mid-fade.
    if (candidate.durationMs >= 0 && fader->isFading() && !shown.isEmpty() && candidate.category != shown) {
        // Another category waits until the message on screen has faded out.
        queue.prepend(candidate);
        content->category = shown;
        return;
    }
    content->category = candidate.category;
    content->text = candidate.text;
    content->detail = candidate.detail;
    if (content->icon.path() != candidate.iconPath)
        content->icon = SvgIcon(candidate.iconPath);
    content->icon.setOpacityMode(1);
    content->update();
    // Does nothing while hidden, where showing does the placing. It is needed when the label is
    // already visible, as show() then sends no event and the new text needs another width.
    scheduleGeometryUpdate();
    show();
    fader->resetOpacity();
    if (candidate.durationMs >= 0) {
        fader->setFadeDuration(candidate.durationMs);
        // A message of 2000 ms gets a delay of 1700.
        fader->setFadeDelay(candidate.durationMs - FadeOutMs);
        fader->fade(WidgetFader::FadeOut);
    }
}

bool PopupLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != contentWidget()) {
        if (event->type() == QEvent::Hide)
            suspended = true;
        else if (event->type() == QEvent::Show) {
            // isHidden() is true only after an explicit hide. A message that vanished merely with
            // its window returns with it and is not cut short by showNext.
            suspended = false;
            // A message put up while the window was hidden comes on screen with the window.
            if (isHidden())
                showNext();
        }
    }
    return OverlayPanel::eventFilter(watched, event);
}

QRect PopupLabel::calculateGeometry(const QRect& rect)
{
    Q_UNUSED(rect)
    raise();
    QWidget* parent = parentWidget();
    if (!parent)
        return QRect();
    const QRect r = parent->rect();
    const QFontMetrics metrics(font());
    // With the default measures the fixed part is 30 + 60 + 2 * (15 + 11) = 142 pixels.
    const int width = labelSpacing + iconSize + 2 * (labelPadding + labelHMargin)
                      + metrics.horizontalAdvance(content->text + content->detail);
    QRect contentRect(0, 0, width, iconSize);
    // Centred a fifth of the height above the bottom: in an 800 by 600 parent the centre is (399,
    // 479).
    contentRect.moveCenter(QPoint(r.center().x(), int(float(r.bottom()) - float(r.height()) * 0.2f)));
    return OverlayPanel::calculateGeometry(contentRect);
}

#include "moc_PopupLabel.cpp"
