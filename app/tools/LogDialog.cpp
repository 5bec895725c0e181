#include "tools/LogDialog.h"

#include "core/ErrorCodes.h"
#include "core/MessageRing.h"
#include "core/SaveFile.h"
#include "tools/LogLevelLetters.h"
#include "tools/PlatformHandler.h"
#include "widgets/BaseFrame.h"
#include "widgets/ConfirmButton.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/ErrorDialog.h"
#include "widgets/IconButton.h"

#include <QBoxLayout>
#include <QDate>
#include <QDebug>
#include <QFrame>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>

LogDialog::LogDialog(QWidget* parent, LoggingHandler* loggingHandler, PlatformHandler* platformHandler)
    : QWidget(parent, Qt::Window)
    , logging(loggingHandler)
    , platform(platformHandler)
{
    setObjectName(QStringLiteral("logDialog"));
    frame = new BaseFrame();
    QFrame* content = frame->setupDialog(this, TrString("LogDialog", "Log"));
    QBoxLayout* layout = static_cast<QBoxLayout*>(content->layout());

    button = new IconButton(QStringLiteral(":/icons/import.svg"), content);
    button->setObjectName(QStringLiteral("copyButton"));
    button->setToolTip(tr("Save log"));
    layout->addWidget(button, 0, Qt::AlignTop | Qt::AlignRight);
    connect(button, &IconButton::clicked, this, &LogDialog::saveLog);

    view = new QTextEdit(content);
    view->setLineWrapMode(QTextEdit::NoWrap);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(view);

    flushTimer = new QTimer(this);
    flushTimer->setSingleShot(true);
    flushTimer->setInterval(50);
    connect(flushTimer, &QTimer::timeout, this, &LogDialog::flushPending);

    resize(800, 500);
    hide();
}

void LogDialog::applyStyle(const QString& style)
{
    styleText = style;
    view->document()->setDefaultStyleSheet(style);
}

QString LogDialog::spanHtml(const LoggingHandler::LogMessage& message)
{
    // Logged text is anything a file name, a URL or a peer put into it: markup in it must show as
    // written and never load a resource.
    return QStringLiteral("<span class=\"%0\">%1</span>")
        .arg(logLevelLetters.value(message.type), message.message.toHtmlEscaped());
}

QString LogDialog::messageHtml(const LoggingHandler::LogMessage& message)
{
    return spanHtml(message) + QStringLiteral("<br>");
}

QString LogDialog::blockHtml(const LoggingHandler::LogMessage& message)
{
    // One paragraph per line: the view lays out only what is added, where lines broken inside one
    // paragraph would make every addition lay out the whole log again.
    return QStringLiteral("<p style=\"margin:0\">") + spanHtml(message) + QStringLiteral("</p>");
}

void LogDialog::showLog()
{
    ensurePolished();
    QString html;
    if (logging) {
        const QList<LoggingHandler::LogMessage> kept = logging->messages().inOrder();
        for (const LoggingHandler::LogMessage& message : kept)
            html += blockHtml(message);
        // Queued even from the GUI thread: the handler announces a line with its lock held, and
        // inserting into the view must not keep every other thread's logging waiting.
        // Shown again while open, it keeps its one connection: lines must not arrive twice.
        connect(logging, &LoggingHandler::messageLogged, this, &LogDialog::appendMessage,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    }
    // Lines waiting for the view are among the kept ones now.
    flushTimer->stop();
    pendingHtml.clear();
    view->setHtml(html);
    show();
}

void LogDialog::appendMessage(const LoggingHandler::LogMessage& message)
{
    pendingHtml += blockHtml(message);
    if (!flushTimer->isActive())
        flushTimer->start();
}

void LogDialog::flushPending()
{
    if (pendingHtml.isEmpty())
        return;
    QTextCursor cursor = view->textCursor();
    cursor.movePosition(QTextCursor::End);
    // Inserted paragraphs would join their first line to the last one shown.
    if (!view->document()->isEmpty())
        cursor.insertBlock();
    view->setTextCursor(cursor);
    view->insertHtml(pendingHtml);
    pendingHtml.clear();
}

QString LogDialog::defaultFileName(const QDate& date) const
{
    // Short date formats write slashes, which would turn the name into a path of folders.
    QString text = locale().toString(date, QLocale::ShortFormat);
    for (QChar& c : text) {
        if (c == u'/' || c == u'\\' || c == u':')
            c = u'-';
    }
    return QStringLiteral("Brimlow log %0.txt").arg(text);
}

bool LogDialog::saveLog()
{
    if (!platform || !logging)
        return false;
    const QList<QString> files =
        platform->showFileDialog(0, tr("Select log file name"), 1, {tr("Log file") + QStringLiteral(" (*.txt)")},
                                 defaultFileName(QDate::currentDate()), QString());
    if (files.isEmpty() || files.first().isEmpty())
        return false;

    // The file is replaced whole, so that saving over a longer file leaves none of its old tail.
    SaveFile file(files.first());
    if (fileLayer)
        file.setFileLayer(fileLayer);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QTextStream stream(&file);
        const QList<LoggingHandler::LogMessage> kept = logging->messages().inOrder();
        for (const LoggingHandler::LogMessage& message : kept)
            stream << message.message << '\n';
        stream.flush();
        written = stream.status() == QTextStream::Ok && file.error() == QFileDevice::NoError && file.commit();
    }
    if (!written) {
        const QString reason = file.errorString();
        ErrorDialog dialog(this);
        dialog.showError(Error(ErrorCodes::logsaveerr, {files.first(), reason}));
    } else if (!file.warningString().isEmpty()) {
        // Saved, but a crash of the system may still bring the old file back: the user is told.
        qWarning().noquote() << file.warningString();
        ConfirmDialog dialog(this, TrString("LogDialog", "Save log"),
                             {ConfirmButton(TrString("LogDialog", "OK"), 1, ConfirmButton::Plain)});
        dialog.runWithText(file.warningString().toHtmlEscaped(), nullptr, 1);
    }
    return written;
}

void LogDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        hide();
    // Nothing else reaches the base: the window's keys must not act on the canvas behind it.
}

void LogDialog::hideEvent(QHideEvent* event)
{
    if (logging)
        disconnect(logging, nullptr, this, nullptr);
    flushTimer->stop();
    pendingHtml.clear();
    view->clear();
    QWidget::hideEvent(event);
}

#include "moc_LogDialog.cpp"
