/*
 * Shows a text shortened to a maximum width and, once clicked, the full text in a read-only line
 * edit where it can be selected and copied. A stacked layout holds the label as page 0 and the
 * edit as page 1. A press switches to the edit, left-button events are forwarded to it, and losing
 * the focus brings the label back.
 */
#include "widgets/TruncatedLabel.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QStackedLayout>

TruncatedLabel::TruncatedLabel()
    : TruncatedLabel(QString(), nullptr)
{
}

TruncatedLabel::TruncatedLabel(const QString& text, QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    layout = new QStackedLayout(this);
    textLabel = new QLabel(text, this);
    // Both children let the mouse through, so this widget receives the events and chooses what the
    // edit sees.
    textLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    textEdit = new QLineEdit(text, this);
    textEdit->setReadOnly(true);
    textEdit->setMouseTracking(true);
    textEdit->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Focus meant for the edit lands on this widget, whose focusOutEvent ends the editing.
    textEdit->setFocusProxy(this);
    textEdit->setTextMargins(-2, 0, -4, 0);
    layout->addWidget(textLabel);
    layout->addWidget(textEdit);
    layout->setCurrentIndex(0);
}

void TruncatedLabel::setText(const QString& text)
{
    const QString elided = fontMetrics().elidedText(text, elideMode, maxWidth);
    textLabel->setText(elided);
    if (elided != text)
        setToolTip(text);
    textEdit->setText(text);
}

bool TruncatedLabel::isEditing() const
{
    return layout->currentIndex() == 1;
}

QSize TruncatedLabel::sizeHint() const
{
    return textLabel->sizeHint();
}

bool TruncatedLabel::event(QEvent* event)
{
    // Accepting the override keeps a copy shortcut elsewhere from taking the key.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) {
            if (textEdit->hasSelectedText())
                QApplication::clipboard()->setText(textEdit->selectedText());
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void TruncatedLabel::focusOutEvent(QFocusEvent*)
{
    layout->setCurrentIndex(0);
}

void TruncatedLabel::forward(QMouseEvent* event)
{
    // The event's position is relative to this widget, so the edit's own is derived from the
    // global one.
    const QPointF local = textEdit->mapFromGlobal(event->globalPosition());
    QMouseEvent copy(event->type(), local, local, event->globalPosition(), event->button(), event->buttons(),
                     event->modifiers(), QPointingDevice::primaryPointingDevice());
    copy.setTimestamp(event->timestamp());
    QApplication::sendEvent(textEdit, &copy);
}

void TruncatedLabel::mousePressEvent(QMouseEvent* event)
{
    // The page changes before forwarding, so the press that opens the edit can already begin a
    // selection.
    if (layout->currentIndex() == 0) {
        layout->setCurrentIndex(1);
        textEdit->setCursorPosition(0);
        textEdit->repaint();
    }
    if (event->button() == Qt::LeftButton)
        forward(event);
}

void TruncatedLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        forward(event);
}

void TruncatedLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        forward(event);
}

void TruncatedLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        forward(event);
}

#include "moc_TruncatedLabel.cpp"
