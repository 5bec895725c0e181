#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <functional>

// Answers the next file dialog once it runs modally: the answer drives the dialog's own widgets and
// accepts or rejects it.
inline void answerNextFileDialog(const std::function<void(QFileDialog*)>& answer)
{
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, answer]() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        answer(dialog);
    });
    timer->start();
}
