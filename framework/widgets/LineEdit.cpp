/*
 * Lays a clear button over the right end of a line edit and keeps its visibility, its size and the
 * text margin in step with the text and the widget's height. Text changes and resizes both end in
 * layoutClearButton(), which does nothing in a field built without the button. The error look and
 * the placeholder colour work independently of it, through a dynamic property and the palette.
 */
#include "widgets/LineEdit.h"

#include "widgets/ClearButton.h"

#include <QEvent>
#include <QStyle>

LineEdit::LineEdit(QWidget* parent)
    : LineEdit(Options(), parent)
{
}

LineEdit::LineEdit(Options givenOptions, QWidget* parent)
    : QLineEdit(parent)
    , options(givenOptions)
{
    if (!(options & HasClearButton))
        return;
    clearButton = new ClearButton(QStringLiteral(":/yf/icons/close.svg"), this);
    // The lambda calls the virtual clearValue(), so a subclass's override runs on a click.
    connect(clearButton, &QAbstractButton::clicked, this, [this] { clearValue(); });
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        clearButton->setVisible(!text.isEmpty());
        layoutClearButton();
    });
    clearButton->installEventFilter(this);
    clearButton->hide();
    layoutClearButton();
}

LineEdit::~LineEdit() = default;

void LineEdit::clearValue()
{
    clear();
    setFocus(Qt::OtherFocusReason);
}

void LineEdit::setHasError(bool error)
{
    setProperty("hasError", error);
    // The style sheet selects on the property, which it reads only when it polishes the widget.
    style()->unpolish(this);
    style()->polish(this);
    update();
}

bool LineEdit::hasError() const
{
    // A property that was never set reads as an invalid variant, hence false.
    return property("hasError").toBool();
}

void LineEdit::layoutClearButton()
{
    if (!clearButton)
        return;
    clearButton->resize(height(), height());
    clearButton->move(width() - clearButton->width(), 0);
    // The text stops short of the button: at height 30 and overlap 6 the right margin is 24.
    if (!text().isEmpty())
        setContentsMargins(0, 0, clearButton->width() - overlap, 0);
    else
        setContentsMargins(0, 0, 0, 0);
}

bool LineEdit::eventFilter(QObject* watched, QEvent* event)
{
    // The cursor changed here is the field's own: an arrow over the button, the I-beam again once
    // the pointer leaves it.
    if (watched == clearButton) {
        if (event->type() == QEvent::Enter && cursor().shape() != Qt::ArrowCursor)
            setCursor(Qt::ArrowCursor);
        else if (event->type() == QEvent::Leave && cursor().shape() != Qt::IBeamCursor)
            setCursor(Qt::IBeamCursor);
    }
    return QLineEdit::eventFilter(watched, event);
}

void LineEdit::paintEvent(QPaintEvent* event)
{
    // An unset colour leaves the palette's own placeholder colour.
    if (!placeholder.isValid()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPalette colors = palette();
    colors.setBrush(QPalette::All, QPalette::PlaceholderText, QBrush(placeholder));
    setPalette(colors);
    QLineEdit::paintEvent(event);
}

void LineEdit::resizeEvent(QResizeEvent* event)
{
    layoutClearButton();
    QWidget::resizeEvent(event);
}

#include "moc_LineEdit.cpp"
