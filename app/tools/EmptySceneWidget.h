#pragma once

#include <QFrame>

class QLabel;
class QPushButton;
class RecentFilesHandler;

// The hint over an empty canvas: what to do to fill it, with a button that asks for the image
// browser. It covers its parent (the canvas view's viewport) and follows its size. The recent
// scenes panel is not part of it yet; the handler is kept for it.
class EmptySceneWidget : public QFrame
{
    Q_OBJECT

public:
    EmptySceneWidget(QWidget* parent, RecentFilesHandler* recentFilesHandler);

    QPushButton* browseButton() const { return browse; }

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void browseRequested();
    void loadRequested(const QString& sceneName);
    void recentSettingsRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateLayout();
    void retranslate();

    RecentFilesHandler* recentFiles = nullptr;
    QLabel* dropText = nullptr;
    QLabel* orText = nullptr;
    QPushButton* browse = nullptr;
};
