#include "tools/EmptySceneWidget.h"

#include "core/Translator.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

EmptySceneWidget::EmptySceneWidget(QWidget* parent, RecentFilesHandler* recentFilesHandler)
    : QFrame(parent)
    , recentFiles(recentFilesHandler)
{
    setObjectName(QStringLiteral("emptySceneWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addStretch(1);
    dropText = new QLabel(this);
    dropText->setAlignment(Qt::AlignHCenter);
    layout->addWidget(dropText);
    orText = new QLabel(this);
    orText->setAlignment(Qt::AlignHCenter);
    layout->addWidget(orText);
    browse = new QPushButton(this);
    browse->setObjectName(QStringLiteral("primary"));
    layout->addWidget(browse, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    connect(browse, &QPushButton::clicked, this, &EmptySceneWidget::browseRequested);

    new Translator(this, [this] { retranslate(); });
    retranslate();
    if (parent)
        parent->installEventFilter(this);
    updateLayout();
}

bool EmptySceneWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && isVisible()
        && (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show))
        updateLayout();
    return QFrame::eventFilter(watched, event);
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
    if (event->buttons() != Qt::NoButton)
        return;
    pressHeld = false;
    // After the canvas below has had the release.
    if (hidePending)
        QMetaObject::invokeMethod(this, [this] {
            if (hidePending && !pressHeld) {
                hidePending = false;
                hide();
            }
        }, Qt::QueuedConnection);
}

void EmptySceneWidget::showEvent(QShowEvent* event)
{
    updateLayout();
    QFrame::showEvent(event);
}

void EmptySceneWidget::updateLayout()
{
    if (QWidget* parent = parentWidget())
        setGeometry(parent->rect());
    // Too small a canvas only keeps the hint's first line.
    const bool roomy = width() >= 171 && height() >= 271;
    orText->setVisible(roomy);
    browse->setVisible(roomy);
}

void EmptySceneWidget::retranslate()
{
    dropText->setText(tr("Drag and drop images here"));
    orText->setText(tr("or"));
    browse->setText(tr("Browse"));
}
