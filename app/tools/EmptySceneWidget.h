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

    // Shows or hides the hint; a hide while a press that began on the hint is held waits for its
    // release.
    void setHintShown(bool shown);

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void browseRequested();
    void loadRequested(const QString& sceneName);
    void recentSettingsRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void updateLayout();
    void retranslate();

    RecentFilesHandler* recentFiles = nullptr;
    QLabel* dropText = nullptr;
    QLabel* orText = nullptr;
    QPushButton* browse = nullptr;
    bool pressHeld = false;
    bool hidePending = false;
};
