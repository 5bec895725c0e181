/*
 * Shows running operations as rows under one title and sums their progress for the taskbar.
 * addEntry makes the entry and its row, and from then on the entry's signals drive the bar, the
 * information line and the taskbar. entries keeps the order of adding for the title and for
 * canceling, while rows finds an entry's widgets; addEntry and removeEntry change both together.
 * Position and size come from calculateGeometry, which changes of title, width or position request
 * through scheduleGeometryUpdate.
 */
#include "widgets/ProgressWidget.h"

#include "platform/TaskbarButton.h"
#include "widgets/ConfirmButton.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/IconButton.h"
#include "widgets/ProgressBar.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QSpacerItem>
#include <QTimer>

namespace {
// Past this time since showing, a cancel asks first: the user may have forgotten the load.
constexpr qint64 CancelQuestionAfterMs = 10000;
}

ProgressWidget::ProgressWidget(QWidget* parent, int widgetFlags)
    : OverlayPanel(parent, nullptr)
    , flags(widgetFlags)
{
    auto* frame = new QFrame();
    frame->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    layout = new QBoxLayout(QBoxLayout::TopToBottom, frame);
    layout->setContentsMargins(26, 10, 26, 16);
    layout->setSpacing(3);
    title = new QLabel(this);
    layout->addWidget(title, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    contentLayout->addWidget(frame);
    if (flags & StartHidden)
        hide();
    else
        show();
}

ProgressWidget::~ProgressWidget() = default;

void ProgressWidget::setYRelPos(float position)
{
    relativeY = position;
    scheduleGeometryUpdate();
}

void ProgressWidget::setMaxWidth(int width)
{
    preferredWidth = width;
    scheduleGeometryUpdate();
}

ProgressEntry* ProgressWidget::addEntry(ProgressEntryOptions options)
{
    auto* entry = new ProgressEntry(options, this);
    // The row is looked up on every signal, since adding entries can move the rows inside the hash
    // and a kept reference would dangle.
    connect(entry, &ProgressEntry::valueChanged, this, [this, entry](int value) {
        if (const auto it = rows.constFind(entry); it != rows.cend())
            it->bar->setValue(value);
        updateTaskbar();
    });
    connect(entry, &ProgressEntry::rangeChanged, this, [this, entry](int min, int max) {
        if (const auto it = rows.constFind(entry); it != rows.cend())
            it->bar->setRange(min, max);
        updateTaskbar();
    });
    connect(entry, &ProgressEntry::infoTextChanged, this,
            [this, entry](const QString& text, int dots) { updateInfo(entry, text, dots); });

    Row row;
    row.rowFrame = new QFrame(this);
    row.rowFrame->setMinimumHeight(20);
    auto* rowLayout = new QBoxLayout(QBoxLayout::LeftToRight, row.rowFrame);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(20);
    row.bar = new ProgressBar(row.rowFrame);
    // Set here because the entry got its range in its constructor, before any signal was
    // connected.
    row.bar->setRange(options.minimum, options.maximum);
    rowLayout->addWidget(row.bar, 1);
    if (options.cancelable) {
        row.cancelButton = new IconButton(QStringLiteral(":/yf/icons/close.svg"), row.rowFrame);
        row.cancelButton->setObjectName(QStringLiteral("closeButton"));
        row.cancelButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        rowLayout->addWidget(row.cancelButton, 0, Qt::AlignRight);
        // Every row's button cancels all entries, not just its own.
        connect(row.cancelButton, &QAbstractButton::clicked, this, &ProgressWidget::cancelAll);
    }
    layout->addWidget(row.rowFrame);

    row.infoFrame = new QFrame(this);
    auto* infoLayout = new QBoxLayout(QBoxLayout::LeftToRight, row.infoFrame);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    infoLayout->setSpacing(0);
    row.spacer = new QSpacerItem(10, 10, QSizePolicy::Fixed, QSizePolicy::Minimum);
    infoLayout->addItem(row.spacer);
    row.infoLabel = new QLabel(row.infoFrame);
    infoLayout->addWidget(row.infoLabel);
    layout->addWidget(row.infoFrame);
    row.infoFrame->hide();

    rows.insert(entry, row);
    entries.append(entry);
    updateTitle();
    updateTaskbar();
    return entry;
}

void ProgressWidget::removeEntry(ProgressEntry* entry)
{
    if (!entry)
        return;
    entries.removeOne(entry);
    const auto it = rows.find(entry);
    if (it != rows.end()) {
        // The dots timer lives in the info frame and goes with it.
        it->infoFrame->deleteLater();
        it->rowFrame->deleteLater();
        rows.erase(it);
    }
    // Nothing of the entry may reach the rows once it is out of the list.
    disconnect(entry, nullptr, this, nullptr);
    // Deleted later because the call can come from a slot of this entry's own canceled signal,
    // which is still being emitted.
    entry->deleteLater();
    if (!entries.isEmpty())
        updateTitle();
    else if (taskbar)
        taskbar->setProgressVisible(false);
}

// Returns null for an unknown entry. The pointer leads into the hash, so use it only until the
// next addEntry or removeEntry.
const ProgressWidget::Row* ProgressWidget::row(ProgressEntry* entry) const
{
    const auto it = rows.constFind(entry);
    return it == rows.cend() ? nullptr : &*it;
}

void ProgressWidget::cancelAll()
{
    if (shownElapsed() > CancelQuestionAfterMs) {
        ConfirmDialog dialog(parentWidget(), Tr("ProgressWidget", "Cancel load"),
                             {ConfirmButton(Tr("ProgressWidget", "Cancel"), 1, ConfirmButton::Dangerous),
                              ConfirmButton(Tr("ProgressWidget", "Continue"), 0, ConfirmButton::Plain)});
        // While the question is open the panel may be hidden, and hideEvent then rejects the
        // dialog through this pointer.
        openCancelDialog = &dialog;
        const int answer =
            dialog.runWithText(tr("Are you sure you want to cancel the load operation?"), nullptr, 1);
        openCancelDialog = nullptr;
        if (answer != 1)
            return;
    }
    // A copy: a canceled operation may remove its entry right away.
    const QList<ProgressEntry*> current = entries;
    for (ProgressEntry* entry : current)
        entry->cancel();
    if (!(flags & StayVisibleAfterCancel))
        hide();
}

void ProgressWidget::restartShownTimer(qint64 ageMs)
{
    shownTimer.start();
    // Added to the timer's reading: an age of 10001 makes the very next cancel ask, while 0 gives
    // the full ten seconds.
    shownOffset = ageMs;
}

qint64 ProgressWidget::shownElapsed() const
{
    // Before the first showing this is 0, so cancelAll does not ask.
    return shownTimer.isValid() ? shownTimer.elapsed() + shownOffset : 0;
}

void ProgressWidget::updateTitle()
{
    QString joined;
    for (const ProgressEntry* entry : std::as_const(entries)) {
        const QString text = entry->text();
        if (text.isEmpty())
            continue;
        // Both texts go in with one arg call, so a percent sign and digit inside an operation's
        // text is not taken for a place to fill. A, an empty text and B give A & B.
        joined = joined.isEmpty() ? text : QStringLiteral("%1 & %2").arg(joined, text);
    }
    if (joined.isEmpty())
        joined = tr("Loading");
    title->setText(joined);
    scheduleGeometryUpdate();
}

void ProgressWidget::updateInfo(ProgressEntry* entry, const QString& text, int numLoadingDots)
{
    const auto it = rows.find(entry);
    if (it == rows.end())
        return;
    Row& row = *it;
    if (text.isEmpty()) {
        row.infoFrame->hide();
        return;
    }
    row.infoLabel->setText(text);
    row.infoLabel->adjustSize();
    // The spacer pushes the label to the middle. With 364 available, a left margin of 26 and a
    // label 100 wide it is 182 - 26 - 50 = 106, so the label runs from 132 to 232 around 182. The
    // dots are not measured.
    const int available = qMin(preferredWidth, contentsRect().width());
    const int width =
        qMax(0, available / 2 - layout->contentsMargins().left() - row.infoLabel->sizeHint().width() / 2);
    row.spacer->changeSize(width, 10, QSizePolicy::Minimum, QSizePolicy::Minimum);
    // A changed spacer size takes effect only once the layout is invalidated.
    row.infoFrame->layout()->invalidate();
    // The old timer holds the previous text and would write it back over the new one.
    delete row.dotsTimer;
    row.dotsTimer = nullptr;
    if (numLoadingDots != 0) {
        row.dots = 0;
        row.dotsTimer = new QTimer(row.infoFrame);
        row.dotsTimer->setInterval(1000);
        connect(row.dotsTimer, &QTimer::timeout, this,
                [this, entry, text, numLoadingDots] { tick(entry, text, numLoadingDots); });
        row.dotsTimer->start();
        tick(entry, text, numLoadingDots);
    }
    row.infoFrame->show();
}

void ProgressWidget::tick(ProgressEntry* entry, const QString& text, int numLoadingDots)
{
    const auto it = rows.find(entry);
    if (it == rows.end())
        return;
    // With 3 dots the count goes 1, 2, 3, 0 and round again, one step a second.
    it->dots = it->dots == numLoadingDots ? 0 : it->dots + 1;
    it->infoLabel->setText(text + QString(qMax(0, it->dots), QLatin1Char('.')));
}

void ProgressWidget::updateTaskbar()
{
    if (!taskbar) {
        // The button needs the window's handle, so it is made at the first update that finds the
        // owner a visible window; until then each update tries again.
        QWidget* owner = parentWidget() ? parentWidget() : this;
        if (owner->isVisible() && owner->isWindow()) {
            taskbar = new TaskbarButton(this);
            taskbar->setWindow(owner->windowHandle());
        }
    }
    int maximum = 0;
    int value = 0;
    for (const ProgressEntry* entry : std::as_const(entries)) {
        // Each entry counts from its own minimum: 50 in 0 to 100 and 15 in 10 to 20 make 55 of
        // 110.
        maximum += entry->maximum() - entry->minimum();
        value += entry->value() - entry->minimum();
    }
    if (taskbar) {
        taskbar->setProgressVisible(true);
        taskbar->setProgressRange(0, maximum);
        taskbar->setProgressValue(value);
    }
}

void ProgressWidget::showEvent(QShowEvent* event)
{
    restartShownTimer();
    OverlayPanel::showEvent(event);
}

void ProgressWidget::hideEvent(QHideEvent* event)
{
    if (taskbar)
        taskbar->setProgressVisible(false);
    if (openCancelDialog)
        openCancelDialog->reject();
    OverlayPanel::hideEvent(event);
}

QRect ProgressWidget::calculateGeometry(const QRect&)
{
    const int shadow = dropShadow();
    const QRect parentRect = parentWidget() ? parentWidget()->rect() : rect();
    const QRect available = parentRect.adjusted(shadow, shadow, -shadow, -shadow);
    QSize size = contentFrame->sizeHint();
    const QMargins margins = layout->contentsMargins();
    size.setWidth(qMin(available.width(),
                       qMax(preferredWidth, margins.left() + title->sizeHint().width() + margins.right())));
    QRect content(QPoint(0, 0), size);
    content.moveLeft(content.left() + available.center().x() - content.center().x());
    int y = int(available.height() * relativeY);
    // A panel too tall to keep 20 pixels at both ends is centred. Otherwise the wanted top is
    // pulled up when the panel would pass the lower gap: available 0 to 599, position 0.75 and
    // height 180 give 450, and 450 + 180 passes 579, so it becomes 599 - 180 - 20 = 399.
    if (available.height() - 40 < size.height())
        y = available.center().y() - size.height() / 2;
    else if (y + size.height() > available.bottom() - 20)
        y = available.bottom() - size.height() - 20;
    content.moveTop(y);
    raise();
    return OverlayPanel::calculateGeometry(content);
}

#include "moc_ProgressWidget.cpp"
