#include "tools/CommentDialog.h"

#include "commands/CommentCommand.h"
#include "core/TrString.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "tools/CanvasView.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

CommentDialog::CommentDialog(CanvasView* view, GraphicsScene* scene, CommandHandler* commandHandler)
    : QWidget(view ? view->canvasWidget() : nullptr, Qt::Tool)
    , m_view(view)
    , m_scene(scene)
    , m_commandHandler(commandHandler)
{
    setWindowTitle(Tr("CommentDialog", "Comment").translate());
    auto* layout = new QVBoxLayout(this);
    m_editor = new QTextEdit(this);
    layout->addWidget(m_editor);
    m_editor->viewport()->installEventFilter(this);

    // The link field: a target typed or browsed for becomes a link on the selected words.
    m_linkRow = new QWidget(this);
    auto* linkLayout = new QHBoxLayout(m_linkRow);
    linkLayout->setContentsMargins(0, 0, 0, 0);
    auto* browse = new QPushButton(Tr("CommentDialog", "Browse").translate(), m_linkRow);
    browse->setToolTip(Tr("CommentDialog", "Browse for local file").translate());
    m_linkField = new QLineEdit(m_linkRow);
    m_linkField->setObjectName(QStringLiteral("linkedit"));
    auto* apply = new QPushButton(Tr("CommentDialog", "Apply").translate(), m_linkRow);
    linkLayout->addWidget(browse);
    linkLayout->addWidget(m_linkField, 1);
    linkLayout->addWidget(apply);
    layout->addWidget(m_linkRow);
    m_linkRow->hide();
    connect(browse, &QPushButton::clicked, this, &CommentDialog::linkBrowseRequested);
    connect(apply, &QPushButton::clicked, this, &CommentDialog::applyLink);
    connect(m_linkField, &QLineEdit::returnPressed, this, &CommentDialog::applyLink);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* save = new QPushButton(Tr("CommentDialog", "Save").translate(), this);
    auto* cancel = new QPushButton(Tr("CommentDialog", "Cancel").translate(), this);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &CommentDialog::saveComment);
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

void CommentDialog::showComment(GraphicsItem* item)
{
    if (!item)
        return;
    m_itemId = item->getId();
    m_editor->setHtml(item->comment());
    const QString name = fontMetrics().elidedText(item->displayName(), Qt::ElideRight, 500);
    setWindowTitle(Tr("CommentDialog", "Comment %0", {name}).translate());
    show();
    m_editor->setFocus();
}

void CommentDialog::saveComment()
{
    GraphicsItem* item = m_scene ? m_scene->itemById(m_itemId) : nullptr;
    if (item && m_commandHandler) {
        // An emptied editor stores no comment rather than the markup of an empty document.
        const QString text = m_editor->document()->isEmpty() ? QString() : m_editor->toHtml();
        auto* command = new CommentCommand(item, text);
        connect(command, &CommentCommand::commandMessage, m_commandHandler, &CommandHandler::commandMessage);
        m_commandHandler->execute(command);
    }
    hide();
}

void CommentDialog::setLinkText(const QString& text)
{
    m_linkRow->show();
    m_linkField->setText(text);
    m_linkField->setFocus();
}

void CommentDialog::applyLink()
{
    QTextCursor cursor = m_editor->textCursor();
    const QString target = m_linkField->text().trimmed();
    if (!cursor.hasSelection())
        return;
    QTextCharFormat format;
    format.setAnchor(!target.isEmpty());
    format.setAnchorHref(target);
    format.setFontUnderline(!target.isEmpty());
    cursor.mergeCharFormat(format);
    m_linkRow->hide();
    m_editor->setFocus();
}

bool CommentDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            m_pressedLink = mouse->button() == Qt::LeftButton ? m_editor->anchorAt(mouse->position().toPoint())
                                                              : QString();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QString link = m_editor->anchorAt(mouse->position().toPoint());
            if (mouse->button() == Qt::LeftButton && !link.isEmpty() && link == m_pressedLink)
                Q_EMIT linkClicked(link);
            m_pressedLink.clear();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CommentDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        saveComment();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CommentDialog::hideEvent(QHideEvent* event)
{
    m_itemId = GraphicsItem::InvalidId;
    QWidget::hideEvent(event);
}
