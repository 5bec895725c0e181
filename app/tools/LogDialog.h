#pragma once

#include "core/LoggingHandler.h"

#include <QString>
#include <QWidget>

class BaseFrame;
class FileLayer;
class IconButton;
class PlatformHandler;
class QTextEdit;
class QTimer;

// The window of the program's recent log lines, followed live while it is shown. Hidden it keeps
// no connection and no text, so that a closed log viewer costs nothing.
class LogDialog : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString style READ style WRITE applyStyle)

public:
    LogDialog(QWidget* parent, LoggingHandler* loggingHandler, PlatformHandler* platformHandler);

    void showLog();
    // Asks for a file and writes the kept lines into it, one per line; false when nothing was
    // written (cancelled or failed, a failure shown to the user).
    bool saveLog();
    // The file-system layer of the save (not owned); for tests that make single steps fail.
    void setFileLayer(FileLayer* layer) { fileLayer = layer; }

    QString style() const { return styleText; }
    void applyStyle(const QString& style);

    // One line as the view shows it.
    static QString messageHtml(const LoggingHandler::LogMessage& message);
    // The same line as one paragraph of the view.
    static QString blockHtml(const LoggingHandler::LogMessage& message);
    // The file name the save proposes for the given date.
    QString defaultFileName(const QDate& date) const;

    QTextEdit* textView() const { return view; }
    IconButton* saveButton() const { return button; }
    BaseFrame* windowFrame() const { return frame; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static QString spanHtml(const LoggingHandler::LogMessage& message);
    void appendMessage(const LoggingHandler::LogMessage& message);
    void flushPending();

    QString styleText;
    BaseFrame* frame = nullptr;
    LoggingHandler* logging = nullptr;
    PlatformHandler* platform = nullptr;
    FileLayer* fileLayer = nullptr;
    QTextEdit* view = nullptr;
    IconButton* button = nullptr;
    // Lines that arrived since the view was last extended: all of a turn's lines go in at once, as
    // each insertion lays the whole text out again.
    QString pendingHtml;
    QTimer* flushTimer = nullptr;
};
